#pragma once
// Articles for the tests of the sales promotion: code, description,
// category, free fields and the discount they hold, stored in the test's
// company year; and the promotion's stored record read back.

#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/ArticleRecord.h"
#include "shared/records/SalesOfferRecord.h"
#include "shared/Catalogue.h"

#include <QString>
#include <map>
#include <vector>

namespace promotionkit {

struct Article {
    QString code;
    QString description;
    QString category = QString();
    QString freeField1 = QString();
    QString freeField2 = QString();
    double discount = 0;
};

inline void StoreArticles(const std::vector<Article>& articles) {
    Table<ArticleRecord> ma("ma");
    if (ma.open() != vmx::Ok) return;
    for (const Article& a : articles) {
        ArticleRecord r;
        r.articleCode = a.code;
        r.description = a.description;
        r.category = a.category;
        r.freeField1 = a.freeField1;
        r.freeField2 = a.freeField2;
        r.promotionDiscount = a.discount;
        r.initialQuantity = 4;
        r.stockQuantity = 4;
        r.availableQuantity = 4;
        ma.put(a.code, r, vmx::Add);
    }
    ma.flush();
}

// Every article's promotion discount, by code.
inline std::map<QString, double> Discounts() {
    std::map<QString, double> out;
    Table<ArticleRecord> ma("ma");
    if (ma.open() != vmx::Ok) return out;
    ArticleRecord r;
    QString key;
    for (qint16 st = ma.first(r, &key); st == vmx::Ok; st = ma.next(r, &key)) out[key] = r.promotionDiscount;
    return out;
}

inline SalesOfferRecord StoredOffer() {
    SalesOfferRecord r;
    EnsureSalesOffersArchive();
    Table<SalesOfferRecord> fx("fx");
    if (fx.open() == vmx::Ok) fx.find(QStringLiteral("1"), r);
    return r;
}

inline void StoreOffer(const SalesOfferRecord& r) {
    EnsureSalesOffersArchive();
    Table<SalesOfferRecord> fx("fx");
    if (fx.open() == vmx::Ok) fx.put(QStringLiteral("1"), r, vmx::Store);
    fx.flush();
}

}  // namespace promotionkit
