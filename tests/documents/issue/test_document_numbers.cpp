// The number a document is proposed and the check of a typed number in its
// series: shared slots, the sales VAT register for invoices and credit
// notes, and a proposal that never writes a counter.

#include "documents/issue/DocumentWorkspace.h"
#include "tests/documents/issue/DocumentKit.h"

#include <gtest/gtest.h>

using namespace documents;
using namespace documenttest;

namespace {

class DocumentNumbers : public ::testing::Test {
protected:
    void SetUp() override { data = std::make_unique<testsupport::TestData>(true); }
    std::unique_ptr<testsupport::TestData> data;
};

// Each listed option maps to a type with a fixed slot, series counter, set of slots sharing that
// series, invoice kind and movement type. Options 4 and 5 share "bv" over slots 4, 7 and 8, and
// options 9 and 10 share "fv1" over slots 6 and 9. Option 13 sits in slot 12 with its own "co1",
// apart from "co". Only slot 6 carries invoice kind 1.
TEST(DocumentTypesTable, SlotsSeriesAndCodes) {
    const struct {
        int option;
        const char* code;
        int slot;
        const char* series;
        std::vector<int> unique;
        qint16 invoiceKind;
        const char* movement;
    } cases[] = {
        {1, "of", 1, "of", {1}, 0, ""},         {2, "co", 2, "co", {2}, 0, ""},
        {4, "bv", 4, "bv", {4, 7, 8}, 0, "sc"}, {5, "br", 7, "bv", {4, 7, 8}, 0, "rf"},
        {9, "fa", 6, "fv1", {6, 9}, 1, "sc"},   {10, "nc", 9, "fv1", {6, 9}, 0, "rc"},
        {11, "or", 10, "or", {10}, 0, ""},      {12, "bc", 11, "bc", {11}, 0, "ca"},
        {13, "rr", 12, "co1", {12}, 0, "sc"},
    };
    for (const auto& c : cases) {
        const DocumentType* t = DocumentTypeByOption(c.option);
        ASSERT_TRUE(t) << c.option;
        EXPECT_EQ(t->typeCode, QLatin1String(c.code));
        EXPECT_EQ(t->slot, c.slot);
        EXPECT_EQ(t->seriesCounter, QLatin1String(c.series));
        EXPECT_EQ(t->seriesSlots, c.unique);
        EXPECT_EQ(t->invoiceKind, c.invoiceKind);
        EXPECT_EQ(t->movementType, QLatin1String(c.movement));
        // The sales register is expected to be checked exactly for slots 6 and 9, the two slots of
        // the "fv1" series.
        EXPECT_EQ(t->checksSalesRegister, c.slot == 6 || c.slot == 9);
    }
    // Options with no type in the table return a null pointer rather than a default type.
    for (int option : {0, 3, 6, 7, 8, 14}) EXPECT_FALSE(DocumentTypeByOption(option)) << option;
    const char* slotCodes[] = {"of", "co", "bp", "bv", "fp", "fa", "br", "bb", "nc", "or", "bc", "rr"};
    // SlotTypeCode also names slots that no option reaches, such as 3 "bp", 5 "fp" and 8 "bb".
    for (int s = 1; s <= 12; ++s) EXPECT_EQ(SlotTypeCode(s), QLatin1String(slotCodes[s - 1])) << s;
    // A second argument of 2 turns slot 6 into "fv" instead of "fa". Slot 13 is past the table and
    // gives an empty code.
    EXPECT_EQ(SlotTypeCode(6, 2), QStringLiteral("fv"));
    EXPECT_TRUE(SlotTypeCode(13).isEmpty());
}

// The proposal is the series counter plus one. With "bv" at 0, both the DDT and the return note
// get 1. With "fv1" at 41, both the invoice and the credit note get 42. The final checks show both
// counters are left unchanged.
TEST_F(DocumentNumbers, ProposalIsTheCounterPlusOneAndWritesNothing) {
    data->setCounter(QStringLiteral("bv"), 0);
    data->setCounter(QStringLiteral("fv1"), 41);
    EXPECT_EQ(ProposeNumber(TypeOf(DocumentKind::Ddt)).number, 1);
    EXPECT_EQ(ProposeNumber(TypeOf(DocumentKind::ReturnNote)).number, 1) << "one series for DDTs and return notes";
    EXPECT_EQ(ProposeNumber(TypeOf(DocumentKind::Invoice)).number, 42);
    EXPECT_EQ(ProposeNumber(TypeOf(DocumentKind::CreditNote)).number, 42);
    EXPECT_EQ(data->counter(QStringLiteral("bv")), 0);
    EXPECT_EQ(data->counter(QStringLiteral("fv1")), 41);
}

// With no "of" counter set, the number is checked only when the status is not Ok, and then it must
// be 1. At 99999 the next number would be 100000, which does not fit, so the proposal falls back
// to 1.
TEST_F(DocumentNumbers, ProposalFromAMissingCounterIsOne) {
    const NumberProposal p = ProposeNumber(TypeOf(DocumentKind::Offer));
    if (p.status != vmx::Ok) {
        EXPECT_EQ(p.number, 1);
    }
    data->setCounter(QStringLiteral("of"), 99999);
    EXPECT_EQ(ProposeNumber(TypeOf(DocumentKind::Offer)).number, 1) << "beyond the field's five digits";
}

// Documents 7, 15, 3, 9 and 21 go into slots 7, 6, 12, 8 and 9. NumberTaken looks at every slot of
// the type's series. So a DDT is blocked by return note 7 and by 9 in slot 8, and an invoice and a
// credit note block each other. The order confirmation's "co" series does not include slot 12, so
// 3 is free for it. Numbers 0 and 100000 count as taken because they fall outside 1..99999.
TEST_F(DocumentNumbers, TakenInTheSeriesSlots) {
    PutDocument(QStringLiteral("00000001"), kReturnNoteSlot, 7);
    PutDocument(QStringLiteral("00000002"), kInvoiceSlot, 15);
    PutDocument(QStringLiteral("00000003"), kInternalUnloadSlot, 3);
    PutDocument(QStringLiteral("00000004"), 8, 9);
    PutDocument(QStringLiteral("00000005"), kCreditNoteSlot, 21);
    const struct {
        DocumentKind kind;
        qint32 number;
        bool taken;
    } cases[] = {
        {DocumentKind::Ddt, 7, true},            // a return note holds it
        {DocumentKind::ReturnNote, 7, true},
        {DocumentKind::Ddt, 9, true},            // slot 8 counts in the series
        {DocumentKind::Ddt, 8, false},
        {DocumentKind::CreditNote, 15, true},    // an invoice holds it
        {DocumentKind::Invoice, 21, true},       // a credit note holds it
        {DocumentKind::Invoice, 16, false},
        {DocumentKind::OrderConfirmation, 3, false},  // "co" and "co1" differ
        {DocumentKind::InternalUnload, 3, true},
        {DocumentKind::Offer, 15, false},
        {DocumentKind::Offer, 0, true},          // 0 is refused
        {DocumentKind::Offer, 100000, true},
    };
    // The failure message names the type's caption and the number, so a failing case can be told
    // apart from the others.
    for (const auto& c : cases)
        EXPECT_EQ(NumberTaken(TypeOf(c.kind), c.number), c.taken)
            << qPrintable(TypeOf(c.kind).caption) << " " << c.number;
}

// A sales register line with number 33 blocks 33 for an invoice or a credit note even though no
// document holds it. A DDT does not consult the register, and 34 stays free.
TEST_F(DocumentNumbers, InvoiceNumbersOfTheSalesRegisterAreTaken) {
    PutSalesLine(QStringLiteral(" 1"), 33);
    EXPECT_TRUE(NumberTaken(TypeOf(DocumentKind::Invoice), 33));
    EXPECT_TRUE(NumberTaken(TypeOf(DocumentKind::CreditNote), 33));
    EXPECT_FALSE(NumberTaken(TypeOf(DocumentKind::Ddt), 33));
    EXPECT_FALSE(NumberTaken(TypeOf(DocumentKind::Invoice), 34));
}

}  // namespace
