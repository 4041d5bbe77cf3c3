// The editors of the minimum stock (REGSM), the initial stock (REGES), the
// last purchase price (VARPA) and one list price (VARLIST), opened from their
// menu keys: the article shown when its code is left, the new values saved
// under the article's lock, the fields emptied after a save and kept after a
// refusal.

#include "shared/Messages.h"
#include "shared/State.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Waits.h"
#include "tests/warehouse/ArticleKit.h"
#include "tests/warehouse/StockKit.h"
#include "warehouse/ArticleCodeField.h"
#include "warehouse/ArticleValueEditor.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QObject>
#include <QString>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using namespace stockkit;

using testsupport::FrameAdapter;
using testsupport::TestData;

namespace {

// An article with movements and orders in its totals.
ArticleRecord PutMoved(const QString& code) {
    // PutArticle leaves the initial quantity at 0 (okWithoutACodeDoesNothing reads 0 back), so the
    // totals set below agree with each other: stock 0 + 10 loaded − 4 unloaded = 6, and available
    // 6 − 2 + 3 = 7. The editor tests check their recomputations against these figures.
    ArticleRecord a = PutArticle(code, 0, 2, 3);
    a.loadedQuantity = 10;
    a.loadedValue = 25;
    a.unloadedQuantity = 4;
    a.initialValue = 7;
    a.lastPurchasePrice = 2.5;
    a.stockQuantity = 6;
    a.availableQuantity = 6 - 2 + 3;
    // The record goes into the "ma" archive. This is the archive the deletion tests open by
    // ArchiveName("ma") to remove the article behind the editor's back.
    Put("ma", code, a);
    return a;
}

}  // namespace

// Each slot opens one editor through its menu key and drives it the way an operator would: focus
// changes, typed keys and button clicks. It then reads the article back from the archive to check
// what was saved.
class ArticleEditorsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    std::unique_ptr<FrameAdapter> frame;
    // This is the name of the editor opened last. control() looks controls up in this window, so
    // open() must run before any control is fetched.
    QString window;

    // A missing control stops the whole run with qFatal instead of handing back a null pointer.
    template <class T> T* control(const char* name) {
        T* c = frame->control<T>(window, QLatin1String(name));
        if (!c) qFatal("%s.%s not found", qPrintable(window), name);
        return c;
    }
    QString label(const char* name) { return control<QLabel>(name)->text(); }
    // The window is made active so that the setFocus calls in later steps really move the focus
    // and fire the fields' leave handling.
    void open(const char* key, const char* name) {
        window = QLatin1String(name);
        QVERIFY(frame->trigger(QLatin1String(key)));
        QWidget* w = frame->window(window);
        QVERIFY(w);
        QApplication::setActiveWindow(w->window());
        testsupport::Settle();
    }
    // Types the code and leaves the field for the first value field.
    void enterCode(const QString& code) {
        auto* text1 = control<QLineEdit>("text1");
        text1->setFocus();
        testsupport::Settle();
        text1->setText(code);
        // Moving the focus to text2 is what runs the code field's leave handling. Without it,
        // Label2 and Label4 would stay empty and OK would find no article.
        control<QLineEdit>("text2")->setFocus();
        testsupport::Settle();
    }
    // selectAll makes the typed text replace whatever the field holds. keyClicks goes through the
    // field's input checks, unlike setText, which is why a decimal beyond the allowed number is
    // dropped.
    void type(const char* field, const QString& text) {
        auto* f = control<QLineEdit>(field);
        f->setFocus();
        testsupport::Settle();
        f->selectAll();
        QTest::keyClicks(f, text);
    }
    // Settle lets the save, the emptying of the fields and the refocus finish before the test
    // checks them.
    void ok() {
        QTest::mouseClick(control<QPushButton>("command1"), Qt::LeftButton);
        testsupport::Settle();
    }

private slots:
    // Each test starts from fresh TestData and a started frame, with two price decimals and ART1
    // stored with the PutMoved totals.
    void init() {
        RegisterArticleValueEditors();
        data = std::make_unique<TestData>(true);
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        // Tests that need another number of decimals set it before open().
        G.param.rb.priceDecimals = 2;
        PutMoved(QStringLiteral("ART1"));
    }
    // The frame is reset first because it was built on *data.
    void cleanup() {
        frame.reset();
        data.reset();
    }

    // Columns: the menu key, the window name, the caption, whether the code field offers F7, its
    // hint, and ART1's current value in Label4. For example, REGSM shows the minimum stock 3 as
    // "3,00", VARPA shows the price 2.5 as "2,50", and REGES shows the initial quantity 0 as
    // "0,00".
    void captionsAndLookups_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("shown");
        QTest::newRow("REGSM") << QStringLiteral("p12") << QStringLiteral("REGSM") << QStringLiteral("Variazione scorta minima") << true
                               << QStringLiteral("F5 F6 F7 ricerca facilitata") << QStringLiteral("3,00");
        QTest::newRow("REGES") << QStringLiteral("p11") << QStringLiteral("REGES") << QStringLiteral("Variazione esistenza iniziale") << false
                               << QStringLiteral("F5 ricerca facilitata") << QStringLiteral("0,00");
        QTest::newRow("VARPA") << QStringLiteral("p13") << QStringLiteral("VARPA") << QStringLiteral("Variazione prezzo acquisto") << false
                               << QStringLiteral("F5 ricerca facilitata") << QStringLiteral("2,50");
        QTest::newRow("VARLIST") << QStringLiteral("sl1a") << QStringLiteral("VARLIST") << QStringLiteral("Variazione prezzo di listino") << true
                                 << QStringLiteral("F5 F6 F7 ricerca facilitata") << QStringLiteral("12,50");
    }
    void captionsAndLookups() {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, advanced);
        QFETCH(QString, hint);
        QFETCH(QString, shown);
        open(qPrintable(key), qPrintable(name));
        QCOMPARE(frame->window(window)->windowTitle(), caption);
        auto* code = control<ArticleCodeField>("text1");
        QCOMPARE(code->advancedLookup(), advanced);
        QCOMPARE(code->hintText(), hint);
        QCOMPARE(control<QPushButton>("command1")->text(), QStringLiteral("OK"));
        QCOMPARE(control<QPushButton>("Command2")->text(), QStringLiteral("&Annulla"));
        enterCode(QStringLiteral("ART1"));
        QCOMPARE(label("Label2"), QStringLiteral("Articolo ART1"));
        QCOMPARE(label("Label4"), shown);
        QVERIFY2(control<QLineEdit>("text2")->text().isEmpty(), "the new value starts empty");
        QCOMPARE(data->platform.beeps, 0);
    }

    // The code is kept and the focus goes back to it with a single beep, and no message box
    // appears. QTRY_VERIFY polls because the focus may return only after Settle.
    void anUnknownCodeBeepsAndKeepsTheFocus() {
        open("p12", "REGSM");
        enterCode(QStringLiteral("NESSUNO"));
        QCOMPARE(data->platform.beeps, 1);
        // The focus returns to the code field.
        QTRY_VERIFY(control<QLineEdit>("text1")->hasFocus());
        QCOMPARE(control<QLineEdit>("text1")->text(), QStringLiteral("NESSUNO"));
        QVERIFY(label("Label2").isEmpty());
        QVERIFY(data->responder.messages().empty());
    }

    // Only minimumStock changes. Stock, available quantity and price keep the PutMoved figures,
    // and after the save every field is emptied for the next code.
    void minimumStockIsSavedAndStockLeftAlone() {
        open("p12", "REGSM");
        enterCode(QStringLiteral("ART1"));
        type("text2", QStringLiteral("12,5"));
        ok();
        const ArticleRecord a = Article(QStringLiteral("ART1"));
        QCOMPARE(a.minimumStock, 12.5);
        QCOMPARE(a.stockQuantity, 6.0);
        QCOMPARE(a.availableQuantity, 7.0);
        QCOMPARE(a.lastPurchasePrice, 2.5);
        QVERIFY(control<QLineEdit>("text1")->text().isEmpty());
        QVERIFY(control<QLineEdit>("text2")->text().isEmpty());
        QVERIFY(label("Label2").isEmpty() && label("Label4").isEmpty());
        QTRY_VERIFY(control<QLineEdit>("text1")->hasFocus());
        QVERIFY(data->responder.messages().empty());
    }

    void initialStockRecomputesStockAndAvailable() {
        open("p11", "REGES");
        enterCode(QStringLiteral("ART1"));
        // Label7 shows the initial value 7 from PutMoved with two decimals.
        QCOMPARE(label("Label7"), QStringLiteral("7,00"));
        type("text2", QStringLiteral("5"));
        // text10 holds the new initial value, next to the quantity in text2.
        type("text10", QStringLiteral("100,25"));
        ok();
        const ArticleRecord a = Article(QStringLiteral("ART1"));
        QCOMPARE(a.initialQuantity, 5.0);
        QCOMPARE(a.initialValue, 100.25);
        QCOMPARE(a.stockQuantity, 11.0);  // 5 + 10 − 4
        QCOMPARE(a.availableQuantity, 12.0);  // 11 − 2 + 3
        QCOMPARE(a.loadedQuantity, 10.0);
        QVERIFY(control<QLineEdit>("text10")->text().isEmpty());
        QVERIFY(label("Label7").isEmpty());
    }

    // With four decimals the price shows as 2,5000, and only the price changes: stock and minimum
    // stock stay at 6 and 3.
    void purchasePriceWithFourDecimals() {
        G.param.rb.priceDecimals = 4;
        open("p13", "VARPA");
        enterCode(QStringLiteral("ART1"));
        QCOMPARE(label("Label4"), QStringLiteral("2,5000"));
        type("text2", QStringLiteral("3,12345"));
        QCOMPARE(control<QLineEdit>("text2")->text(), QStringLiteral("3,1234"));  // a fifth decimal is refused
        ok();
        const ArticleRecord a = Article(QStringLiteral("ART1"));
        QCOMPARE(a.lastPurchasePrice, 3.1234);
        QCOMPARE(a.stockQuantity, 6.0);
        QCOMPARE(a.minimumStock, 3.0);
    }

    // A setting of 0 is rewritten to 2 in the global parameters themselves when the editor opens.
    void purchasePriceDecimalsZeroAreTakenAsTwo() {
        G.param.rb.priceDecimals = 0;
        open("p13", "VARPA");
        QCOMPARE(int(G.param.rb.priceDecimals), 2);
        enterCode(QStringLiteral("ART1"));
        QCOMPARE(label("Label4"), QStringLiteral("2,50"));
    }

    // ART1 is deleted straight from the archive between showing and saving. Arguments 0 and 3 are
    // passed to VmxOpen as the other deletion test does.
    void anArticleDeletedMeanwhileIsToldAndNotRecreated() {
        open("p12", "REGSM");
        enterCode(QStringLiteral("ART1"));
        type("text2", QStringLiteral("9"));
        {
            vmx::Handle h = 0;
            QCOMPARE(vmx::VmxOpen(ArchiveName(QStringLiteral("ma")), 0, 3, h, QString()), qint16(vmx::Ok));
            QCOMPARE(vmx::VmxDelete(h, QStringLiteral("ART1")), qint16(vmx::Ok));
            vmx::VmxClose(h);
        }
        // The answer is queued before the click because the message box appears during ok().
        // Without it the modal box would block.
        data->responder.answer(AnswerOk);
        ok();
        QCOMPARE(int(data->responder.messages().size()), 1);
        // One message is shown, error 1821 is logged, and the save does not write the record
        // again. The typed 9 is shown with two decimals.
        QVERIFY(data->errorLog().contains(QStringLiteral("1821")));
        QVERIFY(Articles().empty());
        QCOMPARE(control<QLineEdit>("text1")->text(), QStringLiteral("ART1"));  // what was typed stays
        QCOMPARE(control<QLineEdit>("text2")->text(), QStringLiteral("9,00"));
    }

    // With no code, OK saves nothing and shows nothing. The typed 5 reads back as 5,00.
    void okWithoutACodeDoesNothing() {
        open("p11", "REGES");
        type("text2", QStringLiteral("5"));
        ok();
        QCOMPARE(Article(QStringLiteral("ART1")).initialQuantity, 0.0);
        QCOMPARE(control<QLineEdit>("text2")->text(), QStringLiteral("5,00"));
        QVERIFY(data->responder.messages().empty());
    }

    // VARLIST: the price goes into the list of the field at "OK"; the list
    // number stays for the next article.
    void listPriceIsSavedInTheListOfTheFieldAndTheListStays() {
        open("sl1a", "VARLIST");
        // The list number starts at 1. It is set to 50 before the code, so Label4 shows list 50's
        // price, 99,00.
        QCOMPARE(control<QLineEdit>("text3")->text(), QStringLiteral("1"));
        type("text3", QStringLiteral("50"));
        enterCode(QStringLiteral("ART1"));
        QCOMPARE(label("Label4"), QStringLiteral("99,00"));
        // A list changed after the article was shown leaves the price on show.
        type("text3", QStringLiteral("7"));
        QCOMPARE(label("Label4"), QStringLiteral("99,00"));
        // With two decimals the third typed decimal is dropped: 1234,567 becomes 1234,56.
        type("text2", QStringLiteral("1234,567"));
        QCOMPARE(control<QLineEdit>("text2")->text(), QStringLiteral("1234,56"));
        const ArticleRecord before = Article(QStringLiteral("ART1"));
        ok();
        ArticleRecord a = Article(QStringLiteral("ART1"));
        QCOMPARE(a.priceList[7], 1234.56);
        QCOMPARE(a.priceList[50], 99.0);
        // List 7 is put back to its old value and every field text is compared. This proves the
        // save touched list 7 alone.
        a.priceList[7] = before.priceList[7];
        QCOMPARE(articletest::FieldTexts(a), articletest::FieldTexts(before));
        QVERIFY(control<QLineEdit>("text1")->text().isEmpty());
        QVERIFY(control<QLineEdit>("text2")->text().isEmpty());
        QVERIFY(label("Label2").isEmpty() && label("Label4").isEmpty());
        QCOMPARE(control<QLineEdit>("text3")->text(), QStringLiteral("7"));
        QTRY_VERIFY(control<QLineEdit>("text1")->hasFocus());
        // The next article of the same list; a price left empty is 0.
        PutMoved(QStringLiteral("ART2"));
        enterCode(QStringLiteral("ART2"));
        ok();
        QCOMPARE(Article(QStringLiteral("ART2")).priceList[7], 0.0);
        QVERIFY(data->responder.messages().empty());
        QCOMPARE(data->platform.beeps, 0);
    }

    void listNumberOutsideOneToFiftyIsRefusedOnLeavingAndAtOk() {
        open("sl1a", "VARLIST");
        // 0 is outside 1..50. Leaving the field beeps and sends the focus back to text3.
        type("text3", QStringLiteral("0"));
        control<QLineEdit>("text1")->setFocus();
        testsupport::Settle();
        QCOMPARE(data->platform.beeps, 1);
        QTRY_VERIFY(control<QLineEdit>("text3")->hasFocus());
        // Typed without leaving the field: "OK" checks it again.
        enterCode(QStringLiteral("ART1"));
        // setText does not leave the field, so no leave check runs here. Only OK's own check
        // catches 51: list 1 keeps 12.5 and the code stays.
        control<QLineEdit>("text3")->setText(QStringLiteral("51"));
        type("text2", QStringLiteral("5"));
        ok();
        QVERIFY(data->platform.beeps >= 2);
        QCOMPARE(Article(QStringLiteral("ART1")).priceList[1], 12.5);
        QCOMPARE(control<QLineEdit>("text1")->text(), QStringLiteral("ART1"));
        QVERIFY(data->responder.messages().empty());
    }

    // The same deletion as for REGSM, but at OK this editor logs error 1822.
    void listPriceOfAnArticleDeletedMeanwhileIsToldAndNotRecreated() {
        open("sl1a", "VARLIST");
        enterCode(QStringLiteral("ART1"));
        type("text2", QStringLiteral("9"));
        {
            vmx::Handle h = 0;
            QCOMPARE(vmx::VmxOpen(ArchiveName(QStringLiteral("ma")), 0, 3, h, QString()), qint16(vmx::Ok));
            QCOMPARE(vmx::VmxDelete(h, QStringLiteral("ART1")), qint16(vmx::Ok));
            vmx::VmxClose(h);
        }
        data->responder.answer(AnswerOk);
        ok();
        QCOMPARE(int(data->responder.messages().size()), 1);
        QVERIFY(data->errorLog().contains(QStringLiteral("1822")));
        QVERIFY(Articles().empty());
    }

    void listPriceWithThreeDecimalsAndALookupLeftWithEsc() {
        // With three decimals, 12,5 shows as 12,500 and 3,1256 is cut to 3,125 before the save.
        G.param.rb.priceDecimals = 3;
        open("sl1a", "VARLIST");
        enterCode(QStringLiteral("ART1"));
        QCOMPARE(label("Label4"), QStringLiteral("12,500"));
        type("text2", QStringLiteral("3,1256"));
        QCOMPARE(control<QLineEdit>("text2")->text(), QStringLiteral("3,125"));
        ok();
        QCOMPARE(Article(QStringLiteral("ART1")).priceList[1], 3.125);
        // F5 on a part of a code, the lookup left with Esc: nothing shown.
        frame->onModal(QStringLiteral("ricercam"), [](QWidget* w) {
            auto* list = w->findChild<QAbstractItemView*>(QStringLiteral("List1"));
            QVERIFY(list);
            QTest::keyClick(list, Qt::Key_Escape);
        });
        auto* text1 = control<QLineEdit>("text1");
        text1->setFocus();
        testsupport::Settle();
        text1->setText(QStringLiteral("AR"));
        QTest::keyClick(text1, Qt::Key_F5);
        testsupport::Settle();
        QVERIFY(text1->text().isEmpty());
        QVERIFY(label("Label2").isEmpty() && label("Label4").isEmpty());
        QCOMPARE(data->platform.beeps, 0);
    }

    void escInTheListNumberClosesTheWindow() {
        open("sl1a", "VARLIST");
        // Esc in the list-number field closes the whole VARLIST window.
        auto* text3 = control<QLineEdit>("text3");
        text3->setFocus();
        testsupport::Settle();
        QTest::keyClick(text3, Qt::Key_Escape);
        testsupport::Settle();
        QVERIFY(!frame->openWindows().contains(QStringLiteral("VARLIST")));
    }

    void annullaCloses() {
        open("p13", "VARPA");
        // Command2 ("&Annulla") closes the editor.
        QTest::mouseClick(control<QPushButton>("Command2"), Qt::LeftButton);
        testsupport::Settle();
        QVERIFY(!frame->openWindows().contains(QStringLiteral("VARPA")));
    }
};

TAVRO_QTEST_MAIN(ArticleEditorsTest)
#include "qtest_article_editors.moc"
