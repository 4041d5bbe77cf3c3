// DUPLICA: makes a new company that is a copy of the current company in the
// current fiscal year ("Duplicazione azienda").
#include "company/DUPLICA.h"

#include "company/DUPLICACompany.h"
#include "shared/EntryFields.h"
#include "shared/PlainLineFields.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DUPLICA::DUPLICA(QWidget* parent)
    : windows::Dialog({.name = "DUPLICA", .title = QStringLiteral("Duplicazione azienda"), .twipsSize = {6840, 2820},
                       .placement = windows::Placement::Screen, .editMenu = true},
                      parent) {
    Label1 = add<QLabel>("Label1",
                         QStringLiteral("Viene creata una nuova azienda con gli stessi archivi, sia dati che valori, "
                                        "dell'azienda e dell'anno contabile corrente."),
                         {240, 180, 6360, 600});
    Label1->setWordWrap(true);
    Label2 = add<QLabel>("Label2", QStringLiteral("Descrizione nuova azienda"), {240, 960, 6360, 255});
    text1 = add<QLineEdit>("text1", {240, 1260, 6360, 315});
    text1->setMaxLength(40);
    text1->setFont(QFont(QStringLiteral("Courier New"), 10));
    // Starts from "COPIA " plus the current company's name, already cut to 40 characters, the same
    // limit the entry enforces.
    text1->setText(company::DuplicateNameProposal());
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {3780, 2040, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {5280, 2040, 1320, 405});
    UsePlainLineEntry(text1);

    // OK runs the whole duplication, with its checks, question and copies; Annulla only rejects
    // the dialog.
    connect(command1, &QPushButton::clicked, this, [this] { DuplicateCompany(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
}

void DUPLICA::DuplicateCompany() {
    bool waiting = false;
    // busy may report the same state twice in a row; waiting tracks the cursor, so each override
    // is set once and restored once.
    const company::DuplicationResult r = company::DuplicateCompany(text1->text(), [&waiting](bool on) {
        if (on == waiting) return;
        waiting = on;
        if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    });
    // If the call returns with busy still on, with a true never followed by a false, the hourglass
    // is taken off here before any outcome is handled.
    if (waiting) QApplication::restoreOverrideCursor();
    switch (r.outcome) {
    // Only a finished duplication closes the dialog through accept; a missing name sends the focus
    // back to the entry.
    case company::DuplicationOutcome::Duplicated: accept(); return;
    case company::DuplicationOutcome::NameMissing: PutCursorBack(text1); return;
    default: return;  // the window stays open with the name as typed
    }
}

TAVRO_REGISTER_WINDOW(DUPLICA)
