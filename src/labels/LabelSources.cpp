/*
 * Builds label texts from two archives: accounts, through the shared G.pc handle, and articles,
 * through table "ma". The party functions list accounts of one kind, turn chosen codes into
 * address labels and give the address lines for a name. The article functions list rows in code or
 * description order, filtered by category and the two free fields, then turn each row's count into
 * that many copies of the article's text and barcode. Every copy passes through AddLabels, which
 * stops at kMaxPreparedLabels and sets stoppedAtLimit so the caller can warn with
 * TooManyLabelsText.
 */
#include "labels/LabelSources.h"

#include "shared/Numbers.h"
#include "warehouse/Articles.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/FieldSet.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/ArticleRecord.h"

namespace labels {

namespace {
constexpr int kNameIndex = 1;
constexpr int kArticleCodeIndex = 1;
constexpr int kArticleDescriptionIndex = 4;
// Layout numbers of the article fields the grid load reads.
constexpr int kCodeField = 1;
constexpr int kDescriptionField = 4;
constexpr int kCategoryField = 5;
constexpr int kFree1Field = 36;
constexpr int kFree2Field = 37;
constexpr int kKindField = 11;

// Adds `times` copies of a label, stopping at the limit.
void AddLabels(PreparedLabels& out, qint64 times, const QString& text, const QString& barcode, bool withBarcodes) {
    for (qint64 i = 0; i < times; ++i) {
        if (out.texts.size() >= size_t(kMaxPreparedLabels)) {
            out.stoppedAtLimit = true;
            return;
        }
        out.texts.push_back(text);
        if (withBarcodes) out.barcodes.push_back(barcode);
    }
}
}  // namespace

QString TooManyLabelsText() {
    return QStringLiteral("Il numero massimo di etichette è 20000: verranno stampate solo le prime 20000");
}

QString PartyItemText(const AccountRecord& a, const QString& code) {
    // leftJustified pads without cutting, so a name or address of 31 characters or more shifts
    // everything after it. The code always comes last, after 50 blanks.
    return a.accountName.leftJustified(31) + a.address.leftJustified(31) + a.city + QString(50, QLatin1Char(' ')) + code;
}

std::vector<PartyItem> LoadPartyList(const QString& kind) {
    std::vector<PartyItem> out;
    const vmx::Handle pc = G.pc.handle;
    // With no open account archive, or when the name order cannot be started, the list is empty.
    if (!pc || vmx::VmxBOF(pc, kNameIndex) != vmx::Ok) return out;
    static const vmx::FieldSet<AccountRecord> shown(&AccountRecord::accountName, &AccountRecord::address,
                                                    &AccountRecord::city, &AccountRecord::accountKind);
    const vmx::StepFilter onlyKind{kKindField, {kind}, {}};
    for (;;) {
        AccountRecord a;
        QString found, code;
        // Any status other than Ok ends the list, whether it is the end of the order or a failed
        // read.
        const qint16 st = vmx::VmxGetOnly(pc, kNameIndex, vmx::Next, QString(), found, code, a, shown, &onlyKind);
        if (st != vmx::Ok) break;
        // The kind is compared here as well, so a record the step filter lets through with another
        // kind is skipped.
        if (a.accountKind != kind) continue;
        out.push_back({PartyItemText(a, code), code});
    }
    return out;
}

QString PartyLabelText(const AccountRecord& a) {
    // Lines are joined by CR with no trailing one: name, second name line only when it is not
    // empty, address, then post code, city and province.
    QString t = a.accountName + QLatin1Char('\r');
    if (!a.nameLine2.isEmpty()) t += a.nameLine2 + QLatin1Char('\r');
    t += a.address + QLatin1Char('\r');
    t += a.postCode + QLatin1Char(' ') + a.city + QLatin1Char(' ') + a.province;
    return t;
}

PreparedLabels PreparePartyLabels(const QStringList& codes, qint64 perParty) {
    PreparedLabels out;
    const vmx::Handle pc = G.pc.handle;
    if (!pc || perParty <= 0) return out;
    for (const QString& code : codes) {
        AccountRecord a;
        QString found, primary;
        // Codes are looked up on index 0, and codes that are not found add no label.
        if (vmx::VmxGet(pc, 0, vmx::Find, code, found, primary, a) != vmx::Ok) continue;
        AddLabels(out, perParty, PartyLabelText(a), QString(), false);
        // Once the limit stops a copy, the remaining codes are not looked up.
        if (out.stoppedAtLimit) break;
    }
    return out;
}

bool AddressLinesOfName(const QString& name, std::array<QString, 4>& lines) {
    const vmx::Handle pc = G.pc.handle;
    if (!pc || name.isEmpty()) return false;
    AccountRecord a;
    QString found, primary;
    if (vmx::VmxGet(pc, kNameIndex, vmx::Find, name, found, primary, a) != vmx::Ok) return false;
    // Unlike PartyLabelText, the last line has no province. On any failure `lines` keeps its old
    // contents.
    lines = {a.accountName, a.nameLine2, a.address, a.postCode + QLatin1Char(' ') + a.city};
    return true;
}

bool PassesFilters(const ArticleFilters& f, const QString& category, const QString& free1, const QString& free2) {
    auto passes = [](const QString& filter, const QString& field) {
        // An empty filter lets every value through; otherwise the comparison is an equality that
        // ignores case.
        return filter.isEmpty() || filter.toUpper() == field.toUpper();
    };
    return passes(f.category, category) && passes(f.freeField1, free1) && passes(f.freeField2, free2);
}

std::vector<ArticleRow> LoadArticleRows(ArticleOrder order, const ArticleFilters& filters, const QString& initialCount) {
    std::vector<ArticleRow> out;
    Table<ArticleRecord> ma("ma");
    if (ma.open(26) != vmx::Ok) return out;
    const int index = order == ArticleOrder::ByCode ? kArticleCodeIndex : kArticleDescriptionIndex;
    // Each row starts with the same trimmed count.
    const QString count = initialCount.trimmed();
    static const vmx::FieldSet<ArticleRecord> read(&ArticleRecord::articleCode, &ArticleRecord::description,
                                                   &ArticleRecord::category, &ArticleRecord::freeField1,
                                                   &ArticleRecord::freeField2);
    // This is worked out once, so an unfiltered walk makes no comparisons.
    const bool filtered = !filters.category.isEmpty() || !filters.freeField1.isEmpty() || !filters.freeField2.isEmpty();
    if (vmx::VmxBOF(ma.handle(), index) == vmx::Ok) {
        // One pass over the columns; it ends at the end of the order or at
        // the first record it cannot read.
        ma.walkColumns(
            read,
            [&](const vmx::ColumnRow& row) {
                if (filtered && !PassesFilters(filters, row.text(kCategoryField), row.text(kFree1Field),
                                               row.text(kFree2Field)))
                    return true;
                // Each row holds its count, the article code and the description, in that order.
                out.push_back({count, row.text(kCodeField), row.text(kDescriptionField)});
                return true;
            },
            index);
    }
    ma.close(45);
    return out;
}

QString ArticleLabelText(const ArticleRecord& a, const ArticleLabelOptions& o) {
    QString t;
    // Each chosen field is followed by CR; the price comes last, without one.
    if (o.code) t += a.articleCode + QLatin1Char('\r');
    if (o.description) t += a.description + QLatin1Char('\r');
    if (o.alternativeDescription) t += a.alternativeDescription + QLatin1Char('\r');
    if (o.price) {
        // The price list number is clamped to 1..50: 0 reads list 1 and 60 reads list 50.
        const int n = std::clamp(o.priceList, 1, 50);
        t += FormatNumber(a.priceList[size_t(n)], QStringLiteral("###,###,##0.00"));
    }
    return t;
}

QString ArticleLabelBarcode(const QString& barcode) {
    // Twelve digits, or an EAN-13 whose own check digit is the one the label
    // prints: a stored code is never printed as another number.
    if (barcode.size() != 12 && !(barcode.size() == 13 && warehouse::IsAcceptedBarcode(barcode))) return QString();
    // Only the first twelve characters are kept; the label's check digit is worked out from them
    // later.
    const QString first = barcode.left(12);
    // A code with a leading or trailing blank is refused: "12345678901 " trims to 11 characters
    // and gives no barcode.
    return first.trimmed().size() == 12 ? first : QString();
}

qint64 RowLabelCount(const QString& count) {
    const double v = Val(count);
    // The negated test also refuses NaN. 2.7 gives 2 labels.
    if (!(v >= 1)) return 0;
    // Going one over the limit makes AddLabels turn a copy away and set stoppedAtLimit.
    return v > double(kMaxPreparedLabels) ? qint64(kMaxPreparedLabels) + 1 : qint64(v);
}

PreparedLabels PrepareArticleLabels(const std::vector<ArticleRow>& rows, const ArticleLabelOptions& options) {
    PreparedLabels out;
    Table<ArticleRecord> ma("ma");
    if (ma.open(26) != vmx::Ok) return out;
    static const vmx::FieldSet<ArticleRecord> read(&ArticleRecord::articleCode, &ArticleRecord::barcode,
                                                   &ArticleRecord::description, &ArticleRecord::alternativeDescription,
                                                   &ArticleRecord::priceList);
    for (const ArticleRow& row : rows) {
        const qint64 times = RowLabelCount(row.count);
        // Rows with no count are skipped before the archive is read.
        if (times == 0) continue;
        ArticleRecord a;
        if (ma.find(row.code, a, read) != vmx::Ok) continue;
        // When barcodes are off, an empty barcode is still pushed, so barcodes keep pace with
        // texts.
        const QString barcode = options.barcode ? ArticleLabelBarcode(a.barcode) : QString();
        AddLabels(out, times, ArticleLabelText(a, options), barcode, true);
        if (out.stoppedAtLimit) break;
    }
    ma.close(45);
    return out;
}

}  // namespace labels
