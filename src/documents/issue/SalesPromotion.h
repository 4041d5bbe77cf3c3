#pragma once
// The company's sales promotion as the promotion window sets it: the articles
// listed for it (all, or those of a category and free-field values), the
// promotion registered, and the registered one read back.
//
// Registering replaces the whole previous promotion in one operation: every
// article's promotion discount becomes 0 except those of the rows given,
// which take the rows' discounts, written through the warehouse's article
// rewrite under the lock of the whole article archive, and the single record of `fx`
// gets the period and the rule.  A failure takes everything back, so the
// articles never hold half of an old and half of a new promotion.
// The rule by which a document row takes the promotion belongs to the
// document workspace, which reads what is stored here.

#include "shared/records/ArticleRecord.h"
#include "shared/records/SalesOfferRecord.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace documents {

// The highest promotion discount: a row's discount never reaches 100 percent.
inline constexpr int kMaxPromotionDiscount = 99;

// The three filters; an empty filter passes every article.  A filter passes
// when its text equals the article's field, both upper-cased (whole value).
struct PromotionFilters {
    QString category;
    QString freeField1;
    QString freeField2;
};
bool PassesPromotionFilters(const ArticleRecord& article, const PromotionFilters& filters);

// One row of the promotion grid: the discount as text (a whole number of
// percent, or empty for none), the article's code and description.
struct PromotionRow {
    QString discount;
    QString code;
    QString description;
};

enum class PromotionOrder { ByCode, ByDescription };

// Every article passing the filters, in the order asked.  With
// `withDiscounts` a row's discount shows the article's stored promotion
// discount (empty when 0).  Answers the status of a failure to open or walk
// the articles (reported); `rows` holds what was listed.
qint16 ListPromotionArticles(PromotionOrder order, const PromotionFilters& filters, bool withDiscounts,
                             std::vector<PromotionRow>& rows);

// The value a row's discount text stores: its leading digits; empty or no
// digits gives 0.
int PromotionDiscountValue(const QString& text);

// Whether `text` may stand in a discount cell: digits only, at most 99.
bool IsPromotionDiscountText(const QString& text);

// The discounts `rows` give, each under the key by which a find reads the
// row's article: its code as it is, blanks at its start included (" C3" and
// "C3" are two articles), only cut to the key's length and without blanks at
// its end, as the archive keeps its keys.  Held only for the rows whose
// discount is not 0: the registration gives 0 to every article it does
// not find here, so an empty cell needs no entry, and what is held grows with
// the discounts the operator typed, not with the rows of the grid.  A later
// row of one code wins, as it would when the rows were written one after the
// other (a later empty cell takes an earlier discount away).  The keys are
// held in UTF-8, as the archive stores them, so that the registration looks
// every article up by its stored key without a copy of it.
class PromotionDiscountTable {
public:
    // The discount of the article a find of `code` reads, or `otherwise`.
    double value(const QString& code, double otherwise = 0) const;
    bool contains(const QString& code) const;
    qsizetype size() const { return qsizetype(byKey_.size()); }
    // The discount of an article by its primary key as stored, in UTF-8,
    // or 0.
    double storedKeyValue(QByteArrayView key) const;

private:
    friend PromotionDiscountTable PromotionDiscounts(const std::vector<PromotionRow>& rows);
    explicit PromotionDiscountTable(int keyLength) : keyLength_(keyLength) {}
    // The UTF-8 of the key a find of `code` seeks, into `out`.
    void keyInto(QStringView code, std::string& out) const;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    int keyLength_;
    std::unordered_map<std::string, double, Hash, std::equal_to<>> byKey_;
};
PromotionDiscountTable PromotionDiscounts(const std::vector<PromotionRow>& rows);

// What the window registers beside the rows: the period as typed
// ("dd/mm/yyyy", already checked), the rule 1 to 3 and the "Sconto:" value.
struct PromotionSettings {
    QString start;
    QString end;
    qint16 combineMode = 1;
    qint16 proposedDiscount = 0;
};

// Registers the promotion as the header says, in one operation.  Rows whose
// article no longer exists are skipped.  Answers 0, or the status of the
// failure (reported at its position), with nothing of it written.  On
// success the shared copy of the sales offer record is read again.
qint16 RegisterSalesPromotion(const std::vector<PromotionRow>& rows, const PromotionSettings& settings);

}  // namespace documents
