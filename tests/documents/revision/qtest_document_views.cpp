// The read-only document views driven as the operator drives them: the
// shared view opened for a key as the lists open it (rows, totals,
// withholding, the transport panel shown and hidden with the right button,
// Esc hiding it and then closing the window, a key no document has); the
// customer and supplier cards listing a party's documents and opening the
// one double-clicked; the view by type and number from its menu key, with
// its party, its refusals and the page image of a sales document.

#include "documents/revision/VISDOC.h"
#include "documents/revision/VISDOC1.h"
#include "office/SCANN1.h"
#include "parties/VISCLI.h"
#include "parties/visforn.h"

#include "shared/ListViews.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/WindowRegistry.h"
#include "shared/WindowRoutines.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/DocumentRecord.h"
#include "tests/support/Adapter.h"
#include "tests/support/Interruptions.h"
#include "tests/support/Waits.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFrame>
#include <QPointer>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

namespace {

const QString kView = QStringLiteral("VISDOC1");

// Window name under which the shared view is looked up. view(), viewShown(), label() and the
// default of rows() all go through it, so the shared view's labels and its List1 are always found
// under this one name.
void putParty(const char* code, const char* name, const char* kind) {
    AccountRecord r;
    r.accountName = QString::fromUtf8(name);
    r.accountKind = QLatin1String(kind);
    // A kind beginning with 'c' gets group "00001", and any other kind gets "00002"; that covers
    // the "f" supplier and the "ag" agent. The ordering key is the group followed by the code, so
    // customer "00100" gets "0000100100".
    r.groupCode = QLatin1String(kind[0] == 'c' ? "00001" : "00002");
    r.orderingKey = r.groupCode + QLatin1String(code);
    // Any result other than Ok aborts the whole run rather than failing one slot. The flush makes
    // the party readable to windows opened later in the same test.
    if (vmx::VmxPut(G.pc.handle, QLatin1String(code), r, vmx::Add) != vmx::Ok) qFatal("party not stored");
    vmx::VmxFlush(G.pc.handle);
}

// Opens the table named "xx" on each call and adds every key and record pair in Add mode. The
// first store that is not Ok aborts the run. The closing flush is what lets the views opened
// afterwards read the records, so a test that calls this twice sees both batches.
void putDocuments(const std::vector<std::pair<QString, DocumentRecord>>& docs) {
    Table<DocumentRecord> xx("xx");
    if (xx.open() != vmx::Ok) qFatal("xx not open");
    for (const auto& [key, d] : docs)
        if (xx.put(key, d, vmx::Add) != vmx::Ok) qFatal("document not stored");
    xx.flush();
}

// An accompanying invoice of two article rows, a text row and a row with
// an "&", taxable in two buckets, with withholding and transport by carrier.
DocumentRecord invoice() {
    DocumentRecord d;
    // The number and date go in slot 6, the slot that eachTypeReadsItsSlot shows option 8 reading.
    // viewByTypeAndNumberFromItsMenuKey finds this document by typing "12" against "00012", so the
    // leading zeros need not be typed.
    d.slotNumber[6] = QStringLiteral("00012");
    d.slotDate[6] = QStringLiteral("20240315");
    d.invoiceKind = 1;
    d.partyCode = QStringLiteral("00100");
    // Row values in the order the list columns show them. The "*" row is all zeros, and the
    // expected lines show blank columns for it rather than zeros.
    const struct {
        const char* code;
        const char* description;
        double quantity, price;
        qint16 d1, d2, d3;
        double amount;
    } rows[] = {
        {"ART1", "Vite zincata", 2, 1.5, 10, 0, -5, 2.57},
        {"*", "Consegna al piano", 0, 0, 0, 0, 0, 0},
        {"ART2", "Dadi & rondelle", 10, 100, 0, 0, 0, 1000},
    };
    // Rows fill from index 1, here and in deliveryNote, and index 0 is never set. The lists are
    // expected to show exactly one line per filled row, three here.
    int r = 1;
    for (const auto& row : rows) {
        d.rowCode[r] = QLatin1String(row.code);
        d.rowDescription[r] = QString::fromUtf8(row.description);
        d.rowQuantity[r] = row.quantity;
        d.rowPrice[r] = row.price;
        d.rowDiscount1[r] = row.d1;
        d.rowDiscount2[r] = row.d2;
        d.rowDiscount3[r] = row.d3;
        // The amount is given as a stored figure, and the expected lines compare against these
        // stored amounts: "2,57" for the first row and "1000,00" for the third.
        d.rowAmount[r] = row.amount;
        ++r;
    }
    // The gross is 2,57 + 1000. The expected cash discount "20,05" is 2% of 1.002,57, which is
    // 20,0514 rounded. The expected total "1.022,57" equals 1000 taxable + 2,57 exempt + 220 VAT −
    // 200 withheld.
    d.grossTotal = 1002.57;
    d.cashDiscountPercent = 2;
    d.bucketTaxable[1] = 1000;
    d.bucketVat[1] = 220;
    d.bucketTaxable[0] = 2.57;  // exempt
    // The withholding flag at 1 is what the tests expect to make Label900 and Label901 visible,
    // with 200 shown as "200,00".
    d.withholdingFlag = 1;
    d.withholdingAmount = 200;
    // Carriage terms 2 and transport 2 are expected to read "Assegnato" and "Vettore".
    // deliveryNote's 1 and 1 read "Franco" and "Mittente".
    d.carriageTerms = 2;
    d.transportBy = 2;
    d.carrierName = QStringLiteral("Trasporti Rapidi");
    d.packageCount = 3;
    d.netWeight = 12.5;
    d.grossWeight = 14;
    // The date is stored as yyyymmdd and expected as "16/03/2024". The time is stored already
    // formatted and expected exactly as "08.30".
    d.transportDate = QStringLiteral("20240316");
    d.transportTime = QStringLiteral("08.30");
    return d;
}

// A delivery note by the sender, no withholding, `rows` article rows.
DocumentRecord deliveryNote(int number, int rows = 1) {
    DocumentRecord d;
    // The number is zero-padded to five digits in slot 4, so deliveryNote(3) holds "00003" and the
    // customer card shows it as "3". Tests reading slot 4 type "4" to find deliveryNote(4).
    d.slotNumber[4] = QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
    d.slotDate[4] = QStringLiteral("20240310");
    d.partyCode = QStringLiteral("00100");
    // Every row is one unit at 2,00, so the totals scale with `rows`. One row gives 2,00 + 0,44
    // VAT = "2,44". 400 rows give the gross "800,00" checked in fourHundredRowsAreMadeAsTheyShow.
    for (int r = 1; r <= rows; ++r) {
        d.rowCode[r] = QStringLiteral("B%1").arg(r);
        d.rowDescription[r] = QStringLiteral("Bullone %1").arg(r);
        d.rowQuantity[r] = 1;
        d.rowPrice[r] = 2;
        d.rowAmount[r] = 2;
    }
    d.grossTotal = 2.0 * rows;
    d.bucketTaxable[1] = 2.0 * rows;
    d.bucketVat[1] = 0.44 * rows;
    d.carriageTerms = 1;
    d.transportBy = 1;
    // The carrier name and the "__.__" time are set on purpose. With transport 1, the view is
    // expected to leave the carrier and time labels empty, so neither value may show.
    d.carrierName = QStringLiteral("Non mostrato");
    d.transportTime = QStringLiteral("__.__");
    return d;
}

// Builds one expected list line in fixed columns. Code (14) and description (31) are left-aligned.
// Then come quantity (9) and price (12) right-aligned, one space, three discounts of 3 each and
// the amount (14), 90 characters in all. An empty string becomes blanks of its column width, so a
// text row is its code and description followed by spaces.
QString line(const char* code, const char* description, const char* q, const char* p, const char* d1,
             const char* d2, const char* d3, const char* amount) {
    const auto right = [](const char* t, int width) { return QString::fromUtf8(t).rightJustified(width); };
    return QString::fromUtf8(code).leftJustified(14) + QString::fromUtf8(description).leftJustified(31) +
           right(q, 9) + right(p, 12) + QLatin1Char(' ') + right(d1, 3) + right(d2, 3) + right(d3, 3) +
           right(amount, 14);
}

}  // namespace

// Each slot starts from fresh test data and a started frame, with customer 00100 and supplier
// 00101 in the chart. cleanup unloads every window and fails the slot if any unexpected message
// was shown.
class DocumentViewsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    // Made over *data in init and reset before it in cleanup, the reverse of construction.
    std::unique_ptr<testsupport::FrameAdapter> frame;

public:
    // The windows' files are linked in (and so registered) by a use of each.
    DocumentViewsTest()
        : keep_{[](QWidget* p) -> QWidget* { return new VISDOC1(p); },
                [](QWidget* p) -> QWidget* { return new VISDOC(p); },
                [](QWidget* p) -> QWidget* { return new SCANN1(p); },
                [](QWidget* p) -> QWidget* { return new VISCLI(p); },
                [](QWidget* p) -> QWidget* { return new visforn(p); }} {}

private:
    // Holds the five constructor lambdas only so that each window class is referenced. Nothing in
    // this class calls them.
    QWidget* (*keep_[5])(QWidget*);

    // VISDOC from its menu key, active.
    VISDOC* openVisdoc() {
        // "q3" is VISDOC's menu key. Returning nullptr, on a failed trigger or when the window
        // found is not a VISDOC, lets the caller's QVERIFY(w) fail instead of dereferencing null.
        if (!frame->trigger(QStringLiteral("q3"))) return nullptr;
        auto* w = qobject_cast<VISDOC*>(frame->window(QStringLiteral("VISDOC")));
        if (!w) return nullptr;
        // Focus and hasFocus only take effect in the active window. Settle lets the resulting
        // events run before the test types anything.
        QApplication::setActiveWindow(w->window());
        testsupport::Settle();
        return w;
    }
    // Types the number and leaves the field, as the operator does.
    void typeNumber(VISDOC* w, const QString& number) {
        // Giving focus first, with a Tab reason, lets the field see an entry as when tabbed into.
        // The Tab after setText is the leave that makes VISDOC read the number.
        w->text3->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        w->text3->setText(number);
        QTest::keyClick(w->text3, Qt::Key_Tab);
        testsupport::Settle();
    }
    QLabel* visdocLabel(const char* name) const {
        return frame->control<QLabel>(QStringLiteral("VISDOC"), QLatin1String(name));
    }

    // Controls of the shared view by object name. A missing one yields null, which the callers
    // check or dereference.
    QLabel* label(const char* name) const { return frame->control<QLabel>(kView, QLatin1String(name)); }
    testsupport::ViewRows rows(const QString& window = QStringLiteral("VISDOC1")) const {
        // Wraps the List1 of the named window, the shared view by default.
        return testsupport::ViewRows(frame->control(window, QStringLiteral("List1")));
    }
    QWidget* view() const { return frame->window(kView); }
    // Only shown windows are listed here. readTwiceAppendsClearEmpties finds view() non-null while
    // this is false after a load without a show.
    bool viewShown() const { return frame->openWindows().contains(kView); }
    // A press with no release, at (5,5) unless another point is given.
    void rightPress(QWidget* w, QPoint at = QPoint(5, 5)) { QTest::mousePress(w, Qt::RightButton, {}, at); }

private slots:
    void init() {
        data = std::make_unique<testsupport::TestData>(true);
        frame = std::make_unique<testsupport::FrameAdapter>(*data);
        QVERIFY(frame->start());
        // Two price decimals give the "1,50" and "100,00" in the expected lines.
        G.param.rb.priceDecimals = 2;
        G.param.rb.nameCompletionOn = 0;
        // Every document in these tests points at one of these two parties, except the agent added
        // in eachTypeReadsItsSlot and the missing 00999.
        putParty("00100", "ROSSI MARIO", "c");
        putParty("00101", "ALBA FORNITURE", "f");
    }
    void cleanup() {
        // Windows are unloaded before the check, so messages raised while closing are also caught.
        // The frame is released before the data it was made over.
        windows::unloadAll();
        QVERIFY2(frame->unexpectedMessages().isEmpty(), qPrintable(frame->unexpectedMessages().join(u'|')));
        frame.reset();
        data.reset();
    }

    void linesTotalsWithholdingAndTransport() {
        putDocuments({{QStringLiteral("00000007"), invoice()}});
        // Opens the view the way the lists do, by key.
        ShowDocumentInView(QStringLiteral("00000007"));
        QVERIFY(viewShown());
        QCOMPARE(view()->windowTitle(), QStringLiteral("Documento"));
        QCOMPARE(G.SelectedDocumentKey, QStringLiteral("00000007"));
        // The header spells out the same columns that line() builds.
        QCOMPARE(label("Label10")->text(), QStringLiteral("Codice         Descrizione                    Quantità      "
                                                          "Prezzo    -/+          Importo"));
        // Three lines for three rows. The "&" shows literally and only once.
        QCOMPARE(rows()->texts(), (QStringList{line("ART1", "Vite zincata", "2,00", "1,50", "+10", "", "-5", "2,57"),
                                               line("*", "Consegna al piano", "", "", "", "", "", ""),
                                               line("ART2", "Dadi & rondelle", "10,00", "100,00", "", "", "", "1000,00")}));
        // Caption and value label pairs. "1.002,57" shows the thousands dot and the decimal comma.
        // The weights show one decimal ("12,5", "14,0"). The transport date 20240316 shows as
        // "16/03/2024".
        const struct {
            const char* name;
            const char* text;
        } values[] = {
            {"Label11", "Tot.merce:"}, {"Label12", "1.002,57"}, {"Label28", "Sc. cassa:"}, {"Label27", "20,05"},
            {"Label24", "Imp.:"},      {"Label21", "1.000,00"}, {"Label25", "Iva:"},       {"Label22", "220,00"},
            {"Label26", "Totale "},    {"Label23", "1.022,57"}, {"Label900", "Importo r.a.:"},
            {"Label901", "200,00"},    {"Label29", "Porto:"},   {"Label37", "Assegnato"},  {"Label30", "A mezzo:"},
            {"Label38", "Vettore"},    {"Label31", "Vettore:"}, {"Label39", "Trasporti Rapidi"},
            {"Label32", "N. colli:"},  {"Label40", "3"},        {"Label33", "Peso netto:"}, {"Label41", "12,5"},
            {"Label34", "Peso lordo:"}, {"Label42", "14,0"},    {"Label35", "Data:"},      {"Label43", "16/03/2024"},
            {"Label36", "Ora:"},       {"Label44", "08.30"},
        };
        for (const auto& v : values) {
            QLabel* l = label(v.name);
            // Checking the label first makes a missing label fail with its name instead of
            // crashing on null.
            QVERIFY2(l, v.name);
            QCOMPARE(l->text(), QString::fromUtf8(v.text));
        }
        QVERIFY(label("Label900")->isVisibleTo(view()));
        QVERIFY(label("Label901")->isVisibleTo(view()));
        // Nothing was written, nothing was said.
        QVERIFY(data->responder.texts().isEmpty());

        // The next document, as a list shows it: emptied first, then only
        // what that one holds (no withholding, no carrier by the sender).
        putDocuments({{QStringLiteral("00000008"), deliveryNote(3)}});
        // The same window is reused. The expected rows are only this document's, so the previous
        // three lines must be gone.
        ShowDocumentInView(QStringLiteral("00000008"));
        QCOMPARE(rows()->texts(), QStringList{line("B1", "Bullone 1", "1,00", "2,00", "", "", "", "2,00")});
        QVERIFY(!label("Label900")->isVisibleTo(view()));
        QVERIFY(!label("Label901")->isVisibleTo(view()));
        // The hidden withholding value is still filled, with "0,00", so hidden labels are written
        // too.
        QCOMPARE(label("Label901")->text(), QStringLiteral("0,00"));
        // 2,00 taxable + 0,44 VAT; nothing is withheld.
        QCOMPARE(label("Label23")->text(), QStringLiteral("2,44"));
        QCOMPARE(label("Label37")->text(), QStringLiteral("Franco"));
        QCOMPARE(label("Label38")->text(), QStringLiteral("Mittente"));
        // Carrier, packages, net weight, date and time are all blank for transport by the sender.
        QCOMPARE(label("Label39")->text(), QString());
        QCOMPARE(label("Label40")->text(), QString());
        QCOMPARE(label("Label41")->text(), QString());
        QCOMPARE(label("Label43")->text(), QString());
        QCOMPARE(label("Label44")->text(), QString());
    }

    // Read twice without emptying in between, the rows come twice; the
    // clear empties the values and leaves the withholding's visibility.
    void readTwiceAppendsClearEmpties() {
        putDocuments({{QStringLiteral("00000007"), invoice()}});
        // Sets the key directly and calls the two named routines the way the lists call them,
        // without showing the window.
        G.SelectedDocumentKey = QStringLiteral("00000007");
        QVERIFY(CallDocumentView("azzeravisdoc1"));
        QVERIFY(CallDocumentView("visualvisdoc1"));
        QVERIFY(view());
        // After the read, the window exists but is not shown.
        QVERIFY(!viewShown());  // loaded, not shown
        QVERIFY(CallDocumentView("visualvisdoc1"));
        // No clear between the reads, so 3 + 3 lines.
        QCOMPARE(rows()->count(), 6);
        QVERIFY(CallDocumentView("azzeravisdoc1"));
        QCOMPARE(rows()->count(), 0);
        for (const char* name : {"Label12", "Label21", "Label27", "Label22", "Label23", "Label37", "Label38", "Label39",
                                 "Label40", "Label41", "Label42", "Label43", "Label44", "Label901"})
            QVERIFY2(label(name)->text().isEmpty(), name);
        // The clear empties Label901 but keeps the visibility the last read gave it.
        QVERIFY(label("Label901")->isVisibleTo(view()));
    }

    void rightButtonShowsAndHidesThePanelEscHidesThenCloses() {
        putDocuments({{QStringLiteral("00000007"), invoice()}});
        ShowDocumentInView(QStringLiteral("00000007"));
        auto* w = qobject_cast<VISDOC1*>(view());
        QVERIFY(w);
        auto* panel = frame->control<QFrame>(kView, QStringLiteral("Frame1"));
        auto* list = frame->control<lists::ListView>(kView, QStringLiteral("List1"));
        QVERIFY(panel && list);
        // The panel starts hidden, and state 1 goes with hidden.
        QVERIFY(!panel->isVisibleTo(w));
        QCOMPARE(w->body()->transportPanelState(), 1);

        rightPress(w);  // the window's surface
        QVERIFY(panel->isVisibleTo(w));
        // Screenshot of the shown panel, saved to the shot folder.
        w->grab().save(testsupport::ShotFile(QStringLiteral("visdoc1_panel.png")));
        // State 2 goes with the panel shown.
        QCOMPARE(w->body()->transportPanelState(), 2);
        rightPress(panel);  // the panel itself
        QVERIFY(!panel->isVisibleTo(w));
        rightPress(list->viewport());  // the rows
        QVERIFY(panel->isVisibleTo(w));
        // A label on the panel toggles once: one press, one change.
        rightPress(frame->control(kView, QStringLiteral("Label40")));  // a label on the panel: one toggle
        QVERIFY(!panel->isVisibleTo(w));
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));  // other buttons do nothing
        QVERIFY(!panel->isVisibleTo(w));

        rightPress(w);
        QVERIFY(panel->isVisibleTo(w));
        list->setFocus();
        // The first Esc only hides a shown panel and puts the state back to 1.
        QTest::keyClick(list, Qt::Key_Escape);  // hides the panel, the window stays
        QVERIFY(!panel->isVisibleTo(w));
        QCOMPARE(w->body()->transportPanelState(), 1);
        QVERIFY(viewShown());
        rightPress(w);  // one press shows it again
        QVERIFY(panel->isVisibleTo(w));
        QTest::keyClick(list, Qt::Key_Escape);
        QVERIFY(viewShown());
        // With the panel already hidden, Esc closes the window. QTRY retries while events run, so
        // a close that completes after the key press is still seen.
        QTest::keyClick(list, Qt::Key_Escape);  // panel hidden: the window closes
        QTRY_VERIFY(!frame->window(kView));
    }

    // A key no document has closes the view without a word; the list that
    // shows the view next opens a new, empty one.
    void missingKeyClosesTheViewSilently() {
        putDocuments({{QStringLiteral("00000007"), invoice()}});
        ShowDocumentInView(QStringLiteral("00000007"));
        QVERIFY(rows()->count() == 3);
        // A QPointer turns null when its widget is deleted, so !first proves the window was
        // destroyed, not just hidden.
        QPointer<QWidget> first = view();
        G.SelectedDocumentKey = QStringLiteral("00000099");
        QVERIFY(CallDocumentView("azzeravisdoc1"));
        QVERIFY(CallDocumentView("visualvisdoc1"));
        QVERIFY(!first);
        QVERIFY(!frame->window(kView));

        // The next show builds a new window, and with a key no document has it stays empty.
        ShowDocumentInView(QStringLiteral("00000099"));
        QVERIFY(viewShown());
        QCOMPARE(rows()->count(), 0);
        QCOMPARE(label("Label23")->text(), QString());
        QVERIFY(data->responder.texts().isEmpty());
        // No message and no beep for the missing key.
        QCOMPARE(data->platform.beeps, 0);
    }

    // A document of 400 rows: every row listed, only the rows in sight made.
    void fourHundredRowsAreMadeAsTheyShow() {
        putDocuments({{QStringLiteral("00000009"), deliveryNote(9, 400)}});
        ShowDocumentInView(QStringLiteral("00000009"));
        auto* list = frame->control<lists::ListView>(kView, QStringLiteral("List1"));
        QVERIFY(list);
        QCOMPARE(list->count(), 400);
        // The read count is checked before text(399), because fetching the last line may make more
        // rows.
        QVERIFY2(list->listModel()->rowsRead() <= lists::ListModel::kDefaultPage,
                 qPrintable(QString::number(list->listModel()->rowsRead())));
        QCOMPARE(list->text(399), line("B400", "Bullone 400", "1,00", "2,00", "", "", "", "2,00"));
        // 400 rows × 2,00.
        QCOMPARE(label("Label12")->text(), QStringLiteral("800,00"));
    }

    void customerCardListsTheDocumentsAndOpensTheOneDoubleClicked() {
        DocumentRecord note = deliveryNote(3);
        // Slot 6 of the note gets the text "riep." and its own date, which the card shows beside
        // slot 4's "3".
        note.slotNumber[6] = QStringLiteral("riep.");
        note.slotDate[6] = QStringLiteral("20240331");
        DocumentRecord other = deliveryNote(4);
        // This one belongs to the supplier, so the customer card must not list it.
        other.partyCode = QStringLiteral("00101");
        putDocuments({{QStringLiteral("00000007"), invoice()},
                      {QStringLiteral("00000008"), note},
                      {QStringLiteral("00000010"), other}});
        QVERIFY(frame->trigger(QStringLiteral("g1")));
        auto* name = frame->control<QLineEdit>(QStringLiteral("VISCLI"), QStringLiteral("text1"));
        QVERIFY(name);
        name->setText(QStringLiteral("ROSSI MARIO"));
        QTest::keyClick(name, Qt::Key_Return);
        // The card's tab at index 2 is the one the documents list is read from.
        frame->control<QTabWidget>(QStringLiteral("VISCLI"), QStringLiteral("TabPro1"))->setCurrentIndex(2);
        testsupport::ViewRows list = rows(QStringLiteral("VISCLI"));
        // Each document takes two lines and a 71-dash separator, in key order, with its key at the
        // end. Index 0 is the invoice's numbers, 1 its date, 2 dashes; 3 and 4 are the note's
        // numbers and dates, and 5 is dashes.
        QCOMPARE(list->texts(),
                 (QStringList{
                     QStringLiteral("                                         12                                  00000007"),
                     QStringLiteral("                                    15/03/2024                                  00000007"),
                     QString(71, u'-'),
                     QStringLiteral("                              3       riep.                                  00000008"),
                     QStringLiteral("                        10/03/2024  31/03/2024                                  00000008"),
                     QString(71, u'-')}));

        // Scrolls the row into sight, then clicks once and double-clicks at its centre, as a mouse
        // does.
        const auto doubleClick = [&](int row) {
            auto* view = list.view();
            view->scrollTo(view->model()->index(row, 0));
            const QRect r = view->visualRect(view->model()->index(row, 0));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
        };
        // Double-clicking a dashes line opens nothing.
        doubleClick(2);  // a dashes line: nothing
        QVERIFY(!frame->window(kView));
        doubleClick(4);  // the dates line of the delivery note
        QVERIFY(viewShown());
        QCOMPARE(G.SelectedDocumentKey, QStringLiteral("00000008"));
        QCOMPARE(rows()->texts(), QStringList{line("B1", "Bullone 1", "1,00", "2,00", "", "", "", "2,00")});
        // Double-clicked while the view is shown, the invoice replaces the note: three rows, not
        // four.
        doubleClick(0);  // the numbers line of the invoice: the view shows it alone
        QCOMPARE(G.SelectedDocumentKey, QStringLiteral("00000007"));
        QCOMPARE(rows()->count(), 3);
        QCOMPARE(label("Label23")->text(), QStringLiteral("1.022,57"));
        // Screenshot of the shared view with the invoice.
        view()->grab().save(testsupport::ShotFile(QStringLiteral("visdoc1.png")));
    }

    void supplierCardListsItsOwnSlots() {
        DocumentRecord order;
        order.partyCode = QStringLiteral("00101");
        // The order's numbers go in slots 10 and 11, which the supplier card lists as "5" and "6"
        // with their dates on the next line.
        order.slotNumber[10] = QStringLiteral("00005");
        order.slotDate[10] = QStringLiteral("20240201");
        order.slotNumber[11] = QStringLiteral("00006");
        order.slotDate[11] = QStringLiteral("20240215");
        order.rowCode[1] = QStringLiteral("C1");
        order.rowDescription[1] = QStringLiteral("Carta");
        order.rowQuantity[1] = 5;
        // deliveryNote(1) belongs to customer 00100, so only the order appears, followed by 37
        // dashes.
        putDocuments({{QStringLiteral("00000003"), order}, {QStringLiteral("00000004"), deliveryNote(1)}});
        QVERIFY(frame->trigger(QStringLiteral("h1")));
        auto* name = frame->control<QLineEdit>(QStringLiteral("visforn"), QStringLiteral("text1"));
        name->setText(QStringLiteral("ALBA FORNITURE"));
        QTest::keyClick(name, Qt::Key_Return);
        testsupport::ViewRows list = rows(QStringLiteral("visforn"));
        QCOMPARE(list->texts(), (QStringList{QStringLiteral("     5            6          00000003"),
                                             QStringLiteral("01/02/2024  15/02/2024          00000003"),
                                             QString(37, u'-')}));
        auto* view = list.view();
        // The rectangle of the dates line is taken before switching to tab 2, and the clicks use
        // it after the switch.
        const QRect r = view->visualRect(view->model()->index(1, 0));
        frame->control<QTabWidget>(QStringLiteral("visforn"), QStringLiteral("TabPro1"))->setCurrentIndex(2);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
        QVERIFY(viewShown());
        // The price column is blank for the order row, which was given no price.
        QCOMPARE(rows()->texts(), QStringList{line("C1", "Carta", "5,00", "", "", "", "", "")});
    }

    // 2,000 documents: every line there, only the lines in sight made.
    void aLongCardMakesTheLinesInSight() {
        std::vector<std::pair<QString, DocumentRecord>> docs;
        // Keys run 00000001 to 00002000, all for customer 00100, with numbers 1 to 2000 in slot 4.
        for (int i = 1; i <= 2000; ++i) docs.push_back({QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), deliveryNote(i)});
        putDocuments(docs);
        QVERIFY(frame->trigger(QStringLiteral("g1")));
        auto* name = frame->control<QLineEdit>(QStringLiteral("VISCLI"), QStringLiteral("text1"));
        name->setText(QStringLiteral("ROSSI MARIO"));
        QTest::keyClick(name, Qt::Key_Return);
        auto* list = frame->control<lists::ListView>(QStringLiteral("VISCLI"), QStringLiteral("List1"));
        // 2000 documents × 3 lines each.
        QCOMPARE(list->count(), 6000);
        // Only about a page of rows may have been read when the card first fills.
        QVERIFY2(list->listModel()->rowsRead() <= lists::ListModel::kDefaultPage,
                 qPrintable(QString::number(list->listModel()->rowsRead())));
        // Document 2000's numbers line is at index (2000 − 1) × 3 = 5997. Its number is
        // right-aligned, and the line ends with the key.
        QVERIFY(list->text(5997).startsWith(QStringLiteral("                           2000 ")));
        QVERIFY(list->text(5997).endsWith(QStringLiteral("00002000")));
    }

    void viewByTypeAndNumberFromItsMenuKey() {
        putDocuments({{QStringLiteral("00000007"), invoice()}});
        VISDOC* w = openVisdoc();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Visualizzazione documento"));
        // Option 8, "Fattura vendita", is checked when the window opens.
        QVERIFY(w->options.at(8)->isChecked());
        QCOMPARE(w->options.at(8)->text(), QStringLiteral("Fattura vendita"));
        QCOMPARE(visdocLabel("Label15")->text(), QStringLiteral(" Corrisp./Ric.fisc."));
        QCOMPARE(visdocLabel("Label4")->text(), QStringLiteral("Cliente:"));

        // "12" matches the invoice's "00012" in slot 6.
        typeNumber(w, QStringLiteral("12"));
        QCOMPARE(visdocLabel("Label3")->text(), QStringLiteral("15/03/2024"));
        QCOMPARE(visdocLabel("Label5")->text(), QStringLiteral("ROSSI MARIO"));
        QCOMPARE(visdocLabel("Label4")->text(), QStringLiteral("Cliente:"));
        // The same lines and totals as the shared view; the "&" shown once.
        QCOMPARE(rows(QStringLiteral("VISDOC"))->texts(),
                 (QStringList{line("ART1", "Vite zincata", "2,00", "1,50", "+10", "", "-5", "2,57"),
                              line("*", "Consegna al piano", "", "", "", "", "", ""),
                              line("ART2", "Dadi & rondelle", "10,00", "100,00", "", "", "", "1000,00")}));
        QCOMPARE(visdocLabel("Label12")->text(), QStringLiteral("1.002,57"));
        QCOMPARE(visdocLabel("Label27")->text(), QStringLiteral("20,05"));
        QCOMPARE(visdocLabel("Label23")->text(), QStringLiteral("1.022,57"));
        QVERIFY(visdocLabel("Label901")->isVisibleTo(w));
        QCOMPARE(visdocLabel("Label39")->text(), QStringLiteral("Trasporti Rapidi"));
        // Screenshot of VISDOC showing the invoice.
        w->grab().save(testsupport::ShotFile(QStringLiteral("visdoc.png")));

        // Another type empties the view and sets its party caption.
        w->options.at(5)->click();
        QCOMPARE(rows(QStringLiteral("VISDOC"))->count(), 0);
        QCOMPARE(visdocLabel("Label3")->text(), QString());
        QCOMPARE(visdocLabel("Label5")->text(), QString());
        QCOMPARE(visdocLabel("Label23")->text(), QString());
        QCOMPARE(visdocLabel("Label4")->text(), QStringLiteral("Fornitore:"));
        w->options.at(8)->click();
        // Switching back with option 8 sets the caption "Cliente" without the colon that opening
        // and a read give.
        QCOMPARE(visdocLabel("Label4")->text(), QStringLiteral("Cliente"));
        QVERIFY(data->responder.texts().isEmpty());
    }

    // Each option reads its own slot: number 12 is a different document in
    // each; the party's kind names its caption.
    void eachTypeReadsItsSlot() {
        // Options map to slots mostly one to one, except 5 to 7 and 8 to 6. The caption follows
        // the kind of the party the document points at.
        const struct {
            int option;
            int slot;
            const char* party;
            const char* caption;
        } types[] = {
            {1, 1, "00100", "Cliente:"},    {2, 2, "00100", "Cliente:"},   {4, 4, "00100", "Cliente:"},
            {5, 7, "00101", "Fornitore:"},  {8, 6, "00100", "Cliente:"},   {9, 9, "00100", "Cliente:"},
            {10, 10, "00101", "Fornitore:"}, {11, 11, "00101", "Fornitore:"}, {12, 12, "00102", "Agente:"},
        };
        // The agent's kind "ag" puts it in group "00002", like the supplier.
        putParty("00102", "AGENTE BIANCHI", "ag");
        std::vector<std::pair<QString, DocumentRecord>> docs;
        for (const auto& t : types) {
            DocumentRecord d;
            d.slotNumber[t.slot] = QStringLiteral("00012");
            // The day equals the slot: slot 7 gives "20240307", expected as "07/03/2024".
            d.slotDate[t.slot] = QStringLiteral("202403%1").arg(t.slot, 2, 10, QLatin1Char('0'));
            d.partyCode = QLatin1String(t.party);
            d.rowCode[1] = QStringLiteral("S%1").arg(t.slot);
            // Each document has "00012" only in its own slot, under the slot number padded to
            // eight digits.
            docs.push_back({QStringLiteral("%1").arg(t.slot, 8, 10, QLatin1Char('0')), d});
        }
        putDocuments(docs);
        VISDOC* w = openVisdoc();
        QVERIFY(w);
        for (const auto& t : types) {
            w->options.at(t.option)->click();
            typeNumber(w, QStringLiteral("12"));
            testsupport::ViewRows list = rows(QStringLiteral("VISDOC"));
            QCOMPARE(list->count(), 1);
            // The trailing space keeps "S1" from matching a line starting "S10", "S11" or "S12".
            QVERIFY2(list->text(0).startsWith(QStringLiteral("S%1 ").arg(t.slot)), qPrintable(list->text(0)));
            QCOMPARE(visdocLabel("Label3")->text(), QStringLiteral("%1/03/2024").arg(t.slot, 2, 10, QLatin1Char('0')));
            QCOMPARE(visdocLabel("Label4")->text(), QString::fromUtf8(t.caption));
        }
        QCOMPARE(data->platform.beeps, 0);
    }

    // A number not found beeps and gives the focus back, the view empty; an
    // empty number reads nothing; a party gone from the chart is told, the
    // rest shown; a document without party shows no name and says nothing.
    void refusalsAndParties() {
        DocumentRecord gone = deliveryNote(5);
        // 00999 is not in the chart.
        gone.partyCode = QStringLiteral("00999");
        // Slot 12, with no party code at all.
        DocumentRecord unload;
        unload.slotNumber[12] = QStringLiteral("00003");
        unload.slotDate[12] = QStringLiteral("20240320");
        unload.rowCode[1] = QStringLiteral("U1");
        putDocuments({{QStringLiteral("00000001"), deliveryNote(4)},
                      {QStringLiteral("00000002"), gone},
                      {QStringLiteral("00000003"), unload}});
        VISDOC* w = openVisdoc();
        QVERIFY(w);
        // Option 4 reads slot 4.
        w->options.at(4)->click();
        typeNumber(w, QStringLiteral("4"));
        QCOMPARE(rows(QStringLiteral("VISDOC"))->count(), 1);
        // No document has 9 in slot 4.
        typeNumber(w, QStringLiteral("9"));
        QCOMPARE(data->platform.beeps, 1);
        QTRY_VERIFY(w->text3->hasFocus());
        // The whole number is left selected, so the next digits replace it.
        QCOMPARE(w->text3->selectedText(), QStringLiteral("9"));  // the next digits replace it
        QCOMPARE(rows(QStringLiteral("VISDOC"))->count(), 0);
        QCOMPARE(visdocLabel("Label3")->text(), QString());
        QVERIFY(data->responder.texts().isEmpty());

        // An empty number reads nothing and does not beep.
        typeNumber(w, QString());
        QCOMPARE(data->platform.beeps, 1);
        QCOMPARE(rows(QStringLiteral("VISDOC"))->count(), 0);

        // Readies the answer for the missing-party message.
        data->responder.answer(1);
        typeNumber(w, QStringLiteral("5"));
        QCOMPARE(data->responder.texts(),
                 QStringList{QStringLiteral("Non è stato trovato nel piano dei conti il nominativo corrispondente")});
        // 1 from before, plus 2 for the missing party.
        QCOMPARE(data->platform.beeps, 3);  // the window's and the message's
        QCOMPARE(visdocLabel("Label5")->text(), QString());
        // The rest of the document is still shown.
        QCOMPARE(visdocLabel("Label3")->text(), QStringLiteral("10/03/2024"));
        QCOMPARE(rows(QStringLiteral("VISDOC"))->count(), 1);

        // A document without a party adds no message and no beep.
        w->options.at(12)->click();
        typeNumber(w, QStringLiteral("3"));
        QCOMPARE(visdocLabel("Label5")->text(), QString());
        QCOMPARE(rows(QStringLiteral("VISDOC"))->count(), 1);
        QCOMPARE(data->responder.texts().size(), 1);
        QCOMPARE(data->platform.beeps, 3);
    }

    // A number no document has, left: a beep and no message, the cursor back
    // in the number with the number selected whole, also for the
    // operator's first click there, so that the number typed next replaces
    // it, and left, shows its document.
    void aNumberNotFoundComesBackSelectedForTheNextNumber_data() {
        // How the number is left, and whether the operator clicks into it again before retyping.
        QTest::addColumn<bool>("leftByClick");   // on the rows, else Tab
        QTest::addColumn<bool>("clickedFirst");  // the operator's click in the number before typing
        QTest::newRow("left by Tab, typed over") << false << false;
        QTest::newRow("left by Tab, clicked and typed over") << false << true;
        QTest::newRow("left by a click, clicked and typed over") << true << true;
    }
    void aNumberNotFoundComesBackSelectedForTheNextNumber() {
        QFETCH(bool, leftByClick);
        QFETCH(bool, clickedFirst);
        putDocuments({{QStringLiteral("00000001"), deliveryNote(4)}});
        VISDOC* w = openVisdoc();
        QVERIFY(w);
        w->options.at(4)->click();
        // Enters the field with a click, as the operator does, before typing.
        QTest::mouseClick(w->text3, Qt::LeftButton);
        testsupport::Settle();
        QTest::keyClicks(w->text3, QStringLiteral("9"));
        if (leftByClick) {
            auto* list = frame->control<QWidget>(QStringLiteral("VISDOC"), QStringLiteral("List1"));
            // Leaves the field by clicking the rows' viewport.
            QTest::mouseClick(qobject_cast<QAbstractScrollArea*>(list)->viewport(), Qt::LeftButton);
        } else {
            QTest::keyClick(w->text3, Qt::Key_Tab);
        }
        testsupport::Settle();
        QCOMPARE(data->platform.beeps, 1);
        QTRY_VERIFY(w->text3->hasFocus());
        QCOMPARE(w->text3->text(), QStringLiteral("9"));
        QCOMPARE(w->text3->selectedText(), QStringLiteral("9"));
        if (clickedFirst) {
            // A click near the right end would normally just place the cursor there; the number
            // must stay selected whole.
            QTest::mouseClick(w->text3, Qt::LeftButton, {}, QPoint(w->text3->width() - 4, w->text3->height() / 2));
            testsupport::Settle();
            QCOMPARE(w->text3->selectedText(), QStringLiteral("9"));
        }
        // The selected "9" is replaced, not appended to.
        QTest::keyClicks(w->text3, QStringLiteral("4"));
        QCOMPARE(w->text3->text(), QStringLiteral("4"));
        QTest::keyClick(w->text3, Qt::Key_Tab);
        testsupport::Settle();
        // Still one beep, so the found number raised no refusal.
        QCOMPARE(data->platform.beeps, 1);
        QCOMPARE(rows(QStringLiteral("VISDOC"))->count(), 1);
        QCOMPARE(visdocLabel("Label5")->text(), QStringLiteral("ROSSI MARIO"));
        QVERIFY(data->responder.texts().isEmpty());
    }

    // The number is read when it is left, not when a message, the edit menu
    // or another window interrupts the typing: the view stays as the number
    // field's entry left it, the digits typed stay with the cursor after
    // them, and no number of a document that does not exist is refused (a
    // beep) before it is complete.  Left, it shows the document.
    void aNumberHalfTypedIsNotReadThroughAnInterruption_data() { testsupport::InterruptionRows(); }
    void aNumberHalfTypedIsNotReadThroughAnInterruption() {
        QFETCH(int, interruption);
        // Which interruption this data row applies.
        const auto how = testsupport::Interruption(interruption);
        putDocuments({{QStringLiteral("00000007"), invoice()}});
        VISDOC* w = openVisdoc();
        QVERIFY(w);
        typeNumber(w, QStringLiteral("12"));
        QCOMPARE(rows(QStringLiteral("VISDOC"))->count(), 3);
        // Entering the number field empties the view.
        QTest::mouseClick(w->text3, Qt::LeftButton);
        testsupport::Settle();
        QCOMPARE(rows(QStringLiteral("VISDOC"))->count(), 0);  // entered: another document
        w->text3->selectAll();
        // "1" is half of "12", and no slot-6 document has number 1.
        QTest::keyClicks(w->text3, QStringLiteral("1"));
        // The backup guard beeps, and so does its message window.
        const bool message = how == testsupport::Interruption::MessageClosedByEnter ||
                             how == testsupport::Interruption::MessageClosedByClick;
        // Taken before the interruption, so only the beeps it causes are counted.
        const int beeps = data->platform.beeps + (message ? 2 : 0);

        QVERIFY(testsupport::Interrupt(how, w->text3, *frame, data->responder));
        QCOMPARE(data->platform.beeps, beeps);
        QCOMPARE(w->text3->text(), QStringLiteral("1"));
        // The cursor stays after the digit, so the next key appends and makes "12".
        QCOMPARE(w->text3->cursorPosition(), 1);
        QCOMPARE(rows(QStringLiteral("VISDOC"))->count(), 0);
        QCOMPARE(visdocLabel("Label3")->text(), QString());
        QTest::keyClicks(w->text3, QStringLiteral("2"));
        QTest::keyClick(w->text3, Qt::Key_Tab);
        testsupport::Settle();
        QCOMPARE(rows(QStringLiteral("VISDOC"))->count(), 3);
        QCOMPARE(visdocLabel("Label5")->text(), QStringLiteral("ROSSI MARIO"));
    }

    // Only the sales invoice and the credit note have a page image: the
    // number typed goes to the image window, which opens on it.
    void pageImageOfASalesDocument() {
        // Image folder set to the test data folder; the expected "not registered" message below is
        // shown when the image window opens on "7".
        G.param.rb.imageFormat = 1;
        G.param.rb.imageFolder = data->dir();
        VISDOC* w = openVisdoc();
        QVERIFY(w);
        auto* list = frame->control<lists::ListView>(QStringLiteral("VISDOC"), QStringLiteral("List1"));
        w->options.at(4)->click();
        // Set without leaving the field, so no read happens and the double-click carries the
        // number.
        w->text3->setText(QStringLiteral("7"));
        // Option 4 opens no image window.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!frame->window(QStringLiteral("SCANN1")));

        w->options.at(9)->click();
        w->text3->setText(QStringLiteral("7"));
        // Readies the answer for the missing-file message.
        data->responder.answer(1);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(frame->openWindows().contains(QStringLiteral("SCANN1")));
        QCOMPARE(frame->control<QLineEdit>(QStringLiteral("SCANN1"), QStringLiteral("text3"))->text(), QStringLiteral("7"));
        QVERIFY(frame->control<QRadioButton>(QStringLiteral("SCANN1"), QStringLiteral("Option2"))->isChecked());
        QCOMPARE(data->responder.texts(),
                 QStringList{QStringLiteral("Il file non risulta registrato. Verificare il percorso.")});
        // Left at 0 once the image window has opened.
        QCOMPARE(G.ImageFromDocument, qint16(0));

        // Without the image window: a beep.
        windows::unload(QStringLiteral("SCANN1"));
        const windows::Factory scann1 = windows::registeredFactory(QStringLiteral("SCANN1"));
        windows::unregisterWindow(QStringLiteral("SCANN1"));
        const int beeps = data->platform.beeps;
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        // Re-registered right after the click and before any check, so a failing QCOMPARE, which
        // returns from the slot, cannot leave SCANN1 unregistered for later tests.
        windows::registerWindow(QStringLiteral("SCANN1"), scann1, windows::Modality::Modeless);
        QCOMPARE(data->platform.beeps, beeps + 1);
        QVERIFY(!frame->window(QStringLiteral("SCANN1")));
    }

    // The right button on the window or the rows shows and hides the panel,
    // not on the panel itself; Esc hides it, then closes the window.
    void visdocTransportPanel() {
        VISDOC* w = openVisdoc();
        QVERIFY(w);
        // In VISDOC the panel is Frame2, and pressing on the panel itself does not toggle it.
        auto* panel = frame->control<QFrame>(QStringLiteral("VISDOC"), QStringLiteral("Frame2"));
        auto* list = frame->control<lists::ListView>(QStringLiteral("VISDOC"), QStringLiteral("List1"));
        QVERIFY(panel && list);
        QVERIFY(!panel->isVisibleTo(w));
        rightPress(w);
        QVERIFY(panel->isVisibleTo(w));
        rightPress(panel);
        QVERIFY(panel->isVisibleTo(w));
        rightPress(list->viewport());
        QVERIFY(!panel->isVisibleTo(w));
        // Shows it again, so the Esc below has a shown panel to hide.
        rightPress(list->viewport());
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Escape);
        QVERIFY(!panel->isVisibleTo(w));
        QVERIFY(frame->openWindows().contains(QStringLiteral("VISDOC")));
        rightPress(w);
        QVERIFY(panel->isVisibleTo(w));
        QTest::keyClick(list, Qt::Key_Escape);
        // The first Esc hides the panel and the second closes the window; QTRY waits for the
        // close.
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!frame->window(QStringLiteral("VISDOC")));
    }
};

TAVRO_QTEST_MAIN(DocumentViewsTest)
#include "qtest_document_views.moc"
