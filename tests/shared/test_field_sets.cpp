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
