// The revision window used as an operator uses it: opened from its menu
// key, a stored document called up by type and number and shown without
// anything written, the refusals, every type registered again through
// "&Registra" with what issuing the revised document would have posted and
// its number and key kept, an unchanged revision leaving every article as
// it was, the paid-deadline question, a document changed meanwhile by
// another workstation, the print and the preview.

#include "documents/revision/REVDOC.h"

#include "documents/issue/DocumentWorkspace.h"
#include "documents/issue/PostingEngine.h"
#include "documents/revision/ReversalEngine.h"
#include "layouts/DocumentPrinting.h"
#include "warehouse/ArticleCodeField.h"
#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/WindowRegistry.h"
#include "tests/documents/issue/IssueWindowKit.h"
#include "tests/documents/issue/PostingKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Typing.h"

#include "registrations/common/Posting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

const QString kDate = QStringLiteral("15/03/2024");

struct Row {
    const char* code;
    double quantity;
    double price;
};

// The document of type option `option` as the issue window composes it.
documents::DocumentWorkspace Compose(int option, qint32 number, const QString& party, std::initializer_list<Row> rows) {
    documents::DocumentWorkspace ws;
    ws.LoadVatSlots();
    ws.settings = documents::CurrentRowSettings();
    ws.type = documents::DocumentTypeByOption(option);
    ws.number = number;
    ws.date = kDate;
    ws.partyName = party;
    ws.cashDiscountText = QStringLiteral("0");
    int r = 0;
    for (const Row& row : rows) {
        documents::DocumentRow& d = ws.rows[size_t(++r)];
        d.code = QString::fromUtf8(row.code);
        d.description = QStringLiteral("Articolo ") + d.code;
        d.quantity = row.quantity;
        d.price = row.price;
        d.vatCode = QStringLiteral("22");
        ws.ComputeRowAmount(r);
    }
    return ws;
}

// Issues it through the posting engine; the key of its chain.
QString Issue(const documents::DocumentWorkspace& ws) {
    documents::PostingRequest request;
    request.number = ws.number;
    request.date = ws.date;
    request.partyName = ws.partyName;
    request.total = ws.documentTotal;
    DocumentRecord d = ws.ComposeRecord();
    const documents::PostingOutcome out = documents::PostDocument(documents::IssuePlan(*ws.type), request, d);
    return out.result == documents::PostingOutcome::Posted ? out.key : QString();
}

template <class R> QStringList Contents(const char* code, std::function<void(R&)> blank = {}) {
    QStringList out;
    for (auto [key, r] : stockkit::All<R>(code)) {
        if (blank) blank(r);
        postingkit::Digest d;
        r.fields(d);
        out << d.text;
    }
    std::sort(out.begin(), out.end());
    return out;
}

// What the postings of the documents in the archives amount to, without the
// keys and registration numbers that depend on when they were drawn.
struct PostingsState {
    QString articles;
    QStringList movements;
    QStringList lines;
    QStringList deadlines;
};
PostingsState PostingsNow() {
    return {postingkit::ArchiveText<ArticleRecord>("ma"), Contents<StockMovementRecord>("mm"),
            Contents<SalesRegisterLine>("iv", [](SalesRegisterLine& l) { l.registrationNumber.clear(); }),
            Contents<DeadlineRecord>("sd")};
}

// What issuing `ws` would post, in the archives as they are now: issued
// inside an operation that is then taken back.
PostingsState PostingsOfIssuing(const documents::DocumentWorkspace& ws) {
    vmx::Operation op;
    if (Issue(ws).isEmpty()) return {};
    return PostingsNow();
}

}  // namespace

class RevdocTest : public QObject {
    Q_OBJECT

    issuekit::IssueWindowKit kit;
    REVDOC* w = nullptr;
    testsupport::TestData* data = nullptr;

    void settle() { kit.settle(); }
    QString focused() const { return kit.focused(); }
    REVDOC* open() { return kit.open<REVDOC>(QStringLiteral("q4")); }
    void enter(QLineEdit* field, const QString& text) { kit.enter(field, text); }
    // The type chosen and `number` typed into the number field and left.
    void load(int option, const QString& number) {
        QTest::mouseClick(w->typeOption(option), Qt::LeftButton);
        settle();
        enter(w->text1, number);
    }
    void registerAgain() {
        QTest::mouseClick(w->command1, Qt::LeftButton);
        settle();
    }
    DocumentRecord stored(const QString& key) {
        Table<DocumentRecord> xx("xx");
        DocumentRecord d;
        if (xx.open() == vmx::Ok) xx.find(key, d);
        return d;
    }
    void store(const QString& key, const DocumentRecord& d) {
        Table<DocumentRecord> xx("xx");
        QCOMPARE(xx.open(), qint16(vmx::Ok));
        QCOMPARE(xx.put(key, d, vmx::Replace), qint16(vmx::Ok));
    }
    static QString party(int option) {
        if (option == 5 || option == 11 || option == 12) return QStringLiteral("Fornitore Srl");
        if (option == 13) return QString();
        return QStringLiteral("Rossi Mario");
    }

private slots:
    void init() {
        windows::registerWindowClass<REVDOC>();
        kit.start(false);
        data = &kit.data();
        postingkit::PutCompanyData();
        w = open();
        QVERIFY(w);
    }
    void cleanup() { kit.stop(); }

    void opensReadyToChooseAType() {
        QCOMPARE(w->windowTitle(), QStringLiteral("Revisione documenti"));
        QVERIFY(w->typeOption(9)->isChecked());
        QCOMPARE(w->typeOption(9)->text(), QStringLiteral("Fattura accomp."));
        QVERIFY(w->Option16->isChecked());
        QVERIFY(w->Option19->isChecked());
        QVERIFY(w->Vettorenome->isEnabledTo(w->TabPro1->widget(2)));
        QVERIFY(w->Check1->isVisibleTo(w) && !w->Check1->isChecked());
        QVERIFY(!w->Check2->isVisibleTo(w));
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("0"));
        QCOMPARE(w->Combo2->currentText(), QStringLiteral("1"));
        QVERIFY(!w->Command2->isEnabled());
        QCOMPARE(w->Command3->text(), QStringLiteral("&Annulla"));
        QVERIFY(w->Option13->isChecked());
        for (QRadioButton* o : {w->Option13, w->Option14, w->Option15}) QVERIFY(!o->isEnabled());
        QVERIFY(!w->TabPro1->isTabEnabled(1));
        QVERIFY(!w->TabPro1->isTabEnabled(2));
        QCOMPARE(w->prog[1]->text(), QStringLiteral("1"));
        // "Bolla reso" takes a supplier and the reason "Reso".
        QTest::mouseClick(w->typeOption(5), Qt::LeftButton);
        QCOMPARE(w->Label3->text(), QStringLiteral("Fornitore"));
        QCOMPARE(w->Command7->text(), QStringLiteral("N&uovo fornitore"));
        QCOMPARE(w->text10->text(), QStringLiteral("Reso"));
    }

    void loadShowsTheDocumentAndWritesNothing() {
        documents::DocumentWorkspace ws = Compose(4, 3, QStringLiteral("Rossi Mario"), {{"A1", 2, 10}, {"B2", 1, 20}});
        ws.cashDiscountText = QStringLiteral("2");
        ws.noteLine = QStringLiteral("Consegna al mattino");
        ws.transport.transportBy = 2;
        ws.transport.carrierName = QStringLiteral("Celere Trasporti");
        ws.transport.goodsAppearance = QStringLiteral("Scatole");
        ws.transport.packageCount = 4;
        ws.transport.date = QStringLiteral("16/03/2024");
        ws.calcola1();
        const QString key = Issue(ws);
        QVERIFY(!key.isEmpty());
        const QStringList before = postingkit::Snapshot();

        load(4, QStringLiteral("3"));
        QVERIFY(data->responder.messages().empty());
        QCOMPARE(w->loaded().key, key);
        QVERIFY(!w->text1->isEnabled());
        QVERIFY(!w->Command3->isEnabled());
        QVERIFY(!w->Command2->isEnabled());
        QCOMPARE(w->text2->dateText(), kDate);
        QCOMPARE(w->text7->text(), QStringLiteral("Rossi Mario"));
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("2"));
        QCOMPARE(w->Codice[1]->text(), QStringLiteral("A1"));
        QCOMPARE(w->Quantita[1]->text(), QStringLiteral("2,00"));
        QCOMPARE(w->Codice[2]->text(), QStringLiteral("B2"));
        QCOMPARE(w->importo[2]->text(), QStringLiteral("20,00"));
        QCOMPARE(w->Label10->text(), QStringLiteral("40,00"));
        QCOMPARE(w->Label12->text(), QStringLiteral("47,82"));  // 40 less 2 %: 39,20 + 8,62
        QVERIFY(w->Option19->isChecked());
        QCOMPARE(w->Vettorenome->text(), QStringLiteral("Celere Trasporti"));
        QCOMPARE(w->aspetto->text(), QStringLiteral("Scatole"));
        QCOMPARE(w->colli->text(), QStringLiteral("4"));
        QCOMPARE(w->datatrasporto->dateText(), QStringLiteral("16/03/2024"));
        QCOMPARE(w->Riganote->text(), QStringLiteral("Consegna al mattino"));
        QVERIFY(w->workspace().rows[1].movementKey.isEmpty());
        QCOMPARE(postingkit::Snapshot(), before);
        // Pictures of the loaded window, for a person to look at.
        if (const QString folder = qEnvironmentVariable("TAVRO_SHOTS"); !folder.isEmpty())
            for (int page = 0; page < 3; ++page) {
                w->TabPro1->setCurrentIndex(page);
                settle();
                w->grab().save(folder + QStringLiteral("/REVDOC-%1.png").arg(page));
            }

        // Changed and closed without registering: everything stays.
        enter(w->Quantita[1], QStringLiteral("7"));
        QCOMPARE(w->Label10->text(), QStringLiteral("90,00"));
        w->close();
        settle();
        QCOMPARE(postingkit::Snapshot(), before);
        w = open();
        QVERIFY(w);
    }

    void refusals_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("change");  // what the stored record gets before the load
        QTest::addColumn<QString>("message");
        const QString chain = QStringLiteral("Non è possibile revisionare il documento selezionato");
        QTest::newRow("not found") << 4 << "7" << "" << "";
        QTest::newRow("number 0") << 4 << "0" << "" << "";
        QTest::newRow("DDT invoiced") << 4 << "1" << "invoiced" << chain;
        QTest::newRow("DDT in a summary invoice") << 4 << "1" << "summary" << chain;
        QTest::newRow("offer followed") << 1 << "1" << "confirmed" << chain;
        QTest::newRow("summary invoice") << 9 << "1" << "kind 2" << "";
        QTest::newRow("rows past the window") << 4 << "1" << "row 101" << chain;
    }
    void refusals() {
        QFETCH(int, option);
        QFETCH(QString, number);
        QFETCH(QString, change);
        QFETCH(QString, message);
        const QString key = Issue(Compose(option, 1, party(option), {{"A1", 1, 10}}));
        QVERIFY(!key.isEmpty());
        DocumentRecord d = stored(key);
        if (change == QLatin1String("invoiced")) d.slotNumber[6] = QStringLiteral("00001");
        if (change == QLatin1String("summary")) d.slotNumber[6] = QStringLiteral("riep.");
        if (change == QLatin1String("confirmed")) d.slotNumber[2] = QStringLiteral("00001");
        if (change == QLatin1String("kind 2")) d.invoiceKind = 2;
        if (change == QLatin1String("row 101")) d.rowCode[101] = QStringLiteral("B2");
        store(key, d);
        const QStringList before = postingkit::Snapshot();
        const int beeps = data->platform.beeps;
        if (!message.isEmpty()) data->responder.answer(AnswerOk);
        load(option, number);
        // A beep, and the message window's own with a message.
        QCOMPARE(data->platform.beeps - beeps, message.isEmpty() ? 1 : 2);
        QCOMPARE(data->responder.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) QCOMPARE(data->responder.messages().front().title, QStringLiteral("Errore"));
        QCOMPARE(focused(), QStringLiteral("text1"));
        QVERIFY(w->text1->text().isEmpty());
        QVERIFY(w->text1->isEnabled());
        QVERIFY(w->text7->text().isEmpty());
        QVERIFY(w->Codice[1]->text().isEmpty());
        QVERIFY(!w->loaded().found());
        QCOMPARE(postingkit::Snapshot(), before);
    }

    // A DDT's number typed after a click there, then "&Annulla" pressed and
    // let go off it, or reached by Tab and left by a click back into the
    // number: the window stays and the number is called up then, as leaving
    // it calls it up.  A DDT stored is shown, with its party and rows; a
    // number never issued beeps and is emptied, the cursor back on it.  A
    // number shown and never called up is called up by "&Registra", which
    // registers nothing until the operator has seen the document.
    void aNumberLeftForAnnullaThatDoesNotActIsCalledUp_data() {
        QTest::addColumn<int>("how");  // 0 let go off Annulla, 1 Tab onto it and a click back, 2 never left
        QTest::addColumn<QString>("number");
        QTest::newRow("stored, let go off Annulla") << 0 << "3";
        QTest::newRow("stored, Tab onto Annulla, a click back") << 1 << "3";
        QTest::newRow("stored, never left, Registra") << 2 << "3";
        QTest::newRow("never issued, let go off Annulla") << 0 << "7";
        QTest::newRow("never issued, Tab onto Annulla, a click back") << 1 << "7";
        QTest::newRow("never issued, never left, Registra") << 2 << "7";
    }
    void aNumberLeftForAnnullaThatDoesNotActIsCalledUp() {
        QFETCH(int, how);
        QFETCH(QString, number);
        const QString key = Issue(Compose(4, 3, QStringLiteral("Rossi Mario"), {{"A1", 2, 10}}));
        QVERIFY(!key.isEmpty());
        const QStringList before = postingkit::Snapshot();
        QTest::mouseClick(w->typeOption(4), Qt::LeftButton);
        settle();
        const int beeps = data->platform.beeps;
        if (how == 2) {
            // Shown, the cursor elsewhere all along.
            w->text1->setText(number);
            registerAgain();
        } else {
            QTest::mouseClick(w->text1, Qt::LeftButton);
            settle();
            w->text1->selectAll();
            QTest::keyClicks(w->text1, number);
            if (how == 0) {
                testsupport::PressAndLetGoOff(w->Command3);
            } else {
                w->Command3->setFocus(Qt::TabFocusReason);
                settle();
                QTest::mouseClick(w->text1, Qt::LeftButton);
                settle();
            }
        }
        QVERIFY(w->isVisible());
        if (number == QLatin1String("3")) {
            QCOMPARE(data->platform.beeps, beeps);
            QCOMPARE(w->loaded().key, key);
            QCOMPARE(w->text7->text(), QStringLiteral("Rossi Mario"));
            QCOMPARE(w->Codice[1]->text(), QStringLiteral("A1"));
        } else {
            QCOMPARE(data->platform.beeps, beeps + 1);
            QVERIFY(!w->loaded().found());
            QTRY_COMPARE(focused(), QStringLiteral("text1"));
            QVERIFY(w->text1->text().isEmpty());
        }
        QCOMPARE(postingkit::Snapshot(), before);
        QVERIFY(data->responder.messages().empty());
    }

    // A row's code, then "&Annulla" pressed and let go off it.  While a
    // document is loaded "&Annulla" is disabled (closing would drop the
    // revision under way): the press reaches no control, so the code is not
    // left: it keeps the cursor, its text and its selection, no article is
    // read, and what is typed next goes into the code.  Enabled, as it is
    // before a number is called up, it holds the code's leave, which runs
    // whole when it does not act: the article read and the cursor on in the
    // row's quantity, where the next digit goes.
    void aRowCodeLeftForAnnullaThatDoesNotAct_data() {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("typed");  // over the code, selected whole; nothing: only passed
        QTest::addColumn<QString>("focus");  // after the press
        QTest::addColumn<QString>("code");   // after a digit typed
        QTest::newRow("loaded, a new row's code typed") << true << 2 << "B2" << "Codice(2)" << "B25";
        QTest::newRow("loaded, a stored row's code passed") << true << 1 << "" << "Codice(1)" << "5";
        QTest::newRow("no document yet, a code typed") << false << 1 << "B2" << "Quantita(1)" << "B2";
    }
    void aRowCodeLeftForAnnullaThatDoesNotAct() {
        QFETCH(bool, loaded);
        QFETCH(int, line);
        QFETCH(QString, typed);
        QFETCH(QString, focus);
        QFETCH(QString, code);
        QVERIFY(!Issue(Compose(4, 3, QStringLiteral("Rossi Mario"), {{"A1", 2, 10}})).isEmpty());
        if (loaded) {
            load(4, QStringLiteral("3"));
            QVERIFY(w->loaded().found());
        } else {
            // The number entered makes the rows available; left empty, it
            // calls up nothing.
            QTest::mouseClick(w->typeOption(4), Qt::LeftButton);
            settle();
            QTest::mouseClick(w->text1, Qt::LeftButton);
            settle();
        }
        QVERIFY(testsupport::ClickTab(w->TabPro1, QStringLiteral("Articoli")));
        QCOMPARE(focused(), QStringLiteral("Codice(1)"));
        const size_t k = size_t(line);
        if (line == 2) {
            // Row 1's code left unchanged goes on to its quantity first.
            QTest::keyClick(w->Codice[1], Qt::Key_Tab);
            QTRY_COMPARE(focused(), QStringLiteral("Quantita(1)"));
            QTest::mouseClick(w->Codice[k], Qt::LeftButton);
            settle();
        }
        QCOMPARE(focused(), QStringLiteral("Codice(%1)").arg(line));
        w->Codice[k]->selectAll();
        QTest::keyClicks(w->Codice[k], typed);
        const QString shown = w->Codice[k]->text();
        const QString selected = w->Codice[k]->selectedText();
        QCOMPARE(w->Command3->isEnabled(), !loaded);
        const QStringList before = postingkit::Snapshot();

        testsupport::PressAndLetGoOff(w->Command3);
        QVERIFY(w->isVisible());
        QTRY_COMPARE(focused(), focus);
        QCOMPARE(w->Codice[k]->text(), shown);
        if (loaded) {
            QCOMPARE(w->Codice[k]->selectedText(), selected);
            QCOMPARE(w->des[k]->text(), line == 1 ? QStringLiteral("Articolo A1") : QString());
        } else {
            QCOMPARE(w->des[k]->text(), QStringLiteral("Articolo B2"));
            QCOMPARE(w->workspace().rows[k].code, QStringLiteral("B2"));
        }
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        QCOMPARE(w->Codice[k]->text(), code);
        if (!loaded) QCOMPARE(w->Quantita[k]->text(), QStringLiteral("5"));
        QCOMPARE(postingkit::Snapshot(), before);
        QVERIFY(data->responder.messages().empty());
    }

    // "&Registra" looks at the number first.  None, or 0 (as the window
    // shows it once a document is registered), and nothing happens: no
    // beep, no message, the number as it was.  A number shown and never
    // called up is called up there, and refused as leaving it refuses it;
    // nothing is registered.
    void registraLooksAtTheNumberFirst_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("before");  // "registered": DDT 1 registered again; "invoiced": DDT 1 invoiced
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("shown");
        const QString chain = QStringLiteral("Non è possibile revisionare il documento selezionato");
        QTest::newRow("none") << "" << "" << "" << 0 << "";
        QTest::newRow("0") << "0" << "" << "" << 0 << "0";
        QTest::newRow("0 after a registration") << "" << "registered" << "" << 0 << "0";
        // A beep, and the message window's own.
        QTest::newRow("a DDT invoiced, never called up") << "1" << "invoiced" << chain << 2 << "";
    }
    void registraLooksAtTheNumberFirst() {
        QFETCH(QString, number);
        QFETCH(QString, before);
        QFETCH(QString, message);
        QFETCH(int, beeps);
        QFETCH(QString, shown);
        const QString key = Issue(Compose(4, 1, QStringLiteral("Rossi Mario"), {{"A1", 2, 10}}));
        QVERIFY(!key.isEmpty());
        if (before == QLatin1String("invoiced")) {
            DocumentRecord d = stored(key);
            d.slotNumber[6] = QStringLiteral("00001");
            store(key, d);
        }
        if (before == QLatin1String("registered")) {
            load(4, QStringLiteral("1"));
            QVERIFY(w->loaded().found());
            registerAgain();
            QVERIFY(w->Command2->isEnabled());
            QVERIFY(!w->loaded().found());
        } else {
            QTest::mouseClick(w->typeOption(4), Qt::LeftButton);
            settle();
            // Shown, the cursor elsewhere all along.
            w->text1->setText(number);
        }
        data->responder.clear();
        const QStringList snapshot = postingkit::Snapshot();
        const int beepsBefore = data->platform.beeps;
        if (!message.isEmpty()) data->responder.answer(AnswerOk);
        registerAgain();
        QCOMPARE(data->platform.beeps - beepsBefore, beeps);
        QCOMPARE(data->responder.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(w->text1->text(), shown);
        if (!message.isEmpty()) QTRY_COMPARE(focused(), QStringLiteral("text1"));
        QVERIFY(!w->loaded().found());
        QCOMPARE(postingkit::Snapshot(), snapshot);
    }

    void reRegistrationPostsWhatIssuingWould_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("slot");
        for (const auto& [option, slot, name] :
             std::initializer_list<std::tuple<int, int, const char*>>{{1, 1, "offer"},
                                                                       {2, 2, "order confirmation"},
                                                                       {4, 4, "DDT"},
                                                                       {5, 7, "return note"},
                                                                       {9, 6, "invoice"},
                                                                       {10, 9, "credit note"},
                                                                       {11, 10, "supplier order"},
                                                                       {12, 11, "goods received"},
                                                                       {13, 12, "internal unload"}})
            QTest::newRow(name) << option << slot;
    }
    void reRegistrationPostsWhatIssuingWould() {
        QFETCH(int, option);
        QFETCH(int, slot);
        // The revised document: row 1's quantity from 2 to 5, a row of B2 added.
        const PostingsState expected =
            PostingsOfIssuing(Compose(option, 1, party(option), {{"A1", 5, 10}, {"B2", 1, 20}}));
        QVERIFY(!expected.articles.isEmpty());
        const QString key = Issue(Compose(option, 1, party(option), {{"A1", 2, 10}}));
        QVERIFY(!key.isEmpty());
        const DocumentRecord original = stored(key);
        const auto originalMovements = stockkit::All<StockMovementRecord>("mm");
        const qint32 numbering = data->counter(QStringLiteral("xx"));
        const qint32 series = data->counter(documents::DocumentTypeByOption(option)->seriesCounter);

        load(option, QStringLiteral("1"));
        QVERIFY(w->loaded().found());
        w->TabPro1->setCurrentIndex(1);
        settle();
        enter(w->Quantita[1], QStringLiteral("5"));
        enter(w->Codice[2], QStringLiteral("B2"));
        enter(w->Quantita[2], QStringLiteral("1"));
        enter(w->prezzo[2], QStringLiteral("20"));
        registerAgain();
        QVERIFY2(data->responder.messages().empty(), qPrintable(data->responder.texts().join(u'|')));

        const PostingsState now = PostingsNow();
        QCOMPARE(now.articles, expected.articles);
        QCOMPARE(now.movements, expected.movements);
        QCOMPARE(now.lines, expected.lines);
        QCOMPARE(now.deadlines, expected.deadlines);
        // The old movements are gone; the register lines carry a new
        // registration number.
        const auto movementsNow = stockkit::All<StockMovementRecord>("mm");
        for (const auto& [k, m] : originalMovements) QVERIFY(!movementsNow.count(k));
        for (const auto& [k, line] : postingkit::RegisterLines())
            QVERIFY(line.registrationNumber != original.vatRegistrationNumber);
        // Number and key kept, no number drawn.
        const auto docs = postingkit::Documents();
        QCOMPARE(int(docs.size()), 1);
        QCOMPARE(docs.begin()->first, key);
        const DocumentRecord& d = docs.begin()->second;
        QCOMPARE(d.slotNumber[size_t(slot)], QStringLiteral("00001"));
        QCOMPARE(d.slotDate[size_t(slot)], QStringLiteral("20240315"));
        QCOMPARE(d.rowCode[2], QStringLiteral("B2"));
        QCOMPARE(d.rowQuantity[1], 5.0);
        QCOMPARE(d.grossTotal, 70.0);
        QCOMPARE(data->counter(QStringLiteral("xx")), numbering);
        QCOMPARE(data->counter(documents::DocumentTypeByOption(option)->seriesCounter), series);
        // The window is empty and ready to print the document just stored.
        QVERIFY(w->Command2->isEnabled());
        QVERIFY(w->Combo2->isVisibleTo(w));
        QVERIFY(w->Command3->isEnabled());
        QCOMPARE(focused(), QStringLiteral("Command2"));
        QVERIFY(w->text7->text().isEmpty());
        QVERIFY(!w->text7->isEnabled());
        QVERIFY(w->Codice[1]->text().isEmpty());
        QVERIFY(w->text1->isEnabled());
    }

    // The window emptied after a re-registration is as a freshly opened one:
    // a page of the next document loaded, opened from its header, gives the
    // cursor where the fresh window's page gives it, not to the field the
    // last revision left it in.
    void theNextRevisionsPagesOpenAsInAFreshWindow_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("field");  // where the last revision's cursor was
        QTest::newRow("rows") << "Articoli" << "Quantita(2)";
        QTest::newRow("transport") << "Dati spedizione" << "colli";
    }
    void theNextRevisionsPagesOpenAsInAFreshWindow() {
        QFETCH(QString, tab);
        QFETCH(QString, field);
        for (qint32 number : {1, 2})
            QVERIFY(!Issue(Compose(4, number, party(4), {{"A1", 2, 10}, {"B2", 1, 20}})).isEmpty());
        auto openPage = [&](const QString& number) {
            load(4, number);
            QVERIFY(w->loaded().found());
            // The cursor on the page "Documento", in the date.
            QVERIFY(testsupport::ClickTab(w->TabPro1, QStringLiteral("Documento")));
            QTest::mouseClick(w->text2, Qt::LeftButton);
            settle();
            QCOMPARE(focused(), QStringLiteral("text2"));
            QVERIFY(testsupport::ClickTab(w->TabPro1, tab));
        };
        openPage(QStringLiteral("1"));
        if (QTest::currentTestFailed()) return;
        QWidget* fresh = QApplication::focusWidget();
        auto* typedInto = qobject_cast<QLineEdit*>(kit.frame().control(QStringLiteral("REVDOC"), field));
        QVERIFY(typedInto && fresh != typedInto);
        QTest::mouseClick(typedInto, Qt::LeftButton);
        typedInto->selectAll();
        QTest::keyClicks(typedInto, QStringLiteral("3"));
        QCOMPARE(QApplication::focusWidget(), typedInto);
        registerAgain();
        QVERIFY2(data->responder.messages().empty(), qPrintable(data->responder.texts().join(u'|')));
        QCOMPARE(focused(), QStringLiteral("Command2"));

        openPage(QStringLiteral("2"));
        if (QTest::currentTestFailed()) return;
        QCOMPARE(QApplication::focusWidget(), fresh);
    }

    void anUnchangedRevisionLeavesEveryArticle_data() { reRegistrationPostsWhatIssuingWould_data(); }
    void anUnchangedRevisionLeavesEveryArticle() {
        QFETCH(int, option);
        const QString key = Issue(Compose(option, 4, party(option), {{"A1", 2, 10}, {"B2", 3, 7.5}}));
        QVERIFY(!key.isEmpty());
        const DocumentRecord before = stored(key);
        const QString articles = postingkit::ArchiveText<ArticleRecord>("ma");
        const int lines = int(postingkit::RegisterLines().size());
        const int deadlines = int(postingkit::Deadlines().size());
        load(option, QStringLiteral("4"));
        registerAgain();
        QVERIFY2(data->responder.messages().empty(), qPrintable(data->responder.texts().join(u'|')));
        QCOMPARE(postingkit::ArchiveText<ArticleRecord>("ma"), articles);
        QCOMPARE(int(postingkit::RegisterLines().size()), lines);
        QCOMPARE(int(postingkit::Deadlines().size()), deadlines);
        DocumentRecord after = stored(key);
        for (int r = 1; r <= 2; ++r) {
            QCOMPARE(after.rowCode[size_t(r)], before.rowCode[size_t(r)]);
            QCOMPARE(after.rowQuantity[size_t(r)], before.rowQuantity[size_t(r)]);
            QCOMPARE(after.rowAmount[size_t(r)], before.rowAmount[size_t(r)]);
        }
        QCOMPARE(after.bucketTaxable, before.bucketTaxable);
        QCOMPARE(after.bucketVat, before.bucketVat);
        QCOMPARE(after.slotNumber, before.slotNumber);
    }

    void committedQuantitiesSettledPerArticleWhenRowsMove() {
        // An order confirmation of 4 A1 and 2 B2, then its DDT.
        const QString key =
            Issue(Compose(2, 3, QStringLiteral("Rossi Mario"), {{"A1", 4, 10}, {"B2", 2, 20}}));
        QVERIFY(!key.isEmpty());
        documents::PostingRequest r;
        r.number = 8;
        r.date = kDate;
        r.chainKey = key;
        DocumentRecord chain;
        QCOMPARE(documents::PostDocument(documents::FollowUpPlan(documents::FollowUp::Ddt), r, chain).result,
                 documents::PostingOutcome::Posted);
        const QString articles = postingkit::ArchiveText<ArticleRecord>("ma");
        // The DDT revised with its two rows in the other order: each article
        // gives back and takes again its own quantity.
        load(4, QStringLiteral("8"));
        QVERIFY(w->loaded().found());
        w->TabPro1->setCurrentIndex(1);
        settle();
        enter(w->Codice[1], QStringLiteral("B2"));
        enter(w->Quantita[1], QStringLiteral("2"));
        enter(w->prezzo[1], QStringLiteral("20"));
        enter(w->Codice[2], QStringLiteral("A1"));
        enter(w->Quantita[2], QStringLiteral("4"));
        enter(w->prezzo[2], QStringLiteral("10"));
        registerAgain();
        QVERIFY2(data->responder.messages().empty(), qPrintable(data->responder.texts().join(u'|')));
        QCOMPARE(stored(key).rowCode[1], QStringLiteral("B2"));
        QCOMPARE(stored(key).slotNumber[2], QStringLiteral("00003"));
        QCOMPARE(postingkit::ArchiveText<ArticleRecord>("ma"), articles);
    }

    void paidDeadlineQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes: new deadlines") << int(AnswerYes);
        QTest::newRow("No: the paid ones stay") << int(AnswerNo);
    }
    void paidDeadlineQuestion() {
        QFETCH(int, answer);
        const QString key = Issue(Compose(9, 2, QStringLiteral("Rossi Mario"), {{"A1", 2, 100}}));
        QVERIFY(!key.isEmpty());
        auto deadlines = postingkit::Deadlines();
        QCOMPARE(int(deadlines.size()), 2);
        {
            Table<DeadlineRecord> sd("sd");
            QCOMPARE(sd.open(), qint16(vmx::Ok));
            DeadlineRecord first = deadlines.begin()->second;
            first.paymentDate = QStringLiteral("20240410");
            QCOMPARE(sd.put(deadlines.begin()->first, first, vmx::Replace), qint16(vmx::Ok));
        }
        const QStringList kept = Contents<DeadlineRecord>("sd");
        load(9, QStringLiteral("2"));
        w->TabPro1->setCurrentIndex(1);
        settle();
        enter(w->Quantita[1], QStringLiteral("3"));
        data->responder.answer(qint16(answer));
        registerAgain();
        QCOMPARE(data->responder.texts(), QStringList{QString::fromUtf8(registrations::kPaidDeadlineQuestion)});
        QVERIFY(w->Command2->isEnabled());
        const QStringList now = Contents<DeadlineRecord>("sd");
        if (answer == AnswerNo) {
            QCOMPARE(now, kept);
        } else {
            QCOMPARE(now.size(), 2);
            double total = 0;
            for (const auto& [k, dl] : postingkit::Deadlines()) {
                QVERIFY(dl.paymentDate.isEmpty());
                total += dl.amount;
            }
            QCOMPARE(total, 366.0);  // 300 + 22 %
        }
    }

    void aDocumentChangedMeanwhileIsRefused_data() {
        QTest::addColumn<bool>("gone");
        QTest::newRow("invoiced by another workstation") << false;
        QTest::newRow("cancelled by another workstation") << true;
    }
    void aDocumentChangedMeanwhileIsRefused() {
        QFETCH(bool, gone);
        const QString key = Issue(Compose(4, 5, QStringLiteral("Rossi Mario"), {{"A1", 2, 10}}));
        QVERIFY(!key.isEmpty());
        load(4, QStringLiteral("5"));
        QVERIFY(w->loaded().found());
        // Another workstation, through its own handle.
        {
            Table<DocumentRecord> xx("xx");
            QCOMPARE(xx.open(), qint16(vmx::Ok));
            if (gone) {
                QCOMPARE(xx.remove(key), qint16(vmx::Ok));
            } else {
                DocumentRecord d = stored(key);
                d.slotNumber[6] = QStringLiteral("00009");
                QCOMPARE(xx.put(key, d, vmx::Replace), qint16(vmx::Ok));
            }
        }
        const QStringList before = postingkit::Snapshot();
        data->responder.answer(AnswerOk);
        registerAgain();
        QCOMPARE(data->responder.texts(), QStringList{QString::fromUtf8(documents::kDocumentChangedMeanwhile)});
        QCOMPARE(postingkit::Snapshot(), before);
        QVERIFY(!w->Command2->isEnabled());
        QCOMPARE(w->Codice[1]->text(), QStringLiteral("A1"));
    }

    // The revision shares the issue's rows: a code refused for its list
    // price, reached by a click on "&Registra", gives the row its own code
    // back and nothing is written; registered then, the document keeps the
    // article its code shows.
    void aRefusedCodeLeavesTheRowItsArticle() {
        stockkit::StoreParties({{"00103", "Verdi Luca", "c", "", 1}});
        ArticleRecord dear = stockkit::PutArticle(QStringLiteral("K9"));
        dear.priceList[1] = 200000000;
        stockkit::Put("ma", dear.articleCode, dear);
        const QString key = Issue(Compose(4, 6, QStringLiteral("Verdi Luca"), {{"A1", 10, 1.5}}));
        QVERIFY(!key.isEmpty());
        load(4, QStringLiteral("6"));
        QVERIFY(w->loaded().found());
        w->TabPro1->setCurrentIndex(1);
        settle();
        w->Codice[1]->setFocus(Qt::TabFocusReason);
        settle();
        w->Codice[1]->selectAll();
        QTest::keyClicks(w->Codice[1], QStringLiteral("K9"));
        const QStringList before = postingkit::Snapshot();
        data->responder.answer(AnswerOk);
        registerAgain();
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Importo non valido")});
        QCOMPARE(postingkit::Snapshot(), before);
        QTRY_COMPARE(focused(), QStringLiteral("Codice(1)"));
        QCOMPARE(w->Codice[1]->text(), QStringLiteral("A1"));
        QCOMPARE(w->des[1]->text(), QStringLiteral("Articolo A1"));
        QCOMPARE(w->importo[1]->text(), QStringLiteral("15,00"));

        data->responder.clear();
        registerAgain();
        QVERIFY2(data->responder.messages().empty(), qPrintable(data->responder.texts().join(u'|')));
        const DocumentRecord d = stored(key);
        QCOMPARE(d.rowCode[1], QStringLiteral("A1"));
        QCOMPARE(d.rowQuantity[1], 10.0);
        QCOMPARE(d.rowAmount[1], 15.0);
        QVERIFY(d.rowCode[2].isEmpty());
    }

    // A code no article has, typed over a stored row's code and left: a
    // beep, the row's own code back, and the document registered again
    // whole, never without the row.
    void anUnknownCodeNeverDropsAStoredRow_data() {
        QTest::addColumn<bool>("byTab");  // otherwise "&Registra" at once
        QTest::newRow("Tab, then Registra") << true;
        QTest::newRow("Registra at once, twice") << false;
    }
    void anUnknownCodeNeverDropsAStoredRow() {
        QFETCH(bool, byTab);
        const QString key = Issue(Compose(4, 8, QStringLiteral("Rossi Mario"), {{"A1", 10, 1.5}, {"B2", 1, 12.5}}));
        QVERIFY(!key.isEmpty());
        const PostingsState before = PostingsNow();
        QCOMPARE(before.movements.size(), 2);
        load(4, QStringLiteral("8"));
        QVERIFY(w->loaded().found());
        w->TabPro1->setCurrentIndex(1);
        settle();
        QTest::mouseClick(w->Codice[1], Qt::LeftButton);
        settle();
        w->Codice[1]->selectAll();
        QTest::keyClicks(w->Codice[1], QStringLiteral("ZZ9"));
        const int beeps = data->platform.beeps;
        if (byTab) QTest::keyClick(w->Codice[1], Qt::Key_Tab);
        else registerAgain();
        settle();
        QCOMPARE(data->platform.beeps, beeps + 1);
        QVERIFY(data->responder.messages().empty());
        QTRY_COMPARE(focused(), QStringLiteral("Codice(1)"));
        QCOMPARE(w->Codice[1]->text(), QStringLiteral("A1"));
        QCOMPARE(w->des[1]->text(), QStringLiteral("Articolo A1"));
        QCOMPARE(w->importo[1]->text(), QStringLiteral("15,00"));
        registerAgain();
        QVERIFY2(data->responder.messages().empty(), qPrintable(data->responder.texts().join(u'|')));
        QVERIFY(!w->loaded().found());
        const DocumentRecord d = stored(key);
        QCOMPARE(d.rowCode[1], QStringLiteral("A1"));
        QCOMPARE(d.rowQuantity[1], 10.0);
        QCOMPARE(d.rowCode[2], QStringLiteral("B2"));
        QCOMPARE(d.rowQuantity[2], 1.0);
        QCOMPARE(PostingsNow().articles, before.articles);
        QCOMPARE(PostingsNow().movements.size(), 2);
    }

    void anArticleGoneRefusesBeforeAnyWrite() {
        const QString key = Issue(Compose(4, 7, QStringLiteral("Rossi Mario"), {{"A1", 2, 10}, {"B2", 1, 20}}));
        QVERIFY(!key.isEmpty());
        load(4, QStringLiteral("7"));
        QVERIFY(w->loaded().found());
        {
            Table<ArticleRecord> ma("ma");
            QCOMPARE(ma.open(), qint16(vmx::Ok));
            QCOMPARE(ma.remove(QStringLiteral("B2")), qint16(vmx::Ok));
        }
        const QStringList before = postingkit::Snapshot();
        data->responder.answer(AnswerOk);
        registerAgain();
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Non è stato trovato l'articolo B2")});
        QCOMPARE(postingkit::Snapshot(), before);
        QVERIFY(!w->Command2->isEnabled());
    }

    void printsTheRegisteredDocumentAndPreviewsWritingNothing() {
        const QString key = Issue(Compose(4, 6, QStringLiteral("Rossi Mario"), {{"A1", 2, 10}}));
        QVERIFY(!key.isEmpty());
        load(4, QStringLiteral("6"));
        const QStringList before = postingkit::Snapshot();
        // No layout is assigned: the preview tells so, and writes nothing.
        data->responder.answer(AnswerOk);
        QTest::mouseClick(w->command8, Qt::LeftButton);
        settle();
        QCOMPARE(data->responder.texts(), QStringList{layouts::NoLayoutAssignedMessage()});
        QCOMPARE(G.xx.rb.slotNumber[4], QStringLiteral("00006"));
        QCOMPARE(G.DocumentViewOnly, qint16(0));
        QCOMPARE(postingkit::Snapshot(), before);
        data->responder.clear();
        registerAgain();
        QVERIFY(w->Command2->isEnabled());
        w->Combo2->setCurrentText(QStringLiteral("2"));
        for (int i = 0; i < 2; ++i) data->responder.answer(AnswerOk);
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        settle();
        QCOMPARE(data->responder.texts(), QStringList(2, layouts::NoLayoutAssignedMessage()));
        QCOMPARE(G.PrintDocumentType, QStringLiteral("bv"));
        QCOMPARE(G.CurrentDocumentKey, key);
        QVERIFY(!w->Command2->isEnabled());
        QVERIFY(!w->Combo2->isVisibleTo(w));
    }
};

TAVRO_QTEST_MAIN(RevdocTest)
#include "qtest_revdoc.moc"
