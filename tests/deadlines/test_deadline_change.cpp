// The change and deletion of one deadline: the rows to choose from, a change
// that moves the deadline in its party's due-date order and keeps what it
// does not name, a change of a deadline that is gone, the deletion.

#include "deadlines/DeadlineChange.h"
#include "deadlines/DeadlineView.h"
#include "shared/Messages.h"
#include "shared/Table.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

using deadlines::ChangeOutcome;
using deadlines::Side;

namespace {

// Tests, run once for customers and once for suppliers, of listing deadlines for change, changing
// one deadline and deleting one. Each test stores deadlines through put, which writes
// DeadlineRecord to "sd" on the customer side and converts it with ToSupplierRecord for "sf" on
// the supplier side. all() converts the supplier records back with FromSupplierRecord, so every
// assertion compares the same type. The deadline helper builds partyDueKey as party code followed
// by due date, the key of the party due-date index: "00300" and "20240401" give "0030020240401".
// Every record it makes carries invoice "00007" of 20240110, which is what the row and change
// assertions expect.
DeadlineRecord deadline(const QString& party, double amount, const QString& due, const QString& kind = "rd") {
    DeadlineRecord r;
    r.invoiceNumber = QStringLiteral("00007");
    r.invoiceDate = QStringLiteral("20240110");
    r.partyCode = party;
    r.amount = amount;
    r.dueDate = due;
    r.partyDueKey = party + due;
    r.paymentKind = kind;
    return r;
}

// The parameter picks the side. side() reads it, so every helper sends the same call to the
// customer or the supplier table.
class DeadlineChangeTest : public ::testing::TestWithParam<Side> {
protected:
    // A fresh TestData comes first for each test. Account 00300 gets kind "c" or "f" to match the
    // side, and its name is the one the listed rows show.
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>();
        AccountRecord a;
        a.accountName = QStringLiteral("Verdi Luigi");
        a.accountKind = side() == Side::Customers ? QStringLiteral("c") : QStringLiteral("f");
        ASSERT_EQ(vmx::VmxPut(G.pc.handle, QStringLiteral("00300"), a, vmx::Store), vmx::Ok);
    }
    Side side() const { return GetParam(); }

    // A failed ASSERT here returns only from put. gtest still records it as a fatal failure, so
    // the test fails.
    void put(const QString& key, const DeadlineRecord& d) {
        if (side() == Side::Customers) {
            Table<DeadlineRecord> t("sd");
            ASSERT_EQ(t.open(), vmx::Ok);
            ASSERT_EQ(t.put(key, d, vmx::Add), vmx::Ok);
        } else {
            Table<SupplierDeadlineRecord> t("sf");
            ASSERT_EQ(t.open(), vmx::Ok);
            ASSERT_EQ(t.put(key, deadlines::ToSupplierRecord(d), vmx::Add), vmx::Ok);
        }
    }
    // Every deadline by key.
    std::map<QString, DeadlineRecord> all() {
        return side() == Side::Customers ? readAll<DeadlineRecord>("sd") : readAll<SupplierDeadlineRecord>("sf");
    }
    // The keys of the party's deadlines in the order of its due-date index.
    QStringList partyOrder(const QString& party) {
        return side() == Side::Customers ? keysOf<DeadlineRecord>("sd", party)
                                         : keysOf<SupplierDeadlineRecord>("sf", party);
    }
    // Walks the table in key order with first/next until a status other than Ok, and maps each
    // record by its key.
    template <class R> static std::map<QString, DeadlineRecord> readAll(const char* code) {
        std::map<QString, DeadlineRecord> out;
        Table<R> t(code);
        t.open();
        R r;
        QString key;
        for (qint16 st = t.first(r, &key); st == vmx::Ok; st = t.next(r, &key)) {
            if constexpr (std::is_same_v<R, DeadlineRecord>) out[key] = r;
            else out[key] = deadlines::FromSupplierRecord(r);
        }
        return out;
    }
    // Reads forward on the party due-date index from the party's position and stops at the first
    // row of another party or when next fails. The keys therefore come out in due-date order.
    template <class R> static QStringList keysOf(const char* code, const QString& party) {
        QStringList keys;
        Table<R> t(code);
        t.open();
        R r;
        QString key;
        t.find(party, r, deadlines::view::kPartyDueIndex);
        while (t.next(r, &key, deadlines::view::kPartyDueIndex) == vmx::Ok && r.partyCode == party) keys << key;
        return keys;
    }
    std::unique_ptr<testsupport::TestData> data;
};

// The row layout is fixed. The invoice number loses its leading zeros on the customer side
// ("00007" becomes "7") but keeps them on the supplier side, and is padded to 16. The payment date
// sits at column 84 and is ten blanks when unpaid. A side-dependent gap of 9 or 7 precedes the
// key.
TEST_P(DeadlineChangeTest, RowsShowThePaymentDateAndEndWithTheKey) {
    DeadlineRecord open = deadline(QStringLiteral("00300"), 50, QStringLiteral("20240401"));
    DeadlineRecord paid = deadline(QStringLiteral("00300"), 60, QStringLiteral("20240402"));
    paid.paymentDate = QStringLiteral("20240405");
    paid.paymentMove = QStringLiteral("00000009");
    put(QStringLiteral("00000011"), open);
    put(QStringLiteral("00000012"), paid);
    const QList<deadlines::ChoiceRow> rows = deadlines::ListDeadlinesForChange(side(), QStringLiteral("01/04/2024"));
    ASSERT_EQ(rows.size(), 2);
    const int gap = side() == Side::Customers ? 9 : 7;
    const QString number = side() == Side::Customers ? QStringLiteral("7") : QStringLiteral("00007");
    EXPECT_EQ(rows[0].text, number.leftJustified(16) + QStringLiteral(" 10/01/2024 ") +
                                QStringLiteral("Verdi Luigi").leftJustified(30) + QStringLiteral("         50,00") +
                                QStringLiteral(" 01/04/2024 ") + QString(10, QLatin1Char(' ')) +
                                QString(gap, QLatin1Char(' ')) + QStringLiteral("00000011"));
    EXPECT_EQ(rows[1].text.mid(84, 10), QStringLiteral("05/04/2024"));
    EXPECT_EQ(rows[1].text.right(8), QStringLiteral("00000012"));
    EXPECT_EQ(rows[1].key, QStringLiteral("00000012"));
    EXPECT_EQ(rows[1].amount, 60);
    EXPECT_EQ(rows[1].dueDate, QStringLiteral("20240402"));
    // The header's "Data pag." starts one column right of the rows' payment-date field at 84.
    EXPECT_EQ(deadlines::ChoiceHeader(side()).indexOf(QStringLiteral("Data pag.")), 85);
}

// All 1005 deadlines fall on 20240601. Odd i gives "rb" and every third is paid, so the list mixes
// both kinds and both states. It is capped at 1001 rows, taken in key order.
TEST_P(DeadlineChangeTest, ListHoldsOpenAndPaidOfBothKindsUpToOneThousandAndOne) {
    {
        // The puts are grouped in one vmx operation, committed before the scope closes.
        vmx::Operation op;
        for (int i = 0; i < 1005; ++i) {
            DeadlineRecord d = deadline(QStringLiteral("00300"), i + 1, QStringLiteral("20240601"),
                                        i % 2 ? QStringLiteral("rb") : QStringLiteral("rd"));
            if (i % 3 == 0) d.paymentDate = QStringLiteral("20240602");
            // The key is i+1 zero-padded to 8 digits: i=0 gives "00000001", i=1004 gives
            // "00001005".
            put(QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')), d);
        }
        op.commit();
    }
    const QList<deadlines::ChoiceRow> rows = deadlines::ListDeadlinesForChange(side(), QStringLiteral("01/06/2024"));
    ASSERT_EQ(rows.size(), 1001);
    EXPECT_EQ(rows.front().key, QStringLiteral("00000001"));
    EXPECT_EQ(rows.back().key, QStringLiteral("00001001"));
    // From the next day nothing is due.
    EXPECT_TRUE(deadlines::ListDeadlinesForChange(side(), QStringLiteral("02/06/2024")).isEmpty());
    // The year's last two digits alone make the century: 95 is 1995.  No
    // deadline falls on that date, so the find adds no first row.
    EXPECT_EQ(deadlines::ListDeadlinesForChange(side(), QStringLiteral("01/01/1995")).size(), 1000);
}

// Moving 00000001 from 20240410 to 20240615 carries it past 00000002 (20240510) in party 00300's
// order. Party 00301's deadline shows that other parties stay untouched.
TEST_P(DeadlineChangeTest, ChangeMovesTheDeadlineInItsPartyOrderAndKeepsThePayment) {
    DeadlineRecord first = deadline(QStringLiteral("00300"), 100, QStringLiteral("20240410"));
    first.paymentDate = QStringLiteral("20240412");
    first.paymentMove = QStringLiteral("00000044");
    put(QStringLiteral("00000001"), first);
    put(QStringLiteral("00000002"), deadline(QStringLiteral("00300"), 200, QStringLiteral("20240510"), "rb"));
    put(QStringLiteral("00000003"), deadline(QStringLiteral("00301"), 300, QStringLiteral("20240420")));
    ASSERT_EQ(partyOrder(QStringLiteral("00300")), (QStringList{"00000001", "00000002"}));

    EXPECT_EQ(deadlines::ChangeDeadline(side(), QStringLiteral("00000001"), -10, QStringLiteral("20240615")),
              ChangeOutcome::Changed);

    // The index order changes only if the change rewrote partyDueKey and not just dueDate.
    EXPECT_EQ(partyOrder(QStringLiteral("00300")), (QStringList{"00000002", "00000001"}));
    const auto stored = all();
    ASSERT_EQ(stored.size(), 3u);
    const DeadlineRecord& d = stored.at(QStringLiteral("00000001"));
    EXPECT_EQ(d.amount, -10);
    EXPECT_EQ(d.dueDate, QStringLiteral("20240615"));
    EXPECT_EQ(d.partyDueKey, QStringLiteral("0030020240615"));
    // Payment date and move, invoice fields and kind are not arguments to ChangeDeadline and must
    // survive the change.
    EXPECT_EQ(d.paymentDate, QStringLiteral("20240412"));
    EXPECT_EQ(d.paymentMove, QStringLiteral("00000044"));
    EXPECT_EQ(d.invoiceNumber, QStringLiteral("00007"));
    EXPECT_EQ(d.invoiceDate, QStringLiteral("20240110"));
    EXPECT_EQ(d.paymentKind, QStringLiteral("rd"));
    // The others as they were.
    EXPECT_EQ(stored.at(QStringLiteral("00000002")).amount, 200);
    EXPECT_EQ(stored.at(QStringLiteral("00000003")).dueDate, QStringLiteral("20240420"));
    // The list shows it at its new place.
    const QList<deadlines::ChoiceRow> rows = deadlines::ListDeadlinesForChange(side(), QStringLiteral("01/04/2024"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.back().key, QStringLiteral("00000001"));
    // The amount field runs from column 58 and is 14 wide, right-aligned: "-10,00" takes six
    // characters and gets eight leading blanks.
    EXPECT_EQ(rows.back().text.mid(58, 14), QStringLiteral("        -10,00"));
}

// Key 00000099 was never stored, so the read fails. The outcome is NotRead and one message is
// shown.
TEST_P(DeadlineChangeTest, ChangingADeadlineThatIsGoneAddsNothingAndIsReported) {
    put(QStringLiteral("00000001"), deadline(QStringLiteral("00300"), 100, QStringLiteral("20240410")));
    // The queued Ok answers that message.
    data->responder.answer(AnswerOk);
    EXPECT_EQ(deadlines::ChangeDeadline(side(), QStringLiteral("00000099"), 5, QStringLiteral("20240615")),
              ChangeOutcome::NotRead);
    ASSERT_EQ(data->responder.messages().size(), 1u);
    // The message ends with a code that differs by side: 1801 for customers, 1805 for suppliers.
    EXPECT_TRUE(data->responder.messages()[0].text.endsWith(side() == Side::Customers ? QStringLiteral(" 1801")
                                                                                       : QStringLiteral(" 1805")))
        << data->responder.messages()[0].text.toStdString();
    // No record is added under the missing key.
    EXPECT_EQ(all().size(), 1u);
}

// The deleted deadline is paid, and a second one shares its party and due date. Deletion goes by
// key alone and leaves the other.
TEST_P(DeadlineChangeTest, DeletionRemovesOnlyThatDeadline) {
    DeadlineRecord paid = deadline(QStringLiteral("00300"), 100, QStringLiteral("20240410"));
    paid.paymentDate = QStringLiteral("20240411");
    put(QStringLiteral("00000001"), paid);
    put(QStringLiteral("00000002"), deadline(QStringLiteral("00300"), 200, QStringLiteral("20240410")));
    EXPECT_EQ(deadlines::DeleteDeadline(side(), QStringLiteral("00000001")), vmx::Ok);
    const auto stored = all();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.begin()->first, QStringLiteral("00000002"));
    // A second deletion finds nothing to delete.
    EXPECT_NE(deadlines::DeleteDeadline(side(), QStringLiteral("00000001")), vmx::Ok);
}

// Each test is named with its side, so a failure shows which table it came from.
INSTANTIATE_TEST_SUITE_P(BothSides, DeadlineChangeTest, ::testing::Values(Side::Customers, Side::Suppliers),
                         [](const auto& info) {
                             return info.param == Side::Customers ? std::string("Customers") : std::string("Suppliers");
                         });

}  // namespace
