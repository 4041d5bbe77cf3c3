// The party handed by the issue and revision windows to its change window
// ("&Varia dati", and the party field left when the parameters ask for the
// change window on every entry): the real VARCLI and varforn, on the screen
// as the operator sees them, come forward with the party loaded and the
// cursor in "Ragione sociale"; a change saved there rewrites that party, and
// closing the window gives the document window back with its party.  The
// revision's "&Mostra scheda" shows the party's card by its account.
#include "documents/revision/REVDOC.h"
#include "documents/issue/PostingEngine.h"
#include "parties/PartyCardWindow.h"
#include "parties/PartyChangeWindow.h"
#include "parties/VARCLI.h"
#include "parties/VISCLI.h"
#include "parties/varforn.h"
#include "parties/visforn.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/WindowRegistry.h"
#include "shared/records/AccountRecord.h"
#include "tests/documents/issue/IssueWindowKit.h"
#include "tests/documents/issue/PostingKit.h"
#include "tests/support/QtTestMain.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace partyhandover {

// A document of type option `option` for `party`, without rows, issued
// through the posting engine as number 1 for the revision window to call up.
bool IssueDocument(int option, const QString& party) {
    DocumentRecord d = postingkit::Document({}, 0);
    const QByteArray name = party.toUtf8();
    return documents::PostDocument(documents::IssuePlan(*documents::DocumentTypeByOption(option)),
                                   postingkit::Request(1, name.constData(), 0), d)
               .result == documents::PostingOutcome::Posted;
}

AccountRecord StoredAccount(const QString& code) {
    Table<AccountRecord> pc("pc");
    AccountRecord a;
    if (pc.open() == vmx::Ok) pc.find(code, a);
    return a;
}

}  // namespace partyhandover

using namespace partyhandover;

class PartyHandoverTest : public QObject {
    Q_OBJECT

    issuekit::IssueWindowKit kit;
    EMDOC* w = nullptr;
    // How many times each change window was made.
    int made = 0;
    // The cards made, by name, in order.
    QStringList cardsMade;

    void settle() { kit.settle(); }

    // The revision with the document of `option` for `party`, issued as
    // number 1, called up.
    void openRevision(int option, const QString& party) {
        windows::registerWindowClass<REVDOC>();
        QVERIFY(IssueDocument(option, party));
        w = kit.open<REVDOC>(QStringLiteral("q4"));
        QVERIFY(w);
        QTest::mouseClick(w->typeOption(option), Qt::LeftButton);
        settle();
        kit.enter(w->text1, QStringLiteral("1"));
        QCOMPARE(w->text7->text(), party);
    }

    // The window `revision` says, with the document of `option` chosen and
    // `party` entered in its party field.
    void openWithParty(bool revision, int option, const QString& party) {
        if (revision) {
            openRevision(option, party);
            if (QTest::currentTestFailed()) return;
            QVERIFY(w->text7->isEnabled());
        } else {
            w = kit.open();
            QVERIFY(w);
            kit.begin(option);
        }
        QTest::mouseClick(w->text7, Qt::LeftButton);
        settle();
        w->text7->selectAll();
        QTest::keyClicks(w->text7, party);
        QTest::keyClick(w->text7, Qt::Key_Tab);
        settle();
        QVERIFY(!w->Label35->text().isEmpty());
    }

    // The change window `name` in front with the party of `code` loaded, as
    // its own load leaves it.
    void changeWindowLoaded(const QString& name, const QString& code) {
        auto* change = qobject_cast<parties::PartyChangeWindow*>(windows::find(name));
        QVERIFY2(change, qPrintable(name));
        const AccountRecord a = StoredAccount(code);
        QTRY_COMPARE(issuekit::FrontWindow(), static_cast<QWidget*>(change));
        QVERIFY(change->isVisible());
        QCOMPARE(change->accountCode(), code);
        QVERIFY(change->text17->text().isEmpty());
        QVERIFY(change->page.TabPro1->isEnabled());
        QCOMPARE(change->page.TabPro1->currentIndex(), 0);
        QCOMPARE(change->page.text1->text(), a.accountName);
        QCOMPARE(change->page.text3->text(), a.address);
        QCOMPARE(change->page.text5->text(), a.city);
        QTRY_VERIFY(change->page.text1->hasFocus());
        // Entered as by Tab: the name selected whole.
        QCOMPARE(change->page.text1->selectedText(), a.accountName);
    }

    // A telephone typed in the change window `name` and saved there is the
    // party's; closed, the document window comes back with its party and
    // the cursor in `back` (the party field that "&Varia dati" gave it back
    // to, or the field the operator went on to from it), as it was left.
    void changeSavedAndClosed(const QString& name, const QString& code, QWidget* back) {
        auto* change = qobject_cast<parties::PartyChangeWindow*>(windows::find(name));
        QVERIFY(change);
        QTest::mouseClick(change->page.text13, Qt::LeftButton);
        settle();
        QTest::keyClicks(change->page.text13, QStringLiteral("02 4455"));
        QTest::mouseClick(change->command1, Qt::LeftButton);
        settle();
        QCOMPARE(kit.data().responder.texts(), QStringList());
        QCOMPARE(StoredAccount(code).phone, QStringLiteral("02 4455"));
        QTest::mouseClick(change->Command2, Qt::LeftButton);
        settle();
        QVERIFY(!windows::find(name));
        QTRY_COMPARE(issuekit::FrontWindow(), static_cast<QWidget*>(w));
        QTRY_VERIFY(back->hasFocus());
        const AccountRecord a = StoredAccount(code);
        QCOMPARE(w->Label35->text(), a.address);
        QCOMPARE(w->workspace().party.code, code);
    }

private slots:
    void init() {
        kit.start();
        made = 0;
        kit.frame().registerWindow(
            QStringLiteral("VARCLI"), [this] { return ++made, new VARCLI; }, windows::Modality::Modeless);
        kit.frame().registerWindow(
            QStringLiteral("varforn"), [this] { return ++made, new varforn; }, windows::Modality::Modeless);
        cardsMade.clear();
        kit.frame().registerWindow(
            QStringLiteral("VISCLI"), [this] { return cardsMade << QStringLiteral("VISCLI"), new VISCLI; },
            windows::Modality::Modeless);
        kit.frame().registerWindow(
            QStringLiteral("visforn"), [this] { return cardsMade << QStringLiteral("visforn"), new visforn; },
            windows::Modality::Modeless);
        postingkit::PutCompanyData();
        G.param.rb.partyFollowUpEdit = 0;
        G.param.rb.partyFollowUpCommand = 0;
    }
    void cleanup() { kit.stop(); }

    void variaDatiLoadsThePartyInItsChangeWindow_data() {
        QTest::addColumn<bool>("revision");
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("byAltKey");
        QTest::addColumn<bool>("onEveryEntry");  // the change window opens as the party field is left too
        QTest::newRow("issue, DDT, Alt+V") << false << 4 << true << false;
        QTest::newRow("issue, DDT, clicked") << false << 4 << false << false;
        QTest::newRow("issue, goods received, Alt+V") << false << 12 << true << false;
        QTest::newRow("issue, goods received, clicked") << false << 12 << false << false;
        QTest::newRow("revision, DDT, Alt+V") << true << 4 << true << false;
        QTest::newRow("revision, DDT, clicked") << true << 4 << false << false;
        QTest::newRow("revision, goods received, Alt+V") << true << 12 << true << false;
        QTest::newRow("revision, goods received, clicked") << true << 12 << false << false;
        QTest::newRow("issue, DDT, on every entry too, Alt+V") << false << 4 << true << true;
        QTest::newRow("issue, goods received, on every entry too, clicked") << false << 12 << false << true;
    }
    void variaDatiLoadsThePartyInItsChangeWindow() {
        QFETCH(bool, revision);
        QFETCH(int, option);
        QFETCH(bool, byAltKey);
        QFETCH(bool, onEveryEntry);
        const bool supplier = option == 12;
        const QString party = supplier ? QStringLiteral("Alba Forniture") : QStringLiteral("Rossi Mario");
        const QString code = supplier ? QStringLiteral("00101") : QStringLiteral("00100");
        const QString change = supplier ? QStringLiteral("varforn") : QStringLiteral("VARCLI");
        G.param.rb.partyFollowUpEdit = onEveryEntry ? 1 : 0;
        openWithParty(revision, option, party);
        if (QTest::currentTestFailed()) return;
        if (onEveryEntry) {
            // Left, the party field opened the change window: closed, the
            // operator is back in the document window.
            auto* first = qobject_cast<parties::PartyChangeWindow*>(windows::find(change));
            QVERIFY(first);
            QTest::mouseClick(first->Command2, Qt::LeftButton);
            settle();
            QTRY_COMPARE(issuekit::FrontWindow(), static_cast<QWidget*>(w));
        }
        made = 0;
        QSignalSpy clicked(w->command6, &QPushButton::clicked);
        if (byAltKey) QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
        else QTest::mouseClick(w->command6, Qt::LeftButton);
        // The Alt key clicks the button a moment after it took the cursor.
        QTRY_COMPARE(clicked.count(), 1);
        settle();
        changeWindowLoaded(change, code);
        if (QTest::currentTestFailed()) return;
        // Made afresh for the button, once: the cursor the party field takes
        // back is no entry of it, whose leave would hand the party over again.
        QCOMPARE(made, 1);
        changeSavedAndClosed(change, code, w->text7);
    }

    // With the change window on every entry, the issue window's party field
    // left hands the party over; the revision's opens no change window.
    void thePartyFieldLeftOpensItsChangeWindowLoaded_data() {
        QTest::addColumn<bool>("revision");
        QTest::addColumn<int>("option");
        QTest::newRow("issue, DDT") << false << 4;
        QTest::newRow("issue, goods received") << false << 12;
        QTest::newRow("revision, DDT") << true << 4;
    }
    void thePartyFieldLeftOpensItsChangeWindowLoaded() {
        QFETCH(bool, revision);
        QFETCH(int, option);
        const bool supplier = option == 12;
        const QString party = supplier ? QStringLiteral("Alba Forniture") : QStringLiteral("Rossi Mario");
        const QString code = supplier ? QStringLiteral("00101") : QStringLiteral("00100");
        const QString change = supplier ? QStringLiteral("varforn") : QStringLiteral("VARCLI");
        G.param.rb.partyFollowUpEdit = 1;
        // The field Tab goes on to from the party field.
        QPointer<QWidget> next;
        auto* watch = new QObject;
        connect(qApp, &QApplication::focusChanged, watch, [&next](QWidget* old, QWidget* now) {
            if (old && old->objectName() == QLatin1String("text7") && now && !next) next = now;
        });
        openWithParty(revision, option, party);
        delete watch;
        if (QTest::currentTestFailed()) return;
        if (revision) {
            QCOMPARE(made, 0);
            QCOMPARE(issuekit::FrontWindow(), static_cast<QWidget*>(w));
            return;
        }
        changeWindowLoaded(change, code);
        QCOMPARE(made, 1);
        if (QTest::currentTestFailed()) return;
        // Tab goes on from the party field to "&Mostra scheda".
        QCOMPARE(next.data(), static_cast<QWidget*>(w->Command5));
        changeSavedAndClosed(change, code, next);
    }

    // A name no account has, typed and left for "&Varia dati" by its Alt
    // key: the party field's check refuses it first (one beep, the cursor
    // back in the field), and no change window opens.
    void aNameTheFieldRefusesOpensNoChangeWindow_data() {
        QTest::addColumn<bool>("revision");
        QTest::newRow("issue") << false;
        QTest::newRow("revision") << true;
    }
    void aNameTheFieldRefusesOpensNoChangeWindow() {
        QFETCH(bool, revision);
        openWithParty(revision, 4, QStringLiteral("Rossi Mario"));
        if (QTest::currentTestFailed()) return;
        QTest::mouseClick(w->text7, Qt::LeftButton);
        settle();
        w->text7->selectAll();
        QTest::keyClicks(w->text7, QStringLiteral("Nessuno"));
        const int beeps = kit.data().platform.beeps;
        made = 0;
        QSignalSpy clicked(w->command6, &QPushButton::clicked);
        QTest::keyClick(w->text7, Qt::Key_V, Qt::AltModifier);
        QTRY_COMPARE(clicked.count(), 1);
        settle();
        QCOMPARE(made, 0);
        QCOMPARE(kit.data().platform.beeps, beeps + 1);
        QCOMPARE(issuekit::FrontWindow(), static_cast<QWidget*>(w));
        QTRY_VERIFY(w->text7->hasFocus());
        QCOMPARE(w->text7->text(), QStringLiteral("Nessuno"));
        QCOMPARE(kit.data().responder.texts(), QStringList());
    }

    // A supplier on an internal unload: the issue window hands it to the
    // supplier's change window, by its account; the revision to the
    // customer's, by the document's side, which refuses to load it with a
    // beep and keeps the cursor in its name field.
    void theRevisionChoosesTheChangeWindowByTheDocumentsSide_data() {
        QTest::addColumn<bool>("revision");
        QTest::newRow("issue") << false;
        QTest::newRow("revision") << true;
    }
    void theRevisionChoosesTheChangeWindowByTheDocumentsSide() {
        QFETCH(bool, revision);
        const QString party = QStringLiteral("Alba Forniture");
        openWithParty(revision, 13, party);
        if (QTest::currentTestFailed()) return;
        const int beeps = kit.data().platform.beeps;
        QTest::mouseClick(w->command6, Qt::LeftButton);
        settle();
        if (!revision) {
            changeWindowLoaded(QStringLiteral("varforn"), QStringLiteral("00101"));
            return;
        }
        auto* change = qobject_cast<parties::PartyChangeWindow*>(windows::find(QStringLiteral("VARCLI")));
        QVERIFY(change);
        QVERIFY(!windows::find(QStringLiteral("varforn")));
        QTRY_COMPARE(issuekit::FrontWindow(), static_cast<QWidget*>(change));
        QCOMPARE(change->text17->text(), party);
        QVERIFY(change->accountCode().isEmpty());
        QVERIFY(!change->page.TabPro1->isEnabled());
        QTRY_VERIFY(change->text17->hasFocus());
        QCOMPARE(kit.data().platform.beeps, beeps + 1);
        QCOMPARE(kit.data().responder.texts(), QStringList());
    }

    // "&Mostra scheda" in the revision shows the party of the document in
    // its card, by the party's account whatever the document's side: a
    // customer in VISCLI, a supplier in visforn (on an internal unload too),
    // an agent in none.  A card already open is closed and made again on
    // the party, in front; no change window opens.
    void mostraSchedaShowsThePartyInItsCard_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("card");  // empty: none
        QTest::addColumn<QString>("city");
        QTest::newRow("DDT, customer") << 4 << "Rossi Mario" << "VISCLI" << "Milano";
        QTest::newRow("goods received, supplier") << 12 << "Alba Forniture" << "visforn" << "Torino";
        QTest::newRow("internal unload, supplier") << 13 << "Alba Forniture" << "visforn" << "Torino";
        QTest::newRow("goods received, agent") << 12 << "Agenzia Verdi" << "" << "";
    }
    void mostraSchedaShowsThePartyInItsCard() {
        QFETCH(int, option);
        QFETCH(QString, party);
        QFETCH(QString, card);
        QFETCH(QString, city);
        // Both cards open on no party before the revision.
        const QPointer<QWidget> customerCard = windows::open(QStringLiteral("VISCLI"));
        const QPointer<QWidget> supplierCard = windows::open(QStringLiteral("visforn"));
        QVERIFY(customerCard && supplierCard);
        openRevision(option, party);
        if (QTest::currentTestFailed()) return;
        QVERIFY(w->Command5->isEnabled());
        QCOMPARE(w->Command5->text(), QStringLiteral("&Mostra scheda"));
        cardsMade.clear();

        QTest::mouseClick(w->Command5, Qt::LeftButton);
        settle();
        QCOMPARE(made, 0);
        if (card.isEmpty()) {
            QCOMPARE(cardsMade, QStringList());
            QVERIFY(customerCard && supplierCard);
            QCOMPARE(issuekit::FrontWindow(), static_cast<QWidget*>(w));
            return;
        }
        QCOMPARE(cardsMade, QStringList{card});
        QVERIFY((card == QLatin1String("VISCLI") ? customerCard : supplierCard).isNull());
        auto* shown = qobject_cast<PartyCardWindow*>(windows::find(card));
        QVERIFY2(shown, qPrintable(kit.frame().openWindows().join(QLatin1Char('|'))));
        QTRY_COMPARE(issuekit::FrontWindow(), static_cast<QWidget*>(shown));
        QCOMPARE(shown->text1->text(), party);
        QCOMPARE(kit.frame().control<QLabel>(card, QStringLiteral("value0"))->text(), party);
        QCOMPARE(kit.frame().control<QLabel>(card, QStringLiteral("value4"))->text(), city);
        QCOMPARE(w->text7->text(), party);
    }
};

TAVRO_QTEST_MAIN(PartyHandoverTest)
#include "qtest_party_handover.moc"
