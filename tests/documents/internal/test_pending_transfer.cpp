// The transfer of the previous year's pending documents: which chains each
// kind carries, the copies identical but for their new keys in the order of
// kind and number, the year marked once, the refusals, and a failure that
// leaves the year as it was.

#include "documents/internal/PendingTransfer.h"

#include "shared/Catalogue.h"
#include "shared/Messages.h"
#include "shared/records/YearControlRecord.h"
#include "tests/company/CompanyTestKit.h"
#include "tests/documents/internal/SummaryKit.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

using namespace documents;
using namespace summarykit;

namespace {

// Tests for carrying the previous year's pending documents into this year. ChainOf builds a record
// whose given slots hold the five-digit number and a December 2023 date built from that number,
// for example 1 becomes 20231201. The fixture first puts an empty year-control record "1" and sets
// the "xx" counter to 40; MakePreviousYear then creates the 2023 archives. The tests fill the
// previous year, call TransferPendingDocuments and compare the copies through RecordText, the
// counter, the year marker and the messages shown. Each outcome is checked: Transferred,
// AlreadyDone, NoPreviousYear and Failed.
DocumentRecord ChainOf(std::initializer_list<std::pair<int, qint32>> numbers, qint16 hidden = 0) {
    DocumentRecord d;
    for (const auto& [slot, number] : numbers) {
        d.slotNumber[std::size_t(slot)] = FiveDigits(number);
        d.slotDate[std::size_t(slot)] = QStringLiteral("202312%1").arg(number, 2, 10, QLatin1Char('0'));
    }
    d.PendingHiddenFlag = hidden;
    return d;
}

TEST(PendingTransferRules, WhatEachKindCarries) {
    struct Case {
        const char* what;
        DocumentRecord d;
        bool offer, confirmation, supplierOrder;
    };
    // An offer is carried only while nothing follows it; a confirmed offer is carried as a
    // confirmation. Slots 4 and 6 stop offers and confirmations, but slot 6 does not stop a
    // supplier order; only slot 11 does. A hidden chain and a lone delivery note are never
    // carried.
    const Case cases[] = {
        {"an offer alone", ChainOf({{1, 1}}), true, false, false},
        {"an offer confirmed", ChainOf({{1, 1}, {2, 1}}), false, true, false},
        {"an offer with a DDT", ChainOf({{1, 1}, {4, 1}}), false, false, false},
        {"an offer invoiced", ChainOf({{1, 1}, {6, 1}}), false, false, false},
        {"a confirmation delivered", ChainOf({{2, 1}, {4, 1}}), false, false, false},
        {"a confirmation invoiced", ChainOf({{2, 1}, {6, 1}}), false, false, false},
        {"a supplier order", ChainOf({{10, 1}}), false, false, true},
        {"a supplier order received", ChainOf({{10, 1}, {11, 1}}), false, false, false},
        {"a supplier order with an invoice slot", ChainOf({{10, 1}, {6, 1}}), false, false, true},
        {"an offer hidden", ChainOf({{1, 1}}, 1), false, false, false},
        {"a supplier order hidden", ChainOf({{10, 1}}, 1), false, false, false},
        {"a DDT alone", ChainOf({{4, 1}}), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsPendingToCarry(c.d, CarriedKind::Offer), c.offer);
        EXPECT_EQ(IsPendingToCarry(c.d, CarriedKind::OrderConfirmation), c.confirmation);
        EXPECT_EQ(IsPendingToCarry(c.d, CarriedKind::SupplierOrder), c.supplierOrder);
    }
}

class PendingTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This year not yet transferred.
        Put("ct", QStringLiteral("1"), YearControlRecord{});
        data.setCounter(QStringLiteral("xx"), 40);
    }
    void MakePreviousYear(bool withDocuments = true) {
        const ArchivePaths previous{G.DataPath, G.CompanyCode, QStringLiteral("2023")};
        // The 2023 archives use the same data path and company as this year. Leaving out "xx"
        // gives a previous year with no documents.
        ASSERT_EQ(CreateArchive(QStringLiteral("ct"), previous.archive(QStringLiteral("ct"))), vmx::Ok);
        if (withDocuments) {
            ASSERT_EQ(CreateArchive(QStringLiteral("xx"), previous.archive(QStringLiteral("xx"))), vmx::Ok);
        }
    }
    // A rich chain: party, rows, buckets, transport data, payment.
    static DocumentRecord Rich(DocumentRecord d) {
        // These fields are filled so that the RecordText comparison shows a copy is identical in
        // more than its slots.
        d.partyCode = QStringLiteral("00101");
        d.rowCode[1] = QStringLiteral("A1");
        d.rowDescription[1] = QStringLiteral("Viti & bulloni");
        d.rowQuantity[1] = 3;
        d.rowAmount[1] = 30.5;
        d.rowVatCode[1] = QStringLiteral("22");
        d.bucketTaxable[1] = 30.5;
        d.grossTotal = 30.5;
        d.carrierName = QStringLiteral("Vettore");
        d.PaymentText = QStringLiteral("Contanti");
        d.cashDiscountPercent = 2;
        return d;
    }
    QString Marker() {
        YearControlRecord r;
        QString f, p;
        // The status of the get is ignored, so a missing record gives the default record's empty
        // marker.
        vmx::VmxGet(G.ct.handle, 0, vmx::Find, QStringLiteral("1"), f, p, r);
        return r.documentsTransferred;
    }
    testsupport::TestData data;
    const ArchivePaths previous{G.DataPath, G.CompanyCode, QStringLiteral("2023")};
};

TEST_F(PendingTransferTest, ThePendingDocumentsAreCopiedByKindAndNumberAndTheYearMarked) {
    MakePreviousYear();
    // Carried: offers 1 (key 10) and 3 (key 1), confirmations 2 (key 5) and 5 (key 2), and
    // supplier order 1 (key 7). Keys 3, 4, 6 and 8 stay behind.
    const std::pair<const char*, DocumentRecord> stored[] = {
        {"00000001", Rich(ChainOf({{1, 3}}))},
        {"00000002", Rich(ChainOf({{1, 1}, {2, 5}}))},
        {"00000003", ChainOf({{1, 2}, {4, 2}})},
        {"00000004", ChainOf({{1, 4}, {6, 4}})},
        {"00000005", ChainOf({{2, 2}})},
        {"00000006", ChainOf({{10, 9}, {11, 9}})},
        {"00000007", Rich(ChainOf({{10, 1}, {6, 3}}))},
        {"00000008", ChainOf({{1, 6}}, 1)},
        {"00000010", ChainOf({{1, 1}})},
    };
    for (const auto& [key, d] : stored) Put("xx", QString::fromLatin1(key), d, previous);
    const auto before = All<DocumentRecord>("xx", previous);
    // A key of this year taken already: the copies move past it.
    Put("xx", QStringLiteral("00000042"), ChainOf({{1, 77}}));

    const PendingTransferResult out = TransferPendingDocuments({});
    ASSERT_EQ(out.outcome, PendingTransferOutcome::Transferred);
    EXPECT_TRUE(data.responder.messages().empty());
    // Offers 1 and 3, confirmations 2 and 5, supplier order 1.
    const std::pair<const char*, const char*> copies[] = {
        {"00000041", "00000010"}, {"00000043", "00000001"}, {"00000044", "00000005"},
        {"00000045", "00000002"}, {"00000046", "00000007"},
    };
    QStringList keys;
    for (const auto& [key, from] : copies) keys << QString::fromLatin1(key);
    EXPECT_EQ(out.keys, keys);
    const auto now = Documents();
    EXPECT_EQ(now.size(), 6u);
    for (const auto& [key, from] : copies) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(now.count(QString::fromLatin1(key)));
        EXPECT_EQ(RecordText(now.at(QString::fromLatin1(key))), RecordText(before.at(QString::fromLatin1(from))));
    }
    EXPECT_EQ(data.counter(QStringLiteral("xx")), 46);
    EXPECT_EQ(Marker(), QStringLiteral("n"));
    // The previous year is only read.
    const auto after = All<DocumentRecord>("xx", previous);
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [key, d] : before) EXPECT_EQ(RecordText(after.at(key)), RecordText(d));

    // A second transfer is refused and copies nothing more.
    data.responder.answer(AnswerOk);
    EXPECT_EQ(TransferPendingDocuments({}).outcome, PendingTransferOutcome::AlreadyDone);
    ASSERT_EQ(data.responder.messages().size(), 1u);
    EXPECT_EQ(data.responder.messages()[0].text, QStringLiteral("Operazione già effettuata"));
    EXPECT_EQ(data.responder.messages()[0].title, QStringLiteral("Errore"));
    EXPECT_EQ(data.responder.messages()[0].buttons, 48);
    EXPECT_EQ(Documents().size(), 6u);
}

TEST_F(PendingTransferTest, OnlyTheKindsTickedAreCopiedAndNoneStillMarksTheYear) {
    struct Case {
        const char* what;
        PendingTransferChoice choice;
        int copies;
    };
    const Case cases[] = {
        {"offers", {true, false, false}, 1},
        {"order confirmations", {false, true, false}, 1},
        {"supplier orders", {false, false, true}, 1},
        {"none", {false, false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh TestData per case resets the archives, so the year record and the previous year
        // are made again. Even with no kind ticked, the year is still marked.
        testsupport::TestData fresh;
        Put("ct", QStringLiteral("1"), YearControlRecord{});
        MakePreviousYear();
        const ArchivePaths last{G.DataPath, G.CompanyCode, QStringLiteral("2023")};
        Put("xx", QStringLiteral("00000001"), ChainOf({{1, 1}}), last);
        Put("xx", QStringLiteral("00000002"), ChainOf({{2, 1}}), last);
        Put("xx", QStringLiteral("00000003"), ChainOf({{10, 1}}), last);
        EXPECT_EQ(TransferPendingDocuments(c.choice).outcome, PendingTransferOutcome::Transferred);
        EXPECT_EQ(int(Documents().size()), c.copies);
        EXPECT_EQ(Marker(), QStringLiteral("n"));
    }
}

TEST_F(PendingTransferTest, WithoutThePreviousYearNothingIsWritten) {
    data.responder.answer(AnswerOk);
    // The transfer must leave the data unchanged, refuse with one message and two beeps, and
    // create no 2023 archive.
    const QStringList before = Snapshot();
    EXPECT_EQ(TransferPendingDocuments({}).outcome, PendingTransferOutcome::NoPreviousYear);
    ASSERT_EQ(data.responder.messages().size(), 1u);
    EXPECT_EQ(data.responder.messages()[0].text, QStringLiteral("Archivi anno precedente non presenti"));
    EXPECT_EQ(data.responder.messages()[0].title, QStringLiteral("Errore"));
    EXPECT_EQ(data.platform.beeps, 2);  // the beep before the message and the message's own
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(Marker().isEmpty());
    // Nor was the previous year's database made.
    EXPECT_FALSE(vmx::archiveExists(previous.archive(QStringLiteral("xx"))));
}

TEST_F(PendingTransferTest, APreviousYearWithoutDocumentsIsTransferredEmpty) {
    MakePreviousYear(false);
    // A missing previous "xx" archive is not an error: nothing is copied and the year is still
    // marked.
    EXPECT_EQ(TransferPendingDocuments({}).outcome, PendingTransferOutcome::Transferred);
    EXPECT_TRUE(Documents().empty());
    EXPECT_EQ(Marker(), QStringLiteral("n"));
}

TEST_F(PendingTransferTest, ACopyThatFailsLeavesTheYearUnmarkedAndNothingCopied) {
    MakePreviousYear();
    Put("xx", QStringLiteral("00000001"), ChainOf({{1, 1}}), previous);
    Put("xx", QStringLiteral("00000002"), ChainOf({{2, 1}}), previous);
    // The second copy cannot be added.
    const QString xx = ArchiveName(QStringLiteral("xx"));
    // The trigger on this year's table aborts any insert once the table already holds a row. So
    // the first copy goes in and the second fails.
    ExecOnDatabaseOf(xx, "CREATE TRIGGER refuse_second BEFORE INSERT ON \"" + vmx::locate(xx).table.toUtf8() +
                             "\" WHEN (SELECT COUNT(*) FROM \"" + vmx::locate(xx).table.toUtf8() +
                             "\") >= 1 BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const QStringList before = Snapshot();
    data.responder.answer(AnswerOk);
    EXPECT_EQ(TransferPendingDocuments({}).outcome, PendingTransferOutcome::Failed);
    ASSERT_EQ(data.responder.messages().size(), 1u);
    EXPECT_TRUE(data.responder.messages()[0].text.contains(QStringLiteral("Posizione:  84")))
        << data.responder.messages()[0].text.toStdString();
    // The snapshot is unchanged, so the first copy was undone as well, and the marker stays empty.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(Marker().isEmpty());
}

}  // namespace
