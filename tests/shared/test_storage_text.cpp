// Texts and numbers through every archive of the catalogue, its array
// columns above all: every character a customer can type comes back as it
// was typed and reads the same in any SQLite tool, and a number the archives
// cannot hold is refused with a status instead of being stored as 0.

#include "shared/Catalogue.h"
#include "tests/support/AllRecords.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QByteArray>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace storagetexttest {

// The longest text an entry field takes (a line field's default), counted in
// characters: here every character lies outside the basic plane.
QString longestText() {
    QString t;
    const QString pair = QString::fromUtf8("𝒜😀");
    for (int i = 0; i < 32767; ++i) t += i % 2 ? pair.mid(2, 2) : pair.mid(0, 2);
    return t;
}

// Texts a customer may type or paste.
const QStringList& sampleTexts() {
    static const QStringList texts = {
        QString::fromUtf8("Pizzeria 🍕 da Totò"),                 // emoji (two UTF-16 units each)
        QString::fromUtf8("𝒜𝓁𝒻𝒶 𝔅𝔢𝔱𝔞 S.r.l."),                   // mathematical letters
        QString::fromUtf8("𠀋𡈽 via dei Mille"),                   // ideographs beyond the basic plane
        QString::fromUtf8("Cafe\u0301 Nu\u0308rnberg o\u0328"),    // combining marks
        QString::fromUtf8("שלום עולם مرحبا"),                     // right-to-left text
        QString::fromUtf8("virgolette \" barra \\ e\ttab"),       // characters JSON escapes
        QString::fromUtf8("🇮🇹👩‍👩‍👧"),                            // flags and joined emoji
        QString(),
    };
    return texts;
}

// The numbers each type takes at its edges.  A scalar real column keeps −0.0
// as 0 (SQLite stores an integral real as an integer), so −0.0 goes to the
// array elements only.
const double kArrayNumbers[] = {-0.0, 0.0, 1.0 / 3, -1250.75, 1e300, -1e-300, 5e-324, 9007199254740993.0, 2.675, 1e17};
const double kScalarNumbers[] = {0.0, 1.0 / 3, -1250.75, 1e300, -1e-300, 5e-324, 2.675};
const qint16 kShorts[] = {0, -1, 32767, -32768, 7};
const qint32 kLongs[] = {0, -1, std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min(), 99999};

// Gives every field of a record a sample, each field and element the next one
// of its type; the last element of every text array holds the longest text.
// Notes the texts of the array fields, by field number, for the SQLite check.
struct Filler {
    int n = 0;
    int field = 0;
    struct ArrayText {
        int field;
        int element;
        QString text;
    };
    std::vector<ArrayText> arrayTexts;
    template <class T, std::size_t N> static T pick(const T (&list)[N], int i) { return list[std::size_t(i) % N]; }
    void operator()(QString& v) { v = sampleTexts()[n++ % sampleTexts().size()]; }
    void operator()(double& v) { v = pick(kScalarNumbers, n++); }
    void operator()(qint16& v) { v = pick(kShorts, n++); }
    void operator()(qint32& v) { v = pick(kLongs, n++); }
    template <class T, std::size_t N> void operator()(std::array<T, N>& a) {
        for (std::size_t i = 0; i < N; ++i) {
            if constexpr (std::is_same_v<T, QString>) {
                static const QString longest = longestText();
                a[i] = i + 1 == N ? longest : sampleTexts()[n++ % sampleTexts().size()];
                if (i == 0 || i + 1 == N) arrayTexts.push_back({field, int(i), a[i]});
            } else if constexpr (std::is_same_v<T, double>) {
                a[i] = pick(kArrayNumbers, n++);
            } else {
                (*this)(a[i]);
            }
        }
    }
};

// Where two records differ: "field n[e]" (1-based field, array element),
// or empty when they are equal.
template <class R> std::string firstDifference(const R& a, const R& b) {
    std::vector<QByteArray> left, right;
    auto collect = [](std::vector<QByteArray>& out) {
        return [&out](const auto& f) {
            using T = std::remove_cv_t<std::remove_reference_t<decltype(f)>>;
            if constexpr (std::is_same_v<T, QString> || std::is_arithmetic_v<T>) {
                vmx::codec::Writer w;
                w(f);
                out.push_back(w.out);
            } else {
                for (const auto& e : f) {
                    vmx::codec::Writer w;
                    w(e);
                    out.push_back(w.out + "[" + QByteArray::number(qsizetype(&e - f.data())) + "]");
                }
            }
        };
    };
    const_cast<R&>(a).fields(collect(left));
    const_cast<R&>(b).fields(collect(right));
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i)
        if (left[i] != right[i]) return "item " + std::to_string(i) + ": " + left[i].toHex().left(80).toStdString() + " / " +
                                       right[i].toHex().left(80).toStdString();
    return {};
}

template <class R> Filler fill(R& r) {
    Filler f;
    r.fields([&f](auto& x) {
        ++f.field;
        f(x);
    });
    return f;
}

// The value at `path` of a JSON column as plain SQLite reads it.
QString jsonElement(const QString& database, const QString& table, const QString& column, const QString& key, int element) {
    sqlite3* db = nullptr;
    QString out = QStringLiteral("(no answer)");
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        const QString sql = QStringLiteral("SELECT json_extract(\"%1\", '$[%2]') FROM \"%3\" WHERE _pk = ?1")
                                .arg(column)
                                .arg(element)
                                .arg(table);
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) == SQLITE_OK) {
            const QByteArray k = key.toUtf8();
            sqlite3_bind_text(s, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW)
                out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_bytes(s, 0));
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

// Every record type of the catalogue, filled with the samples in every field
// and every element of its tables, comes back bit for bit; the texts of its
// tables read back in plain SQLite as they were typed.
TEST(StorageText, EveryFieldOfEveryArchiveRoundTripsWithTextsOutsideTheBasicPlane) {
    testsupport::TestData data(false);
    int arrayColumns = 0;
    testsupport::ForEachSlot([&](const char* code, auto& slot) {
        using R = typename std::remove_reference_t<decltype(slot)>::Record;
        SCOPED_TRACE(code);
        const ArchiveInfo* info = FindArchive(QLatin1String(code));
        ASSERT_NE(info, nullptr);
        const QString name = data.dir() + QStringLiteral("testi-") + QLatin1String(code);
        ASSERT_EQ(CreateArchive(QLatin1String(code), name), vmx::Ok);
        vmx::Handle h = 0;
        ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h, QString()), vmx::Ok);
        R written;
        const Filler f = fill(written);
        const QString key = QStringLiteral("1");
        ASSERT_EQ(vmx::VmxPut(h, key, written, vmx::Add), vmx::Ok);
        ASSERT_EQ(vmx::VmxFlush(h), vmx::Ok);
        R read;
        QString found, primary;
        ASSERT_EQ(vmx::VmxGet(h, 0, vmx::Find, key, found, primary, read), vmx::Ok);
        EXPECT_EQ(firstDifference(written, read), "") << "a field came back changed";
        vmx::VmxClose(h);

        const QStringList columns = QString::fromLatin1(info->columns).split(QLatin1Char(','));
        const vmx::Location where = vmx::locate(name);
        for (const Filler::ArrayText& t : f.arrayTexts) {
            ++arrayColumns;
            EXPECT_EQ(jsonElement(where.database, where.table, columns[t.field - 1], key, t.element), t.text)
                << columns[t.field - 1].toStdString() << "[" << t.element << "]";
        }
    });
    EXPECT_GT(arrayColumns, 0);
}

// A number that is not finite, in a real field or an element of a table, is
// refused with BadArgument: the record on disk stays as it was, a new one is
// not added, and no 0 takes the number's place.
TEST(StorageText, ANumberThatIsNotFiniteIsRefusedNotStored) {
    testsupport::TestData data(false);
    const double refused[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    int cases = 0;
    testsupport::ForEachSlot([&](const char* code, auto& slot) {
        using R = typename std::remove_reference_t<decltype(slot)>::Record;
        SCOPED_TRACE(code);
        const QString name = data.dir() + QStringLiteral("numeri-") + QLatin1String(code);
        ASSERT_EQ(CreateArchive(QLatin1String(code), name), vmx::Ok);
        vmx::Handle h = 0;
        ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h, QString()), vmx::Ok);
        R kept;
        fill(kept);
        ASSERT_EQ(vmx::VmxPut(h, QStringLiteral("1"), kept, vmx::Add), vmx::Ok);
        // Where the record has a real: its first scalar one, and the last
        // element of its first table of reals.
        for (const bool inTable : {false, true})
            for (const double value : refused) {
                R bad = kept;
                bool placed = false;
                bad.fields([&](auto& x) {
                    using T = std::remove_reference_t<decltype(x)>;
                    if (placed) return;
                    if constexpr (std::is_same_v<T, double>) {
                        if (!inTable) x = value, placed = true;
                    } else if constexpr (!std::is_same_v<T, QString> && !std::is_same_v<T, qint16> &&
                                         !std::is_same_v<T, qint32>) {
                        if constexpr (std::is_same_v<typename T::value_type, double>)
                            if (inTable) x.back() = value, placed = true;
                    }
                });
                if (!placed) continue;
                ++cases;
                SCOPED_TRACE(testing::Message() << value << (inTable ? " in a table" : " in a field"));
                EXPECT_EQ(vmx::VmxPut(h, QStringLiteral("1"), bad, vmx::Store), vmx::BadArgument);
                EXPECT_EQ(vmx::VmxPut(h, QStringLiteral("1"), bad, vmx::Replace), vmx::BadArgument);
                EXPECT_EQ(vmx::VmxPut(h, QStringLiteral("2"), bad, vmx::Add), vmx::BadArgument);
                R read;
                QString found, primary;
                ASSERT_EQ(vmx::VmxGet(h, 0, vmx::Find, QStringLiteral("1"), found, primary, read), vmx::Ok);
                EXPECT_EQ(firstDifference(kept, read), "") << "the refused record changed the stored one";
                EXPECT_EQ(vmx::VmxGet(h, 0, vmx::Find, QStringLiteral("2"), found, primary, read), vmx::NotFound);
            }
        vmx::VmxClose(h);
    });
    EXPECT_GT(cases, 0);
}

// Tables written by another tool, with every escape JSON has (a character
// outside the basic plane as two "\u" halves among them), null elements and
// numbers in any form, read back as that tool meant them.
TEST(StorageText, ArraysWrittenByAnotherToolReadBack) {
    testsupport::TestData data;
    AccountRecord r;
    ASSERT_EQ(vmx::VmxPut(G.pc.handle, QStringLiteral("00077"), r, vmx::Add), vmx::Ok);
    ASSERT_EQ(vmx::VmxFlush(G.pc.handle), vmx::Ok);
    vmx::commitAll();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(ArchivePaths::current().database(ArchiveScope::CompanyYear)).constData(), &db),
              SQLITE_OK);
    const char* sql = "UPDATE pc SET destinationName = '[\"a\\ud835\\udc9c\\u00e8\\n\\\"\\/\", null, 7, \"😀\"]' "
                      "WHERE _pk = '00077'";
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    QString f, p;
    ASSERT_EQ(vmx::VmxGet(G.pc.handle, 0, vmx::Find, QStringLiteral("00077"), f, p, r), vmx::Ok);
    EXPECT_EQ(r.destinationName[0], QString::fromUtf8("a𝒜è\n\"/"));
    EXPECT_EQ(r.destinationName[1], QString());
    EXPECT_EQ(r.destinationName[2], QString());
    EXPECT_EQ(r.destinationName[3], QString::fromUtf8("😀"));
    EXPECT_EQ(r.destinationName[4], QString());
}

// The library's own field sink refuses a scalar that is not finite too, for
// callers that hand the fields over one by one.
TEST(StorageText, TheFieldSinkRefusesANumberThatIsNotFinite) {
    testsupport::TestData data(false);
    const QString name = data.dir() + QStringLiteral("campi");
    ASSERT_EQ(vmx::VmxCreate(name, 4, 0, 0, 0, QStringLiteral("$,#")), vmx::Ok);
    vmx::Handle h = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h, QString()), vmx::Ok);
    auto put = [&](double v) {
        return vmx::VmxPutFields(h, QStringLiteral("k"), vmx::Store, [v](vmx::FieldSink& s) {
            s.text(QStringLiteral("importo"));
            s.real(v);
        });
    };
    EXPECT_EQ(put(std::nan("")), vmx::BadArgument);
    EXPECT_EQ(put(HUGE_VAL), vmx::BadArgument);
    EXPECT_EQ(put(12.5), vmx::Ok);
    vmx::VmxClose(h);
}

// Number elements in every form JSON and older files hold, read where they
// stand: the plain ones in one pass, the others (a leading "+", a malformed
// element) the long way, with the same results.
TEST(StorageText, NumberElementsReadInEveryForm) {
    struct Case {
        const char* json;
        std::vector<double> reals;
        std::vector<qint32> integers;
    };
    const Case cases[] = {
        {"[1.01,-2.5,0,3]", {1.01, -2.5, 0, 3}, {1, -2, 0, 3}},
        {"[ 1e3 , 2E-2 ,\n-0.0\t]", {1000, 0.02, -0.0}, {1000, 0, 0}},
        {"[+5,+0.25,.5,-.5]", {5, 0.25, 0.5, -0.5}, {5, 0, 0, 0}},
        {"[1.5e,--1,+-2,null,\"7\"]", {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"[9007199254740993,2147483647]", {9007199254740992.0, 2147483647.0}, {}},
    };
    // Every element of the array read as a T, and whether the array was whole.
    const auto readAll = [](const QByteArray& json, auto t) {
        std::vector<decltype(t)> out;
        vmx::codec::ArrayReader r(json);  // reads `json` where it stands
        while (r.next()) {
            t = -99;
            r.read(t);
            out.push_back(t);
        }
        return std::make_pair(out, r.ok());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const QByteArray json(c.json);
        const auto [reals, whole] = readAll(json, 0.0);
        EXPECT_TRUE(whole);
        ASSERT_EQ(reals.size(), c.reals.size());
        for (std::size_t i = 0; i < reals.size(); ++i) {
            EXPECT_EQ(reals[i], c.reals[i]) << i;
            EXPECT_EQ(std::signbit(reals[i]), std::signbit(c.reals[i])) << i;
        }
        if (!c.integers.empty()) {
            EXPECT_EQ(readAll(json, qint32(0)).first, c.integers);
        }
    }
}

// Written in the fewest digits that read back as the same number.
TEST(StorageText, NumberElementsWrittenShortAndExact) {
    const std::array<double, 5> a = {1.01, -0.0, 1.0 / 3, 1e300, 0.1 + 0.2};
    const QByteArray json = vmx::codec::toJson(a);
    EXPECT_EQ(json, QByteArray("[1.01,-0.0,0.3333333333333333,1e+300,0.30000000000000004]"));
    vmx::codec::ArrayReader r(json);
    for (double want : a) {
        ASSERT_TRUE(r.next());
        double d = 0;
        r.read(d);
        EXPECT_EQ(d, want);
    }
}

}  // namespace storagetexttest
