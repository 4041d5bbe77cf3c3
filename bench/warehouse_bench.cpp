// The warehouse's two writers of stock timed against hand-written SQLite on
// the same tables:
//   - the rebuild of the progressive quantities over 20,000 articles, 100,000
//     stock movements and 2,000 open orders (and 500 closed ones), against raw
//     SQLite reading the same rows in the same order, summing the same doubles
//     and updating every article in one transaction;
//   - 1,000 movements posted one by one through PostStockMovement (number
//     drawn, movement added, article locked, read, changed, replaced, one
//     operation each), against raw SQLite doing the counter update, the insert
//     and the article update in one transaction per movement;
//   - the article list's rows over 50,000 articles (30,000 more added after
//     the two above), read along the description's index and formatted,
//     against its bound of one second.
// Both sides check their answers before they are timed: the raw rebuild's
// sums equal what the library stored, double for double, and every posting
// reaches its article.  The disk syncs of each side are counted: the rebuild
// pays one commit, each posting one.  The movements are laid out as a shop
// makes them: the days in order, each day's rows over articles and parties
// scattered.  The raw side has the library's page cache (16 MB), journal
// mode and syncs.  A plain timed main: pairs run in turn, the first side
// alternating, each ratio the median of the pairs' own ratios.
// TAVRO_BENCH_DIR chooses the folder the temporary data goes under.

#include "warehouse/ArticleList.h"
#include "warehouse/Rebuild.h"
#include "warehouse/StockPosting.h"

#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"
#include "shared/records/CounterRecord.h"

#include "BenchYear.h"
#include "MedianTiming.h"
#include "RawSchema.h"
#include "RawSqlite.h"
#include "SyncCount.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace rawsql;
using benchtiming::Clock;
using benchtiming::since;
using benchyear::articleCode;
using benchyear::eight;
constexpr int kArticles = 20000, kMovements = 100000, kOpenOrders = 2000, kClosedOrders = 500, kRowsPerOrder = 5;
constexpr int kPostings = 1000;
constexpr int kListArticles = 50000;
constexpr int kRebuildRounds = 5, kPostingRounds = 3;

const char* const kTypes[] = {"ca", "ca", "sc", "sc", "sg", "rc", "rf", "cp", "tc", "ts", "zz"};

void fill() {
    {
        Table<CounterRecord> pr("pr");
        if (pr.open()) fatal("pr cannot be opened");
        CounterRecord c;
        c.counterValue = kMovements;
        pr.put(QStringLiteral("mm"), c);
    }
    benchyear::addArticles(0, kArticles, [](ArticleRecord& a, int i) {
        a.description = QStringLiteral("Articolo di prova numero %1").arg(i);
        a.category = QStringLiteral("CAT%1").arg(i % 20);
        a.initialQuantity = i % 50;
        a.initialValue = (i % 50) * 1.7;
        for (int p = 1; p <= 50; ++p) a.priceList[std::size_t(p)] = 1 + i % 100 + p / 10.0;
    });
    {
        Table<StockMovementRecord> mm("mm");
        if (mm.open()) fatal("mm cannot be opened");
        vmx::Operation op;
        for (int i = 1; i <= kMovements; ++i) {
            StockMovementRecord m;
            m.movementType = QLatin1String(kTypes[i % 11]);
            // Day after day through the year, each day's rows over articles
            // and parties scattered.
            m.movementDate = benchyear::shopDay(i - 1, kMovements).toString(QStringLiteral("yyyyMMdd"));
            m.articleCode = articleCode(benchyear::scattered(i, kArticles));
            m.quantity = (i % 13) + 0.5;
            m.value = m.quantity * (1 + i % 17) * 0.37;
            m.partyCode = QStringLiteral("%1").arg(benchyear::scattered(i, 900), 5, 10, QLatin1Char('0'));
            if (mm.put(eight(i), m, vmx::Add)) fatal("a movement cannot be added");
        }
        op.commit();
    }
    {
        Table<DocumentRecord> xx("xx");
        if (xx.open()) fatal("xx cannot be opened");
        vmx::Operation op;
        for (int i = 1; i <= kOpenOrders + kClosedOrders; ++i) {
            DocumentRecord d;
            const bool supplier = i % 2 == 0;
            d.slotNumber[supplier ? 10 : 2] = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            if (i > kOpenOrders) d.slotNumber[supplier ? 11 : 6] = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            for (int r = 1; r <= kRowsPerOrder; ++r) {
                d.rowCode[std::size_t(r)] = r == 3 ? QStringLiteral("*") : articleCode((i * 31 + r * 977) % kArticles);
                d.rowQuantity[std::size_t(r)] = r + i % 7 + 0.1;
            }
            if (xx.put(eight(i), d, vmx::Add)) fatal("a document cannot be added");
        }
        op.commit();
    }
}

// ---------------------------------------------------------------- raw SQLite

// The year's archives all sit in the articles' database.
sqlite3* openRaw() {
    rawsql::commitLibrary();
    return rawsql::open("ma", {"mm", "xx", "pr"});
}

struct Sums {
    double initial = 0, lq = 0, lv = 0, uq = 0, uv = 0, cq = 0, cv = 0, sq = 0, sv = 0, committed = 0, ordered = 0;
    double stock() const { return initial + lq + cq - uq - sq; }
    double available() const { return stock() - committed + ordered; }
};

// The rebuild by hand: the three reads in key order, the sums in memory,
// one UPDATE per article, one transaction.  Answers the sums it stored.
std::vector<std::pair<QString, Sums>> rawRebuild(sqlite3* db, bool store = true) {
    exec(db, "BEGIN IMMEDIATE");
    std::vector<std::pair<QString, Sums>> out;
    QHash<QString, int> at;
    {
        sqlite3_stmt* s = prepare(db, "SELECT _pk, initialQuantity FROM " + table("ma") + " ORDER BY _pk");
        while (sqlite3_step(s) == SQLITE_ROW) {
            Sums z;
            z.initial = sqlite3_column_double(s, 1);
            at.insert(rawschema::columnText(s, 0), int(out.size()));
            out.emplace_back(rawschema::columnText(s, 0), z);
        }
        sqlite3_finalize(s);
    }
    {
        sqlite3_stmt* s =
            prepare(db, "SELECT movementType, articleCode, quantity, value FROM " + table("mm") + " ORDER BY _pk");
        while (sqlite3_step(s) == SQLITE_ROW) {
            const auto it = at.constFind(rawschema::columnText(s, 1));
            if (it == at.constEnd()) continue;
            Sums& z = out[std::size_t(*it)].second;
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            const double q = sqlite3_column_double(s, 2), v = sqlite3_column_double(s, 3);
            const std::string type = t ? t : "";
            if (type == "ca" || type == "cp" || type == "tc") z.lq += q, z.lv += v;
            else if (type == "ts") z.lq -= q, z.lv -= v;
            else if (type == "sc" || type == "sg") z.uq += q, z.uv += v;
            else if (type == "rc") z.cq += q, z.cv += v;
            else if (type == "rf") z.sq += q, z.sv += v;
        }
        sqlite3_finalize(s);
    }
    {
        sqlite3_stmt* s = prepare(db, "SELECT slotNumber2, slotNumber4, slotNumber6, slotNumber10, slotNumber11, "
                                      "rowCode, rowQuantity FROM " + table("xx") + " ORDER BY _pk");
        while (sqlite3_step(s) == SQLITE_ROW) {
            auto empty = [&](int c) { return sqlite3_column_bytes(s, c) == 0; };
            const bool committed = !empty(0) && empty(1) && empty(2);
            const bool ordered = !empty(3) && empty(4);
            if (!committed && !ordered) continue;
            const QJsonArray codes = QJsonDocument::fromJson(QByteArray(
                reinterpret_cast<const char*>(sqlite3_column_text(s, 5)), sqlite3_column_bytes(s, 5))).array();
            const QJsonArray qs = QJsonDocument::fromJson(QByteArray(
                reinterpret_cast<const char*>(sqlite3_column_text(s, 6)), sqlite3_column_bytes(s, 6))).array();
            for (int pass = 0; pass < 2; ++pass) {
                if (pass == 0 ? !committed : !ordered) continue;
                for (int r = 1; r <= 100 && r < codes.size(); ++r) {
                    const QString c = codes[r].toString();
                    if (c.isEmpty() || c == QLatin1String("*") || c == QLatin1String("**")) continue;
                    const auto it = at.constFind(c);
                    if (it == at.constEnd()) continue;
                    (pass == 0 ? out[std::size_t(*it)].second.committed : out[std::size_t(*it)].second.ordered) +=
                        qs[r].toDouble();
                }
            }
        }
        sqlite3_finalize(s);
    }
    if (!store) {
        exec(db, "COMMIT");
        return out;
    }
    sqlite3_stmt* u = prepare(db, "UPDATE " + table("ma") +
                                      " SET loadedQuantity=?2, loadedValue=?3, unloadedQuantity=?4, unloadedValue=?5, "
                                      "customerReturnQuantity=?6, customerReturnValue=?7, supplierReturnQuantity=?8, "
                                      "supplierReturnValue=?9, committedQuantity=?10, orderedQuantity=?11, "
                                      "stockQuantity=?12, availableQuantity=?13 WHERE _pk=?1");
    int changed = 0;
    for (const auto& [key, z] : out) {
        rawschema::bindText(u, 1, key);
        const double v[] = {z.lq, z.lv, z.uq, z.uv, z.cq, z.cv, z.sq, z.sv, z.committed, z.ordered, z.stock(), z.available()};
        for (int i = 0; i < 12; ++i) sqlite3_bind_double(u, i + 2, v[i]);
        rawsql::step(db, u);
        changed += sqlite3_changes(db);
    }
    sqlite3_finalize(u);
    if (changed != kArticles) fatal("the raw rebuild did not update every article");
    exec(db, "COMMIT");
    return out;
}

// The raw sums alone, nothing stored.
std::vector<std::pair<QString, Sums>> rawSums() {
    sqlite3* db = openRaw();
    auto out = rawRebuild(db, false);
    sqlite3_close(db);
    return out;
}

// Spoils every article's totals (not timed), so that each rebuild really
// writes: SQLite leaves a page alone when a row is rewritten as it was.
void spoil(int round) {
    sqlite3* db = openRaw();
    const std::string sql = "UPDATE " + table("ma") + " SET loadedQuantity = -" + std::to_string(round + 1) +
                            ", stockQuantity = -1, committedQuantity = -1";
    exec(db, sql.c_str());
    sqlite3_close(db);
}

// What the library stored, in the raw side's shape.
bool sameAsStored(const std::vector<std::pair<QString, Sums>>& raw) {
    const auto stored = [] {
        std::vector<ArticleRecord> v;
        Table<ArticleRecord> ma("ma");
        ma.open();
        ArticleRecord a;
        for (qint16 st = ma.first(a); st == vmx::Ok; st = ma.next(a)) v.push_back(a);
        return v;
    }();
    if (stored.size() != raw.size()) return false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const Sums& z = raw[i].second;
        const ArticleRecord& a = stored[i];
        if (a.articleCode != raw[i].first || a.loadedQuantity != z.lq || a.loadedValue != z.lv ||
            a.unloadedQuantity != z.uq || a.unloadedValue != z.uv || a.customerReturnQuantity != z.cq ||
            a.customerReturnValue != z.cv || a.supplierReturnQuantity != z.sq || a.supplierReturnValue != z.sv ||
            a.committedQuantity != z.committed || a.orderedQuantity != z.ordered || a.stockQuantity != z.stock() ||
            a.availableQuantity != z.available())
            return false;
    }
    return true;
}

StockMovementRecord posting(int i) {
    StockMovementRecord m;
    m.movementType = QLatin1String(i % 2 ? "sc" : "ca");
    m.movementDate = QStringLiteral("20241115");
    m.documentNumber = QString::number(i);
    m.articleCode = articleCode((i * 37) % kArticles);
    m.quantity = 1 + i % 5;
    m.value = m.quantity * 2.25;
    m.partyCode = QStringLiteral("00012");
    return m;
}

void libraryPostings(int round) {
    for (int i = 0; i < kPostings; ++i) {
        QString key;
        if (warehouse::PostStockMovement(G.pr.handle, posting(round * kPostings + i), {1170, 1171, 0, 0}, key))
            fatal("a posting failed");
    }
}

// One movement by hand: the counter, the movement, the article, one
// transaction.
void rawPostings(sqlite3* db, int round) {
    vmx::Layout layout;
    layout.parse(QString::fromLatin1(StockMovementRecord::layoutText));
    const QStringList columns = vmx::columnsOf<StockMovementRecord>();
    sqlite3_stmt* readCounter = prepare(db, "SELECT counterValue FROM " + table("pr") + " WHERE _pk='mm'");
    sqlite3_stmt* storeCounter = prepare(db, "UPDATE " + table("pr") + " SET counterValue=?1 WHERE _pk='mm'");
    sqlite3_stmt* insert = prepare(db, rawschema::insertSql(table("mm"), layout, columns));
    sqlite3_stmt* readArticle =
        prepare(db, "SELECT initialQuantity, loadedQuantity, loadedValue, unloadedQuantity, unloadedValue, "
                    "customerReturnQuantity, supplierReturnQuantity, committedQuantity, orderedQuantity, lastLoadDate, "
                    "lastSaleDate, lastPurchasePrice FROM " + table("ma") + " WHERE _pk=?1");
    sqlite3_stmt* storeArticle =
        prepare(db, "UPDATE " + table("ma") + " SET loadedQuantity=?2, loadedValue=?3, unloadedQuantity=?4, "
                    "unloadedValue=?5, stockQuantity=?6, availableQuantity=?7, lastPurchasePrice=?8, "
                    "lastLoadDate=?9, lastSaleDate=?10 WHERE _pk=?1");
    for (int i = 0; i < kPostings; ++i) {
        const StockMovementRecord m = posting(round * kPostings + i);
        exec(db, "BEGIN IMMEDIATE");
        if (sqlite3_step(readCounter) != SQLITE_ROW) fatal("no counter");
        const int n = sqlite3_column_int(readCounter, 0) + 1;
        sqlite3_reset(readCounter);
        sqlite3_bind_int(storeCounter, 1, n);
        rawsql::step(db, storeCounter);
        rawschema::bindRecord(insert, layout, eight(n), m);
        rawsql::step(db, insert);
        rawschema::bindText(readArticle, 1, m.articleCode);
        if (sqlite3_step(readArticle) != SQLITE_ROW) fatal("no article");
        double f[9];
        for (int c = 0; c < 9; ++c) f[c] = sqlite3_column_double(readArticle, c);
        QString lastLoad = rawschema::columnText(readArticle, 9), lastSale = rawschema::columnText(readArticle, 10);
        double price = sqlite3_column_double(readArticle, 11);
        sqlite3_reset(readArticle);
        if (m.movementType == QLatin1String("ca")) {
            f[1] += m.quantity, f[2] += m.value;
            if (m.quantity > 0) price = m.value / m.quantity;
            if (m.movementDate > lastLoad) lastLoad = m.movementDate;
        } else {
            f[3] += m.quantity, f[4] += m.value;
            if (m.movementDate > lastSale) lastSale = m.movementDate;
        }
        const double stock = f[0] + f[1] + f[5] - f[3] - f[6];
        rawschema::bindText(storeArticle, 1, m.articleCode);
        sqlite3_bind_double(storeArticle, 2, f[1]);
        sqlite3_bind_double(storeArticle, 3, f[2]);
        sqlite3_bind_double(storeArticle, 4, f[3]);
        sqlite3_bind_double(storeArticle, 5, f[4]);
        sqlite3_bind_double(storeArticle, 6, stock);
        sqlite3_bind_double(storeArticle, 7, stock - f[7] + f[8]);
        sqlite3_bind_double(storeArticle, 8, price);
        rawschema::bindText(storeArticle, 9, lastLoad);
        rawschema::bindText(storeArticle, 10, lastSale);
        rawsql::step(db, storeArticle);
        exec(db, "COMMIT");
    }
    for (sqlite3_stmt* s : {readCounter, storeCounter, insert, readArticle, storeArticle}) sqlite3_finalize(s);
}

int movementCount() {
    Table<StockMovementRecord> mm("mm");
    mm.open();
    int n = 0;
    StockMovementRecord m;
    const vmx::FieldSet<StockMovementRecord> none(&StockMovementRecord::movementType);
    for (qint16 st = mm.first(m, none); st == vmx::Ok; st = mm.next(m, none)) ++n;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(benchyear::folderTemplate("warehouse_bench"));
    benchyear::makeYear(dir, {"pr", "ma", "mm", "xx"});
    benchyear::printDataFolder(dir.path());
    auto t0 = Clock::now();
    fill();
    std::printf("built %d articles, %d movements, %d open and %d closed orders in %.1f s\n", kArticles, kMovements,
                kOpenOrders, kClosedOrders, since(t0));
    OpenCountersArchive();
    if (G.IsamStatus) fatal("the counters cannot be opened");

    // The rebuild, in pairs.  Before each side (untimed) every article's
    // totals are spoilt and the raw side's connection is opened afresh; after
    // it (untimed) what it stored is checked.
    long libSyncs = 0, rawSyncs = 0;
    bool agree = true;
    std::vector<std::pair<QString, Sums>> rawAnswer;
    int spoilt = 0;
    sqlite3* db = nullptr;
    const benchtiming::Paired rebuild = benchtiming::medianOfPairs(
        counted(libSyncs,
                [&] {
                    const warehouse::RebuildOutcome out = warehouse::RebuildStockProgressives();
                    if (out.status || out.articlesWritten != kArticles || !out.missing.isEmpty())
                        fatal("the rebuild failed");
                }),
        counted(rawSyncs, [&] { rawAnswer = rawRebuild(db); }), kRebuildRounds,
        [&](benchtiming::Side) {
            if (db) sqlite3_close(db);
            spoil(spoilt++);
            db = openRaw();
        },
        benchtiming::First::Alternating,
        [&](benchtiming::Side ran) {
            agree = agree && sameAsStored(ran == benchtiming::Side::Library ? rawSums() : rawAnswer);
        });
    sqlite3_close(db);
    std::printf("rebuild over %d articles, %d movements (the days in order, articles and parties scattered), %d open "
                "orders (medians of %d pairs run in turn, the first side alternating; the raw side with the library's "
                "16 MB page cache, journal DELETE, synchronous FULL):\n",
                kArticles, kMovements, kOpenOrders, kRebuildRounds);
    std::printf("    library %.0f ms, raw SQLite %.0f ms, ratio %.2f (median of the pairs' ratios)\n",
                rebuild.library * 1000, rebuild.raw * 1000, rebuild.ratio);
    std::printf("    disk syncs per rebuild: library %.1f, raw SQLite %.1f\n", double(libSyncs) / kRebuildRounds,
                double(rawSyncs) / kRebuildRounds);
    std::printf("    the raw sums equal the stored progressives, double for double: %s\n", agree ? "yes" : "NO");
    if (!agree) fatal("the two sides stored different progressives");
    benchtiming::requireSame("disk syncs of the rebuild", double(libSyncs), double(rawSyncs));

    // The postings, in pairs; each side's round posts movements of its own.
    libSyncs = rawSyncs = 0;
    int round = 0;
    db = nullptr;
    const int movementsBefore = movementCount();
    const benchtiming::Paired postings = benchtiming::medianOfPairs(
        counted(libSyncs, [&] { libraryPostings(round++); }), counted(rawSyncs, [&] { rawPostings(db, round++); }),
        kPostingRounds, [&] {
            if (db) sqlite3_close(db);
            db = openRaw();
        });
    sqlite3_close(db);
    const int added = movementCount() - movementsBefore;
    const double lp = postings.library, rp = postings.raw;
    std::printf("%d movements posted one by one (medians of %d pairs run in turn, the first side alternating):\n",
                kPostings, kPostingRounds);
    std::printf("    PostStockMovement %.0f ms (%.2f ms each), raw SQLite %.0f ms (%.2f ms each), ratio %.2f (median of "
                "the pairs' ratios)\n",
                lp * 1000, lp, rp * 1000, rp, postings.ratio);
    std::printf("    disk syncs per posting: library %.2f, raw SQLite %.2f\n",
                double(libSyncs) / (kPostingRounds * kPostings), double(rawSyncs) / (kPostingRounds * kPostings));
    std::printf("    movements added: %d of %d\n", added, 2 * kPostingRounds * kPostings);
    if (added != 2 * kPostingRounds * kPostings) fatal("a side did not add every movement");
    benchtiming::requireSame("disk syncs of the postings", double(libSyncs), double(rawSyncs));

    // The article list at 50,000 articles.
    benchyear::addArticles(kArticles, kListArticles, [](ArticleRecord& a, int i) {
        a.description = QStringLiteral("Articolo aggiunto %1").arg(kListArticles - i);
        a.stockQuantity = i % 70;
        for (int p = 1; p <= 50; ++p) a.priceList[std::size_t(p)] = 1 + i % 100 + p / 10.0;
    });
    std::size_t rows = 0;
    const double lr =
        benchtiming::medianMicros([&](int) { rows = warehouse::ArticleListRows(false, 7, 2).size(); }, kRebuildRounds) /
        1e6;
    std::printf("the article list's rows over %d articles, by description (median of %d):\n", kListArticles,
                kRebuildRounds);
    std::printf("    %.0f ms for %zu rows; under 1 s: %s\n", lr * 1000, rows, lr < 1.0 ? "met" : "MISSED");
    return 0;
}
