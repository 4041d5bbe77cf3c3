// Reads that fill only chosen fields: the chosen ones as a full read gives
// them, every other field empty whatever the record held before, walks in
// the same order, and the columns not chosen never decoded (a damaged array
// a walk does not show does not stop it).

#include "shared/archive/FieldSet.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

// A record with an index, texts, an array and numbers, like a party's.
struct Wide {
    static constexpr const char* layoutText = "x8$,$,A3$,#,%";
    QString name;
    QString note;
    std::array<QString, 3> lines{};
    double amount = 0;
    qint16 flag = 0;
    template <class V> void fields(V&& v) {
        v(name);
        v(note);
        v(lines);
        v(amount);
        v(flag);
    }
};

class FieldSetTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    vmx::Handle h = 0;
    QString name() const { return dir.path() + QStringLiteral("/wide"); }
    void SetUp() override {
        ASSERT_EQ(vmx::VmxCreate(name(), 4, 0, 0, 0, QString::fromLatin1(Wide::layoutText)), vmx::Ok);
        ASSERT_EQ(vmx::VmxOpen(name(), 0, 3, h, QString()), vmx::Ok);
        for (int i = 0; i < 5; ++i) {
            Wide w;
            w.name = QStringLiteral("nome %1").arg(4 - i);
            w.note = QStringLiteral("nota %1").arg(i);
            w.lines = {QStringLiteral("a%1").arg(i), QStringLiteral("b"), QStringLiteral("c")};
            w.amount = i + 0.5;
            w.flag = qint16(i);
            ASSERT_EQ(vmx::VmxPut(h, QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), w, vmx::Add), vmx::Ok);
        }
        ASSERT_EQ(vmx::VmxFlush(h), vmx::Ok);
    }
    void TearDown() override {
        if (h) vmx::VmxClose(h);
    }
    qint16 get(int field, int mode, const QString& key, Wide& w, const vmx::FieldSet<Wide>* only = nullptr) {
        QString found, primary;
        return only ? vmx::VmxGetOnly(h, field, mode, key, found, primary, w, *only)
                    : vmx::VmxGet(h, field, mode, key, found, primary, w);
    }
};

TEST_F(FieldSetTest, FillsTheChosenFieldsAndEmptiesTheOthers) {
    const vmx::FieldSet<Wide> nameAndFlag{&Wide::name, &Wide::flag};
    Wide w;
    ASSERT_EQ(get(0, vmx::Find, QStringLiteral("0003"), w), vmx::Ok);  // a full read fills everything
    EXPECT_EQ(w.lines[0], QStringLiteral("a3"));
    ASSERT_EQ(get(0, vmx::Find, QStringLiteral("0002"), w, &nameAndFlag), vmx::Ok);
    EXPECT_EQ(w.name, QStringLiteral("nome 2"));
    EXPECT_EQ(w.flag, 2);
    // Nothing of the record read before is handed on.
    EXPECT_TRUE(w.note.isEmpty());
    EXPECT_TRUE(w.lines[0].isEmpty());
    EXPECT_EQ(w.amount, 0.0);

    const vmx::FieldSet<Wide> linesAndAmount{&Wide::lines, &Wide::amount};
    ASSERT_EQ(get(0, vmx::Find, QStringLiteral("0001"), w, &linesAndAmount), vmx::Ok);
    EXPECT_EQ(w.lines[0], QStringLiteral("a1"));
    EXPECT_EQ(w.amount, 1.5);
    EXPECT_TRUE(w.name.isEmpty());
    EXPECT_EQ(w.flag, 0);

    // A read that finds nothing leaves the record empty.
    EXPECT_EQ(get(0, vmx::Find, QStringLiteral("0009"), w, &linesAndAmount), vmx::NotFound);
    EXPECT_TRUE(w.lines[0].isEmpty());
    EXPECT_EQ(w.amount, 0.0);
}

TEST_F(FieldSetTest, WalksInTheOrderOfAFullRead) {
    const vmx::FieldSet<Wide> nameOnly{&Wide::name};
    for (int mode : {int(vmx::Next), int(vmx::Previous)}) {
        QStringList full, projected;
        Wide w;
        ASSERT_EQ(vmx::VmxBOF(h, 1), vmx::Ok);
        while (get(1, mode, QString(), w) == vmx::Ok) full << w.name;
        ASSERT_EQ(vmx::VmxBOF(h, 1), vmx::Ok);
        while (get(1, mode, QString(), w, &nameOnly) == vmx::Ok) projected << w.name;
        EXPECT_EQ(projected, full);
        EXPECT_EQ(projected.size(), mode == vmx::Next ? 5 : 0);  // previous from the start finds nothing
    }
    // From a found name on, both ways.
    Wide w;
    ASSERT_EQ(get(1, vmx::Find, QStringLiteral("nome 2"), w, &nameOnly), vmx::Ok);
    ASSERT_EQ(get(1, vmx::Next, QString(), w, &nameOnly), vmx::Ok);
    EXPECT_EQ(w.name, QStringLiteral("nome 3"));
    ASSERT_EQ(get(1, vmx::Previous, QString(), w, &nameOnly), vmx::Ok);
    EXPECT_EQ(w.name, QStringLiteral("nome 2"));
}

// A walk that switches between whole reads and chosen fields, step by step,
// goes on from where it stands, and each read fills what it asked for.
TEST_F(FieldSetTest, AWalkSwitchingBetweenWholeAndChosenReadsGoesOn) {
    const vmx::FieldSet<Wide> nameOnly{&Wide::name};
    for (int mode : {int(vmx::Next), int(vmx::Previous)}) {
        Wide w;
        ASSERT_EQ(get(1, vmx::Find, mode == vmx::Next ? QStringLiteral("nome 0") : QStringLiteral("nome 4"), w), vmx::Ok);
        QStringList names{w.name};
        for (int step = 1; get(1, mode, QString(), w, step % 2 ? &nameOnly : nullptr) == vmx::Ok; ++step) {
            names << w.name;
            // Whole reads carry the other fields, chosen ones leave them empty.
            EXPECT_EQ(w.note.isEmpty(), step % 2 == 1) << qPrintable(w.name);
            EXPECT_EQ(w.lines[1].isEmpty(), step % 2 == 1) << qPrintable(w.name);
        }
        const QStringList expected = mode == vmx::Next
                                         ? QStringList{"nome 0", "nome 1", "nome 2", "nome 3", "nome 4"}
                                         : QStringList{"nome 4", "nome 3", "nome 2", "nome 1", "nome 0"};
        EXPECT_EQ(names, expected);
    }
}

TEST_F(FieldSetTest, AColumnNotChosenIsNeverDecoded) {
    ASSERT_EQ(vmx::VmxClose(h), vmx::Ok);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((name() + QStringLiteral(".tdb")).toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE rec SET f3 = 'not json' WHERE _pk = '0002'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_EQ(vmx::VmxOpen(name(), 0, 3, h, QString()), vmx::Ok);

    const vmx::FieldSet<Wide> nameOnly{&Wide::name};
    const vmx::FieldSet<Wide> withLines{&Wide::name, &Wide::lines};
    Wide w;
    EXPECT_EQ(get(0, vmx::Find, QStringLiteral("0002"), w), vmx::DiskError);  // the array is damaged
    EXPECT_EQ(get(0, vmx::Find, QStringLiteral("0002"), w, &withLines), vmx::DiskError);
    ASSERT_EQ(get(0, vmx::Find, QStringLiteral("0002"), w, &nameOnly), vmx::Ok);
    EXPECT_EQ(w.name, QStringLiteral("nome 2"));
}

}  // namespace

// ---- walks of columns ----

namespace {

struct Walked {
    QString name;
    double amount;
    qint64 flag;
    qint64 place;
    bool operator==(const Walked&) const = default;
};

class ColumnWalkTest : public FieldSetTest {
protected:
    const vmx::FieldSet<Wide> counted{&Wide::name, &Wide::amount, &Wide::flag};
    const int nameField = vmx::FieldNumber(&Wide::name);
    const int amountField = vmx::FieldNumber(&Wide::amount);
    const int flagField = vmx::FieldNumber(&Wide::flag);

    // The walk of columns from where the handle stands, up to `stopAt`
    // (a name; empty: the end).
    qint16 walk(int keyField, std::vector<Walked>& out, const QString& stopAt = QString()) {
        return vmx::VmxWalkColumns(h, keyField, counted.wanted(), [&](const vmx::ColumnRow& row) {
            out.push_back({row.text(nameField), row.real(amountField), row.integer(flagField), row.place()});
            return out.back().name != stopAt;
        });
    }
    // What the steps answer from where the handle stands.
    std::vector<QString> steps(int keyField) {
        std::vector<QString> out;
        Wide w;
        while (get(keyField, vmx::Next, QString(), w) == vmx::Ok) out.push_back(w.name);
        return out;
    }
    static std::vector<QString> names(const std::vector<Walked>& walked) {
        std::vector<QString> out;
        for (const Walked& w : walked) out.push_back(w.name);
        return out;
    }
};

// From the start, from a key found, from a key not found, along the primary
// key and along an index whose value two records share: the walk answers
// what the steps answer, and leaves the handle where they leave it.
TEST_F(ColumnWalkTest, AnswersWhatTheStepsWouldFromWhereTheHandleStands) {
    Wide twin;
    twin.name = QStringLiteral("nome 2");
    twin.amount = 9.25;
    ASSERT_EQ(vmx::VmxPut(h, QStringLiteral("0005"), twin, vmx::Add), vmx::Ok);
    struct Case {
        const char* name;
        int keyField;
        const char* find;  // null: from the start
    };
    const Case cases[] = {
        {"primary key from the start", 0, nullptr},
        {"primary key from a key found", 0, "0002"},
        {"primary key from a key not found", 0, "000"},
        {"index from the start", 1, nullptr},
        {"index from a value two records share", 1, "nome 2"},
        {"index from a value not found", 1, "nome 25"},
        {"index past every value", 1, "zzz"},
    };
    for (const Case& c : cases) {
        const auto position = [&] {
            Wide w;
            if (c.find) get(c.keyField, vmx::Find, QLatin1String(c.find), w);
            else ASSERT_EQ(vmx::VmxBOF(h, c.keyField), vmx::Ok);
        };
        position();
        const std::vector<QString> expected = steps(c.keyField);
        position();
        std::vector<Walked> walked;
        EXPECT_EQ(walk(c.keyField, walked), vmx::Ok) << c.name;
        EXPECT_EQ(names(walked), expected) << c.name;
        // At the end, as after the last step.
        Wide w;
        EXPECT_EQ(get(c.keyField, vmx::Next, QString(), w), vmx::NotFound) << c.name;
    }
    // The numbers as a whole read gives them.
    std::vector<Walked> walked;
    ASSERT_EQ(vmx::VmxBOF(h, 0), vmx::Ok);
    ASSERT_EQ(walk(0, walked), vmx::Ok);
    ASSERT_EQ(walked.size(), 6u);
    EXPECT_EQ(walked[1].amount, 1.5);
    EXPECT_EQ(walked[3].flag, 3);
    EXPECT_EQ(walked[5].amount, 9.25);
}

TEST_F(ColumnWalkTest, AWalkStoppedStandsOnItsLastRecord) {
    ASSERT_EQ(vmx::VmxBOF(h, 1), vmx::Ok);
    std::vector<Walked> walked;
    ASSERT_EQ(walk(1, walked, QStringLiteral("nome 2")), vmx::Ok);
    EXPECT_EQ(names(walked), (std::vector<QString>{"nome 0", "nome 1", "nome 2"}));
    EXPECT_EQ(steps(1), (std::vector<QString>{"nome 3", "nome 4"}));
    ASSERT_EQ(vmx::VmxBOF(h, 1), vmx::Ok);
    walked.clear();
    ASSERT_EQ(walk(1, walked, QStringLiteral("nome 2")), vmx::Ok);
    Wide w;
    ASSERT_EQ(get(1, vmx::Previous, QString(), w), vmx::Ok);
    EXPECT_EQ(w.name, QStringLiteral("nome 1"));
}

// A record is read again at the place the walk answered, with the fields
// asked for, until it is deleted.
TEST_F(ColumnWalkTest, ARecordIsReadAgainAtItsPlace) {
    ASSERT_EQ(vmx::VmxBOF(h, 1), vmx::Ok);
    std::vector<Walked> walked;
    ASSERT_EQ(walk(1, walked), vmx::Ok);
    ASSERT_EQ(walked.size(), 5u);
    const vmx::FieldSet<Wide> noteOnly{&Wide::note};
    Wide w;
    QString key;
    ASSERT_EQ(vmx::VmxGetAtOnly(h, walked[1].place, key, w, noteOnly), vmx::Ok);
    EXPECT_EQ(key, QStringLiteral("0003"));  // "nome 1"
    EXPECT_EQ(w.note, QStringLiteral("nota 3"));
    EXPECT_TRUE(w.name.isEmpty());
    ASSERT_EQ(vmx::VmxDelete(h, QStringLiteral("0003")), vmx::Ok);
    EXPECT_EQ(vmx::VmxGetAtOnly(h, walked[1].place, key, w, noteOnly), vmx::NotFound);
    EXPECT_TRUE(key.isEmpty());
    EXPECT_TRUE(w.note.isEmpty());
    // The reads at a place leave the walks where they stood.
    Wide first;
    ASSERT_EQ(get(1, vmx::Find, QStringLiteral("nome 2"), first), vmx::Ok);
    ASSERT_EQ(vmx::VmxGetAtOnly(h, walked[4].place, key, w, noteOnly), vmx::Ok);
    EXPECT_EQ(steps(1), (std::vector<QString>{"nome 3", "nome 4"}));
}

// A number column holding text ends the walk before that record, as a step
// that reads it would; a walk that does not ask for the column passes it.
// Arrays are no columns a walk of columns hands on.
TEST_F(ColumnWalkTest, ADamagedRecordEndsTheWalk) {
    ASSERT_EQ(vmx::VmxClose(h), vmx::Ok);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((name() + QStringLiteral(".tdb")).toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE rec SET f4 = 'not a number' WHERE _pk = '0002'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_EQ(vmx::VmxOpen(name(), 0, 3, h, QString()), vmx::Ok);
    std::vector<Walked> walked;
    ASSERT_EQ(vmx::VmxBOF(h, 0), vmx::Ok);
    EXPECT_EQ(walk(0, walked), vmx::DiskError);
    EXPECT_EQ(names(walked), (std::vector<QString>{"nome 4", "nome 3"}));

    const vmx::FieldSet<Wide> nameOnly{&Wide::name};
    int count = 0;
    ASSERT_EQ(vmx::VmxBOF(h, 0), vmx::Ok);
    EXPECT_EQ(vmx::VmxWalkColumns(h, 0, nameOnly.wanted(), [&](const vmx::ColumnRow&) { return ++count > 0; }),
              vmx::Ok);
    EXPECT_EQ(count, 5);
    const vmx::FieldSet<Wide> withLines{&Wide::name, &Wide::lines};
    EXPECT_EQ(vmx::VmxWalkColumns(h, 0, withLines.wanted(), [](const vmx::ColumnRow&) { return true; }),
              vmx::BadArgument);
}

// The walk in the order the records were added: not the key's order, not
// an index's; where the steps stand is left as it was; a stop, a damaged
// record and an array asked for end it as the walk of columns does.
TEST_F(ColumnWalkTest, AWalkInTheOrderOfAddingLeavesTheStepsWhereTheyStood) {
    // A key of the first ones, added last.
    ASSERT_EQ(vmx::VmxDelete(h, QStringLiteral("0001")), vmx::Ok);
    Wide late;
    late.name = QStringLiteral("nome 9");
    ASSERT_EQ(vmx::VmxPut(h, QStringLiteral("0001"), late, vmx::Add), vmx::Ok);
    Wide w;
    ASSERT_EQ(get(1, vmx::Find, QStringLiteral("nome 2"), w), vmx::Ok);
    std::vector<QString> stored;
    const auto collect = [&](const QString& stopAt) {
        stored.clear();
        return vmx::VmxWalkStored(h, counted.wanted(), [&](const vmx::ColumnRow& row) {
            stored.push_back(row.text(nameField));
            return stored.back() != stopAt;
        });
    };
    ASSERT_EQ(collect(QString()), vmx::Ok);
    EXPECT_EQ(stored, (std::vector<QString>{"nome 4", "nome 2", "nome 1", "nome 0", "nome 9"}));
    EXPECT_EQ(steps(1), (std::vector<QString>{"nome 4", "nome 9"}));
    ASSERT_EQ(collect(QStringLiteral("nome 1")), vmx::Ok);
    EXPECT_EQ(stored.size(), 3u);

    ASSERT_EQ(vmx::VmxClose(h), vmx::Ok);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((name() + QStringLiteral(".tdb")).toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE rec SET f4 = 'not a number' WHERE _pk = '0003'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_EQ(vmx::VmxOpen(name(), 0, 3, h, QString()), vmx::Ok);
    EXPECT_EQ(collect(QString()), vmx::DiskError);
    EXPECT_EQ(stored, (std::vector<QString>{"nome 4", "nome 2"}));
    const vmx::FieldSet<Wide> withLines{&Wide::name, &Wide::lines};
    EXPECT_EQ(vmx::VmxWalkStored(h, withLines.wanted(), [](const vmx::ColumnRow&) { return true; }), vmx::BadArgument);
}

}  // namespace
