#pragma once
// Where label texts come from besides the typed lines: the customers or
// suppliers of the chart of accounts (their list, their address labels, the
// fill of the typed lines from one of them by name) and the warehouse
// articles (the grid of articles with a number of labels each, and their
// labels with their own barcodes).  Reads only: nothing here writes an
// archive.  The chart is read through the handle that stays open while the
// program runs; the articles archive is opened and closed per use.

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

struct AccountRecord;
struct ArticleRecord;

namespace labels {

// The most labels one print prepares.
constexpr int kMaxPreparedLabels = 20000;
QString TooManyLabelsText();

// Labels ready for the sheets: one text per label (lines joined by a
// carriage return) and, for articles, the twelve characters of its barcode
// or "" for none.  `stoppedAtLimit` when more were asked for than
// kMaxPreparedLabels.
struct PreparedLabels {
    std::vector<QString> texts;
    std::vector<QString> barcodes;
    bool stoppedAtLimit = false;
};

// ---- customers and suppliers ----

// One line of the party list: the name and the address each padded to 31
// characters, the city, 50 blanks and the account code; the code is kept
// apart too, and the labels read the account again by it.
struct PartyItem {
    QString text;
    QString code;
};
QString PartyItemText(const AccountRecord& account, const QString& code);
// The accounts of `kind` ("c" customers, "f" suppliers) in name order.
std::vector<PartyItem> LoadPartyList(const QString& kind);

// A party's label: name, second name line only when there is one, address,
// then postal code, city and province with a blank between them.
QString PartyLabelText(const AccountRecord& account);
// `perParty` labels for each account code, in order; a code no longer in the
// chart gives none.
PreparedLabels PreparePartyLabels(const QStringList& codes, qint64 perParty);

// The typed lines from the account named exactly `name`: name, second line,
// address, and postal code with city; false when no account has that name.
bool AddressLinesOfName(const QString& name, std::array<QString, 4>& lines);

// ---- articles ----

struct ArticleRow {
    QString count;  // labels for the article, as typed
    QString code;
    QString description;
};
enum class ArticleOrder { ByCode, ByDescription };
// A filter passes when empty or equal to the article's field, both in upper
// case; nothing is trimmed.
struct ArticleFilters {
    QString category;
    QString freeField1;
    QString freeField2;
};
bool PassesFilters(const ArticleFilters& filters, const QString& category, const QString& free1, const QString& free2);
// The articles that pass the filters, in the order asked, each with
// `initialCount` (its outer blanks removed) as its number of labels.  The
// walk ends at the first read that answers other than found.
std::vector<ArticleRow> LoadArticleRows(ArticleOrder order, const ArticleFilters& filters, const QString& initialCount);

// What an article label carries: the code line (box "Codice"), the
// description line (box "Descrizione"), the alternative description, the
// price of a price list as its last line, and its own barcode.
struct ArticleLabelOptions {
    bool code = true;
    bool description = true;
    bool alternativeDescription = false;
    bool price = false;
    int priceList = 1;
    bool barcode = false;
};
QString ArticleLabelText(const ArticleRecord& article, const ArticleLabelOptions& options);
// The barcode an article's labels carry: the first twelve characters of its
// barcode when they have no blank at either end; "" otherwise.
QString ArticleLabelBarcode(const QString& barcode);
// The number of labels of a grid row: the number at the start of its text,
// 0 for an empty or non-numeric text.
qint64 RowLabelCount(const QString& count);
// The labels of the grid rows in order; a row whose article is gone gives none.
PreparedLabels PrepareArticleLabels(const std::vector<ArticleRow>& rows, const ArticleLabelOptions& options);

}  // namespace labels
