// The quick unload reached from its menu key and driven through its named
// controls: barcodes read into lines priced from the list chosen at that
// moment, lines removed and cleared, and the lines posted together, or kept
// when the posting fails.

#include "warehouse/REGVEL.h"

#include "shared/ListViews.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "tests/support/Adapter.h"
#include "tests/support/Waits.h"
#include "tests/warehouse/StockKit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using testsupport::FrameAdapter;
using testsupport::TestData;

namespace {

// Tests for the quick unload window REGVEL, which is opened by menu key p7 and driven only through
// its named controls. Each test gets fresh data from init: three articles with barcodes 8001 to
// 8003, where only A1 has a price on list 3, and C&D1 has a last sale date later than the test's
// today. scan() types a barcode into text1 and presses Return, and shown() reads back the rows of
// List1. cleanup fails any test that raised an unexpected message. line() builds an expected row:
// the description padded to 31, the price right-aligned in 11, five spaces, then the code.
QString line(const char* description, const char* price, const char* code) {
    return QString::fromUtf8(description).leftJustified(31) + QString::fromUtf8(price).rightJustified(11) +
           QString(5, QLatin1Char(' ')) + QString::fromUtf8(code);
}

}  // namespace

class QuickUnloadTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    std::unique_ptr<FrameAdapter> frame;
    REGVEL* w = nullptr;

    // Focus is set before typing so that the Return key goes to text1. Settle runs at the end so
    // that the checks which follow see the handled key.
    void scan(const QString& barcode) {
        w->text1->setFocus();
        w->text1->setText(barcode);
        QTest::keyClick(w->text1, Qt::Key_Return);
        testsupport::Settle();
    }
    QStringList shown() const { return testsupport::ViewRows(w->List1).texts(); }

private slots:
    void init() {
        // The class is registered before the menu key is triggered, so that p7 can create the
        // window.
        windows::registerWindowClass<REGVEL>();
        data = std::make_unique<TestData>(true);
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        // Today's text is the date the postings carry, seen later as 20240316.
        G.TodayText = QStringLiteral("16/03/2024");
        stockkit::StoreArticles({
            {"A1", "Dadi", "8001", "", {{1, 12.345}, {3, 2}}, "MINUT"},
            {"C&D1", "Chiodi & viti", "8002", "", {{1, 0.5}}},
            {"L1", "Lamiera zincata spessore 8/10 in fogli", "8003", "", {{1, 1000}}},
        });
        {
            // C&D1's last sale is moved past today, so the posting test can show that a later date
            // is kept.
            Table<ArticleRecord> ma("ma");
            QCOMPARE(ma.open(), qint16(vmx::Ok));
            ArticleRecord a = stockkit::ReadArticle(QStringLiteral("C&D1"));
            a.lastSaleDate = QStringLiteral("20241231");
            QCOMPARE(ma.put(QStringLiteral("C&D1"), a, vmx::Replace), qint16(vmx::Ok));
        }
        QVERIFY(frame->trigger(QStringLiteral("p7")));
        // The window is found by its name after the menu key opens it.
        w = qobject_cast<REGVEL*>(frame->window(QStringLiteral("REGVEL")));
        QVERIFY(w);
        // The window is made active so that the focus check in the barcode test sees its widgets.
        QApplication::setActiveWindow(w->window());
        testsupport::Settle();
    }

    void cleanup() {
        windows::unloadAll();
        // Any messages the responder did not expect fail the test, listed and joined by '|'.
        QVERIFY2(frame->unexpectedMessages().isEmpty(), qPrintable(frame->unexpectedMessages().join(QLatin1Char('|'))));
        // The frame was built from *data, so it is reset before data.
        frame.reset();
        data.reset();
    }

    void opensOnTheFirstOfFiftyLists() {
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione veloce scarico"));
        QCOMPARE(w->Combo1->count(), 50);
        QCOMPARE(w->Combo1->itemText(0), QStringLiteral("1"));
        QCOMPARE(w->Combo1->itemText(49), QStringLiteral("50"));
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("1"));
        QVERIFY(!w->Combo1->isEditable());
        // Column 36 lines the six letters of the "Prezzo" header up with the end of the price
        // field: 31 + 11 − 6 = 36.
        QCOMPARE(w->Label3->text().indexOf(QStringLiteral("Prezzo")), 36);
    }

    void barcodesGiveLinesAtTheListOfTheirMoment() {
        // An empty barcode adds nothing and does not beep. An unknown barcode beeps once, keeps
        // its text and the focus, and adds nothing.
        scan(QString());
        QVERIFY(shown().isEmpty());
        QCOMPARE(data->platform.beeps, 0);
        scan(QStringLiteral("9999"));
        QCOMPARE(data->platform.beeps, 1);
        QCOMPARE(w->text1->text(), QStringLiteral("9999"));
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->text1));
        QVERIFY(shown().isEmpty());

        for (int i = 0; i < 3; ++i) scan(QStringLiteral("8001"));
        // Index 2 is list "3", where A1 costs 2 and the other two articles have no price, so they
        // show 0,00.
        w->Combo1->setCurrentIndex(2);
        scan(QStringLiteral("8001"));
        scan(QStringLiteral("8002"));
        scan(QStringLiteral("8003"));
        // The long description of L1 appears cut to its first 29 characters.
        QCOMPARE(shown(), (QStringList{line("Dadi", "12,35", "A1"), line("Dadi", "12,35", "A1"),
                                       line("Dadi", "12,35", "A1"), line("Dadi", "2,00", "A1"),
                                       line("Chiodi & viti", "0,00", "C&D1"),
                                       line("Lamiera zincata spessore 8/10", "0,00", "L1")}));
        // 3 × 12,35 + 2,00 + 0,00 + 0,00 = 39,05. The last line added stays selected.
        QCOMPARE(w->Label4->text(), QStringLiteral("39,05"));
        QCOMPARE(w->List1->currentRow(), 5);
        QCOMPARE(w->text1->text(), QString());
        // The lines are kept as values, not read back from the texts.
        QCOMPARE(w->lines()[0].price, 12.35);
        QCOMPARE(w->lines()[4].code, QStringLiteral("C&D1"));
    }

    void removeAndClear() {
        w->Command3->click();
        // With no row selected, removal only beeps.
        QCOMPARE(data->platform.beeps, 1);  // nothing selected
        scan(QStringLiteral("8001"));
        scan(QStringLiteral("8002"));
        // Removing row 0 takes away Dadi at 12,35 and leaves C&D1 at its list 1 price, so the
        // total becomes 0,50.
        w->List1->setCurrentRow(0);
        w->Command3->click();
        QCOMPARE(shown(), QStringList{line("Chiodi & viti", "0,50", "C&D1")});
        QCOMPARE(w->Label4->text(), QStringLiteral("0,50"));
        w->List1->setCurrentRow(0);
        w->Command3->click();
        QCOMPARE(shown(), QStringList{});
        QCOMPARE(w->Label4->text(), QStringLiteral("0,00"));

        scan(QStringLiteral("8001"));
        w->text1->setText(QStringLiteral("80"));
        // Answer 7 leaves the line in place. Answer 6, given below, clears the lines and the text
        // and empties the total label, rather than showing 0,00 as a removal does.
        data->responder.answer(7);
        w->Command2->click();
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Azzerare tutto  ?")});
        QCOMPARE(data->responder.messages()[0].buttons, 292);
        QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Tavro"));
        QCOMPARE(shown().size(), 1);
        data->responder.answer(6);
        w->Command2->click();
        QCOMPARE(shown(), QStringList{});
        QCOMPARE(w->text1->text(), QString());
        QCOMPARE(w->Label4->text(), QString());
    }

    void registraPostsEveryLine() {
        for (int i = 0; i < 3; ++i) scan(QStringLiteral("8001"));
        scan(QStringLiteral("8002"));
        scan(QStringLiteral("8003"));
        // Deleted at another workstation meanwhile: its line is passed over.
        {
            Table<ArticleRecord> ma("ma");
            QCOMPARE(ma.open(), qint16(vmx::Ok));
            // L1 is removed from "ma" after it was scanned, so only four of the five lines can be
            // posted.
            QCOMPARE(ma.remove(QStringLiteral("L1")), qint16(vmx::Ok));
        }
        w->OK->click();
        testsupport::Settle();
        const auto moves = stockkit::Movements();
        QCOMPARE(moves.size(), std::size_t(4));
        for (const auto& [key, m] : moves) {
            QCOMPARE(m.movementType, QStringLiteral("sc"));
            QCOMPARE(m.movementDate, QStringLiteral("20240316"));
            QCOMPARE(m.documentNumber, QStringLiteral("0"));
            QCOMPARE(m.quantity, 1.0);
            QCOMPARE(m.partyCode, QString());
        }
        // The first movement carries A1's list 1 price and its category. Because L1 is passed
        // over, C&D1 becomes the fourth movement.
        QCOMPARE(moves[0].second.value, 12.35);
        QCOMPARE(moves[0].second.articleCategory, QStringLiteral("MINUT"));
        QCOMPARE(moves[3].second.articleCode, QStringLiteral("C&D1"));
        const ArticleRecord a = stockkit::ReadArticle(QStringLiteral("A1"));
        QCOMPARE(a.unloadedQuantity, 3.0);
        // 3 × 12,35 = 37,05. It is compared within a tolerance because the value is a sum of
        // doubles.
        QVERIFY(qAbs(a.unloadedValue - 37.05) < 1e-9);
        QCOMPARE(a.stockQuantity, -3.0);
        QCOMPARE(a.lastSaleDate, QStringLiteral("20240316"));
        // A later last sale stays.
        QCOMPARE(stockkit::ReadArticle(QStringLiteral("C&D1")).lastSaleDate, QStringLiteral("20241231"));
        QCOMPARE(shown(), QStringList{});
        QCOMPARE(w->Label4->text(), QString());
        QVERIFY(data->responder.messages().empty());
        // An empty list registers nothing.
        w->OK->click();
        QCOMPARE(stockkit::Movements().size(), std::size_t(4));
    }

    void aFailedRegistrationKeepsTheList() {
        scan(QStringLiteral("8001"));
        scan(QStringLiteral("8002"));
        // The counters cannot be read: nothing is posted, and it is said.
        const vmx::Handle counters = G.pr.handle;
        // The counters handle is zeroed to make the posting fail. Four answers are queued for
        // whatever messages follow, and the handle is restored afterwards for cleanup.
        G.pr.handle = 0;
        for (int i = 0; i < 4; ++i) data->responder.answer(1);
        w->OK->click();
        testsupport::Settle();
        G.pr.handle = counters;
        QVERIFY(!data->responder.messages().empty());
        QVERIFY(stockkit::Movements().empty());
        QCOMPARE(stockkit::ReadArticle(QStringLiteral("A1")).unloadedQuantity, 0.0);
        QCOMPARE(shown().size(), 2);
        // 12,35 + 0,50: both lines and the total stay after the failure.
        QCOMPARE(w->Label4->text(), QStringLiteral("12,85"));
    }
};

TAVRO_QTEST_MAIN(QuickUnloadTest)
#include "qtest_quick_unload.moc"
