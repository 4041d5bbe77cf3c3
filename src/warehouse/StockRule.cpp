/*
 * Maps each movement type to the pair of article fields it moves, then applies, reverses or
 * replays a movement against those fields. Apply and Reverse accept only the five posting types
 * and end by recomputing stock and available. Replay also accepts the rebuild-only types and
 * leaves the recomputation to its caller, after ClearStockProgressives has reset the article. A
 * type with no match yields an empty Target, so it changes nothing.
 */
#include "warehouse/StockRule.h"

namespace warehouse {

namespace {

// The quantity and value fields a movement type moves, and the sign it
// moves them with in the rebuild's replay.
struct Target {
    double* quantity = nullptr;
    double* value = nullptr;
    double sign = 1;
};

// rebuildTypes is true only when called from ReplayStockMovement, so "cp", "tc" and "ts" never
// reach the loads through Apply or Reverse. In replay, a "ts" movement of quantity 5 lowers
// loadedQuantity by 5.
Target TargetOf(const QString& type, ArticleRecord& a, bool rebuildTypes) {
    if (type == QLatin1String(kLoad)) return {&a.loadedQuantity, &a.loadedValue};
    if (type == QLatin1String(kSale) || type == QLatin1String(kGenericUnload))
        return {&a.unloadedQuantity, &a.unloadedValue};
    if (type == QLatin1String(kCustomerReturn)) return {&a.customerReturnQuantity, &a.customerReturnValue};
    if (type == QLatin1String(kSupplierReturn)) return {&a.supplierReturnQuantity, &a.supplierReturnValue};
    if (rebuildTypes) {
        if (type == QLatin1String("cp") || type == QLatin1String("tc")) return {&a.loadedQuantity, &a.loadedValue};
        if (type == QLatin1String("ts")) return {&a.loadedQuantity, &a.loadedValue, -1};
    }
    return {};
}

}  // namespace

// A plain text comparison that must be strictly greater, so a movement dated the same day as the
// stored date leaves that date as it is.
bool IsLaterDate(const QString& date, const QString& than) { return QString::compare(date, than) > 0; }

void RecomputeStockQuantities(ArticleRecord& a) {
    a.stockQuantity = a.initialQuantity + a.loadedQuantity + a.customerReturnQuantity - a.unloadedQuantity -
                      a.supplierReturnQuantity;
    a.availableQuantity = a.stockQuantity - a.committedQuantity + a.orderedQuantity;
}

void ApplyStockMovement(const StockMovementRecord& m, ArticleRecord& a) {
    const Target t = TargetOf(m.movementType, a, false);
    if (t.quantity) {
        *t.quantity += m.quantity;
        *t.value += m.value;
    }
    if (m.movementType == QLatin1String(kLoad)) {
        // A load of quantity 4 and value 10 sets the price to 2.5. A zero or negative quantity
        // leaves the price unchanged and never divides by zero.
        if (m.quantity > 0) a.lastPurchasePrice = m.value / m.quantity;
        if (IsLaterDate(m.movementDate, a.lastLoadDate)) a.lastLoadDate = m.movementDate;
    } else if (m.movementType == QLatin1String(kSale)) {
        if (IsLaterDate(m.movementDate, a.lastSaleDate)) a.lastSaleDate = m.movementDate;
    }
    RecomputeStockQuantities(a);
}

void ReverseStockMovement(const StockMovementRecord& m, ArticleRecord& a) {
    const Target t = TargetOf(m.movementType, a, false);
    if (t.quantity) {
        *t.quantity -= m.quantity;
        *t.value -= m.value;
    }
    RecomputeStockQuantities(a);
}

void ReplayStockMovement(const StockMovementRecord& m, ArticleRecord& a) {
    const Target t = TargetOf(m.movementType, a, true);
    if (!t.quantity) return;
    if (t.sign > 0) {
        *t.quantity += m.quantity;
        *t.value += m.value;
    } else {
        *t.quantity -= m.quantity;
        *t.value -= m.value;
    }
}

void ClearStockProgressives(ArticleRecord& a) {
    a.loadedQuantity = a.loadedValue = 0;
    a.unloadedQuantity = a.unloadedValue = 0;
    a.customerReturnQuantity = a.customerReturnValue = 0;
    a.supplierReturnQuantity = a.supplierReturnValue = 0;
    a.committedQuantity = a.orderedQuantity = 0;
    a.stockQuantity = a.initialQuantity;
    a.availableQuantity = a.stockQuantity - a.committedQuantity + a.orderedQuantity;
}

}  // namespace warehouse
