// TRAPA: carries the open deadlines of the previous year into the current
// one, once ("Trasferimento scadenzari").
#include "deadlines/TRAPA.h"

#include "deadlines/Transfer.h"
#include "shared/State.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

TRAPA::TRAPA(QWidget* parent)
    : windows::Dialog({.name = "TRAPA", .title = QStringLiteral("Trasferimento scadenzari"), .twipsSize = {6060, 2820},
                       .placement = windows::Placement::Screen},
                      parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("ATTENZIONE"), {240, 180, 5580, 300});
    Label2 = add<QLabel>("Label2", QStringLiteral("L'operazione può essere effettuata una sola volta"), {240, 510, 5580, 300});
    for (QLabel* l : {Label1, Label2}) l->setAlignment(Qt::AlignCenter);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label3 = add<QLabel>("Label3", QStringLiteral("Trasferimento scadenzari dall'anno"), {240, 1050, 3300, 300});
    Label4 = add<QLabel>("Label4", deadlines::PreviousYearOf(G.FiscalYear), {3600, 1050, 600, 300});
    Label5 = add<QLabel>("Label5", QStringLiteral("all'anno"), {4260, 1050, 900, 300});
    Label6 = add<QLabel>("Label6", G.FiscalYear, {5220, 1050, 600, 300});
    for (QLabel* l : {Label4, Label6}) l->setFont(bold);
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1560, 1800, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {3180, 1800, 1320, 405});

    connect(command1, &QPushButton::clicked, this, [this] { TransferOpenDeadlines(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
}

void TRAPA::TransferOpenDeadlines() {
    bool busy = false;
    const deadlines::TransferResult out = deadlines::TransferOpenDeadlines(ArchivePaths::current(), [&busy] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        busy = true;
    });
    if (busy) QApplication::restoreOverrideCursor();
    if (out.outcome == deadlines::TransferOutcome::Transferred)
        accept();
    else
        reject();
}

TAVRO_REGISTER_WINDOW(TRAPA)
