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
#include <functional>
#include <string>
#include <vector>

namespace benchtiming {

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

// "what: library X us, raw SQLite Y us, ratio Z" and whether the library's
// call stays under `targetMicros`.
inline void print(const char* what, double library, double raw, double targetMicros) {
    std::printf("%s: library %.1f us, raw SQLite %.1f us, ratio %.2f\n", what, library, raw, library / raw);
    std::printf("    target under %.0f ms: %s\n", targetMicros / 1000, library < targetMicros ? "met" : "missed");
}

// A read-only connection to one database file.
struct Raw {
    sqlite3* db = nullptr;
    explicit Raw(const QString& database) {
        if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            fatal("raw", "cannot open the database");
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
