// The reversal of a stored document's postings: what each type took back
// (movements, committed and ordered quantities per article code, register
// lines, deadlines), only what is the document's own, the checks that
// refuse before any write, the paid-deadline question, and the revision's
// re-registration in one operation with number and key kept.

#include "documents/revision/ReversalEngine.h"

#include "registrations/common/Posting.h"
#include "shared/Counters.h"
#include "shared/Messages.h"
#include "tests/documents/revision/RevisionKit.h"
#include "warehouse/StockPosting.h"

#include <gtest/gtest.h>

using namespace documents;
using namespace revisionkit;
using stockkit::Article;
using stockkit::StockMovements;

namespace {

// Each case writes a number into every slot listed in its chain and asks PlanReversal for both
// purposes, so the plan depends on the slot, on which earlier slots the chain holds, and on
// invoiceKind. For example, slot 4 alone reopens nothing, but the chains {2, 4} and {3, 4} set
// reopensCommitted. Slot 6 moves stock for kind 1, but for chain {4, 6} or kind 2 it takes back
// only the invoice register effect.
TEST(ReversalPlans, WhatEachSlotTakesBack) {
    // The four trailing ints are the expected article read and write codes for a revision and for
    // a cancellation. Only the slot 9 case has different cancellation codes and tellsMissing
    // false.
    struct Case {
        int slot;
        std::initializer_list<int> chain;
        qint16 invoiceKind;
        StockEffect stock;
        const char* movement;
        bool reopensCommitted;
        bool reopensOrdered;
        RegisterEffect vat;
        bool tellsMissing;
        int revisionRead, revisionWrite, cancelRead, cancelWrite;
    };
    const Case cases[] = {
        {1, {1}, 0, StockEffect::None, "", false, false, RegisterEffect::None, true, 2600, 2601, 1478, 1479},
        {2, {2}, 0, StockEffect::Committed, "", false, false, RegisterEffect::None, true, 2576, 2577, 1478, 1479},
        {4, {4}, 0, StockEffect::Movement, "sc", false, false, RegisterEffect::None, true, 2600, 2601, 1478, 1479},
        {4, {2, 4}, 0, StockEffect::Movement, "sc", true, false, RegisterEffect::None, true, 2600, 2601, 1478, 1479},
        {4, {3, 4}, 0, StockEffect::Movement, "sc", true, false, RegisterEffect::None, true, 2600, 2601, 1478, 1479},
        {7, {7}, 0, StockEffect::Movement, "rf", false, false, RegisterEffect::None, true, 2580, 2581, 1478, 1479},
        {6, {6}, 1, StockEffect::Movement, "sc", false, false, RegisterEffect::Invoice, true, 2600, 2601, 1478, 1479},
        {6, {2, 6}, 1, StockEffect::Movement, "sc", true, false, RegisterEffect::Invoice, true, 2600, 2601, 1478, 1479},
        {6, {4, 6}, 0, StockEffect::None, "", false, false, RegisterEffect::Invoice, true, 2600, 2601, 1478, 1479},
        {6, {6}, 2, StockEffect::None, "", false, false, RegisterEffect::Invoice, true, 2600, 2601, 1478, 1479},
        {9, {9}, 0, StockEffect::Movement, "rc", false, false, RegisterEffect::CreditNote, false, 2586, 2587, 1492, 1491},
        {10, {10}, 0, StockEffect::Ordered, "", false, false, RegisterEffect::None, true, 2582, 2583, 1478, 1479},
        {11, {11}, 0, StockEffect::Movement, "ca", false, false, RegisterEffect::None, true, 2584, 2585, 1478, 1479},
        {11, {10, 11}, 0, StockEffect::Movement, "ca", false, true, RegisterEffect::None, true, 2584, 2585, 1478, 1479},
        {12, {12}, 0, StockEffect::Movement, "sc", false, false, RegisterEffect::None, true, 2600, 2601, 1478, 1479},
    };
    for (const Case& c : cases) {
        DocumentRecord d;
        // The same number goes into each slot of the chain, so the record looks like a chain that
        // passed through those slots in order.
        for (int s : c.chain) d.slotNumber[std::size_t(s)] = QStringLiteral("00001");
        d.invoiceKind = c.invoiceKind;
        // Both purposes run against the same record and must agree on every field except the two
        // article codes checked at the end.
        for (ReversalPurpose purpose : {ReversalPurpose::Revision, ReversalPurpose::Cancellation}) {
            const bool cancel = purpose == ReversalPurpose::Cancellation;
            // The label carries the slot, the kind and 0 or 1 for cancellation, so a failure names
            // the exact case and purpose.
            SCOPED_TRACE(QStringLiteral("slot %1 kind %2 %3").arg(c.slot).arg(c.invoiceKind).arg(cancel).toStdString());
            const ReversalPlan p = PlanReversal(purpose, c.slot, d);
            EXPECT_EQ(p.slot, c.slot);
            EXPECT_EQ(p.stock, c.stock);
            // An empty movement string in the table stands for a plan that names no movement type.
            EXPECT_EQ(p.movementType, QString::fromLatin1(c.movement));
            EXPECT_EQ(p.reopensCommitted, c.reopensCommitted);
            EXPECT_EQ(p.reopensOrdered, c.reopensOrdered);
            EXPECT_EQ(p.vat, c.vat);
            EXPECT_EQ(p.tellsMissingMovement, c.tellsMissing);
            EXPECT_EQ(p.at.articleRead, cancel ? c.cancelRead : c.revisionRead);
            EXPECT_EQ(p.at.articleWrite, cancel ? c.cancelWrite : c.revisionWrite);
        }
    }
}

// Index 100 is still inside the window. Any non-empty code from 101 on makes the check true, even
// a note row. Clearing 101 and filling 400 shows that a row far past the window is found as well.
TEST(ReversalPlans, RowsPastTheRevisionWindow) {
    DocumentRecord d;
    d.rowCode[100] = QStringLiteral("A1");
    EXPECT_FALSE(HasRowsPastRevisionWindow(d));
    d.rowCode[101] = QStringLiteral("*");
    EXPECT_TRUE(HasRowsPastRevisionWindow(d)) << "a note row past 100 would be lost too";
    d.rowCode[101].clear();
    d.rowCode[400] = QStringLiteral("B2");
    EXPECT_TRUE(HasRowsPastRevisionWindow(d));
}

// For every document type, the re-registration plan must post exactly what issuing would: the same
// stock effect, movement, VAT, kind and party rule. It differs only in being flagged as a
// re-registration, never a follow-up, and in letting the caller choose whether deadlines are
// written. The article and record write codes are the same for every type.
TEST(ReversalPlans, TheReRegistrationPostsAsTheIssueWithNumberAndKeyKept) {
    for (const DocumentType& t : DocumentTypes()) {
        SCOPED_TRACE(t.caption.toStdString());
        const PostingPlan issue = IssuePlan(t);
        for (bool deadlines : {true, false}) {
            const PostingPlan p = ReRegistrationPlan(t, deadlines);
            EXPECT_EQ(p.type, &t);
            EXPECT_EQ(p.stock, issue.stock);
            EXPECT_EQ(p.movementType, issue.movementType);
            EXPECT_EQ(p.netOfVat, issue.netOfVat);
            EXPECT_EQ(p.vat, issue.vat);
            EXPECT_EQ(p.invoiceKind, issue.invoiceKind);
            EXPECT_EQ(p.partyRequired, issue.partyRequired);
            EXPECT_TRUE(p.reRegistration);
            EXPECT_FALSE(p.followUp);
            EXPECT_EQ(p.writesDeadlines, deadlines);
            EXPECT_EQ(p.at.articleWrite, 2504);
            EXPECT_EQ(p.at.recordWrite, 2599);
        }
        // The issue plan itself is never a re-registration and always writes deadlines, so the
        // caller's false above is the only way to skip them.
        EXPECT_FALSE(issue.reRegistration);
        EXPECT_TRUE(issue.writesDeadlines);
    }
}

// Each test gets company data with credit-note deadlines switched on. With that setting, the
// per-type table expects a credit note's reversal to delete one deadline.
class ReversalTest : public ::testing::Test {
protected:
    void SetUp() override {
        PutCompanyData();
        G.param.rb.creditNoteDeadlines = true;
    }
    // Two rows of A1 (settled as one code), a note and one of B2.
    static DocumentRecord Rows() {
        // Rows 1 and 4 are article A1, row 2 is a note and row 3 is B2. So movement-carrying types
        // post three movements, and committed or ordered quantities change for two article codes.
        return Document({{"A1", 2, 100, "22"}, {"*", 0, 0, "", "Nota"}, {"B2", 1, 50, "10"}, {"A1", 1, 30, "22"}},
                        130, 50);
    }
    // The test data holds the responder, which records shown messages and hands out queued
    // answers, and the platform, which counts beeps.
    testsupport::TestData data;
};

// For each purpose and each kind, the test issues the common rows under a fresh number, then takes
// the document back. Postings must return to exactly what they were before the issue, and the
// outcome counts must match the table.
TEST_F(ReversalTest, EachTypeIssuedAndTakenBackLeavesNoPosting) {
    struct Case {
        DocumentKind kind;
        const char* party;
        int movements;
        int articles;  // committed or ordered changes: one per article code
        int lines;
        int deadlines;
    };
    const Case cases[] = {
        {DocumentKind::Offer, "Rossi Mario", 0, 0, 0, 0},
        {DocumentKind::OrderConfirmation, "Rossi Mario", 0, 2, 0, 0},
        {DocumentKind::Ddt, "Rossi Mario", 3, 0, 0, 0},
        {DocumentKind::ReturnNote, "Fornitore Srl", 3, 0, 0, 0},
        {DocumentKind::Invoice, "Rossi Mario", 3, 0, 2, 2},
        {DocumentKind::CreditNote, "Rossi Mario", 3, 0, 2, 1},
        {DocumentKind::SupplierOrder, "Fornitore Srl", 0, 2, 0, 0},
        {DocumentKind::GoodsReceived, "Fornitore Srl", 3, 0, 0, 0},
        {DocumentKind::InternalUnload, "", 3, 0, 0, 0},
    };
    // The number keeps rising across both purpose passes, so each of the eighteen issued documents
    // has its own number.
    qint32 number = 0;
    for (ReversalPurpose purpose : {ReversalPurpose::Cancellation, ReversalPurpose::Revision}) {
        for (const Case& c : cases) {
            const DocumentType& type = TypeOf(c.kind);
            SCOPED_TRACE(type.caption.toStdString() + (purpose == ReversalPurpose::Revision ? " revision" : ""));
            const QStringList before = Postings();
            const PostingOutcome issued = IssueAs(c.kind, ++number, c.party, Rows());
            ASSERT_EQ(issued.result, PostingOutcome::Posted);
            // An offer posts nothing, so only the other kinds must have changed postings after
            // issuing.
            if (c.kind != DocumentKind::Offer) {
                EXPECT_NE(Postings(), before);
            }
            // The chain archive is captured after issuing, to prove that Reverse leaves the stored
            // chain record untouched.
            const QString record = ArchiveText<DocumentRecord>("xx");

            // The refusal message is streamed on failure, so a refused reversal shows why it
            // stopped.
            const ReversalOutcome out = Reverse(RequestFor(purpose, type.slot, issued.key));
            ASSERT_EQ(out.result, ReversalOutcome::Reversed) << out.refusal.message.toStdString();
            EXPECT_EQ(Postings(), before);
            EXPECT_EQ(out.movementsCancelled, c.movements);
            EXPECT_EQ(out.articlesChanged, c.articles);
            EXPECT_EQ(out.registerLinesDeleted, c.lines);
            EXPECT_EQ(out.deadlinesDeleted, c.deadlines);
            EXPECT_TRUE(out.missingMovements.isEmpty());
            EXPECT_FALSE(out.deadlinesKept);
            EXPECT_EQ(ArchiveText<DocumentRecord>("xx"), record) << "the chain record is the caller's to write";
            // The returned record still holds the issued number in the type's slot, in the
            // five-digit form the slots use, since Reverse only reports it.
            EXPECT_EQ(out.stored.slotNumber[std::size_t(type.slot)], FiveDigits(number));
        }
    }
    // Neither issuing nor reversing may show a message in any of the cases.
    EXPECT_TRUE(data.responder.messages().empty());
}

// An order is issued and a follow-up of it is posted into the same chain, which moves stock and
// settles the order's quantities. Cancelling the follow-up's slot on the order's key must leave
// postings exactly as they were with only the order issued. Register lines are deleted only for
// the accompanying invoice.
TEST_F(ReversalTest, AFollowUpGivesItsOrderItsQuantityBack) {
    struct Case {
        DocumentKind source;
        const char* party;
        FollowUp target;
        int slot;
        int movements;
        int articles;
        int lines;
    };
    const Case cases[] = {
        {DocumentKind::OrderConfirmation, "Rossi Mario", FollowUp::Ddt, 4, 3, 2, 0},
        {DocumentKind::OrderConfirmation, "Rossi Mario", FollowUp::AccompanyingInvoice, 6, 3, 2, 2},
        {DocumentKind::SupplierOrder, "Fornitore Srl", FollowUp::GoodsReceived, 11, 3, 2, 0},
    };
    qint32 number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const PostingOutcome order = IssueAs(c.source, ++number, c.party, Rows());
        const QStringList ordered = Postings();
        const QString articlesOrdered = ArticleTotals();
        // The follow-up is posted on the order's key, so it lives in the same chain record, which
        // is why the cancellation below uses order.key with the follow-up's slot.
        ASSERT_EQ(FollowAs(c.target, order.key, ++number).result, PostingOutcome::Posted);
        // The follow-up must change the article totals; otherwise the restoration check below
        // would prove nothing.
        EXPECT_NE(ArticleTotals(), articlesOrdered);

        const ReversalOutcome out = Reverse(RequestFor(ReversalPurpose::Cancellation, c.slot, order.key));
        ASSERT_EQ(out.result, ReversalOutcome::Reversed);
        EXPECT_EQ(Postings(), ordered) << "the order is open again as it was";
        EXPECT_EQ(out.movementsCancelled, c.movements);
        EXPECT_EQ(out.articlesChanged, c.articles);
        EXPECT_EQ(out.registerLinesDeleted, c.lines);
    }
}

// A deferred invoice after a DDT moves no stock of its own, matching the plan case where the chain
// {4, 6} gives no stock effect. Cancelling slot 6 therefore deletes two lines and two deadlines
// and leaves the DDT's movements in place.
TEST_F(ReversalTest, ADeferredInvoiceTakesBackItsLinesAndDeadlinesButNoStock) {
    const PostingOutcome ddt = IssueAs(DocumentKind::Ddt, 5, "Rossi Mario", Rows());
    const QStringList delivered = Postings();
    ASSERT_EQ(FollowAs(FollowUp::DeferredInvoice, ddt.key, 9).result, PostingOutcome::Posted);
    const ReversalOutcome out = Reverse(RequestFor(ReversalPurpose::Cancellation, 6, ddt.key));
    ASSERT_EQ(out.result, ReversalOutcome::Reversed);
    EXPECT_EQ(Postings(), delivered);
    EXPECT_EQ(out.movementsCancelled, 0);
    EXPECT_EQ(out.registerLinesDeleted, 2);
    EXPECT_EQ(out.deadlinesDeleted, 2);
}

TEST_F(ReversalTest, OnlyTheDocumentsOwnLinesAndDeadlinesGo) {
    const PostingOutcome inv = IssueAs(DocumentKind::Invoice, 7, "Rossi Mario", Rows());
    const DocumentRecord stored = Documents().at(inv.key);
    // Lines of the same registration number that are not the invoice's, and
    // the same party's deadlines of another invoice 7 (another date) and of
    // invoice 8.
    auto line = [&](const char* key, const char* party, const char* number) {
        SalesRegisterLine l;
        l.registrationNumber = stored.vatRegistrationNumber;
        l.partyCode = QString::fromLatin1(party);
        l.invoiceNumber = QString::fromLatin1(number);
        l.taxableAmount = 1;
        stockkit::Put("iv", QString::fromLatin1(key), l);
    };
    // The first decoy has the invoice's number but another party; the second has the invoice's
    // party but number 00008.
    line(" 9001", "00102", "00007");
    line(" 9002", "00101", "00008");
    auto deadline = [&](const char* key, const char* number, const char* date) {
        DeadlineRecord d;
        d.partyCode = QStringLiteral("00101");
        d.invoiceNumber = QString::fromLatin1(number);
        d.invoiceDate = QString::fromLatin1(date);
        d.amount = 5;
        stockkit::Put("sd", QString::fromLatin1(key), d);
    };
    // Both decoy deadlines belong to the invoice's party. The first has the same invoice number
    // with another year's date; the second has another number.
    deadline("90000001", "00007", "20230315");
    deadline("90000002", "00008", "20240315");
    // The counts are taken after the decoys are stored, so exactly two fewer of each must remain
    // afterwards, and the decoy keys must still be present.
    const auto linesBefore = RegisterLines().size();
    const auto deadlinesBefore = Deadlines().size();

    const ReversalOutcome out = Reverse(RequestFor(ReversalPurpose::Cancellation, 6, inv.key));
    ASSERT_EQ(out.result, ReversalOutcome::Reversed);
    EXPECT_EQ(out.registerLinesDeleted, 2);
    EXPECT_EQ(out.deadlinesDeleted, 2);
    const auto lines = RegisterLines();
    EXPECT_EQ(lines.size(), linesBefore - 2);
    EXPECT_TRUE(lines.count(QStringLiteral(" 9001")));
    EXPECT_TRUE(lines.count(QStringLiteral(" 9002")));
    const auto deadlines = Deadlines();
    EXPECT_EQ(deadlines.size(), deadlinesBefore - 2);
    EXPECT_TRUE(deadlines.count(QStringLiteral("90000001")));
    EXPECT_TRUE(deadlines.count(QStringLiteral("90000002")));
}

// Marks the first deadline of the party paid.
void PayOneDeadline() {
    // The first entry of the copied deadline map is the one paid. A failing ASSERT here ends only
    // this helper, not the calling test.
    auto all = Deadlines();
    ASSERT_FALSE(all.empty());
    auto& [key, d] = *all.begin();
    // The binding refers into the local copy, so the payment date reaches the archive only through
    // the Put that follows.
    d.paymentDate = QStringLiteral("20240401");
    stockkit::Put("sd", key, d);
}

// The invoice has two deadlines, one of them paid. CheckDocumentDeadlines reports how many there
// are and how many are paid. AskPaidDeadlines asks the user through the responder. ReverseDocument
// then must refuse, keep or delete deadlines according to the answer and the paid count the user
// was asked about.
TEST_F(ReversalTest, APaidDeadlineIsAskedAboutBeforehand) {
    const PostingOutcome inv = IssueAs(DocumentKind::Invoice, 7, "Rossi Mario", Rows());
    PayOneDeadline();
    const DocumentRecord stored = Documents().at(inv.key);
    const DeadlineCheck check = CheckDocumentDeadlines(6, stored);
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.count, 2);
    EXPECT_EQ(check.paid, 1);
    // The same record checked for slot 4 counts no deadlines.
    EXPECT_EQ(CheckDocumentDeadlines(4, stored).count, 0) << "a DDT has no deadlines";

    // The question through the message seam.
    data.responder.answer(AnswerNo);
    data.responder.answer(AnswerYes);
    // Queued answers are consumed in the order they were queued, so the first question gets No and
    // the second Yes. A check with nothing paid returns NotAsked without showing a message, so
    // only two messages are recorded.
    EXPECT_EQ(AskPaidDeadlines(check), PaidAnswer::No);
    EXPECT_EQ(AskPaidDeadlines(check), PaidAnswer::Yes);
    EXPECT_EQ(AskPaidDeadlines(DeadlineCheck{}), PaidAnswer::NotAsked);
    ASSERT_EQ(data.responder.messages().size(), 2u);
    // The question is shown with Yes/No buttons defaulting to No, under the ATTENZIONE title.
    EXPECT_EQ(data.responder.messages()[0].text, QString::fromUtf8(registrations::kPaidDeadlineQuestion));
    EXPECT_EQ(data.responder.messages()[0].buttons, MsgYesNoDefaultNo);
    EXPECT_EQ(data.responder.messages()[0].title, QStringLiteral("ATTENZIONE"));

    // paidSeen is the paid count the user was asked about; the current count is 1. A NotAsked
    // answer or a stale count of 0 is refused as changed meanwhile. A cancellation answered No is
    // refused, while a revision answered No goes ahead and keeps both deadlines.
    const struct {
        ReversalPurpose purpose;
        PaidAnswer answer;
        int paidSeen;
        ReversalOutcome::Result result;
        std::size_t deadlinesLeft;
        bool kept;
    } cases[] = {
        // Not asked, or asked about another count: paid meanwhile.
        {ReversalPurpose::Revision, PaidAnswer::NotAsked, 0, ReversalOutcome::Refused, 2, false},
        {ReversalPurpose::Revision, PaidAnswer::Yes, 0, ReversalOutcome::Refused, 2, false},
        {ReversalPurpose::Cancellation, PaidAnswer::No, 1, ReversalOutcome::Refused, 2, false},
        // A revision answered No keeps them; Yes deletes them.
        {ReversalPurpose::Revision, PaidAnswer::No, 1, ReversalOutcome::Reversed, 2, true},
        {ReversalPurpose::Revision, PaidAnswer::Yes, 1, ReversalOutcome::Reversed, 0, false},
        {ReversalPurpose::Cancellation, PaidAnswer::Yes, 1, ReversalOutcome::Reversed, 0, false},
    };
    for (const auto& c : cases) {
        // The trace label combines the answer and paidSeen into one number to identify the case.
        SCOPED_TRACE(int(c.answer) * 10 + c.paidSeen);
        const QStringList before = Postings();
        ReversalOutcome out;
        {
            // ReverseDocument runs inside the test's own operation, so the assertions within the
            // block see its writes before the operation ends without a commit.
            vmx::Operation op;
            ReversalRequest r = RequestFor(c.purpose, 6, inv.key);
            r.paid = c.answer;
            r.paidSeen = c.paidSeen;
            // The request carries the answer and the count the user saw, as the caller would set
            // them after asking.
            out = ReverseDocument(r);
            EXPECT_EQ(out.result, c.result);
            EXPECT_EQ(Deadlines().size(), c.deadlinesLeft);
            EXPECT_EQ(out.deadlinesKept, c.kept);
            if (out.result == ReversalOutcome::Refused) {
                EXPECT_EQ(out.refusal.message, QString::fromUtf8(registrations::kPaidDeadlinesChanged));
                EXPECT_EQ(Postings(), before) << "refused before any write";
            } else {
                // Every reversal that goes ahead deletes the register lines and cancels all three
                // movements, whether or not the deadlines are kept.
                EXPECT_TRUE(RegisterLines().empty());
                EXPECT_EQ(out.movementsCancelled, 3);
            }
        }  // never committed: the next case starts again from the invoice
        // Back outside the block, postings match the starting state even for the cases that
        // reversed.
        EXPECT_EQ(Postings(), before);
    }
}

// Each check must refuse with postings unchanged: a record edited or gone since it was loaded, a
// slot the chain does not hold, an article deleted since issuing, and a revision of a record with
// rows past 100.
TEST_F(ReversalTest, ChecksRefuseBeforeAnyWrite) {
    const PostingOutcome ddt = IssueAs(DocumentKind::Ddt, 5, "Rossi Mario", Rows());
    const PostingOutcome offer = IssueAs(DocumentKind::Offer, 6, "Rossi Mario", Rows());
    const QStringList before = Postings();

    // A record changed or gone between load and confirmation.
    {
        // RequestFor captures the loaded record. Storing an edited copy afterwards makes the
        // stored record differ, and a change to the note line alone is enough to refuse.
        ReversalRequest r = RequestFor(ReversalPurpose::Revision, 4, ddt.key);
        DocumentRecord changed = r.loaded;
        changed.noteLine = QStringLiteral("cambiata altrove");
        stockkit::Put("xx", ddt.key, changed);
        const ReversalOutcome out = Reverse(r);
        EXPECT_EQ(out.result, ReversalOutcome::Refused);
        EXPECT_EQ(out.refusal.message, QString::fromUtf8(kDocumentChangedMeanwhile));
        EXPECT_EQ(out.refusal.title, QStringLiteral("Errore"));
        // The original record is restored before the next checks. A key with no record is refused
        // too.
        stockkit::Put("xx", ddt.key, r.loaded);
        r.key = QStringLiteral("00000099");
        EXPECT_EQ(Reverse(r).result, ReversalOutcome::Refused);
        // A DDT chain has no number in slot 6, so asking for that slot is refused.
        ReversalRequest wrongSlot = RequestFor(ReversalPurpose::Revision, 6, ddt.key);
        EXPECT_EQ(Reverse(wrongSlot).result, ReversalOutcome::Refused) << "no invoice in that chain";
    }
    // An article deleted since the document was issued.
    {
        // B2 is removed from the article archive and flushed. Both purposes must then refuse with
        // a message naming the code, and postings must stay as they were without B2.
        Table<ArticleRecord> ma("ma");
        ASSERT_EQ(ma.open(), vmx::Ok);
        const ArticleRecord b2 = Article(QStringLiteral("B2"));
        ASSERT_EQ(ma.remove(QStringLiteral("B2")), vmx::Ok);
        ASSERT_EQ(ma.flush(), vmx::Ok);
        const QStringList withoutB2 = Postings();
        for (ReversalPurpose purpose : {ReversalPurpose::Revision, ReversalPurpose::Cancellation}) {
            const ReversalOutcome out = Reverse(RequestFor(purpose, 4, ddt.key));
            EXPECT_EQ(out.result, ReversalOutcome::Refused);
            EXPECT_EQ(out.refusal.message, QStringLiteral("Non è stato trovato l'articolo B2"));
            EXPECT_EQ(Postings(), withoutB2);
        }
        // The offer's cancellation still succeeds because an offer touches no article. Since
        // Reverse does not write the chain record, the offer's record stays stored and is reloaded
        // in the next block.
        EXPECT_EQ(Reverse(RequestFor(ReversalPurpose::Cancellation, 1, offer.key)).result, ReversalOutcome::Reversed)
            << "an offer touches no article";
        // B2 is put back with Add and flushed, so the comparison with the starting postings holds
        // again.
        ASSERT_EQ(ma.put(QStringLiteral("B2"), b2, vmx::Add), vmx::Ok);
        ASSERT_EQ(ma.flush(), vmx::Ok);
    }
    EXPECT_EQ(Postings(), before);
    // Rows past the revision window's 100: the revision refuses, the cancellation takes them.
    {
        // A note row at index 101 is enough for the revision to refuse with its own message. The
        // cancellation of the same record still goes ahead.
        DocumentRecord long101 = Documents().at(offer.key);
        long101.rowCode[101] = QStringLiteral("*");
        long101.rowDescription[101] = QStringLiteral("riga 101");
        stockkit::Put("xx", offer.key, long101);
        const ReversalOutcome out = Reverse(RequestFor(ReversalPurpose::Revision, 1, offer.key));
        EXPECT_EQ(out.result, ReversalOutcome::Refused);
        EXPECT_EQ(out.refusal.message, QStringLiteral("Non è possibile revisionare il documento selezionato"));
        EXPECT_EQ(Reverse(RequestFor(ReversalPurpose::Cancellation, 1, offer.key)).result, ReversalOutcome::Reversed);
    }
    EXPECT_TRUE(data.responder.messages().empty()) << "refusals are answered, not shown";
}

// The first movement of each document is cancelled directly, then both documents are cancelled.
// The DDT reports row 1 as missing and cancels its other two movements. The credit note reports
// nothing missing but still cancels its two remaining movements and deletes its lines.
TEST_F(ReversalTest, AMissingMovementIsToldPerRowExceptForACreditNote) {
    const PostingOutcome ddt = IssueAs(DocumentKind::Ddt, 5, "Rossi Mario", Rows());
    const PostingOutcome credit = IssueAs(DocumentKind::CreditNote, 3, "Rossi Mario", Rows());
    // The movements of the DDT's row 1 and of the credit note's row 1 gone.
    for (const QString& key : {ddt.movementKeys.value(0), credit.movementKeys.value(0)})
        ASSERT_EQ(warehouse::CancelStockMovement(key, {}), vmx::Ok);

    const ReversalOutcome d = Reverse(RequestFor(ReversalPurpose::Cancellation, 4, ddt.key));
    ASSERT_EQ(d.result, ReversalOutcome::Reversed);
    // Missing rows are reported by the row number the record uses, starting at 1.
    EXPECT_EQ(d.missingMovements, QList<int>{1});
    EXPECT_EQ(d.movementsCancelled, 2);
    const ReversalOutcome c = Reverse(RequestFor(ReversalPurpose::Cancellation, 9, credit.key));
    ASSERT_EQ(c.result, ReversalOutcome::Reversed);
    EXPECT_TRUE(c.missingMovements.isEmpty());
    EXPECT_EQ(c.movementsCancelled, 2);
    EXPECT_EQ(c.registerLinesDeleted, 2) << "its lines still go";
    // No movement remains and A1's unloaded quantity is back to 0, so both reversals cancelled
    // every movement that was still there.
    EXPECT_TRUE(StockMovements().empty());
    EXPECT_EQ(Article(QStringLiteral("A1")).unloadedQuantity, 0);

    // Only one Ok is queued because only the DDT's report shows a message; the credit note's empty
    // list shows nothing.
    data.responder.answer(AnswerOk);
    const int beeps = data.platform.beeps;
    TellMissingMovements(d);
    TellMissingMovements(c);
    ASSERT_EQ(data.responder.messages().size(), 1u);
    EXPECT_EQ(data.responder.messages()[0].text, QStringLiteral("Non è stato trovato il movimento di magazzino corrispondente"));
    EXPECT_EQ(data.responder.messages()[0].buttons, MsgExclamation);
    EXPECT_EQ(data.responder.messages()[0].title, QStringLiteral("Errore"));
    // The platform's beep counter must grow while the message is shown.
    EXPECT_GT(data.platform.beeps, beeps) << "told after a beep";
}

TEST_F(ReversalTest, FourHundredRowsAreAllTakenBack) {
    // A stored DDT of 400 rows (only a chain written by an older version has
    // more than a window's 100), each with its movement.
    DocumentRecord d;
    // The record is built by hand rather than issued, with only slot 4, its date and the party
    // set.
    d.slotNumber[4] = QStringLiteral("00042");
    d.slotDate[4] = QStringLiteral("20240315");
    d.partyCode = QStringLiteral("00101");
    {
        // All 400 movements are posted in one committed operation. Each call stores the new
        // movement's key in the row's movement key, so the reversal can find it.
        vmx::Operation op;
        for (int r = 1; r <= 400; ++r) {
            const std::size_t i = std::size_t(r);
            // Odd rows are A1 and even rows B2, so each code gets 200 rows of quantity 1, which is
            // the 200 unloaded checked below.
            d.rowCode[i] = r % 2 ? QStringLiteral("A1") : QStringLiteral("B2");
            d.rowQuantity[i] = 1;
            d.rowAmount[i] = 10;
            StockMovementRecord m = stockkit::Movement("sc", d.rowCode[i], 1, 10);
            ASSERT_EQ(warehouse::PostStockMovement(G.pr.handle, m, {}, d.rowMovementKey[i]), vmx::Ok);
        }
        ASSERT_EQ(op.commit(), vmx::Ok);
    }
    // The chain is stored only after the movements are committed, under a key that no issued
    // document uses.
    stockkit::Put("xx", QStringLiteral("00000050"), d);
    EXPECT_EQ(Article(QStringLiteral("A1")).unloadedQuantity, 200);

    // With rows past 100, the revision is refused, while the cancellation takes back all 400
    // movements.
    EXPECT_EQ(Reverse(RequestFor(ReversalPurpose::Revision, 4, QStringLiteral("00000050"))).result,
              ReversalOutcome::Refused);
    const ReversalOutcome out = Reverse(RequestFor(ReversalPurpose::Cancellation, 4, QStringLiteral("00000050")));
    ASSERT_EQ(out.result, ReversalOutcome::Reversed);
    EXPECT_EQ(out.movementsCancelled, 400);
    EXPECT_TRUE(StockMovements().empty());
    for (const char* code : {"A1", "B2"}) {
        const ArticleRecord a = Article(QString::fromLatin1(code));
        EXPECT_EQ(a.unloadedQuantity, 0) << code;
        EXPECT_EQ(a.unloadedValue, 0) << code;
        // Both articles end with nothing unloaded, no unloaded value, and a stock quantity of 10.
        EXPECT_EQ(a.stockQuantity, 10) << code;
    }
}

// ---- the revision's re-registration ----

RevisionRequest Revision(int slot, const QString& key, const DocumentRecord& revised, qint32 number,
                         const char* party, const char* date = "15/03/2024") {
    // A revision request pairs a Revision-purpose reversal of the slot and key with the revised
    // record and a posting request. That request carries the number, the party, the revised
    // record's total and the date.
    RevisionRequest r;
    r.reversal = RequestFor(ReversalPurpose::Revision, slot, key);
    r.revised = revised;
    r.posting = Request(number, party, Total(revised), date);
    return r;
}

// Each document is revised with its stored rows unchanged. Article totals, series counters, slot
// numbers and dates, rows, kind, party and deadline count must stay as they were, and the key must
// be kept. Every article row must get a new movement, and only types that check the sales register
// get a new registration number.
TEST_F(ReversalTest, AnUnchangedRevisionLeavesEveryTotalAndKeepsNumberAndKey) {
    const struct {
        DocumentKind kind;
        const char* party;
        std::optional<FollowUp> after;  // the document revised is this follow-up of the first
    } cases[] = {
        {DocumentKind::Offer, "Rossi Mario", {}},
        {DocumentKind::OrderConfirmation, "Rossi Mario", {}},
        {DocumentKind::OrderConfirmation, "Rossi Mario", FollowUp::Ddt},
        {DocumentKind::OrderConfirmation, "Rossi Mario", FollowUp::AccompanyingInvoice},
        {DocumentKind::ReturnNote, "Fornitore Srl", {}},
        {DocumentKind::CreditNote, "Rossi Mario", {}},
        {DocumentKind::SupplierOrder, "Fornitore Srl", FollowUp::GoodsReceived},
        {DocumentKind::GoodsReceived, "Fornitore Srl", {}},
        {DocumentKind::InternalUnload, "", {}},
    };
    qint32 number = 10;
    for (const auto& c : cases) {
        const PostingOutcome first = IssueAs(c.kind, ++number, c.party, Rows());
        int slot = TypeOf(c.kind).slot;
        qint32 revisedNumber = number;
        const DocumentType* type = &TypeOf(c.kind);
        // When a case revises a follow-up, the slot and number revised are the follow-up's. The
        // key stays the first document's because the follow-up shares the chain record.
        if (c.after) {
            const PostingOutcome follow = FollowAs(*c.after, first.key, ++number, "15/03/2024");
            type = FollowUpPlan(*c.after).type;
            slot = type->slot;
            revisedNumber = follow.number;
        }
        SCOPED_TRACE(type->caption.toStdString());
        const QString articles = ArticleTotals();
        const auto counters = Counters();
        const DocumentRecord stored = Documents().at(first.key);
        const auto deadlinesBefore = Deadlines().size();

        // The window's copy: the stored rows without their movement keys.
        DocumentRecord revised = stored;
        // The movement keys are cleared as in the window's copy, so the new keys checked below can
        // only come from the re-registration.
        for (auto& k : revised.rowMovementKey) k.clear();
        const RevisionOutcome out =
            ReviseDocument(Revision(slot, first.key, revised, revisedNumber, c.party));
        ASSERT_EQ(out.result, RevisionOutcome::Revised) << out.refusal.message.toStdString();
        EXPECT_EQ(ArticleTotals(), articles);
        EXPECT_EQ(out.posting.key, first.key);
        // The revision keeps the document's number without taking a new one from the series
        // counter.
        EXPECT_EQ(Counters().at(type->seriesCounter).counterValue, counters.at(type->seriesCounter).counterValue)
            << "no series counter raised";
        const DocumentRecord now = Documents().at(first.key);
        EXPECT_EQ(now.slotNumber, stored.slotNumber);
        EXPECT_EQ(now.slotDate, stored.slotDate);
        EXPECT_EQ(now.rowCode, stored.rowCode);
        EXPECT_EQ(now.rowQuantity, stored.rowQuantity);
        EXPECT_EQ(now.invoiceKind, stored.invoiceKind);
        EXPECT_EQ(now.partyCode, stored.partyCode);
        EXPECT_EQ(Deadlines().size(), deadlinesBefore);
        // Each article row names its new movement.
        for (int r = 1; r <= 4; ++r) {
            const std::size_t i = std::size_t(r);
            // Row 2 is the note row and never moves. For example, an offer has no movement type,
            // so none of its rows gets a key.
            const bool moves = !type->movementType.isEmpty() && r != 2;
            EXPECT_EQ(now.rowMovementKey[i].isEmpty(), !moves) << r;
            if (moves) {
                EXPECT_EQ(StockMovements().at(now.rowMovementKey[i]).quantity, stored.rowQuantity[i]);
            }
        }
        // Types that check the sales register post their lines under a new registration number,
        // which the record takes from the posting outcome; all other types keep the old number.
        if (type->checksSalesRegister) {
            EXPECT_NE(now.vatRegistrationNumber, stored.vatRegistrationNumber) << "lines under a new registration";
            EXPECT_EQ(now.vatRegistrationNumber, out.posting.registrationNumber);
        } else {
            EXPECT_EQ(now.vatRegistrationNumber, stored.vatRegistrationNumber);
        }
    }
    EXPECT_TRUE(data.responder.messages().empty());
}

// The invoice is revised down to one A1 row with a new date. The result must be what issuing that
// invoice would post: A1 unloaded 4 for 200, B2 unloaded 0, one movement and one register line
// under a new registration number, and two deadlines dated like the revision.
TEST_F(ReversalTest, ARevisedInvoicePostsWhatIssuingItWould) {
    const PostingOutcome inv = IssueAs(DocumentKind::Invoice, 7, "Rossi Mario", Rows());
    const QString oldRegistration = Documents().at(inv.key).vatRegistrationNumber;
    // Revised: B2 out, A1 raised to 4, a new date.
    const DocumentRecord revised = Document({{"A1", 4, 200, "22"}}, 200);
    const RevisionOutcome out = ReviseDocument(Revision(6, inv.key, revised, 7, "Rossi Mario", "20/03/2024"));
    ASSERT_EQ(out.result, RevisionOutcome::Revised);

    const ArticleRecord a1 = Article(QStringLiteral("A1"));
    const ArticleRecord b2 = Article(QStringLiteral("B2"));
    EXPECT_EQ(a1.unloadedQuantity, 4);
    EXPECT_EQ(a1.unloadedValue, 200);
    EXPECT_EQ(b2.unloadedQuantity, 0);
    const auto moves = StockMovements();
    ASSERT_EQ(moves.size(), 1u);
    // The movement stores the date as yyyymmdd and the document number without padding, while the
    // register line below keeps the padded invoice number and the date as given.
    EXPECT_EQ(moves.begin()->second.movementDate, QStringLiteral("20240320"));
    EXPECT_EQ(moves.begin()->second.documentNumber, QStringLiteral("7"));

    const auto lines = RegisterLines();
    ASSERT_EQ(lines.size(), 1u);
    const SalesRegisterLine& l = lines.begin()->second;
    EXPECT_NE(l.registrationNumber, oldRegistration);
    EXPECT_EQ(l.invoiceNumber, QStringLiteral("00007"));
    EXPECT_EQ(l.documentDate, QStringLiteral("20/03/2024"));
    EXPECT_EQ(l.taxableAmount, 200);
    double due = 0;
    for (const auto& [k, d] : Deadlines()) {
        EXPECT_EQ(d.invoiceDate, QStringLiteral("20240320"));
        due += d.amount;
    }
    // Only the sum over both deadlines is checked, so the split between them does not matter.
    EXPECT_NEAR(due, 244, 1e-9);
    EXPECT_EQ(Deadlines().size(), 2u);
    const DocumentRecord now = Documents().at(inv.key);
    EXPECT_EQ(now.slotNumber[6], QStringLiteral("00007"));
    EXPECT_EQ(now.slotDate[6], QStringLiteral("20240320"));
    EXPECT_EQ(now.vatRegistrationNumber, l.registrationNumber);
    // The old rows 2 to 4 do not survive: the record keeps only the revised row, and it stays the
    // single chain record under the same key.
    EXPECT_EQ(now.rowCode[2], QString());
    EXPECT_EQ(Documents().size(), 1u);
}

TEST_F(ReversalTest, CommittedQuantitiesAreSettledPerArticleCode) {
    // An order confirmation of A1 3, then its DDT; the revision replaces A1
    // by B2 in the DDT's one row.
    const PostingOutcome order = IssueAs(DocumentKind::OrderConfirmation, 4, "Rossi Mario",
                                         Document({{"A1", 3, 60, "22"}}, 60));
    // The DDT settles the order's 3 units of A1 against its stock movement.
    const PostingOutcome ddt = FollowAs(FollowUp::Ddt, order.key, 120, "15/03/2024");
    EXPECT_EQ(Article(QStringLiteral("A1")).committedQuantity, 1);  // 1 stored + 3 - 3
    const double b2Committed = Article(QStringLiteral("B2")).committedQuantity;

    // The revised copy starts from the stored chain record, which holds both slots, and row 1 is
    // changed from A1 3 to B2 2.
    DocumentRecord revised = Documents().at(order.key);
    for (auto& k : revised.rowMovementKey) k.clear();
    revised.rowCode[1] = QStringLiteral("B2");
    revised.rowQuantity[1] = 2;
    revised.rowAmount[1] = 40;
    const RevisionOutcome out = ReviseDocument(Revision(4, order.key, revised, 120, "Rossi Mario"));
    ASSERT_EQ(out.result, RevisionOutcome::Revised);
    const ArticleRecord a1 = Article(QStringLiteral("A1"));
    const ArticleRecord b2 = Article(QStringLiteral("B2"));
    // Taking back the DDT reopens A1's order, so its 3 committed units return on top of the stored
    // 1. The re-registration then settles B2's 2 units against its own committed quantity.
    EXPECT_EQ(a1.committedQuantity, 4) << "A1's order is open again";
    EXPECT_EQ(a1.unloadedQuantity, 0);
    EXPECT_EQ(b2.committedQuantity, b2Committed - 2) << "the new row takes its own";
    EXPECT_EQ(b2.unloadedQuantity, 2);
    // The order's slot still holds its number, so revising the DDT left the order part of the
    // chain in place.
    EXPECT_EQ(Documents().at(order.key).slotNumber[2], QStringLiteral("00004"));
    (void)ddt;
}

// With one deadline paid, a revision answered No keeps the deadlines byte for byte and writes no
// new ones, while still rewriting both register lines. Answered Yes, both old deadlines go,
// including the paid one, and two unpaid ones are written.
TEST_F(ReversalTest, ARevisionThatKeepsPaidDeadlinesWritesNoNewOnes) {
    const PostingOutcome inv = IssueAs(DocumentKind::Invoice, 7, "Rossi Mario", Rows());
    PayOneDeadline();
    // The whole deadline archive is captured as text, so any change to the kept deadlines,
    // including the payment date, would show.
    const auto deadlines = ArchiveText<DeadlineRecord>("sd");
    DocumentRecord revised = Rows();
    RevisionRequest r = Revision(6, inv.key, revised, 7, "Rossi Mario");
    r.reversal.paid = PaidAnswer::No;
    const RevisionOutcome out = ReviseDocument(r);
    ASSERT_EQ(out.result, RevisionOutcome::Revised);
    EXPECT_TRUE(out.reversal.deadlinesKept);
    EXPECT_TRUE(out.posting.deadlineKeys.isEmpty());
    EXPECT_EQ(ArchiveText<DeadlineRecord>("sd"), deadlines);
    EXPECT_EQ(RegisterLines().size(), 2u);

    // Answered Yes: the paid one goes with the others and two new are written.
    RevisionRequest yes = Revision(6, inv.key, revised, 7, "Rossi Mario");
    yes.reversal.paid = PaidAnswer::Yes;
    const RevisionOutcome again = ReviseDocument(yes);
    ASSERT_EQ(again.result, RevisionOutcome::Revised);
    EXPECT_EQ(again.reversal.deadlinesDeleted, 2);
    EXPECT_EQ(again.posting.deadlineKeys.size(), 2);
    // None of the new deadlines carries a payment date.
    for (const auto& [k, d] : Deadlines()) EXPECT_TRUE(d.paymentDate.isEmpty());
}

// The test checks three ways a revision ends without changing anything: a refusal for a concurrent
// edit, a refusal from the re-registration after the reversal has already run, and a successful
// revision inside a caller's operation that is never committed.
TEST_F(ReversalTest, ARefusedOrRolledBackRevisionWritesNothing) {
    const PostingOutcome inv = IssueAs(DocumentKind::Invoice, 7, "Rossi Mario", Rows());
    const QStringList before = Snapshot();

    // A concurrent change of the record.
    RevisionRequest r = Revision(6, inv.key, Rows(), 7, "Rossi Mario");
    DocumentRecord changed = r.reversal.loaded;
    changed.carrierName = QStringLiteral("Altro vettore");
    stockkit::Put("xx", inv.key, changed);
    // The snapshot is taken after the concurrent edit, so the refusal must leave exactly that
    // state.
    const QStringList changedMeanwhile = Snapshot();
    RevisionOutcome out = ReviseDocument(r);
    EXPECT_EQ(out.result, RevisionOutcome::Refused);
    EXPECT_EQ(out.refusal.message, QString::fromUtf8(kDocumentChangedMeanwhile));
    EXPECT_EQ(Snapshot(), changedMeanwhile);
    // The loaded copy is stored again so the later requests match the stored record.
    stockkit::Put("xx", inv.key, r.reversal.loaded);

    // The re-registration refusing after the reversal (a row without a VAT
    // code of the table) takes the reversal back too.
    DocumentRecord noVat = Rows();
    // Row 3 is the B2 row. An unknown VAT code there makes the re-registration refuse with a
    // message naming the row, and the reversal already done is taken back with it.
    noVat.rowVatCode[3] = QStringLiteral("99");
    out = ReviseDocument(Revision(6, inv.key, noVat, 7, "Rossi Mario"));
    EXPECT_EQ(out.result, RevisionOutcome::Refused);
    EXPECT_EQ(out.refusal.message, QStringLiteral("Non è stato inserito un codice IVA della tabella nella riga 3"));
    EXPECT_EQ(Snapshot(), before);

    // Inside a caller's operation that ends without committing.
    {
        vmx::Operation op;
        // The revision reports success, yet its writes do not outlive the caller's operation,
        // which ends here without a commit.
        out = ReviseDocument(Revision(6, inv.key, Rows(), 7, "Rossi Mario"));
        EXPECT_EQ(out.result, RevisionOutcome::Revised);
    }
    EXPECT_EQ(Snapshot(), before);
    // None of these refusals or rollbacks shows a message.
    EXPECT_TRUE(data.responder.messages().empty());
}

}  // namespace
