/*
 * Builds, shows and registers till documents. A TillRow holds the figures, TillLine only formats
 * them into fixed columns, and TillDocument keeps up to kTillLines rows beside a
 * DocumentWorkspace. The order is prepare, then compose: prepare gives each article row its VAT
 * code and refills the workspace through calcola3, and compose copies that workspace.
 * RegisterTillDocument runs the two, then posts with TillPlan(false) from the first free number.
 */
#include "documents/internal/Till.h"

#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "warehouse/ArticleLookup.h"

#include <cmath>

namespace documents {

const char* const kTillFull = "Non si possono inserire più di 100 articoli";
const char* const kTillPriceMissing = "Inserire il prezzo";
const char* const kTillNotRevisable = "Non è possibile revisionare il documento selezionato";

namespace {

constexpr int kCodeColumns = 14;
constexpr int kDescriptionColumns = 30;
constexpr int kFigureColumns = 9;
constexpr int kDiscountColumns = 2;
// These two are handed to ReportStatus when an article read fails for a reason other than
// NotFound.
constexpr int kArticlesArchive = 14;
constexpr int kArticleReadPosition = 1215;

int amountColumns(TillLayout layout) { return layout == TillLayout::Till ? 10 : 9; }

QString amountText(double v) { return FormatNumber(v, QStringLiteral("#####0.00")); }

// The quantity column: a whole quantity by the layout's mask; one with
// decimals (only a document stored by the issue window can hold one) shows
// them rather than a rounded number that is not what will be posted.
QString quantityText(double q, TillLayout layout) {
    // A quantity with decimals drops its trailing zeros: 2.5 formats as "2.50000" and is chopped
    // to "2.5".
    if (q != std::floor(q)) {
        QString t = FormatNumber(q, QStringLiteral("0.00000"));
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        return t;
    }
    return FormatNumber(q, layout == TillLayout::Till ? QStringLiteral("####0") : QStringLiteral("######"));
}

QString discountText(const TillRow& row) {
    // The discount is stored negated, so -10 shows as "10".
    return FormatNumber(std::abs(row.discount1), QStringLiteral("##"));
}

double lineAmount(double quantity, double price, int discount) {
    const double gross = quantity * price;
    // For example, 3 × 2.50 at 10 % gives a gross of 7.5, less 0.75, so 6.75 after rounding to the
    // cent.
    return RoundHalfAwayFromZero(gross - gross * discount / 100, 2);
}

}  // namespace

TillRow MakeTillRow(const ArticleRecord& article, double quantity, double price, int discountPercent) {
    TillRow r;
    r.code = article.articleCode.trimmed();
    r.description = article.description;
    r.quantity = quantity;
    r.price = price;
    r.discount1 = qint16(-discountPercent);
    r.amount = lineAmount(quantity, price, discountPercent);
    return r;
}

TillRow StoredTillRow(const DocumentRecord& d, int row) {
    const std::size_t i = std::size_t(row);
    TillRow r;
    r.code = d.rowCode[i];
    r.description = d.rowDescription[i];
    r.quantity = d.rowQuantity[i];
    r.price = d.rowPrice[i];
    // The stored discount is read by its magnitude, re-negated to keep the row convention, and the
    // amount is recomputed rather than taken from the record.
    const int discount = std::abs(int(d.rowDiscount1[i]));
    r.discount1 = qint16(-discount);
    r.amount = lineAmount(r.quantity, r.price, discount);
    r.vatCode = d.rowVatCode[i];
    return r;
}

QString TillLine(const TillRow& row, TillLayout layout) {
    // The code is cut to 13 characters inside its 14 columns, so at least one blank always follows
    // it; the description fills its 30 columns with no separator.
    QString line = row.code.left(kCodeColumns - 1).leftJustified(kCodeColumns);
    line += row.description.left(kDescriptionColumns).leftJustified(kDescriptionColumns);
    line += quantityText(row.quantity, layout).rightJustified(kFigureColumns);
    line += amountText(row.price).rightJustified(kFigureColumns);
    line += QStringLiteral("  ");
    line += discountText(row).leftJustified(kDiscountColumns);
    line += amountText(row.amount).rightJustified(amountColumns(layout));
    return line;
}

bool TillLineFits(const TillRow& row, TillLayout layout) {
    // Only the figures are checked, because code and description are truncated; a discount of 100
    // or more needs three characters and fails here.
    return quantityText(row.quantity, layout).size() <= kFigureColumns &&
           amountText(row.price).size() <= kFigureColumns && discountText(row).size() <= kDiscountColumns &&
           amountText(row.amount).size() <= amountColumns(layout);
}

int TillDiscount(int typed, const ArticleRecord& article, const SalesOfferRecord& offer, const QString& dateKey) {
    // The document rows keep a discount negated; so does the promotion rule.
    return -PromotionPercentage(qint16(-typed), article.promotionDiscount, offer, dateKey);
}

// ---- the document ----

TillDocument::TillDocument(TillLayout layout) : layout_(layout) {
    ws_.type = &TypeOf(DocumentKind::InternalUnload);
}

TillDocument::Added TillDocument::add(const TillRow& row) {
    // Full is tested first, so a full list answers Full even for a row that would not fit.
    if (count() >= kTillLines) return Added::Full;
    if (!TillLineFits(row, layout_)) return Added::DoesNotFit;
    rows_.push_back(row);
    return Added::Added;
}

void TillDocument::remove(int index) {
    // An index out of range leaves the list unchanged.
    if (index < 0 || index >= count()) return;
    rows_.erase(rows_.begin() + index);
}

double TillDocument::total() const {
    FixedPointAmount sum;
    // The cent amounts are summed as fixed-point values, so the total matches the shown line
    // amounts.
    for (const TillRow& r : rows_) sum += FixedPointAmount::fromDouble(r.amount);
    return sum.toDouble();
}

void TillDocument::prepare() {
    for (TillRow& r : rows_) {
        if (!r.isArticleRow()) continue;
        ArticleRecord a;
        // Both a missing article and a failed read clear the VAT code; only a failure other than
        // NotFound is reported.
        const qint16 st = warehouse::FindArticle(warehouse::kArticleCodeKey, r.code, a);
        if (st == vmx::Ok) {
            r.vatCode = a.vatCode;
        } else {
            // The registration refuses a row whose article is gone.
            r.vatCode.clear();
            if (st != vmx::NotFound) ReportStatus(st, OpRead, kArticlesArchive, kArticleReadPosition);
        }
    }
    // The buckets are recomputed after the VAT codes may have changed.
    calcola3();
}

void TillDocument::calcola3() {
    // The workspace rows are cleared first, so rows removed since the last call do not linger;
    // line i goes to workspace row i + 1.
    ws_.rows = {};
    double gross = 0;
    for (std::size_t i = 0; i < rows_.size() && i < std::size_t(kTillLines); ++i) {
        ws_.rows[i + 1] = rows_[i];
        gross += rows_[i].amount;
    }
    // This gross is a plain double sum, unlike total(), which sums in fixed point.
    ws_.goodsTotal = gross;
    ws_.ComputeInclusiveTotals();
}

DocumentRecord TillDocument::compose(const TillHeader& header) const {
    // A copy keeps compose const and keeps the header out of the document's own workspace.
    DocumentWorkspace ws = ws_;
    ws.number = header.number;
    ws.date = header.date;
    ws.noteLine = header.note;
    // The transport data are replaced by fixed values and the reason "Vendita", whatever the
    // workspace held.
    ws.transport = TransportData{};
    ws.transport.carriageTerms = 1;
    ws.transport.transportBy = 3;
    ws.transport.reason = QStringLiteral("Vendita");
    DocumentRecord d = ws.ComposeRecord(QStringLiteral("0"));
    // Payment text and till total are set after composing, so they override the composed record.
    d.PaymentText = header.payment;
    d.TillTotal = total();
    return d;
}

// ---- registration ----

PostingPlan TillPlan(bool revision) {
    PostingPlan p = IssuePlan(TypeOf(DocumentKind::InternalUnload));
    p.valueCutToCent = true;
    // A revision does not raise the series counter.
    p.raisesSeries = !revision;
    return p;
}

PostingRequest TillPostingRequest(const TillHeader& header) {
    PostingRequest r;
    r.number = header.number;
    r.date = header.date;
    // The engine leaves the registration number of a document without
    // register lines empty; an internal document stores "0" there.
    r.complete = [](DocumentRecord& d) { d.vatRegistrationNumber = QStringLiteral("0"); };
    return r;
}

void TellRefusal(const PostingOutcome& out) {
    // Only a Refused outcome is told; the other outcomes pass silently.
    if (out.result != PostingOutcome::Refused) return;
    Beep();
    ShowMessage(out.refusal.message, out.refusal.buttons, out.refusal.title);
}

PostingOutcome RegisterTillDocument(TillDocument& document, const TillHeader& header) {
    document.prepare();
    DocumentRecord record = document.compose(header);
    // prepare runs first so VAT codes and totals are current; FirstFreeFrom moves past a number
    // taken meanwhile.
    const PostingOutcome out = PostDocument(TillPlan(false), TillPostingRequest(header), record, NumberPolicy::FirstFreeFrom);
    TellRefusal(out);
    return out;
}

}  // namespace documents
