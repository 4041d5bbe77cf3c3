// The VAT code pick: the codes without a non-deductible share in code
// order; "OK" hands over the code chosen (or nothing), "&Annulla" and the
// close box hand over nothing.

#include "documents/issue/EMDOC3.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "tests/documents/issue/DocumentKit.h"
#include "tests/support/QtTestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

class TestEmdoc3 : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data_;

    // Collects the combo's texts in display order, so that a test can compare the whole list in
    // one QCOMPARE.
    static QStringList items(const EMDOC3& w) {
        QStringList out;
        for (int i = 0; i < w.Combo1->count(); ++i) out << w.Combo1->itemText(i);
        return out;
    }

private slots:
    // Qt Test runs this before every test function, so each test starts from the same six codes.
    // The list test expects the two entries given a fourth argument, "ND" and "40", to be left
    // out, and the rest sorted by code, not by slot: "04", stored in slot 06, comes first.
    void init() {
        data_ = std::make_unique<testsupport::TestData>(true);
        documenttest::PutVatCode(QStringLiteral("01"), QStringLiteral("22"), 22);
        documenttest::PutVatCode(QStringLiteral("02"), QStringLiteral("10"), 10);
        documenttest::PutVatCode(QStringLiteral("03"), QStringLiteral("ND"), 22, 100);
        documenttest::PutVatCode(QStringLiteral("04"), QStringLiteral("N8"), 0);
        documenttest::PutVatCode(QStringLiteral("05"), QStringLiteral("40"), 22, 40);
        documenttest::PutVatCode(QStringLiteral("06"), QStringLiteral("04"), 4);
    }
    void cleanup() { data_.reset(); }

    void listsTheDeductibleCodesInCodeOrder() {
        EMDOC3 w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Inserimento manuale codice Iva"));
        QCOMPARE(w.Label8->text(), QStringLiteral("Codice Iva"));
        QCOMPARE(w.command2->text(), QStringLiteral("OK"));
        QCOMPARE(w.Command1->text(), QStringLiteral("&Annulla"));
        QVERIFY(w.Label1->text().startsWith(QStringLiteral("ATTENZIONE: i codici iva degli articoli")));
        QCOMPARE(items(w), (QStringList{"04", "10", "22", "N8"}));
        // Index -1 means no code is preselected; the test of "OK" with nothing chosen relies on
        // this.
        QCOMPARE(w.Combo1->currentIndex(), -1);
    }

    void okHandsOverTheChosenCode() {
        EMDOC3 w;
        // Preset with a value no code has, so the comparison shows that the click overwrote it.
        G.WorkKey = QStringLiteral("vecchio");
        w.Combo1->setCurrentIndex(w.Combo1->findText(QStringLiteral("10")));
        QTest::mouseClick(w.command2, Qt::LeftButton);
        QCOMPARE(G.WorkKey, QStringLiteral("10"));
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    void okWithNothingChosenHandsOverNothing() {
        EMDOC3 w;
        G.WorkKey = QStringLiteral("vecchio");
        QTest::mouseClick(w.command2, Qt::LeftButton);
        // With nothing selected, "OK" empties the key instead of leaving the old value.
        QCOMPARE(G.WorkKey, QString());
    }

    // Each block has its own window. Index 0 is selected first, so the empty key shows that a
    // selection is dropped, not that none was made.
    void cancelAndCloseBoxHandOverNothing() {
        {
            EMDOC3 w;
            w.Combo1->setCurrentIndex(0);
            G.WorkKey = QStringLiteral("vecchio");
            QTest::mouseClick(w.Command1, Qt::LeftButton);
            QCOMPARE(G.WorkKey, QString());
        }
        {
            EMDOC3 w;
            // Shown first so that close() goes through the window's close path.
            w.show();
            w.Combo1->setCurrentIndex(0);
            G.WorkKey = QStringLiteral("vecchio");
            w.close();
            QCOMPARE(G.WorkKey, QString());
        }
    }

    void emptyTableListsNothing() {
        // Overwriting all six slots with an empty code leaves nothing for the combo to list.
        for (const char* slot : {"01", "02", "03", "04", "05", "06"})
            documenttest::PutVatCode(QString::fromLatin1(slot), QString(), 0);
        EMDOC3 w;
        QCOMPARE(w.Combo1->count(), 0);
    }

    void shownModallyThroughTheRegistry() {
        QVERIFY(windows::isRegistered(QStringLiteral("EMDOC3")));
        QCOMPARE(windows::registeredModality(QStringLiteral("EMDOC3")), windows::Modality::Modal);
        // The hook runs while the modal window is up; it picks "22" and clicks "OK" so that open()
        // returns.
        windows::setModalShownHook([](const QString& name, QWidget* shown) {
            QCOMPARE(name, QStringLiteral("EMDOC3"));
            auto* w = qobject_cast<EMDOC3*>(shown);
            QVERIFY(w);
            w->Combo1->setCurrentIndex(w->Combo1->findText(QStringLiteral("22")));
            QTest::mouseClick(w->command2, Qt::LeftButton);
        });
        windows::open(QStringLiteral("EMDOC3"));
        // Cleared so that later tests do not run this hook.
        windows::setModalShownHook(nullptr);
        QCOMPARE(G.WorkKey, QStringLiteral("22"));
    }

    void look() {
        EMDOC3 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Waits until the window is exposed, so the saved picture is of the drawn window.
        w.grab().save(testsupport::ShotFile(QStringLiteral("emdoc3.png")));
    }
};

TAVRO_QTEST_MAIN(TestEmdoc3)
#include "qtest_emdoc3.moc"
