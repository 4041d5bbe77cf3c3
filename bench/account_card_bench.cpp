// The account card of one account with 10,000 register lines among 40,000
// lines of other accounts: the report's collection (the lines of the account
// read along the registers' account index, the party names, the date order)
// and its composition, against hand-written SQLite reading the same rows
// from the same tables.  Prints "library X, raw SQLite Y, ratio Z" and
// whether the card is composed in under a second.  TAVRO_BENCH_DIR chooses
// the folder the temporary data goes under.

#include "accounts/AccountReports.h"
#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"

#include "BenchYear.h"
#include "MedianTiming.h"
#include "RawSchema.h"
#include "RawSqlite.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace rawsql;
using rawschema::columnText;
constexpr int kCardLines = 10000;
constexpr int kOtherLines = 40000;
constexpr int kRounds = 5;

// Line `i`'s day: the lines day after day through the year, in order.
QString dateOf(int i) { return benchyear::shopDay(i, kCardLines + kOtherLines).toString(QStringLiteral("dd/MM/yyyy")); }
// Turns a dd/MM/yyyy date into a yyyyMMdd key that sorts as text in date order; for example,
// "15/03/2024" becomes "2024" + "03" + "15" = "20240315".
QString keyOf(const QString& date) { return date.mid(6, 4) + date.mid(3, 2) + date.left(2); }

// Fills the year's pc, ia, iv and ic archives through the library only; the raw side later reads
// these same tables, so both sides read identical rows.
void fill() {
    Table<AccountRecord> pc("pc");
    Table<PurchaseRegisterLine> ia("ia");
    Table<SalesRegisterLine> iv("iv");
    Table<ReceiptsRegisterLine> ic("ic");
    if (pc.open() || ia.open() || iv.open() || ic.open()) fatal("the archives cannot be opened");
    // Makes 200 parties with the codes 01000 to 01199, five digits and zero padded; the register
    // lines below take their party codes in this same format.
    for (int p = 0; p < 200; ++p) {
        AccountRecord r;
        r.accountName = QStringLiteral("Fornitore %1").arg(p);
        r.accountKind = QStringLiteral("f");
        pc.put(QStringLiteral("%1").arg(1000 + p, 5, 10, QLatin1Char('0')), r);
    }
    AccountRecord card;
    card.accountName = QStringLiteral("Acquisti merci");
    card.accountKind = QStringLiteral("cc");
    pc.put(QStringLiteral("00054"), card);
    // One counter numbers the records of all three registers, so no record key repeats between
    // archives.
    int key = 0;
    for (int i = 0; i < kCardLines + kOtherLines; ++i) {
        // Every fifth line (i % 5 == 0) goes to the card's account 00054, which gives 50,000 / 5 =
        // 10,000 card lines, matching kCardLines; every other line goes to one of 00060..00066,
        // chosen by i % 7.
        const QString account = i % 5 == 0 ? QStringLiteral("00054") : QStringLiteral("%1").arg(60 + i % 7, 5, 10, QLatin1Char('0'));
        const QString date = dateOf(i);
        const QString number = QStringLiteral("%1").arg(i % 99999, 5, 10, QLatin1Char('0'));
        const QString party = QStringLiteral("%1").arg(1000 + benchyear::scattered(i, 200), 5, 10, QLatin1Char('0'));
        // What a purchase and a sales line have alike.
        const auto line = [&](auto& l, double amount) {
            l.documentDate = date;
            l.partyCode = party;
            l.taxableAmount = amount;
            l.registrationDate = date;
            l.counterAccountCode = account;
            l.registerKey = keyOf(date) + number;
        };
        // Line i goes to purchases, sales or receipts by i % 3; since 3 and 5 share no factor,
        // each register also holds about a third of the card's lines.
        switch (i % 3) {
        case 0: {
            PurchaseRegisterLine l;
            l.protocolNumber = number;
            l.supplierInvoiceNumber = QStringLiteral("F") + number;
            line(l, 10.5);
            ia.put(QStringLiteral(" %1").arg(++key), l);
            break;
        }
        case 1: {
            SalesRegisterLine l;
            l.invoiceNumber = number;
            line(l, 20.25);
            iv.put(QStringLiteral(" %1").arg(++key), l);
            break;
        }
        default: {
            ReceiptsRegisterLine l;
            // Receipt lines get no party code, and their date is stored already as a key; rawCard
            // depends on both facts, through the empty party and through rank 2.
            l.registrationDateKey = keyOf(date);
            l.description = QStringLiteral("Corrispettivo");
            l.taxableAmount = 5;
            l.counterAccountCode = account;
            ic.put(QStringLiteral(" %1").arg(++key), l);
        }
        }
    }
}

// ---------------------------------------------------------------- raw SQLite

struct RawLine {
    // dateKey is yyyyMMdd, so it compares as text in date order; description holds the party's
    // name, or the register's own text when the line has no party.
    QString dateKey, protocol, documentDate, documentNumber, description;
    double amount;
    // rank is the register's place (ia 0, iv 1, ic 2) and breaks ties between lines of the same
    // day.
    int rank;
    QString registerKey;
};

// Reads the card's lines the way the library's collection does, names the parties, sorts the lines
// and returns only their count; composition is left out, just as on the library side of the pair.
std::size_t rawCard(sqlite3* db, const QString& code) {
    using rawsql::table;
    std::vector<RawLine> got;
    QHash<QString, QString> names;
    sqlite3_stmt* name = prepare(db, "SELECT accountName FROM " + table("pc") + " WHERE _pk = ?1", SQLITE_PREPARE_PERSISTENT);
    // Looks up each party in pc only once and keeps the result in the hash; a party with no pc
    // record is remembered as an empty name.
    const auto partyName = [&](const QString& party) {
        auto it = names.constFind(party);
        if (it != names.constEnd()) return *it;
        const QByteArray u = party.toUtf8();
        sqlite3_bind_text(name, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        const QString n = sqlite3_step(name) == SQLITE_ROW ? columnText(name, 0) : QString();
        sqlite3_reset(name);
        names.insert(party, n);
        return n;
    };
    const QByteArray key = code.toUtf8();
    // For each register: its archive; the field number n whose _i<n> column is matched against the
    // code; a select list laid out in the same nine slots for every register, with '' where a
    // register has no such field; and its rank.
    const struct {
        const char* archive;
        int index;
        const char* columns;
        int rank;
    } registers[] = {
        {"ia", 12,
         "registrationDate, protocolNumber, documentDate, supplierInvoiceNumber, partyCode, causale, taxableAmount, "
         "outOfVatAmount, registerKey",
         0},
        {"iv", 11,
         "registrationDate, '', documentDate, invoiceNumber, partyCode, causale, taxableAmount, outOfVatAmount, "
         "registerKey",
         1},
        {"ic", 9, "registrationDateKey, '', '', '', '', description, taxableAmount, outOfVatAmount, registrationDateKey", 2},
    };
    for (const auto& r : registers) {
        const std::string idx = "_i" + std::to_string(r.index);
        // Ordering by (_i<n>, _seq) follows the index that the schema builds, so rows come back in
        // insertion order within the code.
        sqlite3_stmt* s = prepare(db, std::string("SELECT ") + r.columns + " FROM " + table(r.archive) + " WHERE " +
                                          idx + " = ?1 ORDER BY " + idx + ", _seq", SQLITE_PREPARE_PERSISTENT);
        sqlite3_bind_text(s, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const QString date = columnText(s, 0);
            // Purchase and sales dates are dd/MM/yyyy and are rearranged here the way keyOf does
            // it; the receipts' first column is registrationDateKey, which is already a key.
            const QString dateKey = r.rank == 2 ? date : date.mid(6, 4) + date.mid(3, 2) + date.left(2);
            const QString party = columnText(s, 4);
            // Each line's amount is the taxable amount plus the out-of-VAT amount.
            got.push_back({dateKey, columnText(s, 1), columnText(s, 2), columnText(s, 3), party.isEmpty() ? columnText(s, 5) : partyName(party),
                           sqlite3_column_double(s, 6) + sqlite3_column_double(s, 7), r.rank, columnText(s, 8)});
        }
        sqlite3_finalize(s);
    }
    sqlite3_finalize(name);
    // Sorts by day, then register, then register key; because the sort is stable, lines equal on
    // all three keep their index order, as receipts of the same day do, since their register key
    // is their date.
    std::stable_sort(got.begin(), got.end(), [](const RawLine& a, const RawLine& b) {
        if (a.dateKey != b.dateKey) return a.dateKey < b.dateKey;
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.registerKey < b.registerKey;
    });
    return got.size();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(benchyear::folderTemplate("account_card_bench"));
    benchyear::makeYear(dir, {"pc", "ia", "iv", "ic"});
    fill();

    // The collection against raw SQLite in pairs, the raw side's connection
    // (the year's archives in one database) opened untimed before each side.
    std::size_t lines = 0, rawLines = 0;
    sqlite3* db = nullptr;
    // The third lambda runs before each side: it closes the connection left by the previous side
    // and reopens ia's database read-only, after checking that pc, iv and ic live in the same
    // file.
    const benchtiming::Paired collected = benchtiming::medianOfPairs(
        [&] {
            lines = accounts::CollectAccountCard(QStringLiteral("00054"), QStringLiteral("20240101"),
                                                 QStringLiteral("20241231"))
                        .size();
        },
        [&] { rawLines = rawCard(db, QStringLiteral("00054")); }, kRounds,
        [&] {
            if (db) sqlite3_close(db);
            db = rawsql::open("ia", {"pc", "iv", "ic"}, true);
        });
    sqlite3_close(db);
    // Both sides must find exactly the card's 10,000 lines, or the timings would compare different
    // amounts of work; any other count ends the benchmark with status 2.
    if (lines != rawLines || lines != std::size_t(kCardLines)) {
        std::fprintf(stderr, "account_card_bench: %zu lines read, %zu raw, %d expected\n", lines, rawLines, kCardLines);
        return 2;
    }
    // The whole card: collected and composed into pages.
    const accounts::ReportContext ctx{QStringLiteral("15/03/2024"), QStringLiteral("Azienda di prova"), 65};
    // medianMicros returns microseconds, so dividing by 1e6 makes c seconds; c is then checked
    // against the one-second target.
    const double c = benchtiming::medianMicros(
                         [&](int) {
                             const auto card = accounts::CollectAccountCard(
                                 QStringLiteral("00054"), QStringLiteral("20240101"), QStringLiteral("20241231"));
                             if (accounts::ComposeAccountCard(QStringLiteral("Acquisti merci"), card, ctx).isEmpty())
                                 fatal("the card has no pages");
                         },
                         kRounds) /
                     1e6;
    // Both medians are in seconds and are printed below as milliseconds.
    const double l = collected.library, r = collected.raw;
    std::printf("account card of %d lines among %d (collection, medians of %d pairs run in turn, the first side "
                "alternating):\n",
                kCardLines, kCardLines + kOtherLines, kRounds);
    std::printf("    library %.1f ms, raw SQLite %.1f ms, ratio %.2f\n", l * 1000, r * 1000, collected.ratio);
    std::printf("    composed into pages: %.1f ms (target under 1 s): %s\n", c * 1000, c < 1.0 ? "met" : "MISSED");
    return 0;
}
