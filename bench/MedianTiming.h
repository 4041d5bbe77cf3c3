#pragma once
// What the benchmarks that time single calls share: the median time of a
// call repeated, the comparison with raw SQLite made in pairs, the printed
// comparison against a target, and a read-only SQLite connection of their
// own with its statements.

#include "BenchYear.h"

#include <sqlite3.h>

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace benchtiming {

using Clock = std::chrono::steady_clock;

// The seconds since `t0`.
inline double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The middle one of the times of a few rounds (of an even number, the mean
// of the two middle ones; of none, 0).
inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The median, in microseconds, of `calls` calls of `call` (given the call's
// number).
inline double medianMicros(const std::function<void(int)>& call, int calls) {
    std::vector<double> t;
    for (int i = 0; i < calls; ++i) {
        const auto start = Clock::now();
        call(i);
        t.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return median(std::move(t));
}
// The same in milliseconds.
inline double medianMillis(const std::function<void(int)>& call, int calls) { return medianMicros(call, calls) / 1000; }

// A comparison of the library with raw SQLite made in pairs: the two sides
// run one after the other, pair after pair, the first side alternating, so
// that a burst of load from the other work on the machine falls on both
// sides of a pair and the warm caches favour neither.  `ratio` is the
// median of the pairs' ratios, not the ratio of the medians; `library` and
// `raw` are each side's median time, in seconds.  `prepare`, when given,
// runs untimed before each side and is told which side runs next, so that
// both start from the same state; `after`, when given, runs untimed after
// each side and is told which side ran, to read back what it stored.
// With `First::Library` the library runs first in every pair, for a
// comparison where a side that follows its own kind would run unlike the
// other.
struct Paired {
    double library = 0, raw = 0, ratio = 0;
    // The same of the processor time the process took: the figures that
    // stay put when other work loads the machine.
    double cpuLibrary = 0, cpuRaw = 0, cpuRatio = 0;
    int pairs = 0;
};

inline double processorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
enum class First { Alternating, Library };
enum class Side { Library, Raw };
using Untimed = std::function<void(Side)>;
inline Paired medianOfPairs(const std::function<void()>& library, const std::function<void()>& raw, int pairs,
                            const Untimed& prepare = {}, First first = First::Alternating, const Untimed& after = {}) {
    std::vector<double> l, r, ratios, cl, cr, cpuRatios;
    const auto seconds = [&](Side side, std::vector<double>& wall, std::vector<double>& cpu) {
        if (prepare) prepare(side);
        const auto start = Clock::now();
        const double cpuStart = processorSeconds();
        (side == Side::Library ? library : raw)();
        cpu.push_back(processorSeconds() - cpuStart);
        wall.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        if (after) after(side);
    };
    for (int i = 0; i < pairs; ++i) {
        if (i % 2 == 0 || first == First::Library) {
            seconds(Side::Library, l, cl);
            seconds(Side::Raw, r, cr);
        } else {
            seconds(Side::Raw, r, cr);
            seconds(Side::Library, l, cl);
        }
        ratios.push_back(l.back() / r.back());
        cpuRatios.push_back(cl.back() / cr.back());
    }
    return {median(l), median(r), median(ratios), median(cl), median(cr), median(cpuRatios), pairs};
}
// The same with a `prepare` that runs alike before either side.
inline Paired medianOfPairs(const std::function<void()>& library, const std::function<void()>& raw, int pairs,
                            const std::function<void()>& prepare, First first = First::Alternating) {
    return medianOfPairs(library, raw, pairs, prepare ? Untimed([&prepare](Side) { prepare(); }) : Untimed(), first);
}

// A comparison of single calls made in pairs: call `i` of the library and
// call `i` of raw SQLite (given the call's number) run one after the other,
// the first side alternating, `calls` times.  `library` and `raw` are each
// side's median time and `ratio` the median of the pairs' ratios; in
// seconds, with no processor time (its clock costs a system call, too much
// beside calls of a few microseconds).
inline Paired pairedCalls(const std::function<void(int)>& library, const std::function<void(int)>& raw, int calls) {
    std::vector<double> l, r, ratios;
    const auto seconds = [](const std::function<void(int)>& call, int i, std::vector<double>& t) {
        const auto start = Clock::now();
        call(i);
        t.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    };
    for (int i = 0; i < calls; ++i) {
        if (i % 2 == 0) {
            seconds(library, i, l);
            seconds(raw, i, r);
        } else {
            seconds(raw, i, r);
            seconds(library, i, l);
        }
        ratios.push_back(l.back() / r.back());
    }
    return {median(l), median(r), median(ratios), 0, 0, 0, calls};
}

// Stops the benchmark, with both figures, when the two sides did not do the
// same work (`what`: the rows, columns or disk syncs compared): a ratio of
// unlike work would mean nothing.
inline void requireSame(const char* what, double library, double raw) {
    if (library == raw) return;
    std::fprintf(stderr, "%s: the two sides differ in %s: library %g, raw SQLite %g\n", program_invocation_short_name,
                 what, library, raw);
    std::exit(2);
}

// "what (medians of N pairs run in turn): library X us, raw SQLite Y us,
// ratio Z" of calls compared in pairs (the ratio the median of the pairs'
// ratios) and whether the library's median call stays under `targetMicros`.
inline void print(const char* what, const Paired& p, double targetMicros) {
    const double library = p.library * 1e6, raw = p.raw * 1e6;
    std::printf("%s (medians of %d pairs run in turn): library %.1f us, raw SQLite %.1f us, ratio %.2f\n", what,
                p.pairs, library, raw, p.ratio);
    std::printf("    target under %.0f ms: %s\n", targetMicros / 1000, library < targetMicros ? "met" : "MISSED");
}

// A read-only connection to one database file, with the page cache the
// library gives each of its databases.
struct Raw {
    sqlite3* db = nullptr;
    explicit Raw(const QString& database) {
        if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            benchyear::fatal("the raw side cannot open the database");
        sqlite3_exec(db, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
    }
    ~Raw() { sqlite3_close(db); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;
    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) benchyear::fatal(sqlite3_errmsg(db));
        return s;
    }
};

}  // namespace benchtiming
