// The rows of the lookup lists: where a list starts, which kinds it lists,
// how many rows it reads each way, which row is selected.

#include "accounts/LookupRows.h"
#include "tests/accounts/LookupKit.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

namespace {

using accounts::LookupRules;

// Checks the pages of rows FillLookupRows reads from the chart that lookupkit stores. Each
// LookupCase gives the rules (which kinds are listed), the search text, the row limit, whether
// earlier rows are read too, and the expected rows with the index of the selected row, or -1 when
// none is selected. SetUp opens one `pc` handle kept for the whole test; the second test empties
// the chart through it before reading.
struct LookupCase {
    const char* what;
    LookupRules rules;
    QString search;
    int limit;
    bool previous;
    QStringList rows;
    int selected;
};

class LookupRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>(true);
        lookupkit::StoreChart();
        pcTable = std::make_unique<Table<AccountRecord>>("pc");
        ASSERT_EQ(pcTable->open(), vmx::Ok);
    }
    std::unique_ptr<testsupport::TestData> data;
    std::unique_ptr<Table<AccountRecord>> pcTable;
};

TEST_F(LookupRowsTest, PagesOfEachList) {
    const LookupRules every = accounts::EveryAccountLookup(), cc = accounts::AccountLookup(),
                     tree = accounts::SummaryAndAccountLookup();
    const QString acquisti = QStringLiteral("Acquisti merci"), banca = QStringLiteral("BANCA"),
                  carta = QStringLiteral("Carta & cancelleria"), costi = QStringLiteral("COSTI GENERALI"),
                  energia = QStringLiteral("ENERGIA"), rossi = QStringLiteral("Rossi Spa"),
                  spese = QStringLiteral("SPESE"), telefono = QStringLiteral("TELEFONO"),
                  verdi = QStringLiteral("Verdi && figli"), acqua = QStringLiteral("acqua minerale"),
                  bianchi = QStringLiteral("Bianchi Mario");
    // Worked examples: every kind on ENERGIA with limit 2 reads it and the three names after it,
    // the supplier Rossi Spa included, while the accounts-only rules read it and two accounts.
    // With earlier rows and limit 1, every kind gives two rows on each side, so ENERGIA sits at
    // index 2. A text past the last name lists nothing and selects -1, yet with earlier rows asked
    // for it still lists the names before it.
    const std::vector<LookupCase> cases = {
        {"every kind on a name: it and limit + 1 after", every, energia, 2, false, {energia, rossi, spese, telefono}, 0},
        {"accounts on a name: it and limit accounts after", cc, energia, 2, false, {energia, telefono, acqua}, 0},
        {"accounts on a customer: it is left out", cc, bianchi, 10, false, {carta, energia, telefono, acqua}, 0},
        {"the beginning of a name: the names after it", every, QStringLiteral("Bi"), 1, false, {bianchi, costi}, 0},
        {"no text: the first name", every, QString(), 0, false, {QStringLiteral("ACQUA")}, 0},
        {"beyond the last name: empty", every, QStringLiteral("zzz"), 3, false, {}, -1},
        {"beyond the last account: empty", cc, QStringLiteral("zzz"), 3, false, {}, -1},
        {"accounts, limit 0: the searched row alone", cc, energia, 0, false, {energia}, 0},
        {"every kind, limit 0: it and the next name", every, energia, 0, false, {energia, rossi}, 0},
        {"every kind with earlier rows: limit + 1 each way", every, energia, 1, true,
         {costi, carta, energia, rossi, spese}, 2},
        {"accounts with earlier rows", cc, energia, 10, true, {acquisti, banca, carta, energia, telefono, acqua}, 3},
        {"earlier rows of a text that is no name", cc, QStringLiteral("D"), 1, true, {carta, energia}, 1},
        {"summary accounts and accounts never show earlier rows", tree, costi, 2, true, {costi, carta, energia}, 0},
        {"beyond the last name, earlier rows shown, none selected", every, QStringLiteral("zzz"), 1, true,
         {verdi, acqua}, -1},
        {"every kind reads on past the end of the names", every, telefono, 3, false, {telefono, verdi, acqua}, 0},
        {"a name with && is listed as it is", every, verdi, 0, false, {verdi, acqua}, 0},
    };
    for (const LookupCase& c : cases) {
        const accounts::LookupPage page = accounts::FillLookupRows(*pcTable, c.search, c.rules, c.limit, c.previous);
        EXPECT_EQ(page.rows, c.rows) << c.what << ": " << page.rows.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(page.selected, c.selected) << c.what;
        EXPECT_EQ(page.positionStatus, vmx::Ok) << c.what;
    }
    // Across all the cases, reading pages must not raise a single message through the responder.
    EXPECT_TRUE(data->responder.messages().empty());
}

TEST_F(LookupRowsTest, AnEmptyChartGivesAnEmptyPage) {
    // Each charted name is looked up by name, which yields its number, and removed by that number,
    // so no records are left when the page is read.
    for (const auto& [name, kind] : lookupkit::Chart()) {
        AccountRecord r;
        QString number;
        ASSERT_EQ(pcTable->find(name, r, 1, &number), vmx::Ok);
        ASSERT_EQ(pcTable->remove(number), vmx::Ok);
    }
    const accounts::LookupPage page = accounts::FillLookupRows(*pcTable, QString(), accounts::EveryAccountLookup(), 10, true);
    EXPECT_TRUE(page.rows.isEmpty());
    // Even with earlier rows asked for, an empty chart gives no rows and selects -1.
    EXPECT_EQ(page.selected, -1);
}

}  // namespace
