// The statement of one customer or supplier: its pages as printed, the
// balance owed ("Totale a debito: ") or in credit ("Totale a credito: "), the
// range and the party it covers, its page breaks, and a name that no account
// bears, which never prints another party's deadlines.

#include "deadlines/Statements.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

namespace {

using namespace deadlines;

const QString R = QString(87, QChar(0x00AF));
const QString kCustomerColumns =
    QStringLiteral("N. e data fatt.             Dare         Avere  Scadenza    Data pag.    Tipo");
const QString kSupplierColumns =
    QStringLiteral("N. fatt.         Data fatt.           Dare         Avere  Scadenza    Data pag.    Tipo");

ReportContext statementContext(int linesPerPage = 60) {
    return {QStringLiteral("15/03/2024"), QStringLiteral("Azienda di prova"), linesPerPage};
}

std::string show(const ReportPages& pages) {
    std::string s;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        s += "---- page " + std::to_string(p + 1) + "\n";
        for (const QString& l : pages[p]) s += "[" + l.toStdString() + "]\n";
    }
    return s;
}

class DeadlineStatement : public ::testing::Test {
protected:
    testsupport::TestData data;
    Table<AccountRecord> pc{"pc"};
    Table<DeadlineRecord> sd{"sd"};
    Table<SupplierDeadlineRecord> sf{"sf"};
    int nextKey = 1;

    void SetUp() override {
        data.responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        };
        ASSERT_EQ(pc.open(), 0);
        ASSERT_EQ(sd.open(), 0);
        ASSERT_EQ(sf.open(), 0);
        party("00060", "Rossi Mario", "c");
        party("00061", "Bianchi Anna", "c");
        party("00070", "Fornitura Carta S.p.A.", "f");
    }
    void party(const char* code, const char* name, const char* kind) {
        AccountRecord r;
        r.accountName = QString::fromUtf8(name);
        r.accountKind = QLatin1String(kind);
        ASSERT_EQ(pc.put(QLatin1String(code), r, vmx::Add), 0);
    }
    void deadline(Side side, const QString& number, const QString& party, double amount, const QString& due,
                  const QString& paid = QString(), const QString& kind = QStringLiteral("rd")) {
        DeadlineRecord d;
        d.invoiceNumber = number;
        d.invoiceDate = QStringLiteral("20240115");
        d.partyCode = party;
        d.amount = amount;
        d.dueDate = due;
        d.paymentDate = paid;
        d.partyDueKey = party + due;
        d.paymentKind = kind;
        const QString key = QStringLiteral("%1").arg(nextKey++, 8, 10, QLatin1Char('0'));
        if (side == Side::Customers) ASSERT_EQ(sd.put(key, d, vmx::Add), 0);
        else ASSERT_EQ(sf.put(key, ToSupplierRecord(d), vmx::Add), 0);
        sd.flush();
        sf.flush();
    }
    ReportPages statement(Side side, const char* name, const char* from = "01/03/2024", const char* to = "31/03/2024",
                          int linesPerPage = 60) {
        const auto pages = StatementPages(side, QString::fromUtf8(name), QLatin1String(from), QLatin1String(to),
                                          statementContext(linesPerPage));
        EXPECT_TRUE(pages.has_value());
        return pages.value_or(ReportPages{});
    }
};

// One open deadline of 1234,50 and one paid of 100: three lines and the
// balance owed.
TEST_F(DeadlineStatement, CustomerOwesTheOpenAmount) {
    deadline(Side::Customers, "00012", "00060", 1234.5, "20240305");
    deadline(Side::Customers, "00013", "00060", 100, "20240310", "20240312", "rb");
    deadline(Side::Customers, "00014", "00061", 999, "20240310");  // another customer
    deadline(Side::Customers, "00015", "00060", 50, "20240401");   // after the range
    EXPECT_EQ(show(statement(Side::Customers, "Rossi Mario")),
              show({{R, QStringLiteral("Data: 15/03/2024          CLIENTE: Rossi Mario"),
                     QStringLiteral("Azienda di prova"), R, kCustomerColumns,
                     QStringLiteral("12     15/01/2024       1.234,50                05/03/2024               rd"),
                     QStringLiteral("13     15/01/2024         100,00                10/03/2024  12/03/2024   rb"),
                     QStringLiteral("13     15/01/2024                       100,00  10/03/2024  12/03/2024   rb"), R,
                     QStringLiteral("Totale a debito: 1.234,50")}}));
}

// Credit notes that outweigh the rest leave the supplier in credit.
TEST_F(DeadlineStatement, SupplierInCredit) {
    deadline(Side::Suppliers, "FT 2024/131", "00070", 300, "20240301", "20240301");
    deadline(Side::Suppliers, "NC 7", "00070", -450.75, "20240320");
    deadline(Side::Suppliers, "FT 2024/140", "00070", 200, "20240331");
    EXPECT_EQ(show(statement(Side::Suppliers, "Fornitura Carta S.p.A.")),
              show({{R, QStringLiteral("Data: 15/03/2024          Fornitore: Fornitura Carta S.p.A."),
                     QStringLiteral("Azienda di prova"), R, kSupplierColumns,
                     QStringLiteral("FT 2024/131      15/01/2024         300,00                01/03/2024  01/03/2024   rd"),
                     QStringLiteral("FT 2024/131      15/01/2024                       300,00  01/03/2024  01/03/2024   rd"),
                     QStringLiteral("NC 7             15/01/2024        -450,75                20/03/2024               rd"),
                     QStringLiteral("FT 2024/140      15/01/2024         200,00                31/03/2024               rd"), R,
                     QStringLiteral("Totale a credito: 250,75")}}));
}

// The lines of the range and of the party only; the balance of each.
TEST_F(DeadlineStatement, RangeAndBalance) {
    deadline(Side::Customers, "00001", "00060", 10, "20240229");
    deadline(Side::Customers, "00002", "00060", 20, "20240301");
    deadline(Side::Customers, "00003", "00061", 40, "20240315");
    deadline(Side::Customers, "00004", "00060", 80, "20240331", "20240331");
    deadline(Side::Customers, "00005", "00060", -160, "20240401");
    deadline(Side::Customers, "00006", "00060", 0.1, "20240501", "20240502");
    deadline(Side::Customers, "00007", "00060", 0.2, "20240501", "20240502");
    deadline(Side::Customers, "00008", "00060", -0.3, "20240501");
    const struct {
        const char* name;
        const char* from;
        const char* to;
        int lines;
        const char* last;
    } cases[] = {
        {"Rossi Mario", "01/03/2024", "31/03/2024", 3, "Totale a debito: 20,00"},   // the end date included
        {"Rossi Mario", "01/03/2024", "30/03/2024", 1, "Totale a debito: 20,00"},   // the day before it
        {"Rossi Mario", "01/03/2024", "01/04/2024", 4, "Totale a credito: 140,00"},
        {"Rossi Mario", "01/06/2024", "30/06/2024", 0, "Totale a debito: 0,00"},    // nothing in the range
        {"Rossi Mario", "01/05/24", "31/05/24", 5, "Totale a credito: 0,30"},
        {"Bianchi Anna", "01/01/2024", "31/12/2024", 1, "Totale a debito: 40,00"},
        {"Nessuno", "01/01/2024", "31/12/2024", 0, "Totale a debito: 0,00"},        // no account of that name
        {"Fornitura Carta S.p.A.", "01/01/2024", "31/12/2024", 0, "Totale a debito: 0,00"},  // not a customer's
    };
    for (const auto& c : cases) {
        const ReportPages pages = statement(Side::Customers, c.name, c.from, c.to);
        ASSERT_EQ(pages.size(), 1) << c.name;
        EXPECT_EQ(pages[0].size(), 5 + c.lines + 2) << c.name << " " << c.to;
        EXPECT_EQ(pages[0].last(), QString::fromUtf8(c.last)) << c.name << " " << c.to;
    }
}

// A name that no account bears after a statement of another party: no line
// of that party, never its deadlines; an empty name prints nothing.
TEST_F(DeadlineStatement, UnknownNameNeverShowsThePreviousParty) {
    deadline(Side::Customers, "00012", "00060", 1234.5, "20240305");
    EXPECT_EQ(statement(Side::Customers, "Rossi Mario")[0].size(), 8);
    const ReportPages pages = statement(Side::Customers, "Rossi Maria");
    EXPECT_EQ(pages[0].size(), 7);
    EXPECT_EQ(pages[0].at(1), QStringLiteral("Data: 15/03/2024          CLIENTE: Rossi Maria"));
    EXPECT_FALSE(StatementPages(Side::Customers, QString(), QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"),
                                statementContext())
                     .has_value());
    // A text longer than a name is no account's, though its first 30
    // characters may be.
    EXPECT_TRUE(FindStatementAccount(QStringLiteral("Rossi Mario").leftJustified(31, QLatin1Char('x')))
                    .accountCode.isEmpty());
    EXPECT_EQ(FindStatementAccount(QStringLiteral("Rossi Mario")).accountCode, QStringLiteral("00060"));
}

// With 10 lines per page six open deadlines all stand on the first page (the
// sixth as its eleventh line), a seventh opens the second; the two lines of a
// paid deadline never part.
TEST_F(DeadlineStatement, PageBreaks) {
    for (int i = 1; i <= 7; ++i)
        deadline(Side::Customers, QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), "00060", i,
                 QStringLiteral("202403%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    ReportPages pages = statement(Side::Customers, "Rossi Mario", "01/03/2024", "07/03/2024", 10);
    ASSERT_EQ(pages.size(), 2) << show(pages);
    EXPECT_EQ(pages[0].size(), 5 + 6 + 1);
    EXPECT_EQ(pages[0].last(), R);
    EXPECT_EQ(pages[1].at(1), QStringLiteral("Data: 15/03/2024               SCADENZARIO CLIENTI           ") +
                                  QString(15, QLatin1Char(' ')) + QStringLiteral("Pag.  2"));
    EXPECT_EQ(pages[1].size(), 5 + 0 + 2);  // the sixth brought the counter above 10
    pages = statement(Side::Customers, "Rossi Mario", "01/03/2024", "08/03/2024", 10);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[1].size(), 5 + 1 + 2);

    // Four open deadlines, then a paid one: its two lines are the page's 10th
    // and 11th.
    deadline(Side::Suppliers, "A", "00070", 1, "20240301");
    deadline(Side::Suppliers, "B", "00070", 1, "20240302");
    deadline(Side::Suppliers, "C", "00070", 1, "20240303");
    deadline(Side::Suppliers, "D", "00070", 1, "20240304");
    deadline(Side::Suppliers, "E", "00070", 1, "20240305", "20240306");
    deadline(Side::Suppliers, "F", "00070", 1, "20240307");
    pages = statement(Side::Suppliers, "Fornitura Carta S.p.A.", "01/03/2024", "31/03/2024", 10);
    ASSERT_EQ(pages.size(), 2) << show(pages);
    EXPECT_EQ(pages[0].size(), 5 + 6 + 1);
    EXPECT_TRUE(pages[0].at(9).startsWith(QLatin1String("E ")));
    EXPECT_TRUE(pages[0].at(10).startsWith(QLatin1String("E ")));
    EXPECT_EQ(pages[1].at(1), QStringLiteral("Data: 15/03/2024          SCADENZARIO FORNITORI") +
                                  QString(20, QLatin1Char(' ')) + QStringLiteral("Pag.  2"));
    EXPECT_TRUE(pages[1].at(5).startsWith(QLatin1String("F ")));
    EXPECT_EQ(pages[1].last(), QStringLiteral("Totale a debito: 5,00"));
}

// The deadline the find meets first on the from date is followed by no page
// check; one met later by the walk is.
TEST(DeadlineStatementCompose, FindOnTheFromDate) {
    const StatementDeadline d{QStringLiteral("00001"), QStringLiteral("20240101"), 1, QStringLiteral("20240301"),
                              QStringLiteral("20240302"), QStringLiteral("rd")};
    const ReportContext ctx{QStringLiteral("15/03/2024"), QStringLiteral("Azienda"), 6};
    EXPECT_EQ(ComposeStatement(Side::Customers, QStringLiteral("X"), {{d}, true}, ctx).size(), 1);
    EXPECT_EQ(ComposeStatement(Side::Customers, QStringLiteral("X"), {{d}, false}, ctx).size(), 2);
}

// An amount wider than its column keeps its first 14 characters.
TEST(DeadlineStatementCompose, WideAmountCutToItsColumn) {
    const StatementDeadline d{QStringLiteral("00001"), QStringLiteral("20240101"), -123456789012.5,
                              QStringLiteral("20240301"), QString(), QStringLiteral("rd")};
    EXPECT_EQ(StatementLines(Side::Customers, d).at(0).mid(18, 14), QStringLiteral("-123.456.789.0"));
}

}  // namespace
