// What the operator meets after a refusal in the issue window, with the
// program's own message window closed by Enter or by a click: the refused
// field gets the cursor back as the operator's Tab enters it, an amount or a
// code with its whole content selected and the date as it stands with the
// cursor on the day, so the value typed next replaces the refused one, and
// the row or the document then holds what the field shows; a move to the
// next row the window had queued does not take the cursor from it.

#include "documents/issue/EMDOC.h"
#include "parties/VARCLI.h"
#include "warehouse/ArticleCodeField.h"

#include "shared/EntryFields.h"
#include "shared/WindowRegistry.h"
#include "tests/documents/issue/IssueWindowKit.h"
#include "tests/documents/issue/PostingKit.h"
#include "tests/support/RealMessages.h"

#include <QApplication>
#include <QObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTabWidget>
#include <QTest>

using testsupport::RealMessages;

class EmdocRefusalsTest : public QObject {
    Q_OBJECT

    issuekit::IssueWindowKit kit;
    EMDOC* w = nullptr;

    void beginDdt(const QString& party = QStringLiteral("Rossi Mario")) { kit.beginDdt(party); }

private slots:
    void init() {
        kit.start(false);
        postingkit::PutCompanyData();
        w = kit.open();
        QVERIFY(w);
    }
    void cleanup() { kit.stop(); }

    void theNextKeysReplaceWhatWasRefused_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("quantity");  // typed before, on the row
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("byRegistra");  // left by "&Registra", not by Tab
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("stored");  // the row's quantity or price
        const QString amount = QStringLiteral("Importo non valido");
        for (auto how : {RealMessages::Close::Enter, RealMessages::Close::Click}) {
            const char* by = how == RealMessages::Close::Enter ? "Enter" : "click";
            QTest::addRow("quantity, %s", by) << "Quantita(1)" << "" << "2,5.55" << false << amount << "4" << "4,00" << 4.0;
            QTest::addRow("price, %s", by) << "prezzo(1)" << "2" << "1,234.5" << false << amount << "1,50" << "1,50" << 1.5;
            QTest::addRow("price making the row too large, %s", by)
                << "prezzo(1)" << "20" << "99999999" << false << amount << "1,50" << "1,50" << 1.5;
            QTest::addRow("date at Registra, %s", by)
                << "text2" << "2" << "31/04/2024" << true << "La data inserita non è valida" << "30042024"
                << "30/04/2024" << 0.0;
        }
    }
    void theNextKeysReplaceWhatWasRefused() {
        QFETCH(QString, field);
        QFETCH(QString, quantity);
        QFETCH(QString, refused);
        QFETCH(bool, byRegistra);
        QFETCH(QString, message);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        const auto how = QTest::currentDataTag() && QByteArray(QTest::currentDataTag()).endsWith("Enter")
                             ? RealMessages::Close::Enter
                             : RealMessages::Close::Click;
        beginDdt();
        kit.enter(w->Codice[1], QStringLiteral("A1"));
        if (!quantity.isEmpty()) kit.enter(w->Quantita[1], quantity);
        auto* f = qobject_cast<QLineEdit*>(kit.control(field));
        QVERIFY(f);
        if (field == QLatin1String("text2")) w->TabPro1->setCurrentIndex(0);
        f->setFocus(Qt::TabFocusReason);
        kit.settle();
        if (auto* date = qobject_cast<DateField*>(f)) date->setDateText(refused);
        else f->setText(refused);
        {
            RealMessages messages(how, kit.data().responder);
            if (byRegistra) QTest::mouseClick(w->command1, Qt::LeftButton);
            else QTest::keyClick(f, Qt::Key_Tab);
            kit.settle();
            QVERIFY(messages.backIn(f));
            QCOMPARE(messages.texts, QStringList{message});
            if (f == w->text2) {
                kit.settle();
                QCOMPARE(w->text2->dateText(), refused);
                QCOMPARE(f->cursorPosition(), 0);
                QVERIFY2(!f->hasSelectedText(), qPrintable(f->selectedText()));
            } else {
                QCOMPARE(f->selectedText(), f->text());
            }
            QTest::keyClicks(f, typed);
            QCOMPARE(f->text(), f == w->text2 ? shown : typed);
            QTest::keyClick(f, Qt::Key_Tab);
            kit.settle();
            QCOMPARE(messages.shown, 1);
        }
        QCOMPARE(f->text(), shown);
        const documents::DocumentRow& r = w->workspace().rows[1];
        if (f == w->Quantita[1]) QCOMPARE(r.quantity, stored);
        if (f == w->prezzo[1]) QCOMPARE(r.price, stored);
    }

    // A code refused for its list price gives the row's own code back; after
    // the message window the code is selected, so the code typed next
    // replaces it rather than joining it ("K9A1").
    void aCodeTypedAfterARefusedOneReplacesIt_data() {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("Enter") << true;
        QTest::newRow("click") << false;
    }
    void aCodeTypedAfterARefusedOneReplacesIt() {
        QFETCH(bool, byEnter);
        stockkit::StoreParties({{"00103", "Verdi Luca", "c", "", 1}});
        ArticleRecord dear = stockkit::PutArticle(QStringLiteral("K9"));
        dear.priceList[1] = 200000000;
        stockkit::Put("ma", dear.articleCode, dear);
        beginDdt(QStringLiteral("Verdi Luca"));
        kit.enter(w->Codice[1], QStringLiteral("A1"));
        kit.enter(w->Quantita[1], QStringLiteral("10"));
        QLineEdit* code = w->Codice[1];
        code->setFocus(Qt::TabFocusReason);
        kit.settle();
        QTest::keyClicks(code, QStringLiteral("K9"));
        {
            RealMessages messages(byEnter ? RealMessages::Close::Enter : RealMessages::Close::Click,
                                  kit.data().responder);
            QTest::keyClick(code, Qt::Key_Tab);
            kit.settle();
            QVERIFY(messages.backIn(code));
            QCOMPARE(messages.texts, QStringList{QStringLiteral("Importo non valido")});
            QCOMPARE(code->selectedText(), QStringLiteral("A1"));
            QTest::keyClicks(code, QStringLiteral("B2"));
            QCOMPARE(code->text(), QStringLiteral("B2"));
            QTest::keyClick(code, Qt::Key_Tab);
            kit.settle();
            QCOMPARE(messages.shown, 1);
        }
        QCOMPARE(w->workspace().rows[1].code, QStringLiteral("B2"));
        QCOMPARE(w->des[1]->text(), QStringLiteral("Articolo B2"));
    }

    // An article typed into a row's code and "&Registra" reached at once:
    // the row is shown as the article makes it, with the stock warnings
    // answered, nothing is stored, and the cursor goes back into the code.
    // The quantity of one the new row gets would send the cursor on to the
    // next row once the warnings were answered: the code put back keeps the
    // cursor, and the next keys are the code's.
    void aCodeShownFirstKeepsTheCursorFromTheNextRow_data() {
        QTest::addColumn<bool>("byAltR");   // otherwise a click on "&Registra"
        QTest::addColumn<bool>("byEnter");  // the messages closed by Enter, otherwise by a click
        QTest::newRow("Alt+R, the messages closed by Enter") << true << true;
        QTest::newRow("a click, the messages closed by a click") << false << false;
    }
    void aCodeShownFirstKeepsTheCursorFromTheNextRow() {
        QFETCH(bool, byAltR);
        QFETCH(bool, byEnter);
        G.param.rb.warnArticleMissing = 1;
        G.param.rb.warnArticleUnavailable = 1;
        G.param.rb.autoQuantityOne = 1;
        stockkit::PutArticle(QStringLiteral("C3"), 0, 2, 0);
        // The row settings are read as the window loads.
        w->close();
        kit.settle();
        w = kit.open();
        kit.begin(9);
        kit.enter(w->text7, QStringLiteral("Rossi Mario"));
        w->TabPro1->setCurrentIndex(1);
        kit.settle();
        QLineEdit* code = w->Codice[1];
        QCOMPARE(kit.focused(), QStringLiteral("Codice(1)"));
        QTest::keyClicks(code, QStringLiteral("C3"));
        {
            RealMessages messages(byEnter ? RealMessages::Close::Enter : RealMessages::Close::Click,
                                  kit.data().responder);
            if (byAltR) QTest::keyClick(code, Qt::Key_R, Qt::AltModifier);
            else QTest::mouseClick(w->command1, Qt::LeftButton);
            kit.settle();
            QVERIFY2(messages.backIn(code, 2), qPrintable(kit.focused()));
            QCOMPARE(messages.texts, (QStringList{QStringLiteral("Articolo non esistente in magazzino"),
                                                  QStringLiteral("Articolo non disponibile in magazzino")}));
            kit.settle();
            QCOMPARE(kit.focused(), QStringLiteral("Codice(1)"));
            QCOMPARE(w->Quantita[1]->text(), QStringLiteral("1,00"));
            QVERIFY(postingkit::Documents().empty());
            // The code selected whole: the next code typed replaces it.
            QCOMPARE(code->selectedText(), QStringLiteral("C3"));
            QTest::keyClicks(code, QStringLiteral("B2"));
            QCOMPARE(code->text(), QStringLiteral("B2"));
            QCOMPARE(w->Codice[2]->text(), QString());
            QTest::keyClick(code, Qt::Key_Tab);
            kit.settle();
            QCOMPARE(messages.shown, 2);
        }
        QCOMPARE(w->workspace().rows[1].code, QStringLiteral("B2"));
        QCOMPARE(w->des[1]->text(), QStringLiteral("Articolo B2"));
    }

    // A name no customer has, pressed straight to "An&teprima" by its key:
    // the name's beep alone, the cursor back in it, no document shown.
    void anUnknownPartyGoesToNoPreview() {
        kit.begin(4);
        QLineEdit* party = w->text7;
        party->setFocus(Qt::TabFocusReason);
        kit.settle();
        QTest::keyClicks(party, QStringLiteral("Nessuno"));
        G.PrintDocumentType = QStringLiteral("nessuna anteprima");
        kit.data().responder.clear();
        kit.data().platform.beeps = 0;
        QSignalSpy clicked(w->command8, &QPushButton::clicked);
        QTest::keyClick(party, Qt::Key_T, Qt::AltModifier);
        QTRY_COMPARE(clicked.count(), 1);
        kit.settle();
        QCOMPARE(kit.data().responder.texts(), QStringList());
        QCOMPARE(kit.data().platform.beeps, 1);
        QTRY_VERIFY(party->hasFocus());
        QCOMPARE(G.PrintDocumentType, QStringLiteral("nessuna anteprima"));
    }

    // The customer chosen before the number, then "&Registra": "Non è stato
    // inserito il numero del documento", closed by a key or a click, sends
    // the cursor to the number as its own entry does: the type frozen, the
    // rows and transport pages available, the next number proposed.  A
    // number typed then and a row entered, the DDT is stored with that row.
    void theNumberTheMessageSendsTheCursorToIsEntered_data() {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("byAltKey");
        QTest::addColumn<bool>("partyChangedFirst");
        QTest::newRow("clicked, Enter") << int(RealMessages::Close::Enter) << false << false;
        QTest::newRow("clicked, click") << int(RealMessages::Close::Click) << false << false;
        QTest::newRow("Alt+R, Enter") << int(RealMessages::Close::Enter) << true << false;
        QTest::newRow("after Varia dati, Alt+R, Enter") << int(RealMessages::Close::Enter) << true << true;
        QTest::newRow("after Varia dati, clicked, click") << int(RealMessages::Close::Click) << false << true;
    }
    void theNumberTheMessageSendsTheCursorToIsEntered() {
        // The number the message sends the cursor to comes with the number
        // its entry proposes selected whole, as Tab would give it: the
        // number typed at once replaces it, and the series goes on from it.
        QFETCH(int, how);
        QFETCH(bool, byAltKey);
        QFETCH(bool, partyChangedFirst);
        QTest::mouseClick(w->typeOption(4), Qt::LeftButton);
        kit.settle();
        QTest::mouseClick(w->text7, Qt::LeftButton);
        kit.settle();
        QTest::keyClicks(w->text7, QStringLiteral("Rossi Mario"));
        QVERIFY(!w->TabPro1->isTabEnabled(1));
        if (partyChangedFirst) {
            // The party's change window over the issue window, then closed.
            windows::registerWindowClass<VARCLI>();
            QTest::mouseClick(w->command6, Qt::LeftButton);
            kit.settle();
            QVERIFY(windows::find(QStringLiteral("VARCLI")));
            windows::unload(QStringLiteral("VARCLI"));
            kit.settle();
            QTRY_VERIFY(w->isActiveWindow());
            QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
        }
        {
            RealMessages messages(RealMessages::Close(how), kit.data().responder);
            if (byAltKey) QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
            else QTest::mouseClick(w->command1, Qt::LeftButton);
            kit.settle();
            QVERIFY(messages.backIn(w->text1));
            kit.settle();
            QCOMPARE(messages.texts, QStringList{QStringLiteral("Non è stato inserito il numero del documento")});
            QCOMPARE(w->TabPro1->currentIndex(), 0);
            QVERIFY(w->TabPro1->isTabEnabled(1));
            QVERIFY(w->TabPro1->isTabEnabled(2));
            QCOMPARE(w->text1->text(), QStringLiteral("1"));
            QCOMPARE(w->text1->selectedText(), QStringLiteral("1"));
            QVERIFY(!w->typeOption(9)->isEnabled());
            QVERIFY(w->typeOption(4)->isEnabled());
            QTest::keyClicks(w->text1, QStringLiteral("9"));
            QCOMPARE(w->text1->text(), QStringLiteral("9"));
            QTest::keyClick(w->text1, Qt::Key_Tab);
            kit.settle();
            QVERIFY(!w->text1->isEnabled());
            QCOMPARE(messages.shown, 1);
        }
        w->TabPro1->setCurrentIndex(1);
        kit.settle();
        kit.enter(w->Codice[1], QStringLiteral("A1"));
        kit.enter(w->Quantita[1], QStringLiteral("2"));
        QTest::mouseClick(w->command1, Qt::LeftButton);
        kit.settle();
        QVERIFY2(kit.data().responder.messages().empty(), qPrintable(kit.data().responder.texts().join(u'|')));
        const auto docs = postingkit::Documents();
        QCOMPARE(docs.size(), std::size_t(1));
        const DocumentRecord& d = docs.begin()->second;
        QCOMPARE(d.slotNumber[4], QStringLiteral("00009"));
        QCOMPARE(d.rowCode[1], QStringLiteral("A1"));
        QCOMPARE(d.rowQuantity[1], 2.0);
        QVERIFY(d.rowCode[2].isEmpty());
        QCOMPARE(kit.data().counter(QStringLiteral("bv")), 9);
    }
};

TAVRO_QTEST_MAIN(EmdocRefusalsTest)
#include "qtest_emdoc_refusals.moc"
