// The windows with a masked date that the cursor comes back to after a
// message, the program's own message window closed by Enter or a click.  A
// date the window refused stays in its field exactly as typed, the cursor on
// its first digit and nothing selected: the window's entry rule (the fiscal
// year preset, today's date) is the operator's own entry and never runs on
// the cursor put back.  Left unchanged (Tab, a click into another field, the
// saving button clicked or its Alt key) the date is refused again, one
// message each time, and nothing is stored or deleted; the day and the month
// typed over it then keep the year, and the save stores that date and no
// other.

#include "assets/Assets.h"
#include "assets/DepreciationPlan.h"
#include "bank/Posting.h"
#include "documents/issue/DocumentTypes.h"
#include "documents/issue/PostingEngine.h"
#include "registrations/purchases/OutOfVat.h"
#include "registrations/purchases/PurchaseRegistrations.h"
#include "registrations/sales/SalesRegistrations.h"
#include "registrations/sales/Takings.h"
#include "shared/Catalogue.h"
#include "shared/EntryFields.h"
#include "shared/ListViews.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/WindowRegistry.h"
#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/DeadlineRecord.h"
#include "shared/records/DocumentRecord.h"
#include "shared/records/StockMovementRecord.h"
#include "tests/bank/BankAccountsTestKit.h"
#include "tests/documents/internal/SummaryKit.h"
#include "tests/documents/issue/PostingKit.h"
#include "tests/layouts/LayoutsKit.h"
#include "tests/registrations/RegistrationKit.h"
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
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <iterator>
#include <memory>

using testsupport::RealMessages;

namespace {

const QString kRefused = QStringLiteral("La data inserita non è valida");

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
        } else if (kit.startsWith(QLatin1String("sales ")) || kit.startsWith(QLatin1String("purchases "))) {
            // A registration of 1 March to revise, of the kind the window revises.
            const bool sales = kit.startsWith(QLatin1String("sales"));
            if (sales) salestest::MakeSalesData();
            else purchasetest::MakePurchaseData();
            registrations::Entry e = sales ? salestest::Invoice() : purchasetest::Invoice();
            e.registrationDate = e.documentDate = QStringLiteral("01/03/2024");
            namespace rs = registrations::sales;
            namespace rp = registrations::purchases;
            const QString what = kit.section(QLatin1Char(' '), 1);
            registrations::PostingResult r;
            if (what == QLatin1String("invoice"))
                r = sales ? rs::RegisterSalesInvoice(e) : rp::RegisterPurchaseInvoice(e);
            else if (what == QLatin1String("invoice without accounts"))
                r = sales ? rs::RegisterSalesInvoiceWithoutAccounts(e) : rp::RegisterPurchaseWithoutAccount(e);
            else if (what == QLatin1String("credit note"))
                r = sales ? rs::RegisterCreditNote(e) : rp::RegisterPurchaseCreditNote(e);
            else if (what == QLatin1String("takings")) {
                registrations::Entry t;
                t.registrationDate = e.registrationDate;
                t.description = QStringLiteral("Corrispettivo");
                t.rows[0] = registrationtest::Row("RICAVI VENDITE", 100, "22", 22);
                r = rs::RegisterTakings(t);
            }
            QCOMPARE(r.outcome, registrations::PostingResult::Posted);
            G.LookupSearchText = r.registrationNumber;
        } else if (kit == QLatin1String("out of VAT revision")) {
            // An amount outside VAT of 1 March to revise.
            purchasetest::MakePurchaseData();
            registrations::purchases::OutOfVatEntry e;
            e.reg = registrations::RegisterKind::Purchases;
            e.registrationDate = QStringLiteral("01/03/2024");
            e.account = QStringLiteral("SPESE AUTO");
            e.amountText = QStringLiteral("-150,00");
            e.amount = -150;
            e.causale = QStringLiteral("RIMBORSO SPESE");
            const registrations::PostingResult r = registrations::purchases::WriteOutOfVatLine(e);
            QCOMPARE(r.outcome, registrations::PostingResult::Posted);
            G.LookupSearchText = r.registrationNumber;
            G.CurrentKey = QStringLiteral("1");
        } else if (kit == QLatin1String("stock") || kit == QLatin1String("stock movements")) {
            G.param.rb.priceDecimals = 2;
            stockkit::StoreParties({{"00101", "Alba Forniture", "f"}});
            stockkit::PutArticle(QStringLiteral("A1"), 10);
            // A load of the article on 14 December and one of today.
            if (kit.endsWith(QLatin1String("movements")))
                for (const char* day : {"20241214", "20240315"}) {
                    StockMovementRecord m;
                    m.movementType = QStringLiteral("ca");
                    m.movementDate = QLatin1String(day);
                    m.articleCode = QStringLiteral("A1");
                    m.quantity = 1;
                    m.value = 5;
                    m.partyCode = QStringLiteral("00101");
                    stockkit::StoreMovement(QLatin1String(day), m);
                }
        } else if (kit == QLatin1String("communication customers")) {
            // A customer with a VAT number and one with a fiscal code alone.
            registrationtest::PutAccount(QStringLiteral("00063"), QStringLiteral("Bianchi spa"), QStringLiteral("c"));
            registrationtest::PutAccount(QStringLiteral("00064"), QStringLiteral("Neri Mario"), QStringLiteral("c"));
            Table<AccountRecord> pc("pc");
            QCOMPARE(pc.open(), qint16(vmx::Ok));
            AccountRecord a;
            QCOMPARE(pc.find(QStringLiteral("00063"), a), qint16(vmx::Ok));
            a.vatNumber = QStringLiteral("22222222222");
            QCOMPARE(pc.put(QStringLiteral("00063"), a, vmx::Replace), qint16(vmx::Ok));
            QCOMPARE(pc.find(QStringLiteral("00064"), a), qint16(vmx::Ok));
            a.fiscalCode = QStringLiteral("NRIMRA80A01H501U");
            QCOMPARE(pc.put(QStringLiteral("00064"), a, vmx::Replace), qint16(vmx::Ok));
        } else if (kit == QLatin1String("asset")) {
            // Bought on 10 January, its plan built on that year.
            AssetRecord a;
            a.description = QStringLiteral("Tornio");
            a.category = QStringLiteral("MACCHINE");
            a.purchaseDate = QStringLiteral("10/01/2024");
            a.purchaseAmount = a.amountToDepreciate = 1000;
            a.depreciationRate = 20;
            assets::PlanInputs in;
            in.purchaseAmount = in.amountToDepreciate = 1000;
            in.rate = 20;
            assets::StorePlanInRecord(assets::BuildDepreciationPlan(in, 2024), {}, a);
            QString key;
            QVERIFY(assets::RegisterAsset(a, key) == assets::Outcome::Done);
        } else if (kit == QLatin1String("bank")) {
            QCOMPARE(EnsureBankArchives(), qint16(vmx::Ok));
            banktest::PutAccount(banktest::kBank, QStringLiteral("Banca Uno"));
            banktest::PutAccount(banktest::kCash, QLatin1String(bank::kCashOnHandName));
        } else if (kit == QLatin1String("deadlines")) {
            // A payment goes into the cash on hand.
            QCOMPARE(EnsureBankArchives(), qint16(vmx::Ok));
            banktest::PutAccount(banktest::kCash, QLatin1String(bank::kCashOnHandName));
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
        } else if (kit == QLatin1String("documents") || kit == QLatin1String("follow-up")) {
            G.param.rb.priceDecimals = 2;
            postingkit::PutCompanyData();
            for (const char* series : {"of", "co", "bv", "fv1", "or", "bc", "co1"})
                data->setCounter(QLatin1String(series), 0);
            // DDT 8 of 10 March to Rossi Mario, to be invoiced.
            if (kit == QLatin1String("follow-up")) QVERIFY(postingkit::PutDdtToInvoice());
        } else if (kit == QLatin1String("reprint")) {
            // DDT 30 of 1 March to Rossi Mario, issued.
            postingkit::PutCompanyData();
            DocumentRecord ddt = postingkit::Document({{"A1", 2, 100, "22"}}, 100);
            const documents::PostingOutcome out = documents::PostDocument(
                documents::IssuePlan(documents::TypeOf(documents::DocumentKind::Ddt)),
                postingkit::Request(30, "Rossi Mario", postingkit::Total(ddt), "01/03/2024"), ddt);
            QCOMPARE(out.result, documents::PostingOutcome::Posted);
            layoutskit::storeCompany(QStringLiteral("Tavro prova"));
            layoutskit::store("modulo", QStringLiteral("Modulo"), layoutskit::gridLayout(5));
            layoutskit::assign(QStringLiteral("bv"), QStringLiteral("tipo 1 - Modulo"));
        } else if (kit == QLatin1String("summary")) {
            // DDT 11 of 1 March to Rossi Mario, to be invoiced with others.
            summarykit::PutCompanyData();
            data->setCounter(QStringLiteral("fv1"), 6, QStringLiteral("20240228"));
            data->setCounter(QStringLiteral("xx"), 20);
            data->setCounter(QStringLiteral("iv"), 700);
            summarykit::PutDdt(QStringLiteral("00000001"),
                               summarykit::Ddt(11, "20240301", "00101", {{"A1", "Viti", 2, 50, 100, "22"}}));
            layoutskit::storeCompany(QStringLiteral("Tavro prova"));
            layoutskit::store("modulo", QStringLiteral("Fattura"), layoutskit::gridLayout(5));
            layoutskit::assign(QStringLiteral("fv"), QStringLiteral("tipo 1 - Fattura"));
        }
        vmx::VmxFlush(G.pc.handle);
        if (G.civa.handle) vmx::VmxFlush(G.civa.handle);
    }

    // What the program holds: every row of its databases, every line of the
    // work files in its data folder, and the rows of the communication
    // being prepared when its window is open.
    QStringList held() const {
        QStringList out = testsupport::DatabaseRows(data->dir());
        QDirIterator files(data->dir(), {QStringLiteral("*.dat")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile f(files.next());
            if (!f.open(QIODevice::ReadOnly)) continue;
            for (const QByteArray& line : f.readAll().split('\n'))
                out << f.fileName() + QLatin1Char('|') + QString::fromLatin1(line);
        }
        if (QWidget* communication = windows::find(QStringLiteral("ELENCO")))
            for (const QTableView* view : communication->findChildren<QTableView*>()) {
                const QAbstractItemModel* m = view->model();
                for (int r = 0; m && r < m->rowCount(); ++r) {
                    QStringList cells{view->objectName()};
                    for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
                    out << cells.join(QLatin1Char('|'));
                }
            }
        out.sort();
        return out;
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
    // Tab, by a click into another field, by a click on the saving button
    // and by its Alt key pressed twice.  Each time the date still shows
    // 31/04/2024, one more message "La data inserita non è valida" came, the
    // cursor is back on the first digit with nothing selected, and nothing
    // the program holds changed.  Then "1412" typed at the cursor and the
    // save: what it stored (or deleted) holds 14/12/2024, and nothing it
    // changed holds today's date.
    void aRefusedDateStaysUntilTheOperatorChangesIt_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("kit");     // the records the window needs (putRecords)
        QTest::addColumn<QString>("before");  // what the operator does first (Operate)
        QTest::addColumn<QString>("other");   // the field clicked into
        QTest::addColumn<QString>("button");  // the saving button; empty: the window has none
        QTest::addColumn<bool>("leaving");    // leaving the date checks it (else only the save does)
        QTest::addColumn<QString>("after");   // what saves the date typed at last (Operate); empty: the button
        QTest::addColumn<QString>("told");    // what that save tells: a question is answered "Sì"
        QTest::addColumn<bool>("stores");     // the save stores or deletes (else the date only stays shown)

        struct Ending {
            QString after{};
            QString told{};
            bool stores = true;
        };
        const auto row = [](const char* name, const char* window, const char* field, const char* kit,
                            const QString& before, const char* other, const char* button, bool leaving,
                            const Ending& end = {}) {
            QTest::newRow(name) << QString::fromUtf8(window) << QString::fromUtf8(field) << QString::fromUtf8(kit)
                                << before << QString::fromUtf8(other) << QString::fromUtf8(button) << leaving
                                << end.after << end.told << end.stores;
        };

        const QString sales =
            QStringLiteral("text5=ROSSI SRL;controp(0)=RICAVI VENDITE;imponibile(0)=100;codiva(0)=22");
        const QString purchases =
            QStringLiteral("text5=FORNITORE SRL;text7=7;controp(0)=ACQUISTI MERCI;imponibile(0)=100;codiva(0)=22");
        const QString deadline = QStringLiteral("text1=ALFA SRL;text2=7;text3=10/12/2024;text4=50");
        // Preset with the fiscal year on the operator's every entry.
        row("stock movement", "REGMOVM", "text2", "stock", "text1=Alba Forniture;text4=A1;text5=10;text6=1,00",
            "text3", "command1", true);
        row("sales invoice", "mcfv", "text1", "sales", "text2=12;text3=10/12/2024;" + sales, "text2", "command1",
            true);
        row("sales invoice, document date", "mcfv", "text3", "sales", "text1=20/12/2024;text2=12;" + sales, "text5",
            "command1", true);
        // Without accounts Tab goes on from a row's code to the next row's
        // amount, and the cursor leaving an amount goes on to its code: the
        // next code is clicked into before the date is entered.
        row("sales invoice without accounts", "mcfvw", "text1", "sales",
            "text2=12;text3=10/12/2024;text5=ROSSI SRL;imponibile(0)=100;codiva(0)=22;codiva(1)", "text2",
            "command1", true);
        row("customer credit note", "mccv", "text1", "sales", "text2=5;text3=10/12/2024;" + sales, "text2",
            "command1", true);
        row("takings", "mcco", "text1", "sales", "controp(0)=RICAVI VENDITE;imponibile(0)=122;codiva(0)=22", "text4",
            "command1", true);
        row("purchase invoice", "MCFA", "text1", "purchases", "text2=FT/123;text3=10/12/2024;" + purchases, "text2",
            "command1", true);
        row("purchase invoice, document date", "MCFA", "text3", "purchases",
            "text1=20/12/2024;text2=FT/123;" + purchases, "text2", "command1", true);
        row("purchase invoice without accounts", "MCFAW", "text1", "purchases",
            "text2=FT/123;text3=10/12/2024;text5=FORNITORE SRL;text7=7;imponibile(0)=100;codiva(0)=22;codiva(1)",
            "text2", "command1", true);
        row("supplier credit note", "MCCA", "text1", "purchases", "text2=NC/9;text3=10/12/2024;" + purchases,
            "text2", "command1", true);
        // Not preset: a revision shows the registration as it is stored.
        row("sales invoice revision", "mcfv2", "text1", "sales invoice", "", "text2", "command1", true);
        row("sales invoice without accounts revision", "mcfv2w", "text1", "sales invoice without accounts", "",
            "text2", "command1", true);
        row("customer credit note revision", "mccv2", "text1", "sales credit note", "", "text2", "command1", true);
        row("takings revision", "mcco2", "text1", "sales takings", "", "text4", "command1", true);
        row("purchase invoice revision", "MCFA2", "text1", "purchases invoice", "", "text2", "command1", true);
        row("purchase invoice without accounts revision", "MCFAW2", "text1", "purchases invoice without accounts",
            "", "text2", "command1", true);
        row("supplier credit note revision", "MCCA2", "text1", "purchases credit note", "", "text2", "command1",
            true);
        row("amount outside VAT", "mcyy", "text1", "purchases", "text5=SPESE AUTO;text6=-150;text20=RIMBORSO SPESE",
            "text5", "command1", true);
        row("amount outside VAT revision", "mcyy2", "text1", "out of VAT revision", "", "text5", "command1", true);
        row("bank movement", "REGMOVCC", "text1", "bank", "Combo1=Banca Uno;text3=10", "text2", "command1", true);
        // Preset with the year once, when the window opens.
        row("bank transfer", "REGMVCC2", "text1", "bank",
            "Combo1=Banca Uno;Combo2=Cassa contante;text2=Giroconto;text3=10", "text2", "command1", true);
        row("manual deadline, invoice date", "REGSCA", "text3", "deadlines", deadline + ";text5=30/06/2024", "text4",
            "command1", true);
        row("manual deadline, due date", "REGSCA", "text5", "deadlines", deadline, "text4", "command1", true);
        // Not preset: the deadline a payment leaves over, over its window.
        row("residual deadline, invoice date", "REGSCA2", "text3", "deadlines", deadline + ";text5=30/06/2024",
            "text4", "command1", true);
        row("residual deadline, due date", "REGSCA2", "text5", "deadlines", deadline, "text4", "command1", true);
        // Today's date when the window opens; the deadline ticked gives the amount.
        row("deadline payment", "REGPF", "text2", "deadlines", "text1=ALFA SRL;List1", "text5", "command1", true);
        // The start date of the deadlines listed for a change is a filter:
        // no button stores it, and it is left by Tab and by a click only.
        row("deadline change, start date", "VARSCA", "text1", "deadlines", "", "text2", "", true, {.stores = false});
        // Not preset: the due date a deadline change stores.
        row("deadline change, due date", "VARSCA", "text3", "deadlines", "text1=01/01/2024;List1", "text2",
            "command1", true);
        // The date of the registrations listed for a revision: "&Varia"
        // opens the one chosen, and with none listed stores nothing.
        row("registration review", "ANN", "text1", "purchases invoice", "", "List1", "command1", true,
            {.stores = false});
        // The date of the stock movements listed for deletion: "&Elimina"
        // deletes those chosen of the list the date left makes.
        row("stock movement deletion", "ANNMOVM", "text1", "stock movements", "", "List1", "command1", true,
            {.after = QStringLiteral("Tab;List1;command1"),
             .told = QStringLiteral("Annullare i movimenti selezionati  ?")});
        // Not preset, and checked by the registration alone: the date of
        // the invoice made from a DDT.
        row("document from a previous one", "PREDOC", "text3", "follow-up", "text1=8;text2=1", "aspetto", "command1",
            false);
        // Today's date when the window opens: the date of the summary invoices.
        row("summary invoicing", "RIEP", "text2", "summary", "List1", "text1", "command1", true);
        // Today's date on the operator's entry, refused out of the year when
        // left: the transport date a reprint saves into its DDT.
        row("document reprint transport date", "RISTDOC", "text16", "reprint", "Option4;text3=30", "text13",
            "command1", true);
        // Today's date on the operator's entry, refused out of the year when left.
        row("document transport date", "EMDOC", "datatrasporto", "documents",
            "Option1(4);text1=1;text2=10/12/2024;text7=Rossi Mario;TabPro1=1;"
            "Codice(1)=A1;Quantita(1)=2;prezzo(1)=5;TabPro1=2",
            "aspetto", "command1", true);
        // Not preset, and checked by the issue alone: leaving the date by Tab
        // or by a click refuses nothing and leaves it as typed, never today's.
        row("document issue", "EMDOC", "text2", "documents",
            "Option1(4);text1=1;text7=Rossi Mario;TabPro1=1;Codice(1)=A1;Quantita(1)=2;prezzo(1)=5;TabPro1=0",
            "text7", "command1", false);
        // Preset with the year only when empty, and checked by the
        // registration alone, which asks first.
        const Ending promotion{.told = QStringLiteral("Conferma registrazione offerta di vendita?")};
        row("sales promotion, start", "REGOFF", "text1", "stock", "Command7;text2=31/12/2024", "text3", "Command4",
            false, promotion);
        row("sales promotion, end", "REGOFF", "text2", "stock", "Command7;text1=01/12/2024", "text3", "Command4",
            false, promotion);
        // Preset with the year only when empty: here the plan is built on a
        // date first ("&Pianifica"), which the refused date is typed over.
        row("asset", "REGBENE", "text4", "none",
            "text1=Tornio;text2=MACCHINE;text4=10/01/2024;text6=1000;text9=20;command1", "text5", "Command2", true);
        // Not preset: the purchase date of the asset loaded.
        row("asset change", "VARBENE", "text4", "asset", "text17=Tornio", "text5", "Command2", true);
        row("asset disposal", "DIMISBENE", "text4", "asset", "text17=Tornio;text10=ceduto", "text10", "command1",
            true,
            {.told = QStringLiteral("Il bene ammortizzabile sarà dismesso definitivamente e non potrà essere "
                                       "annullata l'operazione. Confermare?")});
        // The communication: a row added by hand, checked by its insertion
        // alone, and the dates of its own pages, saved into its work files.
        row("communication sales row", "ELENCO2", "text3", "communication customers",
            "text1=Bianchi spa;Text2=5;text4=100", "text4", "command1", false);
        row("communication purchases row", "ELENCO3", "text3", "none", "text1=Verdi srl;text4=100", "text4",
            "command1", false);
        row("communication row without VAT number", "ELENCO4", "text3", "communication customers",
            "text1=Neri Mario;text4=100", "text4", "command1", false);
        const Ending saved{.told = QStringLiteral("Operazione effettuata")};
        row("communication birth date", "ELENCO", "text502", "none", "TabPro1=0;Option2", "text503", "command52",
            true, saved);
        row("communication commitment date", "ELENCO", "text9", "none", "TabPro1=0", "text8", "command52", true,
            saved);
        row("communication non-resident operation", "ELENCO", "Text611", "none",
            "TabPro1=5;Text601=Smith Ltd;Text613=100", "Text612", "Command60", false);
        row("communication non-resident birth", "ELENCO", "Text607", "none",
            "TabPro1=5;Text601=Smith Ltd;Text611=10/12/2024;Text613=100", "Text608", "Command60", false);
        row("communication resident note, its invoice", "ELENCO", "Text707", "none",
            "TabPro1=6;Text700=Verdi srl;Text703=10/12/2024;Text705=100", "Text708", "XPButton2013", false);
    }
    void aRefusedDateStaysUntilTheOperatorChangesIt() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, kit);
        QFETCH(QString, before);
        QFETCH(QString, other);
        QFETCH(QString, button);
        QFETCH(bool, leaving);
        QFETCH(QString, after);
        QFETCH(QString, told);
        QFETCH(bool, stores);
        putRecords(kit);
        if (QTest::currentTestFailed()) return;
        QWidget* w = testsupport::OpenToDrive(window);
        QVERIFY(w);
        QVERIFY2(testsupport::Operate(w, before), qPrintable(before));
        const QPointer<DateField> date = qobject_cast<DateField*>(testsupport::ControlOf(w, field));
        QWidget* elsewhere = testsupport::ControlOf(w, other);
        auto* save = qobject_cast<QAbstractButton*>(testsupport::ControlOf(w, button));
        QVERIFY(date && elsewhere && (button.isEmpty() || save));
        QCOMPARE(data->responder.texts(), QStringList());

        // Typed over what the field shows, from its first place.
        date->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        QVERIFY(date->hasFocus());
        QTest::keyClick(date, Qt::Key_Home);
        QTest::keyClicks(date, QStringLiteral("31042024"));
        QCOMPARE(date->dateText(), QStringLiteral("31/04/2024"));
        const QStringList stored = held();
        {
            // A question the save asks is answered with a click on its
            // first button ("Sì"), and so is every message of the row.
            RealMessages messages(told.isEmpty() ? RealMessages::Close::Enter : RealMessages::Close::Click,
                                  data->responder);
            int said = 0;
            const bool altKey = save && testsupport::AltKeyOf(save) != Qt::Key_unknown;
            const char* const ways[] = {"Tab", "a click into another field", "a click on the saving button",
                                        "the Alt key", "the Alt key again"};
            for (int way = 0; way < 5; ++way) {
                const bool byButton = way >= 2;
                if ((byButton && !save) || (way >= 3 && !altKey)) break;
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
                else if (way == 2) QTest::mouseClick(save, Qt::LeftButton);
                else QTest::keyClick(w, testsupport::AltKeyOf(save), Qt::AltModifier);
                testsupport::Settle();
                if (leaving || byButton) {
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
                QVERIFY2(held() == stored, step.constData());
            }

            // A date that no refusal took the cursor back to is entered
            // again and typed over from its first place.
            if (!date->hasFocus()) {
                QTest::mouseClick(date, Qt::LeftButton);
                testsupport::Settle();
                QTest::keyClick(date, Qt::Key_Home);
            }
            QTest::keyClicks(date, QStringLiteral("1412"));
            QCOMPARE(date->dateText(), QStringLiteral("14/12/2024"));
            if (!after.isEmpty()) QVERIFY2(testsupport::Operate(w, after), qPrintable(after));
            else if (save) QTest::mouseClick(save, Qt::LeftButton);
            else QTest::keyClick(date, Qt::Key_Tab);
            testsupport::Settle();
            QStringList all(said, kRefused);
            if (!told.isEmpty()) all << told;
            QCOMPARE(messages.texts, all);
        }
        const QStringList now = held();
        const QStringList changed = NewRows(stored, now) + NewRows(now, stored);
        if (!stores) {
            QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char('\n'))));
            QVERIFY(date);
            QCOMPARE(date->dateText(), QStringLiteral("14/12/2024"));
            return;
        }
        QVERIFY2(AnyHolds(changed, {QStringLiteral("20241214"), QStringLiteral("14/12/2024")}),
                 qPrintable(changed.join(QLatin1Char('\n'))));
        QVERIFY2(!AnyHolds(changed, {QStringLiteral("20240315"), QStringLiteral("15/03/2024")}),
                 qPrintable(changed.join(QLatin1Char('\n'))));
    }

    // A date of the fiscal year (or no date at all) that a window refuses
    // as it saves, not as it is typed: an end date before the start, a date
    // the save needs and nobody entered.  The program's own message window,
    // closed by Enter and then by a click, gives the cursor back to the date
    // as the operator left it (the same date, or still empty), on its first
    // digit with nothing selected: the window's entry rule (the year's mask)
    // never runs on the cursor sent back.  Left unchanged for the button, it
    // is refused again (by the check of its leaving, where it has one).
    void aDateOfTheYearRefusedStaysAsTyped_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("kit");      // the records the window needs (putRecords)
        QTest::addColumn<QString>("fills");    // the other fields' texts (FillFields)
        QTest::addColumn<QString>("typed");    // the digits typed over the date's mask; empty: not entered
        QTest::addColumn<QString>("from");     // the field the cursor is in when the button is clicked
        QTest::addColumn<QString>("message");  // what the save says
        QTest::addColumn<QString>("again");    // what is said when the date is left unchanged for the button
        const QString reversed = QStringLiteral("La data finale è minore della data iniziale");
        QTest::newRow("deadline statement, end before start")
            << "STSCAD" << "text2" << "none" << "text1=10/03/2024" << "0503" << "text2" << reversed << reversed;
        const QString deadline = QStringLiteral("text1=ALFA SRL;text2=7;text4=50");
        QTest::newRow("manual deadline, no due date")
            << "REGSCA" << "text5" << "deadlines" << deadline + ";text3=10/12/2024" << "" << "text4"
            << "NON E' STATA INSERITA LA DATA DELLA SCADENZA" << kRefused;
        QTest::newRow("manual deadline, no invoice date")
            << "REGSCA" << "text3" << "deadlines" << deadline + ";text5=30/06/2024" << "" << "text4"
            << "NON E' STATA INSERITA LA DATA DELLA FATTURA" << kRefused;
    }
    void aDateOfTheYearRefusedStaysAsTyped() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, kit);
        QFETCH(QString, fills);
        QFETCH(QString, typed);
        QFETCH(QString, from);
        QFETCH(QString, message);
        QFETCH(QString, again);
        putRecords(kit);
        if (QTest::currentTestFailed()) return;
        QWidget* w = testsupport::OpenToDrive(window);
        QVERIFY(w);
        QVERIFY(testsupport::FillFields(w, fills, [](QWidget* in, const QString& name) {
            return in->findChild<QLineEdit*>(name);
        }));
        auto* date = w->findChild<DateField*>(field);
        auto* start = w->findChild<QWidget*>(from);
        auto* save = w->findChild<QAbstractButton*>(QStringLiteral("command1"));
        QVERIFY(date && start && save);
        if (!typed.isEmpty()) {
            date->setFocus(Qt::TabFocusReason);
            testsupport::Settle();
            QTest::keyClick(date, Qt::Key_Home);
            QTest::keyClicks(date, typed);
        }
        const QString shown = date->dateText();
        QCOMPARE(shown, typed.isEmpty() ? QStringLiteral("__/__/____")
                                        : typed.left(2) + QLatin1Char('/') + typed.mid(2) + QStringLiteral("/2024"));
        start->setFocus(Qt::TabFocusReason);
        testsupport::Settle();
        const QStringList stored = held();
        int said = 0;
        for (auto how : {RealMessages::Close::Enter, RealMessages::Close::Click}) {
            const QByteArray way = how == RealMessages::Close::Enter ? "Enter" : "a click";
            RealMessages messages(how, data->responder);
            QTest::mouseClick(save, Qt::LeftButton);
            testsupport::Settle();
            QVERIFY2(messages.backIn(date), way.constData());
            testsupport::Settle();
            QCOMPARE(messages.texts, QStringList{said == 0 ? message : again});
            ++said;
            QVERIFY2(date->dateText() == shown, (way + ": " + date->dateText().toUtf8()).constData());
            QVERIFY2(date->cursorPosition() == 0, way.constData());
            QVERIFY2(!date->hasSelectedText(), (way + ": " + date->selectedText().toUtf8()).constData());
            QVERIFY2(held() == stored, way.constData());
        }
        QCOMPARE(said, 2);
        QCOMPARE(data->responder.texts(), QStringList());
    }

    // A registration through which a message came (a party's payment
    // condition gone, the question of an amount without its account
    // answered "Sì" with a click), closed by the program's own message
    // window: once written, the emptied window's date is the fiscal year's
    // mask again with the cursor on its first digit, ready for the next
    // registration, whatever the message did to the focus meanwhile.
    void theEmptiedWindowsDateStartsFromTheYear_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("kit");
        QTest::addColumn<QString>("fills");  // what the operator does (Operate)
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("how");
        const QString gone = QStringLiteral("La condizione di pagamento SCOMPARSA non risulta più registrata");
        const QString sales = QStringLiteral(
            "text1=15/03/2024;text2=12;text3=10/03/2024;text5=ORO SRL;controp(0)=RICAVI VENDITE;imponibile(0)=100;"
            "codiva(0)=22");
        const QString purchases = QStringLiteral(
            "text1=15/03/2024;text2=FT/123;text3=10/03/2024;text5=ORO FORNITURE;text7=7;controp(0)=ACQUISTI MERCI;"
            "imponibile(0)=100;codiva(0)=22");
        const QString outOfVat = QStringLiteral("text1=15/03/2024;text6=-150;text20=RIMBORSO SPESE");
        const int enter = int(RealMessages::Close::Enter), click = int(RealMessages::Close::Click);
        QTest::newRow("sales invoice, Enter") << "mcfv" << "sales" << sales << gone << enter;
        QTest::newRow("sales invoice, click") << "mcfv" << "sales" << sales << gone << click;
        QTest::newRow("purchase invoice, Enter") << "MCFA" << "purchases" << purchases << gone << enter;
        QTest::newRow("purchase invoice, click") << "MCFA" << "purchases" << purchases << gone << click;
        QTest::newRow("purchase without accounts") << "MCFAW" << "purchases"
                                                   << QStringLiteral("text1=15/03/2024;text2=FT/123;text3=10/03/2024;"
                                                                     "text5=ORO FORNITURE;text7=7;imponibile(0)=100;"
                                                                     "codiva(0)=22;codiva(1)")
                                                   << gone << click;
        QTest::newRow("amount outside VAT without its account")
            << "mcyy" << "purchases" << outOfVat
            << QStringLiteral("Non è stato inserito il conto. Registrare lo stesso?") << click;
    }
    void theEmptiedWindowsDateStartsFromTheYear() {
        QFETCH(QString, window);
        QFETCH(QString, kit);
        QFETCH(QString, fills);
        QFETCH(QString, message);
        QFETCH(int, how);
        putRecords(kit);
        if (QTest::currentTestFailed()) return;
        // A party whose payment condition is no longer registered.
        QCOMPARE(registrationtest::PutAccount(QStringLiteral("00110"), QStringLiteral("ORO SRL"), QStringLiteral("c"),
                                              QStringLiteral("SCOMPARSA")),
                 qint16(vmx::Ok));
        QCOMPARE(registrationtest::PutAccount(QStringLiteral("00310"), QStringLiteral("ORO FORNITURE"),
                                              QStringLiteral("f"), QStringLiteral("SCOMPARSA")),
                 qint16(vmx::Ok));
        vmx::VmxFlush(G.pc.handle);
        QWidget* w = testsupport::OpenToDrive(window);
        QVERIFY(w);
        QVERIFY2(testsupport::Operate(w, fills), qPrintable(fills));
        QCOMPARE(data->responder.texts(), QStringList());
        auto* date = w->findChild<DateField*>(QStringLiteral("text1"));
        auto* save = w->findChild<QAbstractButton*>(QStringLiteral("command1"));
        QVERIFY(date && save);
        QCOMPARE(date->dateText(), QStringLiteral("15/03/2024"));
        const QStringList stored = held();
        {
            RealMessages messages(RealMessages::Close(how), data->responder);
            QTest::mouseClick(save, Qt::LeftButton);
            testsupport::Settle();
            QVERIFY(messages.backIn(date));
            testsupport::Settle();
            QCOMPARE(messages.texts, QStringList{message});
            QCOMPARE(date->dateText(), G.DateMaskWithYear);
            QCOMPARE(date->cursorPosition(), 0);
            QVERIFY2(!date->hasSelectedText(), qPrintable(date->selectedText()));
        }
        const QStringList now = held();
        QVERIFY2(AnyHolds(NewRows(stored, now), {QStringLiteral("15/03/2024"), QStringLiteral("20240315")}),
                 qPrintable(NewRows(stored, now).join(QLatin1Char('\n'))));
        // The day and the month typed keep the year.
        QTest::keyClicks(date, QStringLiteral("2003"));
        QCOMPARE(date->dateText(), QStringLiteral("20/03/2024"));
    }
};

TAVRO_QTEST_MAIN(TestDatesAfterMessages)
#include "qtest_dates_after_messages.moc"
