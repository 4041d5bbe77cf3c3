// Rich-text notes: the RTF reader and writer.
//
// The writer emits one fixed shape: a header with the font and colour tables
// of the fonts and colours the document uses, then every paragraph as
// "\pard<alignment>" followed by its runs, each opened by "\plain" and its
// whole character format, and closed by "\par".  The reader accepts that
// shape and the RTF other editors write (tables, groups, destinations it
// skips), keeping the text of anything it cannot format.
#include "shared/Rtf.h"

#include "shared/Cp1252.h"

#include <QHash>
#include <QMap>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <climits>

namespace rtf {

namespace {

// The formatting in force at one point of the input. Each '{' pushes a copy and each '}' pops it,
// so a group's changes end with the group.
struct CharState {
    int font = -1;       // index in the font table; -1: none named
    int halfPoints = 0;  // 0: the default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int colour = 0;      // index in the colour table
    Alignment alignment = Alignment::Left;
    int uc = 1;          // characters that stand in for a \u character
    bool skip = false;   // inside a destination whose text is not the document's
    // Where the group's characters go: the text, the font or colour table being built, or nowhere.
    enum class Dest { Text, FontTable, ColourTable, Skip } dest = Dest::Text;
};

// Destinations whose groups hold none of the document's text, such as the info block or pictures.
// All their words and characters are ignored until the group closes.
bool IsSkippedDestination(const QByteArray& word) {
    static const QList<QByteArray> kSkipped = {
        "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf",
        "footer", "footerl", "footerr", "footerf", "footnote", "annotation", "listtable",
        "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "themedata",
        "colorschememapping", "latentstyles", "datastore", "fldinst", "revtbl", "filetbl",
        "pntext", "pntxta", "pntxtb", "bkmkstart", "bkmkend", "author", "operator",
        "title", "subject", "keywords", "comment", "doccomm", "nonshppict", "shppict",
        "mmathPr", "userprops", "private", "atnid", "atnauthor", "txe", "xe", "tc", "listtext",
        "sp", "objdata", "background", "template", "nonesttables"};
    return kSkipped.contains(word);
}

class Reader {
public:
    explicit Reader(const QByteArray& data) : data_(data) {}

    Document read() {
        // The bottom state stands for the document's outer group. The final '}' pops it and ends
        // the reading; anything after that brace is ignored.
        stack_.push_back(CharState{});
        while (pos_ < data_.size()) {
            const char c = data_[pos_];
            if (c == '{') {
                ++pos_;
                stack_.push_back(stack_.back());
                continue;
            }
            if (c == '}') {
                ++pos_;
                endGroup();
                if (stack_.isEmpty()) break;  // the document's own group closed
                continue;
            }
            if (c == '\\') {
                controlWord();
                continue;
            }
            ++pos_;
            if (c == '\r' || c == '\n') continue;
            if (skipCount_ > 0) { --skipCount_; continue; }
            // A byte above 0x7F reaches here through uchar as a Latin-1 code point; Write never
            // emits such bytes unescaped.
            character(QChar(uchar(c)));  // ASCII; others come as escapes
        }
        // An input cut short keeps the text it has.
        if (!stack_.isEmpty() && !current_.runs.isEmpty()) finishParagraph();
        return doc_;
    }

private:
    CharState& st() { return stack_.back(); }

    void endGroup() {
        if (stack_.isEmpty()) return;
        // Text after the document's last \par is a paragraph of its own when it holds text.
        if (stack_.size() == 1 && !current_.runs.isEmpty()) finishParagraph();
        const CharState closing = stack_.takeLast();
        // When a font entry's group closes, a name collected without its ';' is kept. It never
        // replaces a name the same index already got.
        if (closing.dest == CharState::Dest::FontTable && fontIndex_ >= 0 && !fontName_.trimmed().isEmpty()) {
            // A font entry whose group closed before its ';'.
            if (!fonts_.contains(fontIndex_)) fonts_[fontIndex_] = fontName_.trimmed();
            fontName_.clear();
        }
        skipCount_ = 0;
    }

    // Reads an optional signed decimal parameter: "-12" gives -12 and sets *has. A lone "-" or no
    // digits restores the position and sets *has to false.
    int readNumber(bool* has) {
        const int start = pos_;
        bool neg = false;
        if (pos_ < data_.size() && data_[pos_] == '-') { neg = true; ++pos_; }
        qint64 n = 0;
        int digits = 0;
        while (pos_ < data_.size() && data_[pos_] >= '0' && data_[pos_] <= '9') {
            // The cap at 2^40 keeps a long run of digits from overflowing. The result is then
            // clamped to int, so "\fs99999999999" reads as INT_MAX.
            n = std::min<qint64>(n * 10 + (data_[pos_] - '0'), 1LL << 40);
            ++pos_;
            ++digits;
        }
        if (!digits) { pos_ = start; *has = false; return 0; }
        *has = true;
        return int(std::clamp<qint64>(neg ? -n : n, INT_MIN, INT_MAX));
    }

    void controlWord() {
        ++pos_;  // the backslash
        if (pos_ >= data_.size()) return;
        const char c = data_[pos_];
        // A backslash followed by a non-letter is a control symbol: one character, no parameter
        // and no delimiter.
        if (!std::isalpha(uchar(c))) {
            ++pos_;
            switch (c) {
            case '\\': case '{': case '}': symbol(QChar(uchar(c))); break;
            case '~': symbol(QChar(0xA0)); break;
            case '_': symbol(QChar(0x2011)); break;
            case '-': break;  // optional hyphen: shown only at a line's end
            // \* marks the group as a destination to ignore, whatever word follows.
            case '*':
                st().dest = CharState::Dest::Skip;
                break;
            case '\'': {
                // \'hh is one code-page 1252 byte in hex, mapped to its character. Invalid hex
                // still uses up the two characters and yields nothing.
                if (pos_ + 2 <= data_.size()) {
                    bool ok = false;
                    const int b = data_.mid(pos_, 2).toInt(&ok, 16);
                    pos_ += 2;
                    if (ok) symbol(cp1252::FromByte(uchar(b)));
                }
                break;
            }
            case '\r': case '\n': paragraph(); break;  // "\<newline>" is \par
            default: break;
            }
            return;
        }
        // A control word is letters, an optional signed number, and at most one space that belongs
        // to the word. "\b0 x" gives word b, parameter 0 and the text "x".
        const int start = pos_;
        while (pos_ < data_.size() && std::isalpha(uchar(data_[pos_]))) ++pos_;
        const QByteArray word = data_.mid(start, pos_ - start);
        bool hasParam = false;
        const int param = readNumber(&hasParam);
        if (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;  // the delimiter
        apply(word, hasParam, param);
    }

    // Destination words are matched before the Skip test, so "\*\fonttbl" still reads a font
    // table. Only \* groups with other words stay ignored.
    void apply(const QByteArray& w, bool hasParam, int p) {
        CharState& s = st();
        // Destinations first: they decide where the group's text goes.
        if (w == "fonttbl") { s.dest = CharState::Dest::FontTable; fontIndex_ = -1; fontName_.clear(); return; }
        if (w == "colortbl") { s.dest = CharState::Dest::ColourTable; colourEntry_ = {}; return; }
        if (IsSkippedDestination(w)) { s.dest = CharState::Dest::Skip; return; }
        // \binN is followed by N raw bytes, which are stepped over so binary data is never read as
        // text or commands.
        if (w == "bin" && hasParam) { pos_ += std::max(0, p); return; }
        if (s.dest == CharState::Dest::Skip) return;
        if (s.dest == CharState::Dest::ColourTable) {
            if (w == "red") { colourEntry_.r = p; colourEntry_.set = true; }
            else if (w == "green") { colourEntry_.g = p; colourEntry_.set = true; }
            else if (w == "blue") { colourEntry_.b = p; colourEntry_.set = true; }
            return;
        }
        if (s.dest == CharState::Dest::FontTable) {
            // Inside the font table only \fN counts: it opens entry N, whose name is the
            // characters up to ';'.
            if (w == "f" && hasParam) { fontIndex_ = p; fontName_.clear(); }
            return;
        }
        if (w == "deff" && hasParam) { defaultFont_ = p; return; }
        if (w == "uc" && hasParam) { s.uc = std::max(0, p); return; }
        if (w == "u" && hasParam) {
            int u = p < 0 ? p + 65536 : p;
            symbol(QChar(char16_t(u)));
            skipCount_ = s.uc;
            return;
        }
        // Page, section and table-row ends are read as paragraph ends, so their text lands in
        // separate paragraphs.
        if (w == "par" || w == "page" || w == "sect" || w == "row") { paragraph(); return; }
        if (w == "pard") { s.alignment = Alignment::Left; return; }
        if (w == "ql") { s.alignment = Alignment::Left; return; }
        if (w == "qc") { s.alignment = Alignment::Centre; return; }
        if (w == "qr") { s.alignment = Alignment::Right; return; }
        if (w == "qj") { s.alignment = Alignment::Justify; return; }
        if (w == "plain") {
            const Alignment a = s.alignment;
            const int uc = s.uc;
            s = CharState{};
            s.alignment = a;
            s.uc = uc;
            s.font = defaultFont_;
            newRun_ = true;
            return;
        }
        if (w == "f") { s.font = hasParam ? p : defaultFont_; return; }
        if (w == "fs") { s.halfPoints = hasParam ? std::max(0, p) : 0; return; }
        // \b and \b1 turn bold on and \b0 turns it off; the same holds for italic, the underline
        // words and strike.
        if (w == "b") { s.bold = !hasParam || p != 0; return; }
        if (w == "i") { s.italic = !hasParam || p != 0; return; }
        if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulth"
            || w == "ulwave" || w == "uldashd" || w == "uldashdd") {
            s.underline = !hasParam || p != 0;
            return;
        }
        if (w == "ulnone") { s.underline = false; return; }
        if (w == "strike") { s.strike = !hasParam || p != 0; return; }
        if (w == "cf") { s.colour = hasParam ? p : 0; return; }
        if (w == "line") { symbol(QChar('\n')); return; }
        // Table cells become tabs, so a row's cells stay on one line.
        if (w == "tab" || w == "cell") { symbol(QChar('\t')); return; }
        if (w == "emdash") { symbol(QChar(0x2014)); return; }
        if (w == "endash") { symbol(QChar(0x2013)); return; }
        if (w == "bullet") { symbol(QChar(0x2022)); return; }
        if (w == "lquote") { symbol(QChar(0x2018)); return; }
        if (w == "rquote") { symbol(QChar(0x2019)); return; }
        if (w == "ldblquote") { symbol(QChar(0x201C)); return; }
        if (w == "rdblquote") { symbol(QChar(0x201D)); return; }
        if (w == "emspace" || w == "enspace" || w == "qmspace") { symbol(QChar(' ')); return; }
    }

    // A literal character of the input.
    void character(QChar c) {
        // A ';' in the colour table closes one entry: "\red255\green0\blue0;" stores 0xFF0000. An
        // entry with no component, such as the leading ';', stores 0, the default colour.
        if (c == ';' && st().dest == CharState::Dest::ColourTable) {
            colours_.push_back(colourEntry_.set
                                   ? quint32((colourEntry_.r & 0xFF) << 16 | (colourEntry_.g & 0xFF) << 8
                                             | (colourEntry_.b & 0xFF))
                                   : 0u);
            colourEntry_ = {};
            return;
        }
        if (st().dest == CharState::Dest::FontTable) {
            if (c == ';') {
                if (fontIndex_ >= 0) fonts_[fontIndex_] = fontName_.trimmed();
                fontName_.clear();
                return;
            }
            fontName_ += c;
            return;
        }
        symbol(c);
    }

    // A character of the text, escaped or not.
    void symbol(QChar c) {
        if (skipCount_ > 0) { --skipCount_; return; }
        const CharState& s = st();
        if (s.dest == CharState::Dest::FontTable) { fontName_ += c; return; }
        if (s.dest != CharState::Dest::Text) return;
        Run format;
        // Text before any \f is in the document's default font.
        format.font = fonts_.value(s.font >= 0 ? s.font : defaultFont_);
        // A font index missing from the table yields an empty name, meaning the default font.
        // Sizes are half points, so \fs21 becomes 10.5 and \fs0 the default 0.
        format.size = s.halfPoints / 2.0;
        format.bold = s.bold;
        format.italic = s.italic;
        format.underline = s.underline;
        format.strike = s.strike;
        // Colour index 0, and any index past the table, gives 0, the default colour.
        format.colour = s.colour > 0 && s.colour < colours_.size() ? colours_[s.colour] : 0;
        Run* last = current_.runs.isEmpty() ? nullptr : &current_.runs.last();
        // The character joins the last run when only the text differs and no \plain came since;
        // otherwise it starts a run.
        if (last && !newRun_) {
            Run probe = *last;
            probe.text = QString();
            if (probe == format) { last->text += c; return; }
        }
        newRun_ = false;
        format.text = c;
        current_.runs.push_back(format);
    }

    void paragraph() {
        if (st().dest != CharState::Dest::Text) return;
        finishParagraph();
    }

    void finishParagraph() {
        // The alignment in force when the paragraph ends covers the whole paragraph, so \qc
        // anywhere in it centres all of it.
        current_.alignment = st().alignment;
        doc_.paragraphs.push_back(current_);
        current_ = Paragraph{};
        newRun_ = false;
    }

    struct ColourEntry { int r = 0, g = 0, b = 0; bool set = false; };

    // A reference: the byte array passed in must outlive the Reader. In Read, body lives until
    // read() returns.
    const QByteArray& data_;
    int pos_ = 0;
    QVector<CharState> stack_;
    int skipCount_ = 0;
    bool newRun_ = false;
    int defaultFont_ = 0;
    QMap<int, QString> fonts_;
    int fontIndex_ = -1;
    QString fontName_;
    QVector<quint32> colours_;
    ColourEntry colourEntry_;
    Paragraph current_;
    Document doc_;
};

// Non-RTF input is decoded as strict UTF-8 first. If any sequence is invalid, the whole input is
// read again byte by byte through code page 1252.
Document ReadPlain(const QByteArray& data) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (utf8.hasError()) {
        text.clear();
        for (char b : data) text += cp1252::FromByte(uchar(b));
    }
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // CR LF and a lone CR both become LF, so text from any system splits the same way.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QChar('\r'), QChar('\n'));
    Document doc;
    if (text.isEmpty()) return doc;
    QStringList lines = text.split(QChar('\n'));
    // A final line end closes the last line rather than opening an empty one: "a\n\nb\n" gives
    // three paragraphs, the middle one without runs.
    if (text.endsWith(QChar('\n'))) lines.removeLast();
    for (const QString& line : lines) {
        Paragraph p;
        if (!line.isEmpty()) {
            Run r;
            r.text = line;
            p.runs.push_back(r);
        }
        doc.paragraphs.push_back(p);
    }
    return doc;
}

void WriteText(QByteArray& out, const QString& text) {
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const ushort u = c.unicode();
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += char(u);
        } else if (c == '\n') {
            out += "\\line ";
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x7F) {
            out += char(u);
        } else if (const int b = cp1252::ToByte(c); b >= 0x80) {
            out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
        } else {
            // Outside the code page (or a control character): Unicode, with
            // '?' for readers that do not know \u.
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
}

}  // namespace

// A paragraph's runs are joined without separators; a paragraph without runs gives an empty line.
QString Document::plainText() const {
    QStringList lines;
    for (const Paragraph& p : paragraphs) {
        QString line;
        for (const Run& r : p.runs) line += r.text;
        lines.push_back(line);
    }
    return lines.join(QChar('\n'));
}

Document Read(const QByteArray& data) {
    int start = 0;
    while (start < data.size() && (data[start] == ' ' || data[start] == '\r' || data[start] == '\n'
                                   || data[start] == '\t'))
        ++start;
    // Only "{\rtf" after leading spaces, tabs or line ends makes the data RTF. Otherwise the whole
    // input, blanks included, reads as plain text.
    if (!data.mid(start, 5).startsWith("{\\rtf")) return ReadPlain(data);
    const QByteArray body = data.mid(start);
    return Reader(body).read();
}

QByteArray Write(const Document& doc) {
    // Font 0 is the nameless default; the named fonts and the colours other
    // than the default black get entries in the order they first appear.
    QStringList fonts;
    QVector<quint32> colours;
    // The tables are collected first. A font's \f number and a colour's \cf number are its
    // position in these lists plus one, since index 0 is the default in both tables.
    for (const Paragraph& p : doc.paragraphs)
        for (const Run& r : p.runs) {
            if (!r.font.isEmpty() && !fonts.contains(r.font)) fonts.push_back(r.font);
            // Colours are compared on their low 24 bits, so values that differ only above those
            // bits share one entry.
            if (r.colour && !colours.contains(r.colour & 0xFFFFFF)) colours.push_back(r.colour & 0xFFFFFF);
        }
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil ;}";
    for (int i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i + 1) + "\\fnil ";
        WriteText(out, fonts[i]);
        out += ";}";
    }
    out += "}\n{\\colortbl ;";
    for (quint32 c : colours)
        out += "\\red" + QByteArray::number((c >> 16) & 0xFF) + "\\green" + QByteArray::number((c >> 8) & 0xFF)
               + "\\blue" + QByteArray::number(c & 0xFF) + ';';
    out += "}\n";
    for (const Paragraph& p : doc.paragraphs) {
        out += "\\pard";
        switch (p.alignment) {
        case Alignment::Left: out += "\\ql"; break;
        case Alignment::Centre: out += "\\qc"; break;
        case Alignment::Right: out += "\\qr"; break;
        case Alignment::Justify: out += "\\qj"; break;
        }
        for (const Run& r : p.runs) {
            // Empty runs are left out. The reader never makes one, because a run starts with its
            // first character.
            if (r.text.isEmpty()) continue;
            out += "\\plain";
            if (!r.font.isEmpty()) out += "\\f" + QByteArray::number(fonts.indexOf(r.font) + 1);
            // Sizes go out in half points, rounded: both 10.5 and 10.3 give \fs21.
            if (r.size > 0) out += "\\fs" + QByteArray::number(qRound(r.size * 2));
            if (r.bold) out += "\\b";
            if (r.italic) out += "\\i";
            if (r.underline) out += "\\ul";
            if (r.strike) out += "\\strike";
            if (r.colour) out += "\\cf" + QByteArray::number(colours.indexOf(r.colour & 0xFFFFFF) + 1);
            // The space ends the last control word, so text starting with a letter or digit is not
            // read as part of it.
            out += ' ';
            WriteText(out, r.text);
        }
        // Every paragraph, the last included, ends with \par, so the outer '}' finds no leftover
        // text.
        out += "\\par\n";
    }
    out += "}";
    return out;
}

}  // namespace rtf
