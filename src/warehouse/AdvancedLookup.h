#pragma once
// The advanced article lookup's logic: the wildcard match of a typed text
// against an article's fields, the search over every article in code order,
// and the two settings files `ricm.dat` (the searched fields) and
// `ricm2.dat` (the columns shown and the three price lists), shared by every
// workstation on the data directory.

#include "shared/ListModel.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <vector>

namespace warehouse {

// A wildcard pattern: "*" any run of characters (none included), "?" any
// one character, "#" any one digit, "[…]" any one of the characters listed
// (two joined by "-" give a range), "[!…]" any one not listed; every other
// character stands for itself.  The match is of the whole text, character
// by character, as written (the caller puts both in capitals).  A pattern
// that is not valid (an unclosed "[", a range running backwards) matches
// nothing.
class WildcardPattern {
public:
    explicit WildcardPattern(QStringView pattern);
    bool valid() const { return valid_; }
    bool matches(QStringView text) const;

private:
    struct Token {
        enum Kind { Literal, AnyRun, AnyOne, Digit, Set } kind = Literal;
        QChar ch;
        bool negated = false;
        std::vector<std::pair<QChar, QChar>> ranges;  // of a set
        bool accepts(QChar c) const;
    };
    std::vector<Token> tokens_;
    bool valid_ = true;
};

// True when `text` matches `pattern` as WildcardPattern says.
bool MatchesWildcard(QStringView text, QStringView pattern);

// The pattern of a typed search text: "*", the text in capitals without its
// outer blanks, "*".
QString SearchPatternOf(const QString& typed);

// The six searchable fields, in the order of their boxes: code,
// description, additional description, category, free field 1, free field 2.
inline constexpr int kSearchFields = 6;
// The thirteen column boxes (columns 2 to 14 of the list).
inline constexpr int kColumnBoxes = 13;

struct AdvancedLookupSettings {
    std::array<bool, kSearchFields> fields{true, true, true, true, true, true};
    std::array<bool, kColumnBoxes> columns{true, false, false, false, false, false, true,
                                           false, false, true, true, true, true};
    std::array<int, 3> priceLists{1, 2, 3};
};

// Reads `ricm.dat` over `s`: when its first line is not empty, the field
// boxes take its characters 1 to 5 and its last character, "1" ticking and
// anything else (or nothing) unticking.
void ReadFieldSettings(const QByteArray& text, AdvancedLookupSettings& s);
// Reads `ricm2.dat` over `s`: a first line that is not empty gives the
// thirteen column boxes as above; lines 2 to 4 the three price lists, each
// kept when its line is no whole number from 1 to 50.
void ReadColumnSettings(const QByteArray& text, AdvancedLookupSettings& s);
// The files' texts, each line ended by carriage return and line feed.
QByteArray FieldSettingsText(const AdvancedLookupSettings& s);
QByteArray ColumnSettingsText(const AdvancedLookupSettings& s);
QString FieldSettingsPath();
QString ColumnSettingsPath();

// The fifteen columns of the result list: headings (8 to 10 named by the
// chosen lists) and which are text columns (left aligned).
QStringList AdvancedLookupHeadings(const std::array<int, 3>& priceLists);
inline QString PriceListHeading(int list) { return QStringLiteral("Listino ") + QString::number(list); }

// Every article, in code order, one of whose ticked fields matches the
// pattern of `typed`: one row of fifteen cells (code, description,
// additional description, an empty column, category, free fields, the
// prices of the three lists by `priceDecimals` — empty above 5 — stock,
// ordered, committed, available), its key the code.  No field ticked, no
// row.  The walk ends at the first status other than 0 (`status`, 0 when it
// reached the end); a failed open is reported.
std::vector<lists::ListRow> SearchArticles(const QString& typed, const std::array<bool, kSearchFields>& fields,
                                           const std::array<int, 3>& priceLists, int priceDecimals,
                                           qint16* status = nullptr);

}  // namespace warehouse
