// The sales invoice posting: what it writes under one registration number, the
// lock of counter "iv", a failure that leaves nothing, and the revision that
// reads at load and rewrites or removes in one operation.

#include "registrations/common/Posting.h"
#include "registrations/sales/SalesRegistrations.h"
#include "shared/Counters.h"
#include "shared/Numbers.h"
#include "shared/records/CounterRecord.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/registrations/sales/SalesRegistrationKit.h"

#include <gtest/gtest.h>
#include <optional>

using namespace registrations;
using namespace salestest;

namespace {

// Fixture for every posting test: each starts from a company year with the sales data made.
// TearDown drops the lock-wait hook first, because the hooks set in the tests capture their locals
// by reference and must not be called once those locals are gone.
struct SalesPosting : registrationtest::WithCompanyYear {
    void SetUp() override {
        WithCompanyYear::SetUp();
        MakeSalesData();
    }
    void TearDown() override {
        setLockWaitHook(nullptr);
        WithCompanyYear::TearDown();
    }
    // Posts through the default entry point and turns a refusal into a test failure that shows its
    // message, field and row. The result is still returned, so the caller's ASSERT on the outcome
    // stops the test.
    PostingResult post(Entry e) {
        const PostingResult r = sales::RegisterSalesInvoice(e);
        if (r.outcome == PostingResult::Refused)
            ADD_FAILURE() << "refused: " << r.refusal.message.toStdString() << " field " << int(r.refusal.field) << " row " << r.refusal.row;
        return r;
    }
};

// Row 0 of the default invoice is 100 + 22. Row 1 becomes -20 with VAT -4.40, so the total is 122
// - 20 - 4.40 = 97.60.
TEST_F(SalesPosting, LinesAccountLinesAndDeadlinesUnderOneNumber) {
    Entry e = Invoice();
    e.rows[1] = Row("ALTRI RICAVI", -20, "22", -4.40);
    e.total = 97.60;
    const PostingResult r = post(e);
    ASSERT_EQ(r.outcome, PostingResult::Posted);
    EXPECT_EQ(r.registrationNumber, QStringLiteral("00000001"));
    // The number and the two line keys: three consecutive values of "iv".
    EXPECT_EQ(r.lineKeys, (QStringList{QStringLiteral(" 2"), QStringLiteral(" 3")}));
    // Account lines take their keys from a second counter, "dati", which starts again at 1 and
    // ends at 2.
    EXPECT_EQ(r.accountLineKeys, (QStringList{QStringLiteral(" 1"), QStringLiteral(" 2")}));
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 3);
    EXPECT_EQ(data->counter(QStringLiteral("dati")), 2);
    // The posting leaves the "iv" lock released behind it.
    EXPECT_TRUE(ivLockFree());

    // The map is keyed by the record key, so lines can be looked up by the keys the result
    // reported.
    const auto lines = All<SalesRegisterLine>("iv");
    ASSERT_EQ(lines.size(), 2u);
    const SalesRegisterLine& a = lines.at(QStringLiteral(" 2"));
    const SalesRegisterLine& b = lines.at(QStringLiteral(" 3"));
    for (const SalesRegisterLine* l : {&a, &b}) {
        EXPECT_EQ(l->month, QStringLiteral("03"));
        EXPECT_EQ(l->invoiceNumber, QStringLiteral("00012"));
        EXPECT_EQ(l->documentDate, QStringLiteral("10/03/2024"));
        EXPECT_EQ(l->partyCode, QStringLiteral("00100"));
        EXPECT_EQ(l->vatRateText, QStringLiteral(" 22"));
        EXPECT_EQ(l->registrationDate, QStringLiteral("15/03/2024"));
        // The register key joins the registration date as yyyymmdd with the five-digit invoice
        // number: 20240315 + 00012.
        EXPECT_EQ(l->registerKey, QStringLiteral("2024031500012"));
        EXPECT_EQ(l->registrationNumber, QStringLiteral("00000001"));
        EXPECT_EQ(l->originFlag, 0);
        EXPECT_EQ(l->withoutAccountFlag, 0);
        EXPECT_TRUE(l->priorYearCreditNote.isEmpty());
        EXPECT_TRUE(l->causale.isEmpty());
        EXPECT_EQ(l->outOfVatAmount, 0);
    }
    EXPECT_EQ(a.taxableAmount, 100);
    EXPECT_EQ(a.vatAmount, 22);
    // Each line carries its own row's account code: RICAVI VENDITE gives 00200 and ALTRI RICAVI
    // gives 00201.
    EXPECT_EQ(a.counterAccountCode, QStringLiteral("00200"));
    EXPECT_EQ(b.taxableAmount, -20);
    EXPECT_DOUBLE_EQ(b.vatAmount, -4.40);
    EXPECT_EQ(b.counterAccountCode, QStringLiteral("00201"));

    const auto accountLines = All<RegistrationAccountLine>("tt");
    ASSERT_EQ(accountLines.size(), 2u);
    const RegistrationAccountLine& t = accountLines.at(QStringLiteral(" 1"));
    EXPECT_EQ(t.registrationNumber, QStringLiteral("00000001"));
    EXPECT_EQ(t.accountName, QStringLiteral("RICAVI VENDITE"));
    // Account lines keep the amounts as displayed text, with a decimal comma and the sign.
    EXPECT_EQ(t.taxableText, QStringLiteral("100,00"));
    EXPECT_EQ(t.vatCode, QStringLiteral("22"));
    EXPECT_EQ(t.vatText, QStringLiteral("22,00"));
    EXPECT_EQ(accountLines.at(QStringLiteral(" 2")).taxableText, QStringLiteral("-20,00"));

    const auto due = Deadlines();
    ASSERT_EQ(due.size(), 2u);
    double sum = 0;
    for (const auto& [key, d] : due) {
        EXPECT_EQ(d.invoiceNumber, QStringLiteral("00012"));
        // Deadlines store the invoice date as yyyymmdd, while register lines keep dd/mm/yyyy.
        EXPECT_EQ(d.invoiceDate, QStringLiteral("20240310"));
        EXPECT_EQ(d.partyCode, QStringLiteral("00100"));
        EXPECT_TRUE(d.paymentDate.isEmpty());
        sum += d.amount;
    }
    // The deadline amounts add up to the document total including VAT, negative row and all.
    EXPECT_DOUBLE_EQ(sum, 97.60);
}

// Total 172 = 122 from row 0 + 50 at code N8 with no VAT.
TEST_F(SalesPosting, NoConditionOrNoTotalNoDeadlinesAndAZeroRateRow) {
    Entry e = Invoice("1", "BIANCHI SPA");
    e.rows[1] = Row("ALTRI RICAVI", 50, "N8", 0);
    e.total = 172;
    ASSERT_EQ(post(e).outcome, PostingResult::Posted);
    EXPECT_TRUE(Deadlines().empty());
    const auto lines = All<SalesRegisterLine>("iv");
    ASSERT_EQ(lines.size(), 2u);
    // A zero-rate code is written with the rate text " 0" and no VAT.
    EXPECT_EQ(lines.at(QStringLiteral(" 3")).vatRateText, QStringLiteral(" 0"));
    EXPECT_EQ(lines.at(QStringLiteral(" 3")).vatAmount, 0);
    // The account line of a zero-VAT row leaves its VAT text empty rather than writing "0,00".
    EXPECT_TRUE(All<RegistrationAccountLine>("tt").at(QStringLiteral(" 2")).vatText.isEmpty());
}

TEST_F(SalesPosting, ANumberRegisteredMeanwhileIsRefusedUnderTheLock) {
    // Another workstation wrote the number after the window's check.
    SalesRegisterLine other;
    other.invoiceNumber = QStringLiteral("00012");
    other.registrationNumber = QStringLiteral("00000050");
    {
        Table<SalesRegisterLine> iv("iv");
        iv.open();
        ASSERT_EQ(iv.put(QStringLiteral(" 50"), other, vmx::Add), vmx::Ok);
    }
    // Post is called directly, so the refusal below comes from the check made under the lock and
    // not from the window's checks.
    const PostingResult r = Post(Invoice(), SalesInvoiceKind());
    ASSERT_EQ(r.outcome, PostingResult::Refused);
    EXPECT_EQ(r.refusal.message, QStringLiteral("Fattura già registrata"));
    EXPECT_TRUE(r.refusal.title.isEmpty()) << "the program's title";
    EXPECT_EQ(r.refusal.field, Field::Number);
    EXPECT_EQ(All<SalesRegisterLine>("iv").size(), 1u);
    // The counter is still 0, so the duplicate is found before any number is drawn.
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 0);
    EXPECT_TRUE(ivLockFree());
}

TEST_F(SalesPosting, WaitsForTheIvLockHeldByAnotherWorkstation) {
    // Plays the other workstation: a second handle on the counter table "pr" holds the lock on
    // record "iv".
    Table<CounterRecord> other("pr");
    ASSERT_EQ(other.open(), vmx::Ok);
    ASSERT_EQ(vmx::VmxLock(other.handle(), QStringLiteral("iv")), vmx::Ok);
    int waits = 0;
    // The posting calls the hook on each wait; the third call lets the lock go, so the posting
    // must have retried at least three times.
    setLockWaitHook([&] {
        if (++waits == 3) other.unlock(QStringLiteral("iv"));
    });
    const PostingResult r = post(Invoice());
    EXPECT_EQ(r.outcome, PostingResult::Posted);
    EXPECT_GE(waits, 3);
    EXPECT_EQ(r.registrationNumber, QStringLiteral("00000001"));
}

// Key " 2" is already used by a stray line. The number takes 1, the line skips the taken 2 and
// lands on 3, and the skipped value is not given back.
TEST_F(SalesPosting, ALineKeyTakenMovesOnAndTheCounterEndsThere) {
    {
        Table<SalesRegisterLine> iv("iv");
        iv.open();
        SalesRegisterLine stray;
        stray.invoiceNumber = QStringLiteral("00999");
        ASSERT_EQ(iv.put(QStringLiteral(" 2"), stray, vmx::Add), vmx::Ok);
    }
    const PostingResult r = post(Invoice());
    ASSERT_EQ(r.outcome, PostingResult::Posted);
    EXPECT_EQ(r.lineKeys, QStringList{QStringLiteral(" 3")});
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 3);
}

// The account is refused only once its read fails inside the posting, so the number and the first
// line have already been drawn and written when it fails.
TEST_F(SalesPosting, AFailureInTheMiddleWritesNothing) {
    // The second row's account went away after the checks: its read fails
    // after the number and the first line were drawn and written.
    Entry e = Invoice();
    e.rows[1] = Row("CONTO SPARITO", 10, "22", 2.20);
    e.total = 134.20;
    // Queues the OK that closes the archive-error message box.
    data->responder.answer(AnswerOk);
    const PostingResult r = Post(e, SalesInvoiceKind());
    EXPECT_EQ(r.outcome, PostingResult::Failed);
    ASSERT_EQ(data->responder.messages().size(), 1u);
    EXPECT_EQ(data->responder.messages()[0].title, QStringLiteral("Errore durante operazione sugli archivi"));
    EXPECT_TRUE(All<SalesRegisterLine>("iv").empty());
    EXPECT_TRUE(All<RegistrationAccountLine>("tt").empty());
    EXPECT_TRUE(Deadlines().empty());
    // Both counters are back at 0: the numbers drawn before the failure are undone along with the
    // records.
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 0);
    EXPECT_EQ(data->counter(QStringLiteral("dati")), 0);
    EXPECT_TRUE(ivLockFree());
}

TEST_F(SalesPosting, AFailedAccountLineAddIsReportedAtItsOwnPosition) {
    // Every key the next thousand values of "dati" give is taken in `tt`.
    {
        Table<RegistrationAccountLine> tt("tt");
        ASSERT_EQ(tt.open(), vmx::Ok);
        // The 1001 adds are grouped in one operation, so they are committed together.
        vmx::Operation op;
        RegistrationAccountLine other;
        for (int k = 1; k <= 1001; ++k) ASSERT_EQ(tt.put(SignedNumberText(qint64(k)), other, vmx::Add), vmx::Ok);
        ASSERT_EQ(op.commit(), vmx::Ok);
    }
    data->responder.answer(AnswerOk);
    const PostingResult r = post(Invoice());
    EXPECT_EQ(r.outcome, PostingResult::Failed);
    ASSERT_EQ(data->responder.messages().size(), 1u);
    const QString text = data->responder.messages()[0].text;
    // The failure message names the position with the same SignedNumberText formatting the keys
    // use.
    EXPECT_TRUE(text.endsWith(QStringLiteral("Posizione: ") + SignedNumberText(qint64(250)))) << text.toStdString();
    EXPECT_TRUE(All<SalesRegisterLine>("iv").empty());
    // The pre-filled lines all stay and nothing of the failed posting remains.
    EXPECT_EQ(All<RegistrationAccountLine>("tt").size(), 1001u);
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 0);
    EXPECT_TRUE(ivLockFree());
}

TEST_F(SalesPosting, KindsDifferInSignsFlagsAndAccountLines) {
    // A credit note of an earlier year's invoice: the register negated, the
    // account lines as typed, one deadline of the whole negative amount on
    // the document date while the parameter asks for it.
    G.param.rb.creditNoteDeadlines = 1;
    Entry note = Invoice("5");
    note.priorYearCreditNote = true;
    ASSERT_EQ(Post(note, CreditNoteKind()).outcome, PostingResult::Posted);
    // An invoice without account indication: no counter-account, the flag,
    // an account line without a name for the taxable row.
    Entry plain = Invoice("6", "BIANCHI SPA");
    // With no account on row 0, the account line for that row has no name.
    plain.rows[0].account.clear();
    ASSERT_EQ(Post(plain, SalesWithoutAccountKind()).outcome, PostingResult::Posted);

    const auto lines = All<SalesRegisterLine>("iv");
    ASSERT_EQ(lines.size(), 2u);
    const SalesRegisterLine& n = lines.at(QStringLiteral(" 2"));
    EXPECT_EQ(n.taxableAmount, -100);
    EXPECT_EQ(n.vatAmount, -22);
    EXPECT_EQ(n.priorYearCreditNote, QStringLiteral("1"));
    EXPECT_EQ(n.withoutAccountFlag, 0);
    EXPECT_EQ(n.counterAccountCode, QStringLiteral("00200"));
    const SalesRegisterLine& p = lines.at(QStringLiteral(" 4"));
    EXPECT_EQ(p.taxableAmount, 100);
    // The flag is a number field; the invoice without account indication sets it to 1.
    EXPECT_EQ(p.withoutAccountFlag, 1.0);
    EXPECT_TRUE(p.counterAccountCode.isEmpty());
    EXPECT_TRUE(p.priorYearCreditNote.isEmpty());

    const auto tt = All<RegistrationAccountLine>("tt");
    ASSERT_EQ(tt.size(), 2u);
    EXPECT_EQ(tt.at(QStringLiteral(" 1")).taxableText, QStringLiteral("100,00"));
    EXPECT_TRUE(tt.at(QStringLiteral(" 2")).accountName.isEmpty());
    EXPECT_EQ(tt.at(QStringLiteral(" 2")).registrationNumber, QStringLiteral("00000003"));

    const auto due = Deadlines();
    ASSERT_EQ(due.size(), 1u);
    // -122 is the negated 100 + 22 of the note. The BIANCHI invoice adds no deadline, as in the
    // zero-rate test.
    EXPECT_EQ(due.begin()->second.amount, -122);
    EXPECT_EQ(due.begin()->second.dueDate, QStringLiteral("20240310"));
    EXPECT_EQ(due.begin()->second.invoiceNumber, QStringLiteral("00005"));
}

// ---- revision ----

struct SalesRevision : SalesPosting {
    QString number;
    // Every revision test starts from invoice 12 posted as number 00000001, with 100 + 22 and 50
    // at rate 10 with VAT 5 (total 177), so "iv" stands at 3 and "dati" at 2.
    void SetUp() override {
        SalesPosting::SetUp();
        Entry e = Invoice();
        e.rows[1] = Row("ALTRI RICAVI", 50, "10", 5);
        e.total = 177;
        const PostingResult r = post(e);
        ASSERT_EQ(r.outcome, PostingResult::Posted);
        number = r.registrationNumber;
        // Last year's invoice 12 of the same customer, still with a deadline.
        DeadlineRecord old;
        old.invoiceNumber = QStringLiteral("00012");
        old.invoiceDate = QStringLiteral("20231110");
        old.partyCode = QStringLiteral("00100");
        old.amount = 500;
        old.dueDate = QStringLiteral("20240110");
        // The party-due key is the party code followed by the due date.
        old.partyDueKey = old.partyCode + old.dueDate;
        old.paymentKind = QStringLiteral("rd");
        Table<DeadlineRecord> sd("sd");
        sd.open();
        ASSERT_EQ(sd.put(QStringLiteral("00000900"), old, vmx::Add), vmx::Ok);
    }
    // Picks out the deadlines of the revised invoice by its date 20240310, which leaves out last
    // year's invoice 12.
    std::map<QString, DeadlineRecord> ofThisInvoice() {
        std::map<QString, DeadlineRecord> out;
        for (const auto& [k, d] : Deadlines())
            if (d.invoiceDate == QLatin1String("20240310")) out[k] = d;
        return out;
    }
    void payFirst() { pay(0); }
    // Marks the which-th deadline of this invoice as paid, counting in key order, by rewriting it
    // in place.
    void pay(int which) {
        Table<DeadlineRecord> sd("sd");
        sd.open();
        const auto mine = ofThisInvoice();
        ASSERT_GT(int(mine.size()), which);
        const auto it = std::next(mine.begin(), which);
        DeadlineRecord d = it->second;
        d.paymentDate = QStringLiteral("20240401");
        d.paymentMove = QStringLiteral("00000007");
        ASSERT_EQ(sd.put(it->first, d, vmx::Replace), vmx::Ok);
    }
};

TEST_F(SalesRevision, LoadReadsOnly) {
    const auto linesBefore = All<SalesRegisterLine>("iv");
    const auto dueBefore = Deadlines();
    Entry e;
    // A load only fills the entry; the checks below confirm that no record or counter changes.
    const LoadedRegistration l = LoadRegistration(number, e);
    ASSERT_TRUE(l.found);
    EXPECT_EQ(e.registrationDate, QStringLiteral("15/03/2024"));
    // The invoice number stored padded as "00012" comes back as typed, "12".
    EXPECT_EQ(e.documentNumber, QStringLiteral("12"));
    EXPECT_EQ(e.documentDate, QStringLiteral("10/03/2024"));
    EXPECT_EQ(e.partyName, QStringLiteral("ROSSI SRL"));
    EXPECT_EQ(e.rows[0].account, QStringLiteral("RICAVI VENDITE"));
    EXPECT_EQ(e.rows[1].taxable, 50);
    EXPECT_EQ(e.rows[1].vat, 5);
    EXPECT_TRUE(e.rows[2].isEmpty());
    EXPECT_DOUBLE_EQ(e.total, 177);
    // Closing the window after the load: everything is as it was.
    EXPECT_EQ(All<SalesRegisterLine>("iv").size(), linesBefore.size());
    EXPECT_EQ(Deadlines().size(), dueBefore.size());
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 3);
}

TEST_F(SalesRevision, RegistraWithoutChangesRewritesUnderANewNumber) {
    Entry e;
    LoadRegistration(number, e);
    const auto oldDue = ofThisInvoice();
    // Passing the old number together with AskPaid turns the posting into a revision of that
    // registration.
    const PostingResult r = sales::RegisterSalesInvoice(e, number, AskPaid);
    ASSERT_EQ(r.outcome, PostingResult::Posted) << r.refusal.message.toStdString();
    // The counter stood at 3, so the rewrite draws 4 for its number and new values for its lines.
    EXPECT_EQ(r.registrationNumber, QStringLiteral("00000004"));
    const auto lines = All<SalesRegisterLine>("iv");
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& [k, l] : lines) EXPECT_EQ(l.registrationNumber, QStringLiteral("00000004"));
    // 2 old account lines + 2 new ones: a revision does not remove account lines.
    EXPECT_EQ(All<RegistrationAccountLine>("tt").size(), 4u) << "the old account lines stay";
    const auto newDue = ofThisInvoice();
    ASSERT_EQ(newDue.size(), 2u);
    for (const auto& [k, d] : newDue) {
        // The regenerated deadlines have new keys and no payment.
        EXPECT_EQ(oldDue.count(k), 0u) << "regenerated";
        EXPECT_TRUE(d.paymentDate.isEmpty());
    }
    EXPECT_EQ(Deadlines().count(QStringLiteral("00000900")), 1u) << "last year's invoice 12 untouched";
    EXPECT_TRUE(ivLockFree());
}

TEST_F(SalesRevision, EliminaRemovesLinesAndThisInvoicesDeadlinesOnly) {
    // Removal draws nothing: both counters keep their values, and the account lines stay.
    ASSERT_EQ(RemoveRegistration(number).outcome, Removal::Removed);
    EXPECT_TRUE(All<SalesRegisterLine>("iv").empty());
    EXPECT_EQ(All<RegistrationAccountLine>("tt").size(), 2u);
    EXPECT_TRUE(ofThisInvoice().empty());
    EXPECT_EQ(Deadlines().count(QStringLiteral("00000900")), 1u);
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 3);
    EXPECT_EQ(data->counter(QStringLiteral("dati")), 2);
}

TEST_F(SalesRevision, APaidDeadlineAsksAndNoKeepsItAndWritesNoNewOnes) {
    payFirst();
    const auto before = ofThisInvoice();
    Entry e;
    LoadRegistration(number, e);
    // Answering No to the paid-deadline question keeps the posting but leaves this invoice's
    // deadlines exactly as they were.
    data->responder.answer(AnswerNo);
    const PostingResult r = sales::RegisterSalesInvoice(e, number, AskPaid);
    ASSERT_EQ(r.outcome, PostingResult::Posted);
    ASSERT_EQ(data->responder.messages().size(), 1u);
    EXPECT_EQ(data->responder.messages()[0].text, QString::fromUtf8(kPaidDeadlineQuestion));
    EXPECT_EQ(data->responder.messages()[0].buttons, 292);
    const auto after = ofThisInvoice();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [k, d] : before) {
        ASSERT_EQ(after.count(k), 1u);
        EXPECT_EQ(after.at(k).paymentDate, d.paymentDate);
        EXPECT_EQ(after.at(k).paymentMove, d.paymentMove);
    }
    // No deadline was written, so none is reported.
    EXPECT_TRUE(r.deadlineKeys.isEmpty());
}

TEST_F(SalesRevision, EliminaWithAPaidDeadlineAsksFirstAndNoRemovesNothing) {
    struct Case {
        const char* name;
        // With no answer queued, the removal gets a ConfirmPaid with no one to ask and must keep
        // the registration.
        std::optional<int> answer;  // none: no question can be put
        Removal::Outcome outcome;
    };
    const Case cases[] = {
        {"Yes", AnswerYes, Removal::Removed},
        {"No", AnswerNo, Removal::Kept},
        {"nobody to ask", std::nullopt, Removal::Kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the fixture's own setup. Each later case rebuilds the company year
        // so it starts unpaid and unrevised, and the last one is torn down by the framework.
        if (&c != &cases[0]) {  // a fresh company year for each answer
            TearDown();
            SetUp();
        }
        payFirst();
        const auto linesBefore = All<SalesRegisterLine>("iv");
        const auto dueBefore = Deadlines();
        if (c.answer) data->responder.answer(*c.answer);
        const Removal r = RemoveRegistration(number, RegisterKind::Sales, c.answer ? ConfirmPaid(AskPaid) : ConfirmPaid());
        EXPECT_EQ(r.outcome, c.outcome);
        const QStringList asked = data->responder.texts();
        // Only a removal that can ask puts the question, and it puts it once.
        EXPECT_EQ(asked, c.answer ? QStringList{QString::fromUtf8(kPaidDeadlineQuestion)} : QStringList{});
        if (c.outcome == Removal::Removed) {
            EXPECT_TRUE(All<SalesRegisterLine>("iv").empty());
            EXPECT_TRUE(ofThisInvoice().empty()) << "a deleted invoice leaves no debt behind";
            EXPECT_EQ(Deadlines().count(QStringLiteral("00000900")), 1u) << "last year's invoice 12 untouched";
        } else {
            const auto lines = All<SalesRegisterLine>("iv");
            ASSERT_EQ(lines.size(), linesBefore.size());
            // A kept registration has the same lines under the same numbers and the same payment
            // dates as before.
            for (const auto& [k, l] : lines) EXPECT_EQ(l.registrationNumber, linesBefore.at(k).registrationNumber);
            const auto due = Deadlines();
            ASSERT_EQ(due.size(), dueBefore.size());
            for (const auto& [k, d] : due) EXPECT_EQ(d.paymentDate, dueBefore.at(k).paymentDate);
        }
        EXPECT_TRUE(ivLockFree());
    }
}

TEST_F(SalesRevision, EliminaWithNothingPaidAsksNothing) {
    ASSERT_EQ(RemoveRegistration(number, RegisterKind::Sales, AskPaid).outcome, Removal::Removed);
    EXPECT_TRUE(data->responder.messages().empty());
    EXPECT_TRUE(ofThisInvoice().empty());
}

TEST_F(SalesRevision, NoToThePaidQuestionTellsHowFarTheKeptDeadlinesAreFromTheNewTotal) {
    payFirst();
    const auto before = ofThisInvoice();
    Entry e;
    LoadRegistration(number, e);
    // The new total is 1220 + 55 = 1275, and the kept deadlines still sum to the old 177, so the
    // difference is 1275 - 177 = 1098, shown as "1.098,00".
    e.rows[0] = Row("RICAVI VENDITE", 1000, "22", 220);  // 1.220 + 55 in the place of 122 + 55
    e.total = 1275;
    data->responder.answer(AnswerNo);
    // Two answers are queued: No for the question, then OK for the warning that follows.
    data->responder.answer(AnswerOk);
    const PostingResult r = sales::RegisterSalesInvoice(e, number, AskPaid);
    ASSERT_EQ(r.outcome, PostingResult::Posted) << r.refusal.message.toStdString();
    ASSERT_EQ(data->responder.messages().size(), 2u);
    const testsupport::RecordedMessage& told = data->responder.messages()[1];
    EXPECT_EQ(told.text, QStringLiteral("Le scadenze del documento non corrispondono più al totale: differenza 1.098,00"));
    EXPECT_EQ(told.title, QStringLiteral("ATTENZIONE"));
    // Told once the posting is over: nothing waits on the operator reading it.
    EXPECT_TRUE(ivLockFree());
    const auto after = ofThisInvoice();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [k, d] : before) EXPECT_EQ(after.at(k).paymentDate, d.paymentDate);
    EXPECT_EQ(All<SalesRegisterLine>("iv").begin()->second.taxableAmount, 1000);
}

// Invoice 13 exists under another number before the revision starts.
TEST_F(SalesRevision, ANumberTakenBetweenItsCheckAndThePostingChangesNothing) {
    // Another workstation registers invoice 13 after the revision's checks
    // passed: the posting itself (no checks of its own) meets it under the lock.
    Entry other = Invoice("13", "BIANCHI SPA");
    ASSERT_EQ(post(other).outcome, PostingResult::Posted);
    const auto linesBefore = All<SalesRegisterLine>("iv");
    const auto accountLinesBefore = All<RegistrationAccountLine>("tt");
    const auto dueBefore = Deadlines();
    const qint32 iv = data->counter(QStringLiteral("iv"));
    const qint32 dati = data->counter(QStringLiteral("dati"));
    Entry e;
    LoadRegistration(number, e);
    e.documentNumber = QStringLiteral("13");
    // ReplaceRegistration is called directly, so the duplicate is met only by the check under the
    // lock.
    const PostingResult r = ReplaceRegistration(number, e, SalesInvoiceKind(), AskPaid);
    ASSERT_EQ(r.outcome, PostingResult::Refused);
    EXPECT_EQ(r.refusal.message, QStringLiteral("Fattura già registrata"));
    EXPECT_EQ(r.refusal.field, Field::Number);
    const auto lines = All<SalesRegisterLine>("iv");
    ASSERT_EQ(lines.size(), linesBefore.size());
    for (const auto& [k, l] : lines) {
        EXPECT_EQ(l.registrationNumber, linesBefore.at(k).registrationNumber);
        EXPECT_EQ(l.invoiceNumber, linesBefore.at(k).invoiceNumber);
        EXPECT_EQ(l.taxableAmount, linesBefore.at(k).taxableAmount);
    }
    EXPECT_EQ(All<RegistrationAccountLine>("tt").size(), accountLinesBefore.size());
    const auto due = Deadlines();
    ASSERT_EQ(due.size(), dueBefore.size());
    for (const auto& [k, d] : due) {
        EXPECT_EQ(d.invoiceNumber, dueBefore.at(k).invoiceNumber);
        EXPECT_EQ(d.amount, dueBefore.at(k).amount);
    }
    EXPECT_EQ(ofThisInvoice().size(), 2u) << "the revised invoice keeps its deadlines";
    // Neither counter moved: the refusal comes before any number is drawn.
    EXPECT_EQ(data->counter(QStringLiteral("iv")), iv);
    EXPECT_EQ(data->counter(QStringLiteral("dati")), dati);
    EXPECT_TRUE(ivLockFree());
}

TEST_F(SalesRevision, ADeadlinePaidWhileTheQuestionIsOpenRefusesTheRevision) {
    payFirst();
    Entry e;
    LoadRegistration(number, e);
    const auto linesBefore = All<SalesRegisterLine>("iv");
    const auto dueBefore = ofThisInvoice();
    // While the question is open, the hook pays the second deadline too, so what the operator
    // agreed to no longer matches the archive.
    data->responder.onMessage = [this](const testsupport::RecordedMessage&) { pay(1); };
    data->responder.answer(AnswerYes);
    const PostingResult r = sales::RegisterSalesInvoice(e, number, AskPaid);
    ASSERT_EQ(r.outcome, PostingResult::Refused);
    EXPECT_EQ(r.refusal.message, QString::fromUtf8(kPaidDeadlinesChanged));
    EXPECT_EQ(r.refusal.title, QStringLiteral("ATTENZIONE"));
    const auto lines = All<SalesRegisterLine>("iv");
    ASSERT_EQ(lines.size(), linesBefore.size());
    // Every line keeps the revised registration's own number.
    for (const auto& [k, l] : lines) EXPECT_EQ(l.registrationNumber, number);
    const auto due = ofThisInvoice();
    ASSERT_EQ(due.size(), dueBefore.size());
    for (const auto& [k, d] : due) {
        EXPECT_EQ(dueBefore.count(k), 1u);
        EXPECT_EQ(d.paymentDate, QStringLiteral("20240401")) << "both payments kept";
    }
    // The counter is still 3, so nothing was drawn.
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 3);
    EXPECT_TRUE(ivLockFree());
}

TEST_F(SalesRevision, APaidDeadlineAnsweredYesIsRegenerated) {
    payFirst();
    Entry e;
    LoadRegistration(number, e);
    data->responder.answer(AnswerYes);
    // Answering Yes lets the paid deadline be removed and regenerated.
    ASSERT_EQ(sales::RegisterSalesInvoice(e, number, AskPaid).outcome, PostingResult::Posted);
    const auto after = ofThisInvoice();
    ASSERT_EQ(after.size(), 2u);
    for (const auto& [k, d] : after) EXPECT_TRUE(d.paymentDate.isEmpty());
}

TEST_F(SalesRevision, ItsOwnNumberPassesAnotherRegistrationsIsRefused) {
    Entry other = Invoice("13");
    ASSERT_EQ(post(other).outcome, PostingResult::Posted);
    Entry e;
    LoadRegistration(number, e);
    e.documentNumber = QStringLiteral("13");
    // The revision's own invoice number passes the check, as the rewrite test shows, but 13
    // belongs to another registration.
    const PostingResult r = sales::RegisterSalesInvoice(e, number, AskPaid);
    ASSERT_EQ(r.outcome, PostingResult::Refused);
    EXPECT_EQ(r.refusal.message, QStringLiteral("Fattura già registrata"));
    // This refusal comes from the revision's checks and has the title "Errore", while the one
    // found under the lock has an empty title.
    EXPECT_EQ(r.refusal.title, QStringLiteral("Errore"));
    // The 2 lines of the revised invoice plus the 1 of invoice 13 remain.
    EXPECT_EQ(All<SalesRegisterLine>("iv").size(), 3u) << "nothing removed by a refused revision";
}

}  // namespace
