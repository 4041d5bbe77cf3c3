// Payments against deadlines: the party's open deadlines as listed, the
// checks of a payment, and its registration, whole or not at all.

#include "bank/Posting.h"
#include "deadlines/Payments.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "tests/support/Support.h"
#include "tests/deadlines/TermsAndGenerationKit.h"

#include <gtest/gtest.h>

using deadlines::PaymentField;
using deadlines::Side;

namespace {

// One customer deadline to seed, as text: its table key, invoice number, party code, amount, and
// due and payment dates as yyyymmdd. An empty payment date leaves the deadline open.
struct Row {
    const char* key;
    const char* number;
    const char* party;
    double amount;
    const char* due;
    const char* paid;
};

class PaymentsTest : public ::testing::Test {
protected:
    // The fixture sets today to 20/03/2026 and adds three parties: 00050 and 00051 of kind "c",
    // 00060 of kind "f". It adds the cash account under bank::kCashOnHandCode and bank account
    // 00058 with a balance of 1000. It also adds five customer deadlines and one supplier
    // deadline. The tests read the cash account back as "99999".
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>(true);
        G.TodayText = QStringLiteral("20/03/2026");
        // What an untouched date field holds. The check turns this mask into TodayText, as the
        // "empty date mask becomes today" case shows.
        G.DateMaskWithYear = QStringLiteral("__/__/2026");
        ASSERT_EQ(termstest::PutAccount(QStringLiteral("00050"), QStringLiteral("ALFA SRL"), QStringLiteral("c")), vmx::Ok);
        ASSERT_EQ(termstest::PutAccount(QStringLiteral("00051"), QStringLiteral("GAMMA SNC"), QStringLiteral("c")), vmx::Ok);
        ASSERT_EQ(termstest::PutAccount(QStringLiteral("00060"), QStringLiteral("BETA SPA"), QStringLiteral("f")), vmx::Ok);
        Table<BankAccountRecord> cc("cc");
        ASSERT_EQ(cc.open(), vmx::Ok);
        BankAccountRecord cash;
        // The cash record gets only a name. The failure test expects its balance to read 0 until a
        // payment moves it.
        cash.bankAccountName = QLatin1String(bank::kCashOnHandName);
        ASSERT_EQ(cc.put(QLatin1String(bank::kCashOnHandCode), cash, vmx::Add), vmx::Ok);
        BankAccountRecord bankAccount;
        bankAccount.bankAccountName = QStringLiteral("Banca Uno");
        bankAccount.balance = 1000;
        ASSERT_EQ(cc.put(QStringLiteral("00058"), bankAccount, vmx::Add), vmx::Ok);

        Table<DeadlineRecord> sd("sd");
        ASSERT_EQ(sd.open(), vmx::Ok);
        // Party 00050 has three open deadlines, due 28/02, 31/03 and 30/04, and 00000005, already
        // paid on 20/01. Their keys do not follow due order, so the listing test shows the sort by
        // due date: 00000002, 00000001, 00000003.
        const Row customers[] = {
            {"00000001", "00012", "00050", 100, "20260331", ""},
            {"00000002", "00013", "00050", 200, "20260228", ""},
            {"00000003", "00014", "00050", 300, "20260430", ""},
            {"00000004", "00015", "00051", 50, "20260101", ""},
            {"00000005", "00011", "00050", 70, "20260115", "20260120"},
        };
        for (const Row& r : customers) ASSERT_EQ(sd.put(QLatin1String(r.key), deadline(r), vmx::Add), vmx::Ok);
        Table<SupplierDeadlineRecord> sf("sf");
        ASSERT_EQ(sf.open(), vmx::Ok);
        // The supplier deadline reuses deadline() with an empty key, since the key is given to
        // put. Its number, "FT 2026/0001-XYZ-LONG", is wider than the 16-column number field of
        // the listed line.
        ASSERT_EQ(sf.put(QStringLiteral("00000001"),
                         deadlines::ToSupplierRecord(deadline({"", "FT 2026/0001-XYZ-LONG", "00060", 80, "20260410", ""})),
                         vmx::Add),
                  vmx::Ok);
    }
    // Every seeded deadline gets invoice date 15/01/2026 and kind "rd". partyDueKey is the party
    // code followed by the due date, so "00050" and "20260331" give "0005020260331". The
    // registration test checks that this key is kept.
    static DeadlineRecord deadline(const Row& r) {
        DeadlineRecord d;
        d.invoiceNumber = QString::fromUtf8(r.number);
        d.invoiceDate = QStringLiteral("20260115");
        d.partyCode = QLatin1String(r.party);
        d.amount = r.amount;
        d.dueDate = QLatin1String(r.due);
        d.paymentDate = QLatin1String(r.paid);
        d.partyDueKey = d.partyCode + d.dueDate;
        d.paymentKind = QStringLiteral("rd");
        return d;
    }
    // The helper opens "sd" afresh on each call, so it reads what is stored after the call under
    // test. It uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void.
    DeadlineRecord customerDeadline(const char* key) {
        Table<DeadlineRecord> sd("sd");
        EXPECT_EQ(sd.open(), vmx::Ok);
        DeadlineRecord d;
        EXPECT_EQ(sd.find(QLatin1String(key), d), vmx::Ok);
        return d;
    }
    double balance(const char* key) {
        Table<BankAccountRecord> cc("cc");
        EXPECT_EQ(cc.open(), vmx::Ok);
        BankAccountRecord r;
        EXPECT_EQ(cc.find(QLatin1String(key), r), vmx::Ok);
        return r.balance;
    }
    int movementCount() {
        Table<CashMovementRecord> cx("cx");
        EXPECT_EQ(cx.open(), vmx::Ok);
        CashMovementRecord m;
        int n = 0;
        // The walk counts records from first() until next() returns anything other than Ok, so an
        // empty table gives 0.
        for (qint16 st = cx.first(m); st == vmx::Ok; st = cx.next(m)) ++n;
        return n;
    }
    // The three open deadlines of 00050, in due order: 200 + 100 + 300 = 600 in total, paid into
    // cash. Tests change the amount or the keys from this base.
    static deadlines::Payment cashPayment(double amount) {
        deadlines::Payment p;
        p.deadlineKeys = {QStringLiteral("00000002"), QStringLiteral("00000001"), QStringLiteral("00000003")};
        p.paymentDate = QStringLiteral("20/03/2026");
        p.amount = amount;
        p.description = QStringLiteral("Incasso fattura 13 15/01/2026");
        p.accountCode = QLatin1String(bank::kCashOnHandCode);
        return p;
    }
    std::unique_ptr<testsupport::TestData> data;
};

TEST_F(PaymentsTest, OpenDeadlinesOfOnePartyByDueDate) {
    qint16 st = -1;
    // The open deadlines of one party, sorted by due date. The status comes back through the
    // pointer, which starts at -1 so that a status left unset would fail the check. Paid 00000005
    // and the deadline of 00051 are left out.
    const auto open = deadlines::OpenDeadlinesOf(Side::Customers, QStringLiteral("00050"), &st);
    EXPECT_EQ(st, vmx::Ok);
    QStringList keys;
    for (const auto& d : open) keys << d.key;
    EXPECT_EQ(keys, (QStringList{QStringLiteral("00000002"), QStringLiteral("00000001"), QStringLiteral("00000003")}));
    //                          1234567890123456 dd/mm/yyyy _____amount___ dd/mm/yyyy         key
    EXPECT_EQ(deadlines::OpenDeadlineLine(Side::Customers, open[1]),
              QStringLiteral("12               15/01/2026         100,00 31/03/2026         00000001"));
    // For customers, the description is "Incasso fattura", the number without leading zeros
    // ("00012" gives "12") and the invoice date, all read from the listed line. The party name
    // passed in does not show in it.
    EXPECT_EQ(deadlines::PaymentDescription(Side::Customers, deadlines::OpenDeadlineLine(Side::Customers, open[1]),
                                            QStringLiteral("ALFA SRL")),
              QStringLiteral("Incasso fattura 12 15/01/2026"));

    // The status pointer can be left out.
    const auto supplier = deadlines::OpenDeadlinesOf(Side::Suppliers, QStringLiteral("00060"));
    ASSERT_EQ(supplier.size(), 1u);
    // A number longer than its column is cut: the key stays at the end.
    const QString line = deadlines::OpenDeadlineLine(Side::Suppliers, supplier[0]);
    EXPECT_EQ(line, QStringLiteral("FT 2026/0001-XYZ 15/01/2026          80,00 10/04/2026       00000001"));
    // The key is read back from the end of the line, even though the number before it was cut.
    EXPECT_EQ(deadlines::DeadlineKeyOfLine(line), QStringLiteral("00000001"));
    // For suppliers, the description is "Pagamento" and the party name with its outer spaces
    // trimmed: " BETA SPA " gives "BETA SPA".
    EXPECT_EQ(deadlines::PaymentDescription(Side::Suppliers, line, QStringLiteral(" BETA SPA ")),
              QStringLiteral("Pagamento BETA SPA"));
    // 00050 has only customer deadlines, so the supplier side offers nothing.
    EXPECT_TRUE(deadlines::OpenDeadlinesOf(Side::Suppliers, QStringLiteral("00050")).empty());
}

TEST_F(PaymentsTest, ChecksOfThePayment) {
    // Accounts are offered as code and name pairs. The account text is matched against the name:
    // "Banca Uno" gives 00058, while "Banca Due" matches nothing.
    const std::vector<deadlines::AccountChoice> accounts{{QStringLiteral("00058"), QStringLiteral("Banca Uno")}};
    struct Case {
        const char* what;
        const char* amount;
        const char* date;
        bool bank;
        const char* account;
        PaymentField field;
        const char* message;  // nullptr: nothing shown
        int beeps;
        const char* accountCode;
        const char* dateTaken;
    };
    // Each case gives the field expected to be at fault (None when the payment passes), the
    // message shown, the beeps before it, and for a valid payment the account code and date taken.
    const Case cases[] = {
        {"negative amount", "-10", "20/03/2026", false, "", PaymentField::Amount, "Importo negativo", 1, "", ""},
        {"zero amount: a beep only", "0", "20/03/2026", false, "", PaymentField::Amount, nullptr, 1, "", ""},
        {"empty amount: a beep only", "", "20/03/2026", false, "", PaymentField::Amount, nullptr, 1, "", ""},
        {"unreadable amount", "1x0", "20/03/2026", false, "", PaymentField::Amount, "L'importo inserito non è valido", 1,
         "", ""},
        {"an amount beyond 999.999.999,99", "1.000.000.000", "20/03/2026", false, "", PaymentField::Amount,
         "L'importo inserito non è valido", 1, "", ""},
        {"an exponent is no amount", "1e308", "20/03/2026", false, "", PaymentField::Amount,
         "L'importo inserito non è valido", 1, "", ""},
        {"bank with no account", "10", "20/03/2026", true, "", PaymentField::Account,
         "Non è stato inserito il conto corrente", 1, "", ""},
        {"bank with a text naming no account", "10", "20/03/2026", true, "Banca Due", PaymentField::Account,
         "Non è stato inserito il conto corrente", 1, "", ""},
        {"bank account by its name", "10", "20/03/2026", true, "Banca Uno", PaymentField::None, nullptr, 0, "00058",
         "20/03/2026"},
        {"cash needs no account", "10", "20/03/2026", false, "Banca Due", PaymentField::None, nullptr, 0, "99999",
         "20/03/2026"},
        {"empty date mask becomes today", "10", "__/__/2026", false, "", PaymentField::None, nullptr, 0, "99999",
         "20/03/2026"},
        {"a date of another year is accepted", "10", "05/01/2019", false, "", PaymentField::None, nullptr, 0, "99999",
         "05/01/2019"},
        {"a date typed since it was checked is checked again", "10", "31/04/2026", false, "",
         PaymentField::PaymentDate, "La data inserita non è valida", 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The responder and the beep count are reset for each case. An answer is queued only when
        // a message window is expected to open.
        data->responder.clear();
        data->platform.beeps = 0;
        if (c.message) data->responder.answer(1);
        deadlines::PaymentEntry e;
        e.amount = QString::fromUtf8(c.amount);
        e.selectedTotal = QStringLiteral("600,00");
        e.paymentDate = QLatin1String(c.date);
        e.throughBank = c.bank;
        e.accountText = QLatin1String(c.account);
        deadlines::CheckedPayment out;
        // out is checked only when no field is at fault. Then the amount is 10 and the selected
        // total "600,00" reads as 600, with the comma as the decimal separator.
        EXPECT_EQ(deadlines::CheckPayment(e, accounts, out), c.field);
        EXPECT_EQ(data->responder.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        // The message window beeps as it opens, besides the beep before it.
        EXPECT_EQ(data->platform.beeps, c.beeps + (c.message ? 1 : 0));
        if (c.field == PaymentField::None) {
            EXPECT_EQ(out.accountCode, QLatin1String(c.accountCode));
            EXPECT_EQ(out.paymentDate, QLatin1String(c.dateTaken));
            EXPECT_DOUBLE_EQ(out.amount, 10);
            EXPECT_DOUBLE_EQ(out.selectedTotal, 600);
        }
    }
    // Nothing was numbered.
    EXPECT_EQ(data->counter(QStringLiteral("mcc")), 0);
}

TEST_F(PaymentsTest, SeveralDeadlinesPaidInCashWithOneMovement) {
    QString key;
    // The first registration takes movement number 1, formatted as "00000001". That value is the
    // movement key returned through key.
    ASSERT_EQ(deadlines::RegisterPayment(cashPayment(600), key), vmx::Ok);
    EXPECT_EQ(key, QStringLiteral("00000001"));
    EXPECT_EQ(data->counter(QStringLiteral("mcc")), 1);
    EXPECT_EQ(movementCount(), 1);
    Table<CashMovementRecord> cx("cx");
    ASSERT_EQ(cx.open(), vmx::Ok);
    CashMovementRecord m;
    ASSERT_EQ(cx.find(key, m), vmx::Ok);
    EXPECT_EQ(m.bankAccountCode, QStringLiteral("99999"));
    // The dd/mm/yyyy payment date is stored as yyyymmdd. accountDateKey joins the account code and
    // that date: "99999" and "20260320" give "9999920260320".
    EXPECT_EQ(m.movementDate, QStringLiteral("20260320"));
    EXPECT_EQ(m.accountDateKey, QStringLiteral("9999920260320"));
    EXPECT_EQ(m.description, QStringLiteral("Incasso fattura 13 15/01/2026"));
    // For a customer, the whole 600 is incoming. The cash balance goes from 0 to 600 while bank
    // account 00058 stays at 1000.
    EXPECT_DOUBLE_EQ(m.incomingAmount, 600);
    EXPECT_DOUBLE_EQ(m.outgoingAmount, 0);
    EXPECT_DOUBLE_EQ(m.paysDeadlinesFlag, 1.0);
    EXPECT_DOUBLE_EQ(balance("99999"), 600);
    EXPECT_DOUBLE_EQ(balance("00058"), 1000);
    for (const char* k : {"00000001", "00000002", "00000003"}) {
        SCOPED_TRACE(k);
        const DeadlineRecord d = customerDeadline(k);
        EXPECT_EQ(d.paymentDate, QStringLiteral("20260320"));
        // Each ticked deadline points to the movement that paid it through paymentMove.
        EXPECT_EQ(d.paymentMove, key);
        EXPECT_EQ(d.partyDueKey, d.partyCode + d.dueDate);
        EXPECT_EQ(d.paymentKind, QStringLiteral("rd"));  // the rest as it was
    }
    // Neither the deadline of another party nor one paid earlier gets the new payment.
    EXPECT_TRUE(customerDeadline("00000004").paymentDate.isEmpty());
    EXPECT_EQ(customerDeadline("00000005").paymentMove, QString());
    // Paid deadlines leave the list; nothing is left to offer.
    EXPECT_TRUE(deadlines::OpenDeadlinesOf(Side::Customers, QStringLiteral("00050")).empty());
    // The residual is the selected total less the amount paid: 600 − 600 = 0.
    EXPECT_DOUBLE_EQ(deadlines::ResidualAmount(600, 600), 0);
    EXPECT_TRUE(data->responder.messages().empty());
}

TEST_F(PaymentsTest, PartialPaymentOffersTheDifference) {
    QString key;
    // Paying 450 of 600 still marks all three deadlines paid. The difference is offered as a new
    // deadline rather than left on the old ones.
    ASSERT_EQ(deadlines::RegisterPayment(cashPayment(450), key), vmx::Ok);
    for (const char* k : {"00000001", "00000002", "00000003"}) EXPECT_EQ(customerDeadline(k).paymentMove, key);
    EXPECT_DOUBLE_EQ(balance("99999"), 450);

    const double residual = deadlines::ResidualAmount(600, 450);
    EXPECT_DOUBLE_EQ(residual, 150);
    EXPECT_EQ(deadlines::ResidualQuestion(residual),
              QStringLiteral("Registrare la differenza di 150,00 come nuova scadenza ?"));
    // Amounts are written with dots for thousands and a comma for decimals: 1234.5 becomes
    // "1.234,50".
    EXPECT_EQ(deadlines::ResidualQuestion(1234.5),
              QStringLiteral("Registrare la differenza di 1.234,50 come nuova scadenza ?"));
    // More than one deadline ticked: no invoice and no dates to offer.
    const auto many = deadlines::ResidualOf(Side::Customers, QStringLiteral("ALFA SRL"), cashPayment(0).deadlineKeys, residual);
    EXPECT_EQ(many.partyName, QStringLiteral("ALFA SRL"));
    EXPECT_EQ(many.invoiceNumber, QStringLiteral("0"));
    EXPECT_EQ(many.invoiceDate, QString());
    EXPECT_EQ(many.dueDate, QString());
    EXPECT_DOUBLE_EQ(many.amount, 150);
    // Exactly one: its invoice and its dates.
    const auto one = deadlines::ResidualOf(Side::Customers, QStringLiteral("ALFA SRL"), {QStringLiteral("00000001")}, 40);
    // With one key, the residual takes that deadline's stored number "00012" and its dates turned
    // into dd/mm/yyyy. The amount is whatever is passed, here 40.
    EXPECT_EQ(one.invoiceNumber, QStringLiteral("00012"));
    EXPECT_EQ(one.invoiceDate, QStringLiteral("15/01/2026"));
    EXPECT_EQ(one.dueDate, QStringLiteral("31/03/2026"));
    EXPECT_EQ(one.side, Side::Customers);
}

// The side picks the table: a supplier payment writes "sf" and leaves the "sd" record of the same
// key alone. Money goes out: 80 is outgoing, the bank goes from 1000 to 920, and cash stays at 0.
TEST_F(PaymentsTest, SupplierPaidThroughTheBankLowersItsBalance) {
    deadlines::Payment p;
    p.side = Side::Suppliers;
    p.deadlineKeys = {QStringLiteral("00000001")};
    p.paymentDate = QStringLiteral("02/04/2026");
    p.amount = 80;
    p.description = QStringLiteral("Pagamento BETA SPA");
    p.accountCode = QStringLiteral("00058");
    QString key;
    ASSERT_EQ(deadlines::RegisterPayment(p, key), vmx::Ok);
    EXPECT_DOUBLE_EQ(balance("00058"), 920);
    EXPECT_DOUBLE_EQ(balance("99999"), 0);
    Table<CashMovementRecord> cx("cx");
    ASSERT_EQ(cx.open(), vmx::Ok);
    CashMovementRecord m;
    ASSERT_EQ(cx.find(key, m), vmx::Ok);
    EXPECT_DOUBLE_EQ(m.incomingAmount, 0);
    EXPECT_DOUBLE_EQ(m.outgoingAmount, 80);
    Table<SupplierDeadlineRecord> sf("sf");
    ASSERT_EQ(sf.open(), vmx::Ok);
    SupplierDeadlineRecord d;
    ASSERT_EQ(sf.find(QStringLiteral("00000001"), d), vmx::Ok);
    EXPECT_EQ(d.paymentDate, QStringLiteral("20260402"));
    EXPECT_EQ(d.paymentMove, key);
    // The customer deadline of the same key is untouched.
    EXPECT_TRUE(customerDeadline("00000001").paymentMove.isEmpty());
}

TEST_F(PaymentsTest, FailureInTheMiddleLeavesNothingWritten) {
    std::vector<testsupport::RecordedMessage> reported;
    // Messages the responder has no queued answer for are collected here, so each case can check
    // the first one reported.
    data->responder.onUnexpected = [&](const testsupport::RecordedMessage& m) { reported.push_back(m); };
    struct Case {
        const char* what;
        QStringList keys;
        const char* account;
        const char* title;
        const char* text;  // the start of the message
    };
    // For archive errors, only the title is checked: an empty text start matches any message text.
    const char* archiveError = "Errore durante operazione sugli archivi";
    // Each case fails after a first deadline, 00000002, could already have been written, so the
    // later checks show that the whole payment is undone.
    const Case cases[] = {
        // The second ticked deadline was deleted since the list was made.
        {"a deadline gone", {QStringLiteral("00000002"), QStringLiteral("00000099"), QStringLiteral("00000001")}, "99999",
         archiveError, ""},
        // The account moved does not exist: the balance cannot follow.
        {"an account gone", {QStringLiteral("00000002")}, "00077", archiveError, ""},
        // The second ticked deadline was paid meanwhile at another workstation.
        {"a deadline paid meanwhile",
         {QStringLiteral("00000002"), QStringLiteral("00000005"), QStringLiteral("00000001")}, "99999", "Errore",
         "La scadenza della fattura 11 del 15/01/2026 è già stata pagata"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reported.clear();
        deadlines::Payment p = cashPayment(300);
        p.deadlineKeys = c.keys;
        p.accountCode = QLatin1String(c.account);
        QString key;
        // A failed registration returns a status other than Ok and leaves key empty. It adds no
        // movement, takes no number, leaves the balance at 0 and leaves the listed deadlines
        // unpaid.
        EXPECT_NE(deadlines::RegisterPayment(p, key), vmx::Ok);
        EXPECT_TRUE(key.isEmpty());
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.front().title, QString::fromUtf8(c.title));
        EXPECT_TRUE(reported.front().text.startsWith(QString::fromUtf8(c.text))) << reported.front().text.toStdString();
        EXPECT_EQ(movementCount(), 0);
        EXPECT_EQ(data->counter(QStringLiteral("mcc")), 0);
        EXPECT_DOUBLE_EQ(balance("99999"), 0);
        for (const char* k : {"00000001", "00000002"}) {
            const DeadlineRecord d = customerDeadline(k);
            EXPECT_TRUE(d.paymentDate.isEmpty());
            EXPECT_TRUE(d.paymentMove.isEmpty());
        }
        // The deadline paid before keeps its own payment.
        EXPECT_EQ(customerDeadline("00000005").paymentDate, QStringLiteral("20260120"));
    }
    // Afterwards a payment goes through whole, under the first number.
    data->responder.onUnexpected = nullptr;
    QString key;
    // After three failures the movement still gets "00000001", so none of them used up a number.
    ASSERT_EQ(deadlines::RegisterPayment(cashPayment(600), key), vmx::Ok);
    EXPECT_EQ(key, QStringLiteral("00000001"));
    EXPECT_DOUBLE_EQ(balance("99999"), 600);
}

}  // namespace
