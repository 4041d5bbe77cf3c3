// The record a composed document is stored as: its slot, rows gathered
// without gaps, the buckets of every VAT slot, transport data and
// withholding.

#include "documents/issue/DocumentWorkspace.h"

#include <gtest/gtest.h>

using namespace documents;

namespace {

// Builds invoice 7 dated 15/03/2024 with three VAT slots: N1 with no rate, 22 % and 10 %. Rows 1,
// 4 and 9 get quantity r at price 10 in VAT 22, so their amounts are 10, 40 and 90, totalling 140.
// Row 4 also carries a movement key.
DocumentWorkspace invoice7() {
    DocumentWorkspace w;
    w.type = &TypeOf(DocumentKind::Invoice);
    w.number = 7;
    w.date = QStringLiteral("15/03/2024");
    w.vatSlotCode[0] = QStringLiteral("N1");
    w.vatSlotCode[1] = QStringLiteral("22");
    w.vatSlotRate[1] = FixedPointAmount::fromDouble(22);
    w.vatSlotCode[2] = QStringLiteral("10");
    w.vatSlotRate[2] = FixedPointAmount::fromDouble(10);
    w.SetParty(QStringLiteral("00101"), AccountRecord{});
    for (int r : {1, 4, 9}) {
        w.rows[r].code = QStringLiteral("A%1").arg(r);
        w.rows[r].description = QStringLiteral("riga %1").arg(r);
        w.rows[r].quantity = r;
        w.rows[r].price = 10;
        w.rows[r].vatCode = QStringLiteral("22");
        w.ComputeRowAmount(r);
    }
    w.rows[4].movementKey = QStringLiteral("00000044");
    return w;
}

// The number is written as five digits, "00007", and the date as yyyymmdd, both only in slot 6,
// the invoice's slot. The argument becomes the VAT registration number. Rows 1, 4 and 9 are packed
// into record rows 1, 2 and 3, each keeping its movement key, while entries 0 and 4 stay empty.
// The gross total is 10+40+90 = 140, and the internal-unload total stays 0 for an invoice.
TEST(DocumentRecordOfWorkspace, SlotPartyAndRowsWithoutGaps) {
    const DocumentRecord d = invoice7().ComposeRecord(QStringLiteral("00000012"));
    for (int s = 1; s <= 12; ++s) {
        EXPECT_EQ(d.slotNumber[s], s == 6 ? QStringLiteral("00007") : QString()) << s;
        EXPECT_EQ(d.slotDate[s], s == 6 ? QStringLiteral("20240315") : QString()) << s;
    }
    EXPECT_EQ(d.invoiceKind, 1);
    EXPECT_EQ(d.partyCode, QStringLiteral("00101"));
    EXPECT_EQ(d.reserved28, QStringLiteral("      "));
    EXPECT_EQ(d.vatRegistrationNumber, QStringLiteral("00000012"));
    EXPECT_EQ(d.rowCode[1], QStringLiteral("A1"));
    EXPECT_EQ(d.rowCode[2], QStringLiteral("A4"));
    EXPECT_EQ(d.rowCode[3], QStringLiteral("A9"));
    EXPECT_EQ(d.rowMovementKey[2], QStringLiteral("00000044"));
    EXPECT_DOUBLE_EQ(d.rowAmount[3], 90);
    EXPECT_TRUE(d.rowCode[0].isEmpty());
    EXPECT_TRUE(d.rowCode[4].isEmpty());
    EXPECT_DOUBLE_EQ(d.grossTotal, 140);
    EXPECT_DOUBLE_EQ(d.TillTotal, 0);
}

// Every VAT slot is stored even when unused: slot 2 keeps code 10 and rate 10 with zero taxable.
// Slot 1 holds all 140 taxable, and its VAT is 22 % of 140 = 30.8.
TEST(DocumentRecordOfWorkspace, EverySlotOfTheTableIsStored) {
    const DocumentRecord d = invoice7().ComposeRecord();
    EXPECT_EQ(d.bucketVatCode[0], QStringLiteral("N1"));
    EXPECT_EQ(d.bucketVatCode[2], QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(d.bucketRate[2], 10);
    EXPECT_DOUBLE_EQ(d.bucketTaxable[2], 0);
    EXPECT_DOUBLE_EQ(d.bucketTaxable[1], 140);
    EXPECT_DOUBLE_EQ(d.bucketVat[1], 30.8);
}

// Changing the type keeps number 7 but moves it into that type's own slot, leaving every other
// slot empty. The invoice kind drops to 0 for types other than the invoice.
TEST(DocumentRecordOfWorkspace, TypesTakeTheirOwnSlot) {
    const struct {
        DocumentKind kind;
        int slot;
    } cases[] = {{DocumentKind::ReturnNote, 7}, {DocumentKind::GoodsReceived, 11}, {DocumentKind::InternalUnload, 12},
                 {DocumentKind::CreditNote, 9}};
    for (const auto& c : cases) {
        DocumentWorkspace w = invoice7();
        w.type = &TypeOf(c.kind);
        const DocumentRecord d = w.ComposeRecord();
        EXPECT_EQ(d.slotNumber[c.slot], QStringLiteral("00007"));
        EXPECT_EQ(d.invoiceKind, 0);
        for (int s = 1; s <= 12; ++s)
            if (s != c.slot) {
                EXPECT_TRUE(d.slotNumber[s].isEmpty());
            }
    }
}

// After switching to internal unload and recomputing a row, the record stores the 140 goods total
// in TillTotal.
TEST(DocumentRecordOfWorkspace, InternalUnloadStoresItsTotal) {
    DocumentWorkspace w = invoice7();
    w.type = &TypeOf(DocumentKind::InternalUnload);
    w.ComputeRowAmount(1);
    const DocumentRecord d = w.ComposeRecord();
    EXPECT_DOUBLE_EQ(d.TillTotal, 140);
}

// With transportBy 1, the carrier name and address typed in are not written to the record. The
// transport date is converted to yyyymmdd while the time is copied as typed. The cash discount
// text "2" is read as the percentage 2. With withholding off, its flag, amount and rate are all
// zero.
TEST(DocumentRecordOfWorkspace, TransportDataAndWithholding) {
    DocumentWorkspace w = invoice7();
    w.transport.transportBy = 1;
    w.transport.carrierName = QStringLiteral("Trasporti Srl");
    w.transport.carrierAddress = QStringLiteral("Via Roma 1");
    w.transport.date = QStringLiteral("16/03/2024");
    w.transport.time = QStringLiteral("08.30");
    w.transport.packageCount = 3;
    w.cashDiscountText = QStringLiteral("2");
    DocumentRecord d = w.ComposeRecord();
    EXPECT_TRUE(d.carrierName.isEmpty()) << "Mittente: the carrier is not stored";
    EXPECT_TRUE(d.carrierAddress.isEmpty());
    EXPECT_EQ(d.transportDate, QStringLiteral("20240316"));
    EXPECT_EQ(d.transportTime, QStringLiteral("08.30"));
    EXPECT_EQ(d.packageCount, 3);
    EXPECT_EQ(d.cashDiscountPercent, 2);
    EXPECT_EQ(d.withholdingFlag, 0);
    EXPECT_EQ(d.withholdingAmount, 0);
    EXPECT_EQ(d.withholdingRate, 0);

    // With transportBy 2 the carrier is stored, and a cleared date stays empty rather than being
    // converted. With withholding on at 20 %, the expected base 137.20 is 140 less the 2 % cash
    // discount.
    w.transport.transportBy = 2;
    w.transport.date.clear();
    w.withholding = true;
    w.settings.withholdingRate = 20;
    w.calcola1();
    d = w.ComposeRecord();
    EXPECT_EQ(d.carrierName, QStringLiteral("Trasporti Srl"));
    EXPECT_TRUE(d.transportDate.isEmpty());
    EXPECT_EQ(d.withholdingFlag, 1.0);
    EXPECT_DOUBLE_EQ(d.withholdingAmount, 27.44);  // 20 % of 137.20
    EXPECT_EQ(d.withholdingRate, 20);
}

}  // namespace
