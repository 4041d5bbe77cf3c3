/*
 * Reads one side's deadlines due within a range and composes them into printed pages. readRange
 * opens the archive, finds the from key on the due-date index and then walks forward until a
 * deadline falls past the to key. It records whether the first entry came from the find and
 * whether a deadline past the range was read. ComposeDeadlineList uses these two flags to place
 * its page checks exactly where the walk made them, keeps only the entries that pass the payment
 * filter, and totals their amounts. DeadlineListPages chains both steps from the dates as typed.
 */
#include "deadlines/DeadlineLists.h"

#include "deadlines/DeadlineRecords.h"
#include "deadlines/PartyAccounts.h"

#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Numbers.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"

#include <QRegularExpression>

namespace deadlines {

namespace {

constexpr int kDueDateIndex = kByDueDate;

DueRange readRange(Side side, const QString& fromKey, const QString& toKey) {
    DueRange out;
    DeadlineArchive archive(side);
    if (archive.openForUse() != vmx::Ok) return out;
    // The reads have no position of their own: a failure is told where the
    // archive was opened.
    const int readPosition = OpenPosition(side);
    PartyNames names;
    auto take = [&](const DeadlineRecord& d) {
        out.deadlines.push_back({d.invoiceNumber, d.invoiceDate, names.of(d.partyCode), d.amount, d.dueDate,
                                 d.paymentDate, d.paymentKind});
    };
    DeadlineRecord d;
    // A NotFound from the find is not an error: the walk below still reads on along the due-date
    // index.
    qint16 st = archive.find(fromKey, d, kDueDateIndex);
    if (st == vmx::Ok) {
        // A deadline due exactly on the from date; the caller keeps that
        // date within the range.
        take(d);
        out.firstMetByFind = true;
    } else if (st != vmx::NotFound) {
        archive.report(st, OpRead, readPosition);
    }
    // Nothing due after the to date is printed: the walk stops at the first
    // such deadline instead of reading on to the end of the index.
    while ((st = archive.next(d, nullptr, kDueDateIndex)) == vmx::Ok) {
        // Keys are all eight-digit yyyymmdd, so comparing them as strings orders them by date:
        // "20240201" > "20240131".
        if (d.dueDate > toKey) {
            out.readPastRange = true;
            break;
        }
        take(d);
    }
    // NotFound marks the end of the index and is the normal way out; any other failing status is
    // reported.
    if (st != vmx::Ok && st != vmx::NotFound) archive.report(st, OpRead, readPosition);
    archive.closeAfterUse();
    return out;
}

QString listTitle(Side side) {
    return side == Side::Customers ? QStringLiteral("     SCADENZARIO CLIENTI           ")
                                   : QStringLiteral("SCADENZARIO FORNITORI");
}

QString headLine(Side side, const ReportContext& ctx, int page) {
    return QStringLiteral("Data: ") + ctx.today + Blanks(10) + listTitle(side) +
           Blanks(side == Side::Customers ? 15 : 40) + QStringLiteral("Pag. ") + SignedNumberText(qint64(page));
}

// The amount right-aligned in 14; a wider one keeps all its digits.
QString amountIn14(double amount) { return FormatAmount(amount).rightJustified(14, QLatin1Char(' ')); }

}  // namespace

bool PassesFilter(PaymentFilter filter, const QString& paymentDate) {
    switch (filter) {
    case PaymentFilter::All: return true;
    case PaymentFilter::Open: return paymentDate.isEmpty();
    case PaymentFilter::Paid: return !paymentDate.isEmpty();
    }
    // Reached only for a value outside the three enumerators, which then passes.
    return true;
}

// The text is cut, then padded: "ABC" in 5 is "ABC  ", and "ABCDEFG" in 5 is "ABCDE".
QString LeftIn(const QString& s, int width) { return s.left(width).leftJustified(width, QLatin1Char(' ')); }

QString CustomerInvoiceNumberText(const QString& stored) {
    // Blanks around the digits are allowed, so "  00012 " still goes through Val and the "######"
    // mask. "12A" fails the match and is returned unchanged.
    static const QRegularExpression number(QStringLiteral("^\\s*[0-9]+\\s*$"));
    if (!number.match(stored).hasMatch()) return stored;
    return FormatNumber(Val(stored), QStringLiteral("######"));
}

QString PaymentDateText(const QString& key) {
    const QString text = KeyToDate(key);
    // Val reads the leading number of the date text, so a key whose day reads 0 is printed as
    // blanks.
    return Val(text) == 0 ? Blanks(10) : text;
}

// The rule is 92 characters wide for customers and 100 for suppliers, matching their column
// headings.
QString DeadlineListRule(Side side) { return QString(side == Side::Customers ? 92 : 100, kMacron); }

QString DeadlineListColumns(Side side) {
    return side == Side::Customers
               ? QStringLiteral(" N. e data fatt.   Cliente                              Importo  Scadenza   Data pag.   Tipo")
               : QStringLiteral(
                     "N. fatt.         Data fatt.  Fornitore                            Importo  Scadenza   Data pag.  Tipo");
}

QString DeadlineListLine(Side side, const ListedDeadline& d) {
    const bool customers = side == Side::Customers;
    // A customer's number, once its leading zeros are dropped, takes 6 columns; a supplier's takes
    // 16.
    const QString number = customers ? LeftIn(CustomerInvoiceNumberText(d.invoiceNumber), 6) : LeftIn(d.invoiceNumber, 16);
    return number + Blanks(1) + KeyToDate(d.invoiceDate) + Blanks(2) + LeftIn(d.partyName, 30) + amountIn14(d.amount) +
           Blanks(2) + KeyToDate(d.dueDate) + Blanks(1) + PaymentDateText(d.paymentDate) + Blanks(customers ? 3 : 2) +
           d.paymentKind;
}

DueRange ReadDeadlinesDue(Side side, const QString& fromKey, const QString& toKey) {
    return readRange(side, fromKey, toKey);
}

ReportPages ComposeDeadlineList(Side side, PaymentFilter filter, const DueRange& range, const ReportContext& ctx) {
    ReportPages pages;
    const QString rule = DeadlineListRule(side);
    int page = 1;
    int counter = 0;
    auto head = [&] {
        pages.append({rule, headLine(side, ctx, page), ctx.companyName, rule, DeadlineListColumns(side)});
        // The five head lines already count toward the page.
        counter = 5;
    };
    // The page changes only once a read has brought the counter above the
    // lines per page, so the last line of a page may be its 57th of 60.
    auto pageCheck = [&] {
        // A linesPerPage of zero or less turns paging off, so every line goes on one page.
        if (ctx.linesPerPage <= 0 || counter <= ctx.linesPerPage) return;
        // The full page is closed with its rule before the next page's head is added.
        pages.last() << rule;
        ++page;
        head();
    };
    head();
    double total = 0;
    for (std::size_t i = 0; i < range.deadlines.size(); ++i) {
        const ListedDeadline& d = range.deadlines[i];
        if (PassesFilter(filter, d.paymentDate)) {
            pages.last() << DeadlineListLine(side, d);
            total += d.amount;
            ++counter;
        }
        // Every entry after the first gets a check, whether or not it passed the filter, because
        // the walk checks after each read. The first entry gets one only when it did not come from
        // the find. For example, with 60 lines per page a line that takes the counter to 61 stays
        // on its page, and the next page starts after it.
        if (i > 0 || !range.firstMetByFind) pageCheck();
    }
    // The extra read that stopped the walk also gets its check. That check can open a new page
    // holding only the head before the total.
    if (range.readPastRange) pageCheck();
    // The total covers only the amounts that passed the filter.
    pages.last() << rule << QStringLiteral("Totale importo: ") + FormatAmount(total);
    return pages;
}

ReportPages DeadlineListPages(Side side, PaymentFilter filter, const QString& fromDate, const QString& toDate,
                              const ReportContext& ctx) {
    // Both dates go through ExpandYear, so a two-digit year gets its century before the keys are
    // compared.
    return ComposeDeadlineList(side, filter, ReadDeadlinesDue(side, ExpandYear(fromDate), ExpandYear(toDate)), ctx);
}

}  // namespace deadlines
