/*
 * Rebuilds each article's thirteen progressive fields in memory and writes back only the articles
 * whose values differ from those stored. RebuildStockProgressives opens the article, movement and
 * document archives, locks the whole article archive, then runs three passes over a Warehouse.
 * Pass one loads every article's key and progressives, keeping one copy as read and one cleared
 * copy to sum into. Pass two replays each stock movement onto the cleared copy through a scratch
 * record, and pass three adds open orders' row quantities to the committed and ordered slots. A
 * final loop recomputes, compares and replaces changed articles, then commits; codes not found are
 * collected for the caller to show.
 */
#include "warehouse/Rebuild.h"

#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/CounterRecord.h"
#include "shared/records/StockMovementRecord.h"
#include "warehouse/StockPosting.h"
#include "warehouse/StockRule.h"
#include "warehouse/WarehouseArchives.h"

#include <QHash>
#include <array>
#include <vector>

namespace warehouse {

namespace {

// Positions handed to report with each failure: pass one's also serves the lock failure and every
// write, the other two the reads of movements and documents.
constexpr int kPassOnePosition = 1228;
constexpr int kMovementsReadPosition = 1929;
constexpr int kDocumentsReadPosition = 1930;

// An article's key as its archive finds it: cut to the key's width, trailing
// blanks dropped.
QString ArticleKey(const QString& code) {
    // Counts characters, not code units: a surrogate pair is copied whole and counts as one toward
    // keyLength, so a pair is never split at the cut.
    QString t;
    int chars = 0;
    for (int i = 0; i < code.size() && chars < ArticleRecord::keyLength; ++i, ++chars) {
        t += code.at(i);
        if (code.at(i).isHighSurrogate() && i + 1 < code.size() && code.at(i + 1).isLowSurrogate()) t += code.at(++i);
    }
    while (!t.isEmpty() && t.endsWith(QLatin1Char(' '))) t.chop(1);
    return t;
}

// The progressive fields of an article (initial quantity to supplier
// returns' value, layout fields 10 to 22): what the rebuild reads and, the
// initial quantity aside, writes.  Every article's fields are kept in these
// few doubles, not as a whole record.
constexpr std::array<double ArticleRecord::*, 13> kProgressives{
    &ArticleRecord::initialQuantity,        &ArticleRecord::loadedQuantity,        &ArticleRecord::loadedValue,
    &ArticleRecord::unloadedQuantity,       &ArticleRecord::unloadedValue,         &ArticleRecord::stockQuantity,
    &ArticleRecord::committedQuantity,      &ArticleRecord::orderedQuantity,       &ArticleRecord::availableQuantity,
    &ArticleRecord::customerReturnQuantity, &ArticleRecord::customerReturnValue,   &ArticleRecord::supplierReturnQuantity,
    &ArticleRecord::supplierReturnValue};
using Progressives = std::array<double, kProgressives.size()>;
// Where the open orders' quantities stand among them.
constexpr std::size_t kCommittedSlot = 6, kOrderedSlot = 7;
// Guards the slot numbers used by pass three: reordering kProgressives without moving them fails
// to compile.
static_assert(kProgressives[kCommittedSlot] == &ArticleRecord::committedQuantity &&
              kProgressives[kOrderedSlot] == &ArticleRecord::orderedQuantity);

Progressives ProgressivesOf(const ArticleRecord& a) {
    Progressives p{};
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = a.*kProgressives[i];
    return p;
}
void SetProgressives(const Progressives& p, ArticleRecord& a) {
    for (std::size_t i = 0; i < p.size(); ++i) a.*kProgressives[i] = p[i];
}

struct Warehouse {
    std::vector<QString> keys;
    std::vector<Progressives> stored;   // as read
    std::vector<Progressives> rebuilt;  // as the passes make them
    QHash<QString, int> byKey;
    // Reused for every article: only its progressive fields are set before each use, so its other
    // fields keep whatever an earlier step left.
    ArticleRecord scratch;              // one article's fields while a movement is replayed

    Progressives* find(const QString& code) {
        const auto it = byKey.constFind(ArticleKey(code));
        // The pointer into rebuilt stays valid for the whole rebuild because rebuilt only grows
        // during pass one.
        return it == byKey.constEnd() ? nullptr : &rebuilt[std::size_t(*it)];
    }
};

}  // namespace

bool IsOpenOrderConfirmation(const DocumentRecord& d) {
    return !d.slotNumber[2].isEmpty() && d.slotNumber[4].isEmpty() && d.slotNumber[6].isEmpty();
}

bool IsOpenSupplierOrder(const DocumentRecord& d) { return !d.slotNumber[10].isEmpty() && d.slotNumber[11].isEmpty(); }

bool RowNamesArticle(const DocumentRecord& d, int row) {
    const QString& c = d.rowCode[std::size_t(row)];
    return row >= 1 && row <= 100 && !c.isEmpty() && c != QLatin1String("*") && c != QLatin1String("**");
}

// Returns 0 when the counter archive cannot be opened or has no "mm" entry; the window then keeps
// its own maximum.
double RebuildProgressMaximum() {
    Table<CounterRecord> pr("pr");
    CounterRecord counter;
    if (pr.open() != vmx::Ok || pr.find(QStringLiteral("mm"), counter) != vmx::Ok) return 0;
    return 2.0 * counter.counterValue;
}

RebuildOutcome RebuildStockProgressives(const std::function<void(double, bool)>& progress) {
    RebuildOutcome out;
    Table<ArticleRecord> ma("ma");
    Table<StockMovementRecord> mm("mm");
    Table<DocumentRecord> xx("xx");
    if ((out.status = ma.open(kArticlesOpenPosition)) != vmx::Ok) return out;
    if ((out.status = mm.open(kMovementsOpenPosition)) != vmx::Ok) return out;
    if ((out.status = xx.open(37)) != vmx::Ok) return out;
    // The operation spans the lock, the passes and the writes; every early return leaves without
    // reaching the commit at the end.
    vmx::Operation op;
    // Under the lock of the whole article archive: no posting of any
    // workstation changes an article until the rebuild is committed.
    if ((out.status = ma.lockArchive()) != vmx::Ok) {
        // A lock failure is placed at pass one's position, as are the writes.
        out.status = ma.report(out.status, OpRead, kPassOnePosition);
        return out;
    }
    Warehouse w;
    std::vector<int> fieldNumbers;
    // Field numbers follow kProgressives' order, so the first one is the initial quantity's; the
    // final writes erase it for that reason.
    for (double ArticleRecord::*m : kProgressives) fieldNumbers.push_back(vmx::FieldNumber(m));
    const auto progressiveFields = vmx::FieldSet<ArticleRecord>::numbered(fieldNumbers);

    // Pass 1: every article, its progressives cleared.
    {
        ArticleRecord a;
        QString key;
        // The key the archive gives is stored as is; later lookups bring codes to the same form
        // through ArticleKey.
        qint16 st = ma.first(a, progressiveFields, &key);
        while (st == vmx::Ok) {
            w.byKey.insert(key, int(w.keys.size()));
            w.keys.push_back(key);
            w.stored.push_back(ProgressivesOf(a));
            ClearStockProgressives(a);
            w.rebuilt.push_back(ProgressivesOf(a));
            st = ma.next(a, progressiveFields, &key);
        }
        // NotFound is the walk's normal end; any other status is a read failure and ends the
        // rebuild unwritten.
        if (st != vmx::NotFound) {
            out.status = ma.report(st, OpRead, kPassOnePosition);
            return out;
        }
    }

    // Pass 2: the movements by number.
    double count = 0;
    {
        const vmx::FieldSet<StockMovementRecord> wanted(&StockMovementRecord::movementType,
                                                        &StockMovementRecord::articleCode,
                                                        &StockMovementRecord::quantity, &StockMovementRecord::value);
        StockMovementRecord m;
        qint16 st = mm.first(m, wanted);
        // The count grows before the status is checked, so the failing read that ends the walk is
        // counted too: three movements give the callback 1, 2, 3 and 4.
        for (;;) {
            count += 1;
            if (progress) progress(count, false);
            if (st != vmx::Ok) break;
            // An unknown article code is listed once per movement naming it, in walk order, and
            // the movement adds nothing.
            if (Progressives* p = w.find(m.articleCode)) {
                SetProgressives(*p, w.scratch);
                ReplayStockMovement(m, w.scratch);
                *p = ProgressivesOf(w.scratch);
            } else {
                out.missing << m.articleCode;
            }
            st = mm.next(m, wanted);
        }
        if (st != vmx::NotFound) {
            out.status = mm.report(st, OpRead, kMovementsReadPosition);
            return out;
        }
    }

    // Pass 3: the open orders by key.
    {
        // The slots of the two tests, the row codes and quantities.
        const auto wanted = vmx::FieldSet<DocumentRecord>::numbered({2, 4, 6, 10, 11, 44, 46});
        DocumentRecord d;
        qint16 st = xx.first(d, wanted);
        for (;;) {
            count += 1;
            if (progress) progress(count, true);
            if (st != vmx::Ok) break;
            // The two tests are independent: a document passing both adds each of its rows to both
            // the committed and the ordered slot.
            if (IsOpenOrderConfirmation(d)) {
                for (int r = 1; r <= 100; ++r) {
                    if (!RowNamesArticle(d, r)) continue;
                    if (Progressives* p = w.find(d.rowCode[std::size_t(r)]))
                        (*p)[kCommittedSlot] += d.rowQuantity[std::size_t(r)];
                    else out.missing << d.rowCode[std::size_t(r)];
                }
            }
            if (IsOpenSupplierOrder(d)) {
                for (int r = 1; r <= 100; ++r) {
                    if (!RowNamesArticle(d, r)) continue;
                    if (Progressives* p = w.find(d.rowCode[std::size_t(r)]))
                        (*p)[kOrderedSlot] += d.rowQuantity[std::size_t(r)];
                    else out.missing << d.rowCode[std::size_t(r)];
                }
            }
            st = xx.next(d, wanted);
        }
        if (st != vmx::NotFound) {
            out.status = xx.report(st, OpRead, kDocumentsReadPosition);
            return out;
        }
    }

    // Each article whose progressives change is written once, those fields
    // alone (the initial quantity is only read).
    fieldNumbers.erase(fieldNumbers.begin());
    // Twelve fields: the initial quantity is read but never written.
    const auto written = vmx::FieldSet<ArticleRecord>::numbered(fieldNumbers);
    int writes = 0;
    for (std::size_t i = 0; i < w.keys.size(); ++i) {
        SetProgressives(w.rebuilt[i], w.scratch);
        RecomputeStockQuantities(w.scratch);
        // The comparison is made after RecomputeStockQuantities, on all thirteen fields, against
        // the values as read, so an article is written only when some of them differ.
        if (ProgressivesOf(w.scratch) == w.stored[i]) continue;
        // The replace uses the key read in pass one, writing only the progressive fields.
        const qint16 st = ma.report(ma.replace(w.keys[i], w.scratch, written), OpWrite, kPassOnePosition);
        ++writes;
        if (st != vmx::Ok) {
            out.status = st;
            // On a failed write the missing codes are dropped, so nothing is reported but the
            // failure.
            out.missing.clear();
            return out;
        }
    }
    // articlesWritten is set only when the commit succeeds; otherwise it stays 0 and the missing
    // list is emptied.
    out.status = ReportStatus(op.commit(), OpWrite, kArticlesArchive, kPassOnePosition);
    if (out.status == vmx::Ok) out.articlesWritten = writes;
    else out.missing.clear();
    return out;
}

}  // namespace warehouse
