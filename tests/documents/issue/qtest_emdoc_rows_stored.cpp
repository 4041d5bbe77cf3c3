// What "&Registra" stores is the document the issue window shows: a code no
// article has leaves its row as shown, a code that would change its row is
// shown changed before anything is stored, and a value typed and not yet
// left is stored as typed, whether "&Registra" is clicked or reached by its
// Alt key, which clicks it once, or the program moves the cursor on first,
// also when the menu bar or another window took the cursor meanwhile.

#include "documents/issue/EMDOC.h"

#include "shared/records/StockMovementRecord.h"
#include "warehouse/ArticleCodeField.h"
#include "tests/documents/issue/IssueWindowKit.h"
#include "tests/documents/issue/PostingKit.h"
#include "tests/support/Typing.h"

#include <QLabel>
#include <QMenuBar>
#include <QObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTabWidget>
#include <QTest>
#include <map>

class EmdocRowsStoredTest : public QObject {
    Q_OBJECT

    issuekit::IssueWindowKit kit;
    EMDOC* w = nullptr;

    void settle() { kit.settle(); }
    // "&Registra" by its Alt key, with the cursor where it is.
    void altR() {
        QWidget* at = QApplication::focusWidget();
        QVERIFY(at);
        QTest::keyClick(at, Qt::Key_R, Qt::AltModifier);
        settle();
    }
    // "&Registra" clicked as a hand clicks it: the program's queued work
    // runs between the press and the release.
    void pressAndRelease() {
        QTest::mousePress(w->command1, Qt::LeftButton);
        settle();
        QTest::mouseRelease(w->command1, Qt::LeftButton);
        settle();
    }
    // A DDT for "Rossi Mario" with row 1 A1 1 × 2,55 and row 2 B2 2 × 1,60.
    void twoRows() {
        kit.beginDdt(QStringLiteral("Rossi Mario"));
        kit.enter(w->Codice[1], QStringLiteral("A1"));
        kit.enter(w->Quantita[1], QStringLiteral("1"));
        kit.enter(w->prezzo[1], QStringLiteral("2,55"));
        kit.enter(w->Codice[2], QStringLiteral("B2"));
        kit.enter(w->Quantita[2], QStringLiteral("2"));
        kit.enter(w->prezzo[2], QStringLiteral("1,60"));
        QCOMPARE(w->Label10->text(), QStringLiteral("5,75"));
    }
    // Into a line's code as the operator clicks into it, its text selected
    // whole and `typed` over it (nothing for an empty text: the code
    // deleted).
    void typeOverCode(int line, const QString& typed) {
        QLineEdit* code = w->Codice[size_t(line)];
        QTest::mouseClick(code, Qt::LeftButton);
        settle();
        code->selectAll();
        if (typed.isEmpty()) QTest::keyClick(code, Qt::Key_Delete);
        else QTest::keyClicks(code, typed);
        QCOMPARE(code->text(), typed);
    }
    // Line `line` as it shows: code, description, quantity, price, amount.
    QStringList line(int i) const {
        const size_t k = size_t(i);
        return {w->Codice[k]->text(), w->des[k]->text(), w->Quantita[k]->text(), w->prezzo[k]->text(),
                w->importo[k]->text()};
    }
    // The rows of the one document stored, as "code quantity × amount".
    static QStringList storedRows() {
        const auto docs = postingkit::Documents();
        if (docs.size() != 1) return {QStringLiteral("%1 documents").arg(docs.size())};
        QStringList rows;
        const DocumentRecord& d = docs.begin()->second;
        for (int r = 1; r <= 100 && !d.rowCode[size_t(r)].isEmpty(); ++r)
            rows << QStringLiteral("%1 %2 × %3")
                        .arg(d.rowCode[size_t(r)])
                        .arg(d.rowQuantity[size_t(r)])
                        .arg(d.rowAmount[size_t(r)]);
        return rows;
    }
    // The stock movements stored, as "article quantity × value".
    static QStringList movements() {
        QStringList moves;
        for (const auto& [key, m] : stockkit::StockMovements())
            moves << QStringLiteral("%1 %2 × %3").arg(m.articleCode).arg(m.quantity).arg(m.value);
        moves.sort();
        return moves;
    }

private slots:
    void init() {
        kit.start(false);
        postingkit::PutCompanyData();
        w = kit.open();
        QVERIFY(w);
    }
    void cleanup() { kit.stop(); }

    // A row's field whose leave moves the cursor on, left for "&Annulla" or
    // "&Nuovo docum." pressed and let go off it: the button does not act,
    // the window keeps the document, and the field's leave runs whole, its
    // move of the cursor included: a code loaded goes on to the row's
    // quantity, a quantity of a party whose discounts come by themselves on
    // to the next row's code.  What the operator types next goes there.
    void aRowLeftForAButtonThatDoesNotActMovesOn_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("quantity");  // otherwise the code
        for (const char* button : {"Command4", "Command3"})
            for (const bool quantity : {false, true})
                QTest::addRow("%s, %s", quantity ? "the quantity" : "the code", button) << button << quantity;
    }
    void aRowLeftForAButtonThatDoesNotActMovesOn() {
        QFETCH(QString, button);
        QFETCH(bool, quantity);
        // Verdi Luca: list 1, the discounts by themselves.
        stockkit::StoreParties({{"00103", "Verdi Luca", "c", "", 1, {0, 0, 0}, 1}});
        kit.beginDdt(QStringLiteral("Verdi Luca"));
        auto* closing = w->findChild<QPushButton*>(button);
        QVERIFY(closing);
        QLineEdit* left = quantity ? static_cast<QLineEdit*>(w->Quantita[1]) : w->Codice[1];
        QLineEdit* next = quantity ? w->Codice[2] : static_cast<QLineEdit*>(w->Quantita[1]);
        if (quantity) {
            kit.enter(w->Codice[1], QStringLiteral("A1"));
            QTRY_COMPARE(kit.focused(), QStringLiteral("Quantita(1)"));
            QTest::keyClicks(left, QStringLiteral("2"));
        } else {
            typeOverCode(1, QStringLiteral("A1"));
        }
        testsupport::PressAndLetGoOff(closing);
        settle();
        QVERIFY(w->isVisible());
        QTRY_VERIFY(next->hasFocus());
        QCOMPARE(line(1).mid(0, 2), (QStringList{"A1", "Articolo A1"}));
        QTest::keyClicks(QApplication::focusWidget(), quantity ? QStringLiteral("B2") : QStringLiteral("3"));
        QCOMPARE(next->text(), quantity ? QStringLiteral("B2") : QStringLiteral("3"));
        if (quantity) QCOMPARE(w->Label10->text(), QStringLiteral("25,00"));
    }

    // A row's code typed, then the search by barcode clicked at once, as a
    // quick hand clicks (press and release before the window's own work),
    // or pressed a while: the code's leave runs whole, the article read and
    // the cursor moved on to the row's quantity, and the click is the
    // operator's: the search by barcode is chosen at that first click, and
    // what is typed next is the quantity.  With the quantity 1 by itself,
    // on the last line shown, the rows advance and the cursor moves on into
    // the same code field, now the next row's: that too refuses nothing.
    void aRowLeftForAnOptionMovesOnAndTheOptionIsChosen_data() {
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("lastLine");
        QTest::newRow("clicked") << false << false;
        QTest::newRow("pressed a while") << true << false;
        QTest::newRow("quantity 1 by itself, the last line, clicked") << false << true;
        QTest::newRow("quantity 1 by itself, the last line, pressed a while") << true << true;
    }
    void aRowLeftForAnOptionMovesOnAndTheOptionIsChosen() {
        QFETCH(bool, held);
        QFETCH(bool, lastLine);
        if (lastLine) {
            G.param.rb.autoQuantityOne = 1;
            w->close();
            settle();
            w = kit.open();
            QVERIFY(w);
        }
        kit.beginDdt(QStringLiteral("Rossi Mario"));
        QVERIFY(w->Option13->isChecked());
        const int at = lastLine ? 15 : 1;
        typeOverCode(at, QStringLiteral("A1"));
        const QPoint mark(6, w->Option14->height() / 2);
        if (held) {
            QTest::mousePress(w->Option14, Qt::LeftButton, {}, mark);
            settle();
            QTest::mouseRelease(w->Option14, Qt::LeftButton, {}, mark);
        } else {
            QTest::mouseClick(w->Option14, Qt::LeftButton, {}, mark);
        }
        settle();
        QVERIFY(w->Option14->isChecked());
        QVERIFY(!w->Option13->isChecked());
        if (lastLine) {
            QTRY_COMPARE(kit.focused(), QStringLiteral("Codice(15)"));
            QCOMPARE(w->Scroll1->value(), 2);
            QCOMPARE(line(14).mid(0, 3), (QStringList{"A1", "Articolo A1", "1,00"}));
            QCOMPARE(w->Codice[15]->text(), QString());
        } else {
            QTRY_COMPARE(kit.focused(), QStringLiteral("Quantita(1)"));
            QCOMPARE(line(1).mid(0, 2), (QStringList{"A1", "Articolo A1"}));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
            QCOMPARE(w->Quantita[1]->text(), QStringLiteral("3"));
        }
        QVERIFY2(kit.data().responder.messages().empty(), qPrintable(kit.data().responder.texts().join(u'|')));
    }

    // "&Registra" by its Alt key is one click: the document is stored once,
    // and no second click comes later on the window cleared for the next
    // document (it would say that no party was entered).
    void altRClicksRegistraOnce() {
        twoRows();
        QWidget* at = QApplication::focusWidget();
        QVERIFY(at);
        QSignalSpy clicked(w->command1, &QPushButton::clicked);
        QTest::keyClick(at, Qt::Key_R, Qt::AltModifier);
        // A second click still to come would hold the button down until it
        // came: none is waiting, and none came.
        QVERIFY(!w->command1->isDown());
        QTRY_VERIFY(!w->command1->isDown());
        settle();
        QCOMPARE(clicked.count(), 1);
        QVERIFY2(kit.data().responder.messages().empty(), qPrintable(kit.data().responder.texts().join(u'|')));
        QCOMPARE(storedRows(), (QStringList{"A1 1 × 2.55", "B2 2 × 3.2"}));
        QCOMPARE(w->Codice[1]->text(), QString());
        QCOMPARE(kit.focused(), QStringLiteral("Command2"));
    }

    // A code no article has, typed over row 2's B2: a beep, the row's own
    // code back and selected, the row and the totals as they were, and the
    // document stored whole, however the code is left.
    void anUnknownCodeLeavesTheRowAsShown_data() {
        QTest::addColumn<QString>("leftBy");
        QTest::newRow("Tab, then Alt+R") << "Tab";
        QTest::newRow("Alt+R at once, twice") << "Alt+R";
        QTest::newRow("a click into another row, then Alt+R") << "click";
        QTest::newRow("Registra clicked at once, then Alt+R") << "Registra";
        QTest::newRow("Registra pressed and released at once, then Alt+R") << "press";
    }
    void anUnknownCodeLeavesTheRowAsShown() {
        QFETCH(QString, leftBy);
        twoRows();
        const QStringList shown = line(2);
        QCOMPARE(shown, (QStringList{"B2", "Articolo B2", "2,00", "1,60", "3,20"}));
        typeOverCode(2, QStringLiteral("ZZ9"));
        const int beeps = kit.data().platform.beeps;
        if (leftBy == QLatin1String("Tab")) QTest::keyClick(w->Codice[2], Qt::Key_Tab);
        else if (leftBy == QLatin1String("click")) QTest::mouseClick(w->Quantita[1], Qt::LeftButton);
        else if (leftBy == QLatin1String("Alt+R")) altR();
        else if (leftBy == QLatin1String("press")) pressAndRelease();
        else QTest::mouseClick(w->command1, Qt::LeftButton);
        settle();
        QCOMPARE(kit.data().platform.beeps, beeps + 1);
        QVERIFY(kit.data().responder.messages().empty());
        QTRY_COMPARE(kit.focused(), QStringLiteral("Codice(2)"));
        QCOMPARE(w->Codice[2]->selectedText(), QStringLiteral("B2"));
        QCOMPARE(line(2), shown);
        QCOMPARE(w->workspace().rows[2].code, QStringLiteral("B2"));
        QCOMPARE(w->Label10->text(), QStringLiteral("5,75"));
        QVERIFY(postingkit::Documents().empty());
        QVERIFY(movements().isEmpty());

        // Registered now, the document stands whole.
        altR();
        QVERIFY2(kit.data().responder.messages().empty(), qPrintable(kit.data().responder.texts().join(u'|')));
        QCOMPARE(storedRows(), (QStringList{"A1 1 × 2.55", "B2 2 × 3.2"}));
        QCOMPARE(movements(), (QStringList{"A1 1 × 2.55", "B2 2 × 3.2"}));
    }

    // The row's own code put back and left as it was put is no code the
    // operator confirmed: the row keeps the price typed over its list price.
    void aCodePutBackAndLeftKeepsTheRowAsTyped() {
        stockkit::StoreParties({{"00103", "Verdi Luca", "c", "", 1}});
        kit.beginDdt(QStringLiteral("Verdi Luca"));
        kit.enter(w->Codice[1], QStringLiteral("A1"));
        QCOMPARE(w->prezzo[1]->text(), QStringLiteral("12,50"));
        kit.enter(w->Quantita[1], QStringLiteral("2"));
        kit.enter(w->prezzo[1], QStringLiteral("1,60"));
        const QStringList shown = line(1);
        QCOMPARE(shown, (QStringList{"A1", "Articolo A1", "2,00", "1,60", "3,20"}));
        typeOverCode(1, QStringLiteral("ZZ9"));
        QTest::keyClick(w->Codice[1], Qt::Key_Tab);
        settle();
        QTRY_COMPARE(kit.focused(), QStringLiteral("Codice(1)"));
        QCOMPARE(w->Codice[1]->text(), QStringLiteral("A1"));
        QTest::keyClick(w->Codice[1], Qt::Key_Tab);
        settle();
        QCOMPARE(line(1), shown);
        QCOMPARE(w->workspace().rows[1].price, 1.6);
        QCOMPARE(w->Label10->text(), QStringLiteral("3,20"));
    }

    // The only row of the document, its code replaced by one no article
    // has: the document still stands with its row.
    void anUnknownCodeInTheOnlyRow() {
        kit.beginDdt(QStringLiteral("Rossi Mario"));
        kit.enter(w->Codice[1], QStringLiteral("A1"));
        kit.enter(w->Quantita[1], QStringLiteral("10"));
        kit.enter(w->prezzo[1], QStringLiteral("1,50"));
        typeOverCode(1, QStringLiteral("ZZ9"));
        altR();
        QVERIFY(postingkit::Documents().empty());
        QTRY_COMPARE(kit.focused(), QStringLiteral("Codice(1)"));
        QCOMPARE(line(1), (QStringList{"A1", "Articolo A1", "10,00", "1,50", "15,00"}));
        altR();
        QCOMPARE(storedRows(), QStringList{"A1 10 × 15"});
        QCOMPARE(movements(), QStringList{"A1 10 × 15"});
    }

    // A code that changes its row, typed and "&Registra" pressed at once:
    // the row is shown as the code makes it and nothing is stored; the next
    // "&Registra" stores what is shown.
    void aCodeThatChangesItsRowIsShownFirst_data() {
        QTest::addColumn<bool>("byAltR");  // otherwise a click, press and release apart
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("row2");  // as shown after the first Alt+R
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("stored");
        for (bool byAltR : {true, false}) {
            const char* by = byAltR ? "Alt+R" : "a click";
            QTest::addRow("another article, %s", by)
                << byAltR << "C3" << QStringList{"C3", "Articolo C3", "2,00", "1,60", "3,20"} << "5,75"
                << QStringList{"A1 1 × 2.55", "C3 2 × 3.2"};
            QTest::addRow("the code deleted, %s", by) << byAltR << "" << QStringList{"", "", "0,00", "0,00", "0,00"}
                                                     << "2,55" << QStringList{"A1 1 × 2.55"};
        }
    }
    void aCodeThatChangesItsRowIsShownFirst() {
        QFETCH(bool, byAltR);
        QFETCH(QString, typed);
        QFETCH(QStringList, row2);
        QFETCH(QString, total);
        QFETCH(QStringList, stored);
        stockkit::PutArticle(QStringLiteral("C3"), 10);
        twoRows();
        typeOverCode(2, typed);
        if (byAltR) altR();
        else pressAndRelease();
        QVERIFY2(kit.data().responder.messages().empty(), qPrintable(kit.data().responder.texts().join(u'|')));
        QVERIFY(postingkit::Documents().empty());
        QVERIFY(movements().isEmpty());
        QCOMPARE(line(2), row2);
        QCOMPARE(w->Label10->text(), total);
        altR();
        QVERIFY2(kit.data().responder.messages().empty(), qPrintable(kit.data().responder.texts().join(u'|')));
        QCOMPARE(storedRows(), stored);
        QCOMPARE(movements(), stored);
    }

    // A quantity, a price or a percentage typed and "&Registra" reached at
    // once by its Alt key: the row takes it first, as a click on the button
    // would, and the document stores it.
    void aValueTypedIsStoredAsTyped_data() {
        QTest::addColumn<bool>("byAltR");  // otherwise a click, press and release apart
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("party");
        const QString rossi = QStringLiteral("Rossi Mario");
        for (bool byAltR : {true, false}) {
            const char* by = byAltR ? "Alt+R" : "a click";
            QTest::addRow("price, %s", by) << byAltR << "prezzo(1)" << "4" << "" << "1,50" << "A1 4 × 6" << rossi;
            QTest::addRow("quantity, %s", by) << byAltR << "Quantita(1)" << "" << "2,00" << "3" << "A1 3 × 6" << rossi;
            QTest::addRow("percentage, %s", by)
                << byAltR << "Sconto1(1)" << "4" << "1,50" << "-10" << "A1 4 × 5.4" << rossi;
            // Its leaving would send the cursor on to the next row's code.
            QTest::addRow("quantity of an article just loaded with automatic discounts, %s", by)
                << byAltR << "Quantita(1)" << "" << "" << "3" << "A1 3 × 37.5" << "Neri Carlo";
        }
    }
    void aValueTypedIsStoredAsTyped() {
        QFETCH(bool, byAltR);
        QFETCH(QString, field);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, party);
        stockkit::StoreParties({{"00104", "Neri Carlo", "c", "", 1, {0, 0, 0}, 1}});
        kit.beginDdt(party);
        kit.enter(w->Codice[1], QStringLiteral("A1"));
        if (!quantity.isEmpty()) kit.enter(w->Quantita[1], quantity);
        if (!price.isEmpty()) kit.enter(w->prezzo[1], price);
        auto* f = qobject_cast<QLineEdit*>(kit.control(field));
        QVERIFY(f);
        QTest::mouseClick(f, Qt::LeftButton);
        settle();
        f->selectAll();
        QTest::keyClicks(f, typed);
        if (byAltR) altR();
        else pressAndRelease();
        QVERIFY2(kit.data().responder.messages().empty(), qPrintable(kit.data().responder.texts().join(u'|')));
        QCOMPARE(storedRows(), QStringList{stored});
        QCOMPARE(movements(), QStringList{stored});
        // The window cleared for the next document, "&Stampa" ready with
        // the cursor, which leaving the row sent nowhere else.
        QVERIFY(w->Command2->isEnabled());
        QCOMPARE(w->Codice[1]->text(), QString());
        QCOMPARE(kit.focused(), QStringLiteral("Command2"));
    }

    // A code no article has, left for a row field by a click, and the
    // operator already typing there when the refusal takes the cursor back
    // to the code: the row field is left by the program, and its row takes
    // what it shows, as when the operator leaves it; the totals show it, and
    // "&Registra" stores it.  (A click on another page's tab leaves the
    // field as the operator's own click.)
    void aValueTypedIsTakenWhenTheProgramMovesTheCursorOn_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");  // once left
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("quantity") << "Quantita(1)" << "3" << "3,00" << "6,00" << QStringList{"A1 3 × 6", "B2 0 × 0"};
        QTest::newRow("price") << "prezzo(1)" << "1,50" << "1,50" << "3,00" << QStringList{"A1 2 × 3", "B2 0 × 0"};
        QTest::newRow("percentage") << "Sconto1(1)" << "-10" << "-10" << "3,60"
                                    << QStringList{"A1 2 × 3.6", "B2 0 × 0"};
        QTest::newRow("amount of a row without quantity and price")
            << "importo(2)" << "7" << "7,00" << "11,00" << QStringList{"A1 2 × 4", "B2 0 × 7"};
    }
    void aValueTypedIsTakenWhenTheProgramMovesTheCursorOn() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, total);
        QFETCH(QStringList, stored);
        kit.beginDdt(QStringLiteral("Rossi Mario"));
        kit.enter(w->Codice[1], QStringLiteral("A1"));
        kit.enter(w->Quantita[1], QStringLiteral("2"));
        kit.enter(w->prezzo[1], QStringLiteral("2,00"));
        kit.enter(w->Codice[2], QStringLiteral("B2"));
        QCOMPARE(w->Label10->text(), QStringLiteral("4,00"));
        auto* f = qobject_cast<QLineEdit*>(kit.control(field));
        QVERIFY(f);
        f->setText(QStringLiteral("0"));  // what a click selects whole
        typeOverCode(2, QStringLiteral("ZZ9"));
        const int beeps = kit.data().platform.beeps;
        // The click and the keys come before the program has looked at the
        // code left.
        QTest::mouseClick(f, Qt::LeftButton);
        f->selectAll();
        QTest::keyClicks(f, typed);
        settle();
        QCOMPARE(kit.data().platform.beeps, beeps + 1);
        QTRY_COMPARE(kit.focused(), QStringLiteral("Codice(2)"));
        QCOMPARE(f->text(), shown);
        QCOMPARE(w->Label10->text(), total);
        QTest::mouseClick(w->command1, Qt::LeftButton);
        settle();
        QVERIFY2(kit.data().responder.messages().empty(), qPrintable(kit.data().responder.texts().join(u'|')));
        QCOMPARE(storedRows(), stored);
    }

    // A row's price retyped, then the menu bar (Alt) or another window takes
    // the cursor, and the operator clicks straight on "&Registra": the price
    // is left first, so the row, the totals and the document stored hold it.
    void aPriceLeftForRegistraAfterAnInterruptionIsStored_data() {
        QTest::addColumn<bool>("menuBar");
        QTest::newRow("the menu bar by Alt") << true;
        QTest::newRow("a click into another window") << false;
    }
    void aPriceLeftForRegistraAfterAnInterruptionIsStored() {
        QFETCH(bool, menuBar);
        kit.beginDdt(QStringLiteral("Rossi Mario"));
        kit.enter(w->Codice[1], QStringLiteral("A1"));
        kit.enter(w->Quantita[1], QStringLiteral("2"));
        kit.enter(w->prezzo[1], QStringLiteral("2,00"));
        QCOMPARE(w->Label10->text(), QStringLiteral("4,00"));
        QTest::mouseClick(w->prezzo[1], Qt::LeftButton);
        settle();
        w->prezzo[1]->selectAll();
        QTest::keyClicks(w->prezzo[1], QStringLiteral("5"));
        if (menuBar) {
            QTest::keyClick(w->prezzo[1], Qt::Key_Alt);
            QTRY_VERIFY(kit.frame().main()->menuBar()->hasFocus());
        } else {
            QVERIFY(kit.frame().clickIntoAnotherWindow(w));
        }
        QCOMPARE(w->Label10->text(), QStringLiteral("4,00"));
        QTest::mouseClick(w->command1, Qt::LeftButton);
        settle();
        QVERIFY2(kit.data().responder.messages().empty(), qPrintable(kit.data().responder.texts().join(u'|')));
        QCOMPARE(storedRows(), QStringList{"A1 2 × 10"});
        QCOMPARE(movements(), QStringList{"A1 2 × 10"});
        const DocumentRecord d = postingkit::Documents().begin()->second;
        QCOMPARE(d.rowPrice[1], 5.0);
        QCOMPARE(d.grossTotal, 10.0);
        double taxable = 0;
        for (double t : d.bucketTaxable) taxable += t;
        QCOMPARE(taxable, 10.0);
        QCOMPARE(w->Codice[1]->text(), QString());
        QCOMPARE(kit.focused(), QStringLiteral("Command2"));
    }
};

TAVRO_QTEST_MAIN(EmdocRowsStoredTest)
#include "qtest_emdoc_rows_stored.moc"
