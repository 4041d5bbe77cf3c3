#pragma once
// What the benchmarks that time single calls share: the median time of a
// call repeated, the printed comparison with raw SQLite against a target,
// and a read-only SQLite connection of their own with its statements.

#include <sqlite3.h>

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace benchtiming {

using Clock = std::chrono::steady_clock;

// The seconds since `t0`.
inline double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The middle one of the times of a few rounds (of an even number, the upper
// middle one).
inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

[[noreturn]] inline void fatal(const char* program, const char* what) {
    std::fprintf(stderr, "%s: %s\n", program, what);
    std::exit(2);
}

// The median, in microseconds, of `calls` calls of `call` (given the call's
// number).
inline double medianMicros(const std::function<void(int)>& call, int calls) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> t;
    for (int i = 0; i < calls; ++i) {
        const auto start = Clock::now();
        call(i);
        t.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::nth_element(t.begin(), t.begin() + calls / 2, t.end());
    return t[std::size_t(calls / 2)];
}

// A comparison of the library with raw SQLite made in pairs: the two sides
// run one after the other, pair after pair, the first side alternating, so
// that a burst of load from the other work on the machine falls on both
// sides of a pair and the warm caches favour neither.  `ratio` is the
// median of the pairs' ratios, not the ratio of the medians; `library` and
// `raw` are each side's median time, in seconds.  `prepare`, when given,
// runs untimed before each side, so that both start from the same state.
// With `First::Library` the library runs first in every pair, for a
// comparison where a side that follows its own kind would run unlike the
// other.
struct Paired {
    double library = 0, raw = 0, ratio = 0;
    // The same of the processor time the process took: the figures that
    // stay put when other work loads the machine.
    double cpuLibrary = 0, cpuRaw = 0, cpuRatio = 0;
};

inline double processorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
enum class First { Alternating, Library };
inline Paired medianOfPairs(const std::function<void()>& library, const std::function<void()>& raw, int pairs,
                            const std::function<void()>& prepare = {}, First first = First::Alternating) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> l, r, ratios, cl, cr, cpuRatios;
    const auto seconds = [&](const std::function<void()>& run, std::vector<double>& wall, std::vector<double>& cpu) {
        if (prepare) prepare();
        const auto start = Clock::now();
        const double cpuStart = processorSeconds();
        run();
        cpu.push_back(processorSeconds() - cpuStart);
        wall.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    };
    for (int i = 0; i < pairs; ++i) {
        if (i % 2 == 0 || first == First::Library) {
            seconds(library, l, cl);
            seconds(raw, r, cr);
        } else {
            seconds(raw, r, cr);
            seconds(library, l, cl);
        }
        ratios.push_back(l.back() / r.back());
        cpuRatios.push_back(cl.back() / cr.back());
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n == 0 ? 0.0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    };
    return {median(l), median(r), median(ratios), median(cl), median(cr), median(cpuRatios)};
}

// "what: library X us, raw SQLite Y us, ratio Z" and whether the library's
// call stays under `targetMicros`.
inline void print(const char* what, double library, double raw, double targetMicros) {
    std::printf("%s: library %.1f us, raw SQLite %.1f us, ratio %.2f\n", what, library, raw, library / raw);
    std::printf("    target under %.0f ms: %s\n", targetMicros / 1000, library < targetMicros ? "met" : "missed");
}

// A connection to one database file, read-only unless `flags` say
// otherwise, with the page cache the library gives each of its databases.
struct Raw {
    sqlite3* db = nullptr;
    explicit Raw(const QString& database, int flags = SQLITE_OPEN_READONLY) {
        if (sqlite3_open_v2(database.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK)
            fatal("raw", "cannot open the database");
        sqlite3_exec(db, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
    }
    ~Raw() { sqlite3_close(db); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;
    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) fatal("raw", sqlite3_errmsg(db));
        return s;
    }
};

}  // namespace benchtiming
