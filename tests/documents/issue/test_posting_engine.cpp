// The document posting engine: what each kind of document writes (movements,
// article quantities, register lines with their signs and prior-year mark,
// deadlines, the chain record, the series counter), the number settled in
// its series, the checks that refuse before anything is written, and a
// failure half-way that leaves nothing.

#include "documents/issue/PostingEngine.h"

#include "documents/issue/DocumentWorkspace.h"
#include "shared/Counters.h"
#include "shared/Messages.h"
#include "tests/company/CompanyTestKit.h"
#include "tests/documents/issue/PostingKit.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace documents;
using namespace postingkit;
using stockkit::StockMovements;

namespace {

// Builds the plan for issuing a document of the given kind directly rather than as a follow-up of
// a chain; the three helpers below name the plans the tests use most.
PostingPlan Issue(DocumentKind kind) { return IssuePlan(TypeOf(kind)); }
PostingPlan InvoicePlan() { return Issue(DocumentKind::Invoice); }
PostingPlan CreditNotePlan() { return Issue(DocumentKind::CreditNote); }
PostingPlan DdtPlan() { return Issue(DocumentKind::Ddt); }

// Checks the fixed plan of each direct type: stock effect, movement type code, register effect,
// stored invoice kind, whether amounts are taken net of VAT and whether a party is required. Only
// the internal unload is net of VAT and needs no party.
TEST(PostingPlans, WhatEachTypePosts) {
    struct Case {
        DocumentKind kind;
        StockEffect stock;
        const char* movement;
        RegisterEffect vat;
        qint16 invoiceKind;
        bool netOfVat;
        bool partyRequired;
    };
    const Case cases[] = {
        {DocumentKind::Offer, StockEffect::None, "", RegisterEffect::None, 0, false, true},
        {DocumentKind::OrderConfirmation, StockEffect::Committed, "", RegisterEffect::None, 0, false, true},
        {DocumentKind::Ddt, StockEffect::Movement, "sc", RegisterEffect::None, 0, false, true},
        {DocumentKind::ReturnNote, StockEffect::Movement, "rf", RegisterEffect::None, 0, false, true},
        {DocumentKind::Invoice, StockEffect::Movement, "sc", RegisterEffect::Invoice, 1, false, true},
        {DocumentKind::CreditNote, StockEffect::Movement, "rc", RegisterEffect::CreditNote, 0, false, true},
        {DocumentKind::SupplierOrder, StockEffect::Ordered, "", RegisterEffect::None, 0, false, true},
        {DocumentKind::GoodsReceived, StockEffect::Movement, "ca", RegisterEffect::None, 0, false, true},
        {DocumentKind::InternalUnload, StockEffect::Movement, "sc", RegisterEffect::None, 0, true, false},
    };
    for (const Case& c : cases) {
        const PostingPlan p = Issue(c.kind);
        SCOPED_TRACE(p.type->caption.toStdString());
        EXPECT_EQ(p.type, &TypeOf(c.kind));
        EXPECT_EQ(p.stock, c.stock);
        EXPECT_EQ(p.movementType, QString::fromUtf8(c.movement));
        EXPECT_EQ(p.vat, c.vat);
        EXPECT_EQ(p.invoiceKind, c.invoiceKind);
        EXPECT_EQ(p.netOfVat, c.netOfVat);
        EXPECT_EQ(p.partyRequired, c.partyRequired);
        // No direct plan is a follow-up, and all of them carry 1217 as their article write value;
        // the follow-up plans below differ in it.
        EXPECT_FALSE(p.followUp);
        EXPECT_EQ(p.at.articleWrite, 1217);
    }
    struct FollowCase {
        FollowUp target;
        int slot;
        StockEffect stock;
        const char* movement;
        RegisterEffect vat;
        qint16 invoiceKind;
        int articleWrite;
    };
    // The DDT target fills slot 4, both invoices fill slot 6 and goods received fill slot 11. The
    // deferred invoice moves no stock. Invoice kind -1 appears where the stored kind is left as
    // the chain has it, which the deferred invoice test further down finds.
    const FollowCase follows[] = {
        {FollowUp::Ddt, 4, StockEffect::Movement, "sc", RegisterEffect::None, -1, 1423},
        {FollowUp::DeferredInvoice, 6, StockEffect::None, "", RegisterEffect::Invoice, -1, 1217},
        {FollowUp::AccompanyingInvoice, 6, StockEffect::Movement, "sc", RegisterEffect::Invoice, 1, 1471},
        {FollowUp::GoodsReceived, 11, StockEffect::Movement, "ca", RegisterEffect::None, -1, 1426},
    };
    for (const FollowCase& c : follows) {
        const PostingPlan p = FollowUpPlan(c.target);
        SCOPED_TRACE(c.slot);
        EXPECT_TRUE(p.followUp);
        EXPECT_EQ(p.type->slot, c.slot);
        EXPECT_EQ(p.stock, c.stock);
        EXPECT_EQ(p.movementType, QString::fromUtf8(c.movement));
        EXPECT_EQ(p.vat, c.vat);
        EXPECT_EQ(p.invoiceKind, c.invoiceKind);
        EXPECT_EQ(p.at.articleWrite, c.articleWrite);
        // Every follow-up target carries the same chain record write value, 1411.
        EXPECT_EQ(p.at.recordWrite, 1411);
    }
}

// The company data is put in place before each test. data gives the tests counters to set and
// read, and a responder whose answers are set beforehand and whose messages are read afterward.
class PostingEngineTest : public ::testing::Test {
protected:
    void SetUp() override { PutCompanyData(); }
    testsupport::TestData data;
};

TEST_F(PostingEngineTest, AnInvoicePostsEverythingAndStoresTheChain) {
    // The iv counter is where the registration and its lines are numbered from. The fv1 series
    // starts below the number to be posted, at 3 with an older date.
    data.setCounter(QStringLiteral("iv"), 700);
    data.setCounter(QStringLiteral("fv1"), 3, QStringLiteral("20240101"));
    // The rows are an article, an empty row, a "*" text row and a second article. The empty row is
    // dropped when stored, so B2 moves from row 4 to row 3. The figures 100 and 50 reappear as the
    // taxable amounts of the two register lines.
    DocumentRecord d = Document({{"A1", 2, 100, "22", "Viti"}, {"", 0, 0, ""}, {"*", 0, 0, "", "Nota"},
                                 {"B2", 1, 50, "10", "Dadi"}},
                                100, 50);
    d.noteLine = QStringLiteral("Consegna al piano");
    // Number 7 is typed, and the outcome gives it back with the new chain key, the movement keys
    // in row order and no message to the user.
    const PostingOutcome out = PostDocument(InvoicePlan(), Request(7, "Rossi Mario", Total(d)), d);
    ASSERT_EQ(out.result, PostingOutcome::Posted);
    EXPECT_EQ(out.number, 7);
    EXPECT_EQ(out.key, QStringLiteral("00000001"));
    EXPECT_TRUE(data.responder.messages().empty());

    // The record: slot 6 alone, rows packed, movement keys on article rows.
    const DocumentRecord stored = Documents().at(out.key);
    // Only slot 6, the invoice's slot, gets a number and a date; the date is stored as yyyymmdd,
    // so 15/03/2024 becomes 20240315.
    for (int s = 1; s <= 12; ++s) {
        EXPECT_EQ(stored.slotNumber[std::size_t(s)], s == 6 ? QStringLiteral("00007") : QString()) << s;
        EXPECT_EQ(stored.slotDate[std::size_t(s)], s == 6 ? QStringLiteral("20240315") : QString()) << s;
    }
    EXPECT_EQ(stored.invoiceKind, 1);
    EXPECT_EQ(stored.partyCode, QStringLiteral("00101"));
    EXPECT_EQ(stored.reserved28, QStringLiteral("      "));
    EXPECT_EQ(stored.vatRegistrationNumber, QStringLiteral("00000701"));
    EXPECT_EQ(stored.noteLine, QStringLiteral("Consegna al piano"));
    EXPECT_EQ(stored.rowCode[1], QStringLiteral("A1"));
    EXPECT_EQ(stored.rowCode[2], QStringLiteral("*"));
    EXPECT_EQ(stored.rowDescription[2], QStringLiteral("Nota"));
    EXPECT_EQ(stored.rowCode[3], QStringLiteral("B2"));
    EXPECT_EQ(stored.rowAmount[3], 50);
    EXPECT_EQ(stored.rowCode[4], QString());
    // The text row gets no movement key; the two keys go to rows 1 and 3, the article rows, in
    // that order.
    EXPECT_EQ(stored.rowMovementKey[2], QString());
    ASSERT_EQ(out.movementKeys.size(), 2);
    EXPECT_EQ(stored.rowMovementKey[1], out.movementKeys[0]);
    EXPECT_EQ(stored.rowMovementKey[3], out.movementKeys[1]);
    EXPECT_EQ(d.rowMovementKey[3], out.movementKeys[1]);  // the caller has the record as stored

    // The movements and the articles.
    const auto moves = StockMovements();
    // There is one movement per article row, each of type sc. Each holds the document number as
    // plain text without zero padding, plus the party's code and province and the article's
    // category.
    ASSERT_EQ(moves.size(), 2u);
    const StockMovementRecord& m = moves.at(out.movementKeys[0]);
    EXPECT_EQ(m.movementType, QStringLiteral("sc"));
    EXPECT_EQ(m.movementDate, QStringLiteral("20240315"));
    EXPECT_EQ(m.documentNumber, QStringLiteral("7"));
    EXPECT_EQ(m.articleCode, QStringLiteral("A1"));
    EXPECT_EQ(m.quantity, 2);
    EXPECT_EQ(m.value, 100);
    EXPECT_EQ(m.partyCode, QStringLiteral("00101"));
    EXPECT_EQ(m.partyProvince, QStringLiteral("MI"));
    EXPECT_EQ(m.articleCategory, QStringLiteral("CAT"));
    // A1 records 2 unloaded for a value of 100, its stock falls to 8 and its last sale date
    // becomes the posting date.
    const ArticleRecord a = stockkit::Article(QStringLiteral("A1"));
    EXPECT_EQ(a.unloadedQuantity, 2);
    EXPECT_EQ(a.unloadedValue, 100);
    EXPECT_EQ(a.stockQuantity, 8);
    EXPECT_EQ(a.lastSaleDate, QStringLiteral("20240315"));

    // The register: registration 701, lines 702 and 703 in bucket order.
    const auto lines = RegisterLines();
    // There is one register line per VAT bucket used. Each line is keyed by its number after a
    // leading space, and the rate text carries a leading space too.
    ASSERT_EQ(lines.size(), 2u);
    const SalesRegisterLine& l22 = lines.at(QStringLiteral(" 702"));
    const SalesRegisterLine& l10 = lines.at(QStringLiteral(" 703"));
    EXPECT_EQ(l22.vatCode, QStringLiteral("22"));
    EXPECT_EQ(l22.taxableAmount, 100);
    EXPECT_EQ(l22.vatAmount, 22);
    EXPECT_EQ(l22.vatRateText, QStringLiteral(" 22"));
    EXPECT_EQ(l10.vatCode, QStringLiteral("10"));
    EXPECT_EQ(l10.taxableAmount, 50);
    // Both lines share the month, the five-digit invoice number, the dates in dd/mm/yyyy, the
    // party and counter account, and the registration number. They also share the register key,
    // which is the date yyyymmdd followed by the invoice number (20240315 then 00007). Neither is
    // marked as a prior-year credit note.
    for (const SalesRegisterLine* l : {&l22, &l10}) {
        EXPECT_EQ(l->month, QStringLiteral("03"));
        EXPECT_EQ(l->invoiceNumber, QStringLiteral("00007"));
        EXPECT_EQ(l->documentDate, QStringLiteral("15/03/2024"));
        EXPECT_EQ(l->registrationDate, QStringLiteral("15/03/2024"));
        EXPECT_EQ(l->partyCode, QStringLiteral("00101"));
        EXPECT_EQ(l->counterAccountCode, QStringLiteral("00501"));
        EXPECT_EQ(l->registerKey, QStringLiteral("2024031500007"));
        EXPECT_EQ(l->registrationNumber, QStringLiteral("00000701"));
        EXPECT_EQ(l->originFlag, 2.0);
        EXPECT_EQ(l->priorYearCreditNote, QString());
    }

    // Two instalments of the total, and the series raised to 7 with the date.
    double due = 0;
    // Each deadline names the invoice and the party. The amounts add up to the document total,
    // 177, that is 100 + 22 at 22% and 50 + 5 at 10%.
    for (const auto& [key, dl] : Deadlines()) {
        EXPECT_EQ(dl.invoiceNumber, QStringLiteral("00007"));
        EXPECT_EQ(dl.partyCode, QStringLiteral("00101"));
        due += dl.amount;
    }
    EXPECT_EQ(Deadlines().size(), 2u);
    EXPECT_NEAR(due, 177, 1e-9);
    // The series is raised to the number posted and its text to the posting date.
    EXPECT_EQ(data.counter(QStringLiteral("fv1")), 7);
    EXPECT_EQ(Counters().at(QStringLiteral("fv1")).counterText, QStringLiteral("20240315"));
}

TEST_F(PostingEngineTest, ACreditNoteIsNegatedAndItsDeadlinesFollowTheParameter) {
    // Four credit notes are posted: deadline parameter 0 and 1, each with and without the
    // prior-year mark. The numbers 20 + 2 × parameter + mark give 20, 21, 22 and 23, so no two
    // clash in the series.
    for (const qint16 parameter : {qint16(0), qint16(1)}) {
        for (const bool priorYear : {false, true}) {
            G.param.rb.creditNoteDeadlines = parameter;
            const auto before = Deadlines().size();
            const auto linesBefore = RegisterLines().size();
            DocumentRecord d = Document({{"A1", 1, 40, "22"}}, 40);
            PostingRequest r = Request(20 + parameter * 2 + priorYear, "Rossi Mario", Total(d));
            r.priorYearCreditNote = priorYear;
            const PostingOutcome out = PostDocument(CreditNotePlan(), r, d);
            ASSERT_EQ(out.result, PostingOutcome::Posted);
            const auto lines = RegisterLines();
            ASSERT_EQ(lines.size(), linesBefore + 1);
            for (const auto& [key, l] : lines) {
                // Only the line of this note's registration is checked, since the register keeps
                // the lines of earlier rounds. Taxable 40 and VAT 40 × 22% = 8.8 are stored
                // negated, and the prior-year mark is stored as "1" or left empty.
                if (l.registrationNumber != out.registrationNumber) continue;
                EXPECT_EQ(l.taxableAmount, -40);
                EXPECT_EQ(l.vatAmount, -8.8);
                EXPECT_EQ(l.priorYearCreditNote, priorYear ? QStringLiteral("1") : QString());
            }
            EXPECT_EQ(Deadlines().size(), before + (parameter == 1 ? 1 : 0));  // one deadline of the negated total
            // Any deadline this note wrote is for a negative amount.
            for (const auto& [key, dl] : Deadlines())
                if (dl.invoiceNumber == FiveDigits(r.number)) {
                    EXPECT_LT(dl.amount, 0);
                }
            // A credit note stores invoice kind 0, its number in slot 9 and an rc movement.
            EXPECT_EQ(Documents().at(out.key).invoiceKind, 0);
            EXPECT_EQ(Documents().at(out.key).slotNumber[9], FiveDigits(r.number));
            EXPECT_EQ(StockMovements().at(out.movementKeys[0]).movementType, QStringLiteral("rc"));
        }
    }
    // Four notes of one A1 each add up to 4 returned by customers.
    EXPECT_EQ(stockkit::Article(QStringLiteral("A1")).customerReturnQuantity, 4);
}

// Each direct type is posted for 3 A1 on an article put back the same way each time; the table
// gives the quantities afterwards. Committed stays at 1 where nothing commits, an order
// confirmation of 3 raises it to 4, and a supplier order raises ordered from 0 to 3.
TEST_F(PostingEngineTest, EachStockEffect) {
    struct Case {
        const char* what;
        PostingPlan plan;
        const char* party;
        double committed, ordered, unloaded, unloadedValue, loaded, supplierReturned;
    };
    const Case cases[] = {
        {"offer", Issue(DocumentKind::Offer), "Rossi Mario", 1, 0, 0, 0, 0, 0},
        {"order confirmation", Issue(DocumentKind::OrderConfirmation), "Rossi Mario", 4, 0, 0, 0, 0, 0},
        {"supplier order", Issue(DocumentKind::SupplierOrder), "Fornitore Srl", 1, 3, 0, 0, 0, 0},
        {"return note", Issue(DocumentKind::ReturnNote), "Fornitore Srl", 1, 0, 0, 0, 0, 3},
        {"goods received", Issue(DocumentKind::GoodsReceived), "Fornitore Srl", 1, 0, 0, 0, 3, 0},
        {"internal unload", Issue(DocumentKind::InternalUnload), "", 1, 0, 3, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stockkit::PutArticle(QStringLiteral("A1"), 10, 1, 0);
        DocumentRecord d = Document({{"A1", 3, 122, "22"}}, 100);
        const PostingOutcome out = PostDocument(c.plan, Request(5, c.party, 122, "20/03/2024"), d);
        ASSERT_EQ(out.result, PostingOutcome::Posted);
        const ArticleRecord a = stockkit::Article(QStringLiteral("A1"));
        EXPECT_EQ(a.committedQuantity, c.committed);
        EXPECT_EQ(a.orderedQuantity, c.ordered);
        EXPECT_EQ(a.unloadedQuantity, c.unloaded);
        EXPECT_NEAR(a.unloadedValue, c.unloadedValue, 1e-9);
        EXPECT_EQ(a.loadedQuantity, c.loaded);
        EXPECT_EQ(a.supplierReturnQuantity, c.supplierReturned);
        // After every type, the available quantity still equals stock less committed plus ordered.
        EXPECT_EQ(a.availableQuantity, a.stockQuantity - a.committedQuantity + a.orderedQuantity);
        // Goods received set the last purchase price to the row amount over its quantity, 122 / 3.
        if (c.loaded != 0) {
            EXPECT_NEAR(a.lastPurchasePrice, 122.0 / 3, 1e-9);
        }
        const DocumentRecord stored = Documents().at(out.key);
        EXPECT_EQ(stored.slotNumber[std::size_t(c.plan.type->slot)], QStringLiteral("00005"));
        // Only types that move stock write a movement key onto the row.
        EXPECT_EQ(stored.rowMovementKey[1].isEmpty(), c.plan.stock != StockEffect::Movement);
        // The internal unload, the one movement plan without a party, values its movement at 100,
        // the 122 row net of 22% VAT. It stores no party on the movement or on the record.
        if (c.plan.stock == StockEffect::Movement && !c.plan.partyRequired) {
            const StockMovementRecord m = StockMovements().at(stored.rowMovementKey[1]);
            EXPECT_NEAR(m.value, 100, 1e-9);  // without VAT
            EXPECT_EQ(m.partyCode, QString());
            EXPECT_EQ(m.partyProvince, QString());
            EXPECT_EQ(stored.partyCode, QString());
        }
        // None of these types writes register lines or deadlines.
        EXPECT_TRUE(RegisterLines().empty());
        EXPECT_TRUE(Deadlines().empty());
    }
}

// Series bv starts at 9. Posting 5 or 9 leaves it at 9, posting 12 raises it to 12, and posting 10
// afterwards does not lower it back.
TEST_F(PostingEngineTest, TheSeriesCounterRisesOnlyToAHigherNumber) {
    data.setCounter(QStringLiteral("bv"), 9, QStringLiteral("20240201"));
    const std::pair<qint32, qint32> cases[] = {{5, 9}, {9, 9}, {12, 12}, {10, 12}};
    for (const auto& [number, after] : cases) {
        DocumentRecord d = Document({{"A1", 1, 10, "22"}}, 10);
        ASSERT_EQ(PostDocument(DdtPlan(), Request(number, "Bianchi Spa", 12.2), d).result, PostingOutcome::Posted);
        EXPECT_EQ(data.counter(QStringLiteral("bv")), after) << number;
    }
    // After the four postings, the series text holds the posting date.
    EXPECT_EQ(Counters().at(QStringLiteral("bv")).counterText, QStringLiteral("20240315"));
}

// The key counter is at 41, but key 00000042 already holds a record. The new record therefore
// takes 00000043, and the counter is set to 43 rather than 42.
TEST_F(PostingEngineTest, TheNewKeyPassesOverATakenOne) {
    data.setCounter(QStringLiteral("xx"), 41);
    stockkit::Put("xx", QStringLiteral("00000042"), DocumentRecord{});
    DocumentRecord d = Document({{"A1", 1, 10, "22"}}, 10);
    const PostingOutcome out = PostDocument(DdtPlan(), Request(1, "Bianchi Spa", 12.2), d);
    ASSERT_EQ(out.result, PostingOutcome::Posted);
    EXPECT_EQ(out.key, QStringLiteral("00000043"));
    EXPECT_EQ(data.counter(QStringLiteral("xx")), 43);
}

// The number is taken because a record of the chain archive holds 15 in the return note's slot,
// which is in the DDT series. An order confirmation's series does not see it.
TEST_F(PostingEngineTest, ANumberTakenInTheSeriesIsAskedAbout) {
    // Return note 15 and DDT 16 share the DDT series.
    DocumentRecord taken;
    taken.slotNumber[7] = QStringLiteral("00015");
    stockkit::Put("xx", QStringLiteral("00000001"), taken);
    taken.slotNumber[7].clear();
    taken.slotNumber[4] = QStringLiteral("00016");
    stockkit::Put("xx", QStringLiteral("00000002"), taken);
    // The key counter is set to the last key used, 2.
    data.setCounter(QStringLiteral("xx"), 2);
    EXPECT_TRUE(NumberTaken(TypeOf(DocumentKind::Ddt), 15));
    EXPECT_FALSE(NumberTaken(TypeOf(DocumentKind::OrderConfirmation), 15));

    const QStringList before = Snapshot();
    DocumentRecord d = Document({{"A1", 1, 10, "22"}}, 10);
    // Posted directly, a taken number is refused with NumberTaken and nothing is written.
    EXPECT_EQ(PostDocument(DdtPlan(), Request(15, "Bianchi Spa", 12.2), d).result, PostingOutcome::NumberTaken);
    EXPECT_EQ(Snapshot(), before);

    // No: nothing; Yes: the first free number from the one typed.
    data.responder.answer(AnswerNo);
    // IssueDocument asks the user first, and the answer comes from the responder.
    EXPECT_EQ(IssueDocument(DdtPlan(), Request(15, "Bianchi Spa", 12.2), d).result, PostingOutcome::NumberTaken);
    EXPECT_EQ(Snapshot(), before);
    data.responder.answer(AnswerYes);
    // With Yes, 15 and 16 are both taken in the series, so 17 is issued and written both to slot 4
    // and to the movement's document number.
    const PostingOutcome out = IssueDocument(DdtPlan(), Request(15, "Bianchi Spa", 12.2), d);
    ASSERT_EQ(out.result, PostingOutcome::Posted);
    EXPECT_EQ(out.number, 17);
    EXPECT_EQ(Documents().at(out.key).slotNumber[4], QStringLiteral("00017"));
    EXPECT_EQ(StockMovements().at(out.movementKeys[0]).documentNumber, QStringLiteral("17"));
    // One question is asked per IssueDocument call, two in all, each with buttons value 36 and the
    // title checked here.
    const auto& asked = data.responder.messages();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, QString::fromUtf8(kNumberTakenQuestion));
    EXPECT_EQ(asked[0].buttons, 36);
    EXPECT_EQ(asked[0].title, QStringLiteral("Tavro"));
}

// A sales register line with invoice number 8 makes 8 taken for invoices and for credit notes, but
// not for DDTs.
TEST_F(PostingEngineTest, AnInvoiceNumberInTheSalesRegisterIsTaken) {
    SalesRegisterLine l;
    l.invoiceNumber = QStringLiteral("00008");
    l.registrationNumber = QStringLiteral("00000001");
    stockkit::Put("iv", QStringLiteral(" 1"), l);
    EXPECT_TRUE(NumberTaken(TypeOf(DocumentKind::Invoice), 8));
    EXPECT_TRUE(NumberTaken(TypeOf(DocumentKind::CreditNote), 8));
    EXPECT_FALSE(NumberTaken(TypeOf(DocumentKind::Ddt), 8));
    DocumentRecord d = Document({{"A1", 1, 10, "22"}}, 10);
    // With FirstFreeFrom no question is asked, and the next free number, 9, is issued at once.
    const PostingOutcome out =
        PostDocument(InvoicePlan(), Request(8, "Bianchi Spa", 12.2), d, NumberPolicy::FirstFreeFrom);
    ASSERT_EQ(out.result, PostingOutcome::Posted);
    EXPECT_EQ(out.number, 9);
}

// Each case sets up one fault, then issues an invoice with rows A1, a "**" text row and B2. Every
// fault gives Refused and exactly one message with buttons value 48, and the snapshot shows
// nothing written.
TEST_F(PostingEngineTest, ChecksRefuseBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* party;
        const char* message;
    };
    const Case cases[] = {
        {"party deleted meanwhile", [] { vmx::VmxDelete(G.pc.handle, QStringLiteral("00102")); }, "Bianchi Spa",
         "Non è stato inserito il cliente/fornitore"},
        {"no party", [] {}, "", "Non è stato inserito il cliente/fornitore"},
        {"article deleted meanwhile",
         [] {
             vmx::Handle h = 0;
             vmx::VmxOpen(ArchiveName(QStringLiteral("ma")), 0, 3, h, QString());
             vmx::VmxDelete(h, QStringLiteral("B2"));
             vmx::VmxClose(h);
         },
         "Rossi Mario", "Non è stato trovato l'articolo B2"},
        {"VAT code not in the table", [] { registrationtest::PutVatCode(QStringLiteral("02"), QString(), 0); },
         "Rossi Mario", "Non è stato inserito un codice IVA della tabella nella riga 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutCompanyData();  // what the case before took away
        c.arrange();
        const QStringList before = Snapshot();
        DocumentRecord d = Document({{"A1", 1, 10, "22"}, {"**", 0, 0, ""}, {"B2", 1, 10, "10"}}, 10, 10);
        // This copy is kept to check that a refusal leaves the caller's record as typed.
        const DocumentRecord typed = d;
        data.responder.clear();
        data.responder.answer(AnswerOk);
        const PostingOutcome out = IssueDocument(InvoicePlan(), Request(3, c.party, 23.2), d);
        EXPECT_EQ(out.result, PostingOutcome::Refused);
        ASSERT_EQ(data.responder.messages().size(), 1u);
        EXPECT_EQ(data.responder.messages()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(data.responder.messages()[0].buttons, 48);
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(d.rowMovementKey[1], typed.rowMovementKey[1]);  // the caller keeps its document
    }
}

TEST_F(PostingEngineTest, AWriteFailingHalfWayLeavesNothing) {
    data.setCounter(QStringLiteral("iv"), 700);
    // The chain record cannot be stored: the last write but one of the posting.
    const QString xx = ArchiveName(QStringLiteral("xx"));
    // The trigger aborts every insert into the chain table, so the posting fails after its earlier
    // writes. Since the snapshot must match afterwards, each of those writes has to be undone.
    ExecOnDatabaseOf(xx, "CREATE TRIGGER refuse_ins BEFORE INSERT ON \"" + vmx::locate(xx).table.toUtf8() +
                             "\" BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const QStringList before = Snapshot();
    DocumentRecord d = Document({{"A1", 2, 100, "22"}, {"B2", 1, 50, "10"}}, 100, 50);
    const DocumentRecord typed = d;
    data.responder.answer(AnswerOk);
    const PostingOutcome out = IssueDocument(InvoicePlan(), Request(7, "Rossi Mario", Total(d)), d);
    EXPECT_EQ(out.result, PostingOutcome::Failed);
    ASSERT_EQ(data.responder.messages().size(), 1u);
    // The single message names the position of the failing write, 84.
    EXPECT_TRUE(data.responder.messages()[0].text.contains(QStringLiteral("Posizione:  84")));
    EXPECT_EQ(Snapshot(), before);
    // The caller's record gets neither the slot 6 number nor any movement key.
    EXPECT_TRUE(d.slotNumber[6].isEmpty());
    EXPECT_EQ(d.rowMovementKey[1], typed.rowMovementKey[1]);
}

TEST_F(PostingEngineTest, AFollowUpFillsTheChainAndLowersTheCommittedQuantity) {
    // An order confirmation of 3 A1 for Rossi, then its DDT and its invoice.
    DocumentRecord order = Document({{"A1", 3, 60, "22"}, {"*", 0, 0, ""}}, 60);
    // The fixture's A1 starts with 1 committed, so the confirmation of 3 brings it to 4.
    const PostingOutcome confirmed =
        PostDocument(Issue(DocumentKind::OrderConfirmation), Request(4, "Rossi Mario", 73.2), order);
    ASSERT_EQ(confirmed.result, PostingOutcome::Posted);
    EXPECT_EQ(stockkit::Article(QStringLiteral("A1")).committedQuantity, 4);

    const PostingPlan ddt = FollowUpPlan(FollowUp::Ddt);
    // The follow-up request has no party and a total of 0; the party and rows come from the chain
    // under chainKey. complete runs on the chain record before it is stored, and here it sets the
    // transport reason.
    PostingRequest r = Request(120, "", 0, "18/03/2024");
    r.chainKey = confirmed.key;
    r.complete = [](DocumentRecord& c) { c.transportReason = QStringLiteral("Vendita"); };
    // This is passed in empty, and the posting fills it with the chain as stored.
    DocumentRecord chain;
    const PostingOutcome out = PostDocument(ddt, r, chain);
    ASSERT_EQ(out.result, PostingOutcome::Posted);
    // The DDT is written into the same record. Slot 2 keeps 00004, slot 4 gets 00120 dated
    // 20240318, and no new document appears.
    EXPECT_EQ(out.key, confirmed.key);
    const DocumentRecord stored = Documents().at(confirmed.key);
    EXPECT_EQ(stored.slotNumber[2], QStringLiteral("00004"));
    EXPECT_EQ(stored.slotNumber[4], QStringLiteral("00120"));
    EXPECT_EQ(stored.slotDate[4], QStringLiteral("20240318"));
    EXPECT_EQ(stored.transportReason, QStringLiteral("Vendita"));
    EXPECT_EQ(stored.rowMovementKey[1], out.movementKeys.value(0));
    EXPECT_EQ(stored.rowMovementKey[2], QString());
    EXPECT_EQ(chain.slotNumber[4], QStringLiteral("00120"));
    // Delivering the 3 A1 releases their commitment, 4 − 3 = 1, and unloads 3.
    const ArticleRecord a = stockkit::Article(QStringLiteral("A1"));
    EXPECT_EQ(a.committedQuantity, 1);
    EXPECT_EQ(a.unloadedQuantity, 3);
    // A follow-up DDT raises the DDT series bv to its own number.
    EXPECT_EQ(data.counter(QStringLiteral("bv")), 120);
    EXPECT_EQ(Documents().size(), 1u);

    // The deferred invoice: no movement, its lines and deadlines, slot 6.
    const PostingPlan deferred = FollowUpPlan(FollowUp::DeferredInvoice);
    PostingRequest ri = Request(50, "", 0, "19/03/2024");  // due for the chain's buckets
    ri.chainKey = confirmed.key;
    const auto movesBefore = StockMovements().size();
    const PostingOutcome inv = PostDocument(deferred, ri, chain);
    ASSERT_EQ(inv.result, PostingOutcome::Posted);
    EXPECT_EQ(StockMovements().size(), movesBefore);
    const DocumentRecord invoiced = Documents().at(confirmed.key);
    EXPECT_EQ(invoiced.slotNumber[6], QStringLiteral("00050"));
    EXPECT_EQ(invoiced.invoiceKind, 0);  // a deferred invoice keeps the chain's kind
    EXPECT_EQ(invoiced.vatRegistrationNumber, inv.registrationNumber);
    EXPECT_EQ(invoiced.slotNumber[4], QStringLiteral("00120"));
    // There is one register line for the chain's single 22% bucket, and there are two deadlines.
    EXPECT_EQ(RegisterLines().size(), 1u);
    EXPECT_EQ(Deadlines().size(), 2u);
}

TEST_F(PostingEngineTest, AChainFollowedUpMeanwhileIsNotFollowedUpTwice) {
    // Two workstations took the same order confirmation for its DDT: the
    // second finds the slot filled under the numbering lock.
    DocumentRecord order = Document({{"A1", 3, 60, "22"}}, 60);
    const PostingOutcome confirmed =
        PostDocument(Issue(DocumentKind::OrderConfirmation), Request(4, "Rossi Mario", 73.2), order);
    ASSERT_EQ(confirmed.result, PostingOutcome::Posted);
    PostingRequest r = Request(120, "", 0, "18/03/2024");
    r.chainKey = confirmed.key;
    DocumentRecord chain;
    ASSERT_EQ(PostDocument(FollowUpPlan(FollowUp::Ddt), r, chain).result, PostingOutcome::Posted);
    const QStringList before = Snapshot();
    // The number is changed, so the refusal comes from slot 4 being filled already, not from a
    // number clash.
    r.number = 121;
    const PostingOutcome again = PostDocument(FollowUpPlan(FollowUp::Ddt), r, chain);
    // The second follow-up is refused with its own message, and nothing is written.
    EXPECT_EQ(again.result, PostingOutcome::Refused);
    EXPECT_EQ(again.refusal.message, QStringLiteral("Non è possibile emettere il documento selezionato"));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(PostingEngineTest, AFollowUpOfAChainWhosePartyIsGoneIsRefused) {
    DocumentRecord offer = Document({{"A1", 1, 10, "22"}}, 10);
    const PostingOutcome o =
        PostDocument(Issue(DocumentKind::Offer), Request(1, "Rossi Mario", 12.2), offer);
    ASSERT_EQ(o.result, PostingOutcome::Posted);
    // The offer's party is deleted before the follow-up, so the invoice taken from it is refused
    // with the missing-party message and nothing is written.
    vmx::VmxDelete(G.pc.handle, QStringLiteral("00101"));
    const PostingPlan deferred = FollowUpPlan(FollowUp::AccompanyingInvoice);
    PostingRequest r = Request(2, "", 12.2);
    r.chainKey = o.key;
    const QStringList before = Snapshot();
    DocumentRecord chain;
    const PostingOutcome out = PostDocument(deferred, r, chain);
    EXPECT_EQ(out.result, PostingOutcome::Refused);
    EXPECT_EQ(out.refusal.message, QStringLiteral("Non è stato inserito il cliente/fornitore"));
    EXPECT_EQ(Snapshot(), before);
}

// The issue window's workspace needs LoadVatSlots to succeed first. Row 2, 2 × 50 at 22%, gives a
// document total of 122 once ComputeRowAmount has run.
TEST_F(PostingEngineTest, TheIssueWindowsWorkspaceIsIssuedAsItsTypeSays) {
    DocumentWorkspace ws;
    ws.type = &TypeOf(DocumentKind::Invoice);
    ASSERT_EQ(ws.LoadVatSlots(), vmx::Ok);
    ws.number = 4;
    ws.date = QStringLiteral("15/03/2024");
    ws.partyName = QStringLiteral("Rossi Mario");
    ws.rows[2] = {QStringLiteral("A1"), QStringLiteral("Viti"), 2, 50, 0, 0, 0, 0, QStringLiteral("22"), QString()};
    ws.ComputeRowAmount(2);
    ASSERT_NEAR(ws.documentTotal, 122, 1e-9);
    // Number 4 is taken meanwhile: Yes issues 5.
    DocumentRecord taken;
    // Slot 9, the credit note's slot, holds 4, and the invoice counts it as taken. The key counter
    // and the last key are both 7, so the new key is 8.
    taken.slotNumber[9] = QStringLiteral("00004");
    stockkit::Put("xx", QStringLiteral("00000007"), taken);
    data.setCounter(QStringLiteral("xx"), 7);
    data.responder.answer(AnswerYes);
    DocumentRecord stored;
    // IssueWorkspace writes the number it issued back into the workspace and fills stored with the
    // record as written. Row 2 of the window is stored as row 1.
    const PostingOutcome out = IssueWorkspace(ws, stored);
    ASSERT_EQ(out.result, PostingOutcome::Posted);
    EXPECT_EQ(ws.number, 5);
    EXPECT_EQ(out.key, QStringLiteral("00000008"));
    const DocumentRecord d = Documents().at(out.key);
    EXPECT_EQ(d.slotNumber[6], QStringLiteral("00005"));
    EXPECT_EQ(d.invoiceKind, 1);
    EXPECT_EQ(d.rowCode[1], QStringLiteral("A1"));
    EXPECT_EQ(d.rowMovementKey[1], out.movementKeys.value(0));
    EXPECT_EQ(stored.rowMovementKey[1], out.movementKeys.value(0));
    EXPECT_EQ(RegisterLines().size(), 1u);
    double due = 0;
    for (const auto& [key, dl] : Deadlines()) due += dl.amount;
    // The deadlines add up to the 122 total.
    EXPECT_NEAR(due, 122, 1e-9);
}

TEST_F(PostingEngineTest, OfTwoWorkstationsIssuingOneNumberTheSecondIsAskedAndMovesOn) {
    // This workstation holds the numbering lock while the other begins its
    // issue of DDT 10, and issues DDT 10 itself.
    ASSERT_EQ(LockWithRetry(G.pr.handle, QStringLiteral("xx")), vmx::Ok);
    QProcess worker;
    worker.setProgram(testsupport::HelperProgram(QStringLiteral("documents_worker")));
    // The worker is given the data directory, company, fiscal year, the number 10 and the party.
    // It prints "ready" on a line before it tries to issue.
    worker.setArguments({data.dir(), G.CompanyCode, G.FiscalYear, QStringLiteral("10"), QStringLiteral("Bianchi Spa")});
    worker.start();
    ASSERT_TRUE(worker.waitForStarted(10000)) << worker.errorString().toStdString();
    while (!worker.canReadLine() && worker.state() == QProcess::Running) worker.waitForReadyRead(1000);
    ASSERT_EQ(worker.readLine().trimmed(), QByteArray("ready"));

    DocumentRecord d = Document({{"A1", 1, 10, "22"}}, 10);
    const PostingOutcome mine = PostDocument(DdtPlan(), Request(10, "Bianchi Spa", 12.2), d);
    // The lock is released only after DDT 10 is posted here, so the worker finds 10 already taken.
    vmx::VmxUnlock(G.pr.handle, QStringLiteral("xx"));
    ASSERT_EQ(mine.result, PostingOutcome::Posted);
    EXPECT_EQ(mine.number, 10);

    // The worker reports on standard output the question it was asked and the number it issued,
    // 11; it is given up to two minutes.
    ASSERT_TRUE(worker.waitForFinished(120000));
    EXPECT_EQ(worker.exitCode(), 0) << worker.readAllStandardError().toStdString();
    const QString said = QString::fromUtf8(worker.readAllStandardOutput());
    EXPECT_TRUE(said.contains(QStringLiteral("asked: ") + QString::fromUtf8(kNumberTakenQuestion))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("issued: 11"))) << said.toStdString();

    // Both records are DDTs in slot 4, 00010 and 00011. The series ends at 11, and each DDT
    // unloaded one A1.
    QStringList numbers;
    for (const auto& [key, doc] : Documents()) numbers << doc.slotNumber[4];
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{"00010", "00011"}));
    EXPECT_EQ(data.counter(QStringLiteral("bv")), 11);
    EXPECT_EQ(StockMovements().size(), 2u);
    EXPECT_EQ(stockkit::Article(QStringLiteral("A1")).unloadedQuantity, 2);
}

TEST_F(PostingEngineTest, EachFollowUpPostsAsItsTarget) {
    struct Case {
        const char* what;
        FollowUp target;
        int sourceSlot;
        const char* partyCode;
        double committed, ordered, unloaded, loaded;
        std::size_t lines, deadlines;
        qint16 invoiceKind;
    };
    // The DDT from an order confirmation and the accompanying invoice release 2 committed (5 → 3)
    // and unload 2. Goods received lower ordered from 5 to 3 and load 2. The deferred invoice and
    // the DDT from an offer leave committed and ordered at 5.
    const Case cases[] = {
        {"DDT from an offer", FollowUp::Ddt, 1, "00101", 5, 5, 2, 0, 0, 0, 0},
        {"DDT from an order confirmation", FollowUp::Ddt, 2, "00101", 3, 5, 2, 0, 0, 0, 0},
        {"accompanying invoice from an order confirmation", FollowUp::AccompanyingInvoice, 2, "00101", 3, 5, 2, 0,
         2, 2, 1},
        {"deferred invoice from a DDT", FollowUp::DeferredInvoice, 4, "00101", 5, 5, 0, 0, 2, 2, 0},
        {"goods received from a supplier order", FollowUp::GoodsReceived, 10, "00201", 5, 3, 0, 2, 0, 0, 0},
    };
    // n keeps each case's chain key and number distinct: key 100 + n padded to eight digits
    // (00000101 first), number 10 + n.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        // A1 is put back with committed 5 and ordered 5, then given last dates later than the
        // posting and a last purchase price of 7.
        ArticleRecord a = stockkit::PutArticle(QStringLiteral("A1"), 10, 5, 5);
        a.lastSaleDate = a.lastLoadDate = QStringLiteral("20241231");
        a.lastPurchasePrice = 7;
        stockkit::Put("ma", QStringLiteral("A1"), a);
        // The chain: an article row, a text row whose movement field holds
        // something, an article row of quantity 0, a row past the window's
        // hundred; buckets of taxable 20, of VAT alone, of a negative taxable.
        DocumentRecord chain;
        // The source slot is filled so the chain counts as that source, and the party code is the
        // one the follow-up posts for, since the request names no party.
        chain.slotNumber[std::size_t(c.sourceSlot)] = QStringLiteral("00001");
        chain.partyCode = QString::fromUtf8(c.partyCode);
        chain.rowCode[1] = QStringLiteral("A1");
        chain.rowQuantity[1] = 2;
        chain.rowAmount[1] = 20;
        chain.rowVatCode[1] = QStringLiteral("22");
        chain.rowCode[2] = QStringLiteral("**");
        chain.rowMovementKey[2] = QStringLiteral("KEEP");
        chain.rowCode[3] = QStringLiteral("A1");
        chain.rowVatCode[3] = QStringLiteral("22");
        chain.rowCode[101] = QStringLiteral("A1");
        chain.rowQuantity[101] = 9;
        chain.rowVatCode[101] = QStringLiteral("22");
        // The buckets add up to 20 + 4.4 + 1 − 5 − 1.1 = 19.3, the amount the deadlines must
        // reach.
        chain.bucketVatCode[1] = QStringLiteral("22");
        chain.bucketRate[1] = 22;
        chain.bucketTaxable[1] = 20;
        chain.bucketVat[1] = 4.4;
        chain.bucketVat[2] = 1;
        chain.bucketTaxable[3] = -5;
        chain.bucketVat[3] = -1.1;
        const QString key = QStringLiteral("%1").arg(100 + n, 8, 10, QLatin1Char('0'));
        stockkit::Put("xx", key, chain);
        const auto linesBefore = RegisterLines().size();
        const auto deadlinesBefore = Deadlines().size();

        const PostingPlan plan = FollowUpPlan(c.target);
        PostingRequest r = Request(10 + n, "", 0, "20/03/2024");
        r.chainKey = key;
        DocumentRecord replaced;
        const PostingOutcome out = PostDocument(plan, r, replaced);
        ASSERT_EQ(out.result, PostingOutcome::Posted);
        const ArticleRecord after = stockkit::Article(QStringLiteral("A1"));
        EXPECT_EQ(after.committedQuantity, c.committed);
        EXPECT_EQ(after.orderedQuantity, c.ordered);
        EXPECT_EQ(after.unloadedQuantity, c.unloaded);
        EXPECT_EQ(after.loadedQuantity, c.loaded);
        EXPECT_EQ(after.lastSaleDate, QStringLiteral("20241231"));  // a later date stays
        EXPECT_EQ(after.lastPurchasePrice, c.loaded != 0 ? 10.0 : 7.0);  // 20 / 2; the row of quantity 0 leaves it
        const bool moves = plan.stock == StockEffect::Movement;
        // Rows 1 and 3 get movements, row 3 despite its quantity of 0. Row 101, past the window's
        // hundred, gets none and keeps its quantity of 9.
        EXPECT_EQ(out.movementKeys.size(), moves ? 2 : 0);
        const DocumentRecord stored = Documents().at(key);
        // The target's slot gets the new number and the date 20240320, while the source slot keeps
        // its own number.
        EXPECT_EQ(stored.slotNumber[std::size_t(plan.type->slot)], FiveDigits(10 + n));
        EXPECT_EQ(stored.slotDate[std::size_t(plan.type->slot)], QStringLiteral("20240320"));
        EXPECT_EQ(stored.slotNumber[std::size_t(c.sourceSlot)], QStringLiteral("00001"));
        EXPECT_EQ(stored.invoiceKind, c.invoiceKind);
        EXPECT_EQ(stored.rowMovementKey[1].isEmpty(), !moves);
        // The text row's movement field is left as the chain had it.
        EXPECT_EQ(stored.rowMovementKey[2], QStringLiteral("KEEP"));
        EXPECT_EQ(stored.rowMovementKey[101], QString());
        EXPECT_EQ(stored.rowQuantity[101], 9);
        EXPECT_EQ(RegisterLines().size() - linesBefore, c.lines);
        EXPECT_EQ(Deadlines().size() - deadlinesBefore, c.deadlines);
        if (c.lines != 0) {
            EXPECT_EQ(stored.vatRegistrationNumber, out.registrationNumber);
            double due = 0;
            for (const auto& [k, dl] : Deadlines())
                if (dl.invoiceNumber == FiveDigits(10 + n)) due += dl.amount;
            EXPECT_NEAR(due, 19.3, 1e-9);  // the chain's buckets, taxable and VAT
        }
    }
}

}  // namespace
