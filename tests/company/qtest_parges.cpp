// The parameters window driven as the operator drives it: opened from the
// menu and the tool bar, filled from the stored record and `rr`, edited
// through its named controls and stored with "OK".

#include "company/Parameters.h"
#include "company/Parges.h"
#include "platform/Platform.h"
#include "shared/EntryFields.h"
#include "shared/WindowRegistry.h"
#include "shared/archive/Records.h"
#include "tests/support/Adapter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QByteArray>
#include <QCoreApplication>
#include <QIODevice>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

namespace {

// Account name used both in the chart of accounts and in the parameters record. The window
// resolves it to key "00051".
const QString kRevenue = QStringLiteral("Ricavi vendite");

using testsupport::Child;

// Reads the single parameters record under key "1" from the "param" file in G.DataPath. If the
// file does not open, a default ParametersRecord comes back. The tests use stored().lookupRowLimit
// still being 0 as evidence that "OK" stored nothing, because a save writes back the 50 shown on
// loading.
ParametersRecord stored() {
    ParametersRecord r;
    vmx::Handle h = 0;
    if (vmx::VmxOpen(G.DataPath + QStringLiteral("param"), 0, 3, h, QString()) != vmx::Ok) return r;
    QString found, key;
    vmx::VmxGet(h, 0, vmx::Find, QStringLiteral("1"), found, key, r);
    vmx::VmxClose(h);
    return r;
}

// Writes under key "1", the same key stored() reads. The result of the open call is not checked
// here.
void store(const ParametersRecord& r) {
    vmx::Handle h = 0;
    vmx::VmxOpen(G.DataPath + QStringLiteral("param"), 0, 3, h, QString());
    vmx::VmxPut(h, QStringLiteral("1"), r, vmx::Store);
    vmx::VmxClose(h);
}

void click(QWidget* w, const char* name) { QTest::mouseClick(Child<QPushButton>(w, name), Qt::LeftButton); }

// An option button is chosen by a click on its circle.
void choose(QWidget* w, const char* name) {
    auto* o = Child<QRadioButton>(w, name);
    // The click point is 6 pixels from the left edge at half the height.
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
}

}  // namespace

// There is no init slot here: each test that needs the company data calls install() itself.
// cleanup() resets the colour chooser, the main-window hook and the program folder, so nothing set
// by one test reaches the next.
class PargesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    // A temporary folder per test, standing as this workstation's program folder. `rr` is read and
    // written there, and the folder is deleted when it is reset.
    std::unique_ptr<QTemporaryDir> programFolder;
    // Holds the texts of messages that arrived with no queued answer. It is filled only after
    // install(), and cleanup() fails the test when it is not empty.
    QStringList unexpected;

    // Company AB 2024 with its revenue account; a record as a bookkeeper
    // left it; this workstation's program folder of its own.
    void install() {
        data = std::make_unique<testsupport::TestData>(true);
        unexpected.clear();
        data->responder.onUnexpected = [this](const testsupport::RecordedMessage& m) { unexpected << m.text; };
        // The program folder is set before any window opens, so the window reads and writes `rr`
        // in the temporary folder.
        programFolder = std::make_unique<QTemporaryDir>();
        company::setProgramFolder(programFolder->path());
        // Two accounts are stored: a revenue account of kind "cc" under 00051, and a customer of
        // kind "c" under 00052. revenueAccountIsCheckedByName uses the customer to show that a
        // name of another kind is refused.
        AccountRecord revenue;
        revenue.accountName = kRevenue;
        revenue.accountKind = QStringLiteral("cc");
        vmx::VmxPut(G.pc.handle, QStringLiteral("00051"), revenue, vmx::Store);
        AccountRecord customer;
        customer.accountName = QStringLiteral("Bianchi Mario");
        customer.accountKind = QStringLiteral("c");
        vmx::VmxPut(G.pc.handle, QStringLiteral("00052"), customer, vmx::Store);
        vmx::VmxFlush(G.pc.handle);

        // Several values are chosen to show a conversion on loading or saving. lookupRowLimit 0 is
        // shown as 50. Payment types fill slots 0 and 2 with slot 1 empty. priceDecimals 7 is
        // stored back as 2. minimumVatDebt 25.82 is shown with a comma.
        ParametersRecord r;
        r.parametersSaved = 1;
        r.showToolBar = 1;
        r.showStatusBar = 1;
        r.backgroundPictureOn = 1;
        r.printFontName = QStringLiteral("Courier New");
        r.printFontSize = 10;
        r.linesPerPage = 60;
        r.leftMarginMm = 10;
        r.topMarginMm = 12;
        r.previewZoom = QStringLiteral("75");
        r.lookupRowLimit = 0;
        r.backupReminderDays = 5;
        r.priceDecimals = 7;
        r.notesKind = 2;
        r.imageFormat = 1;
        r.documentImageMode = 12;
        // Read as bytes from the low end: 0x40 red, 0x80 green, 0xc0 blue. This is the
        // QColor(0x40, 0x80, 0xc0) that the load test expects on Label22.
        r.backgroundColour = 0x00c08040;
        r.minimumVatDebt = 25.82;
        r.withholdingTaxRate = 20;
        r.revenueAccountName = kRevenue;
        r.documentPaymentTypes[0] = QStringLiteral("Contanti");
        r.documentPaymentTypes[2] = QStringLiteral("Bonifico 30 gg");
        r.revisionStockSwitch = 1;
        r.warnArticleMissing = 1;
        store(r);
        // The globals mirror the stored record. Tests that change the record in a way the window
        // reads from the globals change both.
        G.param.rb = r;
    }

    QByteArray rr() const {
        QFile f(programFolder->path() + QStringLiteral("/rr"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    void writeRr(const QByteArray& content) const {
        QFile f(programFolder->path() + QStringLiteral("/rr"));
        // Truncates first, so the file holds exactly the bytes given, including the "\r\n" ending
        // that the tests pass.
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(content);
    }

    QWidget* openWindow() {
        QWidget* w = windows::open(QStringLiteral("Parges"));
        if (!w) qFatal("Parges did not open");
        return w;
    }

private slots:
    // Qt Test runs this after each test function. The hooks are set back to nullptr before the
    // data goes, and the temporary folder is removed last together with `rr`.
    void cleanup() {
        windows::unloadAll();
        company::setColourChooser(nullptr);
        company::setMainWindowParametersHook(nullptr);
        company::setProgramFolder(QString());
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
        data.reset();
        programFolder.reset();
    }

    // Needs no data: registration happens when the program starts.
    void registeredModelessUnderItsName() {
        QVERIFY(windows::isRegistered(QStringLiteral("Parges")));
        QCOMPARE(windows::registeredModality(QStringLiteral("Parges")), windows::Modality::Modeless);
    }

    // Uses its own TestData and the main frame instead of install(), because the window is opened
    // from menu item "v5" and then from tool-bar button 7. Its unexpected messages are checked on
    // the frame rather than through the `unexpected` list.
    void opensFromTheMenuAndTheToolBar() {
        testsupport::TestData d(true);
        testsupport::FrameAdapter frame(d);
        AccountRecord revenue;
        revenue.accountName = kRevenue;
        revenue.accountKind = QStringLiteral("cc");
        vmx::VmxPut(G.pc.handle, QStringLiteral("00051"), revenue, vmx::Store);
        ParametersRecord r;
        r.revenueAccountName = kRevenue;
        r.showStatusBar = 1;
        r.showToolBar = 1;
        store(r);
        QVERIFY(frame.start());
        // The frame's own program folder is used, set only after start() has created it.
        company::setProgramFolder(frame.programFolder());
        QVERIFY(frame.trigger(QStringLiteral("v5")));
        QCOMPARE(frame.openWindows(), QStringList{QStringLiteral("Parges")});
        QVERIFY(frame.control("Parges", "TabPro1"));
        // "OK" hides the status panel and the tool bar of the main window at once.
        QWidget* w = frame.window(QStringLiteral("Parges"));
        // Clearing these two checks and pressing "OK" closes the window, hides XPPanel3 and
        // Picture5 on the main window, and stores showStatusBar as 0.
        Child<QCheckBox>(w, "Check11")->setChecked(false);
        Child<QCheckBox>(w, "Check10")->setChecked(false);
        click(w, "command1");
        QVERIFY(frame.openWindows().isEmpty());
        QVERIFY(!frame.main()->XPPanel3->isVisible());
        QVERIFY(!frame.main()->Picture5->isVisible());
        QCOMPARE(stored().showStatusBar, 0);
        // The window was unloaded by "OK", so the tool-bar button opens it anew.
        QVERIFY(frame.clickButton(7));
        QCOMPARE(frame.openWindows(), QStringList{QStringLiteral("Parges")});
        QVERIFY(frame.unexpectedMessages().isEmpty());
    }

    // install() stored lookupRowLimit 0. The window shows it as "50" and also puts 50 into
    // G.param.rb. Other fields show the record as stored: backupReminderDays 5, margins 10 and 12,
    // zoom "75", and the amount 25.82 as "25,82".
    void loadShowsTheStoredRecord() {
        install();
        QWidget* w = openWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Parametri gestione"));
        auto* tabs = Child<QTabWidget>(w, "TabPro1");
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i) titles << tabs->tabText(i);
        QCOMPARE(titles, (QStringList{"Ambiente", "Stampante", "Contabile", "Rete", "Documenti", "Immagine", "Excel"}));
        QVERIFY(Child<QCheckBox>(w, "Check10")->isChecked());
        QVERIFY(Child<QCheckBox>(w, "Check11")->isChecked());
        QVERIFY(!Child<QCheckBox>(w, "Check12")->isChecked());
        QVERIFY(Child<QCheckBox>(w, "Check21")->isChecked());
        QCOMPARE(Child<QLineEdit>(w, "text100")->text(), QStringLiteral("50"));
        QCOMPARE(G.param.rb.lookupRowLimit, 50);
        QCOMPARE(Child<QLineEdit>(w, "text800")->text(), QStringLiteral("5"));
        QVERIFY(Child<QRadioButton>(w, "Option4")->isChecked());
        QCOMPARE(Child<QComboBox>(w, "Combo77")->currentText(), QStringLiteral("Courier New"));
        QCOMPARE(Child<QComboBox>(w, "Combo77")->count(), 2);
        QCOMPARE(Child<QLineEdit>(w, "text50")->text(), QStringLiteral("10"));
        QCOMPARE(Child<QLineEdit>(w, "text51")->text(), QStringLiteral("60"));
        QCOMPARE(Child<QLineEdit>(w, "text801")->text(), QStringLiteral("10"));
        QCOMPARE(Child<QLineEdit>(w, "text802")->text(), QStringLiteral("12"));
        QCOMPARE(Child<QComboBox>(w, "Combo5")->currentText(), QStringLiteral("75"));
        QCOMPARE(Child<QComboBox>(w, "Combo5")->count(), 12);
        QVERIFY(Child<QRadioButton>(w, "Option10")->isChecked());
        QCOMPARE(Child<QLineEdit>(w, "text1")->text(), QStringLiteral("25,82"));
        QCOMPARE(Child<QLineEdit>(w, "Text30")->text(), kRevenue);
        // Slots 0 and 2 hold types and slot 1 is empty, so the list shows two entries, the second
        // being "Bonifico 30 gg".
        QCOMPARE(Child<QListWidget>(w, "List2")->count(), 2);
        QCOMPARE(Child<QListWidget>(w, "List2")->item(1)->text(), QStringLiteral("Bonifico 30 gg"));
        QCOMPARE(Child<QComboBox>(w, "Combo7")->currentText(), QStringLiteral("2"));
        QCOMPARE(Child<QLineEdit>(w, "TEXT901")->text(), QStringLiteral("20"));
        QVERIFY(!Child<QCheckBox>(w, "Check17")->isChecked());
        QVERIFY(Child<QCheckBox>(w, "Check18")->isChecked());
        QVERIFY(Child<QCheckBox>(w, "Check19")->isChecked());
        QVERIFY(Child<QRadioButton>(w, "Option7")->isChecked());
        QCOMPARE(Child<QLabel>(w, "Label22")->palette().color(QPalette::Window), QColor(0x40, 0x80, 0xc0));
        // No `rr`: one workstation.
        QVERIFY(Child<QRadioButton>(w, "Option1")->isChecked());
        QVERIFY(Child<QLabel>(w, "Label29")->text().isEmpty());
        QVERIFY(!Child<QPushButton>(w, "Command9")->isEnabled());
        QVERIFY(!Child<QLabel>(w, "Label28")->isEnabled());

        // Looked at as the operator sees it, tab by tab.
        w->show();
        // One screenshot per tab, with the tab index in the file name. The seven tabs give
        // parges-0.png to parges-6.png.
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QVERIFY(w->grab().save(testsupport::ShotFile(QStringLiteral("parges-%1.png").arg(i))));
        }
    }

    // The first line of `rr` chooses the mode. "mono" or an empty line means one workstation, with
    // the label empty. A folder means network mode, and the label then shows that folder joined to
    // the last path segment of this program's own file. A separator is added when it is missing,
    // so "/srv/tavro" is shown as "/srv/tavro/<program file name>".
    void rrLineChoosesTheNetworkMode_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("network");
        QTest::addColumn<QString>("shown");
        QTest::newRow("mono") << QByteArray("mono\r\n") << false << QString();
        QTest::newRow("empty") << QByteArray("\r\n") << false << QString();
        // This program's own file in the server folder.
        QTest::newRow("server") << QByteArray("/srv/tavro/\r\n") << true
                                << QStringLiteral("/srv/tavro/") + QCoreApplication::applicationFilePath().section(u'/', -1);
        QTest::newRow("server, no final separator")
            << QByteArray("/srv/tavro\r\n") << true
            << QStringLiteral("/srv/tavro/") + QCoreApplication::applicationFilePath().section(u'/', -1);
    }
    // The content is written after install() and before the window opens, so the window reads it
    // on loading. Choosing the other option button enables or disables Command9 to match.
    void rrLineChoosesTheNetworkMode() {
        QFETCH(QByteArray, content);
        QFETCH(bool, network);
        QFETCH(QString, shown);
        install();
        writeRr(content);
        QWidget* w = openWindow();
        QCOMPARE(Child<QRadioButton>(w, "Option2")->isChecked(), network);
        QCOMPARE(Child<QRadioButton>(w, "Option1")->isChecked(), !network);
        QCOMPARE(Child<QLabel>(w, "Label29")->text(), shown);
        QCOMPARE(Child<QPushButton>(w, "Command9")->isEnabled(), network);
        // Choosing the other mode turns the path on or off.
        choose(w, network ? "Option1" : "Option2");
        QCOMPARE(Child<QPushButton>(w, "Command9")->isEnabled(), !network);
    }

    // Empty entries are stored as their defaults. The font combo with no selection keeps "Courier
    // New". text50, text51, text100 and text800, emptied, store 9, 65, 10 and 1. priceDecimals 7
    // comes back as 2.
    void okStoresTheDefaultsOfEmptyEntriesAndWritesMono() {
        install();
        QWidget* w = openWindow();
        Child<QComboBox>(w, "Combo77")->setCurrentIndex(-1);
        for (const char* name : {"text50", "text51", "text100", "text800"}) Child<QLineEdit>(w, name)->clear();
        Child<QCheckBox>(w, "Check17")->setChecked(false);
        Child<QCheckBox>(w, "Check18")->setChecked(false);  // the confirmation alone
        choose(w, "Option6");
        QVERIFY(Child<QRadioButton>(w, "Option6")->isChecked());
        QVERIFY(!Child<QRadioButton>(w, "Option5")->isChecked());
        // keyClicks appends to the "10" already shown, so text801 becomes "105". That gives
        // leftMarginMm 105 and G.LeftMarginText "105mm".
        QTest::keyClicks(Child<QLineEdit>(w, "text801"), QStringLiteral("5"));
        // The QPointer turns null once the window object is deleted. QTRY_VERIFY keeps the event
        // loop running until that happens.
        QPointer<QWidget> window = w;
        click(w, "command1");
        QTRY_VERIFY(window.isNull());  // stored: the window is unloaded

        const ParametersRecord r = stored();
        QCOMPARE(r.printFontName, QStringLiteral("Courier New"));
        QCOMPARE(r.printFontSize, qint16(9));
        QCOMPARE(r.linesPerPage, qint16(65));
        QCOMPARE(r.lookupRowLimit, qint16(10));
        QCOMPARE(r.backupReminderDays, qint16(1));
        QCOMPARE(r.documentImageMode, 0.0);
        QCOMPARE(r.windowBackgroundStyle, 1.0);
        QCOMPARE(r.leftMarginMm, qint16(105));
        QCOMPARE(r.priceDecimals, qint16(2));
        QCOMPARE(r.minimumVatDebt, 25.82);
        QCOMPARE(r.withholdingTaxRate, 20.0);
        QCOMPARE(r.backgroundColour, qint32(0x00c08040));
        // The empty slot 1 is squeezed out when saving, so the type that was in slot 2 is now in
        // slot 1.
        QCOMPARE(r.documentPaymentTypes[1], QStringLiteral("Bonifico 30 gg"));
        QCOMPARE(r.warnArticleMissing, qint16(0));
        QCOMPARE(r.revisionStockSwitch, qint16(1));
        QCOMPARE(G.PrinterFontName, QStringLiteral("Courier New"));
        QCOMPARE(G.PrintLinesPerPage, qint16(65));
        QCOMPARE(G.LeftMarginText, QStringLiteral("105mm"));
        // "OK" turns the revenue account's name into its key, 00051.
        QCOMPARE(G.InvoiceRevenueAccount, QStringLiteral("00051"));
        // No `rr` existed and Option1 was left chosen, so "OK" writes "mono" with a CRLF ending.
        QCOMPARE(rr(), QByteArray("mono\r\n"));
    }

    // Network mode with no path is refused with a message: lookupRowLimit is still 0 and no `rr`
    // is written. Once the file dialog's queued answer has filled Label29, "OK" writes only the
    // folder part, with its final separator and CRLF.
    void networkPathFromTheFileDialog() {
        install();
        QWidget* w = openWindow();
        choose(w, "Option2");
        // Without the program's path the choice is refused.
        data->responder.answer(1);
        click(w, "command1");
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Non è stato inserito il percorso di rete")});
        QCOMPARE(stored().lookupRowLimit, qint16(0));
        QCOMPARE(rr(), QByteArray("<none>"));
        const QString onServer = QStringLiteral("/mnt/server/tavro/") + company::ProgramFileName();
        // The next file dialog takes this answer, so Command9 needs no real dialog.
        data->platform.fileAnswers.push_back(onServer);
        click(w, "Command9");
        QCOMPARE(Child<QLabel>(w, "Label29")->text(), onServer);
        click(w, "command1");
        QCOMPARE(rr(), QByteArray("/mnt/server/tavro/\r\n"));
    }

    // An empty description is refused. Text entered is trimmed before it is added, so "  Ri.Ba. 60
    // gg  " becomes "Ri.Ba. 60 gg", and the field is cleared after a successful add. Once the list
    // reaches company::kPaymentTypeSlots, an add gives a message and leaves both the list and the
    // typed text as they were.
    void paymentTypesAreAddedUpToTheTableSize() {
        install();
        QWidget* w = openWindow();
        auto* list = Child<QListWidget>(w, "List2");
        auto* text16 = Child<QLineEdit>(w, "Text16");
        data->responder.answer(1);
        click(w, "command6");
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Non è stata inserita la descrizione")});
        QCOMPARE(list->count(), 2);
        text16->setText(QStringLiteral("  Ri.Ba. 60 gg  "));
        click(w, "command6");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(2)->text(), QStringLiteral("Ri.Ba. 60 gg"));
        QVERIFY(text16->text().isEmpty());
        // Each new entry is named after the count before it is added, giving "Tipo 3" up to "Tipo
        // 50": 3 + 48 = 51 entries.
        while (list->count() < company::kPaymentTypeSlots) {
            text16->setText(QStringLiteral("Tipo %1").arg(list->count()));
            click(w, "command6");
        }
        // Clears the earlier messages so that texts() holds only the one for the entry past the
        // limit.
        data->responder.clear();
        data->responder.answer(1);
        text16->setText(QStringLiteral("Uno di troppo"));
        click(w, "command6");
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Non si possono inserire più di 51 tipi di pagamento")});
        QCOMPARE(list->count(), company::kPaymentTypeSlots);
        QCOMPARE(text16->text(), QStringLiteral("Uno di troppo"));
        // "Elimina" takes the selected entry away, and nothing without one.
        list->clearSelection();
        click(w, "command7");
        QCOMPARE(list->count(), company::kPaymentTypeSlots);
        list->setCurrentRow(0);
        click(w, "command7");
        QCOMPARE(list->count(), company::kPaymentTypeSlots - 1);
        // With "Contanti" removed, the remaining 50 entries are stored in list order into slots 0
        // to 49. That puts "Bonifico 30 gg" first and "Tipo 50" last, with slot 50 left empty.
        click(w, "command1");
        const ParametersRecord r = stored();
        QCOMPARE(r.documentPaymentTypes[0], QStringLiteral("Bonifico 30 gg"));
        QCOMPARE(r.documentPaymentTypes[49], QStringLiteral("Tipo 50"));
        QVERIFY(r.documentPaymentTypes[50].isEmpty());
    }

    // The name in Text30 must find an account of the revenue kind. A customer's name gives only a
    // beep, with no message and nothing stored. An unknown name gives a message, stores nothing
    // and leaves the window open. The right name is then stored.
    void revenueAccountIsCheckedByName() {
        install();
        QWidget* w = openWindow();
        auto* text30 = Child<QLineEdit>(w, "Text30");
        // A customer is not a revenue account: beep, the focus back, no message.
        text30->setText(QStringLiteral("Bianchi Mario"));
        const int beeps = data->platform.beeps;
        click(w, "command1");
        QVERIFY(data->platform.beeps > beeps);
        QVERIFY(data->responder.messages().empty());
        QCOMPARE(stored().lookupRowLimit, qint16(0));
        // A name that finds no account: the save says so and stores nothing.
        text30->setText(QStringLiteral("Ricavi"));
        data->responder.answer(1);
        click(w, "command1");
        QCOMPARE(data->responder.texts(),
                 QStringList{QStringLiteral("Non risulta registrato il conto al quale imputare i ricavi dall'emissione fatture")});
        QCOMPARE(stored().lookupRowLimit, qint16(0));
        QVERIFY(windows::find(QStringLiteral("Parges")));
        text30->setText(kRevenue);
        click(w, "command1");
        QCOMPARE(stored().revenueAccountName, kRevenue);
    }

    // A stored name that matches no account is reported as soon as the window opens, and Text30
    // still shows that name.
    void missingRevenueAccountIsToldOnOpening() {
        install();
        ParametersRecord r = stored();
        r.revenueAccountName = QStringLiteral("Conto sparito");
        store(r);
        data->responder.answer(1);
        QWidget* w = openWindow();
        QCOMPARE(data->responder.texts(),
                 QStringList{QStringLiteral("Non risulta registrato il conto al quale imputare i ricavi dall'emissione fatture")});
        QCOMPARE(Child<QLineEdit>(w, "Text30")->text(), QStringLiteral("Conto sparito"));
    }

    // The chooser hook stands in for the colour dialog: it writes the colour and returns true.
    // 0x000000ff has its low byte set, read as red 255, in the same byte order used on loading.
    // "Annulla" then closes the window without touching the record or `rr`.
    void colourAndCancel() {
        install();
        QWidget* w = openWindow();
        company::setColourChooser([](qint32& c) {
            c = 0x000000ff;  // red
            return true;
        });
        click(w, "command8");
        QCOMPARE(Child<QLabel>(w, "Label22")->palette().color(QPalette::Window), QColor(255, 0, 0));
        // "&Annulla" stores nothing.
        QPointer<QWidget> window = w;
        click(w, "Command2");
        QTRY_VERIFY(window.isNull());
        QCOMPARE(stored().backgroundColour, qint32(0x00c08040));
        QCOMPARE(rr(), QByteArray("<none>"));
    }

    // windowBackgroundStyle 2 is set in both the stored record and G.param.rb before the window
    // opens. The test then checks the tab page colour, the controls' colour and the chosen option,
    // and saves screenshots of the first tab and of tab 4.
    void windowStyleColoursTheTabsAndControls() {
        install();
        ParametersRecord r = stored();
        r.windowBackgroundStyle = 2;
        store(r);
        G.param.rb.windowBackgroundStyle = 2;
        QWidget* w = openWindow();
        auto* tabs = Child<QTabWidget>(w, "TabPro1");
        QCOMPARE(tabs->widget(0)->palette().color(QPalette::Window), QColor(195, 229, 247));
        QCOMPARE(Child<QCheckBox>(w, "Check10")->palette().color(QPalette::Window), QColor(189, 211, 255));
        QCOMPARE(Child<QRadioButton>(w, "Option19")->palette().color(QPalette::Window), QColor(189, 211, 255));
        QVERIFY(Child<QRadioButton>(w, "Option19")->isChecked());
        w->show();
        QVERIFY(w->grab().save(testsupport::ShotFile(QStringLiteral("parges-style2.png"))));
        tabs->setCurrentIndex(4);
        QVERIFY(w->grab().save(testsupport::ShotFile(QStringLiteral("parges-style2-doc.png"))));
    }

    void folderChooserGivesTheImageFolder() {
        install();
        // SCANN2 is registered as a plain modal QDialog. The hook puts `answer` into
        // G.SelectedFolder before closing it, and Command11 copies G.SelectedFolder into TEXT700.
        windows::registerWindow(QStringLiteral("SCANN2"), [] { return new QDialog; }, windows::Modality::Modal);
        QString answer = QStringLiteral("/dati/immagini/");
        // `answer` is captured by reference, so clearing it below changes what the second click
        // hands back.
        windows::setModalShownHook([&answer](const QString& name, QWidget* w) {
            if (name == QLatin1String("SCANN2")) G.SelectedFolder = answer;
            w->close();
        });
        QWidget* w = openWindow();
        click(w, "Command11");
        QCOMPARE(Child<QLineEdit>(w, "TEXT700")->text(), QStringLiteral("/dati/immagini/"));
        // Cancelled: the chooser hands back nothing, and the field takes it.
        answer.clear();
        click(w, "Command11");
        QVERIFY(Child<QLineEdit>(w, "TEXT700")->text().isEmpty());
        windows::setModalShownHook(nullptr);
        // The hook and the SCANN2 registration are removed here, since the registry outlives this
        // test.
        windows::unregisterWindow(QStringLiteral("SCANN2"));
    }

    // What the amount and the rate fields take, as "OK" reads them: a text
    // the field accepts but no number is refused with a message and the
    // focus on the field; nothing is stored then.
    void amountAndRateAreReadOrRefused_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: stored
        QTest::addColumn<double>("value");
        const QString amount = QStringLiteral("L'importo minimo iva a debito non è valido");
        const QString rate = QStringLiteral("L'aliquota della ritenuta d'acconto non è valida");
        // Examples from these rows: amounts treat a point as a thousands separator, so "1.234,56"
        // is read as 1234.56. The rate accepts either sign, so "20.000" and "20,000" both give 20
        // and "4.5" gives 4.5. "1.2.3", "12,3." and a lone "." are refused. An empty amount is
        // stored as 0.
        QTest::newRow("amount 1.2.3") << "text1" << "1.2.3" << amount << 0.0;
        QTest::newRow("amount 12,3.") << "text1" << "12,3." << amount << 0.0;
        QTest::newRow("amount 1.234,56") << "text1" << "1.234,56" << QString() << 1234.56;
        QTest::newRow("amount 51,65") << "text1" << "51,65" << QString() << 51.65;
        QTest::newRow("amount empty") << "text1" << "" << QString() << 0.0;
        QTest::newRow("rate 20.000") << "TEXT901" << "20.000" << QString() << 20.0;
        QTest::newRow("rate 20,000") << "TEXT901" << "20,000" << QString() << 20.0;
        QTest::newRow("rate 4.5") << "TEXT901" << "4.5" << QString() << 4.5;
        QTest::newRow("rate 23") << "TEXT901" << "23" << QString() << 23.0;
        QTest::newRow("rate point alone") << "TEXT901" << "." << rate << 0.0;
    }

    // The window is shown and made active so that QApplication::focusWidget() can confirm that the
    // focus went back to the refused field. An answer is queued only when a message is expected;
    // any other message would be recorded as unexpected and fail the test in cleanup().
    void amountAndRateAreReadOrRefused() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(double, value);
        install();
        QWidget* w = openWindow();
        w->show();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* edit = Child<QLineEdit>(w, qPrintable(field));
        edit->setText(typed);
        QCOMPARE(edit->text(), typed);  // the field takes it
        QPointer<QWidget> window = w;
        if (!message.isEmpty()) data->responder.answer(1);
        click(w, "command1");
        // The record is read in both cases. After a refusal it must still hold the values that
        // install() stored.
        const ParametersRecord r = stored();
        if (!message.isEmpty()) {
            QCOMPARE(data->responder.texts(), QStringList{message});
            QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Errore"));
            QVERIFY(window);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
            QCOMPARE(r.minimumVatDebt, 25.82);  // nothing stored
            QCOMPARE(r.withholdingTaxRate, 20.0);
            return;
        }
        QTRY_VERIFY(window.isNull());
        QVERIFY(data->responder.messages().empty());
        QCOMPARE(field == QLatin1String("text1") ? r.minimumVatDebt : r.withholdingTaxRate, value);
    }

    // "Courier New" appears in every offered list, added when it is missing and never twice. A
    // stored fixed-pitch family such as "Courier" is added too. A proportional stored family such
    // as "Times New Roman" is left out, and the combo then shows no current text. In these rows
    // the offered list is in alphabetical order.
    void printFontListOffersFixedPitchTwins_data() {
        QTest::addColumn<QStringList>("machine");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("current");
        const QString arial = QStringLiteral("Arial"), mono = QStringLiteral("Liberation Mono"),
                      courierNew = QStringLiteral("Courier New"), courier = QStringLiteral("Courier");
        QTest::newRow("Courier New under its twin") << QStringList{arial, mono} << courierNew
                                                    << QStringList{arial, courierNew, mono} << courierNew;
        QTest::newRow("another fixed family") << QStringList{arial, mono} << courier
                                              << QStringList{arial, courier, courierNew, mono} << courier;
        QTest::newRow("a proportional family is not offered")
            << QStringList{arial, mono} << QStringLiteral("Times New Roman") << QStringList{arial, courierNew, mono}
            << QString();
        QTest::newRow("already there") << QStringList{arial, courierNew} << courierNew << QStringList{arial, courierNew}
                                       << courierNew;
    }

    // The font list is set before the window opens. The stored font starts from G.param.rb with
    // only its font name changed, so the other fields stay valid.
    void printFontListOffersFixedPitchTwins() {
        QFETCH(QStringList, machine);
        QFETCH(QString, stored);
        QFETCH(QStringList, offered);
        QFETCH(QString, current);
        install();
        data->platform.fonts = machine;
        ParametersRecord r = G.param.rb;
        r.printFontName = stored;
        store(r);
        QWidget* w = openWindow();
        auto* combo = Child<QComboBox>(w, "Combo77");
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        QCOMPARE(items, offered);
        QCOMPARE(combo->currentText(), current);
    }

    // The machine's own check: a name it does not know is no fixed-pitch
    // font, whatever it falls back to.
    void machineFixedPitchCheck() {
        QVERIFY(platform::current().fontIsFixedPitch(QStringLiteral("Courier New")));
        QVERIFY(platform::current().fontIsFixedPitch(QStringLiteral("Liberation Mono")));
        QVERIFY(!platform::current().fontIsFixedPitch(QStringLiteral("Pippo Inesistente")));
        QVERIFY(!platform::current().fontIsFixedPitch(QStringLiteral("DejaVu Sans")));
        QVERIFY(!platform::current().fontIsFixedPitch(QString()));
    }

    // A period from the numeric keypad is typed as a comma, giving "4,5", which "OK" stores as
    // 4.5.
    void keypadDecimalTypesAComma() {
        install();
        QWidget* w = openWindow();
        auto* rate = Child<QLineEdit>(w, "TEXT901");
        rate->clear();
        QTest::keyClicks(rate, QStringLiteral("4"));
        QTest::keyClick(rate, Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClicks(rate, QStringLiteral("5"));
        QCOMPARE(rate->text(), QStringLiteral("4,5"));
        click(w, "command1");
        QCOMPARE(stored().withholdingTaxRate, 4.5);
    }
};

TAVRO_QTEST_MAIN(PargesTest)
#include "qtest_parges.moc"
