#pragma once
// The statement of one customer or supplier: the account's deadlines due
// between two dates, each amount under "Dare" and, once paid, again under
// "Avere" with its payment date, ending with the balance owed or in credit.

#include "deadlines/DeadlineLists.h"

#include <QString>
#include <optional>
#include <vector>

namespace deadlines {

// One deadline of the statement.
struct StatementDeadline {
    QString invoiceNumber;
    QString invoiceDate;  // yyyymmdd
    double amount = 0;
    QString dueDate;      // yyyymmdd
    QString paymentDate;  // yyyymmdd, empty while open
    QString paymentKind;
};

struct StatementRange {
    std::vector<StatementDeadline> deadlines;
    // The first deadline is the one a find on the from date meets first
    // among every party's: no page check follows it.
    bool firstMetByFind = false;
};

// The account a statement is for, found by its exact name.
struct StatementAccount {
    bool readFailed = false;  // the read failed (reported): nothing may be printed
    QString accountCode;      // empty when no account bears the name
};
StatementAccount FindStatementAccount(const QString& name);

// The deadlines of `accountCode` due from `fromKey` to `toKey` (yyyymmdd,
// both included) in due-date order, along the party's own index.  An empty
// code has none.  An archive that cannot be opened is reported and gives none.
StatementRange ReadStatementDeadlines(Side side, const QString& accountCode, const QString& fromKey,
                                      const QString& toKey);

// The statement's pages; `partyText` is the name as typed, printed in the
// first page's head after "CLIENTE: " or "Fornitore: ".
ReportPages ComposeStatement(Side side, const QString& partyText, const StatementRange& range,
                             const ReportContext& ctx);

// The lines of one deadline: one while open, two (debit and credit) once paid.
QStringList StatementLines(Side side, const StatementDeadline& d);
QString StatementRule();
QString StatementColumns(Side side);

// The whole statement from the window's texts: nothing (no pages) when the
// name is empty or the account could not be read.  A name no account bears
// gives a statement without deadlines.
std::optional<ReportPages> StatementPages(Side side, const QString& partyText, const QString& fromDate,
                                          const QString& toDate, const ReportContext& ctx);

}  // namespace deadlines
