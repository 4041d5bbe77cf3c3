// The restore: what it selects and refuses, where it writes, the register it
// keeps or takes back, the volumes it joins, a restore stopped in the middle,
// and the refusal while another workstation has the data open.

#include "maintenance/Backup.h"
#include "maintenance/Restore.h"
#include "shared/Catalogue.h"
#include "shared/archive/Records.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/CompanyRecord.h"
#include "tests/company/CompanyTestKit.h"
#include "tests/maintenance/ZipKit.h"
#include "tests/support/Support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <cstdlib>
#include <cstring>
#include <zip.h>

using namespace maintenance;

namespace {

// The lookup's status is ignored, so the name is whatever the record holds after the call.
QString companyName(const QString& code) {
    CompanyRecord r;
    QString f, p;
    vmx::VmxGet(G.dataz.handle, 0, vmx::Find, code, f, p, r);
    return r.companyName;
}

// The record must already exist: Find has to succeed before the name is replaced and the register
// is flushed.
void rename(const QString& code, const QString& name) {
    CompanyRecord r;
    QString f, p;
    ASSERT_EQ(vmx::VmxGet(G.dataz.handle, 0, vmx::Find, code, f, p, r), 0);
    r.companyName = name;
    ASSERT_EQ(vmx::VmxPut(G.dataz.handle, code, r, vmx::Replace), 0);
    vmx::VmxFlush(G.dataz.handle);
}

// Accounts of kind "cc" go to pc. A failed Put aborts only this helper.
void addAccount(const QString& key, const QString& name) {
    AccountRecord a;
    a.accountName = name;
    a.accountKind = QStringLiteral("cc");
    ASSERT_EQ(companytest::Put(ArchiveName(QStringLiteral("pc")), key, a), 0);
}

int accounts() { return int(companytest::ReadAll<AccountRecord>(ArchiveName(QStringLiteral("pc"))).size()); }

// A data folder with its register open, the company AB and its year 2024.
struct Data {
    testsupport::TestData data;
    QTemporaryDir dest;
    // The register must exist and be open for rename, companyName and the backups that take the
    // common archives.
    Data() {
        company::EnsureCompanyRegister();
        OpenCompanyRegister();
    }
    QString dir() const { return data.dir(); }
    QString zip(const char* name = "b.zip") const { return dest.path() + QLatin1Char('/') + QLatin1String(name); }
    // Lists every entry of the data folder, hidden and system ones and folders included, in name
    // order, so a before/after comparison catches any added, removed or leftover file.
    QStringList dataFiles() const {
        return QDir(dir()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }
};

// Closes the main archives before the run and reopens the register, counters, year control and
// chart after it, so the helpers above work on the restored files.
RestoreOutcome restore(const RestoreChoice& c) {
    CloseMainArchives();
    const RestoreOutcome out = RunRestore(c);
    OpenCompanyRegister();
    OpenCountersArchive();
    OpenYearControlArchive();
    OpenChartArchive();
    return out;
}

void addEntry(zip_t* za, const QString& name, const QByteArray& data, mode_t mode = S_IFREG | 0644) {
    // Allocates one byte more than the data, so an empty entry still gets a buffer; with freep set
    // to 1, libzip frees it.
    void* copy = std::malloc(size_t(data.size()) + 1);
    std::memcpy(copy, data.constData(), size_t(data.size()));
    zip_source_t* src = zip_source_buffer(za, copy, zip_uint64_t(data.size()), 1);
    const zip_int64_t i = zip_file_add(za, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(i, 0) << name.toStdString();
    // The Unix mode goes in the high 16 bits of the external attributes. S_IFLNK there makes the
    // entry a link whose data is its target.
    zip_file_set_external_attributes(za, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(mode) << 16);
}

}  // namespace

TEST(RestoreNames, OnlyBareNamesOfTheKindsABackupWrites) {
    // Accepted: the year, company and common databases, a temp copy, the date file and the error
    // log.
    for (const char* good : {"2024AB.tdb", "AB.tdb", "archivi.tdb", "temppc.tdb", "2024ABBK.DAT", "2024AB--.isx"})
        EXPECT_TRUE(RestorableEntryName(QLatin1String(good))) << good;
    // Refused: any separator or parent step, an absolute name, other kinds, control characters,
    // journal and lock files, an extension in another case followed by more, a trailing separator,
    // an empty name, and ".tdb" alone.
    for (const char* bad : {"../archivi.tdb", "a/b.tdb", "a\\b.tdb", "/archivi.tdb", "rr", "www", "notes.txt", "", ".tdb",
                            "ar\x01.tdb", "2024AB.tdb-journal", "archivi.tdb.lck", "..", "x.TDB.exe", "2024ABBK.DAT/"})
        EXPECT_FALSE(RestorableEntryName(QString::fromUtf8(bad))) << bad;
}

TEST(Restore, InPlaceWithTheRegisterPutsTheBackupBackWhole) {
    Data d;
    addAccount(QStringLiteral("00051"), QStringLiteral("Prima"));
    ASSERT_EQ(RunBackup({d.dir(), "AB", "2024", true, false}, d.zip()), BackupResult::Done);
    addAccount(QStringLiteral("00052"), QStringLiteral("Dopo il backup"));
    rename(QStringLiteral("AB"), QStringLiteral("Nome nuovo"));
    const QStringList before = d.dataFiles();
    // The fields are the data folder, the zip, a target folder (empty for in place) and whether
    // the register comes back.
    const RestoreOutcome out = restore({d.dir(), d.zip(), QString(), true});
    EXPECT_EQ(out.result, RestoreResult::Done);
    // Three files come back: the year database, the company database and the common archives.
    EXPECT_EQ(out.restored, 3);
    EXPECT_EQ(RestoreMessage(out), QStringLiteral("Ripristino effettuato"));
    EXPECT_EQ(accounts(), 1);
    EXPECT_EQ(companyName(QStringLiteral("AB")), QStringLiteral("Azienda di prova"));
    // Nothing is left of the run but the register copy, which holds the
    // register as it was before the restore.
    QStringList after = d.dataFiles();
    after.removeAll(QLatin1String(kRegisterCopyFile));
    EXPECT_EQ(after, before);
    EXPECT_EQ(testsupport::SqlAnswer(d.dir() + QLatin1String(kRegisterCopyFile), "SELECT companyName FROM dataz WHERE _pk = 'AB'"), "Nome nuovo");
    EXPECT_EQ(testsupport::SqlAnswer(d.dir() + QLatin1String(kRegisterCopyFile), "SELECT count(*) FROM sqlite_master WHERE type='table'"), "2");
    for (const char* db : {"2024AB.tdb", "AB.tdb", "archivi.tdb"})
        EXPECT_EQ(testsupport::SqlAnswer(d.dir() + QLatin1String(db), "PRAGMA integrity_check"), "ok") << db;
}

TEST(Restore, WithoutTheRegisterKeepsTheRegisterOfThisRun) {
    Data d;
    ASSERT_EQ(RunBackup({d.dir(), "AB", "2024", true, false}, d.zip()), BackupResult::Done);
    addAccount(QStringLiteral("00052"), QStringLiteral("Dopo il backup"));
    rename(QStringLiteral("AB"), QStringLiteral("Nome nuovo"));
    EXPECT_EQ(restore({d.dir(), d.zip(), QString(), false}).result, RestoreResult::Done);
    // The chart comes back as it was at the backup, which held no account, while the register
    // keeps the name set after it.
    EXPECT_EQ(accounts(), 0);
    EXPECT_EQ(companyName(QStringLiteral("AB")), QStringLiteral("Nome nuovo"));
}

TEST(Restore, AWholeFolderBackupHoldingAnOldRegisterCopyKeepsTheRegisterOfThisRun) {
    Data d;
    // An earlier run left its copy: "Vecchio nome".
    rename(QStringLiteral("AB"), QStringLiteral("Vecchio nome"));
    // A backup of the year and the register, restored with the register, leaves a register copy
    // file that holds "Vecchio nome".
    ASSERT_EQ(RunBackup({d.dir(), "AB", "2024", true, false}, d.zip("first.zip")), BackupResult::Done);
    ASSERT_EQ(restore({d.dir(), d.zip("first.zip"), QString(), true}).result, RestoreResult::Done);
    ASSERT_TRUE(QFile::exists(d.dir() + QLatin1String(kRegisterCopyFile)));
    // This whole-folder backup carries that old register copy along.
    ASSERT_EQ(RunBackup({d.dir(), "AB", "2024", false, true}, d.zip()), BackupResult::Done);
    rename(QStringLiteral("AB"), QStringLiteral("Nome di oggi"));
    const RestoreOutcome out = restore({d.dir(), d.zip(), QString(), false});
    EXPECT_EQ(out.result, RestoreResult::Done);
    EXPECT_EQ(companyName(QStringLiteral("AB")), QStringLiteral("Nome di oggi"));
    // The run wrote its own copy of today's register over the one from the backup.
    EXPECT_EQ(testsupport::SqlAnswer(d.dir() + QLatin1String(kRegisterCopyFile), "SELECT companyName FROM dataz WHERE _pk = 'AB'"), "Nome di oggi");
    // With the register, the backup's register comes back, not its copy.
    EXPECT_EQ(restore({d.dir(), d.zip(), QString(), true}).result, RestoreResult::Done);
    EXPECT_EQ(companyName(QStringLiteral("AB")), QStringLiteral("Vecchio nome"));
}

TEST(Restore, IntoAnotherFolderTouchesNoFileOfTheDataFolder) {
    Data d;
    addAccount(QStringLiteral("00051"), QStringLiteral("Prima"));
    ASSERT_EQ(RunBackup({d.dir(), "AB", "2024", true, false}, d.zip()), BackupResult::Done);
    addAccount(QStringLiteral("00052"), QStringLiteral("Dopo"));
    QTemporaryDir other;
    // The target folder gets the three files, and the data folder's chart keeps both accounts.
    const RestoreOutcome out = restore({d.dir(), d.zip(), other.path(), false});
    EXPECT_EQ(out.result, RestoreResult::Done);
    EXPECT_EQ(accounts(), 2);
    EXPECT_EQ(QDir(other.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
              (QStringList{"2024AB.tdb", "AB.tdb", "archivi.tdb"}));
    // The restored year database holds the one account that was in the backup.
    EXPECT_EQ(testsupport::SqlAnswer(other.path() + QStringLiteral("/2024AB.tdb"), "SELECT count(*) FROM pc"), "1");
}

TEST(Restore, ABackupFromAnotherDataPathRestoresNothing) {
    Data d;
    QTemporaryDir otherData;
    QDir().mkpath(otherData.path() + QStringLiteral("/x"));
    // Copies of this folder's databases under another path, backed up from there, carry that path
    // in their entry names.
    for (const char* f : {"2024AB.tdb", "AB.tdb", "archivi.tdb"})
        ASSERT_TRUE(QFile::copy(d.dir() + QLatin1String(f), otherData.path() + QStringLiteral("/x/") + QLatin1String(f)));
    CloseMainArchives();
    ASSERT_EQ(RunBackup({otherData.path() + QStringLiteral("/x/"), "AB", "2024", true, false}, d.zip()), BackupResult::Done);
    OpenChartArchive();
    addAccount(QStringLiteral("00052"), QStringLiteral("Resta"));
    const RestoreOutcome out = restore({d.dir(), d.zip(), QString(), true});
    // No entry matches this data folder's prefix, so nothing is restored and the account added
    // later stands.
    EXPECT_EQ(out.result, RestoreResult::NothingToRestore);
    EXPECT_EQ(out.restored, 0);
    EXPECT_EQ(accounts(), 1);
}

// One entry to add to a sound backup, or to put in place of one of its own.
struct ExtraEntry {
    QString name;
    QByteArray data;
    // A regular file by default; S_IFLNK makes the entry a link.
    mode_t mode = S_IFREG | 0644;
    bool spoilCrc = false;  // stored as it is, one byte of it then changed in the zip
};

// A copy `to` of the backup `from` with `extra` added or replacing the
// entries of the same name.
void withEntries(const QString& from, const QString& to, const std::vector<ExtraEntry>& extra) {
    // QFile::copy does not overwrite, so the old copy is removed first.
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(from, to));
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(to).constData(), 0, &err);
    ASSERT_TRUE(za);
    for (const ExtraEntry& e : extra) {
        // A name already in the zip is deleted before being added, so the replacement is the only
        // entry of that name.
        const zip_int64_t existing = zip_name_locate(za, e.name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
        if (existing >= 0) {
            ASSERT_EQ(zip_delete(za, zip_uint64_t(existing)), 0);
        }
        addEntry(za, e.name, e.data, e.mode);
        if (e.spoilCrc)
            zip_set_file_compression(za, zip_uint64_t(zip_name_locate(za, e.name.toUtf8().constData(), 0)), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(za), 0);
    // After the zip is closed, the lowest bit of the first byte of the entry's data in the file is
    // flipped, so the CRC the zip recorded no longer matches.
    for (const ExtraEntry& e : extra) {
        if (!e.spoilCrc) continue;
        QFile f(to);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // The first occurrence is taken, so the data must not appear earlier in the file.
        const qsizetype at = bytes.indexOf(e.data);
        ASSERT_GE(at, 0);
        bytes[at] = char(bytes[at] ^ 1);
        f.seek(0);
        f.write(bytes);
    }
}

// A restore is one decision: each kind of bad entry, put beside the sound
// entries of a backup, refuses the whole restore; nothing is replaced or
// written, nothing of the run is left, and the message names the entry and
// what is wrong with it after the window's own sentence.
TEST(Restore, AnyRefusedEntryRefusesTheWholeRestore) {
    Data d;
    // With an empty file name, this is the prefix that every entry of the data folder carries.
    const QString prefix = BackupEntryName(d.dir(), QString());
    ASSERT_EQ(RunBackup({d.dir(), "AB", "2024", true, false}, d.zip("sound.zip")), BackupResult::Done);
    // These changes come after the backup, so a restore that went through would undo them; they
    // are checked after the cases.
    addAccount(QStringLiteral("00052"), QStringLiteral("Dopo il backup"));
    rename(QStringLiteral("AB"), QStringLiteral("Nome nuovo"));
    const QByteArray year = zipkit::EntryBytes(d.zip("sound.zip"), prefix + QStringLiteral("2024AB.tdb")).value_or(QByteArray());
    ASSERT_FALSE(year.isEmpty());
    // The year database with one archive laid out otherwise.
    QTemporaryDir scratch;
    const QString other = scratch.filePath(QStringLiteral("altro.tdb"));
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(year);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(other).constData(), &db), SQLITE_OK);
    // The pc layout row is changed in a copy of the year database, giving a database that opens
    // but whose archive is laid out otherwise.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE _layouts SET layout = layout || ',$' WHERE tbl = 'pc'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    QFile otherFile(other);
    ASSERT_TRUE(otherFile.open(QIODevice::ReadOnly));
    const QByteArray otherLayout = otherFile.readAll();
    QTemporaryDir outside;

    struct Case {
        const char* what;
        ExtraEntry entry;
        EntryFault fault;
        const char* reason;
        // Only the no-room case sets it.
        qint64 room = -1;
    };
    // Each case adds or replaces one entry. "ab.tdb" beside AB.tdb must count as the same name
    // twice, so a difference of case alone does not make two names. The no-room case allows the
    // sound backup's entries plus 4096 bytes, which is less than the added 3 MiB entry needs.
    const Case cases[] = {
        {"a path out of the folder", {prefix + QStringLiteral("../evil.tdb"), "x"}, EntryFault::LeavesFolder, "esce dalla cartella dei dati"},
        {"a subfolder", {prefix + QStringLiteral("sub/evil.tdb"), "x"}, EntryFault::Subfolder, "sottocartella"},
        {"a backslash", {prefix + QStringLiteral("sub\\evil.tdb"), "x"}, EntryFault::Subfolder, "sottocartella"},
        {"an absolute path", {QStringLiteral("/") + prefix + QStringLiteral("abs.tdb"), "x"}, EntryFault::Absolute, "percorso assoluto"},
        {"a file of another kind", {prefix + QStringLiteral("rr"), "altro"}, EntryFault::NotAKind, "non è un archivio"},
        {"a text file", {prefix + QStringLiteral("note.txt"), "x"}, EntryFault::NotAKind, "non è un archivio"},
        {"a control character", {prefix + QStringLiteral("ev\tl.tdb"), "x"}, EntryFault::NotAKind, "non è un archivio"},
        {"a link as the error log", {prefix + QStringLiteral("2023AB--.isx"), outside.path().toUtf8() + "/link", S_IFLNK | 0777},
         EntryFault::NotRegular, "collegamento"},
        {"a link as the year database", {prefix + QStringLiteral("2024AB.tdb"), outside.path().toUtf8() + "/y.tdb", S_IFLNK | 0777},
         EntryFault::NotRegular, "collegamento"},
        {"the same name twice", {prefix + QStringLiteral("ab.tdb"), year}, EntryFault::Twice, "più di una volta"},
        {"no database", {prefix + QStringLiteral("2024AB.tdb"), QByteArray(8192, 'z')}, EntryFault::Damaged, "danneggiato"},
        {"another layout", {prefix + QStringLiteral("2024AB.tdb"), otherLayout}, EntryFault::OtherLayout, "struttura diversa"},
        {"a wrong CRC", {prefix + QStringLiteral("2023ABBK.DAT"), "01/02/2023 segno unico\r\n", S_IFREG | 0644, true},
         EntryFault::Unreadable, "CRC"},
        {"no room", {prefix + QStringLiteral("2023AB.tdb"), QByteArray(3 << 20, '\0')}, EntryFault::TooBig, "spazio",
         zipkit::EntriesSize(d.zip("sound.zip")) + 4096},
    };
    // The archives are closed once; the cases call RunRestore directly and nothing reopens them in
    // between.
    CloseMainArchives();
    const QStringList before = d.dataFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is written over the same b.zip, starting from the sound backup.
        withEntries(d.zip("sound.zip"), d.zip(), {c.entry});
        RestoreChoice choice{d.dir(), d.zip(), QString(), true};
        choice.room = c.room;
        const RestoreOutcome out = RunRestore(choice);
        EXPECT_EQ(out.result, RestoreResult::CheckFailed);
        EXPECT_EQ(out.restored, 0);
        // The refusal names the entry as it is stored in the zip, and its fault.
        EXPECT_EQ(out.entry, c.entry.name);
        EXPECT_EQ(out.fault, c.fault);
        const QString text = RestoreMessage(out);
        // The window's sentence comes first, followed by a carriage return.
        EXPECT_TRUE(text.startsWith(QStringLiteral("Il ripristino non è stato effettuato") + QChar(13))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Il file ") + c.entry.name + QStringLiteral(" del backup "))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.reason))) << text.toStdString();
        // No file was added to or removed from the data folder.
        EXPECT_EQ(d.dataFiles(), before);
        // No link was followed and nothing was written outside.
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        EXPECT_FALSE(QFileInfo::exists(QDir(d.dir()).absoluteFilePath(QStringLiteral("../evil.tdb"))));
    }
    OpenCompanyRegister();
    OpenChartArchive();
    // The account and the name set after the backup stand after every refusal.
    EXPECT_EQ(accounts(), 1);
    EXPECT_EQ(companyName(QStringLiteral("AB")), QStringLiteral("Nome nuovo"));
    // The sound backup alone restores.
    EXPECT_EQ(restore({d.dir(), d.zip("sound.zip"), QString(), true}).result, RestoreResult::Done);
    // The sound backup alone puts the chart back to no account.
    EXPECT_EQ(accounts(), 0);
}

// Entries stored from another data folder are not extracted, and the files of
// a company that the register in place after the restore does not list are
// not put in the data folder; the message says which, after the window's
// sentence.  The register is the backup's with "Ripristina dati elenco
// aziende", the present one without.
TEST(Restore, EntriesOfAnotherFolderAndOfUnlistedCompaniesAreLeftOutAndSaidSo) {
    Data d;
    const QString prefix = BackupEntryName(d.dir(), QString());
    ASSERT_EQ(RunBackup({d.dir(), "AB", "2024", true, false}, d.zip("sound.zip")), BackupResult::Done);
    // ZZ is a company now (its code has a name), not in the backup's register.
    ASSERT_EQ(companyName(QStringLiteral("ZZ")), QString());
    // Once named, ZZ is listed in the present register but not in the backup's.
    rename(QStringLiteral("ZZ"), QStringLiteral("Zeta"));
    const QByteArray year = zipkit::EntryBytes(d.zip("sound.zip"), prefix + QStringLiteral("2024AB.tdb")).value_or(QByteArray());
    const QByteArray company = zipkit::EntryBytes(d.zip("sound.zip"), prefix + QStringLiteral("AB.tdb")).value_or(QByteArray());
    QTemporaryDir outside;
    // This is the backup-form entry of a file in another folder: its absolute path without the
    // leading separator.
    const QString outsideEntry = QDir(outside.path()).absolutePath().mid(1) + QStringLiteral("/evil.tdb");
    withEntries(d.zip("sound.zip"), d.zip(),
                {{prefix + QStringLiteral("2024ZZ.tdb"), year},
                 {prefix + QStringLiteral("ZZ.tdb"), company},
                 {prefix + QStringLiteral("2024ZZBK.DAT"), "01/01/2024\r\n"},
                 {prefix + QStringLiteral("ignota.tdb"), company},
                 {outsideEntry, "x"},
                 {QStringLiteral("/altra/cartella/2024AB.tdb"), "x"}});
    CloseMainArchives();
    const QStringList before = d.dataFiles();

    // With the backup's register ZZ is unlisted, so only the three sound files come back.
    RestoreOutcome out = RunRestore({d.dir(), d.zip(), QString(), true});
    EXPECT_EQ(out.result, RestoreResult::Done);
    EXPECT_EQ(out.restored, 3);
    // Both lists keep the order in which the entries were added, and the unlisted ones are bare
    // names.
    EXPECT_EQ(out.otherFolder, (QStringList{outsideEntry, QStringLiteral("/altra/cartella/2024AB.tdb")}));
    EXPECT_EQ(out.notListed, (QStringList{"2024ZZ.tdb", "ZZ.tdb", "2024ZZBK.DAT", "ignota.tdb"}));
    // Each part follows a carriage return, with names joined by ", " and closed by a period.
    EXPECT_EQ(RestoreMessage(out), QStringLiteral("Ripristino effettuato") + QChar(13) +
                                       QStringLiteral("File di un'altra cartella dei dati, non ripristinati: ") + outsideEntry +
                                       QStringLiteral(", /altra/cartella/2024AB.tdb.") + QChar(13) +
                                       QStringLiteral("File di aziende che l'elenco delle aziende non contiene, non "
                                                      "ripristinati: 2024ZZ.tdb, ZZ.tdb, 2024ZZBK.DAT, ignota.tdb."));
    QStringList after = d.dataFiles();
    after.removeAll(QLatin1String(kRegisterCopyFile));
    EXPECT_EQ(after, before);
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    // The backup's register is now in place, and ZZ has no name in it.
    EXPECT_EQ(testsupport::SqlAnswer(d.dir() + QStringLiteral("archivi.tdb"), "SELECT companyName FROM dataz WHERE _pk = 'ZZ'"), "");

    // Without the register, ZZ stays listed (the register of before is put
    // back): its files come, the unknown database still does not.
    OpenCompanyRegister();
    rename(QStringLiteral("ZZ"), QStringLiteral("Zeta"));
    CloseMainArchives();
    out = RunRestore({d.dir(), d.zip(), QString(), false});
    EXPECT_EQ(out.result, RestoreResult::Done);
    // The three sound files plus ZZ's three.
    EXPECT_EQ(out.restored, 6);
    EXPECT_EQ(out.notListed, QStringList{"ignota.tdb"});
    for (const char* f : {"2024ZZ.tdb", "ZZ.tdb", "2024ZZBK.DAT"}) EXPECT_TRUE(QFileInfo::exists(d.dir() + QLatin1String(f))) << f;
    EXPECT_FALSE(QFileInfo::exists(d.dir() + QStringLiteral("ignota.tdb")));
    // The register from before the restore is back, with ZZ's name.
    EXPECT_EQ(testsupport::SqlAnswer(d.dir() + QStringLiteral("archivi.tdb"), "SELECT companyName FROM dataz WHERE _pk = 'ZZ'"), "Zeta");
    OpenCompanyRegister();
}

TEST(Restore, ADamagedFileReplacesNothing) {
    Data d;
    ASSERT_EQ(RunBackup({d.dir(), "AB", "2024", true, false}, d.zip()), BackupResult::Done);
    addAccount(QStringLiteral("00052"), QStringLiteral("Resta"));
    const QString prefix = BackupEntryName(d.dir(), QString());
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(d.zip()).constData(), 0, &err);
    ASSERT_TRUE(za);
    // The company database of the backup is no database.
    const zip_int64_t i = zip_name_locate(za, (prefix + QStringLiteral("AB.tdb")).toUtf8().constData(), 0);
    ASSERT_GE(i, 0);
    QByteArray junk(8192, 'z');
    // freep 0 leaves junk owned here; it lives until zip_close, which reads it.
    zip_source_t* src = zip_source_buffer(za, junk.constData(), zip_uint64_t(junk.size()), 0);
    ASSERT_EQ(zip_file_replace(za, zip_uint64_t(i), src, 0), 0);
    ASSERT_EQ(zip_close(za), 0);
    const QStringList before = d.dataFiles();
    // The junk company database fails the check, so the account and the files stay as they were.
    EXPECT_EQ(restore({d.dir(), d.zip(), QString(), true}).result, RestoreResult::CheckFailed);
    EXPECT_EQ(accounts(), 1);
    EXPECT_EQ(d.dataFiles(), before);
    // A zip that is no zip.
    QFile f(d.zip("junk.zip"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Starts like a zip's signature but is not a zip.
    f.write("PK no zip");
    f.close();
    RestoreChoice junkZip{d.dir(), d.zip("junk.zip"), QString(), true};
    CloseMainArchives();
    // Even with a prompt callback that refuses every disk, the result for this file is Unreadable.
    EXPECT_EQ(RunRestore(junkZip, {}, [](const QString&) { return false; }).result, RestoreResult::Unreadable);
}

// The backup checks each copy whole: a database whose index disagrees with
// its rows (its structure sound) goes into the zip without the mark of a
// checked copy, so its restore checks it whole too and replaces nothing.
TEST(Restore, ACopyFoundDamagedAtTheBackupIsCheckedWholeAndRefused) {
    Data d;
    addAccount(QStringLiteral("00051"), QStringLiteral("Rossi"));
    CloseMainArchives();
    const QString year = d.dir() + QStringLiteral("2024AB.tdb");
    // Edits the year database directly through SQLite and reports any error.
    const auto run = [&](const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(year).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
    // While the index is redefined on (_pk, _seq), the _i1 change leaves the index entry behind;
    // the definition is then put back.
    run("PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = replace(sql, '(_i1, _seq)', '(_pk, _seq)') "
        "WHERE name = 'pc_i1'");
    run("UPDATE pc SET _i1 = 'Zeta' WHERE _pk = '00051'");
    run("PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = replace(sql, '(_pk, _seq)', '(_i1, _seq)') "
        "WHERE name = 'pc_i1'");
    ASSERT_NE(testsupport::SqlAnswer(year, "PRAGMA integrity_check"), "ok");
    // quick_check does not compare index entries with rows, so it passes while integrity_check
    // fails.
    ASSERT_EQ(testsupport::SqlAnswer(year, "PRAGMA quick_check"), "ok");
    OpenCompanyRegister();
    ASSERT_EQ(RunBackup({d.dir(), "AB", "2024", true, false}, d.zip()), BackupResult::Done);

    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(d.zip()).constData(), ZIP_RDONLY, &err);
    ASSERT_TRUE(za);
    QStringList marked, unmarked;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_uint32_t n = 0;
        // Reads the comment as raw bytes; an entry is marked when they equal kCheckedEntryComment.
        const char* c = zip_file_get_comment(za, zip_uint64_t(i), &n, ZIP_FL_ENC_RAW);
        const QString name = QFileInfo(QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0))).fileName();
        (c && QByteArray(c, int(n)) == kCheckedEntryComment ? marked : unmarked) << name;
    }
    // Closes the zip without writing anything back.
    zip_discard(za);
    marked.sort();
    unmarked.sort();
    // Only the year database, whose full check failed, goes into the zip unmarked.
    EXPECT_EQ(marked, QStringList({QStringLiteral("AB.tdb"), QStringLiteral("archivi.tdb")}));
    EXPECT_EQ(unmarked, QStringList({QStringLiteral("2024AB.tdb")}));

    const QStringList before = d.dataFiles();
    EXPECT_EQ(restore({d.dir(), d.zip(), QString(), true}).result, RestoreResult::CheckFailed);
    EXPECT_EQ(d.dataFiles(), before);
    EXPECT_NE(testsupport::SqlAnswer(year, "PRAGMA integrity_check"), "ok");  // the same file, not the backup's copy
}

TEST(Restore, VolumesAreSplitAndJoinedAskingForEachDisk) {
    Data d;
    addAccount(QStringLiteral("00051"), QStringLiteral("Prima"));
    BackupChoice c{d.dir(), "AB", "2024", true, false};
    c.multiVolume = true;
    // Volumes hold at most 20000 bytes, and each one is asked for through the callback.
    c.volumeSize = 20000;
    QStringList asked;
    ASSERT_EQ(RunBackup(c, d.zip(), {}, [&](const QString& t) { asked << t; return true; }), BackupResult::Done);
    // There is one prompt per volume, so the prompts count the volumes.
    const int volumes = int(asked.size());
    ASSERT_GE(volumes, 2);
    for (int n = 1; n <= volumes; ++n) {
        EXPECT_EQ(asked[n - 1], QStringLiteral("Inserire il disco numero ") + QString::number(n));
        // Volumes before the last take VolumeName's names, and the last takes the zip's own name.
        // With three volumes: VolumeName(zip, 1), VolumeName(zip, 2), then zip.
        const QString v = n < volumes ? VolumeName(d.zip(), n) : d.zip();
        EXPECT_TRUE(QFile::exists(v)) << v.toStdString();
        EXPECT_LE(QFileInfo(v).size(), 20000);
    }
    // No volume is named with the last number.
    EXPECT_FALSE(QFile::exists(VolumeName(d.zip(), volumes)));
    addAccount(QStringLiteral("00052"), QStringLiteral("Dopo"));
    QStringList askedBack;
    CloseMainArchives();
    // The restore asks from the second disk on, with its own text; there is no prompt for the
    // first.
    const RestoreOutcome out = RunRestore({d.dir(), d.zip(), QString(), true}, {}, [&](const QString& t) {
        askedBack << t;
        return true;
    });
    OpenChartArchive();
    EXPECT_EQ(out.result, RestoreResult::Done);
    EXPECT_EQ(accounts(), 1);
    QStringList expected;
    for (int n = 2; n <= volumes; ++n) expected << QStringLiteral("Inserire il disco %1. ").arg(n);
    EXPECT_EQ(askedBack, expected);
    // The operator gives up at the second disk: nothing is replaced.
    CloseMainArchives();
    EXPECT_EQ(RunRestore({d.dir(), d.zip(), QString(), true}, {}, [](const QString&) { return false; }).result,
              RestoreResult::Unreadable);
    // A shorter set written over a longer one leaves no volume of the older.
    c.volumeSize = 1 << 30;
    asked.clear();
    ASSERT_EQ(RunBackup(c, d.zip(), {}, [&](const QString& t) { asked << t; return true; }), BackupResult::Done);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Inserire il disco numero 1")});
    // The first volume of the older set was removed.
    EXPECT_FALSE(QFile::exists(VolumeName(d.zip(), 1)));
    // Given up at the first disk, the backup is cancelled.
    EXPECT_EQ(RunBackup(c, d.zip(), {}, [](const QString&) { return false; }), BackupResult::Cancelled);
}

TEST(Restore, AStopInTheMiddleIsFinishedAtTheNextStart) {
    Data d;
    CloseMainArchives();
    // What a run that stopped after setting the first file aside leaves.
    const QString work = d.dir() + QStringLiteral("ripristino-abc123");
    QDir().mkpath(work + QStringLiteral("/f"));
    QTemporaryDir copy;
    ASSERT_EQ(vmx::snapshotDatabases(d.dir(), {d.dir() + QStringLiteral("AB.tdb")}, {work + QStringLiteral("/f/AB.tdb")}), 0);
    ASSERT_TRUE(QFile::rename(d.dir() + QStringLiteral("AB.tdb"), work + QStringLiteral("/vecchio-AB.tdb")));
    QFile list(d.dir() + QStringLiteral("ripristino.lst"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write((work + "/f/AB.tdb\t" + d.dir() + "AB.tdb\t" + work + "/vecchio-AB.tdb\n").toUtf8());
    list.close();
    // Finishing moves the copy into place and removes both the list and the work folder.
    FinishPendingRestore(d.dir());
    EXPECT_EQ(testsupport::SqlAnswer(d.dir() + QStringLiteral("AB.tdb"), "PRAGMA integrity_check"), "ok");
    EXPECT_FALSE(QFile::exists(d.dir() + QStringLiteral("ripristino.lst")));
    EXPECT_FALSE(QFileInfo::exists(work));
}

TEST(Restore, RefusedWhileAnotherWorkstationHasTheDataOpen) {
    Data d;
    ASSERT_EQ(RunBackup({d.dir(), "AB", "2024", true, false}, d.zip()), BackupResult::Done);
    CloseMainArchives();
    QProcess other;
    // In "workstation" mode the helper prints "open" once it holds the data, then waits for a line
    // on its input.
    other.start(testsupport::HelperProgram(QStringLiteral("archive_worker")),
                {QStringLiteral("workstation"), d.dir(), QStringLiteral("AB"), QStringLiteral("2024")});
    ASSERT_TRUE(other.waitForReadyRead(20000)) << other.readAllStandardError().toStdString();
    ASSERT_EQ(other.readAllStandardOutput(), QByteArray("open\n"));
    const QStringList before = d.dataFiles();
    // The result is InUse, with no file changed.
    EXPECT_EQ(RunRestore({d.dir(), d.zip(), QString(), true}).result, RestoreResult::InUse);
    EXPECT_EQ(d.dataFiles(), before);
    // The newline lets the helper close and exit; the same restore then goes through.
    other.write("\n");
    ASSERT_TRUE(other.waitForFinished(20000));
    EXPECT_EQ(RunRestore({d.dir(), d.zip(), QString(), true}).result, RestoreResult::Done);
}

// Another process posts operations to three archives of two scopes while the
// backup runs; the backup restored in place gives databases that are whole
// and hold whole operations only.
TEST(Restore, ABackupTakenWhileAnotherProcessPostsRestoresToAConsistentState) {
    Data d;
    CloseMainArchives();
    QProcess worker;
    worker.start(testsupport::HelperProgram(QStringLiteral("archive_worker")),
                 {QStringLiteral("post"), d.dir(), QStringLiteral("AB"), QStringLiteral("2024")});
    // Waits until the helper reports at least 20 committed operations.
    int reported = 0;
    QByteArray pending;
    while (reported < 20) {
        ASSERT_TRUE(worker.waitForReadyRead(20000)) << worker.readAllStandardError().toStdString();
        pending += worker.readAllStandardOutput();
        for (const QByteArray& line : pending.split('\n'))
            if (line.startsWith("op ")) reported = line.mid(3).toInt();
    }
    const BackupResult result = RunBackup({d.dir(), "AB", "2024", true, false}, d.zip());
    worker.kill();
    worker.waitForFinished(10000);
    ASSERT_EQ(result, BackupResult::Done);
    // The backup is restored in place, with the register, over the files the worker was writing.
    ASSERT_EQ(RunRestore({d.dir(), d.zip(), QString(), true}).result, RestoreResult::Done);
    const QString year = d.dir() + QStringLiteral("2024AB.tdb"), company = d.dir() + QStringLiteral("AB.tdb");
    for (const QString& db : {year, company, d.dir() + QStringLiteral("archivi.tdb")})
        EXPECT_EQ(testsupport::SqlAnswer(db, "PRAGMA integrity_check"), "ok") << db.toStdString();
    // No rollback journal is left beside the restored year database.
    EXPECT_FALSE(QFile::exists(year + QStringLiteral("-journal")));
    const std::string n = testsupport::SqlAnswer(year, "SELECT counterValue FROM pr WHERE counterText LIKE 'operazione %'");
    EXPECT_GE(std::stoi(n), reported);
    // Three movements per operation share one document number, so n operations give "3n|n".
    EXPECT_EQ(testsupport::SqlAnswer(year, "SELECT count(*), count(DISTINCT documentNumber) FROM mm"), std::to_string(3 * std::stoi(n)) + "|" + n);
    // One asset per operation, with the highest amount equal to n, in the company database.
    EXPECT_EQ(testsupport::SqlAnswer(company, "SELECT count(*), CAST(max(purchaseAmount) AS INTEGER) FROM ba"), n + "|" + n);
}
