/*
 * Holds a sparse grid of cells keyed by (row, column), each with a kind (empty, text, number or
 * formula) and a style, plus custom row heights and column widths. Edits go through enter() or the
 * setters, which check bounds and call contentChanged() first; insert, remove, sort and clear
 * rewrite the cell map directly. Formulas are read by a small recursive reader, and their results
 * are cached per cell in values_, with a busy mark that stops loops and a count of formula levels
 * that limits how deep a chain may go. Values display in an Italian notation with comma decimals,
 * and formats convert to and from the file notation by swapping "." and ",".
 */
#include "shared/spreadsheet/Sheet.h"

#include "shared/Numbers.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace sheet {

// A formula is worked out through at most 65 levels of formulas, itself
// included, when it is shown or evaluated, and through at most 64 when a
// cell's number is asked for; deeper, and in a loop of references, it has no
// value.  Working a cell out past that many levels is cut short: the value
// would be refused anyway.
constexpr int ShownLevels = 65;
constexpr int ReadLevels = 64;

// ---------------------------------------------------------------- cells

const Cell* Sheet::cell(int r, int c) const {
    const auto it = cells_.find({r, c});
    return it == cells_.end() ? nullptr : &it->second;
}

Kind Sheet::kind(int r, int c) const {
    const Cell* x = cell(r, c);
    return x ? x->kind : Kind::Empty;
}

// Creates a default cell when one is absent, so code that only reads must use cell() instead; a
// cell created here and left blank is removed again by dropIfBlank().
Cell& Sheet::at(int r, int c) { return cells_[{r, c}]; }

// Keeps the map sparse: a cell stays only while it has content or a non-default style, which
// lastRow(), lastCol() and clampToUsed() rely on to measure the used area.
void Sheet::dropIfBlank(int r, int c) {
    const auto it = cells_.find({r, c});
    if (it != cells_.end() && !it->second.hasContent() && it->second.style.isDefault()) cells_.erase(it);
}

void Sheet::setText(int r, int c, const QString& text) {
    // Positions outside 1..MaxRows and 1..MaxCols are ignored without notice; setNumber,
    // setFormula and setStyle make the same check.
    if (r < 1 || c < 1 || r > MaxRows || c > MaxCols) return;
    contentChanged();
    // An empty text clears the content instead, so setText never stores a Text cell with empty
    // text.
    if (text.isEmpty()) {
        clearContent(r, c);
        return;
    }
    Cell& x = at(r, c);
    x.kind = Kind::Text;
    x.text = text;
    // Each setter resets the fields the other kinds use, so only the field that matches kind
    // carries data.
    x.formula.clear();
    x.number = 0;
}

void Sheet::setNumber(int r, int c, double value) {
    if (r < 1 || c < 1 || r > MaxRows || c > MaxCols) return;
    contentChanged();
    Cell& x = at(r, c);
    x.kind = Kind::Number;
    x.number = value;
    x.text.clear();
    x.formula.clear();
}

void Sheet::setFormula(int r, int c, const QString& formula) {
    if (r < 1 || c < 1 || r > MaxRows || c > MaxCols) return;
    contentChanged();
    // A leading "=" and surrounding blanks are dropped, so "=  " leaves no formula and clears the
    // cell.
    QString f = formula.trimmed();
    if (f.startsWith(QLatin1Char('='))) f.remove(0, 1);
    if (f.isEmpty()) {
        clearContent(r, c);
        return;
    }
    Cell& x = at(r, c);
    x.kind = Kind::Formula;
    x.formula = f;
    x.text.clear();
    x.number = 0;
}

void Sheet::enter(int r, int c, const QString& typed) {
    // Typed input is tried in a fixed order: empty clears; "=" with more after it is a formula; a
    // leading apostrophe forces text, so "'12" stores the text 12; then ParseAmount may make a
    // number; anything else is text. A lone "=" is not a formula and ends up as text unless
    // ParseAmount accepts it.
    if (typed.isEmpty()) {
        clearContent(r, c);
        return;
    }
    if (typed.startsWith(QLatin1Char('=')) && typed.size() > 1) {
        setFormula(r, c, typed.mid(1));
        return;
    }
    if (typed.startsWith(QLatin1Char('\''))) {
        setText(r, c, typed.mid(1));
        return;
    }
    double v = 0;
    if (ParseAmount(typed, v)) {
        setNumber(r, c, v);
        return;
    }
    setText(r, c, typed);
}

// Only the content goes; a cell with a non-default style stays in the map as Empty.
void Sheet::clearContent(int r, int c) {
    const auto it = cells_.find({r, c});
    if (it == cells_.end()) return;
    contentChanged();
    it->second.kind = Kind::Empty;
    it->second.text.clear();
    it->second.formula.clear();
    it->second.number = 0;
    dropIfBlank(r, c);
}

namespace {

// Whole values below 1e15 print without decimals and others with 10 significant digits; then "."
// becomes the decimal "," and the exponent mark is upper case. Example: 1234.5 gives "1234,5", and
// 1e20 gives "1E+20".
QString generalNumber(double v) {
    if (!std::isfinite(v)) return QStringLiteral("#NUM!");
    if (v == 0) return QStringLiteral("0");
    QString s;
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        s = QString::number(qint64(v));
    else
        s = QString::number(v, 'g', 10);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    return s;
}

// Splits a format into its sections at the semicolons outside quotes.
QStringList sections(const QString& format) {
    // A backslash carries the next character into the section unchanged, so an escaped ";" or
    // quote neither splits nor toggles quoting. Example: '#,##0;-#,##0;"zero"' splits into three
    // sections.
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar ch = format.at(i);
        if (ch == QLatin1Char('"')) quoted = !quoted;
        if (ch == QLatin1Char('\\') && i + 1 < format.size()) {
            cur += ch;
            cur += format.at(++i);
            continue;
        }
        if (ch == QLatin1Char(';') && !quoted) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += ch;
    }
    out << cur;
    return out;
}

// Swaps "." and "," outside quoted texts.
QString swapSeparators(const QString& format) {
    // The two notations differ only in these two characters, so one swap converts both ways:
    // "#.##0,00" becomes "#,##0.00" and back. Quoted text and escaped characters are copied as
    // they are.
    QString out;
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        QChar ch = format.at(i);
        if (ch == QLatin1Char('"')) quoted = !quoted;
        if (ch == QLatin1Char('\\') && i + 1 < format.size()) {
            out += ch;
            out += format.at(++i);
            continue;
        }
        if (!quoted) {
            if (ch == QLatin1Char('.'))
                ch = QLatin1Char(',');
            else if (ch == QLatin1Char(','))
                ch = QLatin1Char('.');
        }
        out += ch;
    }
    return out;
}

// A blank format, "General" or "Generale" in any case, or "@" all mean the general number form.
bool isGeneral(const QString& f) {
    const QString t = f.trimmed();
    return t.isEmpty() || t.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("generale"), Qt::CaseInsensitive) == 0 || t == QLatin1String("@");
}

// One section of a format in the Italian notation, for a value whose sign the
// section already accounts for.
QString formatSection(double value, const QString& section, bool showSign) {
    if (isGeneral(section)) return (showSign || value >= 0 ? QString() : QStringLiteral("-")) + generalNumber(std::fabs(value));
    // Quoted texts and escaped characters stand as they are; the number mask
    // is what remains in the Italian notation.
    QString literalBefore, mask, literalAfter;
    bool inNumber = false, seenNumber = false;
    // The first run of the mask characters 0 # . , is the number mask. Text before it is
    // literalBefore, and everything after it, including any later mask characters, is
    // literalAfter. Example: '"Tot "#.##0,00 "net"' gives literalBefore "Tot ", mask "#.##0,00"
    // and literalAfter " net".
    for (int i = 0; i < section.size(); ++i) {
        const QChar ch = section.at(i);
        QString lit;
        if (ch == QLatin1Char('"')) {
            const int end = section.indexOf(QLatin1Char('"'), i + 1);
            lit = section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1);
            // An unclosed quote takes the rest of the section as literal text.
            i = end < 0 ? section.size() : end;
        } else if (ch == QLatin1Char('\\') && i + 1 < section.size()) {
            lit = section.at(++i);
        } else if (ch == QLatin1Char('0') || ch == QLatin1Char('#') || ch == QLatin1Char('.') ||
                   ch == QLatin1Char(',')) {
            if (!seenNumber || inNumber) {
                mask += ch;
                inNumber = seenNumber = true;
                continue;
            }
            lit = ch;
        } else if (ch == QLatin1Char('_') && i + 1 < section.size()) {
            ++i;
            lit = QStringLiteral(" ");
        } else {
            lit = ch;
        }
        if (inNumber) inNumber = false;
        (seenNumber ? literalAfter : literalBefore) += lit;
    }
    double v = value;
    // A "%" anywhere in the literals scales the value to a percentage: 0.25 with "0%" formats 25
    // and then appends "%".
    if ((literalBefore + literalAfter).contains(QLatin1Char('%'))) v *= 100;
    // A section with no mask prints only its literals, e.g. a zero section '"nil"'.
    if (mask.isEmpty()) return literalBefore + literalAfter;
    // With showSign false the section serves negatives or zero and gets the magnitude, so its own
    // literals supply any sign, as in "(#.##0)".
    QString body = FormatNumber(showSign ? v : std::fabs(v), swapSeparators(mask));
    return literalBefore + body + literalAfter;
}

}  // namespace

// Picks the section by sign: one section serves every value; with two, negatives use the second;
// with three, zero uses the third. Example: with '#.##0;(#.##0);"-"', -5 goes to "(#.##0)" as 5, 0
// prints "-", and 12 uses the first section.
QString FormatValue(double value, const QString& format) {
    if (!std::isfinite(value)) return QStringLiteral("#NUM!");
    if (isGeneral(format)) return generalNumber(value);
    const QStringList s = sections(format);
    if (s.size() == 1) return formatSection(value, s[0], true);
    if (value < 0) return formatSection(value, s[1], false);
    if (value == 0 && s.size() >= 3) return formatSection(value, s[2], false);
    return formatSection(value, s[0], true);
}

// Both general spellings are written as "General", and FormatFromFileNotation turns that back into
// the empty format.
QString FormatToFileNotation(const QString& format) {
    if (isGeneral(format)) return QStringLiteral("General");
    return swapSeparators(format);
}

QString FormatFromFileNotation(const QString& format) {
    if (format.isEmpty() || format.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) return QString();
    return swapSeparators(format);
}

QString Sheet::displayText(int r, int c) const {
    const Cell* x = cell(r, c);
    if (!x) return {};
    switch (x->kind) {
    case Kind::Empty:
        return {};
    case Kind::Text:
        return x->text;
    case Kind::Number:
        return FormatValue(x->number, x->style.numberFormat);
    case Kind::Formula: {
        // Shows #VALORE! when the formula has no value or its chain of formulas is deeper than
        // ShownLevels.
        const Value v = value(r, c, 0);
        if (!v.ok || v.levels > ShownLevels) return QStringLiteral("#VALORE!");
        return FormatValue(v.number, x->style.numberFormat);
    }
    }
    return {};
}

QString Sheet::editText(int r, int c) const {
    const Cell* x = cell(r, c);
    if (!x) return {};
    switch (x->kind) {
    case Kind::Empty:
        return {};
    case Kind::Text: {
        // A text that would read back as a number keeps the mark that says text.
        double v = 0;
        // Adds an apostrophe when enter() would otherwise read the text back as a number or a
        // formula, or would strip the text's own leading apostrophe, so editing and re-entering
        // keeps it text. Example: the text "12" edits as "'12".
        if (ParseAmount(x->text, v) || x->text.startsWith(QLatin1Char('=')) || x->text.startsWith(QLatin1Char('\'')))
            return QLatin1Char('\'') + x->text;
        return x->text;
    }
    case Kind::Number: {
        // Every digit the number has, without grouping.
        QString s = QString::number(x->number, 'g', 15);
        if (s.contains(QLatin1Char('e'))) s = QString::number(x->number, 'f', 10);
        if (s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e'))) {
            while (s.endsWith(QLatin1Char('0'))) s.chop(1);
            if (s.endsWith(QLatin1Char('.'))) s.chop(1);
        }
        s.replace(QLatin1Char('.'), QLatin1Char(','));
        return s;
    }
    case Kind::Formula:
        return QLatin1Char('=') + x->formula;
    }
    return {};
}

namespace {

// A small reader of formulas: + - * / with brackets, numbers, cell
// references and SUM over references and ranges.
class FormulaReader {
public:
    // The callback supplies the number of a referenced non-empty cell and reports whether there is
    // one; formulaValue passes a callback that also tracks formula depth.
    FormulaReader(const Sheet& s, const QString& text, std::function<bool(int, int, double&)> value)
        : s_(s), t_(text), value_(std::move(value)) {}

    // Succeeds only when the whole text was consumed and the result is finite, so "1+2)" or a
    // result that overflows to infinity leaves the formula without a value.
    bool read(double& out) {
        if (!expr(out)) return false;
        skip();
        return p_ == t_.size() && std::isfinite(out);
    }

private:
    void skip() {
        while (p_ < t_.size() && t_.at(p_).isSpace()) ++p_;
    }
    bool eat(QChar ch) {
        skip();
        if (p_ < t_.size() && t_.at(p_) == ch) {
            ++p_;
            return true;
        }
        return false;
    }
    // expr applies + and - left to right over terms, and term applies * and / over unary operands,
    // so 2+3*4 gives 14 and 8-2-1 gives 5.
    bool expr(double& out) {
        if (!term(out)) return false;
        for (;;) {
            if (eat(QLatin1Char('+'))) {
                double b = 0;
                if (!term(b)) return false;
                out += b;
            } else if (eat(QLatin1Char('-'))) {
                double b = 0;
                if (!term(b)) return false;
                out -= b;
            } else {
                return true;
            }
        }
    }
    bool term(double& out) {
        if (!unary(out)) return false;
        for (;;) {
            if (eat(QLatin1Char('*'))) {
                double b = 0;
                if (!unary(b)) return false;
                out *= b;
            } else if (eat(QLatin1Char('/'))) {
                double b = 0;
                // Dividing by zero fails the whole formula instead of producing infinity.
                if (!unary(b) || b == 0) return false;
                out /= b;
            } else {
                return true;
            }
        }
    }
    // Signs may repeat: --3 reads as 3.
    bool unary(double& out) {
        if (eat(QLatin1Char('-'))) {
            if (!unary(out)) return false;
            out = -out;
            return true;
        }
        if (eat(QLatin1Char('+'))) return unary(out);
        return primary(out);
    }
    // A word made of letters, digits and "$" at the reading position.
    QString word() {
        skip();
        const int start = p_;
        while (p_ < t_.size() && (t_.at(p_).isLetterOrNumber() || t_.at(p_) == QLatin1Char('$'))) ++p_;
        return t_.mid(start, p_ - start);
    }
    bool primary(double& out) {
        skip();
        if (p_ >= t_.size()) return false;
        const QChar ch = t_.at(p_);
        if (ch == QLatin1Char('(')) {
            ++p_;
            if (!expr(out)) return false;
            return eat(QLatin1Char(')'));
        }
        if (ch.isDigit() || ch == QLatin1Char('.')) {
            const int start = p_;
            while (p_ < t_.size() && (t_.at(p_).isDigit() || t_.at(p_) == QLatin1Char('.'))) ++p_;
            if (p_ < t_.size() && (t_.at(p_) == QLatin1Char('e') || t_.at(p_) == QLatin1Char('E'))) {
                int q = p_ + 1;
                if (q < t_.size() && (t_.at(q) == QLatin1Char('+') || t_.at(q) == QLatin1Char('-'))) ++q;
                if (q < t_.size() && t_.at(q).isDigit()) {
                    p_ = q;
                    while (p_ < t_.size() && t_.at(p_).isDigit()) ++p_;
                }
            }
            bool ok = false;
            out = t_.mid(start, p_ - start).toDouble(&ok);
            return ok;
        }
        const int save = p_;
        const QString w = word();
        if (w.isEmpty()) return false;
        // A word followed by "(" must be SUM or SOMMA in any case. SUM() with nothing inside gives
        // 0, and arguments may be separated by "," or ";".
        if (eat(QLatin1Char('('))) {
            const QString f = w.toUpper();
            if (f != QLatin1String("SUM") && f != QLatin1String("SOMMA")) return false;
            out = 0;
            if (eat(QLatin1Char(')'))) return true;
            for (;;) {
                if (!sumItem(out)) return false;
                if (eat(QLatin1Char(',')) || eat(QLatin1Char(';'))) continue;
                return eat(QLatin1Char(')'));
            }
        }
        int r = 0, c = 0;
        // A word that is not a cell reference rewinds the position and fails the formula.
        if (!ParseCellRef(w, r, c)) {
            p_ = save;
            return false;
        }
        // An empty or absent cell reads as 0; any other cell goes through the callback, which
        // fails wherever value() reports no number.
        if (s_.kind(r, c) == Kind::Empty) {
            out = 0;
            return true;
        }
        return value_(r, c, out);
    }
    // One argument of SUM: a range or a reference adds its numbers (texts
    // and empty cells count nothing); anything else is an expression.
    bool sumItem(double& total) {
        const int save = p_;
        const QString w = word();
        int r1 = 0, c1 = 0;
        if (!w.isEmpty() && ParseCellRef(w, r1, c1)) {
            int r2 = r1, c2 = c1;
            if (eat(QLatin1Char(':'))) {
                if (!ParseCellRef(word(), r2, c2)) return false;
            }
            skip();
            if (p_ >= t_.size() || t_.at(p_) == QLatin1Char(',') || t_.at(p_) == QLatin1Char(';') ||
                t_.at(p_) == QLatin1Char(')')) {
                // The corners may come in either order: B3:A1 covers the same cells as A1:B3.
                const Range rg{std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
                // Walks the stored cells instead of every position, so a large range costs only
                // its used cells; a formula in the range that has no value fails the whole SUM.
                for (const auto& [pos, cell] : s_.cells()) {
                    if (!rg.contains(pos.first, pos.second)) continue;
                    if (cell.kind == Kind::Number || cell.kind == Kind::Formula) {
                        double v = 0;
                        if (!value_(pos.first, pos.second, v)) return false;
                        total += v;
                    }
                }
                return true;
            }
        }
        p_ = save;
        double v = 0;
        if (!expr(v)) return false;
        total += v;
        return true;
    }

    const Sheet& s_;
    const QString t_;
    std::function<bool(int, int, double&)> value_;
    int p_ = 0;
};

}  // namespace

// Reads the formula and reports as levels one more than the deepest formula it referenced, or -1
// when some reference was cut off at the depth limit. Example: with A1 a number (0 levels) and B1
// "=A1*2" (1 level), "=B1+A1" has 2 levels.
Sheet::Value Sheet::formulaValue(const QString& formula, int stack) const {
    int below = 0;  // the most levels of the formulas the reading went through
    bool cut = false;
    FormulaReader reader(*this, formula, [&](int r, int c, double& v) {
        const Value x = value(r, c, stack);
        if (x.levels < 0) cut = true;
        below = std::max(below, x.levels);
        v = x.number;
        return x.ok;
    });
    Value out;
    out.ok = reader.read(out.number);
    out.levels = cut ? -1 : below + 1;
    // Beyond ShownLevels the result is refused, and every refused result carries the number 0.
    if (out.levels > ShownLevels) out.ok = false;
    if (!out.ok) out.number = 0;
    return out;
}

// `stack` counts the formula cells being worked out above this one.  A
// value with levels -1 was cut short at the depth limit: it is not the
// cell's own (the same cell read from nearer the top may have one), so it is
// not kept; it only says that the cell at the top has too many levels.
Sheet::Value Sheet::value(int r, int c, int stack) const {
    const Cell* x = cell(r, c);
    if (!x) return {};
    if (x->kind == Kind::Number) return {true, x->number, 0};
    if (x->kind != Kind::Formula) return {};
    // Results are cached per cell. A cell still marked busy is being worked out higher up the same
    // reading, so reaching it again means a loop and gives no value.
    const auto it = values_.find({r, c});
    if (it != values_.end()) {
        if (it->second.busy) return {};  // a reference that comes back to itself
        return it->second.value;
    }
    // At the depth limit the cell is not evaluated; the -1 travels up through formulaValue to the
    // top reading.
    if (stack >= ShownLevels) return {false, 0, -1};
    values_[{r, c}].busy = true;
    ++evaluations_;
    Value v = formulaValue(x->formula, stack + 1);
    // Only the outermost reading turns a cut-off chain into a definite over-deep result, which
    // displayText and numericValue then refuse. An inner cell with -1 is dropped from the cache,
    // so a later reading from nearer the top can work it out.
    if (v.levels < 0 && stack == 0) v.levels = ShownLevels + 1;  // the chain below is longer than any reading takes
    if (v.levels < 0)
        values_.erase({r, c});
    else
        values_[{r, c}] = {v, false};
    return v;
}

// Stricter than displayText: a formula displays with up to 65 levels, but it yields a number here,
// which sort also uses, only with up to 64.
bool Sheet::numericValue(int r, int c, double& out) const {
    const Value v = value(r, c, 0);
    if (!v.ok || v.levels > ReadLevels) return false;
    out = v.number;
    return true;
}

// Works out a formula that is not stored in any cell, as at the top of a reading; only the ok flag
// decides, and no ReadLevels check is made.
bool Sheet::evaluate(const QString& formula, double& out) const {
    const Value v = formulaValue(formula, 0);
    if (!v.ok) return false;
    out = v.number;
    return true;
}

// ---------------------------------------------------------------- formats

Style Sheet::style(int r, int c) const {
    const Cell* x = cell(r, c);
    return x ? x->style : Style();
}

// A default style on an absent cell creates nothing, and a default style on an empty cell removes
// it.
void Sheet::setStyle(int r, int c, const Style& s) {
    if (r < 1 || c < 1 || r > MaxRows || c > MaxCols) return;
    const auto it = cells_.find({r, c});
    if (it == cells_.end() && s.isDefault()) return;
    at(r, c).style = s;
    dropIfBlank(r, c);
}

// Clips the range to the sheet, then to the used area for very large ranges, and applies change to
// each cell's style in turn; selecting whole columns therefore styles only the rows up to
// lastRow().
void Sheet::changeStyle(const Range& range, const std::function<void(Style&)>& change) {
    Range rg = range;
    rg.r1 = std::max(1, rg.r1);
    rg.c1 = std::max(1, rg.c1);
    rg.r2 = std::min(MaxRows, rg.r2);
    rg.c2 = std::min(MaxCols, rg.c2);
    if (rg.r2 < rg.r1 || rg.c2 < rg.c1) return;
    rg = clampToUsed(rg);
    for (int r = rg.r1; r <= rg.r2; ++r)
        for (int c = rg.c1; c <= rg.c2; ++c) {
            Style s = style(r, c);
            change(s);
            setStyle(r, c, s);
        }
}

// ---------------------------------------------------------------- extent

Range Sheet::clampToUsed(const Range& range) const {
    // Only ranges over 1000 rows or 64 columns shrink, and never below their start. Example: A1
    // down to row MaxRows on a sheet whose last cell is in row 40 becomes A1:A40; on an empty
    // sheet it becomes A1:A1.
    Range rg = range;
    if (rg.rows() > 1000) rg.r2 = std::max(rg.r1, std::min(rg.r2, lastRow()));
    if (rg.cols() > 64) rg.c2 = std::max(rg.c1, std::min(rg.c2, lastCol()));
    return rg;
}

// The map is ordered by row, then column, so its last key holds the highest row; cells kept only
// for their style count too.
int Sheet::lastRow() const { return cells_.empty() ? 0 : cells_.rbegin()->first.first; }

int Sheet::lastCol() const {
    int c = 0;
    for (const auto& [pos, cell] : cells_) c = std::max(c, pos.second);
    return c;
}

// Counts content only, skipping cells kept just for their style.
int Sheet::lastContentRow() const {
    for (auto it = cells_.rbegin(); it != cells_.rend(); ++it)
        if (it->second.hasContent()) return it->first.first;
    return 0;
}

int Sheet::lastContentCol() const {
    int c = 0;
    for (const auto& [pos, cell] : cells_)
        if (cell.hasContent()) c = std::max(c, pos.second);
    return c;
}

// ---------------------------------------------------------------- structure

void Sheet::clear(const Range& range, int kind) {
    // kind chooses what goes: 1 removes content and style, 2 style only, 3 content only. Cells
    // left blank are erased to keep the map sparse.
    if (kind == 1 || kind == 3) contentChanged();
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (!range.contains(it->first.first, it->first.second)) {
            ++it;
            continue;
        }
        Cell& x = it->second;
        if (kind == 1 || kind == 3) {
            x.kind = Kind::Empty;
            x.text.clear();
            x.formula.clear();
            x.number = 0;
        }
        if (kind == 1 || kind == 2) x.style = Style();
        if (!x.hasContent() && x.style.isDefault())
            it = cells_.erase(it);
        else
            ++it;
    }
}

// Also forgets every custom row height and column width.
void Sheet::clearAll() {
    contentChanged();
    cells_.clear();
    rowHeights_.clear();
    colWidths_.clear();
}

namespace {

// Sort order: numbers, then texts, empty cells always last.
int compareCells(const Sheet& s, const Cell* a, int ar, int ac, const Cell* b, int br, int bc, bool descending) {
    auto cls = [&](const Cell* x, int r, int c, double& v, QString& t) {
        if (!x || x->kind == Kind::Empty) return 2;
        if (x->kind == Kind::Text) {
            t = x->text;
            return 1;
        }
        if (s.numericValue(r, c, v)) return 0;
        t = s.displayText(r, c);
        return 1;
    };
    double va = 0, vb = 0;
    QString ta, tb;
    const int ka = cls(a, ar, ac, va, ta), kb = cls(b, br, bc, vb, tb);
    if (ka == 2 || kb == 2) return ka == kb ? 0 : (ka == 2 ? 1 : -1);
    int res = 0;
    if (ka != kb)
        res = ka < kb ? -1 : 1;
    else if (ka == 0)
        res = va < vb ? -1 : (va > vb ? 1 : 0);
    else
        res = ta.compare(tb, Qt::CaseInsensitive);
    return descending ? -res : res;
}

}  // namespace

bool Sheet::sort(const Range& range, bool byRows, int key) {
    // key's sign picks the direction and its size picks the deciding column (or row): either that
    // index itself inside the range, or a 1-based position within the range when it is smaller
    // than the range start. Example: over columns 3 to 6, key 2 sorts by column 4 and key -5 by
    // column 5 descending; key 0 or 8 returns false.
    if (key == 0) return false;
    const bool descending = key < 0;
    const int k = std::abs(key);
    const int lo = byRows ? range.c1 : range.r1;
    const int hi = byRows ? range.c2 : range.r2;
    int line = 0;  // the column (row) whose values decide
    if (k >= lo && k <= hi)
        line = k;
    else if (k < lo && lo + k - 1 <= hi)
        line = lo + k - 1;
    else
        return false;
    // The lines to reorder with their cells, taken out of the sheet.
    const int first = byRows ? range.r1 : range.c1;
    const int last = byRows ? range.r2 : range.c2;
    struct Line {
        int index;
        std::vector<std::optional<Cell>> cells;
    };
    std::vector<Line> lines;
    // Each line's cells are copied out, with absent ones as nullopt, so blank positions move with
    // their line and are erased on write-back.
    for (int i = first; i <= last; ++i) {
        Line l{i, {}};
        for (int j = lo; j <= hi; ++j) {
            const int r = byRows ? i : j, c = byRows ? j : i;
            const Cell* x = cell(r, c);
            l.cells.push_back(x ? std::optional<Cell>(*x) : std::nullopt);
        }
        lines.push_back(std::move(l));
    }
    // The comparator reads the sheet at each line's original index, which stays intact because
    // nothing is written back until the sort ends; stable_sort keeps equal lines in their first
    // order.
    std::stable_sort(lines.begin(), lines.end(), [&](const Line& a, const Line& b) {
        const int ra = byRows ? a.index : line, ca = byRows ? line : a.index;
        const int rb = byRows ? b.index : line, cb = byRows ? line : b.index;
        return compareCells(*this, cell(ra, ca), ra, ca, cell(rb, cb), rb, cb, descending) < 0;
    });
    contentChanged();
    for (int i = first; i <= last; ++i) {
        const Line& l = lines[std::size_t(i - first)];
        for (int j = lo; j <= hi; ++j) {
            const int r = byRows ? i : j, c = byRows ? j : i;
            const auto& x = l.cells[std::size_t(j - lo)];
            if (x)
                cells_[{r, c}] = *x;
            else
                cells_.erase({r, c});
        }
    }
    return true;
}

namespace {

// Moves every cell by `move`; cells it answers nothing for, or moves off the
// sheet, are dropped.
void remap(std::map<Pos, Cell>& cells, const std::function<std::optional<Pos>(Pos)>& move) {
    // Builds a fresh map, so moved cells cannot overwrite cells that have not yet been visited.
    std::map<Pos, Cell> out;
    for (auto& [pos, cell] : cells) {
        const auto to = move(pos);
        if (!to || to->first < 1 || to->second < 1 || to->first > MaxRows || to->second > MaxCols) continue;
        out[*to] = std::move(cell);
    }
    cells.swap(out);
}

// Sizes before from stay. With count positive, the rest shift by count; with count negative, the
// entries from from to from-count-1 are dropped and the rest shift back. Example: removing 2 rows
// at row 5 drops the heights of rows 5 and 6 and moves row 7's height to row 5.
void remapSizes(std::map<int, int>& sizes, int from, int count, int limit) {
    std::map<int, int> out;
    for (const auto& [i, v] : sizes) {
        if (i < from) {
            out[i] = v;
        } else if (count > 0 || i >= from - count) {
            const int j = i + count;
            if (j >= 1 && j <= limit) out[j] = v;
        }
    }
    sizes.swap(out);
}

}  // namespace

// Mode 1 shifts the cells in the range's rows from c1 rightwards by its width; 2 shifts the cells
// in its columns from r1 down by its height; 3 inserts whole rows and 4 whole columns, also moving
// their sizes. Cells pushed past MaxRows or MaxCols are lost, and formula texts move as they are,
// with their references unchanged.
void Sheet::insert(const Range& rg, int mode) {
    contentChanged();
    const int nr = rg.rows(), nc = rg.cols();
    switch (mode) {
    case 1:
        remap(cells_, [&](Pos p) -> std::optional<Pos> {
            if (p.first >= rg.r1 && p.first <= rg.r2 && p.second >= rg.c1) return Pos{p.first, p.second + nc};
            return p;
        });
        break;
    case 2:
        remap(cells_, [&](Pos p) -> std::optional<Pos> {
            if (p.second >= rg.c1 && p.second <= rg.c2 && p.first >= rg.r1) return Pos{p.first + nr, p.second};
            return p;
        });
        break;
    case 3:
        remap(cells_, [&](Pos p) -> std::optional<Pos> {
            if (p.first >= rg.r1) return Pos{p.first + nr, p.second};
            return p;
        });
        remapSizes(rowHeights_, rg.r1, nr, MaxRows);
        break;
    case 4:
        remap(cells_, [&](Pos p) -> std::optional<Pos> {
            if (p.second >= rg.c1) return Pos{p.first, p.second + nc};
            return p;
        });
        remapSizes(colWidths_, rg.c1, nc, MaxCols);
        break;
    default:
        break;
    }
}

// Mirrors insert: the cells inside the range, or its whole rows or columns for modes 3 and 4, are
// dropped, and those beyond close the gap.
void Sheet::remove(const Range& rg, int mode) {
    contentChanged();
    const int nr = rg.rows(), nc = rg.cols();
    switch (mode) {
    case 1:
        remap(cells_, [&](Pos p) -> std::optional<Pos> {
            if (p.first < rg.r1 || p.first > rg.r2 || p.second < rg.c1) return p;
            if (p.second <= rg.c2) return std::nullopt;
            return Pos{p.first, p.second - nc};
        });
        break;
    case 2:
        remap(cells_, [&](Pos p) -> std::optional<Pos> {
            if (p.second < rg.c1 || p.second > rg.c2 || p.first < rg.r1) return p;
            if (p.first <= rg.r2) return std::nullopt;
            return Pos{p.first - nr, p.second};
        });
        break;
    case 3:
        remap(cells_, [&](Pos p) -> std::optional<Pos> {
            if (p.first < rg.r1) return p;
            if (p.first <= rg.r2) return std::nullopt;
            return Pos{p.first - nr, p.second};
        });
        remapSizes(rowHeights_, rg.r1, -nr, MaxRows);
        break;
    case 4:
        remap(cells_, [&](Pos p) -> std::optional<Pos> {
            if (p.second < rg.c1) return p;
            if (p.second <= rg.c2) return std::nullopt;
            return Pos{p.first, p.second - nc};
        });
        remapSizes(colWidths_, rg.c1, -nc, MaxCols);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- sizes

int Sheet::rowHeight(int r) const {
    const auto it = rowHeights_.find(r);
    return it == rowHeights_.end() ? defaultRowHeight : it->second;
}

int Sheet::colWidth(int c) const {
    const auto it = colWidths_.find(c);
    return it == colWidths_.end() ? defaultColWidth : it->second;
}

// Negative sizes are ignored and large ones capped at MaxSize; a size set here is stored even when
// it equals the default.
void Sheet::setRowHeight(int r, int twips) {
    if (r < 1 || r > MaxRows || twips < 0) return;
    rowHeights_[r] = std::min(twips, MaxSize);
}

void Sheet::setColWidth(int c, int twips) {
    if (c < 1 || c > MaxCols || twips < 0) return;
    colWidths_[c] = std::min(twips, MaxSize);
}

// ---------------------------------------------------------------- references

QString ColumnName(int c) {
    // Column letters count in base 26 without a zero digit: 1 is A, 26 is Z, and 28 is AB (27 % 26
    // gives B, then 1 gives A). A c of 0 or less gives an empty name.
    QString s;
    while (c > 0) {
        const int d = (c - 1) % 26;
        s.prepend(QChar(QLatin1Char('A').unicode() + d));
        c = (c - 1) / 26;
    }
    return s;
}

QString CellRef(int r, int c) { return ColumnName(c) + QString::number(r); }

QString RangeRef(const Range& range) {
    if (range.r1 == range.r2 && range.c1 == range.c2) return CellRef(range.r1, range.c1);
    return CellRef(range.r1, range.c1) + QLatin1Char(':') + CellRef(range.r2, range.c2);
}

// Accepts an optional "$" before the letters and before the digits, 1 to 3 letters and 1 to 6
// digits, in any case and with outer blanks; "$ab$12" gives row 12, column 28. On failure r and c
// are left untouched.
bool ParseCellRef(const QString& ref, int& r, int& c) {
    int i = 0;
    const QString s = ref.trimmed().toUpper();
    if (i < s.size() && s.at(i) == QLatin1Char('$')) ++i;
    int col = 0, letters = 0;
    while (i < s.size() && s.at(i) >= QLatin1Char('A') && s.at(i) <= QLatin1Char('Z')) {
        col = col * 26 + (s.at(i).unicode() - 'A' + 1);
        ++i;
        if (++letters > 3) return false;
    }
    if (letters == 0) return false;
    if (i < s.size() && s.at(i) == QLatin1Char('$')) ++i;
    int row = 0, digits = 0;
    while (i < s.size() && s.at(i).isDigit()) {
        row = row * 10 + s.at(i).digitValue();
        ++i;
        if (++digits > 6) return false;
    }
    if (digits == 0 || i != s.size() || row < 1 || row > MaxRows || col > MaxCols) return false;
    r = row;
    c = col;
    return true;
}

}  // namespace sheet
