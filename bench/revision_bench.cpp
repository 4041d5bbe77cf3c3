// The revision of a 100-row invoice (its postings taken back and posted
// again, number and key kept) and the cancellation of a 400-row DDT, through
// the reversal engine, timed against hand-written SQLite deleting and
// writing the same records: for the revision the 100 movements deleted with
// their articles' progressives given back, the register lines of the
// registration deleted, then the invoice's movements, progressives, a new
// registration number with its lines and the chain record written again;
// for the cancellation the 400 movements deleted with their progressives
// and the chain record deleted.  One transaction per document on both sides.
// The library side also does what the raw side leaves out: the numbering
// lock, the chain read again and compared with the loaded one, every
// article read before the first write, the paid deadlines counted, each
// article locked around its change.
// Before timing, each side's result is checked: the same article totals as
// before the document, no movement left.  The disk syncs of each side are
// counted.  A plain timed main: medians of pairs run in turn, the first side
// alternating.
// TAVRO_BENCH_DIR chooses the folder the temporary data goes under.

#include "documents/revision/DocumentCancellation.h"
#include "documents/revision/ReversalEngine.h"
#include "warehouse/StockPosting.h"

#include "DocumentsBenchKit.h"
#include "SyncCount.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

namespace {

using namespace docbench;
constexpr int kLongRows = 400, kRounds = 11;

const QString kParty = QStringLiteral("Cliente di prova");

DocumentRecord stored(const QString& key) {
    Table<DocumentRecord> xx("xx");
    DocumentRecord d;
    if (xx.open() || xx.find(key, d)) fatal("a chain cannot be read");
    return d;
}

// The key of the chain whose invoice slot holds `n`.
QString invoiceKey(int n) {
    Table<DocumentRecord> xx("xx");
    DocumentRecord d;
    QString key;
    if (xx.open() || xx.find(FiveDigits(n), d, 6, &key)) fatal("an invoice cannot be found");
    return key;
}

// What `add` makes of every record of archive `code`, summed.
template <class R> double sumOver(const char* code, const std::function<double(const R&)>& add) {
    Table<R> t(code);
    if (t.open()) fatal("an archive cannot be opened");
    double sum = 0;
    R r;
    for (qint16 st = t.first(r); st == vmx::Ok; st = t.next(r)) sum += add(r);
    return sum;
}

// The sum of every article's progressives, to see that a document's
// postings went whole.
double articleTotals() {
    return sumOver<ArticleRecord>("ma", [](const ArticleRecord& a) {
        return a.unloadedQuantity + a.unloadedValue + a.stockQuantity + a.availableQuantity + a.committedQuantity;
    });
}

int movementCount() { return int(sumOver<StockMovementRecord>("mm", [](const StockMovementRecord&) { return 1.0; })); }

// ---- the revision ----

void libraryRevision(const QString& key, int n) {
    documents::RevisionRequest r;
    r.reversal.purpose = documents::ReversalPurpose::Revision;
    r.reversal.slot = documents::kInvoiceSlot;
    r.reversal.key = key;
    r.reversal.loaded = stored(key);
    r.revised = invoice();
    r.posting.number = n;
    r.posting.date = kDate;
    r.posting.partyName = kParty;
    r.posting.total = r.revised.grossTotal + r.revised.bucketVat[1] + r.revised.bucketVat[2];
    if (documents::ReviseDocument(r).result != documents::RevisionOutcome::Revised) fatal("an invoice was not revised");
}

// The raw side's reversal of the stored document under `key`, inside the
// open transaction: each row's movement read and deleted with its article's
// unloaded progressives given back, and its register lines deleted.
void rawReverse(sqlite3* db, const QString& key, int rows) {
    const DocumentRecord d = stored(key);
    sqlite3_stmt* readMovement =
        prepare(db, "SELECT articleCode, quantity, value FROM " + table("mm") + " WHERE _pk=?1");
    sqlite3_stmt* deleteMovement = prepare(db, "DELETE FROM " + table("mm") + " WHERE _pk=?1");
    sqlite3_stmt* readArticle =
        prepare(db, "SELECT initialQuantity, loadedQuantity, unloadedQuantity, unloadedValue, customerReturnQuantity, "
                    "supplierReturnQuantity, committedQuantity, orderedQuantity FROM " + table("ma") + " WHERE _pk=?1");
    sqlite3_stmt* storeArticle =
        prepare(db, "UPDATE " + table("ma") + " SET unloadedQuantity=?2, unloadedValue=?3, stockQuantity=?4, "
                    "availableQuantity=?5 WHERE _pk=?1");
    sqlite3_stmt* deleteLines = prepare(db, "DELETE FROM " + table("iv") + " WHERE _i14=?1 AND partyCode=?2 AND invoiceNumber=?3");
    for (int r = 1; r <= rows; ++r) {
        rawschema::bindText(readMovement, 1, d.rowMovementKey[std::size_t(r)]);
        if (sqlite3_step(readMovement) != SQLITE_ROW) fatal("no movement");
        const QString code = rawschema::columnText(readMovement, 0);
        const double q = sqlite3_column_double(readMovement, 1), v = sqlite3_column_double(readMovement, 2);
        sqlite3_reset(readMovement);
        rawschema::bindText(readArticle, 1, code);
        if (sqlite3_step(readArticle) != SQLITE_ROW) fatal("no article");
        double f[8];
        for (int c = 0; c < 8; ++c) f[c] = sqlite3_column_double(readArticle, c);
        sqlite3_reset(readArticle);
        f[2] -= q;
        f[3] -= v;
        const double stock = f[0] + f[1] + f[4] - f[2] - f[5];
        rawschema::bindText(storeArticle, 1, code);
        sqlite3_bind_double(storeArticle, 2, f[2]);
        sqlite3_bind_double(storeArticle, 3, f[3]);
        sqlite3_bind_double(storeArticle, 4, stock);
        sqlite3_bind_double(storeArticle, 5, stock - f[6] + f[7]);
        step(db, storeArticle);
        rawschema::bindText(deleteMovement, 1, d.rowMovementKey[std::size_t(r)]);
        step(db, deleteMovement);
    }
    if (!d.vatRegistrationNumber.isEmpty()) {
        rawschema::bindText(deleteLines, 1, d.vatRegistrationNumber);
        rawschema::bindText(deleteLines, 2, d.partyCode);
        rawschema::bindText(deleteLines, 3, d.slotNumber[6]);
        step(db, deleteLines);
    }
    for (sqlite3_stmt* s : {readMovement, deleteMovement, readArticle, storeArticle, deleteLines}) sqlite3_finalize(s);
}

void rawRevision(sqlite3* db, const QString& key, int n) {
    exec(db, "BEGIN IMMEDIATE");
    rawReverse(db, key, kRows);
    rawPost(db, n, invoice(), key);
    exec(db, "COMMIT");
}

// ---- the cancellation ----

// A stored DDT of 400 rows, each with its movement, under a new key.
QString longDdt(int n) {
    DocumentRecord d;
    d.slotNumber[4] = FiveDigits(n);
    d.slotDate[4] = DateToKey(kDate);
    d.partyCode = QStringLiteral("00101");
    vmx::Operation op;
    for (int r = 1; r <= kLongRows; ++r) {
        const std::size_t i = std::size_t(r);
        d.rowCode[i] = articleCode((r * 13 + n) % kArticles);
        d.rowQuantity[i] = 1 + r % 3;
        d.rowPrice[i] = 4;
        d.rowAmount[i] = d.rowQuantity[i] * 4;
        StockMovementRecord m;
        m.movementType = QStringLiteral("sc");
        m.movementDate = d.slotDate[4];
        m.documentNumber = QString::number(n);
        m.articleCode = d.rowCode[i];
        m.quantity = d.rowQuantity[i];
        m.value = d.rowAmount[i];
        if (warehouse::PostStockMovement(G.pr.handle, m, {}, d.rowMovementKey[i])) fatal("a movement cannot be posted");
    }
    const QString key = eight(900000 + n);
    Table<DocumentRecord> xx("xx");
    if (xx.open() || xx.put(key, d, vmx::Add)) fatal("a DDT cannot be stored");
    if (op.commit()) fatal("a DDT cannot be committed");
    return key;
}

void libraryCancellation(const QString& key) {
    documents::CancellationRequest r;
    r.slot = documents::kDdtSlot;
    r.key = key;
    r.loaded = stored(key);
    if (documents::CancelStoredDocument(r).result != documents::CancellationOutcome::Cancelled)
        fatal("a DDT was not cancelled");
}

void rawCancellation(sqlite3* db, const QString& key) {
    exec(db, "BEGIN IMMEDIATE");
    rawReverse(db, key, kLongRows);
    sqlite3_stmt* remove = prepare(db, "DELETE FROM " + table("xx") + " WHERE _pk=?1");
    rawschema::bindText(remove, 1, key);
    step(db, remove);
    sqlite3_finalize(remove);
    exec(db, "COMMIT");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(benchyear::folderTemplate("revision_bench"));
    makeYear(dir);

    // Two invoices, one for each side; each side's revision must leave the
    // article totals as they were (the same rows posted again).
    libraryInvoice(1);
    {
        sqlite3* db = openRaw();
        rawInvoice(db, 2);
        sqlite3_close(db);
    }
    const QString libKey = invoiceKey(1), rawKey = invoiceKey(2);
    const double totals = articleTotals();
    const int movements = movementCount();
    libraryRevision(libKey, 1);
    {
        sqlite3* db = openRaw();
        rawRevision(db, rawKey, 2);
        sqlite3_close(db);
    }
    const bool revisedAlike = std::abs(articleTotals() - totals) < 1e-6 && movementCount() == movements;

    // Each side's cancellation of a 400-row DDT gives every total back.
    const double beforeLong = articleTotals();
    libraryCancellation(longDdt(1));
    {
        const QString key = longDdt(2);
        sqlite3* db = openRaw();
        rawCancellation(db, key);
        sqlite3_close(db);
    }
    const bool cancelledAlike = std::abs(articleTotals() - beforeLong) < 1e-6 && movementCount() == movements;

    // In pairs run in turn, the first side alternating; each side's raw
    // connection opened untimed before it, and for the cancellations each
    // side's DDT stored untimed before it.
    long libReviseSyncs = 0, rawReviseSyncs = 0, libCancelSyncs = 0, rawCancelSyncs = 0;
    sqlite3* db = nullptr;
    const auto reopen = [&] {
        if (db) sqlite3_close(db);
        db = openRaw();
    };
    const benchtiming::Paired revise = benchtiming::medianOfPairs(
        counted(libReviseSyncs, [&] { libraryRevision(libKey, 1); }),
        counted(rawReviseSyncs, [&] { rawRevision(db, rawKey, 2); }), kRounds, reopen);
    int ddt = 10;
    QString pending;
    const benchtiming::Paired cancel = benchtiming::medianOfPairs(
        counted(libCancelSyncs, [&] { libraryCancellation(pending); }),
        counted(rawCancelSyncs, [&] { rawCancellation(db, pending); }), kRounds, [&] {
            pending = longDdt(ddt++);
            reopen();
        });
    sqlite3_close(db);
    std::printf("a %d-row invoice revised, its postings taken back and posted again (medians of %d pairs run in turn, "
                "the first side alternating):\n",
                kRows, kRounds);
    std::printf("    ReviseDocument %.1f ms, raw SQLite %.1f ms, ratio %.2f\n", revise.library * 1000, revise.raw * 1000,
                revise.ratio);
    std::printf("    disk syncs per revision: library %.1f, raw SQLite %.1f\n", double(libReviseSyncs) / kRounds,
                double(rawReviseSyncs) / kRounds);
    std::printf("a %d-row DDT cancelled (medians of %d pairs run in turn, the first side alternating):\n", kLongRows,
                kRounds);
    std::printf("    CancelStoredDocument %.1f ms, raw SQLite %.1f ms, ratio %.2f\n", cancel.library * 1000,
                cancel.raw * 1000, cancel.ratio);
    std::printf("    disk syncs per cancellation: library %.1f, raw SQLite %.1f\n", double(libCancelSyncs) / kRounds,
                double(rawCancelSyncs) / kRounds);
    std::printf("    both sides gave every article total back and left no movement: %s\n",
                revisedAlike && cancelledAlike ? "yes" : "NO");
    return revisedAlike && cancelledAlike ? 0 : 1;
}
