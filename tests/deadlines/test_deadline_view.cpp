// The deadline view: its rows column by column, and which open deadlines a
// fill lists from a due date on, in what order and how many.

#include "deadlines/DeadlineView.h"
#include "shared/Table.h"
#include "tests/support/Support.h"
#include "tests/deadlines/TermsAndGenerationKit.h"

#include <QDate>
#include <gtest/gtest.h>

using deadlines::Side;
using deadlines::ViewChoice;

namespace {

// One deadline as a test types it: dates as yyyyMMdd, kind "rd" by default, and an empty paid date
// for an open deadline.
struct Due {
    const char* key;
    const char* number;
    const char* party;
    double amount;
    const char* due;
    const char* kind = "rd";
    const char* paid = "";
};

// The invoice date is fixed at 20240105, which is the " 05/01/2024 " the row test expects;
// partyDueKey is the party code followed by the due date, e.g. "00100" and "20240320" give
// "0010020240320".
DeadlineRecord recordOf(const Due& d) {
    DeadlineRecord r;
    r.invoiceNumber = QString::fromUtf8(d.number);
    r.invoiceDate = QStringLiteral("20240105");
    r.partyCode = QLatin1String(d.party);
    r.amount = d.amount;
    r.dueDate = QLatin1String(d.due);
    r.paymentDate = QLatin1String(d.paid);
    r.partyDueKey = r.partyCode + r.dueDate;
    r.paymentKind = QLatin1String(d.kind);
    return r;
}

// Customers go to "sd" and suppliers to "sf" through ToSupplierRecord; the table keys are the ones
// in the Due, so the caller sets them.
void putDeadlines(Side side, std::initializer_list<Due> list) {
    if (side == Side::Customers) {
        Table<DeadlineRecord> sd("sd");
        ASSERT_EQ(sd.open(), vmx::Ok);
        for (const Due& d : list) ASSERT_EQ(sd.put(QLatin1String(d.key), recordOf(d), vmx::Add), vmx::Ok);
    } else {
        Table<SupplierDeadlineRecord> sf("sf");
        ASSERT_EQ(sf.open(), vmx::Ok);
        for (const Due& d : list)
            ASSERT_EQ(sf.put(QLatin1String(d.key), deadlines::ToSupplierRecord(recordOf(d)), vmx::Add), vmx::Ok);
    }
}

// Column n (from 1) onwards of a row.
QString from(const QString& row, int column, int width) { return row.mid(column - 1, width); }

class DeadlineViewTest : public ::testing::Test {
protected:
    // A fresh TestData for each test, then two customers and one supplier in the chart; party
    // 00999, used below, is not added, which makes the empty-name case.
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>();
        ASSERT_EQ(termstest::PutAccount(QStringLiteral("00100"), QStringLiteral("Rossi & Figli"), QStringLiteral("c")), vmx::Ok);
        ASSERT_EQ(termstest::PutAccount(QStringLiteral("00101"), QStringLiteral("Bianchi Srl"), QStringLiteral("c")), vmx::Ok);
        ASSERT_EQ(termstest::PutAccount(QStringLiteral("00200"), QStringLiteral("Carta Spa"), QStringLiteral("f")), vmx::Ok);
    }
    std::unique_ptr<testsupport::TestData> data;
};

TEST_F(DeadlineViewTest, RowsPutEachValueInItsColumns) {
    struct Case {
        Side side;
        Due due;
        QString name;
        QString number;  // columns 1-16
        QString amount;  // columns 59-72
        QString tail;    // after column 83
    };
    const Case cases[] = {
        {Side::Customers, {"1", "00012", "00100", 1234.5, "20240331"}, QStringLiteral("Rossi & Figli"),
         QStringLiteral("12              "), QStringLiteral("      1.234,50"), QString()},
        {Side::Customers, {"1", "00000", "00100", -10, "20240331"}, QString(), QStringLiteral("                "),
         QStringLiteral("        -10,00"), QString()},
        {Side::Suppliers, {"1", "A/0012", "00200", 0.5, "20240331", "rb"}, QStringLiteral("Carta Spa"),
         QStringLiteral("A/0012          "), QStringLiteral("          0,50"), QStringLiteral(" rb")},
        // Too long for their columns: cut, so the amount keeps its place.
        {Side::Suppliers, {"1", "FATTURA-2024-000123", "00200", 99, "20240331"},
         QStringLiteral("Un nome di fornitore oltre trenta caratteri"), QStringLiteral("FATTURA-2024-000"),
         QStringLiteral("         99,00"), QStringLiteral(" rd")},
    };
    for (const Case& c : cases) {
        const QString row = deadlines::DeadlineListRow(c.side, recordOf(c.due), c.name);
        SCOPED_TRACE(row.toStdString());
        // Rows are 83 characters before the tail: the two customer cases have none, while the
        // supplier rows end in " rb" or " rd", giving 86.
        EXPECT_EQ(row.size(), 83 + c.tail.size());
        EXPECT_EQ(from(row, 1, 16), c.number);
        EXPECT_EQ(from(row, 17, 12), QStringLiteral(" 05/01/2024 "));
        // The name is cut to 30 characters and then padded, so the long supplier name leaves the
        // amount at columns 59-72.
        EXPECT_EQ(from(row, 29, 30), c.name.left(30).leftJustified(30));
        EXPECT_EQ(from(row, 59, 14), c.amount);
        EXPECT_EQ(from(row, 73, 11), QStringLiteral(" 31/03/2024"));
        EXPECT_EQ(row.mid(83), c.tail);
    }
}

TEST_F(DeadlineViewTest, HeadersStandOverTheirColumns) {
    const Due due{"1", "00012", "00100", 1234.5, "20240331"};
    for (ViewChoice choice : {ViewChoice::DirectRemittances, ViewChoice::Suppliers}) {
        const QString header = deadlines::ViewHeader(choice);
        const QString party = choice == ViewChoice::Suppliers ? QStringLiteral("Fornitore") : QStringLiteral("Cliente");
        EXPECT_EQ(header.indexOf(QStringLiteral("N. fatt.")), 0);
        EXPECT_EQ(header.indexOf(QStringLiteral("Data fatt.")), 17);
        EXPECT_EQ(header.indexOf(party), 28);
        // "Importo" is right-aligned: it ends at index 71, the same index as the amount's last
        // digit checked below.
        EXPECT_EQ(header.indexOf(QStringLiteral("Importo")) + 7, 71);
        EXPECT_EQ(header.indexOf(QStringLiteral("Scadenza")), 73);
    }
    // Bank receipts and direct remittances share one header; only the supplier choice changes the
    // party label.
    EXPECT_EQ(deadlines::ViewHeader(ViewChoice::BankReceipts), deadlines::ViewHeader(ViewChoice::DirectRemittances));
    // The amount's last digit under the column after "Importo", its date under "Scadenza".
    const QString row = deadlines::DeadlineListRow(Side::Customers, recordOf(due), QString());
    EXPECT_EQ(row.at(71), QLatin1Char('0'));
    EXPECT_EQ(row.mid(73, 10), QStringLiteral("31/03/2024"));
}

TEST_F(DeadlineViewTest, FillListsTheOpenDeadlinesOfTheChoiceInDueOrder) {
    putDeadlines(Side::Customers, {
                                      {"00000001", "00001", "00100", 100, "20240320"},
                                      {"00000002", "00002", "00101", 200, "20240310"},
                                      {"00000003", "00003", "00100", 300, "20240315", "rb"},
                                      {"00000004", "00004", "00101", 400, "20240315", "rd", "20240316"},
                                      {"00000005", "00005", "00100", 500, "20240309"},
                                      {"00000006", "00006", "00999", 600, "20240315"},
                                      {"00000007", "00007", "00101", 700, "20240315"},
                                      {"00000008", "00008", "00100", 800, "20240401", "rb"},
                                  });
    putDeadlines(Side::Suppliers, {
                                      {"00000001", "F-9", "00200", 10, "20240316", "rb"},
                                      {"00000002", "F-8", "00200", 20, "20240310", "rd"},
                                      {"00000003", "F-7", "00200", 30, "20240401", "rd", "20240402"},
                                  });
    const auto numbers = [](ViewChoice c, const char* start) {
        QStringList out;
        for (const QString& row : deadlines::ListOpenDeadlines(c, QLatin1String(start))) out << row.left(16).trimmed();
        return out;
    };
    struct Case {
        ViewChoice choice;
        const char* start;
        QStringList expected;
    };
    // From 10/03/2024 as direct remittances: 2 (10/03), 6 and 7 (15/03), 1 (20/03); 5 is due
    // before the start, 3 and 8 are "rb", 4 is paid. As supplier choice F-9 is listed although it
    // is "rb", and F-7 is left out as paid.
    const Case cases[] = {
        // Paid and "rb" deadlines are left out; the same day in the order added.
        {ViewChoice::DirectRemittances, "10/03/2024", {"2", "6", "7", "1"}},
        {ViewChoice::DirectRemittances, "11/03/24", {"6", "7", "1"}},
        {ViewChoice::BankReceipts, "01/01/2024", {"3", "8"}},
        {ViewChoice::DirectRemittances, "02/04/2024", {}},
        {ViewChoice::Suppliers, "01/03/2024", {"F-8", "F-9"}},
    };
    for (const Case& c : cases) EXPECT_EQ(numbers(c.choice, c.start), c.expected) << c.start;

    // A deadline of an account no longer in the chart has an empty name.
    const QStringList rows = deadlines::ListOpenDeadlines(ViewChoice::DirectRemittances, QStringLiteral("15/03/2024"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(from(rows.at(0), 29, 30).trimmed(), QString());
    EXPECT_EQ(from(rows.at(1), 29, 30).trimmed(), QStringLiteral("Bianchi Srl"));
}

TEST_F(DeadlineViewTest, FillStopsAfterFiveHundredCountedRows) {
    {
        Table<DeadlineRecord> sd("sd");
        ASSERT_EQ(sd.open(), vmx::Ok);
        // The 1200 puts are committed together at the end of the block, before any fill reads the
        // table.
        vmx::Operation op;
        // 600 "rd" deadlines a day apart from the 1st of April on, with an
        // "rb" one beside each that does not count.
        for (int i = 0; i < 600; ++i) {
            DeadlineRecord d = recordOf({"", "1", "00100", 1, ""});
            d.dueDate = QDate(2024, 4, 1).addDays(i).toString(QStringLiteral("yyyyMMdd"));
            d.paymentKind = QStringLiteral("rd");
            // Odd keys hold the "rd" deadline of each day and even keys the "rb" one, so every
            // day's first key is an "rd".
            ASSERT_EQ(sd.put(QStringLiteral("%1").arg(2 * i + 1, 8, 10, QLatin1Char('0')), d, vmx::Add), vmx::Ok);
            d.paymentKind = QStringLiteral("rb");
            ASSERT_EQ(sd.put(QStringLiteral("%1").arg(2 * i + 2, 8, 10, QLatin1Char('0')), d, vmx::Add), vmx::Ok);
        }
        op.commit();
    }
    // On the start date the first deadline is one more than the 500.
    EXPECT_EQ(deadlines::ListOpenDeadlines(ViewChoice::DirectRemittances, QStringLiteral("01/04/2024")).size(), 501);
    EXPECT_EQ(deadlines::ListOpenDeadlines(ViewChoice::DirectRemittances, QStringLiteral("31/03/2024")).size(), 500);
    // The find lands on the day's first deadline, an "rd" one: no first row.
    EXPECT_EQ(deadlines::ListOpenDeadlines(ViewChoice::BankReceipts, QStringLiteral("01/04/2024")).size(), 500);
    const QStringList last = deadlines::ListOpenDeadlines(ViewChoice::DirectRemittances, QStringLiteral("01/04/2024"));
    // The last row: the 1st of April and 500 days.
    EXPECT_EQ(from(last.back(), 74, 10), QDate(2024, 4, 1).addDays(500).toString(QStringLiteral("dd/MM/yyyy")));
}

}  // namespace
