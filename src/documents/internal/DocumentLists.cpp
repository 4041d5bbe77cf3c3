/*
 * Builds the rows of the summary, pending and issued document lists from the documents archive,
 * and sets the one flag the pending list writes. Every list goes through WalkSlot, which opens the
 * archive, walks one slot's index reading a narrow field set, and hands each record to a lambda
 * that filters it and appends a ready row; the walk's status becomes the list's status. Party
 * names come from a PartyNames cache built for each list call. HidePendingDocuments is the only
 * writer: for each key it takes the numbering lock, reads the record again, sets
 * PendingHiddenFlag, replaces it and commits.
 */
#include "documents/internal/DocumentLists.h"

#include "documents/issue/DocumentChainArchive.h"
#include "documents/issue/DocumentTypes.h"
#include "shared/Counters.h"
#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/FixedColumns.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/FieldSet.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/DocumentRecord.h"

#include <QHash>

namespace documents {

namespace {

constexpr std::size_t kSummaryRows = 100;  // a till document has at most 100 rows
const QString kSummaryInvoiceNumber = QStringLiteral("riep.");

// The field numbers of a slot's number and date.
constexpr int numberField(int slot) { return slot; }
// Dates sit twelve fields after numbers: slot 3's number is field 3 and its date is field 15.
constexpr int dateField(int slot) { return 12 + slot; }

// The names (and cities) of the parties a list shows, each read once.
class PartyNames {
public:
    // The chart of accounts is opened once for each list; if it fails to open, every lookup
    // answers the blank record instead of reading.
    PartyNames() : pc_("pc") { pc_.open(); }
    const AccountRecord& find(const QString& code) {
        static const AccountRecord none;
        // An empty code and a closed chart both give the shared blank record, which is not cached.
        if (code.isEmpty() || !pc_.isOpen()) return none;
        auto it = cache_.find(code);
        if (it == cache_.end()) {
            // Only the name and the city are read, the two fields the lists show.
            static const vmx::FieldSet<AccountRecord> wanted(&AccountRecord::accountName, &AccountRecord::city);
            AccountRecord a;
            // A party that cannot be read shows blank, never another's name.
            if (pc_.find(code, a, wanted) != vmx::Ok) a = AccountRecord();
            // Misses are cached as blank records too, so an unknown code is read once per list,
            // not once per line.
            it = cache_.insert(code, a);
        }
        return *it;
    }

private:
    Table<AccountRecord> pc_;
    QHash<QString, AccountRecord> cache_;
};

// Walks the documents archive along the index of `slot`, handing each record
// (the fields of `wanted`) and its key to `take`; ends at the first status
// other than 0, reporting any but the end of the order.
template <class Take>
qint16 WalkSlot(int slot, const vmx::FieldSet<DocumentRecord>& wanted, Take&& take) {
    // A fresh table for each walk, opened and closed around it, so a list holds the archive only
    // while it reads.
    Table<DocumentRecord> xx("xx");
    // A failed open ends the walk before any record is handed on, and its status is returned as it
    // came.
    if (const qint16 st = xx.open(kListOpenPosition)) return st;
    DocumentRecord d;
    QString key;
    qint16 st = xx.first(d, wanted, &key, slot);
    // `slot` picks the index walked, so records reach `take` in that slot's number order.
    for (; st == vmx::Ok; st = xx.next(d, wanted, &key, slot)) take(d, key);
    // NotFound past the last record is the normal end and becomes Ok; any other status is reported
    // and returned, so a list cut short can be told from a complete one.
    st = st == vmx::NotFound ? qint16(vmx::Ok) : xx.report(st, OpRead, kListOpenPosition);
    // The table is closed on both the normal end and a failed read.
    xx.close(kListClosePosition);
    return st;
}

bool IsTextRow(const QString& code) { return code == QLatin1String("*") || code == QLatin1String("**"); }

}  // namespace

// ---------------------------------------------------------------- internal documents summary

QString InternalDocumentLine(const QString& number, const QString& dateKey, double tillTotal, const QString& key) {
    return FixedColumnLine(48)
        .text(FormatNumber(Val(number), QStringLiteral("######")), 6)
        .leftValue(KeyToDate(dateKey), 10)
        .blanks(4)
        .value(FormatNumber(tillTotal, QStringLiteral("###,##0.00")), 12)
        .blanks(7)
        .leftValue(key, 8);
}

QString ArticleSumLine(const ArticleSum& a) {
    return FixedColumnLine(66)
        .text(a.code, 14)
        .text(a.description, 30)
        .value(FormatNumber(a.quantity, QStringLiteral("###,##0.00")), 11)
        .value(FormatNumber(a.value, QStringLiteral("###,##0.00")), 11);
}

// Divides in the amount's integer units, so no floating-point rounding enters: 27 units over 2
// gives 13, remainder 1, an exact half with odd 13, so 14; 25 over 2 stays 12.
FixedPointAmount AverageAmount(FixedPointAmount total, qint64 count) {
    if (count <= 0) return {};
    const qint64 units = total.units();
    qint64 q = units / count;
    qint64 r = units % count;
    // Half to even on the remainder, either sign.
    if (r < 0) {
        r = -r;
        const qint64 twice = 2 * r;
        if (twice > count || (twice == count && (q % 2 != 0))) --q;
    } else {
        const qint64 twice = 2 * r;
        if (twice > count || (twice == count && (q % 2 != 0))) ++q;
    }
    return FixedPointAmount::fromUnits(q);
}

// One walk over the internal unload index builds the document lines, the till total and the
// article table together; the article totals are summed afterwards from the finished table.
InternalSummary SummarizeInternalDocuments(const InternalSummaryFilter& filter) {
    InternalSummary out;
    // The walk reads only these fields; any other field of `d` used in the lambda has to be added
    // here.
    const auto wanted = vmx::FieldSet<DocumentRecord>::numbered(
        {numberField(kInternalUnloadSlot), dateField(kInternalUnloadSlot), 44, 45, 46, 51, 76, 77});
    // Upper-cased once, so each record's payment text is compared without regard to case.
    const QString payment = filter.payment.toUpper();
    QHash<QString, std::size_t> articleAt;  // the article's code trimmed, upper case
    const std::size_t slot = kInternalUnloadSlot;
    out.status = WalkSlot(kInternalUnloadSlot, wanted, [&](const DocumentRecord& d, const QString& key) {
        const QString& date = d.slotDate[slot];
        // Keys are "yyyymmdd", so comparing them as text gives date order with both ends included;
        // a record with no number in the slot is skipped.
        if (d.slotNumber[slot].isEmpty() || date < filter.fromKey || date > filter.toKey) return;
        if (filter.onePayment && d.PaymentText.toUpper() != payment) return;
        out.documents.push_back({{InternalDocumentLine(d.slotNumber[slot], date, d.TillTotal, key)}, key});
        // Summed as fixed point, so many till totals add without binary drift; the line itself
        // shows the double.
        out.total += FixedPointAmount::fromDouble(d.TillTotal);
        for (std::size_t r = 1; r <= kSummaryRows; ++r) {
            const QString& code = d.rowCode[r];
            if (code.isEmpty() || IsTextRow(code)) continue;
            // The match key: " ab1" and "AB1 " both give "AB1" and so one article, shown with the
            // code and description of whichever row came first.
            const QString same = code.trimmed().toUpper();
            const auto it = articleAt.constFind(same);
            if (it == articleAt.cend()) {
                // The stored index is the article's position in `out.articles`, which only grows,
                // so stored positions stay valid.
                articleAt.insert(same, out.articles.size());
                out.articles.push_back({code, d.rowDescription[r], d.rowQuantity[r], d.rowAmount[r]});
            } else {
                ArticleSum& a = out.articles[*it];
                a.quantity += d.rowQuantity[r];
                a.value += d.rowAmount[r];
            }
        }
    });
    // The grand totals come from the finished articles, each article's double converted once to
    // fixed point.
    for (const ArticleSum& a : out.articles) {
        out.quantityTotal += FixedPointAmount::fromDouble(a.quantity);
        out.valueTotal += FixedPointAmount::fromDouble(a.value);
    }
    return out;
}

// ---------------------------------------------------------------- pending documents

const std::array<PendingKind, 4>& PendingKinds() {
    // Offers and order confirmations close once a delivery note or invoice number is set, delivery
    // notes once invoiced, supplier orders once goods are received; only option 6 has a supplier
    // heading.
    static const std::array<PendingKind, 4> kinds = {{
        {1, kOfferSlot, {kDdtSlot, kInvoiceSlot}, false},
        {2, kOrderConfirmationSlot, {kDdtSlot, kInvoiceSlot}, false},
        {4, kDdtSlot, {kInvoiceSlot}, false},
        {6, kSupplierOrderSlot, {kGoodsReceivedSlot}, true},
    }};
    return kinds;
}

// Searches the four kinds in order; options 3 and 5, like any other unlisted option, give nullptr.
const PendingKind* PendingKindOf(int option) {
    for (const PendingKind& k : PendingKinds())
        if (k.option == option) return &k;
    return nullptr;
}

bool IsPending(const PendingKind& kind, const std::array<QString, 13>& slotNumber, qint16 hiddenFlag) {
    // A non-zero hidden flag, or no number in the kind's own slot, ends the test before the
    // closing slots are looked at.
    if (hiddenFlag != 0 || slotNumber[std::size_t(kind.slot)].isEmpty()) return false;
    // Any text in a closing slot counts: a delivery note whose invoice number is "riep." is
    // closed.
    for (int s : kind.closedBy)
        if (!slotNumber[std::size_t(s)].isEmpty()) return false;
    return true;
}

QString PendingHeading(bool supplier) {
    return supplier ? QStringLiteral(" N. e data        Fornitore                           Importo")
                    : QStringLiteral(" N. e data        Cliente                             Importo");
}

QString PendingDocumentLine(const QString& number, const QString& dateKey, const QString& partyName,
                            double goodsTotal, const QString& key) {
    return FixedColumnLine(74)
        .value(FormatNumber(Val(number), QStringLiteral("#####")), 5)
        .blanks(1)
        .leftValue(KeyToDate(dateKey), 10)
        .blanks(1)
        .text(partyName, 30)
        .value(goodsTotal == 0 ? QString() : FormatAmount(goodsTotal), 14)
        .blanks(4)
        .leftValue(key, 8);
}

PendingList ListPendingDocuments(const PendingKind& kind) {
    PendingList out;
    // All six slot numbers are read, not only the kind's, because IsPending checks the closing
    // slots; only the kind's own date is needed for the line.
    const auto wanted = vmx::FieldSet<DocumentRecord>::numbered(
        {numberField(kOfferSlot), numberField(kOrderConfirmationSlot), numberField(kDdtSlot),
         numberField(kInvoiceSlot), numberField(kSupplierOrderSlot), numberField(kGoodsReceivedSlot),
         dateField(kind.slot), 26, 54, 80});
    // Built for each call, so each list reads party names afresh and the cache ends with the list.
    PartyNames parties;
    const std::size_t slot = std::size_t(kind.slot);
    out.status = WalkSlot(kind.slot, wanted, [&](const DocumentRecord& d, const QString& key) {
        if (!IsPending(kind, d.slotNumber, d.PendingHiddenFlag)) return;
        out.total += d.grossTotal;
        out.rows.push_back({{PendingDocumentLine(d.slotNumber[slot], d.slotDate[slot],
                                                 parties.find(d.partyCode).accountName, d.grossTotal, key)},
                            key});
    });
    return out;
}

// Each key ends in exactly one of hidden, gone or failed, so the three counts add up to the number
// of keys, and a failure never stops the rest.
HideOutcome HidePendingDocuments(const QStringList& keys) {
    HideOutcome out;
    for (const QString& key : keys) {
        // `op`, the lock and the table live for one pass of the loop, `continue` included; `op` is
        // committed only after the replace succeeds.
        vmx::Operation op;
        // Under the numbering lock no posting or revision of the chain runs
        // between the read and the replace.
        const CounterLock numbering(G.pr.handle, kNumberingCounter, kHidePosition);
        if (numbering.status() != vmx::Ok) {
            ++out.failed;
            continue;
        }
        Table<DocumentRecord> xx("xx");
        if (xx.open(kListOpenPosition) != vmx::Ok) {
            ++out.failed;
            continue;
        }
        DocumentRecord d;
        // Read again here rather than taken from the list, so the replace writes the record as it
        // stands now, with only the flag changed.
        const qint16 read = xx.find(key, d);
        // A record removed since the list was built counts as gone, not failed.
        if (read == vmx::NotFound) {
            ++out.gone;
            continue;
        }
        if (xx.report(read, OpRead, kHidePosition) != vmx::Ok) {
            ++out.failed;
            continue;
        }
        d.PendingHiddenFlag = 1;
        // Replace, then commit; a failing status from either is reported with kHidePosition and
        // the key counts as failed.
        if (xx.report(xx.put(key, d, vmx::Replace), OpWrite, kHidePosition) != vmx::Ok ||
            ReportStatus(op.commit(), OpWrite, kDocumentsArchive, kHidePosition) != vmx::Ok) {
            ++out.failed;
            continue;
        }
        ++out.hidden;
    }
    return out;
}

// ---------------------------------------------------------------- issued documents

const std::array<IssuedType, 9>& IssuedTypes() {
    // Kept in the window's option order; lastFive is set for sales invoices, credit notes and
    // Corrispettivo, skipsSummary only for sales invoices.
    static const std::array<IssuedType, 9> types = {{
        {"Option1", "Offerta (prevent.)", kOfferSlot, false, false},
        {"Option2", "Conferma ordine", kOrderConfirmationSlot, false, false},
        {"Option4", "DDT (bolla vend.)", kDdtSlot, false, false},
        {"Option5", "Bolla reso", kReturnNoteSlot, false, false},
        {"Option8", "Fattura vendita", kInvoiceSlot, true, true},
        {"Option9", "Nota credito", kCreditNoteSlot, true, false},
        {"Option10", "Ordine fornitore", kSupplierOrderSlot, false, false},
        {"Option11", "Bolla carico", kGoodsReceivedSlot, false, false},
        {"Option12", "Corrispettivo", kInternalUnloadSlot, true, false},
    }};
    return types;
}

const QStringList& IssuedHeadings() {
    static const QStringList headings = {
        QStringLiteral("N."),         QStringLiteral("Data"),         QStringLiteral("Ragione sociale"),
        QStringLiteral("Città"),      QStringLiteral("Tot. merce"),   QStringLiteral("Tot. fattura"),
        QStringLiteral("Data spediz."), QStringLiteral("Vettore"),    QStringLiteral("N. colli"),
        QStringLiteral("Peso lordo")};
    return headings;
}

const QList<int>& IssuedWidths() {
    // Twips, one width for each of the ten headings, in heading order.
    static const QList<int> widths = {700, 1300, 2500, 2500, 1700, 1700, 1500, 1500, 1100, 1400};
    return widths;
}

// Zero-based grid columns: Tot. merce, Tot. fattura, N. colli and Peso lordo, the only cells the
// sheet copy tries to read as numbers.
bool IssuedColumnRight(int column) { return column == 4 || column == 5 || column == 8 || column == 9; }

QString IssuedNumberText(const QString& number, bool lastFive) {
    // With lastFive, "AB12345" shows "12345", which is all digits and so is formatted as a number;
    // "12-AB" stays as text.
    const QString shown = lastFive ? number.right(5) : number;
    // A blank number starts false, so it is returned as stored instead of being formatted as zero.
    bool digits = !shown.trimmed().isEmpty();
    for (QChar c : shown.trimmed()) digits = digits && c.isDigit();
    // A number that is no number is shown as stored.
    return digits ? FormatNumber(Val(shown), QStringLiteral("#####")) : shown;
}

QString TransportDateText(const QString& stored) {
    const QString t = stored.trimmed();
    // The empty forms a date mask can leave behind are all treated as no date.
    if (t.isEmpty() || t == QLatin1String("//") || t == QLatin1String("__/__/____") || t == QLatin1String("________"))
        return {};
    return KeyToDate(t);
}

IssuedList ListIssuedDocuments(const IssuedType& type, const IssuedPeriod& period) {
    IssuedList out;
    const auto wanted = vmx::FieldSet<DocumentRecord>::numbered(
        {numberField(type.slot), dateField(type.slot), 26, 33, 54, 58, 59, 66, 69, 71, 73});
    PartyNames parties;
    const std::size_t slot = std::size_t(type.slot);
    out.status = WalkSlot(type.slot, wanted, [&](const DocumentRecord& d, const QString& key) {
        const QString& number = d.slotNumber[slot];
        const QString& date = d.slotDate[slot];
        // A record with no number in the slot never shows; the summary marker is left out only for
        // the type that asks for it.
        if (number.isEmpty() || (type.skipsSummary && number == kSummaryInvoiceNumber)) return;
        // With `all` set, the dates are not looked at.
        if (!period.all && (date > period.toKey || date < period.fromKey)) return;
        const AccountRecord& party = parties.find(d.partyCode);
        FixedPointAmount total;
        // Tot. fattura: every bucket's taxable amount, plus its VAT unless noVatFlag is exactly 1.
        for (std::size_t b = 0; b < d.bucketTaxable.size(); ++b) {
            total += FixedPointAmount::fromDouble(d.bucketTaxable[b]);
            if (d.noVatFlag != 1) total += FixedPointAmount::fromDouble(d.bucketVat[b]);
        }
        // Ten cells in heading order; a zero weight is left blank, so the sheet copy writes no
        // cell for it.
        out.rows.push_back({{IssuedNumberText(number, type.lastFive), KeyToDate(date), party.accountName,
                             party.city, FormatAmount(FixedPointAmount::fromDouble(d.grossTotal).toDouble()),
                             FormatAmount(total.toDouble()), TransportDateText(d.transportDate), d.carrierName,
                             FormatNumber(d.packageCount, QStringLiteral("###")),
                             d.grossWeight == 0 ? QString() : FormatNumber(d.grossWeight, QStringLiteral("####0.0"))},
                            key});
    });
    return out;
}

const std::array<SheetFormat, 4>& IssuedSheetFormats() {
    static const std::array<SheetFormat, 4> formats = {{
        {5, "#.##0,00"}, {6, "#.##0,00"}, {9, "#.##0"}, {10, "#.##0,0"}}};
    return formats;
}

std::vector<SheetCell> IssuedSheetCells(const QStringList& headings, const std::vector<QStringList>& rows) {
    std::vector<SheetCell> cells;
    // Headings go to row 1; grid row i goes to sheet row i + 1, and grid column c to sheet column
    // c + 1.
    for (int c = 0; c < headings.size(); ++c) cells.push_back({1, c + 1, false, headings.at(c), 0});
    int row = 1;
    for (const QStringList& r : rows) {
        ++row;
        for (int c = 0; c < r.size(); ++c) {
            const QString& text = r.at(c);
            if (text.isEmpty()) continue;
            double value = 0;
            // A right-aligned cell whose text ParseAmount rejects still goes to the sheet, as
            // text.
            if (IssuedColumnRight(c) && ParseAmount(text, value)) cells.push_back({row, c + 1, true, text, value});
            else cells.push_back({row, c + 1, false, text, 0});
        }
    }
    return cells;
}

}  // namespace documents
