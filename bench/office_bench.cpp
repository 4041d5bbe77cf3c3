// The office tools timed against hand-written SQLite on the same tables:
//   - a diary page and a notes page stored on each keystroke (one small
//     operation, one commit each) against a raw SQLite upsert of the same
//     row in its own transaction, with the same durability (rollback journal,
//     synchronous=FULL); the disk syncs of both sides are counted;
//   - the agenda's search over 20,000 pages of four users, walking the whole
//     key order for a text no page holds, against a raw walk of the same key
//     order with the same tests on each page;
//   - the viewer finding the 99 pages of a document;
//   - each office window opened (made, shown and painted once), offscreen,
//     and the time until SCANN's list of scanner sources is filled.
// Both sides check their answers before they are timed.  A plain timed main:
// medians of a few rounds, taken in turns.  TAVRO_BENCH_DIR chooses the
// folder the temporary data goes under.

#include "office/AGENDA.h"
#include "office/Diary.h"
#include "office/NOTES.h"
#include "office/NOTES2.h"
#include "office/Notes.h"
#include "office/PageImages.h"
#include "office/SCANN.h"
#include "office/SCANN1.h"

#include "shared/Catalogue.h"
#include "shared/Installer.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"

#include "BenchYear.h"
#include "MedianTiming.h"
#include "RawSqlite.h"
#include "SyncCount.h"

#include "WindowTiming.h"

#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using benchtiming::Clock;
constexpr int kKeystrokes = 200, kRounds = 3;
constexpr int kDays = 5000;
const char* const kUsers[] = {"amministratore", "anna", "luigi", "mario"};

using benchtiming::since;
using benchtiming::median;
using benchyear::fatal;
using rawsql::table;

// The diary's and the notes' archives sit in one database.
sqlite3* openRaw() { return rawsql::open("gg", {"nn"}); }

using rawsql::prepare;

void bindText(sqlite3_stmt* s, int i, const QString& text) {
    const QByteArray u = text.toUtf8();
    sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

QString column(sqlite3_stmt* s, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

QString richOf(const QString& plain) { return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ") + plain + "}"; }

// ---- a page stored on every keystroke ----

struct StoreFigures {
    double library = 0, raw = 0, ratio = 0;
    double librarySyncs = 0, rawSyncs = 0;
};

// Types `kKeystrokes` characters into one page: the library stores the page
// after each, the raw side upserts the same row in its own transaction.
StoreFigures storeOnKeystrokes(const char* code, const QString& key,
                               const std::function<qint16(const QString& plain)>& libraryStore,
                               const std::string& columns, const std::function<void(sqlite3_stmt*, const QString&)>& bind) {
    long libSyncs = 0, rawSyncs = 0;
    int libRound = 0, rawRound = 0;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    // Before each side, untimed: the raw side's connection and statement
    // made afresh.
    const auto reopen = [&] {
        if (upsert) sqlite3_finalize(upsert);
        if (db) sqlite3_close(db);
        db = openRaw();
        upsert = prepare(db, "INSERT INTO " + table(code) + "(_pk, " + columns + ") VALUES (?1, " +
                                 (code == std::string("gg") ? "?2, ?3" : "?2, '', '', '', '', 0") +
                                 ") ON CONFLICT(_pk) DO UPDATE SET " +
                                 (code == std::string("gg") ? "plainText = excluded.plainText, richText = excluded.richText"
                                                            : "noteText = excluded.noteText"));
    };
    const benchtiming::Paired pairs = benchtiming::medianOfPairs(
        counted(libSyncs,
                [&] {
                    QString text;
                    for (int i = 0; i < kKeystrokes; ++i) {
                        text += QChar(u'a' + (i + libRound) % 26);
                        if (libraryStore(text)) fatal("a page was not stored");
                    }
                    ++libRound;
                }),
        counted(rawSyncs,
                [&] {
                    QString text;
                    for (int i = 0; i < kKeystrokes; ++i) {
                        text += QChar(u'A' + (i + rawRound) % 26);
                        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
                        bindText(upsert, 1, key);
                        bind(upsert, text);
                        if (sqlite3_step(upsert) != SQLITE_DONE) fatal("the raw store failed");
                        sqlite3_reset(upsert);
                        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
                            fatal("the raw commit failed");
                    }
                    ++rawRound;
                }),
        kRounds, reopen);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    return {pairs.library / kKeystrokes, pairs.raw / kKeystrokes, pairs.ratio, double(libSyncs) / (kRounds * kKeystrokes),
            double(rawSyncs) / (kRounds * kKeystrokes)};
}

// ---- the search ----

void fillDiary() {
    Table<DiaryRecord> gg("gg");
    if (gg.open()) fatal("gg cannot be opened");
    vmx::Operation op;
    for (int d = 0; d < kDays; ++d) {
        for (const char* user : kUsers) {
            const QString plain = QStringLiteral("Appunti del giorno %1 di %2: telefonare al commercialista, "
                                                 "controllare le scadenze e la banca.")
                                      .arg(d)
                                      .arg(QLatin1String(user));
            DiaryRecord page{plain, richOf(plain)};
            if (gg.put(office::DiaryKey(office::kFirstDiaryDay + d, QLatin1String(user)), page, vmx::Add))
                fatal("a page cannot be added");
        }
    }
    if (op.commit()) fatal("the pages cannot be committed");
}

// The same walk by hand: every page after the shown day in key order, the
// user and the text tested as the library's search tests them.
int rawSearch(sqlite3* db, qint32 shownDay, const QString& user, const QString& text) {
    static sqlite3_stmt* walk = nullptr;
    if (!walk) walk = prepare(db, "SELECT _pk, plainText FROM " + table("gg") + " WHERE _pk > ?1 ORDER BY _pk");
    bindText(walk, 1, office::DiaryKey(shownDay, user));
    int seen = 0, found = -1;
    while (sqlite3_step(walk) == SQLITE_ROW) {
        ++seen;
        const QString key = column(walk, 0);
        if (key.mid(8).trimmed() != user) continue;
        if (column(walk, 1).indexOf(text, 0, Qt::CaseInsensitive) < 0) continue;
        found = key.left(8).toInt();
        break;
    }
    sqlite3_reset(walk);
    return found < 0 ? -seen : found;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    QApplication app(argc, argv);
    QTemporaryDir dir(benchyear::folderTemplate("office_bench"));
    benchyear::enter(dir);
    G.CurrentUser = QStringLiteral("amministratore");
    if (!InstallArchives(DefaultInstallDir(), G.DataPath).isEmpty()) fatal("installation failed");
    benchyear::printDataFolder(dir.path());

    // A diary page and a notes page on each keystroke.
    Table<DiaryRecord> gg("gg");
    Table<NoteRecord> nn("nn");
    if (gg.open() || nn.open()) fatal("gg or nn cannot be opened");
    const qint32 today = office::DayNumber(QDate(2026, 12, 11));
    const StoreFigures diary = storeOnKeystrokes(
        "gg", office::DiaryKey(today + 1, G.CurrentUser),
        [&](const QString& plain) { return office::StoreDiaryPage(gg, today, G.CurrentUser, plain, richOf(plain)); },
        "plainText, richText",
        [](sqlite3_stmt* s, const QString& plain) {
            bindText(s, 2, plain);
            bindText(s, 3, richOf(plain));
        });
    const StoreFigures notes = storeOnKeystrokes(
        "nn", office::NotebookKey(1, 2),
        [&](const QString& plain) { return office::StoreNotePage(nn, office::NotebookKey(0, 2), richOf(plain)); },
        "noteText, spare2, spare3, spare4, spare5, spare6",
        [](sqlite3_stmt* s, const QString& plain) { bindText(s, 2, richOf(plain)); });
    {
        DiaryRecord back;
        if (gg.find(office::DiaryKey(today, G.CurrentUser), back) || back.plainText.size() != kKeystrokes)
            fatal("the diary page read back is not the one typed");
    }
    std::printf("\n%-44s %12s %12s %8s %14s\n", "store on a keystroke (median of 3 pairs x 200)", "library", "raw SQLite",
                "ratio", "syncs lib/raw");
    std::printf("%-44s %9.3f ms %9.3f ms %8.2f %7.1f / %.1f\n", "diary page (gg)", diary.library * 1e3,
                diary.raw * 1e3, diary.ratio, diary.librarySyncs, diary.rawSyncs);
    std::printf("%-44s %9.3f ms %9.3f ms %8.2f %7.1f / %.1f\n", "notes page (nn)", notes.library * 1e3,
                notes.raw * 1e3, notes.ratio, notes.librarySyncs, notes.rawSyncs);

    // The search across 20,000 pages.
    auto t0 = Clock::now();
    fillDiary();
    std::printf("\nbuilt %d pages of %d users in %.1f s\n", kDays * 4, 4, since(t0));
    sqlite3* db = openRaw();
    const qint32 before = office::kFirstDiaryDay - 1;
    // Both sides agree: a text only the last page of the user holds, and one
    // no page holds.
    const int lastDay = office::kFirstDiaryDay + kDays - 1;
    const QString last = QStringLiteral("giorno %1 di amministratore").arg(kDays - 1);
    const auto hit = office::SearchDiary(gg, before, G.CurrentUser, last, true);
    if (!hit || hit->day != lastDay || rawSearch(db, before, G.CurrentUser, last) != lastDay)
        fatal("the searches do not agree on the last page");
    int pagesAfter = 0;
    {
        sqlite3_stmt* count = prepare(db, "SELECT count(*) FROM " + table("gg") + " WHERE _pk > ?1");
        bindText(count, 1, office::DiaryKey(before, G.CurrentUser));
        if (sqlite3_step(count) == SQLITE_ROW) pagesAfter = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
    }
    if (office::SearchDiary(gg, before, G.CurrentUser, QStringLiteral("bonifico"), true) ||
        rawSearch(db, before, G.CurrentUser, QStringLiteral("bonifico")) != -pagesAfter || pagesAfter < kDays * 4)
        fatal("the searches do not agree on a text no page holds");
    const benchtiming::Paired search = benchtiming::medianOfPairs(
        [&] { office::SearchDiary(gg, before, G.CurrentUser, QStringLiteral("bonifico"), true); },
        [&] { rawSearch(db, before, G.CurrentUser, QStringLiteral("bonifico")); }, 5);
    sqlite3_close(db);
    std::printf("%-44s %9.1f ms %9.1f ms %8.2f\n", "search without a hit, 20,000 pages (median of 5 pairs)",
                search.library * 1e3, search.raw * 1e3, search.ratio);

    // The viewer's 99 pages.
    const QString folder = dir.path() + QStringLiteral("/Immagini");
    QDir().mkpath(folder);
    const QString prefix = office::PageImagePrefix(folder, G.FiscalYear, G.CompanyCode, office::SaleSide, 0, 45);
    for (int p = 1; p <= 99; ++p) {
        QFile f(office::PageFile(prefix, p, QStringLiteral(".jpg")));
        if (!f.open(QIODevice::WriteOnly)) fatal("a page file cannot be made");
    }
    std::vector<double> finds;
    for (int round = 0; round < 5; ++round) {
        t0 = Clock::now();
        if (office::FindDocumentPages(prefix, QStringLiteral(".jpg")).count != 99) fatal("not 99 pages");
        finds.push_back(since(t0));
    }
    std::printf("%-44s %9.3f ms\n", "the viewer finds 99 pages (median of 5)", median(finds) * 1e3);

    // Each window opened, shown and painted.
    gg.close();
    nn.close();
    G.param.rb.imageFolder = folder;
    G.param.rb.imageFormat = 1;
    auto timeWindow = [](const char* name, const std::function<QWidget*()>& make) {
        std::printf("%-44s %9.1f ms\n", (QStringLiteral("window ") + QLatin1String(name) + " opens (median of 5)")
                                            .toUtf8()
                                            .constData(),
                    benchtiming::medianOpenMillis(make));
    };
    timeWindow("AGENDA", [] { return new AGENDA; });
    timeWindow("SCANN", [] { return new SCANN; });
    {
        // The scanner's sources come into SCANN's list after it shows: the
        // time until they are in, from the window's making.
        std::vector<double> t;
        for (int round = 0; round < 5; ++round) {
            const auto s = Clock::now();
            auto* w = new SCANN;
            w->show();
            while (!w->hasSources()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            t.push_back(since(s));
            delete w;
        }
        std::printf("%-44s %9.1f ms\n", "SCANN's sources listed (median of 5)", median(t) * 1e3);
    }
    timeWindow("SCANN1", [] { return new SCANN1; });
    timeWindow("NOTES", [] { return new NOTES; });
    timeWindow("NOTES2", [] { return new NOTES2; });
    return 0;
}
