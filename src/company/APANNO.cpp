// APANNO: opens the fiscal year that follows the current one ("Apertura archivi nuovo anno").
#include "company/APANNO.h"

#include "company/NewYear.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

// The caption is built once here, so the year shown is what company::NextYearText gives when the
// dialog is made.
APANNO::APANNO(QWidget* parent)
    : windows::Dialog({.name = "APANNO", .title = QStringLiteral("Apertura archivi nuovo anno"), .twipsSize = {4800, 1800},
                       .placement = windows::Placement::Screen},
                      parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Nuovo anno contabile ") + company::NextYearText(), {240, 300, 4320, 375});
    Label1->setAlignment(Qt::AlignCenter);
    // font() hands back a copy, so the bold copy must be set back on the label to take effect.
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {1020, 1020, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {2460, 1020, 1320, 405});

    connect(command1, &QPushButton::clicked, this, [this] { OpenNextYear(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
}

// The wait cursor covers only the archive work. Only a Created outcome accepts; any other outcome
// rejects, so the caller sees the same result for a failure as for "Annulla".
void APANNO::OpenNextYear() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const company::NewYearOutcome out = company::OpenNextYear();
    QApplication::restoreOverrideCursor();
    if (out == company::NewYearOutcome::Created)
        accept();
    else
        reject();
}

TAVRO_REGISTER_WINDOW(APANNO)
