// The list model and its views: the first rows cost one page, scrolling reads
// the rest a page at a time, a source of known size is read where the view
// looks, and selection and keys work as on any list.
#include "shared/ListViews.h"
#include "tests/support/QtTestMain.h"

#include <QSignalSpy>
#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringLiteral>
#include <QTest>

namespace {

// A forward source of `total` rows "Riga n", counting the rows it made.
std::unique_ptr<lists::RowSource> numberedRows(int total, int* made) {
    // The position lives in a shared_ptr so that the lambda, copied by value, keeps one counter
    // across calls; made must outlive the source. The first call fills "Riga 0" with key "0", and
    // the call after row total-1 returns false.
    auto next = std::make_shared<int>(0);
    return std::make_unique<lists::ForwardSource>([=](lists::ListRow& r) {
        if (*next >= total) return false;
        r.cells = {QStringLiteral("Riga %1").arg(*next)};
        r.key = QString::number(*next);
        ++*next;
        ++*made;
        return true;
    });
}

}  // namespace

class TestListModel : public QObject {
    Q_OBJECT

private slots:
    void aHundredThousandRowsScrolledToTheEndAndTheLastChosen() {
        lists::ListView view;
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        int made = 0;
        view.setSource(numberedRows(100000, &made));
        // Lets the view ask for its first rows before the count is checked.
        QApplication::processEvents();
        // The first paint: one page, whatever the source holds.
        QCOMPARE(made, lists::ListModel::kDefaultPage);
        QCOMPARE(view.count(), lists::ListModel::kDefaultPage);

        view.setFocus();
        view.setCurrentRow(0);
        int presses = 0;
        // Each End jumps to the last row loaded so far; the test expects this to bring in the next
        // page. The 2000 limit stops the loop if the model never stops offering rows.
        while (view.listModel()->canFetchMore(QModelIndex()) && presses < 2000) {
            QTest::keyClick(&view, Qt::Key_End);
            ++presses;
        }
        // One more End, after the last page is in, moves to the true last row.
        QTest::keyClick(&view, Qt::Key_End);
        QCOMPARE(made, 100000);
        QCOMPARE(view.listModel()->rowsRead(), qint64(100000));
        QCOMPARE(view.count(), 100000);
        // One page per step to the end: nothing read twice.
        QVERIFY(presses <= 100000 / lists::ListModel::kDefaultPage);
        QCOMPARE(view.currentRow(), 99999);
        QVERIFY(view.isRowSelected(99999));
        QCOMPARE(view.text(99999), QStringLiteral("Riga 99999"));
        QCOMPARE(view.key(99999), QStringLiteral("99999"));
        // The last row must be inside the visible part of the viewport after the jump.
        QVERIFY(view.visualRect(view.listModel()->index(99999, 0)).intersects(view.viewport()->rect()));
    }

    void aSourceOfKnownSizeIsReadWhereTheViewLooks() {
        lists::GridView grid;
        grid.setHeadings({QStringLiteral("Data"), QStringLiteral("Importo")}, {1500, 1500});
        grid.listModel()->setAlignment(1, Qt::AlignRight);
        grid.resize(400, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QList<int> made;
        // A source of one million rows read by index; made records every row asked for, so the
        // test can see how much was read.
        grid.setSource(std::make_unique<lists::IndexedSource>(1000000, [&made](int row) {
            made << row;
            return lists::ListRow{{QString::number(row), QStringLiteral("%1,00").arg(row)}, QString()};
        }));
        QApplication::processEvents();
        QCOMPARE(grid.rowCount(), 1000000);
        // The size is known up front, so there is nothing left to fetch.
        QVERIFY(!grid.listModel()->canFetchMore(QModelIndex()));
        // Going to the last row makes its page only.
        grid.setCurrentRow(999999);
        grid.scrollTo(grid.listModel()->index(999999, 0));
        QApplication::processEvents();
        // Up to three pages are allowed, which leaves room for rows around the view as well as the
        // page at the end.
        QVERIFY(made.size() <= 3 * lists::ListModel::kDefaultPage);
        QVERIFY(made.contains(999999));
        QCOMPARE(grid.text(999999, 1), QStringLiteral("999999,00"));
        QCOMPARE(grid.currentRow(), 999999);
        QCOMPARE(grid.listModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Importo"));
        // The alignment set for column 1 shows on any row of it; only the horizontal flag is
        // tested, since the role may carry other flags.
        QCOMPARE(grid.listModel()->index(5, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
                 int(Qt::AlignRight));
    }

    void keysDoubleClickAndAmpersandAsOnAList() {
        lists::ListView view;
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The ampersand is kept as written in the data and not taken as a mnemonic.
        view.setRows({QStringLiteral("B&B SNC"), QStringLiteral("Rossi"), QStringLiteral("Verdi")});
        QCOMPARE(view.listModel()->index(0, 0).data().toString(), QStringLiteral("B&B SNC"));
        view.setFocus();
        view.setCurrentRow(0);
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(view.currentRow(), 1);
        QVERIFY(view.isRowSelected(1));
        QVERIFY(!view.isRowSelected(0));
        QSignalSpy doubled(&view, &QAbstractItemView::doubleClicked);
        const QRect r = view.visualRect(view.listModel()->index(2, 0));
        // A single click comes first, as on a real double click; the spy must still count exactly
        // one.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(doubled.size(), 1);
        QCOMPARE(doubled.at(0).at(0).value<QModelIndex>().row(), 2);
        // After clear there are no rows and no current row (-1).
        view.clear();
        QCOMPARE(view.count(), 0);
        QCOMPARE(view.currentRow(), -1);
    }

    void aFinishedForwardSourceIsReadNoMore() {
        // A page of 10 rows, so 20 rows fill exactly two pages.
        lists::ListModel model(nullptr, 10);
        int made = 0;
        model.setSource(numberedRows(20, &made));
        QCOMPARE(model.rowCount(), 10);
        QVERIFY(model.canFetchMore(QModelIndex()));
        model.fetchMore(QModelIndex());
        QCOMPARE(model.rowCount(), 20);
        // A full last page leaves one read that finds the end.
        model.fetchMore(QModelIndex());
        QVERIFY(!model.canFetchMore(QModelIndex()));
        // After the end was found, fetchAll reads nothing more: made stays at 20.
        model.fetchAll();
        QCOMPARE(made, 20);
        QCOMPARE(model.rowCount(), 20);
        QCOMPARE(model.text(19), QStringLiteral("Riga 19"));
        // A row past the end gives an empty text.
        QCOMPARE(model.text(20), QString());
    }
};

TAVRO_QTEST_MAIN(TestListModel)
#include "qtest_listmodel.moc"
