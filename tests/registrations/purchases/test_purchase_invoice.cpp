// The purchase invoice: its checks in their order, the posting into the
// purchase register under one registration number with the protocol, the
// protocol counter, the non-deductible VAT booked as a cost with its causale
// kept in des.dat, and the warning of a printed purchase register.

#include "registrations/common/Posting.h"
#include "registrations/purchases/PurchaseRegistrations.h"
#include "shared/Counters.h"
#include "shared/Dates.h"
#include "shared/records/CounterRecord.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/RegistrationAccountLine.h"
#include "shared/records/SupplierDeadlineRecord.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/registrations/purchases/PurchaseRegistrationKit.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace registrations;
using namespace registrations::purchases;
using namespace purchasetest;

namespace {

// Fixture for the purchase invoice tests. The base SetUp runs first so that MakePurchaseData
// builds on the company year it has prepared, and each test starts from that fresh data.
struct PurchaseInvoice : registrationtest::WithCompanyYear {
    void SetUp() override {
        WithCompanyYear::SetUp();
        MakePurchaseData();
    }
    // Wraps RegisterPurchaseInvoice for postings that are expected to pass. A refusal is recorded
    // as a non-fatal failure naming its message and field, and the result is still returned, so
    // the caller's own assertion on the outcome also runs. Tests that expect a refusal call
    // RegisterPurchaseInvoice directly instead.
    PostingResult post(Entry e) {
        const PostingResult r = RegisterPurchaseInvoice(e);
        if (r.outcome == PostingResult::Refused)
            ADD_FAILURE() << "refused: " << r.refusal.message.toStdString() << " field " << int(r.refusal.field);
        return r;
    }
};

// Each case starts from a fresh Invoice(), applies one change, and compares every field of
// CheckPurchaseInvoice's refusal. Cases that change two things at once show which check comes
// first.
TEST_F(PurchaseInvoice, ChecksInTheirOrderWithTheirTexts) {
    // A null message means the invoice must pass. An empty message with an empty title is a silent
    // refusal that only beeps and moves to the field. A row of -1 names no row.
    struct Case {
        const char* name;
        std::function<void(Entry&)> change;
        const char* message;  // nullptr: passes
        const char* title;
        Field field;
        int row;
        bool beep;
    };
    const Case cases[] = {
        {"a clean invoice passes", [](Entry&) {}, nullptr, "", Field::None, -1, true},
        {"equal dates pass", [](Entry& e) { e.documentDate = e.registrationDate; }, nullptr, "", Field::None, -1, true},
        {"registration before the document",
         [](Entry& e) {
             // The registration on 1 March is one day before the document of 2 March. This refusal
             // has no title and points to no field.
             e.registrationDate = QStringLiteral("01/03/2024");
             e.documentDate = QStringLiteral("02/03/2024");
         },
         "La data di registrazione è precedente alla data del documento", "", Field::None, -1, true},
        {"an untouched document date takes the registration date, then order is fine",
         [](Entry& e) { e.documentDate = QStringLiteral("__/__/2024"); }, nullptr, "", Field::None, -1, true},
        {"registration date outside the year",
         [](Entry& e) { e.registrationDate = QStringLiteral("05/03/2023"); }, "La data inserita non è valida",
         "Errore", Field::RegistrationDate, -1, true},
        {"supplier before protocol",
         [](Entry& e) {
             // Both the supplier and the protocol are empty, and the supplier's message wins, so
             // the supplier is checked before the protocol.
             e.partyName.clear();
             e.protocol.clear();
         },
         "NON E' STATO INSERITO IL FORNITORE", "Errore", Field::Party, -1, true},
        {"protocol empty", [](Entry& e) { e.protocol.clear(); }, "NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO",
         "Errore", Field::Protocol, -1, true},
        {"protocol zero", [](Entry& e) { e.protocol = QStringLiteral("000"); },
         "NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO", "Errore", Field::Protocol, -1, true},
        {"the last protocol five digits hold", [](Entry& e) { e.protocol = QStringLiteral("99999"); }, nullptr, "",
         Field::None, -1, true},
        {"a protocol of six digits: beep only", [](Entry& e) { e.protocol = QStringLiteral("100000"); }, "", "",
         Field::Protocol, -1, true},
        {"no taxable, no beep",
         [](Entry& e) {
             // Row takes account, taxable, VAT code and VAT amount, in that order. Emptying row 0
             // leaves no taxable at all. This is the only refusal here that does not beep.
             e.rows[0] = Row("", 0, "", 0);
             e.total = 0;
         },
         "Non è stato inserito nessun imponibile", "Errore", Field::None, -1, false},
        {"a stale total", [](Entry& e) { e.total = 132; }, "10,00", "SBILANCIO", Field::None, -1, true},
        {"account and VAT, taxable 0: the taxable first",
         [](Entry& e) { e.rows[3] = Row("SPESE AUTO", 0, "", 5); e.total = 127; },
         "E' STATO INSERITO IL CONTO MA NON L'IMPONIBILE", "Errore", Field::Taxable, 3, true},
        {"taxable without account",
         [](Entry& e) { e.rows[13] = Row("", 10, "22", 2.2); e.total = 134.2; },
         "E' STATO INSERITO L'IMPONIBILE MA NON IL CONTO ", "Errore", Field::Account, 13, true},
        {"taxable without code",
         [](Entry& e) { e.rows[1] = Row("SPESE AUTO", 10, "", 0); e.total = 132; },
         "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA", "Errore", Field::VatCode, 1, true},
        {"VAT and code without account",
         [](Entry& e) { e.rows[2] = Row("", 0, "22", 3); e.total = 125; },
         "E' STATO INSERITO UN IMPORTO IVA MA NON IL CONTO", "Errore", Field::Account, 2, true},
        {"a customer as supplier: beep only", [](Entry& e) { e.partyName = QStringLiteral("ROSSI SRL"); }, "", "",
         Field::Party, -1, true},
        {"a supplier as cost account: beep only",
         [](Entry& e) { e.rows[0].account = QStringLiteral("ALTRO FORNITORE"); }, "", "", Field::Account, 0, true},
        {"an unknown VAT code: beep only", [](Entry& e) { e.rows[0].vatCode = QStringLiteral("XX"); }, "", "",
         Field::VatCode, 0, true},
        {"a non-deductible code is a purchase's own",
         [](Entry& e) { e.rows[0].vatCode = QStringLiteral("ND"); }, nullptr, "", Field::None, -1, true},
    };
    // The base invoice totals 122. For example, "a stale total" types 132, so the refusal text is
    // the 10,00 difference in Italian form. Each other row case raises the total by its own
    // amounts, such as 134.2 for 10 plus 2.2.
    for (const Case& c : cases) {
        Entry e = Invoice();
        c.change(e);
        // The second argument is the empty date mask of 2024, so a document date equal to it
        // counts as untyped. The year 2024 is the one the registration date must fall in.
        const Refusal r = CheckPurchaseInvoice(e, QStringLiteral("__/__/2024"), 2024);
        if (!c.message) {
            EXPECT_FALSE(r.refused) << c.name << ": " << r.message.toStdString();
            continue;
        }
        // ASSERT ends the whole test at the first case that wrongly passes, because the refusal
        // fields below would mean nothing.
        ASSERT_TRUE(r.refused) << c.name;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(r.title, QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(r.field, c.field) << c.name;
        EXPECT_EQ(r.row, c.row) << c.name;
        EXPECT_EQ(r.beep, c.beep) << c.name;
    }
}

TEST_F(PurchaseInvoice, LinesWithProtocolAccountLinesAndDeadlines) {
    // Rows 0, 2 and 3 filled, row 1 empty, counter "iv" at 100: number 101,
    // keys 102 to 104.
    data->setCounter(QStringLiteral("iv"), 100);
    // The total 1589.16 is 1234.56 + 271.60 + 50 + 11 + 20 + 2, so no imbalance is refused.
    Entry e = Invoice();
    e.rows[0] = Row("ACQUISTI MERCI", 1234.56, "22", 271.60);
    e.rows[2] = Row("SPESE AUTO", 50, "ND", 11);
    e.rows[3] = Row("SPESE TELEFONO", 20, "10", 2);
    e.total = 1589.16;
    const PostingResult r = post(e);
    ASSERT_EQ(r.outcome, PostingResult::Posted);
    // The registration number is eight zero-padded digits. Line keys are right-aligned with a
    // leading space. The one "iv" counter gives both the number and the keys, and so ends at 104.
    EXPECT_EQ(r.registrationNumber, QStringLiteral("00000101"));
    EXPECT_EQ(r.lineKeys, (QStringList{QStringLiteral(" 102"), QStringLiteral(" 103"), QStringLiteral(" 104")}));
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 104);
    EXPECT_EQ(data->counter(QStringLiteral("dati")), 3);
    // The counter "prot1" is raised to the protocol 7 that Invoice() types.
    EXPECT_EQ(data->counter(QStringLiteral("prot1")), 7);
    // The posting must have released its lock once it has returned.
    EXPECT_TRUE(ivLockFree());

    const auto lines = All<PurchaseRegisterLine>("ia");
    ASSERT_EQ(lines.size(), 3u);
    const struct {
        const char* key;
        double taxable;
        const char* code;
        const char* rate;
        double vat;
        const char* account;
    } want[] = {{" 102", 1234.56, "22", " 22", 271.60, "00400"},
                {" 103", 50, "ND", " 22", 11, "00401"},
                {" 104", 20, "10", " 10", 2, "00402"}};
    for (const auto& w : want) {
        const PurchaseRegisterLine& l = lines.at(QString::fromLatin1(w.key));
        EXPECT_EQ(l.month, QStringLiteral("03")) << w.key;
        EXPECT_EQ(l.protocolNumber, QStringLiteral("00007")) << w.key;
        EXPECT_EQ(l.supplierInvoiceNumber, QStringLiteral("FT/123")) << w.key;
        EXPECT_EQ(l.documentDate, QStringLiteral("02/03/2024")) << w.key;
        EXPECT_EQ(l.partyCode, QStringLiteral("00300")) << w.key;
        EXPECT_EQ(l.taxableAmount, w.taxable) << w.key;
        EXPECT_EQ(l.vatCode, QString::fromLatin1(w.code)) << w.key;
        EXPECT_EQ(l.vatRateText, QString::fromLatin1(w.rate)) << w.key;
        EXPECT_EQ(l.vatAmount, w.vat) << w.key;
        EXPECT_EQ(l.registrationDate, QStringLiteral("05/03/2024")) << w.key;
        EXPECT_EQ(l.outOfVatAmount, 0) << w.key;
        EXPECT_EQ(l.counterAccountCode, QString::fromLatin1(w.account)) << w.key;
        EXPECT_TRUE(l.causale.isEmpty()) << w.key;
        // The register key joins the registration date as year, month and day (20240305) with the
        // five-digit protocol (00007).
        EXPECT_EQ(l.registerKey, QStringLiteral("2024030500007")) << w.key;
        EXPECT_EQ(l.registrationNumber, QStringLiteral("00000101")) << w.key;
        EXPECT_EQ(l.withoutAccountFlag, 0) << w.key;
        EXPECT_EQ(l.priorYearCreditNote, 0) << w.key;
        EXPECT_TRUE(l.spareText1.isEmpty() && l.spareText2.isEmpty()) << w.key;
    }

    // The account lines keep the texts in the Italian form whatever the
    // machine's language (the tests run in the C locale).
    const auto tt = All<RegistrationAccountLine>("tt");
    ASSERT_EQ(tt.size(), 3u);
    const RegistrationAccountLine& a = tt.at(QStringLiteral(" 1"));
    EXPECT_EQ(a.registrationNumber, QStringLiteral("00000101"));
    EXPECT_EQ(a.accountName, QStringLiteral("ACQUISTI MERCI"));
    // Amounts are written with Italian grouping and decimal comma even in the C locale.
    // ParseAmount reads 1.234,56 back as exactly 1234.56.
    EXPECT_EQ(a.taxableText, QStringLiteral("1.234,56"));
    EXPECT_EQ(a.vatCode, QStringLiteral("22"));
    EXPECT_EQ(a.vatText, QStringLiteral("271,60"));
    double back = 0;
    ASSERT_TRUE(ParseAmount(a.taxableText, back));
    EXPECT_EQ(back, 1234.56);

    // Two instalments under the supplier's number as typed and the document date.
    const auto sf = All<SupplierDeadlineRecord>("sf");
    ASSERT_EQ(sf.size(), 2u);
    double sum = 0;
    for (const auto& [key, d] : sf) {
        EXPECT_EQ(d.invoiceNumber, QStringLiteral("FT/123")) << key.toStdString();
        // The deadline's invoice date is the document date 02/03/2024 written as year, month and
        // day.
        EXPECT_EQ(d.invoiceDate, QStringLiteral("20240302")) << key.toStdString();
        EXPECT_EQ(d.partyCode, QStringLiteral("00300")) << key.toStdString();
        sum += d.amount;
    }
    // The two instalments split the whole total, so their amounts add up to 1589.16.
    EXPECT_NEAR(sum, 1589.16, 1e-9);
}

TEST_F(PurchaseInvoice, NoDeadlinesWithoutConditionOrTotal) {
    // Invoice's second argument is the supplier. The test expects no deadlines for this supplier.
    ASSERT_EQ(post(Invoice("1", "ALTRO FORNITORE")).outcome, PostingResult::Posted);
    // A total of 0: a row and its opposite.
    Entry zero = Invoice("2");
    zero.rows[1] = Row("SPESE AUTO", -100, "22", -22);
    zero.total = 0;
    ASSERT_EQ(post(zero).outcome, PostingResult::Posted);
    EXPECT_TRUE(All<SupplierDeadlineRecord>("sf").empty());
    // One line comes from the first invoice and two from the zero-total one (rows 0 and 1), so the
    // lines are written even when no deadline is.
    EXPECT_EQ(All<PurchaseRegisterLine>("ia").size(), 3u);
}

// After a posting, "prot1" holds the larger of its current value and the protocol typed. For
// example, 10 then 12 gives 12, and 12 then 5 stays 12.
TEST_F(PurchaseInvoice, ProtocolCounterNeverGoesBackwards) {
    data->setCounter(QStringLiteral("prot1"), 10);
    // LastProtocol reads the series counter as it stands.
    EXPECT_EQ(LastProtocol(), 10);
    ASSERT_EQ(post(Invoice("12")).outcome, PostingResult::Posted);
    EXPECT_EQ(data->counter(QStringLiteral("prot1")), 12);
    // A protocol typed below the counter leaves it.
    ASSERT_EQ(post(Invoice("5")).outcome, PostingResult::Posted);
    EXPECT_EQ(data->counter(QStringLiteral("prot1")), 12);
    // Another workstation raised the counter after this one proposed 13:
    // the larger value stays.
    data->setCounter(QStringLiteral("prot1"), 20);
    ASSERT_EQ(post(Invoice("13")).outcome, PostingResult::Posted);
    EXPECT_EQ(data->counter(QStringLiteral("prot1")), 20);
}

// The supplier's condition gone: the invoice is registered without
// deadlines, and the operator is told only once the posting is committed and
// its lock released, so no other workstation waits on the message.
TEST_F(PurchaseInvoice, AConditionGoneIsToldAfterThePosting) {
    {
        // Removes the payment term keyed "01" before the posting. The table object lives only
        // inside this block.
        Table<PaymentTermRecord> cpag("cpag");
        ASSERT_EQ(cpag.open(), vmx::Ok);
        ASSERT_EQ(cpag.remove(QStringLiteral("01")), vmx::Ok);
    }
    bool lockFree = false, committed = false;
    data->responder.answer(AnswerOk);
    // The callback runs when the message is shown and records the state at that moment: the lock
    // is free, no writes are held, and the invoice's single line is already in "ia".
    data->responder.onMessage = [&](const testsupport::RecordedMessage&) {
        lockFree = ivLockFree();
        committed = !vmx::holdsWrites() && All<PurchaseRegisterLine>("ia").size() == 1;
    };
    Entry e = Invoice("7");
    const PostingResult r = RegisterPurchaseInvoice(e);
    // Cleared before the captured locals are used below, so no later message reaches a lambda that
    // refers to them.
    data->responder.onMessage = nullptr;
    ASSERT_EQ(r.outcome, PostingResult::Posted);
    EXPECT_EQ(data->responder.texts(),
              QStringList{QStringLiteral("La condizione di pagamento 30-60 GG non risulta più registrata")});
    EXPECT_TRUE(lockFree);
    EXPECT_TRUE(committed);
    EXPECT_TRUE(All<SupplierDeadlineRecord>("sf").empty());
}

TEST_F(PurchaseInvoice, ProtocolTakenMeanwhileIsRefusedUnderTheLock) {
    ASSERT_EQ(post(Invoice("7")).outcome, PostingResult::Posted);
    // ProtocolTaken is given the protocol in its padded five-digit form.
    EXPECT_TRUE(ProtocolTaken(QStringLiteral("00007")));
    EXPECT_FALSE(ProtocolTaken(QStringLiteral("00008")));
    // Protocol "0007" pads to the same 00007 as the invoice already posted, even though the
    // supplier is different.
    Entry again = Invoice("0007", "ALTRO FORNITORE");
    const PostingResult r = RegisterPurchaseInvoice(again);
    ASSERT_EQ(r.outcome, PostingResult::Refused);
    EXPECT_EQ(r.refusal.message, QStringLiteral("Protocollo già registrato"));
    EXPECT_TRUE(r.refusal.title.isEmpty());
    EXPECT_EQ(r.refusal.field, Field::None);
    EXPECT_EQ(All<PurchaseRegisterLine>("ia").size(), 1u);
    // The counter still stands at 2, after number 1 and key 2 of the first posting, so the refused
    // posting used up no number and no key.
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 2);
    EXPECT_TRUE(ivLockFree());
}

// The posting takes number 1 from the counter, meets key " 2" already taken, and moves on to " 3"
// while keeping number 00000001.
TEST_F(PurchaseInvoice, TakenKeyMovesOnWithTheSameNumber) {
    // A line of another workstation stands at key " 2".
    {
        Table<PurchaseRegisterLine> ia("ia");
        ASSERT_EQ(ia.open(), vmx::Ok);
        PurchaseRegisterLine other;
        other.registrationNumber = QStringLiteral("00000099");
        ASSERT_EQ(ia.put(QStringLiteral(" 2"), other, vmx::Add), vmx::Ok);
    }
    const PostingResult r = post(Invoice());
    ASSERT_EQ(r.outcome, PostingResult::Posted);
    EXPECT_EQ(r.lineKeys, QStringList{QStringLiteral(" 3")});
    EXPECT_EQ(All<PurchaseRegisterLine>("ia").at(QStringLiteral(" 3")).registrationNumber, QStringLiteral("00000001"));
}

TEST_F(PurchaseInvoice, ACounterFarBehindStopsWithAMessage) {
    // Every key the next thousand values of "iv" give is taken: the retry
    // gives up with the archive's message and nothing of the posting stays.
    {
        Table<PurchaseRegisterLine> ia("ia");
        ASSERT_EQ(ia.open(), vmx::Ok);
        // The thousand and one puts are grouped in one operation and committed together at the
        // end.
        vmx::Operation op;
        PurchaseRegisterLine other;
        for (int k = 2; k <= 1002; ++k) ASSERT_EQ(ia.put(SignedNumberText(qint64(k)), other, vmx::Add), vmx::Ok);
        ASSERT_EQ(op.commit(), vmx::Ok);
    }
    data->responder.answer(AnswerOk);
    // Post is called with the kind directly, as happens after the checks have passed.
    const PostingResult r = Post(Invoice(), PurchaseInvoiceKind());
    EXPECT_EQ(r.outcome, PostingResult::Failed);
    ASSERT_EQ(data->responder.messages().size(), 1u);
    EXPECT_TRUE(data->responder.messages()[0].text.startsWith(QStringLiteral("Errore:  2")))
        << data->responder.messages()[0].text.toStdString();
    // Only the 1001 pre-placed lines remain. No account line is written and the protocol series is
    // untouched.
    EXPECT_EQ(All<PurchaseRegisterLine>("ia").size(), 1001u);
    EXPECT_TRUE(All<RegistrationAccountLine>("tt").empty());
    EXPECT_EQ(data->counter(QStringLiteral("prot1")), 0);
    EXPECT_TRUE(ivLockFree());
}

TEST_F(PurchaseInvoice, AFailedReadStopsWithNothingWritten) {
    // The second row's account went away after the checks.
    data->setCounter(QStringLiteral("prot1"), 3);
    Entry e = Invoice();
    // This account is not in the kit's chart, so the account read fails during the posting, not in
    // the checks.
    e.rows[1] = Row("CONTO SPARITO", 10, "22", 2.2);
    e.total = 134.2;
    data->responder.answer(AnswerOk);
    const PostingResult r = Post(e, PurchaseInvoiceKind());
    EXPECT_EQ(r.outcome, PostingResult::Failed);
    ASSERT_EQ(data->responder.messages().size(), 1u);
    EXPECT_EQ(data->responder.messages()[0].title, QStringLiteral("Errore durante operazione sugli archivi"));
    EXPECT_TRUE(All<PurchaseRegisterLine>("ia").empty());
    EXPECT_TRUE(All<RegistrationAccountLine>("tt").empty());
    EXPECT_TRUE(All<SupplierDeadlineRecord>("sf").empty());
    // "iv" stays at 0, so the number and keys taken for the failed posting are not kept.
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 0);
    EXPECT_EQ(data->counter(QStringLiteral("prot1")), 3);
    EXPECT_TRUE(ivLockFree());
}

TEST_F(PurchaseInvoice, RevisionReadsAtLoadAndReplacesOrRemovesThisDocumentOnly) {
    // Two documents numbered FT/123 by the same supplier, a year apart.
    Entry older = Invoice("3");
    older.documentDate = QStringLiteral("02/03/2023");
    ASSERT_EQ(post(older).outcome, PostingResult::Posted);
    Entry e = Invoice("7");
    e.rows[1] = Row("SPESE AUTO", 50, "ND", 11);
    // Total 183 is the base 122 plus the ND row's 50 and 11.
    e.total = 183;
    const PostingResult first = post(e);
    ASSERT_EQ(first.outcome, PostingResult::Posted);
    ASSERT_EQ(All<SupplierDeadlineRecord>("sf").size(), 4u);

    Entry loaded;
    // Loading gives the protocol back as typed ("7") and rebuilds the rows and the total from the
    // stored lines.
    const LoadedRegistration l = LoadRegistration(first.registrationNumber, loaded, RegisterKind::Purchases);
    ASSERT_TRUE(l.found);
    EXPECT_EQ(loaded.registrationDate, e.registrationDate);
    EXPECT_EQ(loaded.documentNumber, QStringLiteral("FT/123"));
    EXPECT_EQ(loaded.documentDate, e.documentDate);
    EXPECT_EQ(loaded.partyName, QStringLiteral("FORNITORE SRL"));
    EXPECT_EQ(loaded.protocol, QStringLiteral("7"));
    EXPECT_EQ(loaded.rows[1].account, QStringLiteral("SPESE AUTO"));
    EXPECT_EQ(loaded.rows[1].vat, 11);
    EXPECT_EQ(loaded.total, 183);
    EXPECT_EQ(All<PurchaseRegisterLine>("ia").size(), 3u);  // loading wrote nothing

    loaded.rows[1] = Row("", 0, "", 0);
    // Row 1 is removed, so the total goes back to the base 122.
    loaded.total = 122;
    const PostingResult replaced = ReplaceRegistration(first.registrationNumber, loaded, PurchaseInvoiceKind());
    ASSERT_EQ(replaced.outcome, PostingResult::Posted);
    // A replacement is a new registration under a new number. None of the old number's lines stay.
    EXPECT_NE(replaced.registrationNumber, first.registrationNumber);
    const auto lines = All<PurchaseRegisterLine>("ia");
    EXPECT_EQ(lines.size(), 2u);
    for (const auto& [key, line] : lines) EXPECT_NE(line.registrationNumber, first.registrationNumber);
    const auto sf = All<SupplierDeadlineRecord>("sf");
    ASSERT_EQ(sf.size(), 4u);  // the older document's two, this one's two anew
    double sum = 0;
    for (const auto& [key, d] : sf)
        if (d.invoiceDate == QStringLiteral("20240302")) sum += d.amount;
    // Only the deadlines dated 2 March 2024 belong to this document, and they now add up to the
    // new total 122.
    EXPECT_NEAR(sum, 122, 1e-9);

    // Removing the replacement leaves only the older document's line and its two deadlines.
    ASSERT_EQ(RemoveRegistration(replaced.registrationNumber, RegisterKind::Purchases).outcome, Removal::Removed);
    EXPECT_EQ(All<PurchaseRegisterLine>("ia").size(), 1u);
    for (const auto& [key, d] : All<SupplierDeadlineRecord>("sf"))
        EXPECT_EQ(d.invoiceDate, QStringLiteral("20230302")) << key.toStdString();
    EXPECT_EQ(All<SupplierDeadlineRecord>("sf").size(), 2u);
}

// NonDeductibleVatOf adds the VAT of the non-deductible rows and names the account of the first
// such row. In the first case 22 + 11 = 33 under SPESE AUTO. In the second, a first row with VAT 0
// still gives SPESE TELEFONO, with a sum of 22. With no such rows, the sum is 0 and the account is
// empty.
TEST_F(PurchaseInvoice, NonDeductibleVatSumAndFirstAccount) {
    const struct {
        const char* name;
        std::function<void(Entry&)> rows;
        double sum;
        const char* account;
    } cases[] = {
        {"two non-deductible rows and a deductible one",
         [](Entry& e) {
             e.rows[1] = Row("SPESE AUTO", 100, "ND", 22);
             e.rows[2] = Row("SPESE TELEFONO", 110, "ND10", 11);
         },
         33, "SPESE AUTO"},
        {"a first non-deductible row of VAT 0 still names its account",
         [](Entry& e) {
             e.rows[1] = Row("SPESE TELEFONO", 0.01, "ND10", 0);
             e.rows[2] = Row("SPESE AUTO", 100, "ND", 22);
         },
         22, "SPESE TELEFONO"},
        {"none", [](Entry&) {}, 0, ""},
    };
    for (const auto& c : cases) {
        Entry e = Invoice();
        c.rows(e);
        const NonDeductibleVat nd = NonDeductibleVatOf(e);
        EXPECT_EQ(nd.sum, c.sum) << c.name;
        EXPECT_EQ(nd.account, QString::fromUtf8(c.account)) << c.name;
    }
}

TEST_F(PurchaseInvoice, CostLineOfItsOwnOutsideVat) {
    // After this invoice the "iv" counter stands at 2.
    ASSERT_EQ(post(Invoice("7")).outcome, PostingResult::Posted);  // number 1, line 2
    // CostEntry holds date, protocol, account, amount and causale, in that order. The causale
    // includes a comma and quotes.
    CostEntry c{QStringLiteral("05/03/2024"), QStringLiteral("7"), QStringLiteral("SPESE AUTO"), 33,
                QStringLiteral("IVA indetraibile, \"auto\"")};

    CostEntry noAccount = c;
    noAccount.account.clear();
    PostingResult r = RegisterNonDeductibleCost(noAccount);
    ASSERT_EQ(r.outcome, PostingResult::Refused);
    EXPECT_EQ(r.refusal.message, QStringLiteral("NON E' STATO INSERITO IL CONTO"));
    EXPECT_EQ(r.refusal.title, QStringLiteral("Errore"));
    CostEntry noCausale = c;
    noCausale.causale.clear();
    r = RegisterNonDeductibleCost(noCausale);
    ASSERT_EQ(r.outcome, PostingResult::Refused);
    EXPECT_EQ(r.refusal.message, QStringLiteral("NON E' STATA INSERITA LA CAUSALE"));
    EXPECT_EQ(r.refusal.field, Field::Description);
    // Neither refusal used up a value of "iv".
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 2);

    r = RegisterNonDeductibleCost(c);
    ASSERT_EQ(r.outcome, PostingResult::Posted);
    // The cost posting comes out as number 3 with its single line at key " 3".
    EXPECT_EQ(r.registrationNumber, QStringLiteral("00000003"));
    EXPECT_EQ(r.lineKeys, QStringList{QStringLiteral(" 3")});
    EXPECT_TRUE(ivLockFree());
    const PurchaseRegisterLine l = All<PurchaseRegisterLine>("ia").at(QStringLiteral(" 3"));
    EXPECT_EQ(l.month, QStringLiteral("03"));
    EXPECT_TRUE(l.protocolNumber.isEmpty());
    EXPECT_TRUE(l.supplierInvoiceNumber.isEmpty() && l.documentDate.isEmpty() && l.partyCode.isEmpty());
    EXPECT_TRUE(l.vatCode.isEmpty() && l.vatRateText.isEmpty());
    EXPECT_EQ(l.taxableAmount, 0);
    EXPECT_EQ(l.vatAmount, 0);
    EXPECT_EQ(l.registrationDate, QStringLiteral("05/03/2024"));
    // The cost is written only as an amount outside VAT. Taxable, VAT, code and rate stay empty or
    // zero.
    EXPECT_EQ(l.outOfVatAmount, 33);
    EXPECT_EQ(l.counterAccountCode, QStringLiteral("00401"));
    EXPECT_EQ(l.causale, c.causale);
    // The register key still carries the date and protocol 00007, even though protocolNumber is
    // empty.
    EXPECT_EQ(l.registerKey, QStringLiteral("2024030500007"));
    EXPECT_EQ(l.registrationNumber, QStringLiteral("00000003"));
    EXPECT_EQ(l.withoutAccountFlag, 0);
    EXPECT_EQ(l.priorYearCreditNote, 0);
    // The protocol checks search protocolNumber: the cost line is not a protocol.
    ASSERT_EQ(post(Invoice("8")).outcome, PostingResult::Posted);
    Table<PurchaseRegisterLine> ia("ia");
    ASSERT_EQ(ia.open(), vmx::Ok);
    PurchaseRegisterLine first;
    QString key;
    // A search on index 2 for protocol 00007 finds the invoice line at key " 2" and not the cost
    // line.
    ASSERT_EQ(ia.find(QStringLiteral("00007"), first, 2, &key), vmx::Ok);
    EXPECT_EQ(key, QStringLiteral(" 2"));
}

TEST_F(PurchaseInvoice, CostLineWithAnUnknownAccountWritesNothing) {
    data->responder.answer(AnswerOk);
    const PostingResult r = RegisterNonDeductibleCost(
        {QStringLiteral("05/03/2024"), QStringLiteral("7"), QStringLiteral("SPARITO"), 10, QStringLiteral("X")});
    EXPECT_EQ(r.outcome, PostingResult::Failed);
    EXPECT_EQ(data->responder.messages().size(), 1u);
    EXPECT_TRUE(All<PurchaseRegisterLine>("ia").empty());
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 0);
}

TEST_F(PurchaseInvoice, CausaleKeptInDesDat) {
    const QString dir = data->dir();
    EXPECT_TRUE(ReadCostCausale(dir).isEmpty());  // no file: empty, nothing said
    const QString causale = QStringLiteral("IVA indetraibile, \"carburante\" è costo");
    // The causale includes quotes, a comma and an accented letter, to check that it round-trips in
    // UTF-8.
    WriteCostCausale(dir, causale);
    EXPECT_EQ(ReadCostCausale(dir), causale);
    QFile f(dir + QStringLiteral("des.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), causale.toUtf8() + "\r\n");  // one line, ended
    // After a second write, reading gives the latest causale.
    WriteCostCausale(dir, QStringLiteral("seconda"));
    EXPECT_EQ(ReadCostCausale(dir), QStringLiteral("seconda"));
}

TEST_F(PurchaseInvoice, WarnsWhenThePurchaseRegisterIsPrinted) {
    FillMonthNames();
    G.PurchaseProtocolSeries = QStringLiteral("prot1");
    // "regia1" holds "03" as its text, and the warning names that month.
    data->setCounter(QStringLiteral("regia1"), 0, QStringLiteral("03"));
    const struct {
        const char* date;
        bool warns;
    } cases[] = {{"15/02/2024", true}, {"31/03/2024", true}, {"01/04/2024", false}};
    for (const auto& c : cases) {
        data->responder.clear();
        // An answer is queued only when a message is expected. Dates up to 31 March fall within
        // the printed month and warn; 1 April does not.
        if (c.warns) data->responder.answer(AnswerOk);
        WarnPurchaseRegisterPrinted(QString::fromLatin1(c.date));
        ASSERT_EQ(data->responder.messages().size(), c.warns ? 1u : 0u) << c.date;
        if (!c.warns) continue;
        const auto& m = data->responder.messages()[0];
        EXPECT_EQ(m.text, QStringLiteral("Il registro iva acquisti è stato stampato al mese di Marzo")) << c.date;
        EXPECT_EQ(m.title, QStringLiteral("ATTENZIONE"));
        EXPECT_EQ(m.buttons, MsgExclamation);
    }
}

}  // namespace
