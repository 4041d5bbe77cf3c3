// ANNCC: deletes a bank account that has no movements ("Cancellazione conto corrente").
#include "bank/ANNCC.h"

#include "bank/BankAccountWindows.h"
#include "bank/BankAccounts.h"

#include <QComboBox>
#include <QPushButton>

// The account list is filled at construction, with nothing preselected. "OK" deletes the chosen
// account, and "&Annulla" closes the window.
ANNCC::ANNCC(QWidget* parent)
    : windows::Dialog({.name = "ANNCC", .title = QStringLiteral("Cancellazione conto corrente"),
                       .twipsSize = {5640, 1260}, .placement = windows::Placement::Own, .unloadOnClose = true},
                      parent) {
    Combo1 = add<QComboBox>("Combo1", {120, 120, 5400, 315});
    Combo1->setFont(bank::FixedPitchFont());
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {2640, 660, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {4080, 660, 1320, 405});
    connect(command1, &QPushButton::clicked, this, [this] { DeleteBankAccount(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
    FillBankAccountList();
}

// FillAccountCombo leaves no current entry, so ChosenAccountKey stays empty until the operator
// picks an account.
void ANNCC::FillBankAccountList() { bank::FillAccountCombo(Combo1, bank::BankAccountsForChoice()); }

void ANNCC::DeleteBankAccount() {
    const QString key = bank::ChosenAccountKey(Combo1);
    // With no account chosen, "OK" does nothing.
    if (key.isEmpty()) return;
    // A deleted account closes the window. For Gone, the list is refilled so the vanished entry
    // drops out and the window stays open. Any other outcome leaves the window and the list as
    // they were.
    switch (bank::DeleteBankAccount(key)) {
    case bank::AccountDeletion::Deleted: closeWindow(); break;
    case bank::AccountDeletion::Gone: FillBankAccountList(); break;
    default: break;
    }
}

// Centred across, an eighth of the free height down, as every window of the bank.
void ANNCC::showEvent(QShowEvent* e) {
    // The base handler runs first; the centring then repeats each time the window is shown.
    windows::Dialog::showEvent(e);
    windows::CentreOnScreen(this, true);
}

TAVRO_REGISTER_WINDOW(ANNCC)
