// SITCC: the balances of the bank accounts and of the cash on hand
// ("Situazione conti correnti e cassa contante").
#include "bank/SITCC.h"

#include "bank/Balances.h"
#include "bank/BankAccountWindows.h"

#include <QLabel>
#include <QListWidget>

SITCC::SITCC(QWidget* parent)
    : windows::Form({.name = "SITCC", .title = QStringLiteral("Situazione conti correnti e cassa contante"),
                     .twipsSize = {6360, 4620}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .escapeCloses = true},
                    parent) {
    const QFont courier = bank::FixedPitchFont();
    Label1 = add<QLabel>("Label1", bank::BalancesHeading(), {120, 120, 6120, 255});
    Label1->setFont(courier);
    List1 = add<QListWidget>("List1", {120, 420, 6120, 4080});
    List1->setFont(courier);
    ShowAccountBalances();
}

void SITCC::ShowAccountBalances() {
    List1->clear();
    List1->addItems(bank::ShowAccountBalances());
}

TAVRO_REGISTER_WINDOW(SITCC)
