// The customer and supplier card as data.
#include "parties/PartyCard.h"

#include "accounts/Accounts.h"
#include "shared/Catalogue.h"
#include "shared/Dates.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/DeadlineRecord.h"
#include "shared/records/SupplierDeadlineRecord.h"

namespace parties {

namespace {

constexpr int kPartyDueIndex = 7;  // partyCode followed by dueDate

QString dateOrSlashes(const QString& key) {
    if (key.trimmed().isEmpty()) return QStringLiteral("//");
    return FormatDateSlashes(KeyToDateDigits(key));
}

// A text longer than its column is written whole.
QString leftIn(const QString& s, int width) { return s.leftJustified(width, QLatin1Char(' '), false); }
QString rightIn(const QString& s, int width) { return s.rightJustified(width, QLatin1Char(' '), false); }

// The numeric value of the leading digits ("00012" is 12, "abc" is 0).
QString leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype n = 0;
    while (n < t.size() && t.at(n).isDigit()) ++n;
    const QString digits = t.left(n);
    bool ok = false;
    const qlonglong v = digits.toLongLong(&ok);
    return QString::number(ok ? v : 0);
}

// Opened and closed through the session's routines, which report their
// errors; the walk reads into a record of its own, so nothing of an earlier
// read in the archive's buffer reaches the card.
template <class R> QList<CardDeadline> walkDeadlines(ArchiveSlot<R>& slot, void (*openFn)(), void (*closeFn)(),
                                                     const QString& partyCode) {
    QList<CardDeadline> out;
    openFn();
    if (!slot.handle) return out;
    R r;
    QString found, primary;
    // The key is shorter than the index: the find lands before the party's first deadline.
    vmx::VmxGet(slot.handle, kPartyDueIndex, vmx::Find, partyCode, found, primary, r);
    for (;;) {
        const qint16 st = vmx::VmxGet(slot.handle, kPartyDueIndex, vmx::Next, QString(), found, primary, r);
        if (st != vmx::Ok || r.partyCode != partyCode) break;
        out.append({r.invoiceNumber, r.invoiceDate, r.amount, r.dueDate, r.paymentDate, r.paymentKind});
    }
    closeFn();
    return out;
}

}  // namespace

const CardConfig& CustomerCard() {
    static const CardConfig c{Side::Customers, accounts::kCustomerKind, QStringLiteral("Cliente:"),
                              QStringLiteral("ricerca2"),
                              QStringLiteral("N. e data fatt.          Importo Scadenza   Data pag.   Tipo"), true,
                              QStringLiteral("  Offerta    Conferma   DDT (b.v.)    Fattura    Corrispett.  Nota. cred.")};
    return c;
}

const CardConfig& SupplierCard() {
    static const CardConfig c{Side::Suppliers, accounts::kSupplierKind, QStringLiteral("Fornitore:"),
                              QStringLiteral("ricerca3"),
                              QStringLiteral(" N. e data fatt.                    Importo Scadenza   Data pag.   Tipo"),
                              false, QStringLiteral("  Ordine     Bolla carico ")};
    return c;
}

bool ReadCardParty(const CardConfig& cfg, const QString& name, AccountRecord& out, QString& partyCode) {
    out = AccountRecord{};
    partyCode.clear();
    Table<AccountRecord> pc("pc");
    if (pc.open() != vmx::Ok) return false;
    AccountRecord r;
    QString code;
    const qint16 st = pc.find(name, r, accounts::kNameIndex, &code);
    pc.close();
    if (st != vmx::Ok || r.accountKind != QLatin1String(cfg.kind)) return false;
    out = r;
    partyCode = code;
    return true;
}

QList<CardDeadline> ReadCardDeadlines(const CardConfig& cfg, const QString& partyCode) {
    if (partyCode.isEmpty()) return {};
    if (cfg.side == Side::Customers)
        return walkDeadlines(G.sd, OpenCustomerDeadlinesArchive, CloseCustomerDeadlinesArchive, partyCode);
    return walkDeadlines(G.sf, OpenSupplierDeadlinesArchive, CloseSupplierDeadlinesArchive, partyCode);
}

bool PassesView(const CardDeadline& d, DeadlineView view) {
    switch (view) {
    case DeadlineView::All: return true;
    case DeadlineView::Open: return d.paymentDate.trimmed().isEmpty();
    case DeadlineView::Paid: return !d.paymentDate.trimmed().isEmpty();
    }
    return false;
}

double OpenDeadlinesTotal(const QList<CardDeadline>& deadlines) {
    double total = 0;
    for (const CardDeadline& d : deadlines)
        if (PassesView(d, DeadlineView::Open)) total += d.amount;
    return total;
}

QString DeadlineLine(const CardConfig& cfg, const CardDeadline& d) {
    const bool customers = cfg.side == Side::Customers;
    QString line = customers ? leftIn(leadingNumber(d.invoiceNumber), 6) : leftIn(d.invoiceNumber, 16);
    line += QLatin1Char(' ') + dateOrSlashes(d.invoiceDate) + QLatin1Char(' ');
    line += rightIn(FormatNumber(d.amount, QStringLiteral("###,###,##0.00")), 14);
    line += QLatin1Char(' ') + dateOrSlashes(d.dueDate) + QLatin1Char(' ');
    line += d.paymentDate.trimmed().isEmpty() ? QString(10, QLatin1Char(' ')) : dateOrSlashes(d.paymentDate);
    line += QString(customers ? 2 : 4, QLatin1Char(' ')) + d.paymentKind;
    return line;
}

QStringList DeadlineLines(const CardConfig& cfg, const QList<CardDeadline>& deadlines, DeadlineView view) {
    QStringList lines;
    for (const CardDeadline& d : deadlines)
        if (PassesView(d, view)) lines.append(DeadlineLine(cfg, d));
    return lines;
}

QString DiscountText(int value) {
    return value > 0 ? QLatin1Char('+') + QString::number(value) : QString::number(value);
}

// The rich-text reader is not there yet: the notes show as stored.

}  // namespace parties
