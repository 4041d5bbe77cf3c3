// The register routine of the purchase invoice's revision: the protocol
// looked for among the checks (the revised registration's own lines do not
// count), the protocol series left alone, and a paid deadline of the document
// asked about before it is touched.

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

// Fixture for the revision tests. It registers two FT/123 invoices of the same supplier, protocols
// 3 and 7, a year apart, and keeps their registration numbers. Each has two deadlines, four in
// all.
struct PurchaseRevision : registrationtest::WithCompanyYear {
    QString revised;  // protocol 7, FT/123 of 02/03/2024
    QString other;    // protocol 3, FT/123 of 02/03/2023

    void SetUp() override {
        WithCompanyYear::SetUp();
        MakePurchaseData();
        // The date mask of 2024 is set before anything is posted or checked.
        G.DateMaskWithYear = QStringLiteral("__/__/2024");
        Entry older = Invoice("3");
        older.documentDate = QStringLiteral("02/03/2023");
        other = RegisterPurchaseInvoice(older).registrationNumber;
        Entry e = Invoice("7");
        revised = RegisterPurchaseInvoice(e).registrationNumber;
        ASSERT_FALSE(other.isEmpty());
        ASSERT_FALSE(revised.isEmpty());
        ASSERT_EQ(All<SupplierDeadlineRecord>("sf").size(), 4u);
    }

    Entry loaded() {
        Entry e;
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function that returns
        // void.
        EXPECT_TRUE(LoadRegistration(revised, e, RegisterKind::Purchases).found);
        return e;
    }
    // The deadlines of the revised document (dated 2 March 2024).
    std::map<QString, SupplierDeadlineRecord> revisedDeadlines() {
        std::map<QString, SupplierDeadlineRecord> out;
        for (const auto& [key, d] : All<SupplierDeadlineRecord>("sf"))
            if (d.invoiceDate == QStringLiteral("20240302")) out[key] = d;
        return out;
    }
};

// The taken protocol is checked after the supplier and before the rows. The revised registration's
// own protocol does not count as a clash. Each refusal comes before the paid-deadline question, so
// the callback is never called.
TEST_F(PurchaseRevision, ProtocolLookedForFourthWithoutTheRevisedLines) {
    struct Case {
        const char* name;
        std::function<void(Entry&)> change;
        const char* message;
        Field field;
    };
    const auto noRows = [](Entry& e) {
        e.rows[0] = Row("", 0, "", 0);
        e.total = 0;
    };
    const Case cases[] = {
        {"the supplier before a taken protocol",
         [](Entry& e) {
             e.partyName.clear();
             e.protocol = QStringLiteral("3");
         },
         "NON E' STATO INSERITO IL FORNITORE", Field::Party},
        {"a taken protocol before the rows",
         [&](Entry& e) {
             noRows(e);
             // The padded 00003 matches the other document's protocol.
             e.protocol = QStringLiteral("00003");
         },
         "Protocollo già registrato", Field::Protocol},
        {"its own protocol is no clash", noRows, "Non è stato inserito nessun imponibile", Field::None},
    };
    const auto ia = All<PurchaseRegisterLine>("ia");
    for (const Case& c : cases) {
        Entry e = loaded();
        c.change(e);
        bool asked = false;
        // The third argument is the question asked about a paid deadline; its return value is the
        // answer.
        const PostingResult r = RevisePurchaseInvoice(e, revised, [&] { return asked = true; });
        ASSERT_EQ(r.outcome, PostingResult::Refused) << c.name;
        EXPECT_EQ(r.refusal.message, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(r.refusal.title, QStringLiteral("Errore")) << c.name;
        EXPECT_EQ(r.refusal.field, c.field) << c.name;
        EXPECT_FALSE(asked) << c.name;
    }
    // No refused revision removed or wrote anything.
    EXPECT_EQ(All<PurchaseRegisterLine>("ia").size(), ia.size());
    EXPECT_EQ(All<SupplierDeadlineRecord>("sf").size(), 4u);
}

TEST_F(PurchaseRevision, AHigherProtocolLeavesTheSeriesAlone) {
    // Protocol 7 comes from the fixture's second invoice.
    ASSERT_EQ(data->counter(QStringLiteral("prot1")), 7);
    Entry e = loaded();
    e.protocol = QStringLiteral("40");
    const PostingResult r = RevisePurchaseInvoice(e, revised, {});
    ASSERT_EQ(r.outcome, PostingResult::Posted);
    // Unlike a new invoice, a revision with protocol 40 leaves "prot1" at 7. Its lines still carry
    // 00040.
    EXPECT_EQ(data->counter(QStringLiteral("prot1")), 7);
    for (const QString& key : r.lineKeys)
        EXPECT_EQ(All<PurchaseRegisterLine>("ia").at(key).protocolNumber, QStringLiteral("00040"));
}

TEST_F(PurchaseRevision, APaidDeadlineIsAskedAbout) {
    struct Case {
        bool regenerate;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.regenerate ? "Yes" : "No");
        // The first run changed the data, so the fixture is built again before the second answer.
        if (c.regenerate) {  // a fresh company year for the second answer
            TearDown();
            SetUp();
        }
        auto before = revisedDeadlines();
        ASSERT_EQ(before.size(), 2u);
        SupplierDeadlineRecord paid = before.begin()->second;
        // Marking the first of the two deadlines as paid makes the revision ask its question.
        paid.paymentDate = QStringLiteral("20240315");
        {
            Table<SupplierDeadlineRecord> sf("sf");
            ASSERT_EQ(sf.open(), vmx::Ok);
            ASSERT_EQ(sf.put(before.begin()->first, paid, vmx::Replace), vmx::Ok);
        }
        before = revisedDeadlines();

        int asked = 0;
        Entry e = loaded();
        const PostingResult r = RevisePurchaseInvoice(e, revised, [&] {
            ++asked;
            return c.regenerate;
        });
        ASSERT_EQ(r.outcome, PostingResult::Posted);
        EXPECT_EQ(asked, 1);
        EXPECT_NE(r.registrationNumber, revised);
        const auto after = revisedDeadlines();
        ASSERT_EQ(after.size(), 2u);
        if (c.regenerate) {
            for (const auto& [key, d] : after) {
                EXPECT_EQ(before.count(key), 0u) << key.toStdString();
                EXPECT_TRUE(d.paymentDate.isEmpty());
            }
        } else {
            // With the answer "no", the deadlines are kept with their keys and payment date, and
            // the posting creates none.
            EXPECT_TRUE(r.deadlineKeys.isEmpty());
            for (const auto& [key, d] : before) {
                ASSERT_EQ(after.count(key), 1u) << key.toStdString();
                EXPECT_EQ(after.at(key).paymentDate, d.paymentDate);
            }
        }
        // The other document of the same number keeps its own.
        EXPECT_EQ(All<SupplierDeadlineRecord>("sf").size(), 4u);
    }
}

TEST_F(PurchaseRevision, AProtocolTakenBetweenItsCheckAndThePostingChangesNothing) {
    // Another workstation registers protocol 3 after the revision's checks
    // passed: the posting itself (no checks of its own) meets it under the
    // lock, once, and takes back the removal of the old lines and deadlines.
    const auto linesBefore = All<PurchaseRegisterLine>("ia");
    const auto accountLinesBefore = All<RegistrationAccountLine>("tt");
    const auto dueBefore = All<SupplierDeadlineRecord>("sf");
    const qint32 iv = data->counter(QStringLiteral("iv"));
    const qint32 protocols = data->counter(QStringLiteral("prot1"));
    Entry e = loaded();
    e.protocol = QStringLiteral("3");
    // ReplaceRegistration runs no checks of its own. Its protocol 3 clashes only under the lock,
    // and everything is restored: lines, account lines, deadlines and both counters.
    const PostingResult r = ReplaceRegistration(revised, e, PurchaseInvoiceKind(), {});
    ASSERT_EQ(r.outcome, PostingResult::Refused);
    EXPECT_EQ(r.refusal.message, QStringLiteral("Protocollo già registrato"));
    const auto lines = All<PurchaseRegisterLine>("ia");
    ASSERT_EQ(lines.size(), linesBefore.size());
    for (const auto& [k, l] : lines) {
        EXPECT_EQ(l.registrationNumber, linesBefore.at(k).registrationNumber);
        EXPECT_EQ(l.protocolNumber, linesBefore.at(k).protocolNumber);
    }
    EXPECT_EQ(All<RegistrationAccountLine>("tt").size(), accountLinesBefore.size());
    const auto due = All<SupplierDeadlineRecord>("sf");
    ASSERT_EQ(due.size(), dueBefore.size());
    for (const auto& [k, d] : due) EXPECT_EQ(d.invoiceDate, dueBefore.at(k).invoiceDate);
    EXPECT_EQ(revisedDeadlines().size(), 2u);
    EXPECT_EQ(data->counter(QStringLiteral("iv")), iv);
    EXPECT_EQ(data->counter(QStringLiteral("prot1")), protocols);
    EXPECT_TRUE(ivLockFree());
}

TEST_F(PurchaseRevision, ASupplierNoLongerInTheChartIsMissing) {
    // Removes supplier 00300 from the chart. On load the supplier's name is empty while the
    // document number stays.
    ASSERT_EQ(vmx::VmxDelete(G.pc.handle, QStringLiteral("00300")), vmx::Ok);
    Entry e = loaded();
    EXPECT_TRUE(e.partyName.isEmpty());
    EXPECT_EQ(e.documentNumber, QStringLiteral("FT/123"));
    const PostingResult r = RevisePurchaseInvoice(e, revised, {});
    ASSERT_EQ(r.outcome, PostingResult::Refused);
    EXPECT_EQ(r.refusal.message, QStringLiteral("NON E' STATO INSERITO IL FORNITORE"));
    EXPECT_EQ(r.refusal.field, Field::Party);
}

}  // namespace
