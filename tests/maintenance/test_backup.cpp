// The backup's file sets and entry names, the zip it writes, what a failed
// run leaves, and a backup taken while another process posts.

#include "maintenance/Backup.h"
#include "shared/State.h"
#include "tests/support/Support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <zip.h>

using namespace maintenance;

namespace {

// Cleans the absolute path and drops its first character, the leading separator, giving the prefix
// the backup puts before each entry name: "/tmp/x/" becomes "tmp/x".
QString belowRoot(const QString& dir) { return QDir::cleanPath(QDir(dir).absolutePath()).mid(1); }

// On an open failure the ASSERT returns from this helper only, and the test goes on to fail at its
// own checks. The default one-byte content keeps the file non-empty.
void touch(const QString& path, const QByteArray& content = "x") {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// The entries of a zip with their contents.
std::vector<std::pair<QString, QByteArray>> readZip(const QString& file) {
    // Stays empty when the zip cannot be opened, so a missing or broken file shows up as a failed
    // comparison in the caller.
    std::vector<std::pair<QString, QByteArray>> out;
    int err = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency while opening, so a malformed zip
    // gives null here.
    zip_t* za = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, i, 0, &st);
        QByteArray data(int(st.size), '\0');
        zip_file_t* zf = zip_fopen_index(za, i, 0);
        const zip_int64_t n = zip_fread(zf, data.data(), st.size);
        zip_fclose(zf);
        // A short read is reported with the entry's name, but the entry is still kept.
        EXPECT_EQ(n, zip_int64_t(st.size)) << st.name;
        // Entries keep the zip's index order, so a comparison of names also checks the order the
        // backup wrote them in.
        out.emplace_back(QString::fromUtf8(st.name), data);
    }
    zip_close(za);
    return out;
}

QStringList names(const std::vector<std::pair<QString, QByteArray>>& entries) {
    QStringList n;
    for (const auto& e : entries) n << e.first;
    return n;
}

// Writes the entries into `dir` under their bare file names.
void extract(const std::vector<std::pair<QString, QByteArray>>& entries, const QString& dir) {
    // Only the last path segment is kept, so "tmp/x/AB.tdb" lands as dir/AB.tdb. Two entries with
    // the same bare name would end as one file.
    for (const auto& e : entries) touch(dir + QLatin1Char('/') + e.first.section(QLatin1Char('/'), -1), e.second);
}

}  // namespace

// The folder mixes every kind of file the choices can take with ones that none takes: another
// company's, another year's, a journal, a lock, names of another kind, and a folder ending in
// ".tdb".
TEST(BackupFileSet, EachOptionTakesItsFilesUnderTheirEntryNames) {
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QLatin1Char('/');
    for (const char* f : {"2024AB.tdb", "2024ABBK.DAT", "2024AB--.isx", "2023AB.tdb", "2023AB--.isx", "AB.tdb",
                          "CD.tdb", "2024CD.tdb", "archivi.tdb", "archivi.tdb.lck", "2024AB.tdb-journal", "rr", "www"})
        touch(dir + QLatin1String(f));
    QDir().mkdir(dir + QStringLiteral("sub.tdb"));  // a folder is never taken
    const QString p = belowRoot(dir) + QLatin1Char('/');
    struct Case {
        const char* what;
        BackupChoice choice;
        QStringList entries;
    };
    // The fourth field adds archivi.tdb and the fifth takes the whole folder. Per year the order
    // is year database, date file, error log, company database, common archives. The whole folder
    // comes in name order, where "--" sorts before ".", and leaves out the date file, the journal
    // and the lock.
    const Case cases[] = {
        {"year with the common archives", {dir, "AB", "2024", true, false},
         {p + "2024AB.tdb", p + "2024ABBK.DAT", p + "2024AB--.isx", p + "AB.tdb", p + "archivi.tdb"}},
        {"year alone", {dir, "AB", "2024", false, false},
         {p + "2024AB.tdb", p + "2024ABBK.DAT", p + "2024AB--.isx", p + "AB.tdb"}},
        {"another year, with no date file", {dir, "AB", "2023", false, false},
         {p + "2023AB.tdb", p + "2023AB--.isx", p + "AB.tdb"}},
        {"another company", {dir, "CD", "2024", true, false}, {p + "2024CD.tdb", p + "CD.tdb", p + "archivi.tdb"}},
        {"the whole folder", {dir, "AB", "2024", false, true},
         {p + "2023AB--.isx", p + "2023AB.tdb", p + "2024AB--.isx", p + "2024AB.tdb", p + "2024CD.tdb", p + "AB.tdb",
          p + "CD.tdb", p + "archivi.tdb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList entries;
        // Every file's path must be the data folder plus its entry's last segment, and only ".tdb"
        // files are marked as databases.
        for (const BackupFile& f : BackupFileSet(c.choice)) {
            entries << f.entry;
            EXPECT_EQ(f.path, dir + f.entry.section(QLatin1Char('/'), -1));
            EXPECT_EQ(f.database, f.path.endsWith(QLatin1String(".tdb")));
        }
        EXPECT_EQ(entries, c.entries);
    }
}

// The entry name is the cleaned folder, without its leading separator, plus the file name. Doubled
// separators and "." collapse, and a folder at the root gives the bare name.
TEST(BackupFileSet, EntryNamesAreTheDataFolderBelowTheRootAndTheFileName) {
    EXPECT_EQ(BackupEntryName(QStringLiteral("/Programs/Data/"), QStringLiteral("F")), QStringLiteral("Programs/Data/F"));
    EXPECT_EQ(BackupEntryName(QStringLiteral("/Programs//Data/./"), QStringLiteral("AB.tdb")),
              QStringLiteral("Programs/Data/AB.tdb"));
    EXPECT_EQ(BackupEntryName(QStringLiteral("/"), QStringLiteral("AB.tdb")), QStringLiteral("AB.tdb"));
}

// The proposal is the data folder's parent when it is there and can be written. A folder at the
// root, a parent that is not there, or no data folder fall back to the home folder. A trailing
// separator makes no difference.
TEST(BackupFolder, TheDataFoldersParentOrTheHomeFolder) {
    QTemporaryDir parent;
    const QString data = parent.path() + QStringLiteral("/tavro-dati/");
    ASSERT_TRUE(QDir().mkpath(data));
    struct Case {
        const char* what;
        QString dataPath;
        QString proposed;
    };
    const Case cases[] = {
        {"a parent that can be written", data, QDir(parent.path()).absolutePath()},
        {"the same without the final separator", parent.path() + QStringLiteral("/tavro-dati"),
         QDir(parent.path()).absolutePath()},
        {"a data folder at the root", QStringLiteral("/tavro-dati/"), QDir::homePath()},
        {"a parent that is not there", QStringLiteral("/nessuna-cartella-tavro/dati/"), QDir::homePath()},
        {"no data folder", QString(), QDir::homePath()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(maintenance::ProposedBackupFolder(c.dataPath), c.proposed);
    }
}

TEST(BackupFolder, TheDoneMessageSaysWhereTheFileWent) {
    // The path is cleaned, so the doubled separator collapses, and it follows the fixed sentence
    // after a newline.
    EXPECT_EQ(maintenance::BackupDoneMessage(QStringLiteral("/home/anna//copie/Backup 2024.zip")),
              QStringLiteral("Operazione effettuata\nFile di backup: /home/anna/copie/Backup 2024.zip"));
}

TEST(BackupName, RefusesTheEightCharacters) {
    // The refused characters are . " * ? < > / and |; a colon, a backslash and accented letters
    // are accepted.
    for (const char* bad : {"a.b", "a\"b", "a*b", "a?b", "a<b", "a>b", "a/b", "a|b"}) EXPECT_TRUE(BackupNameRefused(QString::fromUtf8(bad))) << bad;
    for (const char* good : {"Backup archivi Rossi 2024", "a:b", "a\\b", "Più"}) EXPECT_FALSE(BackupNameRefused(QString::fromUtf8(good))) << good;
}

TEST(BackupRun, TheZipHoldsSoundCopiesAndNothingIsRecordedByTheRun) {
    testsupport::TestData data;
    const QString dir = data.dir();
    QTemporaryDir dest;
    const QString zip = dest.path() + QStringLiteral("/Backup archivi.zip");
    std::vector<int> seen;
    // The progress callback's values are kept so the test can check that the last one reaches 100.
    ASSERT_EQ(RunBackup({dir, "AB", "2024", true, false}, zip, [&](int v) { seen.push_back(v); }), BackupResult::Done);
    const auto entries = readZip(zip);
    const QString p = belowRoot(dir) + QLatin1Char('/');
    EXPECT_EQ(names(entries), (QStringList{p + "2024AB.tdb", p + "AB.tdb", p + "archivi.tdb"}));
    QTemporaryDir out;
    extract(entries, out.path());
    for (const char* db : {"2024AB.tdb", "AB.tdb", "archivi.tdb"})
        EXPECT_EQ(testsupport::SqlAnswer(out.path() + QLatin1Char('/') + QLatin1String(db), "PRAGMA integrity_check"), "ok") << db;
    // A non-zero count of dataz rows shows that the common archive's copy carries its data.
    EXPECT_NE(testsupport::SqlAnswer(out.path() + QStringLiteral("/archivi.tdb"), "SELECT count(*) FROM dataz"), "0");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 100);
    // The run itself records nothing, and leaves no copy or partial file.
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("2024ABBK.DAT")));
    // No working file named "backup-*" may remain in the data folder, hidden ones included.
    EXPECT_EQ(QDir(dir).entryList({QStringLiteral("backup-*")}, QDir::AllEntries | QDir::Hidden), QStringList());
    // The destination holds the finished zip alone, with no temporary or partial file beside it.
    EXPECT_EQ(QDir(dest.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Backup archivi.zip")});
}

TEST(BackupRun, AFailedRunLeavesTheOlderBackup) {
    testsupport::TestData data;
    const QString dir = data.dir();
    QTemporaryDir dest;
    const QString zip = dest.path() + QStringLiteral("/b.zip");
    // The bytes of this first good backup are kept to show that the failed runs below leave it
    // untouched.
    ASSERT_EQ(RunBackup({dir, "AB", "2024", false, false}, zip), BackupResult::Done);
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray older = f.readAll();
    f.close();
    // A company database that is no database: its copy fails.
    CloseMainArchives();
    // The whole-folder choice below takes CD.tdb, which is now 4096 bytes that SQLite cannot read
    // as a database.
    touch(dir + QStringLiteral("CD.tdb"), QByteArray(4096, 'z'));
    EXPECT_EQ(RunBackup({dir, "CD", "2024", false, true}, zip), BackupResult::SnapshotFailed);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The failed snapshot left b.zip exactly as it was, byte for byte.
    EXPECT_EQ(f.readAll(), older);
    f.close();
    // A destination whose name is taken by a folder: the zip cannot be put there.
    QDir().mkdir(dest.path() + QStringLiteral("/c.zip"));
    // A folder already named c.zip makes the zip step fail; afterwards the destination holds only
    // the older zip and that folder.
    EXPECT_EQ(RunBackup({dir, "AB", "2024", false, false}, dest.path() + QStringLiteral("/c.zip")), BackupResult::ZipFailed);
    EXPECT_EQ(QDir(dest.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("b.zip"), QStringLiteral("c.zip")}));
    // A choice that takes nothing.
    EXPECT_EQ(RunBackup({dir, "ZZ", "1999", false, false}, zip), BackupResult::NothingToBackUp);
}

TEST(BackupRun, RecordBackupWritesTheDateFileAndTheLogOfTheCurrentYear) {
    testsupport::TestData data;
    // The date and the given name go to the test data's company and year, AB and 2024.
    RecordBackup(QStringLiteral("15/03/2024"), QStringLiteral("Rossi Srl"));
    QFile f(data.dir() + QStringLiteral("2024ABBK.DAT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("15/03/2024\r\n"));
    // The error log gains a line naming the backup, set off by CRLF on both sides.
    EXPECT_TRUE(data.errorLog().contains(QStringLiteral("\r\nEffettuato backup Rossi Srl\r\n"))) << data.errorLog().toStdString();
}

// Another process posts operations to three archives of two scopes (the
// counter in pr and three movements in mm of the year, an asset in ba of the
// company) while the backup runs: the copies hold whole operations only.
TEST(BackupRun, ABackupTakenWhileAnotherProcessPostsRestoresToOneMoment) {
    testsupport::TestData data;
    // The archives are closed here, so the worker and the backup are the only users of the files.
    CloseMainArchives();
    const QString dir = data.dir();
    QProcess worker;
    worker.setProgram(testsupport::HelperProgram(QStringLiteral("archive_worker")));
    // In "post" mode the helper prints a line "op N" after each operation it commits.
    worker.setArguments({QStringLiteral("post"), dir, QStringLiteral("AB"), QStringLiteral("2024")});
    worker.start();
    // Waits for some operations to have been committed.
    int reported = 0;
    QByteArray pending;
    while (reported < 20) {
        ASSERT_TRUE(worker.waitForReadyRead(20000)) << worker.readAllStandardError().toStdString();
        // Output is accumulated and split again in full each time, because a line can arrive over
        // two reads. The last "op" line seen gives the count.
        pending += worker.readAllStandardOutput();
        for (const QByteArray& line : pending.split('\n'))
            if (line.startsWith("op ")) reported = line.mid(3).toInt();
    }
    QTemporaryDir dest;
    const QString zip = dest.path() + QStringLiteral("/live.zip");
    // The backup is taken while the worker is still posting, so every copy is a snapshot of a file
    // in use.
    const BackupResult result = RunBackup({dir, "AB", "2024", true, false}, zip);
    worker.kill();
    worker.waitForFinished(10000);
    ASSERT_EQ(result, BackupResult::Done);
    QTemporaryDir out;
    extract(readZip(zip), out.path());
    const QString year = out.path() + QStringLiteral("/2024AB.tdb"), company = out.path() + QStringLiteral("/AB.tdb");
    for (const QString& db : {year, company, out.path() + QStringLiteral("/archivi.tdb")})
        EXPECT_EQ(testsupport::SqlAnswer(db, "PRAGMA integrity_check"), "ok") << db.toStdString();
    const std::string n = testsupport::SqlAnswer(year, "SELECT counterValue FROM pr WHERE counterText LIKE 'operazione %'");
    // The counter can only be at or past what was reported before the backup started.
    EXPECT_GE(std::stoi(n), reported);
    // Each operation writes three movements sharing one document number, so n operations give 3n
    // rows and n numbers. With n = 25 the answer is "75|25".
    EXPECT_EQ(testsupport::SqlAnswer(year, "SELECT count(*), count(DISTINCT documentNumber) FROM mm"), std::to_string(3 * std::stoi(n)) + "|" + n);
    // One asset per operation, with the highest amount equal to n, gives "n|n" in the company
    // database. Matching n across both databases shows they were copied at one moment.
    EXPECT_EQ(testsupport::SqlAnswer(company, "SELECT count(*), CAST(max(purchaseAmount) AS INTEGER) FROM ba"), n + "|" + n);
}
