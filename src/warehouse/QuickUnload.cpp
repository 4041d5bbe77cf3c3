// The quick unload.
#include "warehouse/QuickUnload.h"

#include "warehouse/ArticleLookup.h"
#include "warehouse/StockPosting.h"
#include "warehouse/WarehouseArchives.h"

#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"

namespace warehouse {

namespace {

// The article read and write positions passed to every posting here; REGMOVM passes the same pair
// for its movements.
constexpr PostingPositions kUnloadPositions{.articleRead = 1170, .articleWrite = 1171};
// The description takes 31 columns and the price 11, so the price's right edge falls on column 42
// (31 + 11).
constexpr int kDescriptionColumns = 31;
constexpr int kPriceColumns = 11;

}  // namespace

// A list number outside kFirstPriceList … kLastPriceList (for example 0 or 51) gives no line and
// is never used as an index. The number itself indexes priceList, and the price is rounded to two
// decimals, so the stored line, the shown text, the total and the posted value all use the same
// figure.
std::optional<QuickUnloadLine> QuickUnloadLineFor(const ArticleRecord& article, int priceList) {
    if (priceList < kFirstPriceList || priceList > kLastPriceList) return std::nullopt;
    return QuickUnloadLine{article.articleCode, article.description,
                           RoundHalfAwayFromZero(article.priceList[std::size_t(priceList)], 2)};
}

QString QuickUnloadLineText(const QuickUnloadLine& line) {
    // A longer description keeps one blank before the price.
    const QString description = line.description.left(kDescriptionColumns - 1).leftJustified(kDescriptionColumns);
    // The 31-column description is followed by the price, right-justified in 11 columns, so 12.5
    // shows as "12.50" preceded by six blanks.
    return description + FormatNumber(line.price, QStringLiteral("#####0.00")).rightJustified(kPriceColumns) +
           QString(5, QLatin1Char(' ')) + line.code;
}

// The sum of the stored, already rounded prices; an empty list gives 0.
QString QuickUnloadTotalText(const std::vector<QuickUnloadLine>& lines) {
    double total = 0;
    for (const QuickUnloadLine& l : lines) total += l.price;
    return FormatNumber(total, QStringLiteral("#,###,##0.00"));
}

qint16 RegisterQuickUnload(const std::vector<QuickUnloadLine>& lines, const QString& dateKey) {
    // The archives are on the connection before the operation begins: one
    // that has begun reaches no database it did not find there.
    Table<ArticleRecord> ma("ma");
    Table<StockMovementRecord> mm("mm");
    // A table that fails to open returns its status before the operation exists, so nothing is
    // posted.
    if (const qint16 st = ma.open(kArticlesOpenPosition)) return st;
    if (const qint16 st = mm.open(kMovementsOpenPosition)) return st;
    // From here, each early return leaves op uncommitted; only the commit at the end completes the
    // postings.
    vmx::Operation op;
    for (const QuickUnloadLine& l : lines) {
        ArticleRecord article;
        const qint16 found = ma.find(l.code, article);
        // An article deleted after its line was listed is skipped, and the remaining lines are
        // still posted.
        if (found == vmx::NotFound) continue;  // deleted meanwhile: nothing to unload
        if (found != vmx::Ok) return found;
        StockMovementRecord m;
        // Each line is one unload of a single piece at its listed price, with document "0" and the
        // article's category.
        m.movementType = QStringLiteral("sc");
        m.movementDate = dateKey;
        m.documentNumber = QStringLiteral("0");
        m.articleCode = l.code;
        m.quantity = 1;
        m.value = l.price;
        m.articleCategory = article.category;
        QString key;
        // The first posting that fails returns its status before the commit.
        if (const qint16 st = PostStockMovement(G.pr.handle, m, kUnloadPositions, key); st != vmx::Ok) return st;
    }
    // The call's result is the commit status.
    return op.commit();
}

}  // namespace warehouse
