// Steps that pass over records of other kinds inside the index's query: each
// filtered walk hands over exactly the records the plain walk from the same
// place reaches whose kind is wanted (and, with a prefix, whose name begins
// with it), in the same order, one step each; a record whose kind is no text
// is handed over for the caller to judge; and the walk goes on from where it
// stands with plain steps.  Where the kind has an index of its own, the
// same walks judge the records by that index, a damaged kind passed over.

#include "shared/archive/FieldSet.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <functional>
#include <memory>

namespace {

struct Named {
    static constexpr const char* layoutText = "x12$,$,A2$";
    QString name;
    QString kind;
    std::array<QString, 2> lines{};
    template <class V> void fields(V&& v) {
        v(name);
        v(kind);
        v(lines);
    }
};

// In the order added: equal names keep it among themselves.
const char* const kRecords[][2] = {
    {"Alfa", "c"},    {"Beta", "cc"},  {"Beta", "c"},     {"Beta", "cc"},  {"Betulla", "f"},
    {"Betulla", "cc"}, {"Bet", "m"},   {"Gamma", "c"},    {"Delta", "cc"}, {"B\xc3\xa8ta", "cc"},
    {"Bf", "cc"},     {"Epsilon", "?"}, {"Eta", ""},      {"beta", "cc"},  {"Zeta", "f"},
};
const QString kNoKind = QStringLiteral("Epsilon");  // its kind is made NULL: damaged

// The same record with its kind indexed, two characters wide.
struct IndexedKind : Named {
    static constexpr const char* layoutText = "x12$,x2$,A2$";
};

template <class R> class StepFilterFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    vmx::Handle h = 0;
    const vmx::FieldSet<R> shown{static_cast<QString R::*>(&R::name), static_cast<QString R::*>(&R::kind)};
    QString name() const { return dir.path() + QStringLiteral("/named"); }
    void SetUp() override {
        ASSERT_EQ(vmx::VmxCreate(name(), 4, 0, 0, 0, QString::fromLatin1(R::layoutText)), vmx::Ok);
        ASSERT_EQ(vmx::VmxOpen(name(), 0, 3, h, QString()), vmx::Ok);
        int key = 0;
        for (const auto& r : kRecords) {
            R n;
            n.name = QString::fromUtf8(r[0]);
            n.kind = QString::fromUtf8(r[1]);
            n.lines = {QStringLiteral("x"), QStringLiteral("y")};
            ASSERT_EQ(vmx::VmxPut(h, QStringLiteral("%1").arg(key++, 4, 10, QLatin1Char('0')), n, vmx::Add), vmx::Ok);
        }
        ASSERT_EQ(vmx::VmxClose(h), vmx::Ok);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((name() + QStringLiteral(".tdb")).toUtf8().constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "UPDATE rec SET f2 = NULL WHERE f1 = 'Epsilon'", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        ASSERT_EQ(vmx::VmxOpen(name(), 0, 3, h, QString()), vmx::Ok);
    }
    void TearDown() override {
        if (h) vmx::VmxClose(h);
    }
    // Places the walk: at the name found (or before it), or at the start.
    void place(const QString& from) {
        R n;
        QString found, primary;
        if (from.isEmpty()) ASSERT_EQ(vmx::VmxBOF(h, 1), vmx::Ok);
        else vmx::VmxGetOnly(h, 1, vmx::Find, from, found, primary, n, shown);
    }
    // name/primary key of each record reached, and the steps taken.
    QStringList walk(int mode, const vmx::StepFilter* filter, int* steps = nullptr) {
        QStringList out;
        R n;
        QString found, primary;
        int taken = 0;
        for (;;) {
            ++taken;
            const qint16 st = vmx::VmxGetOnly(h, 1, mode, QString(), found, primary, n, shown, filter);
            if (st != vmx::Ok) {
                EXPECT_EQ(st, vmx::NotFound);
                break;
            }
            EXPECT_EQ(found, n.name);
            out << n.name + QLatin1Char('/') + primary + QLatin1Char('/') + n.kind;
        }
        if (steps) *steps = taken;
        return out;
    }
    // Both ways from `from`, the filtered walk hands over what the plain walk
    // reaches under the filter's prefix and `wanted` keeps (given a record's
    // name/primary/kind parts), in one step a record and one that ends.
    template <class Wanted> void expectFilteredWalks(const char* from, const vmx::StepFilter& filter, Wanted wanted) {
        for (int mode : {int(vmx::Next), int(vmx::Previous)}) {
            SCOPED_TRACE(testing::Message() << "from " << from << ", kinds " << qPrintable(filter.values.join(u',')) << ", prefix "
                                            << qPrintable(filter.prefix) << (mode == vmx::Next ? ", next" : ", previous"));
            place(QString::fromUtf8(from));
            QStringList expected;
            for (const QString& r : walk(mode, nullptr))
                if (const QStringList parts = r.split(QLatin1Char('/')); wanted(parts) && parts[0].startsWith(filter.prefix))
                    expected << r;
            place(QString::fromUtf8(from));
            int steps = 0;
            EXPECT_EQ(walk(mode, &filter, &steps), expected);
            EXPECT_EQ(steps, expected.size() + 1);  // one step per record handed over, one that ends
        }
    }
};

using StepFilterTest = StepFilterFixture<Named>;
using IndexedStepFilterTest = StepFilterFixture<IndexedKind>;

TEST_F(StepFilterTest, HandsOverWhatThePlainWalkReachesOfTheWantedKinds) {
    struct Case {
        const char* from;  // "" from the start
        QStringList kinds;
        const char* prefix;
    };
    const Case cases[] = {
        {"", {"cc"}, ""},          {"", {"cc", "m"}, ""},       {"", {"f"}, ""},        {"", {"none"}, ""},
        {"Beta", {"cc"}, ""},      {"Beta", {"c", "f"}, ""},    {"Bet", {"cc"}, "Bet"}, {"Bet", {"cc"}, "Be"},
        {"Betu", {"cc"}, "Bet"},   {"B", {"cc"}, "B"},          {"", {"cc"}, "Be"},     {"Bf", {"cc"}, "Be"},
        {"Eta", {""}, ""},         {"Delta", {"cc"}, "Delta"},  {"Zz", {"cc"}, ""},     {"Gamma", {"cc"}, "B\xc3\xa8"},
    };
    for (const Case& c : cases) {
        const vmx::StepFilter filter{vmx::FieldNumber(&Named::kind), c.kinds, QString::fromUtf8(c.prefix)};
        expectFilteredWalks(c.from, filter,
                            [&](const QStringList& parts) { return c.kinds.contains(parts[2]) || parts[0] == kNoKind; });
    }
}

// With the kind indexed: the kinds as written decide, the damaged record
// is passed over (its index still holds the kind it was written with); a
// value the index cannot hold as it is (empty, wider, ending in a blank)
// is judged by the records, as without the index.
TEST_F(IndexedStepFilterTest, JudgesByTheKindsIndex) {
    struct Case {
        const char* from;
        QStringList kinds;
        const char* prefix;
        bool byIndex;
    };
    const Case cases[] = {
        {"", {"cc"}, "", true},        {"", {"cc", "m"}, "", true},     {"", {"?"}, "", true},
        {"Beta", {"c", "f"}, "", true}, {"Bet", {"cc"}, "Bet", true},   {"", {"cc"}, "Be", true},
        {"Gamma", {"cc"}, "B\xc3\xa8", true},
        {"", {""}, "", false},          {"", {"cc", "c "}, "", false},  {"", {"ccc"}, "", false},
    };
    for (const Case& c : cases) {
        const vmx::StepFilter filter{vmx::FieldNumber(&IndexedKind::kind), c.kinds, QString::fromUtf8(c.prefix)};
        expectFilteredWalks(c.from, filter, [&](const QStringList& parts) {
            const QString written = QString::fromUtf8(kRecords[parts[1].toInt()][1]);
            return c.byIndex ? c.kinds.contains(written) : c.kinds.contains(parts[2]) || parts[0] == kNoKind;
        });
    }
}

// Filtered and plain steps share the walk's place; a filtered walk that runs
// out stands off that end of the order.
TEST_F(StepFilterTest, PlainStepsGoOnFromWhereAFilteredOneStands) {
    const vmx::StepFilter accounts{vmx::FieldNumber(&Named::kind), {QStringLiteral("cc")}, QString()};
    const vmx::StepFilter within{vmx::FieldNumber(&Named::kind), {QStringLiteral("cc")}, QStringLiteral("Bet")};
    Named n;
    QString found, primary;
    const auto step = [&](int mode, const vmx::StepFilter* f) {
        const qint16 st = vmx::VmxGetOnly(h, 1, mode, QString(), found, primary, n, shown, f);
        return st == vmx::Ok ? n.name + QLatin1Char('/') + primary : QStringLiteral("-");
    };
    place(QStringLiteral("Alfa"));
    EXPECT_EQ(step(vmx::Next, &accounts), QStringLiteral("Beta/0001"));
    EXPECT_EQ(step(vmx::Next, nullptr), QStringLiteral("Beta/0002"));
    EXPECT_EQ(step(vmx::Next, &accounts), QStringLiteral("Beta/0003"));
    EXPECT_EQ(step(vmx::Next, &within), QStringLiteral("Betulla/0005"));
    EXPECT_EQ(step(vmx::Previous, nullptr), QStringLiteral("Betulla/0004"));
    EXPECT_EQ(step(vmx::Previous, &accounts), QStringLiteral("Beta/0003"));
    EXPECT_EQ(step(vmx::Next, &within), QStringLiteral("Betulla/0005"));
    EXPECT_EQ(step(vmx::Next, &within), QStringLiteral("-"));
    EXPECT_EQ(step(vmx::Previous, nullptr), QStringLiteral("beta/0013"));  // off the end: back from the last
    EXPECT_EQ(step(vmx::Previous, &within), QStringLiteral("Betulla/0005"));  // back into the prefix
    const vmx::StepFilter none{vmx::FieldNumber(&Named::kind), {QStringLiteral("none")}, QString()};
    EXPECT_EQ(step(vmx::Previous, &none), QStringLiteral("-"));
    EXPECT_EQ(step(vmx::Next, nullptr), QStringLiteral("Alfa/0000"));  // off the start: on from the first
}

// The places of the kinds wanted are read from the kinds index once while
// the data stays as it was, over walks in both directions and over the
// commit points between them; a change of the data (written here, taken
// back, committed by another connection) is seen by the next walk, which
// reads them once again.  Inside a transaction that holds writes each walk
// reads them anew.
TEST_F(IndexedStepFilterTest, ReadsTheWantedPlacesOnceWhileTheDataStaysAsItWas) {
    const vmx::StepFilter accounts{vmx::FieldNumber(&IndexedKind::kind), {QStringLiteral("cc")}, QString()};
    const vmx::StepFilter within{vmx::FieldNumber(&IndexedKind::kind), {QStringLiteral("cc")}, QStringLiteral("Bet")};
    // The accounts the plain walk reaches, as name/primary/kind.
    const auto plainAccounts = [&] {
        place(QString());
        QStringList out;
        for (const QString& r : walk(vmx::Next, nullptr))
            if (r.endsWith(QStringLiteral("/cc"))) out << r;
        return out;
    };
    const auto filteredAccounts = [&] {
        place(QString());
        return walk(vmx::Next, &accounts);
    };
    int key = 100;
    const auto add = [&](const char* name, const char* kind) {
        IndexedKind n;
        n.name = QString::fromUtf8(name);
        n.kind = QString::fromUtf8(kind);
        return vmx::VmxPut(h, QString::number(key++), n, vmx::Add);
    };

    const qint64 before = vmx::StepFilterPlacesReads();
    const QStringList accountsAtFirst = plainAccounts();
    EXPECT_EQ(filteredAccounts(), accountsAtFirst);
    ASSERT_EQ(vmx::VmxFlush(h), vmx::Ok);  // a commit point, as between two keys typed
    place(QStringLiteral("Bf"));
    walk(vmx::Previous, &accounts);
    place(QStringLiteral("Bet"));
    walk(vmx::Next, &within);
    ASSERT_EQ(vmx::VmxFlush(h), vmx::Ok);
    EXPECT_EQ(filteredAccounts(), accountsAtFirst);
    EXPECT_EQ(vmx::StepFilterPlacesReads() - before, 1);

    struct Change {
        const char* what;
        std::function<void()> make;   // changes the data, leaving the connection between commit points
        bool kept;                    // the places one walk reads serve the next
        const char* seen;             // an account the next walk hands over, or nullptr
        const char* gone;             // one it no longer hands over, or nullptr
    };
    std::unique_ptr<vmx::Operation> outer, inner;
    const Change changes[] = {
        {"an account added here", [&] { ASSERT_EQ(add("Bettina", "cc"), vmx::Ok); }, false, "Bettina", nullptr},
        {"the addition committed", [&] { ASSERT_EQ(vmx::VmxFlush(h), vmx::Ok); }, true, "Bettina", nullptr},
        {"an account added in an operation",
         [&] {
             outer = std::make_unique<vmx::Operation>();
             inner = std::make_unique<vmx::Operation>();
             ASSERT_EQ(add("Betty", "cc"), vmx::Ok);
         },
         false, "Betty", nullptr},
        {"an inner operation taken back", [&] { inner.reset(); }, false, nullptr, "Betty"},
        {"the operation taken back", [&] { outer.reset(); }, true, nullptr, "Betty"},
        {"a customer made an account by another connection",
         [&] {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open((name() + QStringLiteral(".tdb")).toUtf8().constData(), &db), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(db, "UPDATE rec SET f2 = 'cc', _i2 = 'cc' WHERE f1 = 'Gamma'", nullptr, nullptr,
                                    nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
         },
         true, "Gamma", nullptr},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(vmx::VmxFlush(h), vmx::Ok);  // inside an operation, a flush commits nothing
        c.make();
        const qint64 reads = vmx::StepFilterPlacesReads();
        const QStringList expected = plainAccounts();
        EXPECT_EQ(filteredAccounts(), expected);
        EXPECT_EQ(filteredAccounts(), expected);
        EXPECT_EQ(vmx::StepFilterPlacesReads() - reads, c.kept ? 1 : 2);
        const auto named = [&](const char* n) {
            return expected.filter(QRegularExpression(QStringLiteral("^%1/").arg(QString::fromUtf8(n)))).size();
        };
        if (c.seen) {
            EXPECT_EQ(named(c.seen), 1);
        }
        if (c.gone) {
            EXPECT_EQ(named(c.gone), 0);
        }
    }
}

TEST_F(StepFilterTest, RefusesAFindAndAFieldThatIsNoText) {
    Named n;
    QString found, primary;
    const vmx::StepFilter kinds{vmx::FieldNumber(&Named::kind), {QStringLiteral("cc")}, QString()};
    EXPECT_EQ(vmx::VmxGetOnly(h, 1, vmx::Find, QStringLiteral("Beta"), found, primary, n, shown, &kinds),
              vmx::BadArgument);
    for (int field : {0, 3, 4}) {
        const vmx::StepFilter bad{field, {QStringLiteral("cc")}, QString()};
        EXPECT_EQ(vmx::VmxGetOnly(h, 1, vmx::Next, QString(), found, primary, n, shown, &bad), vmx::BadArgument);
    }
}

}  // namespace
