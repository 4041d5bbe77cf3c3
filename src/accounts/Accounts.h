#pragma once
// The chart of accounts: the logic its windows share.  One chart holds the
// summary accounts, the accounts under them, the customers and the suppliers,
// all numbered from the year's counter "conto".

#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"

#include <QString>
#include <QStringList>

namespace accounts {

// The kinds of an entry of the chart (`accountKind`).
inline constexpr char kSummaryKind[] = "m";    // summary account ("mastro")
inline constexpr char kAccountKind[] = "cc";   // account under a summary account
inline constexpr char kCustomerKind[] = "c";
inline constexpr char kSupplierKind[] = "f";
// The natures of summary accounts and accounts (`accountNature`).
inline constexpr char kCostsNature[] = "c";
inline constexpr char kRevenuesNature[] = "r";
// The groups customers and suppliers belong to.
inline constexpr char kCustomersGroup[] = "00001";
inline constexpr char kSuppliersGroup[] = "00002";
// The counter of the year that numbers every entry (and the bank accounts).
inline constexpr char kAccountCounter[] = "conto";
// Numbers below this one are predefined and never deleted.
inline constexpr int kFirstFreeNumber = 50;

// The chart's archive number, as the error reporter shows it.
inline constexpr int kChartArchive = 1;
// Index fields of the chart.
inline constexpr int kNameIndex = 1;
inline constexpr int kKindIndex = 11;
inline constexpr int kOrderingIndex = 13;

// An account number as the chart keys it: five digits ("00051").
QString AccountNumberText(qint64 number);
// True for the predefined numbers "00001" … "00049" (by the numeric value of
// the digits).
bool IsPredefinedNumber(const QString& accountCode);
// The key that orders the chart: a summary account's own number followed by
// "00000", any other entry its group followed by its own number.
QString OrderingKeyOf(const QString& kind, const QString& groupCode, const QString& accountCode);
// Summary accounts and accounts (not customers nor suppliers).
bool IsChartKind(const QString& kind);

// Sets what the number decides on an entry about to be added under
// `accountCode`: a summary account is its own group; the ordering key.
void ApplyNumber(AccountRecord& r, const QString& accountCode);

// Where a writer reports its steps.
struct NumberingPositions {
    int counterRead = 0;
    int counterStore = 0;
    int add = 0;
    int flush = 0;
};

// Adds `entry` to the open chart under the next number of counter "conto" of
// the open counters: the counter stays locked until the entry is stored, and
// a number found taken (a chart copied from elsewhere, another workstation)
// moves on to the next one without a word.  A number drawn is never given
// back, even when the add then fails.  Answers the status (failures
// reported); `accountCode` gets the number the entry was stored under.
qint16 AddNumberedAccount(vmx::Handle counters, vmx::Handle chart, const AccountRecord& entry,
                          const NumberingPositions& positions, QString& accountCode);

// Reads by name (index 1); status 0 only on the exact name.  Not reported:
// not found is an answer.  `accountCode` gets the number found.
qint16 FindAccountByName(vmx::Handle chart, const QString& name, AccountRecord& out, QString* accountCode = nullptr);
// The entry other than `ownCode` (empty: any) whose name is `name` but for
// letter case and the blanks around it: the chart holds one name once, so a
// new or changed name is refused when this answers 0.  1 when there is
// none; not reported.  `holderCode` gets its number.
qint16 FindNameHolder(vmx::Handle chart, const QString& name, const QString& ownCode, AccountRecord& out,
                      QString* holderCode = nullptr);
// Reads by number; not reported.
qint16 FindAccountByNumber(vmx::Handle chart, const QString& accountCode, AccountRecord& out);

// The names of the summary accounts in the order of the kind index.
QStringList SummaryAccountNames(vmx::Handle chart);

}  // namespace accounts
