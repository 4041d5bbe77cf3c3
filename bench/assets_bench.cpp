// A register of 5,000 assets (plans of 2 to 50 rows, ten categories) bought
// in order over the years 2015 to 2024, 500 a year day after day: the year's depreciation mark set and cleared by the
// library (one operation, each asset read again under its lock), against
// hand-written SQLite reading the plan columns and updating the marks of the
// same rows in one transaction; then the cards of every asset composed, the
// summary by category, the asset list and the lookup list's rows.  Google
// Benchmark times them; a summary line prints the mark's ratio to raw SQLite
// (the median of pairs run in turn) and whether each figure is within its
// target (mark under 1 s, cards under 3 s, summary and list under 0.5 s, the
// lookup under 100 ms).  Both sides must write the same assets and pay the
// same disk syncs, or the benchmark stops.
// TAVRO_BENCH_DIR chooses the folder the temporary data goes under.

#include "assets/AssetPrints.h"
#include "assets/Assets.h"

#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"

#include "BenchYear.h"
#include "MedianTiming.h"
#include "RawSqlite.h"
#include "SyncCount.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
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

using benchtiming::Clock;
using benchtiming::since;
using benchyear::fatal;
using rawsql::table;
constexpr int kAssets = 5000;
constexpr int kYear = 2024;
constexpr int kFirstYear = 2015, kYears = 10;

void fill() {
    Table<AssetRecord> ba("ba");
    if (ba.open() != vmx::Ok) fatal("ba cannot be opened");
    vmx::Operation op;
    for (int i = 0; i < kAssets; ++i) {
        AssetRecord a;
        a.description = QStringLiteral("Bene %1").arg(i, 5, 10, QLatin1Char('0'));
        a.category = QStringLiteral("Categoria %1").arg(i % 10);
        a.assetClass = QStringLiteral("Classe %1").arg(i % 7);
        // Numbered as bought: the years in order, each year's purchases day
        // after day.
        const int perYear = kAssets / kYears;
        const int year = kFirstYear + i / perYear;
        a.purchaseDate = benchyear::shopDay(i % perYear, perYear, year).toString(QStringLiteral("dd/MM/yyyy"));
        a.purchaseAmount = a.amountToDepreciate = 1000 + i;
        a.depreciationRate = 2 + i % 49;
        assets::PlanInputs in;
        in.purchaseAmount = in.amountToDepreciate = a.amountToDepreciate;
        in.rate = a.depreciationRate;
        in.halfFirstYear = i % 2 == 0;
        assets::StorePlanInRecord(assets::BuildDepreciationPlan(in, year), {}, a);
        ba.put(FiveDigits(i + 1), a, vmx::Add);
    }
    op.commit();
}

sqlite3* openRaw() { return rawsql::open("ba"); }

// The raw mark: every asset's plan columns read, the marks of the year's
// rows set (or cleared) and written back, in one transaction.
int rawMark(sqlite3* db, bool mark) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = rawsql::prepare(
        db, "SELECT _pk, lastPlanRow, planYear, depreciatedMark FROM " + table("ba") + " WHERE disposedFlag = 0");
    sqlite3_stmt* u = rawsql::prepare(db, "UPDATE " + table("ba") + " SET depreciatedMark = ?1 WHERE _pk = ?2");
    int written = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const int last = sqlite3_column_int(s, 1);
        const QJsonArray years =
            QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)))).array();
        QJsonArray marks =
            QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)))).array();
        bool changed = false;
        for (int r = 0; r <= last; ++r) {
            if (years[r].toInt() == kYear && marks[r].toInt() == (mark ? 0 : 1)) {
                marks[r] = mark ? 1 : 0;
                changed = true;
            }
        }
        if (!changed) continue;
        const QByteArray json = QJsonDocument(marks).toJson(QJsonDocument::Compact);
        sqlite3_bind_text(u, 1, json.constData(), int(json.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(u, 2, reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), -1, SQLITE_TRANSIENT);
        sqlite3_step(u);
        sqlite3_reset(u);
        ++written;
    }
    sqlite3_finalize(s);
    sqlite3_finalize(u);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return written;
}

int libraryMark(bool mark) {
    int written = 0;
    if (assets::MarkYear(kYear, {}, mark, &written) != assets::Outcome::Done) fatal("the mark failed");
    return written;
}

int cards() {
    const assets::CardCompany company{QStringLiteral("Azienda di prova"), QStringLiteral("Via Roma 1"),
                                      QStringLiteral("Milano"), QStringLiteral("01234567890")};
    int lines = 0;
    for (const AssetRecord& a : assets::AssetsInOrder())
        lines += int(assets::ComposeAssetCard(a, assets::CardOptions{}, company).size());
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(benchyear::folderTemplate("assets_bench"));
    benchyear::makeYear(dir, {"pr"});
    OpenCountersArchive();
    if (EnsureAssetsArchive() != vmx::Ok) fatal("ba cannot be made");
    fill();

    benchmark::RegisterBenchmark("assets_mark_year/library", [](benchmark::State& st) {
        bool mark = true;
        for (auto _ : st) {
            benchmark::DoNotOptimize(libraryMark(mark));
            mark = !mark;
        }
        if (!mark) libraryMark(false);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("assets_mark_year/raw_sqlite", [](benchmark::State& st) {
        sqlite3* db = openRaw();
        bool mark = true;
        for (auto _ : st) {
            benchmark::DoNotOptimize(rawMark(db, mark));
            mark = !mark;
        }
        if (!mark) rawMark(db, false);
        sqlite3_close(db);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("assets_cards_all", [](benchmark::State& st) {
        for (auto _ : st) benchmark::DoNotOptimize(cards());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("assets_summary_by_category", [](benchmark::State& st) {
        for (auto _ : st)
            benchmark::DoNotOptimize(
                assets::BuildDepreciationSummary(kYear, assets::SummaryGrouping::ByCategory, false).size());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("assets_list", [](benchmark::State& st) {
        assets::AssetListOptions o;
        o.linesPerPage = 60;
        for (auto _ : st) benchmark::DoNotOptimize(assets::BuildAssetList(o).size());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("assets_lookup_rows", [](benchmark::State& st) {
        for (auto _ : st) benchmark::DoNotOptimize(assets::LookupDescriptions(QStringLiteral("Bene 02")).size());
    })->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // The summary, in pairs run in turn so that the load of the machine falls
    // on both.  The library sets the year's marks, raw SQLite clears them
    // again: both write the same rows of the same assets, so the library
    // runs first in every pair.  The raw side's connection is opened afresh
    // before each side, untimed.  Every run of either side must write as
    // many assets as the others.
    std::vector<int> libWrites, rawWrites;
    long libSyncs = 0, rawSyncs = 0;
    sqlite3* db = nullptr;
    const benchtiming::Paired marks = benchtiming::medianOfPairs(
        counted(libSyncs, [&] { libWrites.push_back(libraryMark(true)); }),
        counted(rawSyncs, [&] { rawWrites.push_back(rawMark(db, false)); }), 4,
        [&] {
            if (db) sqlite3_close(db);
            db = openRaw();
        },
        benchtiming::First::Library);
    sqlite3_close(db);
    auto t0 = Clock::now();
    cards();
    const double cardTime = since(t0);
    t0 = Clock::now();
    assets::BuildDepreciationSummary(kYear, assets::SummaryGrouping::ByCategory, false);
    const double summaryTime = since(t0);
    t0 = Clock::now();
    assets::BuildAssetList(assets::AssetListOptions{});
    const double listTime = since(t0);
    t0 = Clock::now();
    assets::LookupDescriptions(QStringLiteral("Bene 02"));
    const double lookupTime = since(t0);
    const double l = marks.library, r = marks.raw;
    const int libWritten = libWrites.front(), rawWritten = rawWrites.front();
    std::printf("assets mark of one year over %d assets: library %.3f s, raw SQLite %.3f s, ratio %.2f (medians of 4 "
                "pairs run in turn, the library first), assets written %d and %d, disk syncs per mark: library %.1f, "
                "raw SQLite %.1f, under 1 s: %s\n",
                kAssets, l, r, marks.ratio, libWritten, rawWritten, libSyncs / 4.0, rawSyncs / 4.0,
                l < 1 ? "met" : "MISSED");
    std::printf("assets cards %.3f s (under 3 s: %s), summary %.3f s and list %.3f s (under 0.5 s: %s), "
                "lookup rows %.1f ms (under 100 ms: %s)\n",
                cardTime, cardTime < 3 ? "met" : "MISSED", summaryTime, listTime,
                summaryTime < 0.5 && listTime < 0.5 ? "met" : "MISSED", lookupTime * 1000,
                lookupTime < 0.1 ? "met" : "MISSED");
    for (const int w : libWrites) benchtiming::requireSame("assets written", w, libWritten);
    for (const int w : rawWrites) benchtiming::requireSame("assets written", libWritten, w);
    benchtiming::requireSame("disk syncs", double(libSyncs), double(rawSyncs));
    return 0;
}
