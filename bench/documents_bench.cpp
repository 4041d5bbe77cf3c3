// A 100-row invoice (the issue window's most) issued through the document
// posting engine, timed against hand-written SQLite writing the same records:
// 100 stock movements under numbers of counter "mm" with their articles'
// progressives, the registration number and two sales register lines under
// numbers of counter "iv", the chain record under a number of counter "xx",
// the series counter; one transaction per invoice on both sides.  The
// library side also does what the raw side leaves out: the numbering lock,
// the number looked for in its series and in the register, the party and
// every article and VAT code read before the first write, each article
// locked around its change.
// Before timing, the raw side's first invoice is compared with the
// library's: the same movements, article totals, lines and record, field
// for field.  The disk syncs of each side are counted.  A plain timed main:
// medians of a few rounds, taken in turns.  TAVRO_BENCH_DIR chooses the
// folder the temporary data goes under.

#include "DocumentsBenchKit.h"
#include "SyncCount.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace docbench;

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


}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QByteArray base = qgetenv("TAVRO_BENCH_DIR");
    QTemporaryDir dir(base.isEmpty() ? QDir::tempPath() + QStringLiteral("/documents_bench-XXXXXX")
                                     : QString::fromLocal8Bit(base) + QStringLiteral("/documents_bench-XXXXXX"));
    makeYear(dir.path());

    // The two sides write the same records.
    libraryInvoice(1);
    {
        sqlite3* db = openRaw();
        rawInvoice(db, 2);
        sqlite3_close(db);
    }
    const bool same = sameRecords(1, 2);

    std::vector<double> lib, raw;
    long libSyncs = 0, rawSyncs = 0;
    for (int round = 0; round < kInvoices; ++round) {
        const int n = 3 + 2 * round;
        long before = g_syncCalls;
        auto t = Clock::now();
        libraryInvoice(n);
        lib.push_back(since(t));
        libSyncs += g_syncCalls - before;
        sqlite3* db = openRaw();
        before = g_syncCalls;
        t = Clock::now();
        rawInvoice(db, n + 1);
        raw.push_back(since(t));
        rawSyncs += g_syncCalls - before;
        sqlite3_close(db);
    }
    const double l = median(lib), r = median(raw);
    std::printf("a %d-row invoice issued (medians of %d):\n", kRows, kInvoices);
    std::printf("    PostDocument %.1f ms, raw SQLite %.1f ms, ratio %.2f\n", l * 1000, r * 1000, l / r);
    std::printf("    disk syncs per invoice: library %.1f, raw SQLite %.1f\n", double(libSyncs) / kInvoices,
                double(rawSyncs) / kInvoices);
    std::printf("    the raw side wrote the library's records, field for field: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
