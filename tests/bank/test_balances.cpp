// The balances window's lines: the bank accounts by name with their
// subtotal, the cash on hand, the grand total; fixed columns.

#include "bank/Balances.h"
#include "tests/bank/BankAccountsTestKit.h"

#include <gtest/gtest.h>

using namespace banktest;

namespace {

// A line as the window lists it: the name in positions 1-31, the amount
// right-aligned in 32-43.
QString L(const char* name, const char* amount) {
    return QString::fromUtf8(name).leftJustified(31) + QString::fromUtf8(amount).rightJustified(12);
}
const QString kRule = QString(31, QLatin1Char(' ')) + QStringLiteral("------------");

TEST(Balances, HeadingAndLineColumns) {
    EXPECT_EQ(bank::BalancesHeading(), QString(37, QLatin1Char(' ')) + QStringLiteral("Saldo"));
    EXPECT_EQ(bank::BalanceLine(QStringLiteral("Banca"), 1234.5),
              QStringLiteral("Banca                              1.234,50"));
    EXPECT_EQ(bank::BalanceLine(QString(), -0.5), QStringLiteral("                                      -0,50"));
    // Ten million and more: only the first 12 characters of the amount.
    EXPECT_EQ(bank::BalanceLine(QStringLiteral("X"), -12345678.9).mid(31), QStringLiteral("-12.345.678,"));
    EXPECT_EQ(bank::BalanceLine(QStringLiteral("X"), 1234567890.12).mid(31), QStringLiteral("1.234.567.89"));
}

TEST(Balances, ExactLinesOfBanksCashAndTotals) {
    auto data = MakeBankData(150.75);
    // Named so that the cash would sort among them: it is still listed apart.
    PutAccount(QStringLiteral("00058"), QStringLiteral("Zeta banca"), -1200);
    PutAccount(QStringLiteral("00051"), QStringLiteral("Banca Uno"), 1000.5);
    PutAccount(QStringLiteral("00052"), QStringLiteral("Aaa credito"), 12345678.9);
    EXPECT_EQ(bank::ShowAccountBalances(), (QStringList{
                                               L("Aaa credito", "12.345.678,9"),
                                               L("Banca Uno", "1.000,50"),
                                               L("Zeta banca", "-1.200,00"),
                                               kRule,
                                               L("", "12.345.479,4"),
                                               QString(),
                                               L("Cassa contante", "150,75"),
                                               kRule,
                                               L("", "12.345.630,1"),
                                               QString(),
                                           }));
}

TEST(Balances, NoBankAccounts) {
    auto data = MakeBankData(-20);
    EXPECT_EQ(bank::ShowAccountBalances(), (QStringList{kRule, L("", "0,00"), QString(), L("Cassa contante", "-20,00"),
                                                        kRule, L("", "-20,00"), QString()}));
}

TEST(Balances, WithoutACashAccountThereIsNoCashLine) {
    testsupport::TestData data(true);
    ASSERT_EQ(EnsureBankArchives(), vmx::Ok);
    vmx::Handle h = 0;
    ASSERT_EQ(vmx::VmxOpen(ArchiveName(QStringLiteral("cc")), 0, 3, h, QString()), vmx::Ok);
    vmx::VmxDelete(h, QLatin1String(bank::kCashOnHandCode));
    vmx::VmxClose(h);
    PutAccount(QStringLiteral("00051"), QStringLiteral("Banca Uno"), 10);
    PutAccount(QStringLiteral("00052"), QStringLiteral("Banca Due"), 5);
    EXPECT_EQ(bank::ShowAccountBalances(),
              (QStringList{L("Banca Due", "5,00"), L("Banca Uno", "10,00"), kRule, L("", "15,00"), QString(), kRule,
                           L("", "15,00"), QString()}));
}

}  // namespace
