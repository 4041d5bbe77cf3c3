// The customer credit note: its checks in their order, what it writes (the
// register negated, the account lines as typed, the prior-year flag), its one
// deadline under the parameter, and its revision.

#include "registrations/common/Posting.h"
#include "registrations/sales/SalesRegistrations.h"
#include "shared/Numbers.h"
#include "shared/records/CounterRecord.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/registrations/sales/SalesRegistrationKit.h"

#include <gtest/gtest.h>

using namespace registrations;
using namespace salestest;

namespace {

// ROSSI SRL's credit note 5: 100 at 22 % on RICAVI VENDITE, total 122.
Entry CreditNote(const char* number = "5", const char* party = "ROSSI SRL") { return Invoice(number, party); }

struct CreditNotes : registrationtest::WithCompanyYear {
    // The deadlines parameter starts at 0 in every test and is reset in TearDown, so a test that
    // turns it on does not carry it into the next one.
    void SetUp() override {
        WithCompanyYear::SetUp();
        MakeSalesData();
        G.DateMaskWithYear = QStringLiteral("__/__/") + G.FiscalYear;
        G.param.rb.creditNoteDeadlines = 0;
    }
    void TearDown() override {
        G.param.rb.creditNoteDeadlines = 0;
        WithCompanyYear::TearDown();
    }
    // Posts with the AskPaid answerer. A refusal is reported as a test failure with its message
    // and field, but the result is still returned to the caller.
    PostingResult post(Entry e, const QString& revising = QString()) {
        const PostingResult r = sales::RegisterCreditNote(e, revising, AskPaid);
        if (r.outcome == PostingResult::Refused)
            ADD_FAILURE() << "refused: " << r.refusal.message.toStdString() << " field " << int(r.refusal.field);
        return r;
    }
};

TEST_F(CreditNotes, ChecksInTheirOrderWithTheirTextsTitlesAndFocus) {
    // Sales invoice 12 is registered: a credit note cannot take its number.
    Entry invoice = Invoice("12");
    // Invoice 12 is registered first, so that the case using number 12 for a credit note is
    // refused as already registered.
    ASSERT_EQ(sales::RegisterSalesInvoice(invoice).outcome, PostingResult::Posted);
    const QString error = QStringLiteral("Errore");
    struct Case {
        const char* what;
        std::function<void(Entry&)> change;
        QString message;
        QString title;
        Field field;
        int row = -1;
    };
    // Each case starts from a fresh valid credit note and changes one thing. Where a case breaks
    // two things, the expected message shows which check runs first.
    const std::vector<Case> cases = {
        {"registration date of another year", [](Entry& e) { e.registrationDate = QStringLiteral("15/03/2023"); },
         QStringLiteral("La data inserita non è valida"), error, Field::RegistrationDate},
        {"registration before the document",
         [](Entry& e) { e.documentDate = QStringLiteral("20/03/2024"); },
         QStringLiteral("La data di registrazione è precedente alla data del documento"), QString(), Field::None},
        {"no customer", [](Entry& e) { e.partyName.clear(); }, QStringLiteral("NON E' STATO INSERITO IL CLIENTE"),
         error, Field::Party},
        {"no customer comes before no number",
         [](Entry& e) {
             // Both fields are empty, yet the customer message wins: the customer is checked
             // before the number.
             e.partyName.clear();
             e.documentNumber.clear();
         },
         QStringLiteral("NON E' STATO INSERITO IL CLIENTE"), error, Field::Party},
        {"number 0", [](Entry& e) { e.documentNumber = QStringLiteral("0"); },
         QStringLiteral("NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO"), error, Field::Number},
        {"the number of a registered invoice", [](Entry& e) { e.documentNumber = QStringLiteral("12"); },
         QStringLiteral("Fattura già registrata"), error, Field::Number},
        {"no total with the rows filled in", [](Entry& e) { e.total = 0; },
         QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA"), error, Field::Total},
        {"an empty credit note: the total, not the invoice's taxable check",
         [](Entry& e) {
             // With no rows and no total, the total message comes out, not the taxable-amount
             // check that an invoice would use.
             e.rows = {};
             e.total = 0;
         },
         QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA"), error, Field::Total},
        {"no total comes before the imbalance",
         [](Entry& e) {
             e.total = 0;
             // The row would also unbalance the note (122 against 132), but a zero total is
             // reported before the imbalance.
             e.rows[1] = Row("ALTRI RICAVI", 10, "", 0);
         },
         QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA"), error, Field::Total},
        {"imbalance", [](Entry& e) { e.total = 121; }, QStringLiteral("1,00"), QStringLiteral("SBILANCIO"),
         Field::None},
        {"an account without a taxable amount",
         [](Entry& e) {
             e.rows[2] = Row("ALTRI RICAVI", 0, "22", 5);
             // 122 + 5 = 127 keeps the total balanced, so only the account without a taxable
             // amount is refused, on row 2.
             e.total = 127;
         },
         QStringLiteral("E' STATO INSERITO IL CONTO MA NON L'IMPONIBILE"), error, Field::Taxable, 2},
        {"a taxable amount without a VAT code",
         [](Entry& e) {
             e.rows[1] = Row("ALTRI RICAVI", 10, "", 0);
             // 122 + 10 = 132 balances, leaving only the missing VAT code on row 1.
             e.total = 132;
         },
         QStringLiteral("E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA"), error, Field::VatCode, 1},
        // A negative VAT amount without an account could not be written whole:
        // refused like a positive one.
        {"a negative VAT amount without an account",
         [](Entry& e) {
             e.rows[1] = Row("", 0, "22", -2);
             // 122 − 2 = 120 balances, so the refusal comes from the VAT amount on a row without
             // an account.
             e.total = 120;
         },
         QStringLiteral("E' STATO INSERITO UN IMPORTO IVA MA NON IL CONTO"), error, Field::Account, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entry e = CreditNote();
        c.change(e);
        const PostingResult r = sales::RegisterCreditNote(e);
        ASSERT_EQ(r.outcome, PostingResult::Refused);
        EXPECT_EQ(r.refusal.message, c.message);
        EXPECT_EQ(r.refusal.title, c.title);
        EXPECT_EQ(r.refusal.buttons, 48);
        EXPECT_TRUE(r.refusal.beep);
        EXPECT_EQ(r.refusal.field, c.field);
        EXPECT_EQ(r.refusal.row, c.row);
    }
    EXPECT_EQ(All<SalesRegisterLine>("iv").size(), 1u) << "only the invoice";
    // The invoice's one row drew 2 numbers from "iv" (the registration number and one line key);
    // none of the refused cases drew any.
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 2) << "no number drawn by a refusal";
}

TEST_F(CreditNotes, AnEmptyDocumentDateTakesTheRegistrationDate) {
    // Three forms of an empty date are tried: a null string, the bare mask, and the mask with the
    // fiscal year.
    for (const QString& empty : {QString(), QStringLiteral("__/__/____"), G.DateMaskWithYear}) {
        Entry e = CreditNote();
        e.documentDate = empty;
        // The zero total makes the posting refused, but the entry is passed by reference and its
        // document date has already been filled in by then.
        e.total = 0;  // refused after the date was set
        sales::RegisterCreditNote(e);
        EXPECT_EQ(e.documentDate, QStringLiteral("15/03/2024"));
    }
}

TEST_F(CreditNotes, RegisterNegatedAccountLinesAsTypedAndThePriorYearFlag) {
    struct Case {
        bool priorYear;
        QString flag;
    };
    for (const Case& c : {Case{true, QStringLiteral("1")}, Case{false, QString()}}) {
        SCOPED_TRACE(c.priorYear);
        Entry e = CreditNote(c.priorYear ? "5" : "6");
        // Negated in the register: row 0's 100 and 22 become −100 and −22, while row 1's −20 and
        // −2 become 20 and 2.
        e.rows[1] = Row("ALTRI RICAVI", -20, "10", -2);  // typed negative: stored positive
        // 122 − 22 = 100 balances with the negative row.
        e.total = 100;
        e.priorYearCreditNote = c.priorYear;
        const PostingResult r = post(e);
        ASSERT_EQ(r.outcome, PostingResult::Posted);
        ASSERT_EQ(r.lineKeys.size(), 2);
        const auto lines = All<SalesRegisterLine>("iv");
        const SalesRegisterLine& a = lines.at(r.lineKeys[0]);
        const SalesRegisterLine& b = lines.at(r.lineKeys[1]);
        EXPECT_EQ(a.taxableAmount, -100);
        EXPECT_EQ(a.vatAmount, -22);
        EXPECT_EQ(b.taxableAmount, 20);
        EXPECT_EQ(b.vatAmount, 2);
        for (const SalesRegisterLine* l : {&a, &b}) {
            EXPECT_EQ(l->priorYearCreditNote, c.flag);
            EXPECT_EQ(l->registrationNumber, r.registrationNumber);
            EXPECT_EQ(l->invoiceNumber, FiveDigits(e.documentNumber.toLongLong()));
            EXPECT_EQ(l->partyCode, QStringLiteral("00100"));
            EXPECT_EQ(l->originFlag, 0);
            EXPECT_EQ(l->withoutAccountFlag, 0);
            // The register key is the registration date as yyyyMMdd followed by the five-digit
            // invoice number.
            EXPECT_EQ(l->registerKey, QStringLiteral("20240315") + l->invoiceNumber);
        }
        EXPECT_EQ(a.counterAccountCode, QStringLiteral("00200"));
        EXPECT_EQ(b.vatRateText, QStringLiteral(" 10"));

        const auto tt = All<RegistrationAccountLine>("tt");
        ASSERT_EQ(r.accountLineKeys.size(), 2);
        // The account lines keep the amounts as typed, not negated: 100,00 and −20,00.
        EXPECT_EQ(tt.at(r.accountLineKeys[0]).taxableText, QStringLiteral("100,00"));
        EXPECT_EQ(tt.at(r.accountLineKeys[0]).vatText, QStringLiteral("22,00"));
        EXPECT_EQ(tt.at(r.accountLineKeys[1]).taxableText, QStringLiteral("-20,00"));
        EXPECT_EQ(tt.at(r.accountLineKeys[1]).accountName, QStringLiteral("ALTRI RICAVI"));
    }
    // Each: the number and two line keys from "iv" under its lock.
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 6);
    EXPECT_EQ(data->counter(QStringLiteral("dati")), 4);
    EXPECT_TRUE(ivLockFree());
}

TEST_F(CreditNotes, OneNegatedDeadlineOnlyUnderTheParameter) {
    struct Case {
        const char* what;
        qint16 parameter;
        const char* party;
        double sign;  // of the rows and the total
        std::vector<double> amounts;
    };
    // Expected deadlines: none with the parameter off, one of −122 with it on, none for a customer
    // without a payment condition, and two of 61 for a negative total, which is spread as an
    // invoice's.
    const std::vector<Case> cases = {
        {"parameter off", 0, "ROSSI SRL", 1, {}},
        {"parameter on: one deadline of minus the total on the note's date", 1, "ROSSI SRL", 1, {-122}},
        {"parameter on, a customer without a condition", 1, "BIANCHI SPA", 1, {}},
        {"parameter on, a negative total: spread as an invoice's", 1, "ROSSI SRL", -1, {61, 61}},
    };
    // Each case gets its own document number, so that no case is refused as a duplicate of an
    // earlier one.
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        G.param.rb.creditNoteDeadlines = c.parameter;
        Entry e = CreditNote(QByteArray::number(number++).constData(), c.party);
        e.rows[0] = Row("RICAVI VENDITE", 100 * c.sign, "22", 22 * c.sign);
        e.total = 122 * c.sign;
        const PostingResult r = post(e);
        ASSERT_EQ(r.outcome, PostingResult::Posted);
        const auto all = Deadlines();
        std::vector<double> amounts;
        for (const QString& k : r.deadlineKeys) {
            const DeadlineRecord& d = all.at(k);
            amounts.push_back(d.amount);
            EXPECT_EQ(d.invoiceNumber, FiveDigits(e.documentNumber.toLongLong()));
            EXPECT_EQ(d.invoiceDate, QStringLiteral("20240310"));
            EXPECT_TRUE(d.paymentDate.isEmpty());
            // Due date and payment kind are checked only for the single negated deadline of a
            // positive note.
            if (c.sign > 0) {
                EXPECT_EQ(d.dueDate, QStringLiteral("20240310"));
                EXPECT_EQ(d.paymentKind, QStringLiteral("rd"));
            }
        }
        EXPECT_EQ(amounts, c.amounts);
    }
    // 0 + 1 + 0 + 2 deadlines written across the four cases.
    EXPECT_EQ(Deadlines().size(), 3u);
}

// ---- revision ----

struct CreditNoteRevision : CreditNotes {
    QString number;
    void SetUp() override {
        CreditNotes::SetUp();
        G.param.rb.creditNoteDeadlines = 1;
        Entry e = CreditNote();
        e.rows[1] = Row("ALTRI RICAVI", 50, "10", 5);
        // 122 + 50 + 5 = 177. With the parameter on, the note gets one deadline of −177.
        e.total = 177;
        e.priorYearCreditNote = true;
        const PostingResult r = post(e);
        ASSERT_EQ(r.outcome, PostingResult::Posted);
        number = r.registrationNumber;
        // Last year's credit note 5 of the same customer, with its deadline.
        DeadlineRecord old;
        old.invoiceNumber = QStringLiteral("00005");
        old.invoiceDate = QStringLiteral("20231110");
        old.partyCode = QStringLiteral("00100");
        old.amount = -300;
        old.dueDate = QStringLiteral("20231110");
        old.partyDueKey = old.partyCode + old.dueDate;
        old.paymentKind = QStringLiteral("rd");
        Table<DeadlineRecord> sd("sd");
        sd.open();
        ASSERT_EQ(sd.put(QStringLiteral("00000900"), old, vmx::Add), vmx::Ok);
    }
    // Picks the deadlines whose invoice date is this note's date, so the prior-year record with
    // the same number is left out.
    std::map<QString, DeadlineRecord> ofThisNote() {
        std::map<QString, DeadlineRecord> out;
        for (const auto& [k, d] : Deadlines())
            if (d.invoiceDate == QLatin1String("20240310")) out[k] = d;
        return out;
    }
};

TEST_F(CreditNoteRevision, LoadReadsOnlyAndShowsTheAmountsAsTypedAndTheFlag) {
    const auto linesBefore = All<SalesRegisterLine>("iv");
    const auto dueBefore = Deadlines();
    Entry e;
    ASSERT_TRUE(LoadRegistration(number, e).found);
    EXPECT_TRUE(e.priorYearCreditNote);
    EXPECT_EQ(e.documentNumber, QStringLiteral("5"));
    EXPECT_EQ(e.partyName, QStringLiteral("ROSSI SRL"));
    EXPECT_EQ(e.rows[0].taxableText, QStringLiteral("100,00"));
    EXPECT_EQ(e.rows[1].vatText, QStringLiteral("5,00"));
    EXPECT_EQ(e.total, 177);
    // Loading the registration writes nothing: the line and deadline counts are unchanged.
    EXPECT_EQ(All<SalesRegisterLine>("iv").size(), linesBefore.size());
    EXPECT_EQ(Deadlines().size(), dueBefore.size());
}

TEST_F(CreditNoteRevision, RegistraRewritesNegatedUnderANewNumberWithItsOneDeadline) {
    Entry e;
    LoadRegistration(number, e);
    const auto oldDue = ofThisNote();
    ASSERT_EQ(oldDue.size(), 1u);
    // The new lines must lose the prior-year flag, while the amounts stay negated under a new
    // number.
    e.priorYearCreditNote = false;  // the operator unticks the box
    const PostingResult r = post(e, number);
    ASSERT_EQ(r.outcome, PostingResult::Posted);
    EXPECT_NE(r.registrationNumber, number);
    const auto lines = All<SalesRegisterLine>("iv");
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& [k, l] : lines) {
        EXPECT_EQ(l.registrationNumber, r.registrationNumber);
        EXPECT_LT(l.taxableAmount, 0);
        EXPECT_LT(l.vatAmount, 0);
        EXPECT_TRUE(l.priorYearCreditNote.isEmpty());
    }
    const auto newDue = ofThisNote();
    ASSERT_EQ(newDue.size(), 1u);
    // The new deadline has a key the old one did not have, and an amount of −177.
    EXPECT_EQ(oldDue.count(newDue.begin()->first), 0u) << "regenerated";
    EXPECT_EQ(newDue.begin()->second.amount, -177);
    EXPECT_EQ(Deadlines().count(QStringLiteral("00000900")), 1u) << "last year's credit note 5 untouched";
    EXPECT_TRUE(ivLockFree());
}

TEST_F(CreditNoteRevision, TheRevisionRunsTheCreditNotesChecks) {
    Entry e;
    LoadRegistration(number, e);
    e.total = 0;
    const PostingResult r = sales::RegisterCreditNote(e, number);
    ASSERT_EQ(r.outcome, PostingResult::Refused);
    EXPECT_EQ(r.refusal.message, QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA"));
    EXPECT_EQ(r.refusal.field, Field::Total);
    // A refused revision removes neither the old lines nor the old deadline.
    EXPECT_EQ(All<SalesRegisterLine>("iv").size(), 2u) << "nothing removed by a refused revision";
    EXPECT_EQ(ofThisNote().size(), 1u);
}

TEST_F(CreditNoteRevision, EliminaRemovesTheLinesAndThisNotesDeadlineOnly) {
    ASSERT_EQ(RemoveRegistration(number).outcome, Removal::Removed);
    EXPECT_TRUE(All<SalesRegisterLine>("iv").empty());
    EXPECT_EQ(All<RegistrationAccountLine>("tt").size(), 2u) << "account lines are never deleted";
    EXPECT_TRUE(ofThisNote().empty());
    EXPECT_EQ(Deadlines().count(QStringLiteral("00000900")), 1u);
}

TEST_F(CreditNoteRevision, APaidDeadlineAnsweredNoStaysPaidAndNoNewOneIsWritten) {
    {
        // Marks this note's deadline as paid, so that revising the note asks the paid-deadline
        // question.
        Table<DeadlineRecord> sd("sd");
        sd.open();
        const auto mine = ofThisNote();
        DeadlineRecord d = mine.begin()->second;
        d.paymentDate = QStringLiteral("20240401");
        ASSERT_EQ(sd.put(mine.begin()->first, d, vmx::Replace), vmx::Ok);
    }
    const auto before = ofThisNote();
    Entry e;
    LoadRegistration(number, e);
    // Answering No keeps the paid deadline under the same key with its payment date, and no new
    // deadline is written.
    data->responder.answer(AnswerNo);
    const PostingResult r = post(e, number);
    ASSERT_EQ(r.outcome, PostingResult::Posted);
    EXPECT_EQ(data->responder.texts(), QStringList{QString::fromUtf8(kPaidDeadlineQuestion)});
    const auto after = ofThisNote();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.begin()->first, before.begin()->first);
    EXPECT_EQ(after.begin()->second.paymentDate, QStringLiteral("20240401"));
    EXPECT_TRUE(r.deadlineKeys.isEmpty());
}

}  // namespace
