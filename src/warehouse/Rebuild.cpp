#include "warehouse/Rebuild.h"

#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/CounterRecord.h"
#include "shared/records/StockMovementRecord.h"
#include "warehouse/StockPosting.h"
#include "warehouse/StockRule.h"

#include <QHash>
#include <vector>

namespace warehouse {

namespace {

constexpr int kPassOnePosition = 1228;
constexpr int kMovementsReadPosition = 1929;
constexpr int kDocumentsReadPosition = 1930;

// An article's key as its archive finds it: cut to the key's width, trailing
// blanks dropped.
QString ArticleKey(const QString& code) {
    QString t;
    int chars = 0;
    for (int i = 0; i < code.size() && chars < ArticleRecord::keyLength; ++i, ++chars) {
        t += code.at(i);
        if (code.at(i).isHighSurrogate() && i + 1 < code.size() && code.at(i + 1).isLowSurrogate()) t += code.at(++i);
    }
    while (!t.isEmpty() && t.endsWith(QLatin1Char(' '))) t.chop(1);
    return t;
}

struct Warehouse {
    std::vector<QString> keys;
    std::vector<ArticleRecord> articles;
    QHash<QString, int> byKey;

    ArticleRecord* find(const QString& code) {
        const auto it = byKey.constFind(ArticleKey(code));
        return it == byKey.constEnd() ? nullptr : &articles[std::size_t(*it)];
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
    if ((out.status = ma.open(26)) != vmx::Ok) return out;
    if ((out.status = mm.open(28)) != vmx::Ok) return out;
    if ((out.status = xx.open(37)) != vmx::Ok) return out;
    vmx::Operation op;
    Warehouse w;

    // Pass 1: every article, its progressives cleared.
    {
        ArticleRecord a;
        QString key;
        qint16 st = ma.first(a, &key);
        while (st == vmx::Ok) {
            ClearStockProgressives(a);
            w.byKey.insert(key, int(w.articles.size()));
            w.keys.push_back(key);
            w.articles.push_back(std::move(a));
            a = ArticleRecord{};
            st = ma.next(a, &key);
        }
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
        for (;;) {
            count += 1;
            if (progress) progress(count, false);
            if (st != vmx::Ok) break;
            if (ArticleRecord* a = w.find(m.articleCode)) ReplayStockMovement(m, *a);
            else out.missing << m.articleCode;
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
            if (IsOpenOrderConfirmation(d)) {
                for (int r = 1; r <= 100; ++r) {
                    if (!RowNamesArticle(d, r)) continue;
                    if (ArticleRecord* a = w.find(d.rowCode[std::size_t(r)]))
                        a->committedQuantity += d.rowQuantity[std::size_t(r)];
                    else out.missing << d.rowCode[std::size_t(r)];
                }
            }
            if (IsOpenSupplierOrder(d)) {
                for (int r = 1; r <= 100; ++r) {
                    if (!RowNamesArticle(d, r)) continue;
                    if (ArticleRecord* a = w.find(d.rowCode[std::size_t(r)]))
                        a->orderedQuantity += d.rowQuantity[std::size_t(r)];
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

    // Each article written once.
    for (std::size_t i = 0; i < w.articles.size(); ++i) {
        ArticleRecord& a = w.articles[i];
        RecomputeStockQuantities(a);
        ArticleRecord written;
        CopyArticleRecord(a, written);
        const qint16 st = ma.report(ma.put(w.keys[i], written, vmx::Replace), OpWrite, kPassOnePosition);
        if (st != vmx::Ok) {
            out.status = st;
            out.missing.clear();
            return out;
        }
    }
    out.status = ReportStatus(op.commit(), OpWrite, kArticlesArchive, kPassOnePosition);
    if (out.status == vmx::Ok) out.articlesWritten = int(w.articles.size());
    else out.missing.clear();
    return out;
}

}  // namespace warehouse
