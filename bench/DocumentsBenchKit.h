/*
 * Sets up the document benchmarks' company year and issues the same 100-row invoice two ways:
 * through the library's posting engine, or by hand with SQL on the tables the library created.
 * makeYear builds and fills the archives, then opens the counters, chart and VAT code archives
 * into G. libraryInvoice then hands invoice() to PostDocument. On the raw side, openRaw gives the
 * connection, and rawInvoice wraps rawPost in one transaction. rawPost draws every number from the
 * "pr" counters table, so both sides raise the same counters.
 */
#pragma once
// What the document benchmarks share: a company year of articles and stored
// documents, a 100-row invoice, and the raw SQLite side that writes an
// invoice's records by hand (movements, article progressives, register
// lines, chain record, counters) on the very tables the library makes.

#include "documents/issue/DocumentTypes.h"
#include "documents/issue/PostingEngine.h"

#include "shared/Catalogue.h"
#include "shared/Dates.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/CounterRecord.h"
#include "shared/records/SalesRegisterLine.h"
#include "shared/records/VatCodeRecord.h"

#include "BenchYear.h"
#include "MedianTiming.h"
#include "RawSchema.h"
#include "RawSqlite.h"

#include <sqlite3.h>

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace docbench {

using namespace rawsql;
using benchtiming::Clock;
using benchtiming::since;
using benchyear::articleCode;
using benchyear::eight;
using benchyear::putCounter;
// Defaults for makeYear and invoice(): invoice() picks its articles with a modulus of kArticles,
// so a year made with fewer articles could leave it citing codes that do not exist.
constexpr int kArticles = 5000, kStoredDocuments = 1000, kRows = 100, kInvoices = 15;

// `count` articles of two VAT codes, each with 1,000 in stock; `more` sets
// what a benchmark needs besides.
using ArticleExtras = std::function<void(ArticleRecord&, int)>;
inline void fillArticles(int count, const ArticleExtras& more = {}) {
    benchyear::addArticles(0, count, [&](ArticleRecord& a, int i) {
        a.description = QStringLiteral("Articolo di prova numero %1").arg(i);
        a.category = QStringLiteral("CAT%1").arg(i % 20);
        // Articles whose number is a multiple of 3 (0, 3, 6, …) get the 10% code and the rest 22%;
        // invoice() splits its rows by the same rule.
        a.vatCode = i % 3 ? QStringLiteral("22") : QStringLiteral("10");
        a.initialQuantity = 1000;
        a.stockQuantity = a.availableQuantity = 1000;
        if (more) more(a, i);
    });
}

// The counters, the two VAT codes, the customer, the articles and the stored
// documents of ten rows each.
inline void fill(int articles, int storedDocuments, const ArticleExtras& more) {
    {
        Table<CounterRecord> pr("pr");
        if (pr.open()) fatal("pr cannot be opened");
        // "xx" is first stored as 0 with the others, then set to the number of stored documents,
        // so the first new record drawn from it gets key eight(storedDocuments + 1).
        for (const char* key : {"mm", "iv", "xx", "fv1"}) putCounter(pr, key, 0);
        putCounter(pr, "xx", storedDocuments);
    }
    benchyear::putVatCodes();
    {
        Table<AccountRecord> pc("pc");
        if (pc.open()) fatal("pc cannot be opened");
        AccountRecord a;
        a.accountName = QStringLiteral("Cliente di prova");
        a.accountKind = QStringLiteral("c");
        a.province = QStringLiteral("MI");
        pc.put(QStringLiteral("00101"), a, vmx::Add);
    }
    fillArticles(articles, more);
    {
        Table<DocumentRecord> xx("xx");
        if (xx.open()) fatal("xx cannot be opened");
        vmx::Operation op;
        for (int i = 1; i <= storedDocuments; ++i) {
            DocumentRecord d;
            d.slotNumber[4] = FiveDigits(i);
            d.slotDate[4] = QStringLiteral("20240110");
            for (int r = 1; r <= 10; ++r) {
                // For example, document 1, row 1 cites article (31 + 1) % articles = 32, i.e.
                // ART000032, so stored documents spread over the articles.
                d.rowCode[std::size_t(r)] = articleCode((i * 31 + r) % articles);
                d.rowQuantity[std::size_t(r)] = r;
            }
            if (xx.put(eight(i), d, vmx::Add)) fatal("a document cannot be added");
        }
        op.commit();
    }
}

// An invoice: 100 article rows, two VAT codes, buckets and total.
inline DocumentRecord invoice() {
    DocumentRecord d;
    double taxable22 = 0, taxable10 = 0;
    for (int r = 1; r <= kRows; ++r) {
        const std::size_t i = std::size_t(r);
        // For example, row 1 takes article 37 with quantity 1 + 1 % 5 = 2, price 2.5 + 1 = 3.5 and
        // amount 7.00; 37 % 3 = 1, so it goes to the 22% bucket.
        const int a = (r * 37) % kArticles;
        d.rowCode[i] = articleCode(a);
        d.rowDescription[i] = QStringLiteral("Articolo di prova numero %1").arg(a);
        d.rowQuantity[i] = 1 + r % 5;
        d.rowPrice[i] = 2.5 + r % 7;
        d.rowAmount[i] = RoundCents(d.rowQuantity[i] * d.rowPrice[i]);
        d.rowVatCode[i] = a % 3 ? QStringLiteral("22") : QStringLiteral("10");
        (a % 3 ? taxable22 : taxable10) += d.rowAmount[i];
    }
    d.bucketVatCode[1] = QStringLiteral("22");
    d.bucketRate[1] = 22;
    d.bucketTaxable[1] = taxable22;
    d.bucketVat[1] = RoundCents(taxable22 * 0.22);
    d.bucketVatCode[2] = QStringLiteral("10");
    d.bucketRate[2] = 10;
    d.bucketTaxable[2] = taxable10;
    d.bucketVat[2] = RoundCents(taxable10 * 0.10);
    // grossTotal holds the taxable amounts only; libraryInvoice adds the two VAT amounts for the
    // request's total.
    d.grossTotal = taxable22 + taxable10;
    return d;
}

// The date both sides issue every invoice on; rawPost takes the register's month from characters 3
// to 4, which is "03".
inline const QString kDate = QStringLiteral("15/03/2024");

// ---------------------------------------------------------------- raw SQLite

// The year's archives all sit in the articles' database.
inline sqlite3* openRaw() {
    rawsql::commitLibrary();
    // One connection to the "ma" database, through which the other four archives' tables are
    // reached.
    return rawsql::open("ma", {"mm", "xx", "pr", "iv"});
}

// One prepared insert per archive, built from R's parsed layout and column list; add binds the key
// and record and steps it. Nothing here finalizes the statement, so the owner must finalize
// insert, as rawPost does at its end.
template <class R> struct RawTable {
    vmx::Layout layout;
    QStringList columns = vmx::columnsOf<R>();
    sqlite3_stmt* insert = nullptr;
    RawTable(sqlite3* db, const char* code) {
        layout.parse(QString::fromLatin1(R::layoutText));
        insert = prepare(db, rawschema::insertSql(table(code), layout, columns));
    }
    void add(sqlite3* db, const QString& key, const R& r) {
        rawschema::bindRecord(insert, layout, key, r);
        step(db, insert);
    }
};


// The records of invoice `d` numbered `n` by hand, inside the open
// transaction: the counters read and raised, the movements, the articles'
// progressives, the register lines, the record (under a new key and with
// the series counter raised, or, with `replaceKey`, in place of the stored
// one).
inline void rawPost(sqlite3* db, int n, DocumentRecord d, const QString& replaceKey = QString()) {
    // Every statement is prepared anew on each call and finalized at the end, so a timed raw
    // invoice includes its preparation.
    sqlite3_stmt* readCounter = prepare(db, "SELECT counterValue FROM " + table("pr") + " WHERE _pk=?1");
    sqlite3_stmt* storeCounter = prepare(db, "UPDATE " + table("pr") + " SET counterValue=?2, counterText=?3 WHERE _pk=?1");
    sqlite3_stmt* readArticle = prepare(
        db, "SELECT initialQuantity, loadedQuantity, unloadedQuantity, unloadedValue, customerReturnQuantity, "
            "supplierReturnQuantity, committedQuantity, orderedQuantity, lastSaleDate, category FROM " + table("ma") +
                " WHERE _pk=?1");
    sqlite3_stmt* storeArticle =
        prepare(db, "UPDATE " + table("ma") + " SET unloadedQuantity=?2, unloadedValue=?3, stockQuantity=?4, "
                    "availableQuantity=?5, lastSaleDate=?6 WHERE _pk=?1");
    RawTable<StockMovementRecord> mm(db, "mm");
    RawTable<SalesRegisterLine> iv(db, "iv");
    RawTable<DocumentRecord> xx(db, "xx");
    // Reads a counter, stores it raised by one (with `text` in counterText) and returns the raised
    // value. A missing counter row stops the benchmark.
    auto draw = [&](const char* key, const QString& text = QString()) {
        rawschema::bindText(readCounter, 1, QLatin1String(key));
        if (sqlite3_step(readCounter) != SQLITE_ROW) fatal("no counter");
        const int value = sqlite3_column_int(readCounter, 0) + 1;
        sqlite3_reset(readCounter);
        rawschema::bindText(storeCounter, 1, QLatin1String(key));
        sqlite3_bind_int(storeCounter, 2, value);
        rawschema::bindText(storeCounter, 3, text);
        step(db, storeCounter);
        return value;
    };
    // The sale date in key form, written into movements, register keys and the document slot, and
    // compared as text with the article's last sale date.
    const QString dateKey = DateToKey(kDate);
    for (int r = 1; r <= kRows; ++r) {
        // Rows with no article code are skipped; invoice() fills all 100, but a document passed in
        // may fill fewer.
        if (d.rowCode[std::size_t(r)].isEmpty()) continue;
        const std::size_t i = std::size_t(r);
        rawschema::bindText(readArticle, 1, d.rowCode[i]);
        if (sqlite3_step(readArticle) != SQLITE_ROW) fatal("no article");
        double f[8];
        // Columns 0 to 7 in SELECT order: initial, loaded, unloaded, unloaded value, customer
        // returns, supplier returns, committed, ordered.
        for (int c = 0; c < 8; ++c) f[c] = sqlite3_column_double(readArticle, c);
        QString lastSale = rawschema::columnText(readArticle, 8);
        const QString category = rawschema::columnText(readArticle, 9);
        sqlite3_reset(readArticle);
        StockMovementRecord m;
        m.movementType = QStringLiteral("sc");
        m.movementDate = dateKey;
        m.documentNumber = QString::number(n);
        m.articleCode = d.rowCode[i];
        m.quantity = d.rowQuantity[i];
        m.value = d.rowAmount[i];
        m.partyCode = QStringLiteral("00101");
        m.partyProvince = QStringLiteral("MI");
        m.articleCategory = category;
        // The movement's key comes from the "mm" counter and is written back into the document's
        // row, tying the row to its movement.
        d.rowMovementKey[i] = eight(draw("mm"));
        mm.add(db, d.rowMovementKey[i], m);
        f[2] += m.quantity;
        f[3] += m.value;
        if (dateKey > lastSale) lastSale = dateKey;
        // Stock is initial + loaded + customer returns − unloaded − supplier returns, and
        // availability is stock − committed + ordered. Article 32 with 1,000 initial and a sale of
        // 2 gives 998 for both.
        const double stock = f[0] + f[1] + f[4] - f[2] - f[5];
        rawschema::bindText(storeArticle, 1, m.articleCode);
        sqlite3_bind_double(storeArticle, 2, f[2]);
        sqlite3_bind_double(storeArticle, 3, f[3]);
        sqlite3_bind_double(storeArticle, 4, stock);
        sqlite3_bind_double(storeArticle, 5, stock - f[6] + f[7]);
        rawschema::bindText(storeArticle, 6, lastSale);
        step(db, storeArticle);
    }
    // One registration number for the whole invoice; each register line below draws a further "iv"
    // value for its own key, so two buckets raise "iv" three times.
    const QString registration = eight(draw("iv"));
    // All 25 bucket slots are scanned; only those with a nonzero taxable amount become register
    // lines, here slots 1 and 2.
    for (std::size_t k = 0; k < 25; ++k) {
        if (d.bucketTaxable[k] == 0) continue;
        SalesRegisterLine l;
        l.month = kDate.mid(3, 2);
        l.invoiceNumber = FiveDigits(n);
        l.documentDate = kDate;
        l.partyCode = QStringLiteral("00101");
        l.taxableAmount = d.bucketTaxable[k];
        l.vatCode = d.bucketVatCode[k];
        l.vatRateText = SignedNumberText(d.bucketRate[k]);
        l.vatAmount = d.bucketVat[k];
        l.registrationDate = kDate;
        l.registerKey = dateKey + FiveDigits(n);
        l.registrationNumber = registration;
        l.originFlag = 2.0;
        iv.add(db, SignedNumberText(qint64(draw("iv"))), l);
    }
    d.slotNumber[6] = FiveDigits(n);
    d.slotDate[6] = dateKey;
    d.invoiceKind = 1;
    d.partyCode = QStringLiteral("00101");
    d.reserved28 = QStringLiteral("      ");
    d.vatRegistrationNumber = registration;
    // With no key to replace, the record goes under the next "xx" number and the "fv1" series
    // counter is raised, with the date stored as its text. Otherwise the stored row is deleted
    // first and the record is added under the same key, leaving the "xx" and "fv1" counters
    // untouched.
    if (replaceKey.isEmpty()) {
        xx.add(db, eight(draw("xx")), d);
        draw("fv1", dateKey);
    } else {
        sqlite3_stmt* remove = prepare(db, "DELETE FROM " + table("xx") + " WHERE _pk=?1");
        rawschema::bindText(remove, 1, replaceKey);
        step(db, remove);
        sqlite3_finalize(remove);
        xx.add(db, replaceKey, d);
    }
    for (sqlite3_stmt* s : {readCounter, storeCounter, readArticle, storeArticle, mm.insert, iv.insert, xx.insert})
        sqlite3_finalize(s);
}

// The same invoice by hand, in one transaction.
inline void rawInvoice(sqlite3* db, int n) {
    // IMMEDIATE takes the write lock at BEGIN, so every counter read and raise in rawPost happens
    // under it.
    exec(db, "BEGIN IMMEDIATE");
    rawPost(db, n, invoice());
    exec(db, "COMMIT");
}


// The company year of the benchmark in `dir`: the archives `codes` made
// and filled, the always-open ones opened.
inline void makeYear(const QTemporaryDir& dir, int articles = kArticles, int storedDocuments = kStoredDocuments,
                     const ArticleExtras& more = {},
                     std::initializer_list<const char*> codes = {"pr", "ma", "mm", "xx", "iv", "pc", "civa", "sd"}) {
    benchyear::makeYear(dir, codes);
    benchyear::printDataFolder(dir.path());
    // Only the filling is timed; archive creation is not included in the printed seconds.
    const auto t0 = Clock::now();
    fill(articles, storedDocuments, more);
    std::printf("built %d articles and %d stored documents in %.1f s\n", articles, storedDocuments, since(t0));
    OpenCountersArchive();
    OpenChartArchive();
    OpenVatCodesArchive();
    // Opening these three is checked through their handles in G; a null one ends the benchmark
    // with status 2.
    if (!G.pr.handle || !G.pc.handle || !G.civa.handle) fatal("the always-open archives cannot be opened");
}

// The invoice numbered `n` issued through the posting engine.
inline void libraryInvoice(int n) {
    DocumentRecord d = invoice();
    documents::PostingRequest r;
    r.number = n;
    r.date = kDate;
    r.partyName = QStringLiteral("Cliente di prova");
    r.total = d.grossTotal + d.bucketVat[1] + d.bucketVat[2];
    const documents::PostingOutcome out =
        documents::PostDocument(documents::IssuePlan(documents::TypeOf(documents::DocumentKind::Invoice)), r, d);
    if (out.result != documents::PostingOutcome::Posted) fatal("an invoice was not issued");
}

}  // namespace docbench
