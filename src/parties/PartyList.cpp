// The parametric list of customers or suppliers.
#include "parties/PartyList.h"

#include "accounts/AccountReports.h"
#include "accounts/Accounts.h"
#include "shared/Table.h"

namespace parties {

// The vector's order is the order of columns on the line; index is the tick box's index, not the
// position, so Cellulare (13) stands before Condizioni pagamento (10). For example Ragione sociale
// accepts 30 characters and has width 31; CAP accepts 5 and has width 6.
const std::vector<ListColumn>& ListColumns() {
    // Each width is one more than the longest value the entry windows accept.
    static const std::vector<ListColumn> cols{
        {0, QStringLiteral("Ragione sociale"), QStringLiteral("Ragione sociale"), 31, [](const AccountRecord& r) { return r.accountName; }},
        {1, QStringLiteral("2° rigo ragione sociale"), QString(), 31, [](const AccountRecord& r) { return r.nameLine2; }},
        {2, QStringLiteral("Indirizzo"), QStringLiteral("Indirizzo"), 31, [](const AccountRecord& r) { return r.address; }},
        {3, QStringLiteral("CAP"), QStringLiteral("CAP"), 6, [](const AccountRecord& r) { return r.postCode; }},
        {4, QStringLiteral("Città"), QStringLiteral("Città"), 26, [](const AccountRecord& r) { return r.city; }},
        {5, QStringLiteral("Provincia"), QString(), 3, [](const AccountRecord& r) { return r.province; }},
        {6, QStringLiteral("Partita iva"), QStringLiteral("P. iva"), 12, [](const AccountRecord& r) { return r.vatNumber; }},
        {7, QStringLiteral("Codice fiscale"), QStringLiteral("Codice fiscale"), 17, [](const AccountRecord& r) { return r.fiscalCode; }},
        {8, QStringLiteral("Telefono"), QStringLiteral("Telefono"), 25, [](const AccountRecord& r) { return r.phone; }},
        {9, QStringLiteral("Fax"), QStringLiteral("Fax"), 25, [](const AccountRecord& r) { return r.fax; }},
        {13, QStringLiteral("Cellulare"), QStringLiteral("Cellulare"), 25, [](const AccountRecord& r) { return r.mobilePhone; }},
        {10, QStringLiteral("Condizioni pagamento"), QStringLiteral("Pagamento"), 31, [](const AccountRecord& r) { return r.paymentTermName; }},
    };
    return cols;
}

const ListConfig& CustomerList() {
    static const ListConfig c{QStringLiteral("Stampa parametrica clienti"), accounts::kCustomerKind, QStringLiteral("STAMPA CLIENTI")};
    return c;
}
const ListConfig& SupplierList() {
    static const ListConfig c{QStringLiteral("Stampa parametrica fornitori"), accounts::kSupplierKind, QStringLiteral("STAMPA FORNITORI")};
    return c;
}

// For example ticking Ragione sociale (0) and CAP (3) gives 31 + 6 = 37.
int ListLineWidth(const QList<int>& ticked) {
    qint16 width = 0;
    for (const ListColumn& c : ListColumns())
        if (ticked.contains(c.index)) width = qint16(width + c.width);
    return width;
}

namespace {
// Columns come in ListColumns order whatever the order of ticked. Each value is cut to width - 1
// and padded to width: CAP "20100" in width 6 becomes "20100 ".
template <class F> QString composeLine(const QList<int>& ticked, F text) {
    QString line;
    for (const ListColumn& c : ListColumns())
        if (ticked.contains(c.index)) {
            // A value longer than its column loses its end, keeping one blank after it.
            const QString t = text(c).left(c.width - 1);
            line += t + QString(c.width - t.size(), QLatin1Char(' '));
        }
    return line;
}
}  // namespace

QString ListHeadingLine(const QList<int>& ticked) {
    return composeLine(ticked, [](const ListColumn& c) { return c.heading; });
}

QString ListDataLine(const QList<int>& ticked, const AccountRecord& r) {
    return composeLine(ticked, [&r](const ListColumn& c) { return c.value(r); });
}

// Lines shorter than 70 still get a 70-character rule of U+00AF characters.
QString ListRule(int lineWidth) { return QString(qMax(lineWidth, 70), QChar(0x00AF)); }

QString NothingTickedMessage() { return QStringLiteral("Non è stato selezionato nessun dato da stampare"); }

ListContext CurrentListContext() {
    const accounts::ReportContext rc = accounts::CurrentReportContext();
    return {rc.today, rc.companyName, rc.linesPerPage};
}

// A table that cannot be opened gives an empty list. Reading follows the name index and stops at
// the first status other than Ok; only records whose accountKind equals cfg.kind are kept.
std::vector<AccountRecord> ReadListParties(const ListConfig& cfg) {
    std::vector<AccountRecord> out;
    Table<AccountRecord> pc("pc");
    if (pc.open() != vmx::Ok) return out;
    AccountRecord r;
    for (qint16 st = pc.first(r, nullptr, accounts::kNameIndex); st == vmx::Ok;
         st = pc.next(r, nullptr, accounts::kNameIndex))
        if (r.accountKind == QLatin1String(cfg.kind)) out.push_back(r);
    pc.close();
    return out;
}

QList<QStringList> ComposePartyList(const ListConfig& cfg, const QList<int>& ticked,
                                    const std::vector<AccountRecord>& parties, const ListContext& ctx) {
    // The page width is at least 70, even when the ticked columns are narrower.
    const int w = qMax(ListLineWidth(ticked), 70);
    const QString rule = ListRule(w);
    const QString heading = ListHeadingLine(ticked);
    QList<QStringList> pages;
    int page = 1;
    int counter = 0;
    // Each page opens with five lines (rule, title, company, rule, headings), so counter starts at
    // 5. The gap before "Pag." is w - 56 blanks, never negative: 14 for w = 70.
    auto head = [&] {
        const QString title = QStringLiteral("Data: ") + ctx.today + QString(20, QLatin1Char(' ')) + cfg.title +
                              QString(qMax(w - 56, 0), QLatin1Char(' ')) + QStringLiteral("Pag. ") + QString::number(page);
        pages.append({rule, title, ctx.companyName, rule, heading});
        counter = 5;
    };
    head();
    for (const AccountRecord& r : parties) {
        pages.last().append(ListDataLine(ticked, r));
        ++counter;
        // With 60 lines per page, the 56th party brings counter to 61, which is more than 60, so
        // the page is closed with a rule and a new page begins. A value of 0 never breaks. If the
        // last party ends a page, the final page holds only its heading lines, the closing rule
        // and the blank line.
        if (ctx.linesPerPage > 0 && counter > ctx.linesPerPage) {
            pages.last().append(rule);
            ++page;
            head();
        }
    }
    // The last page ends with a rule and a line of w blanks.
    pages.last().append(rule);
    pages.last().append(QString(w, QLatin1Char(' ')));
    return pages;
}

}  // namespace parties
