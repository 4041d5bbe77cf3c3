/*
 * Provides the article list's price masks, reads and writes the `dati2.dat` settings, and builds
 * the list's rows. ArticleListRows walks `ma` along the code or description index with first and
 * next, turning each article into eight cells keyed by its code. SortArticleRows then reorders
 * those rows in memory by one column. PriceMask is shared with the article card, where an empty
 * mask means prices are not shown.
 */
#include "warehouse/ArticleList.h"

#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/FieldSet.h"
#include "shared/records/ArticleRecord.h"

#include <QList>
#include <algorithm>

namespace warehouse {

// Decimals from 0 to 2 all give two places; for example 3 with "#,##0" gives "#,##0.000", and 6
// gives an empty mask, which callers take as "show no price".
QString PriceMask(int priceDecimals, const QString& integerPart) {
    if (priceDecimals > 5) return QString();
    return integerPart + QLatin1Char('.') + QString(std::max(2, priceDecimals), QLatin1Char('0'));
}

QString EntryPriceMask(int priceDecimals) {
    // The min keeps an out-of-range value from emptying the mask, so 8 decimals in an entry window
    // still give five places, where PriceMask alone would give none.
    return PriceMask(std::min(priceDecimals, 5), QStringLiteral("###,###,##0"));
}

ArticleListSettings ParseArticleListSettings(const QByteArray& text) {
    ArticleListSettings s;
    const QList<QByteArray> lines = text.split('\n');
    // A line past the end of the file reads as empty, and carriage returns are removed, so a file
    // ended by CRLF, by LF or cut short all parse the same way.
    auto line = [&](int i) { return i < lines.size() ? QString::fromUtf8(lines[i]).remove(QLatin1Char('\r')) : QString(); };
    if (line(0) == QLatin1String("1")) s.byCode = true;
    bool ok = false;
    // Only the second line is trimmed, so " 12 " gives list 12, while "0", "51" or "x" leave list
    // 1.
    const int n = line(1).trimmed().toInt(&ok);
    if (ok && n >= 1 && n <= 50) s.priceList = n;
    return s;
}

QByteArray ArticleListSettingsText(bool byCode, const QString& priceListText) {
    // The list number is written as given, unchecked; ParseArticleListSettings is what rejects a
    // bad value on the next read.
    return QByteArray(byCode ? "1" : "2") + "\r\n" + priceListText.toUtf8() + "\r\n";
}

QString ArticleListSettingsPath() { return G.DataPath + QStringLiteral("dati2.dat"); }

std::vector<lists::ListRow> ArticleListRows(bool byCode, int priceList, int priceDecimals, qint16* status) {
    std::vector<lists::ListRow> rows;
    // The clamp keeps the index into `priceList` within entries 1 to 50 whatever the caller
    // passes.
    priceList = std::clamp(priceList, 1, 50);
    Table<ArticleRecord> ma("ma");
    qint16 st = ma.open(26);
    if (st == vmx::Ok) {
        // Only these fields are read for each article; the other fields of `a` are left unread.
        const vmx::FieldSet<ArticleRecord> shown(&ArticleRecord::articleCode, &ArticleRecord::description,
                                                 &ArticleRecord::stockQuantity, &ArticleRecord::availableQuantity,
                                                 &ArticleRecord::priceList, &ArticleRecord::category,
                                                 &ArticleRecord::freeField1, &ArticleRecord::freeField2);
        const QString quantity = QStringLiteral("#,##0.00");
        const QString price = PriceMask(priceDecimals, QStringLiteral("#,##0"));
        const int keyField = byCode ? 1 : 4;
        ArticleRecord a;
        // The walk's index is chosen by `keyField`, so the rows come in code or description order;
        // a status other than Ok ends the loop.
        for (st = ma.first(a, shown, nullptr, keyField); st == vmx::Ok; st = ma.next(a, shown, nullptr, keyField)) {
            lists::ListRow r;
            r.cells = QStringList{a.articleCode,
                                  a.description,
                                  FormatNumber(a.stockQuantity, quantity),
                                  FormatNumber(a.availableQuantity, quantity),
                                  price.isEmpty() ? QString() : FormatNumber(a.priceList[std::size_t(priceList)], price),
                                  a.category,
                                  a.freeField1,
                                  a.freeField2};
            r.key = a.articleCode;
            rows.push_back(std::move(r));
        }
        // NotFound after the walk means the end was reached and counts as success; any other
        // status is reported once before being returned.
        if (st == vmx::NotFound) st = vmx::Ok;
        else ma.report(st, OpRead, 26);
    }
    if (status) *status = st;
    return rows;
}

void SortArticleRows(std::vector<lists::ListRow>& rows, int column) {
    // The comparison ignores case, and `value` gives an empty text for a row with fewer cells, so
    // such rows sort first; stable_sort keeps equal texts in their reading order.
    std::stable_sort(rows.begin(), rows.end(), [column](const lists::ListRow& a, const lists::ListRow& b) {
        return QString::compare(a.cells.value(column), b.cells.value(column), Qt::CaseInsensitive) < 0;
    });
}

}  // namespace warehouse
