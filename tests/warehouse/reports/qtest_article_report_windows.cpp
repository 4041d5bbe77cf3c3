// The article report windows opened from their menu keys and driven through
// their named controls: the inventory with a valuation and its filters, the
// stock at a date refused until its date is valid, the articles below minimum
// stock; each read back as the pages the preview holds.

#include "shared/ANTEP.h"
#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/print/PrintDocument.h"
#include "tests/assets/AssetWindowKit.h"
#include "tests/warehouse/StockTestKit.h"
#include "warehouse/reports/SITMAG.h"
#include "warehouse/reports/STAINV.h"
#include "warehouse/reports/STAMOVM.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace assettest;
using namespace stocktest;

namespace {

QList<QStringList> printedPages() {
    QList<QStringList> pages;
    if (!PreviewWindowLoaded()) return pages;
    const print::PrintDocument& doc = PreviewWindow().document();
    for (int i = 0; i < doc.pageCount(); ++i) pages << doc.pageLines(i);
    return pages;
}

QStringList codesOf(const QStringList& page) {
    QStringList codes;
    for (qsizetype i = 5; i < page.size(); ++i) {
        if (page.at(i).startsWith(QChar(0x00AF))) break;
        codes << page.at(i).left(13).trimmed();
    }
    return codes;
}

}  // namespace

class ArticleReportWindowsTest : public AssetWindowTest {
    Q_OBJECT

private slots:
    void initTestCase() {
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
    }
    void init() {
        startProgram();
        ArticleRecord a = PutArticle(QStringLiteral("A1"), 10);
        a.lastPurchasePrice = 2;
        a.category = QStringLiteral("VITI");
        Put("ma", a.articleCode, a);
        a = PutArticle(QStringLiteral("B2"), 1);  // minimum 3: two missing
        a.category = QStringLiteral("DADI");
        Put("ma", a.articleCode, a);
        PutMovement(QStringLiteral("00000001"), Movement("sc", QStringLiteral("A1"), 4, 0, "20240315"));
        G.PrintLinesPerPage = 60;
    }
    void cleanup() { stopProgram(); }

    void inventoryWithValuationAndFilter() {
        open("p17", "STAINV");
        QVERIFY(control<QRadioButton>("STAINV", "Option1")->isChecked());
        QVERIFY(control<QCheckBox>("STAINV", "Check2")->isChecked());
        type(control<QLineEdit>("STAINV", "text2"), QStringLiteral("viti"));
        click(control<QPushButton>("STAINV", "command1"));
        QList<QStringList> pages = printedPages();
        QCOMPARE(pages.size(), 1);
        QCOMPARE(codesOf(pages[0]), QStringList{QStringLiteral("A1")});
        QVERIFY(pages[0].last().endsWith(QStringLiteral("20,00")));
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>("STAINV", "text2"));
        QCOMPARE(data->platform.prints.size(), size_t(1));  // no preview: straight to the printer

        click(control<QRadioButton>("STAINV", "Option6"));
        control<QLineEdit>("STAINV", "text2")->clear();
        click(control<QPushButton>("STAINV", "command1"));
        pages = printedPages();
        QVERIFY(pages[0][1].endsWith(QStringLiteral("INVENTARIO DI MAGAZZINO (al costo medio ponderato)")));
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
        QCOMPARE(printedPages().size(), 0);
        G.TodayText = QStringLiteral("15/03/2024");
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
            QCOMPARE(printedPages(), pages);
        }
        type(date, QStringLiteral("14032024"));
        click(control<QPushButton>("SITMAG", "command1"));
        pages = printedPages();
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0][1].endsWith(QStringLiteral("MAGAZZINO AL 14/03/2024")));
        QVERIFY(pages[0][5].endsWith(QStringLiteral("10,00")));  // the unload of the 15th not yet counted
        type(date, QStringLiteral("15032024"));
        click(control<QPushButton>("SITMAG", "command1"));
        pages = printedPages();
        QVERIFY(pages[0][5].endsWith(QStringLiteral("6,00")));
        QCOMPARE(control<QProgressBar>("SITMAG", "ProgressBar1")->value(), 0);
    }

    void belowMinimumStock() {
        open("p15", "STASCOR");
        QVERIFY(!control<QCheckBox>("STASCOR", "Check1")->isChecked());
        click(control<QPushButton>("STASCOR", "command1"));
        const QList<QStringList> pages = printedPages();
        QCOMPARE(pages.size(), 1);
        QCOMPARE(codesOf(pages[0]), QStringList{QStringLiteral("B2")});
        QCOMPARE(pages[0].last(), QStringLiteral("Totale: 2,00"));
        QTest::keyClick(frame->window(QStringLiteral("STASCOR")), Qt::Key_Escape);
        settle();
        QVERIFY(!frame->window(QStringLiteral("STASCOR")));
    }

    void soldAndBoughtPerArticle() {
        G.TodayText = QStringLiteral("15/03/2024");
        PutMovement(QStringLiteral("00000002"), Movement("ca", QStringLiteral("A1"), 6, 12, "20240310"));
        open("sl1b", "STVXART");
        auto* code = control<ArticleCodeField>("STVXART", "text1");
        // "OK" with no article only beeps.
        click(control<QPushButton>("STVXART", "command1"));
        QCOMPARE(printedPages().size(), 0);
        // An unknown code beeps and keeps the focus; a known one shows its
        // description.
        type(code, QStringLiteral("ZZ"));
        control<DateField>("STVXART", "text2")->setFocus();
        settle();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(code));
        type(code, QStringLiteral("A1"));
        control<DateField>("STVXART", "text2")->setFocus();
        settle();
        QCOMPARE(control<QLabel>("STVXART", "Label4")->text(), QStringLiteral("Articolo A1"));
        // Entering a date offers the year's mask; both left as entered are today.
        QCOMPARE(control<DateField>("STVXART", "text2")->dateText(), QStringLiteral("__/__/2024"));
        click(control<QPushButton>("STVXART", "command1"));
        QList<QStringList> pages = printedPages();
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0][1].endsWith(QStringLiteral("VENDUTO: A1 Articolo A1")));
        QVERIFY(pages[0][5].startsWith(QStringLiteral("15/03/2024 ")));
        QCOMPARE(pages[0][7], QStringLiteral("Totale quantità:           4,00"));
        QCOMPARE(control<DateField>("STVXART", "text3")->dateText(), QStringLiteral("15/03/2024"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(code));

        open("sl8b", "STAQXART");
        type(control<ArticleCodeField>("STAQXART", "text1"), QStringLiteral("A1"));
        type(control<DateField>("STAQXART", "text2"), QStringLiteral("01032024"));
        type(control<DateField>("STAQXART", "text3"), QStringLiteral("31032024"));
        click(control<QPushButton>("STAQXART", "command1"));
        pages = printedPages();
        QVERIFY(pages[0][1].endsWith(QStringLiteral("ACQUISTATO: A1 Articolo A1")));
        QCOMPARE(pages[0][7], QStringLiteral("Totale quantità:           6,00"));
    }

    void soldToCustomerByName() {
        G.TodayText = QStringLiteral("15/03/2024");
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
        QVERIFY(pages[0][5].startsWith(QStringLiteral("15/03/2024 B2            Articolo B2")));
        QCOMPARE(pages[0][7], QStringLiteral("Totale quantità:           3,00"));

        open("sl9b", "STAQXFOR");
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
        QCOMPARE(control<QLabel>("STAMOVM", "Label4")->text(), QStringLiteral("Cliente:"));
        auto* party = control<QLineEdit>("STAMOVM", "text4");
        // A supplier is no party of an unload: the focus stays.
        type(party, QStringLiteral("Verdi Forniture"));
        control<QCheckBox>("STAMOVM", "Check1")->setFocus();
        settle();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(party));
        type(party, QStringLiteral("Bianchi Mario"));
        click(control<QPushButton>("STAMOVM", "command1"));
        QList<QStringList> pages = printedPages();
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].size(), 5 + 1 + 4);  // of today's two unloads, the customer's
        QVERIFY(pages[0][5].startsWith(QStringLiteral("sc 15/03/2024        Bianchi Mario                  B2 ")));
        QVERIFY(pages[0][1].endsWith(QStringLiteral("Pag.  1")));
        // Choosing another type empties the party field.
        QTest::mouseClick(control<QRadioButton>("STAMOVM", "Option2"), Qt::LeftButton, {}, QPoint(6, 9));
        settle();
        QCOMPARE(party->text(), QString());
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
        QCOMPARE(printedPages().size(), 0);
        type(control<QLineEdit>("STAXCLI", "text1"), QStringLiteral("Bianchi Mario"));
        click(control<QPushButton>("STAXCLI", "command1"));
        QList<QStringList> pages = printedPages();
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].size(), 5 + 1 + 4);
        QVERIFY(pages[0][5].startsWith(QStringLiteral("B2 ")));
        QCOMPARE(stocktest::Article(QStringLiteral("B2")).reportQuantity, 3.0);

        open("sl7b", "STAXper");
        QVERIFY(!frame->control<QLineEdit>(QStringLiteral("STAXper"), QStringLiteral("text1")));
        click(control<QPushButton>("STAXper", "command1"));
        pages = printedPages();
        QCOMPARE(pages[0].size(), 5 + 2 + 4);  // today's unloads of A1 (no party) and B2
        QCOMPARE(QApplication::focusWidget(), control<QWidget>("STAXper", "text2"));
    }
};

QTEST_MAIN(ArticleReportWindowsTest)
#include "qtest_article_report_windows.moc"
