// The advanced article lookup's logic.
#include "warehouse/AdvancedLookup.h"

#include "warehouse/ArticleList.h"

#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/FieldSet.h"
#include "shared/records/ArticleRecord.h"

#include <QList>

namespace warehouse {

// ---- the wildcard pattern ----

bool WildcardPattern::Token::accepts(QChar c) const {
    // Set ranges are inclusive at both ends, and negated flips the answer: "[!a-c]" with 'b' finds
    // it in a range, true != true, so false. AnyRun answers false here because matches handles
    // stars itself.
    switch (kind) {
    case Literal:
        return c == ch;
    case AnyOne:
        return true;
    case Digit:
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    case Set: {
        bool in = false;
        for (const auto& [from, to] : ranges) in = in || (c >= from && c <= to);
        return in != negated;
    }
    case AnyRun:
        break;
    }
    return false;
}

// Parsing an unclosed "[" or a range written backwards, as in "[z-a]", empties the tokens and
// marks the pattern invalid, so it then matches no text at all.
WildcardPattern::WildcardPattern(QStringView pattern) {
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        Token t;
        if (c == QLatin1Char('*')) {
            // A run of stars is one star.
            if (!tokens_.empty() && tokens_.back().kind == Token::AnyRun) continue;
            t.kind = Token::AnyRun;
        } else if (c == QLatin1Char('?')) {
            t.kind = Token::AnyOne;
        } else if (c == QLatin1Char('#')) {
            t.kind = Token::Digit;
        } else if (c == QLatin1Char('[')) {
            // The first "]" after the "[" closes the set, so "]" can never be a member of one.
            const qsizetype close = pattern.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0) {
                valid_ = false;
                tokens_.clear();
                return;
            }
            QStringView list = pattern.mid(i + 1, close - i - 1);
            // The loop's ++i then moves past the closing "]".
            i = close;
            // "[]" stands for nothing at all.
            if (list.isEmpty()) continue;
            t.kind = Token::Set;
            // The "!" negates only in first place. "[!]" becomes a negated set with no ranges,
            // which accepts any character: false != true.
            if (list.front() == QLatin1Char('!')) {
                t.negated = true;
                list = list.mid(1);
            }
            for (qsizetype k = 0; k < list.size(); ++k) {
                const QChar from = list.at(k);
                // A range needs a character after the "-". In "[a-]", k = 0 gives 0 + 2 < 2,
                // false, so 'a' and '-' both become single members.
                if (k + 2 < list.size() && list.at(k + 1) == QLatin1Char('-')) {
                    const QChar to = list.at(k + 2);
                    if (to < from) {
                        valid_ = false;
                        tokens_.clear();
                        return;
                    }
                    t.ranges.push_back({from, to});
                    k += 2;
                } else {
                    t.ranges.push_back({from, from});
                }
            }
        } else {
            // A literal compares the exact character, case included; SearchArticles upper-cases
            // both the pattern and the text.
            t.ch = c;
        }
        tokens_.push_back(std::move(t));
    }
}

// Example, "*AB*" on "XAAB": the star takes "X", then "A" matches and "A" fails against B. The
// star then takes "XA", and "A", "B" match. The trailing star matches the empty rest, so the
// answer is true.
bool WildcardPattern::matches(QStringView text) const {
    if (!valid_) return false;
    // Greedy with one step back: a star that led nowhere takes one more
    // character and the tokens after it are tried again.
    std::size_t p = 0;
    qsizetype s = 0;
    // std::size_t(-1) means no star has been seen yet, so a mismatch before the first star fails
    // at once.
    std::size_t starToken = std::size_t(-1);
    qsizetype starText = 0;
    while (s < text.size()) {
        if (p < tokens_.size() && tokens_[p].kind == Token::AnyRun) {
            starToken = p++;
            starText = s;
        } else if (p < tokens_.size() && tokens_[p].accepts(text.at(s))) {
            ++p;
            ++s;
        } else if (starToken != std::size_t(-1)) {
            p = starToken + 1;
            s = ++starText;
        } else {
            return false;
        }
    }
    while (p < tokens_.size() && tokens_[p].kind == Token::AnyRun) ++p;
    return p == tokens_.size();
}

// The pattern is parsed anew on each call.
bool MatchesWildcard(QStringView text, QStringView pattern) { return WildcardPattern(pattern).matches(text); }

// The typed text may stand anywhere: " ab " gives "*AB*". Wildcards typed are kept. An empty entry
// gives "**", one star after parsing, which matches every text.
QString SearchPatternOf(const QString& typed) {
    return QLatin1Char('*') + typed.trimmed().toUpper() + QLatin1Char('*');
}

// ---- the settings files ----

namespace {

// Lines ending in "\r\n" and in "\n" are read alike.
QList<QByteArray> linesOf(const QByteArray& text) {
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    return lines;
}

// A position past the end of the line reads as unticked, and only '1' counts as ticked.
bool ticked(const QByteArray& line, qsizetype index) { return index < line.size() && line.at(index) == '1'; }

// One '0' or '1' per box, then "\r\n", the form linesOf and ticked read back.
QByteArray states(const auto& boxes) {
    QByteArray out;
    for (bool b : boxes) out += b ? '1' : '0';
    return out + "\r\n";
}

}  // namespace

// Only the first line is read, and an empty one leaves s as it was. Boxes 0 … 4 come from the
// first five characters and box 5 from the last: "101011" gives 1, 0, 1, 0, 1 and then 1.
void ReadFieldSettings(const QByteArray& text, AdvancedLookupSettings& s) {
    const QByteArray line = linesOf(text).value(0);
    if (line.isEmpty()) return;
    for (qsizetype i = 0; i < 5; ++i) s.fields[std::size_t(i)] = ticked(line, i);
    s.fields[5] = ticked(line, line.size() - 1);
}

// Lines two to four hold the three price list numbers. Each is taken only when it is whole and
// within 1 … 50, so "7" is taken while "2.5" or "60" leaves that slot as it was.
void ReadColumnSettings(const QByteArray& text, AdvancedLookupSettings& s) {
    const QList<QByteArray> lines = linesOf(text);
    const QByteArray first = lines.value(0);
    if (!first.isEmpty())
        for (qsizetype i = 0; i < kColumnBoxes; ++i) s.columns[std::size_t(i)] = ticked(first, i);
    for (int c = 0; c < 3; ++c) {
        const double n = Val(QString::fromLatin1(lines.value(c + 1)));
        if (n >= 1 && n <= 50 && n == double(int(n))) s.priceLists[std::size_t(c)] = int(n);
    }
}

QByteArray FieldSettingsText(const AdvancedLookupSettings& s) { return states(s.fields); }

// The box line and then the three list numbers, each on its own line, in the order
// ReadColumnSettings reads them.
QByteArray ColumnSettingsText(const AdvancedLookupSettings& s) {
    QByteArray out = states(s.columns);
    for (int n : s.priceLists) out += QByteArray::number(n) + "\r\n";
    return out;
}

// The file name is joined to G.DataPath with no separator added.
QString FieldSettingsPath() { return G.DataPath + QStringLiteral("ricm.dat"); }
QString ColumnSettingsPath() { return G.DataPath + QStringLiteral("ricm2.dat"); }

// Fifteen headings, one for each cell SearchArticles builds and in the same order. The
// "Descriz.agg. 2" cell is always left empty, and the price headings follow the chosen lists.
QStringList AdvancedLookupHeadings(const std::array<int, 3>& priceLists) {
    return {QStringLiteral("Codice"),
            QStringLiteral("Descrizione"),
            QStringLiteral("Descriz.agg."),
            QStringLiteral("Descriz.agg. 2"),
            QStringLiteral("Categoria"),
            QStringLiteral("Libero 1"),
            QStringLiteral("Libero 2"),
            PriceListHeading(priceLists[0]),
            PriceListHeading(priceLists[1]),
            PriceListHeading(priceLists[2]),
            QStringLiteral("Esistenza"),
            QStringLiteral("Ordinato"),
            QStringLiteral("Impegnato"),
            QStringLiteral("Disponibilità"),
            QString()};
}

// ---- the search ----

std::vector<lists::ListRow> SearchArticles(const QString& typed, const std::array<bool, kSearchFields>& fields,
                                           const std::array<int, 3>& priceLists, int priceDecimals, qint16* status) {
    std::vector<lists::ListRow> rows;
    qint16 st = vmx::Ok;
    // With no field ticked the archive is not opened, and the answer is no rows with status Ok.
    const bool anyField = std::find(fields.begin(), fields.end(), true) != fields.end();
    Table<ArticleRecord> ma("ma");
    if (anyField) st = ma.open(26);
    if (anyField && st == vmx::Ok) {
        const WildcardPattern pattern(SearchPatternOf(typed));
        // Index f here is the same field as fields[f] and texts[f].
        const int searched[kSearchFields] = {
            vmx::FieldNumber(&ArticleRecord::articleCode),    vmx::FieldNumber(&ArticleRecord::description),
            vmx::FieldNumber(&ArticleRecord::alternativeDescription), vmx::FieldNumber(&ArticleRecord::category),
            vmx::FieldNumber(&ArticleRecord::freeField1),     vmx::FieldNumber(&ArticleRecord::freeField2)};
        // The ten columns read for every row; the prices are not among them and are read later,
        // only for the rows listed.
        const vmx::FieldSet<ArticleRecord> compared(
            &ArticleRecord::articleCode, &ArticleRecord::description, &ArticleRecord::alternativeDescription,
            &ArticleRecord::category, &ArticleRecord::freeField1, &ArticleRecord::freeField2,
            &ArticleRecord::stockQuantity, &ArticleRecord::orderedQuantity, &ArticleRecord::committedQuantity,
            &ArticleRecord::availableQuantity);
        const int quantities[] = {vmx::FieldNumber(&ArticleRecord::stockQuantity),
                                  vmx::FieldNumber(&ArticleRecord::orderedQuantity),
                                  vmx::FieldNumber(&ArticleRecord::committedQuantity),
                                  vmx::FieldNumber(&ArticleRecord::availableQuantity)};
        const QString quantityMask = QStringLiteral("###,##0.00");
        std::vector<qint64> places;
        // The walk runs only when this call answers Ok; otherwise its status is what the caller
        // gets, with no rows.
        st = vmx::VmxBOF(ma.handle(), 0);
        if (st == vmx::Ok)
            st = ma.walkColumns(
                compared,
                [&](const vmx::ColumnRow& r) {
                    std::array<QString, kSearchFields> texts;
                    bool match = false;
                    // Once a field has matched the others are no longer tested, but all six texts
                    // are still read because the row shows them.
                    for (int f = 0; f < kSearchFields; ++f) {
                        texts[std::size_t(f)] = r.text(searched[f]);
                        if (!match && fields[std::size_t(f)])
                            match = pattern.matches(texts[std::size_t(f)].toUpper());
                    }
                    // Both paths answer true for every record.
                    if (!match) return true;
                    lists::ListRow row;
                    row.cells = QStringList{texts[0], texts[1], texts[2], QString(), texts[3], texts[4], texts[5],
                                            QString(), QString(), QString()};
                    for (int q : quantities) row.cells << FormatNumber(r.real(q), quantityMask);
                    row.cells << QString();
                    row.key = texts[0];
                    rows.push_back(std::move(row));
                    // places runs parallel to rows, so that the prices below are read from the
                    // same record.
                    places.push_back(r.place());
                    return true;
                });
        // The prices of the articles listed, read for them alone.
        const QString priceMask = PriceMask(priceDecimals, QStringLiteral("###,###,##0"));
        // When the mask is empty, the three price cells stay empty.
        if (!priceMask.isEmpty()) {
            static const vmx::FieldSet<ArticleRecord> prices(&ArticleRecord::priceList);
            ArticleRecord a;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // A price read that fails leaves only that row's price cells empty.
                if (ma.readAt(places[i], a, prices) != vmx::Ok) continue;
                for (int c = 0; c < 3; ++c)
                    rows[i].cells[7 + c] = FormatNumber(a.priceList[std::size_t(std::clamp(priceLists[std::size_t(c)], 1, 50))],
                                                        priceMask);
            }
        }
    }
    // The status of the open, of VmxBOF or of the walk; failed price reads are not reported in it.
    if (status) *status = st;
    return rows;
}

}  // namespace warehouse
