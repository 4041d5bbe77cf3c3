// The issue window used as an operator uses it: the number proposed and
// checked, rows entered through the article fields with their totals, every
// document type issued through "&Registra", the checks of "&Registra" with
// their texts, a refused issue keeping the document, the print once per
// copy, and the preview writing nothing.

#include "documents/issue/EMDOC.h"

#include "layouts/DocumentPrinting.h"
#include "warehouse/ArticleCodeField.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/StatusHint.h"
#include "shared/Table.h"
#include "tests/documents/issue/DocumentKit.h"
#include "tests/documents/issue/IssueWindowKit.h"
#include "tests/documents/issue/PostingKit.h"
#include "tests/support/Typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

class EmdocIssueTest : public QObject {
    Q_OBJECT

    issuekit::IssueWindowKit kit;
    EMDOC* w = nullptr;

    void begin(int type) { kit.begin(type); }
    // One row typed on line `line` of the page "Articoli".
    void row(int line, const QString& code, const QString& quantity, const QString& price) {
        w->TabPro1->setCurrentIndex(1);
        kit.settle();
        kit.enter(w->Codice[size_t(line)], code);
        kit.enter(w->Quantita[size_t(line)], quantity);
        kit.enter(w->prezzo[size_t(line)], price);
    }
    void issue() {
        QTest::mouseClick(w->command1, Qt::LeftButton);
        kit.settle();
    }
    // The window opened again with `priceDecimals` for its prices, a DDT
    // begun for `party` and its page "Articoli" in front.
    void rowsOfADdt(int priceDecimals, const QString& party = QStringLiteral("Rossi Mario")) {
        G.param.rb.priceDecimals = qint16(priceDecimals);
        w->close();
        kit.settle();
        w = kit.open();
        kit.beginDdt(party);
    }

private slots:
    void init() {
        kit.start(false);
        postingkit::PutCompanyData();
        w = kit.open();
        QVERIFY(w);
    }
    void cleanup() { kit.stop(); }

    void numberProposedFromItsSeriesAndChecked() {
        kit.data().setCounter(QStringLiteral("bv"), 4);
        QTest::mouseClick(w->typeOption(5), Qt::LeftButton);
        w->text1->setFocus(Qt::TabFocusReason);
        kit.settle();
        // A return note counts in the DDT series; the type is frozen.
        QCOMPARE(w->text1->text(), QStringLiteral("5"));
        QVERIFY(!w->typeOption(4)->isEnabled());
        QVERIFY(w->typeOption(5)->isEnabled());
        QVERIFY(w->TabPro1->isTabEnabled(1));
        QVERIFY(w->TabPro1->isTabEnabled(2));
        QCOMPARE(kit.data().counter(QStringLiteral("bv")), 4);
        // Number 0 is refused: a beep, the field emptied, no proposal.
        w->text1->setText(QStringLiteral("0"));
        const int before = kit.data().platform.beeps;
        QTest::keyClick(w->text1, Qt::Key_Tab);
        kit.settle();
        QCOMPARE(kit.data().platform.beeps - before, 1);
        QCOMPARE(kit.focused(), QStringLiteral("text1"));
        QVERIFY(w->text1->text().isEmpty());
        QVERIFY(kit.data().responder.messages().empty());
        // A free number is accepted and locks the field.
        QTest::keyClicks(w->text1, QStringLiteral("7"));
        QTest::keyClick(w->text1, Qt::Key_Tab);
        kit.settle();
        QVERIFY(!w->text1->isEnabled());
        QVERIFY(!w->Label6->isEnabled());
    }

    // A DDT's number already issued, typed after a click there, then
    // "&Annulla" or "&Nuovo docum." pressed and let go off it, or "&Annulla"
    // reached by Tab and left by a click back into the number or by Tab on:
    // the window stays and the number is refused then, as leaving it
    // refuses it (a beep, the number emptied, the cursor back on it).  A
    // number shown and never left is refused by "&Registra" the same way,
    // before anything is issued, with no question of a registration made
    // meanwhile.  "&Nuovo docum." held a while and let go on it starts the
    // next document, with no beep.
    void aTakenNumberLeftForAButtonThatDoesNotActIsRefused_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Annulla let go off it") << "annulla off";
        QTest::newRow("Nuovo docum. let go off it") << "nuovo off";
        QTest::newRow("Registra let go off it") << "registra off";
        QTest::newRow("Registra let go off it, the mouse never moved") << "registra off unmoved";
        QTest::newRow("Tab onto Annulla, a click back") << "tab back";
        QTest::newRow("Tab onto Annulla, Tab on") << "tab on";
        QTest::newRow("never left, Registra") << "registra";
        QTest::newRow("Nuovo docum. held a while") << "nuovo held";
    }
    void aTakenNumberLeftForAButtonThatDoesNotActIsRefused() {
        QFETCH(QString, how);
        documenttest::PutDocument(QStringLiteral("00000001"), 4, 3);
        const QStringList before = postingkit::Snapshot();
        QTest::mouseClick(w->typeOption(4), Qt::LeftButton);
        kit.settle();
        const int beeps = kit.data().platform.beeps;
        if (how == QLatin1String("registra")) {
            // The party and a row first, the number then shown with the
            // cursor elsewhere.
            kit.beginDdt(QStringLiteral("Rossi Mario"));
            row(1, QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("10"));
            QVERIFY(!w->text1->isEnabled());
            w->text1->setEnabled(true);
            w->text1->setText(QStringLiteral("3"));
            issue();
        } else {
            QTest::mouseClick(w->text1, Qt::LeftButton);
            kit.settle();
            w->text1->selectAll();
            QTest::keyClicks(w->text1, QStringLiteral("3"));
            if (how == QLatin1String("annulla off")) {
                testsupport::PressAndLetGoOff(w->Command4);
            } else if (how == QLatin1String("nuovo off")) {
                testsupport::PressAndLetGoOff(w->Command3);
            } else if (how == QLatin1String("registra off")) {
                testsupport::PressAndLetGoOff(w->command1);
            } else if (how == QLatin1String("registra off unmoved")) {
                QTest::mousePress(w->command1, Qt::LeftButton);
                kit.settle();
                QTest::mouseRelease(w->command1, Qt::LeftButton, {}, QPoint(w->command1->width() / 2, -40));
                kit.settle();
            } else if (how == QLatin1String("nuovo held")) {
                testsupport::PressHeldAndLetGo(w->Command3);
                QCOMPARE(kit.data().platform.beeps, beeps);
                for (int t : EMDOC::TypeIndexes()) QVERIFY(w->typeOption(t)->isEnabled());
                QVERIFY(w->text1->isEnabled());
                QVERIFY(!w->text7->isEnabled());
                QVERIFY(kit.data().responder.messages().empty());
                return;
            } else {
                w->Command4->setFocus(Qt::TabFocusReason);
                kit.settle();
                QCOMPARE(kit.data().platform.beeps, beeps);
                if (how == QLatin1String("tab back")) QTest::mouseClick(w->text1, Qt::LeftButton);
                else QTest::keyClick(w->Command4, Qt::Key_Tab);
                kit.settle();
            }
        }
        QVERIFY(w->isVisible());
        QCOMPARE(kit.data().platform.beeps, beeps + 1);
        QTRY_COMPARE(kit.focused(), QStringLiteral("text1"));
        QCOMPARE(w->TabPro1->currentIndex(), 0);
        QVERIFY(w->text1->text().isEmpty());
        QVERIFY(w->text1->isEnabled());
        QCOMPARE(postingkit::Snapshot(), before);
        QVERIFY(kit.data().responder.messages().empty());
        // The next number typed is checked and taken.
        QTest::keyClicks(w->text1, QStringLiteral("4"));
        QTest::keyClick(w->text1, Qt::Key_Tab);
        kit.settle();
        QVERIFY(!w->text1->isEnabled());
        QCOMPARE(kit.data().platform.beeps, beeps + 1);
    }

    // "&Registra" over a number of none or 0 gives its checks in their
    // order, each with its message: pressed again after an issue (the party
    // emptied), or over a number emptied by its refusal or typed as 0 with
    // the cursor elsewhere.  A number already issued, shown and never left,
    // is looked up where the number is checked: after a missing party's
    // message, not before it.
    void aNumberOfNoneOrZeroIsNoNumberToLookUp_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("beeps");
        const QString party = QStringLiteral("Non è stato inserito il cliente/fornitore");
        const QString number = QStringLiteral("Non è stato inserito il numero del documento");
        // The check's beep and the message window's own.  (Alt+R from the
        // number emptied: its leave is the command's to make, where the
        // number is checked.)
        QTest::newRow("Registra again after an issue") << "twice" << party << "" << "command1" << 2;
        QTest::newRow("number emptied by its refusal") << "refused" << number << "Errore" << "text1" << 2;
        QTest::newRow("number emptied by its refusal, Alt+R") << "refused alt" << number << "Errore" << "text1" << 2;
        QTest::newRow("number emptied by its refusal, held") << "refused held" << number << "Errore" << "text1" << 2;
        QTest::newRow("0 typed over it, left for a row") << "zero" << number << "Errore" << "text1" << 2;
        QTest::newRow("number taken and never left, no party") << "taken no party" << party << "" << "command1" << 2;
    }
    void aNumberOfNoneOrZeroIsNoNumberToLookUp() {
        QFETCH(QString, how);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        QFETCH(int, beeps);
        documenttest::PutDocument(QStringLiteral("00000001"), 4, 3);
        kit.beginDdt(how == QLatin1String("taken no party") ? QString() : QStringLiteral("Rossi Mario"));
        row(1, QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("10"));
        if (how == QLatin1String("twice")) {
            issue();
            QVERIFY(w->Command2->isEnabled());
        } else if (how.startsWith(QLatin1String("refused"))) {
            // The number opened again and a number already issued typed
            // and left: refused, emptied, the cursor back on it.
            w->TabPro1->setCurrentIndex(0);
            w->text1->setEnabled(true);
            w->text1->setFocus(Qt::TabFocusReason);
            kit.settle();
            w->text1->selectAll();
            QTest::keyClicks(w->text1, QStringLiteral("3"));
            QTest::keyClick(w->text1, Qt::Key_Tab);
            kit.settle();
            QCOMPARE(kit.focused(), QStringLiteral("text1"));
            QVERIFY(w->text1->text().isEmpty());
        } else {
            // Shown with the cursor in a row.
            w->text1->setEnabled(true);
            w->text1->setText(how == QLatin1String("zero") ? QStringLiteral("0") : QStringLiteral("3"));
            w->Quantita[1]->setFocus(Qt::TabFocusReason);
            kit.settle();
        }
        const QStringList before = postingkit::Snapshot();
        const int beepsBefore = kit.data().platform.beeps;
        kit.data().responder.clear();
        kit.data().responder.answer(1);
        if (how == QLatin1String("refused alt")) {
            QTest::keyClick(w->text1, Qt::Key_R, Qt::AltModifier);
            QTRY_VERIFY(!kit.data().responder.messages().empty());
            kit.settle();
        } else if (how == QLatin1String("refused held")) {
            testsupport::PressHeldAndLetGo(w->command1);
        } else {
            issue();
        }
        QCOMPARE(kit.data().responder.texts(), QStringList{message});
        QCOMPARE(kit.data().responder.messages().front().title, title);
        QCOMPARE(kit.data().responder.messages().front().buttons, 48);
        QCOMPARE(kit.data().platform.beeps, beepsBefore + beeps);
        QCOMPARE(postingkit::Snapshot(), before);
        QTRY_COMPARE(kit.focused(), focus);
        if (focus == QLatin1String("text1")) QCOMPARE(w->TabPro1->currentIndex(), 0);
        if (how != QLatin1String("taken no party")) return;
        // The party given, the number is refused there, as leaving it
        // refuses it: a beep, no message, no question.
        kit.data().responder.clear();
        w->TabPro1->setCurrentIndex(0);
        kit.settle();
        kit.enter(w->text7, QStringLiteral("Rossi Mario"));
        issue();
        QVERIFY(kit.data().responder.messages().empty());
        QCOMPARE(kit.data().platform.beeps, beepsBefore + beeps + 1);
        QTRY_COMPARE(kit.focused(), QStringLiteral("text1"));
        QVERIFY(w->text1->text().isEmpty());
        QCOMPARE(postingkit::Snapshot(), before);
    }

    // A DDT's number already issued, shown and never left (the cursor in a
    // row), with a row that has a price and no quantity, or with a date out
    // of the fiscal year: "&Registra" gives the row's or the date's refusal
    // first, in its order of checks, and the number is not looked up yet:
    // it stays as typed, nothing is issued.
    void aTakenNumberNeverLeftWaitsForTheDateAndTheRows_data() {
        QTest::addColumn<QString>("wrong");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // (The rows' refusal sends the cursor nowhere: it stays on the button.)
        QTest::newRow("a price and no quantity")
            << "row" << QStringLiteral("Non è stato inserita la quantità nella riga 1") << QStringLiteral("command1");
        QTest::newRow("a date out of the year")
            << "date" << QStringLiteral("La data inserita non è valida") << QStringLiteral("text2");
    }
    void aTakenNumberNeverLeftWaitsForTheDateAndTheRows() {
        QFETCH(QString, wrong);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        documenttest::PutDocument(QStringLiteral("00000001"), 4, 3);
        kit.beginDdt(QStringLiteral("Rossi Mario"));
        const bool row = wrong == QLatin1String("row");
        this->row(1, QStringLiteral("A1"), row ? QStringLiteral("0") : QStringLiteral("2"), QStringLiteral("10"));
        if (!row) w->text2->setDateText(QStringLiteral("15/03/2023"));
        w->text1->setEnabled(true);
        w->text1->setText(QStringLiteral("3"));
        w->Quantita[1]->setFocus(Qt::TabFocusReason);
        kit.settle();
        const QStringList before = postingkit::Snapshot();
        const int beeps = kit.data().platform.beeps;
        kit.data().responder.clear();
        kit.data().responder.answer(1);
        issue();
        QCOMPARE(kit.data().responder.texts(), QStringList{message});
        QCOMPARE(kit.data().responder.messages().front().title, QStringLiteral("Errore"));
        // The check's beep and the message window's own; none for the number.
        QCOMPARE(kit.data().platform.beeps, beeps + 2);
        QCOMPARE(w->text1->text(), QStringLiteral("3"));
        QCOMPARE(postingkit::Snapshot(), before);
        QTRY_COMPARE(kit.focused(), focus);
        if (!row) QCOMPARE(w->TabPro1->currentIndex(), 0);
    }

    // A DDT for a known party with no row at all, and a number already
    // issued that was never accepted: shown with the cursor elsewhere, or
    // typed and left for "&Registra" (clicked at once, or held a while).
    // The number is looked up before the rows are counted: it is refused as
    // leaving it refuses it (a beep, the number emptied, the cursor back on
    // it), and "Non è stato inserito nessun codice" does not come.
    void aTakenNumberNeverLeftComesBeforeTheMissingCodes_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("shown, the cursor in the party") << "shown";
        QTest::newRow("typed, Registra clicked") << "clicked";
        QTest::newRow("typed, Registra held a while") << "held";
    }
    void aTakenNumberNeverLeftComesBeforeTheMissingCodes() {
        QFETCH(QString, how);
        documenttest::PutDocument(QStringLiteral("00000001"), 4, 3);
        kit.beginDdt(QStringLiteral("Rossi Mario"));
        QVERIFY(!w->workspace().hasRows());
        w->TabPro1->setCurrentIndex(0);
        kit.settle();
        w->text1->setEnabled(true);
        if (how == QLatin1String("shown")) {
            w->text1->setText(QStringLiteral("3"));
            w->text7->setFocus(Qt::TabFocusReason);
            kit.settle();
        } else {
            w->text1->setFocus(Qt::TabFocusReason);
            kit.settle();
            w->text1->selectAll();
            QTest::keyClicks(w->text1, QStringLiteral("3"));
            QVERIFY(w->text1->hasFocus());
        }
        const QStringList before = postingkit::Snapshot();
        const int beeps = kit.data().platform.beeps;
        kit.data().responder.clear();
        if (how == QLatin1String("held")) testsupport::PressHeldAndLetGo(w->command1);
        else issue();
        QVERIFY2(kit.data().responder.messages().empty(),
                 qPrintable(kit.data().responder.texts().join(QLatin1Char('|'))));
        QCOMPARE(kit.data().platform.beeps, beeps + 1);
        QTRY_COMPARE(kit.focused(), QStringLiteral("text1"));
        QCOMPARE(w->TabPro1->currentIndex(), 0);
        QVERIFY(w->text1->text().isEmpty());
        QVERIFY(w->text1->isEnabled());
        QCOMPARE(postingkit::Snapshot(), before);
    }

    void transportPageByType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("transport");
        QTest::addColumn<bool>("cashDiscount");
        QTest::newRow("DDT") << 4 << true << true;
        QTest::newRow("credit note") << 10 << false << true;
        QTest::newRow("goods received") << 12 << false << true;
        QTest::newRow("internal unload") << 13 << false << false;
    }
    void transportPageByType() {
        QFETCH(int, type);
        QFETCH(bool, transport);
        QFETCH(bool, cashDiscount);
        QTest::mouseClick(w->typeOption(type), Qt::LeftButton);
        w->text1->setFocus(Qt::TabFocusReason);
        kit.settle();
        QVERIFY(w->TabPro1->isTabEnabled(1));
        QCOMPARE(w->TabPro1->isTabEnabled(2), transport);
        QCOMPARE(w->Combo1->isEnabled(), cashDiscount);
    }

    void rowsPricedAndTotalled() {
        begin(9);
        kit.enter(w->text7, QStringLiteral("Rossi Mario"));
        row(1, QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("10"));
        QCOMPARE(w->des[1]->text(), QStringLiteral("Articolo A1"));
        QCOMPARE(w->importo[1]->text(), QStringLiteral("20,00"));
        QCOMPARE(w->Label17->text(), QStringLiteral("10,00"));
        kit.enter(w->Sconto1[1], QStringLiteral("-10"));
        QCOMPARE(w->importo[1]->text(), QStringLiteral("18,00"));
        QCOMPARE(w->Label10->text(), QStringLiteral("18,00"));
        QCOMPARE(w->Label12->text(), QStringLiteral("21,96"));
        QCOMPARE(w->workspace().rows[1].vatCode, QStringLiteral("22"));
        // The cash discount recomputes the totals, not the rows.
        w->Combo1->setCurrentText(QStringLiteral("10"));
        QCOMPARE(w->Label10->text(), QStringLiteral("18,00"));
        QCOMPARE(w->Label12->text(), QStringLiteral("19,76"));
        // A code no article has beeps and keeps the cursor.
        const int before = kit.data().platform.beeps;
        kit.enter(w->Codice[2], QStringLiteral("ZZ"));
        QCOMPARE(kit.data().platform.beeps - before, 1);
        QCOMPARE(kit.focused(), QStringLiteral("Codice(2)"));
        QVERIFY(w->Codice[2]->text().isEmpty());
        // Leaving a code empty clears its row and the totals drop.
        kit.enter(w->Codice[1], QString());
        QVERIFY(w->des[1]->text().isEmpty());
        QCOMPARE(w->Label10->text(), QStringLiteral("0,00"));
    }

    void everyTypeIssuedThroughTheWindow_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("party");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("movements");
        QTest::addColumn<int>("registerLines");
        QTest::newRow("offer") << 1 << "Rossi Mario" << 1 << 0 << 0;
        QTest::newRow("order confirmation") << 2 << "Rossi Mario" << 2 << 0 << 0;
        QTest::newRow("DDT") << 4 << "Rossi Mario" << 4 << 1 << 0;
        QTest::newRow("return note") << 5 << "Fornitore Srl" << 7 << 1 << 0;
        QTest::newRow("invoice") << 9 << "Rossi Mario" << 6 << 1 << 1;
        QTest::newRow("credit note") << 10 << "Rossi Mario" << 9 << 1 << 1;
        QTest::newRow("supplier order") << 11 << "Fornitore Srl" << 10 << 0 << 0;
        QTest::newRow("goods received") << 12 << "Fornitore Srl" << 11 << 1 << 0;
        QTest::newRow("internal unload") << 13 << "" << 12 << 1 << 0;
    }
    void everyTypeIssuedThroughTheWindow() {
        QFETCH(int, type);
        QFETCH(QString, party);
        QFETCH(int, slot);
        QFETCH(int, movements);
        QFETCH(int, registerLines);
        begin(type);
        kit.enter(w->text7, party);
        row(1, QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("10"));
        issue();
        QVERIFY2(kit.data().responder.messages().empty(), qPrintable(kit.data().responder.texts().join(u'|')));
        const auto docs = postingkit::Documents();
        QCOMPARE(int(docs.size()), 1);
        const DocumentRecord& d = docs.begin()->second;
        QCOMPARE(d.slotNumber[size_t(slot)], QStringLiteral("00001"));
        QCOMPARE(d.slotDate[size_t(slot)], QStringLiteral("20240315"));
        QCOMPARE(d.rowCode[1], QStringLiteral("A1"));
        QCOMPARE(d.rowQuantity[1], 2.0);
        QCOMPARE(d.rowAmount[1], 20.0);
        QCOMPARE(int(stockkit::All<StockMovementRecord>("mm").size()), movements);
        QCOMPARE(int(postingkit::RegisterLines().size()), registerLines);
        // The window is cleared, ready to print, the type still chosen.
        QVERIFY(w->Command2->isEnabled());
        QCOMPARE(kit.focused(), QStringLiteral("Command2"));
        QVERIFY(w->Combo2->isVisibleTo(w));
        QVERIFY(w->Codice[1]->text().isEmpty());
        QVERIFY(w->text7->text().isEmpty());
        QCOMPARE(w->TabPro1->currentIndex(), 0);
        QVERIFY(w->text1->isEnabled());
        QVERIFY(w->typeOption(type)->isChecked());
        // The next entry of the number field proposes the next number.
        w->text1->setFocus(Qt::TabFocusReason);
        kit.settle();
        QCOMPARE(w->text1->text(), QStringLiteral("2"));
        QVERIFY(!w->Command2->isEnabled());
    }

    void issueChecksInOrder_data() {
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("no party") << "" << "A1" << "" << "1" << "5" << "Non è stato inserito il cliente/fornitore" << "";
        QTest::newRow("description without code")
            << "Rossi Mario" << "" << "Testo" << "0" << "0" << "Non è stato inserito il codice nella riga 1" << "Errore";
        QTest::newRow("note row with a quantity")
            << "Rossi Mario" << "**" << "Nota" << "3" << "0"
            << "Non è possibile inserire quantità, prezzo,sconti con il codice * o ** (riga 1)" << "Errore";
        QTest::newRow("price without quantity")
            << "Rossi Mario" << "A1" << "" << "0" << "5" << "Non è stato inserita la quantità nella riga 1" << "Errore";
        QTest::newRow("no rows") << "Rossi Mario" << "" << "" << "0" << "0" << "Non è stato inserito nessun codice"
                                 << "Errore";
    }
    void issueChecksInOrder() {
        QFETCH(QString, party);
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, message);
        QFETCH(QString, title);
        begin(4);
        kit.enter(w->text7, party);
        w->TabPro1->setCurrentIndex(1);
        kit.settle();
        if (!code.isEmpty()) kit.enter(w->Codice[1], code);
        kit.enter(w->des[1], description);
        // Typed straight into the fields, as the operator may leave them.
        kit.enter(w->Quantita[1], quantity);
        kit.enter(w->prezzo[1], price);
        kit.data().responder.clear();
        const QStringList before = postingkit::Snapshot();
        kit.data().responder.answer(1);
        issue();
        QCOMPARE(kit.data().responder.texts(), QStringList{message});
        QCOMPARE(kit.data().responder.messages().front().title, title);
        QCOMPARE(kit.data().responder.messages().front().buttons, 48);
        QCOMPARE(postingkit::Snapshot(), before);
        QVERIFY(!w->Command2->isEnabled());
    }

    void aDeletedArticleRefusesAndTheWindowKeepsTheDocument() {
        begin(4);
        kit.enter(w->text7, QStringLiteral("Rossi Mario"));
        row(1, QStringLiteral("B2"), QStringLiteral("1"), QStringLiteral("4"));
        {
            Table<ArticleRecord> ma("ma");
            QCOMPARE(ma.open(), qint16(vmx::Ok));
            QCOMPARE(ma.remove(QStringLiteral("B2")), qint16(vmx::Ok));
        }
        const QStringList before = postingkit::Snapshot();
        kit.data().responder.answer(1);
        issue();
        QCOMPARE(kit.data().responder.texts(), QStringList{QStringLiteral("Non è stato trovato l'articolo B2")});
        QCOMPARE(postingkit::Snapshot(), before);
        QCOMPARE(w->Codice[1]->text(), QStringLiteral("B2"));
        QCOMPARE(w->text7->text(), QStringLiteral("Rossi Mario"));
        QVERIFY(!w->Command2->isEnabled());
    }

    void printsOncePerCopyAndOffersTheImageForInvoices() {
        begin(9);
        kit.enter(w->text7, QStringLiteral("Rossi Mario"));
        row(1, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("10"));
        issue();
        QVERIFY(w->Command2->isEnabled());
        w->Combo2->setCurrentText(QStringLiteral("3"));
        // No layout is assigned to the invoice: each copy tells so.
        for (int i = 0; i < 3; ++i) kit.data().responder.answer(1);
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        kit.settle();
        QCOMPARE(kit.data().responder.texts(), QStringList(3, layouts::NoLayoutAssignedMessage()));
        QCOMPARE(G.PrintDocumentType, QStringLiteral("fa"));
        QCOMPARE(G.CurrentDocumentKey, postingkit::Documents().begin()->first);
        QCOMPARE(G.ImageDocumentSide, qint16(2));
        QVERIFY(!w->Command2->isEnabled());
        QVERIFY(!w->Combo2->isVisibleTo(w));
        QCOMPARE(kit.focused(), QStringLiteral("text1"));
    }

    void previewWritesNothing() {
        begin(4);
        kit.enter(w->text7, QStringLiteral("Rossi Mario"));
        row(1, QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("10"));
        w->Riganote->setText(QStringLiteral("Consegna al mattino"));
        const QStringList before = postingkit::Snapshot();
        // Another document in the read buffer leaves nothing in the preview.
        G.xx.rb.PaymentText = QStringLiteral("Contanti");
        G.xx.rb.rowCode[5] = QStringLiteral("ZZ");
        kit.data().responder.answer(1);
        QTest::mouseClick(w->command8, Qt::LeftButton);
        kit.settle();
        QCOMPARE(kit.data().responder.texts(), QStringList{layouts::NoLayoutAssignedMessage()});
        QCOMPARE(G.PrintDocumentType, QStringLiteral("bv"));
        QCOMPARE(G.DocumentViewOnly, qint16(0));
        QCOMPARE(G.xx.rb.slotNumber[4], QStringLiteral("00001"));
        QCOMPARE(G.xx.rb.partyCode, QStringLiteral("00101"));
        QCOMPARE(G.xx.rb.rowCode[1], QStringLiteral("A1"));
        QVERIFY(G.xx.rb.rowCode[5].isEmpty());
        QVERIFY(G.xx.rb.PaymentText.isEmpty());
        QCOMPARE(G.xx.rb.noteLine, QStringLiteral("Consegna al mattino"));
        QCOMPARE(postingkit::Snapshot(), before);
        // The preview of a document without number does nothing.
        kit.data().responder.clear();
        w->text1->setText(QStringLiteral("0"));
        QTest::mouseClick(w->command8, Qt::LeftButton);
        kit.settle();
        QVERIFY(kit.data().responder.messages().empty());
    }

    void partyDiscountsListPriceAndTheCursor() {
        stockkit::StoreParties({{"00103", "Verdi Srl", "c", "", 1, {-10, 0, 5}, 1}});
        G.param.rb.autoQuantityOne = 1;
        w->close();
        kit.settle();
        w = kit.open();
        begin(4);
        kit.enter(w->text7, QStringLiteral("Verdi Srl"));
        w->TabPro1->setCurrentIndex(1);
        kit.settle();
        kit.enter(w->Codice[1], QStringLiteral("A1"));
        // List 1 gives the price, the party its percentages, quantity 1.
        QCOMPARE(w->prezzo[1]->text(), QStringLiteral("12,50"));
        QCOMPARE(w->Sconto1[1]->text(), QStringLiteral("-10"));
        QVERIFY(w->sconto2[1]->text().isEmpty());
        QCOMPARE(w->sconto3[1]->text(), QStringLiteral("+5"));
        QCOMPARE(w->Quantita[1]->text(), QStringLiteral("1,00"));
        QCOMPARE(w->importo[1]->text(), QStringLiteral("11,81"));  // 12,5 - 10 % + 5 % = 11,8125
        QTRY_COMPARE(kit.focused(), QStringLiteral("Codice(2)"));
        // On the last line the rows advance and the cursor stays there.
        kit.enter(w->Codice[15], QStringLiteral("B2"));
        QCOMPARE(w->Scroll1->value(), 2);
        QCOMPARE(w->prog[15]->text(), QStringLiteral("16"));
        // The window puts the cursor back through a zero-delay timer.
        QTRY_COMPARE(kit.focused(), QStringLiteral("Codice(15)"));
        QCOMPARE(w->Codice[14]->text(), QStringLiteral("B2"));
        QCOMPARE(w->workspace().rows[15].code, QStringLiteral("B2"));
    }

    void noteRowAndDescriptionContinued() {
        {
            Table<ArticleRecord> ma("ma");
            QCOMPARE(ma.open(), qint16(vmx::Ok));
            ArticleRecord a;
            QCOMPARE(ma.find(QStringLiteral("B2"), a), qint16(vmx::Ok));
            a.secondLineFlag = 1;
            a.alternativeDescription = QStringLiteral("Seconda riga");
            QCOMPARE(ma.put(QStringLiteral("B2"), a, vmx::Replace), qint16(vmx::Ok));
        }
        begin(4);
        kit.enter(w->text7, QStringLiteral("Rossi Mario"));
        w->TabPro1->setCurrentIndex(1);
        kit.settle();
        kit.enter(w->Codice[1], QStringLiteral("B2"));
        QCOMPARE(w->Codice[2]->text(), QStringLiteral("**"));
        QCOMPARE(w->des[2]->text(), QStringLiteral("Seconda riga"));
        QCOMPARE(kit.focused(), QStringLiteral("Quantita(1)"));
        // F8 in a description turns the next row into a note row.
        w->des[4]->setFocus(Qt::TabFocusReason);
        kit.settle();
        QCOMPARE(StatusHintText(), QStringLiteral("F8 prosegue descrizione"));
        w->des[4]->setText(QStringLiteral("Testo lungo"));
        QTest::keyClick(w->des[4], Qt::Key_F8);
        kit.settle();
        QCOMPARE(w->Codice[5]->text(), QStringLiteral("**"));
        QCOMPARE(w->workspace().rows[5].code, QStringLiteral("**"));
        QCOMPARE(w->workspace().rows[4].description, QStringLiteral("Testo lungo"));
        QCOMPARE(kit.focused(), QStringLiteral("des(5)"));
    }

    void amountFieldTellsWhyNoAmount() {
        begin(4);
        w->TabPro1->setCurrentIndex(1);
        kit.settle();
        // Passing through the amount of an empty row says nothing.
        w->importo[1]->setFocus(Qt::TabFocusReason);
        kit.settle();
        QTest::keyClick(w->importo[1], Qt::Key_Tab);
        kit.settle();
        QVERIFY(kit.data().responder.messages().empty());
        // Typing there does, and what was typed goes.
        w->importo[1]->setFocus(Qt::TabFocusReason);
        kit.settle();
        kit.data().responder.answer(1);
        QTest::keyClicks(w->importo[1], QStringLiteral("5"));
        kit.settle();
        QCOMPARE(kit.data().responder.texts(), QStringList{QStringLiteral("Non è stato inserito il codice")});
        QCOMPARE(kit.data().responder.messages().front().title, QStringLiteral("Errore"));
        QCOMPARE(w->importo[1]->text(), QStringLiteral("0,00"));
        kit.data().responder.clear();
        kit.enter(w->Codice[2], QStringLiteral("*"));
        kit.data().responder.answer(1);
        w->importo[2]->setFocus(Qt::TabFocusReason);
        kit.settle();
        QTest::keyClicks(w->importo[2], QStringLiteral("5"));
        kit.settle();
        QCOMPARE(kit.data().responder.texts(), QStringList{QStringLiteral("Non è possibile inserire l'importo")});
        // An amount typed on a row without quantity, price or percentages stays.
        kit.data().responder.clear();
        kit.enter(w->Codice[3], QStringLiteral("A1"));
        kit.enter(w->Quantita[3], QStringLiteral("0"));
        kit.enter(w->importo[3], QStringLiteral("7,25"));
        QCOMPARE(w->workspace().rows[3].amount, 7.25);
        QCOMPARE(w->Label10->text(), QStringLiteral("7,25"));
    }

    // A price the field refused is never posted in place of what it shows:
    // "&Registra" refuses it once more, once, with the focus in it, and the
    // DDT and its movement wait for an amount.
    void aRefusedPriceIsNeverPosted_data() {
        QTest::addColumn<QString>("price");
        QTest::newRow("point after the comma") << "1,234.5";
        QTest::newRow("exponent") << "1e308";
    }
    void aRefusedPriceIsNeverPosted() {
        QFETCH(QString, price);
        begin(4);
        kit.enter(w->text7, QStringLiteral("Rossi Mario"));
        row(1, QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("10"));
        kit.data().responder.clear();
        kit.data().responder.answer(1);
        kit.enter(w->prezzo[1], price);
        QCOMPARE(kit.data().responder.texts(), QStringList{QStringLiteral("Importo non valido")});
        QTRY_COMPARE(kit.focused(), QStringLiteral("prezzo(1)"));
        kit.data().responder.clear();
        const QStringList before = postingkit::Snapshot();
        kit.data().responder.answer(1);
        issue();
        QCOMPARE(kit.data().responder.texts(), QStringList{QStringLiteral("Importo non valido")});
        QTRY_COMPARE(kit.focused(), QStringLiteral("prezzo(1)"));
        QCOMPARE(w->prezzo[1]->text(), price);
        QCOMPARE(postingkit::Snapshot(), before);
        QVERIFY(postingkit::Documents().empty());
        QCOMPARE(int(stockkit::All<StockMovementRecord>("mm").size()), 0);
    }

    // The operator types the code, Tab, the quantity, Tab: the program has
    // put the cursor into the quantity, whose "0,00" is selected, so the
    // quantity typed replaces it.
    void aQuantityTypedAfterTheCodeReplacesTheZero() {
        rowsOfADdt(2);
        w->Codice[1]->setFocus(Qt::TabFocusReason);
        kit.settle();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("A1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        kit.settle();
        QCOMPARE(kit.focused(), QStringLiteral("Quantita(1)"));
        QCOMPARE(w->Quantita[1]->selectedText(), QStringLiteral("0,00"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        kit.settle();
        QCOMPARE(w->Quantita[1]->text(), QStringLiteral("4,00"));
        QCOMPARE(w->workspace().rows[1].quantity, 4.0);
        QVERIFY(kit.data().responder.messages().empty());
    }

    // A digit past the decimals a row field keeps is refused with a beep as
    // it is typed, never rounded away when the field is left.
    void digitsPastARowFieldsDecimalsAreRefused_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("priceDecimals");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<double>("taken");
        QTest::newRow("quantity, a third decimal") << "Quantita(1)" << 2 << "0,004" << "0,00" << 1 << 0.0;
        QTest::newRow("quantity, two decimals") << "Quantita(1)" << 2 << "2,25" << "2,25" << 0 << 2.25;
        QTest::newRow("price of three decimals, a fourth") << "prezzo(1)" << 3 << "1,2345" << "1,234" << 1 << 1.234;
        QTest::newRow("price of two decimals, a third") << "prezzo(1)" << 2 << "1,234" << "1,23" << 1 << 1.23;
    }
    void digitsPastARowFieldsDecimalsAreRefused() {
        QFETCH(QString, field);
        QFETCH(int, priceDecimals);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(int, beeps);
        QFETCH(double, taken);
        rowsOfADdt(priceDecimals);
        kit.enter(w->Codice[1], QStringLiteral("A1"));
        auto* f = qobject_cast<AmountField*>(kit.control(field));
        QVERIFY(f);
        f->setFocus(Qt::TabFocusReason);
        kit.settle();
        const int before = kit.data().platform.beeps;
        QTest::keyClicks(f, typed);
        QCOMPARE(f->text(), kept);
        QCOMPARE(kit.data().platform.beeps - before, beeps);
        QTest::keyClick(f, Qt::Key_Tab);
        kit.settle();
        const documents::DocumentRow& r = w->workspace().rows[1];
        QCOMPARE(f == w->Quantita[1] ? r.quantity : r.price, taken);
        QVERIFY(kit.data().responder.messages().empty());
    }

    // A quantity or price that makes the row's amount larger than an amount
    // field holds is refused when it is left, with the cursor in it; the row
    // keeps what it had, and "&Registra" refuses the same field again.
    void aRowAmountPastTheBoundIsRefusedWhereItIsMade_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("firstText");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("lastText");
        QTest::newRow("the price makes it") << "Quantita(1)" << "100" << "prezzo(1)" << "123.456.789,015";
        QTest::newRow("the quantity makes it") << "prezzo(1)" << "123.456.789,015" << "Quantita(1)" << "100";
    }
    void aRowAmountPastTheBoundIsRefusedWhereItIsMade() {
        QFETCH(QString, first);
        QFETCH(QString, firstText);
        QFETCH(QString, last);
        QFETCH(QString, lastText);
        rowsOfADdt(3);
        kit.enter(w->Codice[1], QStringLiteral("A1"));
        kit.enter(qobject_cast<QLineEdit*>(kit.control(first)), firstText);
        const documents::DocumentRow before = w->workspace().rows[1];
        const QString amountBefore = w->importo[1]->text();
        auto* f = qobject_cast<AmountField*>(kit.control(last));
        QVERIFY(f);
        f->setFocus(Qt::TabFocusReason);
        kit.settle();
        QTest::keyClicks(f, lastText);
        kit.data().responder.answer(1);
        const int beeps = kit.data().platform.beeps;
        QTest::keyClick(f, Qt::Key_Tab);
        kit.settle();
        QCOMPARE(kit.data().responder.texts(), QStringList{QStringLiteral("Importo non valido")});
        QCOMPARE(kit.data().responder.messages().front().title, QStringLiteral("Errore"));
        QVERIFY(kit.data().platform.beeps > beeps);
        QTRY_COMPARE(kit.focused(), last);
        QCOMPARE(f->text(), lastText);
        QCOMPARE(f->selectedText(), lastText);
        QCOMPARE(w->workspace().rows[1].quantity, before.quantity);
        QCOMPARE(w->workspace().rows[1].price, before.price);
        QCOMPARE(w->workspace().rows[1].amount, before.amount);
        QCOMPARE(w->importo[1]->text(), amountBefore);

        // "&Registra" refuses the same field, once, and posts nothing.
        kit.data().responder.clear();
        const QStringList stored = postingkit::Snapshot();
        kit.data().responder.answer(1);
        issue();
        QCOMPARE(kit.data().responder.texts(), QStringList{QStringLiteral("Importo non valido")});
        QTRY_COMPARE(kit.focused(), last);
        QCOMPARE(postingkit::Snapshot(), stored);

        // Put right, the row takes it.
        kit.data().responder.clear();
        QTest::keyClicks(f, QStringLiteral("2"));
        QTest::keyClick(f, Qt::Key_Tab);
        kit.settle();
        QVERIFY(kit.data().responder.messages().empty());
        const documents::DocumentRow& r = w->workspace().rows[1];
        QCOMPARE(f == w->Quantita[1] ? r.quantity : r.price, 2.0);
        QCOMPARE(r.amount, f == w->Quantita[1] ? 246913578.03 : 200.0);
    }

    // A percentage that takes the row's amount past what an amount field
    // holds is refused, left by Tab or by a click on "&Registra": one beep
    // and "Importo non valido", the cursor back in it, the row as it was and
    // nothing stored; "&Registra" refuses it again while it shows.
    void aPercentagePastTheBoundIsRefusedWhereItIsMade_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("left by Tab") << "tab";
        QTest::newRow("\"&Registra\" clicked from it") << "registra";
        QTest::newRow("\"&Annulla\" let go off it") << "annulla off";
        QTest::newRow("Tab onto \"&Annulla\", then \"&Registra\" clicked") << "annulla registra";
    }
    void aPercentagePastTheBoundIsRefusedWhereItIsMade() {
        QFETCH(QString, how);
        rowsOfADdt(2);
        kit.enter(w->Codice[1], QStringLiteral("A1"));
        kit.enter(w->Quantita[1], QStringLiteral("999999"));
        kit.enter(w->prezzo[1], QStringLiteral("1000"));
        QCOMPARE(w->importo[1]->text(), QStringLiteral("999.999.000,00"));
        const documents::DocumentRow before = w->workspace().rows[1];
        const QStringList stored = postingkit::Snapshot();
        w->Sconto1[1]->setFocus(Qt::TabFocusReason);
        kit.settle();
        QTest::keyClicks(w->Sconto1[1], QStringLiteral("+9"));
        const int beeps = kit.data().platform.beeps;
        kit.data().responder.answer(1);
        if (how == QLatin1String("tab")) {
            QTest::keyClick(w->Sconto1[1], Qt::Key_Tab);
        } else if (how == QLatin1String("annulla off")) {
            testsupport::PressAndLetGoOff(w->Command4);
            QVERIFY(w->isVisible());
        } else {
            if (how == QLatin1String("annulla registra")) {
                w->Command4->setFocus(Qt::TabFocusReason);
                kit.settle();
                QVERIFY(kit.data().responder.messages().empty());
            }
            QTest::mouseClick(w->command1, Qt::LeftButton);
        }
        kit.settle();
        // Once.
        QCOMPARE(kit.data().responder.texts(), QStringList{QStringLiteral("Importo non valido")});
        QCOMPARE(kit.data().responder.messages().front().title, QStringLiteral("Errore"));
        QVERIFY(kit.data().platform.beeps > beeps);
        QTRY_COMPARE(kit.focused(), QStringLiteral("Sconto1(1)"));
        QCOMPARE(w->Sconto1[1]->text(), QStringLiteral("+9"));
        QCOMPARE(w->Sconto1[1]->selectedText(), QStringLiteral("+9"));
        QCOMPARE(w->workspace().rows[1].discount1, before.discount1);
        QCOMPARE(w->workspace().rows[1].amount, before.amount);
        QCOMPARE(w->importo[1]->text(), QStringLiteral("999.999.000,00"));
        QCOMPARE(postingkit::Snapshot(), stored);

        // "&Registra" refuses it again, once, and stores nothing.
        kit.data().responder.clear();
        kit.data().responder.answer(1);
        issue();
        QCOMPARE(kit.data().responder.texts(), QStringList{QStringLiteral("Importo non valido")});
        QTRY_COMPARE(kit.focused(), QStringLiteral("Sconto1(1)"));
        QCOMPARE(w->Sconto1[1]->selectedText(), QStringLiteral("+9"));
        QCOMPARE(postingkit::Snapshot(), stored);

        // A discount the amount holds, typed over the one refused, is taken.
        kit.data().responder.clear();
        QTest::keyClicks(w->Sconto1[1], QStringLiteral("-9"));
        QTest::keyClick(w->Sconto1[1], Qt::Key_Tab);
        kit.settle();
        QVERIFY(kit.data().responder.messages().empty());
        QCOMPARE(w->workspace().rows[1].discount1, qint16(-9));
        QCOMPARE(w->importo[1]->text(), QStringLiteral("909.999.090,00"));
    }

    // Two percentages of a row, each past the bound: the refusal of the one
    // left takes the cursor back without refusing the other in turn.
    void twoRefusedPercentagesDoNotHandTheCursorToEachOther() {
        rowsOfADdt(2);
        kit.enter(w->Codice[1], QStringLiteral("A1"));
        kit.enter(w->Quantita[1], QStringLiteral("999999"));
        kit.enter(w->prezzo[1], QStringLiteral("1000"));
        w->Sconto1[1]->setFocus(Qt::TabFocusReason);
        kit.settle();
        QTest::keyClicks(w->Sconto1[1], QStringLiteral("+9"));
        // Pressed on a button and let go off it: the focus went to the
        // button, so that "+9" was kept unrefused, and nothing was clicked.
        QTest::mousePress(w->command8, Qt::LeftButton);
        QTest::mouseRelease(w->command8, Qt::LeftButton, {}, QPoint(-50, -50));
        kit.settle();
        QVERIFY(kit.data().responder.messages().empty());
        QTest::mouseClick(w->sconto2[1], Qt::LeftButton);
        kit.settle();
        QTest::keyClicks(w->sconto2[1], QStringLiteral("+9"));
        kit.data().responder.answer(1);
        QTest::mouseClick(w->Sconto1[1], Qt::LeftButton);
        // A few passes of the event loop are enough for a loop to show; a
        // wait for the program to be quiet would wait for ever.
        for (int i = 0; i < 30; ++i) QCoreApplication::processEvents();
        QCOMPARE(kit.data().responder.texts(), QStringList{QStringLiteral("Importo non valido")});
        kit.settle();
        QCOMPARE(kit.data().responder.texts().size(), 1);
        QCOMPARE(kit.focused(), QStringLiteral("sconto2(1)"));
        QCOMPARE(w->sconto2[1]->selectedText(), QStringLiteral("+9"));
        QCOMPARE(w->Sconto1[1]->text(), QStringLiteral("+9"));
    }

    // An article whose list price, on a row that has a quantity, would make
    // the amount past the bound is refused where its code is left: one beep
    // and "Importo non valido", the cursor in the code, which shows again
    // the article the row keeps.
    void aListPricePastTheBoundRefusesTheArticle() {
        stockkit::StoreParties({{"00103", "Verdi Luca", "c", "", 1}});
        ArticleRecord dear = stockkit::PutArticle(QStringLiteral("C3"));
        dear.priceList[1] = 5000;
        stockkit::Put("ma", dear.articleCode, dear);
        rowsOfADdt(2, QStringLiteral("Verdi Luca"));
        kit.enter(w->Codice[1], QStringLiteral("A1"));
        QCOMPARE(w->prezzo[1]->text(), QStringLiteral("12,50"));
        kit.enter(w->Quantita[1], QStringLiteral("999999"));
        const documents::DocumentRow before = w->workspace().rows[1];
        QCOMPARE(before.amount, 12499987.5);
        kit.data().responder.answer(1);
        const int beeps = kit.data().platform.beeps;
        kit.enter(w->Codice[1], QStringLiteral("C3"));
        QCOMPARE(kit.data().responder.texts(), QStringList{QStringLiteral("Importo non valido")});
        QVERIFY(kit.data().platform.beeps > beeps);
        QTRY_COMPARE(kit.focused(), QStringLiteral("Codice(1)"));
        QCOMPARE(w->Codice[1]->text(), QStringLiteral("A1"));
        const documents::DocumentRow& after = w->workspace().rows[1];
        QCOMPARE(after.code, QStringLiteral("A1"));
        QCOMPARE(after.price, before.price);
        QCOMPARE(after.amount, before.amount);
        QCOMPARE(w->prezzo[1]->text(), QStringLiteral("12,50"));
        QCOMPARE(w->des[1]->text(), QStringLiteral("Articolo A1"));
    }

    // A row stores the article its code field shows.  A code refused for its
    // list price gives the field the row's own code back, the row keeping
    // its description, price, amount and totals; "&Registra" then stores the
    // article shown, and the code typed next is taken as before: another
    // article prices the row anew, an empty code clears it.
    void aRefusedCodeGivesTheRowItsOwnCodeBack_data() {
        QTest::addColumn<QString>("leftBy");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("storedCode");
        QTest::addColumn<double>("storedAmount");
        QTest::addColumn<QString>("amountText");
        QTest::newRow("Tab, then \"&Registra\"") << "Tab" << "-" << "A1" << 15.0 << "15,00";
        QTest::newRow("\"&Registra\" clicked from the code, then again") << "click" << "-" << "A1" << 15.0 << "15,00";
        QTest::newRow("Alt+R from the code, then again") << "shortcut" << "-" << "A1" << 15.0 << "15,00";
        QTest::newRow("Tab, then another article") << "Tab" << "B2" << "B2" << 125.0 << "125,00";
        QTest::newRow("Tab, then the code emptied") << "Tab" << "" << "" << 0.0 << "0,00";
    }
    void aRefusedCodeGivesTheRowItsOwnCodeBack() {
        QFETCH(QString, leftBy);
        QFETCH(QString, next);
        QFETCH(QString, storedCode);
        QFETCH(double, storedAmount);
        QFETCH(QString, amountText);
        stockkit::StoreParties({{"00103", "Verdi Luca", "c", "", 1}});
        ArticleRecord cheap = stockkit::ReadArticle(QStringLiteral("A1"));
        cheap.priceList[1] = 1.5;
        stockkit::Put("ma", cheap.articleCode, cheap);
        ArticleRecord dear = stockkit::PutArticle(QStringLiteral("K9"));
        dear.priceList[1] = 200000000;
        stockkit::Put("ma", dear.articleCode, dear);
        rowsOfADdt(2, QStringLiteral("Verdi Luca"));
        kit.enter(w->Codice[1], QStringLiteral("A1"));
        kit.enter(w->Quantita[1], QStringLiteral("10"));
        QCOMPARE(w->importo[1]->text(), QStringLiteral("15,00"));
        QCOMPARE(w->Label10->text(), QStringLiteral("15,00"));
        const QStringList stored = postingkit::Snapshot();

        // Back in the code, K9 typed over A1 and the field left.
        w->Codice[1]->setFocus(Qt::TabFocusReason);
        kit.settle();
        w->Codice[1]->selectAll();
        QTest::keyClicks(w->Codice[1], QStringLiteral("K9"));
        QCOMPARE(w->Codice[1]->text(), QStringLiteral("K9"));
        kit.data().responder.answer(1);
        const int beeps = kit.data().platform.beeps;
        if (leftBy == QLatin1String("Tab")) QTest::keyClick(w->Codice[1], Qt::Key_Tab);
        else if (leftBy == QLatin1String("click")) QTest::mouseClick(w->command1, Qt::LeftButton);
        else {
            // The shortcut leaves the field for the button and clicks it once.
            QSignalSpy clicked(w->command1, &QPushButton::clicked);
            QTest::keyClick(w->Codice[1], Qt::Key_R, Qt::AltModifier);
            QTRY_COMPARE(clicked.count(), 1);
        }
        kit.settle();
        QCOMPARE(kit.data().responder.texts(), QStringList{QStringLiteral("Importo non valido")});
        QVERIFY(kit.data().platform.beeps > beeps);
        QTRY_COMPARE(kit.focused(), QStringLiteral("Codice(1)"));
        QCOMPARE(postingkit::Snapshot(), stored);
        // The field shows the row's article again, whole and selected, with
        // everything the row holds.
        QCOMPARE(w->Codice[1]->text(), QStringLiteral("A1"));
        QCOMPARE(w->Codice[1]->selectedText(), QStringLiteral("A1"));
        QCOMPARE(w->workspace().rows[1].code, QStringLiteral("A1"));
        QCOMPARE(w->des[1]->text(), QStringLiteral("Articolo A1"));
        QCOMPARE(w->Quantita[1]->text(), QStringLiteral("10,00"));
        QCOMPARE(w->prezzo[1]->text(), QStringLiteral("1,50"));
        QCOMPARE(w->importo[1]->text(), QStringLiteral("15,00"));
        QCOMPARE(w->Label10->text(), QStringLiteral("15,00"));

        kit.data().responder.clear();
        if (next != QLatin1String("-")) kit.enter(w->Codice[1], next);
        QVERIFY(kit.data().responder.messages().empty());
        QCOMPARE(w->Codice[1]->text(), storedCode);
        QCOMPARE(w->workspace().rows[1].code, storedCode);
        QCOMPARE(w->importo[1]->text(), amountText);
        QCOMPARE(w->Label10->text(), amountText);

        if (storedCode.isEmpty()) kit.data().responder.answer(1);
        issue();
        const auto docs = postingkit::Documents();
        if (storedCode.isEmpty()) {
            // Nothing left to store: "&Registra" says so and stores nothing.
            QCOMPARE(kit.data().responder.texts(), QStringList{QStringLiteral("Non è stato inserito nessun codice")});
            QVERIFY(docs.empty());
            return;
        }
        QVERIFY2(kit.data().responder.messages().empty(), qPrintable(kit.data().responder.texts().join(u'|')));
        QCOMPARE(int(docs.size()), 1);
        const DocumentRecord& d = docs.begin()->second;
        QCOMPARE(d.rowCode[1], storedCode);
        QCOMPARE(d.rowDescription[1], QStringLiteral("Articolo ") + storedCode);
        QCOMPARE(d.rowQuantity[1], 10.0);
        QCOMPARE(d.rowAmount[1], storedAmount);
        QVERIFY(d.rowCode[2].isEmpty());
    }

    // A percentage key past the field's two digits, or its comma, beeps: the
    // row never takes 15 for a typed 150 without the operator hearing it.
    void aPercentageKeyTheFieldRefusesBeeps() {
        begin(4);
        w->TabPro1->setCurrentIndex(1);
        kit.settle();
        RateField* s = static_cast<RateField*>(w->Sconto1[1]);
        s->setFocus(Qt::TabFocusReason);
        kit.settle();
        const int beeps = kit.data().platform.beeps;
        QTest::keyClicks(s, QStringLiteral("150"));
        QCOMPARE(s->text(), QStringLiteral("15"));
        QCOMPARE(kit.data().platform.beeps - beeps, 1);
        s->clear();
        QTest::keyClicks(s, QStringLiteral("1,5"));
        QCOMPARE(s->text(), QStringLiteral("1"));
        QCOMPARE(kit.data().platform.beeps - beeps, 3);
    }

    void stockWarningsOnAnInvoice() {
        G.param.rb.warnArticleMissing = 1;
        G.param.rb.warnArticleUnavailable = 1;
        w->close();
        kit.settle();
        stockkit::PutArticle(QStringLiteral("C3"), 0, 2, 0);
        w = kit.open();
        begin(9);
        kit.enter(w->text7, QStringLiteral("Rossi Mario"));
        w->TabPro1->setCurrentIndex(1);
        kit.settle();
        kit.data().responder.answer(1);
        kit.data().responder.answer(1);
        kit.enter(w->Codice[1], QStringLiteral("C3"));
        QCOMPARE(kit.data().responder.texts(), (QStringList{QStringLiteral("Articolo non esistente in magazzino"),
                                                             QStringLiteral("Articolo non disponibile in magazzino")}));
        QCOMPARE(kit.data().responder.messages().front().title, QStringLiteral("Attenzione"));
        QCOMPARE(kit.data().responder.messages().front().buttons, 64);
        QCOMPARE(w->Codice[1]->text(), QStringLiteral("C3"));
        QCOMPARE(w->Label17->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }

    void vatCodeReplacedOnEveryRow() {
        QString chosen = QStringLiteral("10");
        kit.frame().registerStandIn(QStringLiteral("EMDOC3"), windows::Modality::Modal);
        kit.frame().onModal(QStringLiteral("EMDOC3"), [&chosen](QWidget* d) {
            G.WorkKey = chosen;
            d->close();
        });
        begin(9);
        kit.enter(w->text7, QStringLiteral("Rossi Mario"));
        row(1, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("100"));
        QCOMPARE(w->Label12->text(), QStringLiteral("122,00"));
        // No keeps every row as it was.
        kit.data().responder.answer(7);
        QTest::mouseClick(w->CSCmdBtn2, Qt::LeftButton);
        kit.settle();
        QCOMPARE(kit.data().responder.texts(), QStringList{QStringLiteral("Sostituire il codice Iva?")});
        QCOMPARE(kit.data().responder.messages().front().buttons, 292);
        QCOMPARE(w->workspace().rows[1].vatCode, QStringLiteral("22"));
        // Yes gives every row the code, the empty ones too.
        kit.data().responder.clear();
        kit.data().responder.answer(6);
        QTest::mouseClick(w->CSCmdBtn2, Qt::LeftButton);
        kit.settle();
        QCOMPARE(w->workspace().rows[1].vatCode, QStringLiteral("10"));
        QCOMPARE(w->workspace().rows[100].vatCode, QStringLiteral("10"));
        QCOMPARE(w->Label12->text(), QStringLiteral("110,00"));
        // Cancelled, nothing is asked.
        kit.data().responder.clear();
        chosen.clear();
        QTest::mouseClick(w->CSCmdBtn2, Qt::LeftButton);
        kit.settle();
        QVERIFY(kit.data().responder.messages().empty());
    }

    void sortButtonSortsByCode() {
        begin(4);
        kit.enter(w->text7, QStringLiteral("Rossi Mario"));
        row(1, QStringLiteral("B2"), QStringLiteral("1"), QStringLiteral("1"));
        row(3, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("2"));
        kit.enter(w->Codice[4], QStringLiteral("*"));
        QTest::mouseClick(w->CSCmdBtn1, Qt::LeftButton);
        kit.settle();
        QCOMPARE(w->Codice[1]->text(), QStringLiteral("*"));
        QCOMPARE(w->Codice[2]->text(), QStringLiteral("A1"));
        QCOMPARE(w->Codice[3]->text(), QStringLiteral("B2"));
        QVERIFY(w->Codice[4]->text().isEmpty());
        QCOMPARE(w->Scroll1->value(), 1);
    }

    // The window cleared for the next document, after an issue or by
    // "&Nuovo docum.", is as a freshly opened one: the page "Dati spedizione"
    // opened from the next document's fields gives the cursor where the fresh
    // window's page gives it, not to the field the last document left it in.
    void theNextDocumentsPagesOpenAsInAFreshWindow_data() {
        QTest::addColumn<bool>("issued");  // else "&Nuovo docum."
        QTest::newRow("after the issue") << true;
        QTest::newRow("after a new document") << false;
    }
    void theNextDocumentsPagesOpenAsInAFreshWindow() {
        QFETCH(bool, issued);
        auto openTransport = [&] {
            // The cursor on the page "Documento", in the date.
            QVERIFY(testsupport::ClickTab(w->TabPro1, QStringLiteral("Documento")));
            QTest::mouseClick(w->text2, Qt::LeftButton);
            kit.settle();
            QCOMPARE(kit.focused(), QStringLiteral("text2"));
            QVERIFY(testsupport::ClickTab(w->TabPro1, QStringLiteral("Dati spedizione")));

        };
        begin(4);
        kit.enter(w->text7, QStringLiteral("Rossi Mario"));
        row(1, QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("10"));
        openTransport();
        if (QTest::currentTestFailed()) return;
        const QString fresh = kit.focused();
        QVERIFY2(fresh != QStringLiteral("colli"), qPrintable(fresh));
        QTest::mouseClick(w->colli, Qt::LeftButton);
        w->colli->selectAll();
        QTest::keyClicks(w->colli, QStringLiteral("3"));
        QCOMPARE(kit.focused(), QStringLiteral("colli"));
        if (issued) {
            issue();
            QVERIFY2(kit.data().responder.messages().empty(), qPrintable(kit.data().responder.texts().join(u'|')));
            QCOMPARE(int(postingkit::Documents().size()), 1);
            QCOMPARE(postingkit::Documents().begin()->second.packageCount, qint16(3));
        } else {
            QTest::mouseClick(w->Command3, Qt::LeftButton);
            kit.settle();
        }
        QCOMPARE(w->TabPro1->currentIndex(), 0);

        begin(4);
        kit.enter(w->text7, QStringLiteral("Rossi Mario"));
        openTransport();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(kit.focused(), fresh);
    }

    void newDocumentReturnsToTheTypeChoice() {
        begin(12);
        w->Vettorenome->setText(QStringLiteral("Trasporti Rossi"));
        w->aspetto->setText(QStringLiteral("Scatole"));
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        kit.settle();
        for (int t : EMDOC::TypeIndexes()) QVERIFY(w->typeOption(t)->isEnabled());
        QVERIFY(w->typeOption(12)->isChecked());
        QVERIFY(w->Option18->isChecked());
        QVERIFY(w->Vettorenome->text().isEmpty());
        QVERIFY(w->aspetto->text().isEmpty());
        QVERIFY(!w->text7->isEnabled());
        QVERIFY(!w->text2->isEnabled());
        QVERIFY(!w->Command5->isEnabled());
        QVERIFY(w->text1->isEnabled());
        QVERIFY(!w->TabPro1->isTabEnabled(1));
        QCOMPARE(w->TabPro1->currentIndex(), 0);
        // Another type may be chosen; the number field enables the rest.
        QTest::mouseClick(w->typeOption(4), Qt::LeftButton);
        w->text1->setFocus(Qt::TabFocusReason);
        kit.settle();
        QVERIFY(w->text7->isEnabled());
        QVERIFY(!w->typeOption(12)->isEnabled());
    }
};

TAVRO_QTEST_MAIN(EmdocIssueTest)
#include "qtest_emdoc_issue.moc"
