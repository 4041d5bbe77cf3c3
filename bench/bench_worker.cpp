// The child processes of archive_bench, one program so that each can also be
// run alone (under strace, for instance):
//
//   bench_worker setup DIR
//       makes company AB, year 2024 in the data directory DIR: counters (with
//       "mm" at 0), stock movements, account lines, assets, and the company
//       register of the installation.
//   bench_worker draw DIR library|operation|raw COUNT
//       draws COUNT stock movements with their numbers, after printing
//       "ready" and reading one line (the start signal):
//         library    as the program does, AddStockMovement alone: the counter
//                    under its record lock, committed at its unlock, then the
//                    movement, committed when its archive closes;
//         operation  the same inside one vmx::Operation: one commit;
//         raw        hand-written SQLite on the same tables: BEGIN IMMEDIATE,
//                    UPDATE of the counter, INSERT of the movement, COMMIT;
//       library+register and operation+register also keep the installation's
//       company register open, as the program does from its start: its
//       database is then attached too.
//   bench_worker multi DIR operation|two-databases|flush-each|raw ROUNDS
//       ROUNDS times five records in three archives: the counter "mm", two
//       movements and two account lines (two-databases: two assets of the
//       company instead of the account lines), in one vmx::Operation, or
//       with a flush after each record, or raw in one transaction.
//
// Every child prints its own count of disk syncs (fsync and fdatasync) on
// its last line: "syncs N".

#include "RawSchema.h"
#include "shared/Catalogue.h"
#include "shared/Counters.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/archive/Records.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include <sys/syscall.h>
#include <unistd.h>

#include "SyncCount.h"

namespace {

int fail(const std::string& what) {
    std::fprintf(stderr, "bench_worker: %s\n", what.c_str());
    return 2;
}

ArchivePaths paths(const QString& dir) {
    return ArchivePaths{QDir(dir).absolutePath() + QLatin1Char('/'), QStringLiteral("AB"), QStringLiteral("2024")};
}

void useCompanyYear(const QString& dir) {
    const ArchivePaths p = paths(dir);
    G.DataPath = p.dataPath;
    G.CompanyCode = p.company;
    G.FiscalYear = p.year;
}

StockMovementRecord movement(int i) {
    StockMovementRecord m;
    m.movementType = QStringLiteral("sc");
    m.movementDate = QStringLiteral("20240315");
    m.documentNumber = QString::number(i);
    m.articleCode = QStringLiteral("ART%1").arg(i % 2000, 5, 10, QLatin1Char('0'));
    m.quantity = 1 + i % 7;
    m.value = 12.5 * m.quantity;
    m.partyCode = QStringLiteral("C0001");
    m.partyProvince = QStringLiteral("MI");
    m.articleCategory = QStringLiteral("CAT1");
    return m;
}

int setup(const QString& dir) {
    useCompanyYear(dir);
    for (const char* code : {"dataz", "pr", "mm", "tt", "ba"})
        if (const qint16 st = CreateArchive(QLatin1String(code), ArchiveName(QLatin1String(code))))
            return fail(std::string("create ") + code + ": status " + std::to_string(st));
    vmx::Handle h = 0;
    if (vmx::VmxOpen(ArchiveName(QStringLiteral("pr")), 0, 3, h, QString()) != vmx::Ok) return fail("open pr");
    CounterRecord c;
    if (vmx::VmxPut(h, QStringLiteral("mm"), c, vmx::Store) != vmx::Ok) return fail("counter");
    return vmx::VmxClose(h) == vmx::Ok ? 0 : fail("close pr");
}

void waitForStart() {
    std::printf("ready\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
}

// ---------------------------------------------------------------- raw side

struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt* counter = nullptr;
    sqlite3_stmt* movement = nullptr;
    sqlite3_stmt* line = nullptr;
    vmx::Layout mm, tt;

    bool open(const QString& dir) {
        const QString file = paths(dir).database(ArchiveScope::CompanyYear);
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            return false;
        // The same durability and page cache as the library's connection; a
        // writer that finds the database busy waits in SQLite's own busy
        // handler.
        sqlite3_busy_timeout(db, 600000);
        exec("PRAGMA journal_mode=DELETE");
        exec("PRAGMA synchronous=FULL");
        exec("PRAGMA cache_size=-16384");
        mm.parse(QString::fromLatin1(StockMovementRecord::layoutText));
        tt.parse(QString::fromLatin1(FindArchive(QStringLiteral("tt"))->layout));
        return prepare("UPDATE pr SET counterValue = counterValue + 1 WHERE _pk = 'mm' RETURNING counterValue",
                       counter) &&
               prepare(rawschema::insertSql("mm", mm, vmx::columnsOf<StockMovementRecord>()), movement) &&
               prepare(rawschema::insertSql("tt", tt, vmx::columnsOf<RegistrationAccountLine>()), line);
    }
    ~Raw() {
        for (sqlite3_stmt* s : {counter, movement, line}) sqlite3_finalize(s);
        sqlite3_close(db);
    }
    bool prepare(const std::string& sql, sqlite3_stmt*& s) {
        return sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK;
    }
    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // The next number of "mm", inside the caller's transaction; 0 on failure.
    qint32 draw() {
        qint32 n = 0;
        if (sqlite3_step(counter) == SQLITE_ROW) n = sqlite3_column_int(counter, 0);
        sqlite3_reset(counter);
        return n;
    }
    template <class R> bool insert(sqlite3_stmt* s, const vmx::Layout& l, const QString& key, const R& r) {
        rawschema::bindRecord(s, l, key, r);
        const bool ok = sqlite3_step(s) == SQLITE_DONE;
        sqlite3_reset(s);
        return ok;
    }
};

// ---------------------------------------------------------------- draws

int draw(const QString& dir, QString how, int count) {
    useCompanyYear(dir);
    const bool withRegister = how.endsWith(QLatin1String("+register"));
    how.remove(QLatin1String("+register"));
    if (how == QLatin1String("raw")) {
        Raw raw;
        if (!raw.open(dir)) return fail("raw open");
        waitForStart();
        for (int i = 0; i < count; ++i) {
            if (!raw.exec("BEGIN IMMEDIATE")) return fail("BEGIN IMMEDIATE");
            const qint32 n = raw.draw();
            if (n <= 0 || !raw.insert(raw.movement, raw.mm, EightDigits(n), movement(i))) return fail("raw draw");
            if (!raw.exec("COMMIT")) return fail("COMMIT");
        }
    } else {
        const bool inOperation = how == QLatin1String("operation");
        if (!inOperation && how != QLatin1String("library")) return fail("draw: library, operation or raw");
        // As in the program, the installation's company register is open too.
        if (withRegister) {
            OpenCompanyRegister();
            if (G.IsamStatus != 0) return fail("open dataz");
        }
        OpenCountersArchive();
        if (G.IsamStatus != 0) return fail("open pr");
        vmx::commitAll();
        waitForStart();
        for (int i = 0; i < count; ++i) {
            std::optional<vmx::Operation> op;
            if (inOperation) op.emplace();
            QString key;
            if (const qint16 st = AddStockMovement(G.pr.handle, movement(i), key))
                return fail("AddStockMovement: status " + std::to_string(st));
            if (op && op->commit() != vmx::Ok) return fail("commit");
        }
        CloseArchiveAt(G.pr, 4, 89);
    }
    return 0;
}

// ---------------------------------------------------------------- multi

int multi(const QString& dir, const QString& how, int rounds) {
    useCompanyYear(dir);
    if (how == QLatin1String("raw")) {
        Raw raw;
        if (!raw.open(dir)) return fail("raw open");
        for (int r = 0; r < rounds; ++r) {
            bool ok = raw.exec("BEGIN IMMEDIATE");
            const qint32 n = raw.draw();
            for (int i = 0; i < 2 && ok; ++i) {
                ok = raw.insert(raw.movement, raw.mm, EightDigits(2 * n + i), movement(r));
                RegistrationAccountLine l;
                l.registrationNumber = EightDigits(n);
                l.accountName = QStringLiteral("Cassa");
                ok = ok && raw.insert(raw.line, raw.tt, EightDigits(2 * n + i), l);
            }
            if (!ok || n <= 0 || !raw.exec("COMMIT")) return fail("raw round");
        }
        return 0;
    }
    const bool twoDatabases = how == QLatin1String("two-databases");
    const bool flushEach = how == QLatin1String("flush-each");
    if (!twoDatabases && !flushEach && how != QLatin1String("operation"))
        return fail("multi: operation, two-databases, flush-each or raw");
    vmx::Handle pr = 0, mm = 0, third = 0;
    if (vmx::VmxOpen(ArchiveName(QStringLiteral("pr")), 0, 3, pr, QString()) ||
        vmx::VmxOpen(ArchiveName(QStringLiteral("mm")), 0, 3, mm, QString()) ||
        vmx::VmxOpen(ArchiveName(twoDatabases ? QStringLiteral("ba") : QStringLiteral("tt")), 0, 3, third, QString()))
        return fail("open");
    vmx::commitAll();
    for (int r = 0; r < rounds; ++r) {
        std::optional<vmx::Operation> op;
        if (!flushEach) op.emplace();
        const auto flushed = [&](vmx::Handle h, qint16 st) {
            return st == vmx::Ok && (!flushEach || vmx::VmxFlush(h) == vmx::Ok);
        };
        CounterRecord c;
        QString f, p;
        bool ok = vmx::VmxLock(pr, QStringLiteral("mm")) == vmx::Ok &&
                  vmx::VmxGet(pr, 0, vmx::Find, QStringLiteral("mm"), f, p, c) == vmx::Ok;
        c.counterValue += 1;
        const qint32 n = c.counterValue;
        ok = ok && flushed(pr, vmx::VmxPut(pr, QStringLiteral("mm"), c, vmx::Store));
        for (int i = 0; i < 2 && ok; ++i) {
            ok = flushed(mm, vmx::VmxPut(mm, EightDigits(2 * n + i), movement(r), vmx::Add));
            if (twoDatabases) {
                AssetRecord a;
                a.description = QStringLiteral("Bene %1").arg(2 * n + i);
                ok = ok && flushed(third, vmx::VmxPut(third, QStringLiteral("%1").arg((2 * n + i) % 100000, 5, 10,
                                                                                         QLatin1Char('0')),
                                                      a, vmx::Store));
            } else {
                RegistrationAccountLine l;
                l.registrationNumber = EightDigits(n);
                l.accountName = QStringLiteral("Cassa");
                ok = ok && flushed(third, vmx::VmxPut(third, EightDigits(2 * n + i), l, vmx::Add));
            }
        }
        ok = ok && vmx::VmxUnlock(pr, QStringLiteral("mm")) == vmx::Ok;
        if (!ok || (op && op->commit() != vmx::Ok)) return fail("round " + std::to_string(r));
    }
    for (vmx::Handle* h : {&pr, &mm, &third}) vmx::VmxClose(*h);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    int rc = 2;
    if (a.size() == 3 && a[1] == QLatin1String("setup"))
        rc = setup(a[2]);
    else if (a.size() == 5 && a[1] == QLatin1String("draw"))
        rc = draw(a[2], a[3], a[4].toInt());
    else if (a.size() == 5 && a[1] == QLatin1String("multi"))
        rc = multi(a[2], a[3], a[4].toInt());
    else
        std::fprintf(stderr, "usage: bench_worker setup DIR | draw DIR library|operation[+register]|raw COUNT |"
                             " multi DIR operation|two-databases|flush-each|raw ROUNDS\n");
    std::printf("syncs %ld\n", long(g_syncCalls));
    return rc;
}
