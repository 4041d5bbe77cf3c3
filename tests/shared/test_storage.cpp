// The storage under the archives, as every posting relies on it: operations
// over several archives and databases that a crash leaves whole or not at all,
// an archive-error report that takes the open operation back, nested
// operations, data any SQLite tool reads by column name, keys cut by
// characters, two instances installing at once, and no litter after a crash.

#include "shared/Catalogue.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/archive/Records.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <sqlite3.h>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

namespace {

// A plain SQLite connection, as any outside tool has it.  Opened for writing,
// so that its first read rolls back what a killed writer left in a journal.
class Raw {
public:
    explicit Raw(const QString& file) {
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << file.toStdString() << ": " << sqlite3_errmsg(db_);
        sqlite3_busy_timeout(db_, 5000);
    }
    ~Raw() { sqlite3_close(db_); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    // The rows of a query, each as its columns joined by "|"; a failed query
    // gives one row "error: …".
    QStringList rows(const QString& sql) {
        QStringList out;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
            return {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db_))};
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            QStringList cols;
            for (int i = 0; i < sqlite3_column_count(s); ++i)
                cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
            out << cols.join(QLatin1Char('|'));
        }
        if (rc != SQLITE_DONE) out << QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_finalize(s);
        return out;
    }
    // The first row; a standard string, so that a failed comparison reads.
    std::string value(const QString& sql) {
        const QStringList r = rows(sql);
        return r.isEmpty() ? std::string() : r.first().toStdString();
    }
    sqlite3* db_ = nullptr;
};

QStringList folder(const QString& dir) { return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

// What the storage may leave in a data directory after a crash: the
// databases, their lock files and the journals of a commit cut short (a
// database's journal, the master journal of a commit across databases),
// which the next open rolls back or clears.
bool leftAfterCrash(const QString& file) {
    return file.endsWith(QLatin1String(".tdb")) || file.endsWith(QLatin1String(".tdb.lck")) ||
           file.endsWith(QLatin1String(".tdb-journal")) || file.contains(QLatin1String(".tdb-mj"));
}

// An archive of the database `file` ("2024AB.tdb", "AB.tdb", "archivi.tdb"),
// which may or may not exist: opening it brings its database on.
QString anArchiveOf(const QString& dir, const QString& file) {
    const QString base = file.left(file.size() - 4);
    if (base == QLatin1String("archivi")) return dir + QStringLiteral("/civa");
    const bool year = base.size() > 4 && base.left(4).toInt() > 0;
    return dir + QLatin1Char('/') + base + (year ? QStringLiteral("pr") : QStringLiteral("ba"));
}

// Opens every database of the folder as the next start does, through the
// archives, and checks it with plain SQLite; afterwards only databases and
// lock files may be there.
void expectWholeDatabases(const QString& dir) {
    for (const QString& file : folder(dir)) {
        if (!file.endsWith(QLatin1String(".tdb"))) continue;
        vmx::Handle h = 0;
        const qint16 st = vmx::VmxOpen(anArchiveOf(dir, file), 0, 3, h, QString());
        EXPECT_TRUE(st == vmx::Ok || st == vmx::Missing) << file.toStdString() << " opens with " << st;
        if (h) vmx::VmxClose(h);
    }
    for (const QString& file : folder(dir)) {
        if (!file.endsWith(QLatin1String(".tdb"))) continue;
        Raw raw(dir + QLatin1Char('/') + file);
        EXPECT_EQ(raw.value(QStringLiteral("PRAGMA integrity_check")), "ok") << file.toStdString();
    }
    for (const QString& file : folder(dir))
        EXPECT_TRUE(file.endsWith(QLatin1String(".tdb")) || file.endsWith(QLatin1String(".tdb.lck")))
            << "left after the next open: " << file.toStdString();
}

QProcess* startWorker(QProcess& worker, const QStringList& arguments) {
    worker.setProgram(testsupport::HelperProgram(QStringLiteral("archive_worker")));
    worker.setArguments(arguments);
    worker.start();
    return &worker;
}

// Reads the worker's lines until one equals `line`.
// ---- crashes ----

// A worker posts operations of five records (the counter in pr, three stock
// movements in mm: the year's database; an asset in ba: the company's) and is
// killed at a random moment.  Each time every database must pass the
// integrity check, every operation it reported committed must be there, and
// no operation may be there in part.  The runs go on from what the last left.
TEST(StorageCrash, AKilledPosterLeavesWholeOperationsAcrossTwoDatabases) {
    testsupport::TestData data;
    // This process plays the next start after each kill: it holds nothing open.
    CloseMainArchives();
    ASSERT_EQ(vmx::openHandleCount(), 0);
    const QString dir = QDir(data.dir()).absolutePath();
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const int runs = 24;
    int killedInsideAnOperation = 0;
    qint64 committed = 0;
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        QProcess worker;
        startWorker(worker, {QStringLiteral("post"), data.dir(), QStringLiteral("AB"), QStringLiteral("2024")});
        ASSERT_TRUE(testsupport::WaitForLine(worker, "ready", 20000))
            << "worker ended with " << worker.exitCode() << ": " << worker.readAllStandardError().toStdString();
        QThread::msleep(random.bounded(160u));
        worker.kill();
        ASSERT_TRUE(worker.waitForFinished(10000));
        ASSERT_EQ(worker.exitStatus(), QProcess::CrashExit) << "the worker stopped by itself, code " << worker.exitCode();
        // The last operation it saw committed.
        qint64 reported = committed;
        for (const QByteArray& line : worker.readAllStandardOutput().split('\n'))
            if (line.startsWith("op ")) reported = line.mid(3).toLongLong();

        const QStringList left = folder(dir);
        for (const QString& file : left) EXPECT_TRUE(leftAfterCrash(file)) << "litter: " << file.toStdString();
        if (left.filter(QStringLiteral("-journal")).size() > 0) ++killedInsideAnOperation;
        expectWholeDatabases(dir);

        Raw year(dir + QStringLiteral("/2024AB.tdb"));
        Raw company(dir + QStringLiteral("/AB.tdb"));
        const qint64 n = QString::fromStdString(
                             year.value(QStringLiteral("SELECT counterValue FROM pr WHERE counterText LIKE 'operazione %'")))
                             .toLongLong();
        EXPECT_GE(n, reported) << "an operation reported committed was lost";
        EXPECT_EQ(year.value(QStringLiteral("SELECT count(*), count(DISTINCT documentNumber), "
                                            "coalesce(max(CAST(documentNumber AS INTEGER)), 0) FROM mm")),
                  QStringLiteral("%1|%2|%2").arg(3 * n).arg(n).toStdString());
        EXPECT_EQ(year.value(QStringLiteral("SELECT count(*) FROM (SELECT documentNumber FROM mm "
                                            "GROUP BY documentNumber HAVING count(*) <> 3)")),
                  "0");
        EXPECT_EQ(company.value(QStringLiteral("SELECT count(*), CAST(coalesce(max(purchaseAmount), 0) AS INTEGER) FROM ba")),
                  QStringLiteral("%1|%1").arg(n).toStdString());
        ASSERT_FALSE(testing::Test::HasFailure());
        committed = n;
    }
    EXPECT_GT(committed, 0) << "no operation was ever committed";
    EXPECT_GT(killedInsideAnOperation, 0) << "no kill fell inside an operation: the test proved nothing";
}

// A worker makes companies (the year's archives with their first counter in
// one operation, then the company's archives) and is killed at a random
// moment: the folder holds only databases and lock files, and a journal until
// the next open; each creation stands whole or not at all.
TEST(StorageCrash, AKilledCreationLeavesNoLitterAndNoHalfCompany) {
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    int killedInsideACreation = 0;
    for (int run = 0; run < 12; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        QTemporaryDir data;
        const QString dir = data.path();
        QProcess worker;
        startWorker(worker, {QStringLiteral("create"), dir + QLatin1Char('/')});
        ASSERT_TRUE(worker.waitForStarted(10000));
        // The kill falls among the creations that follow the first: on a
        // loaded machine the worker's start alone can outlast any fixed wait.
        ASSERT_TRUE(testsupport::WaitForLine(worker, "made 0", 20000))
            << "worker ended with " << worker.exitCode() << ": " << worker.readAllStandardError().toStdString();
        QThread::msleep(random.bounded(160u));
        worker.kill();
        ASSERT_TRUE(worker.waitForFinished(10000));
        ASSERT_EQ(worker.exitStatus(), QProcess::CrashExit) << "the worker stopped by itself, code " << worker.exitCode();

        const QStringList left = folder(dir);
        for (const QString& file : left) EXPECT_TRUE(leftAfterCrash(file)) << "litter: " << file.toStdString();
        if (left.filter(QStringLiteral("-journal")).size() > 0) ++killedInsideACreation;
        expectWholeDatabases(dir);

        // Each company's year stands with its three archives and its counter
        // or not at all; its company archives come after it, one by one.
        for (int i = 0; QFileInfo::exists(QStringLiteral("%1/2024C%2.tdb").arg(dir).arg(i)); ++i) {
            SCOPED_TRACE(testing::Message() << "company C" << i);
            Raw year(QStringLiteral("%1/2024C%2.tdb").arg(dir).arg(i));
            const QString tables = QStringLiteral("SELECT coalesce(group_concat(name), '') FROM (SELECT name FROM sqlite_master "
                                                  "WHERE type = 'table' AND name NOT LIKE '\\_%' ESCAPE '\\' ORDER BY name)");
            const std::string yearTables = year.value(tables);
            EXPECT_TRUE(yearTables.empty() || yearTables == "ct,pc,pr") << yearTables;
            if (yearTables.empty()) continue;
            EXPECT_EQ(year.value(QStringLiteral("SELECT group_concat(counterValue) FROM pr")), "50");
            const QString companyFile = QStringLiteral("%1/C%2.tdb").arg(dir).arg(i);
            if (!QFileInfo::exists(companyFile)) continue;
            Raw company(companyFile);
            const std::string companyTables = company.value(tables);
            EXPECT_TRUE(companyTables.empty() || companyTables == "ssmod" || companyTables == "ba,ssmod") << companyTables;
        }
        ASSERT_FALSE(testing::Test::HasFailure());
    }
    EXPECT_GT(killedInsideACreation, 0) << "no kill fell inside a creation: the test proved nothing";
}

// ---- operations ----

class OperationTest : public ::testing::Test {
protected:
    testsupport::TestData data;
    void SetUp() override {
        OpenStockMovementsArchive();
        ASSERT_EQ(G.IsamStatus, 0);
        OpenAssetsArchive();
        ASSERT_EQ(G.IsamStatus, 0);
        data.responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        };
    }
    QString yearDatabase() const { return ArchivePaths::current().database(ArchiveScope::CompanyYear); }
    QString companyDatabase() const { return ArchivePaths::current().database(ArchiveScope::Company); }
    qint16 putCounter(const QString& key, const QString& tag) {
        CounterRecord c;
        c.counterText = tag;
        return vmx::VmxPut(G.pr.handle, key, c, vmx::Store);
    }
    qint16 putMovement(const QString& key, const QString& tag) {
        StockMovementRecord m;
        m.documentNumber = tag;
        return vmx::VmxPut(G.mm.handle, key, m, vmx::Add);
    }
    qint16 putAsset(const QString& key, const QString& tag) {
        AssetRecord a;
        a.description = tag;
        return vmx::VmxPut(G.ba.handle, key, a, vmx::Add);
    }
    // What is on disk, as another workstation reads it: the keys of the
    // records that carry `tag`, archive by archive.
    std::string onDisk(const QString& tag) {
        Raw year(yearDatabase()), company(companyDatabase());
        const QString t = QString(tag).replace(QLatin1Char('\''), QStringLiteral("''"));
        return "pr:" + year.value(QStringLiteral("SELECT count(*) FROM pr WHERE counterText = '%1'").arg(t)) +
               " mm:" + year.value(QStringLiteral("SELECT count(*) FROM mm WHERE documentNumber = '%1'").arg(t)) +
               " ba:" + company.value(QStringLiteral("SELECT count(*) FROM ba WHERE description = '%1'").arg(t));
    }
};

// A failing call inside an operation, reported through the archive-error
// reporter: the operation's writes are taken back before the message shows
// (and the databases are free for the others while the operator reads), every
// later write of the operation answers Aborted, and its commit does not
// report success.
TEST_F(OperationTest, AnArchiveErrorReportTakesTheWholeOperationBack) {
    ASSERT_EQ(putMovement(QStringLiteral("00000099"), QStringLiteral("prima")), vmx::Ok);
    ASSERT_EQ(vmx::VmxFlush(G.mm.handle), vmx::Ok);
    struct Case {
        const char* name;
        qint16 status;
        QStringList messages;  // the texts shown, each answered OK
        std::function<void()> fail;
    };
    const QString cr(QChar(13));
    auto message = [&](int status, const char* op, const char* archive, int position) {
        return QStringLiteral("Errore:  %1%2Operazione: %3%2Archivio: %4%2Posizione:  %5")
            .arg(status)
            .arg(cr, QString::fromUtf8(op), QString::fromUtf8(archive))
            .arg(position);
    };
    const std::vector<Case> cases = {
        {"add of a key that exists", vmx::DuplicateKey,
         {message(2, "registrazione dati", "movim. magazzino", 701)},
         [&] {
             G.IsamStatus = putMovement(QStringLiteral("00000099"), QStringLiteral("doppio"));
             ReportArchiveError(OpWrite, 15, 701);
         }},
        {"replace of a missing asset", vmx::NotFound,
         {message(1, "registrazione dati", "beni amm.", 702)},
         [&] {
             AssetRecord a;
             G.IsamStatus = vmx::VmxPut(G.ba.handle, QStringLiteral("77777"), a, vmx::Replace);
             ReportArchiveError(OpWrite, 34, 702);
         }},
        {"open of a missing archive", vmx::Missing,
         {QStringLiteral("ERRORE DOS"), message(13, "apertura file", "offerta vendita", 1318)},
         [&] { OpenArchiveAt(G.fx, QStringLiteral("fx"), 37, 1318); }},
        {"add of a key that exists, in a nested operation", vmx::DuplicateKey,
         {message(2, "registrazione dati", "movim. magazzino", 703)},
         [&] {
             vmx::Operation inner;
             ASSERT_EQ(putCounter(QStringLiteral("interno"), QStringLiteral("op")), vmx::Ok);
             G.IsamStatus = putMovement(QStringLiteral("00000099"), QStringLiteral("doppio"));
             ReportArchiveError(OpWrite, 15, 703);
             EXPECT_NE(inner.commit(), vmx::Ok);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.responder.clear();
        for (int i = 0; i < c.messages.size(); ++i) data.responder.answer(AnswerOk);
        // While the operator reads, the operation's writes are gone and the
        // databases take another workstation's write at once.
        QStringList seenWhileShown;
        data.responder.onMessage = [&](const testsupport::RecordedMessage&) {
            Raw other(yearDatabase());
            sqlite3_busy_timeout(other.db_, 0);
            EXPECT_EQ(other.exec("BEGIN IMMEDIATE; ROLLBACK;"), SQLITE_OK) << "the operation still holds the database";
            CounterRecord r;
            QString f, p;
            seenWhileShown << QString::number(vmx::VmxGet(G.pr.handle, 0, vmx::Find, QStringLiteral("op"), f, p, r));
        };
        {
            vmx::Operation op;
            ASSERT_EQ(putCounter(QStringLiteral("op"), QStringLiteral("op")), vmx::Ok);
            ASSERT_EQ(putMovement(QStringLiteral("00000001"), QStringLiteral("op")), vmx::Ok);
            ASSERT_EQ(putMovement(QStringLiteral("00000002"), QStringLiteral("op")), vmx::Ok);
            ASSERT_EQ(putAsset(QStringLiteral("00001"), QStringLiteral("op")), vmx::Ok);
            c.fail();
            EXPECT_EQ(G.IsamStatus, c.status);
            EXPECT_EQ(data.responder.texts().join(QStringLiteral(" / ")).toStdString(),
                      c.messages.join(QStringLiteral(" / ")).toStdString());
            EXPECT_EQ(seenWhileShown.join(QLatin1Char(' ')).toStdString(),
                      QStringList(c.messages.size(), QString::number(vmx::NotFound)).join(QLatin1Char(' ')).toStdString())
                << "the operation's record was still read while the message showed";
            EXPECT_EQ(op.status(), vmx::Aborted);
            EXPECT_EQ(putCounter(QStringLiteral("dopo"), QStringLiteral("op")), vmx::Aborted);
            EXPECT_EQ(putAsset(QStringLiteral("00002"), QStringLiteral("op")), vmx::Aborted);
            EXPECT_EQ(vmx::VmxDelete(G.mm.handle, QStringLiteral("00000099")), vmx::Aborted);
            EXPECT_NE(op.commit(), vmx::Ok);
        }
        data.responder.onMessage = nullptr;
        EXPECT_EQ(onDisk(QStringLiteral("op")), "pr:0 mm:0 ba:0");
        // What was there before stays, and the next operation writes again.
        EXPECT_EQ(onDisk(QStringLiteral("prima")), "pr:0 mm:1 ba:0");
        const QString next = QStringLiteral("poi ") + QLatin1String(c.name);
        {
            vmx::Operation op;
            ASSERT_EQ(putCounter(QStringLiteral("poi"), next), vmx::Ok);
            EXPECT_EQ(op.commit(), vmx::Ok);
        }
        EXPECT_EQ(onDisk(next), "pr:1 mm:0 ba:0");
    }
}

// Operations nest: an inner one that ends without its commit takes back its
// own writes only (on both databases), and one that ends by an early return or
// an exception rolls back as one that is told to.
TEST_F(OperationTest, NestedOperationsTakeBackOnlyTheirOwnWrites) {
    enum End { Commit, Rollback, Return, Throw };
    struct Case {
        const char* name;
        End inner, outer;
        const char* expected;  // outer writes, inner writes on disk afterwards
    };
    const Case cases[] = {
        {"both commit", Commit, Commit, "pr:2 mm:0 ba:0|pr:1 mm:1 ba:1"},
        {"inner rolled back", Rollback, Commit, "pr:2 mm:0 ba:0|pr:0 mm:0 ba:0"},
        {"inner returns early", Return, Commit, "pr:2 mm:0 ba:0|pr:0 mm:0 ba:0"},
        {"inner throws", Throw, Commit, "pr:2 mm:0 ba:0|pr:0 mm:0 ba:0"},
        {"outer returns early", Commit, Return, "pr:0 mm:0 ba:0|pr:0 mm:0 ba:0"},
        {"outer throws", Commit, Throw, "pr:0 mm:0 ba:0|pr:0 mm:0 ba:0"},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString outerTag = QStringLiteral("esterna%1").arg(round), innerTag = QStringLiteral("interna%1").arg(round);
        const QString n = QString::number(round++);
        auto inner = [&](End end) {
            vmx::Operation op;
            ASSERT_EQ(putCounter(QStringLiteral("in") + n, innerTag), vmx::Ok);
            ASSERT_EQ(putMovement(n.rightJustified(8, QLatin1Char('0')), innerTag), vmx::Ok);
            ASSERT_EQ(putAsset(n.rightJustified(5, QLatin1Char('0')), innerTag), vmx::Ok);
            if (end == Throw) throw std::runtime_error("interna");
            if (end == Return) return;
            if (end == Commit) EXPECT_EQ(op.commit(), vmx::Ok);
            else op.rollback();
        };
        auto outer = [&](End end) {
            vmx::Operation op;
            ASSERT_EQ(putCounter(QStringLiteral("a") + n, outerTag), vmx::Ok);
            try {
                inner(c.inner);
            } catch (const std::runtime_error&) {
            }
            // The outer operation goes on with its own writes, read back whole.
            EXPECT_EQ(op.status(), vmx::Ok);
            CounterRecord r;
            QString f, p;
            EXPECT_EQ(vmx::VmxGet(G.pr.handle, 0, vmx::Find, QStringLiteral("a") + n, f, p, r), vmx::Ok);
            EXPECT_EQ(vmx::VmxGet(G.pr.handle, 0, vmx::Find, QStringLiteral("in") + n, f, p, r),
                      c.inner == Commit ? vmx::Ok : vmx::NotFound);
            ASSERT_EQ(putCounter(QStringLiteral("b") + n, outerTag), vmx::Ok);
            if (end == Throw) throw std::runtime_error("esterna");
            if (end == Return) return;
            EXPECT_EQ(op.commit(), vmx::Ok);
        };
        try {
            outer(c.outer);
        } catch (const std::runtime_error&) {
        }
        EXPECT_FALSE(vmx::inOperation());
        EXPECT_EQ(onDisk(outerTag) + "|" + onDisk(innerTag), c.expected);
    }
}

// Opening an archive waits for another workstation's commit, however long it
// takes, instead of answering that the database is busy.
TEST(StorageWaits, AnOpenWaitsWhileAnotherWorkstationHoldsTheDatabase) {
    QTemporaryDir dir;
    const QString name = dir.path() + QStringLiteral("/pr");
    ASSERT_EQ(vmx::VmxCreate(name, 10, 0, 0, 0, QString::fromLatin1(CounterRecord::layoutText)), vmx::Ok);
    std::promise<void> locked;
    std::thread other([&] {
        Raw raw(vmx::databaseFile(name));
        EXPECT_EQ(raw.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        EXPECT_EQ(raw.exec("COMMIT"), SQLITE_OK);
    });
    locked.get_future().wait();
    vmx::Handle h = 0;
    EXPECT_EQ(vmx::VmxOpen(name, 0, 3, h, QString()), vmx::Ok);
    other.join();
    if (h) vmx::VmxClose(h);
}

// ---- data read by any SQLite tool ----

// The year's chart of accounts, written through the archives, read by the
// sqlite3 shell by column name: texts, numbers and an element of a table.
TEST(StorageSchema, TheSqliteShellReadsAYearByColumnName) {
    testsupport::TestData data;
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    ASSERT_FALSE(shell.isEmpty()) << "the sqlite3 shell is missing (scripts/deps installs it)";
    struct Account {
        const char* key;
        const char* name;
        qint16 discount;
        double amount;
        const char* destination;
    };
    const Account accounts[] = {
        {"00051", "Cassa", 0, 0, ""},
        {"00052", "Caffè Sant'Antonio S.r.l.", -5, 1250.75, "Magazzino di Forlì"},
        {"00053", "Banca | Popolare", 3, -0.5, "Sede"},
    };
    for (const Account& a : accounts) {
        AccountRecord r;
        r.accountName = QString::fromUtf8(a.name);
        r.discount1 = a.discount;
        r.spareAmount1 = a.amount;
        r.destinationName[1] = QString::fromUtf8(a.destination);
        ASSERT_EQ(vmx::VmxPut(G.pc.handle, QLatin1String(a.key), r, vmx::Add), vmx::Ok) << a.key;
    }
    ASSERT_EQ(vmx::VmxFlush(G.pc.handle), vmx::Ok);

    QProcess sqlite;
    sqlite.start(shell, {QStringLiteral("-readonly"), QStringLiteral("-batch"), QStringLiteral("-separator"),
                         QStringLiteral("\t"), ArchivePaths::current().database(ArchiveScope::CompanyYear),
                         QStringLiteral("SELECT accountName, discount1, spareAmount1, json_extract(destinationName, '$[1]') "
                                        "FROM pc ORDER BY accountName;")});
    ASSERT_TRUE(sqlite.waitForFinished(10000));
    EXPECT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
    EXPECT_EQ(sqlite.readAllStandardOutput().toStdString(),
              std::string("Banca | Popolare\t3\t-0.5\tSede\n"
                             "Caffè Sant'Antonio S.r.l.\t-5\t1250.75\tMagazzino di Forlì\n"
                             "Cassa\t0\t0.0\t\n"));
}

// ---- keys of UTF-8 text ----

// A record whose first field is indexed to the width of the key.
struct KeyItem {
    QString name;
    QString note;
    template <class V> void fields(V&& v) {
        v(name);
        v(note);
    }
};

// Keys and index values are cut to their width by characters: an emoji or an
// accented letter at the edge is kept whole or left out whole, never halved.
// Two keys that differ only past the width are one key; two that differ
// inside it are two.
TEST(StorageKeys, UnicodeKeysAreCutByCharacters) {
    struct Case {
        int width;
        const char* first;
        const char* second;
        bool oneKey;
        const char* firstStored;   // each key as stored, cut to the width
        const char* secondStored;
    };
    const Case cases[] = {
        // Emoji: four bytes each; cut by bytes both would end in the same half.
        {3, "ab😀", "ab😁", false, "ab😀", "ab😁"},
        {3, "ab😀c", "ab😀d", true, "ab😀", "ab😀"},
        {2, "a😀", "a😁x", false, "a😀", "a😁"},
        // "é" and "è" share their first byte.
        {6, "perché", "perchè", false, "perché", "perchè"},
        {6, "perchéX", "perchéY", true, "perché", "perché"},
        {4, "€uro1", "€uro2", true, "€uro", "€uro"},
        {5, "città dei", "città del", true, "città", "città"},
        {6, "caffè latte", "caffè nero", true, "caffè", "caffè"},  // the blank at the cut is dropped
    };
    QTemporaryDir dir;
    int n = 0;
    for (const Case& c : cases) {
        const QString first = QString::fromUtf8(c.first), second = QString::fromUtf8(c.second);
        SCOPED_TRACE(testing::Message() << c.first << " / " << c.second << " at " << c.width);
        const QString name = dir.path() + QStringLiteral("/keys%1").arg(n++);
        ASSERT_EQ(vmx::VmxCreate(name, c.width, 0, 0, 0, QStringLiteral("x%1$,$").arg(c.width)), vmx::Ok);
        vmx::Handle h = 0;
        ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h, QString()), vmx::Ok);
        KeyItem a{first, QStringLiteral("primo")}, b{second, QStringLiteral("secondo")};
        ASSERT_EQ(vmx::VmxPut(h, first, a, vmx::Add), vmx::Ok);
        EXPECT_EQ(vmx::VmxPut(h, second, b, vmx::Add), c.oneKey ? vmx::DuplicateKey : vmx::Ok);
        KeyItem r;
        QString found, primary;
        ASSERT_EQ(vmx::VmxGet(h, 0, vmx::Find, first, found, primary, r), vmx::Ok);
        EXPECT_EQ(primary.toStdString(), c.firstStored);
        ASSERT_EQ(vmx::VmxGet(h, 0, vmx::Find, second, found, primary, r), vmx::Ok);
        EXPECT_EQ(primary.toStdString(), c.secondStored);
        EXPECT_EQ(r.note.toStdString(), c.oneKey ? "primo" : "secondo");
        // The index cuts the names the same way.
        ASSERT_EQ(vmx::VmxGet(h, 1, vmx::Find, second, found, primary, r), vmx::Ok);
        EXPECT_EQ(found.toStdString(), c.secondStored);
        EXPECT_EQ(r.note.toStdString(), c.oneKey ? "primo" : "secondo");
        vmx::VmxClose(h);
    }
}

// ---- installation ----

// Two instances started on one empty data directory at the same moment both
// install without an error, and every installation archive holds the records
// of its file once.
TEST(StorageInstall, TwoInstancesInstallingOneEmptyFolderAtOnceBothSucceed) {
    const QString installDir = QStringLiteral(TAVRO_SOURCE_INSTALL_DIR);
    QMap<QString, int> expected;  // archive -> records in its file
    for (const QString& file : QDir(installDir).entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        QFile f(installDir + QLatin1Char('/') + file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString archive;
        int records = 0;
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.startsWith("archive=")) archive = QString::fromUtf8(line.mid(8).trimmed());
            if (line.startsWith("[")) ++records;
        }
        expected.insert(archive, records);
    }
    ASSERT_FALSE(expected.isEmpty());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        QTemporaryDir data;
        const QString dir = data.path() + QStringLiteral("/dati");
        QProcess workers[2];
        for (QProcess& w : workers) startWorker(w, {QStringLiteral("install"), installDir, dir});
        for (QProcess& w : workers) ASSERT_TRUE(testsupport::WaitForLine(w, "ready", 20000));
        for (QProcess& w : workers) w.write("go\n");
        for (QProcess& w : workers) {
            ASSERT_TRUE(w.waitForFinished(60000));
            EXPECT_EQ(w.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(w.exitCode(), 0) << w.readAllStandardOutput().toStdString() << w.readAllStandardError().toStdString();
        }
        Raw raw(dir + QStringLiteral("/archivi.tdb"));
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_EQ(raw.value(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(it.key())), std::to_string(it.value()))
                << it.key().toStdString();
        EXPECT_EQ(folder(dir).join(QLatin1Char(' ')).toStdString(), "archivi.tdb archivi.tdb.lck");
    }
}

}  // namespace
