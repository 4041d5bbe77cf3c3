#pragma once
// The raw side's connection: the current year's database opened by hand with
// the library's journal, syncs and page cache (16 MB per database), so that
// neither side spills or syncs more than the other; its statements, and the
// table an archive of the year lives in.

#include "BenchYear.h"

#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/archive/Vmx.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace rawsql {

using benchyear::fatal;

// The table of the current year's archive `code`.
inline std::string table(const char* code) { return vmx::locate(ArchiveName(QLatin1String(code))).table.toStdString(); }

inline QString databaseOf(const char* code) { return vmx::locate(ArchiveName(QLatin1String(code))).database; }

// The library's connection keeps a read open until its next commit point (an
// event loop's turn in the program): a raw writer after the library makes
// one first.
inline void commitLibrary() {
    if (G.pr.handle) vmx::VmxFlush(G.pr.handle);
}

// The database of archive `code`, which the archives `alsoThere` must share.
inline sqlite3* open(const char* code, std::initializer_list<const char*> alsoThere = {}, bool readOnly = false) {
    const QString file = databaseOf(code);
    for (const char* other : alsoThere)
        if (databaseOf(other) != file) fatal("the year's archives are not in one database");
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK)
        fatal("the raw side cannot open the database");
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA cache_size=-16384", nullptr, nullptr,
                 nullptr);
    sqlite3_busy_timeout(db, 10000);
    return db;
}

// A statement, or the benchmark gives up with SQLite's message and the text.
inline sqlite3_stmt* prepare(sqlite3* db, const std::string& sql, unsigned flags = 0) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db, sql.c_str(), -1, flags, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n%s\n", program_invocation_short_name, sqlite3_errmsg(db), sql.c_str());
        std::exit(2);
    }
    return s;
}

inline void exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fatal(sqlite3_errmsg(db));
}

// A statement that writes, stepped to its end and reset.
inline void step(sqlite3* db, sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE) fatal(sqlite3_errmsg(db));
    sqlite3_reset(s);
}

}  // namespace rawsql
