// The cancellation of a stored document (its postings, its slot emptied or
// its chain deleted, a summary invoice's DDTs released, all in one
// operation) and the transport data a reprint saves.

#include "documents/revision/DocumentCancellation.h"
#include "documents/revision/ReprintTransport.h"

#include "tests/company/CompanyTestKit.h"
#include "tests/documents/revision/RevisionKit.h"

#include <gtest/gtest.h>

using namespace documents;
using namespace revisionkit;

namespace {

// Each case gives a slot and the slots its cancellation empties. Slots 6 and 9 empty one another:
// cancelling 9 clears both 6 and 9. Every other listed slot empties only itself.
TEST(Cancellation, TheSlotsEachTypeEmpties) {
    const struct {
        int slot;
        std::vector<int> emptied;
    } cases[] = {{1, {1}}, {2, {2}}, {4, {4}}, {7, {7}}, {6, {6, 9}}, {9, {6, 9}}, {10, {10}}, {11, {11}}, {12, {12}}};
    // The slot is streamed so that a failing case names itself.
    for (const auto& c : cases) EXPECT_EQ(SlotsEmptiedBy(c.slot), c.emptied) << c.slot;
}

// In these cases only slots 4 and 7 always save their transport data. Slot 6 saves it only with
// kind 1, and kinds 0 and 2 of slot 6 save nothing. The kind is ignored for every other slot here.
TEST(Reprint, TheTypesWhoseTransportDataAreSaved) {
    const struct {
        int slot;
        qint16 kind;
        bool edits;
    } cases[] = {{1, 0, false}, {2, 0, false}, {4, 0, true},  {7, 0, true},   {6, 0, false}, {6, 1, true},
                 {6, 2, false}, {9, 0, false}, {10, 0, false}, {11, 0, false}, {12, 0, false}};
    for (const auto& c : cases) EXPECT_EQ(ReprintEditsTransport(c.slot, c.kind), c.edits) << c.slot << "/" << c.kind;
}

class CancellationTest : public ::testing::Test {
protected:
    void SetUp() override { PutCompanyData(); }
    // Slot and key come from the arguments. Only loaded and paidSeen are taken from the reversal
    // request RequestFor builds for the cancellation purpose, so the cancellation can compare the
    // stored record against the copy loaded before it.
    static CancellationRequest For(int slot, const QString& key) {
        const ReversalRequest r = RequestFor(ReversalPurpose::Cancellation, slot, key);
        CancellationRequest c;
        c.slot = slot;
        c.key = key;
        c.loaded = r.loaded;
        c.paidSeen = r.paidSeen;
        return c;
    }
    // The same two-row record supplies the lines of every document these tests issue.
    static DocumentRecord Rows() { return Document({{"A1", 2, 100, "22"}, {"B2", 1, 50, "10"}}, 100, 50); }
    testsupport::TestData data;
};

// A document alone in its chain takes the whole chain with it. Its postings return to what they
// were before issuing, and its series counter keeps the issued value, so the number is not handed
// out again.
TEST_F(CancellationTest, ADocumentAloneInItsChainGoesWithItsPostings) {
    const struct {
        DocumentKind kind;
        const char* party;
    } cases[] = {{DocumentKind::Offer, "Rossi Mario"},        {DocumentKind::OrderConfirmation, "Rossi Mario"},
                 {DocumentKind::Ddt, "Rossi Mario"},          {DocumentKind::ReturnNote, "Fornitore Srl"},
                 {DocumentKind::Invoice, "Rossi Mario"},      {DocumentKind::CreditNote, "Rossi Mario"},
                 {DocumentKind::SupplierOrder, "Fornitore Srl"}, {DocumentKind::GoodsReceived, "Fornitore Srl"},
                 {DocumentKind::InternalUnload, ""}};
    // The number is bumped before each issue, so the nine kinds get the numbers 1 to 9.
    qint32 number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(TypeOf(c.kind).caption.toStdString());
        const QStringList before = Postings();
        const auto counters = Counters();
        const PostingOutcome issued = IssueAs(c.kind, ++number, c.party, Rows());
        const auto countersIssued = Counters();
        // The request names the kind's own slot, found through TypeOf.
        const CancellationOutcome out = CancelStoredDocument(For(TypeOf(c.kind).slot, issued.key));
        ASSERT_EQ(out.result, CancellationOutcome::Cancelled) << out.refusal.message.toStdString();
        EXPECT_TRUE(out.chainDeleted);
        EXPECT_FALSE(Documents().count(issued.key));
        EXPECT_EQ(Postings(), before);
        EXPECT_EQ(Counters().at(TypeOf(c.kind).seriesCounter).counterValue,
                  countersIssued.at(TypeOf(c.kind).seriesCounter).counterValue)
            << "the number is not given back";
    }
    // None of the nine cancellations may show the user a message.
    EXPECT_TRUE(data.responder.messages().empty());
}

TEST_F(CancellationTest, ALaterDocumentLeavesTheChainWithTheEarlierOnes) {
    // Order confirmation 4, its DDT 120, then the DDT's deferred invoice 9.
    const PostingOutcome order = IssueAs(DocumentKind::OrderConfirmation, 4, "Rossi Mario", Rows());
    const QStringList ordered = Postings();
    FollowAs(FollowUp::Ddt, order.key, 120);
    const QStringList delivered = Postings();
    // The deferred invoice is added under the order's key, so order, DDT and invoice share one
    // chain record.
    FollowAs(FollowUp::DeferredInvoice, order.key, 9, "19/03/2024");

    // The invoice goes first. Slots 2 and 4 still hold documents, so the chain survives and the
    // postings fall back to those taken right after the DDT.
    CancellationOutcome out = CancelStoredDocument(For(6, order.key));
    ASSERT_EQ(out.result, CancellationOutcome::Cancelled);
    EXPECT_FALSE(out.chainDeleted);
    EXPECT_EQ(Postings(), delivered) << "the invoice's lines and deadlines gone, no stock";
    DocumentRecord chain = Documents().at(order.key);
    EXPECT_TRUE(chain.slotNumber[6].isEmpty());
    EXPECT_TRUE(chain.slotDate[6].isEmpty());
    EXPECT_EQ(chain.slotNumber[4], QStringLiteral("00120"));
    // Emptying slot 6 also resets the invoice kind to 0.
    EXPECT_EQ(chain.invoiceKind, 0);

    // Cancelling the DDT next leaves only the order. The postings are those taken right after it,
    // and its number 4 is kept five digits wide, as "00004".
    out = CancelStoredDocument(For(4, order.key));
    ASSERT_EQ(out.result, CancellationOutcome::Cancelled);
    EXPECT_EQ(Postings(), ordered) << "the order is open again";
    chain = Documents().at(order.key);
    EXPECT_TRUE(chain.slotNumber[4].isEmpty());
    EXPECT_EQ(chain.slotNumber[2], QStringLiteral("00004"));
    EXPECT_EQ(chain.rowCode[1], QStringLiteral("A1")) << "the rows stay for the order";
}

TEST_F(CancellationTest, ASummaryInvoiceReleasesItsDdts) {
    // Each DDT chain has its own number in slot 4, "riep." in slot 6 and the number of the summary
    // invoice that took it. Keys 1 and 3 point at summary 00009, and key 2 points at 00010.
    auto ddt = [](const char* key, qint32 number, const char* summary) {
        DocumentRecord d = Rows();
        d.slotNumber[4] = FiveDigits(number);
        d.slotDate[4] = QStringLiteral("20240305");
        d.slotNumber[6] = QStringLiteral("riep.");
        d.slotDate[6] = QStringLiteral("20240331");
        d.summaryInvoiceNumber = QString::fromLatin1(summary);
        d.partyCode = QStringLiteral("00101");
        stockkit::Put("xx", QString::fromLatin1(key), d);
    };
    ddt("00000001", 1, "00009");
    ddt("00000002", 2, "00010");
    ddt("00000003", 3, "00009");
    DocumentRecord summary = Rows();
    summary.slotNumber[6] = QStringLiteral("00009");
    summary.slotDate[6] = QStringLiteral("20240331");
    // Kind 2 with number 00009 in slot 6 is what ties this chain to the DDTs that name 00009.
    summary.invoiceKind = 2;
    summary.partyCode = QStringLiteral("00101");
    stockkit::Put("xx", QStringLiteral("00000004"), summary);

    // Cancelling the summary releases only the two DDTs that name 00009. It deletes the summary's
    // own chain, leaving three chain records.
    const CancellationOutcome out = CancelStoredDocument(For(6, QStringLiteral("00000004")));
    ASSERT_EQ(out.result, CancellationOutcome::Cancelled);
    EXPECT_TRUE(out.chainDeleted);
    EXPECT_EQ(out.released, 2);
    EXPECT_EQ(out.reversal.movementsCancelled, 0) << "a summary invoice unloaded nothing itself";
    const auto chains = Documents();
    EXPECT_EQ(chains.size(), 3u);
    // A released DDT loses its slot 6 texts and its summary number but keeps its own number. The
    // chain check then no longer sees a later document, so the DDT can be invoiced again.
    for (const char* key : {"00000001", "00000003"}) {
        const DocumentRecord& d = chains.at(QString::fromLatin1(key));
        EXPECT_TRUE(d.slotNumber[6].isEmpty()) << key;
        EXPECT_TRUE(d.slotDate[6].isEmpty()) << key;
        EXPECT_TRUE(d.summaryInvoiceNumber.isEmpty()) << key;
        EXPECT_FALSE(d.slotNumber[4].isEmpty()) << key;
        EXPECT_FALSE(LaterDocumentExists(4, d)) << "it can be invoiced again";
    }
    // The DDT of summary 00010 must stay exactly as it was.
    EXPECT_EQ(chains.at(QStringLiteral("00000002")).slotNumber[6], QStringLiteral("riep."));
    EXPECT_EQ(chains.at(QStringLiteral("00000002")).summaryInvoiceNumber, QStringLiteral("00010"));
}

TEST_F(CancellationTest, ARefusalOrAFailureLeavesEverything) {
    const PostingOutcome inv = IssueAs(DocumentKind::Invoice, 7, "Rossi Mario", Rows());
    // Snapshot is taken after issuing. Both halves of the test must end back at it.
    const QStringList before = Snapshot();
    // Loaded before a change made elsewhere.
    CancellationRequest stale = For(6, inv.key);
    // The stored record is rewritten with a changed note, so it no longer matches stale.loaded.
    // The cancellation refuses on that mismatch and must leave the changed record as it is.
    DocumentRecord changed = stale.loaded;
    changed.noteLine = QStringLiteral("altrove");
    stockkit::Put("xx", inv.key, changed);
    const QStringList changedElsewhere = Snapshot();
    CancellationOutcome out = CancelStoredDocument(stale);
    EXPECT_EQ(out.result, CancellationOutcome::Refused);
    EXPECT_EQ(out.refusal.message, QString::fromUtf8(kDocumentChangedMeanwhile));
    EXPECT_EQ(Snapshot(), changedElsewhere);
    // Writing the loaded copy back gives the first snapshot again, which shows the refusal wrote
    // nothing of its own.
    stockkit::Put("xx", inv.key, stale.loaded);
    EXPECT_EQ(Snapshot(), before);

    // The chain record cannot be deleted: nothing of the reversal stays.
    const QString xx = ArchiveName(QStringLiteral("xx"));
    // The trigger aborts every delete on the archive's table. The chain delete then fails after
    // the reversal has begun, and the final snapshot check shows the reversal's writes were undone
    // as well.
    ExecOnDatabaseOf(xx, "CREATE TRIGGER refuse_del BEFORE DELETE ON \"" + vmx::locate(xx).table.toUtf8() +
                             "\" BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // Two OK answers are queued for the messages shown on the failure path.
    data.responder.answer(AnswerOk);
    data.responder.answer(AnswerOk);
    out = CancelStoredDocument(For(6, inv.key));
    EXPECT_EQ(out.result, CancellationOutcome::Failed);
    ASSERT_FALSE(data.responder.messages().empty());
    // The last message shown must carry this position text.
    EXPECT_TRUE(data.responder.messages().back().text.contains(QStringLiteral("Posizione:  1476")));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CancellationTest, AReprintSavesOnlyTheTransportIntoTheChainAsItIsNow) {
    // This is the DDT as the reprint loaded it, before anything else changed the chain.
    const PostingOutcome ddt = IssueAs(DocumentKind::Ddt, 5, "Rossi Mario", Rows());
    const DocumentRecord loaded = Documents().at(ddt.key);
    // Invoiced by another workstation after the reprint loaded the DDT.
    FollowAs(FollowUp::DeferredInvoice, ddt.key, 9);
    const DocumentRecord invoiced = Documents().at(ddt.key);

    TransportData t;
    t.transportBy = 2;
    t.carriageTerms = 2;
    t.carrierName = QStringLiteral("Rapido Srl");
    t.carrierAddress = QStringLiteral("Via Roma 1");
    t.goodsAppearance = QStringLiteral("Scatole");
    t.packageCount = 3;
    t.netWeight = 12.5;
    t.grossWeight = 13;
    t.reason = QStringLiteral("Vendita");
    t.date = QStringLiteral("16/03/2024");
    t.time = QStringLiteral("10.30");
    ASSERT_EQ(SaveReprintTransport(ddt.key, t, QStringLiteral("Fragile")), vmx::Ok);
    // The expected record is the chain as it is now, with only the transport fields applied. The
    // whole archive must hold just that record under the DDT's key, so no other field of the
    // loaded copy was written back.
    DocumentRecord expected = invoiced;
    TransportToRecord(t, QStringLiteral("Fragile"), expected);
    const DocumentRecord now = Documents().at(ddt.key);
    EXPECT_EQ(ArchiveText<DocumentRecord>("xx"), [&] {
        Digest d;
        d(ddt.key);
        DocumentRecord e = expected;
        e.fields(d);
        return d.text;
    }());
    EXPECT_EQ(now.slotNumber[6], QStringLiteral("00009")) << "the invoice issued meanwhile is kept";
    EXPECT_EQ(now.carrierName, QStringLiteral("Rapido Srl"));
    // The date entered as 16/03/2024 is stored as 20240316.
    EXPECT_EQ(now.transportDate, QStringLiteral("20240316"));
    // The VAT registration number changed with the invoice, and the save keeps the new value
    // rather than the loaded one.
    EXPECT_NE(loaded.vatRegistrationNumber, now.vatRegistrationNumber);

    // Transport by the sender: the carrier is saved empty.
    t.transportBy = 1;
    // With transport by the sender the carrier name is emptied, although t still holds one.
    ASSERT_EQ(SaveReprintTransport(ddt.key, t, QString()), vmx::Ok);
    EXPECT_TRUE(Documents().at(ddt.key).carrierName.isEmpty());
    EXPECT_TRUE(data.responder.messages().empty());
}

}  // namespace
