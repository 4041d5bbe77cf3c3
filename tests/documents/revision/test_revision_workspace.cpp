// A stored document taken into the workspace for revision: its slot's
// number and date, header, transport data and rows without their movement
// keys, the buckets rebuilt from the rows; the totals the load shows; and
// the request that registers the workspace's document again.

#include "documents/revision/RevisionWorkspace.h"

#include <gtest/gtest.h>

using namespace documents;

namespace {

// A workspace of `kind` with 22 % in slot 1 ("22") and 10 % in slot 2 ("10").
DocumentWorkspace withVatTable(DocumentKind kind) {
    DocumentWorkspace w;
    w.type = &TypeOf(kind);
    w.vatSlotCode[1] = QStringLiteral("22");
    w.vatSlotRate[1] = FixedPointAmount::fromDouble(22);
    w.vatSlotCode[2] = QStringLiteral("10");
    w.vatSlotRate[2] = FixedPointAmount::fromDouble(10);
    // The 20 % is the rate the invoice test's withholding is recomputed at: 20 % of a taxable of
    // 1000 gives the 200 it expects.
    w.settings.withholdingRate = 20;
    return w;
}

// Fills row `r` across the record's parallel row arrays, with "riga r" as the description and
// `vat` as the VAT code, which defaults to slot 1's "22".
void putRow(DocumentRecord& d, int r, const char* code, double quantity, double price, double amount,
            const char* vat = "22") {
    const std::size_t i = std::size_t(r);
    d.rowCode[i] = QString::fromUtf8(code);
    d.rowDescription[i] = QStringLiteral("riga ") + QString::number(r);
    d.rowQuantity[i] = quantity;
    d.rowPrice[i] = price;
    d.rowAmount[i] = amount;
    d.rowVatCode[i] = QString::fromUtf8(vat);
    // The key is "0000000" followed by the last digit of `r`, so it is never empty. An empty
    // movementKey after the load therefore shows that the load dropped the key, not that it copied
    // an empty one.
    d.rowMovementKey[i] = QStringLiteral("0000000") + QString::number(r % 10);
}

// A DDT chain (slot 4, an order confirmation in slot 2) of three rows and
// its transport data.
DocumentRecord storedDdt() {
    DocumentRecord d;
    // Slot 2 holds the order confirmation's number and date. The load reads slot 4, so only slot
    // 4's "00012" and "20240315" should reach the workspace.
    d.slotNumber[2] = QStringLiteral("00003");
    d.slotDate[2] = QStringLiteral("20240301");
    d.slotNumber[4] = QStringLiteral("00012");
    d.slotDate[4] = QStringLiteral("20240315");
    d.partyCode = QStringLiteral("00101");
    d.cashDiscountPercent = 2;
    d.destinationIndex = 3;
    putRow(d, 1, "A1", 2, 10, 20);
    putRow(d, 2, "*", 0, 0, 0, "");
    putRow(d, 3, "B2", 1, 20, 20, "10");
    d.rowDiscount1[3] = -10;  // stored before the discount: the load computes row 1 only
    // These stored values match what the load recomputes. Each code's row of 20 less the 2 % cash
    // discount gives 19.6, with VAT of 4.312 at 22 % (stored as 4.31) and 1.96 at 10 %.
    d.grossTotal = 40;
    d.bucketTaxable[1] = 19.6;
    d.bucketVat[1] = 4.31;
    d.bucketTaxable[2] = 19.6;
    d.bucketVat[2] = 1.96;
    d.transportBy = 2;
    d.carriageTerms = 2;
    d.carrierName = QStringLiteral("Celere");
    d.transportReason = QStringLiteral("Conto visione");
    d.transportDate = QStringLiteral("20240316");
    d.transportTime = QStringLiteral("08.30");
    d.packageCount = 3;
    d.netWeight = 12.5;
    d.noteLine = QStringLiteral("Fragile");
    d.vatRegistrationNumber = QStringLiteral("00000007");
    return d;
}

TEST(RevisionLoad, TakesTheSlotHeaderTransportAndRowsWithoutMovementKeys) {
    DocumentWorkspace ws = withVatTable(DocumentKind::Ddt);
    ws.rows[50].code = QStringLiteral("ZZ");  // what an earlier document left goes
    ws.partyName = QStringLiteral("Prima");
    // The stored record is read through kDdtSlot. The test then checks that the earlier state in
    // rows 4 to 50 and in partyName is replaced, not merged.
    TakeStoredDocument(storedDdt(), kDdtSlot, ws);
    EXPECT_EQ(ws.type, &TypeOf(DocumentKind::Ddt));
    // The number "00012" comes in as the integer 12, and the date "20240315" as 15/03/2024.
    EXPECT_EQ(ws.number, 12);
    EXPECT_EQ(ws.date, QStringLiteral("15/03/2024"));
    EXPECT_EQ(ws.cashDiscount(), 2);
    EXPECT_EQ(ws.destinationIndex, 3);
    EXPECT_FALSE(ws.withholding);
    EXPECT_TRUE(ws.partyName.isEmpty());
    // Only the header values come in; the party itself is not loaded, and the name left by the
    // earlier document is cleared.
    EXPECT_FALSE(ws.party.loaded());
    EXPECT_EQ(ws.transport.transportBy, 2);
    EXPECT_EQ(ws.transport.carriageTerms, 2);
    EXPECT_EQ(ws.transport.carrierName, QStringLiteral("Celere"));
    EXPECT_EQ(ws.transport.reason, QStringLiteral("Conto visione"));
    EXPECT_EQ(ws.transport.date, QStringLiteral("16/03/2024"));
    EXPECT_EQ(ws.transport.time, QStringLiteral("08.30"));
    EXPECT_EQ(ws.transport.packageCount, 3);
    EXPECT_EQ(ws.transport.netWeight, 12.5);
    EXPECT_EQ(ws.noteLine, QStringLiteral("Fragile"));
    const struct {
        int row;
        const char* code;
        double quantity;
        double amount;
    } rows[] = {{1, "A1", 2, 20}, {2, "*", 0, 0}, {3, "B2", 1, 20}, {4, "", 0, 0}, {50, "", 0, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        const DocumentRow& row = ws.rows[std::size_t(r.row)];
        EXPECT_EQ(row.code, QString::fromUtf8(r.code));
        EXPECT_EQ(row.quantity, r.quantity);
        EXPECT_EQ(row.amount, r.amount);
        EXPECT_TRUE(row.movementKey.isEmpty());
    }
    EXPECT_EQ(ws.rows[3].discount1, -10);
    EXPECT_EQ(ws.rows[3].vatCode, QStringLiteral("10"));
    // The buckets come from the rows at the table's rates, after the cash
    // discount: 20 less 2 % in each code.
    EXPECT_EQ(ws.goodsTotal, 40.0);
    EXPECT_EQ(ws.vatSlotTaxable[1], FixedPointAmount::fromDouble(19.6));
    EXPECT_EQ(ws.vatSlotVat[1], FixedPointAmount::fromDouble(4.31));
    EXPECT_EQ(ws.vatSlotTaxable[2], FixedPointAmount::fromDouble(19.6));
    EXPECT_EQ(ws.vatSlotVat[2], FixedPointAmount::fromDouble(1.96));
}

TEST(RevisionLoad, OnlyTheWindowsHundredRowsComeIn) {
    DocumentWorkspace ws = withVatTable(DocumentKind::Ddt);
    DocumentRecord d = storedDdt();
    // Row 100 still comes into the workspace, but row 101 lies past the window. Only
    // HasRowsPastRevisionWindow reports row 101; the stored DDT, with three rows, has nothing past
    // the window.
    putRow(d, 100, "A1", 1, 1, 1);
    putRow(d, 101, "B2", 1, 1, 1);
    TakeStoredDocument(d, kDdtSlot, ws);
    EXPECT_EQ(ws.rows[100].code, QStringLiteral("A1"));
    EXPECT_TRUE(HasRowsPastRevisionWindow(d));
    EXPECT_FALSE(HasRowsPastRevisionWindow(storedDdt()));
}

TEST(RevisionLoad, WithholdingAndTheInclusiveInternalUnload) {
    // An invoice with withholding: recomputed on the taxable at the rate of
    // the parameters.
    DocumentRecord invoice;
    invoice.slotNumber[6] = QStringLiteral("00002");
    invoice.slotDate[6] = QStringLiteral("20240320");
    // With withholdingFlag set, the load turns the withholding on. The document total is 1000
    // taxable plus 220 VAT, less the 200 withheld, which gives 1020.
    invoice.invoiceKind = 1;
    invoice.withholdingFlag = 1.0;
    invoice.withholdingAmount = 200;
    putRow(invoice, 1, "A1", 1, 1000, 1000);
    DocumentWorkspace ws = withVatTable(DocumentKind::Invoice);
    TakeStoredDocument(invoice, kInvoiceSlot, ws);
    EXPECT_TRUE(ws.withholding);
    EXPECT_EQ(ws.withholdingAmount, FixedPointAmount::fromDouble(200));
    EXPECT_EQ(ws.documentTotal, 1020.0);
    // An internal unload's rows carry their VAT.
    DocumentRecord unload;
    unload.slotNumber[12] = QStringLiteral("00001");
    unload.slotDate[12] = QStringLiteral("20240320");
    // The unload's 122 already includes 22 % VAT. It splits into a taxable of 100 and VAT of 22,
    // and the total stays 122.
    putRow(unload, 1, "A1", 1, 122, 122);
    DocumentWorkspace inclusive = withVatTable(DocumentKind::InternalUnload);
    TakeStoredDocument(unload, kInternalUnloadSlot, inclusive);
    EXPECT_EQ(inclusive.vatSlotTaxable[1], FixedPointAmount::fromDouble(100));
    EXPECT_EQ(inclusive.vatSlotVat[1], FixedPointAmount::fromDouble(22));
    EXPECT_EQ(inclusive.documentTotal, 122.0);
}

TEST(RevisionLoad, StoredTotalsLessTheWithholding) {
    const struct {
        double withholdingFlag;
        double withholding;
        double document;
    } cases[] = {{0, 0, 45.47}, {0, 5, 45.47}, {1.0, 5, 40.47}};
    for (const auto& c : cases) {
        DocumentRecord d = storedDdt();
        d.withholdingFlag = c.withholdingFlag;
        d.withholdingAmount = c.withholding;
        const StoredTotals t = StoredTotalsOf(d);
        EXPECT_EQ(t.goods, 40.0);
        EXPECT_NEAR(t.document, c.document, 1e-9);
    }
}

TEST(RevisionRequest, CarriesTheLoadedChainTheAnswerAndTheWindowsDocument) {
    DocumentWorkspace ws = withVatTable(DocumentKind::Ddt);
    const DocumentRecord stored = storedDdt();
    TakeStoredDocument(stored, kDdtSlot, ws);
    // The surrounding spaces are there to show that the posting gets the trimmed name.
    ws.partyName = QStringLiteral(" Rossi Mario ");
    ws.rows[1].quantity = 5;
    // The amount is recomputed from the new quantity: 5 × the price of 10 = 50, which the revised
    // row then carries.
    ws.ComputeRowAmount(1);
    DeadlineCheck check;
    check.count = 2;
    check.paid = 1;
    // The check has seen one payment out of two. That count goes into the reversal as paidSeen,
    // together with the answer No.
    const RevisionRequest r = RevisionRequestOf(ws, kDdtSlot, QStringLiteral("00000042"), stored, check, PaidAnswer::No);
    EXPECT_EQ(r.reversal.purpose, ReversalPurpose::Revision);
    EXPECT_EQ(r.reversal.slot, kDdtSlot);
    EXPECT_EQ(r.reversal.key, QStringLiteral("00000042"));
    // The reversal keeps the stored record as it was loaded, movement keys included. The revised
    // document has no movement keys.
    EXPECT_EQ(r.reversal.loaded.rowMovementKey[1], stored.rowMovementKey[1]);
    EXPECT_EQ(r.reversal.paidSeen, 1);
    EXPECT_EQ(r.reversal.paid, PaidAnswer::No);
    EXPECT_EQ(r.posting.number, 12);
    EXPECT_EQ(r.posting.date, QStringLiteral("15/03/2024"));
    EXPECT_EQ(r.posting.partyName, QStringLiteral("Rossi Mario"));
    EXPECT_EQ(r.posting.total, ws.documentTotal);
    // The window's document: rows packed, the new quantity, no movement key.
    EXPECT_EQ(r.revised.slotNumber[4], QStringLiteral("00012"));
    EXPECT_EQ(r.revised.rowQuantity[1], 5.0);
    EXPECT_EQ(r.revised.rowAmount[1], 50.0);
    // B2 stays in row 3, because the "*" row before it is not dropped when the rows are packed.
    EXPECT_EQ(r.revised.rowCode[3], QStringLiteral("B2"));
    EXPECT_TRUE(r.revised.rowMovementKey[1].isEmpty());
    EXPECT_EQ(r.revised.carrierName, QStringLiteral("Celere"));
    // The carrier and the VAT registration number are not workspace fields. They come through from
    // the stored record into the revised document.
    EXPECT_EQ(r.revised.vatRegistrationNumber, QStringLiteral("00000007"));
}

}  // namespace
