// STAMOVCC: prints the movements of one bank account or of the cash between
// two dates, with the account's running balance.
#include "accounts/ReportPagesPrint.h"
#include "bank/STAMOVCC.h"

#include "bank/BankAccountWindows.h"
#include "bank/MovementPrints.h"
#include "bank/MovementViews.h"

#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

STAMOVCC::STAMOVCC(QWidget* parent)
    : windows::Form({.name = "STAMOVCC", .title = QStringLiteral("Stampa movimenti c/c e cassa contante"),
                     .twipsSize = {6300, 3360}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    Label3 = add<QLabel>("Label3", QStringLiteral("Conto corrente/cassa contante"), {240, 240, 3000, 255});
    Combo1 = add<QComboBox>("Combo1", {240, 540, 5760, 315});
    Label1 = add<QLabel>("Label1", QStringLiteral("Dalla data:"), {240, 1140, 1080, 255});
    text1 = add<DateField>("text1", {1380, 1080, 1440, 315});
    Label2 = add<QLabel>("Label2", QStringLiteral("Alla data:"), {3120, 1140, 1080, 255});
    text2 = add<DateField>("text2", {4260, 1080, 1440, 315});
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Anteprima di stampa"), {240, 1680, 2640, 300});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {3000, 2520, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {4500, 2520, 1320, 405});
    // accounts_ and Combo1 are filled from the same list, so an index from one points into the
    // other.
    accounts_ = bank::MovementAccounts();
    bank::SetUpAccountChoice(Combo1, accounts_);
    // Both date fields use the default options.
    bank::UseDateField(text1, {});
    bank::UseDateField(text2, {});
    connect(command1, &QPushButton::clicked, this, [this] { PrintAccountMovements(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void STAMOVCC::PrintAccountMovements() {
    const QString name = Combo1->currentText();
    // An empty account name ends the print before the dates are checked.
    if (name.isEmpty()) return;
    QString first, last;
    // The date span is checked before any movement is read, and a false answer ends the print.
    if (!bank::DateSpanKeys(text1, text2, first, last)) return;
    // A name that is no account's prints the heading alone.
    std::vector<bank::WalkedMovement> movements;
    // The account is looked up by its text. The index is cast to size_t only after it has been
    // checked to be non-negative.
    if (const int chosen = bank::AccountIndexOfText(accounts_, name); chosen >= 0)
        movements = bank::AccountMovements(accounts_[size_t(chosen)].code, first, last);
    // The name is printed as it stands in the combo. When it matches no account, the movement list
    // stays empty.
    accounts::PrintReportPages(
        bank::ComposeAccountMovementsPrint(name, movements, bank::CurrentMovementPrintContext()), Check1->isChecked(),
        windowTitle());
}

TAVRO_REGISTER_WINDOW(STAMOVCC)
