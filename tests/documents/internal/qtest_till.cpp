// The till and its revision as an operator uses them: opened from their menu
// keys (the till also from tool-bar button 4), articles typed and scanned
// into lines, the totals, the change, the registration with its copies
// printed only once it stands, the preview writing nothing; the revision
// calling up a document, changing nothing until it registers, then keeping
// its number under a new key; and a till document in the receipts summary.

#include "documents/internal/DOCDOC.h"
#include "documents/internal/REVDOCDOC.h"

#include "layouts/DocumentPrinting.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/StatusHint.h"
#include "shared/Table.h"
#include "tests/support/BackupStandIn.h"
#include "tests/support/Interruptions.h"
#include "tests/support/Lookups.h"
#include "tests/documents/internal/TillKit.h"
#include "tests/documents/issue/DocumentKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/RealMessages.h"
#include "tests/support/Typing.h"
#include "tests/support/Waits.h"
#include "vat/registers/RIEPCORR.h"
#include "warehouse/ArticleCodeField.h"
#include "warehouse/ricercam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QObject>
#include <QSignalSpy>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <QTimer>

using testsupport::FrameAdapter;
using testsupport::TestData;
using testsupport::ViewRows;

namespace {

using testsupport::SaveImage;

}  // namespace

class TillTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    std::unique_ptr<FrameAdapter> frame;
    TillWindow* w = nullptr;

    void settle() { testsupport::Settle(); }
    QString focused() const { return testsupport::FocusName(); }
    TillWindow* open(const char* key, const char* name) {
        if (!frame->trigger(QLatin1String(key))) return nullptr;
        w = qobject_cast<TillWindow*>(frame->window(QLatin1String(name)));
        if (!w) return nullptr;
        QApplication::setActiveWindow(w->window());
        settle();
        return w;
    }
    // Types `text` into `field` and ends with `key` (Tab or Enter).
    void type(QLineEdit* field, const QString& text, Qt::Key key = Qt::Key_Return) {
        field->setFocus(Qt::TabFocusReason);
        settle();
        field->setText(text);
        QTest::keyClick(field, key);
        settle();
    }
    // One article by its code and its quantity, each confirmed with Enter.
    void sell(const QString& code, const QString& quantity) {
        type(w->Codice, code);
        type(w->Quantita, quantity);
    }
    QStringList lines() const { return ViewRows(w->List1).texts(); }
    void click(QPushButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }

private slots:
    void initTestCase() {
        windows::registerWindowClass<DOCDOC>();
        windows::registerWindowClass<REVDOCDOC>();
        windows::registerWindowClass<ricercam>();
    }

    void init() {
        data = std::make_unique<TestData>(true);
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        G.TodayText = QStringLiteral("15/03/2024");
        G.DateMaskWithYear = QStringLiteral("__/__/2024");
        G.param.rb.documentPaymentTypes.fill(QString());
        G.param.rb.documentPaymentTypes[0] = QStringLiteral("Contanti");
        G.param.rb.documentPaymentTypes[3] = QStringLiteral("Bancomat");
        G.param.rb.lineBeepOn = 1.0;
        G.param.rb.barcodeWithoutEnter = 0;
        tillkit::PutTillData();
        data->setCounter(QStringLiteral("co1"), 6);
    }

    void cleanup() {
        windows::unloadAll();
        QVERIFY2(frame->unexpectedMessages().isEmpty(), qPrintable(frame->unexpectedMessages().join(QLatin1Char('|'))));
        frame.reset();
        data.reset();
        w = nullptr;
    }

    void opensFromItsMenuKeyAndToolBarButton() {
        QVERIFY(frame->clickButton(4));
        settle();
        auto* fromButton = qobject_cast<DOCDOC*>(frame->window(QStringLiteral("DOCDOC")));
        QVERIFY(fromButton);
        windows::unloadAll();
        QVERIFY(open("q9", "DOCDOC"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Documento scarico interno/corrispettivo ric.fiscale"));
        QVERIFY(!w->isRevision());
        // The next number of the series and today's date.
        QCOMPARE(w->text1->text(), QStringLiteral("7"));
        QCOMPARE(w->text2->dateText(), QStringLiteral("15/03/2024"));
        QCOMPARE(w->combo1->count(), 50);
        QCOMPARE(w->combo1->currentText(), QStringLiteral(" 1"));
        QCOMPARE(w->Combo2->count(), 2);
        QCOMPARE(w->Combo2->currentText(), QStringLiteral("Contanti"));
        QCOMPARE(w->Combo3->count(), 9);
        QCOMPARE(w->Combo3->currentText(), QStringLiteral("1"));
        QCOMPARE(w->Check1->text(), QStringLiteral("Quantità automatica \"1\""));
        QCOMPARE(w->Label12->text(), QStringLiteral("Prezzo    Sc.          Importo"));
        // The number proposed again whenever the field is entered.
        data->setCounter(QStringLiteral("co1"), 9);
        w->Codice->setFocus(Qt::TabFocusReason);
        settle();
        w->text1->setFocus(Qt::TabFocusReason);
        settle();
        QCOMPARE(w->text1->text(), QStringLiteral("10"));
        // A number already used beeps and keeps the focus; 0 keeps it too.
        documenttest::PutDocument(QStringLiteral("00000001"), 12, 10);
        const int beeps = data->platform.beeps;
        QTest::keyClick(w->text1, Qt::Key_Tab);
        settle();
        QCOMPARE(focused(), QStringLiteral("text1"));
        QCOMPARE(data->platform.beeps, beeps + 1);
    }

    // A number already used typed after a click there, then "A&zzera tutto"
    // clicked: the question "Azzerare tutto  ?" answered No leaves the
    // window as it was, so the number is checked then as leaving it checks
    // it (a beep, the cursor back on it, the next free number proposed
    // there); answered Yes the till starts the next document, its number
    // checked all the same since it stays shown.  Let go off it, the button
    // asks nothing and the number is checked.
    void aNumberLeftForAzzeraTuttoIsCheckedWhereTheWindowStays_data() {
        QTest::addColumn<int>("how");  // 0 clicked, No; 1 clicked, Yes; 2 let go off it
        QTest::newRow("clicked, answered No") << 0;
        QTest::newRow("clicked, answered Yes") << 1;
        QTest::newRow("let go off it") << 2;
        QTest::newRow("clicked, its question answered No after a while") << 3;
    }
    void aNumberLeftForAzzeraTuttoIsCheckedWhereTheWindowStays() {
        QFETCH(int, how);
        QVERIFY(open("q9", "DOCDOC"));
        documenttest::PutDocument(QStringLiteral("00000001"), 12, 10);
        QTest::mouseClick(w->text1, Qt::LeftButton);
        settle();
        w->text1->selectAll();
        QTest::keyClicks(w->text1, QStringLiteral("10"));
        const int beeps = data->platform.beeps;
        if (how == 2) {
            testsupport::PressAndLetGoOff(w->Command4);
        } else if (how == 3) {
            // The number is checked once the question is answered, not
            // while it is up: the question runs an event loop of its own,
            // as a modal window does, for fifty turns, and nothing of the
            // till beeps meanwhile.
            QStringList asked;
            int beepsWhileAsked = -1;
            setMessagePresenter([&](const QString& text, int, const QString&) -> qint16 {
                asked << text;
                QEventLoop loop;
                int turns = 0;
                QTimer turn;
                turn.setInterval(0);
                QObject::connect(&turn, &QTimer::timeout, &loop, [&] {
                    if (++turns == 50) loop.quit();
                });
                turn.start();
                loop.exec();
                beepsWhileAsked = data->platform.beeps;
                return AnswerNo;
            });
            QTest::mouseClick(w->Command4, Qt::LeftButton);
            settle();
            data->responder.install();
            QCOMPARE(asked, QStringList{QStringLiteral("Azzerare tutto  ?")});
            QCOMPARE(beepsWhileAsked, beeps + 1);  // the question's own
        } else {
            data->responder.answer(how == 0 ? AnswerNo : AnswerYes);
            click(w->Command4);
            QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Azzerare tutto  ?")});
        }
        // (The question's own beep besides.)
        QTRY_COMPARE(data->platform.beeps, beeps + (how == 2 ? 1 : 2));
        QTRY_COMPARE(focused(), QStringLiteral("text1"));
        QCOMPARE(w->text1->text(), QStringLiteral("7"));
        QCOMPARE(w->text1->selectedText(), QStringLiteral("7"));
    }

    // The note line left for "A&zzera tutto", answered Yes: the till starts
    // the next document with the cursor in the code, and nothing of the
    // note's leave (which goes on to "&Registra") follows.
    void aNoteLeftForAzzeraTuttoAnsweredYesLeavesTheCursorInTheCode() {
        QVERIFY(open("q9", "DOCDOC"));
        QTest::mouseClick(w->Riganote, Qt::LeftButton);
        settle();
        QCOMPARE(focused(), QStringLiteral("Riganote"));
        data->responder.answer(AnswerYes);
        click(w->Command4);
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Azzerare tutto  ?")});
        QTRY_COMPARE(focused(), QStringLiteral("Codice"));
        settle();
        QCOMPARE(focused(), QStringLiteral("Codice"));
    }

    void linesTypedScannedAndPromoted() {
        QVERIFY(open("q9", "DOCDOC"));
        // By code: the description and the list price, then the quantity.
        type(w->Codice, QStringLiteral("CAFFE"));
        QCOMPARE(w->Label5->text(), QStringLiteral("Articolo CAFFE"));
        QCOMPARE(w->text10->text(), QStringLiteral("1,20"));
        QVERIFY(w->text10->isReadOnly());
        QCOMPARE(focused(), QStringLiteral("Quantita"));
        type(w->Quantita, QStringLiteral("3"));
        QCOMPARE(lines(), QStringList{documents::TillLine(tillkit::Row(QStringLiteral("CAFFE"), 3, 1.2), documents::TillLayout::Till)});
        QCOMPARE(focused(), QStringLiteral("Codice"));
        QCOMPARE(w->Label5->text(), QString());
        QCOMPARE(w->Quantita->text(), QStringLiteral("0"));
        QCOMPARE(w->text50->text(), QStringLiteral("3,60"));
        QCOMPARE(w->text3->text(), QStringLiteral("3,60"));
        QCOMPARE(data->platform.sounds, QStringList{G.DataPath + QStringLiteral("suono.wav")});

        // By barcode, with the quantity 1 automatic: the line at once.
        w->Check1->setChecked(true);
        type(w->Codice, QStringLiteral("8001"));
        QCOMPARE(lines().size(), 2);
        QVERIFY(lines().at(1).startsWith(QStringLiteral("PANE          Articolo PANE                         1     2,50")));
        QCOMPARE(focused(), QStringLiteral("Codice"));
        QCOMPARE(w->Codice->text(), QString());

        // "&" shows once on the line and is stored once.
        type(w->Codice, QStringLiteral("R&S"));
        QCOMPARE(lines().at(2).left(31), QStringLiteral("R&S           Ricambi & Servizi"));
        QCOMPARE(w->text50->text(), QStringLiteral("18,30"));

        // A promotion of 5 in mode 2 on CAFFE: a typed 3 gives 5 on the line,
        // and the discount field shows 3 again after it.
        w->Check1->setChecked(false);
        ArticleRecord caffe = stockkit::Article(QStringLiteral("CAFFE"));
        caffe.promotionDiscount = 5;
        stockkit::Put("ma", caffe.articleCode, caffe);
        SalesOfferRecord offer;
        offer.promotionStart = QStringLiteral("20240301");
        offer.promotionEnd = QStringLiteral("20240331");
        offer.combineMode = 2;
        stockkit::Put("fx", QStringLiteral("1"), offer);
        windows::unloadAll();
        QVERIFY(open("q9", "DOCDOC"));  // the promotion is read as the window opens
        type(w->Sconto1, QStringLiteral("3"), Qt::Key_Tab);
        sell(QStringLiteral("CAFFE"), QStringLiteral("10"));
        QCOMPARE(lines().size(), 1);
        QCOMPARE(lines().at(0).mid(64, 2), QStringLiteral("5 "));
        QCOMPARE(lines().at(0).right(10), QStringLiteral("     11,40"));
        QCOMPARE(w->Sconto1->text(), QStringLiteral("3"));
        QCOMPARE(w->document().rows().at(0).discount1, qint16(-5));
        SaveImage(w, "till-docdoc.png");
    }

    // An article's code typed, then "Quantità automatica" clicked at once
    // (or pressed a while): the code's leave reads the article with the box
    // as it was, and moves the cursor on to the quantity; the click is the
    // operator's, and the box is ticked at that first click.  What is typed
    // next is the quantity of the line.
    void aCodeLeftForTheAutomaticQuantityTicksItAtTheFirstClick_data() {
        QTest::addColumn<bool>("held");
        QTest::newRow("clicked") << false;
        QTest::newRow("pressed a while") << true;
    }
    void aCodeLeftForTheAutomaticQuantityTicksItAtTheFirstClick() {
        QFETCH(bool, held);
        QVERIFY(open("q9", "DOCDOC"));
        QVERIFY(!w->Check1->isChecked());
        QTest::mouseClick(w->Codice, Qt::LeftButton);
        settle();
        QTest::keyClicks(w->Codice, QStringLiteral("CAFFE"));
        const QPoint mark(6, w->Check1->height() / 2);
        if (held) {
            QTest::mousePress(w->Check1, Qt::LeftButton, {}, mark);
            settle();
            QTest::mouseRelease(w->Check1, Qt::LeftButton, {}, mark);
        } else {
            QTest::mouseClick(w->Check1, Qt::LeftButton, {}, mark);
        }
        settle();
        QVERIFY(w->Check1->isChecked());
        QCOMPARE(focused(), QStringLiteral("Quantita"));
        QCOMPARE(w->Label5->text(), QStringLiteral("Articolo CAFFE"));
        QCOMPARE(lines(), QStringList());
        QTest::keyClicks(w->Quantita, QStringLiteral("3"));
        QTest::keyClick(w->Quantita, Qt::Key_Return);
        settle();
        QCOMPARE(lines(), QStringList{documents::TillLine(tillkit::Row(QStringLiteral("CAFFE"), 3, 1.2),
                                                          documents::TillLayout::Till)});
        QCOMPARE(focused(), QStringLiteral("Codice"));
    }

    // The discount is a whole percentage: a decimal comma, however typed, is
    // refused with a beep and so are the digits straight after it, so "1,5"
    // gives a discount of 1 on the line, never 15.
    void aDiscountTakesNoDecimals_data() {
        QTest::addColumn<int>("decimalKey");
        QTest::addColumn<bool>("keypad");
        QTest::newRow("the comma") << int(Qt::Key_Comma) << false;
        QTest::newRow("the point") << int(Qt::Key_Period) << false;
        QTest::newRow("the keypad's decimal key") << int(Qt::Key_Period) << true;
    }
    void aDiscountTakesNoDecimals() {
        QFETCH(int, decimalKey);
        QFETCH(bool, keypad);
        QVERIFY(open("q9", "DOCDOC"));
        w->Sconto1->setFocus(Qt::TabFocusReason);
        settle();
        const int beeps = data->platform.beeps;
        QTest::keyClick(w->Sconto1, Qt::Key_1);
        QTest::keyClick(w->Sconto1, Qt::Key(decimalKey), keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QTest::keyClick(w->Sconto1, Qt::Key_5, keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(w->Sconto1->text(), QStringLiteral("1"));
        QCOMPARE(data->platform.beeps - beeps, 2);  // the comma's and the 5's
        QTest::keyClick(w->Sconto1, Qt::Key_Tab);
        settle();
        sell(QStringLiteral("CAFFE"), QStringLiteral("10"));
        QCOMPARE(lines().size(), 1);
        QCOMPARE(lines().at(0).mid(64, 2), QStringLiteral("1 "));
        QCOMPARE(lines().at(0).right(10), QStringLiteral("     11,88"));
        QCOMPARE(w->document().rows().at(0).discount1, qint16(-1));
    }

    // The quantity is a whole number: a decimal comma, from the main
    // keyboard or the keypad, is refused with a beep and so is every digit
    // typed after it until the field is left, so "2,5.55" sells 2 pieces,
    // never 25 or 2555.
    void aQuantityTakesNoDecimals_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("beeps");
        QTest::newRow("2,5") << "2,5" << false << 2;
        QTest::newRow("2,5.55") << "2,5.55" << false << 5;
        QTest::newRow("the main keyboard's point") << "2.5" << false << 2;
        QTest::newRow("the keypad's decimal key") << "2.5" << true << 2;
    }
    void aQuantityTakesNoDecimals() {
        QFETCH(QString, typed);
        QFETCH(bool, keypad);
        QFETCH(int, beeps);
        QVERIFY(open("q9", "DOCDOC"));
        type(w->Codice, QStringLiteral("CAFFE"));
        QCOMPARE(focused(), QStringLiteral("Quantita"));
        const int before = data->platform.beeps;
        for (QChar c : typed) {
            if (c == QLatin1Char('.') && keypad) QTest::keyClick(w->Quantita, Qt::Key_Period, Qt::KeypadModifier);
            else QTest::keyClick(w->Quantita, c.toLatin1());
        }
        QCOMPARE(w->Quantita->text(), QStringLiteral("2"));
        QCOMPARE(data->platform.beeps - before, beeps);
        QTest::keyClick(w->Quantita, Qt::Key_Return);
        settle();
        QCOMPARE(lines(), QStringList{documents::TillLine(tillkit::Row(QStringLiteral("CAFFE"), 2, 1.2),
                                                          documents::TillLayout::Till)});
        // Left and entered again, the field takes digits as before.
        type(w->Codice, QStringLiteral("CAFFE"));
        QTest::keyClicks(w->Quantita, QStringLiteral("12"));
        QCOMPARE(w->Quantita->text(), QStringLiteral("12"));
    }

    // A click into the quantity selects its "0": the quantity typed replaces
    // it, wherever the click fell; so does a click into the number.
    void aClickIntoANumberSelectsIt() {
        QVERIFY(open("q9", "DOCDOC"));
        w->Codice->setFocus(Qt::TabFocusReason);
        settle();
        w->Codice->setText(QStringLiteral("CAFFE"));
        QTest::mouseClick(w->Quantita, Qt::LeftButton, {}, QPoint(3, w->Quantita->height() / 2));
        settle();
        QCOMPARE(focused(), QStringLiteral("Quantita"));
        QCOMPARE(w->Quantita->selectedText(), QStringLiteral("0"));
        QTest::keyClicks(w->Quantita, QStringLiteral("5"));
        QCOMPARE(w->Quantita->text(), QStringLiteral("5"));
        QTest::keyClick(w->Quantita, Qt::Key_Return);
        settle();
        QCOMPARE(lines().size(), 1);
        QCOMPARE(w->text50->text(), QStringLiteral("6,00"));
        QCOMPARE(focused(), QStringLiteral("Codice"));
        QTest::mouseClick(w->text1, Qt::LeftButton, {}, QPoint(3, w->text1->height() / 2));
        settle();
        QCOMPARE(w->text1->selectedText(), QStringLiteral("7"));
        QTest::keyClicks(w->text1, QStringLiteral("8"));
        QCOMPARE(w->text1->text(), QStringLiteral("8"));
    }

    // The article picked in the list F5 opens from the code is taken, and
    // the program moves the cursor on: to the quantity, or, the quantity 1
    // automatic and the article without a price, to the price.  The window
    // is active again only after that move (a screen gives it back once the
    // list has gone): the field is still entered as Tab enters it, its text
    // selected whole, so that what is typed replaces it, never joins it.
    void anArticlePickedInTheLookupListGoesOnSelected_data() {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::newRow("on to the quantity") << "Articolo PANE" << "PANE" << false << "Quantita" << "3" << 3.0 << 2.5;
        QTest::newRow("the quantity 1 automatic, no price: on to the price")
            << "Articolo ZERO" << "ZERO" << true << "text10" << "4" << 1.0 << 4.0;
    }
    void anArticlePickedInTheLookupListGoesOnSelected() {
        QFETCH(QString, picked);
        QFETCH(QString, code);
        QFETCH(bool, automatic);
        QFETCH(QString, next);
        QFETCH(QString, typed);
        QFETCH(double, quantity);
        QFETCH(double, price);
        G.param.rb.lookupRowLimit = 10;
        G.param.rb.lookupShowPrevious = 0;
        QVERIFY(open("q9", "DOCDOC"));
        w->Check1->setChecked(automatic);
        QTest::mouseClick(w->Codice, Qt::LeftButton);
        settle();
        QCOMPARE(focused(), QStringLiteral("Codice"));
        testsupport::PickWhenShown(*frame, QStringLiteral("ricercam"), picked);
        frame->forgetModalShown();

        QTest::keyClick(w->Codice, Qt::Key_F5);
        settle();
        QCOMPARE(frame->modalShown(), QStringList{QStringLiteral("ricercam")});
        QCOMPARE(w->Codice->text(), code);
        QCOMPARE(w->Label5->text(), picked);
        auto* field = frame->control<QLineEdit>(QStringLiteral("DOCDOC"), next);
        QVERIFY(field);
        testsupport::interruptions::giveBackActivation(field);
        QTRY_COMPARE(focused(), next);
        const QString shown = field->text();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(field->selectedText(), shown);
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), typed);
        QTest::keyClick(field, Qt::Key_Return);
        settle();
        QCOMPARE(lines(), QStringList{documents::TillLine(tillkit::Row(code, quantity, price), documents::TillLayout::Till)});
        QCOMPARE(w->document().rows().at(0).quantity, quantity);
        QCOMPARE(focused(), QStringLiteral("Codice"));
        QVERIFY2(data->responder.messages().empty(), qPrintable(data->responder.texts().join(u'|')));
    }

    void priceMissingArticleUnknownAndFullList() {
        QVERIFY(open("q9", "DOCDOC"));
        // Unknown: a beep, the field emptied, the focus kept.
        int beeps = data->platform.beeps;
        type(w->Codice, QStringLiteral("NESSUNO"));
        QCOMPARE(data->platform.beeps, beeps + 1);
        QCOMPARE(w->Codice->text(), QString());
        QCOMPARE(focused(), QStringLiteral("Codice"));
        // No price in the list: the price field opens for typing.
        type(w->Codice, QStringLiteral("ZERO"));
        QVERIFY(!w->text10->isReadOnly());
        type(w->Quantita, QStringLiteral("2"));
        QCOMPARE(focused(), QStringLiteral("text10"));
        data->responder.answer(1);
        beeps = data->platform.beeps;
        type(w->text10, QStringLiteral("0"), Qt::Key_Tab);
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Inserire il prezzo")});
        QCOMPARE(data->responder.messages().back().buttons, 48);
        QCOMPARE(data->platform.beeps, beeps + 2);  // the check's beep and the message's
        QCOMPARE(focused(), QStringLiteral("text10"));
        type(w->text10, QStringLiteral("4,5"), Qt::Key_Tab);
        QCOMPARE(lines().size(), 1);
        QCOMPARE(w->text50->text(), QStringLiteral("9,00"));
        // A line too wide for its amount column: refused with a beep only.
        type(w->Codice, QStringLiteral("ZERO"));
        type(w->Quantita, QStringLiteral("99999"));
        beeps = data->platform.beeps;
        type(w->text10, QStringLiteral("999999,99"), Qt::Key_Tab);
        QCOMPARE(data->platform.beeps, beeps + 1);
        QCOMPARE(lines().size(), 1);

        // The 101st line: the message, nothing added, the fields kept.
        w->Check1->setChecked(true);
        for (int i = lines().size(); i < 100; ++i) type(w->Codice, QStringLiteral("CAFFE"));
        QCOMPARE(lines().size(), 100);
        data->responder.clear();
        data->responder.answer(1);
        w->Check1->setChecked(false);
        type(w->Codice, QStringLiteral("CAFFE"));
        type(w->Quantita, QStringLiteral("2"));
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Non si possono inserire più di 100 articoli")});
        QCOMPARE(data->responder.messages().back().title, QStringLiteral("Tavro"));
        QCOMPARE(lines().size(), 100);
        QCOMPARE(w->Codice->text(), QStringLiteral("CAFFE"));
        QCOMPARE(w->Quantita->text(), QStringLiteral("2"));
    }

    void linesDeletedReenteredAndTheChange() {
        QVERIFY(open("q9", "DOCDOC"));
        sell(QStringLiteral("CAFFE"), QStringLiteral("2"));
        sell(QStringLiteral("PANE"), QStringLiteral("1"));
        QCOMPARE(w->text50->text(), QStringLiteral("4,90"));
        // The amount received gives the change, and the focus to the register button.
        type(w->text3, QStringLiteral("10"));
        QCOMPARE(w->text4->text(), QStringLiteral("5,10"));
        QCOMPARE(focused(), QStringLiteral("command1"));
        // "&Cancella riga" without a selection beeps; with one removes it.
        w->List1->selectionModel()->clearSelection();
        int beeps = data->platform.beeps;
        click(w->Command3);
        QCOMPARE(data->platform.beeps, beeps + 1);
        QCOMPARE(lines().size(), 2);
        ViewRows(w->List1).setCurrentRow(0);
        click(w->Command3);
        QCOMPARE(lines().size(), 1);
        QCOMPARE(w->text50->text(), QStringLiteral("2,50"));
        QCOMPARE(w->text4->text(), QStringLiteral("0,00"));
        // A double click takes the line back into the code field.
        ViewRows(w->List1).setCurrentRow(0);
        const QRect r = w->List1->visualRect(w->List1->model()->index(0, 0));
        QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(w->List1->viewport(), Qt::LeftButton, {}, r.center());
        settle();
        QCOMPARE(lines().size(), 0);
        QCOMPARE(w->Codice->text(), QStringLiteral("PANE"));
        QCOMPARE(focused(), QStringLiteral("Codice"));
        QCOMPARE(w->text50->text(), QStringLiteral("0,00"));
        // "A&zzera tutto": No keeps, Yes empties; number and date stay.
        sell(QStringLiteral("CAFFE"), QStringLiteral("1"));
        w->Riganote->setText(QStringLiteral("nota"));
        data->responder.answer(AnswerNo);
        click(w->Command4);
        QCOMPARE(lines().size(), 1);
        data->responder.answer(AnswerYes);
        click(w->Command4);
        QCOMPARE(data->responder.texts().last(), QStringLiteral("Azzerare tutto  ?"));
        QCOMPARE(data->responder.messages().back().buttons, 292);
        QCOMPARE(lines().size(), 0);
        QCOMPARE(w->Riganote->text(), QString());
        QCOMPARE(w->text50->text(), QString());
        QCOMPARE(w->text1->text(), QStringLiteral("7"));
        QCOMPARE(w->text2->dateText(), QStringLiteral("15/03/2024"));
    }

    // An article typed and confirmed, its description and price shown, then
    // the program sending the cursor to the code: a line deleted, a line
    // double-clicked back into the code, the sale registered.  The code is
    // entered as the operator's Tab enters it: the description goes, the
    // quantity and the price are 0 again, the price read-only.
    void theCodeSentToIsEnteredAsByTab_data() {
        QTest::addColumn<QString>("move");
        QTest::addColumn<QString>("code");  // the code field's text after it
        QTest::newRow("a line deleted") << "delete" << "PANE";
        QTest::newRow("a line double-clicked") << "double click" << "CAFFE";
        QTest::newRow("the sale registered") << "register" << "";
    }
    void theCodeSentToIsEnteredAsByTab() {
        QFETCH(QString, move);
        QFETCH(QString, code);
        QVERIFY(open("q9", "DOCDOC"));
        sell(QStringLiteral("CAFFE"), QStringLiteral("2"));
        if (move == QLatin1String("register")) {
            // The amount received sends the cursor on to the button.
            type(w->text3, QStringLiteral("10"));
            QCOMPARE(focused(), QStringLiteral("command1"));
        } else {
            type(w->Codice, QStringLiteral("PANE"));
            QCOMPARE(w->Label5->text(), QStringLiteral("Articolo PANE"));
            QCOMPARE(w->text10->text(), QStringLiteral("2,50"));
            QCOMPARE(focused(), QStringLiteral("Quantita"));
        }
        ViewRows(w->List1).setCurrentRow(0);
        if (move == QLatin1String("delete")) {
            click(w->Command3);
        } else if (move == QLatin1String("double click")) {
            const QRect r = w->List1->visualRect(w->List1->model()->index(0, 0));
            QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(w->List1->viewport(), Qt::LeftButton, {}, r.center());
            settle();
        } else {
            click(w->Command2);
            QCOMPARE(tillkit::Documents().size(), std::size_t(1));
        }
        QCOMPARE(lines(), QStringList());
        QCOMPARE(focused(), QStringLiteral("Codice"));
        QCOMPARE(w->Codice->text(), code);
        QCOMPARE(w->Label5->text(), QString());
        QCOMPARE(w->Quantita->text(), QStringLiteral("0"));
        QCOMPARE(w->text10->text(), QStringLiteral("0,00"));
        QVERIFY(w->text10->isReadOnly());
    }

    void registersThenPrintsEachCopyAndProposesTheNext() {
        QVERIFY(open("q9", "DOCDOC"));
        sell(QStringLiteral("CAFFE"), QStringLiteral("2"));
        sell(QStringLiteral("PANE"), QStringLiteral("1"));
        w->Combo2->setCurrentText(QStringLiteral("Bancomat"));
        w->Riganote->setText(QStringLiteral("Grazie & arrivederci"));
        w->Combo3->setCurrentText(QStringLiteral("3"));
        // Another workstation takes 7 meanwhile: the document moves on to 8.
        documenttest::PutDocument(QStringLiteral("00000040"), 12, 7);
        data->setCounter(QStringLiteral("xx"), 40);
        // No layout for "rr": each copy says so, once the document stands.
        QStringList storedWhilePrinting;
        data->responder.onMessage = [&](const testsupport::RecordedMessage&) {
            QVERIFY(!vmx::inOperation());
            for (const auto& [key, d] : tillkit::Documents()) storedWhilePrinting << d.slotNumber[12];
        };
        for (int i = 0; i < 3; ++i) data->responder.answer(1);
        click(w->command1);
        QCOMPARE(data->responder.texts(), QStringList(3, layouts::NoLayoutAssignedMessage()));
        QCOMPARE(storedWhilePrinting.count(QStringLiteral("00008")), 3);
        QCOMPARE(G.PrintDocumentType, QStringLiteral("rr"));
        QCOMPARE(G.CurrentDocumentKey, QStringLiteral("00000041"));
        QCOMPARE(w->documentKey(), QStringLiteral("00000041"));
        const DocumentRecord d = tillkit::Documents().at(QStringLiteral("00000041"));
        QCOMPARE(d.slotNumber[12], QStringLiteral("00008"));
        QCOMPARE(d.PaymentText, QStringLiteral("Bancomat"));
        QCOMPARE(d.noteLine, QStringLiteral("Grazie & arrivederci"));
        QCOMPARE(d.TillTotal, 4.9);
        QCOMPARE(d.rowCode[2], QStringLiteral("PANE"));
        QCOMPARE(stockkit::StockMovements().size(), std::size_t(2));
        QCOMPARE(data->counter(QStringLiteral("co1")), 8);
        // The window empties and proposes the next number; date, payment and copies stay.
        QCOMPARE(lines().size(), 0);
        QCOMPARE(w->text1->text(), QStringLiteral("9"));
        QCOMPARE(w->Riganote->text(), QString());
        QCOMPARE(w->Combo2->currentText(), QStringLiteral("Bancomat"));
        QCOMPARE(w->Combo3->currentText(), QStringLiteral("3"));
        QCOMPARE(focused(), QStringLiteral("Codice"));

        // "Solo &registrazione" prints nothing.
        data->responder.onMessage = nullptr;
        data->responder.clear();
        sell(QStringLiteral("CAFFE"), QStringLiteral("1"));
        click(w->Command2);
        QVERIFY(data->responder.messages().empty());
        QCOMPARE(tillkit::Documents().size(), std::size_t(3));
        QCOMPARE(data->counter(QStringLiteral("co1")), 9);

        // Empty list: nothing; a date outside the year: its message, the focus on it.
        click(w->Command2);
        QCOMPARE(tillkit::Documents().size(), std::size_t(3));
        sell(QStringLiteral("CAFFE"), QStringLiteral("1"));
        w->text2->setDateText(QStringLiteral("15/03/2023"));
        data->responder.answer(1);
        click(w->Command2);
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("La data inserita non è valida")});
        QCOMPARE(focused(), QStringLiteral("text2"));
        QCOMPARE(tillkit::Documents().size(), std::size_t(3));
        QCOMPARE(lines().size(), 1);
    }

    // A message that refuses nothing of the date being typed (the guard of
    // "&Backup archivi", asked while a window is open) leaves it as the
    // operator left it, closed by Enter or by a click: its text, the cursor
    // after the digit typed and nothing selected.  The next digit goes where
    // the cursor was, and the till document stores the date so typed.
    void aMessageThatRefusesNothingLeavesTheDateAsLeft_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Enter") << int(testsupport::RealMessages::Close::Enter);
        QTest::newRow("click") << int(testsupport::RealMessages::Close::Click);
    }
    void aMessageThatRefusesNothingLeavesTheDateAsLeft() {
        QFETCH(int, how);
        const testsupport::BackupStandIn backup;
        QVERIFY(open("q9", "DOCDOC"));
        sell(QStringLiteral("CAFFE"), QStringLiteral("2"));
        DateField* date = w->text2;
        date->setFocus(Qt::TabFocusReason);
        settle();
        QCOMPARE(date->dateText(), QStringLiteral("15/03/2024"));
        QTest::keyClick(date, Qt::Key_Home);
        QTest::keyClicks(date, QStringLiteral("2"));
        QCOMPARE(date->dateText(), QStringLiteral("25/03/2024"));
        QCOMPARE(date->cursorPosition(), 1);
        QVERIFY(!date->hasSelectedText());
        {
            testsupport::RealMessages messages(testsupport::RealMessages::Close(how), data->responder);
            QVERIFY(frame->trigger(QStringLiteral("v16")));
            settle();
            QVERIFY(messages.backIn(date));
            settle();
            QCOMPARE(messages.texts, QStringList{QStringLiteral("Tutte le finestre devono essere chiuse prima di "
                                                                "effettuare l'operazione richiesta")});
            QCOMPARE(date->dateText(), QStringLiteral("25/03/2024"));
            QCOMPARE(date->cursorPosition(), 1);
            QVERIFY2(!date->hasSelectedText(), qPrintable(date->selectedText()));
            QTest::keyClicks(date, QStringLiteral("0"));
            QCOMPARE(date->dateText(), QStringLiteral("20/03/2024"));
            QTest::keyClick(date, Qt::Key_Tab);
            settle();
            QCOMPARE(messages.shown, 1);
        }
        QVERIFY(!date->hasFocus());
        click(w->Command2);
        QVERIFY(data->responder.messages().empty());
        const auto stored = tillkit::Documents();
        QCOMPARE(stored.size(), std::size_t(1));
        QCOMPARE(stored.begin()->second.slotDate[12], QStringLiteral("20240320"));
    }

    void previewWritesNothing() {
        QVERIFY(open("q9", "DOCDOC"));
        sell(QStringLiteral("CAFFE"), QStringLiteral("2"));
        w->Riganote->setText(QStringLiteral("Anteprima"));
        const QStringList before = postingkit::Snapshot();
        G.xx.rb.rowCode[5] = QStringLiteral("ZZ");
        data->responder.answer(1);
        click(w->Command5);
        QCOMPARE(data->responder.texts(), QStringList{layouts::NoLayoutAssignedMessage()});
        QCOMPARE(postingkit::Snapshot(), before);
        QCOMPARE(G.DocumentViewOnly, qint16(0));
        QCOMPARE(G.PrintTransportBy, QStringLiteral("Destinatario"));
        QCOMPARE(G.xx.rb.slotNumber[12], QStringLiteral("00007"));
        QCOMPARE(G.xx.rb.rowCode[1], QStringLiteral("CAFFE"));
        QCOMPARE(G.xx.rb.rowVatCode[1], QStringLiteral("22"));
        QVERIFY(G.xx.rb.rowCode[5].isEmpty());
        QCOMPARE(G.xx.rb.noteLine, QStringLiteral("Anteprima"));
        QCOMPARE(lines().size(), 1);
    }

    // An Alt key with a letter that no button of the window and no menu
    // takes beeps and types nothing, into a number field or a text field;
    // the letter typed without Alt is typed as ever.
    void anAltLetterNoButtonTakesTypesNothing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("letter");
        QTest::newRow("received amount") << "text3" << "20" << int(Qt::Key_G) << "g";
        QTest::newRow("note line") << "Riganote" << "Grazie" << int(Qt::Key_G) << "g";
        QTest::newRow("note line, an accented letter") << "Riganote" << "Grazie" << int(Qt::Key_Egrave)
                                                       << QString::fromUtf8("è");
    }
    void anAltLetterNoButtonTakesTypesNothing() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, letter);
        QVERIFY(open("q9", "DOCDOC"));
        auto* f = w->findChild<QLineEdit*>(field);
        QVERIFY(f);
        f->setFocus(Qt::TabFocusReason);
        settle();
        QTest::keyClicks(f, typed);
        const int beeps = data->platform.beeps;
        QTest::sendKeyEvent(QTest::Click, f, Qt::Key(key), letter, Qt::AltModifier);
        settle();
        QCOMPARE(f->text(), typed);
        QCOMPARE(data->platform.beeps, beeps + 1);
        QVERIFY(f->hasFocus());
        QVERIFY(data->responder.messages().empty());
        if (field == QLatin1String("Riganote")) {
            QTest::sendKeyEvent(QTest::Click, f, Qt::Key(key), letter, Qt::NoModifier);
            QCOMPARE(f->text(), typed + letter);
        }
    }

    // A code no article has, pressed straight to "A&nteprima" by its key:
    // the code's beep alone, the focus kept there, no document shown.
    void anUnknownCodeGoesToNoPreview() {
        QVERIFY(open("q9", "DOCDOC"));
        sell(QStringLiteral("CAFFE"), QStringLiteral("2"));
        w->Codice->setFocus(Qt::TabFocusReason);
        settle();
        QTest::keyClicks(w->Codice, QStringLiteral("NESSUNO"));
        G.xx.rb.noteLine = QStringLiteral("nessuna anteprima");
        const int beeps = data->platform.beeps;
        QSignalSpy clicked(w->Command5, &QPushButton::clicked);
        QTest::keyClick(w->Codice, Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(clicked.count(), 1);
        settle();
        QCOMPARE(data->responder.texts(), QStringList());
        QCOMPARE(data->platform.beeps, beeps + 1);
        QTRY_COMPARE(focused(), QStringLiteral("Codice"));
        QCOMPARE(G.xx.rb.noteLine, QStringLiteral("nessuna anteprima"));
        QCOMPARE(lines().size(), 1);
    }

    void revisionCallsUpADocumentAndRegistersItInItsPlace() {
        // A sale made at the till.
        QVERIFY(open("q9", "DOCDOC"));
        sell(QStringLiteral("CAFFE"), QStringLiteral("2"));
        sell(QStringLiteral("PANE"), QStringLiteral("1"));
        w->Combo2->setCurrentText(QStringLiteral("Bancomat"));
        w->Riganote->setText(QStringLiteral("Scontrino"));
        click(w->Command2);
        const QString oldKey = tillkit::Documents().begin()->first;
        windows::unloadAll();

        QVERIFY(open("q10", "REVDOCDOC"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Revisione documento scarico interno/corrispettivo ric.fiscale"));
        QVERIFY(w->isRevision());
        // Nothing proposed: number and date empty.
        QCOMPARE(w->text1->text(), QString());
        QVERIFY(w->text2->isEmptyDate());
        w->text1->setFocus(Qt::TabFocusReason);
        settle();
        QCOMPARE(w->text1->text(), QString());
        // A number no till document has: a beep, the focus kept.
        int beeps = data->platform.beeps;
        type(w->text1, QStringLiteral("8"), Qt::Key_Tab);
        QCOMPARE(data->platform.beeps, beeps + 1);
        QCOMPARE(focused(), QStringLiteral("text1"));
        // The sale called up: its lines (75 columns), date, note and payment;
        // the number can no longer change; nothing stored has changed.
        const QStringList before = postingkit::Snapshot();
        type(w->text1, QStringLiteral("7"), Qt::Key_Tab);
        QCOMPARE(lines().size(), 2);
        QCOMPARE(lines().at(0).size(), 75);
        QCOMPARE(lines().at(0), QStringLiteral("CAFFE         Articolo CAFFE                        2     1,20         2,40"));
        QCOMPARE(w->text2->dateText(), QStringLiteral("15/03/2024"));
        QCOMPARE(w->Riganote->text(), QStringLiteral("Scontrino"));
        QCOMPARE(w->Combo2->currentText(), QStringLiteral("Bancomat"));
        QCOMPARE(w->text50->text(), QStringLiteral("4,90"));
        QVERIFY(!w->text1->isEnabled());
        QVERIFY(!w->Label1->isEnabled());
        QCOMPARE(postingkit::Snapshot(), before);
        SaveImage(w, "till-revdocdoc.png");

        // A line added, then registered: the number kept, a new key, "co1" left.
        sell(QStringLiteral("CAFFE"), QStringLiteral("1"));
        QCOMPARE(lines().size(), 3);
        QCOMPARE(lines().at(2).size(), 75);
        const qint32 co1 = data->counter(QStringLiteral("co1"));
        click(w->Command2);
        const auto docs = tillkit::Documents();
        QCOMPARE(docs.size(), std::size_t(1));
        const auto& [key, d] = *docs.begin();
        QVERIFY(key != oldKey);
        QCOMPARE(d.slotNumber[12], QStringLiteral("00007"));
        QCOMPARE(d.rowCode[3], QStringLiteral("CAFFE"));
        QCOMPARE(d.PaymentText, QStringLiteral("Bancomat"));
        QCOMPARE(stockkit::Article(QStringLiteral("CAFFE")).unloadedQuantity, 3.0);
        QCOMPARE(data->counter(QStringLiteral("co1")), co1);
        // The window empties, number and date too, ready for the next call-up.
        QCOMPARE(lines().size(), 0);
        QCOMPARE(w->text1->text(), QString());
        QVERIFY(w->text2->isEmptyDate());
        QVERIFY(w->text1->isEnabled());
        QCOMPARE(focused(), QStringLiteral("text1"));

        // Lines registered without a document called up since: a beep, nothing written.
        sell(QStringLiteral("PANE"), QStringLiteral("1"));
        w->text2->setDateText(QStringLiteral("15/03/2024"));
        const QStringList after = postingkit::Snapshot();
        beeps = data->platform.beeps;
        click(w->Command2);
        QCOMPARE(data->platform.beeps, beeps + 1);
        QCOMPARE(postingkit::Snapshot(), after);
        // "A&zzera tutto" after a call-up forgets it too.
        data->responder.answer(AnswerYes);
        click(w->Command4);
        type(w->text1, QStringLiteral("7"), Qt::Key_Tab);
        QCOMPARE(lines().size(), 3);
        data->responder.answer(AnswerYes);
        click(w->Command4);
        QCOMPARE(lines().size(), 0);
        QVERIFY(w->text1->isEnabled());
        sell(QStringLiteral("PANE"), QStringLiteral("1"));
        w->text2->setDateText(QStringLiteral("15/03/2024"));
        click(w->Command2);
        QCOMPARE(postingkit::Snapshot(), after);
    }

    void revisionRefusesADocumentWithAParty() {
        DocumentRecord d;
        d.slotNumber[12] = QStringLiteral("00003");
        d.slotDate[12] = QStringLiteral("20240310");
        d.partyCode = QStringLiteral("00101");
        d.rowCode[1] = QStringLiteral("CAFFE");
        d.rowQuantity[1] = 1;
        stockkit::Put("xx", QStringLiteral("00000003"), d);
        QVERIFY(open("q10", "REVDOCDOC"));
        data->responder.answer(1);
        type(w->text1, QStringLiteral("3"), Qt::Key_Tab);
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Non è possibile revisionare il documento selezionato")});
        QCOMPARE(lines().size(), 0);
        QCOMPARE(focused(), QStringLiteral("text1"));
        QVERIFY(w->text1->isEnabled());
    }

    void aTillDocumentShowsInTheReceiptsSummary() {
        QVERIFY(open("q9", "DOCDOC"));
        sell(QStringLiteral("R&S"), QStringLiteral("1"));
        sell(QStringLiteral("PANE"), QStringLiteral("2"));
        click(w->Command2);
        QCOMPARE(tillkit::Documents().size(), std::size_t(1));
        QVERIFY(frame->trigger(QStringLiteral("e9")));
        auto* s = qobject_cast<RIEPCORR*>(frame->window(QStringLiteral("RIEPCORR")));
        QVERIFY(s);
        s->text1->setDateText(QStringLiteral("01/03/2024"));
        s->text2->setDateText(QStringLiteral("31/03/2024"));
        QTest::mouseClick(s->command1, Qt::LeftButton);
        QCOMPARE(s->rowCount(), 2);
        QCOMPARE(frame->control<QLabel>(QStringLiteral("RIEPCORR"), QStringLiteral("Totale(1)"))->text(), QStringLiteral("12,20"));
        QCOMPARE(frame->control<QLabel>(QStringLiteral("RIEPCORR"), QStringLiteral("imponibile(1)"))->text(), QStringLiteral("10,00"));
        QCOMPARE(frame->control<QLabel>(QStringLiteral("RIEPCORR"), QStringLiteral("Totale(2)"))->text(), QStringLiteral("5,00"));
        QCOMPARE(s->Label3->text(), QStringLiteral("17,20"));
    }

    // "OK" pressed straight from an end date the summary refuses: the
    // refusal alone, with no summary of the refused span behind it.
    void aRefusedEndDateShowsNoSummary() {
        QVERIFY(open("q9", "DOCDOC"));
        sell(QStringLiteral("PANE"), QStringLiteral("2"));
        click(w->Command2);
        QCOMPARE(tillkit::Documents().size(), std::size_t(1));
        QVERIFY(frame->trigger(QStringLiteral("e9")));
        auto* s = qobject_cast<RIEPCORR*>(frame->window(QStringLiteral("RIEPCORR")));
        QVERIFY(s);
        QApplication::setActiveWindow(s->window());
        settle();
        s->text1->setDateText(QStringLiteral("01/03/2024"));
        s->text2->setFocus(Qt::TabFocusReason);
        settle();
        s->text2->setDateText(QStringLiteral("31/04/2024"));
        int rowsBehind = -1;
        data->responder.onMessage = [&](const testsupport::RecordedMessage&) { rowsBehind = s->rowCount(); };
        data->responder.answer(1);
        click(s->command1);
        data->responder.onMessage = nullptr;
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("La data inserita non è valida")});
        QCOMPARE(rowsBehind, 0);
        QTRY_COMPARE(focused(), QStringLiteral("text2"));
    }

    // Whatever interrupts the operator in a field of the till (a message
    // that refuses nothing of it, the edit menu, the menu bar, another
    // window), the field keeps its text, cursor and selection and runs none
    // of its leave or entry actions: the characters typed before and after
    // it join in order, or the content selected before it is replaced by
    // the next key; the document stores what was typed.
    void whatIsTypedSurvivesAnInterruption_data() {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("selected");
        for (const auto& [name, how] : testsupport::AllInterruptions()) {
            QTest::addRow("%s, typing in parts", name) << int(how) << false;
            QTest::addRow("%s, content selected", name) << int(how) << true;
        }
    }
    void whatIsTypedSurvivesAnInterruption() {
        QFETCH(int, how);
        QFETCH(bool, selected);
        QVERIFY(open("q9", "DOCDOC"));
        auto interrupt = [&](QWidget* field) {
            return testsupport::Interrupt(testsupport::Interruption(how), field, *frame, data->responder);
        };
        auto enter = [&](QLineEdit* field) {
            field->setFocus(Qt::TabFocusReason);
            settle();
            QVERIFY(field->hasFocus());
        };
        // Typed up to an interruption: the field shows `text`, with `marked`
        // selected or the cursor at `cursor`, the same after it.
        auto same = [&](QLineEdit* field, const QString& text, const QString& marked, int cursor) {
            QCOMPARE(field->text(), text);
            QCOMPARE(field->selectedText(), marked);
            if (marked.isEmpty()) QCOMPARE(field->cursorPosition(), cursor);
        };
        // The row's way through the interruption in `field`: its content
        // `shown` (typed first where it shows something else) selected whole
        // and `whole` typed over it after; or `first` typed before it and
        // `rest` after.
        auto typeAround = [&](QLineEdit* field, const QString& shown, const QString& whole, const QString& first,
                              const QString& rest) {
            if (selected) {
                if (field->text() != shown) QTest::keyClicks(field, shown);
                field->selectAll();
                QVERIFY(interrupt(field));
                same(field, shown, shown, 0);
                QTest::keyClicks(field, whole);
            } else {
                QTest::keyClicks(field, first);
                QVERIFY(interrupt(field));
                same(field, first, QString(), int(first.size()));
                QTest::keyClicks(field, rest);
            }
        };

        // The date, typed over in place.
        enter(w->text2);
        QTest::keyClick(w->text2, Qt::Key_Home);
        QTest::keyClicks(w->text2, QStringLiteral("2"));
        QVERIFY(interrupt(w->text2));
        same(w->text2, QStringLiteral("25/03/2024"), QString(), 1);
        QTest::keyClicks(w->text2, QStringLiteral("0"));
        QTest::keyClick(w->text2, Qt::Key_Tab);
        settle();
        QCOMPARE(w->text2->dateText(), QStringLiteral("20/03/2024"));

        // The discount, a rate field.
        enter(w->Sconto1);
        typeAround(w->Sconto1, QStringLiteral("7"), QStringLiteral("15"), QStringLiteral("1"), QStringLiteral("5"));
        QTest::keyClick(w->Sconto1, Qt::Key_Tab);
        settle();
        QCOMPARE(w->Sconto1->text(), QStringLiteral("15"));

        // The article's code.
        enter(w->Codice);
        typeAround(w->Codice, QStringLiteral("PANE"), QStringLiteral("CAFFE"), QStringLiteral("CAF"),
                   QStringLiteral("FE"));
        // Nothing was looked up meanwhile.
        if (!selected) QVERIFY(w->Label5->text().isEmpty());
        QTest::keyClick(w->Codice, Qt::Key_Return);
        settle();
        QCOMPARE(w->Label5->text(), QStringLiteral("Articolo CAFFE"));

        // The quantity, a whole count the program sent the cursor to: its
        // "0" comes selected.
        QCOMPARE(focused(), QStringLiteral("Quantita"));
        QCOMPARE(w->Quantita->selectedText(), QStringLiteral("0"));
        typeAround(w->Quantita, QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("2"));
        QTest::keyClick(w->Quantita, Qt::Key_Return);
        settle();
        QCOMPARE(lines().size(), 1);
        // 12 at 1,20 less 15 %.
        QCOMPARE(w->text50->text(), QStringLiteral("12,24"));

        // The amount received, an amount field, and the change it gives.
        enter(w->text3);
        QCOMPARE(w->text3->selectedText(), QStringLiteral("12,24"));
        typeAround(w->text3, QStringLiteral("12,24"), QStringLiteral("20"), QStringLiteral("2"), QStringLiteral("0"));
        QTest::keyClick(w->text3, Qt::Key_Tab);
        settle();
        QCOMPARE(w->text3->text(), QStringLiteral("20,00"));
        QCOMPARE(w->text4->text(), QStringLiteral("7,76"));

        // The note, a plain text.
        enter(w->Riganote);
        typeAround(w->Riganote, QStringLiteral("Ciao"), QStringLiteral("Grazie"), QStringLiteral("Gra"),
                   QStringLiteral("zie"));
        QTest::keyClick(w->Riganote, Qt::Key_Tab);
        settle();

        click(w->Command2);
        const auto docs = tillkit::Documents();
        QCOMPARE(docs.size(), std::size_t(1));
        const DocumentRecord& d = docs.begin()->second;
        QCOMPARE(d.slotDate[12], QStringLiteral("20240320"));
        QCOMPARE(d.rowCode[1], QStringLiteral("CAFFE"));
        QCOMPARE(d.rowQuantity[1], 12.0);
        QCOMPARE(d.noteLine, QStringLiteral("Grazie"));
        QCOMPARE(d.TillTotal, 12.24);
    }

    // The number proposed typed over, a click into another window of
    // the area, and a click straight back into the number: that is no entry
    // (the number is not proposed again, nor selected); the click places the
    // cursor, the next key joins what was typed, and the document is stored
    // under the number typed.
    void aClickBackIntoTheNumberAfterAnotherWindowGoesOnTyping() {
        QVERIFY(open("q9", "DOCDOC"));
        QCOMPARE(focused(), QStringLiteral("text1"));
        QCOMPARE(w->text1->text(), QStringLiteral("7"));
        QTest::keyClick(w->text1, Qt::Key_Backspace);
        QTest::keyClicks(w->text1, QStringLiteral("12"));
        QVERIFY(frame->clickIntoAnotherWindow(w));
        QCOMPARE(w->text1->text(), QStringLiteral("12"));

        QTest::mouseClick(w->text1, Qt::LeftButton, {}, QPoint(w->text1->width() - 3, w->text1->height() / 2));
        settle();
        QCOMPARE(focused(), QStringLiteral("text1"));
        QCOMPARE(w->text1->text(), QStringLiteral("12"));
        QVERIFY2(!w->text1->hasSelectedText(), qPrintable(w->text1->selectedText()));
        QTest::keyClicks(w->text1, QStringLiteral("3"));
        QCOMPARE(w->text1->text(), QStringLiteral("123"));
        QTest::keyClick(w->text1, Qt::Key_Tab);
        settle();
        sell(QStringLiteral("CAFFE"), QStringLiteral("1"));
        click(w->Command2);
        QVERIFY2(data->responder.messages().empty(), qPrintable(data->responder.texts().join(u'|')));
        const auto docs = tillkit::Documents();
        QCOMPARE(docs.size(), std::size_t(1));
        QCOMPARE(docs.begin()->second.slotNumber[12], QStringLiteral("00123"));
    }
};

TAVRO_QTEST_MAIN(TillTest)
#include "qtest_till.moc"
