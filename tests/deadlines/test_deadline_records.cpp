// The changes made to stored deadlines of either side: paid and reopened,
// changed with their party's due-date key, deleted with their invoice.

#include "deadlines/DeadlineRecords.h"
#include "tests/deadlines/TermsAndGenerationKit.h"

using namespace deadlines;
using namespace termstest;

namespace {

struct StoredDeadlineChanges : Fixture {
    // Five deadlines on each side, keys 00000001 to 00000005.
    void SetUp() override {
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
                ASSERT_EQ(AddDeadline(side, G.pr.handle, a.handle(), d, key), vmx::Ok);
            }
        }
    }
};

QStringList Keys(const std::map<QString, DeadlineRecord>& m) {
    QStringList out;
    for (const auto& [k, d] : m) out << k;
    return out;
}

}  // namespace

TEST_F(StoredDeadlineChanges, PaidAndReopenedByTheirMovement) {
    for (Side side : {Side::Customers, Side::Suppliers}) {
        DeadlineArchive a(side);
        ASSERT_EQ(a.open(), vmx::Ok);
        for (const char* key : {"00000001", "00000003", "00000005"})
            ASSERT_EQ(MarkDeadlinePaid(side, a.handle(), QLatin1String(key), QStringLiteral("20240601"),
                                       QStringLiteral("00000077")),
                      vmx::Ok);
        ASSERT_EQ(MarkDeadlinePaid(side, a.handle(), QStringLiteral("00000002"), QStringLiteral("20240602"),
                                   QStringLiteral("00000078")),
                  vmx::Ok);
        auto stored = Stored(side);
        EXPECT_FALSE(IsOpen(stored.at(QStringLiteral("00000003"))));
        EXPECT_EQ(stored.at(QStringLiteral("00000003")).paymentMove, QStringLiteral("00000077"));
        EXPECT_TRUE(IsOpen(stored.at(QStringLiteral("00000004"))));

        int reopened = -1;
        ASSERT_EQ(ReopenDeadlinesPaidBy(side, a.handle(), QStringLiteral("00000077"), 1, &reopened), vmx::Ok);
        EXPECT_EQ(reopened, 3);
        stored = Stored(side);
        for (const char* key : {"00000001", "00000003", "00000005"}) {
            const DeadlineRecord& d = stored.at(QLatin1String(key));
            EXPECT_TRUE(IsOpen(d) && d.paymentMove.isEmpty()) << key;
            EXPECT_DOUBLE_EQ(d.amount, 10) << key;
            EXPECT_EQ(d.paymentKind, QStringLiteral("rd")) << key;
        }
        // Another movement's deadline stays paid.
        EXPECT_EQ(stored.at(QStringLiteral("00000002")).paymentMove, QStringLiteral("00000078"));
        EXPECT_EQ(stored.at(QStringLiteral("00000002")).paymentDate, QStringLiteral("20240602"));
    }
}

TEST_F(StoredDeadlineChanges, AChangedDueDateMovesTheDeadlineInItsPartysOrder) {
    DeadlineArchive a(Side::Suppliers);
    ASSERT_EQ(a.open(), vmx::Ok);
    ASSERT_EQ(ChangeDeadline(Side::Suppliers, a.handle(), QStringLiteral("00000004"), 12.5, QStringLiteral("20240301")),
              vmx::Ok);
    QStringList order;
    DeadlineRecord d;
    QString key;
    for (qint16 st = a.find(QStringLiteral("00101"), d, kByPartyDueKey, &key); ; st = a.next(d, &key, kByPartyDueKey)) {
        if (st == vmx::NotFound && order.isEmpty()) continue;  // a party code alone is a starting point
        if (st != vmx::Ok || d.partyCode != QLatin1String("00101")) break;
        order << key;
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("00000004"), QStringLiteral("00000002"), QStringLiteral("00000001")}));
    const DeadlineRecord changed = Stored(Side::Suppliers).at(QStringLiteral("00000004"));
    EXPECT_DOUBLE_EQ(changed.amount, 12.5);
    EXPECT_EQ(changed.partyDueKey, QStringLiteral("0010120240301"));
    EXPECT_EQ(changed.invoiceNumber, QStringLiteral("00001"));
}

TEST_F(StoredDeadlineChanges, AnInvoiceTakesItsOwnPartysDeadlinesAlong) {
    for (Side side : {Side::Customers, Side::Suppliers}) {
        DeadlineArchive a(side);
        ASSERT_EQ(a.open(), vmx::Ok);
        ASSERT_EQ(MarkDeadlinePaid(side, a.handle(), QStringLiteral("00000004"), QStringLiteral("20240601"),
                                   QStringLiteral("00000077")),
                  vmx::Ok);
        int deleted = -1;
        ASSERT_EQ(DeleteInvoiceDeadlines(side, a.handle(), QStringLiteral("00101"), QStringLiteral("00001"), 1, &deleted),
                  vmx::Ok);
        EXPECT_EQ(deleted, 2);  // paid or open
        // The same number of another party stays.
        EXPECT_EQ(Keys(Stored(side)),
                  (QStringList{QStringLiteral("00000002"), QStringLiteral("00000003"), QStringLiteral("00000005")}));
        ASSERT_EQ(DeleteInvoiceDeadlines(side, a.handle(), QStringLiteral("00104"), QStringLiteral("00001"), 1, &deleted),
                  vmx::Ok);
        EXPECT_EQ(deleted, 0);
    }
}
