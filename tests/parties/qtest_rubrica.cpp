// The address book window: customers or suppliers with a number, and the
// copy to the spreadsheet window (or through it to the outside program).

#include "parties/RUBRICA.h"
#include "shared/Foglio.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "shared/archive/Records.h"
#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"
#include "shared/spreadsheet/Workbook.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Support.h"

#include <QHeaderView>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

namespace {

// Qt tests for the RUBRICA window, driven by mouse and key clicks the way a user would. init
// builds fresh test data for each test, collects any message the responder did not expect, points
// the copy at the spreadsheet window (useExcel 0) and writes seven parties of kinds c, f, cc and m
// to the pc archive. cleanup unloads every window, lets deferred deletions run, fails the test if
// any unexpected message was recorded, and only then drops the data. The tests check which parties
// each option lists, the copy into the Foglio window or into a file handed to the outside program,
// and that Escape unloads the window.
void addParty(const QString& number, const QString& name, const QString& kind, const QString& phone,
              const QString& mobile, const QString& fax = {}) {
    AccountRecord r;
    r.accountName = name;
    r.accountKind = kind;
    r.phone = phone;
    r.mobilePhone = mobile;
    r.fax = fax;
    r.city = QStringLiteral("Città");
    r.address = QStringLiteral("Via ") + number;
    vmx::VmxPut(G.pc.handle, number, r, vmx::Add);
    vmx::VmxFlush(G.pc.handle);
}

// Column 0 of every top-level row, in list order, so a test can compare both the set of names and
// their order.
QStringList names(const QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
    return out;
}

}  // namespace

class RubricaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    // Filled by the responder's onUnexpected hook in init; cleanup fails the test on any entry,
    // joining the texts with '|'.
    QStringList unexpected;

    // Opens the window through the registry by name; qFatal stops the whole run, not just the
    // test, if the result is not a RUBRICA.
    RUBRICA* open() {
        auto* w = qobject_cast<RUBRICA*>(windows::open(QStringLiteral("RUBRICA")));
        if (!w) qFatal("RUBRICA did not open");
        return w;
    }

private slots:
    void init() {
        data = std::make_unique<testsupport::TestData>(true);
        unexpected.clear();
        data->responder.onUnexpected = [this](const testsupport::RecordedMessage& m) { unexpected << m.text; };
        G.param.rb.useExcel = 0;
        // Only the outside-program test sets useExcel to 1.0, which makes this path count.
        G.param.rb.excelProgramPath = QStringLiteral("/opt/fogli/bin/calcolo");
        // Zeta has a phone and Alfa only a mobile, and both are listed; Bianchi's phone and mobile
        // are blanks only, so its fax alone does not get it into the customer list.
        addParty("00010", "Zeta Srl", "c", "011 22", "");
        addParty("00011", "Alfa & Beta", "c", "", "333 1", "011 99");
        addParty("00012", "Bianchi", "c", "  ", " ", "011 5");
        // Verdi has no number at all, so the supplier list shows Rossi Spa alone; TELEFONO (cc)
        // and SPESE (m) appear under neither option.
        addParty("00013", "Rossi Spa", "f", "02 1", "");
        addParty("00014", "Verdi", "f", "", "");
        addParty("00015", "TELEFONO", "cc", "02 9", "");
        addParty("00016", "SPESE", "m", "02 8", "");
    }
    void cleanup() {
        windows::unloadAll();
        // Windows unloaded with deferred deletion are destroyed here, before the message check and
        // before the test data they use goes away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
        data.reset();
    }

    void opensOnTheCustomersAndSwitches() {
        RUBRICA* w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Rubrica"));
        QCOMPARE(w->Option1->text(), QStringLiteral("Clienti"));
        QCOMPARE(w->Option2->text(), QStringLiteral("Fornitori"));
        QCOMPARE(w->command1->toolTip(), QStringLiteral("Copia nel foglio elettronico"));
        QVERIFY(w->Option1->isChecked());
        QCOMPARE(w->XPLV1->columnCount(), 6);
        const int widths[] = {240, 130, 130, 210, 210, 130};
        for (int i = 0; i < 6; ++i) QCOMPARE(w->XPLV1->columnWidth(i), widths[i]);
        QCOMPARE(w->XPLV1->headerItem()->text(3), QStringLiteral("Città"));
        // The list shows the ampersand doubled; the copy gives back the single one, as the
        // spreadsheet tests check.
        QCOMPARE(names(w->XPLV1), (QStringList{"Alfa && Beta", "Zeta Srl"}));
        const QTreeWidgetItem* alfa = w->XPLV1->topLevelItem(0);
        // Alfa's empty phone stays an empty cell, so the mobile and fax keep their own columns (2
        // and 5).
        QCOMPARE(alfa->text(1), QString());
        QCOMPARE(alfa->text(2), QStringLiteral("333 1"));
        QCOMPARE(alfa->text(5), QStringLiteral("011 99"));
        QTest::mouseClick(w->Option2, Qt::LeftButton);
        QCOMPARE(names(w->XPLV1), QStringList{"Rossi Spa"});
        QTest::mouseClick(w->Option1, Qt::LeftButton);
        QCOMPARE(names(w->XPLV1), (QStringList{"Alfa && Beta", "Zeta Srl"}));
    }

    void copiesToTheSpreadsheetWindow() {
        RUBRICA* w = open();
        // Twice in a row: the second copy starts on the sheet the first one left.
        for (int pass = 0; pass < 2; ++pass) {
            // Null on the first pass; on the second, "resto" at (9, 9) must be gone after the
            // copy, so the copy rewrites the sheet the first pass left.
            Foglio* before = LoadedSpreadsheetWindow();
            if (before) before->F1Book1->setText(9, 9, QStringLiteral("resto"));
            QTest::mouseClick(w->command1, Qt::LeftButton);
            QVERIFY(SpreadsheetWindowVisible());
            QCOMPARE(SpreadsheetText(1, 1), QStringLiteral("Nominativo"));
            QCOMPARE(SpreadsheetText(1, 6), QStringLiteral("Fax"));
            QCOMPARE(SpreadsheetText(2, 1), QStringLiteral("Alfa & Beta"));
            QCOMPARE(SpreadsheetText(2, 3), QStringLiteral("333 1"));
            QCOMPARE(SpreadsheetText(3, 1), QStringLiteral("Zeta Srl"));
            QCOMPARE(SpreadsheetText(3, 5), QStringLiteral("Via 00010"));
            // Row 1 holds the headings and rows 2–3 the two customers, so row 4 is empty.
            QCOMPARE(SpreadsheetText(4, 1), QString());
            QCOMPARE(SpreadsheetText(9, 9), QString());
        }
    }

    void anEmptyListCopiesTheHeadingsAlone() {
        RUBRICA* w = open();
        // With Rossi Spa deleted, Verdi is the only supplier left and it has no number, so the
        // supplier list is empty.
        vmx::VmxDelete(G.pc.handle, QStringLiteral("00013"));
        vmx::VmxFlush(G.pc.handle);
        QTest::mouseClick(w->Option2, Qt::LeftButton);
        QCOMPARE(w->XPLV1->topLevelItemCount(), 0);
        QTest::mouseClick(w->command1, Qt::LeftButton);
        const QStringList headings{"Nominativo", "Tel.", "Cell.", "Città", "Indirizzo", "Fax"};
        // Sheet cells are 1-based, so heading j goes to column j + 1.
        for (int j = 0; j < 6; ++j) QCOMPARE(SpreadsheetText(1, j + 1), headings[j]);
        QCOMPARE(SpreadsheetText(2, 1), QString());
    }

    void theOutsideProgramGetsTheSheet() {
        // Set before the window opens; with it, the copy loads no spreadsheet window and starts
        // one outside process whose only argument is the workbook written under the test
        // directory's Temp folder.
        G.param.rb.useExcel = 1.0;
        RUBRICA* w = open();
        QTest::mouseClick(w->command1, Qt::LeftButton);
        QVERIFY(!LoadedSpreadsheetWindow());
        QCOMPARE(data->platform.started.size(), std::size_t(1));
        const QString path = data->dir() + QStringLiteral("Temp/Foglio1.XLS");
        QCOMPARE(data->platform.started[0].arguments, QStringList{path});
        sheet::Sheet back;
        QVERIFY(sheet::ReadWorkbook(path, back));
        QCOMPARE(back.displayText(2, 1), QStringLiteral("Alfa & Beta"));
        // Row 3 column 2 is Zeta Srl's phone, which shows the file keeps the list's order and
        // columns.
        QCOMPARE(back.displayText(3, 2), QStringLiteral("011 22"));
    }

    void escapeUnloads() {
        // QPointer, because Escape leads to the window being deleted; the check then goes by the
        // registry name.
        QPointer<RUBRICA> w = open();
        QTest::keyClick(w, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!windows::find(QStringLiteral("RUBRICA")));
    }
};

TAVRO_QTEST_MAIN(RubricaTest)
#include "qtest_rubrica.moc"
