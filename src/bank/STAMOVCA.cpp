// STAMOVCA: prints the movements of every account between two dates with the
// running balance of all accounts, and on request the account of each.
#include "accounts/ReportPagesPrint.h"
#include "bank/STAMOVCA.h"

#include "bank/BankAccountWindows.h"
#include "bank/MovementPrints.h"
#include "bank/MovementViews.h"

#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/WindowRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

STAMOVCA::STAMOVCA(QWidget* parent)
    : windows::Form({.name = "STAMOVCA", .title = QStringLiteral("Stampa movimenti cassa"), .twipsSize = {6300, 2880},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = true},
                    parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Dalla data:"), {240, 300, 1080, 255});
    text1 = add<DateField>("text1", {1380, 240, 1440, 315});
    Label2 = add<QLabel>("Label2", QStringLiteral("Alla data:"), {3120, 300, 1080, 255});
    text2 = add<DateField>("text2", {4260, 240, 1440, 315});
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Anteprima di stampa"), {240, 840, 2880, 300});
    Check2 = add<QCheckBox>("Check2", QStringLiteral("Stampa anche riferimento"), {240, 1200, 2880, 300});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {3000, 2040, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {4500, 2040, 1320, 405});
    // Both dates use the default field options, so they get none of the presets the entry windows
    // use.
    bank::UseDateField(text1, {});
    bank::UseDateField(text2, {});
    connect(command1, &QPushButton::clicked, this, [this] { PrintAllMovements(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void STAMOVCA::PrintAllMovements() {
    QString first, last;
    // DateSpanKeys turns the two fields into the first and last keys of the span. A false answer
    // ends the print before anything is read.
    if (!bank::DateSpanKeys(text1, text2, first, last)) return;
    // The reference choice is used twice: once when composing the lines and once when choosing the
    // page setting below.
    const bool withReference = Check2->isChecked();
    // Every account's movements between the two keys are composed into one print. Check1 chooses
    // preview or print, the window title is passed to PrintReportPages, and the last argument is 1
    // with the reference and -1 without.
    accounts::PrintReportPages(bank::ComposeAllMovementsPrint(bank::AllMovements(first, last),
                                                            withReference, bank::CurrentMovementPrintContext()),
                             Check1->isChecked(), windowTitle(), withReference ? 1 : -1);
}

TAVRO_REGISTER_WINDOW(STAMOVCA)
