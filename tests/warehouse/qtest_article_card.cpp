// The article card opened from its menu key and driven through its named
// controls: an article loaded by Enter and by the arrow keys, a code that is
// no article's, averages, prices by the parameters' decimals, the picture,
// the monthly statistics with the chart and their copy into the spreadsheet
// window, the chart menu's four entries, and F7 into the advanced lookup.

#include "tests/warehouse/ArticleKit.h"
#include "tests/warehouse/StockKit.h"
#include "warehouse/ArticleChart.h"
#include "warehouse/ArticleCodeField.h"
#include "warehouse/VISMAG.h"
#include "warehouse/ricercam7.h"

#include "app/PopupMenus.h"
#include "shared/Catalogue.h"
#include "shared/Foglio.h"
#include "shared/ListViews.h"
#include "shared/State.h"
#include "shared/StatusHint.h"
#include "shared/Table.h"
#include "tests/support/Adapter.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QDir>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QTest>

using testsupport::FrameAdapter;
using testsupport::TestData;

namespace {

using testsupport::Click;
// Types a whole entry into a field as a user would. It sets the focus and settles, so focus
// handling is done before the old text is cleared, then sends the keys and Return, and settles
// again so the card has loaded before the test looks at it.
void enter(QLineEdit* field, const QString& text) {
    field->setFocus();
    testsupport::Settle();
    field->clear();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
    testsupport::Settle();
}
using testsupport::SaveImage;

// Texts of labels 1 to 13 of one row of the statistics table; slot 0 is not read. From the
// expectations, 1 to 12 are the months and 13 the total: 8, 2.5 and 1 give the "12" below, because
// months show no decimals.
QStringList column(const std::array<QLabel*, 14>& labels) {
    QStringList out;
    for (int i = 1; i <= 13; ++i) out << labels[std::size_t(i)]->text();
    return out;
}
// The texts the chart's scene shows on its axes (and legend).
QStringList axisLabels(ArticleChart& chart) {
    QStringList out;
    // Every item of the scene is visited, and the text of both kinds of text item, rich and
    // simple, is kept; anything else is skipped.
    for (QGraphicsItem* item : chart.scene()->items()) {
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(item)) out << t->toPlainText();
        else if (auto* s = dynamic_cast<QGraphicsSimpleTextItem*>(item)) out << s->text();
    }
    return out;
}
// The chart's figures for months 1 to 12 of one column, turned into text with QString::number, so
// they read the C way, as "2.5" or "0.12", not as the card shows them.
QStringList chartColumn(ArticleChart* c, int col) {
    QStringList out;
    for (int m = 1; m <= 12; ++m) out << QString::number(c->data(col, m));
    return out;
}
// Thirteen texts with `at` (month: text) filled in.
QStringList with(std::initializer_list<std::pair<int, const char*>> at) {
    // Thirteen empty texts, the shape that column gives back; month m (13 for the total) is filled
    // at index m - 1.
    QStringList out(13);
    for (const auto& [i, t] : at) out[i - 1] = QString::fromUtf8(t);
    return out;
}
// Twelve "0" texts, the shape chartColumn gives for an empty chart column; month m is set at index
// m - 1.
QStringList chartWith(std::initializer_list<std::pair<int, const char*>> at) {
    QStringList out(12, QStringLiteral("0"));
    for (const auto& [m, t] : at) out[m - 1] = QLatin1String(t);
    return out;
}

}  // namespace

// Each test opens the card fresh through the menu key, on a new company year that holds articles
// A1, B2 and C3 and the picture Verde.BMP.
class ArticleCardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    std::unique_ptr<FrameAdapter> frame;

    // The card opens only through the frame's "p1" menu key. If that fails, or no VISMAG window
    // appears, the whole run stops with qFatal rather than failing a single test.
    VISMAG* openCard() {
        if (!frame->trigger(QStringLiteral("p1"))) qFatal("menu key p1");
        auto* w = qobject_cast<VISMAG*>(frame->window(QStringLiteral("VISMAG")));
        if (!w) qFatal("VISMAG did not open");
        testsupport::Settle();
        return w;
    }
    // B2 carries every progressive plus descriptive fields, so each card label gets its own text;
    // its prices on lists 1, 11 and 50 fall in the first, second and fifth label column. A1 has a
    // load value with no load quantity, a negative last price and a picture name with "../"; C3 is
    // empty. The codes A1, B2, C3 set the order the arrows step through.
    void putArticles() {
        ArticleRecord a = articletest::WithProgressives(QStringLiteral("B2"));
        a.description = QStringLiteral("Bulloni & dadi");
        a.barcode = QStringLiteral("8001");
        a.supplierArticleCode = QStringLiteral("F-B2");
        a.alternativeDescription = QStringLiteral("zincati");
        a.category = QStringLiteral("FERRAM");
        a.freeField1 = QStringLiteral("uno");
        a.freeField2 = QStringLiteral("due");
        a.unitOfMeasure = QStringLiteral("PZ");
        a.priceList[1] = 1.5;
        a.priceList[11] = 1234.5;
        a.priceList[50] = 50;
        a.imageFileName = QStringLiteral("verde.bmp");  // the file is spelt "Verde.BMP"
        articletest::Put(a);
        ArticleRecord b = articletest::Empty(QStringLiteral("A1"));
        b.loadedValue = 75;  // without a loaded quantity
        b.lastPurchasePrice = -2;
        b.priceList[1] = 9;
        b.imageFileName = QStringLiteral("../rosso.bmp");
        articletest::Put(b);
        articletest::Put(articletest::Empty(QStringLiteral("C3")));
    }

private slots:
    // ricercam7 must be registered as well, since F7 on the card opens it.
    void initTestCase() {
        windows::registerWindowClass<VISMAG>();
        windows::registerWindowClass<ricercam7>();
    }

    // The picture is written before the frame starts, under a name whose case differs from B2's
    // imageFileName.
    void init() {
        data = std::make_unique<TestData>(true);
        articletest::WritePicture(QStringLiteral("Verde.BMP"), Qt::green);
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        G.param.rb.priceDecimals = 2;
        putArticles();
    }

    void cleanup() {
        windows::unloadAll();
        QVERIFY2(frame->unexpectedMessages().isEmpty(), qPrintable(frame->unexpectedMessages().join(QLatin1Char('|'))));
        frame.reset();
        data.reset();
    }

    void anArticleFillsTheCardAndAWrongCodeKeepsIt() {
        VISMAG* w = openCard();
        QCOMPARE(w->windowTitle(), QStringLiteral("Scheda articolo del magazzino"));
        QStringList tabs;
        for (int i = 0; i < w->TabPro1->count(); ++i) tabs << w->TabPro1->tabText(i);
        QCOMPARE(tabs, (QStringList{"Parametri", "Contabile", "Listini", "Statistiche", "Grafici", "Immagine"}));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->text1));
        QCOMPARE(StatusHintText(), QStringLiteral("F5 F6 F7 ricerca facilitata"));
        QVERIFY(w->Label2->text().isEmpty());

        enter(w->text1, QStringLiteral("B2"));
        // The Parameters labels, in order: code, barcode, supplier code, description, alternative
        // description, category, the two free fields, unit of measure and VAT code.
        const QStringList parameters = {w->Label2->text(),  w->Label4->text(),  w->Label6->text(), w->Label8->text(),
                                        w->Label10->text(), w->Label24->text(), w->Label25->text(), w->Label26->text(),
                                        w->Label14->text(), w->Label20->text()};
        QCOMPARE(parameters, (QStringList{"B2", "8001", "F-B2", "Bulloni & dadi", "zincati", "FERRAM", "uno", "due",
                                          "PZ", "22"}));
        const QStringList accounts = {w->Label32->text(), w->Label33->text(), w->Label34->text(), w->Label35->text(),
                                      w->Label36->text(), w->Label37->text(), w->Label38->text(), w->Label39->text(),
                                      w->Label40->text(), w->Label48->text(), w->Label50->text(), w->Label51->text(),
                                      w->Label52->text(), w->Label53->text(), w->Label56->text(), w->Label58->text(),
                                      w->Label60->text(), w->Label63->text(), w->Label64->text()};
        // Quantities and values have two decimals and "." for thousands. 75,25 loaded over 7,5
        // gives 10,03, and 45,50 unloaded over 3 gives 15,17. The last purchase price 10.0325
        // shows as 10,03, and the dates 20240301 and 20240315 turn into day/month/year.
        QCOMPARE(accounts, (QStringList{"10,00", "7,50", "1,00", "3,00", "1,00", "14,50", "2,00", "4,00", "16,50",
                                        "5,00", "75,25", "15,00", "45,50", "10,00", "10,03", "10,03", "15,17",
                                        "01/03/2024", "15/03/2024"}));
        QCOMPARE(w->listino[1]->text(), QStringLiteral("1,50"));
        // 1234.5 shows as "1.234,50", and list 2, which has no price, shows 0,00.
        QCOMPARE(w->listino[11]->text(), QStringLiteral("1.234,50"));
        QCOMPARE(w->listino[50]->text(), QStringLiteral("50,00"));
        QCOMPARE(w->listino[2]->text(), QStringLiteral("0,00"));
        // List 11 heads the second column, list 50 ends the fifth.
        QCOMPARE(w->listino[11]->y(), w->listino[1]->y());
        QVERIFY(w->listino[11]->x() > w->listino[10]->x());
        QCOMPARE(w->listino[50]->y(), w->listino[10]->y());
        // The frame finds this same label by the control name "listino(50)".
        QCOMPARE(frame->control<QLabel>("VISMAG", "listino(50)"), w->listino[50]);
        // The picture, found whatever the case of its name.
        QVERIFY(!w->Picture1->pixmap().isNull());
        // After a load the field is emptied and keeps the focus, ready for the next code.
        QVERIFY(w->text1->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->text1));
        for (int i = 0; i < w->TabPro1->count(); ++i) {
            w->TabPro1->setCurrentIndex(i);
            SaveImage(w->window(), qPrintable(QStringLiteral("VISMAG-%1.png").arg(i)));
        }
        w->TabPro1->setCurrentIndex(0);

        // Enter on the empty field changes nothing.
        QTest::keyClick(w->text1, Qt::Key_Return);
        // Return on an empty field neither loads nor beeps.
        QCOMPARE(w->Label2->text(), QStringLiteral("B2"));
        QCOMPARE(data->platform.beeps, 0);

        // A code that is no article's: a beep, the text kept, the card unchanged.
        enter(w->text1, QStringLiteral("ZZ"));
        // The code is not in the archive: one beep and no message.
        QCOMPARE(data->platform.beeps, 1);
        QCOMPARE(w->text1->text(), QStringLiteral("ZZ"));
        QCOMPARE(w->Label2->text(), QStringLiteral("B2"));
        QCOMPARE(w->Label8->text(), QStringLiteral("Bulloni & dadi"));
        QVERIFY(data->responder.messages().empty());

        // Averages over a zero quantity, a negative last price, a picture
        // name that leaves its folder.
        enter(w->text1, QStringLiteral("A1"));
        // A1's load value of 75 with no load quantity gives an average of 0,00, as does the unload
        // average. Its last price of -2 shows 0,00, and its empty dates leave both date labels
        // blank.
        QCOMPARE(w->Label58->text(), QStringLiteral("0,00"));
        QCOMPARE(w->Label60->text(), QStringLiteral("0,00"));
        QCOMPARE(w->Label56->text(), QStringLiteral("0,00"));
        QCOMPARE(w->Label63->text(), QString());
        QCOMPARE(w->Label64->text(), QString());
        QVERIFY(w->Picture1->pixmap().isNull());
    }

    // The price labels take their decimals from G.param.rb.priceDecimals at each load: 4 gives
    // "1,5000" and "10,0325", while 1 still gives two decimals.
    void pricesFollowTheParametersDecimals() {
        VISMAG* w = openCard();
        G.param.rb.priceDecimals = 4;
        enter(w->text1, QStringLiteral("B2"));
        QCOMPARE(w->listino[1]->text(), QStringLiteral("1,5000"));
        QCOMPARE(w->Label56->text(), QStringLiteral("10,0325"));
        G.param.rb.priceDecimals = 1;
        enter(w->text1, QStringLiteral("B2"));
        QCOMPARE(w->listino[1]->text(), QStringLiteral("1,50"));
        // Above five: the price labels keep what they showed.
        G.param.rb.priceDecimals = 6;
        // The code label moves to A1, but list 1 still shows B2's 1,50 rather than A1's price of
        // 9, and Label56 keeps the 10,03 of the previous load.
        enter(w->text1, QStringLiteral("A1"));
        QCOMPARE(w->Label2->text(), QStringLiteral("A1"));
        QCOMPARE(w->listino[1]->text(), QStringLiteral("1,50"));
        QCOMPARE(w->Label56->text(), QStringLiteral("10,03"));
    }

    void theArrowsStepInCodeOrder() {
        VISMAG* w = openCard();
        // On the empty card the arrow down shows the first article.
        w->text1->setFocus();
        // Up on an empty card loads nothing and Down loads the first code. At either end the key
        // stays on the same article without a beep.
        QTest::keyClick(w->text1, Qt::Key_Up);
        QVERIFY(w->Label2->text().isEmpty());
        QTest::keyClick(w->text1, Qt::Key_Down);
        QCOMPARE(w->Label2->text(), QStringLiteral("A1"));
        QTest::keyClick(w->text1, Qt::Key_Up);
        QCOMPARE(w->Label2->text(), QStringLiteral("A1"));
        QTest::keyClick(w->text1, Qt::Key_Down);
        QCOMPARE(w->Label2->text(), QStringLiteral("B2"));
        QCOMPARE(w->Label8->text(), QStringLiteral("Bulloni & dadi"));
        QTest::keyClick(w->text1, Qt::Key_Down);
        QCOMPARE(w->Label2->text(), QStringLiteral("C3"));
        QTest::keyClick(w->text1, Qt::Key_Down);
        QCOMPARE(w->Label2->text(), QStringLiteral("C3"));
        QTest::keyClick(w->text1, Qt::Key_Up);
        QCOMPARE(w->Label2->text(), QStringLiteral("B2"));
        QCOMPARE(data->platform.beeps, 0);
        // Esc closes the card.
        QTest::keyClick(w->text1, Qt::Key_Escape);
        // Closing the card also clears the status hint it set on opening.
        testsupport::Settle();
        QVERIFY(!frame->openWindows().contains(QStringLiteral("VISMAG")));
        QCOMPARE(StatusHintText(), QString());
    }

    // The figures on the chart's axes are written the Italian way.
    void theChartsAxesShowItalianNumbers() {
        // Each case sets one value, month 3 of column 1, so the value axis scales to that height;
        // the label given is one the axis must show for it.
        const struct {
            double high;
            const char* shown;  // one label the value axis must show
        } cases[] = {{0.2, "0,200"}, {30, "30,0"}, {1500, "1.500,0"}};
        for (const auto& c : cases) {
            ArticleChart chart;
            chart.resize(600, 400);
            chart.setData(1, 3, c.high);
            chart.show();
            QVERIFY(QTest::qWaitForWindowExposed(&chart));
            QStringList labels;
            // The texts appear only once the chart is laid out, so the count is polled until more
            // than 12 are present.
            QTRY_VERIFY((labels = axisLabels(chart)).size() > 12);
            QVERIFY2(labels.contains(QString::fromUtf8(c.shown)), qPrintable(labels.join(QStringLiteral(" | "))));
            // No label may look like a C-locale decimal such as "0.2" or "30.5". "1.500,0" passes
            // because the pattern needs the text to end one or two digits after the point.
            for (const QString& l : labels)
                QVERIFY2(!QRegularExpression(QStringLiteral("^-?\\d+\\.\\d{1,2}$")).match(l).hasMatch(), qPrintable(l));
        }
    }

    void monthlySalesAndPurchasesWithTheChart() {
        using stockkit::Movement;
        using stockkit::PutMovement;
        // For B2, sc adds to sales, rc subtracts and sg counts in neither table: March gives 10 -
        // 2 = 8 pieces and 150 - 30 = 120. June's 2.5 at value 0 shows "3" with no value, and
        // November's 12345 shows as "12.345,00". Movements ca and rf make February's purchases, 4
        // - 1 = 3 pieces and 40 - 10 = 30. Movement 8 is C3's and never reaches B2's figures.
        PutMovement("00000001", Movement("sc", "B2", 10, 150, "20240305"));
        PutMovement("00000002", Movement("rc", "B2", 2, 30, "20240320"));
        PutMovement("00000003", Movement("sg", "B2", 5, 50, "20240321"));
        PutMovement("00000004", Movement("sc", "B2", 2.5, 0, "20240610"));
        PutMovement("00000005", Movement("sc", "B2", 1, 12345, "20241110"));
        PutMovement("00000006", Movement("ca", "B2", 4, 40, "20240201"));
        PutMovement("00000007", Movement("rf", "B2", 1, 10, "20240202"));
        PutMovement("00000008", Movement("sc", "C3", 99, 99, "20240305"));
        VISMAG* w = openCard();
        // Before any article is loaded, the year labels and the chart's column labels name the
        // company year 2024 and the year before it.
        QCOMPARE(w->Label66->text(), QStringLiteral("2024"));
        QCOMPARE(w->Label71->text(), QStringLiteral("2023"));
        QCOMPARE(w->VtChart1->columnLabels(), (QStringList{"2024", "2023"}));
        QCOMPARE(w->VtChart1->rowLabels().first(), QStringLiteral("Gen"));
        QCOMPARE(w->VtChart1->rowLabels().last(), QStringLiteral("Dic"));
        QVERIFY(w->Option1->isChecked());
        QVERIFY(w->Option3->isChecked());
        enter(w->text1, QStringLiteral("B2"));
        w->TabPro1->setCurrentIndex(3);
        testsupport::Settle();
        w->Option4->setChecked(true);  // values on the chart: a load shows quantities again
        Click(w->Command2);
        QCOMPARE(column(w->A1), with({{3, "8"}, {6, "3"}, {11, "1"}, {13, "12"}}));
        QCOMPARE(column(w->B1), with({{3, "120,00"}, {11, "12.345,00"}, {13, "12.465,00"}}));
        // No previous year: empty, without a word.
        QCOMPARE(column(w->A2), QStringList(13));
        QCOMPARE(column(w->B2), QStringList(13));
        QVERIFY(data->responder.messages().empty());
        QVERIFY(w->Option3->isChecked());
        // The chart keeps June's 2.5, which the table rounds to 3.
        QCOMPARE(chartColumn(w->VtChart1, 1), chartWith({{3, "8"}, {6, "2.5"}, {11, "1"}}));
        QCOMPARE(chartColumn(w->VtChart1, 2), chartWith({}));
        SaveImage(w->window(), "VISMAG-statistiche.png");

        // Values on the chart, in thousands.
        w->TabPro1->setCurrentIndex(4);
        testsupport::Settle();
        Click(w->Option4);
        // In thousands, 120 becomes 0.12 and 12345 becomes 12.345; June's zero value leaves its
        // month at 0.
        QCOMPARE(chartColumn(w->VtChart1, 1), chartWith({{3, "0.12"}, {11, "12.345"}}));
        SaveImage(w->window(), "VISMAG-grafici.png");
        Click(w->Option3);
        QCOMPARE(w->VtChart1->data(1, 3), 8.0);

        // Purchases: the table empties at once, the chart keeps the sales.
        w->TabPro1->setCurrentIndex(3);
        testsupport::Settle();
        // Choosing purchases clears the table at once, but the chart keeps the sales until the
        // next load.
        Click(w->Option2);
        QCOMPARE(column(w->A1), QStringList(13));
        QCOMPARE(w->VtChart1->data(1, 3), 8.0);
        Click(w->Command2);
        QCOMPARE(column(w->A1), with({{2, "3"}, {13, "3"}}));
        QCOMPARE(column(w->B1), with({{2, "30,00"}, {13, "30,00"}}));

        // Last year's movements of the same company.
        const ArchivePaths previous{G.DataPath, G.CompanyCode, QStringLiteral("2023")};
        // An archive for 2023 is made in the same data path and company, and filled through a
        // Table on those paths; the next load reads it for the second column.
        QCOMPARE(CreateArchive(QStringLiteral("mm"), previous.archive(QStringLiteral("mm"))), qint16(vmx::Ok));
        {
            Table<StockMovementRecord> mm("mm", previous);
            QCOMPARE(mm.open(), qint16(vmx::Ok));
            mm.put(QStringLiteral("00000001"), Movement("ca", "B2", 7, 1400, "20230910"), vmx::Add);
            mm.flush();
        }
        // A September purchase of 7 for 1400 fills the previous year's table column and chart
        // column 2.
        Click(w->Command2);
        QCOMPARE(column(w->A2), with({{9, "7"}, {13, "7"}}));
        QCOMPARE(column(w->B2), with({{9, "1.400,00"}, {13, "1.400,00"}}));
        QCOMPARE(w->VtChart1->data(2, 9), 7.0);

        // Another article: the table, the chart and the figures behind them go.
        enter(w->text1, QStringLiteral("C3"));
        QCOMPARE(column(w->A1), QStringList(13));
        QCOMPARE(column(w->B2), QStringList(13));
        QCOMPARE(chartColumn(w->VtChart1, 1), chartWith({}));
        QCOMPARE(chartColumn(w->VtChart1, 2), chartWith({}));
        w->TabPro1->setCurrentIndex(4);
        testsupport::Settle();
        // Switching to values after the change of article still gives an empty column 2, so none
        // of B2's figures is left behind.
        Click(w->Option4);
        QCOMPARE(chartColumn(w->VtChart1, 2), chartWith({}));
    }

    // A copy with no article loaded writes the purchases heading, the month names from row 5
    // (January) to row 16 (December), and no figures.
    void theCopyFillsTheSpreadsheet() {
        using stockkit::Movement;
        stockkit::PutMovement("00000001", Movement("sc", "B2", 1234, 5678.9, "20240305"));
        VISMAG* w = openCard();
        // Before any load: headings and month names, the figures empty.
        w->TabPro1->setCurrentIndex(3);
        testsupport::Settle();
        Click(w->Option2);
        Click(w->Command5);
        // The heading ends in two blanks, with no code or description after them.
        QCOMPARE(SpreadsheetText(1, 1), QStringLiteral("Acquistato:  "));
        QCOMPARE(SpreadsheetText(5, 2), QString());
        QCOMPARE(SpreadsheetText(16, 1), QStringLiteral("Dicembre"));

        enter(w->text1, QStringLiteral("B2"));
        w->TabPro1->setCurrentIndex(3);
        testsupport::Settle();
        Click(w->Option1);
        Click(w->Command2);
        Click(w->Command5);
        Foglio* f = LoadedSpreadsheetWindow();
        QVERIFY(f);
        QVERIFY(SpreadsheetWindowVisible());
        sheet::SheetView* s = f->F1Book1;
        // With sales loaded, the title holds the code and description; the years head columns 2
        // and 4, each over a quantity column and a value column.
        QCOMPARE(s->text(1, 1), QStringLiteral("Venduto: B2 Bulloni & dadi"));
        QCOMPARE(s->text(3, 2), QStringLiteral("2024"));
        QCOMPARE(s->text(3, 4), QStringLiteral("2023"));
        QCOMPARE((QStringList{s->text(4, 2), s->text(4, 3), s->text(4, 4), s->text(4, 5)}),
                 (QStringList{"Quantità", "Valore", "Quantità", "Valore"}));
        QCOMPARE(s->text(5, 1), QStringLiteral("Gennaio"));
        // March is row 7. Quantities show whole with thousands dots, and values with two decimals.
        // Row 17 is the total row, with no label in column 1.
        QCOMPARE(s->text(7, 2), QStringLiteral("1.234"));
        QCOMPARE(s->text(7, 3), QStringLiteral("5.678,90"));
        QCOMPARE(s->text(17, 1), QString());
        QCOMPARE(s->text(17, 2), QStringLiteral("1.234"));
        QCOMPARE(s->text(17, 3), QStringLiteral("5.678,90"));
        const sheet::Sheet& sh = s->sheet();
        // Only the total row has a top border across the four figure columns, and the figure cells
        // use the number format "#.##0,00".
        for (int c = 2; c <= 5; ++c) {
            QCOMPARE(sh.style(17, c).border[sheet::SideTop], 2);
            QCOMPARE(sh.style(16, c).border[sheet::SideTop], 0);
            QCOMPARE(sh.style(5, c).numberFormat, QStringLiteral("#.##0,00"));
            QCOMPARE(sh.style(20, c).hAlign, 4);
            QCOMPARE(sh.style(4, c).hAlign, 3);
        }
        QCOMPARE(sh.style(3, 2).hAlign, 7);
        QCOMPARE(sh.style(3, 5).hAlign, 7);
        // After the copy, the sheet's active cell is row 2, column 1.
        int r = 0, c = 0;
        s->activeCell(r, c);
        QCOMPARE(r, 2);
        QCOMPARE(c, 1);

        // To the outside spreadsheet program: hidden while filled, handed over.
        windows::unloadAll();
        w = openCard();
        enter(w->text1, QStringLiteral("B2"));
        // With the outside program set in the parameters, the copy starts that program once, with
        // a file named Foglio1.XLS among its arguments, and leaves the built-in spreadsheet window
        // hidden.
        G.param.rb.useExcel = 1.0;
        G.param.rb.excelProgramPath = QStringLiteral("/opt/fogli/calcolo");
        Click(w->Command5);
        QCOMPARE(int(data->platform.started.size()), 1);
        QCOMPARE(data->platform.started[0].program, QStringLiteral("/opt/fogli/calcolo"));
        QVERIFY(data->platform.started[0].arguments.join(' ').contains(QStringLiteral("Foglio1.XLS")));
        QVERIFY(!SpreadsheetWindowVisible());
    }

    // pop2b switches the card's chart to type 3 and pop2a back to type 1; pop2c puts an image on
    // the cleared clipboard, and pop2d sends one print of a single page.
    void theChartMenuActsOnTheCardsChart() {
        VISMAG* w = openCard();
        w->TabPro1->setCurrentIndex(4);
        // The popup items act on the active window, so the card's MDI subwindow is made active
        // before they are dispatched.
        if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->mdiArea()->setActiveSubWindow(sub);
        testsupport::Settle();
        QCOMPARE(w->VtChart1->chartType(), 1);
        app::DispatchPopupItem(QStringLiteral("pop2b"));
        QCOMPARE(w->VtChart1->chartType(), 3);
        app::DispatchPopupItem(QStringLiteral("pop2a"));
        QCOMPARE(w->VtChart1->chartType(), 1);
        QApplication::clipboard()->clear();
        app::DispatchPopupItem(QStringLiteral("pop2c"));
        QVERIFY(!QApplication::clipboard()->image().isNull());
        app::DispatchPopupItem(QStringLiteral("pop2d"));
        QCOMPARE(int(data->platform.prints.size()), 1);
        QCOMPARE(data->platform.prints[0].pages, 1);
    }

    // The handler searches "dadi", which only B2's description holds, and chooses that row; the
    // card then loads B2 and empties its field. The "x" typed before F7 does not reach the
    // lookup's field.
    void f7FindsAnArticleForTheCard() {
        VISMAG* w = openCard();
        frame->onModal(QStringLiteral("ricercam7"), [](QWidget* d) {
            auto* lookup = qobject_cast<ricercam7*>(d);
            QVERIFY(lookup);
            QVERIFY(lookup->text1->text().isEmpty());  // the field's text is not handed over
            QTest::keyClicks(lookup->text1, QStringLiteral("dadi"));
            QTest::keyClick(lookup->text1, Qt::Key_Return);
            QCOMPARE(lookup->XPLV1->rowCount(), 1);
            lookup->XPLV1->setCurrentRow(0);
            QTest::keyClick(lookup->XPLV1, Qt::Key_Return);
        });
        w->text1->setFocus();
        QTest::keyClicks(w->text1, QStringLiteral("x"));
        QTest::keyClick(w->text1, Qt::Key_F7);
        testsupport::Settle();
        // The lookup is the only window shown modally.
        QCOMPARE(frame->modalShown(), QStringList{QStringLiteral("ricercam7")});
        QCOMPARE(w->Label2->text(), QStringLiteral("B2"));
        QVERIFY(w->text1->text().isEmpty());

        // Left with Esc: the card keeps its article.
        frame->onModal(QStringLiteral("ricercam7"), [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
        QTest::keyClick(w->text1, Qt::Key_F7);
        testsupport::Settle();
        QCOMPARE(w->Label2->text(), QStringLiteral("B2"));
        // Leaving the lookup without a choice gives no beep either.
        QCOMPARE(data->platform.beeps, 0);
    }
};

TAVRO_QTEST_PLAIN_MAIN(ArticleCardTest)
#include "qtest_article_card.moc"
