// The article list opened from its menu key: its order and price list from
// dati2.dat and back into it, its rows, the sort by a heading's texts and
// the code copied by a click.

#include "shared/ListViews.h"
#include "shared/State.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Waits.h"
#include "tests/warehouse/ArticleKit.h"
#include "tests/warehouse/StockKit.h"
#include "warehouse/ELMAG.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using namespace stockkit;
using testsupport::FrameAdapter;
using testsupport::TestData;

namespace {

// Stores one article in the "ma" table under its code. The available quantity is always the stock
// minus one, so a stock of 9 shows "9,00" beside "8,00". List 1 always holds 1234.5, which is what
// the price column shows while list 1 is chosen. List 7 takes price7, so the list-7 checks can
// tell the articles apart.
void putArticle(const char* code, const char* description, double stock, double price7, const char* category = "C1") {
    ArticleRecord a;
    a.articleCode = QLatin1String(code);
    a.description = QLatin1String(description);
    a.stockQuantity = stock;
    a.availableQuantity = stock - 1;
    a.priceList[1] = 1234.5;
    a.priceList[7] = price7;
    a.priceList[50] = 50;
    a.category = QLatin1String(category);
    a.freeField1 = QStringLiteral("uno");
    a.freeField2 = QStringLiteral("due & tre");
    Put("ma", a.articleCode, a);
}

}  // namespace

// Each test builds a fresh TestData and FrameAdapter in init and drops them in cleanup, so the
// articles and window of one test never reach the next.
class ArticleListTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    // The adapter is built over data and is reset first in cleanup, so it never outlives the data
    // it was given.
    std::unique_ptr<FrameAdapter> frame;

    // The file read when the list opens and written when it closes. Its first line is the order (1
    // by code, 2 by description) and its second the price list number, each ended by CRLF.
    QString settingsPath() const { return G.DataPath + QStringLiteral("dati2.dat"); }
    // Finds a named control of the open ELMAG window. A missing control stops the whole run with
    // qFatal rather than failing one test.
    template <class T> T* control(const char* name) {
        T* c = frame->control<T>(QStringLiteral("ELMAG"), QLatin1String(name));
        if (!c) qFatal("ELMAG.%s not found", name);
        return c;
    }
    // Opens the window through menu key p5, makes it the active window and lets pending events
    // run, so the controls are filled before any check.
    QWidget* open() {
        if (!frame->trigger(QStringLiteral("p5"))) qFatal("menu key p5 not there");
        QWidget* w = frame->window(QStringLiteral("ELMAG"));
        if (!w) qFatal("ELMAG did not open");
        QApplication::setActiveWindow(w->window());
        testsupport::Settle();
        return w;
    }
    // Builds a new reader on each call, so each check reads the grid as it is at that moment.
    testsupport::ViewRows list() { return testsupport::ViewRows(control<QWidget>("ListView1")); }
    // Escape goes to the grid itself. Closing is what writes the settings file, so every file
    // check comes after this call.
    void closeWithEscape() {
        QTest::keyClick(control<QWidget>("ListView1"), Qt::Key_Escape);
        testsupport::Settle();
        QVERIFY(!frame->openWindows().contains(QStringLiteral("ELMAG")));
    }

private slots:
    // priceDecimals is set after start, so each test begins with two price decimals unless it sets
    // its own.
    void init() {
        windows::registerWindowClass<ELMAG>();
        data = std::make_unique<TestData>(true);
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        G.param.rb.priceDecimals = 2;
    }
    void cleanup() {
        frame.reset();
        data.reset();
    }

    // With no settings file the list opens ordered by description on list 1 of 50: Alfa, Beta,
    // Gamma give the codes B2, A1, C3.
    void withoutSettingsByDescriptionAndListOne() {
        putArticle("B2", "Alfa", 9, 7);
        putArticle("A1", "Beta", 10, 8);
        putArticle("C3", "Gamma", 1234.5, 9);
        open();
        QVERIFY(control<QRadioButton>("Option2")->isChecked());
        QVERIFY(!control<QRadioButton>("Option1")->isChecked());
        QCOMPARE(control<QComboBox>("Combo1")->currentText(), QStringLiteral("1"));
        QCOMPARE(control<QComboBox>("Combo1")->count(), 50);
        QCOMPARE(control<QComboBox>("Combo1")->itemText(49), QStringLiteral("50"));
        QCOMPARE(list().count(), 3);
        QCOMPARE(list().headerText(0), QStringLiteral("Codice"));
        QCOMPARE(list().headerText(3), QStringLiteral("Disponibilità"));
        QCOMPARE(list().headerText(7), QStringLiteral("Campo libero 2"));
        // Traced for B2: stock 9 → "9,00", available 9 - 1 → "8,00", list 1 price 1234.5 →
        // "1.234,50", then the category and the two free fields.
        QCOMPARE(list().rows()[0], (QStringList{"B2", "Alfa", "9,00", "8,00", "1.234,50", "C1", "uno", "due & tre"}));
        QCOMPARE(list().texts(0), (QStringList{"B2", "A1", "C3"}));
        // Column 2 of the third row is C3's stock of 1234.5, shown with "." grouping thousands and
        // "," before the decimals.
        QCOMPARE(list().text(2, 2), QStringLiteral("1.234,50"));
        closeWithEscape();
        // Closing writes back what the window opened with: order 2, list 1.
        QCOMPARE(articletest::FileBytes(settingsPath()), QByteArray("2\r\n1\r\n"));
        QVERIFY(data->responder.messages().empty());
    }

    void orderAndListAreKeptForTheNextOpening() {
        putArticle("B2", "Alfa", 9, 7);
        putArticle("A1", "Beta", 10, 8.25);
        open();
        // Option1 orders by code, and index 6 of the combo is list 7.
        control<QRadioButton>("Option1")->click();
        control<QComboBox>("Combo1")->setCurrentIndex(6);
        // Nothing shows before "&Aggiorna".
        QCOMPARE(list().texts(0), (QStringList{"B2", "A1"}));
        // command1 refills the grid. Code order gives A1 before B2, and column 4 now shows their
        // list 7 prices, 8.25 and 7.
        QTest::mouseClick(control<QPushButton>("command1"), Qt::LeftButton);
        QCOMPARE(list().texts(0), (QStringList{"A1", "B2"}));
        QCOMPARE(list().texts(4), (QStringList{"8,25", "7,00"}));
        closeWithEscape();
        QCOMPARE(articletest::FileBytes(settingsPath()), QByteArray("1\r\n7\r\n"));
        open();
        QVERIFY(control<QRadioButton>("Option1")->isChecked());
        QCOMPARE(control<QComboBox>("Combo1")->currentText(), QStringLiteral("7"));
        QCOMPARE(list().texts(0), (QStringList{"A1", "B2"}));
        QCOMPARE(list().texts(4), (QStringList{"8,25", "7,00"}));
        // A change of order alone is saved though never shown.
        control<QRadioButton>("Option2")->click();
        QCOMPARE(list().texts(0), (QStringList{"A1", "B2"}));
        closeWithEscape();
        QCOMPARE(articletest::FileBytes(settingsPath()), QByteArray("2\r\n7\r\n"));
    }

    // A list number outside 1..50, or one that is not a number, falls back to list 1. A first line
    // other than 1 gives the description order, so "3" does too. A file with no second line keeps
    // its order, and an empty file gives description and list 1.
    void settingsFileCases_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("byCode");
        QTest::addColumn<QString>("list");
        QTest::newRow("code, 12") << QByteArray("1\r\n12\r\n") << true << QStringLiteral("12");
        QTest::newRow("description, 50") << QByteArray("2\r\n50\r\n") << false << QStringLiteral("50");
        QTest::newRow("above 50") << QByteArray("1\r\n51\r\n") << true << QStringLiteral("1");
        QTest::newRow("zero") << QByteArray("1\r\n0\r\n") << true << QStringLiteral("1");
        QTest::newRow("negative") << QByteArray("1\r\n-3\r\n") << true << QStringLiteral("1");
        QTest::newRow("not a number") << QByteArray("3\r\nxy\r\n") << false << QStringLiteral("1");
        QTest::newRow("one line") << QByteArray("1\r\n") << true << QStringLiteral("1");
        QTest::newRow("empty") << QByteArray() << false << QStringLiteral("1");
    }
    void settingsFileCases() {
        QFETCH(QByteArray, file);
        QFETCH(bool, byCode);
        QFETCH(QString, list);
        articletest::WriteFile(settingsPath(), file);
        open();
        // In every row exactly one of the two options is checked.
        QCOMPARE(control<QRadioButton>("Option1")->isChecked(), byCode);
        QCOMPARE(control<QRadioButton>("Option2")->isChecked(), !byCode);
        QCOMPARE(control<QComboBox>("Combo1")->currentText(), list);
        closeWithEscape();
    }

    void aHeadingSortsByTheColumnsTexts() {
        putArticle("A", "Uno", 9, 1);
        putArticle("B", "Due", 10, 1);
        putArticle("C", "Tre", 100, 1);
        open();
        auto* grid = control<QTableView>("ListView1");
        // Clicks 5 pixels into the header of column 2, the stock.
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
        testsupport::Settle();
        // The texts are compared as strings, so "10,00" < "100,00" < "9,00", because '1' sorts
        // before '9'. By value the order would have been 9, 10, 100.
        QCOMPARE(list().texts(2), (QStringList{"10,00", "100,00", "9,00"}));
        // A refill keeps the sorted display.
        QTest::mouseClick(control<QPushButton>("command1"), Qt::LeftButton);
        // The refilled rows keep that order: B (10), C (100), A (9).
        QCOMPARE(list().texts(0), (QStringList{"B", "C", "A"}));
    }

    void aClickOnARowCopiesItsCode() {
        putArticle("COD&1", "Alfa", 1, 1);
        putArticle("COD2", "Beta", 1, 1);
        open();
        // The clipboard starts as "prima", so only a copy made by the click can change it.
        QGuiApplication::clipboard()->setText(QStringLiteral("prima"));
        auto* grid = control<QTableView>("ListView1");
        // The click lands in column 3, yet the code from column 0 is copied, with its "&" kept as
        // stored.
        const QRect cell = grid->visualRect(grid->model()->index(0, 3));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("COD&1"));
        QCOMPARE(list().text(0, 0), QStringLiteral("COD&1"));
    }

    // The text shown for list 1's price of 1234.5 at each priceDecimals: 0 still gives two
    // decimals, 3 to 5 give that many, and 6 leaves the cell empty.
    void thePriceFollowsPriceDecimals_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0") << 0 << QStringLiteral("1.234,50");
        QTest::newRow("2") << 2 << QStringLiteral("1.234,50");
        QTest::newRow("3") << 3 << QStringLiteral("1.234,500");
        QTest::newRow("4") << 4 << QStringLiteral("1.234,5000");
        QTest::newRow("5") << 5 << QStringLiteral("1.234,50000");
        QTest::newRow("6") << 6 << QString();
    }
    void thePriceFollowsPriceDecimals() {
        QFETCH(int, decimals);
        QFETCH(QString, shown);
        putArticle("A", "Uno", 1, 1);
        // Set after the article is stored and before the window opens, so the rows are filled with
        // this value.
        G.param.rb.priceDecimals = qint16(decimals);
        open();
        QCOMPARE(list().text(0, 4), shown);
        closeWithEscape();
    }

    // With the article table empty, the window opens with no rows and no message.
    void noArticlesNoRowsNoMessage() {
        open();
        QCOMPARE(list().count(), 0);
        QVERIFY(data->responder.messages().empty());
    }
};

TAVRO_QTEST_MAIN(ArticleListTest)
#include "qtest_article_list.moc"
