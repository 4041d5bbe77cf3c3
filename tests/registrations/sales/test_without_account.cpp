// The sales invoice without account indication: its checks in their order
// with their exact texts, the lines it writes, its deadlines, and its
// revision (load reads only, "&Registra" replaces, "&Elimina" removes).

#include "registrations/common/Posting.h"
#include "registrations/sales/SalesRegistrations.h"
#include "shared/records/CounterRecord.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/registrations/sales/SalesRegistrationKit.h"

#include <gtest/gtest.h>

using namespace registrations;
using namespace salestest;

namespace {

// ROSSI SRL's invoice 12 without accounts: rows 0 and 2 filled, row 1 empty.
Entry PlainInvoice(const char* number = "12", const char* party = "ROSSI SRL") {
    // Builds an invoice that passes every check. The total of 177 is 100 + 22 from row 0 plus 50 +
    // 5 from row 2, so the balance is exact. Each case of the check test breaks exactly one thing
    // of it.
    Entry e;
    e.registrationDate = QStringLiteral("15/03/2024");
    e.documentNumber = QString::fromUtf8(number);
    e.documentDate = QStringLiteral("10/03/2024");
    e.partyName = QString::fromUtf8(party);
    e.rows[0] = Row("", 100, "22", 22);
    // Row 1 is left empty between two filled rows, so the tests can see that empty rows are
    // skipped and that lines follow row order.
    e.rows[2] = Row("", 50, "10", 5);
    e.total = 177;
    return e;
}

// The tests rely on the sales data holding ROSSI SRL as account 00100 with a payment condition,
// BIANCHI SPA without one, FORNITORE SRL as a supplier, and the codes 22, 10, N8 and ND.
struct WithoutAccount : registrationtest::WithCompanyYear {
    void SetUp() override {
        WithCompanyYear::SetUp();
        MakeSalesData();
        // Sets the blank date mask completed with the fiscal year, the text a date field holds
        // when nothing was typed; the empty-date test feeds that form.
        G.DateMaskWithYear = QStringLiteral("__/__/") + G.FiscalYear;
    }
    // Marks a refusal as a failure without stopping the test, printing the message, field and row.
    // It still returns the registration number, so a SetUp that posts goes on.
    QString post(Entry e) {
        const PostingResult r = sales::RegisterSalesInvoiceWithoutAccounts(e);
        if (r.outcome != PostingResult::Posted)
            ADD_FAILURE() << "not posted: " << r.refusal.message.toStdString() << " field " << int(r.refusal.field)
                          << " row " << r.refusal.row;
        return r.registrationNumber;
    }
};

// The cases follow the order in which the function checks. Each case satisfies every earlier
// check, so a refusal raised at the wrong step shows up as a wrong message, title or focus.
TEST_F(WithoutAccount, ChecksInTheirOrderWithTheirTextsAndFocus) {
    struct Case {
        const char* what;
        std::function<void(Entry&)> change;
        QString message;  // empty: a beep only
        QString title;
        Field field;
        // A row of -1 means the refusal's row is not compared.
        int row;
    };
    const QString error = QStringLiteral("Errore");
    const std::vector<Case> cases = {
        {"registration date of another year", [](Entry& e) { e.registrationDate = QStringLiteral("15/03/2023"); },
         QStringLiteral("La data inserita non è valida"), error, Field::RegistrationDate, -1},
        {"document after the registration", [](Entry& e) { e.documentDate = QStringLiteral("16/03/2024"); },
         QStringLiteral("La data di registrazione è precedente alla data del documento"), QString(), Field::None, -1},
        {"no customer, and no total either: the customer first",
         [](Entry& e) {
             // Clearing both the customer and the total shows that the customer check comes before
             // the total check.
             e.partyName.clear();
             e.total = 0;
         },
         QStringLiteral("NON E' STATO INSERITO IL CLIENTE"), error, Field::Party, -1},
        {"no number", [](Entry& e) { e.documentNumber = QStringLiteral("000"); },
         QStringLiteral("NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO"), error, Field::Number, -1},
        {"number registered", [](Entry& e) { e.documentNumber = QStringLiteral("7"); },
         QStringLiteral("Fattura già registrata"), error, Field::Number, -1},
        {"total 0 while the rows hold amounts: before the balance", [](Entry& e) { e.total = 0; },
         QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA"), error, Field::Total, -1},
        {"one cent off", [](Entry& e) { e.total = 177.01; }, QStringLiteral("0,01"), QStringLiteral("SBILANCIO"),
         Field::None, -1},
        {"a code without taxable amount: the focus stays",
         [](Entry& e) { e.rows[1].vatCode = QStringLiteral("22"); },
         QStringLiteral("NON E' STATO INSERITO L'IMPONIBILE"), error, Field::None, 1},
        {"a taxable amount without code", [](Entry& e) { e.rows[2].vatCode.clear(); },
         QStringLiteral("E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA"), error, Field::VatCode, 2},
        {"a negative taxable amount without code is refused as well",
         [](Entry& e) {
             // Row 3 gets a taxable amount of -10 with no code. The total is lowered to 167 = 177
             // - 10 so the balance holds and only the missing code refuses.
             e.rows[3] = Row("", -10, "", 0);
             e.total = 167;
         },
         QStringLiteral("E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA"), error, Field::VatCode, 3},
        {"a VAT amount without code",
         [](Entry& e) {
             // Row 4 gets a VAT amount of 3 with no code. The total is raised to 180 = 177 + 3 for
             // the same reason.
             e.rows[4] = Row("", 0, "", 3);
             e.total = 180;
         },
         QStringLiteral("E' STATO INSERITO UN IMPORTO IVA MA NON IL CODICE IVA"), error, Field::VatCode, 4},
        {"rows in order: row 1's code before row 2's missing code",
         [](Entry& e) {
             // Row 1 gets a code without an amount while row 2 loses its code. Row 1 is the one
             // reported, so rows are checked in index order.
             e.rows[1].vatCode = QStringLiteral("10");
             e.rows[2].vatCode.clear();
         },
         QStringLiteral("NON E' STATO INSERITO L'IMPONIBILE"), error, Field::None, 1},
        {"a supplier as customer", [](Entry& e) { e.partyName = QStringLiteral("FORNITORE SRL"); }, QString(),
         QString(), Field::Party, -1},
        {"an unknown VAT code", [](Entry& e) { e.rows[2].vatCode = QStringLiteral("99"); }, QString(), QString(),
         Field::VatCode, 2},
        {"a non-deductible code", [](Entry& e) { e.rows[0].vatCode = QStringLiteral("ND"); }, QString(), QString(),
         Field::VatCode, 0},
    };
    {
        // Invoice 7 is in the register already.
        SalesRegisterLine l;
        // Invoice 7 is stored padded to five digits, as the register keeps it. It is written
        // directly under key " 41", which leaves the "iv" counter at 0; the check at the end then
        // proves no refusal drew a number.
        l.invoiceNumber = QStringLiteral("00007");
        l.registrationNumber = QStringLiteral("00000040");
        Table<SalesRegisterLine> iv("iv");
        iv.open();
        ASSERT_EQ(iv.put(QStringLiteral(" 41"), l, vmx::Add), vmx::Ok);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh invoice, so the changes of one case never carry into the
        // next.
        Entry e = PlainInvoice();
        c.change(e);
        const PostingResult r = sales::RegisterSalesInvoiceWithoutAccounts(e);
        ASSERT_EQ(r.outcome, PostingResult::Refused);
        EXPECT_EQ(r.refusal.message, c.message);
        EXPECT_EQ(r.refusal.title, c.title);
        EXPECT_EQ(r.refusal.buttons, MsgExclamation);
        EXPECT_TRUE(r.refusal.beep);
        EXPECT_EQ(r.refusal.field, c.field);
        // The row is compared only for cases that name one.
        if (c.row >= 0) {
            EXPECT_EQ(r.refusal.row, c.row);
        }
    }
    // The single line left is the seeded invoice 7.
    EXPECT_EQ(All<SalesRegisterLine>("iv").size(), 1u) << "nothing written by a refusal";
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 0);
}

TEST_F(WithoutAccount, AnEmptyDocumentDateTakesTheRegistrationDate) {
    // A null text, the bare mask and the mask with the year filled in all count as no document
    // date.
    for (const QString& empty : {QString(), QStringLiteral("__/__/____"), QStringLiteral("__/__/2024")}) {
        Entry e = PlainInvoice();
        e.documentDate = empty;
        // Runs the checks alone, without posting. The entry is taken by reference, and the empty
        // document date is filled from the registration date 15/03/2024.
        Refusal r = sales::CheckSalesInvoiceWithoutAccounts(e, {});
        EXPECT_FALSE(r) << r.message.toStdString();
        EXPECT_EQ(e.documentDate, QStringLiteral("15/03/2024"));
    }
}

TEST_F(WithoutAccount, WritesALinePerTaxableRowWithTheFlagAndNoAccount) {
    // This is the first registration of a fresh company year, so it gets number 00000001.
    const QString number = post(PlainInvoice());
    EXPECT_EQ(number, QStringLiteral("00000001"));
    // One number and two line keys of "iv", two keys of "dati".
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 3);
    EXPECT_EQ(data->counter(QStringLiteral("dati")), 2);
    EXPECT_TRUE(ivLockFree());

    const auto lines = All<SalesRegisterLine>("iv");
    ASSERT_EQ(lines.size(), 2u);
    // The lines are keyed by counter values, not by row index: row 2's line is " 3".
    const SalesRegisterLine& a = lines.at(QStringLiteral(" 2"));
    const SalesRegisterLine& b = lines.at(QStringLiteral(" 3"));
    for (const SalesRegisterLine* l : {&a, &b}) {
        EXPECT_EQ(l->month, QStringLiteral("03"));
        EXPECT_EQ(l->invoiceNumber, QStringLiteral("00012"));
        EXPECT_EQ(l->documentDate, QStringLiteral("10/03/2024"));
        EXPECT_EQ(l->partyCode, QStringLiteral("00100"));
        EXPECT_EQ(l->registrationDate, QStringLiteral("15/03/2024"));
        // The register key is the registration date as yyyymmdd (20240315) followed by the padded
        // invoice number 00012.
        EXPECT_EQ(l->registerKey, QStringLiteral("2024031500012"));
        EXPECT_EQ(l->registrationNumber, QStringLiteral("00000001"));
        EXPECT_TRUE(l->counterAccountCode.isEmpty());
        // Every line of this registration carries the flag set to 1 and an empty counter account
        // code.
        EXPECT_EQ(l->withoutAccountFlag, 1.0);
        EXPECT_EQ(l->originFlag, 0);
        EXPECT_TRUE(l->priorYearCreditNote.isEmpty());
        EXPECT_TRUE(l->causale.isEmpty());
        EXPECT_EQ(l->outOfVatAmount, 0);
    }
    EXPECT_EQ(a.taxableAmount, 100);
    EXPECT_EQ(a.vatAmount, 22);
    EXPECT_EQ(a.vatCode, QStringLiteral("22"));
    // The rate text has a leading space: " 22" for code 22, " 10" for code 10.
    EXPECT_EQ(a.vatRateText, QStringLiteral(" 22"));
    EXPECT_EQ(b.taxableAmount, 50);
    EXPECT_EQ(b.vatAmount, 5);
    EXPECT_EQ(b.vatRateText, QStringLiteral(" 10"));

    // The account lines carry rows 0 and 2 in that order, without a name.
    const auto tt = All<RegistrationAccountLine>("tt");
    ASSERT_EQ(tt.size(), 2u);
    // The account lines have their own keys " 1" and " 2". Their amounts are texts with a decimal
    // comma and two decimals.
    const RegistrationAccountLine& t0 = tt.at(QStringLiteral(" 1"));
    const RegistrationAccountLine& t2 = tt.at(QStringLiteral(" 2"));
    for (const RegistrationAccountLine* t : {&t0, &t2}) {
        EXPECT_EQ(t->registrationNumber, QStringLiteral("00000001"));
        EXPECT_TRUE(t->accountName.isEmpty());
    }
    EXPECT_EQ(t0.taxableText, QStringLiteral("100,00"));
    EXPECT_EQ(t0.vatCode, QStringLiteral("22"));
    EXPECT_EQ(t0.vatText, QStringLiteral("22,00"));
    EXPECT_EQ(t2.taxableText, QStringLiteral("50,00"));
    EXPECT_EQ(t2.vatText, QStringLiteral("5,00"));

    // The total goes to the deadlines of the customer's condition.
    const auto due = Deadlines();
    // The customer's payment condition splits the invoice into two deadlines, and their amounts
    // must add up to the total of 177.
    ASSERT_EQ(due.size(), 2u);
    double sum = 0;
    for (const auto& [key, d] : due) {
        EXPECT_EQ(d.invoiceNumber, QStringLiteral("00012"));
        // The deadline holds the document date 10/03/2024 turned into yyyymmdd.
        EXPECT_EQ(d.invoiceDate, QStringLiteral("20240310"));
        EXPECT_EQ(d.partyCode, QStringLiteral("00100"));
        EXPECT_TRUE(d.paymentDate.isEmpty());
        sum += d.amount;
    }
    EXPECT_DOUBLE_EQ(sum, 177);
}

TEST_F(WithoutAccount, ACustomerWithoutConditionGetsNoDeadlinesAndAZeroRateRowNoVat) {
    // BIANCHI SPA has no payment condition, so no deadlines are written. Row 1 gets 40 taxable on
    // N8 with no VAT, and the total becomes 217 = 177 + 40.
    Entry e = PlainInvoice("3", "BIANCHI SPA");
    e.rows[1] = Row("", 40, "N8", 0);
    e.total = 217;
    post(e);
    EXPECT_TRUE(Deadlines().empty());
    const auto lines = All<SalesRegisterLine>("iv");
    ASSERT_EQ(lines.size(), 3u);
    // The three lines are keyed " 2", " 3" and " 4" in row order, so row 1's line is " 3".
    const SalesRegisterLine& zero = lines.at(QStringLiteral(" 3"));
    EXPECT_EQ(zero.vatCode, QStringLiteral("N8"));
    // A code with no rate gives the rate text " 0".
    EXPECT_EQ(zero.vatRateText, QStringLiteral(" 0"));
    EXPECT_EQ(zero.vatAmount, 0);
    // The second account line, " 2", is row 1 here; a zero VAT leaves its VAT text empty instead
    // of writing "0,00".
    EXPECT_TRUE(All<RegistrationAccountLine>("tt").at(QStringLiteral(" 2")).vatText.isEmpty());
}

// ---- revision ----

struct WithoutAccountRevision : WithoutAccount {
    // The registration posted in SetUp, which each revision test loads, rewrites or removes.
    QString number;
    void SetUp() override {
        WithoutAccount::SetUp();
        number = post(PlainInvoice());
        // Last year's invoice 12 of the same customer, still with a deadline.
        DeadlineRecord old;
        // This record has the same invoice number and party code as the posted invoice but a 2023
        // invoice date. A revision must therefore pick its deadlines by date, not by number alone.
        old.invoiceNumber = QStringLiteral("00012");
        old.invoiceDate = QStringLiteral("20231110");
        old.partyCode = QStringLiteral("00100");
        old.amount = 500;
        old.dueDate = QStringLiteral("20240110");
        // The party due key is the party code followed by the due date, here "00100" + "20240110".
        old.partyDueKey = old.partyCode + old.dueDate;
        old.paymentKind = QStringLiteral("rd");
        Table<DeadlineRecord> sd("sd");
        sd.open();
        ASSERT_EQ(sd.put(QStringLiteral("00000900"), old, vmx::Add), vmx::Ok);
    }
    // Filtering on the invoice date 20240310 keeps this invoice's deadlines and leaves out record
    // 00000900.
    std::map<QString, DeadlineRecord> ofThisInvoice() {
        std::map<QString, DeadlineRecord> out;
        for (const auto& [k, d] : Deadlines())
            if (d.invoiceDate == QLatin1String("20240310")) out[k] = d;
        return out;
    }
};

TEST_F(WithoutAccountRevision, LoadReadsOnlyAndClosesTheRowsUp) {
    const auto linesBefore = All<SalesRegisterLine>("iv");
    const auto dueBefore = Deadlines();
    Entry e;
    // Loads by registration number into a fresh entry.
    ASSERT_TRUE(LoadRegistration(number, e).found);
    EXPECT_EQ(e.registrationDate, QStringLiteral("15/03/2024"));
    EXPECT_EQ(e.documentNumber, QStringLiteral("12")) << "stored as 00012";
    EXPECT_EQ(e.documentDate, QStringLiteral("10/03/2024"));
    EXPECT_EQ(e.partyName, QStringLiteral("ROSSI SRL"));
    // Rows 0 and 2 come back as rows 0 and 1.
    EXPECT_EQ(e.rows[0].taxableText, QStringLiteral("100,00"));
    EXPECT_EQ(e.rows[1].taxableText, QStringLiteral("50,00"));
    EXPECT_EQ(e.rows[1].vatCode, QStringLiteral("10"));
    EXPECT_EQ(e.rows[1].vat, 5);
    EXPECT_TRUE(e.rows[2].isEmpty());
    EXPECT_DOUBLE_EQ(e.total, 177);
    // Nothing is added and the counter stays at 3, so loading draws no number.
    EXPECT_EQ(All<SalesRegisterLine>("iv").size(), linesBefore.size());
    EXPECT_EQ(Deadlines().size(), dueBefore.size());
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 3);
}

TEST_F(WithoutAccountRevision, RegistraUnchangedWritesItAgainWithTheFlagUnderANewNumber) {
    // The keys of the deadlines before the revision, to show that the revision replaces them.
    const auto oldDue = ofThisInvoice();
    Entry e;
    LoadRegistration(number, e);
    // Passing the old number makes this a revision. The counter goes from 3 to 4, giving the new
    // number 00000004.
    const PostingResult r = sales::RegisterSalesInvoiceWithoutAccounts(e, number);
    ASSERT_EQ(r.outcome, PostingResult::Posted) << r.refusal.message.toStdString();
    EXPECT_EQ(r.registrationNumber, QStringLiteral("00000004"));
    const auto lines = All<SalesRegisterLine>("iv");
    // Only the two new lines remain: the old ones are replaced, not added to.
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& [k, l] : lines) {
        EXPECT_EQ(l.registrationNumber, QStringLiteral("00000004"));
        EXPECT_EQ(l.invoiceNumber, QStringLiteral("00012"));
        EXPECT_EQ(l.withoutAccountFlag, 1.0);
        EXPECT_TRUE(l.counterAccountCode.isEmpty());
        EXPECT_EQ(l.originFlag, 0);
    }
    const auto tt = All<RegistrationAccountLine>("tt");
    EXPECT_EQ(tt.size(), 4u) << "the old account lines stay";
    for (const auto& [k, t] : tt) EXPECT_TRUE(t.accountName.isEmpty());
    const auto newDue = ofThisInvoice();
    ASSERT_EQ(newDue.size(), 2u);
    // None of the new deadline keys existed before, so the deadlines were written afresh.
    for (const auto& [k, d] : newDue) EXPECT_EQ(oldDue.count(k), 0u) << "regenerated";
    EXPECT_EQ(Deadlines().count(QStringLiteral("00000900")), 1u) << "last year's invoice 12 untouched";
    EXPECT_TRUE(ivLockFree());
}

TEST_F(WithoutAccountRevision, EliminaRemovesTheLinesAndThisInvoicesDeadlinesOnly) {
    ASSERT_EQ(RemoveRegistration(number).outcome, Removal::Removed);
    EXPECT_TRUE(All<SalesRegisterLine>("iv").empty());
    EXPECT_EQ(All<RegistrationAccountLine>("tt").size(), 2u);
    EXPECT_TRUE(ofThisInvoice().empty());
    EXPECT_EQ(Deadlines().count(QStringLiteral("00000900")), 1u);
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 3);
    EXPECT_EQ(data->counter(QStringLiteral("dati")), 2);
}

TEST_F(WithoutAccountRevision, APaidDeadlineAnsweredNoStaysPaidAndNoNewOnesAreWritten) {
    {
        Table<DeadlineRecord> sd("sd");
        sd.open();
        const auto mine = ofThisInvoice();
        // Marks the first of this invoice's deadlines as paid, with a payment date and move.
        DeadlineRecord d = mine.begin()->second;
        d.paymentDate = QStringLiteral("20240401");
        d.paymentMove = QStringLiteral("00000007");
        ASSERT_EQ(sd.put(mine.begin()->first, d, vmx::Replace), vmx::Ok);
    }
    const auto before = ofThisInvoice();
    Entry e;
    LoadRegistration(number, e);
    // The answer No is queued before the call, so the question asked during the revision gets it.
    data->responder.answer(AnswerNo);
    const PostingResult r = sales::RegisterSalesInvoiceWithoutAccounts(e, number, AskPaid);
    ASSERT_EQ(r.outcome, PostingResult::Posted);
    // Exactly one question is asked, the paid-deadline question.
    ASSERT_EQ(data->responder.messages().size(), 1u);
    EXPECT_EQ(data->responder.messages()[0].text, QString::fromUtf8(kPaidDeadlineQuestion));
    const auto after = ofThisInvoice();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [k, d] : before) {
        ASSERT_EQ(after.count(k), 1u);
        EXPECT_EQ(after.at(k).paymentDate, d.paymentDate);
        EXPECT_EQ(after.at(k).paymentMove, d.paymentMove);
    }
    // No deadline keys are returned because none were written.
    EXPECT_TRUE(r.deadlineKeys.isEmpty());
    // Even after No, the lines are rewritten under the new number 00000004.
    EXPECT_EQ(All<SalesRegisterLine>("iv").begin()->second.registrationNumber, QStringLiteral("00000004"));
}

TEST_F(WithoutAccountRevision, AGoneCustomerOrAnotherRegistrationsNumberIsRefused) {
    // A second registration holds invoice 13 for BIANCHI SPA, with two lines for rows 0 and 2.
    post(PlainInvoice("13", "BIANCHI SPA"));
    {
        Entry e;
        LoadRegistration(number, e);
        // Taking that registration's number is refused as already registered, even during a
        // revision.
        e.documentNumber = QStringLiteral("13");
        const PostingResult r = sales::RegisterSalesInvoiceWithoutAccounts(e, number);
        ASSERT_EQ(r.outcome, PostingResult::Refused);
        EXPECT_EQ(r.refusal.message, QStringLiteral("Fattura già registrata"));
        EXPECT_EQ(r.refusal.title, QStringLiteral("Errore"));
    }
    // The customer's account removed from the chart: it comes back empty.
    ASSERT_EQ(vmx::VmxDelete(G.pc.handle, QStringLiteral("00100")), vmx::Ok);
    Entry e;
    LoadRegistration(number, e);
    EXPECT_TRUE(e.partyName.isEmpty());
    const PostingResult r = sales::RegisterSalesInvoiceWithoutAccounts(e, number);
    ASSERT_EQ(r.outcome, PostingResult::Refused);
    EXPECT_EQ(r.refusal.message, QStringLiteral("NON E' STATO INSERITO IL CLIENTE"));
    // The four lines are two from each registration; the refused revision removed nothing.
    EXPECT_EQ(All<SalesRegisterLine>("iv").size(), 4u) << "nothing removed by a refused revision";
}

}  // namespace
