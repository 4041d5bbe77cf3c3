// Summary invoicing: the totals, the DDTs a customer's invoice takes and in
// what order, the row limit, the number settled in the invoice series, what
// one invoice writes (deadlines, register lines, the record, "fv1", the DDT
// marks), a failure that leaves the customer untouched, and two
// workstations invoicing one customer.

#include "documents/internal/SummaryInvoicing.h"

#include "shared/Counters.h"
#include "shared/Messages.h"
#include "tests/company/CompanyTestKit.h"
#include "tests/documents/internal/SummaryKit.h"
#include "tests/support/Support.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace documents;
using namespace summarykit;

namespace {

// Wraps FixedPointAmount::fromDouble so the expected figures compare as fixed-point amounts rather
// than as doubles.
FixedPointAmount Fp(double v) { return FixedPointAmount::fromDouble(v); }

// The VAT slots the totals test reads: slot 1 holds code "22", slot 2 code "10" and slot 3 code
// "20", each with its rate. This is why the cases read the 20 % bucket at index 3 and the 22 %
// bucket at index 1.
SummaryVatSlots Slots() {
    SummaryVatSlots s;
    s.codes[1] = QStringLiteral("22");
    s.rates[1] = Fp(22);
    s.codes[2] = QStringLiteral("10");
    s.rates[2] = Fp(10);
    s.codes[3] = QStringLiteral("20");
    s.rates[3] = Fp(20);
    return s;
}

// A chain holding `number` in `slot` alone.
DocumentRecord Numbered(int slot, qint32 number) {
    DocumentRecord d;
    // The slot index picks the series the number belongs to; the cases below use 6 for an invoice
    // and 9 for a credit note.
    d.slotNumber[std::size_t(slot)] = FiveDigits(number);
    return d;
}

// A "**" row with a description and no amount, shaped like the note row a DDT opens with; the
// totals must carry nothing for it.
DocumentRow NoteRow() {
    DocumentRow r;
    r.code = QStringLiteral("**");
    r.description = QStringLiteral("Documento 1 del 01/03/2024");
    return r;
}

// An article row with only an amount and a VAT code, which is enough for the totals to put it in a
// bucket.
DocumentRow AmountRow(double amount, const char* vatCode) {
    DocumentRow r;
    r.code = QStringLiteral("A1");
    r.amount = amount;
    r.vatCode = QString::fromLatin1(vatCode);
    return r;
}

TEST(SummaryInvoiceTotals, BucketsAfterTheCashDiscountCutToTheCentAndVatHalfUp) {
    struct Case {
        const char* what;
        std::vector<DocumentRow> rows;
        qint16 discount;
        double gross, taxable20, vat20, taxable22, vat22, total;
    };
    // The two 10.005 rows are summed to 20.01 before any rounding, so the 22 % VAT is 4.4022,
    // giving 4.40, and the total is 50 + 10 + 20.01 + 4.40 = 84.41. A code with no bucket adds its
    // 40 to the gross of 50 and nothing to the total of 12.20.
    const Case cases[] = {
        {"100.00 less 3 %", {AmountRow(100, "20")}, 3, 100, 97, 19.40, 0, 0, 116.40},
        {"20.02 less 3 %", {AmountRow(20.02, "20")}, 3, 20.02, 19.41, 3.88, 0, 0, 23.29},
        {"19.43, no discount", {AmountRow(19.43, "20")}, 0, 19.43, 19.43, 3.89, 0, 0, 23.32},
        {"two buckets, rows summed first",
         {AmountRow(10.005, "22"), AmountRow(10.005, "22"), AmountRow(50, "20")},
         0, 70.01, 50, 10, 20.01, 4.40, 84.41},
        {"a code of no bucket counts in the gross total only", {AmountRow(40, "99"), AmountRow(10, "22")}, 0, 50, 0,
         0, 10, 2.20, 12.20},
        {"note rows carry nothing", {NoteRow()},
         0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cash discount is passed as a whole percent, and the slots decide which index each
        // row's VAT code lands in.
        const SummaryInvoiceTotals t = ComputeSummaryInvoiceTotals(c.rows, Slots(), c.discount);
        EXPECT_NEAR(t.grossTotal, c.gross, 1e-9);
        EXPECT_EQ(t.taxable[3], Fp(c.taxable20));
        EXPECT_EQ(t.vat[3], Fp(c.vat20));
        EXPECT_EQ(t.taxable[1], Fp(c.taxable22));
        EXPECT_EQ(t.vat[1], Fp(c.vat22));
        // Both the document total and taxable plus VAT must equal the expected total, so the two
        // cannot drift apart by a cent.
        EXPECT_EQ(Fp(t.documentTotal), Fp(c.total));
        EXPECT_EQ(Fp(t.taxableTotal + t.vatTotal), Fp(c.total));
    }
}

// The note description turns the five-digit number into its plain value and the yyyymmdd date into
// dd/mm/yyyy: 00012 and 20050305 give "Documento 12 del 05/03/2005".
TEST(SummaryInvoiceRows, EachDdtOpensWithItsNoteRowAndLeavesOutFreeTextRows) {
    EXPECT_EQ(DdtNoteDescription(QStringLiteral("00012"), QStringLiteral("20050305")),
              QStringLiteral("Documento 12 del 05/03/2005"));
    SummaryCollection c;
    const DocumentRecord first = Ddt(12, "20240305", "00101",
                                     {{"A1", "Viti", 2, 5, 10, "22"},
                                      {"*", "Testo libero", 0, 0, 0, ""},
                                      {"**", "Nota della bolla", 0, 0, 0, ""},
                                      {"B2", "Dadi", 1, 3, 3, "10"}});
    // A DDT of free text alone still adds its note row, so it is collected and its key kept.
    const DocumentRecord onlyText = Ddt(13, "20240306", "00101", {{"*", "Solo testo", 0, 0, 0, ""}});
    // The DDT keys are passed beside the records and collected in the order of the calls.
    ASSERT_TRUE(AddDdtRows(first, QStringLiteral("00000004"), c));
    ASSERT_TRUE(AddDdtRows(onlyText, QStringLiteral("00000005"), c));
    EXPECT_FALSE(c.overLimit);
    EXPECT_EQ(c.ddtKeys, (QStringList{QStringLiteral("00000004"), QStringLiteral("00000005")}));
    QStringList seen;
    for (const DocumentRow& r : c.rows) seen << r.code + QLatin1Char(' ') + r.description;
    // The "*" free-text rows are dropped, while the DDT's own "**" note row stays in place after
    // the generated one.
    EXPECT_EQ(seen, (QStringList{"** Documento 12 del 05/03/2024", "A1 Viti", "** Nota della bolla", "B2 Dadi",
                                 "** Documento 13 del 06/03/2024"}));
    // Index 3 is B2, because the generated note row, A1 and the kept "**" row come before it.
    const DocumentRow& b2 = c.rows[3];
    EXPECT_EQ(b2.quantity, 1);
    EXPECT_EQ(b2.price, 3);
    EXPECT_EQ(b2.amount, 3);
    EXPECT_EQ(b2.vatCode, QStringLiteral("10"));
    // The copied row takes no movement key from the DDT.
    EXPECT_TRUE(b2.movementKey.isEmpty());
}

// The limit counts the note row each DDT adds. Two DDTs of 198 rows make 2 × 199 = 398 rows and
// fit, while two of 199 make 400 and the second is refused.
TEST(SummaryInvoiceRows, TheLimitCountsEveryRowNoteRowsIncluded) {
    struct Case {
        const char* what;
        int ddts;         // DDTs of `rowsEach` article rows
        int rowsEach;
        bool fits;
    };
    const Case cases[] = {
        {"398 rows exactly", 2, 198, true},           // 2 x (1 + 198)
        {"an article row at 399", 2, 199, false},     // 2 x (1 + 199) = 400
        {"398 note rows alone", 398, 0, true},
        {"a note row at 399", 399, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SummaryCollection s;
        bool fits = true;
        // The loop stops at the first refused DDT, so `fits` holds the result of that last call.
        for (int n = 1; n <= c.ddts && fits; ++n) {
            DocumentRecord d = Ddt(n, "20240301", "00101", {});
            for (int r = 1; r <= c.rowsEach; ++r) {
                // Rows start at index 1. The DDT built with no rows gets its article rows here,
                // each with an amount of 1.
                d.rowCode[std::size_t(r)] = QStringLiteral("A1");
                d.rowAmount[std::size_t(r)] = 1;
            }
            fits = AddDdtRows(d, EightDigits(n), s);
        }
        EXPECT_EQ(fits, c.fits);
        // A refusal sets overLimit. Even then the rows collected stay within kSummaryRowLimit,
        // which these cases pin at 398.
        EXPECT_EQ(s.overLimit, !c.fits);
        EXPECT_LE(int(s.rows.size()), kSummaryRowLimit);
    }
}

// The company data and the counters a new year starts with ("xx" at 20).
void Prepare(testsupport::TestData& data) {
    // "fv1" is the invoice series and starts at 0. "xx" starts at 20, so the posting test expects
    // the first record added under 00000021.
    PutCompanyData();
    data.setCounter(QStringLiteral("fv1"), 0);
    data.setCounter(QStringLiteral("xx"), 20);
    data.setCounter(QStringLiteral("iv"), 700);
}

class SummaryInvoicingTest : public ::testing::Test {
protected:
    // Every test starts from the prepared data. The VAT slots are loaded once here, and each
    // request carries a copy of them.
    void SetUp() override {
        Prepare(data);
        ASSERT_EQ(LoadSummaryVatSlots(vat), vmx::Ok);
    }
    // Requests take the date as dd/mm/yyyy, while the stored records and marks show it as
    // yyyymmdd.
    SummaryInvoiceRequest Request(const char* customer, qint32 number, const char* date = "15/03/2024",
                                  qint16 discount = 0) const {
        SummaryInvoiceRequest r;
        r.customerName = QString::fromUtf8(customer);
        r.number = number;
        r.date = QString::fromLatin1(date);
        r.cashDiscount = discount;
        r.vat = vat;
        return r;
    }
    testsupport::TestData data;
    SummaryVatSlots vat;
};

// Rossi Mario has party 00101 and Bianchi Spa has 00102, as the posting test pairs them; Bianchi
// appears once despite two open DDTs.
TEST_F(SummaryInvoicingTest, TheCustomerListShowsEachCustomerWithAnOpenDdtOnce) {
    PutDdt(QStringLiteral("00000001"), Ddt(1, "20240301", "00102", {{"A1", "", 1, 10, 10, "22"}}));
    PutDdt(QStringLiteral("00000002"), Ddt(2, "20240302", "00101", {{"A1", "", 1, 10, 10, "22"}}));
    PutDdt(QStringLiteral("00000003"), Ddt(3, "20241231", "00102", {{"A1", "", 1, 10, 10, "22"}}));
    // Invoiced already, an offer alone: no entry for Verdi.
    DocumentRecord invoiced = Ddt(4, "20240301", "00103", {{"A1", "", 1, 10, 10, "22"}});
    // "riep." in slot 6 marks a DDT as already taken into a summary invoice.
    invoiced.slotNumber[6] = QStringLiteral("riep.");
    PutDdt(QStringLiteral("00000004"), invoiced);
    // A record numbered only in slot 1 is an offer, not an open DDT.
    DocumentRecord offer;
    offer.slotNumber[1] = QStringLiteral("00001");
    offer.partyCode = QStringLiteral("00103");
    PutDdt(QStringLiteral("00000005"), offer);
    QStringList names;
    ASSERT_EQ(ListCustomersWithOpenDdt(names), vmx::Ok);
    // In the order of the party index, whatever the dates.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Rossi Mario"), QStringLiteral("Bianchi Spa")}));
}

TEST_F(SummaryInvoicingTest, TheDdtsOfTheCustomerUpToTheDateAreTakenInKeyOrder) {
    // Stored out of key order; another customer's DDT, one a day after the
    // invoice date and one invoiced already stay out.
    PutDdt(QStringLiteral("00000009"), Ddt(3, "20240310", "00101", {{"C3", "Terzo", 1, 1, 1, "22"}}));
    PutDdt(QStringLiteral("00000002"), Ddt(7, "20240315", "00101", {{"A1", "Primo", 1, 1, 1, "22"}}));
    PutDdt(QStringLiteral("00000005"), Ddt(5, "20240301", "00102", {{"X9", "Altro", 1, 1, 1, "22"}}));
    PutDdt(QStringLiteral("00000006"), Ddt(6, "20240316", "00101", {{"D4", "Dopo", 1, 1, 1, "22"}}));
    DocumentRecord invoiced = Ddt(1, "20240301", "00101", {{"E5", "Fatturato", 1, 1, 1, "22"}});
    // Any number in slot 6 marks the DDT as invoiced, here "00001" rather than "riep.".
    invoiced.slotNumber[6] = QStringLiteral("00001");
    PutDdt(QStringLiteral("00000003"), invoiced);
    DocumentRecord offerOnly;
    offerOnly.slotNumber[1] = QStringLiteral("00004");
    offerOnly.partyCode = QStringLiteral("00101");
    PutDdt(QStringLiteral("00000004"), offerOnly);

    SummaryCollection c;
    // The invoice date is inclusive: the DDT of 15 March is taken and that of the 16th is not.
    // Keys come back as 00000002 before 00000009 although 00000009 was stored first, and each
    // DDT's rows follow its note row.
    ASSERT_EQ(CollectOpenDdts(QStringLiteral("00101"), QStringLiteral("20240315"), c), vmx::Ok);
    EXPECT_EQ(c.ddtKeys, (QStringList{QStringLiteral("00000002"), QStringLiteral("00000009")}));
    QStringList codes;
    for (const DocumentRow& r : c.rows) codes << r.code + QLatin1Char(' ') + r.description;
    EXPECT_EQ(codes, (QStringList{"** Documento 7 del 15/03/2024", "A1 Primo", "** Documento 3 del 10/03/2024",
                                  "C3 Terzo"}));
}

// Two customers are invoiced in turn on the same data: Rossi Mario's payment condition yields two
// deadlines, while Bianchi Spa gets none.
TEST_F(SummaryInvoicingTest, AnInvoiceWritesDeadlinesLinesRecordCounterAndMarks) {
    struct Case {
        const char* customer;
        const char* partyCode;
        std::size_t deadlines;
    };
    // With and without a payment condition.
    const Case cases[] = {{"Rossi Mario", "00101", 2}, {"Bianchi Spa", "00102", 0}};
    int invoice = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer);
        ++invoice;
        // Each pass stores its DDTs under fresh keys, 1 and 2 and then 3 and 4, and numbers them
        // 10 and 11 and then 20 and 21.
        const QString a = EightDigits(invoice * 2 - 1), b = EightDigits(invoice * 2);
        PutDdt(a, Ddt(invoice * 10, "20240301", c.partyCode,
                      {{"A1", "Viti", 2, 50, 100, "22"}, {"*", "Testo", 0, 0, 0, ""}, {"B2", "Dadi", 1, 20, 20, "10"}}));
        PutDdt(b, Ddt(invoice * 10 + 1, "20240310", c.partyCode, {{"A1", "Viti", 1, 50, 50, "22"}}));
        // The counts are taken before posting, so the growth of deadlines and register lines is
        // measured for each invoice on its own.
        const auto deadlinesBefore = Deadlines().size();
        const auto linesBefore = RegisterLines().size();

        const SummaryInvoiceOutcome out = PostSummaryInvoice(Request(c.customer, invoice, "15/03/2024", 3));
        ASSERT_EQ(out.result, SummaryInvoiceOutcome::Posted);
        EXPECT_EQ(out.number, invoice);
        // The record key comes from "xx", which Prepare sets to 20, so the first invoice is stored
        // under 00000021 and the second under 00000022.
        EXPECT_EQ(out.key, EightDigits(20 + invoice));
        EXPECT_EQ(out.ddtKeys, (QStringList{a, b}));

        // The record: invoice kind 2 in slot 6, rows without the free text,
        // the buckets after 3 % cash discount.
        const auto docs = Documents();
        const DocumentRecord& d = docs.at(out.key);
        EXPECT_EQ(d.slotNumber[6], FiveDigits(invoice));
        EXPECT_EQ(d.slotDate[6], QStringLiteral("20240315"));
        EXPECT_EQ(d.invoiceKind, 2);
        EXPECT_EQ(d.partyCode, QString::fromLatin1(c.partyCode));
        EXPECT_EQ(d.cashDiscountPercent, 3);
        EXPECT_EQ(d.vatRegistrationNumber, out.registrationNumber);
        EXPECT_EQ(d.rowCode[1], QStringLiteral("**"));
        EXPECT_EQ(d.rowDescription[1], QStringLiteral("Documento %1 del 01/03/2024").arg(invoice * 10));
        EXPECT_EQ(d.rowCode[2], QStringLiteral("A1"));
        EXPECT_EQ(d.rowQuantity[2], 2);
        EXPECT_EQ(d.rowPrice[2], 50);
        EXPECT_EQ(d.rowCode[3], QStringLiteral("B2"));
        EXPECT_EQ(d.rowCode[4], QStringLiteral("**"));
        EXPECT_EQ(d.rowCode[5], QStringLiteral("A1"));
        EXPECT_TRUE(d.rowCode[6].isEmpty());
        for (std::size_t r = 1; r <= 5; ++r) EXPECT_TRUE(d.rowMovementKey[r].isEmpty());
        // The gross is 100 + 20 + 50 = 170. The 22 % bucket holds 150 less 3 % = 145.50 with VAT
        // 32.01, and the 10 % bucket holds 20 less 3 % = 19.40 with VAT 1.94.
        EXPECT_EQ(d.grossTotal, 170);
        EXPECT_EQ(d.bucketVatCode[1], QStringLiteral("22"));
        EXPECT_EQ(d.bucketRate[1], 22);
        EXPECT_NEAR(d.bucketTaxable[1], 145.50, 1e-9);  // 150 less 4.50
        EXPECT_NEAR(d.bucketVat[1], 32.01, 1e-9);
        EXPECT_NEAR(d.bucketTaxable[2], 19.40, 1e-9);
        EXPECT_NEAR(d.bucketVat[2], 1.94, 1e-9);
        EXPECT_EQ(d.PendingHiddenFlag, 0);

        // The DDTs marked, nothing else of them changed.
        for (const QString& k : {a, b}) {
            const DocumentRecord& ddt = docs.at(k);
            EXPECT_EQ(ddt.slotNumber[6], QStringLiteral("riep."));
            EXPECT_EQ(ddt.slotDate[6], QStringLiteral("20240315"));
            EXPECT_EQ(ddt.summaryInvoiceNumber, FiveDigits(invoice));
            EXPECT_FALSE(ddt.rowMovementKey[1].isEmpty());
        }

        // One register line per bucket, one registration.
        const auto lines = RegisterLines();
        // Two buckets give two lines, both under the invoice's registration number. The register
        // key is the yyyymmdd date followed by the five-digit number.
        ASSERT_EQ(lines.size(), linesBefore + 2);
        std::vector<SalesRegisterLine> mine;
        for (const auto& [key, l] : lines)
            if (l.registrationNumber == out.registrationNumber) mine.push_back(l);
        ASSERT_EQ(mine.size(), 2u);
        EXPECT_EQ(mine[0].invoiceNumber, FiveDigits(invoice));
        EXPECT_EQ(mine[0].documentDate, QStringLiteral("15/03/2024"));
        EXPECT_EQ(mine[0].month, QStringLiteral("03"));
        EXPECT_EQ(mine[0].partyCode, QString::fromLatin1(c.partyCode));
        EXPECT_EQ(mine[0].vatCode, QStringLiteral("22"));
        EXPECT_NEAR(mine[0].taxableAmount, 145.50, 1e-9);
        EXPECT_NEAR(mine[0].vatAmount, 32.01, 1e-9);
        EXPECT_EQ(mine[0].registerKey, QStringLiteral("20240315") + FiveDigits(invoice));
        EXPECT_EQ(mine[0].counterAccountCode, QStringLiteral("00501"));
        EXPECT_EQ(mine[0].originFlag, 2.0);
        EXPECT_EQ(mine[1].vatCode, QStringLiteral("10"));

        // The deadlines are due for the document total.
        const auto deadlines = Deadlines();
        EXPECT_EQ(deadlines.size(), deadlinesBefore + c.deadlines);
        EXPECT_EQ(out.deadlineKeys.size(), qsizetype(c.deadlines));
        double due = 0;
        // The deadlines sum to the document total of 145.50 + 32.01 + 19.40 + 1.94 = 198.85; a
        // customer with no deadlines has nothing to sum.
        for (const QString& k : out.deadlineKeys) due += deadlines.at(k).amount;
        if (c.deadlines) {
            EXPECT_NEAR(due, 145.50 + 32.01 + 19.40 + 1.94, 1e-9);
        }

        // The series counter follows each posted number, 1 and then 2.
        EXPECT_EQ(data.counter(QStringLiteral("fv1")), invoice);
    }
    // Neither invoice shows any question or message.
    EXPECT_TRUE(data.responder.messages().empty());
}

// "fv1" starts at 10. Posting 5 leaves it there, 12 raises it, and 11, being below 12, leaves it
// at 12.
TEST_F(SummaryInvoicingTest, TheSeriesCounterRisesOnlyToAHigherNumber) {
    data.setCounter(QStringLiteral("fv1"), 10, QStringLiteral("20240101"));
    const std::pair<qint32, qint32> cases[] = {{5, 10}, {12, 12}, {11, 12}};
    int n = 0;
    for (const auto& [number, after] : cases) {
        SCOPED_TRACE(number);
        ++n;
        // One DDT per pass gives each invoice something to take.
        PutDdt(EightDigits(n), Ddt(n, "20240301", "00102", {{"A1", "", 1, 10, 10, "22"}}));
        ASSERT_EQ(PostSummaryInvoice(Request("Bianchi Spa", number)).result, SummaryInvoiceOutcome::Posted);
        EXPECT_EQ(data.counter(QStringLiteral("fv1")), after);
    }
    CounterRecord c;
    QString f, p;
    // The counter's text, set to 20240101 at the start, reads the invoice date after the postings.
    ASSERT_EQ(vmx::VmxGet(G.pr.handle, 0, vmx::Find, QStringLiteral("fv1"), f, p, c), vmx::Ok);
    EXPECT_EQ(c.counterText, QStringLiteral("20240315"));
}

// Number 4 is taken in a different place in each case. Any one of them makes PostSummaryInvoice
// refuse without asking, while InvoiceCustomer asks and, on Yes, posts as 5.
TEST_F(SummaryInvoicingTest, ANumberTakenIsAnsweredAndTheFirstFreeOneTaken) {
    struct Case {
        const char* what;
        std::function<void()> take;  // takes number 4
    };
    const Case cases[] = {
        {"an invoice", [] { PutDdt(QStringLiteral("00000090"), Numbered(6, 4)); }},
        {"a credit note", [] { PutDdt(QStringLiteral("00000090"), Numbered(9, 4)); }},
        {"a sales register line",
         [] {
             SalesRegisterLine l;
             l.invoiceNumber = QStringLiteral("00004");
             l.registrationNumber = QStringLiteral("00000001");
             Put("iv", QStringLiteral(" 1"), l);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TestData fresh;
        Prepare(fresh);
        PutDdt(QStringLiteral("00000001"), Ddt(1, "20240301", "00102", {{"A1", "", 1, 10, 10, "22"}}));
        c.take();
        const QStringList before = Snapshot();
        // The refusal writes nothing: the snapshot of the stored data is the same before and
        // after.
        EXPECT_EQ(PostSummaryInvoice(Request("Bianchi Spa", 4)).result, SummaryInvoiceOutcome::NumberTaken);
        EXPECT_EQ(Snapshot(), before);
        // The question answered Yes: the next free number.
        fresh.responder.answer(AnswerYes);
        const SummaryInvoiceOutcome out = InvoiceCustomer(Request("Bianchi Spa", 4));
        ASSERT_EQ(out.result, SummaryInvoiceOutcome::Posted);
        EXPECT_EQ(out.number, 5);
        ASSERT_EQ(fresh.responder.messages().size(), 1u);
        EXPECT_EQ(fresh.responder.messages()[0].text, QString::fromUtf8(kNumberTakenQuestion));
        EXPECT_EQ(fresh.responder.messages()[0].buttons, 36);
        // The record stores the number it was posted under, not the one asked for.
        EXPECT_EQ(Documents().at(out.key).slotNumber[6], QStringLiteral("00005"));
    }
}

TEST_F(SummaryInvoicingTest, NoToTheNumberQuestionWritesNothing) {
    PutDdt(QStringLiteral("00000001"), Ddt(1, "20240301", "00102", {{"A1", "", 1, 10, 10, "22"}}));
    DocumentRecord taken;
    taken.slotNumber[6] = QStringLiteral("00004");
    PutDdt(QStringLiteral("00000002"), taken);
    const QStringList before = Snapshot();
    data.responder.answer(AnswerNo);
    // Answering No returns the number-taken result rather than picking the next free number.
    EXPECT_EQ(InvoiceCustomer(Request("Bianchi Spa", 4)).result, SummaryInvoiceOutcome::NumberTaken);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SummaryInvoicingTest, AZeroTotalOrTooManyRowsLeaveTheCustomerUntouched) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        SummaryInvoiceOutcome::Result result;
        const char* message;
        const char* title;
    };
    // A zero total comes either from a DDT dated after the invoice date, which is not taken, or
    // from zero amounts. Two DDTs of 199 rows make 400 rows with their note rows, past the limit.
    const Case cases[] = {
        {"only DDTs after the invoice date",
         [] { PutDdt(QStringLiteral("00000001"), Ddt(1, "20240316", "00102", {{"A1", "", 1, 10, 10, "22"}})); },
         SummaryInvoiceOutcome::ZeroTotal, kSummaryZeroTotalMessage, ""},
        {"only zero amounts",
         [] { PutDdt(QStringLiteral("00000001"), Ddt(1, "20240301", "00102", {{"A1", "", 1, 0, 0, "22"}})); },
         SummaryInvoiceOutcome::ZeroTotal, kSummaryZeroTotalMessage, ""},
        {"a row at 399",
         [] {
             for (int n = 1; n <= 2; ++n) {
                 DocumentRecord d = Ddt(n, "20240301", "00102", {});
                 for (std::size_t r = 1; r <= 199; ++r) {
                     d.rowCode[r] = QStringLiteral("A1");
                     d.rowAmount[r] = 1;
                     d.rowVatCode[r] = QStringLiteral("22");
                 }
                 PutDdt(EightDigits(n), d);
             }
         },
         SummaryInvoiceOutcome::RowLimit, kSummaryRowLimitMessage, "Errore"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TestData fresh;
        Prepare(fresh);
        c.arrange();
        const QStringList before = Snapshot();
        fresh.responder.answer(AnswerOk);
        EXPECT_EQ(InvoiceCustomer(Request("Bianchi Spa", 1)).result, c.result);
        // Whatever the reason, nothing is written and exactly one message is shown, titled
        // "Errore" only for the row limit.
        EXPECT_EQ(Snapshot(), before);
        ASSERT_EQ(fresh.responder.messages().size(), 1u);
        EXPECT_EQ(fresh.responder.messages()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(fresh.responder.messages()[0].buttons, 48);
        EXPECT_EQ(fresh.responder.messages()[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(fresh.platform.beeps, 2);  // the beep before the message and the message's own
    }
}

TEST_F(SummaryInvoicingTest, AWriteFailingHalfWayLeavesTheCustomerUntouched) {
    PutDdt(QStringLiteral("00000001"), Ddt(1, "20240301", "00101", {{"A1", "", 1, 10, 10, "22"}}));
    // The invoice record cannot be added: deadlines and lines are written by then.
    const QString xx = ArchiveName(QStringLiteral("xx"));
    // A trigger on the "xx" table aborts every insert, so the posting fails at the invoice record
    // after the deadlines and register lines were written. The unchanged snapshot shows those
    // earlier writes undone as well.
    ExecOnDatabaseOf(xx, "CREATE TRIGGER refuse_ins BEFORE INSERT ON \"" + vmx::locate(xx).table.toUtf8() +
                             "\" BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const QStringList before = Snapshot();
    data.responder.answer(AnswerOk);
    EXPECT_EQ(InvoiceCustomer(Request("Rossi Mario", 1)).result, SummaryInvoiceOutcome::Failed);
    ASSERT_EQ(data.responder.messages().size(), 1u);
    // The failure message carries a position text.
    EXPECT_TRUE(data.responder.messages()[0].text.contains(QStringLiteral("Posizione:  84")));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SummaryInvoicingTest, TwoWorkstationsInvoicingOneCustomerNeverTakeADdtTwice) {
    for (int n = 1; n <= 3; ++n)
        PutDdt(EightDigits(n), Ddt(n, "20240301", "00102", {{"A1", "", 1, 10, 10, "22"}}));
    // This workstation holds the numbering lock while the other begins its
    // summary invoice of the same customer, and invoices the customer itself.
    ASSERT_EQ(LockWithRetry(G.pr.handle, QStringLiteral("xx")), vmx::Ok);
    QProcess worker;
    worker.setProgram(testsupport::HelperProgram(QStringLiteral("documents_worker")));
    worker.setArguments({data.dir(), G.CompanyCode, G.FiscalYear, QStringLiteral("8"), QStringLiteral("Bianchi Spa"),
                         QStringLiteral("summary")});
    worker.start();
    ASSERT_TRUE(worker.waitForStarted(10000)) << worker.errorString().toStdString();
    while (!worker.canReadLine() && worker.state() == QProcess::Running) worker.waitForReadyRead(1000);
    ASSERT_EQ(worker.readLine().trimmed(), QByteArray("ready"));

    // This side takes all three DDTs before unlocking, so the worker, once it gets the lock, finds
    // none of them open.
    const SummaryInvoiceOutcome mine = PostSummaryInvoice(Request("Bianchi Spa", 7));
    vmx::VmxUnlock(G.pr.handle, QStringLiteral("xx"));
    ASSERT_EQ(mine.result, SummaryInvoiceOutcome::Posted);
    EXPECT_EQ(mine.ddtKeys.size(), 3);

    ASSERT_TRUE(worker.waitForFinished(120000));
    const QString said = QString::fromUtf8(worker.readAllStandardOutput());
    // The worker must end with exit code 3; on failure its output and errors are printed.
    EXPECT_EQ(worker.exitCode(), 3) << said.toStdString() << worker.readAllStandardError().toStdString();
    // The other is told the DDTs were invoiced meanwhile, not of a zero total.
    EXPECT_TRUE(said.contains(QStringLiteral("asked: ") +
                              QString::fromUtf8(kSummaryInvoicedMeanwhileMessage).arg(QStringLiteral("Bianchi Spa"))))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QString::fromUtf8(kSummaryZeroTotalMessage))) << said.toStdString();
    // Exactly one summary invoice, one register line and "fv1" at 7 show that the worker wrote
    // nothing. Every record numbered in slot 4 must carry invoice 00007.
    int invoices = 0;
    for (const auto& [key, d] : Documents()) {
        if (d.invoiceKind == 2) ++invoices;
        if (!d.slotNumber[4].isEmpty()) {
            EXPECT_EQ(d.summaryInvoiceNumber, QStringLiteral("00007")) << key.toStdString();
        }
    }
    EXPECT_EQ(invoices, 1);
    EXPECT_EQ(RegisterLines().size(), 1u);
    EXPECT_EQ(data.counter(QStringLiteral("fv1")), 7);
}

}  // namespace
