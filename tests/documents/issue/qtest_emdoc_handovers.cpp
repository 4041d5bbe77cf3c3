// What the issue window hands to the windows it opens and takes back from
// them, with the real windows on the screen: the party chosen in the lookup
// list opened by F5 in the party field, the article chosen in the list opened
// by F5 in a row's code, the party shown by its card, the new party window
// opened empty, and the VAT code chosen for every row.

#include "documents/issue/EMDOC.h"
#include "documents/issue/EMDOC3.h"

#include "accounts/LookupList.h"
#include "parties/PartyCardWindow.h"
#include "parties/PartyEntryWindow.h"
#include "parties/RCLIENTE.h"
#include "parties/VISCLI.h"
#include "parties/regforn.h"
#include "parties/ricerca2.h"
#include "parties/ricerca3.h"
#include "parties/visforn.h"
#include "shared/ListViews.h"
#include "shared/WindowRegistry.h"
#include "warehouse/ArticleCodeField.h"
#include "warehouse/ricercam.h"
#include "tests/documents/issue/IssueWindowKit.h"
#include "tests/documents/issue/PostingKit.h"
#include "tests/support/Interruptions.h"
#include "tests/support/Lookups.h"
#include "tests/support/QtTestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <QTimer>

namespace emdochandovers {

// A second party of each kind, so that the lookup lists have a row to move
// to.
void StoreSecondParties() {
    issuekit::StoreParties({{{"00103", "Bianchi Luca", "c"}, "", "Via Garibaldi 7", "00100", "Roma"},
                            {{"00104", "Zeta Ricambi", "f"}, "Zeta Srl", "Via Dante 9", "40100", "Bologna"}});
}

// The party `name` picked in the lookup list as the operator picks it: the
// cursor moved down to its row and Enter, or a double click on the row.
void PickInList(LookupList* list, const QString& name, bool byDoubleClick) {
    if (!byDoubleClick) return testsupport::PickInLookup(list, name);
    testsupport::ViewRows rows(list->List1);
    const int row = rows.texts().indexOf(name);
    QVERIFY2(row >= 0, qPrintable(rows.texts().join(QLatin1Char('|'))));
    const QRect r = list->List1->visualRect(list->List1->model()->index(row, 0));
    QTest::mouseClick(list->List1->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->List1->viewport(), Qt::LeftButton, {}, r.center());
}

}  // namespace emdochandovers

using namespace emdochandovers;

class EmdocHandoversTest : public QObject {
    Q_OBJECT

    issuekit::IssueWindowKit kit;
    EMDOC* w = nullptr;

private slots:
    void init() {
        // Registered here: a window file no test names may be left out of
        // the program by the linker.
        windows::registerWindowClass<ricerca2>();
        windows::registerWindowClass<ricerca3>();
        windows::registerWindowClass<VISCLI>();
        windows::registerWindowClass<visforn>();
        windows::registerWindowClass<RCLIENTE>();
        windows::registerWindowClass<regforn>();
        windows::registerWindowClass<EMDOC3>();
        windows::registerWindowClass<ricercam>();
        kit.start();
        postingkit::PutCompanyData();
        G.param.rb.lookupRowLimit = 10;
        G.param.rb.lookupShowPrevious = 0;
        G.param.rb.partyFollowUpEdit = 0;
        G.param.rb.partyFollowUpCommand = 0;
        w = kit.open();
        QVERIFY(w);
    }
    void cleanup() { kit.stop(); }

    void partyPickedInTheLookupList_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("typed");  // in the party field before F5
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("party");
        QTest::addColumn<bool>("byDoubleClick");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("DDT: customers, Enter")
            << 4 << "B" << "ricerca2" << "Rossi Mario" << false
            << QStringList{"di Rossi & C.", "Via Roma 1", "20100 Milano"};
        QTest::newRow("goods received: suppliers, double click")
            << 12 << "" << "ricerca3" << "Zeta Ricambi" << true
            << QStringList{"Zeta Srl", "Via Dante 9", "40100 Bologna"};
    }
    void partyPickedInTheLookupList() {
        QFETCH(int, option);
        QFETCH(QString, typed);
        QFETCH(QString, list);
        QFETCH(QString, party);
        QFETCH(bool, byDoubleClick);
        QFETCH(QStringList, lines);
        StoreSecondParties();
        kit.begin(option);
        QTest::mouseClick(w->text7, Qt::LeftButton);
        kit.settle();
        QTest::keyClicks(w->text7, typed);
        kit.frame().onModal(list, [&](QWidget* shown) {
            auto* lookup = qobject_cast<LookupList*>(shown);
            QVERIFY(lookup);
            PickInList(lookup, party, byDoubleClick);
            if (shown->isVisible()) shown->close();  // a failed pick ends the test
        });
        kit.frame().forgetModalShown();
        const int beeps = kit.data().platform.beeps;
        QTest::keyClick(w->text7, Qt::Key_F5);
        kit.settle();
        QCOMPARE(kit.frame().modalShown(), QStringList{list});
        // The list coming up is no leave of the field: what was typed there
        // is not checked.
        QCOMPARE(kit.data().platform.beeps, beeps);
        QVERIFY(!windows::find(list));
        QCOMPARE(w->text7->text(), party);
        // The list closed gives the party field back (the offscreen platform
        // leaves no window active, a screen activates the window under the
        // list); Tab leaves the field with the party picked.
        testsupport::interruptions::giveBackActivation(w->text7);
        QTRY_VERIFY(w->text7->hasFocus());
        QTest::keyClick(w->text7, Qt::Key_Tab);
        kit.settle();
        QCOMPARE((QStringList{w->Label34->text(), w->Label35->text(), w->Label36->text()}), lines);
        QCOMPARE(w->workspace().party.account.accountName, party);
    }

    // The article chosen in the list F5 opens from a row's code: the row
    // takes it and the program moves the cursor on to its quantity, entered
    // as Tab enters it, so that what is typed replaces what it shows.  A
    // screen gives the window under the list its activation back before or
    // after the program's move: either way the move is made.
    void articlePickedInTheLookupListGoesOnToItsQuantity_data() {
        QTest::addColumn<bool>("activationFirst");
        QTest::newRow("the window active again before the move") << true;
        QTest::newRow("the move before the window is active again") << false;
    }
    void articlePickedInTheLookupListGoesOnToItsQuantity() {
        QFETCH(bool, activationFirst);
        kit.begin(9);
        kit.enter(w->text7, QStringLiteral("Rossi Mario"));
        w->TabPro1->setCurrentIndex(1);
        kit.settle();
        QTest::mouseClick(w->Codice[1], Qt::LeftButton);
        kit.settle();
        QWidget* window = w->window();
        kit.frame().onModal(QStringLiteral("ricercam"), [&](QWidget* shown) {
            auto* lookup = qobject_cast<LookupList*>(shown);
            QVERIFY(lookup);
            // Queued before the list closes: it comes before the program's
            // work after the list.
            if (activationFirst)
                QTimer::singleShot(0, qApp, [window] { QApplication::setActiveWindow(window); });
            testsupport::PickInLookup(lookup, QStringLiteral("Articolo B2"));
            if (shown->isVisible()) shown->close();  // a failed pick ends the test
        });
        kit.frame().forgetModalShown();
        QTest::keyClick(w->Codice[1], Qt::Key_F5);
        kit.settle();
        QCOMPARE(kit.frame().modalShown(), QStringList{QStringLiteral("ricercam")});
        QCOMPARE(w->Codice[1]->text(), QStringLiteral("B2"));
        QCOMPARE(w->des[1]->text(), QStringLiteral("Articolo B2"));
        testsupport::interruptions::giveBackActivation(w->Quantita[1]);
        QTRY_COMPARE(kit.focused(), QStringLiteral("Quantita(1)"));
        const QString shownQuantity = w->Quantita[1]->text();
        if (!shownQuantity.isEmpty()) QCOMPARE(w->Quantita[1]->selectedText(), shownQuantity);
        QTest::keyClicks(w->Quantita[1], QStringLiteral("3"));
        QTest::keyClick(w->Quantita[1], Qt::Key_Tab);
        kit.settle();
        QCOMPARE(w->workspace().rows[1].code, QStringLiteral("B2"));
        QCOMPARE(w->workspace().rows[1].quantity, 3.0);
    }

    void partyShownInItsCard_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("city");
        QTest::newRow("DDT: customer card") << 4 << "Rossi Mario" << "VISCLI" << "Via Roma 1" << "Milano";
        QTest::newRow("goods received: supplier card")
            << 12 << "Alba Forniture" << "visforn" << "Via Verdi 5" << "Torino";
    }
    void partyShownInItsCard() {
        QFETCH(int, option);
        QFETCH(QString, party);
        QFETCH(QString, card);
        QFETCH(QString, address);
        QFETCH(QString, city);
        kit.begin(option);
        kit.enter(w->text7, party);
        QCOMPARE(w->Command5->text(), QStringLiteral("&Mostra scheda"));
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        kit.settle();
        auto* shown = qobject_cast<PartyCardWindow*>(windows::find(card));
        QVERIFY2(shown, qPrintable(kit.frame().openWindows().join(QLatin1Char('|'))));
        QTRY_COMPARE(issuekit::FrontWindow(), static_cast<QWidget*>(shown));
        QCOMPARE(shown->text1->text(), party);
        QCOMPARE(kit.frame().control<QLabel>(card, QStringLiteral("value0"))->text(), party);
        QCOMPARE(kit.frame().control<QLabel>(card, QStringLiteral("value2"))->text(), address);
        QCOMPARE(kit.frame().control<QLabel>(card, QStringLiteral("value4"))->text(), city);
    }

    void newPartyWindowOpensEmpty_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("title");
        QTest::newRow("DDT: new customer")
            << 4 << "Rossi Mario" << "N&uovo cliente" << "RCLIENTE" << "Registrazione cliente";
        QTest::newRow("goods received: new supplier")
            << 12 << "Alba Forniture" << "N&uovo fornitore" << "regforn" << "Registrazione fornitore";
    }
    void newPartyWindowOpensEmpty() {
        QFETCH(int, option);
        QFETCH(QString, party);
        QFETCH(QString, button);
        QFETCH(QString, entry);
        QFETCH(QString, title);
        kit.begin(option);
        kit.enter(w->text7, party);
        QCOMPARE(w->Command7->text(), button);
        QTest::mouseClick(w->Command7, Qt::LeftButton);
        kit.settle();
        auto* shown = qobject_cast<parties::PartyEntryWindow*>(windows::find(entry));
        QVERIFY2(shown, qPrintable(kit.frame().openWindows().join(QLatin1Char('|'))));
        QTRY_COMPARE(issuekit::FrontWindow(), static_cast<QWidget*>(shown));
        QCOMPARE(shown->windowTitle(), title);
        // The party of the document is not handed over: a new one is typed.
        QVERIFY(shown->page.text1->text().isEmpty());
        QVERIFY(shown->page.text3->text().isEmpty());
        QCOMPARE(w->text7->text(), party);
    }

    void vatCodeChosenForEveryRow_data() {
        QTest::addColumn<bool>("ok");        // "OK", or "&Annulla"
        QTest::addColumn<int>("answer");     // to "Sostituire il codice Iva?", 0 when not asked
        QTest::addColumn<QString>("code");   // of every row afterwards
        QTest::addColumn<QString>("total");
        QTest::newRow("10 chosen, replaced") << true << 6 << "10" << "110,00";
        QTest::newRow("10 chosen, kept") << true << 7 << "22" << "122,00";
        QTest::newRow("cancelled") << false << 0 << "22" << "122,00";
    }
    void vatCodeChosenForEveryRow() {
        QFETCH(bool, ok);
        QFETCH(int, answer);
        QFETCH(QString, code);
        QFETCH(QString, total);
        kit.begin(9);
        kit.enter(w->text7, QStringLiteral("Rossi Mario"));
        w->TabPro1->setCurrentIndex(1);
        kit.settle();
        kit.enter(w->Codice[1], QStringLiteral("A1"));
        kit.enter(w->Quantita[1], QStringLiteral("1"));
        kit.enter(w->prezzo[1], QStringLiteral("100"));
        QCOMPARE(w->Label12->text(), QStringLiteral("122,00"));
        QString picked;  // what the code list shows as the button is clicked
        kit.frame().onModal(QStringLiteral("EMDOC3"), [ok, &picked](QWidget* shown) {
            if (auto* pick = qobject_cast<EMDOC3*>(shown)) {
                pick->Combo1->setFocus();
                QTest::keyClicks(pick->Combo1, QStringLiteral("10"));
                picked = pick->Combo1->currentText();
                QTest::mouseClick(ok ? pick->command2 : pick->Command1, Qt::LeftButton);
            }
            if (shown->isVisible()) shown->close();
        });
        if (answer) kit.data().responder.answer(answer);
        kit.frame().forgetModalShown();
        QTest::mouseClick(w->CSCmdBtn2, Qt::LeftButton);
        kit.settle();
        QCOMPARE(kit.frame().modalShown(), QStringList{QStringLiteral("EMDOC3")});
        QCOMPARE(picked, QStringLiteral("10"));
        QVERIFY(!windows::find(QStringLiteral("EMDOC3")));
        QCOMPARE(kit.data().responder.texts(),
                 answer ? QStringList{QStringLiteral("Sostituire il codice Iva?")} : QStringList());
        QCOMPARE(w->workspace().rows[1].vatCode, code);
        // The rows not yet typed get the code too.
        QCOMPARE(w->workspace().rows[100].vatCode, answer == 6 ? code : QString());
        QCOMPARE(w->Label12->text(), total);
    }
};

TAVRO_QTEST_MAIN(EmdocHandoversTest)
#include "qtest_emdoc_handovers.moc"
