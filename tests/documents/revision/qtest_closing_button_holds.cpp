// A value typed into a field and the field left for the button that closes
// its window, in the windows whose fields wait for that button: held down a
// while and let go on it, the button closes the window and nothing of the
// field is checked (no message, no beep); pressed and let go off it, the
// window stays and the field is checked then, as leaving it checks it: its
// one refusal, and the cursor back in it showing what it showed.  Reached by
// the keyboard, the button has the cursor: Esc there closes a window that
// Esc closes, and nothing of the field is checked.

#include "accounts/STASCHE.h"
#include "accounts/VARPC.h"
#include "accounts/anpc.h"
#include "accounts/vispc.h"
#include "app/PASSW.h"
#include "assets/ANNBENE.h"
#include "assets/DIMISBENE.h"
#include "assets/PIANOBENE.h"
#include "assets/REGBENE.h"
#include "assets/STABENE.h"
#include "assets/VARBENE.h"
#include "bank/BankArchives.h"
#include "bank/REGCC.h"
#include "bank/REGMOVCC.h"
#include "bank/REGMVCC2.h"
#include "deadlines/REGPF.h"
#include "deadlines/REGSCA.h"
#include "deadlines/SOLL.h"
#include "deadlines/STSCAD.h"
#include "deadlines/VARSCA.h"
#include "deadlines/VISSCA.h"
#include "documents/internal/RIEP.h"
#include "documents/issue/PREDOC.h"
#include "documents/revision/ANNDOC.h"
#include "documents/revision/RISTDOC.h"
#include "labels/ETIC.h"
#include "parties/RCLIENTE.h"
#include "parties/regforn.h"
#include "registrations/purchases/ANN.h"
#include "registrations/purchases/MCCA.h"
#include "registrations/purchases/MCFA.h"
#include "registrations/purchases/MCFAW.h"
#include "registrations/purchases/mcyy.h"
#include "registrations/sales/mcco.h"
#include "registrations/sales/mccv.h"
#include "registrations/sales/mcfv.h"
#include "registrations/sales/mcfvw.h"
#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "vat/communication/ELENCO.h"
#include "vat/registers/RIEPCORR.h"
#include "warehouse/AGGLIST.h"
#include "warehouse/ANNMAG.h"
#include "warehouse/ANNMOVM.h"
#include "warehouse/ArticleValueEditor.h"
#include "warehouse/CALCLIST.h"
#include "warehouse/REGMAG.h"
#include "warehouse/REGMOVM.h"
#include "warehouse/STALIST.h"
#include "warehouse/VARMAG.h"
#include "warehouse/reports/SITMAG.h"
#include "warehouse/reports/STAMOVM.h"
#include "warehouse/reports/STAMOVM2.h"
#include "warehouse/reports/STAXCLI.h"
#include "warehouse/reports/STVXART.h"
#include "warehouse/reports/STVXclix.h"
#include "tests/bank/BankAccountsTestKit.h"
#include "tests/documents/issue/DocumentKit.h"
#include "tests/documents/issue/IssueWindowKit.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/RealMessages.h"
#include "tests/support/Typing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <functional>

using testsupport::RealMessages;

class ClosingButtonHoldsTest : public QObject {
    Q_OBJECT

    issuekit::IssueWindowKit kit;

    // The records a window needs before the operator types.
    void putRecords(const QString& records) {
        if (records == QLatin1String("bank account")) {
            QCOMPARE(EnsureBankArchives(), qint16(vmx::Ok));
            banktest::PutAccount(banktest::kBank, QStringLiteral("Banca Uno"));
        } else if (records == QLatin1String("article")) {
            stockkit::PutArticle(QStringLiteral("A1"));
        } else if (records == QLatin1String("issued DDT")) {
            // DDT 3.
            documenttest::PutDocument(QStringLiteral("00000001"), 4, 3);
        }
    }

    // The window `window` opened from its menu key `key` and active, then
    // `drive` run on it; a modal window still up once driven is closed, so
    // that its call hands back.
    void openAndDrive(const QString& key, const QString& window, const std::function<void(QWidget*)>& drive) {
        bool driven = false;
        const auto activeThenDrive = [&](QWidget* w) {
            driven = true;
            QVERIFY(w);
            QCOMPARE(w->objectName(), window);
            QApplication::setActiveWindow(w->window());
            QVERIFY(QTest::qWaitForWindowActive(w->window()));
            kit.settle();
            drive(w);
        };
        kit.frame().onModal(window, [&](QWidget* w) {
            const QPointer<QWidget> modal = w;
            activeThenDrive(w);
            if (modal && modal->isVisible()) modal->close();
        });
        QVERIFY(kit.frame().trigger(key));
        kit.settle();
        if (!driven) activeThenDrive(kit.frame().window(window));
        QVERIFY(driven);
    }

    // `typed` typed into `entry` after a click there, over what it holds (a
    // date: its digits from its first place, over the mask).
    void typeAfterAClick(QLineEdit* entry, const QString& typed) {
        QTest::mouseClick(entry, Qt::LeftButton);
        kit.settle();
        QTRY_VERIFY(entry->hasFocus());
        QTest::keyClick(entry, Qt::Key_Home);
        if (!qobject_cast<DateField*>(entry)) QTest::keyClick(entry, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(entry, typed);
    }

    // The field's one refusal after the operator's move: its message in the
    // program's own window (or a beep alone, `message` empty), and the
    // cursor back in the field showing `shown` (null: `showing`, what it
    // showed when it was left), a text selected whole, a date with the
    // cursor on its first digit and nothing selected.
    void refusedOnceAndBack(QLineEdit* entry, const RealMessages& messages, const QString& message, int beeps,
                            const QString& showing, const QString& shown) {
        if (message.isEmpty()) QTRY_VERIFY(entry->hasFocus());
        else QVERIFY(messages.backIn(entry));
        kit.settle();
        QVERIFY(entry->hasFocus());
        if (message.isEmpty()) {
            QCOMPARE(messages.texts, QStringList());
            QCOMPARE(kit.data().platform.beeps, beeps + 1);
        } else {
            QCOMPARE(messages.texts, QStringList{message});
        }
        auto* dateField = qobject_cast<DateField*>(entry);
        QCOMPARE(dateField ? dateField->dateText() : entry->text(), shown.isNull() ? showing : shown);
        if (dateField) {
            QCOMPARE(entry->cursorPosition(), 0);
            QVERIFY(!entry->hasSelectedText());
        } else {
            QCOMPARE(entry->selectedText(), entry->text());
        }
    }

    // `chosen`, an option or a check box, clicked by `how`: "click" (a quick
    // hand's press and release, before the window's own work), "held"
    // (pressed a while, the program's queued work done, then let go),
    // "human" (let go a moment after the press, while the message the
    // field's leave shows is up: the window system gives that release to the
    // blocked window behind), "Space" (reached by Tab, Space typed at once).
    void choose(QAbstractButton* chosen, const QString& how, RealMessages& messages) {
        const QPoint mark(6, chosen->height() / 2);
        if (how == QLatin1String("held") || how == QLatin1String("human")) {
            bool released = false;
            if (how == QLatin1String("human")) {
                QWidget* top = chosen->window();
                const QPoint at = chosen->mapTo(top, mark);
                messages.whileUp = [&released, top, at] {
                    released = true;
                    QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, at);
                };
            }
            QTest::mousePress(chosen, Qt::LeftButton, {}, mark);
            kit.settle();
            messages.whileUp = {};
            if (!released) QTest::mouseRelease(chosen, Qt::LeftButton, {}, mark);
        } else if (how == QLatin1String("Space")) {
            chosen->setFocus(Qt::TabFocusReason);
            QTest::keyClick(chosen, Qt::Key_Space);
        } else {
            QTest::mouseClick(chosen, Qt::LeftButton, {}, mark);
        }
    }

private slots:
    void init() {
        kit.start();
        windows::registerWindowClass<REGMOVM>();
        windows::registerWindowClass<ANNMOVM>();
        windows::registerWindowClass<REGMAG>();
        windows::registerWindowClass<VARMAG>();
        windows::registerWindowClass<ANNMAG>();
        RegisterArticleValueEditors();
        windows::registerWindowClass<STALIST>();
        windows::registerWindowClass<AGGLIST>();
        windows::registerWindowClass<CALCLIST>();
        windows::registerWindowClass<SITMAG>();
        windows::registerWindowClass<STAMOVM>();
        windows::registerWindowClass<STAMOVM2>();
        windows::registerWindowClass<STAXCLI>();
        windows::registerWindowClass<STVXART>();
        windows::registerWindowClass<STVXclix>();
        windows::registerWindowClass<regforn>();
        windows::registerWindowClass<REGMOVCC>();
        windows::registerWindowClass<REGMVCC2>();
        windows::registerWindowClass<REGCC>();
        windows::registerWindowClass<mcfv>();
        windows::registerWindowClass<mcfvw>();
        windows::registerWindowClass<MCFA>();
        windows::registerWindowClass<MCFAW>();
        windows::registerWindowClass<mcco>();
        windows::registerWindowClass<mccv>();
        windows::registerWindowClass<MCCA>();
        windows::registerWindowClass<mcyy>();
        windows::registerWindowClass<ANN>();
        windows::registerWindowClass<REGSCA>();
        windows::registerWindowClass<VARSCA>();
        windows::registerWindowClass<STSCAD>();
        windows::registerWindowClass<REGPF>();
        windows::registerWindowClass<VISSCA>();
        windows::registerWindowClass<SOLL>();
        windows::registerWindowClass<REGBENE>();
        windows::registerWindowClass<VARBENE>();
        windows::registerWindowClass<STABENE>();
        windows::registerWindowClass<PIANOBENE>();
        windows::registerWindowClass<ANNBENE>();
        windows::registerWindowClass<DIMISBENE>();
        windows::registerWindowClass<PASSW>();
        windows::registerWindowClass<RIEP>();
        windows::registerWindowClass<RIEPCORR>();
        windows::registerWindowClass<RISTDOC>();
        windows::registerWindowClass<PREDOC>();
        windows::registerWindowClass<ANNDOC>();
        windows::registerWindowClass<VARPC>();
        windows::registerWindowClass<vispc>();
        windows::registerWindowClass<STASCHE>();
        windows::registerWindowClass<anpc>();
        windows::registerWindowClass<RCLIENTE>();
        windows::registerWindowClass<ETIC>();
        windows::registerWindowClass<ELENCO>();
        // As wide as an office screen: every window within the area.
        kit.frame().main()->resize(1280, 900);
        kit.settle();
    }
    void cleanup() { kit.stop(); }

    // Per window, opened from its menu key: a value its check refuses typed
    // into the field after a click there, then the window's closing button
    // held down a while and let go on it: the window closes on that first
    // click, with no message and no beep.  Or the button pressed and let go
    // off it: the window stays, the field's refusal comes once (its message,
    // or a beep alone), and the cursor is back in the field showing what it
    // showed (a text selected whole, a date with the cursor on its first
    // digit), or what its refusal leaves there.
    void aFieldLeftForTheClosingButtonWaitsForIt_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("records");  // what putRecords stores first
        QTest::addColumn<QString>("before");   // what the operator does first (testsupport::Operate)
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");    // a date: its digits, typed over the mask
        QTest::addColumn<QString>("message");  // empty: a beep only
        QTest::addColumn<QString>("shown");    // what the field shows after its refusal; null: as left
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("letGoOn");

        struct Row {
            const char* name;
            const char* key;
            const char* window;
            const char* field;
            const char* typed;
            const char* message;                // empty: a beep only
            const char* shown = nullptr;        // null: what the field showed when it was left
            const char* button = "Command2";    // the closing button
            const char* records = "";
            const char* before = "";
        };
        const char* const asLeft = nullptr;
        const char* const april31 = "31042024";
        const char* const date = "La data inserita non è valida";
        const char* const taken = "Già registrato";
        const Row rows[] = {
            {"stock movement, date", "p6", "REGMOVM", "text2", april31, date},
            {"stock movement, party", "p6", "REGMOVM", "text1", "Nessuno", ""},
            {"stock movement deletion", "p10", "ANNMOVM", "text1", april31, date},
            {"bank movement", "o1", "REGMOVCC", "text1", april31, date},
            {"bank transfer", "o1a", "REGMVCC2", "text1", april31, date},
            {"bank account", "o4", "REGCC", "text1", "Banca Uno", "Conto corrente già registrato", asLeft, "Command2",
             "bank account"},
            {"sales invoice", "b1", "mcfv", "text1", april31, date},
            {"sales invoice without accounts", "b2", "mcfvw", "text1", april31, date},
            {"purchase invoice", "b3", "MCFA", "text1", april31, date},
            {"purchase invoice without accounts", "b4", "MCFAW", "text1", april31, date},
            {"takings", "b5", "mcco", "text1", april31, date},
            {"customer credit note", "b6", "mccv", "text1", april31, date},
            {"supplier credit note", "b7", "MCCA", "text1", april31, date},
            {"amount outside VAT", "b8", "mcyy", "text1", april31, date},
            {"registration review", "b9", "ANN", "text1", april31, date},
            {"manual deadline, date", "f1", "REGSCA", "text3", april31, date},
            {"manual deadline, party", "f1", "REGSCA", "text1", "Nessuno", ""},
            {"deadline change", "f2", "VARSCA", "text1", april31, date, asLeft, "Command3"},
            {"deadlines print", "f4", "STSCAD", "text1", april31, date},
            {"deadline payment", "f5", "REGPF", "text2", april31, date},
            {"reminders", "g5", "SOLL", "text1", "Nessuno", ""},
            {"new customer", "g2", "RCLIENTE", "text1", "Rossi Mario", taken},
            {"new supplier", "h2", "regforn", "text1", "Alba Forniture", taken},
            {"account card", "c1", "STASCHE", "text1", "Nessuno", ""},
            {"account change", "d2", "VARPC", "text7", "Nessuno", ""},
            {"account view", "d3", "vispc", "text7", "Nessuno", ""},
            {"account deletion", "d4", "anpc", "text1", "Nessuno", "", asLeft, "command2"},
            {"asset", "sc1", "REGBENE", "text4", april31, date, asLeft, "Command3"},
            {"asset change", "sc2", "VARBENE", "text17", "Nessuno", "", asLeft, "Command3"},
            {"asset deletion", "sc4", "ANNBENE", "text17", "Nessuno", "", asLeft, "command2"},
            {"asset cards", "sc5", "STABENE", "text17", "Nessuno", ""},
            {"manual depreciation plan", "sc10", "PIANOBENE", "text17", "Nessuno", "", asLeft, "Command3"},
            {"asset disposal, asset", "sc11", "DIMISBENE", "text17", "Nessuno", ""},
            {"asset disposal, date", "sc11", "DIMISBENE", "text4", april31, date},
            {"receipts VAT summary", "e9", "RIEPCORR", "text1", april31, date},
            {"VAT communication", "e12", "ELENCO", "text9", april31, date, asLeft, "command1", "", "TabPro1=0"},
            {"new article", "p2", "REGMAG", "text1", "A1", "Articolo già registrato", asLeft, "Command2", "article"},
            // Not found, the code is emptied.
            {"article change", "p3", "VARMAG", "text11", "ZZ9", "", ""},
            {"article deletion", "p4", "ANNMAG", "text1", "ZZ9", ""},
            {"stock movements print, date", "p9", "STAMOVM", "text1", april31, date},
            {"stock movements print, party", "p9", "STAMOVM", "text4", "Nessuno", ""},
            {"initial stock", "p11", "REGES", "text1", "ZZ9", ""},
            {"minimum stock", "p12", "REGSM", "text1", "ZZ9", ""},
            {"purchase price", "p13", "VARPA", "text1", "ZZ9", ""},
            {"stock at a date", "p16", "SITMAG", "text1", april31, date},
            {"list price, list number", "sl1a", "VARLIST", "text3", "51", ""},
            {"price list print, list number", "sl2a", "STALIST", "text1", "51", ""},
            {"price list update, list number", "sl3a", "AGGLIST", "text1", "51", ""},
            {"calculated price list, list number", "sl4a", "CALCLIST", "text1", "51", ""},
            {"sold by article", "sl1b", "STVXART", "text1", "ZZ9", ""},
            {"sold to customer", "sl2b", "STVXclix", "text1", "Nessuno", ""},
            {"sold articles by customer", "sl6b", "STAXCLI", "text1", "Nessuno", ""},
            {"stock movements sheet", "sl10b", "STAMOVM2", "text1", april31, date},
            // A number already issued is emptied.
            {"document issue", "q1", "EMDOC", "text1", "3", "", "", "Command4", "issued DDT", "Option1(4)"},
            // A source number not found becomes 0.
            {"document from a previous one", "q2", "PREDOC", "text1", "99", "", "0", "Command3"},
            // A number not found is emptied.
            {"document reprint", "q5", "RISTDOC", "text3", "99", "", ""},
            {"summary invoicing", "q6", "RIEP", "text2", april31, date},
            {"document cancellation", "q7", "ANNDOC", "text3", "5", ""},
            // A wrong old password is emptied.
            {"password", "v2", "PASSW", "text1", "segreta", "", ""},
            // A row past the sheet becomes 0.
            {"labels, row", "v3a", "ETIC", "text200", "99", "", "0", "Command5"},
        };
        for (const Row& r : rows)
            for (const bool on : {true, false})
                QTest::addRow("%s, %s", r.name, on ? "held and let go on it" : "let go off it")
                    << QString::fromLatin1(r.key) << QString::fromLatin1(r.window) << QString::fromLatin1(r.records)
                    << QString::fromUtf8(r.before) << QString::fromLatin1(r.field) << QString::fromUtf8(r.typed)
                    << QString::fromUtf8(r.message) << (r.shown ? QString::fromUtf8(r.shown) : QString())
                    << QString::fromLatin1(r.button) << on;
    }
    void aFieldLeftForTheClosingButtonWaitsForIt() {
        QFETCH(QString, key);
        QFETCH(QString, window);
        QFETCH(QString, records);
        QFETCH(QString, before);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(QString, button);
        QFETCH(bool, letGoOn);
        putRecords(records);
        if (QTest::currentTestFailed()) return;
        testsupport::TestData& data = kit.data();
        openAndDrive(key, window, [&](QWidget* w) {
            QVERIFY2(testsupport::Operate(w, before), qPrintable(before));
            auto* entry = qobject_cast<QLineEdit*>(testsupport::ControlOf(w, field));
            auto* closing = qobject_cast<QAbstractButton*>(testsupport::ControlOf(w, button));
            QVERIFY(entry && closing);
            auto* dateField = qobject_cast<DateField*>(entry);
            typeAfterAClick(entry, typed);
            const QString showing = dateField ? dateField->dateText() : entry->text();
            const int beeps = data.platform.beeps;
            RealMessages messages(RealMessages::Close::Enter, data.responder);
            const QPointer<QWidget> going = w;
            if (letGoOn) {
                testsupport::PressHeldAndLetGo(closing);
                QTRY_VERIFY(!going || !going->isVisible());
                kit.settle();
                QCOMPARE(messages.texts, QStringList());
                QCOMPARE(data.platform.beeps, beeps);
                return;
            }
            testsupport::PressAndLetGoOff(closing);
            refusedOnceAndBack(entry, messages, message, beeps, showing, shown);
            QVERIFY(going && going->isVisible());
        });
    }

    // Per window, opened from its menu key: a value its check refuses typed
    // into the field after a click there, then an option or a check box of
    // the window clicked: the field's refusal comes once (its message, or a
    // beep alone), the cursor is back in the field showing what it showed
    // (or what its refusal leaves there), and the refusal takes the click
    // (or the key typed on the control at once):
    // no option of the window is chosen, no box ticked, and the field stays
    // as the choice would not have left it (enabled, shown).
    void aChoiceClickedFromARefusedFieldIsNotMade_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("before");  // what the operator does first (testsupport::Operate)
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");    // a date: its digits, typed over the mask
        QTest::addColumn<QString>("message");  // empty: a beep only
        QTest::addColumn<QString>("shown");    // what the field shows after its refusal; null: as left
        QTest::addColumn<QString>("choice");
        // "click", "held" (pressed a while, the program's queued work done,
        // then let go), "Space" (reached by Tab, Space typed at once).
        QTest::addColumn<QString>("how");

        struct Row {
            const char* name;
            const char* key;
            const char* window;
            const char* field;
            const char* typed;
            const char* message;  // empty: a beep only
            const char* choice;
            const char* shown = nullptr;  // null: what the field showed when it was left
            const char* before = "";
        };
        const char* const april31 = "31042024";
        const char* const date = "La data inserita non è valida";
        const Row rows[] = {
            {"deadlines print, the preview box", "f4", "STSCAD", "text1", april31, date, "Check1"},
            {"deadlines print, the suppliers", "f4", "STSCAD", "text1", april31, date, "Option3"},
            {"reminders, all customers", "g5", "SOLL", "text1", "Nessuno", "", "Option2"},
            {"manual deadline, date, the suppliers", "f1", "REGSCA", "text3", april31, date, "Option2"},
            {"manual deadline, party, bank receipts", "f1", "REGSCA", "text1", "Nessuno", "", "Option4"},
            {"deadline change, the suppliers", "f2", "VARSCA", "text1", april31, date, "Option3"},
            {"deadline payment, the suppliers", "f5", "REGPF", "text2", april31, date, "Option3"},
            {"asset cards, all assets", "sc5", "STABENE", "text17", "Nessuno", "", "Option3"},
            {"asset, half the first year", "sc1", "REGBENE", "text4", april31, date, "Check1"},
            {"registration review, the sales", "b9", "ANN", "text1", april31, date, "Option2"},
            {"amount outside VAT, the sales", "b8", "mcyy", "text1", april31, date, "Option2"},
            {"takings, VAT taken out", "b5", "mcco", "text1", april31, date, "Check1"},
            {"customer credit note, an earlier year", "b6", "mccv", "text1", april31, date, "Check1"},
            {"bank movement, a withdrawal", "o1", "REGMOVCC", "text1", april31, date, "Option2"},
            {"stock movement, date, by barcode", "p6", "REGMOVM", "text2", april31, date, "Option7"},
            {"stock movement, party, by barcode", "p6", "REGMOVM", "text1", "Nessuno", "", "Option7"},
            {"stock movements print, the preview box", "p9", "STAMOVM", "text1", april31, date, "Check1"},
            {"stock at a date, the preview box", "p16", "SITMAG", "text1", april31, date, "Check1"},
            {"price list print, the preview box", "sl2a", "STALIST", "text1", "51", "", "Check1"},
            {"sold by article, the preview box", "sl1b", "STVXART", "text1", "ZZ9", "", "Check1"},
            {"sold articles by customer, the preview box", "sl6b", "STAXCLI", "text1", "Nessuno", "", "Check1"},
        };
        for (const Row& r : rows)
            for (const char* how : {"click", "held", "human", "Space"})
                QTest::addRow("%s, %s", r.name, how)
                    << QString::fromLatin1(r.key) << QString::fromLatin1(r.window) << QString::fromUtf8(r.before)
                    << QString::fromLatin1(r.field) << QString::fromUtf8(r.typed) << QString::fromUtf8(r.message)
                    << (r.shown ? QString::fromUtf8(r.shown) : QString()) << QString::fromLatin1(r.choice)
                    << QString::fromLatin1(how);
    }
    void aChoiceClickedFromARefusedFieldIsNotMade() {
        QFETCH(QString, key);
        QFETCH(QString, window);
        QFETCH(QString, before);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(QString, choice);
        QFETCH(QString, how);
        testsupport::TestData& data = kit.data();
        openAndDrive(key, window, [&](QWidget* w) {
            QVERIFY2(testsupport::Operate(w, before), qPrintable(before));
            auto* entry = qobject_cast<QLineEdit*>(testsupport::ControlOf(w, field));
            auto* chosen = qobject_cast<QAbstractButton*>(testsupport::ControlOf(w, choice));
            QVERIFY(entry && chosen);
            // Every option and box of the window, as it stands.
            const auto choices = [w] {
                QStringList states;
                for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                    if (b->isCheckable())
                        states << b->objectName() + b->property("Index").toString() + (b->isChecked() ? "+" : "-");
                return states;
            };
            const QStringList states = choices();
            QVERIFY(!chosen->isChecked() || qobject_cast<QCheckBox*>(chosen));
            auto* dateField = qobject_cast<DateField*>(entry);
            typeAfterAClick(entry, typed);
            const QString showing = dateField ? dateField->dateText() : entry->text();
            const int beeps = data.platform.beeps;
            RealMessages messages(RealMessages::Close::Enter, data.responder);
            choose(chosen, how, messages);
            refusedOnceAndBack(entry, messages, message, beeps, showing, shown);
            if (QTest::currentTestFailed()) return;
            QCOMPARE(choices(), states);
            QVERIFY(entry->isEnabled() && entry->isVisible());
        });
    }

    // Per window, opened from its menu key: a value its check refuses typed
    // into the field after a click there, then an option clicked whose choice
    // empties that very field (another type, side, list or source starting
    // the party or the number again): the field's refusal comes once (its
    // message, or a beep alone), and the option is chosen at that first
    // click (or by the Space typed on it at once), as a closing button acts:
    // the field emptied with what else the choice does, the cursor on the
    // option, and nothing refused a second time.
    void aChoiceThatEmptiesTheRefusedFieldIsMade_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("before");  // what the operator does first (testsupport::Operate)
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");    // a date: its digits, typed over the mask
        QTest::addColumn<QString>("message");  // empty: a beep only
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("after");  // "control=text;…": what the choice shows besides
        QTest::addColumn<QString>("how");    // as for the choices that are not made

        struct Row {
            const char* name;
            const char* key;
            const char* window;
            const char* before;
            const char* field;
            const char* typed;
            const char* message;
            const char* choice;
            const char* after;
        };
        const Row rows[] = {
            {"stock movement, a customer for a load, the unload", "p6", "REGMOVM", "text3=12", "text1", "Rossi Mario",
             "", "Option2", "Label1=Cliente;text3="},
            {"payments, a supplier among the customers, the suppliers", "f5", "REGPF", "", "text1",
             "Alba Forniture", "", "Option3", "Label9=Fornitore"},
            {"deadline list, a wrong date, the suppliers", "f3", "VISSCA", "", "text1", "31042024",
             "La data inserita non è valida", "Option3", ""},
            // The due date emptied refuses an empty date when it is left:
            // the cursor on the option, it is not left again.
            {"deadline change, a wrong due date, the suppliers", "f2", "VARSCA", "", "text3", "31042024",
             "La data inserita non è valida", "Option3", "text2="},
            {"stock movements print, a party not found, the loads", "p9", "STAMOVM", "", "text4", "Nessuno", "",
             "Option2", "Label4=Fornitore:"},
            {"stock movements into the sheet, a party not found, the loads", "sl10b", "STAMOVM2", "", "text4",
             "Nessuno", "", "Option2", "Label4=Fornitore:"},
            {"document reprint, a number not found, the DDT", "q5", "RISTDOC", "", "text3", "99", "", "Option4",
             "text10=Vendita"},
            {"document cancellation, a number not found, another type", "q7", "ANNDOC", "", "text3", "5", "",
             "Option1(2)", "Label2=Cliente"},
            {"issue from a previous document, a source not found, the offer", "q2", "PREDOC", "", "text1", "99", "",
             "Option1(1)", "Label6=Cliente"},
        };
        for (const Row& r : rows)
            for (const char* how : {"click", "held", "human", "Space"})
                QTest::addRow("%s, %s", r.name, how)
                    << QString::fromLatin1(r.key) << QString::fromLatin1(r.window) << QString::fromUtf8(r.before)
                    << QString::fromLatin1(r.field) << QString::fromUtf8(r.typed) << QString::fromUtf8(r.message)
                    << QString::fromLatin1(r.choice) << QString::fromUtf8(r.after) << QString::fromLatin1(how);
    }
    void aChoiceThatEmptiesTheRefusedFieldIsMade() {
        QFETCH(QString, key);
        QFETCH(QString, window);
        QFETCH(QString, before);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, choice);
        QFETCH(QString, after);
        QFETCH(QString, how);
        testsupport::TestData& data = kit.data();
        openAndDrive(key, window, [&](QWidget* w) {
            QVERIFY2(testsupport::Operate(w, before), qPrintable(before));
            auto* entry = qobject_cast<QLineEdit*>(testsupport::ControlOf(w, field));
            auto* chosen = qobject_cast<QAbstractButton*>(testsupport::ControlOf(w, choice));
            QVERIFY(entry && chosen);
            QVERIFY(!chosen->isChecked());
            typeAfterAClick(entry, typed);
            const int beeps = data.platform.beeps;
            RealMessages messages(RealMessages::Close::Enter, data.responder);
            choose(chosen, how, messages);
            QTRY_VERIFY(chosen->isChecked());
            QTRY_VERIFY(QApplication::activeWindow() == w->window() && chosen->hasFocus());
            kit.settle();
            QVERIFY(chosen->hasFocus());
            if (message.isEmpty()) {
                QCOMPARE(messages.texts, QStringList());
                QCOMPARE(data.platform.beeps, beeps + 1);
            } else {
                QCOMPARE(messages.texts, QStringList{message});
            }
            auto* dateField = qobject_cast<DateField*>(entry);
            QVERIFY2(dateField ? dateField->isEmptyDate() : entry->text().isEmpty(), qPrintable(entry->text()));
            for (const QString& shown : after.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const QStringList b = shown.split(QLatin1Char('='));
                QWidget* c = testsupport::ControlOf(w, b.at(0));
                QVERIFY2(c, qPrintable(b.at(0)));
                const QVariant text = c->property("text");
                QCOMPARE(text.toString(), b.at(1));
            }
        });
    }

    // The payments window's side chosen already, clicked over a name that
    // side refuses: choosing it again starts nothing, so the refusal stands:
    // one beep, the name still shown and selected with the cursor back on
    // it, the side as it was.
    void aSideChosenAlreadyOverARefusedNameEmptiesNothing_data() {
        QTest::addColumn<QString>("how");
        for (const char* how : {"click", "held", "human", "Space"}) QTest::newRow(how) << QString::fromLatin1(how);
    }
    void aSideChosenAlreadyOverARefusedNameEmptiesNothing() {
        QFETCH(QString, how);
        testsupport::TestData& data = kit.data();
        openAndDrive(QStringLiteral("f5"), QStringLiteral("REGPF"), [&](QWidget* w) {
            auto* name = qobject_cast<QLineEdit*>(testsupport::ControlOf(w, QStringLiteral("text1")));
            auto* customers = qobject_cast<QAbstractButton*>(testsupport::ControlOf(w, QStringLiteral("Option1")));
            QVERIFY(name && customers && customers->isChecked());
            typeAfterAClick(name, QStringLiteral("Alba Forniture"));
            const int beeps = data.platform.beeps;
            RealMessages messages(RealMessages::Close::Enter, data.responder);
            choose(customers, how, messages);
            refusedOnceAndBack(name, messages, QString(), beeps, QStringLiteral("Alba Forniture"), QString());
            QVERIFY(customers->isChecked());
        });
    }

    // A wrong date typed, the date left by Tab for the window's closing
    // button, which holds its leave, then an option or a check box clicked
    // from there: the date's leave runs as the cursor goes on, refuses the
    // date once and takes the click; nothing is chosen or ticked.
    void aChoiceClickedPastTheClosingButtonIsNotMade_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("choice");
        QTest::newRow("stock at a date, the preview box") << "p16" << "SITMAG" << "Check1";
        QTest::newRow("deadlines print, the suppliers") << "f4" << "STSCAD" << "Option3";
    }
    void aChoiceClickedPastTheClosingButtonIsNotMade() {
        QFETCH(QString, key);
        QFETCH(QString, window);
        QFETCH(QString, choice);
        testsupport::TestData& data = kit.data();
        openAndDrive(key, window, [&](QWidget* w) {
            auto* date = qobject_cast<DateField*>(testsupport::ControlOf(w, QStringLiteral("text1")));
            auto* closing = qobject_cast<QAbstractButton*>(testsupport::ControlOf(w, QStringLiteral("Command2")));
            auto* chosen = qobject_cast<QAbstractButton*>(testsupport::ControlOf(w, choice));
            QVERIFY(date && closing && chosen);
            const bool was = chosen->isChecked();
            typeAfterAClick(date, QStringLiteral("31042024"));
            const QString showing = date->dateText();
            closing->setFocus(Qt::TabFocusReason);
            kit.settle();
            QVERIFY(closing->hasFocus());
            const int beeps = data.platform.beeps;
            RealMessages messages(RealMessages::Close::Enter, data.responder);
            QTest::mouseClick(chosen, Qt::LeftButton, {}, QPoint(6, chosen->height() / 2));
            refusedOnceAndBack(date, messages, QStringLiteral("La data inserita non è valida"), beeps, showing,
                               QString());
            if (QTest::currentTestFailed()) return;
            QCOMPARE(chosen->isChecked(), was);
            QVERIFY(w->isVisible());
        });
    }

    // Per window that Esc closes (a dialog, a document window of the main
    // window's area), opened from its menu key: a value its check refuses
    // typed into the field after a click there, the field left by the
    // keyboard for the button that closes the window, which holds its leave,
    // then Esc pressed there: the window closes, and nothing of the field is
    // checked (no message, no beep).
    void escOnTheClosingButtonClosesTheWindow_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");  // a date: its digits, typed over the mask
        QTest::addColumn<QString>("button");
        // Shift+Tab, where the button comes just before the field; Tab, where
        // it is the cursor's next stop (brought there as Tab brings it, the
        // key let go on it).
        QTest::addColumn<bool>("backtab");
        struct Row {
            const char* name;
            const char* key;
            const char* window;
            const char* field;
            const char* typed;
            const char* button;
            bool backtab;
        };
        const char* const april31 = "31042024";  // "La data inserita non è valida"
        const Row rows[] = {
            {"stock movement deletion, a dialog", "p10", "ANNMOVM", "text1", april31, "Command2", true},
            // A number not found: a beep.
            {"document cancellation, a dialog", "q7", "ANNDOC", "text3", "5", "Command2", false},
            {"deadline change, a window of the area", "f2", "VARSCA", "text1", april31, "Command3", false},
            // A source number not found: a beep, and it becomes 0.
            {"document from a previous one, a window of the area", "q2", "PREDOC", "text1", "99", "Command3", false},
        };
        for (const Row& r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.key) << QString::fromLatin1(r.window)
                                  << QString::fromLatin1(r.field) << QString::fromLatin1(r.typed)
                                  << QString::fromLatin1(r.button) << r.backtab;
    }
    void escOnTheClosingButtonClosesTheWindow() {
        QFETCH(QString, key);
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(bool, backtab);
        testsupport::TestData& data = kit.data();
        openAndDrive(key, window, [&](QWidget* w) {
            auto* entry = qobject_cast<QLineEdit*>(testsupport::ControlOf(w, field));
            auto* closing = qobject_cast<QAbstractButton*>(testsupport::ControlOf(w, button));
            QVERIFY(entry && closing);
            typeAfterAClick(entry, typed);
            const QString showing = entry->text();
            const int beeps = data.platform.beeps;
            RealMessages messages(RealMessages::Close::Enter, data.responder);
            if (backtab) {
                QTest::keyClick(entry, Qt::Key_Backtab);
            } else {
                closing->setFocus(Qt::TabFocusReason);
                QTest::keyRelease(closing, Qt::Key_Tab);
            }
            kit.settle();
            // Held for the button: nothing of it checked yet.
            QVERIFY(closing->hasFocus());
            QCOMPARE(entry->text(), showing);
            QCOMPARE(messages.texts, QStringList());
            QCOMPARE(data.platform.beeps, beeps);
            const QPointer<QWidget> going = w;
            QTest::keyClick(closing, Qt::Key_Escape);
            QTRY_VERIFY(!going || !going->isVisible());
            kit.settle();
            QCOMPARE(messages.texts, QStringList());
            QCOMPARE(data.platform.beeps, beeps);
        });
    }
};

TAVRO_QTEST_MAIN(ClosingButtonHoldsTest)
#include "qtest_closing_button_holds.moc"
