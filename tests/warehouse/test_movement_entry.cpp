// The rules of the stock movement entry: the value after the three
// percentages, the price a party's price list presets, the percentages a
// customer presets, the party each type needs, and the movement filled
// afresh from the entry.

#include "warehouse/MovementEntry.h"
#include "shared/Numbers.h"
#include "tests/support/Support.h"
#include "tests/warehouse/StockKit.h"

#include <gtest/gtest.h>
#include <type_traits>

namespace {

using warehouse::EntryMovementTypes;

// Looks up an entry type by its code. A code that matches no entry gives the first entry instead,
// so a misspelt code in a case quietly tests that type.
const warehouse::MovementTypeInfo& typeOf(const char* code) {
    for (const auto& t : EntryMovementTypes())
        if (t.code == QLatin1String(code)) return t;
    return EntryMovementTypes()[0];
}

// Each percentage acts on the value the previous one left. For example 10 × 3 is 30, -10 gives 27
// and +5 gives 28.35. A comma and a point both read "10,5" as 10.5, so 30 × 1.105 is 33.15. At
// -100 the value becomes 0, and the +20 that follows keeps it at 0.
TEST(MovementEntry, ValueCascade) {
    struct Case {
        double price, quantity;
        std::array<QString, 3> p;
        double value;
    } cases[] = {
        {10, 3, {"-10", "+5", ""}, 28.35},
        {10, 3, {"", "", ""}, 30},
        {10, 3, {"10,5", "", ""}, 33.15},   // the decimal comma keeps its decimals
        {10, 3, {"10.5", "", ""}, 33.15},   // a point is the decimal separator
        {10, 3, {"abc", "-", "+"}, 30},     // no number counts 0
        {10, 0, {"+50", "", ""}, 0},
        {2.5, 4, {"-100", "+20", ""}, 0},
    };
    for (const Case& c : cases) {
        double expected = c.price * c.quantity;
        // The expected value is rebuilt with PercentageValue, so the first check ties
        // MovementValue exactly to that parser and to the same order of steps.
        for (const QString& p : c.p) expected = expected + expected * PercentageValue(p) / 100;
        EXPECT_DOUBLE_EQ(warehouse::MovementValue(c.price, c.quantity, c.p), expected) << c.p[0].toStdString();
        // The second check pins the literal results. The tolerance is there because the cascade
        // cannot give 28.35 or 33.15 exactly as a double.
        EXPECT_NEAR(warehouse::MovementValue(c.price, c.quantity, c.p), c.value, 1e-9) << c.p[0].toStdString();
    }
}

// Only the "sc" and "ca" types preset a price, read from the article's list at the party's
// price-list number. Numbers 51 and -1 give nothing, and so do "rc", "rf" and "sg" for any list.
TEST(MovementEntry, PricePresetByTypeAndPriceList) {
    ArticleRecord a;
    // List 0 is set, so the ("sc", 0) case expects a preset of 0.0 rather than nothing.
    a.priceList[0] = 0;
    a.priceList[3] = 12.5;
    a.priceList[50] = 7;
    struct Case {
        const char* type;
        qint16 list;
        std::optional<double> price;
    } cases[] = {
        {"sc", 3, 12.5}, {"ca", 3, 12.5}, {"ca", 50, 7.0}, {"sc", 0, 0.0},
        {"rc", 3, std::nullopt}, {"rf", 3, std::nullopt}, {"sg", 3, std::nullopt},
        {"sc", 51, std::nullopt}, {"sc", -1, std::nullopt},
    };
    for (const Case& c : cases) {
        AccountRecord party;
        party.priceListNumber = c.list;
        // Comparing optionals checks whether a price is present as well as its value.
        EXPECT_EQ(warehouse::PresetPrice(a, party, typeOf(c.type)), c.price) << c.type << " " << c.list;
    }
}

// Customer types "sc", "sg" and "rc" preset the three discounts as text. A positive discount gets
// a "+", a negative one keeps its "-", and zero becomes "0". Types "ca" and "rf" get nothing.
TEST(MovementEntry, PartyDiscountsPresetForCustomerTypes) {
    AccountRecord customer;
    customer.accountKind = QStringLiteral("c");
    customer.discount1 = 10;
    customer.discount2 = -5;
    customer.discount3 = 0;
    customer.autoDiscountFlag = 1;
    for (const char* t : {"sc", "sg", "rc"}) {
        const auto p = warehouse::PresetPercentages(customer, typeOf(t));
        ASSERT_TRUE(p.has_value()) << t;
        EXPECT_EQ(*p, (std::array<QString, 3>{"+10", "-5", "0"})) << t;
    }
    for (const char* t : {"ca", "rf"}) EXPECT_FALSE(warehouse::PresetPercentages(customer, typeOf(t))) << t;
    // With the automatic-discount flag at 0, even a customer type presets nothing.
    customer.autoDiscountFlag = 0;
    EXPECT_FALSE(warehouse::PresetPercentages(customer, typeOf("sc")));
}

// The entry types come in the fixed order ca, sc, rc, rf, sg. Kind "f" goes with ca and rf, and
// the label and lookup name follow from the kind.
TEST(MovementEntry, TypesAndTheirParties) {
    const QStringList codes{"ca", "sc", "rc", "rf", "sg"};
    const QStringList kinds{"f", "c", "c", "f", "c"};
    for (int i = 0; i < 5; ++i) {
        const auto& t = EntryMovementTypes()[std::size_t(i)];
        EXPECT_EQ(t.code, codes[i]);
        EXPECT_EQ(t.partyKind, kinds[i]);
        EXPECT_EQ(t.partyLabel, kinds[i] == "f" ? QStringLiteral("Fornitore") : QStringLiteral("Cliente"));
        EXPECT_EQ(t.partyLookup, kinds[i] == "f" ? QStringLiteral("ricerca3") : QStringLiteral("ricerca2"));
        AccountRecord p;
        p.accountKind = kinds[i];
        EXPECT_TRUE(warehouse::PartyFitsType(p, t));
        // The party's kind must equal the type's kind exactly. "cc" is rejected even though it
        // starts with "c".
        p.accountKind = QStringLiteral("cc");
        EXPECT_FALSE(warehouse::PartyFitsType(p, t));
    }
}

TEST(MovementEntry, PartiesFoundByExactNameAndReadAgainByCode) {
    testsupport::TestData data(true);
    stockkit::StoreParties({{"00100", "Alfa Ricambi", "c", "MI"}, {"00101", "Alba Forniture", "f", "TO"}});
    warehouse::MovementParty p;
    EXPECT_EQ(warehouse::FindPartyByName(QStringLiteral("Alfa Ricambi"), p), vmx::Ok);
    EXPECT_EQ(p.code, QStringLiteral("00100"));
    EXPECT_EQ(p.account.province, QStringLiteral("MI"));
    // A lookup by name matches only the whole name, so "Alfa" finds nothing and p still holds the
    // earlier party.
    EXPECT_EQ(warehouse::FindPartyByName(QStringLiteral("Alfa"), p), vmx::NotFound);
    EXPECT_EQ(p.code, QStringLiteral("00100"));  // a failed read hands nothing on
    EXPECT_EQ(warehouse::ReadPartyAgain(QStringLiteral("00101"), p), vmx::Ok);
    EXPECT_EQ(p.account.accountName, QStringLiteral("Alba Forniture"));
    EXPECT_EQ(warehouse::ReadPartyAgain(QStringLiteral("00999"), p), vmx::NotFound);
    // An empty code is reported as NotFound, like an unknown one.
    EXPECT_EQ(warehouse::ReadPartyAgain(QString(), p), vmx::NotFound);
}

// The movement is built from the entry alone. Every field not set below must keep its default, and
// the category comes from the article.
TEST(MovementEntry, TheMovementIsFilledAfresh) {
    ArticleRecord a = stockkit::MakeArticle({"A1", "Dadi", "", "", {}, "MINUT"});
    warehouse::MovementParty party;
    party.code = QStringLiteral("00100");
    party.account.province = QStringLiteral("MI");
    const StockMovementRecord m =
        warehouse::EntryMovement(typeOf("sc"), QStringLiteral("20240315"), QStringLiteral("12"), a, 3, 28.35, party);
    StockMovementRecord expected;
    expected.movementType = QStringLiteral("sc");
    expected.movementDate = QStringLiteral("20240315");
    expected.documentNumber = QStringLiteral("12");
    expected.articleCode = QStringLiteral("A1");
    expected.quantity = 3;
    expected.value = 28.35;
    expected.partyCode = QStringLiteral("00100");
    expected.partyProvince = QStringLiteral("MI");
    expected.articleCategory = QStringLiteral("MINUT");
    int n = 0;
    std::vector<QString> got, want;
    // Each field is turned into text: a QString as it is, a number through QString::number. Both
    // records then become lists that compare in field order, and n counts the visited fields.
    const_cast<StockMovementRecord&>(m).fields([&](const auto& f) {
        if constexpr (std::is_same_v<std::decay_t<decltype(f)>, QString>) got.push_back(f);
        else got.push_back(QString::number(f));
        ++n;
    });
    expected.fields([&](const auto& f) {
        if constexpr (std::is_same_v<std::decay_t<decltype(f)>, QString>) want.push_back(f);
        else want.push_back(QString::number(f));
    });
    // Sixteen fields must be visited, so a field skipped by the visitor cannot pass unnoticed.
    EXPECT_EQ(n, 16);
    EXPECT_EQ(got, want);
}

}  // namespace
