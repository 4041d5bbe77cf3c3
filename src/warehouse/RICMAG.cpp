// The rebuild of every article's progressive quantities from the stored
// movements and open orders.

#include "warehouse/RICMAG.h"

#include "shared/Messages.h"
#include "warehouse/Rebuild.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <climits>

RICMAG::RICMAG(QWidget* parent)
    : windows::Dialog({.name = "RICMAG",
                       .title = QStringLiteral("Ricostruzione progressivi del piano dei magazzino"),
                       .twipsSize = {5400, 2400},
                       .placement = windows::Placement::Screen},
                      parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Ricostruzione dei progressivi del magazzino"), {240, 240, 4920, 360});
    ProgressBar1 = add<QProgressBar>("ProgressBar1", {240, 780, 4920, 360});
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1080, 1500, 1500, 480});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {2820, 1500, 1500, 480});
    connect(command1, &QPushButton::clicked, this, &RICMAG::rebuild);
    connect(Command2, &QPushButton::clicked, this, &RICMAG::reject);
}

void RICMAG::rebuild() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const double maximum = warehouse::RebuildProgressMaximum();
    if (maximum != 0) ProgressBar1->setMaximum(int(std::min<double>(maximum, INT_MAX)));
    const warehouse::RebuildOutcome outcome = warehouse::RebuildStockProgressives([this](double count, bool documents) {
        if (!documents || count <= ProgressBar1->maximum()) ProgressBar1->setValue(int(std::min<double>(count, INT_MAX)));
    });
    QApplication::restoreOverrideCursor();
    // Told once the rebuild is stored, so that no workstation waits on a
    // message: one per movement or row whose article is not there, in order.
    // (The message window beeps as it opens.)
    for (const QString& code : outcome.missing)
        ShowMessage(QStringLiteral("Non è stato trovato l'articolo ") + code, 48, QStringLiteral("Errore"));
    accept();
}

TAVRO_REGISTER_WINDOW(RICMAG)
