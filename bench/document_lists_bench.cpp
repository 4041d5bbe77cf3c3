// The three document lists filled over 10,000 documents each: the internal
// documents summary of a whole year (10,000 till documents of ten rows,
// summed by document and by article), the pending delivery notes (10,000,
// each with its party's name) and the issued invoices (10,000, with party,
// totals over the VAT buckets and shipping data), each handed to the lazy
// list model with its first page read, as the windows show them.  Beside
// each, raw SQLite walking the same index and reading the same columns
// (their texts fetched, the row arrays not decoded): the floor of what any
// fill pays.  The archive holds the 30,000 chain records together.  A plain
// timed main: medians of a few pairs run in turn, the first side
// alternating, the ratio the median of the pairs' ratios.  TAVRO_BENCH_DIR chooses the folder
// the temporary data goes under.

#include "documents/internal/DocumentLists.h"

#include "shared/Catalogue.h"
#include "shared/ListModel.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/CounterRecord.h"
#include "shared/records/DocumentRecord.h"

#include "BenchYear.h"
#include "MedianTiming.h"
#include "RawSqlite.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using benchtiming::Clock;
constexpr int kDocuments = 10000, kParties = 500, kArticles = 300, kTillRows = 10, kRounds = 5;

using benchyear::fatal;

QString party(int i) { return FiveDigits(10000 + i); }
// Document `i`'s day: the documents day after day through the year, in order.
QString dateOf(int i) { return benchyear::shopDay(i, kDocuments).toString(QStringLiteral("yyyyMMdd")); }

void fill() {
    {
        Table<CounterRecord> pr("pr");
        if (pr.open()) fatal("pr cannot be opened");
        CounterRecord c;
        c.counterValue = 3 * kDocuments;
        if (pr.put(QStringLiteral("xx"), c, vmx::Store)) fatal("a counter cannot be stored");
    }
    vmx::Operation op;
    {
        Table<AccountRecord> pc("pc");
        if (pc.open()) fatal("pc cannot be opened");
        for (int i = 0; i < kParties; ++i) {
            AccountRecord a;
            a.accountName = QStringLiteral("Cliente numero %1 & soci").arg(i);
            a.city = QStringLiteral("Città %1").arg(i % 40);
            a.accountKind = QStringLiteral("c");
            if (const qint16 st = pc.put(party(i), a, vmx::Add)) {
                std::fprintf(stderr, "status %d\n", st);
                fatal("a party cannot be stored");
            }
        }
    }
    Table<DocumentRecord> xx("xx");
    if (xx.open()) fatal("xx cannot be opened");
    int key = 0;
    for (int i = 0; i < kDocuments; ++i) {
        DocumentRecord t;
        t.slotNumber[12] = FiveDigits(i + 1);
        t.slotDate[12] = dateOf(i);
        t.reserved28 = QStringLiteral("      ");
        t.PaymentText = i % 3 ? QStringLiteral("Contanti") : QStringLiteral("Bancomat");
        for (std::size_t r = 1; r <= kTillRows; ++r) {
            t.rowCode[r] = QStringLiteral("ART%1").arg(benchyear::scattered(qint64(i) * kTillRows + qint64(r), kArticles), 5, 10, QLatin1Char('0'));
            t.rowDescription[r] = QStringLiteral("Articolo di prova %1").arg(r);
            t.rowQuantity[r] = double(r);
            t.rowPrice[r] = 2.5;
            t.rowAmount[r] = 2.5 * double(r);
            t.rowVatCode[r] = QStringLiteral("22");
            t.TillTotal += t.rowAmount[r] * 1.22;
        }
        if (xx.put(EightDigits(++key), t, vmx::Add)) fatal("a till document cannot be stored");

        DocumentRecord d;
        d.slotNumber[4] = FiveDigits(i + 1);
        d.slotDate[4] = dateOf(i);
        d.partyCode = party(benchyear::scattered(i, kParties));
        d.grossTotal = 100 + i;
        d.rowCode[1] = QStringLiteral("ART00001");
        d.rowQuantity[1] = 1;
        d.rowAmount[1] = d.grossTotal;
        if (xx.put(EightDigits(++key), d, vmx::Add)) fatal("a delivery note cannot be stored");

        DocumentRecord f;
        f.slotNumber[6] = QStringLiteral("00%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        f.slotDate[6] = dateOf(i);
        f.invoiceKind = 1;
        f.partyCode = party(benchyear::scattered(i + kParties / 3, kParties));
        f.grossTotal = 1000 + i;
        f.bucketTaxable[1] = f.grossTotal;
        f.bucketVat[1] = RoundCents(f.grossTotal * 0.22);
        f.transportDate = dateOf(i);
        f.carrierName = QStringLiteral("Vettore");
        f.packageCount = qint16(1 + i % 9);
        f.grossWeight = 12.5;
        if (xx.put(EightDigits(++key), f, vmx::Add)) fatal("an invoice cannot be stored");
    }
    if (op.commit()) fatal("the documents cannot be committed");
}

// What the window does with the rows: the model takes them and reads its
// first page.
qint64 show(std::vector<lists::ListRow> rows) {
    lists::ListModel model;
    model.setRows(std::move(rows));
    return model.rowCount() > 0 ? model.text(0).size() : 0;
}

// Raw SQLite: the same index walked, the same columns' texts fetched.
qint64 rawWalk(const std::string& sql) {
    rawsql::commitLibrary();
    sqlite3* db = rawsql::open("xx", {}, true);
    sqlite3_stmt* s = rawsql::prepare(db, sql);
    qint64 bytes = 0, rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            sqlite3_column_text(s, c);
            bytes += sqlite3_column_bytes(s, c);
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    if (rows != kDocuments) fatal("the raw walk did not find every document");
    return bytes;
}

std::string table() { return rawsql::table("xx"); }

// A list against its raw walk, timed in pairs run in turn (the ratio the
// median of the pairs' ratios).
void report(const char* what, const benchtiming::Paired& p, std::size_t rows) {
    std::printf(
        "%s (%zu rows, medians of %d pairs run in turn): library %.1f ms, raw SQLite %.1f ms, ratio %.2f; %s "
        "1000 ms\n",
        what, rows, kRounds, p.library * 1000, p.raw * 1000, p.ratio, p.library < 1 ? "under" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(benchyear::folderTemplate("document_lists_bench"));
    benchyear::makeYear(dir, {"pr", "xx", "pc"});
    benchyear::printDataFolder(dir.path());
    const auto t0 = Clock::now();
    fill();
    std::printf("built %d till documents, %d delivery notes and %d invoices in %.1f s\n", kDocuments, kDocuments,
                kDocuments, std::chrono::duration<double>(Clock::now() - t0).count());
    OpenCountersArchive();
    OpenChartArchive();
    if (!G.pr.handle || !G.pc.handle) fatal("the always-open archives cannot be opened");

    const std::string t = table();
    bool ok = true;

    documents::InternalSummaryFilter year;
    year.fromKey = QStringLiteral("20240101");
    year.toKey = QStringLiteral("20241231");
    std::size_t rows = 0, articles = 0;
    const benchtiming::Paired summary = benchtiming::medianOfPairs(
        [&] {
            documents::InternalSummary s = documents::SummarizeInternalDocuments(year);
            rows = s.documents.size();
            articles = s.articles.size();
            std::vector<lists::ListRow> lines;
            for (const documents::ArticleSum& a : s.articles)
                lines.push_back({{documents::ArticleSumLine(a)}, QString()});
            show(std::move(s.documents));
            show(std::move(lines));
        },
        [&] {
            rawWalk(
                "SELECT _pk, slotNumber12, slotDate12, rowCode, rowDescription, rowQuantity, rowAmount, PaymentText, "
                "TillTotal FROM " +
                t + " WHERE _i12 IS NOT NULL ORDER BY _i12, _seq");
        },
        kRounds);
    report("RIEPDOC: the year's internal documents by document and by article", summary, rows);
    std::printf("    %zu articles summed\n", articles);
    ok = ok && rows == std::size_t(kDocuments) && summary.library < 1;

    const benchtiming::Paired pending = benchtiming::medianOfPairs(
        [&] {
            documents::PendingList l = documents::ListPendingDocuments(*documents::PendingKindOf(4));
            rows = l.rows.size();
            show(std::move(l.rows));
        },
        [&] {
            rawWalk(
                "SELECT _pk, slotNumber1, slotNumber2, slotNumber4, slotNumber6, slotNumber10, slotNumber11, "
                "slotDate4, "
                "partyCode, grossTotal, PendingHiddenFlag FROM " +
                t + " WHERE _i4 IS NOT NULL ORDER BY _i4, _seq");
        },
        kRounds);
    report("DOCSOSP: the pending delivery notes with their parties", pending, rows);
    ok = ok && rows == std::size_t(kDocuments) && pending.library < 1;

    const benchtiming::Paired issued = benchtiming::medianOfPairs(
        [&] {
            documents::IssuedList l = documents::ListIssuedDocuments(documents::IssuedTypes()[4], {});
            rows = l.rows.size();
            show(std::move(l.rows));
        },
        [&] {
            rawWalk(
                "SELECT _pk, slotNumber6, slotDate6, partyCode, noVatFlag, grossTotal, bucketTaxable, bucketVat, "
                "carrierName, packageCount, grossWeight, transportDate FROM " +
                t + " WHERE _i6 IS NOT NULL ORDER BY _i6, _seq");
        },
        kRounds);
    report("ELDOC: every invoice with party, totals and shipping data", issued, rows);
    ok = ok && rows == std::size_t(kDocuments) && issued.library < 1;
    return ok ? 0 : 1;
}
