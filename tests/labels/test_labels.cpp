// The label rules without windows: the print checks, the sheet plan, the
// check digit, the layout file, and the texts of party and article labels.

#include "labels/LabelFile.h"
#include "labels/LabelLayout.h"
#include "labels/LabelSources.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/ArticleRecord.h"
#include "tests/support/Support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace labels;

namespace {

// ---- print checks ----

struct CheckCase {
    const char* what;
    LabelSource source;
    int count;
    LabelSheetKind kind;
    int customHeight;
    int row, column, rows, columns;
    PrintRefusal expected;
    const char* text;
};

TEST(PrintChecks, RefuseInTheirOrder) {
    // The rows are arranged so that one check passes and the next one fails, which fixes the
    // order. For Manual, Customers and Suppliers a missing count comes first. Then come the custom
    // height, the column count and the row count. For SingleLabel the row and column positions
    // come before the grid counts, and then whether each lies inside the grid.
    const CheckCase cases[] = {
        {"manual without a count", LabelSource::Manual, 0, LabelSheetKind::Custom, 0, 0, 0, 0, 0,
         PrintRefusal::CountMissing, ""},
        {"customers without a count", LabelSource::Customers, 0, LabelSheetKind::A4, 0, 0, 0, 0, 0,
         PrintRefusal::CountMissing, ""},
        {"suppliers without a count", LabelSource::Suppliers, 0, LabelSheetKind::A4, 0, 0, 0, 2, 2,
         PrintRefusal::CountMissing, ""},
        {"articles need no count", LabelSource::Articles, 0, LabelSheetKind::A4, 0, 0, 0, 0, 0,
         PrintRefusal::ColumnsMissing, "Non è stato inserito il numero di colonne"},
        {"custom sheet first", LabelSource::Manual, 5, LabelSheetKind::Custom, 0, 0, 0, 0, 0,
         PrintRefusal::CustomHeightMissing, "Non è stato inserita l'altezza del foglio personalizzato"},
        {"custom sheet filled", LabelSource::Manual, 5, LabelSheetKind::Custom, 250, 0, 0, 0, 0,
         PrintRefusal::ColumnsMissing, "Non è stato inserito il numero di colonne"},
        {"row before column and counts", LabelSource::SingleLabel, 0, LabelSheetKind::A4, 0, 0, 0, 0, 0,
         PrintRefusal::RowMissing, "Non è stata inserita la posizione della riga"},
        {"column", LabelSource::SingleLabel, 0, LabelSheetKind::A4, 0, 1, 0, 0, 0, PrintRefusal::ColumnMissing,
         "Non è stata inserita la posizione della colonna"},
        {"rows", LabelSource::Manual, 1, LabelSheetKind::A4, 0, 0, 0, 0, 3, PrintRefusal::RowsMissing,
         "Non è stato inserito il numero di righe"},
        {"row beyond the grid", LabelSource::SingleLabel, 0, LabelSheetKind::A4, 0, 5, 1, 4, 3,
         PrintRefusal::RowOutside, ""},
        {"column beyond the grid", LabelSource::SingleLabel, 0, LabelSheetKind::A4, 0, 2, 4, 4, 3,
         PrintRefusal::ColumnOutside, ""},
        {"all given", LabelSource::SingleLabel, 0, LabelSheetKind::Inch12, 0, 2, 3, 4, 3, PrintRefusal::None, ""},
        {"zero sizes pass", LabelSource::Manual, 1, LabelSheetKind::A4, 0, 0, 0, 1, 1, PrintRefusal::None, ""},
    };
    for (const CheckCase& c : cases) {
        // A fresh layout for each row, so that fields set by one case cannot carry into the next.
        LabelLayout l;
        l.source = c.source;
        l.labelCount = c.count;
        l.sheetKind = c.kind;
        l.customHeightMm = c.customHeight;
        l.singleRow = c.row;
        l.singleColumn = c.column;
        l.rowCount = c.rows;
        l.columnCount = c.columns;
        EXPECT_EQ(CheckPrint(l), c.expected) << c.what;
        // RefusalText is checked on the same result, so each refusal has its message tested with
        // its code. CountMissing, RowOutside, ColumnOutside and None expect an empty text.
        EXPECT_EQ(RefusalText(CheckPrint(l)), QString::fromUtf8(c.text)) << c.what;
    }
}

// ---- sheets ----

TEST(SheetPlan, LastSheetEndsWithTheLastLabel) {
    // perSheet is rows × columns, and sheets is the label count divided by it, rounded up. For
    // example, 9 labels on 2 × 4 give 8 per sheet and 2 sheets, and 111 labels on 10 × 11 give 110
    // per sheet and 2 sheets.
    struct Case {
        qint64 labels;
        int rows, columns, perSheet, sheets;
    } cases[] = {{8, 2, 4, 8, 1}, {9, 2, 4, 8, 2}, {111, 10, 11, 110, 2}, {110, 10, 11, 110, 1}, {0, 2, 4, 8, 0},
                 {3, 0, 4, 0, 0}};
    // The last two cases are the edges: no labels give no sheets, and a zero row count gives zero
    // per sheet and zero sheets.
    for (const Case& c : cases) {
        const SheetPlan p = PlanSheets(c.labels, c.rows, c.columns);
        EXPECT_EQ(p.perSheet, c.perSheet) << c.labels;
        EXPECT_EQ(p.sheets, c.sheets) << c.labels;
    }
    // The ninth label of 2 × 4 opens the second sheet at its first place;
    // the labels go left to right, top row first.
    const LabelPlace ninth = PlaceOfLabel(8, 2, 4);
    EXPECT_EQ(ninth.sheet, 1);
    EXPECT_EQ(ninth.row, 1);
    EXPECT_EQ(ninth.column, 1);
    // Index 5 stays on sheet 0. The remainder 5 over 4 columns gives row 5 / 4 + 1 = 2 and column
    // 5 % 4 + 1 = 2.
    const LabelPlace sixth = PlaceOfLabel(5, 2, 4);
    EXPECT_EQ(sixth.sheet, 0);
    EXPECT_EQ(sixth.row, 2);
    EXPECT_EQ(sixth.column, 2);
    // Index 110 on 10 × 11 is the 111th label, the one that opens the second sheet in the plan
    // above.
    const LabelPlace last = PlaceOfLabel(110, 10, 11);
    EXPECT_EQ(last.sheet, 1);
    EXPECT_EQ(last.row, 1);
    EXPECT_EQ(last.column, 1);
}

TEST(SheetPlan, LengthsInTwips) {
    // A default layout is an A4 sheet: 297 mm at 56.7 twips per mm gives 16839.9.
    LabelLayout l;
    EXPECT_DOUBLE_EQ(PageHeightTwips(l), 16839.9);
    // The fixed inch sheets use 1440 twips per inch, so 11 inches give 15840 and 12 inches give
    // 17280.
    l.sheetKind = LabelSheetKind::Inch11;
    EXPECT_DOUBLE_EQ(PageHeightTwips(l), 15840);
    l.sheetKind = LabelSheetKind::Inch12;
    EXPECT_DOUBLE_EQ(PageHeightTwips(l), 17280);
    // A custom sheet takes its height from customHeightMm: 150 × 56.7 = 8505.
    l.sheetKind = LabelSheetKind::Custom;
    l.customHeightMm = 150;
    EXPECT_DOUBLE_EQ(PageHeightTwips(l), 8505);
    // Label sizes use the same factor: 62.5 × 56.7 = 3543.75 and 33.9 × 56.7 = 1922.13.
    l.labelWidthMm = 62.5;
    l.labelHeightMm = 33.9;
    EXPECT_DOUBLE_EQ(LabelWidthTwips(l), 3543.75);
    EXPECT_DOUBLE_EQ(LabelHeightTwips(l), 1922.13);
    EXPECT_DOUBLE_EQ(MmToTwips(10), 567);
    // TypedLabelText joins the five text lines with a lone carriage return and keeps the empty
    // ones. The five lines here therefore give four separators, and the last two have nothing
    // after them.
    l.textLines = {QStringLiteral("uno"), QString(), QStringLiteral("tre"), QString(), QString()};
    EXPECT_EQ(TypedLabelText(l), QStringLiteral("uno\r\rtre\r\r"));
}

// ---- barcode ----

TEST(Barcode, CheckDigitOrNone) {
    // The digit uses the EAN-13 weights of 1 and 3, alternating over twelve digits. For
    // 123456789012 the sum is 26 + 3 × 22 = 92, and 10 − 2 gives 8.
    EXPECT_EQ(Ean13CheckDigit(QStringLiteral("123456789012")), 8);
    EXPECT_EQ(Ean13CheckDigit(QStringLiteral("400638133393")), 1);
    // Here only the leading 8 counts, at weight 1, so the check digit is 10 − 8 = 2.
    EXPECT_EQ(Ean13CheckDigit(QStringLiteral("800000000000")), 2);
    // Anything but exactly twelve digits returns -2: an empty string, eleven or thirteen digits, a
    // letter, or a leading blank, which is not trimmed.
    for (const char* bad : {"", "12345678901", "1234567890123", "12345678901A", " 12345678901"})
        EXPECT_EQ(Ean13CheckDigit(QString::fromLatin1(bad)), -2) << bad;
}

TEST(Barcode, BorderLimitsFollowTheSize) {
    // The limits scale with the size passed in. The last case shows that a very small height still
    // gives a limit of 1, not 0.
    EXPECT_EQ(BarcodeBorderHeightLimit(855), 14);
    EXPECT_EQ(BarcodeBorderWidthLimit(1635), 13);
    EXPECT_EQ(BarcodeBorderHeightLimit(3855), 64);
    EXPECT_EQ(BarcodeBorderWidthLimit(8115), 67);
    EXPECT_EQ(BarcodeBorderHeightLimit(10), 1);
}

// ---- the layout file ----

LabelLayout SampleLayout() {
    // A custom sheet with every field away from its default, including a fractional font size,
    // mixed style flags, an empty third text line and accented letters, so that the written file
    // covers each kind of line.
    LabelLayout l;
    l.sheetKind = LabelSheetKind::Custom;
    l.customHeightMm = 150;
    l.columnCount = 3;
    l.rowCount = 8;
    l.labelWidthMm = 62.5;
    l.labelHeightMm = 33.9;
    l.leftMarginMm = 7.2;
    l.topMarginMm = 10;
    l.fontName = QStringLiteral("Arial");
    l.fontSize = 10.5;
    l.fontStyleFlags = {true, false, false, true};
    l.textAlignment = 7;
    l.pictureFile = QString();
    l.pictureAlignment = 8;
    l.textLines = {QStringLiteral("Ditta Rossi"), QStringLiteral("Via Roma, 12"), QString(),
                   QStringLiteral("20100 Milano"), QStringLiteral("È già")};
    return l;
}

// The 22 CRLF lines expected from SampleLayout, in this order: sheet kind code, custom height,
// columns, rows, then the label sizes and margins in tenths of a millimetre (62.5 is written 625).
// After those come the font name, the size with a decimal comma, four True/False flags, text
// alignment, picture file, picture alignment and the five text lines. Numbers carry a leading
// blank, and accented letters take one byte each.
const QByteArray kSampleFile =
    "4\r\n 150\r\n 3 \r\n 8 \r\n 625 \r\n 339 \r\n 72 \r\n 100 \r\nArial\r\n 10,5 \r\n"
    "True\r\nFalse\r\nFalse\r\nTrue\r\n 7 \r\n\r\n 8 \r\n"
    "Ditta Rossi\r\nVia Roma, 12\r\n\r\n20100 Milano\r\n\xC8 gi\xE0\r\n";

TEST(LayoutFile, WrittenByteForByte) {
    QByteArray bytes;
    // The second call below reuses bytes and still matches exactly, so each call fills the array
    // anew rather than appending.
    ASSERT_TRUE(LabelLayoutBytes(SampleLayout(), bytes));
    EXPECT_EQ(bytes, kSampleFile);
    LabelLayout a4;  // the window's start: A4, no custom height, "0,0" sizes
    ASSERT_TRUE(LabelLayoutBytes(a4, bytes));
    // The default layout gives sheet code 1, Courier New at size 10 with no decimal part, text
    // alignment 6, picture alignment 0 and five empty text lines.
    EXPECT_EQ(bytes, QByteArray("1\r\n 0\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\nCourier New\r\n 10 \r\n"
                                "False\r\nFalse\r\nFalse\r\nFalse\r\n 6 \r\n\r\n 0 \r\n\r\n\r\n\r\n\r\n\r\n"));
}

TEST(LayoutFile, SavedAndRefused) {
    QTemporaryDir dir;
    // QTemporaryDir removes the folder and everything in it when the test ends.
    const QString path = dir.filePath(QStringLiteral("fogli.eti"));
    ASSERT_EQ(SaveLabelLayoutFile(path, SampleLayout()), SaveOutcome::Saved);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The saved file holds exactly the bytes LabelLayoutBytes gives for the same layout.
    EXPECT_EQ(f.readAll(), kSampleFile);
    f.close();
    // A character the code page lacks is refused and the earlier file stays.
    LabelLayout l = SampleLayout();
    // Ł, U+0141, is a letter the file's code page lacks; the optional QChar pointer receives the
    // first character refused.
    l.textLines[2] = QStringLiteral("Łódź");
    QChar bad;
    EXPECT_EQ(SaveLabelLayoutFile(path, l, &bad), SaveOutcome::CharacterRefused);
    EXPECT_EQ(bad, QChar(0x0141));
    // Reading the file again shows that the refused save left the first save's bytes untouched.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kSampleFile);
    f.close();
    // A folder that is not there: nothing written, nothing reported as saved.
    EXPECT_EQ(SaveLabelLayoutFile(dir.filePath(QStringLiteral("manca/fogli.eti")), SampleLayout()),
              SaveOutcome::WriteFailed);
}

auto noPicture = [](const QString&) { return false; };
auto anyPicture = [](const QString&) { return true; };

TEST(LayoutFile, LoadsWhatWasSaved) {
    LabelLayout loaded;
    // All 22 lines apply even with noPicture, because the sample's picture line is empty. Each
    // field read back equals SampleLayout, so 625 tenths comes back as 62.5.
    const LabelFileLoad r = ApplyLabelLayoutFile(kSampleFile, loaded, noPicture);
    EXPECT_EQ(r.linesApplied, 22);
    const LabelLayout s = SampleLayout();
    EXPECT_EQ(loaded.sheetKind, s.sheetKind);
    EXPECT_EQ(loaded.customHeightMm, 150);
    EXPECT_EQ(loaded.columnCount, 3);
    EXPECT_EQ(loaded.rowCount, 8);
    EXPECT_DOUBLE_EQ(loaded.labelWidthMm, 62.5);
    EXPECT_DOUBLE_EQ(loaded.labelHeightMm, 33.9);
    EXPECT_DOUBLE_EQ(loaded.leftMarginMm, 7.2);
    EXPECT_DOUBLE_EQ(loaded.topMarginMm, 10);
    EXPECT_EQ(loaded.fontName, QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(loaded.fontSize, 10.5);
    EXPECT_EQ(loaded.fontStyleFlags, s.fontStyleFlags);
    EXPECT_EQ(loaded.textAlignment, 7);
    EXPECT_EQ(loaded.pictureAlignment, 8);
    EXPECT_EQ(loaded.textLines, s.textLines);
    // FontCaption puts two blanks between the name and the size, and prints a whole size without
    // decimals.
    EXPECT_EQ(FontCaption(loaded.fontName, loaded.fontSize), QStringLiteral("Arial  10.5"));
    EXPECT_EQ(FontCaption(QStringLiteral("Courier New"), 10), QStringLiteral("Courier New  10"));
}

// The sample with line `n` (from 1) replaced.
QByteArray WithLine(int n, const QByteArray& line) {
    // Splitting on \n leaves each line ending in \r, plus an empty element after the final \n. The
    // replacement gets its \r back, and join restores the trailing CRLF.
    QList<QByteArray> lines = kSampleFile.split('\n');
    lines[n - 1] = line + '\r';
    return lines.join('\n');
}

LabelLayout Before() {
    LabelLayout l;
    l.sheetKind = LabelSheetKind::Inch11;
    l.labelWidthMm = 40;
    l.textAlignment = 2;
    l.pictureAlignment = 4;
    l.textLines = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                   QStringLiteral("e")};
    return l;
}

TEST(LayoutFile, StopsAtTheFirstLineItCannotTake) {
    struct Case {
        const char* what;
        QByteArray bytes;
        int applied;
    } cases[] = {
        {"a bad number", WithLine(5, "sessanta"), 4},
        {"a number with a point", WithLine(6, " 33.9 "), 5},
        {"a style other than True or False", WithLine(12, "Vero"), 11},
        {"a text alignment outside the list", WithLine(15, " 9 "), 14},
        {"a picture alignment outside the list", WithLine(17, "-2 "), 16},
        {"a short file", kSampleFile.left(kSampleFile.indexOf("\r\n20100")) + "\r\n", 20},
    };
    for (const Case& c : cases) {
        LabelLayout l = Before();
        const LabelFileLoad r = ApplyLabelLayoutFile(c.bytes, l, noPicture);
        EXPECT_EQ(r.linesApplied, c.applied) << c.what;
        // What the lines before held is applied; the rest keeps its values.
        EXPECT_EQ(l.sheetKind, LabelSheetKind::Custom) << c.what;
        // Each check is tied to the line holding its field: 5 for the width, 15 and 17 for the
        // alignments, and 18 and 21 for the first and fourth text lines.
        EXPECT_EQ(l.labelWidthMm, c.applied >= 5 ? 62.5 : 40.0) << c.what;
        EXPECT_EQ(l.textAlignment, c.applied >= 15 ? 7 : 2) << c.what;
        EXPECT_EQ(l.pictureAlignment, c.applied >= 17 ? 8 : 4) << c.what;
        EXPECT_EQ(l.textLines[3], c.applied >= 21 ? QStringLiteral("20100 Milano") : QStringLiteral("d")) << c.what;
        EXPECT_EQ(l.textLines[0], c.applied >= 18 ? QStringLiteral("Ditta Rossi") : QStringLiteral("a")) << c.what;
    }
}

TEST(LayoutFile, AMissingPictureStopsAfterItsLine) {
    LabelLayout l = Before();
    const QByteArray bytes = WithLine(16, "C:\\Immagini\\cancellata.bmp");
    LabelFileLoad r = ApplyLabelLayoutFile(bytes, l, noPicture);
    EXPECT_EQ(r.linesApplied, 16);
    EXPECT_FALSE(r.pictureShown);
    EXPECT_EQ(l.pictureFile, QStringLiteral("C:\\Immagini\\cancellata.bmp"));
    EXPECT_EQ(l.pictureAlignment, 4);
    EXPECT_EQ(l.textLines[0], QStringLiteral("a"));
    LabelLayout shown = Before();
    // The same bytes with anyPicture run through all 22 lines.
    r = ApplyLabelLayoutFile(bytes, shown, anyPicture);
    EXPECT_EQ(r.linesApplied, 22);
    EXPECT_TRUE(r.pictureShown);
}

TEST(LayoutFile, AnUnknownSheetKindSelectsNothing) {
    LabelLayout l = Before();
    const LabelFileLoad r = ApplyLabelLayoutFile(WithLine(1, " 5"), l, noPicture);
    EXPECT_EQ(r.linesApplied, 22);
    EXPECT_EQ(l.sheetKind, LabelSheetKind::Inch11);
    EXPECT_EQ(l.customHeightMm, 150);
    // A fixed sheet clears a custom height read before it; line 2 then sets it.
    LabelLayout c;
    c.customHeightMm = 99;
    ApplyLabelLayoutFile(WithLine(2, " 0"), c, noPicture);
    EXPECT_EQ(c.customHeightMm, 0);
}

// ---- parties and articles in the archives ----

class LabelArchives : public ::testing::Test {
protected:
    // Each test gets fresh archives from TestData, and TearDown destroys them before the next
    // test.
    void SetUp() override { data = std::make_unique<testsupport::TestData>(true); }
    void TearDown() override { data.reset(); }

    // Adds an account under code through G.pc.handle, with "Via " plus the name as its address, so
    // the label texts follow from the name alone. The put must return Ok, and the record is
    // flushed before the code under test reads it.
    void account(const QString& code, const QString& name, const QString& kind, const QString& line2 = QString()) {
        AccountRecord a;
        a.accountName = name;
        a.nameLine2 = line2;
        a.address = QStringLiteral("Via ") + name;
        a.city = QStringLiteral("Milano");
        a.province = QStringLiteral("MI");
        a.postCode = QStringLiteral("20100");
        a.accountKind = kind;
        ASSERT_EQ(vmx::VmxPut(G.pc.handle, code, a, vmx::Add), vmx::Ok);
        vmx::VmxFlush(G.pc.handle);
    }
    // Stores an article in table "ma" with a price only in list 3. The alternative description is
    // "Alt " plus the code and free field 1 is "L1", which the filters below match.
    void article(const QString& code, const QString& description, const QString& category,
                 const QString& barcode = QString(), double price3 = 0) {
        ArticleRecord a;
        a.articleCode = code;
        a.description = description;
        a.category = category;
        a.barcode = barcode;
        a.alternativeDescription = QStringLiteral("Alt ") + code;
        a.freeField1 = QStringLiteral("L1");
        a.priceList[3] = price3;
        Table<ArticleRecord> ma("ma");
        ASSERT_EQ(ma.open(), vmx::Ok);
        ASSERT_EQ(ma.put(code, a, vmx::Store), vmx::Ok);
        ASSERT_EQ(ma.flush(), vmx::Ok);
    }
    std::unique_ptr<testsupport::TestData> data;
};

TEST_F(LabelArchives, PartyLabelsWithAndWithoutASecondNameLine) {
    account(QStringLiteral("00060"), QStringLiteral("Rossi & Figli"), QStringLiteral("c"));
    account(QStringLiteral("00061"), QStringLiteral("Bianchi"), QStringLiteral("c"), QStringLiteral("di Carlo"));
    account(QStringLiteral("00062"), QStringLiteral("Verdi"), QStringLiteral("f"));
    account(QStringLiteral("00063"), QStringLiteral("Agente"), QStringLiteral("ag"));

    // LoadPartyList keeps only the accounts whose kind equals the argument, so the supplier and
    // the agent are left out. It sorts by name, which puts Bianchi before Rossi & Figli.
    const std::vector<PartyItem> customers = LoadPartyList(QStringLiteral("c"));
    ASSERT_EQ(customers.size(), 2u);
    EXPECT_EQ(customers[0].code, QStringLiteral("00061"));  // name order
    // A list row is the name and the address, each padded to 31 columns, then the city, blanks,
    // and the code at the end.
    EXPECT_EQ(customers[1].text, QStringLiteral("Rossi & Figli").leftJustified(31) +
                                     QStringLiteral("Via Rossi & Figli").leftJustified(31) + QStringLiteral("Milano") +
                                     QString(50, QLatin1Char(' ')) + QStringLiteral("00060"));
    const std::vector<PartyItem> suppliers = LoadPartyList(QStringLiteral("f"));
    ASSERT_EQ(suppliers.size(), 1u);
    EXPECT_EQ(suppliers[0].code, QStringLiteral("00062"));

    // Each code found gives two copies, in the order asked. 00099 has no account and is skipped,
    // so three codes give four texts.
    const PreparedLabels p = PreparePartyLabels({QStringLiteral("00060"), QStringLiteral("00099"), QStringLiteral("00061")}, 2);
    ASSERT_EQ(p.texts.size(), 4u);
    // A party label is the name, any second name line, the address, and then postcode, city and
    // province, joined by carriage returns.
    EXPECT_EQ(p.texts[0], QStringLiteral("Rossi & Figli\rVia Rossi & Figli\r20100 Milano MI"));
    EXPECT_EQ(p.texts[1], p.texts[0]);
    EXPECT_EQ(p.texts[2], QStringLiteral("Bianchi\rdi Carlo\rVia Bianchi\r20100 Milano MI"));
    EXPECT_FALSE(p.stoppedAtLimit);
    // A copy count of 0 gives no labels at all.
    EXPECT_TRUE(PreparePartyLabels({QStringLiteral("00060")}, 0).texts.empty());

    // An empty address still gives its line; the last line keeps its blanks.
    AccountRecord bare;
    bare.accountName = QStringLiteral("Nudo");
    // With postcode, city and province all empty, the last line still holds the two blanks that
    // separate them.
    EXPECT_EQ(PartyLabelText(bare), QStringLiteral("Nudo\r\r  "));

    std::array<QString, 4> lines;
    // AddressLinesOfName finds the account by its exact name and fills in the name, second line,
    // address, and postcode with city but no province. A prefix of a name returns false.
    ASSERT_TRUE(AddressLinesOfName(QStringLiteral("Bianchi"), lines));
    EXPECT_EQ(lines, (std::array<QString, 4>{QStringLiteral("Bianchi"), QStringLiteral("di Carlo"),
                                             QStringLiteral("Via Bianchi"), QStringLiteral("20100 Milano")}));
    EXPECT_FALSE(AddressLinesOfName(QStringLiteral("Bianch"), lines));
}

TEST_F(LabelArchives, ArticleGridLoadsByOrderAndFilters) {
    article(QStringLiteral("A1"), QStringLiteral("Zeta"), QStringLiteral("VITI"));
    article(QStringLiteral("B2"), QStringLiteral("Alfa"), QStringLiteral("VITI"));
    article(QStringLiteral("C3"), QStringLiteral("Mezzo"), QStringLiteral("VITIX"));
    // Renders each row as code/count, so that both the order and the counts can be compared as one
    // string.
    auto codes = [](const std::vector<ArticleRow>& rows) {
        QStringList out;
        for (const ArticleRow& r : rows) out << r.code + QLatin1Char('/') + r.count;
        return out.join(QLatin1Char(' '));
    };
    // The count text is trimmed and given to every row, and an empty count text leaves each count
    // empty. ByDescription sorts Alfa, Mezzo, Zeta.
    EXPECT_EQ(codes(LoadArticleRows(ArticleOrder::ByCode, {}, QStringLiteral(" 3 "))), QStringLiteral("A1/3 B2/3 C3/3"));
    EXPECT_EQ(codes(LoadArticleRows(ArticleOrder::ByDescription, {}, QString())), QStringLiteral("B2/ C3/ A1/"));
    // The first filter matches the category whole and ignoring case: viti finds VITI but not
    // VITIX, while VIT and " VITI" find nothing.
    EXPECT_EQ(codes(LoadArticleRows(ArticleOrder::ByCode, {QStringLiteral("viti"), {}, {}}, QStringLiteral("1"))),
              QStringLiteral("A1/1 B2/1"));
    EXPECT_EQ(codes(LoadArticleRows(ArticleOrder::ByCode, {QStringLiteral("VIT"), {}, {}}, QStringLiteral("1"))),
              QString());
    EXPECT_EQ(codes(LoadArticleRows(ArticleOrder::ByCode, {QStringLiteral(" VITI"), {}, {}}, QStringLiteral("1"))),
              QString());
    // The second filter matches L1 ignoring case. Filters must all hold, so adding a third one
    // that fails leaves no rows.
    EXPECT_EQ(codes(LoadArticleRows(ArticleOrder::ByCode, {{}, QStringLiteral("l1"), QStringLiteral("x")}, {})),
              QString());
    EXPECT_EQ(codes(LoadArticleRows(ArticleOrder::ByCode, {{}, QStringLiteral("l1"), {}}, {})),
              QStringLiteral("A1/ B2/ C3/"));
}

TEST_F(LabelArchives, ArticleLabelsCarryTheirLinesAndTheirOwnBarcode) {
    article(QStringLiteral("A1"), QStringLiteral("Vite"), QStringLiteral("VITI"), QStringLiteral("8001234567897"),
            1234.5);
    article(QStringLiteral("B2"), QStringLiteral("Dado"), QStringLiteral("VITI"));
    // The record is built by hand with an empty alternative description, so the text cases do not
    // depend on what the archive stores.
    ArticleRecord a;
    a.articleCode = QStringLiteral("A1");
    a.description = QStringLiteral("Vite");
    a.alternativeDescription = QString();
    a.priceList[3] = 1234.5;
    struct Case {
        bool code, description, alternative, price;
        const char* text;
    } cases[] = {
        {true, true, false, false, "A1\rVite\r"},
        {true, false, false, false, "A1\r"},
        {false, true, true, false, "Vite\r\r"},
        {true, true, false, true, "A1\rVite\r1.234,50"},
        {false, false, false, true, "1.234,50"},
        {false, false, false, false, ""},
    };
    // Each chosen line but the price ends with a carriage return. The price comes from list 3,
    // with a dot for thousands, a comma and two decimals, and nothing after it. With nothing
    // chosen the text is empty.
    for (const Case& c : cases) {
        ArticleLabelOptions o;
        o.code = c.code;
        o.description = c.description;
        o.alternativeDescription = c.alternative;
        o.price = c.price;
        o.priceList = 3;
        EXPECT_EQ(ArticleLabelText(a, o), QString::fromUtf8(c.text)) << c.text;
    }

    // A stored EAN-13 prints as stored; one whose check digit is wrong gets
    // no barcode rather than one that scans as another number.
    EXPECT_EQ(ArticleLabelBarcode(QStringLiteral("8001234567897")), QStringLiteral("800123456789"));
    EXPECT_EQ(ArticleLabelBarcode(QStringLiteral("8001234567895")), QString());
    EXPECT_EQ(ArticleLabelBarcode(QStringLiteral("800123456789")), QStringLiteral("800123456789"));
    EXPECT_EQ(ArticleLabelBarcode(QStringLiteral("80012345678")), QString());
    EXPECT_EQ(ArticleLabelBarcode(QStringLiteral(" 80012345678")), QString());
    EXPECT_EQ(ArticleLabelBarcode(QStringLiteral("80012345678 9")), QString());

    // RowLabelCount reads the leading digits and drops the rest, so "3a" is 3, while "a3", "0" and
    // an empty text all give 0.
    for (const auto& [text, count] : std::vector<std::pair<QString, qint64>>{
             {QString(), 0}, {QStringLiteral("0"), 0}, {QStringLiteral("a3"), 0}, {QStringLiteral("3a"), 3},
             {QStringLiteral("12"), 12}})
        EXPECT_EQ(RowLabelCount(text), count) << text.toStdString();

    ArticleLabelOptions o;
    o.barcode = true;
    // The rows ask for 2, 1, 0 and 1 labels, but GONE is not in the archive and gives none, so
    // there are three labels. barcodes runs parallel to texts, one entry per label.
    const PreparedLabels p = PrepareArticleLabels({{QStringLiteral("2"), QStringLiteral("A1"), {}},
                                                   {QStringLiteral("1"), QStringLiteral("GONE"), {}},
                                                   {QStringLiteral(""), QStringLiteral("A1"), {}},
                                                   {QStringLiteral("1"), QStringLiteral("B2"), {}}},
                                                  o);
    ASSERT_EQ(p.texts.size(), 3u);
    ASSERT_EQ(p.barcodes.size(), 3u);
    EXPECT_EQ(p.texts[0], QStringLiteral("A1\rVite\r"));
    EXPECT_EQ(p.barcodes[0], QStringLiteral("800123456789"));
    EXPECT_EQ(p.barcodes[1], QStringLiteral("800123456789"));
    EXPECT_EQ(p.texts[2], QStringLiteral("B2\rDado\r"));
    EXPECT_EQ(p.barcodes[2], QString());  // its own, none: never the article's before
    o.barcode = false;
    // With barcode off, no label carries a barcode, even for an article whose stored code is
    // valid.
    EXPECT_EQ(PrepareArticleLabels({{QStringLiteral("1"), QStringLiteral("A1"), {}}}, o).barcodes[0], QString());
}

TEST_F(LabelArchives, PreparedLabelsStopAtTheLimit) {
    article(QStringLiteral("A1"), QStringLiteral("Vite"), QStringLiteral("VITI"));
    // Two rows of 15000 together pass the cap, so the output is cut to the cap and stoppedAtLimit
    // is set.
    const PreparedLabels p = PrepareArticleLabels(
        {{QStringLiteral("15000"), QStringLiteral("A1"), {}}, {QStringLiteral("15000"), QStringLiteral("A1"), {}}}, {});
    EXPECT_EQ(p.texts.size(), size_t(kMaxPreparedLabels));
    EXPECT_TRUE(p.stoppedAtLimit);
    // A single row of 20000 reaches the cap exactly and is not flagged, so the flag means labels
    // were dropped, not merely that the cap was reached.
    const PreparedLabels exact = PrepareArticleLabels({{QStringLiteral("20000"), QStringLiteral("A1"), {}}}, {});
    EXPECT_EQ(exact.texts.size(), size_t(kMaxPreparedLabels));
    EXPECT_FALSE(exact.stoppedAtLimit);
    // A count of 99999999999 fits in qint64 and is cut to the cap like any other count.
    const PreparedLabels huge = PrepareArticleLabels({{QStringLiteral("99999999999"), QStringLiteral("A1"), {}}}, {});
    EXPECT_EQ(huge.texts.size(), size_t(kMaxPreparedLabels));
    EXPECT_TRUE(huge.stoppedAtLimit);
}

}  // namespace
