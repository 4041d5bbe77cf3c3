// How the articles are found from an article field.
#include "warehouse/ArticleLookup.h"

#include "warehouse/WarehouseArchives.h"

#include "shared/Table.h"

namespace warehouse {

namespace {

constexpr int kPositionReport = 1165;
constexpr int kDescriptionWidth = 30;  // the width of the description's index
constexpr int kCodeWidth = 13;

const vmx::FieldSet<ArticleRecord>& codeAndDescription() {
    // A single static set reads only the code and the description and is shared by both lists.
    static const vmx::FieldSet<ArticleRecord> fields{&ArticleRecord::articleCode, &ArticleRecord::description};
    return fields;
}

}  // namespace

accounts::LookupRowSource<ArticleRecord> ArticleRowsByDescription() {
    return {
        .archive = "ma",
        .keyField = kDescriptionIndex,
        .read = codeAndDescription(),
        .rowText =
            [](const ArticleRecord& r) {
                // The description is cut to 30 characters and padded to 31, then the code follows.
                // For "VITE" and code "AB123", mid(31, 13) gives "AB123" back after trimming.
                return r.description.left(kDescriptionWidth).leftJustified(kDescriptionWidth + 1) + r.articleCode;
            },
        .codeOfRow = [](const QString& row) { return row.mid(kDescriptionWidth + 1, kCodeWidth).trimmed(); },
        .positionReport = kPositionReport,
        .openReport = kArticlesOpenPosition,
    };
}

accounts::LookupRowSource<ArticleRecord> ArticleRowsByCode() {
    return {
        .archive = "ma",
        .keyField = kArticleCodeKey,
        .read = codeAndDescription(),
        .rowText = [](const ArticleRecord& r) { return r.articleCode.leftJustified(kCodeWidth + 1) + r.description; },
        .codeOfRow = [](const QString& row) { return row.left(kCodeWidth).trimmed(); },
        .openReport = kArticlesOpenPosition,
    };
}

qint16 FindArticle(int keyField, const QString& code, ArticleRecord& out) {
    Table<ArticleRecord> ma("ma");
    const qint16 st = ma.open(kArticlesOpenPosition);
    // A failed open returns the open's own status without trying the find.
    if (st != vmx::Ok) return st;
    return ma.find(code, out, keyField);
}

}  // namespace warehouse
