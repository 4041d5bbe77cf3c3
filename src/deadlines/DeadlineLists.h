#pragma once
// The deadline lists of customers or suppliers between two due dates, all,
// open or paid ones, in due-date order with their total: read from the
// archives into plain entries, then composed into pages of fixed-pitch lines
// that the print window hands to the preview.

#include "accounts/AccountReports.h"
#include "deadlines/Deadlines.h"

#include <QString>
#include <vector>

namespace deadlines {

using accounts::ReportContext;
using accounts::ReportPages;

enum class PaymentFilter {
    All,   // "Tutte"
    Open,  // "Non pagate": no payment date
    Paid,  // "Pagate": a payment date
};

bool PassesFilter(PaymentFilter filter, const QString& paymentDate);

// One deadline as a list prints it.
struct ListedDeadline {
    QString invoiceNumber;
    QString invoiceDate;  // yyyymmdd
    QString partyName;    // empty when no account bears the deadline's party code
    double amount = 0;
    QString dueDate;      // yyyymmdd
    QString paymentDate;  // yyyymmdd, empty while open
    QString paymentKind;
};

// The deadlines of the range as the due-date index gives them.
struct DueRange {
    std::vector<ListedDeadline> deadlines;
    // The first deadline is the one the find on the from date met exactly:
    // the walk makes no page check after it.
    bool firstMetByFind = false;
    // A deadline due after the range was read: the walk's page check follows
    // it as it follows every other read.
    bool readPastRange = false;
};

// Reads the deadlines of `side` due from `fromKey` to `toKey` (yyyymmdd, both
// included) along the due-date index, with their party's name.  An archive
// that cannot be opened is reported and gives no deadline; the walk ends at
// the first status other than 0, a failure other than the end reported.
DueRange ReadDeadlinesDue(Side side, const QString& fromKey, const QString& toKey);

// The list's pages: on each the five head lines (rule, date and title with the
// page number, company, rule, column heading), the deadlines that pass the
// filter, a closing rule; after the last one the rule and "Totale importo: ".
ReportPages ComposeDeadlineList(Side side, PaymentFilter filter, const DueRange& range, const ReportContext& ctx);

// The detail line of one deadline and the side's head texts.
QString DeadlineListLine(Side side, const ListedDeadline& d);
QString DeadlineListRule(Side side);
QString DeadlineListColumns(Side side);

// The whole print's pages from the dates as typed ("dd/mm/yyyy" or
// "dd/mm/yy", turned into keys with the century rule of ExpandYear).
ReportPages DeadlineListPages(Side side, PaymentFilter filter, const QString& fromDate, const QString& toDate,
                              const ReportContext& ctx);

// ---- shared by the list and the statement ----

// A customer's invoice number without its leading zeros ("00012" is "12");
// a text that is not a number stays as it is.
QString CustomerInvoiceNumberText(const QString& stored);
// A yyyymmdd key as "dd/mm/yyyy"; a payment date whose day reads 0 (an empty
// one among them) as ten blanks.
QString PaymentDateText(const QString& key);
// `s` left in `width`: filled with blanks, cut when longer.
QString LeftIn(const QString& s, int width);
// `n` blanks.
inline QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }
// The character of the printed rules.
inline constexpr QChar kMacron(0x00AF);

}  // namespace deadlines
