#pragma once
// A few articles, parties and movements for the tests of the article lookups
// and of the movement windows, stored in the test's company and year.

#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/ArticleRecord.h"
#include "shared/records/StockMovementRecord.h"

#include <QString>
#include <vector>

namespace stockkit {

struct Article {
    QString code;
    QString description;
    QString barcode = QString();
    QString supplierCode = QString();
    std::vector<std::pair<int, double>> prices = {};  // price list, price
    QString category = QString();
};

inline ArticleRecord MakeArticle(const Article& a) {
    ArticleRecord r;
    r.articleCode = a.code;
    r.description = a.description;
    r.barcode = a.barcode;
    r.supplierArticleCode = a.supplierCode;
    r.category = a.category;
    for (const auto& [list, price] : a.prices) r.priceList[std::size_t(list)] = price;
    return r;
}

inline void StoreArticles(const std::vector<Article>& articles) {
    Table<ArticleRecord> ma("ma");
    if (ma.open() != vmx::Ok) return;
    for (const Article& a : articles) ma.put(a.code, MakeArticle(a), vmx::Add);
    ma.flush();
}

// The articles of the lookup tests, in description order: two share a
// description, one code and one description carry "&".
inline const std::vector<Article>& LookupArticles() {
    static const std::vector<Article> articles = {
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

}  // namespace stockkit
