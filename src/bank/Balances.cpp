/*
 * Builds the fixed-pitch lines of the balances list. Each account's balance is `balance +
 * balanceAddend`. The name-order walk leaves out the cash-on-hand account and adds to the
 * subtotal. The cash account is then fetched directly by its key and added on its own line, and
 * its balance goes into the grand total. ShowAccountBalances opens `cc` and hands the handle to
 * AccountBalanceLines.
 */
#include "bank/Balances.h"

#include "bank/MovementLines.h"
#include "bank/Posting.h"
#include "bank/BankArchives.h"
#include "shared/Table.h"
#include "shared/records/BankAccountRecord.h"

namespace bank {

namespace {

constexpr int kNameWidth = 31;
constexpr int kAmountWidth = 12;

// The rule has 31 blanks and then 12 dashes, so the dashes stand only under the amount column of
// BalanceLine.
QString Rule() { return QString(kNameWidth, QLatin1Char(' ')) + QString(kAmountWidth, QLatin1Char('-')); }
QString TotalLine(double total) { return BalanceLine(QString(), total); }

}  // namespace

QString BalancesHeading() { return QString(37, QLatin1Char(' ')) + QStringLiteral("Saldo"); }

QString BalanceLine(const QString& name, double amount) {
    // The name is cut to 31 characters before padding, so a long name never pushes the amount out
    // of its column.
    return name.left(kNameWidth).leftJustified(kNameWidth) + AmountInColumn(amount, kAmountWidth);
}

QStringList AccountBalanceLines(vmx::Handle accounts) {
    QStringList lines;
    double total = 0;
    qint16 st = vmx::VmxBOF(accounts, 1);
    while (st == vmx::Ok) {
        BankAccountRecord r;
        QString name, key;
        st = vmx::VmxGet(accounts, 1, vmx::Next, QString(), name, key, r);
        // After a failed read, `continue` falls through to the loop test, which then ends the
        // walk. The cash account is skipped here so that it stays out of the bank subtotal.
        if (st != vmx::Ok || key == QLatin1String(kCashOnHandCode)) continue;
        lines << BalanceLine(name, r.balance + r.balanceAddend);
        total = total + r.balance + r.balanceAddend;
    }
    lines << Rule() << TotalLine(total) << QString();
    BankAccountRecord cash;
    QString found, primary;
    // The cash account is looked up by key on index 0, so its line appears even though the name
    // walk skipped it.
    if (vmx::VmxGet(accounts, 0, vmx::Find, QLatin1String(kCashOnHandCode), found, primary, cash) == vmx::Ok) {
        lines << BalanceLine(cash.bankAccountName, cash.balance + cash.balanceAddend);
        total = total + cash.balance + cash.balanceAddend;
    }
    // Worked example: two accounts at 100.00 and 50.00 give a subtotal of 150.00. Cash at 20.00
    // then brings the grand total to 170.00.
    lines << Rule() << TotalLine(total) << QString();
    return lines;
}

QStringList ShowAccountBalances() {
    Table<BankAccountRecord> cc("cc");
    if (OpenBankArchive(cc) != vmx::Ok) return {};
    return AccountBalanceLines(cc.handle());
}

}  // namespace bank
