// The notes: their keys, which page each notebook box shows and stores for
// each tab and page, the turning of pages, and the store of a page.

#include "office/Notes.h"
#include "shared/archive/Vmx.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

namespace {

using office::NotebookBox;
using office::NotebookPage;

// Checks the notes functions in four groups: the string keys that keep notebook pages and
// notecards apart in one table, the tab/page each of the two notebook boxes shows and stores, how
// turning moves through page numbers 0 to 10, and the storing and reading of pages in the nn table
// along with its parameter record. The key and page rules are pure functions, checked against
// tables of cases. The store tests open nn over new test data. A second table on the same name,
// never opened, covers the failure path.
TEST(NoteKeys, NotebookAndNotecardsKeepApart) {
    // Notebook keys are 1, then the tab digit, then the page in two digits: tab 0 page 10 gives
    // 1010, and tab 4 page 1 gives 1401.
    EXPECT_EQ(office::NotebookKey(0, 10), QStringLiteral("1010"));
    EXPECT_EQ(office::NotebookKey(4, 1), QStringLiteral("1401"));
    // Notecard keys are 2, then the card digit, then 00. The leading digit keeps them apart from
    // notebook keys.
    EXPECT_EQ(office::NotecardKey(0), QStringLiteral("2000"));
    EXPECT_EQ(office::NotecardKey(7), QStringLiteral("2700"));
    EXPECT_NE(office::NotebookKey(0, 1), office::NotecardKey(0));
}

// "-" for nothing, else "tab/page".
QString Text(const std::optional<NotebookPage>& p) {
    return p ? QString::number(p->tab) + QLatin1Char('/') + QString::number(p->page) : QStringLiteral("-");
}

TEST(NotebookPages, ShownAndStoredForEachTabAndPage) {
    struct Case {
        int tab, page;
        const char* evenShown;
        const char* oddShown;
        const char* evenStored;
        const char* oddStored;
    };
    // On any later tab, page 0 shows page 10 of the tab before in the even box. Page 1 shows
    // nothing in the even box. Pages 2 to 9 go in pairs, with the even page in the even box and
    // the next odd page in the odd box, whichever of the two is current. Page 10 has no odd
    // partner. Only page 0 shows something it does not store.
    const Case cases[] = {
        {2, 0, "1/10", "-", "-", "-"},  // page 0 shows the last page of the tab before, stores nothing
        {1, 0, "0/10", "-", "-", "-"},
        {0, 0, "-", "-", "-", "-"},
        {0, 1, "-", "0/1", "-", "0/1"},
        {3, 2, "3/2", "3/3", "3/2", "3/3"},
        {3, 3, "3/2", "3/3", "3/2", "3/3"},
        {4, 4, "4/4", "4/5", "4/4", "4/5"},
        {4, 5, "4/4", "4/5", "4/4", "4/5"},
        {1, 6, "1/6", "1/7", "1/6", "1/7"},
        {1, 7, "1/6", "1/7", "1/6", "1/7"},
        {2, 8, "2/8", "2/9", "2/8", "2/9"},
        {2, 9, "2/8", "2/9", "2/8", "2/9"},
        {2, 10, "2/10", "-", "2/10", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " page " << c.page);
        EXPECT_EQ(Text(office::NotebookPageShown(NotebookBox::Even, c.tab, c.page)), QLatin1String(c.evenShown));
        EXPECT_EQ(Text(office::NotebookPageShown(NotebookBox::Odd, c.tab, c.page)), QLatin1String(c.oddShown));
        EXPECT_EQ(Text(office::NotebookPageStored(NotebookBox::Even, c.tab, c.page)), QLatin1String(c.evenStored));
        EXPECT_EQ(Text(office::NotebookPageStored(NotebookBox::Odd, c.tab, c.page)), QLatin1String(c.oddStored));
    }
    // Wherever a box is stored, it stores the page it shows.
    for (int t = 0; t < office::kNotebookTabs; ++t)
        for (int p = 0; p <= 10; ++p)
            for (NotebookBox b : {NotebookBox::Even, NotebookBox::Odd}) {
                // This check runs over every tab and page, so pages missing from the table above
                // are held to the same rule.
                if (const auto stored = office::NotebookPageStored(b, t, p)) {
                    EXPECT_EQ(office::NotebookPageShown(b, t, p), stored) << t << "/" << p;
                }
            }
}

TEST(NotebookPages, TurningGoesByPairs) {
    QList<int> forward{0};
    while (forward.last() != 10 && forward.size() < 20) forward << office::TurnNotebookPage(forward.last(), true);
    // Forward moves one opening at a time (0, 1, the pairs 2-3 to 8-9, then 10), each step landing
    // on the opening's first page.
    EXPECT_EQ(forward, (QList<int>{0, 1, 2, 4, 6, 8, 10}));
    QList<int> back{10};
    while (back.last() != 0 && back.size() < 20) back << office::TurnNotebookPage(back.last(), false);
    EXPECT_EQ(back, (QList<int>{10, 8, 6, 4, 2, 1, 0}));
    // Turning stops at 10 and at 0 instead of wrapping around.
    EXPECT_EQ(office::TurnNotebookPage(10, true), 10);
    EXPECT_EQ(office::TurnNotebookPage(0, false), 0);
    // From the odd page 3, forward goes to the next opening (4) and back goes to the one before
    // (1).
    EXPECT_EQ(office::TurnNotebookPage(3, true), 4);
    EXPECT_EQ(office::TurnNotebookPage(3, false), 1);
}

TEST(NotePages, StoredAndReadBackUnderTheirKeys) {
    testsupport::TestData data(false);
    Table<NoteRecord> nn("nn");
    ASSERT_EQ(nn.open(), vmx::Ok);
    EXPECT_FALSE(office::ReadNotePage(nn, office::NotebookKey(0, 1)).has_value());
    ASSERT_EQ(office::StoreNotePage(nn, office::NotebookKey(0, 1), QStringLiteral("{\\rtf1 quaderno}")), vmx::Ok);
    ASSERT_EQ(office::StoreNotePage(nn, office::NotecardKey(0), QStringLiteral("{\\rtf1 scheda}")), vmx::Ok);
    // Storing again under the same key replaces the page: the read below sees the second text, and
    // the notecard is unaffected.
    ASSERT_EQ(office::StoreNotePage(nn, office::NotebookKey(0, 1), QStringLiteral("{\\rtf1 quaderno 2}")), vmx::Ok);
    EXPECT_EQ(office::ReadNotePage(nn, QStringLiteral("1001")), QStringLiteral("{\\rtf1 quaderno 2}"));
    EXPECT_EQ(office::ReadNotePage(nn, QStringLiteral("2000")), QStringLiteral("{\\rtf1 scheda}"));
    NoteRecord r;
    ASSERT_EQ(nn.find(QStringLiteral("1001"), r), vmx::Ok);
    // Fields the store does not set come back empty, and spare6 comes back as zero.
    EXPECT_TRUE(r.spare2.isEmpty() && r.spare3.isEmpty() && r.spare4.isEmpty() && r.spare5.isEmpty());
    EXPECT_EQ(r.spare6, 0);
    // A closed archive stores nothing and reads nothing.
    Table<NoteRecord> closed("nn");
    // Only a non-Ok status is required here, not a particular code.
    EXPECT_NE(office::StoreNotePage(closed, QStringLiteral("1002"), QStringLiteral("x")), vmx::Ok);
    EXPECT_FALSE(office::ReadNotePage(closed, QStringLiteral("1001")).has_value());
}

TEST(NoteSettings, TheInstalledCaptionsAndColours) {
    testsupport::TestData data(false);
    const NoteParametersRecord p = office::ReadNoteParameters();
    EXPECT_EQ(p.notebookTabCaption[1], QStringLiteral("Note 1"));
    EXPECT_EQ(p.notecardTabCaption[8], QStringLiteral("Scheda 8"));
    EXPECT_EQ(p.notebookCaptionColour[1], 2);
    // Reading the parameters raises no message through the responder.
    EXPECT_TRUE(data.responder.messages().empty());
}

}  // namespace
