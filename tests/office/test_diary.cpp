// The diary's pages: day numbers and keys, the store and the search.

#include "office/Diary.h"
#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/archive/Vmx.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

namespace {

// Checks the diary functions: DayNumber and DateOfDayNumber convert between dates and serial day
// counts, DiaryKey joins a zero-padded day number to a user to form a record key, StoreDiaryPage
// writes pages into the gg table, CreateDiaryArchive builds that archive only when it is missing,
// and SearchDiary walks pages from a shown day in either direction. The fixture opens gg over new
// test data for each test. Its helpers count pages by walking the table and store a page with a
// small RTF body built from its plain text.
const QString kUser = QStringLiteral("amministratore");

class DiaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The installation brings the agenda empty.
        data = std::make_unique<testsupport::TestData>(false);
        gg = std::make_unique<Table<DiaryRecord>>("gg");
        ASSERT_EQ(gg->open(), vmx::Ok);
    }
    void TearDown() override {
        // Released in the reverse order of SetUp: the table goes before the test data it was
        // opened on.
        gg.reset();
        data.reset();
    }
    qint64 pages() {
        qint64 n = 0;
        DiaryRecord r;
        // Counts by walking first/next until any status other than Ok, so an empty table gives 0.
        for (qint16 st = gg->first(r); st == vmx::Ok; st = gg->next(r)) ++n;
        return n;
    }
    void put(const QDate& day, const QString& user, const QString& text) {
        // The RTF body is the text wrapped as {\rtf1 text}. A failed store returns only from this
        // helper, so the calling test keeps running.
        ASSERT_EQ(office::StoreDiaryPage(*gg, office::DayNumber(day), user, text, QStringLiteral("{\\rtf1 ") + text + "}"),
                  vmx::Ok);
    }
    std::unique_ptr<testsupport::TestData> data;
    std::unique_ptr<Table<DiaryRecord>> gg;
};

TEST(DiaryDays, DayNumbersAndKeys) {
    EXPECT_EQ(office::DayNumber(QDate(1899, 12, 30)), 0);
    // Day 0 is 1899-12-30, so 1995-01-01 is 34700 days later, and the inverse below maps 34700
    // back to that date.
    EXPECT_EQ(office::DayNumber(QDate(1995, 1, 1)), 34700);
    EXPECT_EQ(office::DayNumber(QDate(2050, 12, 31)), 55153);
    EXPECT_EQ(office::DayNumber(QDate(2026, 12, 11)), 46367);
    EXPECT_EQ(office::DateOfDayNumber(34700), QDate(1995, 1, 1));
    // Adding 30 days to 2026-12-11 (46367) crosses into 2027-01-10, and subtracting 30 lands on
    // 2026-11-11.
    EXPECT_EQ(office::DateOfDayNumber(46367 + 30), QDate(2027, 1, 10));
    EXPECT_EQ(office::DateOfDayNumber(46367 - 30), QDate(2026, 11, 11));
    const QString key = office::DiaryKey(34700, kUser);
    // The key is the day padded to eight digits followed by the user, so 8 + 14 characters gives
    // 22.
    EXPECT_EQ(key, QStringLiteral("00034700amministratore"));
    EXPECT_EQ(key.size(), 22);
}

TEST_F(DiaryTest, AnEmptyPageWritesNothingAndKeepsTheStoredText) {
    const qint32 day = office::DayNumber(QDate(2026, 12, 11));
    // With no page stored, an empty plain text still returns Ok but adds no record.
    EXPECT_EQ(office::StoreDiaryPage(*gg, day, kUser, QString(), QStringLiteral("{\\rtf1 }")), vmx::Ok);
    EXPECT_EQ(pages(), 0);
    put(QDate(2026, 12, 11), kUser, QStringLiteral("Riunione"));
    // An empty text over an existing page also returns Ok and leaves the stored plain text
    // untouched.
    EXPECT_EQ(office::StoreDiaryPage(*gg, day, kUser, QString(), QStringLiteral("{\\rtf1 }")), vmx::Ok);
    DiaryRecord r;
    // 46367 is 2026-12-11, so this is the key that put() produced.
    ASSERT_EQ(gg->find(QStringLiteral("00046367amministratore"), r), vmx::Ok);
    EXPECT_EQ(r.plainText, QStringLiteral("Riunione"));
    EXPECT_EQ(pages(), 1);
}

TEST_F(DiaryTest, TheArchiveIsNeverCreatedOverAnExistingOne) {
    put(QDate(2026, 12, 11), kUser, QStringLiteral("Riunione"));
    EXPECT_EQ(office::CreateDiaryArchive(), vmx::AlreadyExists);
    EXPECT_EQ(pages(), 1);
}

TEST_F(DiaryTest, AMissingArchiveIsCreatedEmpty) {
    // The table is dropped before the archive is removed, and it is reopened only after
    // CreateDiaryArchive has made the archive again.
    gg.reset();
    ASSERT_EQ(vmx::VmxKill(ArchiveName(QStringLiteral("gg"))), vmx::Ok);
    ASSERT_FALSE(vmx::archiveExists(ArchiveName(QStringLiteral("gg"))));
    EXPECT_EQ(office::CreateDiaryArchive(), vmx::Ok);
    gg = std::make_unique<Table<DiaryRecord>>("gg");
    ASSERT_EQ(gg->open(), vmx::Ok);
    EXPECT_EQ(pages(), 0);
}

TEST_F(DiaryTest, TheSearchPassesTheShownDayAndOtherUsers) {
    put(QDate(2026, 12, 1), kUser, QStringLiteral("Banca: bonifico"));
    put(QDate(2026, 12, 5), QStringLiteral("mario"), QStringLiteral("bonifico di Mario"));
    put(QDate(2026, 12, 11), kUser, QStringLiteral("Bonifico e BONIFICO"));
    put(QDate(2026, 12, 20), kUser, QStringLiteral("niente"));
    // The user amministratore2 begins with kUser but is a different user, so this page must not
    // match.
    put(QDate(2026, 12, 24), QStringLiteral("amministratore2"), QStringLiteral("bonifico"));
    put(QDate(2027, 1, 2), kUser, QStringLiteral("Altro BONIFICO"));

    struct Case {
        QDate shown;
        bool forward;
        QString text;
        QDate found;  // invalid: no hit
        int position;
    };
    // Hits skip the pages of mario and amministratore2, ignore case, and report the zero-based
    // offset of the match in the plain text: "Altro BONIFICO" gives 6 and "Banca: bonifico" gives
    // 7. The shown day itself is not a hit. A shown day without a page lets the nearest page in
    // that direction be found. _ and % are matched literally.
    const Case cases[] = {
        {QDate(2026, 12, 11), true, "bonifico", QDate(2027, 1, 2), 6},
        {QDate(2026, 12, 11), false, "bonifico", QDate(2026, 12, 1), 7},
        {QDate(2026, 12, 1), true, "BONIFICO", QDate(2026, 12, 11), 0},
        {QDate(2026, 12, 10), true, "bonifico", QDate(2026, 12, 11), 0},  // a day without a page
        {QDate(2026, 12, 10), false, "bonifico", QDate(2026, 12, 1), 7},
        {QDate(2027, 1, 2), true, "bonifico", QDate(), 0},
        {QDate(2026, 12, 1), false, "bonifico", QDate(), 0},
        {QDate(2026, 11, 1), true, "b_nifico", QDate(), 0},  // no wildcards
        {QDate(2026, 11, 1), true, "%", QDate(), 0},
        {QDate(2026, 11, 1), true, "", QDate(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.shown.toString(Qt::ISODate) + " " + c.text).toStdString());
        const auto hit = office::SearchDiary(*gg, office::DayNumber(c.shown), kUser, c.text, c.forward);
        if (!c.found.isValid()) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(office::DateOfDayNumber(hit->day), c.found);
        EXPECT_EQ(hit->position, c.position);
    }
}

TEST_F(DiaryTest, TheSearchEndsWhenTheArchiveCannotBeRead) {
    // This table is built but never opened, so the search gives no hit in either direction.
    Table<DiaryRecord> closed("gg");
    EXPECT_FALSE(office::SearchDiary(closed, office::DayNumber(QDate(2026, 12, 1)), kUser, QStringLiteral("x"), true));
    EXPECT_FALSE(office::SearchDiary(closed, office::DayNumber(QDate(2026, 12, 1)), kUser, QStringLiteral("x"), false));
}

}  // namespace
