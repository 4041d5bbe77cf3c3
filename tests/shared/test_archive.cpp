// The indexed-archive library: finds and walks, writes by mode, creation and
// opening, arrays, record locks across processes, and what a killed writer
// leaves behind.

#include "shared/archive/Records.h"
#include "shared/records/AssetRecord.h"
#include "shared/records/CounterRecord.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <random>
#include <tuple>
#include <vector>
#include <sqlite3.h>

namespace {

// A small record with a text index (field 1), a plain text and a number.
struct Item {
    static constexpr const char* layoutText = "x5$,$,#";
    QString name;
    QString note;
    double amount = 0;
    template <class V> void fields(V&& v) {
        v(name);
        v(note);
        v(amount);
    }
};

class ArchiveTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString name() const { return dir.path() + QStringLiteral("/items"); }
    vmx::Handle h = 0;
    void SetUp() override {
        ASSERT_EQ(vmx::VmxCreate(name(), 4, 0, 0, 0, QString::fromLatin1(Item::layoutText)), vmx::Ok);
        ASSERT_EQ(vmx::VmxOpen(name(), 0, 3, h, QString()), vmx::Ok);
    }
    void TearDown() override {
        if (h) vmx::VmxClose(h);
    }
    void add(const QString& key, const QString& itemName, double amount = 0) {
        Item it;
        it.name = itemName;
        it.amount = amount;
        ASSERT_EQ(vmx::VmxPut(h, key, it, vmx::Add), vmx::Ok) << key.toStdString();
    }
    // One read: returns "status:primaryKey".
    QString get(int field, int mode, const QString& key = QString()) {
        Item it;
        QString found, primary;
        const qint16 st = vmx::VmxGet(h, field, mode, key, found, primary, it);
        return st == 0 ? QStringLiteral("0:") + primary : QString::number(st);
    }
};

TEST_F(ArchiveTest, PrimaryKeyFindIsExactAndLeavesThePositionForNextAndPrevious) {
    // Keys are texts: " 100" sorts before " 41".
    for (const char* k : {" 41", " 100", " 7", "AB", "ABC"}) add(QLatin1String(k), QStringLiteral("n"));
    struct Step {
        int mode;
        const char* key;
        const char* expect;
    };
    const Step walk[] = {
        {vmx::Find, " 41", "0: 41"},  {vmx::Next, "", "0: 7"},   {vmx::Previous, "", "0: 41"},
        {vmx::Previous, "", "0: 100"}, {vmx::Previous, "", "1"}, {vmx::Next, "", "0: 100"},
        // A shorter key is no match: it is where the walk starts.
        {vmx::Find, "A", "1"},         {vmx::Next, "", "0:AB"},  {vmx::Find, "AA", "1"},
        {vmx::Previous, "", "0: 7"},   {vmx::Find, "ZZ", "1"},   {vmx::Next, "", "1"},
        {vmx::Previous, "", "0:ABC"},  {vmx::Find, "ABC", "0:ABC"},
        // Keys are cut to the key length (4) and compared without trailing blanks.
        {vmx::Find, "ABC ", "0:ABC"},  {vmx::Find, "ABCDE", "1"},
    };
    for (const Step& s : walk)
        EXPECT_EQ(get(0, s.mode, QLatin1String(s.key)).toStdString(), s.expect) << "mode " << s.mode << " key '" << s.key << "'";
}

TEST_F(ArchiveTest, SecondaryIndexKeepsInsertionOrderAmongEqualsAndLeavesOutEmptyTexts) {
    add("k1", "ROSSI");
    add("k2", "");  // not in the name order
    add("k3", "BIANCHI");
    add("k4", "ROSSI");
    add("k5", "ROSSIMARIO");  // indexed on its first 5 characters: "ROSSI"
    add("k6", "VERDI");
    QStringList order;
    ASSERT_EQ(vmx::VmxBOF(h, 1), vmx::Ok);
    for (QString r = get(1, vmx::Next); r.startsWith(QLatin1String("0:")); r = get(1, vmx::Next)) order << r.mid(2);
    EXPECT_EQ(order, (QStringList{"k3", "k1", "k4", "k5", "k6"}));
    // Find answers the first of the equal values; previous goes before it.
    EXPECT_EQ(get(1, vmx::Find, "ROSSI"), "0:k1");
    EXPECT_EQ(get(1, vmx::Next), "0:k4");
    EXPECT_EQ(get(1, vmx::Find, "ROSSI"), "0:k1");
    EXPECT_EQ(get(1, vmx::Previous), "0:k3");
    // No match: next gives the first greater value, previous the one before.
    EXPECT_EQ(get(1, vmx::Find, "C"), "1");
    EXPECT_EQ(get(1, vmx::Next), "0:k1");
    EXPECT_EQ(get(1, vmx::Find, "C"), "1");
    EXPECT_EQ(get(1, vmx::Previous), "0:k3");
    // The empty text cannot be found by its index.
    EXPECT_EQ(get(1, vmx::Find, ""), "1");
    // A field that is not indexed cannot be walked.
    EXPECT_EQ(get(2, vmx::Find, "x"), QString::number(vmx::BadArgument));
}

TEST_F(ArchiveTest, WalkGoesOnAfterTheRecordItStandsOnIsReplacedOrDeleted) {
    add("k1", "A");
    add("k2", "B");
    add("k3", "C");
    add("k4", "D");
    ASSERT_EQ(get(1, vmx::Find, "B"), "0:k2");
    Item changed;
    changed.name = QStringLiteral("Z");
    ASSERT_EQ(vmx::VmxPut(h, "k2", changed, vmx::Replace), vmx::Ok);
    EXPECT_EQ(get(1, vmx::Next), "0:k3");
    ASSERT_EQ(vmx::VmxDelete(h, "k3"), vmx::Ok);
    EXPECT_EQ(get(1, vmx::Next), "0:k4");
    EXPECT_EQ(get(1, vmx::Next), "0:k2");  // now under "Z"
}

// Walks on two handles of one archive, with writes, deletes, finds, BOFs and
// commit points between their steps, checked against a model of the order:
// primary key, or (index text, insertion order) with empty texts left out.
// A step must answer what a new query from the walk's position answers,
// whatever happened since the last step.
TEST_F(ArchiveTest, WalksAnswerAsTheOrderStandsWhateverHappensBetweenSteps) {
    vmx::Handle h2 = 0;
    ASSERT_EQ(vmx::VmxOpen(name(), 0, 3, h2, QString()), vmx::Ok);
    const vmx::Handle handles[2] = {h, h2};
    struct Model {
        QString name;
        qint64 seq;
    };
    std::map<QString, Model> recs;
    struct Pos {
        int kind = 0;  // 0 before the first, 1 past the last, 2 at (value, seq)
        QString value;
        qint64 seq = -1;
    };
    Pos pos[2][2];  // [handle][key field 0 or 1]
    const auto indexText = [](const QString& t) {
        QString v = t.left(5);
        while (v.endsWith(QLatin1Char(' '))) v.chop(1);
        return v;
    };
    // The records in the order of a key field: (value, seq, primary key).
    const auto order = [&](int kf) {
        std::vector<std::tuple<QString, qint64, QString>> o;
        for (const auto& [k, m] : recs) {
            const QString v = kf == 0 ? k : indexText(m.name);
            if (!v.isEmpty()) o.emplace_back(v, kf == 0 ? -1 : m.seq, k);
        }
        std::sort(o.begin(), o.end());
        return o;
    };
    const QString names[] = {"A", "B", "B  ", "C", "", "ROSSI", "ROSSIMARIO", "D"};
    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 rng(seed);
        for (int step = 0; step < 3000; ++step) {
            const int hi = int(rng() % 2);
            const vmx::Handle hd = handles[hi];
            const QString key = QStringLiteral("k%1").arg(rng() % 15);
            const int op = int(rng() % 20);
            std::string what = "seed " + std::to_string(seed) + " step " + std::to_string(step) + " op " +
                               std::to_string(op) + " key " + key.toStdString();
            if (op < 3) {  // a write by either handle
                const int mode = op;  // Store, Add, Replace
                Item it;
                it.name = names[rng() % std::size(names)];
                const bool exists = recs.count(key) > 0;
                const qint16 expect = mode == vmx::Add ? (exists ? vmx::DuplicateKey : vmx::Ok)
                                      : mode == vmx::Replace ? (exists ? vmx::Ok : vmx::NotFound)
                                                             : vmx::Ok;
                ASSERT_EQ(vmx::VmxPut(hd, key, it, mode), expect) << what;
                if (expect == vmx::Ok) {
                    if (exists) {
                        recs[key].name = it.name;
                    } else {
                        qint64 top = 0;
                        for (const auto& [k, m] : recs) top = std::max(top, m.seq);
                        recs[key] = Model{it.name, top + 1};
                    }
                }
            } else if (op == 3) {
                ASSERT_EQ(vmx::VmxDelete(hd, key), recs.erase(key) ? vmx::Ok : vmx::NotFound) << what;
            } else if (op == 4) {
                const int kf = int(rng() % 2);
                ASSERT_EQ(vmx::VmxBOF(hd, kf), vmx::Ok);
                pos[hi][kf] = Pos{};
            } else if (op == 5) {
                vmx::commitAll();
            } else {
                const int kf = int(rng() % 2);
                const int mode = op < 8 ? vmx::Find : op < 15 ? vmx::Next : vmx::Previous;
                QString sought = kf == 0 ? key : names[rng() % std::size(names)];
                Pos& p = pos[hi][kf];
                const auto o = order(kf);
                int at = -1;  // index in o of the expected record
                if (mode == vmx::Find) {
                    sought = kf == 0 ? sought : indexText(sought);
                    p = Pos{2, sought, -1};
                    for (int i = 0; i < int(o.size()) && at < 0; ++i)
                        if (std::get<0>(o[i]) == sought) at = i;
                } else if (mode == vmx::Next) {
                    if (p.kind == 0 && !o.empty()) at = 0;
                    for (int i = 0; p.kind == 2 && i < int(o.size()) && at < 0; ++i)
                        if (std::make_pair(std::get<0>(o[i]), std::get<1>(o[i])) > std::make_pair(p.value, p.seq) &&
                            (kf == 1 || std::get<0>(o[i]) != p.value))
                            at = i;
                } else {
                    if (p.kind == 1 && !o.empty()) at = int(o.size()) - 1;
                    for (int i = int(o.size()) - 1; p.kind == 2 && i >= 0 && at < 0; --i)
                        if (std::make_pair(std::get<0>(o[i]), std::get<1>(o[i])) < std::make_pair(p.value, p.seq) &&
                            (kf == 1 || std::get<0>(o[i]) != p.value))
                            at = i;
                }
                QString expect = QStringLiteral("1");
                if (at >= 0) {
                    expect = QStringLiteral("0:") + std::get<2>(o[at]);
                    p = Pos{2, std::get<0>(o[at]), std::get<1>(o[at])};
                } else if (mode == vmx::Next && p.kind != 1) {
                    p = Pos{1, {}, -1};
                } else if (mode == vmx::Previous && p.kind != 0) {
                    p = Pos{0, {}, -1};
                }
                Item it;
                QString found, primary;
                const qint16 st = vmx::VmxGet(hd, kf, mode, mode == vmx::Find ? sought : QString(), found, primary, it);
                const QString got = st == 0 ? QStringLiteral("0:") + primary : QString::number(st);
                ASSERT_EQ(got.toStdString(), expect.toStdString())
                    << what << " handle " << hi << " field " << kf << " mode " << mode;
                if (st == 0) {
                    ASSERT_EQ(it.name, recs[primary].name) << what;
                }
            }
        }
    }
    vmx::VmxClose(h2);
}

TEST_F(ArchiveTest, WriteModes) {
    add("k1", "PRIMO", 1.5);
    Item other;
    other.name = QStringLiteral("ALTRO");
    other.amount = 9;
    // Add on an existing key answers 2 and writes nothing.
    EXPECT_EQ(vmx::VmxPut(h, "k1", other, vmx::Add), vmx::DuplicateKey);
    Item read;
    QString f, p;
    ASSERT_EQ(vmx::VmxGet(h, 0, vmx::Find, "k1", f, p, read), vmx::Ok);
    EXPECT_EQ(read.name, "PRIMO");
    EXPECT_EQ(read.amount, 1.5);
    // Replace never inserts.
    EXPECT_EQ(vmx::VmxPut(h, "k9", other, vmx::Replace), vmx::NotFound);
    EXPECT_EQ(get(0, vmx::Find, "k9"), "1");
    // Store inserts or overwrites.
    EXPECT_EQ(vmx::VmxPut(h, "k9", other, vmx::Store), vmx::Ok);
    other.amount = 10;
    EXPECT_EQ(vmx::VmxPut(h, "k9", other, vmx::Store), vmx::Ok);
    ASSERT_EQ(vmx::VmxGet(h, 0, vmx::Find, "k9", f, p, read), vmx::Ok);
    EXPECT_EQ(read.amount, 10);
    EXPECT_EQ(f, "k9");
    // The key found by a secondary index is that field's value.
    ASSERT_EQ(vmx::VmxGet(h, 1, vmx::Find, "ALTRO", f, p, read), vmx::Ok);
    EXPECT_EQ(f, "ALTRO");
    EXPECT_EQ(p, "k9");
    // Delete of a missing key; a failed read leaves the buffer empty.
    EXPECT_EQ(vmx::VmxDelete(h, "nope"), vmx::NotFound);
    EXPECT_EQ(vmx::VmxGet(h, 0, vmx::Find, "nope", f, p, read), vmx::NotFound);
    EXPECT_TRUE(read.name.isEmpty());
    EXPECT_EQ(read.amount, 0);
    // A record of another layout is refused.
    CounterRecord c;
    EXPECT_EQ(vmx::VmxPut(h, "k5", c, vmx::Add), vmx::BadArgument);
}

TEST_F(ArchiveTest, OpenOfAMissingArchiveAnswers13AndCreatesNothing) {
    vmx::Handle other = 0;
    const QString missing = dir.path() + QStringLiteral("/nothere");
    EXPECT_EQ(vmx::VmxOpen(missing, 0, 3, other, QString()), vmx::Missing);
    EXPECT_EQ(other, 0);
    EXPECT_TRUE(vmx::archiveFiles(missing).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(vmx::databaseFile(missing)));
    // Nothing is created over an existing archive either.
    add("k1", "RESTA");
    vmx::VmxFlush(h);
    EXPECT_EQ(vmx::VmxCreate(name(), 4, 0, 0, 0, QStringLiteral("$")), vmx::AlreadyExists);
    EXPECT_EQ(get(0, vmx::Find, "k1"), "0:k1");
    // A damaged file is not "missing".
    QFile junk(vmx::databaseFile(dir.path() + QStringLiteral("/junk")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not an archive at all, just some bytes");
    junk.close();
    const qint16 st = vmx::VmxOpen(dir.path() + QStringLiteral("/junk"), 0, 3, other, QString());
    EXPECT_NE(st, vmx::Ok);
    EXPECT_NE(st, vmx::Missing);
}

TEST(ArchiveLayout, ParsesIndexesArraysAndRuns) {
    vmx::Layout l;
    ASSERT_TRUE(l.parse("x40$,$,A31$,X10$,%,&,#"));
    EXPECT_EQ(l.fields.size(), 7);
    EXPECT_EQ(l.fields[0].indexWidth, 40);
    EXPECT_EQ(l.fields[2].count, 31);
    EXPECT_EQ(l.fields[3].indexWidth, 10);
    EXPECT_EQ(l.signature(), "$,$,A31$,$,%,&,#");
    ASSERT_TRUE(l.parse("#############"));
    EXPECT_EQ(l.fields.size(), 13);
    for (const char* bad : {"", "x$", "A$", "x5#", "q", "$,,$", "xA5$"}) EXPECT_FALSE(l.parse(bad)) << bad;
}

TEST(ArchiveArrays, ARecordWithTablesRoundTrips) {
    QTemporaryDir dir;
    const QString name = dir.path() + QStringLiteral("/assets");
    ASSERT_EQ(vmx::VmxCreate(name, 5, 0, 0, 0, QString::fromLatin1(AssetRecord::layoutText)), vmx::Ok);
    vmx::Handle h = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h, QString()), vmx::Ok);
    AssetRecord a;
    a.fields([i = 0](auto& f) mutable {
        using T = std::remove_reference_t<decltype(f)>;
        ++i;
        if constexpr (std::is_same_v<T, QString>) f = QStringLiteral("testo %1 àè").arg(i);
        else if constexpr (std::is_same_v<T, double>) f = i + 0.25;
        else if constexpr (std::is_same_v<T, qint16>) f = qint16(-i);
        else
            for (std::size_t e = 0; e < f.size(); ++e) {
                using E = typename T::value_type;
                if constexpr (std::is_same_v<E, QString>) f[e] = QString::number(i * 100 + int(e));
                else f[e] = E(i * 100 + int(e));
            }
    });
    ASSERT_EQ(vmx::VmxPut(h, "00001", a, vmx::Add), vmx::Ok);
    ASSERT_EQ(vmx::VmxClose(h), vmx::Ok);
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h, QString()), vmx::Ok);
    AssetRecord b;
    QString f, p;
    ASSERT_EQ(vmx::VmxGet(h, 0, vmx::Find, "00001", f, p, b), vmx::Ok);
    EXPECT_EQ(vmx::encodeRecord(a), vmx::encodeRecord(b));
    EXPECT_EQ(b.planYear[60], qint16(1760));
    vmx::VmxClose(h);
}

// A lock taken by another process is refused until released, and released
// when that process dies.
TEST(ArchiveLocks, LockHeldByAnotherProcess) {
    QTemporaryDir dir;
    const QString name = dir.path() + QStringLiteral("/pr");
    ASSERT_EQ(vmx::VmxCreate(name, 10, 0, 0, 0, QStringLiteral("&,$")), vmx::Ok);
    vmx::Handle h = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h, QString()), vmx::Ok);
    for (const char* ending : {"release", "die"}) {
        QProcess worker;
        worker.start(testsupport::HelperProgram("archive_worker"), {"lock", name, "mm"});
        ASSERT_TRUE(worker.waitForReadyRead(10000));
        ASSERT_EQ(worker.readLine().trimmed(), "locked");
        EXPECT_EQ(vmx::VmxLock(h, "mm"), vmx::RecordLocked);
        EXPECT_EQ(vmx::VmxLock(h, "mc"), vmx::Ok) << "another key stays free";
        EXPECT_EQ(vmx::VmxUnlock(h, "mc"), vmx::Ok);
        worker.write(QByteArray(ending) + "\n");
        worker.closeWriteChannel();
        ASSERT_TRUE(worker.waitForFinished(10000));
        EXPECT_EQ(vmx::VmxLock(h, "mm"), vmx::Ok) << ending;
        EXPECT_EQ(vmx::VmxUnlock(h, "mm"), vmx::Ok);
    }
    // Two handles of one process are two holders as well.
    vmx::Handle h2 = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h2, QString()), vmx::Ok);
    EXPECT_EQ(vmx::VmxLock(h, "iv"), vmx::Ok);
    EXPECT_EQ(vmx::VmxLock(h2, "iv"), vmx::RecordLocked);
    vmx::VmxClose(h);
    EXPECT_EQ(vmx::VmxLock(h2, "iv"), vmx::Ok);
    vmx::VmxClose(h2);
}

// A writer killed in the middle of a bulk write leaves an archive that opens,
// passes the integrity check and holds whole operations only.
TEST(ArchiveDurability, KilledBulkWriterLeavesWholeOperations) {
    QTemporaryDir dir;
    const QString name = dir.path() + QStringLiteral("/bulk");
    ASSERT_EQ(vmx::VmxCreate(name, 10, 0, 0, 0, QStringLiteral("&,$")), vmx::Ok);
    const int opSize = 700;
    QProcess worker;
    worker.start(testsupport::HelperProgram("archive_worker"), {"bulk", name, QString::number(opSize)});
    // Let it commit a few operations, then kill it somewhere inside the next.
    int ops = 0;
    while (ops < 3 && worker.waitForReadyRead(20000))
        while (worker.canReadLine())
            if (worker.readLine().startsWith("op ")) ++ops;
    ASSERT_GE(ops, 3);
    worker.kill();
    worker.waitForFinished(10000);

    vmx::Handle h = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h, QString()), vmx::Ok);
    int count = 0;
    CounterRecord r;
    QString f, p;
    vmx::VmxBOF(h, 0);
    while (vmx::VmxGet(h, 0, vmx::Next, QString(), f, p, r) == vmx::Ok) ++count;
    vmx::VmxClose(h);
    EXPECT_GE(count, 3 * opSize);
    EXPECT_EQ(count % opSize, 0) << "a partial operation survived";

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(vmx::databaseFile(name).toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST(ArchiveCopy, CopiesALiveArchiveAndRefusesAnExistingTarget) {
    QTemporaryDir dir;
    const QString from = dir.path() + QStringLiteral("/a"), to = dir.path() + QStringLiteral("/b");
    ASSERT_EQ(vmx::VmxCreate(from, 10, 0, 0, 0, QStringLiteral("&,$")), vmx::Ok);
    vmx::Handle h = 0;
    ASSERT_EQ(vmx::VmxOpen(from, 0, 3, h, QString()), vmx::Ok);
    CounterRecord c;
    c.counterValue = 5;
    ASSERT_EQ(vmx::VmxPut(h, "conto", c, vmx::Add), vmx::Ok);
    EXPECT_EQ(vmx::copyArchive(from, to), vmx::Ok);  // commits the pending write first
    EXPECT_EQ(vmx::copyArchive(from, to), vmx::AlreadyExists);
    vmx::VmxClose(h);
    ASSERT_EQ(vmx::VmxOpen(to, 0, 3, h, QString()), vmx::Ok);
    QString f, p;
    ASSERT_EQ(vmx::VmxGet(h, 0, vmx::Find, "conto", f, p, c), vmx::Ok);
    EXPECT_EQ(c.counterValue, 5);
    vmx::VmxClose(h);
    EXPECT_EQ(vmx::VmxKill(to), vmx::Ok);
    EXPECT_FALSE(vmx::archiveExists(to));
}

}  // namespace
