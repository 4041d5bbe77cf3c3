// The dialogs of the spreadsheet window's cell menu: row height and column
// width with their cap, number format, sorting, and the print settings.

#include "shared/FOGLIO2.h"
#include "shared/Foglio.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "shared/fogliod1.h"
#include "shared/fogliod2.h"
#include "shared/fogliod3.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

namespace {

// Collects Combo1's captions in list order, for comparing with a QStringList.
QStringList keys(const fogliod3& d) {
    QStringList out;
    for (int i = 0; i < d.Combo1->count(); ++i) out << d.Combo1->itemText(i);
    return out;
}

// The sheet view every dialog here reads and writes: F1Book1 of the window returned by
// SpreadsheetWindow().
sheet::SheetView* sheetView() { return SpreadsheetWindow()->F1Book1; }

}  // namespace

class TestSheetDialogs : public QObject {
    Q_OBJECT

private:
    // Made again in init and dropped in cleanup, so recorded messages and the fail-on-message
    // handler belong to one test only.
    std::unique_ptr<testsupport::TestData> data;

private slots:
    void init() {
        data = std::make_unique<testsupport::TestData>(false);
        // Any message a dialog raises fails the test at once, with the message's text in the
        // failure.
        data->responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            QFAIL(qPrintable(QStringLiteral("unexpected message: ") + m.text));
        };
    }
    void cleanup() {
        // Deferred deletes are run before data is reset, so the windows unloaded here are
        // destroyed while the test data still exists.
        windows::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        data.reset();
    }

    void openedByName() {
        // Each of the four dialogs must be registered under its name and shown modally.
        for (const char* name : {"FOGLIO2", "fogliod1", "fogliod2", "fogliod3"}) {
            QVERIFY2(windows::isRegistered(QString::fromLatin1(name)), name);
            QCOMPARE(windows::registeredModality(QString::fromLatin1(name)), windows::Modality::Modal);
        }
    }

    // The value box caps at 32000; the size goes to every row (column) of
    // the selection and to no other.
    void sizeDialog_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("boxAfter");
        QTest::addColumn<int>("applied");
        // Mode 1 is row height and mode 2 column width, as the captions checked in sizeDialog
        // show. A value over 32000 is lowered in the box itself as well as in the sheet.
        QTest::newRow("height over the cap") << 1 << "40000" << "32000" << 32000;
        QTest::newRow("height at the cap") << 1 << "32000" << "32000" << 32000;
        // "400,6" is read with a decimal comma. The sheet gets 401, while the box keeps the text
        // as typed.
        QTest::newRow("height rounded") << 1 << "400,6" << "400,6" << 401;
        // "40.000" is read with a grouping dot as 40000. That is over the cap, so the box is
        // rewritten to 32000.
        QTest::newRow("width over the cap") << 2 << "40.000" << "32000" << 32000;
        QTest::newRow("width") << 2 << "2500" << "2500" << 2500;
    }
    void sizeDialog() {
        QFETCH(int, mode);
        QFETCH(QString, typed);
        QFETCH(QString, boxAfter);
        QFETCH(int, applied);
        sheet::SheetView* v = sheetView();
        // Row 3 and column 2 get known sizes before the selection rows 3–7, columns 2–4 is made.
        // The box's first value then shows it is read from the selection's first row or column:
        // 300 or 1200.
        v->setRowHeight(3, 3, 300);
        v->setColWidth(2, 2, 1200);
        v->setSelection(3, 2, 7, 4);
        // The dialog takes its mode from the shared G.SizeDialogMode.
        G.SizeDialogMode = qint16(mode);
        fogliod1 d;
        QCOMPARE(d.windowTitle(), mode == 1 ? QStringLiteral("Altezza riga") : QStringLiteral("Larghezza colonna"));
        QCOMPARE(d.Label1->text(), mode == 1 ? QStringLiteral(" Altezza") : QStringLiteral("Larghezza"));
        QCOMPARE(d.text1->text(), mode == 1 ? QStringLiteral("300") : QStringLiteral("1200"));
        // It is zeroed after construction, yet the click below must still apply the mode read at
        // load.
        G.SizeDialogMode = 0;  // read at load only
        d.text1->setText(typed);
        d.command1->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.text1->text(), boxAfter);
        if (mode == 1) {
            for (int r = 3; r <= 7; ++r) QCOMPARE(v->rowHeight(r), applied);
            // Rows 2 and 8 border the selection and keep the default height, and a height change
            // leaves column 2's width alone.
            QCOMPARE(v->rowHeight(2), v->sheet().defaultRowHeight);
            QCOMPARE(v->rowHeight(8), v->sheet().defaultRowHeight);
            QCOMPARE(v->colWidth(2), 1200);
        } else {
            for (int c = 2; c <= 4; ++c) QCOMPARE(v->colWidth(c), applied);
            QCOMPARE(v->colWidth(1), v->sheet().defaultColWidth);
            QCOMPARE(v->colWidth(5), v->sheet().defaultColWidth);
            QCOMPARE(v->rowHeight(3), 300);
        }
    }

    void sizeDialogCancelledOrWithoutMode() {
        sheet::SheetView* v = sheetView();
        v->setSelection(1, 1, 1, 1);
        // A width typed and then cancelled: column 1 must keep its default width.
        G.SizeDialogMode = 2;
        {
            fogliod1 d;
            d.text1->setText(QStringLiteral("5000"));
            d.Command2->click();
            QCOMPARE(d.result(), int(QDialog::Rejected));
        }
        QCOMPARE(v->colWidth(1), v->sheet().defaultColWidth);
        // Mode 7 is neither 1 nor 2. The dialog keeps its designed title, and OK changes neither a
        // width nor a height.
        G.SizeDialogMode = 7;  // no mode: the design captions, no change
        fogliod1 d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Larghezza colonna"));
        d.text1->setText(QStringLiteral("5000"));
        d.command1->click();
        QCOMPARE(v->colWidth(1), v->sheet().defaultColWidth);
        QCOMPARE(v->rowHeight(1), v->sheet().defaultRowHeight);
    }

    void numberFormatDialog() {
        sheet::SheetView* v = sheetView();
        v->setNumber(2, 2, 1234.5);
        v->setNumber(3, 2, 7);
        // The selection is B2:B3, so the format goes to both numbers.
        v->setSelection(2, 2, 3, 2);
        fogliod2 d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Formato numero"));
        QStringList ready;
        for (int i = 0; i < d.List1->count(); ++i) ready << d.List1->item(i)->text();
        // Eight formats are offered in the sheet's notation, with a grouping dot and a decimal
        // comma. The box starts on "general" when no format is set.
        QCOMPARE(ready, QStringList({"general", "#", "0,0", "0,00", "0,000", "#.###", "#.##0,0", "#.##0,00"}));
        QCOMPARE(d.text1->text(), QStringLiteral("general"));
        // Picking a row copies its text into the box, and OK applies the box, not the list.
        d.List1->setCurrentRow(7);
        QCOMPARE(d.text1->text(), QStringLiteral("#.##0,00"));
        d.command1->click();
        // 1234.5 is grouped with two decimals; 7 gets ",00".
        QCOMPARE(v->text(2, 2), QStringLiteral("1.234,50"));
        QCOMPARE(v->text(3, 2), QStringLiteral("7,00"));

        // The new dialog starts from the format of the selection.
        fogliod2 again;  // shows the format now in force; any format can be typed
        QCOMPARE(again.text1->text(), QStringLiteral("#.##0,00"));
        again.text1->setText(QStringLiteral("0,000"));
        again.command1->click();
        // "0,000" has no grouping, so 1234.5 becomes "1234,500". It was typed rather than picked
        // from the list.
        QCOMPARE(v->text(2, 2), QStringLiteral("1234,500"));

        fogliod2 cancelled;
        cancelled.List1->setCurrentRow(0);
        cancelled.Command2->click();
        // After cancel the typed format stays in force even though "general" was picked.
        QCOMPARE(v->text(2, 2), QStringLiteral("1234,500"));
    }

    // The keys offered follow the selection: at load 1 to its last column,
    // by columns its rows, by rows its columns.
    void sortDialogOffersTheSelectionsKeys() {
        sheet::SheetView* v = sheetView();
        // Rows 3–7, columns 2–4.
        v->setSelection(3, 2, 7, 4);
        fogliod3 d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Ordinamento"));
        // At load Option1 and Option3 are checked, and the keys run from 1 to the selection's last
        // column, 4, not from its first column.
        QVERIFY(d.Option1->isChecked());
        QVERIFY(d.Option3->isChecked());
        QCOMPARE(keys(d), QStringList({" 1", " 2", " 3", " 4"}));
        QCOMPARE(d.Combo1->currentIndex(), 0);
        d.Option2->click();
        // Option2 offers the selection's rows, 3 to 7.
        QCOMPARE(keys(d), QStringList({" 3", " 4", " 5", " 6", " 7"}));
        d.Option1->click();
        // Option1 now offers only the selection's columns, 2 to 4, and picks the first. Every key
        // has a leading space.
        QCOMPARE(keys(d), QStringList({" 2", " 3", " 4"}));
        QCOMPARE(d.Combo1->currentText(), QStringLiteral(" 2"));
    }

    void sortDialogSorts() {
        sheet::SheetView* v = sheetView();
        const char* const names[] = {"Bianchi", "Verdi", "Rossi"};
        const double amounts[] = {10, 30, 20};
        for (int i = 0; i < 3; ++i) {
            v->setText(2 + i, 2, QString::fromLatin1(names[i]));
            v->setNumber(2 + i, 3, amounts[i]);
        }
        // Rows 2–4, columns 2–3: names in column 2, amounts in column 3.
        v->setSelection(2, 2, 4, 3);
        {
            fogliod3 d;
            d.Option1->click();               // rows by a column: keys 2 and 3
            d.Combo1->setCurrentIndex(1);     // column 3, the amounts
            d.Option4->click();               // descending
            d.command1->click();
        }
        // Descending by amount gives 30, 20, 10, that is Verdi, Rossi, Bianchi, and each name
        // keeps its amount.
        QCOMPARE(v->text(2, 2) + v->text(3, 2) + v->text(4, 2), QStringLiteral("VerdiRossiBianchi"));
        QCOMPARE(v->text(2, 3), QStringLiteral("30"));
        {
            fogliod3 d;
            d.Option1->click();
            d.Combo1->setCurrentIndex(0);  // column 2, the names, ascending
            d.command1->click();
        }
        // Ascending by name puts the rows back in alphabetical order.
        QCOMPARE(v->text(2, 2) + v->text(3, 2) + v->text(4, 2), QStringLiteral("BianchiRossiVerdi"));
        {
            // Columns by a row: row 2 holds "Bianchi" and 10, numbers first.
            fogliod3 d;
            d.Option2->click();
            // The default key is the first row, row 2, and its number sorts before its text, so
            // the two columns swap.
            d.command1->click();
        }
        QCOMPARE(v->text(2, 2), QStringLiteral("10"));
        QCOMPARE(v->text(2, 3), QStringLiteral("Bianchi"));
        {
            fogliod3 d;  // "&Annulla" sorts nothing
            d.Option4->click();
            d.Command2->click();
        }
        // Cancel leaves the swapped columns as they were.
        QCOMPARE(v->text(2, 2), QStringLiteral("10"));
    }

    void printSettingsDialog() {
        sheet::SheetView* v = sheetView();
        // The "&" codes are kept as written; the dialog shows them and writes them back as plain
        // text.
        v->setPrintHeader(QStringLiteral("&LDitta Rossi"));
        v->setPrintFooter(QStringLiteral("&CPagina &P"));
        v->setPrintLandscape(false);
        v->setPrintGridLines(true);
        {
            FOGLIO2 d;
            QCOMPARE(d.windowTitle(), QStringLiteral("Impostazioni stampa"));
            QCOMPARE(d.Label1->text(), QStringLiteral("Intestazione"));
            QCOMPARE(d.Label2->text(), QStringLiteral("Piè di pagina"));
            QCOMPARE(d.text1->text(), QStringLiteral("&LDitta Rossi"));
            QCOMPARE(d.text2->text(), QStringLiteral("&CPagina &P"));
            // With landscape off, Option8 is checked and Option7 is not, and Check1 follows the
            // grid lines.
            QVERIFY(d.Option8->isChecked());
            QVERIFY(!d.Option7->isChecked());
            QVERIFY(d.Check1->isChecked());
            d.text1->setText(QStringLiteral("cambiata"));
            d.Option7->click();
            d.Check1->click();
            // Every change made before Command2 is dropped: header, orientation and grid stay as
            // set.
            d.Command2->click();
        }
        QCOMPARE(v->printHeader(), QStringLiteral("&LDitta Rossi"));
        QCOMPARE(v->printFooter(), QStringLiteral("&CPagina &P"));
        QVERIFY(!v->printLandscape());
        QVERIFY(v->printGridLines());
        {
            FOGLIO2 d;  // OK without changes writes the same back
            // OK with the loaded values must write the same settings back.
            d.command1->click();
        }
        QCOMPARE(v->printHeader(), QStringLiteral("&LDitta Rossi"));
        QVERIFY(!v->printLandscape());
        QVERIFY(v->printGridLines());
        {
            FOGLIO2 d;
            d.text1->setText(QStringLiteral("Vendite 2024"));
            // An empty footer box is stored as an empty footer.
            d.text2->clear();
            d.Option7->click();
            d.Check1->click();
            d.command1->click();
        }
        QCOMPARE(v->printHeader(), QStringLiteral("Vendite 2024"));
        QCOMPARE(v->printFooter(), QString());
        QVERIFY(v->printLandscape());
        QVERIFY(!v->printGridLines());
        // A new dialog loads the landscape and no-grid settings just written.
        FOGLIO2 d;
        QVERIFY(d.Option7->isChecked());
        QVERIFY(!d.Check1->isChecked());
    }
};

TAVRO_QTEST_MAIN(TestSheetDialogs)
#include "qtest_sheetdialogs.moc"
