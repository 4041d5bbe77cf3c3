#pragma once
// The balances of every bank account with their subtotal, the cash on hand
// and the grand total, as the balances window lists them: fixed-pitch lines,
// the name in positions 1-31 and the amount right-aligned in 32-43.

#include "shared/archive/Records.h"

#include <QString>
#include <QStringList>

namespace bank {

// The heading above the list: 37 blanks and "Saldo".
QString BalancesHeading();

// One line: `name` padded to 31 characters and `amount` ("###,##0.00")
// right-aligned in 12, cut to its first 12 characters when longer.
QString BalanceLine(const QString& name, double amount);

// The lines from the open `cc`: the bank accounts in name order, the rule
// and their subtotal, an empty line, the cash on hand, the rule, the grand
// total and an empty line.  Without a cash account there is no cash line and
// the grand total is the subtotal.
QStringList AccountBalanceLines(vmx::Handle accounts);

// The same, opening `cc` itself (an error is reported; no lines then).
QStringList ShowAccountBalances();

}  // namespace bank
