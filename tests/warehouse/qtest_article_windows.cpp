// The article entry, change and deletion windows opened from the warehouse
// menu keys and driven through their named controls: every check with its
// text, title, beep and focus, what a save stores and keeps, the picture
// shown, and the deletion's rule and log entry.

#include "tests/warehouse/ArticleKit.h"
#include "warehouse/ANNMAG.h"
#include "warehouse/ArticleCodeField.h"
#include "warehouse/ricercam2.h"
#include "warehouse/REGMAG.h"
#include "warehouse/VARMAG.h"

#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/records/VatCodeRecord.h"
#include "tests/support/Adapter.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QDir>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

using namespace articletest;
using testsupport::FrameAdapter;
using testsupport::TestData;
using testsupport::ClickTab;
using warehouse::ArticlePage;

namespace {

using testsupport::Click;
// Gives the field focus and lets events settle, then clears it and sends each character as a key
// press, so the field's per-key filtering runs. For example, "80a12" typed into the barcode field
// comes out "8012" with one beep.
void type(QLineEdit* field, const QString& text) {
    field->setFocus();
    testsupport::Settle();
    field->clear();
    QTest::keyClicks(field, text);
}
// Leaves a field as the operator does, with Tab.
void leave(QWidget* field) {
    QTest::keyClick(field, Qt::Key_Tab);
    testsupport::Settle();
}
// Types into the combo's own line edit, as an operator types a VAT code. With empty text the box
// is only cleared, leaving no VAT code.
void typeVat(QComboBox* combo, const QString& text) {
    combo->setFocus();
    combo->lineEdit()->clear();
    if (!text.isEmpty()) QTest::keyClicks(combo->lineEdit(), text);
}
// Names the focused widget as the checks expect. Focus inside a combo's line edit reports the
// combo. A widget with an "Index" property gets it appended, so the third price field reads
// "listino(3)". It returns "(none)" when nothing has focus.
QString focused() {
    QWidget* f = QApplication::focusWidget();
    if (!f) return QStringLiteral("(none)");
    if (auto* combo = qobject_cast<QComboBox*>(f->parentWidget())) f = combo;
    QString name = f->objectName();
    if (f->property("Index").isValid()) name += QStringLiteral("(%1)").arg(f->property("Index").toInt());
    return name;
}
using testsupport::SaveImage;

}  // namespace

// Each test gets fresh data, pictures, VAT rows and frame from init. cleanup closes every window
// and fails the test if any message came that no check expected.
class ArticleWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    std::unique_ptr<FrameAdapter> frame;
    // Beeps already reported. beeps() returns only those made since its last call.
    int beepsSeen = 0;

    // Opens a window through its menu key and casts it to the expected class. A missing key or
    // window stops the whole run.
    template <class W> W* open(const char* key, const char* name) {
        if (!frame->trigger(QLatin1String(key))) qFatal("menu key %s", key);
        auto* w = qobject_cast<W*>(frame->window(QLatin1String(name)));
        if (!w) qFatal("window %s did not open", name);
        testsupport::Settle();
        return w;
    }
    // The messages since the last call as "title|text".
    QStringList said() {
        QStringList out;
        for (const auto& m : data->responder.messages()) out << m.title + QLatin1Char('|') + m.text;
        // Clearing after reading means each call sees only what came after the previous one, so an
        // empty result proves that step showed nothing.
        data->responder.clear();
        return out;
    }
    // For example, a platform count of 5 with 3 already seen returns 2 and records 5.
    int beeps() {
        const int n = data->platform.beeps - beepsSeen;
        beepsSeen = data->platform.beeps;
        return n;
    }

private slots:
    // The window classes are registered once for the whole run, before any menu key opens them.
    void initTestCase() {
        windows::registerWindowClass<REGMAG>();
        windows::registerWindowClass<VARMAG>();
        windows::registerWindowClass<ANNMAG>();
        windows::registerWindowClass<ricercam2>();
    }

    // Both pictures are written before the frame starts, and the picture list then holds both
    // names, one spelled in upper case. The two VAT rows give the VAT combo its two entries.
    void init() {
        data = std::make_unique<TestData>(true);
        WritePicture(QStringLiteral("rosso.bmp"), Qt::red);
        WritePicture(QStringLiteral("Verde.BMP"), Qt::green);
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        PutVat(QStringLiteral("01"), QStringLiteral("22"));
        PutVat(QStringLiteral("02"), QStringLiteral("10"));
        // Beeps made while starting are taken as seen, so beeps() counts from the test's first
        // step.
        beepsSeen = data->platform.beeps;
    }

    void cleanup() {
        // Windows are unloaded first, then messages are checked, then the frame is dropped before
        // the data it was built over.
        windows::unloadAll();
        QVERIFY2(frame->unexpectedMessages().isEmpty(), qPrintable(frame->unexpectedMessages().join(QLatin1Char('|'))));
        frame.reset();
        data.reset();
    }

    // Traced: the barcode field drops the letter with one beep, and " MINUT " is stored trimmed.
    // Check1 stores 1.0 as secondLineFlag. List 3's "1,5" shows as "1,50" on leaving and is stored
    // as 1.5. The initial quantity of 12.5 fills the initial, stock and available quantities
    // alike.
    void theEntryRegistersAnArticleAndEmptiesItselfForTheNext() {
        auto* w = open<REGMAG>("p2", "REGMAG");
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione articolo di magazzino"));
        // The entry window has four tabs, and the change window tested below has three.
        QCOMPARE(w->page.TabPro1->count(), 4);
        QCOMPARE(w->page.Combo1->count(), 2);
        QCOMPARE(w->page.combo250->count(), 2);
        type(w->page.text1, QStringLiteral("VITE8"));
        type(w->page.text4, QStringLiteral("Vite 8 mm"));
        type(w->page.text2, QStringLiteral("80a12"));  // letters refused with a beep
        QCOMPARE(w->page.text2->text(), QStringLiteral("8012"));
        QCOMPARE(beeps(), 1);
        type(w->page.text3, QStringLiteral("FV8"));
        type(w->page.text12, QStringLiteral(" MINUT "));
        type(w->page.text7, QStringLiteral("PZ"));
        typeVat(w->page.Combo1, QStringLiteral("22"));
        Click(w->page.Check1);
        w->page.TabPro1->setCurrentIndex(1);
        auto* price3 = frame->control<AmountField>(QStringLiteral("REGMAG"), QStringLiteral("listino(3)"));
        QVERIFY(price3);
        type(price3, QStringLiteral("1,5"));
        leave(price3);
        QCOMPARE(price3->text(), QStringLiteral("1,50"));
        w->page.TabPro1->setCurrentIndex(2);
        type(w->page.text200, QStringLiteral("12,5"));
        type(w->page.text201, QStringLiteral("100"));
        type(w->page.text202, QStringLiteral("2"));
        w->page.TabPro1->setCurrentIndex(3);
        w->page.combo250->setCurrentIndex(1);
        // Choosing an entry in the picture list shows the picture at once.
        QVERIFY(!w->page.Picture1->pixmap().isNull());
        w->page.TabPro1->setCurrentIndex(0);
        // Saves an image of each tab of the filled window.
        SaveImage(w->window(), "REGMAG-parametri.png");
        w->page.TabPro1->setCurrentIndex(1);
        SaveImage(w->window(), "REGMAG-listini.png");
        w->page.TabPro1->setCurrentIndex(2);
        SaveImage(w->window(), "REGMAG-contabile.png");
        w->page.TabPro1->setCurrentIndex(3);
        SaveImage(w->window(), "REGMAG-immagine.png");
        // A valid save shows no message at all.
        Click(w->command1);
        QCOMPARE(said(), QStringList());

        const auto a = Get(QStringLiteral("VITE8"));
        QVERIFY(a);
        QCOMPARE(a->description, QStringLiteral("Vite 8 mm"));
        QCOMPARE(a->barcode, QStringLiteral("8012"));
        QCOMPARE(a->supplierArticleCode, QStringLiteral("FV8"));
        QCOMPARE(a->category, QStringLiteral("MINUT"));
        QCOMPARE(a->vatCode, QStringLiteral("22"));
        QCOMPARE(a->secondLineFlag, 1.0);
        QCOMPARE(a->priceList[3], 1.5);
        QCOMPARE(a->initialQuantity, 12.5);
        QCOMPARE(a->stockQuantity, 12.5);
        QCOMPARE(a->availableQuantity, 12.5);
        QCOMPARE(a->initialValue, 100.0);
        QCOMPARE(a->minimumStock, 2.0);
        // The stored name is the picture list entry's text, spelled as in the folder.
        QCOMPARE(a->imageFileName, w->page.combo250->itemText(1));
        // Empty for the next article but the VAT code and the "Contabile" tab.
        QVERIFY(w->page.text1->text().isEmpty() && w->page.text4->text().isEmpty() && w->page.text2->text().isEmpty());
        QVERIFY(!w->page.Check1->isChecked());
        QCOMPARE(price3->text(), QStringLiteral("0,00"));
        // -1 means no picture is chosen, and the picture is cleared with it.
        QCOMPARE(w->page.combo250->currentIndex(), -1);
        QVERIFY(w->page.Picture1->pixmap().isNull());
        QCOMPARE(w->page.Combo1->currentText(), QStringLiteral("22"));
        QCOMPARE(w->page.text200->text(), QStringLiteral("12,5"));
        QCOMPARE(w->page.TabPro1->currentIndex(), 0);
        // Focus returns to the code field for the next article.
        QCOMPARE(focused(), QStringLiteral("text1"));
    }

    // The window emptied after a save is as a freshly opened one: the
    // "Listini" tab, opened from the next article's fields, gives the cursor
    // to the first list, its amount selected as the fresh window gives it,
    // not to the list the last article was saved from; what is typed there
    // is the first list's price.
    void theNextArticlesPricesOpenOnTheFirstList_data() {
        QTest::addColumn<bool>("change");  // VARMAG, else REGMAG
        QTest::addColumn<bool>("byAltKey");  // "&Registra" by its Alt key, else clicked
        QTest::newRow("entry, saved by the Alt key") << false << true;
        QTest::newRow("entry, saved by a click") << false << false;
        QTest::newRow("change, saved by the Alt key") << true << true;
    }
    void theNextArticlesPricesOpenOnTheFirstList() {
        QFETCH(bool, change);
        QFETCH(bool, byAltKey);
        // For the change window two empty articles are stored first, because there the code must
        // be loaded from the table before the fields open.
        if (change)
            for (const char* code : {"X1", "X2"}) Put(Empty(QLatin1String(code)));
        // page, save and start point into whichever window opened, so the steps below run the same
        // on both.
        ArticlePage* page = nullptr;
        QPushButton* save = nullptr;
        QLineEdit* start = nullptr;  // where the next article starts
        if (change) {
            auto* w = open<VARMAG>("p3", "VARMAG");
            page = &w->page;
            save = w->command1;
            // On the change window the next article starts at the search field text11. The code
            // field text1 there is filled by the load.
            start = w->text11;
        } else {
            auto* w = open<REGMAG>("p2", "REGMAG");
            page = &w->page;
            save = w->command1;
            start = w->page.text1;
        }
        // An article's first fields typed, the cursor on "Parametri".
        auto begin = [&](const QString& code) {
            // For a change, the code goes into the search field and Tab loads it. For an entry,
            // the code and VAT are typed directly.
            if (change) {
                type(start, code);
                leave(start);
                QCOMPARE(page->text1->text(), code);
            } else {
                type(page->text1, code);
                typeVat(page->Combo1, QStringLiteral("22"));
            }
            // A click rather than Tab puts the cursor in the description, so the tab change below
            // starts with focus inside "Parametri".
            QTest::mouseClick(page->text4, Qt::LeftButton);
            QTest::keyClicks(page->text4, QStringLiteral("Vite"));
            QVERIFY(ClickTab(page->TabPro1, QStringLiteral("Listini")));
        };
        auto register_ = [&] {
            // Alt+R is sent to whichever widget holds focus, here a price field, just as an
            // operator's keypress would be.
            if (byAltKey) QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
            else QTest::mouseClick(save, Qt::LeftButton);
            testsupport::Settle();
            QCOMPARE(said(), QStringList());
        };

        // As the window first opens the prices: on the first list, and what
        // the cursor finds there.
        begin(QStringLiteral("X1"));
        // A failed QCOMPARE inside the lambda returns only from the lambda, so the test must stop
        // here itself.
        if (QTest::currentTestFailed()) return;
        const QString freshField = focused();
        auto* first = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(first);
        // The fresh window's field and selection are kept, to be compared with what the second
        // article gets.
        const QString freshSelection = first->selectedText();
        QCOMPARE(freshField, QStringLiteral("listino(1)"));
        // With the whole amount selected, typing replaces it rather than adding to it.
        QCOMPARE(freshSelection, first->text());  // the whole amount: what is typed replaces it
        // This article's price is the second list's, and the cursor stays there.
        QTest::mouseClick(page->listino[2], Qt::LeftButton);
        QTest::keyClicks(page->listino[2], QStringLiteral("1,5"));
        QCOMPARE(focused(), QStringLiteral("listino(2)"));
        register_();
        QCOMPARE(Get(QStringLiteral("X1"))->priceList[2], 1.5);
        // After the save the window is back on tab 0, with focus where the next code is typed.
        QCOMPARE(page->TabPro1->currentIndex(), 0);
        QCOMPARE(focused(), start->objectName());

        begin(QStringLiteral("X2"));
        if (QTest::currentTestFailed()) return;
        // The second article's prices open on list 1 with the same selection, not on list 2 where
        // the last article was saved.
        QCOMPARE(focused(), freshField);
        QCOMPARE(first->selectedText(), freshSelection);
        // Typing replaces the selected amount, so X2 gets 0.90 on list 1 and 0 on list 2. This
        // shows that list 2's value was not carried over.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0,90"));
        register_();
        const ArticleRecord next = *Get(QStringLiteral("X2"));
        QCOMPARE(next.priceList[1], 0.90);
        QCOMPARE(next.priceList[2], 0.0);
    }

    // Each row fills the code, barcode, supplier code and VAT, and names the one message and the
    // focus the save must give.
    void theEntrysChecks_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("message");  // "title|text"; empty: a beep only
        QTest::addColumn<QString>("focus");
        const QString e = QStringLiteral("Errore|");
        // An empty code gets a beep alone, with focus left on the code.
        QTest::newRow("no code") << "" << "" << "" << "22" << "" << "text1";
        QTest::newRow("code *") << "*" << "" << "" << "22"
                                << e + QStringLiteral("Il codice * o ** non può essere registrato") << "text1";
        QTest::newRow("code ** with a blank") << "** " << "" << "" << "22"
                                              << e + QStringLiteral("Il codice * o ** non può essere registrato")
                                              << "text1";
        // The leading blank is ignored, so " A1" matches the stored A1.
        QTest::newRow("code taken, blanks aside") << " A1" << "" << "" << "22"
                                                  << e + QStringLiteral("Articolo già registrato") << "text1";
        QTest::newRow("barcode taken") << "N1" << "111" << "" << "22"
                                       << e + QStringLiteral("Codice a barre già registrato") << "text2";
        QTest::newRow("supplier code taken") << "N1" << "112" << "SA1" << "22"
                                             << e + QStringLiteral("Codice fornitore già registrato") << "text3";
        // A missing VAT code puts focus on the save button, not on the combo.
        QTest::newRow("no VAT code") << "N1" << "112" << "SA2" << ""
                                     << e + QStringLiteral("Non è stato inserito il codice iva") << "command1";
        // Check digit for 800123456789, with places weighted 1 and 3 in turn:
        // 8+0+0+3+2+9+4+15+6+21+8+27 = 103, so the digit is 7. A final 5 is refused, and
        // 8001234567897 passes in the last row.
        QTest::newRow("EAN-13 with a wrong check digit") << "N1" << "8001234567895" << "" << "22"
                                                         << e + QStringLiteral("Codice a barre non valido") << "text2";
        // Its labels would print 5901234123457, which no till finds it by.
        QTest::newRow("twelve digits, without their check digit") << "N1" << "590123412345" << "" << "22"
                                                                  << e + QStringLiteral("Codice a barre non valido")
                                                                  << "text2";
        // "99" is typed while the table holds only two VAT codes. The valid barcode lets the
        // checks get as far as the VAT.
        QTest::newRow("VAT code not in the table") << "N1" << "8001234567897" << "" << "99"
                                                   << e + QStringLiteral("Codice iva non valido") << "Combo1";
    }
    void theEntrysChecks() {
        QFETCH(QString, code);
        QFETCH(QString, barcode);
        QFETCH(QString, supplier);
        QFETCH(QString, vat);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // A1 holds barcode 111 and supplier code SA1, the values the rows collide with.
        ArticleRecord stored = Empty(QStringLiteral("A1"));
        stored.barcode = QStringLiteral("111");
        stored.supplierArticleCode = QStringLiteral("SA1");
        Put(stored);
        auto* w = open<REGMAG>("p2", "REGMAG");
        // Typed straight in, so that the code's own check on leaving does not
        // speak first: the button checks again.
        w->page.text1->setText(code);
        w->page.text2->setText(barcode);
        w->page.text3->setText(supplier);
        w->page.text4->setText(QStringLiteral("Descrizione"));
        w->page.Combo1->setEditText(vat);
        // An answer is queued only when a message box is expected, and it closes the box the save
        // opens.
        if (!message.isEmpty()) data->responder.answer(1);
        Click(w->command1);
        QCOMPARE(said(), message.isEmpty() ? QStringList() : QStringList{message});
        // The refusal's beep, and the message window's own when it opens.
        QCOMPARE(beeps(), message.isEmpty() ? 1 : 2);
        QCOMPARE(focused(), focus);
        // Nothing stored, everything typed kept.
        QCOMPARE(All().size(), size_t(1));
        QCOMPARE(w->page.text1->text(), code);
        QCOMPARE(w->page.text2->text(), barcode);
        QCOMPARE(w->page.text4->text(), QStringLiteral("Descrizione"));
    }

    // Leaving the code field runs its own check. "*", "**" and a taken code give the message, two
    // beeps and focus kept on the code. The free code A2 lets focus move on to the description.
    void leavingTheCodeRefusesTheStarsAndACodeTaken() {
        Put(Empty(QStringLiteral("A1")));
        auto* w = open<REGMAG>("p2", "REGMAG");
        const struct {
            const char* typed;
            const char* message;
        } cases[] = {{"*", "Il codice * o ** non può essere registrato"},
                     {"**", "Il codice * o ** non può essere registrato"},
                     {"A1", "Articolo già registrato"},
                     {"A2", nullptr}};
        for (const auto& c : cases) {
            type(w->page.text1, QLatin1String(c.typed));
            if (c.message) data->responder.answer(1);
            leave(w->page.text1);
            testsupport::Settle();
            QCOMPARE(said(), c.message ? QStringList{QStringLiteral("Errore|") + QString::fromUtf8(c.message)}
                                       : QStringList());
            QCOMPARE(beeps(), c.message ? 2 : 0);
            QCOMPARE(focused(), c.message ? QStringLiteral("text1") : QStringLiteral("text4"));
        }
    }

    // setText puts "abc" past any key filter, so only the save's check can refuse it. Focus lands
    // on listino(7), the "Listini" tab is brought forward, and nothing is stored.
    void anAmountThatIsNoNumberIsRefusedAtTheSaveAndNeverStoredAsZero() {
        auto* w = open<REGMAG>("p2", "REGMAG");
        type(w->page.text1, QStringLiteral("N1"));
        typeVat(w->page.Combo1, QStringLiteral("22"));
        w->page.listino[7]->setText(QStringLiteral("abc"));
        data->responder.answer(1);
        Click(w->command1);
        QCOMPARE(said(), QStringList{QStringLiteral("Errore|Importo non valido")});
        QCOMPARE(beeps(), 2);
        QCOMPARE(focused(), QStringLiteral("listino(7)"));
        QCOMPARE(w->page.TabPro1->currentIndex(), 1);
        QVERIFY(All().empty());
    }

    void theChangeLoadsAndKeepsTheProgressives() {
        ArticleRecord stored = WithProgressives(QStringLiteral("C1"));
        stored.barcode = QStringLiteral("999");
        stored.imageFileName = QStringLiteral("verde.bmp");  // another spelling of the file's name
        stored.priceList[2] = 3.25;
        Put(stored);
        auto* w = open<VARMAG>("p3", "VARMAG");
        QCOMPARE(w->windowTitle(), QStringLiteral("Variazione articolo di magazzino"));
        // The tabs stay disabled until an article is loaded.
        QVERIFY(!w->page.TabPro1->isEnabled());
        QCOMPARE(w->page.TabPro1->count(), 3);

        // A code nobody has: a beep, the search field emptied.
        type(w->text11, QStringLiteral("NO"));
        leave(w->text11);
        QCOMPARE(beeps(), 1);
        QVERIFY(w->text11->text().isEmpty());
        QCOMPARE(focused(), QStringLiteral("text11"));
        QVERIFY(!w->page.TabPro1->isEnabled());

        // Loading empties the search field, keeps focus there for the next code, and makes the
        // code field read-only.
        type(w->text11, QStringLiteral("C1"));
        leave(w->text11);
        QVERIFY(w->page.TabPro1->isEnabled());
        QVERIFY(w->text11->text().isEmpty());
        QCOMPARE(focused(), QStringLiteral("text11"));
        QCOMPARE(w->page.text1->text(), QStringLiteral("C1"));
        QVERIFY(w->page.text1->isReadOnly());
        QCOMPARE(w->page.text2->text(), QStringLiteral("999"));
        QCOMPARE(w->page.text4->text(), stored.description);
        QCOMPARE(w->page.Combo1->currentText(), QStringLiteral("22"));
        QCOMPARE(w->page.listino[2]->text(), QStringLiteral("3,25"));
        // The stored "verde.bmp" is matched to the file Verde.BMP despite the case, and its
        // picture shows.
        QCOMPARE(w->page.combo250->currentText(), QStringLiteral("Verde.BMP"));
        QVERIFY(!w->page.Picture1->pixmap().isNull());
        SaveImage(w->window(), "VARMAG.png");

        type(w->page.text4, QStringLiteral("Vite cambiata"));
        typeVat(w->page.Combo1, QStringLiteral("10"));
        type(w->page.listino[2], QStringLiteral("4"));
        Click(w->command1);
        QCOMPARE(said(), QStringList());
        const ArticleRecord after = *Get(QStringLiteral("C1"));
        QCOMPARE(after.description, QStringLiteral("Vite cambiata"));
        QCOMPARE(after.vatCode, QStringLiteral("10"));
        QCOMPARE(after.priceList[2], 4.0);
        // The save writes the list's spelling back over the stored one.
        QCOMPARE(after.imageFileName, QStringLiteral("Verde.BMP"));
        const QStringList was = FieldTexts(stored), is = FieldTexts(after);
        // Fields 8 to 29 are read at index n - 1 and must come through the save unchanged.
        for (int n = 8; n <= 29; ++n) QCOMPARE(is[n - 1], was[n - 1]);
        QCOMPARE(is[31], was[31]);  // the promotion discount
        QCOMPARE(is[40], was[40]);  // the initial value
        // Empty and shut until the next load; the VAT code and picture list stay.
        QVERIFY(!w->page.TabPro1->isEnabled());
        QVERIFY(w->page.text1->text().isEmpty() && w->page.text4->text().isEmpty());
        QCOMPARE(w->page.Combo1->currentText(), QStringLiteral("10"));
        QCOMPARE(w->page.combo250->currentText(), QStringLiteral("Verde.BMP"));
        QCOMPARE(focused(), QStringLiteral("text11"));
    }

    // Each row changes one thing on the loaded C1 that clashes with B1, whose barcode is 222 and
    // supplier code SB. "deleted meanwhile" removes C1 after the load, so the save finds no
    // record.
    void theChangesChecks_data() {
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<bool>("deletedMeanwhile");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString e = QStringLiteral("Errore|");
        QTest::newRow("barcode of another") << "222" << "" << "22" << false
                                            << e + QStringLiteral("Codice a barre già registrato") << "text2";
        QTest::newRow("twelve digits, without their check digit")
            << "590123412345" << "" << "22" << false << e + QStringLiteral("Codice a barre non valido") << "text2";
        QTest::newRow("supplier code of another") << "" << "SB" << "22" << false
                                                  << e + QStringLiteral("Codice fornitore già registrato") << "text3";
        QTest::newRow("no VAT code") << "" << "" << "" << false
                                     << e + QStringLiteral("Non è stato inserita il codice iva") << "command1";
        // For this row only a number inside the message is checked below, not its whole text.
        QTest::newRow("deleted meanwhile") << "" << "" << "22" << true << QString() << "command1";
    }
    void theChangesChecks() {
        QFETCH(QString, barcode);
        QFETCH(QString, supplier);
        QFETCH(QString, vat);
        QFETCH(bool, deletedMeanwhile);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Put(WithProgressives(QStringLiteral("C1")));
        ArticleRecord b = Empty(QStringLiteral("B1"));
        b.barcode = QStringLiteral("222");
        b.supplierArticleCode = QStringLiteral("SB");
        Put(b);
        auto* w = open<VARMAG>("p3", "VARMAG");
        type(w->text11, QStringLiteral("C1"));
        leave(w->text11);
        w->page.text2->setText(barcode);
        w->page.text3->setText(supplier);
        w->page.text4->setText(QStringLiteral("Nuova"));
        w->page.Combo1->setEditText(vat);
        // The record is removed after the load and before the save, so the window still shows C1.
        if (deletedMeanwhile) Remove(QStringLiteral("C1"));
        // Every row expects exactly one message, so one answer is always queued.
        data->responder.answer(1);
        Click(w->command1);
        const QStringList s = said();
        QCOMPARE(s.size(), 1);
        if (!message.isEmpty()) QCOMPARE(s.front(), message);
        else QVERIFY2(s.front().contains(QStringLiteral("1169")), qPrintable(s.front()));  // the archive error
        // One beep is the refusal's and one is the message box's.
        QCOMPARE(beeps(), 2);
        QCOMPARE(focused(), focus);
        // The article and what was typed stay on show.
        QVERIFY(w->page.TabPro1->isEnabled());
        QCOMPARE(w->page.text1->text(), QStringLiteral("C1"));
        QCOMPARE(w->page.text4->text(), QStringLiteral("Nuova"));
        if (deletedMeanwhile) QVERIFY(!Get(QStringLiteral("C1")));  // never re-created
        else QCOMPARE(Get(QStringLiteral("C1"))->description, WithProgressives(QStringLiteral("C1")).description);
    }

    // An article stored with a barcode its labels print as another number
    // has its other fields changed while its barcode is left as it is; a
    // barcode typed anew must be a whole EAN-13.
    void aBarcodeLeftAsStoredLetsTheChangeThrough_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("a wrong check digit") << "8001234567895";
        QTest::newRow("twelve digits") << "590123412345";
    }
    void aBarcodeLeftAsStoredLetsTheChangeThrough() {
        QFETCH(QString, stored);
        ArticleRecord a = WithProgressives(QStringLiteral("C1"));
        a.barcode = stored;
        Put(a);
        auto* w = open<VARMAG>("p3", "VARMAG");
        // Loads C1 through the search field each time. The barcode field must show exactly what is
        // stored.
        auto load = [&] {
            type(w->text11, QStringLiteral("C1"));
            leave(w->text11);
            QCOMPARE(w->page.text2->text(), Get(QStringLiteral("C1"))->barcode);
        };
        // With the barcode left as stored, the save goes through with only the description
        // changed.
        load();
        type(w->page.text4, QStringLiteral("Vite cambiata"));
        Click(w->command1);
        QCOMPARE(said(), QStringList());
        QCOMPARE(Get(QStringLiteral("C1"))->description, QStringLiteral("Vite cambiata"));
        QCOMPARE(Get(QStringLiteral("C1"))->barcode, stored);

        // Typed anew: refused on the barcode until it is a whole EAN-13.
        load();
        // Check digit for 590123412345: 5+27+0+3+2+9+4+3+2+9+4+15 = 83, so the digit is 7, and a
        // final 8 is refused.
        type(w->page.text2, QStringLiteral("5901234123458"));
        // Moving to the prices tab first shows that the refusal brings tab 0 back, with focus on
        // the barcode.
        w->page.TabPro1->setCurrentIndex(1);  // on to the prices
        data->responder.answer(1);
        Click(w->command1);
        QCOMPARE(said(), QStringList{QStringLiteral("Errore|Codice a barre non valido")});
        QCOMPARE(beeps(), 2);
        QCOMPARE(w->page.TabPro1->currentIndex(), 0);
        QCOMPARE(focused(), QStringLiteral("text2"));
        QCOMPARE(Get(QStringLiteral("C1"))->barcode, stored);
        // With the right check digit the new barcode replaces the stored one.
        type(w->page.text2, QStringLiteral("5901234123457"));
        Click(w->command1);
        QCOMPARE(said(), QStringList());
        QCOMPARE(Get(QStringLiteral("C1"))->barcode, QStringLiteral("5901234123457"));
    }

    // Saving with nothing loaded gives one beep, no message, and focus kept on the search field.
    // Escape there closes the window.
    void theChangeWithNoArticleLoadedBeepsAndEscCloses() {
        auto* w = open<VARMAG>("p3", "VARMAG");
        // QPointer becomes null if the window is deleted, so the closing check passes whether the
        // window is deleted or only hidden.
        QPointer<QWidget> window(w);
        Click(w->command1);
        QCOMPARE(beeps(), 1);
        QCOMPARE(focused(), QStringLiteral("text11"));
        QTest::keyClick(w->text11, Qt::Key_Escape);
        testsupport::Settle();
        QVERIFY(!window || !window->isVisible());
    }

    void aLookupFromTheCodeLoadsTheArticleChosen() {
        Put(WithProgressives(QStringLiteral("C1")));
        // The handler is registered before the window opens and runs when ricercam2 is shown
        // modally. It checks that the search text passed in is what was typed, then answers C1
        // through G.LookupResult.
        frame->onModal(QStringLiteral("ricercam2"), [&](QWidget* w) {
            QCOMPARE(G.LookupSearchText, QStringLiteral("C"));
            G.LookupResult = QStringLiteral("C1");
            w->close();
        });
        auto* w = open<VARMAG>("p3", "VARMAG");
        type(w->text11, QStringLiteral("C"));
        // F6 on the search field opens the lookup.
        QTest::keyClick(w->text11, Qt::Key_F6);
        testsupport::Settle();
        QCOMPARE(frame->modalShown(), QStringList{QStringLiteral("ricercam2")});
        // The chosen code loads just as a code typed and left with Tab does, emptying the search
        // field.
        QVERIFY(w->page.TabPro1->isEnabled());
        QCOMPARE(w->page.text1->text(), QStringLiteral("C1"));
        QVERIFY(w->text11->text().isEmpty());
    }

    void pictureNamesOutsideTheFolderShowNothing() {
        Put(Empty(QStringLiteral("P1")));
        auto* w = open<VARMAG>("p3", "VARMAG");
        // The list holds only the folder's pictures; Delete clears the choice.
        QCOMPARE(w->page.combo250->count(), 2);
        // No article is loaded, so the tabs are enabled by hand to reach the picture tab, index 2
        // on this window.
        w->page.TabPro1->setEnabled(true);
        w->page.TabPro1->setCurrentIndex(2);
        w->page.combo250->setCurrentIndex(0);
        QVERIFY(!w->page.Picture1->pixmap().isNull());
        w->page.combo250->setFocus();
        QTest::keyClick(w->page.combo250, Qt::Key_Delete);
        QCOMPARE(w->page.combo250->currentIndex(), -1);
        QVERIFY(w->page.Picture1->pixmap().isNull());
        // A name typed into the record by another program, pointing outside.
        ArticleRecord a = *Get(QStringLiteral("P1"));
        // A name leading out of the folder is neither selected nor shown, even though rosso.bmp
        // exists in the folder.
        a.imageFileName = QStringLiteral("../ImmaginiArticoli/rosso.bmp");
        Put(a);
        type(w->text11, QStringLiteral("P1"));
        leave(w->text11);
        QCOMPARE(w->page.combo250->currentIndex(), -1);
        QVERIFY(w->page.Picture1->pixmap().isNull());
    }

    void theDeletionTestsTheQuantitiesAndLogs() {
        Put(Empty(QStringLiteral("E1")));
        ArticleRecord full = Empty(QStringLiteral("F1"));
        // A negative ordered quantity counts as a quantity left, so F1 is refused.
        full.orderedQuantity = -1;
        Put(full);
        bool ran = false;
        // ANNMAG is shown modally from the menu key, so every step runs inside this handler. ran
        // proves that it did run.
        frame->onModal(QStringLiteral("ANNMAG"), [&](QWidget* dialog) {
            auto* w = qobject_cast<ANNMAG*>(dialog);
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), QStringLiteral("Annullamento articolo di magazzino"));
            // A code nobody has: a beep, the code kept and the focus on it.
            type(w->text1, QStringLiteral("NO"));
            leave(w->text1);
            QCOMPARE(beeps(), 1);
            QCOMPARE(w->text1->text(), QStringLiteral("NO"));
            QCOMPARE(focused(), QStringLiteral("text1"));
            // Saving with no article loaded only beeps again, with no message.
            Click(w->command1);
            QCOMPARE(beeps(), 1);
            QCOMPARE(focused(), QStringLiteral("text1"));
            // A quantity left: refused, the fields kept.
            type(w->text1, QStringLiteral("F1"));
            leave(w->text1);
            // Leaving the field with a stored code fills Label2 for that article.
            QCOMPARE(w->Label2->text(), QStringLiteral("Vuoto F1"));
            SaveImage(w->window(), "ANNMAG.png");
            data->responder.answer(1);
            Click(w->command1);
            QCOMPARE(said(), QStringList{QStringLiteral("Attenzione|L'articolo non può essere annullato")});
            QCOMPARE(beeps(), 2);
            QCOMPARE(w->text1->text(), QStringLiteral("F1"));
            QVERIFY(Get(QStringLiteral("F1")));
            // Nothing left: deleted, logged, ready for the next.
            type(w->text1, QStringLiteral("E1"));
            leave(w->text1);
            Click(w->command1);
            QCOMPARE(said(), QStringList());
            QCOMPARE(beeps(), 0);
            QVERIFY(!Get(QStringLiteral("E1")));
            // After a deletion the code and label are emptied for the next one.
            QVERIFY(w->text1->text().isEmpty() && w->Label2->text().isEmpty());
            QCOMPARE(focused(), QStringLiteral("text1"));
            ran = true;
            w->close();
        });
        // Menu key p4 opens the deletion window, and the handler above drives it.
        QVERIFY(frame->trigger(QStringLiteral("p4")));
        QVERIFY(ran);
        const QString log = data->errorLog();
        // There is exactly one entry: the refused F1 logged nothing, and the E1 deletion logged
        // one line.
        QCOMPARE(log.count(QStringLiteral("Cancellato articolo magazzino ")), 1);
        QVERIFY(log.contains(QStringLiteral("Cancellato articolo magazzino E1")));
    }
};

TAVRO_QTEST_MAIN(ArticleWindowsTest)
#include "qtest_article_windows.moc"
