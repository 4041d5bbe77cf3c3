// The windows that add, rename, delete and show summary accounts and
// accounts, driven as the operator drives them: typed names, buttons, F5,
// Esc and the deletion's confirmation.

#include "accounts/AccountEntrySeams.h"
#include "accounts/RPC.h"
#include "accounts/VARPC.h"
#include "accounts/anpc.h"
#include "accounts/anpc1.h"
#include "accounts/vispc.h"
#include "shared/StatusHint.h"
#include "shared/WindowRegistry.h"
#include "tests/accounts/AccountEntryTestKit.h"
#include "tests/support/Adapter.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Waits.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using namespace accounttest;

namespace {


// Opens the window registered under `name` and casts it to W. The whole run stops with qFatal if
// the cast gives null or the window never becomes active. Activation is needed so that key clicks
// and focus checks reach this window.
template <class W> W* openWindow(const char* name) {
    auto* w = qobject_cast<W*>(windows::open(QLatin1String(name)));
    if (!w) qFatal("window %s did not open", name);
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w)) qFatal("window %s not active", name);
    return w;
}

// Clicks the centre of the widget, which is the QTest default when no position is given.
void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
// On its round box: a short caption leaves the middle of the button empty.
void click(QRadioButton* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); }
// Lets the checks set off by a focus change run.
void settle() { testsupport::Settle(); }
using testsupport::FocusName;

// Clears the field and types the text key by key. Its handlers then run as they would for an
// operator's typing. Clearing first keeps earlier text from joining the new name.
void type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, text);
}

}  // namespace

// Each test starts from fresh TestData and the five-entry chart that init builds. A message the
// test did not script is collected, and cleanup fails on it.
class AccountEntryWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;
    // Texts of messages shown without a scripted answer; cleanup reports them joined by '|'.
    QStringList unexpected;

    // Compares every message recorded since the last clear with `texts`, in order. It then clears
    // the record, so the next check sees only new messages.
    void expectMessages(const QStringList& texts) {
        QCOMPARE(data->responder.texts(), texts);
        data->responder.clear();
    }

private slots:
    // The chart has three summary entries (kind m): 00049 Predefinito and 00053 Vuoto, both nature
    // c, and 00051 Ricavi vendite, nature r. Only 00051 has an account (cc) under it, 00052
    // Vendite Italia. 00054 Rossi Mario has kind c, group 00001 and no nature.
    void init() {
        data = std::make_unique<testsupport::TestData>();
        unexpected.clear();
        data->responder.onUnexpected = [this](const testsupport::RecordedMessage& m) { unexpected << m.text; };
        PutEntry(QStringLiteral("00049"), QStringLiteral("Predefinito"), QStringLiteral("m"), QStringLiteral("00049"),
                 QStringLiteral("c"));
        PutEntry(QStringLiteral("00051"), QStringLiteral("Ricavi vendite"), QStringLiteral("m"), QStringLiteral("00051"),
                 QStringLiteral("r"));
        PutEntry(QStringLiteral("00052"), QStringLiteral("Vendite Italia"), QStringLiteral("cc"),
                 QStringLiteral("00051"), QStringLiteral("r"));
        PutEntry(QStringLiteral("00053"), QStringLiteral("Vuoto"), QStringLiteral("m"), QStringLiteral("00053"),
                 QStringLiteral("c"));
        PutEntry(QStringLiteral("00054"), QStringLiteral("Rossi Mario"), QStringLiteral("c"), QStringLiteral("00001"));
        // With the counter at 57, the next entries added get 00058 and then 00059, as
        // entryAddsASummaryAccountAndAnAccountUnderIt checks.
        data->setCounter(QStringLiteral("conto"), 57);
    }

    // Windows are unloaded first, then the hooks are reset. The lambdas tests install capture
    // their locals by reference, so a later test must never call them. The responder data is
    // dropped last, after the unexpected-message check.
    void cleanup() {
        windows::unloadAll();
        windows::setModalShownHook(nullptr);
        accounts::nameCompletionAttacher() = nullptr;
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('|'))));
        data.reset();
    }

    // The four windows are modeless; only anpc1 is modal. The attacher is replaced by a recorder,
    // which logs "parent.field=kinds" for each field given completion. VARPC and vispc limit
    // completion to kinds m and cc; anpc passes an empty kind list.
    void windowsAreRegisteredAndOfferCompletionForTheirKinds() {
        for (const char* name : {"RPC", "VARPC", "anpc", "vispc"}) {
            QVERIFY2(windows::isRegistered(QLatin1String(name)), name);
            QVERIFY(windows::registeredModality(QLatin1String(name)) == windows::Modality::Modeless);
        }
        QVERIFY(windows::registeredModality(QStringLiteral("anpc1")) == windows::Modality::Modal);

        QStringList attached;
        accounts::nameCompletionAttacher() = [&](QLineEdit* field, const QStringList& kinds) {
            attached << field->parentWidget()->objectName() + QLatin1Char('.') + field->objectName() + QLatin1Char('=') +
                            kinds.join(QLatin1Char(','));
        };
        for (const char* name : {"VARPC", "anpc", "vispc"}) windows::open(QLatin1String(name));
        QCOMPARE(attached, (QStringList{QStringLiteral("VARPC.text7=m,cc"), QStringLiteral("anpc.text1="),
                                        QStringLiteral("vispc.text7=m,cc")}));
    }

    // RPC opens in account mode (Option2), listing summary entries to attach to. Its count of 3
    // matches the three kind-m entries of init, with Predefinito first.
    void entryAddsASummaryAccountAndAnAccountUnderIt() {
        auto* w = openWindow<RPC>("RPC");
        QCOMPARE(w->windowTitle(), QStringLiteral("Registrazione piano dei conti"));
        QCOMPARE(w->Option2->isChecked(), true);
        QVERIFY(!w->frame2->isVisible() && w->List1->isVisible() && w->Label7->isVisible());
        QCOMPARE(w->List1->count(), 3);
        QCOMPARE(w->List1->item(0)->text(), QStringLiteral("Predefinito"));

        // Option1 switches to summary mode: frame2 is shown with Option5 preselected, and the list
        // is hidden. The leading spaces typed are not kept, since the list shows "Spese generali".
        // The new summary is appended as row 3, and text1 is emptied and keeps the focus.
        click(w->Option1);
        QVERIFY(w->frame2->isVisible() && !w->List1->isVisible() && !w->Label7->isVisible());
        QVERIFY(w->Option5->isChecked());
        type(w->text1, QStringLiteral("  Spese generali"));
        click(w->command1);
        QCOMPARE(w->List1->count(), 4);
        QCOMPARE(w->List1->item(3)->text(), QStringLiteral("Spese generali"));
        QVERIFY(w->text1->text().isEmpty());
        QCOMPARE(FocusName(), QStringLiteral("text1"));
        QVERIFY(w->Option1->isChecked());  // ready for the next one

        // Back in account mode, both nature options are cleared. Saving with no summary row chosen
        // shows the message and keeps the typed name; answer(1) scripts the reply to that box.
        // Choosing row 3, the summary just added, lets the second click save the account.
        click(w->Option2);
        QVERIFY(!w->Option5->isChecked() && !w->Option6->isChecked());
        QVERIFY(!w->frame2->isVisible() && w->List1->isVisible());
        type(w->text1, QStringLiteral("Cancelleria"));
        data->responder.answer(1);
        click(w->command1);
        expectMessages({QStringLiteral("Non è stato associato nessun mastro")});
        QCOMPARE(w->text1->text(), QStringLiteral("Cancelleria"));
        w->List1->setCurrentRow(3);
        w->grab().save(testsupport::ShotFile(QStringLiteral("account-entry-RPC.png")));
        click(w->command1);
        QVERIFY(w->text1->text().isEmpty());
        QCOMPARE(w->List1->count(), 4);

        // A summary's ordering key is its own number followed by "00000". An account's key is its
        // group followed by its own number: 00058 gives "0005800000", and 00059 under 00058 gives
        // "0005800059". The account thus sorts right after its summary.
        const auto chart = Chart();
        QCOMPARE(chart.at(QStringLiteral("00058")).accountName, QStringLiteral("Spese generali"));
        QCOMPARE(chart.at(QStringLiteral("00058")).orderingKey, QStringLiteral("0005800000"));
        QCOMPARE(chart.at(QStringLiteral("00059")).accountName, QStringLiteral("Cancelleria"));
        QCOMPARE(chart.at(QStringLiteral("00059")).groupCode, QStringLiteral("00058"));
        QCOMPARE(chart.at(QStringLiteral("00059")).orderingKey, QStringLiteral("0005800059"));

        // Command3 closes RPC; settle lets the deferred deletion run before the registry is
        // checked.
        click(w->Command3);
        settle();
        QVERIFY(!windows::find(QStringLiteral("RPC")));
    }

    // While text7 has the focus, the status bar offers F5. Leaving it with Tab looks up "Vuoto",
    // loads 00053, clears the hint and moves to text1. text1 is typed into without clearing, so
    // the lookup left it empty. After the save, both fields empty and the focus returns to text7.
    void changeRenamesTheEntryItLookedUp() {
        auto* w = openWindow<VARPC>("VARPC");
        QCOMPARE(w->windowTitle(), QStringLiteral("Variazione conti"));
        type(w->text7, QStringLiteral("Vuoto"));
        QCOMPARE(StatusHintText(), QStringLiteral("F5 ricerca facilitata"));
        QTest::keyClick(w->text7, Qt::Key_Tab);
        settle();
        QCOMPARE(FocusName(), QStringLiteral("text1"));
        QCOMPARE(w->loadedAccount().accountCode, QStringLiteral("00053"));
        QVERIFY(StatusHintText().isEmpty());
        QTest::keyClicks(w->text1, QStringLiteral("Vuoto bis"));
        click(w->command1);
        QCOMPARE(Chart().at(QStringLiteral("00053")).accountName, QStringLiteral("Vuoto bis"));
        QVERIFY(w->text1->text().isEmpty() && w->text7->text().isEmpty());
        QCOMPARE(FocusName(), QStringLiteral("text7"));
    }

    // Saving with nothing looked up only beeps once and puts the focus on text7. Editing text7
    // after a good lookup drops the loaded entry at once. Tabbing out with an unknown name beeps
    // and keeps the focus. The later save writes nothing and shows no message box.
    void changeSavesNothingWithoutASuccessfulLookup() {
        auto* w = openWindow<VARPC>("VARPC");
        // Nothing looked up since the window opened.
        w->text1->setText(QStringLiteral("Nuovo"));
        int beeps = data->platform.beeps;
        click(w->command1);
        QCOMPARE(data->platform.beeps - beeps, 1);
        QCOMPARE(FocusName(), QStringLiteral("text7"));

        // A lookup that found an entry, then a name that is not in the chart.
        type(w->text7, QStringLiteral("Vuoto"));
        QTest::keyClick(w->text7, Qt::Key_Tab);
        settle();
        QVERIFY(w->loadedAccount().loaded());
        type(w->text7, QStringLiteral("Inesistente"));
        QVERIFY(!w->loadedAccount().loaded());
        beeps = data->platform.beeps;
        QTest::keyClick(w->text7, Qt::Key_Tab);
        settle();
        QCOMPARE(data->platform.beeps - beeps, 1);
        QCOMPARE(FocusName(), QStringLiteral("text7"));
        w->text1->setText(QStringLiteral("Nuovo"));
        click(w->command1);
        settle();
        QCOMPARE(FocusName(), QStringLiteral("text7"));
        QCOMPARE(Chart().at(QStringLiteral("00053")).accountName, QStringLiteral("Vuoto"));
        QVERIFY(data->responder.messages().empty());
    }

    // An empty new name and a name already held by another entry (Rossi Mario, 00054) are each
    // refused with one message, and the focus goes back to text1. 00052 keeps its name.
    void changeRefusesAnEmptyOrTakenName() {
        auto* w = openWindow<VARPC>("VARPC");
        type(w->text7, QStringLiteral("Vendite Italia"));
        QTest::keyClick(w->text7, Qt::Key_Tab);
        settle();
        data->responder.answer(1);
        click(w->command1);
        expectMessages({QStringLiteral("Non è stata inserita la descrizione")});
        QCOMPARE(FocusName(), QStringLiteral("text1"));
        QTest::keyClicks(w->text1, QStringLiteral("Rossi Mario"));
        data->responder.answer(1);
        click(w->command1);
        expectMessages({QStringLiteral("Descrizione già registrata")});
        QCOMPARE(FocusName(), QStringLiteral("text1"));
        QCOMPARE(Chart().at(QStringLiteral("00052")).accountName, QStringLiteral("Vendite Italia"));
    }

    // "ricerca1" is registered as a bare modal QDialog. When it is shown, the hook records
    // G.LookupSearchText, sets G.LookupResult and closes it. This shows F5 passing the field's
    // text out and writing the result back. The registration is undone here because cleanup does
    // not unregister it.
    void f5HandsTheFieldToTheLookupList() {
        QString searched;
        windows::registerWindow(QStringLiteral("ricerca1"), [] { return new QDialog; }, windows::Modality::Modal);
        windows::setModalShownHook([&](const QString& name, QWidget* list) {
            if (name != QLatin1String("ricerca1")) return;
            searched = G.LookupSearchText;
            G.LookupResult = QStringLiteral("Predefinito");
            list->close();
        });
        auto* w = openWindow<anpc>("anpc");
        type(w->text1, QStringLiteral("Pre"));
        data->responder.answer(1);
        QTest::keyClick(w->text1, Qt::Key_F5);
        QCOMPARE(searched, QStringLiteral("Pre"));
        QCOMPARE(w->text1->text(), QStringLiteral("Predefinito"));
        // The name chosen is checked at once.
        expectMessages({QStringLiteral("Un conto predefinito non può essere annullato")});
        windows::unregisterWindow(QStringLiteral("ricerca1"));
    }

    // Runs once declining (Command2) and once confirming (command1) in anpc1, whose two labels
    // read the prompt and the name. Either answer closes anpc, so a QPointer detects the deletion.
    // A fresh anpc is opened on each pass. Only the confirmed pass removes 00053.
    void deletionConfirmedOrNot() {
        for (const bool confirm : {false, true}) {
            QString shown;
            windows::setModalShownHook([&](const QString& name, QWidget* dialog) {
                auto* c = qobject_cast<anpc1*>(dialog);
                if (name != QLatin1String("anpc1") || !c) return;
                shown = c->Label1->text() + QLatin1Char(' ') + c->Label2->text();
                click(confirm ? c->command1 : c->Command2);
            });
            QPointer<anpc> w = openWindow<anpc>("anpc");
            QCOMPARE(w->windowTitle(), QStringLiteral("Annullamento voce del piano dei conti"));
            type(w->text1, QStringLiteral("Vuoto"));
            click(w->command1);
            settle();
            QCOMPARE(shown, QStringLiteral("Conferma annullamento: Vuoto"));
            QVERIFY(w.isNull());
            QCOMPARE(Chart().count(QStringLiteral("00053")), confirm ? 0u : 1u);
        }
        QVERIFY(data->responder.messages().empty());
    }

    // The hook records and closes any modal window, so an empty list proves no confirmation was
    // asked. The register line naming 00054 as a sales party makes Rossi Mario used. Predefinito
    // is refused as the default entry, and Ricavi vendite for having 00052 under it.
    void deletionRefusalsLeaveTheWindowOpen() {
        QStringList modal;
        windows::setModalShownHook([&](const QString& name, QWidget* d) {
            modal << name;
            d->close();
        });
        PutRegisterLine(RegisterUse::SalesParty, QStringLiteral("00054"));
        struct Case {
            const char* name;
            const char* message;
        };
        auto* w = openWindow<anpc>("anpc");
        for (const Case& c : {Case{"Predefinito", "Un conto predefinito non può essere annullato"},
                              Case{"Ricavi vendite", "Non può essere annullato - Risultano registrati conti associati"},
                              Case{"Rossi Mario", "Non può essere annullato - Risultano effettuate delle registrazioni"}}) {
            type(w->text1, QString::fromUtf8(c.name));
            data->responder.answer(1);
            click(w->command1);
            settle();
            // Once, though the field was left for the button too.
            expectMessages({QString::fromUtf8(c.message)});
            QVERIFY(windows::find(QStringLiteral("anpc")));
        }
        QVERIFY(modal.isEmpty());
        QCOMPARE(Chart().size(), 5u);
    }

    // command1 with an empty name closes anpc, and Esc closes it even with text typed. The chart
    // keeps its five entries.
    void deletionWindowClosesOnAnEmptyNameAndOnEsc() {
        QPointer<anpc> w = openWindow<anpc>("anpc");
        click(w->command1);
        settle();
        QVERIFY(w.isNull());
        w = openWindow<anpc>("anpc");
        type(w->text1, QStringLiteral("Vu"));
        QTest::keyClick(w->text1, Qt::Key_Escape);
        settle();
        QVERIFY(w.isNull());
        QCOMPARE(Chart().size(), 5u);
    }

    // Label1 shows the nature as a word: Ricavi for r, Costi for c. Label3 names the summary only
    // for an account (cc); it stays empty for the summary Vuoto.
    void viewShowsNatureAndSummaryAccount() {
        auto* w = openWindow<vispc>("vispc");
        QCOMPARE(w->windowTitle(), QStringLiteral("Visualizzazione mastro/conto"));
        QVERIFY(w->Label1->text().isEmpty() && w->Label3->text().isEmpty());
        type(w->text7, QStringLiteral("Vendite Italia"));
        click(w->command1);
        settle();
        QCOMPARE(w->Label1->text(), QStringLiteral("Ricavi"));
        QCOMPARE(w->Label3->text(), QStringLiteral("Mastro: Ricavi vendite"));
        w->grab().save(testsupport::ShotFile(QStringLiteral("account-entry-vispc.png")));
        type(w->text7, QStringLiteral("Vuoto"));
        click(w->command1);
        settle();
        QCOMPARE(w->Label1->text(), QStringLiteral("Costi"));
        QVERIFY(w->Label3->text().isEmpty());
        // A customer's name only beeps, and the focus stays on it.
        type(w->text7, QStringLiteral("Rossi Mario"));
        const int beeps = data->platform.beeps;
        click(w->command1);
        settle();
        QCOMPARE(data->platform.beeps - beeps, 1);
        QCOMPARE(FocusName(), QStringLiteral("text7"));
        QVERIFY(data->responder.messages().empty());
    }
};

TAVRO_QTEST_MAIN(AccountEntryWindowsTest)
#include "qtest_account_entry.moc"
