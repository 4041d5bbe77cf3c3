#pragma once
// Articles, parties and stock movements stored in the test's company and
// year, and read back: through the tables, as the lookups and the movement
// windows use them, or put in place directly, for the tests of the stock
// postings, the rebuild and the reports.

#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Records.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/ArticleRecord.h"
#include "shared/records/DocumentRecord.h"
#include "shared/records/StockMovementRecord.h"
#include "tests/support/AllRecords.h"
#include "tests/support/Support.h"

#include <QString>
#include <array>
#include <map>
#include <vector>

namespace stockkit {

struct ArticleFields {
    QString code;
    QString description;
    QString barcode = QString();
    QString supplierCode = QString();
    std::vector<std::pair<int, double>> prices = {};  // price list, price
    QString category = QString();
};

inline ArticleRecord MakeArticle(const ArticleFields& a) {
    ArticleRecord r;
    r.articleCode = a.code;
    r.description = a.description;
    r.barcode = a.barcode;
    r.supplierArticleCode = a.supplierCode;
    r.category = a.category;
    for (const auto& [list, price] : a.prices) r.priceList[std::size_t(list)] = price;
    return r;
}

inline void StoreArticles(const std::vector<ArticleFields>& articles) {
    Table<ArticleRecord> ma("ma");
    if (ma.open() != vmx::Ok) return;
    for (const ArticleFields& a : articles) ma.put(a.code, MakeArticle(a), vmx::Add);
    ma.flush();
}

// The articles of the lookup tests, in description order: two share a
// description, one code and one description carry "&".
inline const std::vector<ArticleFields>& LookupArticles() {
    static const std::vector<ArticleFields> articles = {
        {"B200", "Bulloni 8 mm"},
        {"C&D1", "Chiodi & viti"},
        {"A100", "Dadi"},
        {"A101", "Dadi"},
        {"R7", "Rondelle"},
        {"V9", "Viti a legno"},
    };
    return articles;
}

struct Party {
    QString code;
    QString name;
    QString kind;
    QString province = QString();
    int priceList = 0;
    std::array<qint16, 3> discounts = {0, 0, 0};
    qint16 autoDiscount = 0;
};

inline AccountRecord MakeParty(const Party& p) {
    AccountRecord r;
    r.accountName = p.name;
    r.accountKind = p.kind;
    r.province = p.province;
    r.priceListNumber = qint16(p.priceList);
    r.discount1 = p.discounts[0];
    r.discount2 = p.discounts[1];
    r.discount3 = p.discounts[2];
    r.autoDiscountFlag = p.autoDiscount;
    return r;
}

// Stores each account under its code.
inline void StoreAccounts(const std::vector<std::pair<QString, AccountRecord>>& accounts) {
    Table<AccountRecord> pc("pc");
    if (pc.open() != vmx::Ok) return;
    for (const auto& [code, r] : accounts) pc.put(code, r, vmx::Add);
    pc.flush();
}

inline void StoreParties(const std::vector<Party>& parties) {
    std::vector<std::pair<QString, AccountRecord>> accounts;
    for (const Party& p : parties) accounts.push_back({p.code, MakeParty(p)});
    StoreAccounts(accounts);
}

inline ArticleRecord ReadArticle(const QString& code) {
    Table<ArticleRecord> ma("ma");
    ArticleRecord r;
    if (ma.open() == vmx::Ok) ma.find(code, r);
    return r;
}

// Every stored movement with its key, in key order.
inline std::vector<std::pair<QString, StockMovementRecord>> Movements() {
    std::vector<std::pair<QString, StockMovementRecord>> out;
    Table<StockMovementRecord> mm("mm");
    if (mm.open() != vmx::Ok) return out;
    StockMovementRecord r;
    QString key;
    for (qint16 st = mm.first(r, &key); st == vmx::Ok; st = mm.next(r, &key)) out.push_back({key, r});
    return out;
}

inline void StoreMovement(const QString& key, const StockMovementRecord& m) {
    Table<StockMovementRecord> mm("mm");
    if (mm.open() != vmx::Ok) return;
    mm.put(key, m, vmx::Add);
    mm.flush();
}

// ---- put in place directly, read back whole ----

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

}  // namespace stockkit
