// Measures a lookup list opened on a name and a name completion on a chart
// of 50,000 names, through the accounts logic (the archive library's find
// and next on the name index), against hand-written SQLite reading the same
// rows, and the same columns (the name and the kind), from the same table by
// the same index.  The chart holds 30,000 names of every kind and 20,000
// customers' names that share their beginning with one account's: the list of
// accounts and the completion of an account from that beginning read past
// all 20,000.  Customers are about two names in three, as in a shop's chart.
// Prints one line each: "library X, raw SQLite Y, ratio Z" (microseconds per
// call, medians of many pairs of calls run in turn, the ratio the median of
// the pairs' ratios) and whether a call stays under its target: 1 ms for a
// keystroke in a customer's name field, 10 ms for the completion of an
// account past the 20,000 customers, 20 ms for the rest.  TAVRO_BENCH_DIR
// chooses the folder the temporary data goes under (default: the system
// temporary folder).

#include "accounts/Accounts.h"
#include "accounts/LookupRows.h"
#include "accounts/NameCompletion.h"
#include "shared/Catalogue.h"
#include "shared/archive/Records.h"

#include "BenchYear.h"
#include "MedianTiming.h"

#include <sqlite3.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int kNames = 30000;   // of every kind
constexpr int kSharing = 20000; // customers whose names begin as the account's below
constexpr int kRowLimit = 10;
constexpr int kCalls = 400;
constexpr int kLongCalls = 21;  // of the calls that read past the 20,000
const QString kSharedStart = QStringLiteral("Zeta Srl ");
const QString kAccountSharing = QStringLiteral("Zeta Tesoreria");  // after them in name order

using benchyear::fatal;

// Customers and suppliers with an account now and then, as a chart grows.
QString nameOf(int i) {
    static const char* const words[] = {"Rossi", "Bianchi", "Verdi", "Ferrari", "Esposito", "Romano", "Colombo"};
    return QStringLiteral("%1 %2").arg(QLatin1String(words[i % 7])).arg(i, 5, 10, QLatin1Char('0'));
}
QString kindOf(int i) { return i % 25 == 0 ? QStringLiteral("cc") : i % 2 ? QStringLiteral("c") : QStringLiteral("f"); }

void print(const char* what, const benchtiming::Paired& p) { benchtiming::print(what, p, 20000); }
using benchtiming::medianMicros;
using benchtiming::pairedCalls;

}  // namespace

int main() {
    QTemporaryDir dir(benchyear::folderTemplate("lookup_bench"));
    if (!dir.isValid()) fatal("no temporary folder");
    InstallCatalogueLocator();
    const ArchivePaths paths{dir.path() + QLatin1Char('/'), QStringLiteral("AB"), QStringLiteral("2024")};
    const QString name = paths.archive(QStringLiteral("pc"));
    if (CreateCatalogueArchive(QStringLiteral("pc"), name) != vmx::Ok) fatal("cannot create the chart");
    Table<AccountRecord> pc("pc", paths);
    if (pc.open() != vmx::Ok) fatal("cannot open the chart");
    {
        vmx::Operation op;
        AccountRecord r;
        // Customers and suppliers carry destinations, as the program's do:
        // three arrays of 31 texts a walk of names never shows.
        for (std::size_t d = 1; d <= 3; ++d) {
            r.destinationName[d] = QStringLiteral("Magazzino %1").arg(d);
            r.destinationAddress[d] = QStringLiteral("Via Roma %1").arg(d);
            r.destinationCity[d] = QStringLiteral("Milano");
        }
        int key = 0;
        const auto add = [&](const QString& name, const QString& kind) {
            r.accountName = name;
            r.accountKind = kind;
            if (pc.put(QStringLiteral("%1").arg(key++, 5, 10, QLatin1Char('0')), r, vmx::Add) != vmx::Ok) fatal("add");
        };
        // As a chart grows: the customers that share a beginning come in
        // among the other names, three of those to two of them, and the
        // account half way.
        for (int i = 0, j = 0; i < kNames || j < kSharing;) {
            for (int n = 0; n < 3 && i < kNames; ++n, ++i) add(nameOf(i), kindOf(i));
            for (int n = 0; n < 2 && j < kSharing; ++n, ++j)
                add(kSharedStart + QStringLiteral("%1").arg(j, 5, 10, QLatin1Char('0')), QStringLiteral("c"));
            if (j == kSharing / 2) add(kAccountSharing, QStringLiteral("cc"));
        }
        if (op.commit() != vmx::Ok) fatal("commit");
    }

    const vmx::Location loc = CatalogueLocation(name);
    // Read-only, with the page cache the library gives each of its databases.
    const benchtiming::Raw connection(loc.database);
    sqlite3* const db = connection.db;
    const std::string sql = "SELECT accountName, accountKind FROM \"" + loc.table.toStdString() +
                            "\" WHERE _i1 >= ?1 ORDER BY _i1, _seq LIMIT ?2";
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &rows, nullptr) != SQLITE_OK) fatal("raw prepare");
    auto rawRows = [&](const QString& from, int limit, const std::function<bool(const QString&, const QString&)>& f) {
        const QByteArray key = from.toUtf8();
        sqlite3_bind_text(rows, 1, key.constData(), key.size(), SQLITE_TRANSIENT);
        sqlite3_bind_int(rows, 2, limit);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const QString n = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)));
            const QString k = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)));
            if (!f(n, k)) break;
        }
        sqlite3_reset(rows);
    };

    std::mt19937 rng(7);
    std::vector<QString> targets;
    for (int i = 0; i < kCalls; ++i) targets.push_back(nameOf(int(rng() % kNames)));
    std::printf("chart of %d names: %d of every kind, %d customers sharing the beginning \"%s\" with the account "
                "\"%s\"\n",
                kNames + kSharing + 1, kNames, kSharing, qPrintable(kSharedStart), qPrintable(kAccountSharing));

    // A list of every kind opened on a name: the name and the 11 after it.
    int listed = 0, rawListed = 0;
    const benchtiming::Paired list = pairedCalls(
        [&](int i) {
            listed +=
                accounts::FillLookupRows(pc, targets[std::size_t(i)], accounts::EveryAccountLookup(), kRowLimit, false)
                    .rows.size();
        },
        [&](int i) {
            QStringList out;
            rawRows(targets[std::size_t(i)], kRowLimit + 2, [&](const QString& n, const QString&) {
                out << n;
                return true;
            });
            rawListed += out.size();
        },
        kCalls);
    if (listed != rawListed) fatal("the two sides listed different rows");
    print("lookup list of every kind opened on a name (12 rows)", list);

    // A completion of the accounts "cc" from a typed beginning in small
    // letters: the first account whose name begins with it.
    std::vector<QString> typed;
    for (const QString& t : targets) typed.push_back(t.left(t.indexOf(QLatin1Char(' ')) + 4).toLower());
    const accounts::KindFilter cc{QStringLiteral("cc")};
    int completed = 0, rawCompleted = 0;
    const benchtiming::Paired completion =
        pairedCalls([&](int i) { completed += !accounts::CompleteName(pc, typed[std::size_t(i)], cc).isNull(); },
                    [&](int i) {
                        // The raw side knows the stored names begin with a capital.
                        QString from = typed[std::size_t(i)];
                        from[0] = from[0].toUpper();
                        bool found = false;
                        rawRows(from, kNames, [&](const QString& n, const QString& k) {
                            if (!n.startsWith(from)) return false;
                            if (k == QLatin1String("cc")) found = true;
                            return !found;
                        });
                        rawCompleted += found;
                    },
                    kCalls);
    if (completed != rawCompleted) fatal("the two sides completed differently");
    print("name completion of an account from three letters on", completion);

    // A keystroke in a customer's name field: a name typed in small letters,
    // three letters or more of it, completed among the customers, who are
    // about two names in three of this chart, through a chart handle opened
    // for the key as the field opens one (the chart stays open meanwhile,
    // as the program keeps it).
    std::vector<QString> keystrokes;
    for (int i = 0; i < kCalls; ++i) {
        const QString n = nameOf(int(rng() % kNames));
        keystrokes.push_back(n.left(3 + int(rng() % (n.size() - 2))).toLower());
    }
    const accounts::KindFilter customers{QStringLiteral("c")};
    // The name a keystroke completes to: the library's, and raw SQLite's,
    // which knows the stored names begin with a capital.
    const auto fieldCompletes = [&](const QString& typed) {
        Table<AccountRecord> field("pc", paths);
        if (field.open() != vmx::Ok) fatal("cannot open the chart");
        return accounts::CompleteName(field, typed, customers);
    };
    const auto rawCompletes = [&](const QString& typed) {
        QString from = typed;
        from[0] = from[0].toUpper();
        QString found;
        rawRows(from, kNames, [&](const QString& n, const QString& k) {
            if (!n.startsWith(from)) return false;
            if (k == QLatin1String("c")) found = n;
            return found.isNull();
        });
        return found;
    };
    QStringList customerNames, rawCustomerNames;
    const benchtiming::Paired customerCompletion =
        pairedCalls([&](int i) { customerNames << fieldCompletes(keystrokes[std::size_t(i)]); },
                    [&](int i) { rawCustomerNames << rawCompletes(keystrokes[std::size_t(i)]); }, kCalls);
    if (customerNames != rawCustomerNames) fatal("the two sides completed the customers differently");
    std::printf("(%lld of %d keystrokes completed a customer)\n",
                static_cast<long long>(std::count_if(customerNames.cbegin(), customerNames.cend(),
                                                     [](const QString& n) { return !n.isEmpty(); })),
                kCalls);
    benchtiming::print("a keystroke in a customer's name field", customerCompletion, 1000);

    // The same keystrokes right after the chart changed: a customer's
    // address stored and committed through the library before either side,
    // so that the library reads the customers' places again (and both sides
    // find the pages the write touched gone from their caches).
    constexpr int kChangedCalls = 41;
    AccountRecord moved;
    const QString movedKey = QStringLiteral("00001");
    if (pc.find(movedKey, moved) != vmx::Ok || moved.accountKind != QLatin1String("c")) fatal("no customer to change");
    int changes = 0;  // two a pair: the pair's keystroke is the (changes - 1) / 2nd
    QStringList changedNames, rawChangedNames;
    const qint64 placesBefore = vmx::StepFilterPlacesReads();
    const benchtiming::Paired afterChange = benchtiming::medianOfPairs(
        [&] { changedNames << fieldCompletes(keystrokes[std::size_t((changes - 1) / 2)]); },
        [&] { rawChangedNames << rawCompletes(keystrokes[std::size_t((changes - 1) / 2)]); }, kChangedCalls,
        benchtiming::Untimed([&](benchtiming::Side) {
            moved.address = QStringLiteral("Via Roma %1").arg(changes++);
            if (pc.put(movedKey, moved) != vmx::Ok || vmx::VmxFlush(pc.handle()) != vmx::Ok) fatal("change");
        }));
    if (changedNames != rawChangedNames) fatal("the two sides completed the customers differently after a change");
    benchtiming::requireSame("the customers' places read", double(vmx::StepFilterPlacesReads() - placesBefore),
                             kChangedCalls);
    benchtiming::print("a keystroke in a customer's name field right after the chart changed", afterChange, 20000);

    // The list of accounts ("cc") opened on a name: ten accounts from there.
    listed = rawListed = 0;
    const benchtiming::Paired accountList = pairedCalls(
        [&](int i) {
            listed += accounts::FillLookupRows(pc, targets[std::size_t(i)], accounts::AccountLookup(), kRowLimit, false)
                          .rows.size();
        },
        [&](int i) {
            // The searched name when it is an account, then ten accounts after it.
            QStringList out;
            int after = 0;
            const QString& from = targets[std::size_t(i)];
            rawRows(from, kNames + kSharing + 1, [&](const QString& n, const QString& k) {
                if (k == QLatin1String("cc")) {
                    out << n;
                    if (n != from) ++after;
                }
                return after < kRowLimit;
            });
            rawListed += out.size();
        },
        kCalls);
    if (listed != rawListed) fatal("the two sides listed different accounts");
    print("lookup list of accounts opened on a name (10 rows)", accountList);

    // The 20,000 customers that share the account's beginning: the
    // completion of "zet" and the list of accounts opened on "Zeta" read past
    // all of them.
    // The raw side asks for the same rows as the library's step: the names
    // from the typed beginning on, in name order, of the places the kinds
    // index gives for "cc" ("+" keeps the name index in charge).
    const QString typedShared = kSharedStart.left(3).toLower();
    const std::string kindSql = "SELECT accountName, accountKind FROM \"" + loc.table.toStdString() +
                                "\" WHERE _i1 >= ?1 AND _i1 < ?2 AND +_seq IN (SELECT k._seq FROM \"" +
                                loc.table.toStdString() + "\" AS k WHERE k._i11 IN ('cc')) ORDER BY _i1, _seq LIMIT 1";
    sqlite3_stmt* ofKind = nullptr;
    if (sqlite3_prepare_v2(db, kindSql.c_str(), -1, &ofKind, nullptr) != SQLITE_OK) fatal("raw prepare");
    QString libFound, rawFound;
    const benchtiming::Paired shared = benchtiming::medianOfPairs(
        [&] { libFound = accounts::CompleteName(pc, typedShared, cc); },
        [&] {
            QString from = typedShared;
            from[0] = from[0].toUpper();
            QString past = from;
            past[past.size() - 1] = QChar(past.at(past.size() - 1).unicode() + 1);
            const QByteArray a = from.toUtf8(), b = past.toUtf8();
            sqlite3_bind_text(ofKind, 1, a.constData(), a.size(), SQLITE_TRANSIENT);
            sqlite3_bind_text(ofKind, 2, b.constData(), b.size(), SQLITE_TRANSIENT);
            rawFound.clear();
            if (sqlite3_step(ofKind) == SQLITE_ROW)
                rawFound = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(ofKind, 0)));
            sqlite3_reset(ofKind);
        },
        kLongCalls);
    sqlite3_finalize(ofKind);
    if (libFound != kAccountSharing || rawFound != kAccountSharing) fatal("the shared beginning was completed wrongly");
    std::printf("name completion of an account past 20,000 customers sharing its first letters: library %.1f us, raw "
                "SQLite %.1f us (medians), ratio %.2f (median of %d pairs)\n",
                shared.library * 1e6, shared.raw * 1e6, shared.ratio, kLongCalls);
    std::printf("    target under 10 ms: %s\n", shared.library < 0.010 ? "met" : "MISSED");

    const QString listFrom = kSharedStart.left(4);
    QStringList libShared, rawShared;
    const benchtiming::Paired sharedList = pairedCalls(
        [&](int) {
            libShared = accounts::FillLookupRows(pc, listFrom, accounts::AccountLookup(), kRowLimit, false).rows;
        },
        [&](int) {
            rawShared.clear();
            rawRows(listFrom, kNames + kSharing + 1, [&](const QString& n, const QString& k) {
                if (k == QLatin1String("cc")) rawShared << n;
                return rawShared.size() < kRowLimit;  // no name is "Zeta" itself
            });
        },
        kLongCalls);
    if (libShared != rawShared || libShared.isEmpty()) fatal("the two sides listed different accounts past the customers");
    print("lookup list of accounts opened past 20,000 customers sharing a beginning", sharedList);

    // What one step of those walks costs: the 20,000 customers walked by
    // name reading whole records, reading the name and the kind only, and by
    // raw SQLite reading the name and the kind.
    const vmx::FieldSet<AccountRecord> nameAndKind{&AccountRecord::accountName, &AccountRecord::accountKind};
    const auto walkShared = [&](bool whole) {
        AccountRecord r;
        int n = 0;
        qint16 st = whole ? pc.find(kSharedStart, r, accounts::kNameIndex)
                          : pc.find(kSharedStart, r, nameAndKind, accounts::kNameIndex);
        for (;;) {
            st = whole ? pc.next(r, nullptr, accounts::kNameIndex)
                       : pc.next(r, nameAndKind, nullptr, accounts::kNameIndex);
            if (st != vmx::Ok || !r.accountName.startsWith(kSharedStart)) break;
            ++n;
        }
        if (n != kSharing) fatal("the walk of the customers missed some");
    };
    const double wholeWalk = medianMicros([&](int) { walkShared(true); }, kLongCalls);
    const double projectedWalk = medianMicros([&](int) { walkShared(false); }, kLongCalls);
    const double rawWalk = medianMicros(
        [&](int) {
            int n = 0;
            rawRows(kSharedStart, kNames + kSharing + 1, [&](const QString& name, const QString&) {
                if (!name.startsWith(kSharedStart)) return false;
                ++n;
                return true;
            });
            if (n != kSharing) fatal("the raw walk of the customers missed some");
        },
        kLongCalls);
    std::printf("one step of a walk by name (the 20,000 customers walked): whole records %.2f us, the name and the kind "
                "%.2f us, raw SQLite %.2f us\n",
                wholeWalk / kSharing, projectedWalk / kSharing, rawWalk / kSharing);

    sqlite3_finalize(rows);
    return 0;
}
