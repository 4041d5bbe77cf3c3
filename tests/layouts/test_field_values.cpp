// The values of the layout field codes: grid rendering (fixed widths, masks,
// blanks), the positioned differences, quantity in letters.
#include "layouts/FieldValues.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace layouts;

namespace {

// The text the grid resolver puts in place of the placeholder at column 1 of
// `line`, and where the scan goes on.
std::pair<QString, int> grid(DocumentPrintContext& ctx, const QString& line) {
    // Clearing the output and restarting the scan at column 1 keeps each call independent. After
    // the call, scanPosition is 1 plus the width written, for example 41 for the 40-wide 001.
    ctx.outputLine.clear();
    ctx.scanPosition = 1;
    resolveLayoutFieldText(ctx, line);
    return {ctx.outputLine, ctx.scanPosition};
}

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Row 1 is an article row. Row 2 has code "*", and the cases treat it as a text row: its code
// prints blank and its description shows in place of the article fields.
DocumentPrintContext sample() {
    DocumentPrintContext ctx;
    ctx.company.companyName = QStringLiteral("Rossi s.r.l.");  // 12 characters
    ctx.printDocumentNumber = QStringLiteral("00012");
    ctx.printDocumentDate = QStringLiteral("05/03/2024");
    ctx.fiscalYear = QStringLiteral("2024");
    ctx.printPageNumber = 3;
    DocumentRecord& d = ctx.document;
    d.rowCode[1] = QStringLiteral("ART1");
    d.rowDescription[1] = QStringLiteral("Viti da legno");
    d.rowQuantity[1] = 1234.56;
    d.rowPrice[1] = 2.5;
    d.rowDiscount1[1] = -10;
    d.rowDiscount2[1] = 5;
    d.rowCode[2] = QStringLiteral("*");
    d.rowDescription[2] = QStringLiteral("Testo libero");
    d.rowQuantity[2] = 3;
    d.rowDiscount2[2] = -5;
    d.rowDiscount3[2] = 20;
    d.grossTotal = -12.5;
    d.cashDiscountPercent = 2;
    ctx.article.alternativeDescription = QStringLiteral("Descrizione in più");
    ctx.article.unitOfMeasure = QStringLiteral("pz");
    ctx.vatSummary[1].rate = 22;
    ctx.vatSummary[1].code = QStringLiteral("22");
    ctx.printTotalDue = 339.99;
    d.withholdingAmount = 66.67;
    d.withholdingRate = 20;
    return ctx;
}

}  // namespace

// Each case gives the placeholder text, the document row, the expected padded text and the next
// scan column. Unknown or cut placeholders write nothing and move on by one column, while "[001x"
// still resolves because only the bracket and three digits are read.
TEST(GridValues, EveryCodeTakesExactlyItsWidth) {
    DocumentPrintContext ctx = sample();
    ctx.printRow = 1;
    struct Case {
        const char* line;
        int row;
        QString out;
        int next;
    } cases[] = {
        {"[001]", 1, QStringLiteral("Rossi s.r.l.") + blanks(28), 41},
        {"[007]", 1, QStringLiteral("05/03/2024"), 11},
        {"[006]", 1, QStringLiteral("12   "), 6},
        {"[010]", 1, QStringLiteral(" 3   "), 6},
        {"[101]", 1, QStringLiteral(" 2   "), 6},
        {"[111]", 1, QStringLiteral("   22"), 6},
        {"[058]", 1, QStringLiteral("  1.235"), 8},
        {"[094]", 1, blanks(8) + QStringLiteral("-12,50"), 15},
        {"[068]", 1, QStringLiteral("-10 +5"), 7},
        {"[069]", 2, blanks(4) + QStringLiteral("-5+20"), 10},
        {"[045]", 1, QStringLiteral("ART1") + blanks(9), 14},
        {"[045]", 2, blanks(13), 14},
        {"[048]", 2, QStringLiteral("Testo libero") + blanks(18), 31},
        {"[049]", 2, blanks(30), 31},
        {"[056]", 1, QStringLiteral("pz   "), 6},
        {"[057]", 2, QStringLiteral("     3"), 7},
        {"[061]", 1, QStringLiteral("        3"), 10},  // 2.5 rounds half away from zero
        {"[024]", 1, blanks(30), 31},
        {"[112]", 1, blanks(5), 6},   // slot 2 unused
        {"[162]", 1, QStringLiteral("0    "), 6},
        {"[163]", 1, blanks(10), 11},
        {"[158]", 1, blanks(10), 11},
        {"[159]", 1, blanks(5), 6},
        {"[220]", 1, QStringLiteral("20   "), 6},
        {"[221]", 1, QStringLiteral("12/2024   "), 11},
        {"[222]", 1, blanks(8) + QStringLiteral("406,66"), 15},
        {"[219]", 1, blanks(9) + QStringLiteral("66,67"), 15},
        {"[172]", 1, blanks(6), 7},
        {"[999]", 1, QString(), 2},
        {"[01", 1, QString(), 2},
        {"[001x", 1, QStringLiteral("Rossi s.r.l.") + blanks(28), 41},
    };
    for (const Case& c : cases) {
        // printRow picks which document row the row fields read.
        ctx.printRow = qint16(c.row);
        const auto [out, next] = grid(ctx, QLatin1String(c.line));
        EXPECT_EQ(out, c.out) << c.line << " row " << c.row;
        EXPECT_EQ(next, c.next) << c.line;
    }
}

TEST(GridValues, TransportDeliveryNoteAndLongValues) {
    DocumentPrintContext ctx = sample();
    // An unfilled date pattern prints as blanks, the same as an empty date.
    ctx.transport.transportDate = QStringLiteral("__/__/____");
    ctx.transport.transportTime = QStringLiteral("08.30");
    ctx.document.slotNumber[4] = QStringLiteral("00012");
    // The date is stored as year, month, day, and code 163 prints it as "05/03/2024".
    ctx.document.slotDate[4] = QStringLiteral("20240305");
    ctx.document.grossTotal = 12345678901.50;
    ctx.party.vatNumber = QStringLiteral("IT0123456789012");
    EXPECT_EQ(grid(ctx, QStringLiteral("[158]")).first, blanks(10));
    EXPECT_EQ(grid(ctx, QStringLiteral("[159]")).first, QStringLiteral("08.30"));
    EXPECT_EQ(grid(ctx, QStringLiteral("[162]")).first, QStringLiteral("12   "));
    EXPECT_EQ(grid(ctx, QStringLiteral("[163]")).first, QStringLiteral("05/03/2024"));
    EXPECT_EQ(grid(ctx, QStringLiteral("[094]")).first, QStringLiteral("12.345.678.901"));
    EXPECT_EQ(grid(ctx, QStringLiteral("[017]")).first, QStringLiteral("IT012345678"));  // cut, columns kept
    // With a zero withholding rate, both the rate and the withholding amount print blank, even
    // though the amount is still 66.67.
    ctx.document.withholdingRate = 0;
    EXPECT_EQ(grid(ctx, QStringLiteral("[220]")).first, blanks(5));
    EXPECT_EQ(grid(ctx, QStringLiteral("[219]")).first, blanks(14));
}

// The positioned resolver returns the bare value without padding. Malformed or unknown
// placeholders, including one with no bracket, give an empty string.
TEST(PositionedValues, BareTextsAndTheirOwnRules) {
    DocumentPrintContext ctx = sample();
    ctx.printRowCounter = 1;
    const QString longDescription(45, QLatin1Char('d'));
    struct Case {
        const char* code;
        int row;
        QString out;
    } cases[] = {
        {"[001]", 1, QStringLiteral("Rossi s.r.l.")},
        {"[010]", 1, QStringLiteral("3")},
        {"[111]", 1, QStringLiteral(" 22")},
        {"[100]", 1, QStringLiteral("339,99")},
        {"[193]", 1, QStringLiteral("0,00")},
        {"[172]", 1, QString()},
        {"[045]", 2, QString()},
        {"[049]", 2, QStringLiteral("Testo libero")},
        {"[049]", 1, QStringLiteral("Descrizione in più")},
        {"[162]", 1, QString()},
        {"[068]", 3, blanks(6)},
        {"[999]", 1, QString()},
        {"[abc]", 1, QString()},
        {"001", 1, QString()},
        {"[0", 1, QString()},
        {"[219]", 1, QStringLiteral("66,67")},
        {"[094]", 1, QStringLiteral("-12,50")},
    };
    for (const Case& c : cases) {
        ctx.printRowCounter = qint16(c.row);
        EXPECT_EQ(resolveLayoutFieldPositioned(ctx, QLatin1String(c.code)), c.out) << c.code << " row " << c.row;
    }
    // Descriptions are cut to 30 characters in positioned output as well.
    ctx.document.rowDescription[1] = longDescription;
    ctx.printRowCounter = 1;
    EXPECT_EQ(resolveLayoutFieldPositioned(ctx, QStringLiteral("[048]")), longDescription.left(30));
    ctx.document.slotNumber[4] = QStringLiteral("00012");
    EXPECT_EQ(resolveLayoutFieldPositioned(ctx, QStringLiteral("[162]")), QStringLiteral("12"));
    // Once both the amount due and the withholding are zero, 100 and 219 give empty text rather
    // than "0,00".
    ctx.printTotalDue = 0;
    ctx.document.withholdingAmount = 0;
    EXPECT_EQ(resolveLayoutFieldPositioned(ctx, QStringLiteral("[100]")), QString());
    EXPECT_EQ(resolveLayoutFieldPositioned(ctx, QStringLiteral("[219]")), QString());
}

TEST(QuantityLetters, DigitsBecomeLettersTheCommaStaysTheSignGoes) {
    // Maps each digit to its letter by indexing kQuantityLetters with the digit's value and keeps
    // the comma, so the expected encodings are written as plain digit strings.
    auto letters = [](const char* digits) {
        QString out;
        for (const char* p = digits; *p; ++p)
            out += *p == ',' ? QLatin1Char(',') : QLatin1Char(kQuantityLetters[*p - '0']);
        return out;
    };
    const struct {
        double q;
        const char* digits;
    } cases[] = {{12.5, "12,50"}, {12.999, "13,00"}, {-3, "3,00"}, {0.004, "0,00"}, {1234567.891, "1234567,89"}};
    for (const auto& c : cases) EXPECT_EQ(encodeQuantityLetters(c.q), letters(c.digits)) << c.q;
    // Only an exact zero gives an empty string.
    EXPECT_EQ(encodeQuantityLetters(0), QString());
    // Ten distinct letters keep each digit readable back from its letter.
    QSet<QChar> distinct;
    for (int i = 0; i < 10; ++i) distinct.insert(QLatin1Char(kQuantityLetters[i]));
    EXPECT_EQ(distinct.size(), 10);

    DocumentPrintContext ctx;
    ctx.document.rowCode[1] = QStringLiteral("A");
    ctx.document.rowQuantity[1] = 12.75;
    ctx.printRow = ctx.printRowCounter = 1;
    // 164 takes the whole part only, so 12.75 becomes "12" without rounding up, while 165 keeps
    // two decimals.
    EXPECT_EQ(resolveLayoutFieldPositioned(ctx, QStringLiteral("[164]")), letters("12"));
    EXPECT_EQ(resolveLayoutFieldPositioned(ctx, QStringLiteral("[165]")), letters("12,75"));
    EXPECT_EQ(grid(ctx, QStringLiteral("[164]")).first, letters("12") + blanks(4));
    ctx.document.rowQuantity[1] = 0;
    // A zero quantity leaves the grid field as 9 blanks.
    EXPECT_EQ(grid(ctx, QStringLiteral("[165]")).first, blanks(9));
}
