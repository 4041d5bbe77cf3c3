#pragma once
// How the articles are found from an article field: the two quick lookup
// lists (by description, by code) as row sources of the program's lookup
// machinery, and the read of one article by a code typed or chosen.

#include "accounts/LookupRows.h"
#include "shared/records/ArticleRecord.h"

#include <QString>

namespace warehouse {

// The keys of the article archive a field searches.
inline constexpr int kArticleCodeKey = 0;
inline constexpr int kSupplierCodeIndex = 2;
inline constexpr int kBarcodeIndex = 3;
inline constexpr int kDescriptionIndex = 4;

// By description: the description as its index holds it, padded to 31
// characters, then the code; the code is cut from characters 32 to 44.
accounts::LookupRowSource<ArticleRecord> ArticleRowsByDescription();
// By code: the code padded to 14 characters, then the description; the code
// is the first 13 characters.
accounts::LookupRowSource<ArticleRecord> ArticleRowsByCode();

// Reads, opening and closing `ma`, the article whose key `keyField` (the
// code, the barcode or the supplier's code) is exactly `code`.  A failed open
// is reported; a code that is no article's answers 1, not reported.
qint16 FindArticle(int keyField, const QString& code, ArticleRecord& out);

}  // namespace warehouse
