// The stock rule alone: what each movement type does to its article, applied
// and taken back, with committed and ordered quantities set.

#include "warehouse/StockRule.h"

#include <gtest/gtest.h>

using namespace warehouse;

namespace {

// Tests the stock rule on in-memory records, with no archive: ApplyStockMovement and
// ReverseStockMovement for postings and cancellations, ReplayStockMovement for the rebuild,
// ClearStockProgressives, RecomputeStockQuantities and IsLaterDate. Move builds a movement with
// only type, date, quantity and value set. Stocked gives an article with every progressive set and
// stock recomputed, and ExpectInvariants checks stock and available against their formulas after
// each change. Apply followed by Reverse gives back the progressives but not the dates and price
// Apply set. Replay counts more types and sets no dates or price.
StockMovementRecord Move(const char* type, const char* date, double q, double v) {
    StockMovementRecord m;
    m.movementType = QLatin1String(type);
    m.movementDate = QLatin1String(date);
    m.quantity = q;
    m.value = v;
    return m;
}

// An article with every progressive set, committed and ordered included.
ArticleRecord Stocked() {
    ArticleRecord a;
    a.initialQuantity = 10;
    a.loadedQuantity = 20;
    a.loadedValue = 200;
    a.unloadedQuantity = 5;
    a.unloadedValue = 75;
    a.customerReturnQuantity = 2;
    a.customerReturnValue = 30;
    a.supplierReturnQuantity = 1;
    a.supplierReturnValue = 10;
    a.committedQuantity = 4;
    a.orderedQuantity = 7;
    a.lastPurchasePrice = 9.5;
    a.lastLoadDate = QStringLiteral("20240310");
    a.lastSaleDate = QStringLiteral("20240312");
    // Recomputed so stock 26 and available 29 agree with the fields before any movement.
    RecomputeStockQuantities(a);
    return a;
}

// Stock is initial plus loads and customer returns minus unloads and supplier returns; available
// is stock minus committed plus ordered.
void ExpectInvariants(const ArticleRecord& a) {
    EXPECT_DOUBLE_EQ(a.stockQuantity, a.initialQuantity + a.loadedQuantity + a.customerReturnQuantity -
                                          a.unloadedQuantity - a.supplierReturnQuantity);
    EXPECT_DOUBLE_EQ(a.availableQuantity, a.stockQuantity - a.committedQuantity + a.orderedQuantity);
}

// Expected change of each progressive field for one movement of quantity 3 and value 45.
struct TypeCase {
    const char* type;
    double loadedQ, loadedV, unloadedQ, unloadedV, crQ, crV, srQ, srV;  // deltas for q = 3, v = 45
};

// Each type is applied to a copy of Stocked and then reversed. "xx" and "cp" move nothing.
// Committed, ordered and initial never change, and the reversal restores every quantity and the
// derived stock and available.
TEST(StockRule, EachTypeMovesItsFieldsAndTheReversalTakesThemBack) {
    const TypeCase cases[] = {
        {"ca", 3, 45, 0, 0, 0, 0, 0, 0}, {"sc", 0, 0, 3, 45, 0, 0, 0, 0}, {"sg", 0, 0, 3, 45, 0, 0, 0, 0},
        {"rc", 0, 0, 0, 0, 3, 45, 0, 0}, {"rf", 0, 0, 0, 0, 0, 0, 3, 45}, {"xx", 0, 0, 0, 0, 0, 0, 0, 0},
        {"cp", 0, 0, 0, 0, 0, 0, 0, 0},  // only the rebuild counts "cp"
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.type);
        // A fresh article for each case, so no type's result carries into the next.
        const ArticleRecord before = Stocked();
        ArticleRecord a = before;
        const StockMovementRecord m = Move(c.type, "20240301", 3, 45);
        ApplyStockMovement(m, a);
        EXPECT_DOUBLE_EQ(a.loadedQuantity - before.loadedQuantity, c.loadedQ);
        EXPECT_DOUBLE_EQ(a.loadedValue - before.loadedValue, c.loadedV);
        EXPECT_DOUBLE_EQ(a.unloadedQuantity - before.unloadedQuantity, c.unloadedQ);
        EXPECT_DOUBLE_EQ(a.unloadedValue - before.unloadedValue, c.unloadedV);
        EXPECT_DOUBLE_EQ(a.customerReturnQuantity - before.customerReturnQuantity, c.crQ);
        EXPECT_DOUBLE_EQ(a.customerReturnValue - before.customerReturnValue, c.crV);
        EXPECT_DOUBLE_EQ(a.supplierReturnQuantity - before.supplierReturnQuantity, c.srQ);
        EXPECT_DOUBLE_EQ(a.supplierReturnValue - before.supplierReturnValue, c.srV);
        EXPECT_EQ(a.committedQuantity, 4);
        EXPECT_EQ(a.orderedQuantity, 7);
        EXPECT_EQ(a.initialQuantity, 10);
        ExpectInvariants(a);

        ReverseStockMovement(m, a);
        EXPECT_DOUBLE_EQ(a.loadedQuantity, before.loadedQuantity);
        EXPECT_DOUBLE_EQ(a.loadedValue, before.loadedValue);
        EXPECT_DOUBLE_EQ(a.unloadedQuantity, before.unloadedQuantity);
        EXPECT_DOUBLE_EQ(a.unloadedValue, before.unloadedValue);
        EXPECT_DOUBLE_EQ(a.customerReturnQuantity, before.customerReturnQuantity);
        EXPECT_DOUBLE_EQ(a.supplierReturnQuantity, before.supplierReturnQuantity);
        EXPECT_DOUBLE_EQ(a.stockQuantity, before.stockQuantity);
        EXPECT_DOUBLE_EQ(a.availableQuantity, before.availableQuantity);
        ExpectInvariants(a);
    }
}

// A sale of 30 from 26 gives stock -4 and available -4 - 4 + 7 = -1: nothing holds either at zero.
TEST(StockRule, StockAndAvailableFollowTheInvariants) {
    ArticleRecord a = Stocked();
    // 10 + 20 + 2 − 5 − 1 = 26; 26 − 4 + 7 = 29
    EXPECT_DOUBLE_EQ(a.stockQuantity, 26);
    EXPECT_DOUBLE_EQ(a.availableQuantity, 29);
    ApplyStockMovement(Move("sc", "20240401", 30, 300), a);
    EXPECT_DOUBLE_EQ(a.stockQuantity, -4);
    EXPECT_DOUBLE_EQ(a.availableQuantity, -1);
}

// One movement applied to Stocked, and the dates and price expected after it.
struct DateCase {
    const char* name;
    const char* type;
    const char* date;
    double q, v;
    const char* lastLoad;   // before: "20240310"
    const char* lastSale;   // before: "20240312"
    double lastPrice;       // before: 9.5
};

// Only "ca" with a positive quantity sets the price, as value over quantity (10 / 4 = 2.5),
// whatever its date. Its date replaces the last load date only when later. "sc" moves the sale
// date forward the same way, while "sg" and the returns set nothing.
TEST(StockRule, LastDatesAndPurchasePriceByType) {
    const DateCase cases[] = {
        {"load later sets date and price", "ca", "20240320", 4, 10, "20240320", "20240312", 2.5},
        {"load earlier keeps date, sets price", "ca", "20240101", 4, 10, "20240310", "20240312", 2.5},
        {"load of zero quantity keeps price", "ca", "20240320", 0, 50, "20240320", "20240312", 9.5},
        {"load of negative quantity keeps price", "ca", "20240320", -2, -20, "20240320", "20240312", 9.5},
        {"sale later sets sale date", "sc", "20240401", 1, 5, "20240310", "20240401", 9.5},
        {"sale earlier keeps sale date", "sc", "20240102", 1, 5, "20240310", "20240312", 9.5},
        {"generic unload never sets sale date", "sg", "20241231", 1, 5, "20240310", "20240312", 9.5},
        {"customer return sets nothing", "rc", "20241231", 1, 5, "20240310", "20240312", 9.5},
        {"supplier return sets nothing", "rf", "20241231", 1, 5, "20240310", "20240312", 9.5},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.name);
        ArticleRecord a = Stocked();
        ApplyStockMovement(Move(c.type, c.date, c.q, c.v), a);
        EXPECT_EQ(a.lastLoadDate, QLatin1String(c.lastLoad));
        EXPECT_EQ(a.lastSaleDate, QLatin1String(c.lastSale));
        EXPECT_DOUBLE_EQ(a.lastPurchasePrice, c.lastPrice);
        // The reversal leaves dates and price as the posting set them.
        ReverseStockMovement(Move(c.type, c.date, c.q, c.v), a);
        EXPECT_EQ(a.lastLoadDate, QLatin1String(c.lastLoad));
        EXPECT_EQ(a.lastSaleDate, QLatin1String(c.lastSale));
        EXPECT_DOUBLE_EQ(a.lastPurchasePrice, c.lastPrice);
    }
}

// On an empty article the first load and first sale set their dates, empty counting as earliest.
// The second load sets price 10 / 3 unrounded. Reversing it restores quantity 10 and value 25 but
// keeps that price and its date.
TEST(StockRule, FirstLoadAndFirstSaleSetTheirDates) {
    ArticleRecord a;
    ApplyStockMovement(Move("ca", "20240105", 10, 25), a);
    ApplyStockMovement(Move("sc", "20240106", 1, 4), a);
    EXPECT_EQ(a.lastLoadDate, QStringLiteral("20240105"));
    EXPECT_EQ(a.lastSaleDate, QStringLiteral("20240106"));
    EXPECT_DOUBLE_EQ(a.lastPurchasePrice, 2.5) << "the unit value, unrounded";
    ApplyStockMovement(Move("ca", "20240107", 3, 10), a);
    EXPECT_DOUBLE_EQ(a.lastPurchasePrice, 10.0 / 3);
    ReverseStockMovement(Move("ca", "20240107", 3, 10), a);
    EXPECT_DOUBLE_EQ(a.loadedQuantity, 10);
    EXPECT_DOUBLE_EQ(a.loadedValue, 25);
    EXPECT_DOUBLE_EQ(a.lastPurchasePrice, 10.0 / 3);
    EXPECT_EQ(a.lastLoadDate, QStringLiteral("20240107"));
}

// The comparison is on the texts: an empty date is earlier than any other, and equal dates are not
// later.
TEST(StockRule, LaterDateComparesTextsAndEmptyIsEarliest) {
    EXPECT_TRUE(IsLaterDate(QStringLiteral("20240101"), QString()));
    EXPECT_FALSE(IsLaterDate(QString(), QStringLiteral("20240101")));
    EXPECT_FALSE(IsLaterDate(QStringLiteral("20240101"), QStringLiteral("20240101")));
    EXPECT_TRUE(IsLaterDate(QStringLiteral("20240102"), QStringLiteral("20240101")));
}

// Replay counts "cp" and "tc" as loads, "cp" unlike Apply, and "ts" as a negative load; "zz" and
// an empty type count nothing. A date later than both last dates still changes neither, and the
// price stays.
TEST(StockRule, TheReplayCountsTheRebuildTypesAndNoDates) {
    struct Case {
        const char* type;
        double loadedQ, loadedV, unloadedQ, crQ, srQ;
    } cases[] = {{"ca", 3, 30, 0, 0, 0}, {"cp", 3, 30, 0, 0, 0}, {"tc", 3, 30, 0, 0, 0}, {"ts", -3, -30, 0, 0, 0},
                 {"sc", 0, 0, 3, 0, 0},  {"sg", 0, 0, 3, 0, 0},  {"rc", 0, 0, 0, 3, 0},  {"rf", 0, 0, 0, 0, 3},
                 {"zz", 0, 0, 0, 0, 0},  {"", 0, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const ArticleRecord before = Stocked();
        ArticleRecord a = before;
        ReplayStockMovement(Move(c.type, "20241231", 3, 30), a);
        EXPECT_DOUBLE_EQ(a.loadedQuantity - before.loadedQuantity, c.loadedQ);
        EXPECT_DOUBLE_EQ(a.loadedValue - before.loadedValue, c.loadedV);
        EXPECT_DOUBLE_EQ(a.unloadedQuantity - before.unloadedQuantity, c.unloadedQ);
        EXPECT_DOUBLE_EQ(a.customerReturnQuantity - before.customerReturnQuantity, c.crQ);
        EXPECT_DOUBLE_EQ(a.supplierReturnQuantity - before.supplierReturnQuantity, c.srQ);
        EXPECT_EQ(a.lastLoadDate, before.lastLoadDate);
        EXPECT_EQ(a.lastSaleDate, before.lastSaleDate);
        EXPECT_EQ(a.lastPurchasePrice, before.lastPurchasePrice);
    }
}

// Clearing zeroes every progressive, committed and ordered included. It keeps the initial 10 as
// stock and available and leaves price and dates as they were.
TEST(StockRule, ClearingLeavesTheInitialQuantityAsStockAndAvailable) {
    ArticleRecord a = Stocked();
    ClearStockProgressives(a);
    EXPECT_EQ(a.loadedQuantity + a.loadedValue + a.unloadedQuantity + a.unloadedValue + a.customerReturnQuantity +
                  a.customerReturnValue + a.supplierReturnQuantity + a.supplierReturnValue + a.committedQuantity +
                  a.orderedQuantity,
              0);
    EXPECT_EQ(a.stockQuantity, 10);
    EXPECT_EQ(a.availableQuantity, 10);
    EXPECT_EQ(a.lastPurchasePrice, 9.5);
    EXPECT_EQ(a.lastLoadDate, QStringLiteral("20240310"));
}

}  // namespace
