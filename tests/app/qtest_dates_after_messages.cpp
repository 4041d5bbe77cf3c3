// The windows with a masked date that the cursor comes back to after a
// message, the program's own message window closed by Enter.  A date the
// window refused stays in its field exactly as typed, the cursor on its
// first digit and nothing selected: the window's entry rule (the fiscal year
// preset, today's date) is the operator's own entry and never runs on the
// cursor put back.  Left unchanged (Tab, a click into another field, the
// saving button's Alt key) the date is refused again, one message each time,
// and nothing is stored; the day and the month typed over it then keep the
// year, and the save stores that date and no other.

#include "registrations/purchases/PurchaseRegistrations.h"
#include "registrations/sales/SalesRegistrations.h"
#include "shared/Catalogue.h"
#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/WindowRegistry.h"
#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/DeadlineRecord.h"
#include "tests/bank/BankAccountsTestKit.h"
#include "tests/documents/issue/PostingKit.h"
#include "tests/registrations/purchases/PurchaseRegistrationKit.h"
#include "tests/registrations/sales/SalesRegistrationKit.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/RealMessages.h"
#include "tests/support/Support.h"
#include "tests/support/Typing.h"
#include "tests/support/Waits.h"
#include "tests/warehouse/StockKit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <iterator>
#include <memory>

using testsupport::RealMessages;

namespace {

const QString kRefused = QStringLiteral("La data inserita non è valida");

// The control `name` of `window`; "Name(3)" is also the element of a control
// array whose "Index" is 3.
QWidget* Control(QWidget* window, const QString& name) {
    if (name.isEmpty()) return nullptr;
    if (auto* c = window->findChild<QWidget*>(name)) return c;
    const qsizetype open = name.indexOf(QLatin1Char('('));
    if (open <= 0 || !name.endsWith(QLatin1Char(')'))) return nullptr;
    bool ok = false;
    const int index = name.mid(open + 1, name.size() - open - 2).toInt(&ok);
    if (ok)
        for (QWidget* c : window->findChildren<QWidget*>(name.left(open)))
            if (c->property("Index").isValid() && c->property("Index").toInt() == index) return c;
    return nullptr;
}

// What the operator does in `window`, step by step ("step;step"): a
// "name=text" is typed over what that field holds and left with Tab (a list
// whose text is typed too; a tab box shows that page), a name alone is
// clicked (a list: its first row chosen).  False at a step the window has
// no control for.
bool Operate(QWidget* window, const QString& steps) {
    for (const QString& step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = step.indexOf(QLatin1Char('='));
        QWidget* c = Control(window, eq < 0 ? step : step.left(eq));
        const QString text = eq < 0 ? QString() : step.mid(eq + 1);
        if (!c) return false;
        if (auto* tabs = qobject_cast<QTabWidget*>(c)) {
            tabs->setCurrentIndex(text.toInt());
        } else if (auto* box = qobject_cast<QComboBox*>(c)) {
            box->setFocus(Qt::TabFocusReason);
            testsupport::Settle();
            box->setEditText(text);
            QTest::keyClick(box, Qt::Key_Tab);
        } else if (eq < 0 && qobject_cast<QLineEdit*>(c)) {
            QTest::mouseClick(c, Qt::LeftButton);
        } else if (auto* date = qobject_cast<DateField*>(c)) {
            testsupport::EnterAndTab(date, text);
        } else if (auto* field = qobject_cast<QLineEdit*>(c)) {
            field->setFocus(Qt::TabFocusReason);
            testsupport::Settle();
            field->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Tab);
        } else if (auto* list = qobject_cast<QListWidget*>(c)) {
            list->setCurrentRow(0);
        } else if (auto* button = qobject_cast<QAbstractButton*>(c)) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            return false;
        }
        testsupport::Settle();
    }
    return true;
}

// The key a button's caption gives it with Alt ("&Registra": R).
Qt::Key AltKeyOf(const QAbstractButton* button) {
    const QString caption = button->text();
    const qsizetype amp = caption.indexOf(QLatin1Char('&'));
    return amp < 0 || amp + 1 >= caption.size() ? Qt::Key_unknown
                                                : Qt::Key(caption.at(amp + 1).toUpper().unicode());
}

// The rows of `after` that `before` does not hold (both in order).
QStringList NewRows(const QStringList& before, const QStringList& after) {
    QStringList out;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(out));
    return out;
}

bool AnyHolds(const QStringList& rows, const QStringList& texts) {
    return std::any_of(rows.begin(), rows.end(), [&](const QString& row) {
        return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return row.contains(t); });
    });
}

}  // namespace

class TestDatesAfterMessages : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestData> data;

    // The records a window's entry needs, by the kit its own tests use.
    void putRecords(const QString& kit) {
        if (kit == QLatin1String("sales")) {
            salestest::MakeSalesData();
        } else if (kit == QLatin1String("purchases")) {
            purchasetest::MakePurchaseData();
        } else if (kit == QLatin1String("sales revision") || kit == QLatin1String("purchase revision")) {
            // A registration of 1 March to revise.
            const bool sales = kit.startsWith(QLatin1String("sales"));
            if (sales) salestest::MakeSalesData();
            else purchasetest::MakePurchaseData();
            registrations::Entry e = sales ? salestest::Invoice() : purchasetest::Invoice();
            e.registrationDate = e.documentDate = QStringLiteral("01/03/2024");
            const registrations::PostingResult r = sales ? registrations::sales::RegisterSalesInvoice(e)
                                                         : registrations::purchases::RegisterPurchaseInvoice(e);
            QCOMPARE(r.outcome, registrations::PostingResult::Posted);
            G.LookupSearchText = r.registrationNumber;
        } else if (kit == QLatin1String("stock")) {
            G.param.rb.priceDecimals = 2;
            stockkit::StoreParties({{"00101", "Alba Forniture", "f"}});
            stockkit::PutArticle(QStringLiteral("A1"), 10);
        } else if (kit == QLatin1String("bank")) {
            QCOMPARE(EnsureBankArchives(), qint16(vmx::Ok));
            banktest::PutAccount(banktest::kBank, QStringLiteral("Banca Uno"));
        } else if (kit == QLatin1String("deadlines")) {
            registrationtest::PutAccount(QStringLiteral("00050"), QStringLiteral("ALFA SRL"), QStringLiteral("c"));
            Table<DeadlineRecord> sd("sd");
            QCOMPARE(sd.open(), qint16(vmx::Ok));
            DeadlineRecord d;
            d.invoiceNumber = QStringLiteral("00012");
            d.invoiceDate = QStringLiteral("20240115");
            d.partyCode = QStringLiteral("00050");
            d.amount = 100;
            d.dueDate = QStringLiteral("20240331");
            d.partyDueKey = d.partyCode + d.dueDate;
            d.paymentKind = QStringLiteral("rd");
            QCOMPARE(sd.put(QStringLiteral("00000001"), d, vmx::Add), qint16(vmx::Ok));
            sd.flush();
            data->setCounter(QStringLiteral("scaclird"), 1);
        } else if (kit == QLatin1String("documents")) {
            G.param.rb.priceDecimals = 2;
            postingkit::PutCompanyData();
            for (const char* series : {"of", "co", "bv", "fv1", "or", "bc", "co1"})
                data->setCounter(QLatin1String(series), 0);
        }
        vmx::VmxFlush(G.pc.handle);
        if (G.civa.handle) vmx::VmxFlush(G.civa.handle);
    }

private slots:
    void init() {
        data = std::make_unique<testsupport::TestData>();
        G.TodayText = QStringLiteral("15/03/2024");
        G.DateMaskWithYear = QStringLiteral("__/__/2024");
        G.param.rb.nameCompletionOn = 0;
        // The supplier the communication's purchase row confirms its name against.
        Table<AccountRecord> pc("pc");
        QCOMPARE(pc.open(), qint16(vmx::Ok));
        AccountRecord a;
        a.accountName = QStringLiteral("Verdi srl");
        a.vatNumber = QStringLiteral("11111111111");
        a.accountKind = QStringLiteral("f");
        QCOMPARE(pc.put(QStringLiteral("00062"), a), qint16(vmx::Ok));
    }
    void cleanup() {
        windows::unloadAll();
        data.reset();
    }

    // The date refused when it is left with Tab (or by the window's button):
    // the cursor comes back on the first digit of the date as typed, and the
    // day and the month typed there keep its year.
    void theDayAndMonthTypedKeepTheYear_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("button");  // empty: the date left with Tab
        QTest::addColumn<QString>("before");  // fields to fill first, "name=text;name=text"
        QTest::newRow("manual deadline") << "REGSCA" << "text3" << "" << "";
        QTest::newRow("deadline change") << "VARSCA" << "text1" << "" << "";
        QTest::newRow("deadline view") << "VISSCA" << "text1" << "" << "";
        QTest::newRow("deadline payment") << "REGPF" << "text2" << "" << "";
        QTest::newRow("bank movement") << "REGMOVCC" << "text1" << "" << "";
        QTest::newRow("bank transfer") << "REGMVCC2" << "text1" << "" << "";
        QTest::newRow("asset") << "REGBENE" << "text4" << "" << "";
        QTest::newRow("asset disposal") << "DIMISBENE" << "text4" << "" << "";
        QTest::newRow("communication purchases row")
            << "ELENCO3" << "text3" << "command1" << "text1=Verdi srl;text4=100";
    }
    void theDayAndMonthTypedKeepTheYear() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, button);
        QFETCH(QString, before);
        const QString refused = QStringLiteral("31/04/2024");
        QWidget* w = testsupport::OpenToDrive(window);
        QVERIFY(w);
        QVERIFY(testsupport::FillFields(w, before, [](QWidget* in, const QString& name) {
            return in->findChild<QLineEdit*>(name);
        }));
        auto* date = w->findChild<DateField*>(field);
        QVERIFY(date);
        date->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        date->setDateText(refused);
        {
            RealMessages messages(RealMessages::Close::Enter, data->responder);
            if (button.isEmpty()) QTest::keyClick(date, Qt::Key_Tab);
            else QTest::mouseClick(w->findChild<QAbstractButton*>(button), Qt::LeftButton);
            testsupport::Settle();
            QVERIFY(messages.backIn(date));
            testsupport::Settle();
            QCOMPARE(messages.texts, QStringList{kRefused});
            QCOMPARE(date->dateText(), refused);
            QCOMPARE(date->cursorPosition(), 0);
            QVERIFY2(!date->hasSelectedText(), qPrintable(date->selectedText()));
            QTest::keyClicks(date, QStringLiteral("1412"));
            QCOMPARE(date->dateText(), QStringLiteral("14/12/2024"));
            QTest::keyClick(date, Qt::Key_Tab);
            testsupport::Settle();
            QCOMPARE(messages.shown, 1);
        }
        QVERIFY(!date->hasFocus());
        QCOMPARE(date->dateText(), QStringLiteral("14/12/2024"));
    }

    // Every window with a masked date, those that preset it on each entry
    // and those that do not: the other fields filled so that the save would
    // store, 31/04/2024 typed into the date, which is then left unchanged by
    // Tab, by a click into another field and by the saving button's Alt key
    // pressed twice.  Each time the date still shows 31/04/2024, one more
    // message "La data inserita non è valida" came, the cursor is back on the
    // first digit with nothing selected, and no database holds anything new.
    // Then "1412" typed at the cursor and the save: what it stored holds
    // 14/12/2024, and nothing holds today's date.
    void aRefusedDateStaysUntilTheOperatorChangesIt_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("kit");     // the records the window needs (putRecords)
        QTest::addColumn<QString>("before");  // what the operator does first (Operate)
        QTest::addColumn<QString>("other");   // the field clicked into
        QTest::addColumn<QString>("button");  // the saving button; empty: the window has none
        QTest::addColumn<bool>("leaving");    // leaving the date checks it (else only the save does)

        const QString sales =
            QStringLiteral("text5=ROSSI SRL;controp(0)=RICAVI VENDITE;imponibile(0)=100;codiva(0)=22");
        const QString purchases =
            QStringLiteral("text5=FORNITORE SRL;text7=7;controp(0)=ACQUISTI MERCI;imponibile(0)=100;codiva(0)=22");
        // Preset with the fiscal year on the operator's every entry.
        QTest::newRow("stock movement") << "REGMOVM" << "text2" << "stock"
                                        << "text1=Alba Forniture;text4=A1;text5=10;text6=1,00"
                                        << "text3" << "command1" << true;
        QTest::newRow("sales invoice") << "mcfv" << "text1" << "sales"
                                       << "text2=12;text3=10/12/2024;" + sales
                                       << "text2" << "command1" << true;
        QTest::newRow("sales invoice, document date") << "mcfv" << "text3" << "sales"
                                                      << "text1=20/12/2024;text2=12;" + sales
                                                      << "text5" << "command1" << true;
        // Without accounts Tab goes on from a row's code to the next row's
        // amount, and the cursor leaving an amount goes on to its code: the
        // next code is clicked into before the date is entered.
        QTest::newRow("sales invoice without accounts")
            << "mcfvw" << "text1" << "sales"
            << "text2=12;text3=10/12/2024;text5=ROSSI SRL;imponibile(0)=100;codiva(0)=22;codiva(1)"
            << "text2" << "command1" << true;
        QTest::newRow("customer credit note") << "mccv" << "text1" << "sales"
                                              << "text2=5;text3=10/12/2024;" + sales
                                              << "text2" << "command1" << true;
        QTest::newRow("takings") << "mcco" << "text1" << "sales"
                                 << "controp(0)=RICAVI VENDITE;imponibile(0)=122;codiva(0)=22"
                                 << "text4" << "command1" << true;
        QTest::newRow("purchase invoice") << "MCFA" << "text1" << "purchases"
                                          << "text2=FT/123;text3=10/12/2024;" + purchases
                                          << "text2" << "command1" << true;
        QTest::newRow("purchase invoice, document date") << "MCFA" << "text3" << "purchases"
                                                         << "text1=20/12/2024;text2=FT/123;" + purchases
                                                         << "text2" << "command1" << true;
        QTest::newRow("purchase invoice without accounts")
            << "MCFAW" << "text1" << "purchases"
            << "text2=FT/123;text3=10/12/2024;text5=FORNITORE SRL;text7=7;imponibile(0)=100;codiva(0)=22;codiva(1)"
            << "text2" << "command1" << true;
        QTest::newRow("supplier credit note") << "MCCA" << "text1" << "purchases"
                                              << "text2=NC/9;text3=10/12/2024;" + purchases
                                              << "text2" << "command1" << true;
        // Not preset: a revision shows the registration as it is stored.
        QTest::newRow("sales invoice revision") << "mcfv2" << "text1" << "sales revision"
                                                << ""
                                                << "text2" << "command1" << true;
        QTest::newRow("purchase invoice revision") << "MCFA2" << "text1" << "purchase revision"
                                                   << ""
                                                   << "text2" << "command1" << true;
        QTest::newRow("amount outside VAT") << "mcyy" << "text1" << "purchases"
                                            << "text5=SPESE AUTO;text6=-150;text20=RIMBORSO SPESE"
                                            << "text5" << "command1" << true;
        QTest::newRow("bank movement") << "REGMOVCC" << "text1" << "bank"
                                       << "Combo1=Banca Uno;text3=10"
                                       << "text2" << "command1" << true;
        QTest::newRow("manual deadline, invoice date") << "REGSCA" << "text3" << "deadlines"
                                                       << "text1=ALFA SRL;text2=7;text3=01/12/2024;text4=50;"
                                                          "text5=30/06/2024"
                                                       << "text4" << "command1" << true;
        QTest::newRow("manual deadline, due date") << "REGSCA" << "text5" << "deadlines"
                                                   << "text1=ALFA SRL;text2=7;text3=10/12/2024;text4=50"
                                                   << "text4" << "command1" << true;
        // The start date of the deadlines listed for a change is a filter:
        // no button stores it, and it is left by Tab and by a click only.
        QTest::newRow("deadline change, start date") << "VARSCA" << "text1" << "deadlines"
                                                     << ""
                                                     << "text2" << "" << true;
        // Not preset: the due date a deadline change stores.
        QTest::newRow("deadline change, due date") << "VARSCA" << "text3" << "deadlines"
                                                   << "text1=01/01/2024;List1"
                                                   << "text2" << "command1" << true;
        // Today's date on the operator's entry, refused out of the year when left.
        QTest::newRow("document transport date") << "EMDOC" << "datatrasporto" << "documents"
                                                 << "Option1(4);text1=1;text2=10/12/2024;text7=Rossi Mario;TabPro1=1;"
                                                    "Codice(1)=A1;Quantita(1)=2;prezzo(1)=5;TabPro1=2"
                                                 << "aspetto" << "command1" << true;
        // Not preset, and checked by the issue alone: leaving the date by Tab
        // or by a click refuses nothing and leaves it as typed, never today's.
        QTest::newRow("document issue") << "EMDOC" << "text2" << "documents"
                                        << "Option1(4);text1=1;text7=Rossi Mario;TabPro1=1;Codice(1)=A1;"
                                           "Quantita(1)=2;prezzo(1)=5;TabPro1=0"
                                        << "text7" << "command1" << false;
        // Preset with the year only when empty: here the plan is built on a
        // date first ("&Pianifica"), which the refused date is typed over.
        QTest::newRow("asset") << "REGBENE" << "text4" << "none"
                               << "text1=Tornio;text2=MACCHINE;text4=10/01/2024;text6=1000;text9=20;command1"
                               << "text5" << "Command2" << true;
    }
    void aRefusedDateStaysUntilTheOperatorChangesIt() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, kit);
        QFETCH(QString, before);
        QFETCH(QString, other);
        QFETCH(QString, button);
        QFETCH(bool, leaving);
        putRecords(kit);
        if (QTest::currentTestFailed()) return;
        QWidget* w = testsupport::OpenToDrive(window);
        QVERIFY(w);
        QVERIFY2(Operate(w, before), qPrintable(before));
        auto* date = qobject_cast<DateField*>(Control(w, field));
        QWidget* elsewhere = Control(w, other);
        auto* save = qobject_cast<QAbstractButton*>(Control(w, button));
        QVERIFY(date && elsewhere && (button.isEmpty() || save));
        QCOMPARE(data->responder.texts(), QStringList());

        // Typed over what the field shows, from its first place.
        date->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        QVERIFY(date->hasFocus());
        QTest::keyClick(date, Qt::Key_Home);
        QTest::keyClicks(date, QStringLiteral("31042024"));
        QCOMPARE(date->dateText(), QStringLiteral("31/04/2024"));
        const QStringList stored = testsupport::DatabaseRows(data->dir());
        {
            RealMessages messages(RealMessages::Close::Enter, data->responder);
            int said = 0;
            const char* const ways[] = {"Tab", "a click into another field", "the Alt key", "the Alt key again"};
            for (int way = 0; way < 4; ++way) {
                const bool byAlt = way >= 2;
                if (byAlt && !save) break;
                const QByteArray step = ways[way];
                // A date its leaving did not refuse is entered again as the
                // operator does, with a click.
                if (!date->hasFocus()) {
                    QTest::mouseClick(date, Qt::LeftButton);
                    testsupport::Settle();
                    QVERIFY2(date->hasFocus(), step.constData());
                }
                if (way == 0) QTest::keyClick(date, Qt::Key_Tab);
                else if (way == 1) QTest::mouseClick(elsewhere, Qt::LeftButton);
                else QTest::keyClick(w, AltKeyOf(save), Qt::AltModifier);
                testsupport::Settle();
                if (leaving || byAlt) {
                    ++said;
                    QVERIFY2(messages.backIn(date, said), step.constData());
                    testsupport::Settle();
                    QVERIFY2(date->cursorPosition() == 0, step.constData());
                    QVERIFY2(!date->hasSelectedText(), (step + ": " + date->selectedText().toUtf8()).constData());
                } else {
                    QVERIFY2(!date->hasFocus(), step.constData());
                }
                QCOMPARE(messages.texts, QStringList(said, kRefused));
                QCOMPARE(messages.shown, said);
                QVERIFY2(date->dateText() == QLatin1String("31/04/2024"),
                         (step + ": " + date->dateText().toUtf8()).constData());
                QVERIFY2(testsupport::DatabaseRows(data->dir()) == stored, step.constData());
            }

            QTest::keyClicks(date, QStringLiteral("1412"));
            QCOMPARE(date->dateText(), QStringLiteral("14/12/2024"));
            if (save) QTest::mouseClick(save, Qt::LeftButton);
            else QTest::keyClick(date, Qt::Key_Tab);
            testsupport::Settle();
            QCOMPARE(messages.texts, QStringList(said, kRefused));
        }
        const QStringList added = NewRows(stored, testsupport::DatabaseRows(data->dir()));
        if (!save) {
            QVERIFY2(added.isEmpty(), qPrintable(added.join(QLatin1Char('\n'))));
            QCOMPARE(date->dateText(), QStringLiteral("14/12/2024"));
            return;
        }
        QVERIFY2(AnyHolds(added, {QStringLiteral("20241214"), QStringLiteral("14/12/2024")}),
                 qPrintable(added.join(QLatin1Char('\n'))));
        QVERIFY2(!AnyHolds(added, {QStringLiteral("20240315"), QStringLiteral("15/03/2024")}),
                 qPrintable(added.join(QLatin1Char('\n'))));
    }
};

TAVRO_QTEST_MAIN(TestDatesAfterMessages)
#include "qtest_dates_after_messages.moc"
