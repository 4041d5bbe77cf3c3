// The deadline lists as printed: whole pages against golden files (the page
// layout at 60 lines per page with its page numbers and closing total), the
// six combinations of side and payment filter, the range of due dates, and
// the page breaks at the edges.

#include "deadlines/DeadlineLists.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

using namespace deadlines;

const QString kDir = QStringLiteral(TAVRO_SOURCE_INSTALL_DIR "/../tests/deadlines/golden/");

ReportContext listContext(int linesPerPage = 60) {
    return {QStringLiteral("15/03/2024"), QStringLiteral("Azienda di prova"), linesPerPage};
}

// Pages as one text: each page's lines, a form feed line between pages.
QString joined(const ReportPages& pages) {
    QStringList out;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0) out << QStringLiteral("\f");
        out << pages[p];
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Compares with the golden file; TAVRO_WRITE_GOLDEN=1 writes it instead
// (read the new file through before keeping it).
void expectGolden(const ReportPages& pages, const QString& name) {
    const QString path = kDir + name;
    const QString actual = joined(pages);
    if (qEnvironmentVariableIsSet("TAVRO_WRITE_GOLDEN")) {
        QDir().mkpath(kDir);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(actual.toUtf8());
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(actual.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << name.toStdString();
}

// A company year with customers and suppliers; deadlines are added to `sd`
// and `sf` in the order the tests give them.
class DeadlineListPrint : public ::testing::Test {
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
        party("00061", "Bianchi & Figli S.r.l.", "c");
        party("00070", "Fornitura Carta S.p.A.", "f");
        party("00071", "Verdi Trasporti", "f");
    }
    void party(const char* code, const char* name, const char* kind) {
        AccountRecord r;
        r.accountName = QString::fromUtf8(name);
        r.accountKind = QLatin1String(kind);
        ASSERT_EQ(pc.put(QLatin1String(code), r, vmx::Add), 0);
    }
    void deadline(Side side, const QString& number, const QString& invoiceDate, const QString& party, double amount,
                  const QString& due, const QString& paid = QString(), const QString& kind = QStringLiteral("rd")) {
        DeadlineRecord d;
        d.invoiceNumber = number;
        d.invoiceDate = invoiceDate;
        d.partyCode = party;
        d.amount = amount;
        d.dueDate = due;
        d.paymentDate = paid;
        d.partyDueKey = party + due;
        d.paymentKind = kind;
        if (!paid.isEmpty()) d.paymentMove = QStringLiteral("00000001");
        const QString key = QStringLiteral("%1").arg(nextKey++, 8, 10, QLatin1Char('0'));
        if (side == Side::Customers) ASSERT_EQ(sd.put(key, d, vmx::Add), 0);
        else ASSERT_EQ(sf.put(key, ToSupplierRecord(d), vmx::Add), 0);
    }
    void written() {
        pc.flush();
        sd.flush();
        sf.flush();
    }
    // A mixed set of each side: before, inside and after March 2024.
    void mixedYear() {
        const Side C = Side::Customers, F = Side::Suppliers;
        deadline(C, "00003", "20240110", "00060", 500, "20240229");  // before the range
        deadline(C, "00012", "20240201", "00060", 1234.5, "20240301");
        deadline(C, "00013", "20240205", "00061", 100, "20240310", "20240312", "rb");
        deadline(C, "00014", "20240206", "00099", 80.25, "20240315");  // a party the chart lacks
        deadline(C, "00015", "20240210", "00060", -200, "20240320");   // a credit note
        deadline(C, "00016", "20240211", "00061", 1000000, "20240331", "20240331");
        deadline(C, "00017", "20240212", "00060", 7, "20240401");       // after the range
        deadline(F, "FT 2024/118", "20240115", "00070", 310.4, "20240228");
        deadline(F, "FT 2024/131", "20240201", "00070", 620.8, "20240301", "20240305");
        deadline(F, "A-77", "20240203", "00071", 55, "20240315", QString(), QStringLiteral("rb"));
        deadline(F, "", "20240204", "00071", -12.5, "20240331");
        deadline(F, "1", "20240206", "00070", 99.99, "20240402", "20240402");
        written();
    }
};

TEST_F(DeadlineListPrint, CustomerAndSupplierListsAsPrinted) {
    mixedYear();
    expectGolden(DeadlineListPages(Side::Customers, PaymentFilter::All, QStringLiteral("01/03/2024"),
                                   QStringLiteral("31/03/2024"), listContext()),
                 QStringLiteral("customers_all.txt"));
    expectGolden(DeadlineListPages(Side::Suppliers, PaymentFilter::All, QStringLiteral("01/03/2024"),
                                   QStringLiteral("31/03/2024"), listContext()),
                 QStringLiteral("suppliers_all.txt"));
}

// 58 deadlines at 60 lines per page: 56 on the first page under its closing
// rule, two on the second with the page number 2, the rule and the total.
TEST_F(DeadlineListPrint, SixtyLinesPerPageBreakAfterFiftySixDeadlines) {
    for (int i = 0; i < 58; ++i)
        deadline(Side::Customers, QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')), QStringLiteral("20240105"),
                 i % 2 ? QStringLiteral("00060") : QStringLiteral("00061"), 10.5 + i,
                 QStringLiteral("202402%1").arg(i / 3 + 1, 2, 10, QLatin1Char('0')),
                 i % 5 == 0 ? QStringLiteral("20240228") : QString());
    written();
    const ReportPages pages = DeadlineListPages(Side::Customers, PaymentFilter::All, QStringLiteral("01/02/2024"),
                                                QStringLiteral("29/02/2024"), listContext());
    expectGolden(pages, QStringLiteral("customers_two_pages.txt"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].size(), 5 + 56 + 1);
    EXPECT_EQ(pages[1].size(), 5 + 2 + 2);
}

// The pages of the six prints: which deadlines each lists, and its total.
TEST_F(DeadlineListPrint, SidesAndFilters) {
    mixedYear();
    const struct {
        Side side;
        PaymentFilter filter;
        QStringList numbers;  // the invoice numbers listed, in order
        const char* total;
    } cases[] = {
        {Side::Customers, PaymentFilter::All, {"12", "13", "14", "15", "16"}, "1.001.214,75"},
        {Side::Customers, PaymentFilter::Open, {"12", "14", "15"}, "1.114,75"},
        {Side::Customers, PaymentFilter::Paid, {"13", "16"}, "1.000.100,00"},
        {Side::Suppliers, PaymentFilter::All, {"FT 2024/131", "A-77", ""}, "663,30"},
        {Side::Suppliers, PaymentFilter::Open, {"A-77", ""}, "42,50"},
        {Side::Suppliers, PaymentFilter::Paid, {"FT 2024/131"}, "620,80"},
    };
    for (const auto& c : cases) {
        const ReportPages pages = DeadlineListPages(c.side, c.filter, QStringLiteral("01/03/2024"),
                                                    QStringLiteral("31/03/2024"), listContext());
        ASSERT_EQ(pages.size(), 1);
        const QStringList& page = pages[0];
        const QStringList details = page.mid(5, page.size() - 7);
        const int width = c.side == Side::Customers ? 6 : 16;
        QStringList numbers;
        for (const QString& l : details) numbers << l.left(width).trimmed();
        EXPECT_EQ(numbers, c.numbers) << int(c.side) << int(c.filter);
        EXPECT_EQ(page.last(), QStringLiteral("Totale importo: ") + QLatin1String(c.total));
        EXPECT_EQ(page.at(page.size() - 2), DeadlineListRule(c.side));
    }
}

// The due-date range: both ends included, dates typed with two-digit years,
// a range that holds nothing, and deadlines sharing a due date.
TEST_F(DeadlineListPrint, DueDateRange) {
    mixedYear();
    deadline(Side::Customers, "00020", "20240301", "00061", 1, "20240315");
    deadline(Side::Customers, "00021", "20240301", "00060", 2, "20240315");
    written();
    const struct {
        const char* from;
        const char* to;
        QStringList numbers;
    } cases[] = {
        {"15/03/2024", "15/03/2024", {"14", "20", "21"}},  // one day, in the order they were added
        {"01/03/24", "10/03/24", {"12", "13"}},            // "24" is 2024
        {"16/03/2024", "19/03/2024", {}},                   // the next one is due after the range
        {"01/04/2024", "30/04/2024", {"17"}},
        {"01/01/89", "31/12/89", {}},                       // 2089
        {"01/01/90", "31/12/2089", {"3", "12", "13", "14", "20", "21", "15", "16", "17"}},  // from 1990
    };
    for (const auto& c : cases) {
        const ReportPages pages = DeadlineListPages(Side::Customers, PaymentFilter::All, QLatin1String(c.from),
                                                    QLatin1String(c.to), listContext());
        ASSERT_EQ(pages.size(), 1);
        QStringList numbers;
        for (const QString& l : pages[0].mid(5, pages[0].size() - 7)) numbers << l.left(6).trimmed();
        EXPECT_EQ(numbers, c.numbers) << c.from << " " << c.to;
    }
}

// When the last deadline brings the counter above the limit, one more page
// follows with the head, the rule and the total; an empty list is one page.
TEST_F(DeadlineListPrint, PageEdges) {
    for (int i = 0; i < 56; ++i)
        deadline(Side::Suppliers, QStringLiteral("F%1").arg(i), QStringLiteral("20240105"), QStringLiteral("00070"), 1,
                 QStringLiteral("20240210"));
    written();
    ReportPages pages = DeadlineListPages(Side::Suppliers, PaymentFilter::All, QStringLiteral("01/02/2024"),
                                          QStringLiteral("29/02/2024"), listContext());
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].size(), 62);
    EXPECT_EQ(pages[1].mid(1, 1), QStringList{QStringLiteral("Data: 15/03/2024          SCADENZARIO FORNITORI") +
                                              QString(40, QLatin1Char(' ')) + QStringLiteral("Pag.  2")});
    EXPECT_EQ(pages[1].mid(5), (QStringList{DeadlineListRule(Side::Suppliers), QStringLiteral("Totale importo: 56,00")}));

    pages = DeadlineListPages(Side::Customers, PaymentFilter::All, QStringLiteral("01/02/2024"),
                              QStringLiteral("29/02/2024"), listContext());
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].size(), 7);
    EXPECT_EQ(pages[0].last(), QStringLiteral("Totale importo: 0,00"));

    // Lines per page of 0: one page whatever the length.
    pages = DeadlineListPages(Side::Suppliers, PaymentFilter::All, QStringLiteral("01/02/2024"),
                              QStringLiteral("29/02/2024"), listContext(0));
    EXPECT_EQ(pages.size(), 1);
}

// The deadline the find meets on the from date is not followed by a page
// check: with 6 lines per page its line and the next share the first page.
TEST(DeadlineListCompose, NoPageCheckAfterTheDeadlineMetByTheFind) {
    const ListedDeadline a{QStringLiteral("00001"), QStringLiteral("20240101"), QStringLiteral("Uno"), 1,
                           QStringLiteral("20240301"), QString(), QStringLiteral("rd")};
    ListedDeadline b = a;
    b.dueDate = QStringLiteral("20240302");
    const ReportContext ctx{QStringLiteral("15/03/2024"), QStringLiteral("Azienda"), 5};
    DueRange range{{a, b}, true, false};
    ReportPages pages = ComposeDeadlineList(Side::Customers, PaymentFilter::All, range, ctx);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].size(), 5 + 2 + 1);
    range.firstMetByFind = false;
    pages = ComposeDeadlineList(Side::Customers, PaymentFilter::All, range, ctx);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].size(), 5 + 1 + 1);
    // A read past the range still makes its page check.
    range = {{a}, true, true};
    EXPECT_EQ(ComposeDeadlineList(Side::Customers, PaymentFilter::All, range, ctx).size(), 2);
}

// The columns of a detail line, counted from 1 as the layout gives them.
TEST(DeadlineListCompose, DetailLineColumns) {
    ListedDeadline d{QStringLiteral("00012"), QStringLiteral("20240201"), QStringLiteral("Rossi Mario"), -1234.5,
                     QStringLiteral("20240301"), QStringLiteral("20240305"), QStringLiteral("rb")};
    const QString c = DeadlineListLine(Side::Customers, d);
    EXPECT_EQ(c.mid(0, 6), QStringLiteral("12    "));
    EXPECT_EQ(c.mid(7, 10), QStringLiteral("01/02/2024"));
    EXPECT_EQ(c.mid(19, 30), QStringLiteral("Rossi Mario").leftJustified(30));
    EXPECT_EQ(c.mid(49, 14), QStringLiteral("     -1.234,50"));
    EXPECT_EQ(c.mid(65, 10), QStringLiteral("01/03/2024"));
    EXPECT_EQ(c.mid(76, 10), QStringLiteral("05/03/2024"));
    EXPECT_EQ(c.mid(86), QStringLiteral("   rb"));
    EXPECT_EQ(DeadlineListColumns(Side::Customers).indexOf(QStringLiteral("Tipo")), 88);
    d.invoiceNumber = QStringLiteral("0012/A");
    d.paymentDate.clear();
    const QString s = DeadlineListLine(Side::Suppliers, d);
    EXPECT_EQ(s.mid(0, 16), QStringLiteral("0012/A").leftJustified(16));
    EXPECT_EQ(s.mid(17, 10), QStringLiteral("01/02/2024"));
    EXPECT_EQ(s.mid(29, 30), QStringLiteral("Rossi Mario").leftJustified(30));
    EXPECT_EQ(s.mid(59, 14), QStringLiteral("     -1.234,50"));
    EXPECT_EQ(s.mid(75, 10), QStringLiteral("01/03/2024"));
    EXPECT_EQ(s.mid(85), QString(13, QLatin1Char(' ')) + QStringLiteral("rb"));  // no payment date
    EXPECT_EQ(DeadlineListColumns(Side::Suppliers).indexOf(QStringLiteral("Tipo")), 97);
    EXPECT_EQ(CustomerInvoiceNumberText(QStringLiteral("12/B")), QStringLiteral("12/B"));
}

}  // namespace
