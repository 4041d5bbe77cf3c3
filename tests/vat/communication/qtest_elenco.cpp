// The communication window and its row windows, opened as the operator opens
// them and driven through their named controls: the taxpayer's fields, the
// collections and the row buttons, the manual tabs and windows, the saved
// work and the file.

#include "shared/Cp1252.h"
#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/records/VatCodeRecord.h"
#include "tests/support/Adapter.h"
#include "tests/support/Interruptions.h"
#include "tests/support/RealMessages.h"
#include "tests/support/Typing.h"
#include "tests/vat/communication/CommunicationKit.h"
#include "vat/communication/CommunicationFile.h"
#include "vat/communication/ELENCO.h"
#include "vat/communication/ELENCO2.h"
#include "vat/communication/ELENCO3.h"
#include "vat/communication/ELENCO4.h"
#include "vat/communication/WorkFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

// Registers the Close enum as a metatype so that QTest::addColumn and QFETCH can carry it as a
// data column; aKindClickedOverAWrongDateIsNotChosen uses it to close the real message window
// either by Enter or by a click.
Q_DECLARE_METATYPE(testsupport::RealMessages::Close)

using comm::ListId;
using testsupport::FrameAdapter;
using testsupport::TestData;

namespace {

// Types into a line edit as an operator would. Focus comes first so the field's own key handling
// runs, and selectAll makes the typed keys replace the whole content. With an empty text nothing
// is typed and the old content stays selected, which is why taxpayerFieldRules calls clear() after
// Type(..., QString()).
void Type(QLineEdit* f, const QString& text) {
    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, text);
}

// Empties the date field and puts the cursor on position 0 before typing, so the digits fill the
// mask from its first slot: "31022024" then shows as "31/02/2024". The digits are typed whether or
// not they form a real date; the field only judges them when it is left.
void TypeDate(DateField* f, const QString& digits) {
    f->setFocus();
    f->setDateText(QString());
    f->setCursorPosition(0);
    QTest::keyClicks(f, digits);
}

// A left click at the widget's centre, so a button emits clicked() as it would for the operator.
void Click(QWidget* b) { QTest::mouseClick(b, Qt::LeftButton); }

// A modal window driven by a handler: active, so that its fields are left
// as the operator leaves them, and closed when the handler ends, also on a
// failed comparison.
struct Driven {
    // A QPointer so the destructor sees null, not a dangling pointer, when the window deleted
    // itself on its own close.
    QPointer<QWidget> w;
    explicit Driven(QWidget* d) : w(d) {
        // Activating the dialog makes focus moves inside it behave as they do on screen, so fields
        // left by the handler run their leave checks.
        QApplication::setActiveWindow(d);
        // Offscreen, activation may not be reported; the tests go on either way.
        (void)QTest::qWaitForWindowActive(d);
    }
    // Runs when the handler lambda returns, including the early return a failed QCOMPARE makes, so
    // a failure never leaves a modal window open over the following steps.
    ~Driven() {
        if (w && w->isVisible()) w->close();
    }
};

using testsupport::SaveImage;

// One cell per row, in row order. Every row must have more than `column` cells; rows made by
// comm::EmptyRow or the windows are assumed to have their list's full width.
QStringList Column(const std::vector<comm::Row>& rows, int column) {
    QStringList out;
    for (const comm::Row& r : rows) out << r.cells[column];
    return out;
}

}  // namespace

// Each test gets fresh data and a freshly started frame from init(), and cleanup() unloads every
// window and fails the test if the program showed any message no test step asked for.
class ElencoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    // The adapter opens menu commands, finds windows and their controls by name, and lets a test
    // take over a modal window through onModal before it is shown.
    std::unique_ptr<FrameAdapter> frame;

    // A missing control stops the whole run with qFatal rather than letting a later call
    // dereference null; a renamed control in a window therefore shows up here by its window and
    // name.
    template <class T> T* control(const QString& window, const QString& name) {
        T* c = frame->control<T>(window, name);
        if (!c) qFatal("%s has no %s", qPrintable(window), qPrintable(name));
        return c;
    }
    // Shorthand for controls of the main communication window, the only window most steps touch.
    template <class T> T* ctl(const QString& name) { return control<T>(QStringLiteral("ELENCO"), name); }
    // Opens the window through the menu command "e12". processEvents lets the window finish
    // showing before its controls are looked up. Null comes back when the command cannot be
    // triggered or the window found is not an ELENCO.
    ELENCO* open() {
        if (!frame->trigger(QStringLiteral("e12"))) return nullptr;
        QApplication::processEvents();
        return qobject_cast<ELENCO*>(frame->window(QStringLiteral("ELENCO")));
    }
    // Clears any earlier selection, then selects whole rows by index. An empty list leaves the
    // view with no selection, which the row buttons are tested against.
    void select(ListId list, std::initializer_list<int> rows) {
        QTableView* v = elenco()->view(list);
        v->clearSelection();
        for (int r : rows)
            v->selectionModel()->select(v->model()->index(r, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Looked up afresh each call, so after the window is closed it returns null rather than a
    // stale pointer.
    ELENCO* elenco() { return qobject_cast<ELENCO*>(frame->window(QStringLiteral("ELENCO"))); }
    // The taxpayer `t` saved as the year's work, then the window opened and
    // the work loaded by "Apri": what the fields show was never typed.
    ELENCO* openSavedWork(const comm::TaxpayerData& t) {
        comm::Communication c;
        c.taxpayer = t;
        // The work is saved under the current fiscal year whatever `t` holds, so "Apri" of the
        // opened window finds it.
        c.taxpayer.year = G.FiscalYear;
        // An answer is queued before saving and the record is cleared once the window is open, so
        // nothing said while saving and opening counts toward a test's message checks.
        data->responder.answer(1);
        // A failed save returns null; every caller then fails at its QVERIFY(w).
        if (!comm::SaveCommWorkFile(c, G.DataPath, G.FiscalYear, G.CompanyCode)) return nullptr;
        ELENCO* w = open();
        if (!w) return nullptr;
        data->responder.clear();
        // The same answer that preparesSavesReopensAndWritesTheFile gives to "Apri" (command51):
        // it lets the saved work replace what the window holds.
        data->responder.answer(6);
        Click(ctl<QPushButton>(QStringLiteral("command51")));
        // The loading must be over before the record is cleared, otherwise a late message would
        // show up in the test's own checks.
        testsupport::Settle();
        data->responder.clear();
        return w;
    }
    // A legal person whose fiscal code equals its VAT number; the written file takes its name from
    // the fiscal code, giving "01234567890-2024.spe".
    static comm::TaxpayerData company() {
        comm::TaxpayerData t;
        t.fiscalCode = t.vatNumber = QStringLiteral("01234567890");
        t.companyName = QStringLiteral("Rossi srl");
        t.officeTown = QStringLiteral("Roma");
        t.officeProvince = QStringLiteral("RM");
        return t;
    }
    // A natural person with every field of that group filled and a valid date of birth; tests
    // replace the date with a wrong one to see where it is checked. No company name is set, so
    // generating the file from it as a legal person stops at the missing denomination.
    static comm::TaxpayerData person() {
        comm::TaxpayerData t;
        t.legalPerson = false;
        t.fiscalCode = QStringLiteral("RSSMRA70D31H501X");
        t.vatNumber = QStringLiteral("01234567890");
        t.surname = QStringLiteral("Rossi");
        t.firstName = QStringLiteral("Mario");
        t.birthDate = QStringLiteral("01/04/1970");
        t.birthTown = QStringLiteral("Roma");
        t.birthProvince = QStringLiteral("RM");
        return t;
    }
    // The names of the files in the communication's output folder; empty means "Generazione file"
    // wrote nothing.
    QStringList writtenFiles() const {
        return QDir(G.DataPath + QStringLiteral("Spesometro")).entryList(QDir::Files);
    }

private slots:
    // Registered once for the whole run, before any test opens a window, so the frame can create
    // the main window and its three manual-entry windows by class.
    void initTestCase() {
        windows::registerWindowClass<ELENCO>();
        windows::registerWindowClass<ELENCO2>();
        windows::registerWindowClass<ELENCO3>();
        windows::registerWindowClass<ELENCO4>();
    }

    // Fresh data per test, then the chart and the VAT code table filled before any window reads
    // them.
    void init() {
        data = std::make_unique<TestData>(true);
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        // With the fiscal year 2024 the mask becomes "__/__/2024".
        G.DateMaskWithYear = QStringLiteral("__/__/") + G.FiscalYear;
        // Four parties: 00061 and 00064 are customers with a VAT number, 00062 is of kind "f" with
        // a VAT number, and 00063 has only a fiscal code. The collection and manual-window tests
        // depend on exactly these differences.
        commtest::PutParty(QStringLiteral("00061"), QStringLiteral("Bianchi & C. spa"), QStringLiteral("11111111111"),
                           QString());
        commtest::PutParty(QStringLiteral("00062"), QStringLiteral("Verdi srl"), QStringLiteral("22222222222"),
                           QString(), QStringLiteral("f"));
        commtest::PutParty(QStringLiteral("00063"), QStringLiteral("Neri Mario"), QString(),
                           QStringLiteral("NRIMRA70A01H199Z"));
        commtest::PutParty(QStringLiteral("00064"), QStringLiteral("Gialli snc"), QStringLiteral("44444444444"),
                           QString());
        // Flushed so that windows opened afterwards read the parties from the archive.
        vmx::VmxFlush(G.pc.handle);
        // VAT codes "22" in slot 01 and "N8" in slot 03, both at rate 22. "N8" is the code chosen
        // as an exclusion in collectsAndChangesTheRowsOfResidents.
        for (const auto& [slot, code] : {std::pair{"01", "22"}, std::pair{"03", "N8"}}) {
            VatCodeRecord v;
            v.vatCode = QLatin1String(code);
            v.vatRate = 22;
            vmx::VmxPut(G.civa.handle, QLatin1String(slot), v, vmx::Store);
        }
        // Flushed for the same reason as the chart: the exclusion boxes list the codes read when
        // the window opens.
        vmx::VmxFlush(G.civa.handle);
    }

    // Windows are unloaded first so no handler or message still runs while the adapter is
    // destroyed.
    void cleanup() {
        windows::unloadAll();
        // Torn down before the verdict, so that a failed test leaves nothing
        // open for the next one to trip over.
        const QStringList unexpected = frame->unexpectedMessages();
        // The unexpected messages are gathered before the adapter goes, since they are kept by it.
        frame.reset();
        data.reset();
        // The verdict comes last: QVERIFY2 returns from cleanup on failure, and by then the frame
        // and data are already released.
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
    }

    void opensWithItsTabsListsAndCodes() {
        ELENCO* w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Comunicazione Operazioni IVA Spesometro"));
        auto* tabs = ctl<QTabWidget>(QStringLiteral("TabPro1"));
        // Ten tabs; index 4 is the no-VAT list and index 9, the guide, is the one shown first.
        QCOMPARE(tabs->count(), 10);
        QCOMPARE(tabs->tabText(4), QStringLiteral("Residenti senza P.IVA  (vendite)"));
        QCOMPARE(tabs->tabText(9), QStringLiteral("Guida"));
        QCOMPARE(tabs->currentIndex(), 9);
        // At open the taxpayer is a legal person: its denomination (text3) is enabled and the
        // natural person's surname (text500) is not.
        QVERIFY(ctl<QRadioButton>(QStringLiteral("Option1"))->isChecked());
        QVERIFY(!ctl<QLineEdit>(QStringLiteral("text500"))->isEnabled());
        QVERIFY(ctl<QLineEdit>(QStringLiteral("text3"))->isEnabled());
        QCOMPARE(ctl<QComboBox>(QStringLiteral("Combo500"))->currentText(), QStringLiteral("M"));
        // Combo2 starts with nothing chosen, while the other three boxes show their first or
        // preset entry.
        QCOMPARE(ctl<QComboBox>(QStringLiteral("Combo2"))->currentIndex(), -1);
        QCOMPARE(ctl<QComboBox>(QStringLiteral("Combo601"))->currentText(), QStringLiteral("1 - Importo non frazionato"));
        QCOMPARE(ctl<QComboBox>(QStringLiteral("Combo800"))->currentText(), QStringLiteral("C - Credito"));
        // The year field shows the current fiscal year, 2024 in this data.
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("text10"))->text(), QStringLiteral("2024"));
        // The path label stays hidden until a fiscal code is typed and left.
        QVERIFY(ctl<QLabel>(QStringLiteral("Label5"))->isHidden());
        // Every list: its headers, no rows, a last column of 30 with no header.
        for (ListId l : comm::kAllLists) {
            // Each list's view is found by the name in its shape; it must start empty and have
            // exactly the shape's column count.
            testsupport::ViewRows rows(ctl<QTableView>(QLatin1String(comm::Shape(l).name)));
            QCOMPARE(rows.count(), 0);
            QCOMPARE(rows.columnCount(), comm::ColumnCount(l));
            QCOMPARE(rows.headerText(0), QString::fromUtf8(comm::Shape(l).columns[0].header));
            // The last column, the one of width 30, carries no header text.
            QCOMPARE(rows.headerText(comm::ColumnCount(l) - 1), QString());
        }
        // FXPLV1's eighth header is checked by its text, while the Sales view keeps its column 7
        // hidden.
        QCOMPARE(testsupport::ViewRows(ctl<QTableView>(QStringLiteral("FXPLV1"))).headerText(7), QStringLiteral("N. fattura"));
        QVERIFY(elenco()->view(ListId::Sales)->isColumnHidden(7));
        // The twelve boxes list the codes of the table in its order.
        QStringList codes;
        // The twelfth exclusion box, compared item by item with the communication's VAT codes, so
        // the order of the table must be kept; none is chosen at open.
        auto* box = ctl<QComboBox>(QStringLiteral("Combo1A(12)"));
        for (int i = 0; i < box->count(); ++i) codes << box->itemText(i);
        QCOMPARE(codes, elenco()->communication().vatCodes);
        QCOMPARE(box->currentIndex(), -1);
        // A screenshot of the guide tab for the documentation images.
        SaveImage(w, "elenco-guida.png");
    }

    void taxpayerFieldRules() {
        ELENCO* w = open();
        ctl<QTabWidget>(QStringLiteral("TabPro1"))->setCurrentIndex(0);
        auto* vat = ctl<QLineEdit>(QStringLiteral("text2"));
        // The letter is refused with one beep and the digits around it kept: "12a3" becomes "123".
        Type(vat, QStringLiteral("12a3"));
        QCOMPARE(vat->text(), QStringLiteral("123"));
        QCOMPARE(data->platform.beeps, 1);
        // Backspace still works on the filtered text: "123" becomes "12".
        QTest::keyClick(vat, Qt::Key_Backspace);
        QCOMPARE(vat->text(), QStringLiteral("12"));
        // The path label follows the code when it is left.
        Type(ctl<QLineEdit>(QStringLiteral("text1")), QStringLiteral("RSSMRA70<b>"));
        // Moving the focus away is what updates the label; typing alone does not.
        ctl<QLineEdit>(QStringLiteral("text3"))->setFocus();
        QApplication::processEvents();
        auto* label = ctl<QLabel>(QStringLiteral("Label5"));
        // The label joins the native form of the output folder with the code and "-2024.spe". The
        // "<b>" typed in the code must appear literally, which the plain text format of the next
        // check ensures.
        QCOMPARE(label->text(), QStringLiteral("Il file sarà salvato nella cartella: ") +
                                    QDir::toNativeSeparators(G.DataPath + QStringLiteral("Spesometro/")) +
                                    QStringLiteral("RSSMRA70<b>-2024.spe"));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(!label->isHidden());
        // Type with an empty text only selects the code, so clear() empties it; leaving the empty
        // code hides the label again.
        Type(ctl<QLineEdit>(QStringLiteral("text1")), QString());
        ctl<QLineEdit>(QStringLiteral("text1"))->clear();
        ctl<QLineEdit>(QStringLiteral("text3"))->setFocus();
        QApplication::processEvents();
        QVERIFY(label->isHidden());
        // The groups switch and keep what was typed.
        Type(ctl<QLineEdit>(QStringLiteral("text3")), QStringLiteral("Rossi srl"));
        // Choosing the natural person enables its group and disables the legal person's, but the
        // denomination typed before is kept.
        Click(ctl<QRadioButton>(QStringLiteral("Option2")));
        QVERIFY(ctl<QLineEdit>(QStringLiteral("text500"))->isEnabled());
        QVERIFY(!ctl<QLineEdit>(QStringLiteral("text3"))->isEnabled());
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("text3"))->text(), QStringLiteral("Rossi srl"));
        // A wrong date of birth keeps the focus.
        auto* birth = ctl<DateField>(QStringLiteral("text502"));
        // 31 April does not exist; the field takes the digits and refuses them only when left.
        TypeDate(birth, QStringLiteral("31041970"));
        // The answer closes the refusal, which comes asynchronously, hence the QTRY comparisons
        // that wait for the message and then for the focus to come back to the date of birth.
        data->responder.answer(1);
        ctl<QLineEdit>(QStringLiteral("text503"))->setFocus();
        QTRY_COMPARE(data->responder.texts(), QStringList{QStringLiteral("La data inserita non è valida")});
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(birth));
        // Delete clears an exclusion box.
        ctl<QTabWidget>(QStringLiteral("TabPro1"))->setCurrentIndex(1);
        // The third exclusion box on tab 1; index 1 is chosen and Delete must bring it back to no
        // choice (index -1).
        auto* box = ctl<QComboBox>(QStringLiteral("Combo1A(3)"));
        box->setCurrentIndex(1);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->currentIndex(), -1);
        SaveImage(w, "elenco-contribuente.png");
    }

    // A date of birth typed wrong and not yet left: "Chiudi" clicked, or
    // held a while before it is let go, closes the window with no message.
    void chiudiClosesOverAWrongDate_data() {
        // Two rows: a plain click, and a press held across Settle before the release.
        QTest::addColumn<bool>("held");
        QTest::newRow("clicked") << false;
        QTest::newRow("held a while") << true;
    }
    // A wrong date not yet left must not hold back "Chiudi": the window goes with no message at
    // all, so the leave check of the date must not run, or not speak, when the focus moves to
    // "Chiudi".
    void chiudiClosesOverAWrongDate() {
        QFETCH(bool, held);
        const QPointer<ELENCO> w = open();
        QVERIFY(w);
        Click(ctl<QRadioButton>(QStringLiteral("Option2")));
        auto* birth = ctl<DateField>(QStringLiteral("text502"));
        TypeDate(birth, QStringLiteral("31041970"));
        QVERIFY(birth->hasFocus());
        auto* close = ctl<QPushButton>(QStringLiteral("command1"));
        QCOMPARE(close->text(), QStringLiteral("Chiudi"));
        if (held) {
            QTest::mousePress(close, Qt::LeftButton);
            testsupport::Settle();
            QTest::mouseRelease(close, Qt::LeftButton);
        } else {
            QTest::mouseClick(close, Qt::LeftButton);
        }
        testsupport::Settle();
        // Either the window is deleted (the QPointer turns null) or it is only hidden; both count
        // as closed.
        QTRY_VERIFY(!w || !w->isVisible());
        QVERIFY(data->responder.messages().empty());
    }

    // "Data dell'impegno:" typed as 31022024 and not left: "Chiudi" pressed
    // and let go off it (the window stays), then "Generazione file"; or
    // "Generazione file" clicked at once.  The date is refused once, with
    // its message, and the file is not written.
    void aDateLeftForChiudiLetGoOffItIsChecked_data() {
        // Two rows: "Chiudi" pressed and let go off it, which is no click, followed by
        // "Generazione file"; or "Generazione file" at once.
        QTest::addColumn<bool>("letGoOff");
        QTest::newRow("Chiudi let go off it") << true;
        QTest::newRow("Generazione file at once") << false;
    }
    void aDateLeftForChiudiLetGoOffItIsChecked() {
        QFETCH(bool, letGoOff);
        const QPointer<ELENCO> w = open();
        QVERIFY(w);
        auto* tabs = ctl<QTabWidget>(QStringLiteral("TabPro1"));
        tabs->setCurrentIndex(0);
        Type(ctl<QLineEdit>(QStringLiteral("text1")), QStringLiteral("01234567890"));
        Type(ctl<QLineEdit>(QStringLiteral("text2")), QStringLiteral("01234567890"));
        Type(ctl<QLineEdit>(QStringLiteral("text3")), QStringLiteral("Rossi srl"));
        auto* date = ctl<DateField>(QStringLiteral("text9"));
        // A click into the date, as the operator enters it, before its digits are typed.
        QTest::mouseClick(date, Qt::LeftButton);
        testsupport::Settle();
        TypeDate(date, QStringLiteral("31022024"));
        // The digits are shown in the mask even though 31 February does not exist.
        QCOMPARE(date->dateText(), QStringLiteral("31/02/2024"));
        // The name the file would have, from the fiscal code typed in text1 and the year.
        const QString file = G.DataPath + QStringLiteral("Spesometro/01234567890-2024.spe");
        data->responder.answer(1);
        if (letGoOff) {
            // Pressing "Chiudi" takes the focus out of the date, so its check runs and refuses it;
            // letting go off the button means no click, so the window stays and the cursor returns
            // to the date showing what was typed.
            testsupport::PressAndLetGoOff(ctl<QPushButton>(QStringLiteral("command1")));
            QVERIFY(w && w->isVisible());
            QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("La data inserita non è valida")});
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(date));
            QCOMPARE(date->dateText(), QStringLiteral("31/02/2024"));
            // A second answer for the second refusal, the one "Generazione file" gives.
            data->responder.answer(1);
        }
        // Tab 8 holds "Generazione file" (Command50).
        tabs->setCurrentIndex(8);
        Click(ctl<QPushButton>(QStringLiteral("Command50")));
        testsupport::Settle();
        // Two refusals when "Chiudi" was pressed first, one otherwise: a refusal is given once for
        // each time the date is left, never twice for one press.
        QCOMPARE(data->responder.texts(),
                 QStringList(letGoOff ? 2 : 1, QStringLiteral("La data inserita non è valida")));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(date));
        // Refused, so no file; the name checked is the one built above.
        QVERIFY(!QFile::exists(file));
    }

    // A date typed and not checked yet (left as the tab of the file comes
    // forward, "Generazione file" pressed at once), or left empty: the
    // writer's checks keep their order and their messages, the date checked
    // as leaving it checks it, once, where they look at it; nothing written.
    void theFileChecksADateWhereItsChecksLookAtIt_data() {
        // `natural` chooses the natural person before filling, `fills` are typed in order, then
        // `date` is entered and `digits` typed into it (nothing when empty), and `told` is the
        // only message expected.
        QTest::addColumn<bool>("natural");
        QTest::addColumn<QString>("fills");  // "field=text;..." typed before the date
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("digits");  // none: left empty
        QTest::addColumn<QString>("told");
        // Fiscal code, VAT number and surname of a natural person; first name and date of birth
        // are left out or added by each row.
        const QString person = QStringLiteral("text1=RSSMRA70D31H501X;text2=01234567890;text500=Rossi");
        const QString company = QStringLiteral("text1=01234567890;text2=01234567890;text7=RSSMRA70D31H501X");
        const QString wrong = QStringLiteral("La data inserita non è valida");
        // With nothing filled, the writer stops at the missing fiscal code before it reaches the
        // wrong date of birth, so the date is not refused.
        QTest::newRow("birth wrong, no fiscal code")
            << true << QString() << "text502" << "31041970" << QStringLiteral("Non è stato inserito il codice fiscale");
        QTest::newRow("birth wrong, no first name")
            << true << person << "text502" << "31041970" << QStringLiteral("Non è stato inserito il nome");
        // With the fields the writer looks at before the date all filled, the wrong date of birth
        // is refused with the message its leave check gives.
        QTest::newRow("birth wrong, where it is looked at")
            << true << person + QStringLiteral(";text501=Mario") << "text502" << "31041970" << wrong;
        // An empty date of birth is not a wrong date: the writer's own message about the missing
        // date is given.
        QTest::newRow("birth empty") << true << person + QStringLiteral(";text501=Mario") << "text502" << QString()
                                     << QStringLiteral("Non è stata inserita la data di nascita");
        // The legal person lacks its denomination, which the writer looks at before the commitment
        // date, so that is the message.
        QTest::newRow("commitment wrong, no denomination")
            << false << company << "text9" << "31022024" << QStringLiteral("Non è stata inserita la denominazione");
        QTest::newRow("commitment wrong, where it is looked at")
            << false << company + QStringLiteral(";text3=Rossi srl;text4=Roma;text5=RM") << "text9" << "31022024"
            << wrong;
    }
    // Each "field=text" pair is split at its first "=": the part before names the line edit,
    // everything after is typed into it.
    void theFileChecksADateWhereItsChecksLookAtIt() {
        QFETCH(bool, natural);
        QFETCH(QString, fills);
        QFETCH(QString, date);
        QFETCH(QString, digits);
        QFETCH(QString, told);
        const QPointer<ELENCO> w = open();
        QVERIFY(w);
        auto* tabs = ctl<QTabWidget>(QStringLiteral("TabPro1"));
        tabs->setCurrentIndex(0);
        if (natural) Click(ctl<QRadioButton>(QStringLiteral("Option2")));
        for (const QString& fill : fills.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            Type(ctl<QLineEdit>(fill.section(QLatin1Char('='), 0, 0)), fill.section(QLatin1Char('='), 1));
        auto* field = ctl<DateField>(date);
        // The date is entered by a click so that it has the focus when the tab changes and
        // "Generazione file" is pressed.
        QTest::mouseClick(field, Qt::LeftButton);
        testsupport::Settle();
        if (!digits.isEmpty()) TypeDate(field, digits);
        data->responder.answer(1);
        // Changing to tab 8 takes the date's tab away while the date still holds the focus, as the
        // operator would.
        tabs->setCurrentIndex(8);
        Click(ctl<QPushButton>(QStringLiteral("Command50")));
        testsupport::Settle();
        // Exactly one message: a refusal for a wrong date never comes in addition to the writer's
        // own message.
        QCOMPARE(data->responder.texts(), QStringList{told});
        // Only a refused date sends the cursor back; the writer's own messages are not checked for
        // focus.
        if (told == QLatin1String("La data inserita non è valida"))
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
        // Whatever the message, nothing may be in the output folder.
        QVERIFY(QDir(G.DataPath + QStringLiteral("Spesometro")).entryList(QDir::Files).isEmpty());
    }

    // A date of birth loaded wrong with a natural person's work, then the
    // taxpayer made a legal person: the date, greyed out, is written
    // nowhere, and "Generazione file" gives the writer's own messages, never
    // a refusal sending the cursor to a field no one can type in.
    void aLegalPersonsBirthDateIsNotChecked() {
        comm::TaxpayerData t = person();
        // A wrong date put straight into the saved work, so it was never typed or left in the
        // window.
        t.birthDate = QStringLiteral("31/04/1970");
        const QPointer<ELENCO> w = openSavedWork(t);
        QVERIFY(w);
        auto* tabs = ctl<QTabWidget>(QStringLiteral("TabPro1"));
        tabs->setCurrentIndex(0);
        auto* birth = ctl<DateField>(QStringLiteral("text502"));
        // The loaded date is shown as saved, unchecked.
        QCOMPARE(birth->dateText(), QStringLiteral("31/04/1970"));
        // Making the taxpayer a legal person greys out the date without any refusal, since it was
        // never left.
        Click(ctl<QRadioButton>(QStringLiteral("Option1")));
        testsupport::Settle();
        QVERIFY(!birth->isEnabled());
        QVERIFY(data->responder.messages().empty());
        // One answer for the single message the writer gives.
        data->responder.answer(1);
        tabs->setCurrentIndex(8);
        Click(ctl<QPushButton>(QStringLiteral("Command50")));
        testsupport::Settle();
        // person() has no company name, so the legal person's missing denomination is what the
        // writer reports, and the greyed date of birth is not refused.
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Non è stata inserita la denominazione")});
        QVERIFY(writtenFiles().isEmpty());
    }

    // A wrong date typed, then the other kind of taxpayer clicked: the date
    // is refused as leaving it refuses it, in the program's own message
    // window, and the refusal takes the click: the kind stays as it was, the
    // date stays enabled showing what was typed, the cursor back on its
    // first digit.
    void aKindClickedOverAWrongDateIsNotChosen_data() {
        // `natural` says which kind is chosen before the date is typed, `date` and `digits` are
        // the field and what is typed, `shown` is the mask it must show, and `close` how the real
        // message window is closed.
        QTest::addColumn<bool>("natural");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<testsupport::RealMessages::Close>("close");
        // Natural person chosen, a wrong date of birth typed, then "Persona giuridica" clicked.
        QTest::newRow("Persona giuridica over the date of birth")
            << true << "text502" << "31022024" << "31/02/2024" << testsupport::RealMessages::Close::Enter;
        // Legal person kept, a wrong commitment date typed, then "Persona fisica" clicked.
        QTest::newRow("Persona fisica over the commitment date")
            << false << "text9" << "31042024" << "31/04/2024" << testsupport::RealMessages::Close::Click;
    }
    void aKindClickedOverAWrongDateIsNotChosen() {
        QFETCH(bool, natural);
        QFETCH(QString, date);
        QFETCH(QString, digits);
        QFETCH(QString, shown);
        QFETCH(testsupport::RealMessages::Close, close);
        const QPointer<ELENCO> w = open();
        QVERIFY(w);
        ctl<QTabWidget>(QStringLiteral("TabPro1"))->setCurrentIndex(0);
        auto* legal = ctl<QRadioButton>(QStringLiteral("Option1"));
        auto* person = ctl<QRadioButton>(QStringLiteral("Option2"));
        // The window opens on the legal person, so only the natural row needs a click to choose
        // its kind.
        if (natural) Click(person);
        QRadioButton* chosen = natural ? person : legal;
        QRadioButton* other = natural ? legal : person;
        QVERIFY(chosen->isChecked());
        auto* field = ctl<DateField>(date);
        QTest::mouseClick(field, Qt::LeftButton);
        testsupport::Settle();
        TypeDate(field, digits);
        QCOMPARE(field->dateText(), shown);
        // The record is cleared so that only the refusal under test is seen.
        data->responder.clear();
        // The message is shown in the program's own message window for this part, closed as
        // `close` says, and its text is collected in messages.texts.
        testsupport::RealMessages messages(close, data->responder);
        // The click lands six pixels in from the radio button's left edge, at mid-height, rather
        // than at its centre.
        QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(6, other->height() / 2));
        testsupport::Settle();
        // After the message closes, the focus must be back in the date field.
        QVERIFY(messages.backIn(field));
        testsupport::Settle();
        QCOMPARE(messages.texts, QStringList{QStringLiteral("La data inserita non è valida")});
        // The refusal takes the click: neither radio button changes state.
        QVERIFY(chosen->isChecked());
        QVERIFY(!other->isChecked());
        // The surname field stays enabled only if the natural person stayed chosen.
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("text500"))->isEnabled(), natural);
        QVERIFY(field->isEnabled());
        QCOMPARE(field->dateText(), shown);
        QVERIFY(field->hasFocus());
        // The cursor is back on the first digit, as it is when a leave check refuses the date.
        QCOMPARE(field->cursorPosition(), 0);
    }

    // No intermediary: the commitment date is written nowhere.  Loaded
    // wrong and never typed, it refuses nothing and the file is written;
    // typed wrong and left for "Generazione file", it is refused once, as
    // leaving it refuses it, and nothing is written.
    void aCommitmentDateWithoutIntermediary() {
        comm::TaxpayerData t = company();
        // The company has no intermediary, so its commitment date is written nowhere; here it is
        // loaded wrong.
        t.commitmentDate = QStringLiteral("31/02/2024");
        const QPointer<ELENCO> w = openSavedWork(t);
        QVERIFY(w);
        auto* tabs = ctl<QTabWidget>(QStringLiteral("TabPro1"));
        auto* date = ctl<DateField>(QStringLiteral("text9"));
        QCOMPARE(date->dateText(), QStringLiteral("31/02/2024"));
        data->responder.answer(1);
        // Pressed at once: the loaded date was never left, so nothing is refused and the file is
        // written.
        tabs->setCurrentIndex(8);
        Click(ctl<QPushButton>(QStringLiteral("Command50")));
        testsupport::Settle();
        QCOMPARE(data->responder.texts(),
                 QStringList{QStringLiteral("Operazione effettuata. Il file è stato salvato nel percorso indicato.")});
        QCOMPARE(writtenFiles(), QStringList{QStringLiteral("01234567890-2024.spe")});
        // The file is removed so that the check at the end of the test sees only what the second
        // press writes.
        QFile::remove(G.DataPath + QStringLiteral("Spesometro/01234567890-2024.spe"));

        data->responder.clear();
        tabs->setCurrentIndex(0);
        QTest::mouseClick(date, Qt::LeftButton);
        testsupport::Settle();
        // Now the wrong date is typed and left for "Generazione file": it is refused even without
        // an intermediary.
        TypeDate(date, QStringLiteral("31042024"));
        data->responder.answer(1);
        tabs->setCurrentIndex(8);
        Click(ctl<QPushButton>(QStringLiteral("Command50")));
        testsupport::Settle();
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("La data inserita non è valida")});
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(date));
        QCOMPARE(date->dateText(), QStringLiteral("31/04/2024"));
        // The refusal stops the writer, so the folder stays empty.
        QVERIFY(writtenFiles().isEmpty());
    }

    // No intermediary, a work with a wrong commitment date loaded: a good
    // date typed over it and left for "Generazione file" writes the file;
    // the work loaded again by "Apri", the wrong date is back and never
    // left.  "Generazione file" pressed then, at once or with another field
    // typed and left for it (the denomination; a natural person's date of
    // birth, which has a check of its own), writes the file again: the
    // commitment date is checked only when it is the field left for the
    // button, and only for the press it was left for.
    void aLoadedCommitmentDateIsCheckedOnlyWhenLeftForTheFile_data() {
        // `natural` picks the person or the company taxpayer; `field`, when given, is typed with
        // `text` and left for the second press.
        QTest::addColumn<bool>("natural");
        QTest::addColumn<QString>("field");  // typed and left for the second file; none: pressed at once
        QTest::addColumn<QString>("text");
        QTest::newRow("pressed at once") << false << QString() << QString();
        QTest::newRow("the denomination left for it") << false << "text3" << "Rossi srl";
        // The date of birth is typed through TypeDate, chosen below by its type, and is valid: 1
        // April 1970.
        QTest::newRow("the date of birth left for it") << true << "text502" << "01041970";
    }
    void aLoadedCommitmentDateIsCheckedOnlyWhenLeftForTheFile() {
        QFETCH(bool, natural);
        QFETCH(QString, field);
        QFETCH(QString, text);
        // The file's name comes from the fiscal code, so it differs between the two taxpayers.
        comm::TaxpayerData t = natural ? person() : company();
        t.commitmentDate = QStringLiteral("31/02/2024");
        const QPointer<ELENCO> w = openSavedWork(t);
        QVERIFY(w);
        auto* tabs = ctl<QTabWidget>(QStringLiteral("TabPro1"));
        auto* date = ctl<DateField>(QStringLiteral("text9"));
        const QString name = t.fiscalCode + QStringLiteral("-2024.spe");
        const QStringList written{QStringLiteral("Operazione effettuata. Il file è stato salvato nel percorso indicato.")};
        tabs->setCurrentIndex(0);
        QTest::mouseClick(date, Qt::LeftButton);
        testsupport::Settle();
        // 15 March 2024 is a valid date, so the first press writes the file.
        TypeDate(date, QStringLiteral("15032024"));
        data->responder.answer(1);
        tabs->setCurrentIndex(8);
        Click(ctl<QPushButton>(QStringLiteral("Command50")));
        testsupport::Settle();
        QCOMPARE(data->responder.texts(), written);
        // QVERIFY on the removal proves the first file was written under the expected name and
        // clears the folder for the second.
        QVERIFY(QFile::remove(G.DataPath + QStringLiteral("Spesometro/") + name));

        data->responder.clear();
        // "Apri" reloads the saved work, bringing back the wrong commitment date that was saved
        // with it.
        data->responder.answer(6);
        Click(ctl<QPushButton>(QStringLiteral("command51")));
        testsupport::Settle();
        QCOMPARE(date->dateText(), QStringLiteral("31/02/2024"));
        data->responder.clear();
        // With no field, "Generazione file" is pressed while the focus is wherever the reload left
        // it.
        if (!field.isEmpty()) {
            tabs->setCurrentIndex(0);
            auto* typed = ctl<QLineEdit>(field);
            QTest::mouseClick(typed, Qt::LeftButton);
            testsupport::Settle();
            // A DateField is also found as a QLineEdit, so the cast decides between typing digits
            // into the mask and plain typing.
            if (auto* d = qobject_cast<DateField*>(typed)) TypeDate(d, text);
            else Type(typed, text);
        }
        data->responder.answer(1);
        tabs->setCurrentIndex(8);
        Click(ctl<QPushButton>(QStringLiteral("Command50")));
        testsupport::Settle();
        // The second press writes the file again: the reloaded wrong date is not refused, because
        // another field, or none, was left for the press.
        QCOMPARE(data->responder.texts(), written);
        QCOMPARE(writtenFiles(), QStringList{name});
        // Writing the file leaves the loaded date as it was.
        QCOMPARE(date->dateText(), QStringLiteral("31/02/2024"));
    }

    // A natural person with an intermediary, the date of birth and the
    // commitment date both loaded wrong: "Generazione file" refuses the
    // first the writer looks at, once, and goes no further: one message, the
    // cursor in the date of birth, nothing written.
    void twoWrongDatesAreRefusedOnce() {
        // A natural person with an intermediary, so both dates are ones the writer looks at, and
        // both are loaded wrong.
        comm::TaxpayerData t = person();
        t.birthDate = QStringLiteral("31/04/1970");
        t.intermediaryCode = QStringLiteral("RSSMRA70D31H501X");
        t.commitmentDate = QStringLiteral("31/02/2024");
        // The first commitment type offered, so the type is not what stops the writer.
        t.commitmentType = comm::CommitmentTypes().first();
        const QPointer<ELENCO> w = openSavedWork(t);
        QVERIFY(w);
        data->responder.answer(1);
        // A second answer is queued in case a second refusal came; only one may be shown.
        data->responder.answer(1);
        ctl<QTabWidget>(QStringLiteral("TabPro1"))->setCurrentIndex(8);
        Click(ctl<QPushButton>(QStringLiteral("Command50")));
        testsupport::Settle();
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("La data inserita non è valida")});
        // The date of birth is refused, being the one the writer looks at first.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ctl<DateField>(QStringLiteral("text502"))));
        QVERIFY(writtenFiles().isEmpty());
    }

    void collectsAndChangesTheRowsOfResidents() {
        commtest::Registers regs;
        // Invoices 1 and 2 go to customers with a VAT number at code 22, invoice 3 to 00061 at
        // code N8, and invoice 4 to 00063, which has only a fiscal code.
        regs.sale(1, QStringLiteral("00061"), 3000, 660, QStringLiteral("10/01/2024"));
        regs.sale(2, QStringLiteral("00064"), 5000, 1100, QStringLiteral("11/01/2024"));
        regs.sale(3, QStringLiteral("00061"), 4000, 880, QStringLiteral("12/01/2024"), QStringLiteral("N8"));
        regs.sale(4, QStringLiteral("00063"), 3000, 660, QStringLiteral("13/01/2024"));
        // A purchase with protocol 9 from the supplier 00062.
        regs.purchase(9, QStringLiteral("00062"), 3500, 770, QStringLiteral("14/01/2024"), QStringLiteral("A/9"));
        // A till document numbered 00010 to 00063, the party without a VAT number.
        regs.till(QStringLiteral("00010"), QStringLiteral("00063"), 3600, QStringLiteral("20240301"));
        regs.flush();
        ELENCO* w = open();
        // The first exclusion box; its item 1 is "N8", the code of slot 03 in the order of the
        // table.
        auto* box = ctl<QComboBox>(QStringLiteral("Combo1A(1)"));
        QCOMPARE(box->itemText(1), QStringLiteral("N8"));
        box->setCurrentIndex(1);
        // With N8 excluded, the sales list holds invoices 1 and 2 only: invoice 3 is at N8 and
        // invoice 4's party has no VAT number.
        Click(ctl<QPushButton>(QStringLiteral("Command2")));
        QCOMPARE(Column(w->rows(ListId::Sales), 3), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QCOMPARE(testsupport::ViewRows(ctl<QTableView>(QStringLiteral("XPLV1"))).text(0, 0),
                 QStringLiteral("Bianchi & C. spa"));
        // Amount cells are right-aligned.
        QCOMPARE(testsupport::ViewRows(ctl<QTableView>(QStringLiteral("XPLV1"))).item(0, 4)->textAlignment() &
                     Qt::AlignRight,
                 int(Qt::AlignRight));
        // Loading again asks; "No" keeps the rows.
        select(ListId::Sales, {1});
        // Command110 acts on the selected row without asking, turning row 1's payment mode into "2
        // - Importo frazionato".
        Click(ctl<QPushButton>(QStringLiteral("Command110")));
        // Loading again asks for confirmation, and this answer is the "No".
        data->responder.answer(7);
        Click(ctl<QPushButton>(QStringLiteral("Command2")));
        QCOMPARE(data->responder.texts().last(),
                 QStringLiteral("I dati caricati sostituiranno quelli già presenti. Confermare l'operazione ?"));
        // Row 1 still has the mode set by Command110, so the refused reload changed nothing.
        QCOMPARE(Column(w->rows(ListId::Sales), 6),
                 (QStringList{QStringLiteral("1 - Importo non frazionato"), QStringLiteral("2 - Importo frazionato")}));

        Click(ctl<QPushButton>(QStringLiteral("Command10")));
        Click(ctl<QPushButton>(QStringLiteral("XPButton204")));
        // One purchase row, the one of protocol 9.
        QCOMPARE(w->rows(ListId::Purchases).size(), 1u);
        // The no-VAT list holds invoice 4 and the till document 00010, in that order.
        QCOMPARE(Column(w->rows(ListId::NoVatNumber), 5), (QStringList{QStringLiteral("4"), QStringLiteral("10")}));
        // The payment modes go to each list's own column, selected rows only.
        select(ListId::Purchases, {0});
        // The purchases' payment mode is in column 5; column 6 keeps the protocol, 9.
        Click(ctl<QPushButton>(QStringLiteral("XPButton203")));
        QCOMPARE(w->rows(ListId::Purchases)[0].cells[5], QStringLiteral("3 - Corrispettivi periodici"));
        QCOMPARE(w->rows(ListId::Purchases)[0].cells[6], QStringLiteral("9"));
        select(ListId::NoVatNumber, {1});
        // For the no-VAT list the payment mode is column 4, and only row 1, the one selected,
        // changes.
        Click(ctl<QPushButton>(QStringLiteral("XPButton209")));
        QCOMPARE(Column(w->rows(ListId::NoVatNumber), 4),
                 (QStringList{QStringLiteral("1 - Importo non frazionato"), QStringLiteral("2 - Importo frazionato")}));
        // "Elimina riga": only the first selected row goes; "No" keeps all.
        select(ListId::NoVatNumber, {0, 1});
        // "No" to the deletion keeps both selected rows.
        data->responder.answer(7);
        Click(ctl<QPushButton>(QStringLiteral("XPButton205")));
        QCOMPARE(w->rows(ListId::NoVatNumber).size(), 2u);
        data->responder.answer(6);
        // With "Yes", only the first selected row, invoice 4, goes, and the till document 00010
        // stays.
        Click(ctl<QPushButton>(QStringLiteral("XPButton205")));
        QCOMPARE(Column(w->rows(ListId::NoVatNumber), 5), QStringList{QStringLiteral("10")});
        QCOMPARE(data->responder.messages().back().text, QStringLiteral("Eliminare dall'elenco la riga selezionata? "));
        QCOMPARE(data->responder.messages().back().title, QStringLiteral("Attenzione"));
        // On an empty list it asks and does nothing.
        select(ListId::NonResidents, {});
        // The answer for the question the button asks even with nothing to delete; nothing else is
        // checked, but cleanup fails if an unasked message appears.
        data->responder.answer(6);
        Click(ctl<QPushButton>(QStringLiteral("XPButton2011")));
        // The detail panel hides.
        ctl<QTabWidget>(QStringLiteral("TabPro1"))->setCurrentIndex(2);
        // A screenshot of the sales tab before its detail panel is hidden.
        SaveImage(w, "elenco-vendite.png");
        Click(ctl<QPushButton>(QStringLiteral("Command5")));
        // Command5 hides the detail panel within the window.
        QVERIFY(!ctl<QWidget>(QStringLiteral("List1"))->isVisibleTo(w));
    }

    void manualTabsCheckAndAddRows() {
        ELENCO* w = open();
        // Tab 5 holds the manual entry of non-residents.
        ctl<QTabWidget>(QStringLiteral("TabPro1"))->setCurrentIndex(5);
        // No taxable amount: refused whatever the dates hold.
        data->responder.answer(1);
        // With no taxable amount the row is refused before any date is looked at.
        Click(ctl<QPushButton>(QStringLiteral("Command60")));
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Non è stato inserito l'imponibile")});
        // The refusal is shown with the buttons value 48.
        QCOMPARE(data->responder.messages()[0].buttons, 48);
        Type(ctl<QLineEdit>(QStringLiteral("Text601")), QStringLiteral("Smith & Co"));
        // The spaces around " 12 " are dropped: the row keeps "12".
        Type(ctl<QLineEdit>(QStringLiteral("Text612")), QStringLiteral(" 12 "));
        // Amounts typed with a decimal comma are stored with a point and no trailing zero:
        // "1234,50" becomes "1234.5", "0,50" becomes ".5".
        Type(ctl<QLineEdit>(QStringLiteral("Text613")), QStringLiteral("1234,50"));
        Type(ctl<QLineEdit>(QStringLiteral("Text614")), QStringLiteral("0,50"));
        // Without the operation's date, then with a wrong birth date.
        data->responder.answer(1);
        // The operation's date is empty, and that is refused as a wrong date, with the cursor sent
        // to Text611.
        Click(ctl<QPushButton>(QStringLiteral("Command60")));
        QCOMPARE(data->responder.texts().last(), QStringLiteral("La data inserita non è valida"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text611"));
        TypeDate(ctl<DateField>(QStringLiteral("Text611")), QStringLiteral("30062024"));
        // 30 February 1970 is refused as the date of birth, with the cursor sent to Text607 and no
        // row added.
        TypeDate(ctl<DateField>(QStringLiteral("Text607")), QStringLiteral("30021970"));
        data->responder.answer(1);
        Click(ctl<QPushButton>(QStringLiteral("Command60")));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text607"));
        QVERIFY(w->rows(ListId::NonResidents).empty());
        // An empty date of birth is accepted: the row is added with column 6 empty.
        ctl<DateField>(QStringLiteral("Text607"))->setDateText(QString());
        // Item 1 of Combo600 is the kind "2 - Acquisto" in column 10.
        ctl<QComboBox>(QStringLiteral("Combo600"))->setCurrentIndex(1);
        Click(ctl<QPushButton>(QStringLiteral("Command60")));
        QCOMPARE(w->rows(ListId::NonResidents).size(), 1u);
        const QStringList cells = w->rows(ListId::NonResidents)[0].cells;
        QCOMPARE(cells[0], QStringLiteral("Smith & Co"));
        QCOMPARE(cells[6], QString());
        QCOMPARE(cells[10], QStringLiteral("2 - Acquisto"));
        QCOMPARE(cells[11], QStringLiteral("30/06/2024"));
        QCOMPARE(cells[12], QStringLiteral("12"));
        QCOMPARE(cells[13], QStringLiteral("1234.5"));
        QCOMPARE(cells[14], QStringLiteral(".5"));
        // The payment mode is the box's preset, "1 - Importo non frazionato", since no one chose
        // it.
        QCOMPARE(cells[15], QStringLiteral("1 - Importo non frazionato"));
        // Adding a row empties the typed name but keeps the kind box where it was.
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("Text601"))->text(), QString());
        QCOMPARE(ctl<QComboBox>(QStringLiteral("Combo600"))->currentIndex(), 1);
        // An empty company name is held as one blank.
        Type(ctl<QLineEdit>(QStringLiteral("Text613")), QStringLiteral("1500"));
        // Text601 was emptied by the previous add, so this row has no company name.
        TypeDate(ctl<DateField>(QStringLiteral("Text611")), QStringLiteral("01072024"));
        Click(ctl<QPushButton>(QStringLiteral("Command60")));
        // The empty name is held as a single blank.
        QCOMPARE(w->rows(ListId::NonResidents)[1].cells[0], QStringLiteral(" "));
        QCOMPARE(w->rows(ListId::NonResidents)[1].cells[13], QStringLiteral("1500"));

        // Residents' notes: the name read fills VAT number and fiscal code.
        ctl<QTabWidget>(QStringLiteral("TabPro1"))->setCurrentIndex(6);
        // A name known in the chart; leaving it fills the VAT number of account 00061 into
        // Text701.
        Type(ctl<QLineEdit>(QStringLiteral("Text700")), QStringLiteral("Bianchi & C. spa"));
        ctl<QLineEdit>(QStringLiteral("Text704"))->setFocus();
        QApplication::processEvents();
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("Text701"))->text(), QStringLiteral("11111111111"));
        // A thousands point and a decimal comma: "1.234,56" is stored as "1234.56".
        Type(ctl<QLineEdit>(QStringLiteral("Text705")), QStringLiteral("1.234,56"));
        TypeDate(ctl<DateField>(QStringLiteral("Text703")), QStringLiteral("10072024"));
        data->responder.answer(1);
        // Without the invoice date the note is refused; the answer closes the refusal.
        Click(ctl<QPushButton>(QStringLiteral("XPButton2013")));  // no invoice date
        TypeDate(ctl<DateField>(QStringLiteral("Text707")), QStringLiteral("31122024"));
        // With the invoice date the note is added, one row.
        Click(ctl<QPushButton>(QStringLiteral("XPButton2013")));
        QCOMPARE(w->rows(ListId::ResidentNotes).size(), 1u);
        // The amount in the plain form of every list: the file carries what was typed.
        QCOMPARE(w->rows(ListId::ResidentNotes)[0].cells[5], QStringLiteral("1234.56"));
        // The note's type is the preset "C - Credito", and column 9, not typed, is empty.
        QCOMPARE(w->rows(ListId::ResidentNotes)[0].cells[7], QStringLiteral("C - Credito"));
        QCOMPARE(w->rows(ListId::ResidentNotes)[0].cells[9], QString());
        // F5 left with Esc empties the name and leaves the codes.
        frame->onModal(QStringLiteral("ricerca1"), [](QWidget* l) { l->close(); });
        // The lookup window is closed as soon as it opens, as Esc closes it.
        auto* name = ctl<QLineEdit>(QStringLiteral("Text700"));
        Type(name, QStringLiteral("Bia"));
        // A VAT number typed by hand, to see that the cancelled lookup leaves it.
        Type(ctl<QLineEdit>(QStringLiteral("Text701")), QStringLiteral("kept"));
        name->setFocus();
        // F5 opens the lookup; closing it empties the name and keeps the VAT number.
        QTest::keyClick(name, Qt::Key_F5);
        QCOMPARE(name->text(), QString());
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("Text701"))->text(), QStringLiteral("kept"));
        SaveImage(w, "elenco-note.png");
    }

    // Each manual window is driven inside its onModal handler and adds rows to the main window's
    // list.
    void manualWindowsAddRowsOfTheNameShown() {
        ELENCO* w = open();
        int handled = 0;
        // The handler runs while the modal window is up; Driven closes it when the handler ends,
        // and `handled` proves it ran.
        frame->onModal(QStringLiteral("ELENCO2"), [&](QWidget* d) {
            Driven driven(d);
            ++handled;
            QCOMPARE(d->windowTitle(), QStringLiteral("Inserimento manuale nell'elenco residenti con P.IVA"));
            auto* name = control<QLineEdit>(QStringLiteral("ELENCO2"), QStringLiteral("text1"));
            auto* insert = control<QPushButton>(QStringLiteral("ELENCO2"), QStringLiteral("command1"));
            data->responder.answer(1);
            // The first refusal: no name.
            Click(insert);  // no name
            Type(name, QStringLiteral("Bianchi & C. spa"));
            control<QLineEdit>(QStringLiteral("ELENCO2"), QStringLiteral("text4"))->setFocus();
            QApplication::processEvents();
            // Leaving the confirmed name puts the code of its account, 00061, in Label2.
            QCOMPARE(control<QLabel>(QStringLiteral("ELENCO2"), QStringLiteral("Label2"))->text(), QStringLiteral("00061"));
            Type(control<QLineEdit>(QStringLiteral("ELENCO2"), QStringLiteral("Text2")), QStringLiteral(" 77 "));
            // A negative amount with a decimal comma is stored with a point: "-1234.99"; "-10,5"
            // becomes "-10.5".
            Type(control<QLineEdit>(QStringLiteral("ELENCO2"), QStringLiteral("text4")), QStringLiteral("-1234,99"));
            Type(control<QLineEdit>(QStringLiteral("ELENCO2"), QStringLiteral("text5")), QStringLiteral("-10,5"));
            data->responder.answer(1);
            // The second refusal: the date left at its preset is not valid.
            Click(insert);  // the date left at its preset
            TypeDate(control<DateField>(QStringLiteral("ELENCO2"), QStringLiteral("text3")), QStringLiteral("05052024"));
            // The name changed after its confirmation, straight to the button:
            // the row carries the account of the name shown.
            name->setText(QStringLiteral("Gialli snc"));
            // The row takes account 00064 and its VAT number, those of "Gialli snc", though that
            // name was never confirmed.
            Click(insert);
            d->close();
        });
        Click(ctl<QPushButton>(QStringLiteral("Command3")));
        // The handler ran exactly once.
        QCOMPARE(handled, 1);
        // The two refusals, in order; later messages are not part of this comparison.
        QCOMPARE(data->responder.texts().mid(0, 2),
                 (QStringList{QStringLiteral("Non è stato inserito il nominativo"),
                              QStringLiteral("La data inserita non è valida")}));
        QCOMPARE(w->rows(ListId::Sales).size(), 1u);
        const comm::Row sale = w->rows(ListId::Sales)[0];
        QCOMPARE(sale.key, QStringLiteral("00064"));
        // Trimmed number, two amounts with a point, and the preset payment mode "1 - Importo non
        // frazionato".
        QCOMPARE(sale.cells, (QStringList{QStringLiteral("Gialli snc"), QStringLiteral("44444444444"),
                                          QStringLiteral("05/05/2024"), QStringLiteral("77"),
                                          QStringLiteral("-1234.99"), QStringLiteral("-10.5"),
                                          QStringLiteral("1 - Importo non frazionato"), QStringLiteral("1"), QString()}));

        frame->onModal(QStringLiteral("ELENCO3"), [&](QWidget* d) {
            Driven driven(d);
            auto* name = control<QLineEdit>(QStringLiteral("ELENCO3"), QStringLiteral("text1"));
            // A customer's name only beeps.
            const int beeps = data->platform.beeps;
            // 00061 is a customer, so in the purchases window its name is not accepted and only
            // beeps when left.
            Type(name, QStringLiteral("Bianchi & C. spa"));
            control<QLineEdit>(QStringLiteral("ELENCO3"), QStringLiteral("text4"))->setFocus();
            QApplication::processEvents();
            QVERIFY(data->platform.beeps > beeps);
            Type(name, QStringLiteral("Verdi srl"));
            // Amounts here keep whole units: "1234,99" becomes "1234" and "-10,5" becomes "-11",
            // each the largest whole number not above it.
            Type(control<QLineEdit>(QStringLiteral("ELENCO3"), QStringLiteral("text4")), QStringLiteral("1234,99"));
            Type(control<QLineEdit>(QStringLiteral("ELENCO3"), QStringLiteral("text5")), QStringLiteral("-10,5"));
            TypeDate(control<DateField>(QStringLiteral("ELENCO3"), QStringLiteral("text3")), QStringLiteral("06052024"));
            // Item 2 of Combo1 is "3 - Corrispettivi periodici", the mode in column 5.
            control<QComboBox>(QStringLiteral("ELENCO3"), QStringLiteral("Combo1"))->setCurrentIndex(2);
            Click(control<QPushButton>(QStringLiteral("ELENCO3"), QStringLiteral("command1")));
            d->close();
        });
        Click(ctl<QPushButton>(QStringLiteral("command11")));
        QCOMPARE(w->rows(ListId::Purchases).size(), 1u);
        // The purchases row has ten cells; the last four, not given by this window, are empty.
        QCOMPARE(w->rows(ListId::Purchases)[0].cells,
                 (QStringList{QStringLiteral("Verdi srl"), QStringLiteral("22222222222"), QStringLiteral("06/05/2024"),
                              QStringLiteral("1234"), QStringLiteral("-11"), QStringLiteral("3 - Corrispettivi periodici"),
                              QString(), QString(), QString(), QString()}));

        frame->onModal(QStringLiteral("ELENCO4"), [&](QWidget* d) {
            Driven driven(d);
            auto* insert = control<QPushButton>(QStringLiteral("ELENCO4"), QStringLiteral("command1"));
            data->responder.answer(1);
            // The first refusal: no fiscal code.
            Click(insert);  // no fiscal code
            auto* name = control<QLineEdit>(QStringLiteral("ELENCO4"), QStringLiteral("text1"));
            // A customer with a VAT number is refused and emptied.
            Type(name, QStringLiteral("Bianchi & C. spa"));
            // The answer for the refusal of a customer that has a VAT number; the refused name is
            // emptied.
            data->responder.answer(1);
            control<QLineEdit>(QStringLiteral("ELENCO4"), QStringLiteral("text4"))->setFocus();
            QApplication::processEvents();
            QCOMPARE(name->text(), QString());
            Type(name, QStringLiteral("Neri Mario"));
            control<QLineEdit>(QStringLiteral("ELENCO4"), QStringLiteral("text4"))->setFocus();
            QApplication::processEvents();
            // Leaving a name without a VAT number fills its fiscal code from the chart.
            QCOMPARE(control<QLineEdit>(QStringLiteral("ELENCO4"), QStringLiteral("Text9"))->text(),
                     QStringLiteral("NRIMRA70A01H199Z"));
            data->responder.answer(1);
            // The third refusal: no amount.
            Click(insert);  // no amount
            Type(control<QLineEdit>(QStringLiteral("ELENCO4"), QStringLiteral("text4")), QStringLiteral("3660"));
            TypeDate(control<DateField>(QStringLiteral("ELENCO4"), QStringLiteral("text3")), QStringLiteral("07052024"));
            Click(insert);
            d->close();
        });
        // The record is cleared so that the three refusals below are the only texts.
        data->responder.clear();
        Click(ctl<QPushButton>(QStringLiteral("XPButton206")));
        QCOMPARE(data->responder.texts(), (QStringList{QStringLiteral("Non è stato inserito il codice fiscale"),
                                                       QStringLiteral("Il nominativo inserito ha la p.iva registrata"),
                                                       QStringLiteral("Non è stato inserito l'importo")}));
        QCOMPARE(w->rows(ListId::NoVatNumber).size(), 1u);
        // The row carries the account of the name confirmed, 00063.
        QCOMPARE(w->rows(ListId::NoVatNumber)[0].key, QStringLiteral("00063"));
        // Only the first six cells are compared; the mode is the preset and column 5 is empty.
        QCOMPARE(w->rows(ListId::NoVatNumber)[0].cells.mid(0, 6),
                 (QStringList{QStringLiteral("Neri Mario"), QStringLiteral("NRIMRA70A01H199Z"), QStringLiteral("07/05/2024"),
                              QStringLiteral("3660"), QStringLiteral("1 - Importo non frazionato"), QString()}));
    }

    // A name half typed, then a message that refuses nothing of it ("Inserisci"
    // pressed by Enter with no amount) or the edit pop-up menu: the name is
    // not confirmed (no beep for a name no account has, nothing selected), and
    // the operator goes on typing it where the cursor was; completed and left,
    // it is confirmed.  (The window is modal: the menu bar and the other
    // windows of the area cannot be reached while it is up.)
    void aNameHalfTypedIsNotConfirmedThroughAnInterruption_data() {
        // The interruption is kept as an int and turned back into an Interruption in the test.
        QTest::addColumn<int>("interruption");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("opener");  // the button of the communication that opens it
        QTest::addColumn<QString>("begun");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");  // what "Inserisci" says with no amount
        // The three windows with the button that opens each, the name split where it is
        // interrupted, the code its account has, and the first refusal "Inserisci" gives with no
        // amount.
        const struct {
            const char* window;
            const char* opener;
            const char* begun;
            const char* rest;
            const char* code;
            const char* message;
        } windows[] = {
            {"ELENCO2", "Command3", "Bian", "chi & C. spa", "00061", "Non è stato inserito l'imponibile"},
            {"ELENCO3", "command11", "Ver", "di srl", "00062", "Non è stato inserito l'imponibile"},
            {"ELENCO4", "XPButton206", "Neri M", "ario", "00063", "Non è stato inserito il codice fiscale"},
        };
        using testsupport::Interruption;
        // Every window with each of the three interruptions chosen here: message closed by Enter,
        // message closed by a click, and the edit menu; nine rows in all.
        for (const auto& w : windows)
            for (const auto& [name, how] : testsupport::AllInterruptions())
                if (how == Interruption::MessageClosedByEnter || how == Interruption::MessageClosedByClick ||
                    how == Interruption::EditMenu)
                    QTest::addRow("%s, %s", w.window, name)
                        << int(how) << QString::fromLatin1(w.window) << QString::fromLatin1(w.opener)
                        << QString::fromLatin1(w.begun) << QString::fromLatin1(w.rest) << QString::fromLatin1(w.code)
                        << QString::fromUtf8(w.message);
    }
    // The name must survive the interruption unconfirmed and be confirmed only when completed and
    // left.
    void aNameHalfTypedIsNotConfirmedThroughAnInterruption() {
        using testsupport::Interruption;
        using testsupport::RealMessages;
        QFETCH(int, interruption);
        QFETCH(QString, window);
        QFETCH(QString, opener);
        QFETCH(QString, begun);
        QFETCH(QString, rest);
        QFETCH(QString, code);
        QFETCH(QString, message);
        const auto how = Interruption(interruption);
        QVERIFY(open());
        bool opened = false;
        frame->onModal(window, [&](QWidget* d) {
            Driven driven(d);
            opened = true;
            auto* name = control<QLineEdit>(window, QStringLiteral("text1"));
            auto* label = control<QLabel>(window, QStringLiteral("Label2"));
            // A click puts the cursor in the name before typing, as the operator would.
            QTest::mouseClick(name, Qt::LeftButton);
            testsupport::Settle();
            QTest::keyClicks(name, begun);
            // The beep count before the interruption, so that the edit menu path can prove no beep
            // was given for the half name.
            const int beeps = data->platform.beeps;
            if (how == Interruption::EditMenu) {
                QVERIFY(testsupport::Interrupt(how, name, *frame, data->responder));
                QCOMPARE(data->platform.beeps, beeps);
            } else {
                // Messages go through the program's own message window, closed by Enter or by a
                // click as the row says.
                RealMessages messages(how == Interruption::MessageClosedByEnter ? RealMessages::Close::Enter
                                                                               : RealMessages::Close::Click,
                                      data->responder);
                // Enter in the name presses "Inserisci", which refuses the missing data of
                // `message`, not the name.
                QTest::keyClick(name, Qt::Key_Return);
                QVERIFY(messages.backIn(name));
                QCOMPARE(messages.texts, QStringList{message});
                testsupport::Settle();
            }
            QCOMPARE(name->text(), begun);
            // The cursor stays at the end of what was typed, and nothing is selected, so the rest
            // is typed on after it.
            QCOMPARE(name->cursorPosition(), int(begun.size()));
            QVERIFY(!name->hasSelectedText());
            // An empty Label2 shows the half name was not confirmed against the chart.
            QCOMPARE(label->text(), QString());
            QTest::keyClicks(name, rest);
            // Tab leaves the completed name, and that confirms it: Label2 shows its account's
            // code.
            QTest::keyClick(name, Qt::Key_Tab);
            testsupport::Settle();
            QCOMPARE(name->text(), begun + rest);
            QCOMPARE(label->text(), code);
        });
        Click(ctl<QPushButton>(opener));
        QVERIFY(opened);
        // The real messages are counted in messages.texts; the responder must have seen none.
        QVERIFY2(data->responder.messages().empty(), qPrintable(data->responder.texts().join(u'|')));
    }

    void preparesSavesReopensAndWritesTheFile() {
        commtest::Registers regs;
        // A single sale to 00061, the one row the saved work must carry.
        regs.sale(1, QStringLiteral("00061"), 3000, 660, QStringLiteral("10/01/2024"));
        regs.flush();
        ELENCO* w = open();
        ctl<QTabWidget>(QStringLiteral("TabPro1"))->setCurrentIndex(0);
        Type(ctl<QLineEdit>(QStringLiteral("text1")), QStringLiteral("01234567890"));
        Type(ctl<QLineEdit>(QStringLiteral("text2")), QStringLiteral("01234567890"));
        Type(ctl<QLineEdit>(QStringLiteral("text3")), QStringLiteral("Rossi & Figli srl"));
        // Set directly rather than typed: the keys typed by the test give ASCII only, and "Forlì"
        // is not.
        ctl<QLineEdit>(QStringLiteral("text4"))->setText(QStringLiteral("Forlì"));  // keys type ASCII only
        Type(ctl<QLineEdit>(QStringLiteral("text5")), QStringLiteral("FC"));
        // An exclusion box set, to check it survives saving and reopening.
        ctl<QComboBox>(QStringLiteral("Combo1A(2)"))->setCurrentIndex(1);
        SaveImage(w, "elenco-dati.png");
        Click(ctl<QPushButton>(QStringLiteral("Command2")));
        QCOMPARE(w->rows(ListId::Sales).size(), 1u);
        data->responder.answer(1);
        // command52 saves the work; its confirmation is the last text.
        Click(ctl<QPushButton>(QStringLiteral("command52")));
        QCOMPARE(data->responder.texts().last(), QStringLiteral("Operazione effettuata"));

        // Closed without a question, opened empty, reopened from the saved work.
        Click(ctl<QPushButton>(QStringLiteral("command1")));
        // The close needs the event loop to finish before the window is looked up again; no
        // question is asked, as no answer was queued for one.
        QApplication::processEvents();
        QVERIFY(!windows::find(QStringLiteral("ELENCO")));
        w = open();
        // A newly opened window starts with empty lists; only "Apri" brings the saved rows back.
        QVERIFY(w->rows(ListId::Sales).empty());
        data->responder.answer(6);
        Click(ctl<QPushButton>(QStringLiteral("command51")));
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("text3"))->text(), QStringLiteral("Rossi & Figli srl"));
        // The exclusion box chosen before saving is chosen again after loading.
        QCOMPARE(ctl<QComboBox>(QStringLiteral("Combo1A(2)"))->currentIndex(), 1);
        QCOMPARE(w->rows(ListId::Sales).size(), 1u);
        QCOMPARE(w->rows(ListId::Sales)[0].key, QStringLiteral("00061"));
        // The path label follows the loaded fiscal code as it does a typed one.
        QVERIFY(ctl<QLabel>(QStringLiteral("Label5"))->text().endsWith(QStringLiteral("01234567890-2024.spe")));

        data->responder.answer(1);
        Click(ctl<QPushButton>(QStringLiteral("Command50")));
        QCOMPARE(data->responder.texts().last(),
                 QStringLiteral("Operazione effettuata. Il file è stato salvato nel percorso indicato."));
        QFile f(G.DataPath + QStringLiteral("Spesometro/01234567890-2024.spe"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Three records of comm::kRecordBytes each.
        QCOMPARE(bytes.size(), 3 * comm::kRecordBytes);
        // The denomination is written in capitals at offset 59.
        QCOMPARE(bytes.mid(59, 17), QByteArray("ROSSI & FIGLI SRL"));
        // The byte at offset 1800 is checked on its own.
        QCOMPARE(bytes.mid(1800, 1), QByteArray("2"));
        // Decoded from code page 1252, the whole file must equal the records built from the
        // communication the window holds.
        QCOMPARE(cp1252::Decode(bytes), comm::BuildCommunicationRecords(w->communication(), nullptr));
        // Tab 8 shown for the screenshot of the file tab.
        ctl<QTabWidget>(QStringLiteral("TabPro1"))->setCurrentIndex(8);
        SaveImage(w, "elenco-file.png");
    }
};

TAVRO_QTEST_MAIN(ElencoTest)
#include "qtest_elenco.moc"
