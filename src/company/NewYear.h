#pragma once
// The next fiscal year of the current company: its archives with their first
// records and counters, and the chart of accounts, the articles with their
// stock and value, and the bank accounts (balances 0) carried into it, in one
// operation: the year appears whole or not at all.

#include "shared/Catalogue.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/ArticleRecord.h"
#include "shared/records/BankAccountRecord.h"

#include <QString>

namespace company {

// The year after `year`, four digits; NextYearText of the current FiscalYear.
QString NextYearOf(const QString& year);
QString NextYearText();

// The average cost of an article at the end of the year: (loaded value +
// initial value) / (initial quantity + loaded quantity), sums and quotient
// taken to four decimals, halves to even; 0 when the quantity is 0.
double ArticleAverageCost(const ArticleRecord& current);
// The article as the next year starts it: the stock on hand becomes the
// initial quantity, the average cost times the stock the initial value, the
// progressive loads, unloads and returns start again from 0.
ArticleRecord CarriedArticle(const ArticleRecord& current);
// The account as the next year keeps it: fields 1 to 25, the destination
// tables from element 1.
AccountRecord CarriedAccount(const AccountRecord& current);
// The bank account with its balance and the amount added to it set to 0.
BankAccountRecord CarriedBankAccount(const BankAccountRecord& current);

enum class NewYearOutcome {
    Created,
    AlreadyOpened,  // "Archivi già aperti": the next year exists
    Busy,           // another workstation is opening the same year: nothing was made
    Failed,         // an archive call failed (reported); nothing of the next year was kept
};

// "OK" of the new-year window: opens the year after that of `current`.
NewYearOutcome OpenNextYear(const ArchivePaths& current = ArchivePaths::current());

}  // namespace company
