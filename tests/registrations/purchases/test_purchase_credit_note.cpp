// The supplier credit note: its checks in their order (the protocol looked
// for before the total, an empty note refused), the register lines negated
// with the prior-year flag, the account lines as typed, the one deadline the
// parameter asks for, and the revision's register routine.

#include "registrations/common/Posting.h"
#include "registrations/purchases/PurchaseRegistrations.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/RegistrationAccountLine.h"
#include "shared/records/SupplierDeadlineRecord.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/registrations/purchases/PurchaseRegistrationKit.h"

#include <functional>
#include <gtest/gtest.h>

using namespace registrations;
using namespace registrations::purchases;
using namespace purchasetest;

namespace {

// FORNITORE SRL's credit note "NC/4" of 2 March, registered on 5 March with
// protocol 7: 100 at 22 % on ACQUISTI MERCI.
Entry CreditNote(const char* protocol = "7", const char* supplier = "FORNITORE SRL") {
    // Starts from the kit's invoice entry and changes only the document number, so the rows, dates
    // and total of 122 are the invoice's.
    Entry e = Invoice(protocol, supplier);
    e.documentNumber = QStringLiteral("NC/4");
    return e;
}

// The deadline parameter is a global. It is cleared in SetUp and again in TearDown, so a value set
// by one test never reaches another test.
struct PurchaseCreditNote : registrationtest::WithCompanyYear {
    void SetUp() override {
        WithCompanyYear::SetUp();
        MakePurchaseData();
        G.param.rb.creditNoteDeadlines = 0;
    }
    void TearDown() override {
        G.param.rb.creditNoteDeadlines = 0;
        WithCompanyYear::TearDown();
    }
    // Posts the credit note and reports any refusal as a test failure carrying its message, while
    // still returning the result.
    PostingResult post(Entry e) {
        const PostingResult r = RegisterPurchaseCreditNote(e);
        if (r.outcome == PostingResult::Refused) ADD_FAILURE() << "refused: " << r.refusal.message.toStdString();
        return r;
    }
};

TEST_F(PurchaseCreditNote, ChecksInTheirOrderWithTheirTexts) {
    // Protocol 3 is registered already (an invoice).
    {
        // This invoice takes protocol 3, so a credit note typed with protocol 3 must clash.
        Entry invoice = Invoice("3");
        ASSERT_EQ(RegisterPurchaseInvoice(invoice).outcome, PostingResult::Posted);
    }
    struct Case {
        const char* name;
        std::function<void(Entry&)> change;
        const char* message;  // nullptr: passes
        const char* title;
        Field field;
        int row;
    };
    // Each case changes one valid credit note, and the first failing check decides the outcome.
    // All refusals use buttons 48, and the date-order one has an empty title.
    const Case cases[] = {
        {"registration before the document",
         [](Entry& e) { e.documentDate = QStringLiteral("06/03/2024"); },
         "La data di registrazione è precedente alla data del documento", "", Field::None, -1},
        {"supplier before protocol",
         [](Entry& e) {
             // Supplier and protocol both missing: the supplier message comes first.
             e.partyName.clear();
             e.protocol.clear();
         },
         "NON E' STATO INSERITO IL FORNITORE", "Errore", Field::Party, -1},
        {"protocol missing", [](Entry& e) { e.protocol = QStringLiteral("0"); },
         "NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO", "Errore", Field::Protocol, -1},
        {"protocol taken, looked for before the total",
         [](Entry& e) {
             // Taken protocol and zero total together: the clash is reported, so the protocol is
             // looked up before the total is checked.
             e.protocol = QStringLiteral("3");
             e.total = 0;
         },
         "Protocollo già registrato", "Errore", Field::Protocol, -1},
        {"total 0 with filled rows", [](Entry& e) { e.total = 0; },
         "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA", "Errore", Field::Total, -1},
        {"an empty credit note", [](Entry& e) {
             e.total = 0;
             e.rows[0] = {};
         },
         "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA", "Errore", Field::Total, -1},
        {"a total without rows: the balance, never 'no taxable'", [](Entry& e) { e.rows[0] = {}; }, "122,00",
         "SBILANCIO", Field::None, -1},
        {"a total off by a cent", [](Entry& e) { e.total = 122.01; }, "0,01", "SBILANCIO", Field::None, -1},
        {"account and VAT without taxable",
         [](Entry& e) {
             // Row 0 has an account and 22 of VAT but no taxable; the refusal points at row 0.
             e.rows[0] = Row("ACQUISTI MERCI", 0, "22", 22);
             e.total = 22;
         },
         "E' STATO INSERITO IL CONTO MA NON L'IMPONIBILE", "Errore", Field::Taxable, 0},
        {"a later row without VAT code",
         [](Entry& e) {
             // Row 8 brings the rows to 132, and the total matches it, so the balance passes and
             // the missing VAT code on row 8 is reported.
             e.rows[8] = Row("SPESE AUTO", 10, "", 0);
             e.total = 132;
         },
         "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA", "Errore", Field::VatCode, 8},
        // Last: it takes protocol 7.
        {"a clean credit note passes", [](Entry&) {}, nullptr, "", Field::None, -1},
    };
    // The cases share one company year, so the clean case, which takes protocol 7, must stay last.
    for (const Case& c : cases) {
        Entry e = CreditNote();
        c.change(e);
        const PostingResult r = RegisterPurchaseCreditNote(e);
        if (!c.message) {
            EXPECT_EQ(r.outcome, PostingResult::Posted) << c.name << ": " << r.refusal.message.toStdString();
            continue;
        }
        ASSERT_EQ(r.outcome, PostingResult::Refused) << c.name;
        EXPECT_EQ(r.refusal.message, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(r.refusal.title, QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(r.refusal.buttons, 48) << c.name;
        EXPECT_EQ(r.refusal.field, c.field) << c.name;
        EXPECT_EQ(r.refusal.row, c.row) << c.name;
    }
    // Only the clean one and the invoice were written.
    EXPECT_EQ(All<PurchaseRegisterLine>("ia").size(), 2u);
}

TEST_F(PurchaseCreditNote, LinesNegatedAccountLinesAsTypedAndThePriorYearFlag) {
    // The counter starts at 40; each posting draws one number for the registration and one per
    // written line.
    data->setCounter(QStringLiteral("iv"), 40);
    for (const bool priorYear : {false, true}) {
        SCOPED_TRACE(priorYear ? "prior year" : "this year");
        Entry e = CreditNote(priorYear ? "12" : "11");
        e.priorYearCreditNote = priorYear;
        // Adds 10 at VAT code "10" with 1 of VAT on row 4, so the total is 122 + 11 = 133.
        e.rows[4] = Row("SPESE AUTO", 10, "10", 1);
        e.total = 133;
        const PostingResult r = post(e);
        ASSERT_EQ(r.outcome, PostingResult::Posted);
        // One number for the registration, then one per line, in row order.
        const int n = priorYear ? 44 : 41;
        EXPECT_EQ(r.registrationNumber, EightDigits(n));
        EXPECT_EQ(r.lineKeys, (QStringList{SignedNumberText(qint64(n + 1)), SignedNumberText(qint64(n + 2))}));
        // The protocol counter takes the typed protocol.
        EXPECT_EQ(data->counter(QStringLiteral("prot1")), priorYear ? 12 : 11);

        const auto lines = All<PurchaseRegisterLine>("ia");
        const struct {
            double taxable, vat;
            const char* account;
        } want[] = {{-100, -22, "00400"}, {-10, -1, "00401"}};
        for (int i = 0; i < 2; ++i) {
            const auto& w = want[i];
            // Lines are read by the returned keys, in row order: row 0 first, then row 4.
            const PurchaseRegisterLine& l = lines.at(r.lineKeys.value(i));
            EXPECT_EQ(l.taxableAmount, w.taxable) << i;
            EXPECT_EQ(l.vatAmount, w.vat) << i;
            EXPECT_EQ(l.counterAccountCode, QString::fromLatin1(w.account)) << i;
            EXPECT_EQ(l.supplierInvoiceNumber, QStringLiteral("NC/4")) << i;
            EXPECT_EQ(l.documentDate, QStringLiteral("02/03/2024")) << i;
            // The protocol is stored padded to five digits.
            EXPECT_EQ(l.protocolNumber, priorYear ? QStringLiteral("00012") : QStringLiteral("00011")) << i;
            EXPECT_EQ(l.withoutAccountFlag, 0) << i;
            // The prior-year flag is written as 1.0 on every line of a prior-year note.
            EXPECT_EQ(l.priorYearCreditNote, priorYear ? 1.0 : 0.0) << i;
            EXPECT_EQ(l.registrationNumber, r.registrationNumber) << i;
        }
        // The account lines carry the amounts without sign, as typed.
        const auto all = All<RegistrationAccountLine>("tt");
        ASSERT_EQ(r.accountLineKeys.size(), 2);
        const RegistrationAccountLine& a0 = all.at(r.accountLineKeys[0]);
        const RegistrationAccountLine& a1 = all.at(r.accountLineKeys[1]);
        EXPECT_EQ(a0.registrationNumber, r.registrationNumber);
        EXPECT_EQ(a0.accountName, QStringLiteral("ACQUISTI MERCI"));
        // Account-line amounts are text with a comma decimal, as typed in the rows.
        EXPECT_EQ(a0.taxableText, QStringLiteral("100,00"));
        EXPECT_EQ(a0.vatCode, QStringLiteral("22"));
        EXPECT_EQ(a0.vatText, QStringLiteral("22,00"));
        EXPECT_EQ(a1.accountName, QStringLiteral("SPESE AUTO"));
        EXPECT_EQ(a1.taxableText, QStringLiteral("10,00"));
        EXPECT_EQ(a1.vatText, QStringLiteral("1,00"));
    }
}

TEST_F(PurchaseCreditNote, OneDeadlineOfMinusTheTotalOnlyWhenAsked) {
    struct Case {
        const char* name;
        qint16 parameter;
        const char* supplier;
        bool deadline;
    };
    const Case cases[] = {
        {"parameter off", 0, "FORNITORE SRL", false},
        {"parameter on, supplier with a condition of two instalments", 1, "FORNITORE SRL", true},
        {"parameter on, supplier without a condition", 1, "ALTRO FORNITORE", false},
    };
    // Protocols 21 to 23, one per case, so no case clashes with another.
    int protocol = 20;
    for (const Case& c : cases) {
        G.param.rb.creditNoteDeadlines = c.parameter;
        Entry e = CreditNote(QByteArray::number(++protocol).constData(), c.supplier);
        // With an empty document date, the registration date 05/03/2024 is used, and it becomes
        // the invoice date of the deadline.
        e.documentDate.clear();  // takes the registration date
        // The deadline table is shared across cases, so each case counts only what its own posting
        // adds.
        const std::size_t before = All<SupplierDeadlineRecord>("sf").size();
        const PostingResult r = post(e);
        ASSERT_EQ(r.outcome, PostingResult::Posted) << c.name;
        const auto sf = All<SupplierDeadlineRecord>("sf");
        if (!c.deadline) {
            EXPECT_EQ(sf.size(), before) << c.name;
            EXPECT_TRUE(r.deadlineKeys.isEmpty()) << c.name;
            continue;
        }
        ASSERT_EQ(sf.size(), before + 1) << c.name;
        ASSERT_EQ(r.deadlineKeys.size(), 1) << c.name;
        const SupplierDeadlineRecord& d = sf.at(r.deadlineKeys[0]);
        // A single deadline of minus the full total (-122), due on the registration date, even
        // when the supplier's condition has two instalments.
        EXPECT_EQ(d.amount, -122.0) << c.name;
        EXPECT_EQ(d.dueDate, QStringLiteral("20240305")) << c.name;
        EXPECT_EQ(d.invoiceDate, QStringLiteral("20240305")) << c.name;
        EXPECT_EQ(d.invoiceNumber, QStringLiteral("NC/4")) << c.name;
        EXPECT_EQ(d.partyCode, QStringLiteral("00300")) << c.name;
        EXPECT_EQ(d.paymentKind, QStringLiteral("rd")) << c.name;
        EXPECT_TRUE(d.paymentDate.isEmpty()) << c.name;
    }
}

TEST_F(PurchaseCreditNote, RevisionKeepsTheProtocolAndRefusesAnEmptyNote) {
    G.param.rb.creditNoteDeadlines = 1;
    Entry first = CreditNote("7");
    first.priorYearCreditNote = true;
    const PostingResult r = post(first);
    ASSERT_EQ(r.outcome, PostingResult::Posted);
    // Kept in order to show that the revision does not advance the protocol counter.
    const qint32 protocolCounter = data->counter(QStringLiteral("prot1"));

    // An empty note is refused in the revision too; nothing changes.
    Entry empty = CreditNote("7");
    empty.rows[0] = {};
    empty.total = 0;
    // The empty callback is never called, because an empty note is refused before anything else
    // happens.
    const PostingResult refused = RevisePurchaseCreditNote(empty, r.registrationNumber, {});
    ASSERT_EQ(refused.outcome, PostingResult::Refused);
    EXPECT_EQ(refused.refusal.message, QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA"));
    EXPECT_EQ(refused.refusal.field, Field::Total);
    // The refusal leaves the original line and its deadline in place.
    EXPECT_EQ(All<PurchaseRegisterLine>("ia").size(), 1u);
    EXPECT_EQ(All<SupplierDeadlineRecord>("sf").size(), 1u);

    // Its own protocol is no clash; the lines come back negated under a new
    // number, the deadline regenerated, the protocol counter untouched.
    Entry again = CreditNote("7");
    again.rows[0] = Row("ACQUISTI MERCI", 200, "22", 44);
    again.total = 244;
    // The revision writes under a new registration number and replaces the old line rather than
    // adding to it.
    const PostingResult revised = RevisePurchaseCreditNote(again, r.registrationNumber, {});
    ASSERT_EQ(revised.outcome, PostingResult::Posted) << revised.refusal.message.toStdString();
    EXPECT_NE(revised.registrationNumber, r.registrationNumber);
    const auto lines = All<PurchaseRegisterLine>("ia");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.begin()->second.taxableAmount, -200.0);
    EXPECT_EQ(lines.begin()->second.vatAmount, -44.0);
    EXPECT_EQ(lines.begin()->second.protocolNumber, QStringLiteral("00007"));
    // The flag follows the revised entry, which does not set it, and not the first posting, which
    // did.
    EXPECT_EQ(lines.begin()->second.priorYearCreditNote, 0.0);
    const auto sf = All<SupplierDeadlineRecord>("sf");
    ASSERT_EQ(sf.size(), 1u);
    // The deadline is rebuilt from the new total: -244.
    EXPECT_EQ(sf.begin()->second.amount, -244.0);
    EXPECT_EQ(data->counter(QStringLiteral("prot1")), protocolCounter);
}

}  // namespace
