// The index rebuild's lines and count, the rebuild of a real archive with a
// damaged index, and the reload by copy of the chart, documents and articles.

#include "maintenance/Rebuild.h"
#include "shared/Catalogue.h"
#include "shared/archive/Records.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/ArticleRecord.h"
#include "tests/company/CompanyTestKit.h"
#include "tests/support/Support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>

using namespace maintenance;

namespace {

// The data folder, company and year for the unit cases. The expected names show year archives as
// "/Dati/2024AB<code>.isd" and "param" as "/Dati/param.isd", with no prefix.
const ArchivePaths kPaths{QStringLiteral("/Dati/"), QStringLiteral("AB"), QStringLiteral("2024")};

// Answers per archive code, each a queue of answers; an archive not named
// answers 0 and "-EOF-,".
struct Library {
    std::map<QString, std::vector<RebuildAnswer>> answers;
    QStringList calls;
    RebuildAnswer operator()(const QString& name) {
        // The name given has no extension, so dropping the data folder and a leading "2024AB"
        // leaves the code: "/Dati/2024ABpc" gives "pc".
        const QString code = name.mid(kPaths.dataPath.size()).remove(QRegularExpression(QStringLiteral("^2024AB")));
        calls << code;
        auto& q = answers[code];
        // An exhausted queue answers the same way as an unnamed code, which is the answer the
        // cases below call ok.
        if (q.empty()) return {0, kRebuildEndText};
        RebuildAnswer a = q.front();
        q.erase(q.begin());
        return a;
    }
};

// Opens an existing database read-write without creating it, and joins every column of every row
// with "|", a NULL giving an empty field. Errors are ignored and give an empty string. The rows
// (1, NULL) and (2, 3) give "1||2|3".
std::string sql(const QString& file, const char* query) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::string out;
    sqlite3_exec(
        db, query,
        [](void* o, int n, char** v, char**) {
            auto* s = static_cast<std::string*>(o);
            for (int i = 0; i < n; ++i) *s += (s->empty() ? "" : "|") + std::string(v[i] ? v[i] : "");
            return 0;
        },
        &out, nullptr);
    sqlite3_close(db);
    return out;
}

}  // namespace

TEST(RebuildLines, EveryArchiveOkGivesTheOkLinesInRunOrder) {
    for (bool shortRun : {false, true}) {
        Library lib;
        // std::ref passes the library itself, so the calls it records stay visible here.
        const RebuildRun run = RunRebuild(kPaths, shortRun, std::ref(lib));
        EXPECT_EQ(run.errors, 0);
        const QStringList& order = shortRun ? ShortRebuildList() : FullRebuildList();
        // There is one line per archive: 14 in the short run and 19 in the full one.
        ASSERT_EQ(run.lines.size(), shortRun ? 14 : 19);
        EXPECT_EQ(lib.calls, order);
        // The first archive of either run is named with the year and company prefix, and the last
        // one without it.
        EXPECT_EQ(run.lines.first(), QStringLiteral("OK archivio /Dati/2024ABpc.isd").replace(QStringLiteral("pc"), order.first()));
        EXPECT_EQ(run.lines.last(), QStringLiteral("OK archivio /Dati/") + order.last() + QStringLiteral(".isd"));
    }
    EXPECT_EQ(RebuildFileName(kPaths, QStringLiteral("param")), QStringLiteral("/Dati/param.isd"));
    EXPECT_EQ(RebuildFileName(kPaths, QStringLiteral("pc")), QStringLiteral("/Dati/2024ABpc.isd"));
}

TEST(RebuildLines, AnswersGiveTheirLinesAndCounts) {
    struct Case {
        const char* what;
        bool shortRun;
        const char* code;
        std::vector<RebuildAnswer> answers;
        const char* line;
        int errors;
        int calls;
    };
    const RebuildAnswer ok{0, kRebuildEndText};
    // Status 4 is retried once in the full run, where the second answer decides, and never in the
    // short run. A non-zero status with the end text gives "ERRORE  n  su", and a negative one
    // gives "ERRORE -n  su". Status 0 with another text puts that text after the name. si in the
    // short run takes 3 with the end text as OK. xx answering 3 with no text counts two errors.
    const Case cases[] = {
        {"4 then 0: tried once more", false, "pc", {{4, QString()}, ok}, "OK archivio /Dati/2024ABpc.isd", 0, 2},
        {"1 twice", false, "pc", {{1, kRebuildEndText}, {1, kRebuildEndText}}, "ERRORE  1  su archivio /Dati/2024ABpc.isd", 1, 2},
        {"0 with another text", false, "ma", {{0, QStringLiteral("indice rotto")}},
         "ERRORE su archivio /Dati/2024ABma.isd indice rotto", 1, 1},
        {"3 with no text", false, "xx", {{3, QString()}}, "ERRORE su archivio /Dati/2024ABxx.isd ", 2, 1},
        {"3 in the short run", true, "pc", {{3, QString()}}, "ERRORE  3  su archivio /Dati/2024ABpc.isd", 1, 1},
        {"si in the short run answering 3", true, "si", {{3, kRebuildEndText}}, "OK archivio /Dati/2024ABsi.isd", 0, 1},
        {"si in the short run with another text", true, "si", {{0, QStringLiteral("x")}},
         "ERRORE su archivio /Dati/2024ABsi.isd x", 1, 1},
        {"negative", false, "tt", {{-2, kRebuildEndText}}, "ERRORE -2  su archivio /Dati/2024ABtt.isd", 1, 1},
        {"11 has a line of its own", false, "ct", {{11, kRebuildEndText}}, "ERRORE  11  su archivio /Dati/2024ABct.isd", 1, 1},
        {"4 in the short run: no second call", true, "mm", {{4, kRebuildEndText}, ok},
         "ERRORE  4  su archivio /Dati/2024ABmm.isd", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Library lib;
        lib.answers[QLatin1String(c.code)] = c.answers;
        const RebuildRun run = RunRebuild(kPaths, c.shortRun, std::ref(lib));
        // This is the code's place in the run's list. value() gives an empty line when the code is
        // missing, so the check fails instead of reading out of range.
        const int at = int((c.shortRun ? ShortRebuildList() : FullRebuildList()).indexOf(QLatin1String(c.code)));
        EXPECT_EQ(run.lines.value(at), QString::fromUtf8(c.line));
        EXPECT_EQ(run.errors, c.errors);
        EXPECT_EQ(lib.calls.count(QLatin1String(c.code)), c.calls);
        EXPECT_EQ(run.lines.size(), c.shortRun ? 14 : 19);
    }
}

TEST(RebuildArchive, RepairsADamagedIndexAndReportsWhatItCannot) {
    testsupport::TestData data;
    // One account with key 00051 gives the name index an entry that can be made to disagree with
    // its row.
    companytest::Put(ArchiveName(QStringLiteral("pc")), QStringLiteral("00051"), [] {
        AccountRecord a;
        a.accountName = QStringLiteral("Rossi");
        a.accountKind = QStringLiteral("c");
        return a;
    }());
    // The archives are closed so that the direct SQLite edits below meet no open handle.
    CloseMainArchives();
    const QString db = data.dir() + QStringLiteral("2024AB.tdb");
    // The name index holds another value than the record's: the index is
    // damaged, the records are sound.
    ASSERT_EQ(sql(db, "SELECT count(*) FROM sqlite_master WHERE name = 'pc_i1' AND sql LIKE '%(_i1, _seq)'"), "1");
    // While the index is redefined on (_pk, _seq), changing _i1 leaves its entries alone. Putting
    // the definition back then leaves an index entry that no longer matches its row.
    sql(db, "PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = replace(sql, '(_i1, _seq)', '(_pk, _seq)') "
            "WHERE name = 'pc_i1'");
    sql(db, "UPDATE pc SET _i1 = 'Zeta' WHERE _pk = '00051'");
    sql(db, "PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = replace(sql, '(_pk, _seq)', '(_i1, _seq)') "
            "WHERE name = 'pc_i1'");
    EXPECT_NE(sql(db, "PRAGMA integrity_check"), "ok");
    // RebuildArchive answers status 0 with the end text once the index matches the rows again.
    const RebuildAnswer repaired = RebuildArchive(ArchiveName(QStringLiteral("pc")));
    EXPECT_EQ(repaired.status, 0);
    EXPECT_EQ(repaired.text, kRebuildEndText);
    EXPECT_EQ(sql(db, "PRAGMA integrity_check"), "ok");
    // An archive that is not there.
    const RebuildAnswer missing = RebuildArchive(ArchiveName(QStringLiteral("mc")));
    // An archive whose database is not there answers 13 with no text.
    EXPECT_EQ(missing.status, 13);
    EXPECT_TRUE(missing.text.isEmpty());
    // Every archive of the full run of a fresh company year rebuilds.
    company::EnsureCompanyRegister();
    CreateCatalogueArchive(QStringLiteral("gg"), ArchiveName(QStringLiteral("gg")));
    EnsureBankArchives();
    EnsureSalesOffersArchive();
    const RebuildRun run = RunRebuild(ArchivePaths::current(), false);
    // On failure the run's lines are printed, to show which archive failed.
    EXPECT_EQ(run.errors, 0) << run.lines.join(QLatin1Char('\n')).toStdString();
}

TEST(ReloadByCopy, RewritesTheArchivesAndLeavesTheCopies) {
    testsupport::TestData data;
    // Keys are put out of order, so the reload must keep each record under its own key.
    for (const char* k : {"00053", "00051", "00052"}) {
        AccountRecord a;
        a.accountName = QStringLiteral("Conto ") + QLatin1String(k);
        a.accountKind = QStringLiteral("cc");
        ASSERT_EQ(companytest::Put(ArchiveName(QStringLiteral("pc")), QLatin1String(k), a), 0);
    }
    ArticleRecord art;
    art.articleCode = QStringLiteral("A1");
    art.description = QStringLiteral("Vite");
    // A price set past the first slot checks that a numeric field survives the copy.
    art.priceList[3] = 1.5;
    ASSERT_EQ(companytest::Put(ArchiveName(QStringLiteral("ma")), QStringLiteral("A1"), art), 0);
    const auto chartBefore = companytest::ReadAll<AccountRecord>(ArchiveName(QStringLiteral("pc")));
    CloseMainArchives();
    // A leftover of an earlier reload goes without a word.
    ASSERT_EQ(vmx::copyArchive(ArchiveName(QStringLiteral("pc")), data.dir() + QStringLiteral("temppc")), 0);
    // The run returns the codes it could not reload; there are none here.
    EXPECT_EQ(ReloadByCopy(ArchivePaths::current()), QStringList());
    EXPECT_TRUE(data.responder.messages().empty());
    const auto chartAfter = companytest::ReadAll<AccountRecord>(ArchiveName(QStringLiteral("pc")));
    ASSERT_EQ(chartAfter.size(), chartBefore.size());
    for (const auto& [k, a] : chartBefore) EXPECT_EQ(chartAfter.at(k).accountName, a.accountName) << k.toStdString();
    const auto articles = companytest::ReadAll<ArticleRecord>(ArchiveName(QStringLiteral("ma")));
    ASSERT_EQ(articles.size(), 1u);
    EXPECT_EQ(articles.at(QStringLiteral("A1")).priceList[3], 1.5);
    // Each reloaded archive leaves its copy as temp<code>.tdb in the data folder.
    for (const char* temp : {"temppc.tdb", "tempxx.tdb", "tempma.tdb"})
        EXPECT_TRUE(QFile::exists(data.dir() + QLatin1String(temp))) << temp;
    EXPECT_EQ(companytest::ReadAll<AccountRecord>(data.dir() + QStringLiteral("temppc")).size(), chartBefore.size());
    EXPECT_EQ(sql(data.dir() + QStringLiteral("2024AB.tdb"), "PRAGMA integrity_check"), "ok");
}

TEST(ReloadByCopy, AnArchiveWhoseCopyFailsIsLeftAsItWas) {
    testsupport::TestData data;
    ArticleRecord art;
    art.articleCode = QStringLiteral("A1");
    ASSERT_EQ(companytest::Put(ArchiveName(QStringLiteral("ma")), QStringLiteral("A1"), art), 0);
    CloseMainArchives();
    // The temporary archive's name is taken by a link: it is never followed.
    QTemporaryDir elsewhere;
    // A link at tempma.tdb, pointing into another folder, stands where the copy of ma would go.
    ASSERT_TRUE(QFile::link(elsewhere.path() + QStringLiteral("/x.tdb"), data.dir() + QStringLiteral("tempma.tdb")));
    // Two answers of 1 are queued for the messages the failure raises.
    data.responder.answer(1);
    data.responder.answer(1);
    EXPECT_EQ(ReloadByCopy(ArchivePaths::current()), QStringList{QStringLiteral("ma")});
    EXPECT_FALSE(data.responder.messages().empty());
    EXPECT_EQ(companytest::ReadAll<ArticleRecord>(ArchiveName(QStringLiteral("ma"))).size(), 1u);
    // The link's target was never created, so nothing was written through the link.
    EXPECT_FALSE(QFile::exists(elsewhere.path() + QStringLiteral("/x.tdb")));
}
