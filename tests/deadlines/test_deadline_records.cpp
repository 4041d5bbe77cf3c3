// The deadlines of an invoice deleted with it, on either side.

#include "deadlines/DeadlineRecords.h"
#include "tests/deadlines/TermsAndGenerationKit.h"

using namespace deadlines;
using namespace termstest;

namespace deadlinerecordstest {

struct StoredDeadlineChanges : Fixture {
    // Five deadlines on each side, keys 00000001 to 00000005.
    void SetUp() override {
        // Row 3 has invoice 00001 under party 00102 and rows 1 and 4 share party 00101 with
        // invoice 00001, so the delete below can tell one party's invoice from the same number at
        // another party.
        Fixture::SetUp();
        for (Side side : {Side::Customers, Side::Suppliers}) {
            DeadlineArchive a(side);
            ASSERT_EQ(a.open(), vmx::Ok);
            const struct {
                const char* party;
                const char* number;
                const char* due;
            } rows[] = {{"00101", "00001", "20240410"}, {"00101", "00002", "20240310"}, {"00102", "00001", "20240320"},
                        {"00101", "00001", "20240510"}, {"00103", "00009", "20240101"}};
            for (const auto& row : rows) {
                DeadlineRecord d;
                d.partyCode = QLatin1String(row.party);
                d.invoiceNumber = QLatin1String(row.number);
                d.dueDate = QLatin1String(row.due);
                d.amount = 10;
                d.paymentKind = QStringLiteral("rd");
                QString key;
                // G.pr.handle comes from the Fixture base; the key written back by the call is not
                // needed here.
                ASSERT_EQ(AddDeadline(side, G.pr.handle, a.handle(), d, key), vmx::Ok);
            }
        }
    }
};

// Lists the keys in the map's own order, ascending for std::map, so expectations are written as
// sorted key lists.
QStringList Keys(const std::map<QString, DeadlineRecord>& m) {
    QStringList out;
    for (const auto& [k, d] : m) out << k;
    return out;
}

TEST_F(StoredDeadlineChanges, AnInvoiceTakesItsOwnPartysDeadlinesAlong) {
    for (Side side : {Side::Customers, Side::Suppliers}) {
        DeadlineArchive a(side);
        ASSERT_EQ(a.open(), vmx::Ok);
        DeadlineRecord paid;
        // Deadline 00000004 (party 00101, invoice 00001, due 20240510) is marked paid first, so
        // the delete must take a paid deadline along with the open 00000001.
        ASSERT_EQ(ReadDeadline(side, a.handle(), QStringLiteral("00000004"), paid), vmx::Ok);
        paid.paymentDate = QStringLiteral("20240601");
        paid.paymentMove = QStringLiteral("00000077");
        ASSERT_EQ(ReplaceDeadline(side, a.handle(), QStringLiteral("00000004"), paid), vmx::Ok);
        // Starts at -1 so a count the call never wrote would fail the check.
        int deleted = -1;
        ASSERT_EQ(DeleteInvoiceDeadlines(side, a.handle(), QStringLiteral("00101"), QStringLiteral("00001"), 1, &deleted),
                  vmx::Ok);
        EXPECT_EQ(deleted, 2);  // paid or open
        // The same number of another party stays.
        EXPECT_EQ(Keys(Stored(side)),
                  (QStringList{QStringLiteral("00000002"), QStringLiteral("00000003"), QStringLiteral("00000005")}));
        // A party with no deadlines at all: the call still returns Ok and reports 0.
        ASSERT_EQ(DeleteInvoiceDeadlines(side, a.handle(), QStringLiteral("00104"), QStringLiteral("00001"), 1, &deleted),
                  vmx::Ok);
        EXPECT_EQ(deleted, 0);
    }
}

}  // namespace deadlinerecordstest
