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

using Clock = std::chrono::steady_clock;
constexpr int kCardLines = 10000;
constexpr int kOtherLines = 40000;
constexpr int kRounds = 5;

double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

QString dateOf(int i) {
    return QStringLiteral("%1/%2/2024").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(1 + (i / 28) % 12, 2, 10, QLatin1Char('0'));
}
QString keyOf(const QString& date) { return date.mid(6, 4) + date.mid(3, 2) + date.left(2); }

void fill() {
    Table<AccountRecord> pc("pc");
    Table<PurchaseRegisterLine> ia("ia");
    Table<SalesRegisterLine> iv("iv");
    Table<ReceiptsRegisterLine> ic("ic");
    if (pc.open() || ia.open() || iv.open() || ic.open()) {
        std::fprintf(stderr, "account_card_bench: the archives cannot be opened\n");
        std::exit(2);
    }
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
    int key = 0;
    for (int i = 0; i < kCardLines + kOtherLines; ++i) {
        const QString account = i % 5 == 0 ? QStringLiteral("00054") : QStringLiteral("%1").arg(60 + i % 7, 5, 10, QLatin1Char('0'));
        const QString date = dateOf(i);
        const QString number = QStringLiteral("%1").arg(i % 99999, 5, 10, QLatin1Char('0'));
        const QString party = QStringLiteral("%1").arg(1000 + i % 200, 5, 10, QLatin1Char('0'));
        switch (i % 3) {
        case 0: {
            PurchaseRegisterLine l;
            l.protocolNumber = number;
            l.supplierInvoiceNumber = QStringLiteral("F") + number;
            l.documentDate = date;
            l.partyCode = party;
            l.taxableAmount = 10.5;
            l.registrationDate = date;
            l.counterAccountCode = account;
            l.registerKey = keyOf(date) + number;
            ia.put(QStringLiteral(" %1").arg(++key), l);
            break;
        }
        case 1: {
            SalesRegisterLine l;
            l.invoiceNumber = number;
            l.documentDate = date;
            l.partyCode = party;
            l.taxableAmount = 20.25;
            l.registrationDate = date;
            l.counterAccountCode = account;
            l.registerKey = keyOf(date) + number;
            iv.put(QStringLiteral(" %1").arg(++key), l);
            break;
        }
        default: {
            ReceiptsRegisterLine l;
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
    QString dateKey, protocol, documentDate, documentNumber, description;
    double amount;
    int rank;
    QString registerKey;
};

QString text(sqlite3_stmt* s, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

sqlite3_stmt* prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "account_card_bench: %s\n", sqlite3_errmsg(db));
        std::exit(2);
    }
    return s;
}

std::size_t rawCard(sqlite3* db, const QString& code) {
    const auto table = [](const char* c) { return vmx::locate(ArchiveName(QLatin1String(c))).table.toStdString(); };
    std::vector<RawLine> got;
    QHash<QString, QString> names;
    sqlite3_stmt* name = prepare(db, "SELECT accountName FROM " + table("pc") + " WHERE _pk = ?1");
    const auto partyName = [&](const QString& party) {
        auto it = names.constFind(party);
        if (it != names.constEnd()) return *it;
        const QByteArray u = party.toUtf8();
        sqlite3_bind_text(name, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        const QString n = sqlite3_step(name) == SQLITE_ROW ? text(name, 0) : QString();
        sqlite3_reset(name);
        names.insert(party, n);
        return n;
    };
    const QByteArray key = code.toUtf8();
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
        sqlite3_stmt* s = prepare(db, std::string("SELECT ") + r.columns + " FROM " + table(r.archive) + " WHERE " +
                                          idx + " = ?1 ORDER BY " + idx + ", _seq");
        sqlite3_bind_text(s, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const QString date = text(s, 0);
            const QString dateKey = r.rank == 2 ? date : date.mid(6, 4) + date.mid(3, 2) + date.left(2);
            const QString party = text(s, 4);
            got.push_back({dateKey, text(s, 1), text(s, 2), text(s, 3), party.isEmpty() ? text(s, 5) : partyName(party),
                           sqlite3_column_double(s, 6) + sqlite3_column_double(s, 7), r.rank, text(s, 8)});
        }
        sqlite3_finalize(s);
    }
    sqlite3_finalize(name);
    std::stable_sort(got.begin(), got.end(), [](const RawLine& a, const RawLine& b) {
        if (a.dateKey != b.dateKey) return a.dateKey < b.dateKey;
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.registerKey < b.registerKey;
    });
    return got.size();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QByteArray base = qgetenv("TAVRO_BENCH_DIR");
    QTemporaryDir dir(base.isEmpty() ? QDir::tempPath() + QStringLiteral("/account_card_bench-XXXXXX")
                                     : QString::fromLocal8Bit(base) + QStringLiteral("/account_card_bench-XXXXXX"));
    G.DataPath = dir.path() + QLatin1Char('/');
    G.CompanyCode = QStringLiteral("AB");
    G.FiscalYear = QStringLiteral("2024");
    for (const char* code : {"pc", "ia", "iv", "ic"}) CreateCatalogueArchive(QLatin1String(code), ArchiveName(QLatin1String(code)));
    fill();

    const accounts::ReportContext ctx{QStringLiteral("15/03/2024"), QStringLiteral("Azienda di prova"), 65};
    std::vector<double> library, composed, raw;
    std::size_t lines = 0, rawLines = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto t0 = Clock::now();
        const auto card = accounts::CollectAccountCard(QStringLiteral("00054"), QStringLiteral("20240101"),
                                                       QStringLiteral("20241231"));
        library.push_back(since(t0));
        const auto pages = accounts::ComposeAccountCard(QStringLiteral("Acquisti merci"), card, ctx);
        composed.push_back(since(t0));
        lines = card.size();

        sqlite3* db = nullptr;
        sqlite3_open_v2(vmx::locate(ArchiveName(QStringLiteral("ia"))).database.toUtf8().constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr);
        // The year's archives may sit in one database file or several.
        for (const char* code : {"pc", "iv", "ic"}) {
            const QString file = vmx::locate(ArchiveName(QLatin1String(code))).database;
            if (file != vmx::locate(ArchiveName(QStringLiteral("ia"))).database) {
                std::fprintf(stderr, "account_card_bench: the year's archives are not in one database\n");
                return 2;
            }
        }
        t0 = Clock::now();
        rawLines = rawCard(db, QStringLiteral("00054"));
        raw.push_back(since(t0));
        sqlite3_close(db);
        if (pages.isEmpty()) return 2;
    }
    if (lines != rawLines || lines != std::size_t(kCardLines)) {
        std::fprintf(stderr, "account_card_bench: %zu lines read, %zu raw, %d expected\n", lines, rawLines, kCardLines);
        return 2;
    }
    const double l = median(library), c = median(composed), r = median(raw);
    std::printf("account card of %d lines among %d (collection, medians of %d):\n", kCardLines,
                kCardLines + kOtherLines, kRounds);
    std::printf("    library %.1f ms, raw SQLite %.1f ms, ratio %.2f\n", l * 1000, r * 1000, l / r);
    std::printf("    composed into pages: %.1f ms (target under 1 s): %s\n", c * 1000, c < 1.0 ? "met" : "NOT MET");
    return 0;
}
