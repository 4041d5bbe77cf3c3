// The advanced article lookup as a caller opens it: the settings of the
// last use read from ricm.dat and ricm2.dat and written back byte for byte
// when it closes, the search by Enter and by leaving the field, the
// columns shown and renamed, the code of a row chosen (one with "&"
// included), and Esc or the close box handing back nothing.

#include "tests/warehouse/ArticleKit.h"
#include "tests/warehouse/StockKit.h"
#include "warehouse/ricercam7.h"

#include "shared/ListViews.h"
#include "shared/State.h"
#include "tests/support/Adapter.h"
#include "tests/support/Waits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QByteArray>
#include <QDir>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

using testsupport::FrameAdapter;
using testsupport::TestData;

namespace {

using testsupport::SaveImage;

// Codes in the first column of each row of XPLV1, top to bottom; the tests compare them as a list,
// so the order the search fills the rows in counts, as B20, C&D, V10 for "vit".
QStringList codes(const ricercam7* w) {
    QStringList out;
    for (int r = 0; r < w->XPLV1->rowCount(); ++r) out << w->XPLV1->text(r, 0);
    return out;
}
// Heading text that the model of XPLV1 gives for a horizontal column, such as "Listino 7" once
// list 7 is chosen for that column.
QString heading(const ricercam7* w, int column) {
    return w->XPLV1->model()->headerData(column, Qt::Horizontal).toString();
}
// One character per box of Check, in array order: '1' when ticked and '0' otherwise. It reads like
// the first line of ricm.dat, for example "101001".
QString boxes(const ricercam7* w) {
    QString out;
    for (QCheckBox* b : w->Check) out += b->isChecked() ? u'1' : u'0';
    return out;
}

}  // namespace

// Each test starts on fresh test data with a started frame and the four articles of init, and ends
// with every window unloaded. The lookup is reached only through run, as a modal window.
class AdvancedLookupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    std::unique_ptr<FrameAdapter> frame;

    // Opens the lookup as a caller does, runs `drive` on it while it is
    // shown, and answers LookupResult.
    QString run(const std::function<void(ricercam7*)>& drive) {
        // The handler is registered before the window opens because drive must act while the
        // window is shown. Closing the window when drive left it visible makes every run end with
        // the window shut, which is when the ricm files are checked.
        frame->onModal(QStringLiteral("ricercam7"), [drive](QWidget* d) {
            auto* w = qobject_cast<ricercam7*>(d);
            QVERIFY(w);
            QVERIFY(QTest::qWaitForWindowActive(w));
            drive(w);
            if (w->isVisible()) w->close();
        });
        // No close produces this text, so an empty result shows that the lookup itself wrote
        // LookupResult rather than leaving it alone.
        G.LookupResult = QStringLiteral("(untouched)");
        windows::open(QStringLiteral("ricercam7"), windows::Modality::Modal);
        testsupport::Settle();
        return G.LookupResult;
    }
    // Each article has prices on lists 1, 2 and 7 (1, 2 and 7.5) and a stock of 3, so the price
    // and quantity columns have figures to show. It is written straight into the "ma" archive with
    // Store.
    void putArticle(const char* code, const char* description, const char* category = "") {
        ArticleRecord a;
        a.articleCode = QString::fromUtf8(code);
        a.description = QString::fromUtf8(description);
        a.category = QString::fromUtf8(category);
        a.priceList[1] = 1;
        a.priceList[2] = 2;
        a.priceList[7] = 7.5;
        a.stockQuantity = 3;
        stockkit::Put("ma", a.articleCode, a);
    }

private slots:
    void initTestCase() { windows::registerWindowClass<ricercam7>(); }

    // Two price decimals give the "1,00" and "7,50" texts checked below. Of the four articles, V10
    // matches "vit" by its description, B20 by its description in capitals, C&D only by its
    // category VITI, and D40 by nothing.
    void init() {
        data = std::make_unique<TestData>(true);
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        G.param.rb.priceDecimals = 2;
        putArticle("V10", "Vite a legno", "FERRAM");
        putArticle("B20", "Bullone VITE");
        putArticle("C&D", "Chiodi", "VITI");
        putArticle("D40", "Dado");
    }

    // Windows are unloaded before the check, so the list also covers whatever happens while they
    // close. Any message the frame did not expect fails the test, and the messages are joined with
    // '|'.
    void cleanup() {
        windows::unloadAll();
        QVERIFY2(frame->unexpectedMessages().isEmpty(), qPrintable(frame->unexpectedMessages().join(QLatin1Char('|'))));
        frame.reset();
        data.reset();
    }

    // With no ricm.dat or ricm2.dat, every box is ticked and the lookup opens empty, with the
    // focus in the search field. Closing it with no choice writes both files: the six box states,
    // then the column line and the three list numbers 1, 2 and 3, each line ended by CR LF.
    void theDesignWithoutSettingsAndItsFilesWrittenAtTheClose() {
        const QString result = run([](ricercam7* w) {
            QCOMPARE(boxes(w), QStringLiteral("111111"));
            QCOMPARE(w->Check[0]->text(), QStringLiteral("Codice"));
            QCOMPARE(w->Check[2]->text(), QStringLiteral("Descrizi. agg."));
            QCOMPARE(w->XPLV1->model()->columnCount(), 15);
            QCOMPARE(heading(w, 7), QStringLiteral("Listino 1"));
            QCOMPARE(heading(w, 8), QStringLiteral("Listino 2"));
            QCOMPARE(heading(w, 9), QStringLiteral("Listino 3"));
            QCOMPARE(heading(w, 13), QStringLiteral("Disponibilità"));
            // Shown: code, description, list of Combo1 and the four quantities.
            QStringList shown;
            // Only columns 0 to 13 are checked; the last of the fifteen columns is left out of the
            // shown ones.
            for (int c = 0; c < 14; ++c)
                if (!w->XPLV1->isColumnHidden(c)) shown << heading(w, c);
            QCOMPARE(shown, (QStringList{"Codice", "Descrizione", "Listino 1", "Esistenza", "Ordinato", "Impegnato",
                                         "Disponibilità"}));
            QVERIFY(!w->Checkx[3]->isVisible());
            QCOMPARE(w->XPLV1->rowCount(), 0);
            QVERIFY(w->text1->text().isEmpty());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->text1));
        });
        QCOMPARE(result, QString());
        QCOMPARE(articletest::FileBytes(G.DataPath + QStringLiteral("ricm.dat")), QByteArray("111111\r\n"));
        QCOMPARE(articletest::FileBytes(G.DataPath + QStringLiteral("ricm2.dat")), QByteArray("1000001001111\r\n1\r\n2\r\n3\r\n"));
    }

    // The boxes come back as written, and ricm.dat is rewritten unchanged. By the checks here, the
    // second character of ricm2.dat's first line shows column 2, the seventh hides column 7 and
    // the eighth shows column 8. The list numbers 0 and 60 are not taken: the choosers keep 2 and
    // 3, and those values replace them in the rewritten ricm2.dat.
    void settingsReadAtTheOpeningAndKeptByteForByte() {
        articletest::WriteFile(G.DataPath + QStringLiteral("ricm.dat"), "101001\r\n");
        articletest::WriteFile(G.DataPath + QStringLiteral("ricm2.dat"), "1100000101111\r\n7\r\n0\r\n60\r\n");
        run([](ricercam7* w) {
            QCOMPARE(boxes(w), QStringLiteral("101001"));
            QCOMPARE(heading(w, 7), QStringLiteral("Listino 7"));
            QCOMPARE(heading(w, 8), QStringLiteral("Listino 2"));  // 0 keeps the choice
            QCOMPARE(heading(w, 9), QStringLiteral("Listino 3"));  // and so does 60
            QVERIFY(!w->XPLV1->isColumnHidden(2));
            QVERIFY(w->XPLV1->isColumnHidden(7));
            QVERIFY(!w->XPLV1->isColumnHidden(8));
        });
        QCOMPARE(articletest::FileBytes(G.DataPath + QStringLiteral("ricm.dat")), QByteArray("101001\r\n"));
        QCOMPARE(articletest::FileBytes(G.DataPath + QStringLiteral("ricm2.dat")), QByteArray("1100000101111\r\n7\r\n2\r\n3\r\n"));

        // A check state other than "1" is no tick.
        articletest::WriteFile(G.DataPath + QStringLiteral("ricm.dat"), "291911\r\n");
        run([](ricercam7* w) { QCOMPARE(boxes(w), QStringLiteral("001011")); });
    }

    // The search ignores case ("Vite" and "VITE" both match "vit") and also looks at the category,
    // which is how C&D is found. Rows come in code order and the focus moves to the list. Column 7
    // shows list 1's price and column 10 the stock of 3, both with two decimals and a decimal
    // comma.
    void aSearchAndARowChosen() {
        const QString result = run([](ricercam7* w) {
            QTest::keyClicks(w->text1, QStringLiteral("vit"));
            QTest::keyClick(w->text1, Qt::Key_Return);
            QCOMPARE(codes(w), (QStringList{"B20", "C&D", "V10"}));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->XPLV1));
            QCOMPARE(w->XPLV1->text(0, 7), QStringLiteral("1,00"));
            QCOMPARE(w->XPLV1->text(0, 10), QStringLiteral("3,00"));
            SaveImage(w->window(), "ricercam7.png");
            // Only the description: the category "VITI" no longer counts.
            w->Check[3]->setChecked(false);
            // With boxes 0, 2 and 3 cleared, only boxes 1, 4 and 5 stay ticked; that is the
            // "010011" written to ricm.dat at the close.
            w->Check[0]->setChecked(false);
            w->Check[2]->setChecked(false);
            w->text1->setFocus();
            QTest::keyClick(w->text1, Qt::Key_Return);
            QCOMPARE(codes(w), (QStringList{"B20", "V10"}));
            // A new list in the first chooser renames its heading at once;
            // its prices change at the next search.
            w->Combo1->setCurrentIndex(6);
            // setCurrentIndex alone does not emit activated, because Qt sends that signal only for
            // a user's choice. The signal is emitted by hand so that the chooser's handler runs.
            emit w->Combo1->activated(6);
            QCOMPARE(heading(w, 7), QStringLiteral("Listino 7"));
            QCOMPARE(w->XPLV1->text(0, 7), QStringLiteral("1,00"));
            QTest::keyClick(w->text1, Qt::Key_Return);
            QCOMPARE(w->XPLV1->text(0, 7), QStringLiteral("7,50"));
            // A column box shows and hides its column.
            QVERIFY(w->XPLV1->isColumnHidden(4));
            // Column 4 starts hidden, since its character in the default column line is '0'. One
            // click shows it with a real width and a second click hides it again, so the column
            // line of ricm2.dat is unchanged at the close.
            QTest::mouseClick(w->Checkx[4], Qt::LeftButton);
            QVERIFY(!w->XPLV1->isColumnHidden(4));
            QVERIFY(w->XPLV1->columnWidth(4) > 0);
            QTest::mouseClick(w->Checkx[4], Qt::LeftButton);
            QVERIFY(w->XPLV1->isColumnHidden(4));
            // Leaving the field searches too.
            w->text1->setFocus();
            w->text1->setText(QStringLiteral("dado"));
            // Moving the focus to a box, with no Return pressed, is what starts this search for
            // "dado".
            w->Check[1]->setFocus();
            testsupport::Settle();
            QCOMPARE(codes(w), QStringList{"D40"});
            w->XPLV1->setCurrentRow(0);
            QTest::keyClick(w->XPLV1, Qt::Key_Return);
        });
        // The list chosen in the first chooser, 7, is what ricm2.dat keeps, while the other two
        // stay at 2 and 3.
        QCOMPARE(result, QStringLiteral("D40"));
        QCOMPARE(articletest::FileBytes(G.DataPath + QStringLiteral("ricm.dat")), QByteArray("010011\r\n"));
        QCOMPARE(articletest::FileBytes(G.DataPath + QStringLiteral("ricm2.dat")), QByteArray("1000001001111\r\n7\r\n2\r\n3\r\n"));
    }

    // A single click selects the row and the double click chooses it; the code comes back with its
    // "&" exactly as stored in the archive.
    void aCodeWithAmpersandComesBackAsStored() {
        const QString result = run([](ricercam7* w) {
            QTest::keyClicks(w->text1, QStringLiteral("c&"));
            QTest::keyClick(w->text1, Qt::Key_Return);
            QCOMPARE(codes(w), QStringList{"C&D"});
            const QPoint row = w->XPLV1->visualRect(w->XPLV1->model()->index(0, 0)).center();
            QTest::mouseClick(w->XPLV1->viewport(), Qt::LeftButton, {}, row);
            QTest::mouseDClick(w->XPLV1->viewport(), Qt::LeftButton, {}, row);
        });
        QCOMPARE(result, QStringLiteral("C&D"));
    }

    void nothingComesBackWithoutAChoice() {
        // Esc after a search, the close box, and no field ticked.
        QCOMPARE(run([](ricercam7* w) {
                     QTest::keyClicks(w->text1, QStringLiteral("vit"));
                     QTest::keyClick(w->text1, Qt::Key_Return);
                     QCOMPARE(w->XPLV1->rowCount(), 3);
                     QTest::keyClick(w->XPLV1, Qt::Key_Escape);
                 }),
                 QString());
        QCOMPARE(run([](ricercam7* w) {
                     QTest::keyClicks(w->text1, QStringLiteral("vite"));
                     QTest::keyClick(w->text1, Qt::Key_Return);
                     w->close();
                 }),
                 QString());
        // With every box cleared, a search text of blanks finds no article, and an empty field
        // finds none either.
        articletest::WriteFile(G.DataPath + QStringLiteral("ricm.dat"), "000000\r\n");
        QCOMPARE(run([](ricercam7* w) {
                     QTest::keyClicks(w->text1, QStringLiteral("   "));
                     QTest::keyClick(w->text1, Qt::Key_Return);
                     QCOMPARE(w->XPLV1->rowCount(), 0);
                     // An empty field searches nothing.
                     w->text1->clear();
                     QTest::keyClick(w->text1, Qt::Key_Return);
                 }),
                 QString());
        // Blanks with a box ticked: every article.
        articletest::WriteFile(G.DataPath + QStringLiteral("ricm.dat"), "010000\r\n");
        // With only box 1 ticked, a search text of blanks matches every article, listed in code
        // order.
        run([](ricercam7* w) {
            QTest::keyClicks(w->text1, QStringLiteral("   "));
            QTest::keyClick(w->text1, Qt::Key_Return);
            QCOMPARE(codes(w), (QStringList{"B20", "C&D", "D40", "V10"}));
            // Not a valid pattern: nothing found, nothing stopped.
            w->text1->setText(QStringLiteral("[vi"));
            w->text1->setFocus();
            QTest::keyClick(w->text1, Qt::Key_Return);
            // A text that is not a valid pattern fills no row and leaves the window open with no
            // message; cleanup would report any message raised.
            QCOMPARE(w->XPLV1->rowCount(), 0);
            QVERIFY(w->isVisible());
        });
    }
};

TAVRO_QTEST_PLAIN_MAIN(AdvancedLookupTest)
#include "qtest_advanced_lookup.moc"
