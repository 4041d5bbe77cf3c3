// The sales promotion window reached from its menu key and driven through
// its named controls: articles listed by code or description through the
// filters, discounts typed through the cell editor or set for every row,
// the promotion registered in place of the previous one and loaded again.

#include "documents/issue/REGOFF.h"

#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "tests/documents/issue/PromotionKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/Interruptions.h"
#include "tests/support/Waits.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using promotionkit::Discounts;
using testsupport::FrameAdapter;
using testsupport::TestData;

class PromotionWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    std::unique_ptr<FrameAdapter> frame;
    REGOFF* w = nullptr;

    void open() {
        QVERIFY(frame->trigger(QStringLiteral("q12")));
        w = qobject_cast<REGOFF*>(frame->window(QStringLiteral("REGOFF")));
        QVERIFY(w);
        QApplication::setActiveWindow(w->window());
        testsupport::Settle();
    }
    QStringList column(int c) const { return testsupport::ViewRows(w->Grid1).texts(c); }
    void click(QPushButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        testsupport::Settle();
    }
    void atCell(int row, int column) {
        w->Grid1->setFocus();
        w->Grid1->setCurrentIndex(w->grid()->index(row, column));
        testsupport::Settle();
    }
    void type(QWidget* on, const QString& keys) {
        QTest::keyClicks(on, keys);
        testsupport::Settle();
    }
    QStringList messages() const { return data->responder.texts(); }

private slots:
    void init() {
        data = std::make_unique<TestData>(true);
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        promotionkit::StoreArticles({
            {"B2", "Bulloni", "VITERIA", "rosso", "", 12},
            {"A1", "Viti", "VITERIA", "ROSSO"},
            {"C3", "Chiodi", "VITERIAX", "rosso"},
            {"D4", "Ancore", "Muro", "", "z", 5},
        });
        open();
    }

    void cleanup() {
        windows::unloadAll();
        QVERIFY2(frame->unexpectedMessages().isEmpty(), qPrintable(frame->unexpectedMessages().join(QLatin1Char('|'))));
        frame.reset();
        data.reset();
    }

    void opensEmptyOnTheFirstRule() {
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione offerta di vendita"));
        QVERIFY(w->Option1->isChecked());
        QVERIFY(!w->Check1->isChecked());
        QCOMPARE(w->grid()->rowCount(), 0);
        testsupport::ViewRows rows(w->Grid1);
        QCOMPARE(rows.columnCount(), 3);
        QCOMPARE(rows.headerText(0), QStringLiteral("Sconto"));
        QCOMPARE(rows.headerText(1), QStringLiteral("Codice"));
        QCOMPARE(rows.headerText(2), QStringLiteral("Descrizione"));
        QCOMPARE(w->Grid1->columnWidth(0), twips(900));
        QCOMPARE(w->Grid1->columnWidth(2), twips(6000));
        QVERIFY(!w->TxtEdit->isVisible());
        QCOMPARE(w->text3->text(), QString());
    }

    void listsByCodeAndDescriptionThroughTheFilters() {
        click(w->Command7);
        QCOMPARE(column(1), (QStringList{"A1", "B2", "C3", "D4"}));
        QCOMPARE(column(0), (QStringList{"", "", "", ""}));
        click(w->command8);
        QCOMPARE(column(1), (QStringList{"D4", "B2", "C3", "A1"}));
        QCOMPARE(column(2), (QStringList{"Ancore", "Bulloni", "Chiodi", "Viti"}));
        // Exact values of any case: "viteria" is not "VITERIAX".
        w->text2K->setText(QStringLiteral("viteria"));
        click(w->Command7);
        QCOMPARE(column(1), (QStringList{"A1", "B2"}));
        w->text2K->clear();
        w->text4K->setText(QStringLiteral("Z"));
        click(w->command8);
        QCOMPARE(column(1), (QStringList{"D4"}));
    }

    void theCellEditorTakesDigitsUpTo99() {
        click(w->Command7);
        atCell(0, 0);
        type(w->Grid1, QStringLiteral("1"));
        QVERIFY(w->TxtEdit->isVisible());
        QCOMPARE(w->TxtEdit->text(), QStringLiteral("1"));
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->TxtEdit));
        const int beeps = data->platform.beeps;
        type(w->TxtEdit, QStringLiteral("5a-"));
        QCOMPARE(w->TxtEdit->text(), QStringLiteral("15"));
        QCOMPARE(data->platform.beeps, beeps + 2);
        // A third digit would make the discount 150: refused in its cell.
        type(w->TxtEdit, QStringLiteral("0"));
        QCOMPARE(w->TxtEdit->text(), QStringLiteral("15"));
        QCOMPARE(data->platform.beeps, beeps + 3);
        QTest::keyClick(w->TxtEdit, Qt::Key_Return);
        testsupport::Settle();
        QVERIFY(!w->TxtEdit->isVisible());
        QCOMPARE(column(0).at(0), QStringLiteral("15"));
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->Grid1));

        // Space opens the editor with the cell's text; backspace and a digit
        // change it; arrow down stores it and moves one row down.
        QTest::keyClick(w->Grid1, Qt::Key_Space);
        testsupport::Settle();
        QCOMPARE(w->TxtEdit->text(), QStringLiteral("15"));
        QTest::keyClick(w->TxtEdit, Qt::Key_Backspace);
        type(w->TxtEdit, QStringLiteral("8"));
        QTest::keyClick(w->TxtEdit, Qt::Key_Down);
        testsupport::Settle();
        QCOMPARE(column(0).at(0), QStringLiteral("18"));
        QCOMPARE(w->Grid1->currentIndex().row(), 1);
        // Esc leaves the cell as it was.
        type(w->Grid1, QStringLiteral("4"));
        QTest::keyClick(w->TxtEdit, Qt::Key_Escape);
        testsupport::Settle();
        QVERIFY(!w->TxtEdit->isVisible());
        QCOMPARE(column(0).at(1), QString());
        // Arrow up from the second row stores and moves to the first; not further.
        type(w->Grid1, QStringLiteral("3"));
        QTest::keyClick(w->TxtEdit, Qt::Key_Up);
        testsupport::Settle();
        QCOMPARE(column(0).at(1), QStringLiteral("3"));
        QCOMPARE(w->Grid1->currentIndex().row(), 0);
        // A letter typed in the grid opens the editor holding it.
        type(w->Grid1, QStringLiteral("x"));
        QCOMPARE(w->TxtEdit->text(), QStringLiteral("x"));
        // Moving to another cell stores what the editor holds.
        w->Grid1->setCurrentIndex(w->grid()->index(3, 0));
        testsupport::Settle();
        QVERIFY(!w->TxtEdit->isVisible());
        QCOMPARE(column(0), (QStringList{"x", "3", "", ""}));
        // Typing in the other columns does nothing.
        atCell(2, 1);
        type(w->Grid1, QStringLiteral("7"));
        QVERIFY(!w->TxtEdit->isVisible());
        QCOMPARE(column(1).at(2), QStringLiteral("C3"));
    }

    // A discount being typed in the cell editor, then a message, the edit
    // pop-up menu or another window: the editor is still there over its
    // cell, with the digits typed and the cursor after them, and goes on
    // taking the next ones; the cell takes them only when the editor is
    // closed.
    void theCellEditorSurvivesAnInterruption_data() { testsupport::InterruptionRows(); }
    void theCellEditorSurvivesAnInterruption() {
        QFETCH(int, interruption);
        click(w->Command7);
        atCell(1, 0);
        type(w->Grid1, QStringLiteral("1"));
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->TxtEdit));

        QVERIFY(testsupport::Interrupt(testsupport::Interruption(interruption), w->TxtEdit, *frame, data->responder));
        QVERIFY(w->TxtEdit->isVisible());
        QCOMPARE(w->TxtEdit->text(), QStringLiteral("1"));
        QCOMPARE(w->TxtEdit->cursorPosition(), 1);
        QCOMPARE(column(0).at(1), QString());
        type(w->TxtEdit, QStringLiteral("2"));
        QCOMPARE(w->TxtEdit->text(), QStringLiteral("12"));
        QTest::keyClick(w->TxtEdit, Qt::Key_Return);
        testsupport::Settle();
        QCOMPARE(column(0), (QStringList{"", "12", "", ""}));
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->Grid1));
    }

    // The start date, preset with the year as it is entered, emptied by the
    // operator: an interruption meanwhile is no entry, so the field comes
    // back empty with the cursor where the operator left it, not preset
    // with the year again with the cursor on the day.
    void anEmptiedDateStaysEmptyThroughAnInterruption_data() { testsupport::InterruptionRows(); }
    void anEmptiedDateStaysEmptyThroughAnInterruption() {
        QFETCH(int, interruption);
        G.DateMaskWithYear = QStringLiteral("__/__/2024");
        w->text1->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        QCOMPARE(w->text1->dateText(), QStringLiteral("__/__/2024"));
        w->text1->selectAll();
        QTest::keyClick(w->text1, Qt::Key_Delete);
        QTest::keyClick(w->text1, Qt::Key_End);
        QCOMPARE(w->text1->dateText(), QStringLiteral("__/__/____"));
        const int cursor = w->text1->cursorPosition();
        QVERIFY(cursor > 0);

        QVERIFY(testsupport::Interrupt(testsupport::Interruption(interruption), w->text1, *frame, data->responder));
        QCOMPARE(w->text1->dateText(), QStringLiteral("__/__/____"));
        QCOMPARE(w->text1->cursorPosition(), cursor);
        QVERIFY(!w->text1->hasSelectedText());
    }

    void everyRowAndClickedRowsTakeTheProposedDiscount() {
        click(w->Command7);
        w->text3->setFocus();
        type(w->text3, QStringLiteral("2x5"));
        QCOMPARE(w->text3->text(), QStringLiteral("25"));
        type(w->text3, QStringLiteral("0"));  // 250: refused
        QCOMPARE(w->text3->text(), QStringLiteral("25"));
        click(w->command1);
        QCOMPARE(column(0), (QStringList{"25", "25", "25", "25"}));
        click(w->Command2);
        QCOMPARE(column(0), (QStringList{"", "", "", ""}));

        // A click puts the value in only while "Inserimento automatico" is ticked.
        const QPoint third = w->Grid1->visualRect(w->grid()->index(2, 2)).center();
        QTest::mouseClick(w->Grid1->viewport(), Qt::LeftButton, {}, third);
        testsupport::Settle();
        QCOMPARE(column(0).at(2), QString());
        w->Check1->setChecked(true);
        QTest::mouseClick(w->Grid1->viewport(), Qt::LeftButton, {}, third);
        testsupport::Settle();
        QCOMPARE(column(0), (QStringList{"", "", "25", ""}));
        QCOMPARE(w->Grid1->currentIndex().column(), 0);
        // A value of 100 or more pasted in the field reaches no row.
        w->text3->setText(QStringLiteral("120"));
        click(w->command1);
        QCOMPARE(column(0), (QStringList{"", "", "25", ""}));
    }

    void registeringChecksTheDatesAndAsks() {
        // An empty start date: the date's message, the focus on it.
        data->responder.answer(AnswerOk);
        click(w->Command4);
        QCOMPARE(messages(), QStringList{QStringLiteral("La data inserita non è valida")});
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->text1));
        w->text1->setDateText(QStringLiteral("01/03/2024"));
        w->text2->setDateText(QStringLiteral("31/02/2024"));
        data->responder.answer(AnswerOk);
        click(w->Command4);
        QCOMPARE(messages().size(), 2);
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->text2));
        // Valid dates and no rows: nothing at all.
        w->text2->setDateText(QStringLiteral("31/03/2024"));
        click(w->Command4);
        QCOMPARE(messages().size(), 2);
        // No to the question: nothing written, the window stays.
        click(w->Command7);
        data->responder.answer(AnswerNo);
        click(w->Command4);
        QCOMPARE(messages().last(), QStringLiteral("Conferma registrazione offerta di vendita?"));
        QCOMPARE(data->responder.messages().back().buttons, 292);
        QCOMPARE(Discounts().at(QStringLiteral("B2")), 12.0);
        QVERIFY(frame->window(QStringLiteral("REGOFF")));
    }

    // " C3" and "C3" are two articles: listed with the blank, each takes the
    // discount typed in its own row.
    void codesDifferingByALeadingBlankKeepTheirOwnDiscounts() {
        promotionkit::StoreArticles({{" C3", "Chiodi corti"}});
        w->text1->setDateText(QStringLiteral("01/06/2024"));
        w->text2->setDateText(QStringLiteral("30/06/2024"));
        click(w->Command7);
        QCOMPARE(column(1), (QStringList{" C3", "A1", "B2", "C3", "D4"}));
        atCell(0, 0);
        type(w->Grid1, QStringLiteral("2"));  // opens the editor
        type(w->TxtEdit, QStringLiteral("0"));
        QTest::keyClick(w->TxtEdit, Qt::Key_Return);
        atCell(3, 0);
        type(w->Grid1, QStringLiteral("1"));  // opens the editor
        type(w->TxtEdit, QStringLiteral("0"));
        QTest::keyClick(w->TxtEdit, Qt::Key_Return);
        testsupport::Settle();
        QCOMPARE(column(0), (QStringList{"20", "", "", "10", ""}));
        data->responder.answer(AnswerYes);
        click(w->Command4);
        QCOMPARE(Discounts(),
                 (std::map<QString, double>{{" C3", 20}, {"A1", 0}, {"B2", 0}, {"C3", 10}, {"D4", 0}}));
    }

    void registeringAndLoadingTheOffer() {
        // Nothing registered yet: beep, the message, the grid as it was.
        click(w->Command7);
        const int beeps = data->platform.beeps;
        data->responder.answer(AnswerOk);
        click(w->Command3);
        QCOMPARE(messages(), QStringList{QStringLiteral("Non esiste nessuna offerta precedente")});
        QCOMPARE(data->responder.messages().back().buttons, 48);
        QCOMPARE(data->platform.beeps, beeps + 2);  // the window's and the message window's
        QCOMPARE(column(1), (QStringList{"A1", "B2", "C3", "D4"}));

        // Only the category's articles listed; the others lose their discount.
        w->text2K->setText(QStringLiteral("VITERIA"));
        click(w->Command7);
        w->text3->setText(QStringLiteral("30"));
        click(w->command1);
        atCell(1, 0);
        QTest::keyClick(w->Grid1, Qt::Key_Space);
        QTest::keyClick(w->TxtEdit, Qt::Key_Backspace);
        QTest::keyClick(w->TxtEdit, Qt::Key_Backspace);
        QTest::keyClick(w->TxtEdit, Qt::Key_Escape);  // then typed afresh
        type(w->Grid1, QStringLiteral("9"));
        w->Option2->setChecked(true);
        w->text1->setDateText(QStringLiteral("01/03/2024"));
        w->text2->setDateText(QStringLiteral("31/03/2024"));
        data->responder.answer(AnswerYes);
        click(w->Command4);  // the open editor's value is stored first
        QCOMPARE(Discounts(), (std::map<QString, double>{{"A1", 30}, {"B2", 9}, {"C3", 0}, {"D4", 0}}));
        const SalesOfferRecord r = promotionkit::StoredOffer();
        QCOMPARE(r.promotionStart, QStringLiteral("20240301"));
        QCOMPARE(r.promotionEnd, QStringLiteral("20240331"));
        QCOMPARE(r.combineMode, qint16(2));
        QCOMPARE(r.proposedDiscount, qint16(30));
        QCOMPARE(r.promotionSaved, 1.0);
        QTRY_VERIFY(!frame->window(QStringLiteral("REGOFF")));

        // Opened again: empty, and "Carica offerta" rebuilds it, listing
        // every article that passes the filters with its discount.
        open();
        QCOMPARE(w->grid()->rowCount(), 0);
        QVERIFY(w->Option1->isChecked());
        click(w->Command3);
        QCOMPARE(column(1), (QStringList{"A1", "B2", "C3", "D4"}));
        QCOMPARE(column(0), (QStringList{"30", "9", "", ""}));
        QCOMPARE(w->text1->dateText(), QStringLiteral("01/03/2024"));
        QCOMPARE(w->text2->dateText(), QStringLiteral("31/03/2024"));
        QCOMPARE(w->text3->text(), QStringLiteral("30"));
        QVERIFY(w->Option2->isChecked());
        // "&Annulla" closes and saves nothing.
        click(w->Command2);
        click(w->Command5);
        QTRY_VERIFY(!frame->window(QStringLiteral("REGOFF")));
        QCOMPARE(Discounts().at(QStringLiteral("A1")), 30.0);
    }
};

TAVRO_QTEST_MAIN(PromotionWindowTest)
#include "qtest_REGOFF.moc"
