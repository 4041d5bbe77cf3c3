#include "deadlines/Statements.h"

#include "accounts/Accounts.h"

#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Numbers.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"

namespace deadlines {

namespace {

constexpr int kDueDateIndex = 5;
constexpr int kPartyDueIndex = 7;

struct Positions {
    int open;
    int close;
};
constexpr Positions kCustomerPositions{32, 50};
constexpr Positions kSupplierPositions{33, 51};
// Reads with no position of their own: these reads were never reported.
constexpr int kReadPosition = 0;
constexpr int kChartOpenPosition = 1;
constexpr int kNameWidth = 30;

const QChar kMacron(0x00AF);

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// An amount in its column of 14; a wider one keeps its first 14 characters.
QString amountIn14(double amount) { return FormatAmount(amount).rightJustified(14, QLatin1Char(' '), true); }

QString firstHeadLine(Side side, const QString& partyText, const ReportContext& ctx) {
    return QStringLiteral("Data: ") + ctx.today + blanks(10) +
           (side == Side::Customers ? QStringLiteral("CLIENTE: ") : QStringLiteral("Fornitore: ")) + partyText;
}

QString laterHeadLine(Side side, const ReportContext& ctx, int page) {
    const QString title = side == Side::Customers ? QStringLiteral("     SCADENZARIO CLIENTI           ") + blanks(15)
                                                  : QStringLiteral("SCADENZARIO FORNITORI") + blanks(20);
    return QStringLiteral("Data: ") + ctx.today + blanks(10) + title + QStringLiteral("Pag. ") +
           SignedNumberText(qint64(page));
}

template <class R>
StatementRange readStatement(Side side, const QString& code, const QString& fromKey, const QString& toKey) {
    StatementRange out;
    if (code.isEmpty()) return out;
    const Positions at = side == Side::Customers ? kCustomerPositions : kSupplierPositions;
    Table<R> archive(ArchiveCode(side));
    if (archive.open(at.open) != vmx::Ok) return out;
    R r;
    QString key, firstKey;
    // The party's index holds its code followed by the due date, so the walk
    // visits exactly the party's deadlines of the range in due-date order.
    qint16 st = archive.find(code + fromKey, r, kPartyDueIndex, &key);
    if (st != vmx::Ok && st != vmx::NotFound) archive.report(st, OpRead, kReadPosition);
    if (st != vmx::Ok) st = archive.next(r, &key, kPartyDueIndex);
    while (st == vmx::Ok && r.partyCode == code && r.dueDate <= toKey) {
        if (out.deadlines.empty()) firstKey = key;
        out.deadlines.push_back({r.invoiceNumber, r.invoiceDate, r.amount, r.dueDate, r.paymentDate, r.paymentKind});
        st = archive.next(r, &key, kPartyDueIndex);
    }
    if (st != vmx::Ok && st != vmx::NotFound) archive.report(st, OpRead, kReadPosition);
    // Whether the first of them is the deadline a find on the from date meets
    // among all parties' deadlines (no page check follows that one).
    if (!out.deadlines.empty() && out.deadlines.front().dueDate == fromKey) {
        QString found;
        if (archive.find(fromKey, r, kDueDateIndex, &found) == vmx::Ok) out.firstMetByFind = found == firstKey;
    }
    archive.close(at.close);
    return out;
}

}  // namespace

StatementAccount FindStatementAccount(const QString& name) {
    StatementAccount out;
    // A longer text would be cut to the index's width and could meet another
    // name: no account bears it.
    if (name.isEmpty() || name.size() > kNameWidth) return out;
    Table<AccountRecord> pc("pc");
    if (pc.open(kChartOpenPosition) != vmx::Ok) {
        out.readFailed = true;
        return out;
    }
    AccountRecord r;
    QString code;
    const qint16 st = pc.find(name, r, accounts::kNameIndex, &code);
    if (st == vmx::Ok) out.accountCode = code;
    else if (st != vmx::NotFound) out.readFailed = pc.report(st, OpRead, kReadPosition) != vmx::Ok;
    return out;
}

StatementRange ReadStatementDeadlines(Side side, const QString& accountCode, const QString& fromKey,
                                      const QString& toKey) {
    return side == Side::Customers ? readStatement<DeadlineRecord>(side, accountCode, fromKey, toKey)
                                   : readStatement<SupplierDeadlineRecord>(side, accountCode, fromKey, toKey);
}

QString StatementRule() { return QString(87, kMacron); }

QString StatementColumns(Side side) {
    return side == Side::Customers
               ? QStringLiteral("N. e data fatt.             Dare         Avere  Scadenza    Data pag.    Tipo")
               : QStringLiteral(
                     "N. fatt.         Data fatt.           Dare         Avere  Scadenza    Data pag.    Tipo");
}

QStringList StatementLines(Side side, const StatementDeadline& d) {
    const QString number = side == Side::Customers ? LeftIn(CustomerInvoiceNumberText(d.invoiceNumber), 6)
                                                   : LeftIn(d.invoiceNumber, 16);
    const QString front = number + blanks(1) + KeyToDate(d.invoiceDate) + blanks(1);
    const QString back = blanks(2) + KeyToDate(d.dueDate) + blanks(2) +
                         (d.paymentDate.isEmpty() ? blanks(10) : KeyToDate(d.paymentDate)) + blanks(3) +
                         d.paymentKind;
    const QString amount = amountIn14(d.amount);
    if (d.paymentDate.isEmpty()) return {front + amount + blanks(14) + back};
    return {front + amount + blanks(14) + back, front + blanks(14) + amount + back};
}

ReportPages ComposeStatement(Side side, const QString& partyText, const StatementRange& range,
                             const ReportContext& ctx) {
    const QString rule = StatementRule();
    ReportPages pages{{rule, firstHeadLine(side, partyText, ctx), ctx.companyName, rule, StatementColumns(side)}};
    int counter = 5;
    int page = 1;
    double debit = 0, credit = 0;
    for (std::size_t i = 0; i < range.deadlines.size(); ++i) {
        const StatementDeadline& d = range.deadlines[i];
        // Both lines of a paid deadline stand on one page: the page changes
        // only after a deadline has brought the counter above the limit.
        const QStringList lines = StatementLines(side, d);
        pages.last() << lines;
        counter += int(lines.size());
        debit += d.amount;
        if (!d.paymentDate.isEmpty()) credit += d.amount;
        if (i == 0 && range.firstMetByFind) continue;
        if (ctx.linesPerPage > 0 && counter > ctx.linesPerPage) {
            pages.last() << rule;
            ++page;
            pages.append({rule, laterHeadLine(side, ctx, page), ctx.companyName, rule, StatementColumns(side)});
            counter = 5;
        }
    }
    pages.last() << rule;
    // The sign is that of the balance as printed, to the cent: a remainder of
    // the binary arithmetic never turns a settled account into "0,00" in credit.
    const double balance = RoundHalfAwayFromZero(debit - credit, 2) + 0.0;  // no negative zero
    if (balance >= 0) pages.last() << QStringLiteral("Totale a debito: ") + FormatAmount(balance);
    else pages.last() << QStringLiteral("Totale a credito: ") + FormatAmount(-balance);
    return pages;
}

std::optional<ReportPages> StatementPages(Side side, const QString& partyText, const QString& fromDate,
                                          const QString& toDate, const ReportContext& ctx) {
    if (partyText.isEmpty()) return std::nullopt;
    const StatementAccount account = FindStatementAccount(partyText);
    if (account.readFailed) return std::nullopt;
    return ComposeStatement(
        side, partyText,
        ReadStatementDeadlines(side, account.accountCode, ExpandYear(fromDate), ExpandYear(toDate)), ctx);
}

}  // namespace deadlines
