// The article report windows opened from their menu keys and driven through
// their named controls: the inventory with a valuation and its filters, the
// stock at a date refused until its date is valid, the articles below minimum
// stock, the parametric listing printed and poured into the spreadsheet, the
// movements into the spreadsheet, the party names completed as typed; each
// read back as the pages the preview holds or the cells the sheet holds.

#include "shared/ANTEP.h"
#include "shared/EntryFields.h"
#include "shared/Foglio.h"
#include "shared/State.h"
#include "shared/print/PrintDocument.h"
#include "shared/spreadsheet/Workbook.h"
#include "tests/assets/AssetWindowKit.h"
#include "tests/support/Waits.h"
#include "warehouse/reports/SITMAG.h"
#include "warehouse/reports/STAINV.h"
#include "warehouse/reports/STAMOVM.h"
#include "warehouse/reports/STAMOVM2.h"
#include "warehouse/reports/STAPARM.h"
#include "warehouse/reports/STAXCLI.h"
#include "warehouse/reports/STAXper.h"
#include "warehouse/reports/STAQXART.h"
#include "warehouse/reports/STASCOR.h"
#include "warehouse/reports/STVXART.h"
#include "warehouse/reports/STVXclix.h"
#include "warehouse/reports/STAQXFOR.h"
#include "tests/warehouse/StockKit.h"
#include "warehouse/ArticleCodeField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QChar>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

using namespace assettest;
using namespace stockkit;

namespace {

// Reads every page of the preview window's document as its lines. A window not loaded gives an
// empty list, which tests take as nothing composed. A print sent straight to the printer still
// leaves its pages here, as the inventory test reads them after such a print.
QList<QStringList> printedPages() {
    QList<QStringList> pages;
    if (!PreviewWindowLoaded()) return pages;
    const print::PrintDocument& doc = PreviewWindow().document();
    for (int i = 0; i < doc.pageCount(); ++i) pages << doc.pageLines(i);
    return pages;
}

// The cells of the sheet the spreadsheet window holds.
const sheet::Sheet& shownSheet() {
    // QFatal ends the whole run rather than failing one test, since a reference has to be
    // returned.
    Foglio* f = LoadedSpreadsheetWindow();
    if (!f) qFatal("no spreadsheet window");
    return f->F1Book1->sheet();
}

// A row of a sheet as its texts, a number shown in the general form.
QStringList rowOf(const sheet::Sheet& sh, int row, int columns) {
    // Columns count from 1. A missing or empty cell reads "(empty)", and a number reads "#"
    // followed by QString::number's default form, so 12.5 gives "#12.5" and 10 gives "#10".
    QStringList out;
    for (int c = 1; c <= columns; ++c) {
        const sheet::Cell* cell = sh.cell(row, c);
        if (!cell || cell->kind == sheet::Kind::Empty) out << QStringLiteral("(empty)");
        else if (cell->kind == sheet::Kind::Number) out << QStringLiteral("#") + QString::number(cell->number);
        else out << cell->text;
    }
    return out;
}

// The preview the next click shows is read and closed once it shows, as
// the operator closes it; `shown` gets its name.
void closePreviewWhenShown(QString* shown, QList<QStringList>* pages) {
    // Registered before the click that opens the preview; the name and pages are taken while the
    // preview is still shown, then it is closed.
    testsupport::WhenModalShown([shown, pages](QWidget* modal) {
        *shown = modal->objectName();
        *pages = printedPages();
        modal->close();
    });
}

// Ticks a box as the operator does, on its square.
void tick(QCheckBox* box) {
    // The point 6,9 lies on the box's square rather than its caption. A second tick unticks, as
    // the parametric test does with box 29.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 9));
    assettest::settle();
}

// Skips the first five lines, the heading, then takes the first 13 characters, trimmed, of each
// line up to the first line starting with the rule character. The totals below the rule are
// therefore left out.
QStringList codesOf(const QStringList& page) {
    QStringList codes;
    for (qsizetype i = 5; i < page.size(); ++i) {
        if (page.at(i).startsWith(QChar(0x00AF))) break;
        codes << page.at(i).left(13).trimmed();
    }
    return codes;
}

}  // namespace

// Init starts the program and stores the two articles and the movement each test begins with.
// Cleanup switches off the outside spreadsheet program and name completion that some tests switch
// on, then stops the program.
class ArticleReportWindowsTest : public AssetWindowTest {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Registered once for the whole run, before any test opens them by menu key.
        windows::registerWindowClass<STAINV>();
        windows::registerWindowClass<SITMAG>();
        windows::registerWindowClass<STASCOR>();
        windows::registerWindowClass<STVXART>();
        windows::registerWindowClass<STAQXART>();
        windows::registerWindowClass<STVXclix>();
        windows::registerWindowClass<STAQXFOR>();
        windows::registerWindowClass<STAMOVM>();
        windows::registerWindowClass<STAXCLI>();
        windows::registerWindowClass<STAXper>();
        windows::registerWindowClass<STAPARM>();
        windows::registerWindowClass<STAMOVM2>();
    }
    void init() {
        startProgram();
        // A1 holds 10 with a last purchase price of 2 in category VITI, and B2 holds 1 in DADI.
        // The unload of 4 of A1 on 15/03/2024 takes A1 to 6 from that date, as the stock-at-date
        // test reads.
        ArticleRecord a = PutArticle(QStringLiteral("A1"), 10);
        a.lastPurchasePrice = 2;
        a.category = QStringLiteral("VITI");
        Put("ma", a.articleCode, a);
        a = PutArticle(QStringLiteral("B2"), 1);  // minimum 3: two missing
        a.category = QStringLiteral("DADI");
        Put("ma", a.articleCode, a);
        PutMovement(QStringLiteral("00000001"), Movement("sc", QStringLiteral("A1"), 4, 0, "20240315"));
        // Sixty lines a page for every report here.
        G.PrintLinesPerPage = 60;
    }
    void cleanup() {
        // Reset so the next test starts with the sheet window and without completion.
        G.param.rb.useExcel = 0;
        G.param.rb.nameCompletionOn = 0;
        stopProgram();
    }

    // "Solo con esistenza > 0" shows whole in both windows that carry it.
    void theStockBoxCaptionShowsWhole() {
        // Each case pairs a menu key with its window and the box. The caption must fit the box's
        // width, and the box must end inside its parent.
        const struct {
            const char* key;
            const char* window;
            const char* box;
        } cases[] = {{"p17", "STAINV", "Check2"}, {"p14", "STAPARM", "Check20"}};
        for (const auto& c : cases) {
            open(c.key, c.window);
            auto* box = control<QCheckBox>(c.window, c.box);
            QCOMPARE(box->text(), QStringLiteral("Solo con esistenza > 0"));
            QVERIFY2(box->sizeHint().width() <= box->width(),
                     qPrintable(QStringLiteral("%1: %2 > %3").arg(QLatin1String(c.window)).arg(box->sizeHint().width())
                                    .arg(box->width())));
            // And the window holds the box.
            QVERIFY(box->geometry().right() < box->parentWidget()->width());
        }
    }

    void inventoryWithValuationAndFilter() {
        open("p17", "STAINV");
        // The inventory opens with Option1 and the stock box checked.
        QVERIFY(control<QRadioButton>("STAINV", "Option1")->isChecked());
        QVERIFY(control<QCheckBox>("STAINV", "Check2")->isChecked());
        // The lower-case "viti" still selects A1 of category VITI, so the category is matched
        // regardless of case.
        type(control<QLineEdit>("STAINV", "text2"), QStringLiteral("viti"));
        click(control<QPushButton>("STAINV", "command1"));
        QList<QStringList> pages = printedPages();
        QCOMPARE(pages.size(), 1);
        QCOMPARE(codesOf(pages[0]), QStringList{QStringLiteral("A1")});
        // 20,00 agrees with A1's 10 at its last purchase price of 2.
        QVERIFY(pages[0].last().endsWith(QStringLiteral("20,00")));
        // After printing, the focus is back on the category.
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>("STAINV", "text2"));
        QCOMPARE(data->platform.prints.size(), size_t(1));  // no preview: straight to the printer

        click(control<QRadioButton>("STAINV", "Option6"));
        control<QLineEdit>("STAINV", "text2")->clear();
        click(control<QPushButton>("STAINV", "command1"));
        pages = printedPages();
        // Option6 changes the heading to the weighted average cost.
        QVERIFY(pages[0][1].endsWith(QStringLiteral("INVENTARIO DI MAGAZZINO (al costo medio ponderato)")));
        // With the category cleared, both articles list.
        QCOMPARE(codesOf(pages[0]), (QStringList{QStringLiteral("A1"), QStringLiteral("B2")}));
    }

    void stockAtDateChecksItsDateAgainAtOk() {
        open("p16", "SITMAG");
        auto* date = control<DateField>("SITMAG", "text1");
        // Never typed into: "OK" takes today, as leaving the empty field
        // would, and refuses it when it is no date of the year; it never
        // prints the mask.
        G.TodayText = QStringLiteral("13/12/2026");
        click(control<QPushButton>("SITMAG", "command1"));
        QCOMPARE(messages(), QStringList{QStringLiteral("La data inserita non è valida")});
        // The date was refused, so no page was composed.
        QCOMPARE(printedPages().size(), 0);
        G.TodayText = QStringLiteral("15/03/2024");
        // Cleared, the field again takes today, now 15/03/2024, which the heading shows.
        date->clear();
        click(control<QPushButton>("SITMAG", "command1"));
        QList<QStringList> pages = printedPages();
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0][1].endsWith(QStringLiteral("MAGAZZINO AL 15/03/2024")));
        // A date of another year, or none of the calendar, prints nothing.
        for (const char* typed : {"14032023", "31022024"}) {
            type(date, QLatin1String(typed));
            click(control<QPushButton>("SITMAG", "command1"));
            QCOMPARE(messages(), QStringList{QStringLiteral("La data inserita non è valida")});
            // The pages are still those of the last print: nothing new was composed.
            QCOMPARE(printedPages(), pages);
        }
        type(date, QStringLiteral("14032024"));
        click(control<QPushButton>("SITMAG", "command1"));
        pages = printedPages();
        QCOMPARE(pages.size(), 1);
        // A date typed within the year prints with that date in its heading.
        QVERIFY(pages[0][1].endsWith(QStringLiteral("MAGAZZINO AL 14/03/2024")));
        QVERIFY(pages[0][5].endsWith(QStringLiteral("10,00")));  // the unload of the 15th not yet counted
        type(date, QStringLiteral("15032024"));
        click(control<QPushButton>("SITMAG", "command1"));
        pages = printedPages();
        // On the 15th the unload of 4 counts: 10 less 4 is 6.
        QVERIFY(pages[0][5].endsWith(QStringLiteral("6,00")));
        // The progress bar is back at zero once the report is done.
        QCOMPARE(control<QProgressBar>("SITMAG", "ProgressBar1")->value(), 0);
    }

    void belowMinimumStock() {
        open("p15", "STASCOR");
        // The window opens with its box unticked.
        QVERIFY(!control<QCheckBox>("STASCOR", "Check1")->isChecked());
        click(control<QPushButton>("STASCOR", "command1"));
        const QList<QStringList> pages = printedPages();
        QCOMPARE(pages.size(), 1);
        // Only B2 is listed, with 1 against its minimum of 3.
        QCOMPARE(codesOf(pages[0]), QStringList{QStringLiteral("B2")});
        // The total is what is missing: 3 less 1 is 2.
        QCOMPARE(pages[0].last(), QStringLiteral("Totale: 2,00"));
        // Escape closes the window, as the null window after it shows.
        QTest::keyClick(frame->window(QStringLiteral("STASCOR")), Qt::Key_Escape);
        settle();
        QVERIFY(!frame->window(QStringLiteral("STASCOR")));
    }

    void soldAndBoughtPerArticle() {
        G.TodayText = QStringLiteral("15/03/2024");
        // A load of 6 of A1 on the 10th joins the unload of 4 on the 15th.
        PutMovement(QStringLiteral("00000002"), Movement("ca", QStringLiteral("A1"), 6, 12, "20240310"));
        open("sl1b", "STVXART");
        auto* code = control<ArticleCodeField>("STVXART", "text1");
        // "OK" with no article only beeps.
        click(control<QPushButton>("STVXART", "command1"));
        QCOMPARE(printedPages().size(), 0);
        // An unknown code beeps and keeps the focus; a known one shows its
        // description.
        type(code, QStringLiteral("ZZ"));
        // Moving the focus leaves the code field, which checks the code.
        control<DateField>("STVXART", "text2")->setFocus();
        settle();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(code));
        type(code, QStringLiteral("A1"));
        control<DateField>("STVXART", "text2")->setFocus();
        settle();
        // A known code shows its description beside it.
        QCOMPARE(control<QLabel>("STVXART", "Label4")->text(), QStringLiteral("Articolo A1"));
        // Entering a date offers the year's mask; both left as entered are today.
        QCOMPARE(control<DateField>("STVXART", "text2")->dateText(), QStringLiteral("__/__/2024"));
        click(control<QPushButton>("STVXART", "command1"));
        QList<QStringList> pages = printedPages();
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0][1].endsWith(QStringLiteral("VENDUTO: A1 Articolo A1")));
        // Both dates are today, the 15th, so they take in only the unload of 4.
        QVERIFY(pages[0][5].startsWith(QStringLiteral("15/03/2024 ")));
        QCOMPARE(pages[0][7], QStringLiteral("Totale quantità:           4,00"));
        // The end date, never typed, now shows today.
        QCOMPARE(control<DateField>("STVXART", "text3")->dateText(), QStringLiteral("15/03/2024"));
        // After printing, the focus returns to the article code.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(code));

        open("sl8b", "STAQXART");
        type(control<ArticleCodeField>("STAQXART", "text1"), QStringLiteral("A1"));
        // Typed as eight digits, the dates fill the field's mask.
        type(control<DateField>("STAQXART", "text2"), QStringLiteral("01032024"));
        type(control<DateField>("STAQXART", "text3"), QStringLiteral("31032024"));
        click(control<QPushButton>("STAQXART", "command1"));
        pages = printedPages();
        QVERIFY(pages[0][1].endsWith(QStringLiteral("ACQUISTATO: A1 Articolo A1")));
        // The load of 6 on the 10th is the only purchase between the 1st and the 31st of March.
        QCOMPARE(pages[0][7], QStringLiteral("Totale quantità:           6,00"));
    }

    void soldToCustomerByName() {
        G.TodayText = QStringLiteral("15/03/2024");
        // Two parties share a surname, one of type "c" and one of type "f", so only the type tells
        // them apart.
        stockkit::StoreParties({{QStringLiteral("C0001"), QStringLiteral("Bianchi Mario"), QStringLiteral("c")},
                                {QStringLiteral("F0001"), QStringLiteral("Bianchi Forniture"), QStringLiteral("f")}});
        StockMovementRecord m = Movement("sc", QStringLiteral("B2"), 3, 30, "20240315");
        m.partyCode = QStringLiteral("C0001");
        PutMovement(QStringLiteral("00000003"), m);
        open("sl2b", "STVXclix");
        QCOMPARE(control<QLabel>("STVXclix", "Label1")->text(), QStringLiteral("Cliente:"));
        auto* name = control<QLineEdit>("STVXclix", "text1");
        // A supplier's name is no customer: the focus stays.
        type(name, QStringLiteral("Bianchi Forniture"));
        control<DateField>("STVXclix", "text2")->setFocus();
        settle();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(name));
        type(name, QStringLiteral("Bianchi Mario"));
        control<DateField>("STVXclix", "text2")->setFocus();
        settle();
        click(control<QPushButton>("STVXclix", "command1"));
        const QList<QStringList> pages = printedPages();
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0][1].endsWith(QStringLiteral("VENDUTO CLIENTE: Bianchi Mario")));
        // Of the two unloads of the 15th, only B2's has this customer as its party.
        QVERIFY(pages[0][5].startsWith(QStringLiteral("15/03/2024 B2            Articolo B2")));
        QCOMPARE(pages[0][7], QStringLiteral("Totale quantità:           3,00"));

        open("sl9b", "STAQXFOR");
        // The purchase window labels its party field for a supplier.
        QCOMPARE(control<QLabel>("STAQXFOR", "Label1")->text(), QStringLiteral("Fornitore:"));
    }

    void movementListingWithTypeAndParty() {
        G.TodayText = QStringLiteral("15/03/2024");
        stockkit::StoreParties({{QStringLiteral("C0001"), QStringLiteral("Bianchi Mario"), QStringLiteral("c")},
                                {QStringLiteral("F0001"), QStringLiteral("Verdi Forniture"), QStringLiteral("f")}});
        StockMovementRecord m = Movement("sc", QStringLiteral("B2"), 3, 30, "20240315");
        m.partyCode = QStringLiteral("C0001");
        PutMovement(QStringLiteral("00000003"), m);
        open("p9", "STAMOVM");
        // A radio button takes a click on its circle or its caption.
        QTest::mouseClick(control<QRadioButton>("STAMOVM", "Option3"), Qt::LeftButton, {}, QPoint(6, 9));
        settle();
        // Option3 labels the party field for a customer.
        QCOMPARE(control<QLabel>("STAMOVM", "Label4")->text(), QStringLiteral("Cliente:"));
        auto* party = control<QLineEdit>("STAMOVM", "text4");
        // A supplier is no party of an unload: the focus stays.
        type(party, QStringLiteral("Verdi Forniture"));
        control<QCheckBox>("STAMOVM", "Check1")->setFocus();
        settle();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(party));
        type(party, QStringLiteral("Bianchi Mario"));
        // With type and party set, OK lists only the matching movements.
        click(control<QPushButton>("STAMOVM", "command1"));
        QList<QStringList> pages = printedPages();
        QCOMPARE(pages.size(), 1);
        // Five heading lines, the one movement and four lines after it.
        QCOMPARE(pages[0].size(), 5 + 1 + 4);  // of today's two unloads, the customer's
        QVERIFY(pages[0][5].startsWith(QStringLiteral("sc 15/03/2024        Bianchi Mario                  B2 ")));
        // The heading's second line ends with the page number.
        QVERIFY(pages[0][1].endsWith(QStringLiteral("Pag.  1")));
        // Choosing another type empties the party field.
        QTest::mouseClick(control<QRadioButton>("STAMOVM", "Option2"), Qt::LeftButton, {}, QPoint(6, 9));
        settle();
        QCOMPARE(party->text(), QString());
        // Option2 labels the party field for a supplier.
        QCOMPARE(control<QLabel>("STAMOVM", "Label4")->text(), QStringLiteral("Fornitore:"));
    }

    void soldArticlesPerCustomerAndPerPeriod() {
        G.TodayText = QStringLiteral("15/03/2024");
        stockkit::StoreParties({{QStringLiteral("C0001"), QStringLiteral("Bianchi Mario"), QStringLiteral("c")}});
        StockMovementRecord m = Movement("sc", QStringLiteral("B2"), 3, 30, "20240315");
        m.partyCode = QStringLiteral("C0001");
        PutMovement(QStringLiteral("00000003"), m);
        open("sl6b", "STAXCLI");
        // "OK" with no customer only beeps.
        click(control<QPushButton>("STAXCLI", "command1"));
        // Nothing was printed.
        QCOMPARE(printedPages().size(), 0);
        type(control<QLineEdit>("STAXCLI", "text1"), QStringLiteral("Bianchi Mario"));
        click(control<QPushButton>("STAXCLI", "command1"));
        QList<QStringList> pages = printedPages();
        QCOMPARE(pages.size(), 1);
        // One line: the customer's B2.
        QCOMPARE(pages[0].size(), 5 + 1 + 4);
        QVERIFY(pages[0][5].startsWith(QStringLiteral("B2 ")));
        // The report leaves the quantity summed for B2, 3, in the article's reportQuantity.
        QCOMPARE(stockkit::Article(QStringLiteral("B2")).reportQuantity, 3.0);

        open("sl7b", "STAXper");
        // This window has no text1 field, unlike the per-customer one.
        QVERIFY(!frame->control<QLineEdit>(QStringLiteral("STAXper"), QStringLiteral("text1")));
        click(control<QPushButton>("STAXper", "command1"));
        pages = printedPages();
        QCOMPARE(pages[0].size(), 5 + 2 + 4);  // today's unloads of A1 (no party) and B2
        // After printing, the focus is on text2.
        QCOMPARE(QApplication::focusWidget(), control<QWidget>("STAXper", "text2"));
    }

    void parametricListingPrintedWithItsColumns() {
        // Three decimals for prices, as the price column below shows with 99,000.
        G.param.rb.priceDecimals = 3;
        open("p14", "STAPARM");
        auto* width = control<QLabel>("STAPARM", "Label4");
        // The width label stays empty until a column is ticked.
        QCOMPARE(width->text(), QString());
        // Box 31 ticked first still prints after the code.
        tick(control<QCheckBox>("STAPARM", "Check2(31)"));
        tick(control<QCheckBox>("STAPARM", "Check2(1)"));
        tick(control<QCheckBox>("STAPARM", "Check2(29)"));
        // With three boxes the width label reads 39; unticking box 29 brings it to 25.
        QCOMPARE(width->text(), QStringLiteral("39"));
        tick(control<QCheckBox>("STAPARM", "Check2(29)"));
        QCOMPARE(width->text(), QStringLiteral("25"));
        tick(control<QCheckBox>("STAPARM", "Check2(30)"));
        auto* list = control<QComboBox>("STAPARM", "Combo2");
        // Fifty lists are offered, labelled from " 1" with a leading blank, and the first is
        // chosen on opening.
        QCOMPARE(list->count(), 50);
        QCOMPARE(list->itemText(0), QStringLiteral(" 1"));
        QCOMPARE(list->currentText(), QStringLiteral(" 1"));
        // Index 49 is the fiftieth list, which the heading names "Listino 50".
        list->setCurrentIndex(49);

        // The preview and the sheet exclude each other.
        auto* preview = control<QCheckBox>("STAPARM", "Check1");
        auto* toSheet = control<QCheckBox>("STAPARM", "Check3");
        tick(preview);
        QVERIFY(preview->isChecked());
        // Ticking the preview disables the sheet box.
        QVERIFY(!toSheet->isEnabled());
        QString shown;
        QList<QStringList> pages;
        closePreviewWhenShown(&shown, &pages);
        click(control<QPushButton>("STAPARM", "command1"));
        // The window shown is ANTEP.
        QCOMPARE(shown, QStringLiteral("ANTEP"));
        QCOMPARE(pages.size(), 1);
        // This listing's rule is 70 characters long, not the 95 of other reports.
        const QString rule(70, QChar(0x00AF));
        QCOMPARE(pages[0][0], rule);
        QCOMPARE(pages[0][1], QStringLiteral("Data: ") + G.TodayText + QStringLiteral("        STAMPA MAGAZZINO "));
        QCOMPARE(pages[0][4], QStringLiteral("Codice           Ult.p.a.    Listino 50"));
        // The price list shows with three decimals, and the last purchase price with two.
        QCOMPARE(pages[0][5], QStringLiteral("A1                   2,00        99,000"));
        QCOMPARE(pages[0][6], QStringLiteral("B2                   0,00        99,000"));
        QCOMPARE(pages[0][7], rule);
        // A line of 39 blanks follows the closing rule.
        QCOMPARE(pages[0][8], QString(39, QLatin1Char(' ')));
        // The preview printed nothing.
        QCOMPARE(data->platform.prints.size(), size_t(0));

        // Without the preview the listing goes to the printer.
        tick(preview);
        // Unticking the preview enables the sheet box again.
        QVERIFY(toSheet->isEnabled());
        type(control<QLineEdit>("STAPARM", "text2"), QStringLiteral("dadi"));
        // Check20 is the box captioned "Solo con esistenza > 0".
        tick(control<QCheckBox>("STAPARM", "Check20"));
        click(control<QPushButton>("STAPARM", "command1"));
        QCOMPARE(data->platform.prints.size(), size_t(1));
        // After printing, the focus is back on the category.
        QCOMPARE(frame->window(QStringLiteral("STAPARM"))->focusWidget(), control<QWidget>("STAPARM", "text2"));
        pages = printedPages();
        // Only B2 of DADI lists, followed by the rule.
        QCOMPARE(pages[0].mid(5, 2), (QStringList{QStringLiteral("B2                   0,00        99,000"), rule}));
    }

    void parametricListingPouredIntoTheSheet() {
        open("p14", "STAPARM");
        for (const char* box : {"Check2(22)", "Check2(1)", "Check2(7)", "Check2(29)"})
            tick(control<QCheckBox>("STAPARM", box));
        // The edit text, not a list entry, picks price list 51.
        control<QComboBox>("STAPARM", "Combo1")->setEditText(QStringLiteral("51"));
        auto* toSheet = control<QCheckBox>("STAPARM", "Check3");
        tick(toSheet);
        // Ticking the sheet box disables the preview.
        QVERIFY(!control<QCheckBox>("STAPARM", "Check1")->isEnabled());
        click(control<QPushButton>("STAPARM", "command1"));
        // Pouring into the sheet prints nothing.
        QCOMPARE(data->platform.prints.size(), size_t(0));
        QVERIFY(SpreadsheetWindowVisible());
        const sheet::Sheet& sh = shownSheet();
        // Row 1 stays empty, row 2 holds the headings, and rows 3 and 4 the articles.
        QCOMPARE(sh.lastContentRow(), 4);
        QCOMPARE(rowOf(sh, 1, 5), QStringList(5, QStringLiteral("(empty)")));
        QCOMPARE(rowOf(sh, 2, 5), (QStringList{"Codice", "Categoria", "Esistenza", "Listino51", "(empty)"}));
        // A price list outside the lists leaves its cells empty.
        QCOMPARE(rowOf(sh, 3, 5), (QStringList{"A1", "VITI", "#10", "(empty)", "(empty)"}));
        QCOMPARE(rowOf(sh, 4, 5), (QStringList{"B2", "DADI", "#1", "(empty)", "(empty)"}));
        // Headings are bold Arial 10, and the article rows are not bold.
        for (int c = 1; c <= 4; ++c) {
            const sheet::Style head = sh.style(2, c);
            QCOMPARE(sh.fontName(head), QStringLiteral("ARIAL"));
            QCOMPARE(sh.fontSize(head), 10.0);
            QVERIFY(head.bold);
            QVERIFY(!sh.style(3, c).bold);
        }
        // The number format over the block, a row and a column beyond.
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 5; ++c) QCOMPARE(sh.style(r, c).numberFormat, QStringLiteral("#.##0,00"));
        // The format shows A1's stock of 10 as 10,00.
        QCOMPARE(sh.displayText(3, 3), QStringLiteral("10,00"));
        int r = 0, c = 0;
        // The sheet's active cell is left at row 1, column 1.
        LoadedSpreadsheetWindow()->F1Book1->activeCell(r, c);
        QCOMPARE(r, 1);
        QCOMPARE(c, 1);

        // Handed to the outside program: a new sheet, never shown.
        LoadedSpreadsheetWindow()->unloadWithoutQuestion();
        G.param.rb.useExcel = 1.0;
        G.param.rb.excelProgramPath = QStringLiteral("/opt/fogli/calcolo");
        // Index 0 chooses list 1, headed "Listino 1".
        control<QComboBox>("STAPARM", "Combo1")->setCurrentIndex(0);
        click(control<QPushButton>("STAPARM", "command1"));
        QVERIFY(!LoadedSpreadsheetWindow());
        // One program is started, given the path of the written workbook.
        QCOMPARE(data->platform.started.size(), size_t(1));
        const QString path = data->dir() + QStringLiteral("Temp/Foglio1.XLS");
        QCOMPARE(data->platform.started[0].arguments, QStringList{path});
        sheet::Sheet back;
        // The written file is read back to check its cells.
        QVERIFY(sheet::ReadWorkbook(path, back));
        QCOMPARE(rowOf(back, 2, 4), (QStringList{"Codice", "Categoria", "Esistenza", "Listino 1"}));
        // A1's list 1 price of 12.5 is written as a number and shown as 12,50.
        QCOMPARE(rowOf(back, 3, 4), (QStringList{"A1", "VITI", "#10", "#12.5"}));
        QCOMPARE(back.displayText(3, 4), QStringLiteral("12,50"));
        QVERIFY(back.style(2, 1).bold);
    }

    void movementsPouredIntoTheSheet() {
        G.TodayText = QStringLiteral("15/03/2024");
        stockkit::StoreParties({{QStringLiteral("C0001"), QStringLiteral("Bianchi Mario"), QStringLiteral("c")}});
        StockMovementRecord m = Movement("sc", QStringLiteral("B2"), 3, 30.5, "20240315");
        m.partyCode = QStringLiteral("C0001");
        m.documentNumber = QStringLiteral("00012");
        PutMovement(QStringLiteral("00000003"), m);
        PutMovement(QStringLiteral("00000004"), Movement("ca", QStringLiteral("ZZ"), 2, 4, "20240315"));  // no article
        PutMovement(QStringLiteral("00000005"), Movement("ca", QStringLiteral("A1"), 1, 1, "20240316"));  // the day after
        open("sl10b", "STAMOVM2");
        // The eleven headings of the movement sheet, in column order.
        const QStringList headers = {"Tipo mov.", "Data", "N. doc.", "Cliente/Fornitore", "Codice", "Descrizione",
                                     "Quantità", "Valore", "Categoria", "Campo 1", "Campo 2"};
        // Both dates left as they are: today.
        click(control<QPushButton>("STAMOVM2", "command1"));
        {
            const sheet::Sheet& sh = shownSheet();
            QCOMPARE(rowOf(sh, 2, 11), headers);
            // A1's unload without document or party gives document #0, an empty party and value
            // #0.
            QCOMPARE(rowOf(sh, 3, 11), (QStringList{"sc", "15/03/2024", "#0", "(empty)", "A1", "Articolo A1", "#4",
                                                    "#0", "VITI", "(empty)", "(empty)"}));
            QCOMPARE(rowOf(sh, 4, 11), (QStringList{"sc", "15/03/2024", "#12", "Bianchi Mario", "B2", "Articolo B2",
                                                    "#3", "#30.5", "DADI", "(empty)", "(empty)"}));
            // ZZ has no article, so description and category stay empty.
            QCOMPARE(rowOf(sh, 5, 11), (QStringList{"ca", "15/03/2024", "#0", "(empty)", "ZZ", "(empty)", "#2", "#4", "(empty)",
                                                    "(empty)", "(empty)"}));
            // The load of the 16th falls after both dates, so the rows end at 5.
            QCOMPARE(sh.lastContentRow(), 5);
            QVERIFY(sh.style(2, 11).bold);
            QCOMPARE(sh.fontName(sh.style(2, 1)), QStringLiteral("ARIAL"));
            // The number format reaches a row below and a column beyond the block, while the
            // document column gets none.
            QCOMPARE(sh.style(6, 4).numberFormat, QStringLiteral("#.##0,00"));
            QCOMPARE(sh.style(3, 12).numberFormat, QStringLiteral("#.##0,00"));
            QCOMPARE(sh.style(3, 3).numberFormat, QString());
            // 30.5 displays as 30,50.
            QCOMPARE(sh.displayText(4, 8), QStringLiteral("30,50"));
        }
        // The article's filters: the category as a whole text, any letters.
        type(control<QLineEdit>("STAMOVM2", "text5"), QStringLiteral("dadi"));
        click(control<QPushButton>("STAMOVM2", "command1"));
        // Only B2's row is left.
        QCOMPARE(shownSheet().lastContentRow(), 3);
        QCOMPARE(rowOf(shownSheet(), 3, 5), (QStringList{"sc", "15/03/2024", "#12", "Bianchi Mario", "B2"}));
        control<QLineEdit>("STAMOVM2", "text5")->clear();

        // The party: a name that names no account when "OK" is pressed beeps
        // and pours nothing.
        QTest::mouseClick(control<QRadioButton>("STAMOVM2", "Option3"), Qt::LeftButton, {}, QPoint(6, 9));
        settle();
        QCOMPARE(control<QLabel>("STAMOVM2", "Label4")->text(), QStringLiteral("Cliente:"));
        // Unloaded so that no window after the failing OK proves nothing was poured.
        LoadedSpreadsheetWindow()->unloadWithoutQuestion();
        const int beeps = data->platform.beeps;
        // Set without leaving the field, so the name is checked only by OK.
        control<QLineEdit>("STAMOVM2", "text4")->setText(QStringLiteral("Nessuno"));
        control<QPushButton>("STAMOVM2", "command1")->click();
        settle();
        // More beeps than before: the unknown name beeped.
        QVERIFY(data->platform.beeps > beeps);
        QVERIFY(!LoadedSpreadsheetWindow());
        type(control<QLineEdit>("STAMOVM2", "text4"), QStringLiteral("Bianchi Mario"));
        G.param.rb.useExcel = 1.0;
        G.param.rb.excelProgramPath = QStringLiteral("/opt/fogli/calcolo");
        click(control<QPushButton>("STAMOVM2", "command1"));
        // With the outside program set, no sheet window shows.
        QVERIFY(!LoadedSpreadsheetWindow());
        sheet::Sheet back;
        QVERIFY(sheet::ReadWorkbook(data->dir() + QStringLiteral("Temp/Foglio1.XLS"), back));
        QCOMPARE(rowOf(back, 2, 11), headers);
        // Only the customer's unload is written.
        QCOMPARE(rowOf(back, 3, 4), (QStringList{"sc", "15/03/2024", "#12", "Bianchi Mario"}));
        QCOMPARE(back.lastContentRow(), 3);
    }

    void partyNamesCompleteFromTheThirdLetter() {
        G.TodayText = QStringLiteral("15/03/2024");
        G.param.rb.nameCompletionOn = 1;
        // A customer, a supplier and an agent whose names all start with "Ros".
        stockkit::StoreParties({{QStringLiteral("C0001"), QStringLiteral("Rossi Mario"), QStringLiteral("c")},
                                {QStringLiteral("F0001"), QStringLiteral("Rosa Forniture"), QStringLiteral("f")},
                                {QStringLiteral("F0002"), QStringLiteral("Rosati Agenti"), QStringLiteral("ag")}});
        struct Case {
            const char* key;
            const char* window;
            const char* field;
        };
        for (const Case& c : {Case{"sl2b", "STVXclix", "text1"}, Case{"sl6b", "STAXCLI", "text1"},
                              Case{"sl10b", "STAMOVM2", "text4"}}) {
            open(c.key, c.window);
            auto* field = control<QLineEdit>(c.window, c.field);
            field->setFocus();
            settle();
            // Two letters do not complete.
            QTest::keyClicks(field, QStringLiteral("RO"));
            QCOMPARE(field->text(), QStringLiteral("RO"));
            QVERIFY(!field->hasSelectedText());
            // The third letter completes; in the customer windows the
            // supplier before it in name order is passed over.
            QTest::keyClicks(field, QStringLiteral("S"));
            // STAMOVM2 proposes customers and suppliers alike, so there "Rosa Forniture", first in
            // name order, is proposed.
            const bool both = qstrcmp(c.window, "STAMOVM2") == 0;
            QCOMPARE(field->text(), both ? QStringLiteral("Rosa Forniture") : QStringLiteral("Rossi Mario"));
            // The typed "Ros" stays, and the completion is selected from position 3 in the stored
            // name's case.
            QCOMPARE(field->selectionStart(), 3);
            QCOMPARE(field->selectedText(), both ? QStringLiteral("a Forniture") : QStringLiteral("si Mario"));
            // The next letter replaces the selection; the one after completes
            // again.
            QTest::keyClicks(field, QStringLiteral("S"));
            QCOMPARE(field->text(), QStringLiteral("RosS"));
            QVERIFY(!field->hasSelectedText());
            QTest::keyClicks(field, QStringLiteral("I"));
            // "RosSI" completes to "Rossi Mario" in its stored case, selecting the rest after the
            // five typed letters.
            QCOMPARE(field->text(), QStringLiteral("Rossi Mario"));
            QCOMPARE(field->selectionStart(), 5);
            QCOMPARE(field->selectedText(), QStringLiteral(" Mario"));
        }
        // With "Carico" only suppliers are proposed, never an agent, though an
        // agent's whole name is accepted.
        QTest::mouseClick(control<QRadioButton>("STAMOVM2", "Option2"), Qt::LeftButton, {}, QPoint(6, 9));
        settle();
        auto* party = control<QLineEdit>("STAMOVM2", "text4");
        party->setFocus();
        settle();
        QTest::keyClicks(party, QStringLiteral("Rosat"));
        // "Rosat" fits only the agent, who is not proposed, so the text stays as typed.
        QCOMPARE(party->text(), QStringLiteral("Rosat"));
        QTest::keyClicks(party, QStringLiteral("i Agenti"));
        const int beeps = data->platform.beeps;
        control<QWidget>("STAMOVM2", "text5")->setFocus();
        settle();
        // No beep on leaving, and the focus moves on: the agent's full name is accepted.
        QCOMPARE(data->platform.beeps, beeps);
        QCOMPARE(QApplication::focusWidget(), control<QWidget>("STAMOVM2", "text5"));
    }
};

TAVRO_QTEST_PLAIN_MAIN(ArticleReportWindowsTest)
#include "qtest_article_report_windows.moc"
