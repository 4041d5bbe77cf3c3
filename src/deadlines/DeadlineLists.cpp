#include "deadlines/DeadlineLists.h"

#include "accounts/Accounts.h"

#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Numbers.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"

#include <QHash>
#include <QRegularExpression>

namespace deadlines {

namespace {

// Index fields of the deadline archives.
constexpr int kDueDateIndex = 5;

// Where the deadline archives report their opening, closing and reads.
struct Positions {
    int open;
    int close;
};
constexpr Positions kCustomerPositions{32, 50};
constexpr Positions kSupplierPositions{33, 51};
constexpr int kWalkReadPosition = 0;  // no position of its own: the walk's reads were never reported
// The chart's own handle of a print (the session keeps another one open).
constexpr int kChartOpenPosition = 1;

const QChar kMacron(0x00AF);

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The account names by number, each read once; a code that no account bears
// has an empty name, never the name read before.
class PartyNames {
public:
    PartyNames() { open_ = pc_.open(kChartOpenPosition) == vmx::Ok; }
    QString name(const QString& code) {
        auto it = names_.constFind(code);
        if (it != names_.constEnd()) return *it;
        AccountRecord r;
        const QString n = open_ && pc_.find(code, r) == vmx::Ok ? r.accountName : QString();
        names_.insert(code, n);
        return n;
    }

private:
    Table<AccountRecord> pc_{"pc"};
    bool open_ = false;
    QHash<QString, QString> names_;
};

template <class R> DueRange readRange(Side side, const QString& fromKey, const QString& toKey) {
    DueRange out;
    const Positions at = side == Side::Customers ? kCustomerPositions : kSupplierPositions;
    Table<R> archive(ArchiveCode(side));
    if (archive.open(at.open) != vmx::Ok) return out;
    PartyNames names;
    auto take = [&](const R& r) {
        out.deadlines.push_back({r.invoiceNumber, r.invoiceDate, names.name(r.partyCode), r.amount, r.dueDate,
                                 r.paymentDate, r.paymentKind});
    };
    R r;
    qint16 st = archive.find(fromKey, r, kDueDateIndex);
    if (st == vmx::Ok) {
        // A deadline due exactly on the from date; the caller keeps that
        // date within the range.
        take(r);
        out.firstMetByFind = true;
    } else if (st != vmx::NotFound) {
        archive.report(st, OpRead, kWalkReadPosition);
    }
    // Nothing due after the to date is printed: the walk stops at the first
    // such deadline instead of reading on to the end of the index.
    while ((st = archive.next(r, nullptr, kDueDateIndex)) == vmx::Ok) {
        if (r.dueDate > toKey) {
            out.readPastRange = true;
            break;
        }
        take(r);
    }
    if (st != vmx::Ok && st != vmx::NotFound) archive.report(st, OpRead, kWalkReadPosition);
    archive.close(at.close);
    return out;
}

QString listTitle(Side side) {
    return side == Side::Customers ? QStringLiteral("     SCADENZARIO CLIENTI           ")
                                   : QStringLiteral("SCADENZARIO FORNITORI");
}

QString headLine(Side side, const ReportContext& ctx, int page) {
    return QStringLiteral("Data: ") + ctx.today + blanks(10) + listTitle(side) +
           blanks(side == Side::Customers ? 15 : 40) + QStringLiteral("Pag. ") + SignedNumberText(qint64(page));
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
    return true;
}

QString LeftIn(const QString& s, int width) { return s.left(width).leftJustified(width, QLatin1Char(' ')); }

QString CustomerInvoiceNumberText(const QString& stored) {
    static const QRegularExpression number(QStringLiteral("^\\s*[0-9]+\\s*$"));
    if (!number.match(stored).hasMatch()) return stored;
    return FormatNumber(Val(stored), QStringLiteral("######"));
}

QString PaymentDateText(const QString& key) {
    const QString text = KeyToDate(key);
    return Val(text) == 0 ? blanks(10) : text;
}

QString DeadlineListRule(Side side) { return QString(side == Side::Customers ? 92 : 100, kMacron); }

QString DeadlineListColumns(Side side) {
    return side == Side::Customers
               ? QStringLiteral(" N. e data fatt.   Cliente                              Importo  Scadenza   Data pag.   Tipo")
               : QStringLiteral(
                     "N. fatt.         Data fatt.  Fornitore                            Importo  Scadenza   Data pag.  Tipo");
}

QString DeadlineListLine(Side side, const ListedDeadline& d) {
    const bool customers = side == Side::Customers;
    const QString number = customers ? LeftIn(CustomerInvoiceNumberText(d.invoiceNumber), 6) : LeftIn(d.invoiceNumber, 16);
    return number + blanks(1) + KeyToDate(d.invoiceDate) + blanks(2) + LeftIn(d.partyName, 30) + amountIn14(d.amount) +
           blanks(2) + KeyToDate(d.dueDate) + blanks(1) + PaymentDateText(d.paymentDate) + blanks(customers ? 3 : 2) +
           d.paymentKind;
}

DueRange ReadDeadlinesDue(Side side, const QString& fromKey, const QString& toKey) {
    return side == Side::Customers ? readRange<DeadlineRecord>(side, fromKey, toKey)
                                   : readRange<SupplierDeadlineRecord>(side, fromKey, toKey);
}

ReportPages ComposeDeadlineList(Side side, PaymentFilter filter, const DueRange& range, const ReportContext& ctx) {
    ReportPages pages;
    const QString rule = DeadlineListRule(side);
    int page = 1;
    int counter = 0;
    auto head = [&] {
        pages.append({rule, headLine(side, ctx, page), ctx.companyName, rule, DeadlineListColumns(side)});
        counter = 5;
    };
    // The page changes only once a read has brought the counter above the
    // lines per page, so the last line of a page may be its 57th of 60.
    auto pageCheck = [&] {
        if (ctx.linesPerPage <= 0 || counter <= ctx.linesPerPage) return;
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
        if (i > 0 || !range.firstMetByFind) pageCheck();
    }
    if (range.readPastRange) pageCheck();
    pages.last() << rule << QStringLiteral("Totale importo: ") + FormatAmount(total);
    return pages;
}

ReportPages DeadlineListPages(Side side, PaymentFilter filter, const QString& fromDate, const QString& toDate,
                              const ReportContext& ctx) {
    return ComposeDeadlineList(side, filter, ReadDeadlinesDue(side, ExpandYear(fromDate), ExpandYear(toDate)), ctx);
}

}  // namespace deadlines
