#pragma once
// A company year with articles and stock movements put in place directly,
// and read back, for the tests of the stock postings and the rebuild.

#include "shared/Catalogue.h"
#include "shared/archive/Records.h"
#include "shared/records/ArticleRecord.h"
#include "shared/records/DocumentRecord.h"
#include "shared/records/StockMovementRecord.h"
#include "tests/support/AllRecords.h"
#include "tests/support/Support.h"

#include <QString>
#include <map>

namespace stocktest {

template <class R> void Put(const char* code, const QString& key, const R& r) {
    vmx::Handle h = 0;
    if (vmx::VmxOpen(ArchiveName(QLatin1String(code)), 0, 3, h, QString()) != vmx::Ok) qFatal("cannot open %s", code);
    if (vmx::VmxPut(h, key, r, vmx::Store) != vmx::Ok) qFatal("cannot write %s", code);
    vmx::VmxClose(h);
}

template <class R> std::map<QString, R> All(const char* code) {
    std::map<QString, R> out;
    for (auto& [k, r] : testsupport::AllRecords<R>(QLatin1String(code))) out.emplace(k, r);
    return out;
}

inline std::map<QString, ArticleRecord> Articles() { return All<ArticleRecord>("ma"); }
inline std::map<QString, StockMovementRecord> StockMovements() { return All<StockMovementRecord>("mm"); }

inline ArticleRecord Article(const QString& code) {
    const auto all = Articles();
    const auto it = all.find(code);
    if (it == all.end()) {
        ADD_FAILURE() << "no article " << code.toStdString();
        return {};
    }
    return it->second;
}

// An article with an initial quantity (stock and available the same) and a
// few descriptive fields that no stock change may touch.
inline ArticleRecord PutArticle(const QString& code, double initial = 0, double committed = 0, double ordered = 0) {
    ArticleRecord a;
    a.articleCode = code;
    a.description = QStringLiteral("Articolo ") + code;
    a.category = QStringLiteral("CAT");
    a.vatCode = QStringLiteral("22");
    a.minimumStock = 3;
    a.initialQuantity = initial;
    a.initialValue = initial * 2;
    a.committedQuantity = committed;
    a.orderedQuantity = ordered;
    a.stockQuantity = initial;
    a.availableQuantity = initial - committed + ordered;
    a.priceList[1] = 12.5;
    a.priceList[50] = 99;
    Put("ma", code, a);
    return a;
}

inline StockMovementRecord Movement(const char* type, const QString& article, double q, double v,
                                    const char* date = "20240315") {
    StockMovementRecord m;
    m.movementType = QLatin1String(type);
    m.movementDate = QLatin1String(date);
    m.articleCode = article;
    m.quantity = q;
    m.value = v;
    return m;
}

inline void PutMovement(const QString& key, const StockMovementRecord& m) { Put("mm", key, m); }

}  // namespace stocktest
