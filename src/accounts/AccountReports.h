#pragma once
// The account reports composed as text: the chart of accounts print, the
// account card, the cost and revenue summary (on screen and in print).  Each
// report is read from the archives into plain data, then composed into pages
// of fixed-pitch lines; the windows only read their fields and hand the pages
// to the preview.

#include "shared/Numbers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace accounts {

// A composed report: its pages, each the lines printed on it.
using ReportPages = QList<QStringList>;

// What every report's heading and page breaks need of the run.
struct ReportContext {
    QString today;        // "dd/mm/yyyy"
    QString companyName;  // printed under the title
    int linesPerPage = 0;  // the page breaks once the line counter passes it; 0: never
};

// Today, the current company's name and the lines per page of the parameters.
ReportContext CurrentReportContext();

// The rule that opens and closes the heading block and every page: 95 macrons.
QString ReportOverline();

// ---- the chart of accounts print ----

enum class ChartOrder { ByName, BySummaryAccount };

struct ChartPrintEntry {
    QString accountCode;
    QString accountName;
    QString accountKind;    // "m", "cc", "c", "f"
    QString accountNature;  // "r", "c" or empty
    QString groupCode;
    double amount = 0;      // what the registers hold against an account ("cc")
};

// Reads the chart in the order of the print: by name, or by ordering key (the
// summary accounts each before their accounts).  Each account ("cc") carries
// the sum of the taxable and outside-VAT amounts of the register lines
// charged to it.
std::vector<ChartPrintEntry> ReadChartForPrint(ChartOrder order);
// Composes the print from entries read in `order`: by name, the accounts and
// (marked "*") the summary accounts; by summary account, the revenues and
// then the costs, each group after a blank line.
ReportPages ComposeChartPrint(const std::vector<ChartPrintEntry>& entries, ChartOrder order, const ReportContext& ctx);

// ---- the date span of the account card and the general summary ----

enum class SpanCheck { Ok, BadFirst, BadLast, Reversed };
// Checks the two typed dates of a report span; an invalid date has had its
// message, a last date before the first gets "La data finale è minore della
// data iniziale".  Equal dates pass; the dates need not lie in the year.
SpanCheck CheckDateSpan(QString& first, QString& last);

// ---- the account card ----

struct AccountCardLine {
    QString dateKey;         // registration date, yyyymmdd
    QString protocolNumber;  // purchase lines only
    QString documentDate;    // "dd/mm/yyyy"; empty on receipts lines
    QString documentNumber;  // empty on receipts lines
    QString description;     // party name, causale or takings description
    double amount = 0;       // taxable plus outside VAT
};

// The account a card is printed for: an ordinary account ("cc") found by its
// exact name, with its number and its name as stored.  False (nothing
// reported) when there is none.
bool FindCardAccount(const QString& name, QString& accountCode, QString* accountName = nullptr);

// The register lines charged to `accountCode` registered from `firstKey` to
// `lastKey` (yyyymmdd, both included), in registration date order; lines of
// one date keep the order purchases, sales, receipts, each in register order.
std::vector<AccountCardLine> CollectAccountCard(const QString& accountCode, const QString& firstKey,
                                                const QString& lastKey);
// The card's pages: one line per card line, then an empty line and the total.
ReportPages ComposeAccountCard(const QString& accountName, const std::vector<AccountCardLine>& lines,
                               const ReportContext& ctx);
// One printed card line, 90 characters when its values fit their columns.
QString AccountCardText(const AccountCardLine& line);

// ---- the cost and revenue summary ----

struct SummaryAccountTotal {
    QString accountCode;
    QString accountName;
    QString accountNature;
    FixedPointAmount total;
};

struct CostRevenueSummary {
    std::vector<SummaryAccountTotal> accounts;  // in the order of the kind index
    // Lines charged to an account the chart does not hold: left out.
    int skippedLines = 0;
    QStringList unreadableAccounts;  // their account numbers, each once
};

// The summation: every register line whose registration date lies in the
// span (none given: every line) adds its taxable and outside-VAT amounts to
// the summary account of the account it is charged to.
CostRevenueSummary SummarizeCostsRevenues(const QString& firstKey = QString(), const QString& lastKey = QString());
// When lines were left out: one report through the archive-error reporter
// (reading the chart, at `position`), however many lines there were.
void ReportSkippedLines(const CostRevenueSummary& summary, int position);


// The on-screen summary: the rows of the two lists and the three totals.
struct CostRevenueView {
    QStringList revenueRows;
    QStringList costRows;
    QString revenueTotal;
    QString costTotal;
    QString difference;
};
CostRevenueView ComposeCostRevenueView(const CostRevenueSummary& summary);
// A row of a summary account: its name in 30, its total in 14.
QString SummaryRowText(const QString& name, FixedPointAmount total);

// The general summary print of a span.
ReportPages ComposeGeneralSummary(const CostRevenueSummary& summary, const ReportContext& ctx);

}  // namespace accounts
