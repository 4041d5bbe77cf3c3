// The lists of stored documents: the internal documents summary, the
// pending documents with their hiding, the issued documents; their lines
// and cells as tables of cases, their walks on small stored archives.

#include "documents/internal/DocumentLists.h"

#include "shared/Catalogue.h"
#include "shared/Counters.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/DocumentRecord.h"
#include "tests/support/Support.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace documents;

namespace {

// Tests for the document lists. Pure cases check the fixed-width lines, the half-to-even average,
// the issued number and date texts and the sheet cells. Fixture cases store a few records, then
// walk them through SummarizeInternalDocuments, ListPendingDocuments, HidePendingDocuments and
// ListIssuedDocuments. Records go into table "xx" through Store and parties through StoreParty;
// Stored reads one record back, and Till and Chain build the records. Each list is checked through
// Keys, which gives the record keys in list order, and Lines, which gives each row's first cell.
// The hiding test also drives a second handle and the lock-wait hook so that another writer acts
// while the hide waits.
void Store(const QString& key, const DocumentRecord& d) {
    Table<DocumentRecord> xx("xx");
    // Each call opens the table again, puts with vmx::Store and flushes, so the function under
    // test and Stored both read what was written. An ASSERT in this void helper ends only the
    // helper, not the calling test.
    ASSERT_EQ(xx.open(), vmx::Ok);
    ASSERT_EQ(xx.put(key, d, vmx::Store), vmx::Ok);
    ASSERT_EQ(xx.flush(), vmx::Ok);
}

DocumentRecord Stored(const QString& key) {
    // The helper returns a value, so it uses EXPECT instead of ASSERT. On a miss it returns a
    // default-built record, and the failure names the key.
    DocumentRecord d;
    Table<DocumentRecord> xx("xx");
    EXPECT_EQ(xx.open(), vmx::Ok);
    EXPECT_EQ(xx.find(key, d), vmx::Ok) << qPrintable(key);
    return d;
}

void StoreParty(const QString& code, const QString& name, const QString& city = QString()) {
    // The party goes straight through VmxPut on G.pc.handle under its code. An empty city is what
    // the issued list later shows as a blank column.
    AccountRecord a;
    a.accountName = name;
    a.city = city;
    a.accountKind = QStringLiteral("c");
    ASSERT_EQ(vmx::VmxPut(G.pc.handle, code, a, vmx::Store), vmx::Ok);
}

// One row given to Till. Till fills the rows from index 1 in the order given.
struct Row {
    const char* code;
    const char* description;
    double quantity;
    double amount;
};

// An internal document of slot 12.
DocumentRecord Till(int number, const char* date, double total, const QString& payment = QString(),
                    std::initializer_list<Row> rows = {}) {
    // Index 12 is the slot the internal summary and the receipts list read. Other slots stay
    // empty, so the record counts only as an internal document.
    DocumentRecord d;
    d.slotNumber[12] = FiveDigits(number);
    d.slotDate[12] = QLatin1String(date);
    d.TillTotal = total;
    d.PaymentText = payment;
    d.reserved28 = QStringLiteral("      ");
    // r is raised before its use, so the first row lands at index 1 and index 0 is never written.
    std::size_t r = 0;
    for (const Row& row : rows) {
        ++r;
        d.rowCode[r] = QString::fromUtf8(row.code);
        d.rowDescription[r] = QString::fromUtf8(row.description);
        d.rowQuantity[r] = row.quantity;
        d.rowAmount[r] = row.amount;
    }
    return d;
}

QStringList Lines(const std::vector<lists::ListRow>& rows) {
    QStringList out;
    // value(0) gives an empty string for a row without cells instead of failing.
    for (const lists::ListRow& r : rows) out << r.cells.value(0);
    return out;
}

QStringList Keys(const std::vector<lists::ListRow>& rows) {
    QStringList out;
    // The order of the keys is the order the list walked the records, which is what the ordering
    // tests compare.
    for (const lists::ListRow& r : rows) out << r.key;
    return out;
}

InternalSummaryFilter Period(const QString& from, const QString& to) {
    // Only the two date keys are set, and both ends are inclusive; the payment fields keep their
    // defaults, so no payment kind is filtered.
    InternalSummaryFilter f;
    f.fromKey = from;
    f.toKey = to;
    return f;
}

class DocumentLists : public ::testing::Test {
protected:
    testsupport::TestData data;
};

// ---------------------------------------------------------------- lines and cells

TEST(DocumentListLines, InternalDocumentLine) {
    // Worked case: "00012", 20240315 and 1234.5 give "12" padded to six columns, "15/03/2024",
    // then "1.234,50" right-aligned with dot grouping and a decimal comma, then the key.
    // 999999.994 rounds to "999.999,99".
    struct Case {
        const char* number;
        const char* date;
        double total;
        const char* line;
    } cases[] = {
        {"00012", "20240315", 1234.5, "12    15/03/2024        1.234,50       00000007"},
        {"00001", "20241231", 0, "1     31/12/2024            0,00       00000007"},
        {"99999", "20240101", 999999.994, "99999 01/01/2024      999.999,99       00000007"},
        // A total past the column moves the key, which stays the line's end.
        {"00003", "20240201", 12345678.5, "3     01/02/2024    12.345.678,50       00000007"},
    };
    // Whatever the width of the total, the last eight characters must always be the key passed in.
    for (const Case& c : cases) {
        const QString line = InternalDocumentLine(QLatin1String(c.number), QLatin1String(c.date), c.total,
                                                  QStringLiteral("00000007"));
        EXPECT_EQ(line, QLatin1String(c.line)) << c.number;
        EXPECT_EQ(line.right(8), QStringLiteral("00000007"));
    }
    // With a total that fits the column the line is 47 characters.
    EXPECT_EQ(InternalDocumentLine(QStringLiteral("00012"), QStringLiteral("20240315"), 1, QStringLiteral("00000007"))
                  .size(),
              47);
}

TEST(DocumentListLines, ArticleLineKeepsOneAmpersandAndCutsTexts) {
    // The code is cut to 13 characters ("CODICELUNGO12345" becomes "CODICELUNGO12") and the
    // description to 30. Quantity and value always show two decimals with their sign, and the line
    // is 66 characters.
    struct Case {
        ArticleSum a;
        const char* line;
    } cases[] = {
        {{QStringLiteral("A1"), QStringLiteral("Viti & bulloni"), 3, 12.5},
         "A1            Viti & bulloni                       3,00      12,50"},
        {{QStringLiteral("CODICELUNGO12345"), QStringLiteral("Descrizione molto lunga che non entra"), 1234.5, -7},
         "CODICELUNGO12 Descrizione molto lunga che no   1.234,50      -7,00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArticleSumLine(c.a), QString::fromUtf8(c.line));
        EXPECT_EQ(ArticleSumLine(c.a).size(), 66);
    }
}

TEST(DocumentListLines, AverageIsHalfToEvenAtTheFourthDecimal) {
    // Units are ten-thousandths: 100000 units are 10. An exact half goes to the even neighbour,
    // and the negative side mirrors the positive (-15/2 gives -8). A zero count gives 0 instead of
    // dividing.
    struct Case {
        qint64 totalUnits;
        qint64 count;
        qint64 averageUnits;
    } cases[] = {
        {100000, 3, 33333},   // 10 / 3
        {200000, 3, 66667},   // 20 / 3
        {5, 2, 2},            // 0.00025: the even neighbour below
        {15, 2, 8},           // 0.00075: the even neighbour above
        {-15, 2, -8},
        {-100000, 3, -33333},
        {123, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AverageAmount(FixedPointAmount::fromUnits(c.totalUnits), c.count).units(), c.averageUnits)
            << c.totalUnits << "/" << c.count;
}

TEST(DocumentListLines, PendingLine) {
    // The number is right-aligned in five columns, then come the date, the party name, the total
    // and the key, 73 characters in all.
    struct Case {
        const char* number;
        const char* party;
        double total;
        const char* line;
    } cases[] = {
        {"00042", "Rossi & Figli", 1500, "   42 15/03/2024 Rossi & Figli                       1.500,00    00000009"},
        // A zero total is blank; a party gone is blank.
        {"00001", "", 0, "    1 15/03/2024                                                 00000009"},
        // What does not fit keeps all its digits and the key stays the end.
        {"00007", "Ditta", 1234567890.5, "    7 15/03/2024 Ditta                         1.234.567.890,50    00000009"},
    };
    for (const Case& c : cases) {
        const QString line = PendingDocumentLine(QLatin1String(c.number), QStringLiteral("20240315"),
                                                 QString::fromUtf8(c.party), c.total, QStringLiteral("00000009"));
        EXPECT_EQ(line, QString::fromUtf8(c.line)) << c.number;
        EXPECT_EQ(line.right(8), QStringLiteral("00000009"));
    }
    EXPECT_EQ(PendingDocumentLine(QStringLiteral("00042"), QStringLiteral("20240315"), QStringLiteral("Rossi"), 1,
                                  QStringLiteral("00000009"))
                  .size(),
              73);
}

TEST(DocumentListLines, IssuedNumberAndTransportDate) {
    // Leading zeros are dropped, and all zeros gives an empty text. With lastFive only the last
    // five characters count: "1200034" becomes "00034", then "34". A text shorter than five is
    // taken whole.
    struct NumberCase {
        const char* stored;
        bool lastFive;
        const char* shown;
    } numbers[] = {
        {"00012", false, "12"}, {"00000", false, ""},   {"0001234", true, "1234"},
        {"1200034", true, "34"}, {"00012", true, "12"}, {"12", true, "12"},
    };
    for (const NumberCase& c : numbers)
        EXPECT_EQ(IssuedNumberText(QLatin1String(c.stored), c.lastFive), QLatin1String(c.shown)) << c.stored;
    // Only a full yyyymmdd date is turned into dd/mm/yyyy. The slash, underscore and blank
    // placeholders and the empty text all show as empty.
    struct DateCase {
        const char* stored;
        const char* shown;
    } dates[] = {{"20240315", "15/03/2024"}, {"//", ""}, {"__/__/____", ""}, {"________", ""}, {"   ", ""}, {"", ""}};
    for (const DateCase& c : dates) EXPECT_EQ(TransportDateText(QLatin1String(c.stored)), QLatin1String(c.shown));
}

TEST(DocumentListLines, SheetCellsHoldNumbersWhereTheGridHoldsAmounts) {
    // Row 1 holds the headings as text in columns 1 to 10, and data rows start at row 2. Columns
    // 5, 6, 9 and 10 become numbers parsed from the Italian format, so "1.234,50" becomes 1234.5
    // and "12,5" becomes 12.5.
    const QStringList headings = IssuedHeadings();
    const std::vector<QStringList> rows = {
        {"12", "15/03/2024", "Rossi & C.", "Milano", "1.234,50", "1.506,09", "", "Vettore Srl", "3", "12,5"},
        {"13", "16/03/2024", "", "", "0,00", "0,00", "16/03/2024", "", "", ""},
    };
    const std::vector<SheetCell> cells = IssuedSheetCells(headings, rows);
    // Linear search over all cells. It returns nullptr when no cell exists, which lets the test
    // check that a cell is absent.
    auto at = [&](int row, int column) -> const SheetCell* {
        for (const SheetCell& c : cells)
            if (c.row == row && c.column == column) return &c;
        return nullptr;
    };
    for (int c = 1; c <= 10; ++c) {
        ASSERT_TRUE(at(1, c)) << c;
        EXPECT_FALSE(at(1, c)->number);
        EXPECT_EQ(at(1, c)->text, headings.at(c - 1));
    }
    struct Expect {
        int row, column;
        bool number;
        const char* text;
        double value;
    } expected[] = {
        {2, 1, false, "12", 0},          {2, 2, false, "15/03/2024", 0}, {2, 3, false, "Rossi & C.", 0},
        {2, 5, true, "", 1234.5},        {2, 6, true, "", 1506.09},      {2, 8, false, "Vettore Srl", 0},
        {2, 9, true, "", 3},             {2, 10, true, "", 12.5},        {3, 5, true, "", 0},
        {3, 7, false, "16/03/2024", 0},
    };
    for (const Expect& e : expected) {
        const SheetCell* c = at(e.row, e.column);
        ASSERT_TRUE(c) << e.row << "," << e.column;
        EXPECT_EQ(c->number, e.number) << e.row << "," << e.column;
        if (e.number) EXPECT_DOUBLE_EQ(c->value, e.value) << e.row << "," << e.column;
        else EXPECT_EQ(c->text, QString::fromUtf8(e.text));
    }
    // Empty cells stay empty.
    EXPECT_FALSE(at(2, 7));
    // A numeric column with "0,00" still gives a cell (row 3, column 5), while an empty text in
    // any column gives none.
    EXPECT_FALSE(at(3, 3));
    EXPECT_FALSE(at(3, 9));
    EXPECT_FALSE(at(3, 10));
}

// ---------------------------------------------------------------- internal documents summary

TEST_F(DocumentLists, SummaryCountsThePeriodWithBothEnds) {
    // The period 20240310 to 20240320 takes documents 2, 3 and 4, the ends included. The total is
    // 10.10 + 20.20 + 30.33 = 60.63, and the average over 3 is 20.21.
    Store(QStringLiteral("00000001"), Till(1, "20240309", 1));
    Store(QStringLiteral("00000002"), Till(2, "20240310", 10.10));
    Store(QStringLiteral("00000003"), Till(3, "20240315", 20.20));
    Store(QStringLiteral("00000004"), Till(4, "20240320", 30.33));
    Store(QStringLiteral("00000005"), Till(5, "20240321", 1000));
    // Another slot's document of the period is no internal document.
    DocumentRecord invoice;
    // Slot 6 is filled and slot 12 is left empty. The date falls in the period, yet the summary
    // must still skip the record.
    invoice.slotNumber[6] = QStringLiteral("00001");
    invoice.slotDate[6] = QStringLiteral("20240315");
    invoice.TillTotal = 500;
    Store(QStringLiteral("00000006"), invoice);

    const InternalSummary s = SummarizeInternalDocuments(Period(QStringLiteral("20240310"), QStringLiteral("20240320")));
    EXPECT_EQ(s.status, vmx::Ok);
    EXPECT_EQ(Keys(s.documents), (QStringList{"00000002", "00000003", "00000004"}));
    EXPECT_EQ(s.total, FixedPointAmount::fromDouble(60.63));
    EXPECT_EQ(AverageAmount(s.total, 3), FixedPointAmount::fromDouble(20.21));
    // The line shows the slot-12 number and date, not the record key, while the key still closes
    // the line.
    EXPECT_EQ(Lines(s.documents).first(), QStringLiteral("2     10/03/2024           10,10       00000002"));
}

TEST_F(DocumentLists, SummaryWalksInNumberOrder) {
    // The keys go in as 1, 2, 3 with numbers 30, 4, 12. The summary orders by number, 4, 12, 30,
    // so the keys come out as 2, 3, 1.
    Store(QStringLiteral("00000001"), Till(30, "20240315", 3));
    Store(QStringLiteral("00000002"), Till(4, "20240315", 1));
    Store(QStringLiteral("00000003"), Till(12, "20240315", 2));
    const InternalSummary s = SummarizeInternalDocuments(Period(QStringLiteral("20240315"), QStringLiteral("20240315")));
    EXPECT_EQ(Keys(s.documents), (QStringList{"00000002", "00000003", "00000001"}));
}

TEST_F(DocumentLists, SummaryOfOnePaymentKindIgnoresLetterCase) {
    Store(QStringLiteral("00000001"), Till(1, "20240315", 1, QStringLiteral("Contanti")));
    Store(QStringLiteral("00000002"), Till(2, "20240315", 2, QStringLiteral("CONTANTI")));
    Store(QStringLiteral("00000003"), Till(3, "20240315", 4, QStringLiteral("Bancomat")));
    Store(QStringLiteral("00000004"), Till(4, "20240315", 8));
    struct Case {
        bool one;
        const char* payment;
        QStringList keys;
    } cases[] = {
        {false, "contanti", {"00000001", "00000002", "00000003", "00000004"}},
        {true, "contanti", {"00000001", "00000002"}},
        {true, "Bancomat", {"00000003"}},
        // No payment kinds in the parameters: those without one.
        {true, "", {"00000004"}},
    };
    for (const Case& c : cases) {
        // The aggregate order is period start, period end, the one-payment-kind flag, then the
        // payment text.
        InternalSummaryFilter f{QStringLiteral("20240301"), QStringLiteral("20240331"), c.one,
                                QString::fromUtf8(c.payment)};
        EXPECT_EQ(Keys(SummarizeInternalDocuments(f).documents), c.keys) << c.payment;
    }
}

TEST_F(DocumentLists, ArticlesSumByCodeTrimmedInUpperCaseInOrderOfFirstAppearance) {
    // Rows coded "*" and "**" are left out, while " * " counts as its own article. Codes are
    // matched after trimming and upper-casing, so " a1 " joins "A1" and "B2" joins "b2". The first
    // appearance's code and description are kept.
    Store(QStringLiteral("00000001"),
          Till(1, "20240315", 0, {},
               {{"b2", "Bulloni & viti", 2, 4.5},
                {"*", "testo libero", 0, 0},
                {"A1", "Chiodi", 1, 10},
                {"**", "nota", 0, 0},
                {" * ", "stella", 1, 1}}));
    Store(QStringLiteral("00000002"),
          Till(2, "20240315", 0, {}, {{" a1 ", "altri chiodi", 3, 30.25}, {"B2", "bulloni", 0.5, 1.1}}));
    const InternalSummary s = SummarizeInternalDocuments(Period(QStringLiteral("20240315"), QStringLiteral("20240315")));
    ASSERT_EQ(s.articles.size(), 3u);
    EXPECT_EQ(s.articles[0].code, QStringLiteral("b2"));
    EXPECT_EQ(s.articles[0].description, QStringLiteral("Bulloni & viti"));
    // b2: 2 + 0.5 = 2.5 in quantity and 4.5 + 1.1 = 5.6 in value. A1: 1 + 3 = 4 and 10 + 30.25 =
    // 40.25. The quantity total is 2.5 + 4 + 1 = 7.5.
    EXPECT_DOUBLE_EQ(s.articles[0].quantity, 2.5);
    EXPECT_DOUBLE_EQ(s.articles[0].value, 4.5 + 1.1);
    EXPECT_EQ(s.articles[1].code, QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(s.articles[1].quantity, 4);
    EXPECT_DOUBLE_EQ(s.articles[1].value, 40.25);
    // A star with blanks around it is an article of its own.
    EXPECT_EQ(s.articles[2].code, QStringLiteral(" * "));
    EXPECT_EQ(s.quantityTotal, FixedPointAmount::fromDouble(7.5));
    EXPECT_EQ(s.valueTotal, FixedPointAmount::fromDouble(5.6 + 40.25 + 1));
}

TEST_F(DocumentLists, OnlyTheFirstHundredRowsCountAndTheArticleTableHasNoLimit) {
    // 102 documents of 100 distinct articles each: 10,200 articles, more
    // than a table of 10,000 would hold.
    Table<DocumentRecord> xx("xx");
    // The table is opened once and flushed after all 102 puts, not once per record as Store does.
    ASSERT_EQ(xx.open(), vmx::Ok);
    for (int n = 1; n <= 102; ++n) {
        DocumentRecord d = Till(n, "20240315", 1);
        for (std::size_t r = 1; r <= 100; ++r) {
            d.rowCode[r] = QStringLiteral("ART%1-%2").arg(n).arg(r);
            d.rowQuantity[r] = 1;
            d.rowAmount[r] = 2;
        }
        // A row past the hundredth is not a row of a till document.
        d.rowCode[101] = QStringLiteral("OLTRE");
        d.rowQuantity[101] = 5;
        ASSERT_EQ(xx.put(EightDigits(n), d, vmx::Store), vmx::Ok);
    }
    ASSERT_EQ(xx.flush(), vmx::Ok);
    const InternalSummary s = SummarizeInternalDocuments(Period(QStringLiteral("20240315"), QStringLiteral("20240315")));
    // Each of the 10200 distinct codes is its own article, kept in order of appearance. At
    // quantity 1 and amount 2 each, the totals are 10200 and 20400, and index 101 counts in
    // neither.
    ASSERT_EQ(s.articles.size(), 10200u);
    EXPECT_EQ(s.articles.back().code, QStringLiteral("ART102-100"));
    EXPECT_EQ(s.quantityTotal, FixedPointAmount::fromDouble(10200));
    EXPECT_EQ(s.valueTotal, FixedPointAmount::fromDouble(20400));
    for (const ArticleSum& a : s.articles) EXPECT_NE(a.code, QStringLiteral("OLTRE"));
}

TEST_F(DocumentLists, AnEmptyPeriodHasNoLineAndZeroTotals) {
    // The only document falls outside the period. The walk still ends with status Ok and every
    // list and total empty.
    Store(QStringLiteral("00000001"), Till(1, "20240101", 5, {}, {{"A", "a", 1, 5}}));
    const InternalSummary s = SummarizeInternalDocuments(Period(QStringLiteral("20240315"), QStringLiteral("20240315")));
    EXPECT_EQ(s.status, vmx::Ok);
    EXPECT_TRUE(s.documents.empty());
    EXPECT_TRUE(s.articles.empty());
    EXPECT_TRUE(s.total.isZero());
    EXPECT_TRUE(s.quantityTotal.isZero());
}

// ---------------------------------------------------------------- pending documents

DocumentRecord Chain(const std::vector<std::pair<int, const char*>>& numbers, const QString& party = QString(),
                     double goods = 0, qint16 hidden = 0) {
    // Every given slot gets its number and the date 20240315. The goods amount goes into
    // grossTotal, and hidden goes into PendingHiddenFlag.
    DocumentRecord d;
    for (const auto& [slot, number] : numbers) {
        d.slotNumber[std::size_t(slot)] = QLatin1String(number);
        d.slotDate[std::size_t(slot)] = QStringLiteral("20240315");
    }
    d.partyCode = party;
    d.grossTotal = goods;
    d.PendingHiddenFlag = hidden;
    return d;
}

TEST(PendingRule, EachKindAsItsSlotsSay) {
    // An offer stays pending when confirmed but not once delivered. A number in slot 6, even
    // "riep.", ends the pending state of confirmations and delivery notes. A supplier order in
    // slot 10 ends only with slot 11, and the hidden flag removes a chain from every kind.
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> numbers;
        qint16 hidden;
        bool offer, confirmation, ddt, supplierOrder;
    } cases[] = {
        {"an offer alone", {{1, "00001"}}, 0, true, false, false, false},
        {"an offer confirmed", {{1, "00001"}, {2, "00001"}}, 0, true, true, false, false},
        {"offer and confirmation delivered", {{1, "00001"}, {2, "00001"}, {4, "00001"}}, 0, false, false, true, false},
        {"a confirmation invoiced", {{2, "00001"}, {6, "00001"}}, 0, false, false, false, false},
        {"a delivery note invoiced", {{4, "00001"}, {6, "00001"}}, 0, false, false, false, false},
        {"a delivery note in a summary invoice", {{4, "00001"}, {6, "riep."}}, 0, false, false, false, false},
        {"a supplier order", {{10, "00001"}}, 0, false, false, false, true},
        {"a supplier order invoiced", {{10, "00001"}, {6, "00001"}}, 0, false, false, false, true},
        {"a supplier order received", {{10, "00001"}, {11, "00001"}}, 0, false, false, false, false},
        {"hidden", {{1, "00001"}, {2, "00001"}}, 1, false, false, false, false},
    };
    for (const Case& c : cases) {
        const DocumentRecord d = Chain(c.numbers, {}, 0, c.hidden);
        // The argument of PendingKindOf is not a slot: the supplier-order case fills slot 10 yet
        // is read through PendingKindOf(6).
        EXPECT_EQ(IsPending(*PendingKindOf(1), d.slotNumber, d.PendingHiddenFlag), c.offer) << c.what;
        EXPECT_EQ(IsPending(*PendingKindOf(2), d.slotNumber, d.PendingHiddenFlag), c.confirmation) << c.what;
        EXPECT_EQ(IsPending(*PendingKindOf(4), d.slotNumber, d.PendingHiddenFlag), c.ddt) << c.what;
        EXPECT_EQ(IsPending(*PendingKindOf(6), d.slotNumber, d.PendingHiddenFlag), c.supplierOrder) << c.what;
    }
    EXPECT_EQ(PendingKindOf(3), nullptr);
    EXPECT_TRUE(PendingKindOf(6)->supplier);
    EXPECT_FALSE(PendingKindOf(4)->supplier);
}

TEST_F(DocumentLists, PendingListInNumberOrderWithPartiesAndTotal) {
    // For kind 4, key 3 is dropped for its "riep." in slot 6 and key 4 for its hidden flag. The
    // rest come in number order 3, 5, 20, that is keys 2, 5, 1.
    StoreParty(QStringLiteral("00100"), QStringLiteral("Rossi & Figli"));
    Store(QStringLiteral("00000001"), Chain({{4, "00020"}}, QStringLiteral("00100"), 100.10));
    Store(QStringLiteral("00000002"), Chain({{4, "00003"}}, QStringLiteral("00999"), 0));  // the party was deleted
    Store(QStringLiteral("00000003"), Chain({{4, "00010"}, {6, "riep."}}, QStringLiteral("00100"), 50));
    Store(QStringLiteral("00000004"), Chain({{4, "00011"}}, QStringLiteral("00100"), 0.2, 1));
    Store(QStringLiteral("00000005"), Chain({{4, "00005"}}, QStringLiteral("00100"), 2.05));

    const PendingList l = ListPendingDocuments(*PendingKindOf(4));
    EXPECT_EQ(l.status, vmx::Ok);
    EXPECT_EQ(Keys(l.rows), (QStringList{"00000002", "00000005", "00000001"}));
    EXPECT_EQ(Lines(l.rows).at(0),
              QStringLiteral("    3 15/03/2024                                                 00000002"));
    EXPECT_EQ(Lines(l.rows).at(2),
              QStringLiteral("   20 15/03/2024 Rossi & Figli                         100,10    00000001"));
    // The total adds the grossTotal of the rows listed; key 2 adds 0.
    EXPECT_DOUBLE_EQ(l.total, 100.10 + 2.05);
}

TEST_F(DocumentLists, HidingReadsTheRecordAgainUnderTheNumberingLock) {
    Store(QStringLiteral("00000001"), Chain({{1, "00001"}, {2, "00001"}}, QString(), 10));
    Store(QStringLiteral("00000002"), Chain({{4, "00007"}}, QString(), 20));

    // Another workstation holds the numbering lock and, before letting it
    // go, follows the chain up with a delivery note.
    vmx::Handle other = 0;
    // A second handle takes the "xx" lock, so HidePendingDocuments must wait for it.
    ASSERT_EQ(vmx::VmxOpen(ArchiveName(QStringLiteral("pr")), 0, 3, other, QString()), vmx::Ok);
    ASSERT_EQ(vmx::VmxLock(other, QStringLiteral("xx")), vmx::Ok);
    int waits = 0;
    bool released = false;
    // The released flag lets the timer and the hook share this lambda while it runs at most once.
    // It writes a follow-up with slot 4 and grossTotal 12 to record 1, then unlocks.
    auto release = [&] {
        if (released) return;
        released = true;
        EXPECT_EQ(Stored(QStringLiteral("00000001")).PendingHiddenFlag, 0) << "nothing written before the lock";
        DocumentRecord followed = Stored(QStringLiteral("00000001"));
        followed.slotNumber[4] = QStringLiteral("00009");
        followed.grossTotal = 12;
        Store(QStringLiteral("00000001"), followed);
        EXPECT_EQ(vmx::VmxUnlock(other, QStringLiteral("xx")), vmx::Ok);
    };
    // The hook is called on each wait for the lock; on the third wait the other writer changes the
    // record and lets the lock go.
    setLockWaitHook([&] {
        if (++waits == 3) release();
    });
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, release);
    fallback.start(3000);

    const HideOutcome out = HidePendingDocuments({QStringLiteral("00000001")});
    // The hook captures locals by reference, so it is cleared before they go out of scope.
    setLockWaitHook(nullptr);
    vmx::VmxClose(other);

    EXPECT_EQ(waits, 3);
    EXPECT_EQ(out.hidden, 1);
    const DocumentRecord d = Stored(QStringLiteral("00000001"));
    EXPECT_EQ(d.PendingHiddenFlag, 1);
    // The hidden record keeps the other writer's slot 4 and total. That is only possible if the
    // hide read the record after taking the lock, not before.
    EXPECT_EQ(d.slotNumber[4], QStringLiteral("00009")) << "the record as it stood under the lock";
    EXPECT_DOUBLE_EQ(d.grossTotal, 12);
    EXPECT_EQ(Stored(QStringLiteral("00000002")).PendingHiddenFlag, 0);
    // Hidden from every kind's list.
    EXPECT_TRUE(ListPendingDocuments(*PendingKindOf(1)).rows.empty());
    EXPECT_TRUE(ListPendingDocuments(*PendingKindOf(2)).rows.empty());
    EXPECT_TRUE(data.responder.messages().empty());
}

TEST_F(DocumentLists, HidingPassesOverARecordGone) {
    Store(QStringLiteral("00000001"), Chain({{4, "00001"}}));
    Store(QStringLiteral("00000003"), Chain({{4, "00003"}}));
    // Key 2 was never stored. It is counted as gone, not as failed, and the keys on either side of
    // it are still hidden.
    const HideOutcome out =
        HidePendingDocuments({QStringLiteral("00000001"), QStringLiteral("00000002"), QStringLiteral("00000003")});
    EXPECT_EQ(out.hidden, 2);
    EXPECT_EQ(out.gone, 1);
    EXPECT_EQ(out.failed, 0);
    // Nothing was written under the key that named no record.
    Table<DocumentRecord> xx("xx");
    ASSERT_EQ(xx.open(), vmx::Ok);
    DocumentRecord d;
    // A hide must not create a record under a key that had none.
    EXPECT_EQ(xx.find(QStringLiteral("00000002"), d), vmx::NotFound);
    EXPECT_EQ(Stored(QStringLiteral("00000003")).PendingHiddenFlag, 1);
    EXPECT_TRUE(data.responder.messages().empty());
}

// ---------------------------------------------------------------- issued documents

TEST_F(DocumentLists, IssuedListCellsAndSkips) {
    StoreParty(QStringLiteral("00100"), QStringLiteral("Rossi & C."), QStringLiteral("Milano"));
    // 0000012 shows as "12". Record b, 0000011, comes first because the list is in number order.
    DocumentRecord a = Chain({{6, "0000012"}}, QStringLiteral("00100"), 1000);
    a.bucketTaxable[1] = 1000;
    a.bucketVat[1] = 220;
    a.bucketTaxable[3] = 10.005;
    a.bucketVat[3] = 0.4;
    a.transportDate = QStringLiteral("20240316");
    a.carrierName = QStringLiteral("Vettore & Co");
    a.packageCount = 3;
    a.grossWeight = 12.25;
    Store(QStringLiteral("00000001"), a);
    DocumentRecord b = Chain({{6, "0000011"}}, QStringLiteral("00999"), 0);
    // With noVatFlag set, the sixth cell shows only the taxable 50 and leaves the VAT of 11 out.
    b.noVatFlag = 1;
    b.bucketTaxable[0] = 50;
    b.bucketVat[0] = 11;
    b.transportDate = QStringLiteral("________");
    Store(QStringLiteral("00000002"), b);
    // "riep." in slot 6 keeps record 3 out of the invoice list, but record 3 still appears among
    // the delivery notes.
    Store(QStringLiteral("00000003"), Chain({{4, "00001"}, {6, "riep."}}, QStringLiteral("00100"), 5));
    Store(QStringLiteral("00000004"), Chain({{4, "00002"}}, QStringLiteral("00100"), 5));

    const IssuedType& invoices = IssuedTypes()[4];
    ASSERT_EQ(invoices.slot, 6);
    const IssuedList l = ListIssuedDocuments(invoices, {});
    EXPECT_EQ(l.status, vmx::Ok);
    ASSERT_EQ(Keys(l.rows), (QStringList{"00000002", "00000001"}));
    EXPECT_EQ(l.rows[0].cells, (QStringList{"11", "15/03/2024", "", "", "0,00", "50,00", "", "", "", ""}));
    // 1000 + 220 + 10.005 + 0.4 = 1230.405 shows as "1.230,41", the fifth cell shows grossTotal,
    // and the weight 12.25 shows with one decimal as "12,3".
    EXPECT_EQ(l.rows[1].cells, (QStringList{"12", "15/03/2024", "Rossi & C.", "Milano", "1.000,00", "1.230,41",
                                            "16/03/2024", "Vettore & Co", "3", "12,3"}));
    // The delivery notes, the one in a summary invoice among them.
    EXPECT_EQ(Keys(ListIssuedDocuments(IssuedTypes()[2], {}).rows), (QStringList{"00000003", "00000004"}));
}

TEST_F(DocumentLists, IssuedListOfAPeriodIncludesBothEnds) {
    // Days 9 to 21 make 13 receipts, each with number and date in slot 12, keyed by the day.
    for (int day = 9; day <= 21; ++day) {
        DocumentRecord d;
        d.slotNumber[12] = FiveDigits(day);
        d.slotDate[12] = QStringLiteral("202403%1").arg(day, 2, 10, QLatin1Char('0'));
        Store(EightDigits(day), d);
    }
    const IssuedType& receipts = IssuedTypes()[8];
    ASSERT_EQ(receipts.slot, 12);
    struct Case {
        IssuedPeriod period;
        int rows;
    } cases[] = {
        {{true, QStringLiteral("20240315"), QStringLiteral("20240315")}, 13},
        {{false, QStringLiteral("20240310"), QStringLiteral("20240320")}, 11},
        {{false, QStringLiteral("20240315"), QStringLiteral("20240315")}, 1},
        {{false, QStringLiteral("20240320"), QStringLiteral("20240310")}, 0},
    };
    // With the first field set, all 13 are listed whatever the dates. The range 10 to 20 gives 11,
    // a single day gives 1, and a reversed range gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(int(ListIssuedDocuments(receipts, c.period).rows.size()), c.rows) << qPrintable(c.period.fromKey);
    // An internal document has no party: blank name and city.
    const IssuedList l = ListIssuedDocuments(receipts, {false, QStringLiteral("20240310"), QStringLiteral("20240310")});
    ASSERT_EQ(l.rows.size(), 1u);
    EXPECT_EQ(l.rows[0].cells.at(0), QStringLiteral("10"));
    EXPECT_EQ(l.rows[0].cells.at(2), QString());
    EXPECT_EQ(l.rows[0].cells.at(3), QString());
}

}  // namespace
