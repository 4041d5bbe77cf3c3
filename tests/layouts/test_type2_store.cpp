// The positioned-layout store: keys, renumbering, surplus records removed,
// a failing write leaving the old layout whole, creating only what is missing.
#include "layouts/LayoutName.h"
#include "layouts/Type2Store.h"
#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/archive/Vmx.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace layouts;

namespace type2storetest {

class Type2StoreTest : public ::testing::Test {
protected:
    // Each test gets fresh test data, and TearDown destroys it before the next test runs.
    void SetUp() override { data = std::make_unique<testsupport::TestData>(false); }
    void TearDown() override { data.reset(); }

    // Builds a fixed-text element; the left position defaults to 1.
    static Type2LayoutField element(const QString& text, double left = 1) {
        Type2LayoutField f;
        f.elementKind = 1;
        f.pagePart = 1;
        f.left = left;
        f.contentKind = 2;
        f.fixedText = text;
        return f;
    }
    // Elements get texts e1..eN and columns get c1..cN with width equal to their number. The
    // central row count of 10 lets tests see whether a later write replaced the header.
    static Type2Layout layout(const QString& name, int elements, int columns) {
        Type2Layout l;
        l.name = name;
        l.header.centralRowCount = 10;
        for (int i = 1; i <= elements; ++i) l.elements.push_back(element(QStringLiteral("e%1").arg(i)));
        for (int c = 1; c <= columns; ++c) {
            Type2LayoutRow r;
            r.columnWidth = c;
            r.fixedText = QStringLiteral("c%1").arg(c);
            l.columns.push_back(r);
        }
        return l;
    }
    // Every key of the table behind archive `code`, in key order.
    static QStringList keysOf(const char* code) {
        // Pending archive writes are committed first so the SQLite read sees them. The key column
        // is the one named _pk, and column 0 is used if none has that name.
        vmx::commitAll();
        const vmx::Location where = vmx::locate(ArchiveName(QLatin1String(code)));
        sqlite3* db = nullptr;
        sqlite3_open(where.database.toUtf8().constData(), &db);
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = "SELECT * FROM \"" + where.table.toUtf8() + "\"";
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        QStringList keys;
        int keyCol = 0;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            if (QByteArray(sqlite3_column_name(st, i)) == "_pk") keyCol = i;
        while (sqlite3_step(st) == SQLITE_ROW)
            keys << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, keyCol)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        // Sorting makes the comparisons independent of the order in which rows are stored.
        keys.sort();
        return keys;
    }
    // Runs raw SQL against the archive's table, with TABLE_NAME replaced by its quoted name. The
    // 5000 ms busy timeout waits out a lock rather than failing, and any SQL error fails the test.
    static void exec(const char* code, const QByteArray& sql) {
        vmx::commitAll();
        const vmx::Location where = vmx::locate(ArchiveName(QLatin1String(code)));
        sqlite3* db = nullptr;
        sqlite3_open(where.database.toUtf8().constData(), &db);
        sqlite3_busy_timeout(db, 5000);
        QByteArray text = sql;
        text.replace("TABLE_NAME", "\"" + where.table.toUtf8() + "\"");
        char* error = nullptr;
        sqlite3_exec(db, text.constData(), nullptr, nullptr, &error);
        EXPECT_EQ(error, nullptr) << error;
        sqlite3_free(error);
        sqlite3_close(db);
    }
    std::unique_ptr<testsupport::TestData> data;
};

// A name longer than 40 characters is cut first: the 39 digits plus a space become the 39 digits
// after trimming. A 39-character name is kept whole, and accented letters count as one character
// each.
TEST(LayoutNameRule, CutsToFortyThenTrims) {
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {
        {"  Fattura  ", "Fattura"},
        {"", ""},
        {"   ", ""},
        {"1234567890123456789012345678901234567 X", "1234567890123456789012345678901234567 X"},
        {"123456789012345678901234567890123456789 XYZ", "123456789012345678901234567890123456789"},
        {"àèìòù", "àèìòù"},
    };
    for (const auto& c : cases) EXPECT_EQ(LayoutName(QString::fromUtf8(c.typed)), QString::fromUtf8(c.name)) << c.typed;
}

// Element keys put a three-digit number before the trimmed name and column keys a two-digit one,
// so a 40-character name gives 43 and 42 characters. The header key cuts the name to 40.
TEST(Type2Keys, NumberFirstThenTheName) {
    const QString forty(40, QLatin1Char('N'));
    EXPECT_EQ(Type2ElementKey(11, QStringLiteral("Fattura")), QStringLiteral("011Fattura"));
    EXPECT_EQ(Type2ElementKey(1, QStringLiteral(" Fattura ")), QStringLiteral("001Fattura"));
    EXPECT_EQ(Type2ColumnKey(3, QStringLiteral("Fattura")), QStringLiteral("03Fattura"));
    EXPECT_EQ(Type2ElementKey(999, forty).size(), 43);
    EXPECT_EQ(Type2ColumnKey(30, forty).size(), 42);
    EXPECT_EQ(Type2HeaderKey(forty + QStringLiteral("XX")), forty);
}

TEST_F(Type2StoreTest, WritesNumberedRecordsAndReadsThemBack) {
    Type2Layout l = layout(QStringLiteral("  Fattura "), 3, 2);
    // Field numbers 3, 7 and 12 come back as 1, 2 and 3.
    l.elements[0].fieldNumber = 3;  // slots held by the editor are renumbered
    l.elements[1].fieldNumber = 7;
    l.elements[2].fieldNumber = 12;
    ASSERT_TRUE(WriteType2Layout(l));
    EXPECT_EQ(keysOf("modulo2c"), QStringList({"001Fattura", "002Fattura", "003Fattura"}));
    EXPECT_EQ(keysOf("modulo2r"), QStringList({"01Fattura", "02Fattura"}));
    Type2Layout back;
    // The read returns 0 when the layout is found and 1 when it is not. The column count in the
    // header comes back as 2, matching the two columns written, although the test never set it.
    ASSERT_EQ(ReadType2Layout(QStringLiteral("Fattura"), back), 0);
    ASSERT_EQ(back.elements.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.elements[size_t(i)].fieldNumber, i + 1);
        EXPECT_EQ(back.elements[size_t(i)].fixedText, QStringLiteral("e%1").arg(i + 1));
    }
    EXPECT_EQ(back.header.centralColumnCount, 2);
    ASSERT_EQ(back.columns.size(), 2u);
    EXPECT_EQ(back.columns[1].fixedText, QStringLiteral("c2"));
    EXPECT_EQ(ListType2Layouts().contains(QStringLiteral("Fattura")), true);
    EXPECT_EQ(ReadType2Layout(QStringLiteral("Nessuno"), back), 1);
}

TEST_F(Type2StoreTest, SavingFewerRecordsRemovesTheSurplusAndLeavesOtherLayouts) {
    ASSERT_TRUE(WriteType2Layout(layout(QStringLiteral("A"), 5, 4)));
    ASSERT_TRUE(WriteType2Layout(layout(QStringLiteral("AB"), 2, 1)));
    // Rewriting A with 2 elements and 1 column removes 003A to 005A and 02A to 04A. AB's records
    // stay, even though its name starts with A.
    ASSERT_TRUE(WriteType2Layout(layout(QStringLiteral("A"), 2, 1)));
    EXPECT_EQ(keysOf("modulo2c"), QStringList({"001A", "001AB", "002A", "002AB"}));
    EXPECT_EQ(keysOf("modulo2r"), QStringList({"01A", "01AB"}));
    // The name is trimmed before deletion, so " A" removes layout A.
    ASSERT_TRUE(DeleteType2Layout(QStringLiteral(" A")));
    EXPECT_EQ(keysOf("modulo2c"), QStringList({"001AB", "002AB"}));
    EXPECT_EQ(keysOf("modulo2r"), QStringList({"01AB"}));
    EXPECT_FALSE(Type2LayoutExists(QStringLiteral("A")));
    EXPECT_TRUE(Type2LayoutExists(QStringLiteral("AB ")));
}

TEST_F(Type2StoreTest, AGapEndsTheElementsRead) {
    ASSERT_TRUE(WriteType2Layout(layout(QStringLiteral("G"), 4, 0)));
    // Removing record 2 leaves 1, 3 and 4. Reading stops at the first missing number, so only e1
    // comes back.
    exec("modulo2c", "DELETE FROM TABLE_NAME WHERE fieldNumber = 2");
    Type2Layout back;
    ASSERT_EQ(ReadType2Layout(QStringLiteral("G"), back), 0);
    ASSERT_EQ(back.elements.size(), 1u);
    EXPECT_EQ(back.elements[0].fixedText, QStringLiteral("e1"));
}

TEST_F(Type2StoreTest, AWriteFailingHalfWayLeavesTheOldLayoutWhole) {
    ASSERT_TRUE(WriteType2Layout(layout(QStringLiteral("F"), 3, 2)));
    // The trigger aborts the insert of the fourth new element, whose text is 'guasto', partway
    // through the write.
    exec("modulo2c", "CREATE TRIGGER refuse BEFORE INSERT ON TABLE_NAME WHEN NEW.fixedText = 'guasto' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    Type2Layout changed = layout(QStringLiteral("F"), 5, 1);
    changed.header.centralRowCount = 99;
    changed.elements[3].fixedText = QStringLiteral("guasto");
    // Two answers are queued for the prompts the failed write raises, and any further prompt is
    // ignored.
    data->responder.answer(1);
    data->responder.answer(1);
    data->responder.onUnexpected = [](const auto&) {};
    EXPECT_FALSE(WriteType2Layout(changed));
    EXPECT_FALSE(data->responder.messages().empty());
    Type2Layout back;
    ASSERT_EQ(ReadType2Layout(QStringLiteral("F"), back), 0);
    // The header, the counts and the keys all match the first write, so none of the partial change
    // survived.
    EXPECT_EQ(back.header.centralRowCount, 10);
    EXPECT_EQ(back.elements.size(), 3u);
    EXPECT_EQ(back.columns.size(), 2u);
    EXPECT_EQ(keysOf("modulo2c"), QStringList({"001F", "002F", "003F"}));
}

TEST_F(Type2StoreTest, CreatingMakesOnlyTheMissingArchives) {
    ASSERT_TRUE(WriteType2Layout(layout(QStringLiteral("Tenuto"), 2, 1)));
    // Returns how many archives it created: 0 while both exist, 1 after modulo2r has been removed.
    EXPECT_EQ(CreateMissingType2Archives(), 0);
    vmx::commitAll();
    ASSERT_EQ(vmx::VmxKill(ArchiveName(QStringLiteral("modulo2r"))), 0);
    EXPECT_EQ(CreateMissingType2Archives(), 1);
    Type2Layout back;
    // The elements written before survive, and the re-created column archive is empty.
    ASSERT_EQ(ReadType2Layout(QStringLiteral("Tenuto"), back, true), 0);
    EXPECT_EQ(back.elements.size(), 2u);  // what existed is untouched
    EXPECT_TRUE(back.columns.empty());
}

}  // namespace type2storetest
