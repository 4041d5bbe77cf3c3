#pragma once
// What every benchmark starts from: a temporary folder under TAVRO_BENCH_DIR
// (the system's temporary folder by default), company "AB"'s year 2024 in it
// with the archives it needs, the shop's articles as a benchmark lays them
// out, and the way a benchmark gives up.

#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/ArticleRecord.h"
#include "shared/records/CounterRecord.h"
#include "shared/records/VatCodeRecord.h"

#include <sqlite3.h>

#include <QDate>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <numeric>

namespace benchyear {

// The message on the error output under the benchmark's own name, and exit
// status 2.
[[noreturn]] inline void fatal(const char* what) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what);
    std::exit(2);
}

// The folder (not yet made) a QTemporaryDir of benchmark `name` takes.
inline QString folderTemplate(const char* name) {
    const QByteArray base = qgetenv("TAVRO_BENCH_DIR");
    return (base.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(base)) + QLatin1Char('/') +
           QLatin1String(name) + QStringLiteral("-XXXXXX");
}

// Company "AB", year 2024, with its data in `folder`.
inline void enter(const QString& folder) {
    G.DataPath = folder + QLatin1Char('/');
    G.CompanyCode = QStringLiteral("AB");
    G.FiscalYear = QStringLiteral("2024");
}

// The current year's archives of these codes, made empty.
inline void makeArchives(std::initializer_list<const char*> codes) {
    for (const char* code : codes)
        if (CreateCatalogueArchive(QLatin1String(code), ArchiveName(QLatin1String(code))))
            fatal("an archive cannot be made");
}

// enter() the temporary folder `dir`, which must have been made.
inline void enter(const QTemporaryDir& dir) {
    if (!dir.isValid()) fatal("no temporary folder");
    enter(dir.path());
}

// enter() and makeArchives() in the temporary folder `dir`.
inline void makeYear(const QTemporaryDir& dir, std::initializer_list<const char*> codes) {
    enter(dir);
    makeArchives(codes);
}

// makeYear() with the installation's archive of VAT codes beside the year.
inline void makeYearWithVatCodes(const QTemporaryDir& dir, std::initializer_list<const char*> codes) {
    enter(dir);
    if (CreateCatalogueArchive(QStringLiteral("civa"), G.DataPath + QStringLiteral("civa")))
        fatal("the VAT codes' archive cannot be made");
    makeArchives(codes);
}

inline void printDataFolder(const QString& folder) {
    std::printf("data folder %s; SQLite %s\n", qPrintable(folder), sqlite3_libversion());
}

inline QString articleCode(int i) { return QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')); }
inline QString eight(int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

// Articles `first` to `end` - 1, coded articleCode(i), added in one
// operation: `make` fills in article `i` (its code already set).  They are
// added in a scattered order of codes, as a shop adds its articles over the
// years, never in the order a walk by code reads them.
inline void addArticles(int first, int end, const std::function<void(ArticleRecord&, int)>& make) {
    Table<ArticleRecord> ma("ma");
    if (ma.open()) fatal("ma cannot be opened");
    vmx::Operation op;
    const int n = end - first;
    int stride = 7919;  // a prime step through the codes, coprime with their count
    while (n > 0 && std::gcd(stride, n) != 1) ++stride;
    for (int j = 0; j < n; ++j) {
        const int i = first + int((qint64(j) * stride) % n);
        ArticleRecord a;
        a.articleCode = articleCode(i);
        make(a, i);
        if (ma.put(a.articleCode, a, vmx::Add)) fatal("an article cannot be added");
    }
    if (op.commit()) fatal("the articles cannot be committed");
}

// Counter `key` of the open counters' archive `pr` set to `value`.
inline void putCounter(Table<CounterRecord>& pr, const char* key, qint32 value) {
    CounterRecord c;
    c.counterValue = value;
    if (pr.put(QLatin1String(key), c, vmx::Store)) fatal("a counter cannot be stored");
}

// The VAT codes of the shop's documents: 22% and 10%.
inline void putVatCodes() {
    Table<VatCodeRecord> civa("civa");
    if (civa.open()) fatal("civa cannot be opened");
    VatCodeRecord v;
    v.vatCode = QStringLiteral("22");
    v.vatRate = 22;
    civa.put(QStringLiteral("01"), v, vmx::Store);
    v.vatCode = QStringLiteral("10");
    v.vatRate = 10;
    civa.put(QStringLiteral("02"), v, vmx::Store);
}

// `count` customers, "Cliente 000" coded 00000 onwards, put in the open
// chart `pc`.
inline void putCustomers(Table<AccountRecord>& pc, int count) {
    AccountRecord p;
    p.accountKind = QStringLiteral("c");
    for (int i = 0; i < count; ++i) {
        p.accountName = QStringLiteral("Cliente %1").arg(i, 3, 10, QLatin1Char('0'));
        pc.put(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), p, vmx::Add);
    }
}

// A hardware shop's description of article `i` of `count`.
inline QString hardwareDescription(int i, int count) {
    static const char* const words[] = {"Bulloni", "Dadi", "Viti", "Rondelle", "Chiodi", "Tasselli", "Staffe"};
    return QStringLiteral("%1 %2 mm").arg(QLatin1String(words[i % 7])).arg((i * 7919) % count, 5, 10, QLatin1Char('0'));
}

// The day of the `i`-th (from 0) of `n` items a shop makes day after day
// through the company year (2024 unless told), in order: from 2 January over
// 360 days.
inline QDate shopDay(qint64 i, qint64 n, int year = 2024) {
    return QDate(year, 1, 2).addDays(n > 0 ? i * 360 / n : 0);
}

// The `i`-th item's pick among `m` (0 to m - 1), scattered rather than in the
// order of i: a step of about 0.618 m, moved on to the first one coprime with
// m, so that i = 0 to m - 1 picks each of them once.
inline int scattered(qint64 i, int m) {
    if (m <= 1) return 0;
    qint64 step = qint64(m) * 618034 / 1000000;
    if (step < 1) step = 1;
    while (std::gcd(step, qint64(m)) != 1) ++step;
    return int((i % m) * step % m);
}

// In `dir`, company "AB"'s year 2024 found through the catalogue's locator.
inline void enterLocated(const QTemporaryDir& dir) {
    InstallCatalogueLocator();
    enter(dir);
}

}  // namespace benchyear
