// The windows that call up a stored document by type and number: each
// window's types (options, captions, slots, print codes, party headings),
// its refusals, the lookup by slot and number and the chain check.

#include "documents/revision/DocumentLookup.h"

#include "shared/Numbers.h"
#include "tests/documents/issue/DocumentKit.h"

#include <gtest/gtest.h>

using namespace documents;

namespace {

// The record has each given slot's number set to text, "00001" by default, and all other slots
// empty. The slot index is used as given.
DocumentRecord holding(std::initializer_list<int> which, const char* text = "00001") {
    DocumentRecord d;
    for (int s : which) d.slotNumber[std::size_t(s)] = QString::fromUtf8(text);
    return d;
}

// For each window, an option index leads to one table entry: control, caption, slot, print code
// and party heading. LookupTypeBySlot must return the same entry, so within a window each slot
// belongs to one option.
TEST(LookupTypes, EachWindowsOptionsCaptionsSlotsAndCodes) {
    struct Case {
        LookupWindow window;
        int option;
        const char* control;
        const char* caption;
        int slot;
        const char* code;
        const char* heading;
    };
    // The option index is not the slot. In the revision, option 5 is slot 7, option 9 is slot 6
    // and option 10 is slot 9.
    const Case cases[] = {
        // The revision: one array, the indexes.
        {LookupWindow::Revision, 1, "Option1", "Offerta (prevent.)", 1, "of", "Cliente"},
        {LookupWindow::Revision, 2, "Option1", "Conferma ordine", 2, "co", "Cliente"},
        {LookupWindow::Revision, 4, "Option1", "DDT (bolla vend.)", 4, "bv", "Cliente"},
        {LookupWindow::Revision, 5, "Option1", "Bolla reso", 7, "br", "Fornitore"},
        {LookupWindow::Revision, 9, "Option1", "Fattura accomp.", 6, "fa", "Cliente"},
        {LookupWindow::Revision, 10, "Option1", "Nota credito", 9, "nc", "Cliente"},
        {LookupWindow::Revision, 11, "Option1", "Ordine fornitore", 10, "or", "Fornitore"},
        {LookupWindow::Revision, 12, "Option1", "Bolla carico", 11, "bc", "Fornitore"},
        {LookupWindow::Revision, 13, "Option1", "Scarico interno", 12, "rr", "Cliente"},
        // The cancellation: one array, indexes 8 to 12 for the invoice to the internal unload.
        {LookupWindow::Cancellation, 1, "Option1", "Offerta (prevent.)", 1, "of", "Cliente"},
        {LookupWindow::Cancellation, 5, "Option1", "Bolla reso", 7, "br", "Fornitore"},
        {LookupWindow::Cancellation, 8, "Option1", "Fattura vendita", 6, "fv", "Cliente"},
        {LookupWindow::Cancellation, 9, "Option1", "Nota credito", 9, "nc", "Cliente"},
        {LookupWindow::Cancellation, 10, "Option1", "Ordine fornitore", 10, "or", "Fornitore"},
        {LookupWindow::Cancellation, 11, "Option1", "Bolla carico", 11, "bc", "Fornitore"},
        {LookupWindow::Cancellation, 12, "Option1", "Scarico interno", 12, "rr", "Cliente"},
        // The reprint: separate options, the internal unload is Option17.
        {LookupWindow::Reprint, 4, "Option4", "DDT (bolla vend.)", 4, "bv", "Cliente"},
        {LookupWindow::Reprint, 8, "Option8", "Fattura vendita", 6, "fv", "Cliente"},
        {LookupWindow::Reprint, 11, "Option11", "Bolla carico", 11, "bc", "Fornitore"},
        {LookupWindow::Reprint, 17, "Option17", "Scarico interno", 12, "rr", "Cliente"},
        // The view: separate options, the internal unload is Option12; nothing printed.
        {LookupWindow::View, 1, "Option1", "Offerta (prevent.)", 1, "", "Cliente"},
        {LookupWindow::View, 8, "Option8", "Fattura vendita", 6, "", "Cliente"},
        {LookupWindow::View, 12, "Option12", "Scarico interno", 12, "", "Cliente"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("window %1 option %2").arg(int(c.window)).arg(c.option).toStdString());
        const LookupType* t = LookupTypeByOption(c.window, c.option);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->control, QString::fromUtf8(c.control));
        EXPECT_EQ(t->caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(t->slot, c.slot);
        EXPECT_EQ(t->typeCode, QString::fromUtf8(c.code));
        EXPECT_EQ(t->partyHeading, QString::fromUtf8(c.heading));
        // This is pointer equality: both lookups must reach the very same entry of the window's
        // table.
        EXPECT_EQ(LookupTypeBySlot(c.window, c.slot), t);
    }
    // Indexes that are no type of the window.
    const struct {
        LookupWindow window;
        int option;
    } none[] = {{LookupWindow::Revision, 3},  {LookupWindow::Revision, 8},     {LookupWindow::Revision, 6},
                {LookupWindow::Cancellation, 13}, {LookupWindow::Cancellation, 3}, {LookupWindow::Reprint, 12},
                {LookupWindow::Reprint, 3},   {LookupWindow::View, 17},        {LookupWindow::View, 13}};
    // Options that no type of the window uses give null. For the revision these are 3, 6 and 8;
    // the cancellation's last index is 12.
    for (const auto& n : none) EXPECT_FALSE(LookupTypeByOption(n.window, n.option)) << n.option;
    // Slots 3, 5 and 8 belong to no type in any of the four windows.
    for (LookupWindow w : {LookupWindow::Revision, LookupWindow::Cancellation, LookupWindow::Reprint, LookupWindow::View})
        for (int slot : {3, 5, 8}) EXPECT_FALSE(LookupTypeBySlot(w, slot)) << slot << " is never filled";
}

TEST(LookupTypes, EachWindowsNumberFieldAndRefusals) {
    struct Case {
        LookupWindow window;
        bool optionArray;
        const char* numberField;
        ZeroNumber zero;
        PartyMissing party;
        const char* partyMessage;
        bool chainRules;
        const char* chainRefusal;
    };
    // The revision and the cancellation use option arrays and apply the chain rules, each with its
    // own refusal text. The reprint and the view apply no chain rules, look up even number zero,
    // and tell the user of a missing party and go on.
    const Case cases[] = {
        {LookupWindow::Revision, true, "text1", ZeroNumber::Beep, PartyMissing::ReportRead, "", true,
         "Non è possibile revisionare il documento selezionato"},
        {LookupWindow::Cancellation, true, "text3", ZeroNumber::BeepOnConfirm, PartyMissing::RefuseLoad,
         "Il nominativo non risulta registrato nel piano dei conti", true,
         "Non è possibile annullare il documento selezionato"},
        {LookupWindow::Reprint, false, "text3", ZeroNumber::LookedUp, PartyMissing::TellAndGoOn,
         "Non è stato trovato nel piano dei conti il nominativo corrispondente", false, ""},
        {LookupWindow::View, false, "text3", ZeroNumber::LookedUp, PartyMissing::TellAndGoOn,
         "Non è stato trovato nel piano dei conti il nominativo corrispondente", false, ""},
    };
    for (const Case& c : cases) {
        const LookupWindowRules& r = RulesOf(c.window);
        SCOPED_TRACE(int(c.window));
        EXPECT_EQ(r.window, c.window);
        EXPECT_EQ(r.optionArray, c.optionArray);
        EXPECT_EQ(r.numberField, QString::fromUtf8(c.numberField));
        EXPECT_EQ(r.zeroNumber, c.zero);
        EXPECT_EQ(r.partyMissing, c.party);
        EXPECT_EQ(r.partyMissingMessage, QString::fromUtf8(c.partyMessage));
        EXPECT_EQ(r.appliesChainRules, c.chainRules);
        EXPECT_EQ(r.chainRefusal, QString::fromUtf8(c.chainRefusal));
    }
}

TEST(LookupTypes, TheInvoicesPrintCodeByWindowAndKind) {
    // Only the reprint's invoice code depends on the invoice kind: kind 1 prints "fa", kinds 0 and
    // 2 print "fv". The cancellation prints "fv" for every kind, the view prints nothing, and a
    // reprinted DDT stays "bv" even with kind 1.
    const struct {
        LookupWindow window;
        int option;
        qint16 invoiceKind;
        const char* code;
    } cases[] = {
        {LookupWindow::Revision, 9, 1, "fa"},     {LookupWindow::Cancellation, 8, 0, "fv"},
        {LookupWindow::Cancellation, 8, 1, "fv"}, {LookupWindow::Cancellation, 8, 2, "fv"},
        {LookupWindow::Reprint, 8, 0, "fv"},      {LookupWindow::Reprint, 8, 1, "fa"},
        {LookupWindow::Reprint, 8, 2, "fv"},      {LookupWindow::Reprint, 4, 1, "bv"},
        {LookupWindow::View, 8, 1, ""},
    };
    for (const auto& c : cases) {
        DocumentRecord d;
        d.invoiceKind = c.invoiceKind;
        EXPECT_EQ(PrintCodeOf(c.window, *LookupTypeByOption(c.window, c.option), d), QString::fromUtf8(c.code))
            << int(c.window) << " kind " << c.invoiceKind;
    }
}

// LaterDocumentExists is true only when a slot after the given one in the chain's order holds
// text; the given slot and earlier ones never count. Slot 3 is no later document for slot 2, a
// filled slot 6 is none for slot 6, and slot 11 is one for slot 10.
TEST(ChainCheck, OnlyLaterSlotsCount) {
    const struct {
        int slot;
        std::initializer_list<int> chain;
        bool later;
    } cases[] = {
        {1, {1}, false},     {1, {1, 2}, true},   {1, {1, 4}, true},    {1, {1, 6}, true},
        {2, {1, 2}, false},  {2, {2, 4}, true},   {2, {2, 6}, true},    {2, {2, 3}, false},
        {4, {2, 4}, false},  {4, {4, 6}, true},   {10, {10}, false},    {10, {10, 11}, true},
        {11, {10, 11}, false}, {6, {4, 6}, false}, {7, {7}, false},     {9, {9}, false},
        {12, {12}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(LaterDocumentExists(c.slot, holding(c.chain)), c.later) << c.slot;
    // Any text counts, even "riep." or a single blank.
    EXPECT_TRUE(LaterDocumentExists(4, holding({6}, "riep."))) << "a DDT taken by a summary invoice";
    EXPECT_TRUE(LaterDocumentExists(1, holding({2}, " "))) << "any text counts";
}

// In the revision, a later document refuses with the window's message. The invoice option accepts
// only kind 1, and kinds 0 and 2 are refused silently. The cancellation accepts an invoice of any
// kind, even after a DDT, but refuses a DDT that has an invoice. The reprint and the view accept
// any chain.
TEST(ChainCheck, WhatALoadAnswersPerWindow) {
    const struct {
        LookupWindow window;
        int option;
        std::initializer_list<int> chain;
        qint16 invoiceKind;
        LoadVerdict verdict;
    } cases[] = {
        {LookupWindow::Revision, 1, {1, 2}, 0, LoadVerdict::RefusedByChain},
        {LookupWindow::Revision, 2, {1, 2}, 0, LoadVerdict::Accepted},
        {LookupWindow::Revision, 4, {4, 6}, 0, LoadVerdict::RefusedByChain},
        {LookupWindow::Revision, 9, {6}, 1, LoadVerdict::Accepted},
        {LookupWindow::Revision, 9, {4, 6}, 0, LoadVerdict::RefusedSilently},
        {LookupWindow::Revision, 9, {6}, 2, LoadVerdict::RefusedSilently},
        {LookupWindow::Cancellation, 8, {6}, 2, LoadVerdict::Accepted},
        {LookupWindow::Cancellation, 8, {4, 6}, 0, LoadVerdict::Accepted},
        {LookupWindow::Cancellation, 4, {4, 6}, 0, LoadVerdict::RefusedByChain},
        {LookupWindow::Cancellation, 10, {10, 11}, 0, LoadVerdict::RefusedByChain},
        {LookupWindow::Reprint, 1, {1, 2, 4, 6}, 1, LoadVerdict::Accepted},
        {LookupWindow::View, 4, {4, 6}, 0, LoadVerdict::Accepted},
    };
    for (const auto& c : cases) {
        DocumentRecord d = holding(c.chain);
        d.invoiceKind = c.invoiceKind;
        EXPECT_EQ(JudgeLoadedDocument(c.window, *LookupTypeByOption(c.window, c.option), d), c.verdict)
            << int(c.window) << " option " << c.option;
    }
}

class LookupTest : public ::testing::Test {
protected:
    testsupport::TestData data;
};

TEST_F(LookupTest, ADocumentIsFoundByItsSlotsNumberNotByTheOptionIndex) {
    // The arguments after the key are the slot and the number. Record 2 holds number 12 in slot 5,
    // which no option reaches.
    documenttest::PutDocument(QStringLiteral("00000001"), 7, 12);  // a return note 12
    documenttest::PutDocument(QStringLiteral("00000002"), 5, 12);  // slot 5: never a type's
    documenttest::PutDocument(QStringLiteral("00000003"), 6, 12, QStringLiteral("20240401"));
    documenttest::PutDocument(QStringLiteral("00000004"), 12, 0);

    const struct {
        LookupWindow window;
        int option;
        qint32 number;
        qint16 status;
        const char* key;
    } cases[] = {
        {LookupWindow::Revision, 5, 12, 0, "00000001"},     {LookupWindow::Cancellation, 5, 12, 0, "00000001"},
        {LookupWindow::Revision, 9, 12, 0, "00000003"},     {LookupWindow::Reprint, 8, 12, 0, "00000003"},
        {LookupWindow::View, 12, 0, 0, "00000004"},         {LookupWindow::Revision, 4, 12, 1, ""},
        {LookupWindow::Revision, 10, 12, 1, ""},            {LookupWindow::Cancellation, 8, 13, 1, ""},
    };
    // Each option is turned into its slot before the lookup. Revision option 5 becomes slot 7 and
    // finds record 1, and option 9 becomes slot 6 and finds record 3. Option 4 (slot 4) and option
    // 10 (slot 9) find nothing, with status 1.
    for (const auto& c : cases) {
        const LookupType* t = LookupTypeByOption(c.window, c.option);
        const StoredDocument found = LookUpDocument(t->slot, c.number);
        SCOPED_TRACE(t->caption.toStdString());
        EXPECT_EQ(found.status, c.status);
        EXPECT_EQ(found.found(), c.status == 0);
        EXPECT_EQ(found.key, QString::fromUtf8(c.key));
        const QString inSlot = found.record.slotNumber[std::size_t(t->slot)];
        // A found record holds the number five digits wide in the looked-up slot, for example 12
        // as "00012". A miss leaves the record's slot empty.
        EXPECT_EQ(inSlot, found.found() ? FiveDigits(c.number) : QString());
    }
    const StoredDocument invoice = LookUpDocumentByKey(QStringLiteral("00000003"));
    ASSERT_TRUE(invoice.found());
    EXPECT_EQ(invoice.record.slotDate[6], QStringLiteral("20240401"));
    EXPECT_FALSE(LookUpDocumentByKey(QStringLiteral("00000009")).found());
    // A miss shows no message and logs no error.
    EXPECT_TRUE(data.responder.messages().empty()) << "a number not found is no archive error";
    EXPECT_TRUE(data.errorLog().isEmpty());
}

}  // namespace
