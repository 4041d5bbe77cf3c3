/*
 * Turns a field code into the text a printed document shows for it, for both character-grid and
 * positioned layouts. valueOf first reads the entry's source from the print context as a text or a
 * number. It then applies the entry's form, and works out a value of its own only for Special
 * forms; a few codes behave differently when positioned is true. The grid entry point renders that
 * Value into exactly gridWidth columns, appends it to ctx.outputLine and advances
 * ctx.scanPosition. The positioned entry point returns the bare text instead.
 */
#include "layouts/FieldValues.h"

#include "layouts/FieldCodes.h"
#include "shared/Dates.h"
#include "shared/Numbers.h"

#include <cmath>

namespace layouts {

namespace {

// A code's value before it is rendered: its text, whether it stands at the
// right of its field, and whether the blank rule leaves the field empty.
struct Value {
    // The text before padding or truncation. right selects right alignment in renderFixed. blank
    // makes renderFixed emit only spaces and makes the positioned path return an empty string.
    QString text;
    bool right = false;
    bool blank = false;
};

Value text(const QString& t) { return {t, false, false}; }
Value blank() { return {QString(), false, true}; }

// A row code of "*" or "**" marks a free-text or note row, which has no article behind it.
bool freeRow(const QString& code) { return code == QLatin1String("*") || code == QLatin1String("**"); }

// The number formed by a text's leading digits.
qint64 leadingNumber(const QString& t) {
    // Digits accumulate until the first non-digit, so "12/03" gives 12, and an empty text gives 0.
    // Once the value passes twelve nines the loop stops, keeping it within qint64.
    qint64 n = 0;
    for (QChar c : t) {
        if (!c.isDigit()) break;
        n = n * 10 + c.digitValue();
        if (n > 999999999999LL) break;
    }
    return n;
}

// The number text under "#####"; a text that is not a number stays as it is.
QString numberWithoutZeros(const QString& t) {
    // Parsing the trimmed text drops surrounding blanks and leading zeros, so " 0042 " becomes 42
    // before formatting. A text with letters fails the parse and is returned unchanged.
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    if (!ok) return t;
    return FormatNumber(double(n), QStringLiteral("#####"));
}

// Plain decimal notation with its leading blank for a number not negative.
QString plainNumber(double v) { return SignedNumberText(v); }

// Each discount takes three columns: 0 gives three blanks, 5 gives " +5", -5 gives " -5" and 50
// gives "+50". A longer text is cut to its first three characters. Codes 68 and 69 join two or
// three of these, matching their widths of 6 and 9.
QString discountText(qint16 d) {
    const QString t = d == 0 ? QString() : (d > 0 ? QStringLiteral("+") : QString()) + QString::number(d);
    return t.size() > 3 ? t.left(3) : t.rightJustified(3, QLatin1Char(' '));
}

// The slot number is clamped to 0-5, so an entry with the default slot 0 reads vatSummary[0]
// rather than indexing out of range.
const VatSummarySlot& slotOf(const DocumentPrintContext& ctx, int n) { return ctx.vatSummary[size_t(std::clamp(n, 0, 5))]; }

// Zero yields a blank field rather than a formatted zero; any other value is right-aligned.
Value masked(double v, const QString& mask) {
    if (v == 0) return blank();
    return {FormatNumber(v, mask), true, false};
}

Value valueOf(const FieldCodeEntry& e, const DocumentPrintContext& ctx, int row, bool positioned) {
    const DocumentRecord& d = ctx.document;
    // The row index is clamped to 0-400 before the row arrays are indexed. The destination index
    // is clamped to 0-30, and 0 leaves the three destination lines empty.
    const int r = std::clamp(row, 0, 400);
    const QString& rowCode = d.rowCode[size_t(r)];
    // Article fields are read only for a row whose code is neither empty nor "*" or "**"; on any
    // other row they resolve to an empty text.
    const bool articleRow = !rowCode.isEmpty() && !freeRow(rowCode);
    const AccountRecord& p = ctx.party;
    const ArticleRecord& a = ctx.article;
    const int dest = std::clamp<int>(d.destinationIndex, 0, 30);

    // The source's raw value.
    QString t;
    double n = 0;
    using S = Source;
    // This first switch only fetches a raw text t or number n. Special sources fall to the default
    // case and are handled after the form switch.
    switch (e.source) {
    case S::None: break;
    case S::CompanyName: t = ctx.company.companyName; break;
    case S::CompanyAddress: t = ctx.company.address; break;
    case S::CompanyCity: t = ctx.company.city; break;
    case S::CompanyVat: t = ctx.company.vatNumber; break;
    case S::DocumentDate: t = ctx.printDocumentDate; break;
    case S::PartyName: t = p.accountName; break;
    case S::PartyName2: t = p.nameLine2; break;
    case S::PartyAddress: t = p.address; break;
    case S::PartyPostCode: t = p.postCode; break;
    case S::PartyCity: t = p.city; break;
    case S::PartyProvince: t = p.province; break;
    case S::PartyVat: t = p.vatNumber; break;
    case S::PartyFiscalCode: t = p.fiscalCode; break;
    case S::Destination1: t = dest ? p.destinationName[size_t(dest)] : QString(); break;
    case S::Destination2: t = dest ? p.destinationAddress[size_t(dest)] : QString(); break;
    case S::Destination3: t = dest ? p.destinationCity[size_t(dest)] : QString(); break;
    case S::PartyPaymentTerm: t = p.paymentTermName; break;
    case S::PartyPhone: t = p.phone; break;
    case S::PartyFax: t = p.fax; break;
    case S::PartyMobile: t = p.mobilePhone; break;
    case S::RowCode: t = rowCode; break;
    case S::RowDescription: t = d.rowDescription[size_t(r)]; break;
    case S::ArticleAltDescription: t = articleRow ? a.alternativeDescription : QString(); break;
    case S::ArticleAltDescription2: t = articleRow ? a.alternativeDescription2 : QString(); break;
    case S::ArticleSupplierCode: t = articleRow ? a.supplierArticleCode : QString(); break;
    case S::ArticleBarcode: t = articleRow ? a.barcode : QString(); break;
    case S::ArticleCategory: t = articleRow ? a.category : QString(); break;
    case S::ArticleFree1: t = articleRow ? a.freeField1 : QString(); break;
    case S::ArticleFree2: t = articleRow ? a.freeField2 : QString(); break;
    case S::ArticleUnit: t = articleRow ? a.unitOfMeasure : QString(); break;
    case S::RowQuantity: n = d.rowQuantity[size_t(r)]; break;
    case S::RowPrice: n = d.rowPrice[size_t(r)]; break;
    case S::RowAmount: n = d.rowAmount[size_t(r)]; break;
    case S::RowVatCode: t = d.rowVatCode[size_t(r)]; break;
    case S::Reserved29: n = d.reserved29; break;
    case S::Reserved30: n = d.reserved30; break;
    case S::Reserved31: n = d.reserved31; break;
    case S::Reserved32: n = d.reserved32; break;
    case S::GrossTotal: n = d.grossTotal; break;
    case S::TaxableTotal: n = ctx.printTaxableTotal; break;
    case S::VatTotal: n = ctx.printVatTotal; break;
    case S::TotalDue: n = ctx.printTotalDue; break;
    case S::CashDiscount: n = ctx.printCashDiscount; break;
    case S::NetAfterCashDiscount: n = ctx.printNetAfterCashDiscount; break;
    case S::SlotCode: t = slotOf(ctx, e.slot).code; break;
    case S::SlotDescription: t = slotOf(ctx, e.slot).description; break;
    case S::SlotTaxable: n = slotOf(ctx, e.slot).taxable; break;
    case S::SlotVat: n = slotOf(ctx, e.slot).vat; break;
    case S::CarriageTerms: t = ctx.transport.carriageTerms; break;
    case S::TransportBy: t = ctx.transport.transportBy; break;
    case S::GoodsAppearance: t = ctx.transport.goodsAppearance; break;
    case S::PackageCount: t = ctx.transport.packageCount; break;
    case S::NetWeight: t = ctx.transport.netWeight; break;
    case S::GrossWeight: t = ctx.transport.grossWeight; break;
    case S::TransportReason: t = ctx.transport.transportReason; break;
    case S::CarrierName: t = ctx.transport.carrierName; break;
    case S::CarrierAddress: t = ctx.transport.carrierAddress; break;
    case S::NoteLine: t = d.noteLine; break;
    case S::QuantityTotal: n = ctx.printQuantityTotal; break;
    case S::PaymentText: t = d.PaymentText; break;
    default: break;  // the special values below
    }

    switch (e.form) {
    case Form::Text:
        return text(t);
    case Form::RowText:
        // An empty row code also passes this test, but article sources have already given it an
        // empty text.
        if (!freeRow(rowCode)) return text(t);
        // Positioned layouts print a free or note row's own description
        // where the grid leaves the article's description blank.
        if (positioned && (e.code == 49 || e.code == 50)) return text(d.rowDescription[size_t(r)]);
        return blank();
    case Form::RowFirstN:
        if (freeRow(rowCode)) return blank();
        // Truncates to gridWidth even in positioned layouts; for example, code 46 keeps the first
        // 7 characters of the row code.
        return text(t.left(e.gridWidth));
    case Form::FirstN:
        return text(t.left(e.gridWidth));
    case Form::Mask:
        // In positioned layouts, code 193 prints even when its number is zero instead of following
        // the blank rule.
        if (positioned && e.code == 193) return text(FormatNumber(n, e.mask));
        return masked(n, e.mask);
    case Form::Special:
        break;
    }

    switch (e.source) {
    case S::DocumentNumber:
        return text(numberWithoutZeros(ctx.printDocumentNumber));
    case S::PageNumber:
        // Grid layouts print the page through plainNumber, including its leading position;
        // positioned layouts print bare digits.
        return text(positioned ? QString::number(ctx.printPageNumber) : plainNumber(ctx.printPageNumber));
    case S::CashDiscountPercent:
        return d.cashDiscountPercent == 0 ? blank() : text(plainNumber(d.cashDiscountPercent));
    case S::SlotRate: {
        const double rate = slotOf(ctx, e.slot).rate;
        return rate == 0 ? blank() : Value{plainNumber(rate), true, false};
    }
    case S::RowDiscounts12:
        return text(discountText(d.rowDiscount1[size_t(r)]) + discountText(d.rowDiscount2[size_t(r)]));
    case S::RowDiscounts123:
        return text(discountText(d.rowDiscount1[size_t(r)]) + discountText(d.rowDiscount2[size_t(r)]) +
                    discountText(d.rowDiscount3[size_t(r)]));
    case S::TransportDate:
        // A transport date whose leading digits make 0, such as an empty text, prints blank.
        // Otherwise the stored text is printed as it is.
        return leadingNumber(ctx.transport.transportDate) == 0 ? blank() : text(ctx.transport.transportDate);
    case S::TransportTime: {
        const QString& tt = ctx.transport.transportTime;
        return tt.isEmpty() || tt == QLatin1String("__.__") ? blank() : text(tt);
    }
    case S::DeliveryNoteNumber: {
        // Both delivery note codes read index 4, this one of slotNumber and the next one of
        // slotDate.
        const QString& number = d.slotNumber[4];
        // Grid layouts print the leading number even when it is 0. Positioned layouts leave the
        // field blank for an empty or zero number, and otherwise drop leading zeros.
        if (!positioned) return text(QString::number(leadingNumber(number)));
        bool ok = false;
        const qint64 v = number.trimmed().toLongLong(&ok);
        if (number.trimmed().isEmpty() || (ok && v == 0)) return blank();
        return text(numberWithoutZeros(number));
    }
    case S::DeliveryNoteDate: {
        const QString date = KeyToDate(d.slotDate[4]);
        // Blank when KeyToDate gives an empty text or only the two separators "//".
        return date.isEmpty() || date == QLatin1String("//") ? blank() : text(date);
    }
    case S::QuantityLettersWhole: {
        const QString letters = encodeQuantityLetters(d.rowQuantity[size_t(r)]);
        // The whole-number code keeps all but the last three characters of the encoded quantity.
        return letters.isEmpty() ? blank() : text(letters.chopped(3));
    }
    case S::QuantityLetters: {
        const QString letters = encodeQuantityLetters(d.rowQuantity[size_t(r)]);
        return letters.isEmpty() ? blank() : text(letters);
    }
    case S::TotalDueInEuro: {
        // LireToEuro gets a local copy of the total. The result prints under a two-decimal mask
        // and is blank when zero.
        double copy = ctx.printTotalDue;
        return masked(LireToEuro(copy), QStringLiteral("###,###,##0.00"));
    }
    case S::WithholdingAmount:
        // The grid blanks the amount when the rate is zero; positioned layouts blank it when the
        // amount itself is zero.
        if (positioned ? d.withholdingAmount == 0 : d.withholdingRate == 0) return blank();
        return {FormatNumber(d.withholdingAmount, QStringLiteral("###,###,##0.00")), true, false};
    case S::WithholdingRate:
        // mid(1) drops the leading character that plainNumber puts before a non-negative number.
        return d.withholdingRate == 0 ? blank() : text(plainNumber(d.withholdingRate).mid(1));
    case S::NumberAndYear:
        return text(numberWithoutZeros(ctx.printDocumentNumber) + QLatin1Char('/') + ctx.fiscalYear);
    case S::TotalDuePlusWithholding:
        // Blank only when the withholding amount and the total due sum to zero.
        return masked(d.withholdingAmount + ctx.printTotalDue, QStringLiteral("###,###,##0.00"));
    default:
        return blank();
    }
}

// The value in exactly `width` columns.
QString renderFixed(const Value& v, int width) {
    // The result always has exactly width characters. A blank value gives width spaces, a longer
    // text keeps its left part, and a shorter one is padded; for example, "12" right-aligned in 5
    // gives "   12".
    if (v.blank) return QString(width, QLatin1Char(' '));
    if (v.text.size() >= width) return v.text.left(width);
    return v.right ? v.text.rightJustified(width, QLatin1Char(' ')) : v.text.leftJustified(width, QLatin1Char(' '));
}

}  // namespace

// scanPosition is 1-based on the "[", so as a 0-based index it points at the first digit, and
// mid(at, 3) takes the code. For example, in "ab[045]" the "[" is at position 3, and mid(3, 3)
// gives "045".
void resolveLayoutFieldText(DocumentPrintContext& ctx, const QString& layoutLine) {
    const int at = ctx.scanPosition;  // 1-based, on the "["
    ctx.fieldCode = layoutLine.mid(at, 3);
    const FieldCodeEntry* e = FindFieldCode(ctx.fieldCode);
    if (!e) {
        // An unknown code adds nothing to outputLine and moves the scan one column on.
        ctx.scanPosition = qint16(at + 1);
        return;
    }
    ctx.outputLine += renderFixed(valueOf(*e, ctx, ctx.printRow, false), e->gridWidth);
    // The scan advances by gridWidth, so it resumes past the columns the placeholder takes in the
    // layout line.
    ctx.scanPosition = qint16(at + e->gridWidth);
}

QString resolveLayoutFieldPositioned(const DocumentPrintContext& ctx, const QString& codeText) {
    // codeText comes in bracketed form, such as "[045]", and characters 1-3 are the code. Shorter
    // input or an unknown code gives an empty string. The row here is printRowCounter, not
    // printRow.
    if (codeText.size() < 4) return QString();
    const FieldCodeEntry* e = FindFieldCode(codeText.mid(1, 3));
    if (!e) return QString();
    const Value v = valueOf(*e, ctx, ctx.printRowCounter, true);
    return v.blank ? QString() : v.text;
}

QString encodeQuantityLetters(double quantity) {
    // Zero gives an empty text, which the two quantity-letter codes print as blank.
    if (quantity == 0) return QString();
    QString out;
    for (QChar c : FormatNumber(quantity, QStringLiteral("#####0.00"))) {
        // Each digit becomes the table character at its digit value. A ',' is kept, and any other
        // character of the formatted number is dropped.
        if (c.isDigit()) out += QLatin1Char(kQuantityLetters[c.digitValue()]);
        else if (c == QLatin1Char(',')) out += c;
    }
    return out;
}

qint16 DocumentRowCount(const DocumentRecord& d) {
    // Rows count from index 1, and the first empty row code ends the count. With rows 1-3 filled
    // and row 4 empty the result is 3; with all rows filled it is 400.
    for (int r = 1; r <= 400; ++r)
        if (d.rowCode[size_t(r)].isEmpty()) return qint16(r - 1);
    return 400;
}

bool TypeSkipsFreeTextRows(const QString& t) {
    static const QStringList types{QStringLiteral("fa"), QStringLiteral("fv"), QStringLiteral("nc"),
                                   QStringLiteral("bv"), QStringLiteral("br"), QStringLiteral("bb")};
    // An exact, case-sensitive match against the six listed type codes.
    return types.contains(t);
}

}  // namespace layouts
