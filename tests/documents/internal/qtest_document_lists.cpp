// The document list windows opened from their menu keys and driven through
// their named controls: the internal documents summary with its lines,
// totals and article sums; the pending documents of each kind with their
// messages and their hiding; the issued documents' grid and its copy into
// the spreadsheet.  A chosen line opens the document view: a stand-in that
// records the calls, and the real view in front of the list.

#include "documents/internal/DOCSOSP.h"
#include "documents/internal/ELDOC.h"
#include "documents/internal/RIEPDOC.h"
#include "documents/revision/VISDOC1.h"

#include "shared/EntryFields.h"
#include "shared/Foglio.h"
#include "shared/ListViews.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/DocumentRecord.h"
#include "tests/assets/AssetWindowKit.h"
#include "tests/documents/issue/IssueWindowKit.h"
#include "tests/support/Interruptions.h"
#include "tests/support/QtTestMain.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QItemSelectionModel>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

using namespace assettest;

namespace {

// Store mode overwrites a key that already exists. The flush makes the record visible to the
// windows opened afterwards. A failing QCOMPARE here records the failure but returns only from
// this helper.
void Store(const QString& key, const DocumentRecord& d) {
    Table<DocumentRecord> xx("xx");
    QCOMPARE(xx.open(), qint16(vmx::Ok));
    QCOMPARE(xx.put(key, d, vmx::Store), qint16(vmx::Ok));
    QCOMPARE(xx.flush(), qint16(vmx::Ok));
}

// qFatal is used because a helper that returns a value cannot leave through QCOMPARE. A missing
// key stops the whole run.
DocumentRecord Stored(const QString& key) {
    DocumentRecord d;
    Table<DocumentRecord> xx("xx");
    if (xx.open() != vmx::Ok || xx.find(key, d) != vmx::Ok) qFatal("no document %s", qPrintable(key));
    return d;
}

// Stored as a customer ("c") account. The lists show its name, and the issued grid also shows its
// city.
void StoreParty(const QString& code, const QString& name, const QString& city) {
    AccountRecord a;
    a.accountName = name;
    a.city = city;
    a.accountKind = QStringLiteral("c");
    if (vmx::VmxPut(G.pc.handle, code, a, vmx::Store) != vmx::Ok) qFatal("party %s", qPrintable(code));
}

// Slot 12 carries the number and the yyyymmdd date that the summary filters and lists. The payment
// text is matched against the payment kinds without regard to letter case; "contanti" matches
// "Contanti".
DocumentRecord Till(int number, const char* date, double total, const char* payment) {
    DocumentRecord d;
    d.slotNumber[12] = FiveDigits(number);
    d.slotDate[12] = QLatin1String(date);
    d.TillTotal = total;
    d.PaymentText = QString::fromUtf8(payment);
    return d;
}

// Fills only code, description, quantity and amount of row `r`. Callers number rows from 1.
void Row(DocumentRecord& d, std::size_t r, const char* code, const char* description, double q, double amount) {
    d.rowCode[r] = QString::fromUtf8(code);
    d.rowDescription[r] = QString::fromUtf8(description);
    d.rowQuantity[r] = q;
    d.rowAmount[r] = amount;
}

// Dated 15 March 2024 in `slot`. The gross total is the amount the pending and issued lists show
// and sum.
DocumentRecord Chain(int slot, const char* number, const char* party, double goods) {
    DocumentRecord d;
    d.slotNumber[std::size_t(slot)] = QLatin1String(number);
    d.slotDate[std::size_t(slot)] = QStringLiteral("20240315");
    d.partyCode = QLatin1String(party);
    d.grossTotal = goods;
    return d;
}

// A document of `slot` numbered `number` on 15 March 2024, taxable at 22 %
// on `goods`, its total also the till total the summary lists.
DocumentRecord Listed(int slot, int number, double goods, qint16 carriage) {
    // Worked through the 22 % bucket: goods 40 give VAT 8,80 and total 48,80; goods 2,5 give 0,55
    // and 3,05. Carriage terms 1 and 2 show as "Franco" and "Assegnato".
    DocumentRecord d;
    d.slotNumber[std::size_t(slot)] = FiveDigits(number);
    d.slotDate[std::size_t(slot)] = QStringLiteral("20240315");
    d.grossTotal = goods;
    d.bucketTaxable[1] = goods;
    d.bucketVat[1] = goods * 0.22;
    d.TillTotal = goods * 1.22;
    d.carriageTerms = carriage;
    return d;
}

// A stand-in for the document view: what the lists hand it and in which
// order they call it.  A key that names no record unloads it, as the view
// does.
QStringList g_viewCalls;
// Named VISDOC1 so that the lists' find and unload calls reach it by name. Its two methods are
// Q_INVOKABLE, so the meta-object system can call them by name.
class ViewStandIn : public QWidget {
    Q_OBJECT
public:
    ViewStandIn() { setObjectName(QStringLiteral("VISDOC1")); }
    Q_INVOKABLE void azzeravisdoc1() { g_viewCalls << QStringLiteral("azzera"); }
    Q_INVOKABLE void visualvisdoc1() {
        // The call is logged before the lookup, so a document that is gone still shows as "visual
        // <key>" before the window is unloaded.
        g_viewCalls << QStringLiteral("visual ") + G.SelectedDocumentKey;
        Table<DocumentRecord> xx("xx");
        DocumentRecord d;
        if (xx.open() != vmx::Ok || xx.find(G.SelectedDocumentKey, d) != vmx::Ok) windows::unload(QStringLiteral("VISDOC1"));
    }
};

}  // namespace

class DocumentListWindowsTest : public AssetWindowTest {
    Q_OBJECT

    lists::ListView* list(const char* window, const char* name) { return control<lists::ListView>(window, name); }
    // Each row's text in list order, so that whole lists can be compared at once.
    QStringList lines(lists::ListView* l) {
        QStringList out;
        for (int r = 0; r < l->count(); ++r) out << l->text(r);
        return out;
    }
    QString label(const char* window, const char* name) { return control<QLabel>(window, name)->text(); }
    // The field is given focus and events are settled before its text is set. The field's own
    // handling on leaving then runs when the next control takes focus, as it does for an operator.
    void setDate(const char* window, const char* name, const QString& date) {
        auto* f = control<DateField>(window, name);
        f->setFocus();
        settle();
        f->setDateText(date);
    }
    void useViewStandIn() {
        g_viewCalls.clear();
        frame->registerWindow(
            QStringLiteral("VISDOC1"), [] { return static_cast<QWidget*>(new ViewStandIn); }, windows::Modality::Modeless);
    }
    // The rows of the document view on the screen, and its goods, taxable,
    // VAT, total and carriage.
    QStringList viewRows() { return testsupport::ViewRows(control<QWidget>("VISDOC1", "List1")).texts(); }
    // On an empty view the five labels give five empty strings.
    QStringList viewValues() {
        QStringList out;
        for (const char* name : {"Label12", "Label21", "Label22", "Label23", "Label37"}) out << label("VISDOC1", name);
        return out;
    }
    // How many document views the main window's area holds.
    static int viewsInTheArea() {
        // A count of 1 after a second choice shows that the view was replaced or reused, not
        // stacked.
        int n = 0;
        for (QMdiSubWindow* sub : windows::mdiArea()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == QLatin1String("VISDOC1")) ++n;
        return n;
    }
    // A plain click comes before the double click, as a real mouse sends them. Settling lets the
    // view opened by the double click appear before the checks.
    void doubleClickRow(lists::ListView* l, int row) {
        l->setCurrentRow(row);
        const QRect r = l->visualRect(l->listModel()->index(row, 0));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, r.center());
        settle();
    }

private slots:
    void initTestCase() {
        windows::registerWindowClass<RIEPDOC>();
        windows::registerWindowClass<DOCSOSP>();
        windows::registerWindowClass<ELDOC>();
        windows::registerWindowClass<VISDOC1>();
    }
    // Today is fixed at 15/03/2024. This is the default period of the summary and the value that
    // empty or masked date fields take.
    void init() {
        startProgram();
        G.TodayText = QStringLiteral("15/03/2024");
    }
    void cleanup() { stopProgram(); }

    // ---------------------------------------------------------------- RIEPDOC

    void summaryLinesTotalsAndArticleSums() {
        // The kinds are emptied before two are set, so the combo holds exactly two, with
        // "Contanti" first.
        G.param.rb.documentPaymentTypes = {};
        G.param.rb.documentPaymentTypes[0] = QStringLiteral("Contanti");
        G.param.rb.documentPaymentTypes[1] = QStringLiteral("Bancomat");
        DocumentRecord a = Till(1, "20240310", 100, "contanti");
        Row(a, 1, "VITE", "Viti & dadi", 2, 40);
        // A "*" row with no quantity is left out of the article sums. List2 holds only VITE and
        // DADO.
        Row(a, 2, "*", "grazie", 0, 0);
        Row(a, 3, "DADO", "Dadi", 1, 60);
        Store(QStringLiteral("00000004"), a);
        DocumentRecord b = Till(2, "20240315", 50.01, "Bancomat");
        // " vite " is summed with VITE regardless of spaces and case: quantities 2 + 3 = 5,
        // amounts 40 + 50,01 = 90,01.
        Row(b, 1, " vite ", "altre viti", 3, 50.01);
        Store(QStringLiteral("00000005"), b);
        Store(QStringLiteral("00000006"), Till(3, "20240316", 7, "Contanti"));  // after the period

        open("q11", "RIEPDOC");
        QCOMPARE(control<DateField>("RIEPDOC", "text1")->dateText(), QStringLiteral("15/03/2024"));
        QCOMPARE(control<DateField>("RIEPDOC", "text2")->dateText(), QStringLiteral("15/03/2024"));
        QVERIFY(control<QRadioButton>("RIEPDOC", "Option1")->isChecked());
        auto* kinds = control<QComboBox>("RIEPDOC", "combo2");
        QVERIFY(!kinds->isEnabled());
        QCOMPARE(kinds->count(), 2);
        QCOMPARE(kinds->currentText(), QStringLiteral("Contanti"));
        QVERIFY(!control<QPushButton>("RIEPDOC", "command3")->isEnabled());

        // The period 10/03 to 15/03 takes documents 1 and 2, not 3 dated 16/03: total 150,01,
        // count 2, quantities 5 + 1 = 6.
        setDate("RIEPDOC", "text1", QStringLiteral("10/03/2024"));
        click(control<QPushButton>("RIEPDOC", "command1"));
        QCOMPARE(lines(list("RIEPDOC", "List1")),
                 (QStringList{QStringLiteral("1     10/03/2024          100,00       00000004"),
                              QStringLiteral("2     15/03/2024           50,01       00000005")}));
        QCOMPARE(label("RIEPDOC", "Label10"), QStringLiteral("150,01"));
        QCOMPARE(label("RIEPDOC", "Label11"), QStringLiteral(" 2"));
        QCOMPARE(label("RIEPDOC", "Label12"), QStringLiteral("75,01"));  // 75,005 shown to the cent
        QCOMPARE(lines(list("RIEPDOC", "List2")),
                 (QStringList{QStringLiteral("VITE          Viti & dadi                          5,00      90,01"),
                              QStringLiteral("DADO          Dadi                                 1,00      60,00")}));
        QCOMPARE(label("RIEPDOC", "Label13"), QStringLiteral("6,00"));
        QCOMPARE(label("RIEPDOC", "Label14"), QStringLiteral("150,01"));

        // One payment kind, whatever its letter case.
        click(control<QRadioButton>("RIEPDOC", "Option2"));
        // Option2 enables the combo. The "Contanti" filter keeps only 00000004, whose "contanti"
        // differs in case. Its two article lines are still summed.
        QVERIFY(kinds->isEnabled());
        click(control<QPushButton>("RIEPDOC", "command1"));
        QCOMPARE(list("RIEPDOC", "List1")->count(), 1);
        QCOMPARE(list("RIEPDOC", "List1")->text(0).right(8), QStringLiteral("00000004"));
        QCOMPARE(label("RIEPDOC", "Label11"), QStringLiteral(" 1"));
        QCOMPARE(list("RIEPDOC", "List2")->count(), 2);
        click(control<QRadioButton>("RIEPDOC", "Option1"));
        QVERIFY(!kinds->isEnabled());
        QCOMPARE(messages(), QStringList());
    }

    void summaryDatesChecked() {
        Store(QStringLiteral("00000001"), Till(1, "20240315", 10, ""));
        open("q11", "RIEPDOC");
        // In each case a refused period shows its message and moves the focus to the date at
        // fault. An end date before the start date only beeps. A date of 2023 is refused as well.
        struct Case {
            const char* from;
            const char* to;
            QStringList messages;
            const char* focus;
            int beeps;  // with no message
        } cases[] = {
            {"31/02/2024", "15/03/2024", {QStringLiteral("La data inserita non è valida")}, "text1", 0},
            {"15/03/2023", "15/03/2024", {QStringLiteral("La data inserita non è valida")}, "text1", 0},
            {"15/03/2024", "32/03/2024", {QStringLiteral("La data inserita non è valida")}, "text2", 0},
            {"16/03/2024", "15/03/2024", {}, "text2", 1},  // the end before the start: a beep alone
        };
        for (const Case& c : cases) {
            // A list from a run before is emptied by the refused one.
            setDate("RIEPDOC", "text1", QStringLiteral("15/03/2024"));
            setDate("RIEPDOC", "text2", QStringLiteral("15/03/2024"));
            click(control<QPushButton>("RIEPDOC", "command1"));
            QCOMPARE(list("RIEPDOC", "List1")->count(), 1);
            // Reading the messages empties the log, so c.messages is compared with the refused
            // run's alone.
            messages();
            setDate("RIEPDOC", "text1", QLatin1String(c.from));
            setDate("RIEPDOC", "text2", QLatin1String(c.to));
            const int beeps = data->platform.beeps;
            click(control<QPushButton>("RIEPDOC", "command1"));
            QCOMPARE(messages(), c.messages);
            if (c.messages.isEmpty()) QCOMPARE(data->platform.beeps - beeps, c.beeps);
            else QVERIFY(data->platform.beeps > beeps);
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(c.focus));
            QCOMPARE(list("RIEPDOC", "List1")->count(), 0);
            QCOMPARE(label("RIEPDOC", "Label10"), QString());
        }
        // Dates left empty: the first is today, the last the first.
        control<DateField>("RIEPDOC", "text1")->setFocus();
        settle();
        control<DateField>("RIEPDOC", "text1")->setDateText(QString());
        control<DateField>("RIEPDOC", "text2")->setFocus();
        settle();
        QCOMPARE(control<DateField>("RIEPDOC", "text1")->dateText(), QStringLiteral("15/03/2024"));
        control<DateField>("RIEPDOC", "text2")->setDateText(G.DateMaskWithYear);
        click(control<QPushButton>("RIEPDOC", "command1"));
        QCOMPARE(control<DateField>("RIEPDOC", "text2")->dateText(), QStringLiteral("15/03/2024"));
        QCOMPARE(list("RIEPDOC", "List1")->count(), 1);
        // A period without documents.
        setDate("RIEPDOC", "text1", QStringLiteral("01/01/2024"));
        setDate("RIEPDOC", "text2", QStringLiteral("02/01/2024"));
        click(control<QPushButton>("RIEPDOC", "command1"));
        QCOMPARE(label("RIEPDOC", "Label10"), QStringLiteral("0,00"));
        QCOMPARE(label("RIEPDOC", "Label11"), QStringLiteral(" 0"));
        QCOMPARE(label("RIEPDOC", "Label12"), QString());
        QCOMPARE(label("RIEPDOC", "Label13"), QStringLiteral("0,00"));
        QCOMPARE(label("RIEPDOC", "Label14"), QStringLiteral("0,00"));
        QCOMPARE(messages(), QStringList());
    }

    // A date emptied is made today's when it is left, not when a message or
    // the edit pop-up menu interrupts: it stays empty, the cursor on its
    // first digit, until the operator leaves it.
    void summaryDateEmptiedStaysThroughAnInterruption_data() { testsupport::InterruptionRows(); }
    // Whatever the interruption, the date shows the bare mask with the cursor at 0. Only Tab,
    // which leaves the field, turns it into today.
    void summaryDateEmptiedStaysThroughAnInterruption() {
        QFETCH(int, interruption);
        open("q11", "RIEPDOC");
        auto* from = control<DateField>("RIEPDOC", "text1");
        from->setFocus(Qt::TabFocusReason);
        settle();
        from->setDateText(QString());
        from->setCursorPosition(0);
        QVERIFY(testsupport::Interrupt(testsupport::Interruption(interruption), from, *frame, data->responder));
        QCOMPARE(from->dateText(), QStringLiteral("__/__/____"));
        QCOMPARE(from->cursorPosition(), 0);
        QTest::keyClick(from, Qt::Key_Tab);
        settle();
        QCOMPARE(from->dateText(), QStringLiteral("15/03/2024"));
    }

    // The list hands the view the key at the line's end through G.SelectedDocumentKey, then calls
    // azzera before visual.
    void summaryLineOpensTheDocumentView() {
        useViewStandIn();
        Store(QStringLiteral("00000004"), Till(1, "20240315", 10, ""));
        Store(QStringLiteral("00000007"), Till(2, "20240315", 20, ""));
        open("q11", "RIEPDOC");
        click(control<QPushButton>("RIEPDOC", "command1"));
        lists::ListView* l = list("RIEPDOC", "List1");
        QCOMPARE(l->count(), 2);
        doubleClickRow(l, 1);
        QCOMPARE(G.SelectedDocumentKey, QStringLiteral("00000007"));
        QCOMPARE(g_viewCalls, (QStringList{QStringLiteral("azzera"), QStringLiteral("visual 00000007")}));
        QWidget* first = frame->window(QStringLiteral("VISDOC1"));
        QVERIFY(first && first->isVisible());
        // A view on the screen is closed before the next document shows.
        QPointer<QWidget> watched = first;
        g_viewCalls.clear();
        doubleClickRow(l, 0);
        QCOMPARE(g_viewCalls, (QStringList{QStringLiteral("azzera"), QStringLiteral("visual 00000004")}));
        // The earlier view is destroyed before the new one is made, so the QPointer is null.
        QVERIFY(watched.isNull());
        QVERIFY(frame->window(QStringLiteral("VISDOC1")));
        // A document deleted meanwhile: the view closes again, nothing told.
        {
            Table<DocumentRecord> xx("xx");
            QCOMPARE(xx.open(), qint16(vmx::Ok));
            QCOMPARE(xx.remove(QStringLiteral("00000007")), qint16(vmx::Ok));
        }
        doubleClickRow(l, 1);
        QVERIFY(!windows::find(QStringLiteral("VISDOC1")));
        QCOMPARE(messages(), QStringList());
    }

    // ---------------------------------------------------------------- DOCSOSP

    void pendingListOfEachKind() {
        // The data: a slot-1 document with slot 2 filled on 16/03; two slot-4 documents, one with
        // slot 6 marked "riep."; two slot-10 documents, one with slot 11 filled.
        StoreParty(QStringLiteral("00100"), QStringLiteral("Rossi & C."), QString());
        StoreParty(QStringLiteral("00200"), QStringLiteral("Fornitore Uno"), QString());
        DocumentRecord offer = Chain(1, "00003", "00100", 10);
        offer.slotNumber[2] = QStringLiteral("00002");
        offer.slotDate[2] = QStringLiteral("20240316");
        Store(QStringLiteral("00000001"), offer);
        Store(QStringLiteral("00000002"), Chain(4, "00007", "00100", 1234.5));
        DocumentRecord summarised = Chain(4, "00008", "00100", 99);
        summarised.slotNumber[6] = QStringLiteral("riep.");
        Store(QStringLiteral("00000003"), summarised);
        Store(QStringLiteral("00000004"), Chain(10, "00001", "00200", 0));
        DocumentRecord received = Chain(10, "00002", "00200", 5);
        received.slotNumber[11] = QStringLiteral("00001");
        Store(QStringLiteral("00000005"), received);

        open("q8", "DOCSOSP");
        const QString customers = QStringLiteral(" N. e data        Cliente                             Importo");
        const QString suppliers = QStringLiteral(" N. e data        Fornitore                           Importo");
        QVERIFY(control<QRadioButton>("DOCSOSP", "Option1(4)")->isChecked());
        QCOMPARE(label("DOCSOSP", "Label1"), customers);
        // The default option lists only 00007. The slot-4 document with slot 6 filled is left out.
        // Its number is printed without leading zeros and its amount with a thousands dot.
        QCOMPARE(lines(list("DOCSOSP", "List1")),
                 QStringList{QStringLiteral("    7 15/03/2024 Rossi & C.                          1.234,50    00000002")});
        QCOMPARE(label("DOCSOSP", "Label2"), QStringLiteral("1.234,50"));

        click(control<QRadioButton>("DOCSOSP", "Option1(6)"));
        QCOMPARE(label("DOCSOSP", "Label1"), suppliers);
        // The slot-10 document with slot 11 filled is left out. A zero amount is printed blank on
        // the line, while the total shows 0,00.
        QCOMPARE(lines(list("DOCSOSP", "List1")),
                 QStringList{QStringLiteral("    1 15/03/2024 Fornitore Uno                                   00000004")});
        QCOMPARE(label("DOCSOSP", "Label2"), QStringLiteral("0,00"));

        // An offer confirmed stays a pending offer and is a pending confirmation.
        click(control<QRadioButton>("DOCSOSP", "Option1(1)"));
        QCOMPARE(label("DOCSOSP", "Label1"), customers);
        QCOMPARE(list("DOCSOSP", "List1")->count(), 1);
        QVERIFY(list("DOCSOSP", "List1")->text(0).startsWith(QStringLiteral("    3 15/03/2024 Rossi & C.")));
        click(control<QRadioButton>("DOCSOSP", "Option1(2)"));
        // The same slot-1 document is listed under its slot-2 number and date, and totals its
        // 10,00.
        QCOMPARE(list("DOCSOSP", "List1")->count(), 1);
        QVERIFY(list("DOCSOSP", "List1")->text(0).startsWith(QStringLiteral("    2 16/03/2024 Rossi & C.")));
        QCOMPARE(label("DOCSOSP", "Label2"), QStringLiteral("10,00"));
        QCOMPARE(messages(), QStringList());
    }

    void pendingHidingAsksAndRebuildsTheList() {
        // Three slot-4 documents without a party, for 100, 200 and 300, which gives 600,00.
        for (int n = 1; n <= 3; ++n)
            Store(EightDigits(n), Chain(4, qPrintable(FiveDigits(n)), "", 100 * n));
        open("q8", "DOCSOSP");
        lists::ListView* l = list("DOCSOSP", "List1");
        QCOMPARE(l->count(), 3);
        QCOMPARE(label("DOCSOSP", "Label2"), QStringLiteral("600,00"));

        // Nothing chosen.
        click(control<QPushButton>("DOCSOSP", "command1"));
        // With nothing chosen, one exclamation message is shown with no title.
        QCOMPARE(data->responder.messages().size(), size_t(1));
        QCOMPARE(data->responder.messages()[0].buttons, int(MsgExclamation));
        QCOMPARE(data->responder.messages()[0].title, QString());
        QCOMPARE(messages(), QStringList{QStringLiteral("Non è stato selezionato nessun documento")});

        // The first and the third chosen; No leaves everything.
        const QString question = QStringLiteral(
            "I documenti selezionati non saranno più presenti in questa visualizzazione. Rimangono comunque sempre "
            "disponibili nelle altre funzioni. Confermare l'operazione?");
        // Row 0 is made current and row 2 is added to the selection, so two rows are chosen at
        // once.
        auto choose = [&] {
            l->setCurrentRow(0);
            l->selectionModel()->select(l->listModel()->index(2, 0), QItemSelectionModel::Select);
        };
        choose();
        // No is the default answer. Answering it leaves every hidden flag at 0 and the list whole.
        data->responder.answer(AnswerNo);
        click(control<QPushButton>("DOCSOSP", "command1"));
        QCOMPARE(data->responder.messages()[0].buttons, int(MsgYesNoDefaultNo));
        QCOMPARE(messages(), QStringList{question});
        QCOMPARE(l->count(), 3);
        for (int n = 1; n <= 3; ++n) QCOMPARE(Stored(EightDigits(n)).PendingHiddenFlag, qint16(0));

        choose();
        // Yes sets the flag on documents 1 and 3. Document 3 keeps its 300 of goods, so the rest
        // of the record is rewritten unchanged. The list is then rebuilt with document 2 alone and
        // a total of 200,00.
        data->responder.answer(AnswerYes);
        click(control<QPushButton>("DOCSOSP", "command1"));
        QCOMPARE(messages(), QStringList{question});
        QCOMPARE(Stored(EightDigits(1)).PendingHiddenFlag, qint16(1));
        QCOMPARE(Stored(EightDigits(2)).PendingHiddenFlag, qint16(0));
        QCOMPARE(Stored(EightDigits(3)).PendingHiddenFlag, qint16(1));
        QCOMPARE(Stored(EightDigits(3)).grossTotal, 300.0);
        QCOMPARE(l->count(), 1);
        QCOMPARE(l->text(0).right(8), EightDigits(2));
        QCOMPARE(label("DOCSOSP", "Label2"), QStringLiteral("200,00"));
        QCOMPARE(label("DOCSOSP", "Label1"),
                 QStringLiteral(" N. e data        Cliente                             Importo"));
    }

    void pendingLineOpensTheDocumentView() {
        useViewStandIn();
        Store(QStringLiteral("00000001"), Chain(4, "00001", "", 1));
        Store(QStringLiteral("00000002"), Chain(4, "00002", "", 2));
        open("q8", "DOCSOSP");
        lists::ListView* l = list("DOCSOSP", "List1");
        l->setFocus();
        l->setCurrentRow(1);
        // Return on the current line opens the view as a double click does.
        QTest::keyClick(l, Qt::Key_Return);
        settle();
        QCOMPARE(g_viewCalls, (QStringList{QStringLiteral("azzera"), QStringLiteral("visual 00000002")}));
        QVERIFY(frame->window(QStringLiteral("VISDOC1")));
        g_viewCalls.clear();
        doubleClickRow(l, 0);
        QCOMPARE(g_viewCalls, (QStringList{QStringLiteral("azzera"), QStringLiteral("visual 00000001")}));
        // A document gone meanwhile: the view shows, empty.
        {
            Table<DocumentRecord> xx("xx");
            QCOMPARE(xx.open(), qint16(vmx::Ok));
            QCOMPARE(xx.remove(QStringLiteral("00000002")), qint16(vmx::Ok));
        }
        doubleClickRow(l, 1);
        QVERIFY(windows::find(QStringLiteral("VISDOC1")));
        QCOMPARE(messages(), QStringList());
        // Esc closes the list.
        QWidget* w = frame->window(QStringLiteral("DOCSOSP"));
        // The list's window is made active so that Escape reaches it.
        QApplication::setActiveWindow(w->window());
        QTest::keyClick(w, Qt::Key_Escape);
        settle();
        QVERIFY(!windows::find(QStringLiteral("DOCSOSP")));
    }

    // ------------------------------------------------------- the real view

    // A line chosen in either list brings the real document view forward
    // showing that document alone.  The summary closes a view on the screen
    // first, so the next document comes in a new view with its transport
    // panel hidden, and a document deleted since the list was filled leaves
    // no view and the summary in front; the pending list fills the view
    // where it stands, and shows it empty for a document gone.
    void chosenLineShowsTheRealDocumentView_data() {
        QTest::addColumn<QByteArray>("menuKey");
        QTest::addColumn<QByteArray>("window");
        QTest::addColumn<QByteArray>("fill");  // the button that lists the documents, if one must
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("closeFirst");
        // Slot 12 is where the summary reads till documents; slot 4 is what the pending list shows
        // by default.
        QTest::newRow("summary") << QByteArray("q11") << QByteArray("RIEPDOC") << QByteArray("command1") << 12 << true;
        QTest::newRow("pending") << QByteArray("q8") << QByteArray("DOCSOSP") << QByteArray() << 4 << false;
    }
    void chosenLineShowsTheRealDocumentView() {
        QFETCH(QByteArray, menuKey);
        QFETCH(QByteArray, window);
        QFETCH(QByteArray, fill);
        QFETCH(int, slot);
        QFETCH(bool, closeFirst);
        G.param.rb.priceDecimals = 2;
        DocumentRecord a = Listed(slot, 1, 40, 1);
        Row(a, 1, "VITE", "Viti & dadi", 2, 40);
        Row(a, 2, "*", "grazie", 0, 0);
        Store(QStringLiteral("00000004"), a);
        DocumentRecord b = Listed(slot, 2, 2.5, 2);
        Row(b, 1, "DADO", "Dadi", 10, 2.5);
        Store(QStringLiteral("00000007"), b);
        const QStringList rowsOfA{
            QStringLiteral("VITE          Viti & dadi                         2,00                               40,00"),
            QStringLiteral("*             grazie                                                                      ")};
        const QStringList valuesOfA{"40,00", "40,00", "8,80", "48,80", "Franco"};
        const QStringList rowsOfB{
            QStringLiteral("DADO          Dadi                               10,00                                2,50")};
        const QStringList valuesOfB{"2,50", "2,50", "0,55", "3,05", "Assegnato"};

        // The summary must be filled with command1; the pending list is filled as it opens.
        QWidget* list = open(menuKey.constData(), window.constData());
        QTRY_COMPARE(issuekit::FrontWindow(), list);
        if (!fill.isEmpty()) click(control<QPushButton>(window.constData(), fill.constData()));
        lists::ListView* l = this->list(window.constData(), "List1");
        QCOMPARE(l->count(), 2);

        // Row 1 is document 00000007 (B): 2,50 of goods, VAT 0,55, total 3,05, carriage
        // "Assegnato".
        doubleClickRow(l, 1);
        QPointer<VISDOC1> first = qobject_cast<VISDOC1*>(frame->window(QStringLiteral("VISDOC1")));
        QVERIFY(first);
        QTRY_COMPARE(issuekit::FrontWindow(), static_cast<QWidget*>(first));
        QCOMPARE(viewRows(), rowsOfB);
        QCOMPARE(viewValues(), valuesOfB);
        // The operator shows the transport panel, then chooses the first line.
        QTest::mousePress(first, Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY(control<QFrame>("VISDOC1", "Frame1")->isVisibleTo(first));

        // Either way one view remains. The summary's new view has Frame1 hidden again, while the
        // pending list's reused view keeps it shown.
        doubleClickRow(l, 0);
        auto* second = qobject_cast<VISDOC1*>(frame->window(QStringLiteral("VISDOC1")));
        QVERIFY(second);
        QTRY_COMPARE(issuekit::FrontWindow(), static_cast<QWidget*>(second));
        QCOMPARE(viewsInTheArea(), 1);
        QCOMPARE(first.isNull(), closeFirst);
        QCOMPARE(control<QFrame>("VISDOC1", "Frame1")->isVisibleTo(second), !closeFirst);
        QCOMPARE(viewRows(), rowsOfA);
        QCOMPARE(viewValues(), valuesOfA);

        {
            Table<DocumentRecord> xx("xx");
            QCOMPARE(xx.open(), qint16(vmx::Ok));
            QCOMPARE(xx.remove(QStringLiteral("00000007")), qint16(vmx::Ok));
        }
        // For the deleted document, the summary leaves no view and brings itself to the front. The
        // pending list keeps the view, with no rows and five empty labels.
        doubleClickRow(l, 1);
        if (closeFirst) {
            QVERIFY(!windows::find(QStringLiteral("VISDOC1")));
            QCOMPARE(viewsInTheArea(), 0);
            QTRY_COMPARE(issuekit::FrontWindow(), list);
        } else {
            QWidget* empty = frame->window(QStringLiteral("VISDOC1"));
            QVERIFY(empty);
            QTRY_COMPARE(issuekit::FrontWindow(), empty);
            QCOMPARE(viewsInTheArea(), 1);
            QCOMPARE(viewRows(), QStringList());
            QCOMPARE(viewValues(), QStringList(5, QString()));
        }
        QCOMPARE(messages(), QStringList());
    }

    // ---------------------------------------------------------------- ELDOC

    void issuedGridAndSheet() {
        StoreParty(QStringLiteral("00100"), QStringLiteral("Rossi & C."), QStringLiteral("Milano"));
        // The seven-digit number "0000012" is shown as 12. Taxable 1000 plus VAT 220 gives
        // 1.220,00. Packages are shown as "1200" and the weight rounded to one decimal, "1234,6".
        DocumentRecord a = Chain(6, "0000012", "00100", 1000);
        a.bucketTaxable[1] = 1000;
        a.bucketVat[1] = 220;
        a.transportDate = QStringLiteral("20240316");
        a.carrierName = QStringLiteral("Vettore");
        a.packageCount = 1200;
        a.grossWeight = 1234.56;
        Store(QStringLiteral("00000001"), a);
        DocumentRecord b = Chain(6, "0000013", "00100", 10);
        b.slotDate[6] = QStringLiteral("20240320");
        b.bucketTaxable[1] = 10;
        b.bucketVat[1] = 2.2;
        Store(QStringLiteral("00000002"), b);
        // A slot-4 document whose slot 6 is marked "riep." is not listed among the issued ones.
        DocumentRecord summary = Chain(4, "00001", "00100", 5);
        summary.slotNumber[6] = QStringLiteral("riep.");
        Store(QStringLiteral("00000003"), summary);

        open("q5a", "ELDOC");
        QVERIFY(control<QRadioButton>("ELDOC", "Option8")->isChecked());
        QVERIFY(control<QRadioButton>("ELDOC", "Option13")->isChecked());
        auto* grid = control<lists::GridView>("ELDOC", "Grid1");
        testsupport::ViewRows rows(grid);
        // The grid stays empty until command2 lists the documents.
        QCOMPARE(rows.count(), 0);
        QCOMPARE(rows.headerText(0), QStringLiteral("N."));
        QCOMPARE(rows.headerText(9), QStringLiteral("Peso lordo"));

        click(control<QPushButton>("ELDOC", "command2"));
        QCOMPARE(rows.rows(), (QList<QStringList>{
                                  {"12", "15/03/2024", "Rossi & C.", "Milano", "1.000,00", "1.220,00", "16/03/2024",
                                   "Vettore", "1200", "1234,6"},
                                  {"13", "20/03/2024", "Rossi & C.", "Milano", "10,00", "12,20", "", "", "", ""}}));
        QCOMPARE(rows.item(0, 4)->textAlignment() & Qt::AlignRight, int(Qt::AlignRight));
        QCOMPARE(rows.item(0, 2)->textAlignment() & Qt::AlignLeft, int(Qt::AlignLeft));

        // An option empties the list; the period lists one day.
        click(control<QRadioButton>("ELDOC", "Option2"));
        QCOMPARE(rows.count(), 0);
        click(control<QRadioButton>("ELDOC", "Option8"));
        click(control<QRadioButton>("ELDOC", "Option14"));
        // The end date is emptied and takes the start date, so the period is 20/03 alone and the
        // window keeps both ends as 20240320.
        setDate("ELDOC", "text2", QStringLiteral("20/03/2024"));
        setDate("ELDOC", "text3", QString());
        click(control<QPushButton>("ELDOC", "command2"));
        QCOMPARE(control<DateField>("ELDOC", "text3")->dateText(), QStringLiteral("20/03/2024"));
        QCOMPARE(rows.count(), 1);
        QCOMPARE(rows.text(0, 0), QStringLiteral("13"));
        auto* eldoc = static_cast<ELDOC*>(frame->window(QStringLiteral("ELDOC")));
        QCOMPARE(eldoc->ListFromDate, QStringLiteral("20240320"));
        QCOMPARE(eldoc->ListToDate, QStringLiteral("20240320"));

        // Both documents into the sheet of the program's own window.
        click(control<QRadioButton>("ELDOC", "Option13"));
        click(control<QPushButton>("ELDOC", "command2"));
        // With useExcel at 0, the copy goes to the program's own sheet. Row 1 holds the grid's
        // headers as text. The number stays text, the amounts are numbers, and the weight is
        // stored as shown, 1234.6.
        G.param.rb.useExcel = 0;
        click(control<QPushButton>("ELDOC", "command1"));
        QVERIFY(SpreadsheetWindowVisible());
        const sheet::Sheet& s = LoadedSpreadsheetWindow()->F1Book1->sheet();
        for (int c = 1; c <= 10; ++c) {
            QCOMPARE(s.kind(1, c), sheet::Kind::Text);
            QCOMPARE(s.cell(1, c)->text, rows.headerText(c - 1));
        }
        QCOMPARE(s.kind(2, 1), sheet::Kind::Text);
        QCOMPARE(s.cell(2, 1)->text, QStringLiteral("12"));
        QCOMPARE(s.cell(2, 3)->text, QStringLiteral("Rossi & C."));
        QCOMPARE(s.kind(2, 5), sheet::Kind::Number);
        QCOMPARE(s.cell(2, 5)->number, 1000.0);
        QCOMPARE(s.cell(2, 6)->number, 1220.0);
        QCOMPARE(s.cell(2, 9)->number, 1200.0);
        QCOMPARE(s.cell(2, 10)->number, 1234.6);  // the value as shown
        // Document 13 has no transport data, so its cells stay empty. Row 4 is empty because only
        // two documents were listed.
        QCOMPARE(s.kind(3, 7), sheet::Kind::Empty);
        QCOMPARE(s.kind(3, 9), sheet::Kind::Empty);
        QCOMPARE(s.kind(4, 1), sheet::Kind::Empty);
        sheet::SheetView* view = LoadedSpreadsheetWindow()->F1Book1;
        QCOMPARE(view->text(2, 5), QStringLiteral("1.000,00"));
        QCOMPARE(view->text(2, 9), QStringLiteral("1.200"));
        QCOMPARE(view->text(2, 10), QStringLiteral("1.234,6"));
        int r = 0, c = 0;
        view->activeCell(r, c);
        QCOMPARE(r, 1);
        QCOMPARE(c, 1);
        QCOMPARE(rows.count(), 2);  // the grid stays as it was
        QVERIFY(data->platform.started.empty());

        // Handed to the outside program: written to the temporary file and
        // started on it; a sheet on the screen is closed first.
        G.param.rb.useExcel = 1;
        G.param.rb.excelProgramPath = QStringLiteral("/usr/bin/foglio");
        click(control<QPushButton>("ELDOC", "command1"));
        QCOMPARE(data->platform.started.size(), size_t(1));
        QVERIFY(data->platform.started[0].arguments.join(u' ').contains(QStringLiteral("Foglio1.XLS")));
        QVERIFY(!SpreadsheetWindowVisible());
        QCOMPARE(messages(), QStringList());
    }

    void issuedPeriodOutsideTheYearRefused() {
        open("q5a", "ELDOC");
        click(control<QRadioButton>("ELDOC", "Option14"));
        // A start date in 2023 is refused and the focus returns to it.
        setDate("ELDOC", "text2", QStringLiteral("15/03/2023"));
        click(control<QPushButton>("ELDOC", "command2"));
        QCOMPARE(messages(), QStringList{QStringLiteral("La data inserita non è valida")});
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("text2"));
        // A masked first date is today.
        setDate("ELDOC", "text2", G.DateMaskWithYear);
        // The masked start date becomes today. An end date of 14/03 before it lists nothing and
        // shows no message.
        setDate("ELDOC", "text3", QStringLiteral("14/03/2024"));
        click(control<QPushButton>("ELDOC", "command2"));
        QCOMPARE(control<DateField>("ELDOC", "text2")->dateText(), QStringLiteral("15/03/2024"));
        QCOMPARE(messages(), QStringList());
        QCOMPARE(control<lists::GridView>("ELDOC", "Grid1")->rowCount(), 0);
    }
};

TAVRO_QTEST_MAIN(DocumentListWindowsTest)
#include "qtest_document_lists.moc"
