// The document printer: the refusals, totals and VAT summary, number and date
// per type, and the composed pages of both kinds of layout.
#include "layouts/DocumentPrinting.h"
#include "layouts/FieldValues.h"
#include "tests/layouts/LayoutsKit.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace layouts;
using namespace layoutskit;

namespace documentprintingtest {

// Each test gets fresh TestData with a stored company; a message with no answer queued fails the
// test unless the test replaces the handler.
class DocumentPrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>(true);
        storeCompany(QStringLiteral("Rossi s.r.l."));
        data->responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        };
    }
    // Builds a request for a document type and key, leaving every other member at its default.
    DocumentPrintRequest request(const QString& type, const QString& key) {
        DocumentPrintRequest r;
        r.documentType = type;
        r.documentKey = key;
        return r;
    }
    std::unique_ptr<testsupport::TestData> data;
};

// Collects the texts of a page's table cells in item order, dropping empty ones and every item
// that is not a cell.
QStringList texts(const print::PrintPage& page) {
    QStringList out;
    for (const auto& item : page.items)
        if (const auto* c = std::get_if<print::TableCell>(&item))
            if (!c->text.isEmpty()) out << c->text;
    return out;
}

// Each step removes one reason for refusal, so they come in order: no assignment, assigned layout
// not stored, the document's party not stored.
TEST_F(DocumentPrintingTest, TheRefusalsEachSayWhyAndPrintNothing) {
    store("xx", QStringLiteral("00000001"), documentWithRows(1, QStringLiteral("00099")));
    DocumentPrintContext ctx;
    LoadedLayout layout;

    // One answer is queued before each message so none reaches onUnexpected.
    data->responder.answer(1);
    EXPECT_EQ(PrepareDocumentPrint(request(QStringLiteral("fa"), QStringLiteral("00000001")), ctx, layout),
              PrintOutcome::NoLayoutAssigned);
    assign(QStringLiteral("fa"), QStringLiteral("tipo 1 - Fattura"));
    data->responder.answer(1);
    EXPECT_EQ(PrepareDocumentPrint(request(QStringLiteral("fa"), QStringLiteral("00000001")), ctx, layout),
              PrintOutcome::LayoutMissing);
    store("modulo", QStringLiteral("Fattura"), gridLayout(5));
    data->responder.answer(1);
    EXPECT_EQ(PrepareDocumentPrint(request(QStringLiteral("fa"), QStringLiteral("00000001")), ctx, layout),
              PrintOutcome::PartyMissing);
    // With layoutChoiceBypass set the assignment is not used, so the request is refused as having
    // no layout even though fa is assigned.
    DocumentPrintRequest bypass = request(QStringLiteral("fa"), QStringLiteral("00000001"));
    bypass.layoutChoiceBypass = true;
    data->responder.answer(1);
    EXPECT_EQ(PrepareDocumentPrint(bypass, ctx, layout), PrintOutcome::NoLayoutAssigned);

    const auto& m = data->responder.messages();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].text, QStringLiteral("Il modulo di stampa non è stato selezionato nella scelta moduli di stampa."));
    EXPECT_EQ(m[0].buttons, 48);
    EXPECT_EQ(m[1].text, QStringLiteral("Il modulo di stampa non è registrato"));
    EXPECT_EQ(m[2].text, QStringLiteral("Non è stato trovato nel piano dei conti il nominativo corrispondente"));
    EXPECT_EQ(m[2].title, QStringLiteral("Errore"));
    EXPECT_EQ(m[3].text, m[0].text);
    EXPECT_EQ(data->platform.beeps, 8);  // the beep before each message and the message window's own

    // With the party stored the same request composes, using the type 1 layout and the party's
    // name.
    storeParty(QStringLiteral("00099"), QStringLiteral("Bianchi"));
    EXPECT_EQ(PrepareDocumentPrint(request(QStringLiteral("fa"), QStringLiteral("00000001")), ctx, layout),
              PrintOutcome::Composed);
    EXPECT_EQ(layout.type, 1);
    EXPECT_EQ(ctx.party.accountName, QStringLiteral("Bianchi"));
}

TEST_F(DocumentPrintingTest, ADocumentThatCannotBeReadIsReported) {
    // Key 00000077 was never stored; any message shown is accepted, and only that some message
    // appears is checked.
    data->responder.onUnexpected = [](const auto&) {};
    DocumentPrintContext ctx;
    LoadedLayout layout;
    EXPECT_EQ(PrepareDocumentPrint(request(QStringLiteral("fa"), QStringLiteral("00000077")), ctx, layout),
              PrintOutcome::DocumentUnreadable);
    EXPECT_FALSE(data->responder.messages().empty());
}

TEST(DocumentTotals, TotalsSummaryNumberAndDate) {
    DocumentPrintContext ctx;
    DocumentRecord& d = ctx.document;
    // Taxable in seven buckets; bucket 3 is VAT-free.
    const int buckets[] = {2, 3, 5, 9, 11, 12, 20};
    // Bucket 3 (rate 0) goes to the exempt total; the other six give 6 × 100 = 600 taxable and 6 ×
    // 22 = 132 VAT.
    for (int k : buckets) {
        d.bucketVatCode[size_t(k)] = QStringLiteral("c%1").arg(k);
        d.bucketRate[size_t(k)] = k == 3 ? 0 : 22;
        d.bucketTaxable[size_t(k)] = 100;
        d.bucketVat[size_t(k)] = k == 3 ? 0 : 22;
    }
    d.withholdingAmount = 10;
    d.grossTotal = 10.01;
    d.cashDiscountPercent = 3;
    d.slotNumber[6] = QStringLiteral("2024000123");
    d.slotDate[6] = QStringLiteral("20240305");
    d.slotNumber[4] = QStringLiteral("0000123");
    ctx.printDocumentType = QStringLiteral("fa");
    QStringList looked;
    PrepareDocumentTotals(ctx, [&](const QString& code, int position) {
        looked << QStringLiteral("%1@%2").arg(code).arg(position);
        return QStringLiteral("desc ") + code;
    });
    EXPECT_DOUBLE_EQ(ctx.printTaxableTotal, 600);
    EXPECT_DOUBLE_EQ(ctx.printExemptTotal, 100);
    EXPECT_DOUBLE_EQ(ctx.printVatTotal, 132);
    // 600 + 100 + 132, less the 10 withheld, gives 822.
    EXPECT_DOUBLE_EQ(ctx.printTotalDue, 822);
    // 3% of 10.01 is 0.3003; 10.01 − 0.3003 = 9.7097, cut to 9.70.
    EXPECT_NEAR(ctx.printCashDiscount, 0.3003, 1e-12);
    EXPECT_DOUBLE_EQ(ctx.printNetAfterCashDiscount, 9.70);
    const char* expectedSlots[] = {"", "c2", "c3", "c5", "c9", "c11"};
    // Only five summary slots: buckets 2, 3, 5, 9 and 11 fill them in order and 12 and 20 are left
    // out; the lookup runs once per filled slot and supplies its description.
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(ctx.vatSummary[size_t(s)].code, QLatin1String(expectedSlots[s])) << s;
    EXPECT_EQ(ctx.vatSummary[2].description, QStringLiteral("desc c3"));
    EXPECT_EQ(looked.size(), 5);
    EXPECT_EQ(looked.first(), QStringLiteral("c2@1503"));
    // An invoice reads slot 6: "2024000123" keeps its last five digits and "20240305" becomes
    // day/month/year; slot 4 is not read for this type.
    EXPECT_EQ(ctx.printDocumentNumber, QStringLiteral("00123"));
    EXPECT_EQ(ctx.printDocumentDate, QStringLiteral("05/03/2024"));

    // Negative totals: the net after cash discount is cut downward.
    d.grossTotal = -10.01;
    PrepareDocumentTotals(ctx, {});
    // −10.01 + 0.3003 = −9.7097, cut downward to −9.71.
    EXPECT_DOUBLE_EQ(ctx.printNetAfterCashDiscount, -9.71);

    // No VAT: one slot with the document's code and the taxable total.
    d.noVatFlag = 1;
    d.noVatCode = QStringLiteral("E15");
    looked.clear();
    PrepareDocumentTotals(ctx, [&](const QString& code, int position) {
        looked << QStringLiteral("%1@%2").arg(code).arg(position);
        return QString();
    });
    // With the no-VAT flag the VAT total drops to 0 and the lookup runs once, for the document's
    // own code.
    EXPECT_EQ(ctx.printVatTotal, 0);
    EXPECT_EQ(ctx.vatSummary[1].code, QStringLiteral("E15"));
    EXPECT_DOUBLE_EQ(ctx.vatSummary[1].taxable, 600);
    EXPECT_EQ(ctx.vatSummary[2].code, QString());
    EXPECT_EQ(looked, QStringList{QStringLiteral("E15@1504")});
}

// Each type reads its own slot; fv, fa, nc and rr keep only the last five characters of the
// number.
TEST(DocumentTotals, NumberAndDateByType) {
    const struct {
        const char* type;
        int slot;
        bool lastFive;
    } cases[] = {{"of", 1, false}, {"co", 2, false}, {"bp", 3, false}, {"bv", 4, false}, {"fp", 5, false},
                 {"fv", 6, true},  {"fa", 6, true},  {"br", 7, false}, {"bb", 8, false}, {"nc", 9, true},
                 {"or", 10, false}, {"bc", 11, false}, {"rr", 12, true}};
    for (const auto& c : cases) {
        DocumentPrintContext ctx;
        for (int s = 1; s <= 12; ++s) {
            // Slot 6, for example, holds "9900006" and "20240106"; as fa that gives "00006" and
            // "06/01/2024".
            ctx.document.slotNumber[size_t(s)] = QStringLiteral("99%1").arg(s, 5, 10, QLatin1Char('0'));
            ctx.document.slotDate[size_t(s)] = QStringLiteral("202401%1").arg(s, 2, 10, QLatin1Char('0'));
        }
        ctx.printDocumentType = QLatin1String(c.type);
        PrepareDocumentTotals(ctx, {});
        const QString number = QStringLiteral("99%1").arg(c.slot, 5, 10, QLatin1Char('0'));
        EXPECT_EQ(ctx.printDocumentNumber, c.lastFive ? number.right(5) : number) << c.type;
        EXPECT_EQ(ctx.printDocumentDate, QStringLiteral("%1/01/2024").arg(c.slot, 2, 10, QLatin1Char('0'))) << c.type;
    }
    DocumentPrintContext other;
    // An unknown type reads no slot: the number is "0" and the date only its slashes.
    other.printDocumentType = QStringLiteral("zz");
    PrepareDocumentTotals(other, {});
    EXPECT_EQ(other.printDocumentNumber, QStringLiteral("0"));
    EXPECT_EQ(other.printDocumentDate, QStringLiteral("//"));
}

TEST(GridPages, HeaderEachPageFillingAndFooterOnce) {
    DocumentPrintContext ctx;
    ctx.printDocumentType = QStringLiteral("fa");
    ctx.printDocumentNumber = QStringLiteral("00012");
    ctx.document = documentWithRows(0);
    // Rows: A1, *, A2, **, A3 … an invoice leaves "*" out.
    const char* codes[] = {"A1", "*", "A2", "**", "A3", "A4"};
    for (int r = 1; r <= 6; ++r) {
        ctx.document.rowCode[size_t(r)] = QLatin1String(codes[r - 1]);
        ctx.document.rowDescription[size_t(r)] = QStringLiteral("Riga %1").arg(r);
        ctx.document.rowQuantity[size_t(r)] = r;
    }
    ctx.document.grossTotal = 1234.5;
    QStringList read;
    const ArticleReader articles = [&](const QString& code, ArticleRecord& a) {
        read << code;
        a = ArticleRecord{};
        return true;
    };
    // Three centre rows per page and 70 columns, so the extra codes still fit on the centre line.
    Type1Layout layout = gridLayout(3);
    layout.columns = 70;
    // [057] and [172] each take the blank after them; "[999]" is no code.
    layout.centreLine += QStringLiteral(" [172] [999]");
    // The "*" row is dropped on an invoice, leaving five rows: three on page one, then two plus
    // one filling line on page two, where the footer follows.
    const auto pages = ComposeGridPages(ctx, layout, articles);
    ASSERT_EQ(pages.size(), 2u);
    // The last column is a running quantity sum that skips the "**" row: 1, 4, then 4 again beside
    // its own 4, then 9 and 15; that row prints with an empty code.
    auto row = [](const QString& code, const QString& desc, int qty, int total) {
        return code.leftJustified(13) + QLatin1Char(' ') + desc.leftJustified(30) + QLatin1Char(' ') +
               QString::number(qty).rightJustified(6) + QString::number(total).rightJustified(6) +
               QStringLiteral("999]");
    };
    const QString rule(60, QLatin1Char('-'));
    EXPECT_EQ(pages[0], QStringList({QStringLiteral("DOC 12    PAG  1   "), rule, row("A1", "Riga 1", 1, 1),
                                     row("A2", "Riga 3", 3, 4), row("", "Riga 4", 4, 4)}));
    EXPECT_EQ(pages[1], QStringList({QStringLiteral("DOC 12    PAG  2   "), rule, row("A3", "Riga 5", 5, 9),
                                     row("A4", "Riga 6", 6, 15), QString(), QStringLiteral("TOTALE       1.234,50")}));
    // Articles are read only for coded rows; the "*" and "**" rows make no lookup.
    EXPECT_EQ(read, QStringList({"A1", "A2", "A3", "A4"}));

    // An offer prints the "*" row too; no rows: header, filling, footer on one page.
    ctx.printDocumentType = QStringLiteral("of");
    // An offer keeps the "*" row, so page one is header, rule and three rows.
    EXPECT_EQ(ComposeGridPages(ctx, layout, articles)[0].size(), 5);
    ctx.document = documentWithRows(0);
    const auto empty = ComposeGridPages(ctx, layout, articles);
    ASSERT_EQ(empty.size(), 1u);
    // With no rows one page holds header and rule, three filling lines and the footer.
    EXPECT_EQ(empty[0].size(), 2 + 3 + 1);
}

TEST(GridPages, FullLastPageEndsWithTheFooterAndNoExtraPage) {
    DocumentPrintContext ctx;
    ctx.printDocumentType = QStringLiteral("fa");
    // Ten rows fill gridLayout(10) exactly and the "*" row 11 is dropped, so the footer ends the
    // page and no page is added.
    ctx.document = documentWithRows(10);
    ctx.document.rowCode[11] = QStringLiteral("*");
    const auto pages = ComposeGridPages(ctx, gridLayout(10), {});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].size(), 2 + 10 + 1);
    ctx.document = documentWithRows(11);
    // An eleventh row spills onto page two: row 11, then nine filling lines, the first of them
    // empty at index 3, then the footer.
    const auto two = ComposeGridPages(ctx, gridLayout(10), {});
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].size(), 2 + 10 + 1);
    EXPECT_TRUE(two[1][3].isEmpty());
}

TEST(PositionedPages, HeadTailTableAcrossPagesLinesAndPictures) {
    QTemporaryDir pictures;
    // A real 20×20 image, so the bare name resolves to an existing file inside the folder.
    QImage(20, 20, QImage::Format_RGB32).save(pictures.filePath(QStringLiteral("logo.png")));
    DocumentPrintContext ctx;
    ctx.printDocumentType = QStringLiteral("fa");
    ctx.company.companyName = QStringLiteral("Rossi s.r.l.");
    ctx.document = documentWithRows(5);
    // Row 2 is "*", so on an invoice its table row is left empty rather than removed.
    ctx.document.rowCode[2] = QStringLiteral("*");
    Type2Layout l;
    l.header.centralRowCount = 3;
    l.header.centralColumnCount = 2;
    l.header.centralLeft = 1;
    l.header.centralTop = 10;
    l.header.centralBorders = QStringLiteral("Tutti");
    auto box = [](int part, const QString& text, const QString& code = QString()) {
        Type2LayoutField f;
        f.elementKind = 1;
        f.pagePart = qint16(part);
        f.left = 2.5;
        f.top = 1.25;
        f.width = 5;
        f.contentKind = code.isEmpty() ? 2 : 1;
        f.fixedText = text;
        f.fieldCode = code;
        f.borders = QStringLiteral("Tutti");
        f.alignment = QStringLiteral("Destra");
        f.backColour = 0xFFFFFF;
        return f;
    };
    l.elements.push_back(box(1, QStringLiteral("Testa")));
    l.elements.push_back(box(1, QString(), QStringLiteral("[010]")));
    l.elements.push_back(box(2, QStringLiteral("Coda")));
    l.elements.push_back(box(2, QString(), QStringLiteral("[193]")));
    Type2LayoutField picture = box(1, QStringLiteral("Logo"));
    picture.pictureShown = 1;
    picture.pictureFile = QStringLiteral("logo.png");
    l.elements.push_back(picture);
    Type2LayoutField outside = box(1, QStringLiteral("Fuori"));
    outside.pictureShown = 1;
    outside.pictureFile = QStringLiteral("../logo.png");
    l.elements.push_back(outside);
    Type2LayoutField line;
    line.elementKind = 2;
    line.pagePart = 1;
    line.lineX1 = 1;
    line.lineX2 = 20;
    line.lineY1 = line.lineY2 = 9;
    line.lineThickness = 0.5;
    l.elements.push_back(line);
    Type2LayoutRow c1, c2;
    c1.columnWidth = 3;
    c1.contentKind = 1;
    c1.fieldCode = QStringLiteral("[045]");
    c2.columnWidth = 4;
    c2.contentKind = 1;
    c2.fieldCode = QStringLiteral("[048]");
    l.columns = {c1, c2};

    PositionedSettings settings;
    settings.pictureFolder = pictures.path();
    // Three table rows per page over five document rows gives two pages: A1, the empty "*" row,
    // A3; then A4, A5 and an empty row.
    const auto pages = ComposePositionedPages(ctx, l, {}, settings);
    ASSERT_EQ(pages.size(), 2u);
    // [010] gives 1 and 2 on the two pages, the pagePart 2 fields "Coda" and [193] come only on
    // the last, and a refused picture still keeps its text.
    EXPECT_EQ(texts(pages[0]), QStringList({"Testa", "1", "Logo", "Fuori", "A1", "Riga 1", "A3", "Riga 3"}));
    EXPECT_EQ(texts(pages[1]),
              QStringList({"Testa", "2", "Logo", "Fuori", "A4", "Riga 4", "A5", "Riga 5", "Coda", "4,00"}));
    // The cells: position to one decimal, the picture only by a bare name.
    const auto* first = std::get_if<print::TableCell>(&pages[0].items[0]);
    ASSERT_NE(first, nullptr);
    // Left 2.5 cm is converted at 1440 per 2.54 cm; top 1.25 is first rounded to 1.3.
    EXPECT_NEAR(first->x, 2.5 * 1440 / 2.54, 1e-6);
    EXPECT_NEAR(first->y, 1.3 * 1440 / 2.54, 1e-6);
    EXPECT_EQ(first->height, 0);
    EXPECT_EQ(first->align, print::CellAlign::Right);
    const auto* logo = std::get_if<print::TableCell>(&pages[0].items[2]);
    EXPECT_EQ(logo->picturePath, QDir(pictures.path()).filePath(QStringLiteral("logo.png")));
    const auto* refused = std::get_if<print::TableCell>(&pages[0].items[3]);
    EXPECT_TRUE(refused->picturePath.isEmpty());
    // Table: 3 rows x 2 columns on each page, the "*" row left empty on an invoice.
    int cells = 0, lines = 0;
    for (const auto& item : pages[0].items) {
        if (std::holds_alternative<print::RuledLine>(item)) {
            ++lines;
            // A line thickness of 0.5 is converted at 1440 per 25.4.
            EXPECT_NEAR(std::get<print::RuledLine>(item).penWidth, 0.5 * 1440 / 25.4, 1e-6);
        }
        if (const auto* c = std::get_if<print::TableCell>(&item); c && c->borders == print::BorderAll) ++cells;
    }
    // Four bordered boxes on page one plus 3 × 2 table cells; the line element gives one ruled
    // line.
    EXPECT_EQ(cells, 4 + 6);
    EXPECT_EQ(lines, 1);
}

TEST(LayoutPictures, OnlyABareNameInsideTheFolder) {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("a.png")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(LayoutPicturePath(dir.path(), QStringLiteral("a.png")), dir.filePath(QStringLiteral("a.png")));
    // A subfolder, a parent, an absolute or drive path, an empty name and a file not in the folder
    // all give an empty path.
    for (const char* bad : {"../a.png", "/etc/passwd", "sub/a.png", "sub\\a.png", "..", "C:a.png", "", "b.png"})
        EXPECT_TRUE(LayoutPicturePath(dir.path(), QLatin1String(bad)).isEmpty()) << bad;
}

}  // namespace documentprintingtest
