#include "deadlines/Statements.h"

#include "deadlines/DeadlineLists.h"

#include "deadlines/DeadlineRecords.h"
#include "deadlines/PartyAccounts.h"

#include "accounts/Accounts.h"

#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"

namespace deadlines {

namespace {

constexpr int kChartArchive = 1;
constexpr int kChartPosition = 1305;

// An amount in its column of 14; a wider one keeps its first 14 characters.
QString statementAmount(double amount) { return FormatAmount(amount).rightJustified(14, QLatin1Char(' '), true); }

QString firstHeadLine(Side side, const QString& partyText, const ReportContext& ctx) {
    return QStringLiteral("Data: ") + ctx.today + Blanks(10) +
           (side == Side::Customers ? QStringLiteral("CLIENTE: ") : QStringLiteral("Fornitore: ")) + partyText;
}

QString laterHeadLine(Side side, const ReportContext& ctx, int page) {
    const QString title = side == Side::Customers ? QStringLiteral("     SCADENZARIO CLIENTI           ") + Blanks(15)
                                                  : QStringLiteral("SCADENZARIO FORNITORI") + Blanks(20);
    return QStringLiteral("Data: ") + ctx.today + Blanks(10) + title + QStringLiteral("Pag. ") +
           SignedNumberText(qint64(page));
}

StatementRange readStatement(Side side, const QString& code, const QString& fromKey, const QString& toKey) {
    StatementRange out;
    if (code.isEmpty()) return out;
    DeadlineArchive archive(side);
    if (archive.openForUse() != vmx::Ok) return out;
    // The reads have no position of their own: a failure is told where the
    // archive was opened.
    const int readPosition = OpenPosition(side);
    DeadlineRecord d;
    QString key, firstKey;
    // The party's index holds its code followed by the due date, so the walk
    // visits exactly the party's deadlines of the range in due-date order.
    qint16 st = archive.find(code + fromKey, d, kByPartyDueKey, &key);
    if (st != vmx::Ok && st != vmx::NotFound) archive.report(st, OpRead, readPosition);
    if (st != vmx::Ok) st = archive.next(d, &key, kByPartyDueKey);
    while (st == vmx::Ok && d.partyCode == code && d.dueDate <= toKey) {
        if (out.deadlines.empty()) firstKey = key;
        out.deadlines.push_back({d.invoiceNumber, d.invoiceDate, d.amount, d.dueDate, d.paymentDate, d.paymentKind});
        st = archive.next(d, &key, kByPartyDueKey);
    }
    if (st != vmx::Ok && st != vmx::NotFound) archive.report(st, OpRead, readPosition);
    // Whether the first of them is the deadline a find on the from date meets
    // among all parties' deadlines (no page check follows that one).
    if (!out.deadlines.empty() && out.deadlines.front().dueDate == fromKey) {
        QString found;
        if (archive.find(fromKey, d, kByDueDate, &found) == vmx::Ok) out.firstMetByFind = found == firstKey;
    }
    archive.closeAfterUse();
    return out;
}

}  // namespace

StatementAccount FindStatementAccount(const QString& name) {
    StatementAccount out;
    AccountRecord r;
    QString code;
    const qint16 st = FindAccountNamed(G.pc.handle, name, r, &code);
    if (st == vmx::Ok) out.accountCode = code;
    // The read has no position of its own: a failure is told with the
    // position the session's chart was opened at.
    else if (st != vmx::NotFound) out.readFailed = ReportStatus(st, OpRead, kChartArchive, kChartPosition) != vmx::Ok;
    return out;
}

StatementRange ReadStatementDeadlines(Side side, const QString& accountCode, const QString& fromKey,
                                      const QString& toKey) {
    return readStatement(side, accountCode, fromKey, toKey);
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
    const QString front = number + Blanks(1) + KeyToDate(d.invoiceDate) + Blanks(1);
    const QString back = Blanks(2) + KeyToDate(d.dueDate) + Blanks(2) +
                         (d.paymentDate.isEmpty() ? Blanks(10) : KeyToDate(d.paymentDate)) + Blanks(3) +
                         d.paymentKind;
    const QString amount = statementAmount(d.amount);
    if (d.paymentDate.isEmpty()) return {front + amount + Blanks(14) + back};
    return {front + amount + Blanks(14) + back, front + Blanks(14) + amount + back};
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
