/*
 * Keeps the arithmetic and the row entry of the document being composed. Editing a row recomputes
 * that row's amount, adds up every row amount into the goods total, refills the 25 VAT buckets by
 * matching each row's VAT code against vatSlotCode, and then derives the taxable, VAT, withholding
 * and document totals. An internal unload splits its buckets the VAT-inclusive way. LoadVatSlots
 * therefore has to fill the slot codes before any totals mean anything. Entering an article
 * applies the price list, the party discounts and the promotion, and rolls the row back if its
 * amount would pass the bound. ComposeRecord finally copies the header, the buckets, the transport
 * data and the packed rows into a record.
 */
#include "documents/issue/DocumentWorkspace.h"

#include "registrations/common/Posting.h"
#include "shared/Dates.h"
#include "shared/State.h"
#include "shared/Counters.h"
#include "shared/archive/Vmx.h"
#include "vat/registers/VatSlots.h"
#include "warehouse/ArticleLookup.h"
#include "warehouse/MovementEntry.h"

#include <cmath>

namespace documents {

namespace {

FixedPointAmount fp(double v) { return FixedPointAmount::fromDouble(v); }

// Row amounts are rounded half up to the cent the way the window always has:
// half a cent added, then the floor of the cents, so a negative half cent
// goes up as well.
double roundRowAmount(double amount) {
    // Example: -1.237 becomes -1.232; times 100 that is -123.2, whose floor is -124, giving -1.24.
    amount = amount + 0.005;
    // Adding 0.0 turns a negative zero into 0.
    return std::floor(amount * 100) / 100 + 0.0;
}

int keyFieldOf(ArticleSearch search) {
    switch (search) {
    case ArticleSearch::Barcode: return warehouse::kBarcodeIndex;
    case ArticleSearch::SupplierCode: return warehouse::kSupplierCodeIndex;
    case ArticleSearch::Code: break;
    }
    // Code, and any other value, searches by article code.
    return warehouse::kArticleCodeKey;
}

// The nine columns an insertion or a sort moves; the movement key stays with
// its place.
void moveColumns(DocumentRow& to, const DocumentRow& from) {
    const QString key = to.movementKey;
    to = from;
    to.movementKey = key;
}
void swapColumns(DocumentRow& a, DocumentRow& b) {
    // Both calls go through moveColumns, so each row keeps its own movement key after the swap.
    DocumentRow t = a;
    moveColumns(a, b);
    moveColumns(b, t);
}

// The two sweeps of the row sorts: descending over every row, then
// ascending over rows 1 to `lastOf()`; each exchanges only rows strictly out
// of order, so equal keys keep their order.
template <class Key, class Last>
void twoSweepSort(std::array<DocumentRow, kWorkspaceRows + 1>& rows, Key key, Last lastOf) {
    // The descending sweep runs over all 100 rows. An empty string compares smallest, so free rows
    // sink to the bottom. A pass that exchanges nothing ends the sweep early.
    for (int p = 1; p <= kWorkspaceRows - 1; ++p) {
        bool exchanged = false;
        // The comparison is strict, so equal keys are never exchanged.
        for (int i = 1; i <= kWorkspaceRows - p; ++i)
            if (key(rows[i + 1]) > key(rows[i])) {
                swapColumns(rows[i], rows[i + 1]);
                exchanged = true;
            }
        if (!exchanged) break;
    }
    // lastOf runs after the first sweep and so sees the rows already reordered. Example: codes
    // "B", "", "A" become "B", "A", "" after the first sweep; last is 2, and the ascending sweep
    // over rows 1 and 2 gives "A", "B", "".
    const int last = lastOf();
    for (int p = 1; p <= last - 1; ++p) {
        bool exchanged = false;
        for (int i = 1; i <= last - p; ++i)
            if (key(rows[i + 1]) < key(rows[i])) {
                swapColumns(rows[i], rows[i + 1]);
                exchanged = true;
            }
        if (!exchanged) break;
    }
}

}  // namespace

bool DocumentRow::hasContent() const {
    // The movement key is left out of the test, so a row holding only a key counts as empty.
    return !code.isEmpty() || !description.isEmpty() || quantity != 0 || price != 0 || discount1 != 0 ||
           discount2 != 0 || discount3 != 0 || amount != 0 || !vatCode.isEmpty();
}

RowSettings CurrentRowSettings() {
    RowSettings s;
    // Each switch is on only when its parameter is exactly 1.
    s.autoQuantityOne = G.param.rb.autoQuantityOne == 1;
    s.warnNotInStock = G.param.rb.warnArticleMissing == 1;
    s.warnNotAvailable = G.param.rb.warnArticleUnavailable == 1;
    s.withholdingRate = G.param.rb.withholdingTaxRate;
    return s;
}

NumberProposal ProposeNumber(const DocumentType& type) {
    NumberProposal p;
    CounterRecord c;
    QString found, primary;
    // Example: a counter holding 41 proposes 42, while one holding 99999 or a negative value
    // proposes 1.
    p.status = vmx::VmxGet(G.pr.handle, 0, vmx::Find, type.seriesCounter, found, primary, c);
    // A counter that cannot be read proposes 1; the check then judges it.
    p.number = p.status == vmx::Ok && c.counterValue >= 0 && c.counterValue < 99999 ? c.counterValue + 1 : 1;
    return p;
}

bool NumberTaken(const DocumentType& type, qint32 number) {
    // Numbers outside 1 to 99999 count as taken, so FiveDigits only ever sees five-digit values.
    if (number <= 0 || number > 99999) return true;
    const QString key = FiveDigits(number);
    DocumentRecord d;
    // For a DDT, number 17 is looked up under key "00017" in slots 4, 7 and 8; the first hit
    // answers true.
    for (int slot : type.seriesSlots)
        if (GetDocument(slot, key, d) == vmx::Ok) return true;
    // The sales register is consulted only when no stored document holds the number and the type
    // asks for it.
    return type.checksSalesRegister && registrations::SalesNumberTaken(key);
}

std::optional<double> ListPrice(const ArticleRecord& article, int priceListNumber) {
    // Index 0 and any index at or past the end of priceList give no price, so element 0 is never
    // read.
    if (priceListNumber < 1 || priceListNumber >= int(article.priceList.size())) return std::nullopt;
    const double p = article.priceList[priceListNumber];
    // A price of 0 means the list has no price, and the row keeps the price it had.
    if (p == 0) return std::nullopt;
    return p;
}

qint16 PromotionPercentage(qint16 current, double promotionDiscount, const SalesOfferRecord& promotion,
                           const QString& dateKey) {
    if (promotion.promotionStart.isEmpty() || promotion.promotionEnd.isEmpty()) return current;
    // Date keys are yyyymmdd text, so comparing them as strings orders them by date.
    if (dateKey < promotion.promotionStart || dateKey > promotion.promotionEnd) return current;
    if (promotionDiscount == 0) return current;
    // The discount is negated: a promotionDiscount of 10 becomes -10.
    const double q = -promotionDiscount;
    double out = current;
    switch (promotion.combineMode) {
    case 1:
        // Mode 1: a row at 0 gets -10, while a row already at -5 stays at -5.
        if (current == 0) out = q;
        break;
    case 2:
        // Mode 2: at -5 the promotion's -10 wins; at -20 the row stays at -20.
        if (q < current) out = q;
        break;
    case 3:
        // Mode 3: -5 plus -10 gives -15, and -95 plus -10 is held at -99; a row at 0 is left at 0.
        if (current != 0) out = std::max(current + q, -99.0);
        break;
    default: break;
    }
    // Halves round to even, so -12.5 gives -12; the result is then held within -99 to +99.
    return qint16(std::clamp(RoundHalfEven(out, 0), -99.0, 99.0));
}

QStringList StockWarnings(const DocumentType& type, const ArticleRecord& article, const RowSettings& settings) {
    QStringList out;
    if (!type.warnsStock) return out;
    // A missing stock comes first in the list and a missing availability second, each only when
    // its parameter switch is on.
    if (article.stockQuantity <= 0 && settings.warnNotInStock)
        out << QStringLiteral("Articolo non esistente in magazzino");
    if (article.availableQuantity <= 0 && settings.warnNotAvailable)
        out << QStringLiteral("Articolo non disponibile in magazzino");
    return out;
}

qint16 ReadPercentage(const QString& text) {
    // Example: "150" is held at 99, and "-2.5" rounds to -2.
    return qint16(std::clamp(RoundHalfEven(Val(text), 0), -99.0, 99.0));
}

QString PercentageText(qint16 percentage) {
    return percentage == 0 ? QString() : warehouse::PercentageText(percentage);
}

DocumentWorkspace::DocumentWorkspace() { ClearParty(); }

qint16 DocumentWorkspace::cashDiscount() const {
    // The value is held only to the qint16 range, not to -99..99; the conversion cuts a fraction
    // toward zero, so 2.7 gives 2.
    return qint16(std::clamp(Val(cashDiscountText), -32768.0, 32767.0));
}

bool DocumentWorkspace::hasRows() const {
    // Only the code is tested: a row with a description but no code does not count.
    for (int r = 1; r <= kWorkspaceRows; ++r)
        if (!rows[r].code.isEmpty()) return true;
    return false;
}

qint16 DocumentWorkspace::LoadVatSlots() {
    const vat::VatTable table = vat::LoadVatTable(G.civa.handle);
    qint16 status = vmx::Ok;
    for (int k = 0; k < kBucketCount; ++k) {
        // A free slot gets an empty code and a zero rate. Rows without a VAT code are skipped
        // before matching, so an empty slot never collects an amount.
        vatSlotCode[k] = table.isFree(k) ? QString() : table.codes[k].vatCode;
        vatSlotRate[k] = table.isFree(k) ? FixedPointAmount() : fp(table.codes[k].vatRate);
        // NotFound is not reported; the status kept is that of the first other failed read.
        if (status == vmx::Ok && table.readStatus[k] != vmx::Ok && table.readStatus[k] != vmx::NotFound)
            status = table.readStatus[k];
    }
    return status;
}

void DocumentWorkspace::Clear() {
    number = 0;
    date.clear();
    partyName.clear();
    cashDiscountText.clear();
    withholding = false;
    earlierYearCreditNote = false;
    destinationIndex = 0;
    noteLine.clear();
    // Resetting the whole array also drops every movement key.
    rows = {};
    currentRow = 0;
    vatSlotTaxable = {};
    vatSlotVat = {};
    goodsTotal = taxableTotal = vatTotal = documentTotal = 0;
    withholdingAmount = FixedPointAmount();
    transport = TransportData{};
    ClearParty();
}

void DocumentWorkspace::SetParty(const QString& code, const AccountRecord& account) {
    party.code = code;
    party.account = account;
}

void DocumentWorkspace::ClearParty() {
    party = DocumentParty{};
    // With the flag at 1, ApplyPartyDiscounts copies the empty account's discounts, which are all
    // 0.
    party.account.autoDiscountFlag = 1;
}

// ---- arithmetic ----

namespace {

// The amount `row` gets from its figures, rounded half up to the cent; a
// row without quantity, price or percentages keeps the amount typed into it.
double amountOf(const DocumentRow& row) {
    FixedPointAmount a = fp(row.price * row.quantity);
    // Each percentage applies to the amount left by the one before: 100 with -10 then -5 gives 90,
    // then 85.5.
    for (qint16 d : {row.discount1, row.discount2, row.discount3}) a += fp((a * d).toDouble() / 100);
    double amount = row.amount;
    // The typed amount survives only when the product and every figure are zero; it is still
    // rounded below.
    if (!a.isZero() || row.quantity != 0 || row.price != 0 || row.discount1 != 0 || row.discount2 != 0 ||
        row.discount3 != 0)
        amount = a.toDouble();
    return roundRowAmount(amount);
}

}  // namespace

void DocumentWorkspace::computeAmount(int r) { rows[r].amount = amountOf(rows[r]); }

bool RowAmountFits(const DocumentRow& row) { return std::fabs(amountOf(row)) <= kLargestTypedAmount; }

RowFigure FigurePastTheBound(const DocumentRow& row) {
    // The row is rebuilt one percentage at a time, and the first step whose amount fails names the
    // figure to blame.
    if (RowAmountFits(row)) return RowFigure::None;
    DocumentRow step = row;
    step.discount1 = step.discount2 = step.discount3 = 0;
    // If even the amount without percentages fails, the price is blamed when there is a quantity
    // or a price; otherwise the typed amount is.
    if (!RowAmountFits(step)) return row.quantity != 0 || row.price != 0 ? RowFigure::Price : RowFigure::Amount;
    step.discount1 = row.discount1;
    if (!RowAmountFits(step)) return RowFigure::Discount1;
    step.discount2 = row.discount2;
    // Once discount2 fits, the full row's failure can only come from discount3.
    return RowAmountFits(step) ? RowFigure::Discount3 : RowFigure::Discount2;
}

bool DocumentWorkspace::RowAmountFits(int r, double quantity, double price) const {
    // A row number outside 1 to 100 always reports that it fits.
    if (r < 1 || r > kWorkspaceRows) return true;
    DocumentRow row = rows[r];
    row.quantity = quantity;
    row.price = price;
    return documents::RowAmountFits(row);
}

void DocumentWorkspace::computeGoodsTotal() {
    double sum = 0;
    // Every row counts; text rows and cleared rows carry 0 after SetTextRow and ClearRow.
    for (int r = 1; r <= kWorkspaceRows; ++r) sum += rows[r].amount;
    goodsTotal = sum;
}

void DocumentWorkspace::ComputeRowAmount(int r) {
    if (r < 1 || r > kWorkspaceRows) return;
    if (isInternalUnload()) {
        ComputeRowAmountInclusive(r);
        return;
    }
    // The buckets read stored row amounts, so the row's amount must be computed before the totals.
    computeAmount(r);
    computeGoodsTotal();
    computeOrdinaryTotals();
}

void DocumentWorkspace::ComputeRowAmountInclusive(int r) {
    if (r < 1 || r > kWorkspaceRows) return;
    computeAmount(r);
    computeGoodsTotal();
    ComputeInclusiveTotals();
}

void DocumentWorkspace::calcola1() {
    // An internal unload's prices include VAT: its buckets are always split
    // the inclusive way, whichever control asks for the totals again.
    if (isInternalUnload())
        ComputeInclusiveTotals();
    else
        computeOrdinaryTotals();
}

namespace {

// The row amounts into the buckets, less the cash discount, cut to the
// cent.  A row without a VAT code counts in no bucket.
void fillBuckets(std::span<const DocumentRow> rows, const std::array<QString, kBucketCount>& codes,
                 qint16 cashDiscount, std::array<FixedPointAmount, kBucketCount>& taxable,
                 std::array<FixedPointAmount, kBucketCount>& vat) {
    taxable = {};
    vat = {};
    for (const DocumentRow& row : rows) {
        if (row.vatCode.isEmpty()) continue;
        // A row's amount goes into every slot whose code equals its VAT code; a code held by no
        // slot adds to nothing.
        for (int k = 0; k < kBucketCount; ++k)
            if (codes[k] == row.vatCode) taxable[k] += fp(row.amount);
    }
    for (int k = 0; k < kBucketCount; ++k) {
        // Example: taxable 1000 with a cash discount of 2 loses 20, leaving 980; floorCents then
        // cuts to the cent.
        if (!taxable[k].isZero()) taxable[k] -= fp(double(cashDiscount) * taxable[k].toDouble() / 100);
        taxable[k] = taxable[k].floorCents();
    }
}

// The workspace's rows 1 to 100.
std::span<const DocumentRow> windowRows(const std::array<DocumentRow, kWorkspaceRows + 1>& rows) {
    // Element 0 is skipped, so the span covers rows 1 to 100.
    return std::span<const DocumentRow>(rows).subspan(1);
}

}  // namespace

void ComputeOrdinaryBuckets(std::span<const DocumentRow> rows, const std::array<QString, kBucketCount>& codes,
                            const std::array<FixedPointAmount, kBucketCount>& rates, qint16 cashDiscount,
                            std::array<FixedPointAmount, kBucketCount>& taxable,
                            std::array<FixedPointAmount, kBucketCount>& vat) {
    fillBuckets(rows, codes, cashDiscount, taxable, vat);
    for (int k = 0; k < kBucketCount; ++k) {
        if (taxable[k].isZero()) continue;
        // Example: taxable 100.10 at rate 22 gives 22.022; adding 0.005 gives 22.027, which is cut
        // to 22.02.
        const FixedPointAmount v = fp((taxable[k] * rates[k]).toDouble() / 100 + 0.005);
        vat[k] = v.floorCents();
    }
}

void DocumentWorkspace::computeOrdinaryTotals() {
    ComputeOrdinaryBuckets(windowRows(rows), vatSlotCode, vatSlotRate, cashDiscount(),
                           vatSlotTaxable, vatSlotVat);
    taxableTotal = vatTotal = documentTotal = 0;
    for (int k = 0; k < kBucketCount; ++k) {
        // The sums pass through the fixed-point type, so each addition is exact to four decimals.
        taxableTotal = (fp(taxableTotal) + vatSlotTaxable[k]).toDouble();
        vatTotal = (fp(vatTotal) + vatSlotVat[k]).toDouble();
    }
    if (withholding) {
        const FixedPointAmount w = fp(settings.withholdingRate * taxableTotal / 100);
        // Example: rate 20 on 1000.03 gives 200.006; 20000.6 plus 0.5 floors to 20001, so 200.01
        // is withheld.
        withholdingAmount = fp(std::floor(100 * w.toDouble() + 0.5) / 100);
    } else {
        withholdingAmount = FixedPointAmount();
    }
    // The withholding lowers only the document total; the taxable and VAT totals stay as summed.
    documentTotal = (fp(taxableTotal + vatTotal) - withholdingAmount).toDouble();
}

void DocumentWorkspace::ComputeInclusiveTotals() {
    // The buckets first collect the gross, VAT-inclusive row amounts, which SplitVatInclusive then
    // divides.
    fillBuckets(windowRows(rows), vatSlotCode, cashDiscount(), vatSlotTaxable, vatSlotVat);
    for (int k = 0; k < kBucketCount; ++k) {
        if (vatSlotTaxable[k].isZero()) continue;
        const InclusiveSplit s = SplitVatInclusive(vatSlotTaxable[k], vatSlotRate[k]);
        vatSlotTaxable[k] = s.taxable;
        vatSlotVat[k] = s.vat;
    }
    taxableTotal = vatTotal = documentTotal = 0;
    for (int k = 0; k < kBucketCount; ++k) {
        taxableTotal = (fp(taxableTotal) + vatSlotTaxable[k]).toDouble();
        vatTotal = (fp(vatTotal) + vatSlotVat[k]).toDouble();
    }
    // No withholding enters the inclusive total.
    documentTotal = vatTotal + taxableTotal;
}

void DocumentWorkspace::InsertEmptyRow() {
    if (currentRow < 1 || currentRow > kWorkspaceRows) return;
    // Copying from the bottom up moves each row before it is overwritten; the old row 100 is
    // replaced by row 99.
    for (int i = kWorkspaceRows; i > currentRow; --i) moveColumns(rows[i], rows[i - 1]);
    moveColumns(rows[currentRow], DocumentRow{});
}

void DocumentWorkspace::ordinacodice() {
    twoSweepSort(
        rows, [](const DocumentRow& r) -> const QString& { return r.code; },
        [this] {
            // The last row with a code bounds the second sweep; with no code at all it covers all
            // 100 rows.
            for (int r = kWorkspaceRows; r >= 1; --r)
                if (!rows[r].code.isEmpty()) return r;
            return kWorkspaceRows;
        });
}

// The bound of the second sweep is found from the codes, as for ordinacodice, even though the rows
// are sorted by description.
void DocumentWorkspace::ordinades() {
    twoSweepSort(
        rows, [](const DocumentRow& r) -> const QString& { return r.description; },
        [this] {
            for (int r = kWorkspaceRows; r >= 1; --r)
                if (!rows[r].code.isEmpty()) return r;
            return kWorkspaceRows;
        });
}

// ---- row entry ----

void DocumentWorkspace::ClearRow(int r) {
    if (r < 1 || r > kWorkspaceRows) return;
    // The row's movement key stays, and the totals are recomputed without it.
    moveColumns(rows[r], DocumentRow{});
    ComputeRowAmount(r);
}

void DocumentWorkspace::SetTextRow(int r, const QString& code) {
    if (r < 1 || r > kWorkspaceRows) return;
    DocumentRow& row = rows[r];
    row.code = code;
    // The description is not touched, so the text typed for "*" or "**" survives.
    row.quantity = row.price = row.amount = 0;
    row.discount1 = row.discount2 = row.discount3 = 0;
    row.vatCode.clear();
    ComputeRowAmount(r);
}

bool DocumentWorkspace::AddNoteRow(int r, const QString& text) {
    if (r < 1 || r >= kWorkspaceRows - 2) return false;
    const int n = r + 1;
    // Example: with r 5 and row 6 holding a code, rows 6 to 99 move down one place and the note
    // takes row 6. A free row 6 is simply overwritten.
    if (!rows[n].code.isEmpty()) {
        // Inserting pushes row 100 out: a row in use there would be lost.
        if (rows[kWorkspaceRows].hasContent()) return false;
        // InsertEmptyRow works at currentRow, which is therefore left at n afterwards.
        currentRow = n;
        InsertEmptyRow();
    }
    DocumentRow note;
    note.code = kNoteCode;
    note.description = text;
    // moveColumns keeps row n's movement key.
    moveColumns(rows[n], note);
    return true;
}

void DocumentWorkspace::ApplyPartyDiscounts(int r) {
    if (r < 1 || r > kWorkspaceRows || party.account.autoDiscountFlag != 1) return;
    rows[r].discount1 = party.account.discount1;
    rows[r].discount2 = party.account.discount2;
    rows[r].discount3 = party.account.discount3;
}

bool DocumentWorkspace::ContinueDescription(int r) {
    if (r < 1 || r >= kWorkspaceRows) return false;
    // Only the code changes; description and figures stay as they were.
    rows[r + 1].code = kNoteCode;
    return true;
}

ArticleEntry DocumentWorkspace::EnterArticle(int r, const QString& typed, ArticleSearch search,
                                             const QString& codeAtFocus) {
    ArticleEntry out;
    if (r < 1 || r > kWorkspaceRows) return out;
    // When the lookup fails, found stays false and the row is untouched.
    if (warehouse::FindArticle(keyFieldOf(search), typed, out.article) != vmx::Ok) return out;
    out.found = true;
    const ArticleRecord& a = out.article;
    DocumentRow& row = rows[r];
    // A copy of the row is kept so a refused article can be rolled back completely.
    const DocumentRow before = row;
    row.code = a.articleCode;
    row.description = a.description;
    row.vatCode = a.vatCode;
    // Without a list price the row keeps whatever price it already had.
    if (const auto p = ListPrice(a, party.account.priceListNumber)) row.price = *p;
    if (codeAtFocus.isEmpty() || codeAtFocus == a.articleCode) {
        out.rulesApplied = true;
        ApplyPartyDiscounts(r);
        // The promotion is applied after the party discounts, so it combines with discount1 as
        // they left it.
        row.discount1 = PromotionPercentage(row.discount1, a.promotionDiscount, promotion, DateToKey(date));
        if (settings.autoQuantityOne) row.quantity = 1;
    }
    // A list price on a row that already has a quantity can make an amount
    // no amount field holds: the article is refused where it is entered.
    if (!documents::RowAmountFits(row)) {
        row = before;
        out.rulesApplied = false;
        out.amountTooLarge = true;
        return out;
    }
    // The note row goes below: row r stays where it is.
    if (a.secondLineFlag == 1 && !a.alternativeDescription.isEmpty())
        out.noteRowAdded = AddNoteRow(r, a.alternativeDescription);
    // No type yet means no stock warnings.
    if (type) out.warnings = StockWarnings(*type, a, settings);
    // A replaced article is priced again too, so that the amount never
    // stays that of the article it replaced.
    ComputeRowAmount(r);
    return out;
}

// ---- the record ----

void TransportToRecord(const TransportData& data, const QString& noteLine, DocumentRecord& record) {
    // An option out of range leaves the record's own value in place.
    if (data.transportBy >= 1 && data.transportBy <= 3) record.transportBy = data.transportBy;
    if (data.carriageTerms >= 1 && data.carriageTerms <= 2) record.carriageTerms = data.carriageTerms;
    const bool carrier = data.transportBy == 2;
    // The carrier is taken from the data's option, so when no carrier is chosen its name and
    // address are emptied even if the record keeps its stored option.
    record.carrierName = carrier ? data.carrierName : QString();
    record.carrierAddress = carrier ? data.carrierAddress : QString();
    record.goodsAppearance = data.goodsAppearance;
    record.packageCount = data.packageCount;
    record.netWeight = data.netWeight;
    record.grossWeight = data.grossWeight;
    record.transportReason = data.reason;
    // The typed date is stored as a date key; an empty date stays empty.
    record.transportDate = data.date.isEmpty() ? QString() : DateToKey(data.date);
    record.transportTime = data.time;
    record.noteLine = noteLine;
}

DocumentRecord DocumentWorkspace::ComposeRecord(const QString& vatRegistrationNumber) const {
    DocumentRecord d;
    if (type) {
        // Without a type, no slot, number, date or invoice kind is written.
        d.slotNumber[type->slot] = FiveDigits(number);
        d.slotDate[type->slot] = DateToKey(date);
        d.invoiceKind = type->invoiceKind;
    }
    d.partyCode = party.code;
    d.reserved28 = QStringLiteral("      ");
    d.cashDiscountPercent = cashDiscount();
    d.vatRegistrationNumber = vatRegistrationNumber;
    d.grossTotal = goodsTotal;
    d.destinationIndex = destinationIndex;
    for (int k = 0; k < kBucketCount; ++k) {
        d.bucketVatCode[k] = vatSlotCode[k];
        d.bucketRate[k] = vatSlotRate[k].toDouble();
        d.bucketTaxable[k] = vatSlotTaxable[k].toDouble();
        d.bucketVat[k] = vatSlotVat[k].toDouble();
    }
    TransportToRecord(transport, noteLine, d);
    // Only an internal unload stores a till total; any other type stores 0.
    d.TillTotal = isInternalUnload() ? documentTotal : 0;
    // Without withholding the record's withholding fields keep their defaults.
    if (withholding) {
        d.withholdingFlag = 1.0;
        d.withholdingAmount = withholdingAmount.toDouble();
        d.withholdingRate = settings.withholdingRate;
    }
    PackRows(windowRows(rows), d);
    return d;
}

void PackRows(std::span<const DocumentRow> rows, DocumentRecord& d) {
    std::size_t n = 0;
    for (const DocumentRow& row : rows) {
        // Free rows are skipped, so rows with a code land at 1, 2, 3 … without gaps. Record index
        // 0 is never written, and packing stops after 400 rows.
        if (row.code.isEmpty()) continue;
        if (++n > 400) break;
        d.rowCode[n] = row.code;
        d.rowDescription[n] = row.description;
        d.rowQuantity[n] = row.quantity;
        d.rowPrice[n] = row.price;
        d.rowDiscount1[n] = row.discount1;
        d.rowDiscount2[n] = row.discount2;
        d.rowDiscount3[n] = row.discount3;
        d.rowAmount[n] = row.amount;
        d.rowVatCode[n] = row.vatCode;
        d.rowMovementKey[n] = row.movementKey;
    }
}

}  // namespace documents
