// The document issue timed against hand-written SQLite, on 50,000 articles
// and 10,000 stored documents:
//   - a 100-row invoice (the issue window's most) issued through the document
//     posting engine, against hand-written SQLite writing the same records:
//     100 stock movements under numbers of counter "mm" with their articles'
//     progressives, the registration number and two sales register lines
//     under numbers of counter "iv", the chain record under a number of
//     counter "xx", the series counter; one transaction per invoice on both
//     sides.  The library side also does what the raw side leaves out: the
//     numbering lock, the number looked for in its series and in the
//     register, the party and every article and VAT code read before the
//     first write, each article locked around its change.  Before timing,
//     the raw side's first invoice is compared with the library's: the same
//     movements, article totals, lines and record, field for field.  The disk
//     syncs of each side are counted;
//   - the issue window's steps: the number proposed and checked, an article
//     row loaded by code and by barcode, a row's amount with the totals and
//     the totals alone recomputed over 100 rows, EMDOC opened (made, shown,
//     painted), offscreen;
//   - the sales promotion registered over every article (each article locked
//     and held to the end of the one operation), at 12,500, 25,000 and
//     50,000 articles, against raw SQLite walking the same articles and
//     updating the same discounts in one transaction.
// A plain timed main: the invoice, the article rows and the promotion
// compared with raw SQLite in pairs run in turn (the two sides one after the
// other, pair after pair; the ratio the median of the pairs' ratios), the
// window's other steps the medians of a few rounds.
// TAVRO_BENCH_DIR chooses the folder the temporary data goes under.

#include "documents/issue/DocumentTypes.h"
#include "documents/issue/DocumentWorkspace.h"
#include "documents/issue/EMDOC.h"
#include "documents/issue/PostingEngine.h"
#include "documents/issue/SalesPromotion.h"

#include "shared/Catalogue.h"
#include "shared/Dates.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/CounterRecord.h"
#include "shared/records/SalesRegisterLine.h"
#include "shared/records/SalesOfferRecord.h"
#include "shared/records/VatCodeRecord.h"

#include "BenchYear.h"
#include "DocumentsBenchKit.h"
#include "MedianTiming.h"
#include "RawSchema.h"
#include "SyncCount.h"
#include "WindowTiming.h"

#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kArticles = 50000, kStoredDocuments = 10000, kRows = 100, kInvoices = 41;
constexpr int kPromotionRows = 1000;  // the articles the promotion lists with a discount

// The invoice, its raw writer and the measuring helpers are the document
// benchmarks' own (DocumentsBenchKit.h).
using benchtiming::medianMillis;
using docbench::articleCode;
using docbench::exec;
using docbench::fatal;
using docbench::kDate;
using docbench::libraryInvoice;
using docbench::openRaw;
using docbench::prepare;
using docbench::rawInvoice;
using docbench::step;
using docbench::table;

QString barcodeOf(int i) { return QStringLiteral("80%1").arg(i, 11, 10, QLatin1Char('0')); }

// The articles of this benchmark carry a barcode and a few list prices.
void withBarcodeAndPrices(ArticleRecord& a, int i) {
    a.barcode = barcodeOf(i);
    for (int l = 1; l <= 5; ++l) a.priceList[std::size_t(l)] = 10.0 + l + i % 7;
}

// Field for field, the record of invoice `a` and of invoice `b` are the same
// but for the number, the keys and the registration number.
template <class R> QByteArray bytes(R r) { return vmx::encodeRecord(r); }

bool sameRecords(int a, int b) {
    Table<DocumentRecord> xx("xx");
    xx.open();
    DocumentRecord da, db;
    if (xx.find(FiveDigits(a), da, 6) || xx.find(FiveDigits(b), db, 6)) return false;
    Table<StockMovementRecord> mm("mm");
    mm.open();
    for (int r = 1; r <= kRows; ++r) {
        StockMovementRecord ma, mb;
        if (mm.find(da.rowMovementKey[std::size_t(r)], ma) || mm.find(db.rowMovementKey[std::size_t(r)], mb))
            return false;
        ma.documentNumber = mb.documentNumber;
        if (bytes(ma) != bytes(mb)) {
            std::fprintf(stderr, "the movements of row %d differ\n", r);
            return false;
        }
    }
    Table<SalesRegisterLine> iv("iv");
    iv.open();
    SalesRegisterLine la, lb;
    if (iv.find(da.vatRegistrationNumber, la, 14) || iv.find(db.vatRegistrationNumber, lb, 14)) return false;
    la.invoiceNumber = lb.invoiceNumber;
    la.registerKey = lb.registerKey;
    la.registrationNumber = lb.registrationNumber;
    if (bytes(la) != bytes(lb)) {
        std::fprintf(stderr, "the register lines differ\n");
        return false;
    }
    da.slotNumber = db.slotNumber;
    da.rowMovementKey = db.rowMovementKey;
    da.vatRegistrationNumber = db.vatRegistrationNumber;
    if (bytes(da) != bytes(db)) {
        std::fprintf(stderr, "the chain records differ\n");
        return false;
    }
    return true;
}

// ------------------------------------------------------ the window's steps

void windowSteps() {
    documents::DocumentWorkspace ws;
    ws.type = &documents::TypeOf(documents::DocumentKind::Invoice);
    ws.date = kDate;
    if (ws.LoadVatSlots()) fatal("the VAT codes cannot be read");
    ReadSalesOffer(ws.promotion);
    ws.settings = documents::CurrentRowSettings();

    // The number proposed and checked: a free number, and one a stored
    // document of the series holds.
    const documents::DocumentType& ddt = documents::TypeOf(documents::DocumentKind::Ddt);
    bool freeFound = true, takenFound = false;
    const double propose = medianMillis(
        [&](int) {
            const documents::NumberProposal p = documents::ProposeNumber(*ws.type);
            freeFound = freeFound && p.status == 0 && !documents::NumberTaken(*ws.type, p.number);
        },
        25);
    const double taken =
        medianMillis([&](int i) { takenFound = documents::NumberTaken(ddt, 1 + (i * 397) % kStoredDocuments); }, 25);
    if (!freeFound || !takenFound) fatal("the number check disagrees with the stored documents");

    // An article row loaded, by code and by barcode; raw SQLite reading the
    // same record by its key and by the barcode's index.
    sqlite3* db = openRaw();
    sqlite3_stmt* byKey = prepare(db, "SELECT * FROM " + table("ma") + " WHERE _pk=?1");
    sqlite3_stmt* byBarcode = prepare(db, "SELECT * FROM " + table("ma") + " WHERE _i3=?1 ORDER BY _seq LIMIT 1");
    auto rawRead = [&](sqlite3_stmt* s, const QString& key) {
        rawschema::bindText(s, 1, key);
        if (sqlite3_step(s) != SQLITE_ROW) fatal("the raw side found no article");
        for (int c = 0; c < sqlite3_column_count(s); ++c) (void)sqlite3_column_text(s, c);
        sqlite3_reset(s);
    };
    // In pairs of calls run in turn, each pair reading the same article.
    bool found = true;
    const benchtiming::Paired byCode = benchtiming::pairedCalls(
        [&](int i) {
            found = found && ws.EnterArticle(1 + i % 90, articleCode((i * 7919) % kArticles),
                                             documents::ArticleSearch::Code, QString())
                                 .found;
        },
        [&](int i) { rawRead(byKey, articleCode((i * 7919) % kArticles)); }, 25);
    const benchtiming::Paired byBar = benchtiming::pairedCalls(
        [&](int i) {
            found = found && ws.EnterArticle(1 + i % 90, barcodeOf((i * 7907) % kArticles),
                                             documents::ArticleSearch::Barcode, QString())
                                 .found;
        },
        [&](int i) { rawRead(byBarcode, barcodeOf((i * 7907) % kArticles)); }, 25);
    if (!found) fatal("an article row was not loaded");
    sqlite3_finalize(byKey);
    sqlite3_finalize(byBarcode);
    sqlite3_close(db);

    // The totals over 100 rows of two VAT codes.
    for (int r = 1; r <= kRows; ++r) {
        ws.EnterArticle(r, articleCode((r * 37) % kArticles), documents::ArticleSearch::Code, QString());
        ws.rows[std::size_t(r)].quantity = 1 + r % 5;
        ws.rows[std::size_t(r)].price = 2.5 + r % 7;
    }
    const double rowAmount = medianMillis([&](int i) { ws.ComputeRowAmount(1 + i % kRows); }, 101);
    const double totals = medianMillis([&](int) { ws.calcola1(); }, 101);
    if (ws.documentTotal <= 0) fatal("the totals came to nothing");

    // EMDOC opened: made, shown and painted once.
    const double shown = benchtiming::medianOpenMillis([] { return new EMDOC; }, 7);

    std::printf("the issue window's steps, %d articles, %d stored documents (medians):\n", kArticles, kStoredDocuments);
    std::printf("    number proposed and checked (free, invoice: series and register) %.3f ms\n", propose);
    std::printf("    number checked (taken, delivery note)                           %.3f ms\n", taken);
    std::printf(
        "    article row loaded by code %.3f ms (raw SQLite reading it %.3f ms, ratio %.2f; medians of 25 pairs "
        "run in turn)\n",
        byCode.library * 1000, byCode.raw * 1000, byCode.ratio);
    std::printf(
        "    article row loaded by barcode %.3f ms (raw SQLite reading it %.3f ms, ratio %.2f; medians of 25 "
        "pairs run in turn)\n",
        byBar.library * 1000, byBar.raw * 1000, byBar.ratio);
    std::printf("    a row's amount with the totals, 100 rows %.4f ms; the totals alone %.4f ms\n", rowAmount, totals);
    std::printf("    EMDOC opened (made, shown, painted) %.1f ms\n", shown);
    const bool met = propose < 100 && taken < 100 && byCode.library * 1000 < 100 && byBar.library * 1000 < 100 &&
                     rowAmount < 100 && totals < 100 && shown < 100;
    std::printf("    target each under 100 ms: %s\n", met ? "met" : "MISSED");
}

// ----------------------------------------------------- the sales promotion

// Every `step`-th article listed with `discount`.
std::vector<documents::PromotionRow> promotionRows(int articles, int discount) {
    std::vector<documents::PromotionRow> rows;
    const int step = std::max(1, articles / kPromotionRows);
    for (int i = 0; i < articles; i += step)
        rows.push_back({QString::number(discount), articleCode(i), QString()});
    return rows;
}

// The raw side's connection for the promotion, opened once before the pairs
// (untimed) and kept, as the library keeps its own: the articles' database
// with the company's, where the promotion record lives, attached.
sqlite3* openPromotionRaw() {
    sqlite3* db = openRaw();
    const vmx::Location fx = vmx::locate(ArchiveName(QStringLiteral("fx")));
    sqlite3_stmt* attach = prepare(db, "ATTACH DATABASE ?1 AS company");
    rawschema::bindText(attach, 1, fx.database);
    step(db, attach);
    sqlite3_finalize(attach);
    return db;
}

// The same registration by hand, on `db` from openPromotionRaw: the articles
// walked in key order, each discount that changes updated, the promotion
// record stored, in one transaction.
void rawPromotion(sqlite3* db, int articles, int discount) {
    QHash<QString, double> wanted;
    for (const documents::PromotionRow& r : promotionRows(articles, discount)) wanted.insert(r.code, discount);
    sqlite3_stmt* walk =
        prepare(db, "SELECT _pk, articleCode, promotionDiscount FROM " + table("ma") + " ORDER BY _pk");
    sqlite3_stmt* update = prepare(db, "UPDATE " + table("ma") + " SET promotionDiscount=?2 WHERE _pk=?1");
    const vmx::Location fx = vmx::locate(ArchiveName(QStringLiteral("fx")));
    sqlite3_stmt* offer = prepare(db, "UPDATE company." + fx.table.toStdString() +
                                          " SET promotionStart=?1, promotionEnd=?2, combineMode=?3, proposedDiscount=?4, "
                                          "promotionSaved=1 WHERE _pk='1'");
    exec(db, "BEGIN IMMEDIATE");
    std::vector<std::pair<QString, double>> changes;
    while (sqlite3_step(walk) == SQLITE_ROW) {
        const double d = wanted.value(rawschema::columnText(walk, 1).trimmed(), 0.0);
        if (sqlite3_column_double(walk, 2) != d) changes.emplace_back(rawschema::columnText(walk, 0), d);
    }
    for (const auto& [key, d] : changes) {
        rawschema::bindText(update, 1, key);
        sqlite3_bind_double(update, 2, d);
        step(db, update);
    }
    rawschema::bindText(offer, 1, QStringLiteral("20240101"));
    rawschema::bindText(offer, 2, QStringLiteral("20241231"));
    sqlite3_bind_int(offer, 3, 1);
    sqlite3_bind_int(offer, 4, discount);
    step(db, offer);
    exec(db, "COMMIT");
    for (sqlite3_stmt* s : {walk, update, offer}) sqlite3_finalize(s);
}

// The promotion registered over `articles` articles of year `year` (made
// here when missing), against raw SQLite; each side sets the discounts the
// other left, so every round changes the same number of articles.
double promotion(const QString& year, int articles) {
    const QString previousYear = G.FiscalYear;
    G.FiscalYear = year;
    if (!vmx::archiveExists(ArchiveName(QStringLiteral("ma")))) {
        benchyear::makeArchives({"ma"});
        docbench::fillArticles(articles, withBarcodeAndPrices);
    }
    EnsureSalesOffersArchive();
    const documents::PromotionSettings settings{QStringLiteral("01/01/2024"), QStringLiteral("31/12/2024"), 1, 10};
    long libSyncs = 0, rawSyncs = 0;
    // The discount changes before each side: the library sets 10 (its
    // settings propose 10 too), the raw side 20, so that each side changes
    // the articles and the promotion record the other left.
    int discount = 20;
    // The library first in every pair: with the first side alternating, a
    // library run that followed another library run paid fewer syncs than
    // the raw side, which would make the comparison unequal.
    sqlite3* db = openPromotionRaw();
    const benchtiming::Paired pairs = benchtiming::medianOfPairs(
        counted(libSyncs,
                [&] {
                    if (documents::RegisterSalesPromotion(promotionRows(articles, discount), settings))
                        fatal("the promotion was not registered");
                }),
        counted(rawSyncs, [&] { rawPromotion(db, articles, discount); }), 5,
        [&] { discount = discount == 10 ? 20 : 10; }, benchtiming::First::Library);
    sqlite3_close(db);
    // What the last round left: the library's discounts on the listed articles.
    {
        Table<ArticleRecord> ma("ma");
        ArticleRecord a;
        if (ma.open() || ma.find(articleCode(0), a) || a.promotionDiscount == 0) fatal("the promotion left no discount");
    }
    const double l = pairs.library, r = pairs.raw, ratio = pairs.ratio;
    std::printf("    %6d articles: RegisterSalesPromotion %8.1f ms, raw SQLite %6.1f ms, ratio %5.2f (within 3x: %s); "
                "%.2f us an article; syncs %.1f / %.1f\n",
                articles, l * 1000, r * 1000, ratio, ratio <= 3 ? "met" : "MISSED", l * 1e6 / articles, libSyncs / 5.0,
                rawSyncs / 5.0);
    G.FiscalYear = previousYear;
    return l;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir(benchyear::folderTemplate("documents_bench"));
    docbench::makeYear(dir, kArticles, kStoredDocuments, withBarcodeAndPrices,
                       {"pr", "ma", "mm", "xx", "iv", "pc", "civa"});

    // The two sides write the same records.
    libraryInvoice(1);
    {
        sqlite3* db = openRaw();
        rawInvoice(db, 2);
        sqlite3_close(db);
    }
    const bool same = sameRecords(1, 2);

    long libSyncs = 0, rawSyncs = 0;
    int next = 3;  // each side issues the next free number
    sqlite3* db = nullptr;
    const benchtiming::Paired invoices = benchtiming::medianOfPairs(
        counted(libSyncs, [&] { libraryInvoice(next++); }), counted(rawSyncs, [&] { rawInvoice(db, next++); }),
        kInvoices,
        [&] {
            // A raw connection of the moment, opened untimed after the
            // library's pending writes are flushed.
            if (db) sqlite3_close(db);
            db = openRaw();
        });
    sqlite3_close(db);
    std::printf("a %d-row invoice issued (medians of %d pairs run in turn, the first side alternating):\n", kRows,
                kInvoices);
    std::printf("    PostDocument %.1f ms, raw SQLite %.1f ms, ratio %.2f; within 1.5x: %s\n", invoices.library * 1000,
                invoices.raw * 1000, invoices.ratio, invoices.ratio <= 1.5 ? "met" : "MISSED");
    std::printf("    disk syncs per invoice: library %.1f, raw SQLite %.1f\n", double(libSyncs) / kInvoices,
                double(rawSyncs) / kInvoices);
    std::printf("    the raw side wrote the library's records, field for field: %s\n", same ? "yes" : "NO");

    if (argc > 1 && std::string(argv[1]) == "--invoices-only") return same ? 0 : 1;
    windowSteps();

    std::printf("the sales promotion registered, %d articles listed with a discount, every other reset (medians of 5 pairs run in turn; raw side with the library's 16 MB page cache and rollback journal):\n",
                kPromotionRows);
    const double quarter = promotion(QStringLiteral("2022"), kArticles / 4);
    const double half = promotion(QStringLiteral("2023"), kArticles / 2);
    const double whole = promotion(G.FiscalYear, kArticles);
    const double growth = std::max(half / quarter, whole / half);
    std::printf("    growth per doubling %.2f and %.2f; at most 2.3: %s\n", half / quarter, whole / half,
                growth <= 2.3 ? "met" : "MISSED");
    return same ? 0 : 1;
}
