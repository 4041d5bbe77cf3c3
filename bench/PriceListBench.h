#pragma once
// What the benchmarks that recompute a price list share: the raw side's
// update (the keys and the prices column read in code order, one list
// recomputed, the column written back where it changes, in one transaction)
// and one list's stored prices read back, through the library or by hand, so
// that a benchmark can check that both sides stored the rule's prices.

#include "warehouse/PriceLists.h"

#include "shared/Table.h"
#include "shared/archive/Records.h"
#include "shared/archive/Vmx.h"
#include "shared/records/ArticleRecord.h"

#include "BenchYear.h"
#include "RawSchema.h"
#include "RawSqlite.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

namespace pricebench {

using Prices = decltype(ArticleRecord::priceList);

// An article's prices column, as the library stores it.
inline Prices readPrices(sqlite3_stmt* s, int column) {
    return rawschema::columnArray<double, std::tuple_size_v<Prices>>(s, column);
}

// The update by hand, on `db` (rawsql::open("ma")): list `list` of the
// current year's `articles` articles recomputed by `change`.
inline void rawUpdate(sqlite3* db, int list, const warehouse::ListPriceChange& change, int articles) {
    sqlite3_stmt* read = rawsql::prepare(db, "SELECT _pk, priceList FROM " + rawsql::table("ma") + " ORDER BY _pk");
    sqlite3_stmt* write = rawsql::prepare(db, "UPDATE " + rawsql::table("ma") + " SET priceList=?2 WHERE _pk=?1");
    // The keys and prices first: a cursor left open across a commit would
    // keep the database read-locked.
    std::vector<std::pair<QString, Prices>> rows;
    rows.reserve(std::size_t(articles));
    rawsql::exec(db, "BEGIN IMMEDIATE");
    while (sqlite3_step(read) == SQLITE_ROW) rows.emplace_back(rawschema::columnText(read, 0), readPrices(read, 1));
    sqlite3_finalize(read);
    for (auto& [key, prices] : rows) {
        const double old = prices[std::size_t(list)];
        prices[std::size_t(list)] = change.apply(old);
        if (prices[std::size_t(list)] == old) continue;
        const QByteArray json = vmx::codec::toJson(prices);
        rawschema::bindText(write, 1, key);
        sqlite3_bind_text(write, 2, json.constData(), int(json.size()), SQLITE_TRANSIENT);
        rawsql::step(db, write);
    }
    rawsql::exec(db, "COMMIT");
    sqlite3_finalize(write);
}

// List `list` of every article of the current year, in code order, read
// through the library.
inline std::vector<double> storedList(int list) {
    std::vector<double> out;
    Table<ArticleRecord> ma("ma");
    if (ma.open()) benchyear::fatal("ma cannot be opened");
    ArticleRecord a;
    const vmx::FieldSet<ArticleRecord> prices(&ArticleRecord::priceList);
    for (qint16 st = ma.first(a, prices); st == vmx::Ok; st = ma.next(a, prices))
        out.push_back(a.priceList[std::size_t(list)]);
    return out;
}

// The same read by hand on `db`: the keys and the prices column in code
// order, as rawUpdate reads them.
inline std::vector<double> rawStoredList(sqlite3* db, int list) {
    std::vector<double> out;
    sqlite3_stmt* s = rawsql::prepare(db, "SELECT _pk, priceList FROM " + rawsql::table("ma") + " ORDER BY _pk");
    while (sqlite3_step(s) == SQLITE_ROW) out.push_back(readPrices(s, 1)[std::size_t(list)]);
    sqlite3_finalize(s);
    return out;
}

}  // namespace pricebench
