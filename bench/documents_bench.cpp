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
//   - the sales promotion registered over every article (under the lock of
//     the whole article archive, in one operation), at 12,500, 25,000 and
//     50,000 articles, given the 1,000 listed rows alone and given every
//     article as the window sends its grid, against raw SQLite doing the
//     same work as lean as it can: in one transaction the articles' keys and
//     discounts walked in key order, the discounts that change updated, the
//     promotion record stored, with the same syncs and page cache;
//   - the memory of the bulk article rewrites on those three archives: the
//     promotion of 1,000 listed rows, the promotion with every article in
//     the rows as the window sends its grid, and one price list recomputed,
//     each against raw SQLite doing the same work.  Each rewrite runs alone
//     in a fresh process (this program run with "--memory"), which reports
//     the growth of its peak resident size across the rewrite beside what
//     SQLite allocated and the part of it that is page cache
//     (PeakMemory.h).
// A plain timed main: the invoice, the article rows and the promotion
// compared with raw SQLite in pairs run in turn (the two sides one after the
// other, pair after pair; the ratio the median of the pairs' ratios), the
// window's other steps the medians of a few rounds.
// TAVRO_BENCH_DIR chooses the folder the temporary data goes under.
// "--invoices-only" stops after the invoice; "--promotion-only" measures the
// promotion alone, on the same data.

#include "documents/issue/DocumentTypes.h"
#include "documents/issue/DocumentWorkspace.h"
#include "documents/issue/EMDOC.h"
#include "documents/issue/PostingEngine.h"
#include "documents/issue/SalesPromotion.h"
#include "warehouse/PriceLists.h"

#include "shared/Catalogue.h"
#include "shared/Dates.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Records.h"
#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/CounterRecord.h"
#include "shared/records/SalesRegisterLine.h"
#include "shared/records/SalesOfferRecord.h"
#include "shared/records/VatCodeRecord.h"

#include "BenchYear.h"
#include "DocumentsBenchKit.h"
#include "MedianTiming.h"
#include "PeakMemory.h"
#include "PriceListBench.h"
#include "RawSchema.h"
#include "SyncCount.h"
#include "WindowTiming.h"

#include <sqlite3.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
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

// The discounts the rows give, by the UTF-8 of the code as it is (a blank
// at its start belongs to it; the codes here are stored keys already, with
// none at their end and within the key's length), held for the rows whose
// discount is not 0 (a later row of one code wins, as in the library): what
// a hand-written registration keeps to look its keys up in.
struct BytesHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using RawDiscounts = std::unordered_map<std::string, double, BytesHash, std::equal_to<>>;

RawDiscounts rawDiscounts(const std::vector<documents::PromotionRow>& rows) {
    RawDiscounts wanted;
    std::string code;  // its room used again from row to row
    for (const documents::PromotionRow& r : rows) {
        const int d = documents::PromotionDiscountValue(r.discount);
        if (!d && wanted.empty()) continue;
        code.clear();
        for (const QChar c : r.code) code.push_back(char(c.unicode()));  // the codes here are ASCII
        if (d) wanted[code] = d;
        else wanted.erase(code);
    }
    return wanted;
}

// A stored key as it is, blanks at its start included.
std::string_view keyOf(sqlite3_stmt* s, int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return std::string_view(p ? p : "", std::size_t(sqlite3_column_bytes(s, column)));
}

// The same registration of `rows` by hand, on `db` from openPromotionRaw, as
// lean as SQLite allows: in one transaction the articles' keys and discounts
// walked in key order, the discounts that change updated, the promotion
// record stored with the proposed `discount`.
// With `storedOrder` the articles are walked in the order they are stored,
// with no lookup from the key's index into the table: a different walk from
// the library's, measured for reference only.
void rawPromotion(sqlite3* db, const std::vector<documents::PromotionRow>& rows, int discount,
                  bool storedOrder = false) {
    const RawDiscounts wanted = rawDiscounts(rows);
    sqlite3_stmt* walk = prepare(db, "SELECT _pk, promotionDiscount FROM " + table("ma") +
                                         (storedOrder ? std::string() : std::string(" ORDER BY _pk")));
    sqlite3_stmt* update = prepare(db, "UPDATE " + table("ma") + " SET promotionDiscount=?2 WHERE _pk=?1");
    const vmx::Location fx = vmx::locate(ArchiveName(QStringLiteral("fx")));
    sqlite3_stmt* offer = prepare(db, "UPDATE company." + fx.table.toStdString() +
                                          " SET promotionStart=?1, promotionEnd=?2, combineMode=?3, proposedDiscount=?4, "
                                          "promotionSaved=1 WHERE _pk='1'");
    exec(db, "BEGIN IMMEDIATE");
    std::vector<std::pair<std::string, double>> changes;
    while (sqlite3_step(walk) == SQLITE_ROW) {
        const auto it = wanted.find(keyOf(walk, 0));
        const double d = it == wanted.end() ? 0.0 : it->second;
        if (sqlite3_column_double(walk, 1) != d)
            changes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(walk, 0)), d);
    }
    for (const auto& [key, d] : changes) {
        sqlite3_bind_text(update, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_double(update, 2, d);
        step(db, update);
    }
    sqlite3_bind_text(offer, 1, "20240101", -1, SQLITE_STATIC);
    sqlite3_bind_text(offer, 2, "20241231", -1, SQLITE_STATIC);
    sqlite3_bind_int(offer, 3, 1);
    sqlite3_bind_int(offer, 4, discount);
    step(db, offer);
    exec(db, "COMMIT");
    for (sqlite3_stmt* s : {walk, update, offer}) sqlite3_finalize(s);
}

// Every article in the rows, as the promotion window sends its grid: the
// listed ones (those of promotionRows) with `discount`, every other with an
// empty cell.
std::vector<documents::PromotionRow> gridRows(int articles, int discount) {
    std::vector<documents::PromotionRow> rows;
    rows.reserve(std::size_t(articles));
    const int step = std::max(1, articles / kPromotionRows);
    for (int i = 0; i < articles; ++i)
        rows.push_back({i % step ? QString() : QString::number(discount), articleCode(i),
                        QStringLiteral("Articolo di prova numero %1").arg(i)});
    return rows;
}

// The rows a registration is given: the listed ones alone, or the window's
// whole grid.
enum class PromotionInput { Listed, Grid };
std::vector<documents::PromotionRow> promotionInput(PromotionInput input, int articles, int discount) {
    return input == PromotionInput::Grid ? gridRows(articles, discount) : promotionRows(articles, discount);
}

constexpr int kPromotionPairs = 21;

// A side's registration left the listed articles, and those alone, with the
// run's discount: the two sides did the same work.
void checkPromotion(int articles, int discount) {
    rawsql::commitLibrary();
    benchtiming::Raw check(rawsql::databaseOf("ma"));
    sqlite3_stmt* s = check.prepare("SELECT count(*), total(promotionDiscount = ?1) FROM " + table("ma") +
                                    " WHERE promotionDiscount != 0");
    sqlite3_bind_int(s, 1, discount);
    const bool answered = sqlite3_step(s) == SQLITE_ROW;
    const int listed = int(promotionRows(articles, discount).size());
    const bool same = answered && sqlite3_column_int(s, 0) == listed && sqlite3_column_int(s, 1) == listed;
    sqlite3_finalize(s);
    if (!same) fatal("the promotion did not leave the listed articles alone with its discount");
}
constexpr double kPromotionTarget = 2.5;

// The promotion's smaller years, 2022 and 2023, made with a quarter and a
// half of the articles when missing, all before the first measure, so that
// no measure runs right after its archive was written.
void makePromotionYears() {
    const QString previousYear = G.FiscalYear;
    for (const auto& [year, articles] : {std::pair{"2022", kArticles / 4}, std::pair{"2023", kArticles / 2}}) {
        G.FiscalYear = QLatin1String(year);
        if (!vmx::archiveExists(ArchiveName(QStringLiteral("ma")))) {
            benchyear::makeArchives({"ma"});
            docbench::fillArticles(articles, withBarcodeAndPrices);
        }
    }
    G.FiscalYear = previousYear;
    rawsql::commitLibrary();
}

// The promotion registered over `articles` articles of year `year` (made
// here when missing), against raw SQLite; each side sets the discounts the
// other left, so every round changes the same number of articles.  The rows
// are made untimed before each side (the window holds its grid already).
// Answers the library's median time.
double promotion(const QString& year, int articles, PromotionInput input, bool storedOrder = false) {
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
    std::vector<documents::PromotionRow> rows;
    // The library first in every pair: with the first side alternating, a
    // library run that followed another library run paid fewer syncs than
    // the raw side, which would make the comparison unequal.
    sqlite3* db = openPromotionRaw();
    const auto library = [&] {
        if (documents::RegisterSalesPromotion(rows, settings)) fatal("the promotion was not registered");
    };
    const auto raw = [&] { rawPromotion(db, rows, discount, storedOrder); };
    const auto prepare = [&](benchtiming::Side) {
        discount = discount == 10 ? 20 : 10;
        rows = promotionInput(input, articles, discount);
    };
    const auto after = [&](benchtiming::Side) { checkPromotion(articles, discount); };
    // One pair untimed first, so that neither side's first run in the year
    // (its statements prepared, the year's database attached) is timed.
    for (const auto side : {benchtiming::Side::Library, benchtiming::Side::Raw}) {
        prepare(side);
        side == benchtiming::Side::Library ? library() : raw();
        after(side);
    }
    const benchtiming::Paired pairs =
        benchtiming::medianOfPairs(counted(libSyncs, library), counted(rawSyncs, raw), kPromotionPairs, prepare,
                                   benchtiming::First::Library, after);
    sqlite3_close(db);
    const double l = pairs.library, r = pairs.raw, ratio = pairs.ratio;
    if (storedOrder)
        std::printf("    for reference, no target: the raw side walking the articles in stored order, not by code:\n");
    char verdict[40] = "";
    if (!storedOrder)
        std::snprintf(verdict, sizeof verdict, " (within %.1fx: %s)", kPromotionTarget,
                      ratio <= kPromotionTarget ? "met" : "MISSED");
    std::printf("    %6d articles: RegisterSalesPromotion %7.1f ms, raw SQLite %6.1f ms, ratio %5.2f%s; "
                "processor time %.1f / %.1f ms, ratio %.2f; %.2f us an article; syncs %.1f / %.1f\n",
                articles, l * 1000, r * 1000, ratio, verdict,
                pairs.cpuLibrary * 1000, pairs.cpuRaw * 1000, pairs.cpuRatio, l * 1e6 / articles,
                double(libSyncs) / kPromotionPairs, double(rawSyncs) / kPromotionPairs);
    G.FiscalYear = previousYear;
    return l;
}

// The promotion on the three archives, with `input` rows; whether its
// growth per doubling stays linear.
void promotions(PromotionInput input) {
    makePromotionYears();
    std::printf("the sales promotion registered, %d articles listed with a discount, every other reset, %s (medians of %d "
                "pairs run in turn after one untimed, the library first; raw side: the keys and discounts walked, the changed ones "
                "updated, the record stored, one transaction, the library's 16 MB page cache and rollback journal):\n",
                kPromotionRows,
                input == PromotionInput::Grid ? "every article in the rows as the window sends its grid"
                                              : "the listed rows alone",
                kPromotionPairs);
    const double quarter = promotion(QStringLiteral("2022"), kArticles / 4, input);
    const double half = promotion(QStringLiteral("2023"), kArticles / 2, input);
    const double whole = promotion(G.FiscalYear, kArticles, input);
    const double growth = std::max(half / quarter, whole / half);
    std::printf("    growth per doubling %.2f and %.2f; at most 2.3: %s\n", half / quarter, whole / half,
                growth <= 2.3 ? "met" : "MISSED");
    promotion(G.FiscalYear, kArticles, input, true);
}

// ------------------------------------------- the bulk rewrites' memory

// The archives of the measure: the promotion's three years.
struct Archive {
    const char* year;
    int articles;
};
constexpr Archive kArchives[] = {{"2022", kArticles / 4}, {"2023", kArticles / 2}, {"2024", kArticles}};
constexpr int kMemoryRuns = 3;  // children per measure, the middle one kept

// The price list recomputed: one the articles of this benchmark hold; every
// run raises every price of it by about 1% (in five cents).
constexpr int kPriceList = 3;
const warehouse::ListPriceChange kPriceChange{3, -2, 0, warehouse::PriceListRounding::FiveCents};

// The child: `documents_bench --memory FOLDER YEAR ARTICLES WORK SIDE` runs
// one rewrite (WORK: "listed" or "every" for the promotion, "prices" for the
// price list) on year YEAR of the data in FOLDER, through the library or by
// hand (SIDE: "library" or "raw"), and reports its memory.  Before the
// measure the side's connection is open, with the first article read
// through it, and the promotion's rows are made (the window's grid holds
// them already): the measure covers the rewrite alone.
int memoryChild(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 7) fatal("--memory FOLDER YEAR ARTICLES listed|every|prices library|raw");
    benchyear::enter(QString::fromLocal8Bit(argv[2]));
    G.FiscalYear = QString::fromLocal8Bit(argv[3]);
    const int articles = std::atoi(argv[4]);
    const std::string work = argv[5];
    const bool library = std::string(argv[6]) == "library";

    // The promotion's discount is the other of 10 and 20 than the stored
    // one, so that each run changes the listed articles.
    double stored = 0;
    // The library's side keeps the articles open through the measure, as
    // the program keeps its connection open.
    Table<ArticleRecord> ma("ma");
    sqlite3* db = nullptr;
    if (library) {
        EnsureSalesOffersArchive();
        ArticleRecord a;
        if (ma.open() || ma.find(articleCode(0), a) || ma.flush()) fatal("the first article cannot be read");
        stored = a.promotionDiscount;
    } else {
        db = openPromotionRaw();
        sqlite3_stmt* read = prepare(db, "SELECT promotionDiscount FROM " + table("ma") + " WHERE _pk=?1");
        rawschema::bindText(read, 1, articleCode(0));
        if (sqlite3_step(read) != SQLITE_ROW) fatal("the first article cannot be read");
        stored = sqlite3_column_double(read, 0);
        sqlite3_finalize(read);
    }
    const int discount = stored == 10 ? 20 : 10;
    const std::vector<documents::PromotionRow> rows =
        work == "every" ? gridRows(articles, discount) : work == "listed" ? promotionRows(articles, discount)
                                                                          : std::vector<documents::PromotionRow>();
    const documents::PromotionSettings settings{QStringLiteral("01/01/2024"), QStringLiteral("31/12/2024"), 1,
                                                qint16(discount)};
    const peakmemory::Growth g = peakmemory::measure([&] {
        if (work == "prices") {
            if (!library) pricebench::rawUpdate(db, kPriceList, kPriceChange, articles);
            else if (warehouse::UpdatePriceList(kPriceList, {}, kPriceChange)) fatal("the price list was not updated");
        } else if (!library) {
            rawPromotion(db, rows, discount);
        } else if (documents::RegisterSalesPromotion(rows, settings)) {
            fatal("the promotion was not registered");
        }
    });
    if (db) sqlite3_close(db);
    // A promotion must leave the listed articles, and those alone, with the
    // run's discount, on either side, or the two would measure unlike work.
    if (work != "prices") {
        benchtiming::Raw check(rawsql::databaseOf("ma"));
        sqlite3_stmt* s = check.prepare("SELECT count(*), total(promotionDiscount = ?1) FROM " + table("ma") +
                                        " WHERE promotionDiscount != 0");
        sqlite3_bind_int(s, 1, discount);
        const bool answered = sqlite3_step(s) == SQLITE_ROW;
        const int discounted = answered ? sqlite3_column_int(s, 0) : -1;
        const int withDiscount = answered ? sqlite3_column_int(s, 1) : -1;
        sqlite3_finalize(s);
        const int listed = int(promotionRows(articles, discount).size());
        if (discounted != listed || withDiscount != listed)
            fatal("the promotion did not leave the listed articles alone with its discount");
    }
    peakmemory::report(g);
    return 0;
}

// One rewrite's memory on each archive, library and raw SQLite, each the
// middle one of kMemoryRuns children; the verdict on what the library holds
// beyond the page cache from the smallest archive to the largest.
bool rewriteMemory(const QString& folder, const char* work, const char* what) {
    std::printf("    %s:\n", what);
    constexpr std::size_t n = std::size(kArchives);
    peakmemory::Growth lib[n], raw[n];
    for (std::size_t k = 0; k < n; ++k) {
        const Archive& a = kArchives[k];
        const auto side = [&](const char* name) {
            return peakmemory::medianOfChildren(kMemoryRuns, [&](int) {
                return QStringList{QStringLiteral("--memory"), folder,        QLatin1String(a.year),
                                   QString::number(a.articles), QLatin1String(work), QLatin1String(name)};
            });
        };
        lib[k] = side("library");
        raw[k] = side("raw");
        std::printf("        %6d articles: ", a.articles);
        peakmemory::printSide("library", lib[k]);
        std::printf(",\n                         ");
        peakmemory::printSide("raw SQLite", raw[k]);
        std::printf("\n");
    }
    return peakmemory::printFlat(what, lib[0], lib[n - 1], raw[0], raw[n - 1], kArchives[0].articles,
                                 kArchives[n - 1].articles);
}

// The memory of the promotion (1,000 rows listed, and every article in the
// rows) and of a price list recomputed, on the three archives.
void bulkRewriteMemory(const QString& folder) {
    const QString previousYear = G.FiscalYear;
    std::printf("the bulk article rewrites' memory: the growth of the peak resident size across one rewrite alone, in a "
                "fresh process with its connection open (the middle one of %d children), with what SQLite allocated "
                "meanwhile and the part of it that is its page cache (16 MB a database at most):\n",
                kMemoryRuns);
    bool met = rewriteMemory(folder, "listed", "promotion, 1000 rows listed with a discount");
    met = rewriteMemory(folder, "every", "promotion, every article in the rows (1000 with a discount), as the window "
                                         "sends its grid") && met;
    // Every child recomputes the list once, library and raw alike: what is
    // stored at the end is the rule applied as many times to what was.
    std::vector<std::vector<double>> before;
    for (const Archive& a : kArchives) {
        G.FiscalYear = QLatin1String(a.year);
        before.push_back(pricebench::storedList(kPriceList));
    }
    rawsql::commitLibrary();
    met = rewriteMemory(folder, "prices", "price list recomputed (every article's price changes)") && met;
    bool same = true;
    for (std::size_t k = 0; k < std::size(kArchives); ++k) {
        G.FiscalYear = QLatin1String(kArchives[k].year);
        std::vector<double> expected = before[k];
        for (int run = 0; run < 2 * kMemoryRuns; ++run)
            for (double& p : expected) p = kPriceChange.apply(p);
        same = same && pricebench::storedList(kPriceList) == expected;
    }
    G.FiscalYear = previousYear;
    std::printf("    both sides stored the rule's prices, run after run, double for double: %s\n", same ? "yes" : "NO");
    if (!same) fatal("the two sides stored different prices");
    std::printf("    memory flat in the articles apart from the changed rows, every rewrite: %s\n", met ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--memory") return memoryChild(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir(benchyear::folderTemplate("documents_bench"));
    docbench::makeYear(dir, kArticles, kStoredDocuments, withBarcodeAndPrices,
                       {"pr", "ma", "mm", "xx", "iv", "pc", "civa"});

    // With "--promotion-only", the promotion's measure alone.
    if (argc > 1 && std::string(argv[1]) == "--promotion-only") {
        promotions(PromotionInput::Listed);
        promotions(PromotionInput::Grid);
        return 0;
    }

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

    promotions(PromotionInput::Listed);
    promotions(PromotionInput::Grid);
    // The library's connection ends its read before the children write.
    rawsql::commitLibrary();
    bulkRewriteMemory(dir.path());
    return same ? 0 : 1;
}
