// The purchase invoice without account indication: its checks in their
// order (the total compulsory, the protocol looked for only under the lock
// at entry, among the checks in a revision), the lines it writes marked
// without account, its deadlines under the supplier's number as typed, and
// its revision keeping the protocol series alone.

#include "registrations/common/Posting.h"
#include "registrations/purchases/PurchaseRegistrations.h"
#include "shared/records/CounterRecord.h"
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

// FORNITORE SRL's invoice "fa 77/b" of 2 March, registered on 5 March with
// protocol `protocol`: rows 0, 4 (a negative one) and 8, no accounts.
Entry PlainInvoice(const char* protocol = "7", const char* supplier = "FORNITORE SRL") {
    // Rows sum to a taxable 100 - 20 + 1234.5 = 1314.5 and VAT 22 - 4.4 + 123.45 = 141.05, so the
    // total of 1455.55 balances and the untouched invoice passes every check.
    Entry e;
    e.registrationDate = QStringLiteral("05/03/2024");
    e.documentNumber = QStringLiteral("fa 77/b");
    e.documentDate = QStringLiteral("02/03/2024");
    e.partyName = QString::fromUtf8(supplier);
    e.protocol = QString::fromUtf8(protocol);
    // Rows 0, 4 and 8 leave gaps, so cases can fill rows 1, 2, 5, 6 and 7 without overwriting a
    // taxable row.
    e.rows[0] = Row("", 100, "22", 22);
    e.rows[4] = Row("", -20, "22", -4.4);
    e.rows[8] = Row("", 1234.5, "10", 123.45);
    e.total = 1455.55;
    return e;
}

struct WithoutAccount : registrationtest::WithCompanyYear {
    void SetUp() override {
        WithCompanyYear::SetUp();
        // The mask is built once here and handed to every CheckEntry call in the check cases.
        MakePurchaseData();
        G.DateMaskWithYear = QStringLiteral("__/__/") + G.FiscalYear;
    }
    // Wraps RegisterPurchaseWithoutAccount: a refusal is recorded as a non-fatal failure with its
    // message and field, but the result is still returned so the caller's ASSERT on the outcome
    // stops the test.
    PostingResult post(Entry e) {
        const PostingResult r = RegisterPurchaseWithoutAccount(e);
        if (r.outcome != PostingResult::Posted)
            ADD_FAILURE() << "not posted: " << r.refusal.message.toStdString() << " field " << int(r.refusal.field);
        return r;
    }
};

// One row of a check table: `change` mutates a fresh PlainInvoice, and the remaining fields are
// the refusal expected from it; `row` is -1 when the refusal names no row.
struct CheckCase {
    const char* name;
    std::function<void(Entry&)> change;
    const char* message;  // nullptr: passes
    const char* title;
    Field field;  // None: the focus stays
    int row;
};

// With no message the case must pass, and an unexpected refusal prints its text; otherwise every
// field of the refusal is compared.
void expectRefusal(const CheckCase& c, const Refusal& r) {
    if (!c.message) {
        EXPECT_FALSE(r.refused) << c.name << ": " << r.message.toStdString();
        return;
    }
    // ASSERT here leaves only this helper, so a case that wrongly passes skips the field
    // comparisons rather than reporting each one.
    ASSERT_TRUE(r.refused) << c.name;
    EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.name;
    EXPECT_EQ(r.title, QString::fromUtf8(c.title)) << c.name;
    // Every refusal in these tables expects the same buttons value 48 together with a beep.
    EXPECT_EQ(r.buttons, 48) << c.name;
    EXPECT_TRUE(r.beep) << c.name;
    EXPECT_EQ(r.field, c.field) << c.name;
    EXPECT_EQ(r.row, c.row) << c.name;
}

// Rows that add up to nothing: a row and its opposite.
void zeroRows(Entry& e) {
    // 100 and -100 at 22 % cancel to taxable 0 and VAT 0, so total 0 balances and the refusal can
    // only come from the empty total.
    e.rows = {};
    e.rows[0] = Row("", 100, "22", 22);
    e.rows[1] = Row("", -100, "22", -22);
    e.total = 0;
}

TEST_F(WithoutAccount, ChecksInTheirOrderWithTheirTexts) {
    // Protocol 7 stands in the register: at entry it is looked for only under
    // the lock, so no check here finds it.
    ASSERT_EQ(post(PlainInvoice("7", "ALTRO FORNITORE")).outcome, PostingResult::Posted);
    // Each case starts from its own PlainInvoice, so the cases stay independent; cases that break
    // several fields at once show which check comes first.
    const CheckCase cases[] = {
        {"a clean invoice passes", [](Entry& e) { e.protocol = QStringLiteral("8"); }, nullptr, "", Field::None, -1},
        {"the protocol taken is not looked for before the lock", [](Entry&) {}, nullptr, "", Field::None, -1},
        {"registration before the document, before everything else",
         [](Entry& e) {
             // The document date 06/03 falls after the registration date 05/03; the cleared
             // supplier and zero total are reported only if the date check does not come first,
             // and the date refusal carries no title and moves no focus.
             e.documentDate = QStringLiteral("06/03/2024");
             e.partyName.clear();
             e.total = 0;
         },
         "La data di registrazione è precedente alla data del documento", "", Field::None, -1},
        {"supplier before protocol",
         [](Entry& e) {
             e.partyName.clear();
             e.protocol.clear();
         },
         "NON E' STATO INSERITO IL FORNITORE", "Errore", Field::Party, -1},
        {"protocol before total",
         [](Entry& e) {
             // Protocol "00" is refused as missing, ahead of the zero total.
             e.protocol = QStringLiteral("00");
             e.total = 0;
         },
         "NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO", "Errore", Field::Protocol, -1},
        {"no rows at all: the total, never 'nessun imponibile'",
         [](Entry& e) {
             // With no rows and a zero total the total check fires, not the check for a missing
             // taxable amount.
             e.rows = {};
             e.total = 0;
         },
         "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA", "Errore", Field::Total, -1},
        {"rows adding up to 0", zeroRows, "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA", "Errore", Field::Total, -1},
        {"a stale total", [](Entry& e) { e.total = 1465.55; }, "10,00", "SBILANCIO", Field::None, -1},
        {"a code without taxable amount: the focus stays",
         [](Entry& e) { e.rows[2] = Row("", 0, "22", 0); }, "NON E' STATO INSERITO L'IMPONIBILE", "Errore",
         Field::None, 2},
        {"a taxable amount without code",
         [](Entry& e) { e.rows[4].vatCode.clear(); }, "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA",
         "Errore", Field::VatCode, 4},
        {"a VAT amount without code or taxable",
         [](Entry& e) {
             // Raising the total by 3 keeps the invoice balanced, so the refusal must come from
             // row 6 and not from the imbalance.
             e.rows[6] = Row("", 0, "", 3);
             e.total += 3;
         },
         "E' STATO INSERITO UN IMPORTO IVA MA NON IL CODICE IVA", "Errore", Field::VatCode, 6},
        {"row 1 is checked before row 7",
         [](Entry& e) {
             // Row 1 lacks a code and row 7 lacks a taxable amount; the refusal names row 1, so
             // rows are checked upward, and adding 10 to the total keeps the balance out of the
             // way.
             e.rows[1] = Row("", 10, "", 0);
             e.rows[7] = Row("", 0, "10", 0);
             e.total += 10;
         },
         "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA", "Errore", Field::VatCode, 1},
        {"a negative total passes", [](Entry& e) {
             // One row of -100 at 22 % gives -122, and a total below zero is still accepted.
             e.rows = {};
             e.rows[0] = Row("", -100, "22", -22);
             e.total = -122;
         },
         nullptr, "", Field::None, -1},
    };
    for (const CheckCase& c : cases) {
        Entry e = PlainInvoice();
        c.change(e);
        // Protocol 7 was posted above for another supplier, yet the case that keeps protocol 7 is
        // expected to pass this check.
        expectRefusal(c, CheckEntry(e, PurchaseWithoutAccountKind(), {}, G.DateMaskWithYear, 2024));
    }
}

TEST_F(WithoutAccount, LinesMarkedWithoutAccountInRowOrder) {
    // Starting the two counters at 100 and 5 fixes the numbers below: registration 00000101, line
    // keys 102 to 104, and the protocol counter moved to the typed 7.
    data->setCounter(QStringLiteral("iv"), 100);
    data->setCounter(QStringLiteral("prot1"), 5);
    const PostingResult r = post(PlainInvoice());
    ASSERT_EQ(r.outcome, PostingResult::Posted);
    EXPECT_EQ(r.registrationNumber, QStringLiteral("00000101"));
    EXPECT_EQ(r.lineKeys, (QStringList{QStringLiteral(" 102"), QStringLiteral(" 103"), QStringLiteral(" 104")}));
    EXPECT_EQ(data->counter(QStringLiteral("prot1")), 7);
    // Posting must not leave the lock taken.
    EXPECT_TRUE(ivLockFree());

    // One register line per taxable row, in row order, with the negative row kept as -20 and -4.4.
    const auto lines = All<PurchaseRegisterLine>("ia");
    ASSERT_EQ(lines.size(), 3u);
    const struct {
        const char* key;
        double taxable;
        const char* code;
        const char* rate;
        double vat;
    } want[] = {{" 102", 100, "22", " 22", 22}, {" 103", -20, "22", " 22", -4.4}, {" 104", 1234.5, "10", " 10", 123.45}};
    for (const auto& w : want) {
        const PurchaseRegisterLine& l = lines.at(QString::fromLatin1(w.key));
        EXPECT_EQ(l.month, QStringLiteral("03")) << w.key;
        EXPECT_EQ(l.protocolNumber, QStringLiteral("00007")) << w.key;
        EXPECT_EQ(l.supplierInvoiceNumber, QStringLiteral("fa 77/b")) << w.key;
        EXPECT_EQ(l.documentDate, QStringLiteral("02/03/2024")) << w.key;
        // 00300 is the party code the posting writes for FORNITORE SRL.
        EXPECT_EQ(l.partyCode, QStringLiteral("00300")) << w.key;
        EXPECT_EQ(l.taxableAmount, w.taxable) << w.key;
        EXPECT_EQ(l.vatCode, QString::fromLatin1(w.code)) << w.key;
        EXPECT_EQ(l.vatRateText, QString::fromLatin1(w.rate)) << w.key;
        EXPECT_EQ(l.vatAmount, w.vat) << w.key;
        EXPECT_EQ(l.registrationDate, QStringLiteral("05/03/2024")) << w.key;
        EXPECT_EQ(l.outOfVatAmount, 0) << w.key;
        EXPECT_TRUE(l.counterAccountCode.isEmpty()) << w.key;
        EXPECT_TRUE(l.causale.isEmpty()) << w.key;
        // The register key joins the registration date as 20240305 with the protocol padded to
        // five digits as 00007.
        EXPECT_EQ(l.registerKey, QStringLiteral("2024030500007")) << w.key;
        EXPECT_EQ(l.registrationNumber, QStringLiteral("00000101")) << w.key;
        // Every line carries withoutAccountFlag 1.0 and an empty counter account and causale.
        EXPECT_EQ(l.withoutAccountFlag, 1.0) << w.key;
        EXPECT_EQ(l.priorYearCreditNote, 0) << w.key;
    }

    // One account line per taxable row, in row order, the account empty.
    const auto tt = All<RegistrationAccountLine>("tt");
    ASSERT_EQ(tt.size(), 3u);
    const struct {
        const char* key;
        const char* taxable;
        const char* code;
        const char* vat;
    } rows[] = {{" 1", "100,00", "22", "22,00"}, {" 2", "-20,00", "22", "-4,40"}, {" 3", "1.234,50", "10", "123,45"}};
    for (const auto& w : rows) {
        const RegistrationAccountLine& a = tt.at(QString::fromLatin1(w.key));
        EXPECT_EQ(a.registrationNumber, QStringLiteral("00000101")) << w.key;
        EXPECT_TRUE(a.accountName.isEmpty()) << w.key;
        EXPECT_EQ(a.taxableText, QString::fromUtf8(w.taxable)) << w.key;
        EXPECT_EQ(a.vatCode, QString::fromLatin1(w.code)) << w.key;
        EXPECT_EQ(a.vatText, QString::fromUtf8(w.vat)) << w.key;
    }
}

TEST_F(WithoutAccount, DeadlinesUnderTheNumberAsTyped) {
    const struct {
        const char* name;
        const char* protocol;
        const char* supplier;
        double total;  // the negative invoice: one row of -100 at 22 %
        std::size_t deadlines;
    } cases[] = {
        {"two instalments covering the total", "1", "FORNITORE SRL", 1455.55, 2},
        {"a negative total is handed on as it is: one direct remittance", "2", "FORNITORE SRL", -122, 1},
        {"no condition, no deadlines", "3", "ALTRO FORNITORE", 1455.55, 0},
    };
    for (const auto& c : cases) {
        // The table is emptied before each case, so the count and the sum below cover only that
        // case's posting.
        Table<SupplierDeadlineRecord> sf("sf");
        ASSERT_EQ(sf.open(), vmx::Ok);
        SupplierDeadlineRecord d;
        QString key;
        while (sf.first(d, &key) == vmx::Ok) sf.remove(key);

        Entry e = PlainInvoice(c.protocol, c.supplier);
        // The negative case swaps in a single -100 row at 22 %, giving a total of -122.
        if (c.total < 0) {
            e.rows = {};
            e.rows[0] = Row("", -100, "22", -22);
            e.total = -122;
        }
        ASSERT_EQ(post(e).outcome, PostingResult::Posted) << c.name;
        const auto due = All<SupplierDeadlineRecord>("sf");
        ASSERT_EQ(due.size(), c.deadlines) << c.name;
        double sum = 0;
        for (const auto& [k, d] : due) {
            EXPECT_EQ(d.invoiceNumber, QStringLiteral("fa 77/b")) << c.name;
            // The invoice date is stored as yyyymmdd: 02/03/2024 becomes 20240302.
            EXPECT_EQ(d.invoiceDate, QStringLiteral("20240302")) << c.name;
            EXPECT_EQ(d.partyCode, QStringLiteral("00300")) << c.name;
            // Only the negative invoice is expected to carry the payment kind "rd", on its single
            // deadline.
            if (c.total < 0) {
                EXPECT_EQ(d.paymentKind, QStringLiteral("rd")) << c.name;
            }
            sum += d.amount;
        }
        // With no deadlines there is nothing to sum; otherwise the instalments must add back up to
        // the invoice total.
        if (c.deadlines) {
            EXPECT_NEAR(sum, c.total, 1e-9) << c.name;
        }
    }
}

TEST_F(WithoutAccount, RevisionLooksForTheProtocolAmongItsChecks) {
    // Protocol 7 goes to another registration, and the one revised below uses protocol 9.
    ASSERT_EQ(post(PlainInvoice("7")).outcome, PostingResult::Posted);
    const PostingResult own = post(PlainInvoice("9"));
    ASSERT_EQ(own.outcome, PostingResult::Posted);
    Entry loaded;
    // Loading rebuilds the typed entry from the register, so the rows come back with empty
    // accounts and the total comes back as posted.
    ASSERT_TRUE(LoadRegistration(own.registrationNumber, loaded, RegisterKind::Purchases).found);
    EXPECT_EQ(loaded.protocol, QStringLiteral("9"));
    EXPECT_EQ(loaded.total, 1455.55);
    EXPECT_TRUE(loaded.rows[0].account.isEmpty());

    // Another registration's protocol: refused fourth, titled, before the total.
    const CheckCase cases[] = {
        {"another registration's protocol, before the total",
         [](Entry& e) {
             // Protocol 7 belongs to the other registration; the zero total shows that the
             // protocol check runs before the total check during a revision.
             e.protocol = QStringLiteral("7");
             e.total = 0;
         },
         "Protocollo già registrato", "Errore", Field::Protocol, -1},
        {"the protocol given comes first",
         [](Entry& e) { e.protocol = QStringLiteral("0"); }, "NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO", "Errore",
         Field::Protocol, -1},
        {"an empty total", [](Entry& e) { e.total = 0; }, "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA", "Errore",
         Field::Total, -1},
        {"a code without taxable amount", [](Entry& e) { e.rows[5] = Row("", 0, "10", 0); },
         "NON E' STATO INSERITO L'IMPONIBILE", "Errore", Field::None, 5},
    };
    for (const CheckCase& c : cases) {
        Entry e = loaded;
        c.change(e);
        // Revising with the registration's own number means its own protocol 9 does not count as
        // taken.
        const PostingResult r = RevisePurchaseWithoutAccount(e, own.registrationNumber, {});
        ASSERT_EQ(r.outcome, PostingResult::Refused) << c.name;
        expectRefusal(c, r.refusal);
    }
    // Two postings of three rows each make 6 lines, so none of the four refusals added or removed
    // lines.
    EXPECT_EQ(All<PurchaseRegisterLine>("ia").size(), 6u);

    // Its own protocol, raised above the series: saved as typed, the series
    // left as it was.
    EXPECT_EQ(data->counter(QStringLiteral("prot1")), 9);
    // 40 is above the counter's 9, yet the counter is expected to stay at 9 after saving.
    loaded.protocol = QStringLiteral("40");
    const PostingResult saved = RevisePurchaseWithoutAccount(loaded, own.registrationNumber, {});
    ASSERT_EQ(saved.outcome, PostingResult::Posted);
    EXPECT_EQ(data->counter(QStringLiteral("prot1")), 9);
    // No line keeps the old registration number, so the revision writes its lines under a new
    // number, saved.registrationNumber.
    for (const auto& [key, l] : All<PurchaseRegisterLine>("ia")) {
        EXPECT_NE(l.registrationNumber, own.registrationNumber);
        EXPECT_EQ(l.withoutAccountFlag, 1.0);
        EXPECT_TRUE(l.counterAccountCode.isEmpty());
        if (l.registrationNumber == saved.registrationNumber) {
            // The typed 40 is stored padded to five digits.
            EXPECT_EQ(l.protocolNumber, QStringLiteral("00040"));
        }
    }
    // After a revision the lock must again be free.
    EXPECT_TRUE(ivLockFree());
}

}  // namespace
