// The address book: which parties it lists and how, and the sheet it copies.

#include "parties/AddressBook.h"
#include "shared/State.h"
#include "shared/archive/Vmx.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

namespace {

// Tests for the address book's rows, columns and copied sheet. SetUp writes eight parties to the
// pc archive, numbered against name order, so the listed order can only come from the names. Each
// test opens its own Table on "pc" and asks AddressBookRows for one kind. The expected rows show
// that only parties with a non-blank phone or mobile are listed, and that stored values keep their
// blanks. AddressBookSheet then turns the headings and rows into the sheet, headings first.
struct Party {
    const char* number;
    const char* name;
    const char* kind;
    const char* phone;
    const char* mobile;
    const char* fax;
};

class AddressBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>(true);
        // Numbers against the name order, so that the list's order is the names'.
        const Party parties[] = {
            {"00010", "Zeta Srl", "c", "011 22", "", ""},
            {"00011", "Alfa & Beta", "c", "", "333 1", "011 99"},
            {"00012", "Bianchi", "c", "   ", " ", "011 5"},  // blanks only: no number
            {"00013", "Mario", "c", "", "", ""},
            {"00014", "Rossi Spa", "f", " 02 1 ", "", ""},
            {"00015", "Telefono", "cc", "02 9", "", ""},
            {"00016", "Spese", "m", "02 8", "", ""},
            {"00017", "Agente", "ag", "02 7", "", ""},
        };
        for (const Party& p : parties) {
            AccountRecord r;
            r.accountName = QString::fromUtf8(p.name);
            r.accountKind = QString::fromUtf8(p.kind);
            r.phone = QString::fromUtf8(p.phone);
            r.mobilePhone = QString::fromUtf8(p.mobile);
            r.fax = QString::fromUtf8(p.fax);
            r.city = QStringLiteral("Città ") + QString::fromUtf8(p.number);
            r.address = QStringLiteral("Via ") + QString::fromUtf8(p.number);
            // ASSERT_EQ stops SetUp at the first party the archive does not accept as new, so no
            // test runs on partial data.
            ASSERT_EQ(vmx::VmxPut(G.pc.handle, QString::fromUtf8(p.number), r, vmx::Add), vmx::Ok);
        }
        // One flush after all puts, before any test opens its own Table on the archive.
        vmx::VmxFlush(G.pc.handle);
    }
    std::unique_ptr<testsupport::TestData> data;
};

TEST_F(AddressBookTest, ListsThePartiesOfTheKindWithANumber) {
    const struct {
        const char* kind;
        QVector<parties::AddressBookRow> rows;
    } cases[] = {
        {"c",
         {{"Alfa && Beta", "", "333 1", "Città 00011", "Via 00011", "011 99"},
          {"Zeta Srl", "011 22", "", "Città 00010", "Via 00010", ""}}},
        // Stored values are shown untrimmed.
        {"f", {{"Rossi Spa", " 02 1 ", "", "Città 00014", "Via 00014", ""}}},
    };
    for (const auto& c : cases) {
        // A fresh Table for each kind, so one case's reading cannot carry over to the next.
        Table<AccountRecord> pc("pc");
        // The kind is streamed into the failure message to tell the cases apart.
        EXPECT_EQ(parties::AddressBookRows(pc, QString::fromUtf8(c.kind)), c.rows) << c.kind;
    }
}

TEST_F(AddressBookTest, NoPartiesOfTheKind) {
    // Deleting all four customers (Zeta, Alfa, Bianchi, Mario) leaves no party of kind "c"; the
    // result is an empty list, not an error.
    for (const char* number : {"00010", "00011", "00012", "00013"}) vmx::VmxDelete(G.pc.handle, QString::fromUtf8(number));
    vmx::VmxFlush(G.pc.handle);
    Table<AccountRecord> pc("pc");
    EXPECT_TRUE(parties::AddressBookRows(pc, QStringLiteral("c")).isEmpty());
}

TEST(AddressBook, ColumnsAndSheet) {
    QStringList headings;
    // The headings come from the column table and are passed straight back to AddressBookSheet,
    // which makes them the sheet's first row.
    for (const auto& c : parties::AddressBookColumns()) headings << c.heading;
    EXPECT_EQ(headings, (QStringList{"Nominativo", "Tel.", "Cell.", QString::fromUtf8("Città"), "Indirizzo", "Fax"}));

    const struct {
        const char* what;
        QVector<parties::AddressBookRow> rows;
        QVector<QStringList> sheet;
    } cases[] = {
        {"empty list: the headings alone", {}, {headings}},
        {"names get their single \"&\" back",
         {{"Alfa && Beta && C", "1", "", "", "", ""}, {"Zeta", "", "2", "x", "y", "z"}},
         {headings, {"Alfa & Beta & C", "1", "", "", "", ""}, {"Zeta", "", "2", "x", "y", "z"}}},
    };
    // The sheet is the headings followed by one list per row, with each "&&" in the name turned
    // back into "&"; no rows gives the headings alone.
    for (const auto& c : cases) EXPECT_EQ(parties::AddressBookSheet(headings, c.rows), c.sheet) << c.what;
}

}  // namespace
