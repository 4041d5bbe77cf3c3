/*
 * Copies the chart of accounts and the article archive from the current company's archives into
 * those of another company and year. CopyAccountsAndArticles checks that the target exists, then
 * runs copyChart and copyArticles as the choice asks. Each of these opens all its archives first,
 * works inside one vmx::Operation and commits only once every record is written. A record whose
 * key is already in the target stays as it is.
 */
#include "maintenance/AccountsCopy.h"

#include "shared/Counters.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/ArticleRecord.h"
#include "shared/records/CounterRecord.h"
#include "shared/records/YearControlRecord.h"

namespace maintenance {
namespace {

// The target's "conto" counter may be at most this value, taken as predefined accounts only; above
// it copyChart copies nothing and returns NewAccountsThere.
constexpr int kPredefinedAccounts = 50;

// Kinds "m" and "cc" go over whatever the choice says, while customer and supplier accounts follow
// their own flags; any other kind is skipped.
bool kindCopied(const CopyChoice& c, const QString& kind) {
    if (kind == QLatin1String("m") || kind == QLatin1String("cc")) return true;
    if (kind == QLatin1String("c")) return c.customers;
    if (kind == QLatin1String("f")) return c.suppliers;
    return false;
}

// An added record whose key is there already leaves the target's record.
bool addedOrKept(qint16 st) { return st == vmx::Ok || st == vmx::DuplicateKey; }

CopyResult copyChart(const CopyChoice& c, const ArchivePaths& target) {
    const ArchivePaths source = ArchivePaths::current();
    Table<CounterRecord> targetCounters("pr", target), sourceCounters("pr", source);
    Table<AccountRecord> targetChart("pc", target), sourceChart("pc", source);
    // Every archive of the operation is opened before its first read.
    if (targetCounters.open(959) != vmx::Ok || sourceCounters.open(964) != vmx::Ok || targetChart.open(962) != vmx::Ok ||
        sourceChart.open(3710) != vmx::Ok)
        return CopyResult::Failed;
    vmx::Operation op;
    const QString conto = QStringLiteral("conto");
    // The lock on the target's "conto" counter is taken before that counter is read and is kept
    // while copyChart runs on, so the value read here is the one later replaced.
    CounterLock lock(targetCounters.handle(), conto, 960);
    if (lock.status() != vmx::Ok) return CopyResult::Failed;
    CounterRecord targetConto, sourceConto;
    if (targetCounters.report(targetCounters.find(conto, targetConto), OpRead, 960) != vmx::Ok) return CopyResult::Failed;
    // For example, a target counter of 57 exceeds 50, so the target already has accounts of its
    // own and the copy stops before any write.
    if (targetConto.counterValue > kPredefinedAccounts) return CopyResult::NewAccountsThere;
    if (sourceCounters.report(sourceCounters.find(conto, sourceConto), OpRead, 964) != vmx::Ok) return CopyResult::Failed;
    // By code: every account is visited once, also one without a name.
    AccountRecord a;
    QString code;
    for (qint16 st = sourceChart.first(a, &code); st == vmx::Ok; st = sourceChart.next(a, &code)) {
        if (!kindCopied(c, a.accountKind)) continue;
        if (!addedOrKept(targetChart.put(code, a, vmx::Add))) return CopyResult::Failed;
    }
    // The target counter takes the source's value only after every account is added; any earlier
    // failure returns without commit.
    targetConto.counterValue = sourceConto.counterValue;
    if (targetCounters.report(targetCounters.put(conto, targetConto, vmx::Replace), OpWrite, 966) != vmx::Ok)
        return CopyResult::Failed;
    return op.commit() == vmx::Ok ? CopyResult::Done : CopyResult::Failed;
}

CopyResult copyArticles(const ArchivePaths& target) {
    Table<ArticleRecord> targetArticles("ma", target), sourceArticles("ma");
    if (targetArticles.open(2200) != vmx::Ok || sourceArticles.open(3710) != vmx::Ok) return CopyResult::Failed;
    vmx::Operation op;
    // One lock on the other company's whole article archive: a workstation
    // working there waits for the copy, which adds wholly or not at all.
    if (targetArticles.report(targetArticles.lockArchive(), OpRead, 2200) != vmx::Ok) return CopyResult::Failed;
    ArticleRecord r;
    QString code;
    for (qint16 st = sourceArticles.first(r, &code); st == vmx::Ok; st = sourceArticles.next(r, &code)) {
        // Quantities, values, minimum stock and last purchase price are zeroed and both dates set
        // to "0", so each article arrives with no movements while its other fields match the
        // source.
        for (double* d : {&r.initialQuantity, &r.loadedQuantity, &r.loadedValue, &r.unloadedQuantity, &r.unloadedValue,
                          &r.stockQuantity, &r.committedQuantity, &r.orderedQuantity, &r.availableQuantity,
                          &r.customerReturnQuantity, &r.customerReturnValue, &r.supplierReturnQuantity,
                          &r.supplierReturnValue, &r.minimumStock, &r.lastPurchasePrice, &r.initialValue})
            *d = 0;
        r.lastLoadDate = r.lastSaleDate = QStringLiteral("0");
        if (!addedOrKept(targetArticles.put(code, r, vmx::Add))) return CopyResult::Failed;
    }
    return op.commit() == vmx::Ok ? CopyResult::Done : CopyResult::Failed;
}

}  // namespace

CopyResult CopyAccountsAndArticles(const CopyChoice& c) {
    const ArchivePaths target{G.DataPath, c.targetCode, c.targetYear};
    // An empty code, or the code of the company in use, yields NoArchives before any archive is
    // opened.
    if (c.targetCode.isEmpty() || c.targetCode == G.CompanyCode) return CopyResult::NoArchives;
    {
        // The target's "ct" archive is only a marker: if it cannot be opened the target is taken
        // to have no archives; its scope ends before the copies begin.
        Table<YearControlRecord> marker("ct", target);
        if (marker.open() != vmx::Ok) return CopyResult::NoArchives;
    }
    CopyResult result = CopyResult::Done;
    if (c.chart) {
        result = copyChart(c, target);
        if (result == CopyResult::NewAccountsThere) return result;
    }
    // Articles are copied even after a failed chart copy; the result keeps the chart's Failed,
    // otherwise it takes the articles' result, e.g. chart Done with articles Failed gives Failed.
    if (c.articles) {
        const CopyResult articles = copyArticles(target);
        if (result == CopyResult::Done) result = articles;
    }
    return result;
}

}  // namespace maintenance
