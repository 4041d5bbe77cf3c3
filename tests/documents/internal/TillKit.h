#pragma once
// A company year ready for the till: the posting kit's VAT codes (22 % in
// slot 01, 10 % in slot 02) and parties, and till articles with prices in
// list 1, stock and a category; a row made as the till makes it; and the
// archives read back.

#include "documents/internal/Till.h"
#include "shared/State.h"
#include "tests/documents/issue/PostingKit.h"
#include "tests/warehouse/StockKit.h"

namespace tillkit {

// An article of the till: 20 in stock, category "BAR", `price` in list 1.
inline ArticleRecord TillArticle(const QString& code, double price, const char* vatCode = "22",
                                 const QString& description = QString()) {
    ArticleRecord a;
    a.articleCode = code;
    a.description = description.isEmpty() ? QStringLiteral("Articolo ") + code : description;
    a.category = QStringLiteral("BAR");
    a.vatCode = QString::fromUtf8(vatCode);
    a.initialQuantity = 20;
    a.stockQuantity = 20;
    a.availableQuantity = 20;
    a.priceList[1] = price;
    stockkit::Put("ma", code, a);
    return a;
}

// The posting kit's company data and the till's articles: "CAFFE" 1,20 at
// 22 %, "PANE" 2,50 at 10 % with barcode "8001", "ZERO" without a price,
// "R&S" ("Ricambi & Servizi") 12,20 at 22 %.
inline void PutTillData() {
    postingkit::PutCompanyData();
    TillArticle(QStringLiteral("CAFFE"), 1.2);
    ArticleRecord pane = TillArticle(QStringLiteral("PANE"), 2.5, "10");
    pane.barcode = QStringLiteral("8001");
    stockkit::Put("ma", pane.articleCode, pane);
    TillArticle(QStringLiteral("ZERO"), 0);
    TillArticle(QStringLiteral("R&S"), 12.2, "22", QStringLiteral("Ricambi & Servizi"));
}

inline documents::TillRow Row(const QString& code, double quantity, double price, int discount = 0) {
    return documents::MakeTillRow(stockkit::Article(code), quantity, price, discount);
}

inline documents::TillHeader Header(qint32 number, const char* date = "15/03/2024") {
    return {number, QString::fromUtf8(date), QStringLiteral("Contanti"), QStringLiteral("Grazie")};
}

// The internal documents stored, by key.
inline std::map<QString, DocumentRecord> Documents() { return postingkit::Documents(); }

}  // namespace tillkit
