#pragma once
// The memory one piece of work takes, measured so that the figure means
// something: the work runs in a child process of its own (this executable run
// again with the arguments a benchmark gives it), which opens what the work
// needs, resets its peak resident size and runs the work once.  The child
// reports the growth of the peak across the work alone, beside what SQLite
// allocated meanwhile and the part of that which is page cache (bounded by the
// 16 MB cache of each database), so that what the work itself holds is the
// growth beyond the page cache.

#include "BenchYear.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace peakmemory {

// A field of /proc/self/status, in kB ("VmRSS:", "VmHWM:").
inline long statusKb(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) benchyear::fatal("/proc/self/status cannot be read");
    char line[256];
    long kb = -1;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0) {
            kb = std::atol(line + n);
            break;
        }
    std::fclose(f);
    if (kb < 0) benchyear::fatal("the resident size is not in /proc/self/status");
    return kb;
}

// The peak resident size brought down to the present one.
inline void resetPeak() {
    std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f || std::fputs("5", f) < 0 || std::fclose(f) != 0)
        benchyear::fatal("the peak resident size cannot be reset (/proc/self/clear_refs)");
}

// What a piece of work took, in MB: the growth of the peak resident size,
// the peak of what SQLite allocated beyond what it held before, and the peak
// of its page cache beyond the same.
struct Growth {
    double resident = 0, sqlite = 0, pageCache = 0;
    double beyondCache() const { return resident - pageCache; }
};

constexpr double kMb = 1024.0 * 1024.0;

// `work` run once, measured.
inline Growth measure(const std::function<void()>& work) {
    sqlite3_int64 used = 0, usedPeak = 0, cache = 0, cachePeak = 0;
    // The reset brings each peak down to the present value.
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &usedPeak, 1);
    sqlite3_status64(SQLITE_STATUS_PAGECACHE_OVERFLOW, &cache, &cachePeak, 1);
    resetPeak();
    const long before = statusKb("VmRSS:");
    work();
    const long peak = statusKb("VmHWM:");
    sqlite3_int64 now = 0, cacheNow = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &usedPeak, 0);
    sqlite3_status64(SQLITE_STATUS_PAGECACHE_OVERFLOW, &cacheNow, &cachePeak, 0);
    return {double(peak - before) / 1024.0, double(usedPeak - used) / kMb, double(cachePeak - cache) / kMb};
}

// The child's last line, which inChild() reads.
inline void report(const Growth& g) {
    std::printf("memory %.3f %.3f %.3f\n", g.resident, g.sqlite, g.pageCache);
    std::fflush(stdout);
}

// This executable run with `arguments` (a child that ends with report());
// what it reported.
inline Growth inChild(const QStringList& arguments) {
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments(arguments);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start();
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        benchyear::fatal("a child measuring memory failed");
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    const QList<QByteArray> f = lines.isEmpty() ? QList<QByteArray>() : lines.last().split(' ');
    if (f.size() != 4 || f[0] != "memory") benchyear::fatal("a child measuring memory reported nothing");
    return {f[1].toDouble(), f[2].toDouble(), f[3].toDouble()};
}

// Of `runs` children (an odd number, each a fresh process, given the
// arguments of run `i`), the one whose resident growth is the middle one.
inline Growth medianOfChildren(int runs, const std::function<QStringList(int)>& arguments) {
    std::vector<Growth> g;
    for (int i = 0; i < runs; ++i) g.push_back(inChild(arguments(i)));
    std::sort(g.begin(), g.end(), [](const Growth& a, const Growth& b) { return a.resident < b.resident; });
    return g[g.size() / 2];
}

// "library R MB (SQLite S, page cache P, beyond the cache B)".
inline void printSide(const char* side, const Growth& g) {
    std::printf("%s %5.1f MB (SQLite %5.1f, of it page cache %5.1f; beyond the page cache %5.1f)", side, g.resident,
                g.sqlite, g.pageCache, g.beyondCache());
}

// Whether what the library holds beyond the page cache stays flat from the
// smallest archive (`fewer` articles) to the largest (`more`): at most
// kFlatSlackMb more, about 28 bytes an added article, far below what a copy
// of every article's row or key would take.  Prints the verdict line, with
// the raw side's change beside it.
constexpr double kFlatSlackMb = 1.0;
inline bool printFlat(const char* what, const Growth& libraryFewer, const Growth& libraryMore, const Growth& rawFewer,
                      const Growth& rawMore, int fewer, int more) {
    const double library = libraryMore.beyondCache() - libraryFewer.beyondCache();
    const double raw = rawMore.beyondCache() - rawFewer.beyondCache();
    const bool met = library <= kFlatSlackMb;
    std::printf("    %s, beyond the page cache from %d to %d articles: library %+.2f MB (%.0f bytes an added "
                "article), raw SQLite %+.2f MB; the library's at most %+.1f MB: %s\n",
                what, fewer, more, library, library * kMb / double(more - fewer), raw, kFlatSlackMb,
                met ? "met" : "MISSED");
    return met;
}

}  // namespace peakmemory
