/*
 * Saves a sheet as a workbook file with libxlsxwriter, and loads the first sheet of such a file
 * back with libzip and Qt's XML stream reader. WriteWorkbook walks the sheet's cells, turns each
 * cell's style into a library format, and lets every cell whose styleKey matches share that
 * format. It then writes each cell by its kind and finally the view and print settings.
 * ReadWorkbook finds the first sheet's part through the workbook description and its
 * relationships. Cells refer to the shared strings and the style table by index, so it reads those
 * first and then walks the sheet's XML. It fills a fresh Sheet and moves it into the target only
 * when the whole read succeeds, so every early failure leaves the target as it was.
 */
#include "shared/spreadsheet/Workbook.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>
#include <xlsxwriter.h>
#include <zip.h>

namespace sheet {

namespace {

// The library reads 0 as "no colour": black has its own value.
lxw_color_t lxwColour(QRgb c) {
    // Packs red, green and blue as 0xRRGGBB and drops alpha. For example, qRgb(255, 128, 0) gives
    // 0xFF8000, and black, which would pack to 0, becomes LXW_COLOR_BLACK.
    const lxw_color_t v = lxw_color_t((qRed(c) << 16) | (qGreen(c) << 8) | qBlue(c));
    return v == 0 ? lxw_color_t(LXW_COLOR_BLACK) : v;
}

// Returns the UTF-8 bytes of s, at most maxBytes of them, each caller passing its own limit. A
// text that fits comes back whole.
QByteArray limitedUtf8(const QString& s, int maxBytes) {
    QByteArray b = s.toUtf8();
    if (b.size() <= maxBytes) return b;
    // Cut at the start of a character, so that none is cut in two.
    qsizetype n = maxBytes;
    while (n > 0 && (uchar(b.at(n)) & 0xC0) == 0x80) --n;
    // Here the size is above maxBytes, so b.at(n) is in range, and the loop steps back over
    // continuation bytes (10xxxxxx) to the lead byte. Example: limit 4 on the five bytes of "abcé"
    // (a b c C3 A9): A9 is a continuation byte, so n drops to 3, and the cut gives "abc".
    b.truncate(n);
    return b;
}

// A text the library writes as it is into the file's XML (the print header
// and footer, the title): control characters other than tab and line breaks
// would make the file unreadable, so they are left out.
QString xmlSafe(const QString& s) {
    // Keeps each character at or above U+0020, plus tab, line feed and carriage return, so the
    // result is never longer than the input.
    QString out;
    out.reserve(s.size());
    for (const QChar ch : s)
        if (ch.unicode() >= 0x20 || ch == QLatin1Char('\t') || ch == QLatin1Char('\n') || ch == QLatin1Char('\r'))
            out += ch;
    return out;
}

// A formula as the workbook format writes it: names and references in
// capitals, arguments separated by commas.
QString fileFormula(const QString& formula) {
    // One pass toggles quoted at each double quote. Outside quotes, semicolons become commas and
    // letters become capitals; quoted text is copied as it stands. Example: somma(a1;b2) becomes
    // SOMMA(A1,B2), the replace turns it into SUM(A1,B2), and an equals sign is put in front.
    QString out;
    bool quoted = false;
    for (QChar ch : formula) {
        if (ch == QLatin1Char('"')) quoted = !quoted;
        if (!quoted && ch == QLatin1Char(';')) ch = QLatin1Char(',');
        out += quoted ? ch : ch.toUpper();
    }
    out.replace(QLatin1String("SOMMA("), QLatin1String("SUM("));
    return QLatin1Char('=') + out;
}

// Everything that makes one workbook format, as a text, so that equal
// formats are written once.
QString styleKey(const Sheet& s, const Style& st) {
    // Joins every style field makeFormat reads, in a fixed order, separated by '|'. Font name and
    // size come from the same sheet calls makeFormat uses, so two styles with equal keys yield the
    // same format and WriteWorkbook reuses the first.
    QStringList k;
    k << st.numberFormat << s.fontName(st) << QString::number(s.fontSize(st)) << QString::number(st.bold)
      << QString::number(st.italic) << QString::number(st.underline) << QString::number(st.strike)
      << QString::number(st.outline) << QString::number(st.shadow) << QString::number(st.fontColor)
      << QString::number(st.hAlign) << QString::number(st.wrap) << QString::number(st.vAlign)
      << QString::number(st.rotation) << QString::number(st.pattern) << QString::number(st.patternFg)
      << QString::number(st.patternBg);
    for (int i = 0; i < 4; ++i) k << QString::number(st.border[i]) << QString::number(st.borderColor[i]);
    return k.join(QLatin1Char('|'));
}

// Adds a new format to the workbook and sets only what the style asks for: font name and size
// always, each flag only when on, the colour only when not Black. It returns null when the library
// cannot add a format, and that null is then used as the cell's format.
lxw_format* makeFormat(lxw_workbook* wb, const Sheet& s, const Style& st) {
    lxw_format* f = workbook_add_format(wb);
    if (!f) return nullptr;
    format_set_font_name(f, s.fontName(st).toUtf8().constData());
    format_set_font_size(f, s.fontSize(st));
    if (st.bold) format_set_bold(f);
    if (st.italic) format_set_italic(f);
    if (st.underline) format_set_underline(f, LXW_UNDERLINE_SINGLE);
    if (st.strike) format_set_font_strikeout(f);
    if (st.outline) format_set_font_outline(f);
    if (st.shadow) format_set_font_shadow(f);
    if (st.fontColor != Black) format_set_font_color(f, lxwColour(st.fontColor));
    if (!st.numberFormat.isEmpty()) {
        // FormatToFileNotation turns the sheet's format text into the file's notation. A result of
        // General is left unset.
        const QString nf = FormatToFileNotation(st.numberFormat);
        if (nf != QLatin1String("General")) format_set_num_format(f, nf.toUtf8().constData());
    }
    switch (st.hAlign) {
    case AlignLeft: format_set_align(f, LXW_ALIGN_LEFT); break;
    case AlignCenter: format_set_align(f, LXW_ALIGN_CENTER); break;
    case AlignRight: format_set_align(f, LXW_ALIGN_RIGHT); break;
    case AlignFill: format_set_align(f, LXW_ALIGN_FILL); break;
    case AlignJustify: format_set_align(f, LXW_ALIGN_JUSTIFY); break;
    case AlignCenterAcross: format_set_align(f, LXW_ALIGN_CENTER_ACROSS); break;
    default: break;
    }
    if (st.vAlign == VAlignTop) format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
    if (st.vAlign == VAlignCenter) format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    if (st.wrap) format_set_text_wrap(f);
    // Zero and any angle outside -90 to 90 are not written. readStyles maps the file's downward
    // angles into -1 to -90, but it keeps values above 180 as read, and those are skipped here.
    if (st.rotation != 0 && st.rotation >= -90 && st.rotation <= 90) format_set_rotation(f, int16_t(st.rotation));
    if (st.pattern > 0) {
        // Pattern numbers above 18 are clamped to 18. Zero or below means no fill, and then no
        // fill colours are set.
        format_set_pattern(f, uint8_t(std::min(st.pattern, 18)));
        // The library names the colour a solid fill shows its background
        // colour, and writes the two the other way round in the file.
        const bool solid = st.pattern == 1;
        // Example: a solid fill with patternFg red and patternBg white gives the library white as
        // its foreground and red as its background.
        format_set_fg_color(f, lxwColour(solid ? st.patternBg : st.patternFg));
        format_set_bg_color(f, lxwColour(solid ? st.patternFg : st.patternBg));
    }
    // Sides are taken in left, right, top, bottom order, and the sheet's border value is passed
    // unchanged as the library's border code. A value of 0 leaves both the side and its colour
    // unset.
    const int b[4] = {st.border[SideLeft], st.border[SideRight], st.border[SideTop], st.border[SideBottom]};
    if (b[0]) {
        format_set_left(f, uint8_t(b[0]));
        format_set_left_color(f, lxwColour(st.borderColor[SideLeft]));
    }
    if (b[1]) {
        format_set_right(f, uint8_t(b[1]));
        format_set_right_color(f, lxwColour(st.borderColor[SideRight]));
    }
    if (b[2]) {
        format_set_top(f, uint8_t(b[2]));
        format_set_top_color(f, lxwColour(st.borderColor[SideTop]));
    }
    if (b[3]) {
        format_set_bottom(f, uint8_t(b[3]));
        format_set_bottom_color(f, lxwColour(st.borderColor[SideBottom]));
    }
    return f;
}

}  // namespace

QString WorkbookSheetName(const QString& name) {
    QString n = name;
    for (QChar& ch : n)
        if (QStringLiteral("[]:*?/\\").contains(ch) || ch.unicode() < 32) ch = QLatin1Char('_');
    n = n.trimmed();
    if (n.startsWith(QLatin1Char('\''))) n[0] = QLatin1Char('_');
    if (n.endsWith(QLatin1Char('\''))) n[n.size() - 1] = QLatin1Char('_');
    n = n.left(31);
    if (n.isEmpty()) n = QStringLiteral("Foglio1");
    return n;
}

// Writes s to path as a workbook with one sheet. It returns true and clears error on success. On
// failure it returns false with the reason in error, when error is given. activeRow and activeCol
// are 1-based, and either one below 1 leaves the selection unset.
bool WriteWorkbook(const Sheet& s, const QString& path, QString* error, int activeRow, int activeCol) {
    // Stores the reason when the caller gave an error string and returns false, so each failure is
    // a single return.
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* wb = workbook_new(file.constData());
    if (!wb) return fail(QStringLiteral("memoria insufficiente"));
    // title and name stay alive as locals because props and the library calls take raw pointers
    // into their buffers.
    const QByteArray title = xmlSafe(s.title).toUtf8();
    // Zero-initialised, so every property other than the title is null.
    lxw_doc_properties props{};
    props.title = const_cast<char*>(title.constData());
    workbook_set_properties(wb, &props);
    const QByteArray name = WorkbookSheetName(s.sheetName).toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, name.constData());
    // The workbook is still closed before the failure is reported.
    if (!ws) {
        workbook_close(wb);
        return fail(QStringLiteral("nome del foglio non valido"));
    }

    // Sizes: rows in points, columns in pixels.
    worksheet_set_default_row(ws, s.defaultRowHeight / 20.0, LXW_FALSE);
    // Column widths are kept in fifteenths of a pixel, and sheet columns count from 1. Column 1
    // with width 1200 becomes library column 0 at 80 pixels.
    for (const auto& [c, w] : s.colWidths())
        worksheet_set_column_pixels(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), uint32_t(std::lround(w / 15.0)), nullptr);
    // Row heights are kept in twentieths of a point, so 300 becomes 15 points.
    for (const auto& [r, h] : s.rowHeights()) worksheet_set_row(ws, lxw_row_t(r - 1), h / 20.0, nullptr);

    // Formats by styleKey. The workbook owns the formats; the hash only points at them.
    QHash<QString, lxw_format*> formats;
    // Holds the first failing write. After a failure the loop stops, the sheet settings are
    // skipped, and the workbook is still closed.
    lxw_error err = LXW_NO_ERROR;
    for (const auto& [pos, cell] : s.cells()) {
        const QString key = styleKey(s, cell.style);
        lxw_format* f = formats.value(key);
        if (!f) {
            f = makeFormat(wb, s, cell.style);
            formats.insert(key, f);
        }
        // Sheet rows and columns start at 1, while the library counts from 0.
        const lxw_row_t r = lxw_row_t(pos.first - 1);
        const lxw_col_t c = lxw_col_t(pos.second - 1);
        switch (cell.kind) {
        case Kind::Empty:
            err = worksheet_write_blank(ws, r, c, f);
            break;
        case Kind::Text:
            // Text longer than 32767 UTF-8 bytes is cut at a character boundary by limitedUtf8.
            err = worksheet_write_string(ws, r, c, limitedUtf8(cell.text, 32767).constData(), f);
            break;
        case Kind::Number:
            // The file has no notation for an infinite or undefined number:
            // such a cell keeps what the sheet shows for it.
            if (std::isfinite(cell.number))
                err = worksheet_write_number(ws, r, c, cell.number, f);
            else
                err = worksheet_write_string(ws, r, c, s.displayText(pos.first, pos.second).toUtf8().constData(), f);
            break;
        case Kind::Formula: {
            double v = 0;
            const bool ok = s.numericValue(pos.first, pos.second, v);
            const QByteArray fx = fileFormula(cell.formula).toUtf8();
            // The sheet's computed value is stored as the formula's result. When numericValue
            // reports no number, 0 is stored instead.
            err = worksheet_write_formula_num(ws, r, c, fx.constData(), f, ok ? v : 0);
            break;
        }
        }
        // A failing write ends the loop, and its error is reported ahead of any close error.
        if (err != LXW_NO_ERROR) break;
    }
    if (err == LXW_NO_ERROR) {
        // The zoom is clamped to 10 to 400, so 500 is written as 400.
        worksheet_set_zoom(ws, uint16_t(std::clamp(s.zoom, 10, 400)));
        // The two flags pick one of four modes: shown and printed, screen only, print only, or
        // neither.
        worksheet_gridlines(ws, s.showGrid ? (s.printGrid ? LXW_SHOW_ALL_GRIDLINES : LXW_SHOW_SCREEN_GRIDLINES)
                                           : (s.printGrid ? LXW_SHOW_PRINT_GRIDLINES : LXW_HIDE_ALL_GRIDLINES));
        if (s.landscape)
            worksheet_set_landscape(ws);
        else
            worksheet_set_portrait(ws);
        worksheet_set_paper(ws, 9);  // A4
        const QString header = xmlSafe(s.printHeader), footer = xmlSafe(s.printFooter);
        // Header and footer are cleaned and cut to 255 bytes, and an empty one is not written.
        if (!header.isEmpty()) worksheet_set_header(ws, limitedUtf8(header, 255).constData());
        if (!footer.isEmpty()) worksheet_set_footer(ws, limitedUtf8(footer, 255).constData());
        if (activeRow >= 1 && activeCol >= 1)
            worksheet_set_selection(ws, lxw_row_t(activeRow - 1), lxw_col_t(activeCol - 1), lxw_row_t(activeRow - 1),
                                    lxw_col_t(activeCol - 1));
    }
    // Closing runs on both paths, after a failed write too, and its result is checked only when
    // every write succeeded.
    const lxw_error closeErr = workbook_close(wb);
    if (err != LXW_NO_ERROR) return fail(QString::fromUtf8(lxw_strerror(err)));
    if (closeErr != LXW_NO_ERROR) return fail(QString::fromUtf8(lxw_strerror(closeErr)));
    if (error) error->clear();
    return true;
}

// ---------------------------------------------------------------- reading

namespace {

// Owns a libzip archive opened read-only for the object's lifetime. When the open failed, ok, has
// and read all return false, so callers check ok() once.
class ZipReader {
public:
    explicit ZipReader(const QString& path) {
        int err = 0;
        // The libzip error code is not kept; a failed open just leaves zip_ null.
        zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    }
    ~ZipReader() {
        // zip_discard closes the archive without writing anything back.
        if (zip_) zip_discard(zip_);
    }
    bool ok() const { return zip_ != nullptr; }
    bool has(const QString& name) const {
        return zip_ && zip_name_locate(zip_, name.toUtf8().constData(), 0) >= 0;
    }
    // The entry's bytes; false when it is missing or unreadable.
    bool read(const QString& name, QByteArray& out) const {
        if (!zip_) return false;
        const QByteArray n = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        // The uncompressed size must be known to size the buffer, so an entry without it is
        // refused.
        if (zip_stat(zip_, n.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return false;
        // Entries over 200 MiB are refused before any memory is allocated.
        if (st.size > 200u * 1024u * 1024u) return false;
        zip_file_t* f = zip_fopen(zip_, n.constData(), 0);
        if (!f) return false;
        out.resize(qsizetype(st.size));
        zip_int64_t got = 0;
        // zip_fread may return fewer bytes than asked, so the loop repeats until out is full. A
        // zero or negative result ends the loop, and the size check below then reports failure.
        while (got < zip_int64_t(st.size)) {
            const zip_int64_t k = zip_fread(f, out.data() + got, st.size - zip_uint64_t(got));
            if (k <= 0) break;
            got += k;
        }
        zip_fclose(f);
        // out has already been resized, even when this returns false.
        return got == zip_int64_t(st.size);
    }

private:
    zip_t* zip_ = nullptr;
};

// Keeps only the last six hex digits, so an eight-digit value such as FF00FF00 gives qRgb(0, 255,
// 0). A missing, shorter or non-hex value gives fallback.
QRgb rgbAttr(const QXmlStreamAttributes& a, QRgb fallback) {
    const QString v = a.value(QLatin1String("rgb")).toString();
    if (v.size() < 6) return fallback;
    bool ok = false;
    const uint n = v.right(6).toUInt(&ok, 16);
    return ok ? qRgb(int((n >> 16) & 0xFF), int((n >> 8) & 0xFF), int(n & 0xFF)) : fallback;
}

// Returns absent when the attribute is missing. Otherwise only "1" or "true" count as on, and any
// other value is off.
bool boolAttr(const QXmlStreamAttributes& a, const char* name, bool absent) {
    if (!a.hasAttribute(QLatin1String(name))) return absent;
    const auto v = a.value(QLatin1String(name));
    return v == QLatin1String("1") || v == QLatin1String("true");
}

bool flagElement(const QXmlStreamAttributes& a) {
    // <b/> is on; <b val="0"/> is off.
    return boolAttr(a, "val", true);
}

// An empty name or "none" gives BorderNone. Any name missing from the table falls back to
// BorderThin, so that side still shows a line.
int borderStyle(QStringView v) {
    static const std::map<QString, int> styles = {
        {QStringLiteral("thin"), BorderThin},     {QStringLiteral("medium"), BorderMedium},
        {QStringLiteral("dashed"), BorderDashed}, {QStringLiteral("dotted"), BorderDotted},
        {QStringLiteral("thick"), BorderThick},   {QStringLiteral("double"), BorderDouble}};
    if (v.isEmpty() || v == QLatin1String("none")) return BorderNone;
    const auto it = styles.find(v.toString());
    return it == styles.end() ? BorderThin : it->second;
}

// Codes for the number format ids this reader knows. Id 0 and every unlisted id give an empty
// text.
QString builtInFormat(int id) {
    switch (id) {
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 37: return QStringLiteral("#,##0 ;(#,##0)");
    case 38: return QStringLiteral("#,##0 ;[Red](#,##0)");
    case 39: return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40: return QStringLiteral("#,##0.00;[Red](#,##0.00)");
    case 49: return QStringLiteral("@");
    default: return QString();
    }
}

// One font of the style table as read. A size of 0 means the file gave none or gave one that did
// not parse.
struct FontInfo {
    QString name;
    double size = 0;
    bool bold = false, italic = false, underline = false, strike = false, outline = false, shadow = false;
    QRgb colour = Black;
};
// pattern is 0 for none, 1 for solid and 2 for every other pattern type, as readStyles sets it.
struct FillInfo {
    int pattern = 0;
    QRgb fg = White, bg = White;
};
// Both arrays are indexed by the sheet's Side values, like Style::border.
struct BorderInfo {
    std::array<int, 4> style{};
    std::array<QRgb, 4> colour{Black, Black, Black, Black};
};

// Reads the style table in one pass. Fonts, fills and borders are gathered into lists, and each xf
// in cellXfs becomes a Style built from the entries its ids point to, so the result is indexed
// like a cell's s attribute. An id pointing past the entries read so far is ignored, so the lists
// must come before cellXfs. target supplies the default font name and size.
std::vector<Style> readStyles(const QByteArray& xml, const Sheet& target) {
    QHash<int, QString> numFmts;
    std::vector<FontInfo> fonts;
    std::vector<FillInfo> fills;
    std::vector<BorderInfo> borders;
    std::vector<Style> xfs;
    QXmlStreamReader x(xml);
    // Child elements are read according to this name, and it is cleared at the list's end tag.
    QString section;   // fonts, fills, borders, cellXfs …
    // The side whose element is open inside a border, so that a nested color knows which side it
    // belongs to. It is -1 outside any side.
    int borderSide = -1;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isEndElement()) {
            const auto n = x.name();
            if (n == QLatin1String("fonts") || n == QLatin1String("fills") || n == QLatin1String("borders") ||
                n == QLatin1String("cellXfs") || n == QLatin1String("cellStyleXfs") || n == QLatin1String("numFmts"))
                section.clear();
            if (n == QLatin1String("left") || n == QLatin1String("right") || n == QLatin1String("top") ||
                n == QLatin1String("bottom"))
                borderSide = -1;
            continue;
        }
        if (!x.isStartElement()) continue;
        const auto n = x.name();
        const auto a = x.attributes();
        if (n == QLatin1String("numFmts") || n == QLatin1String("fonts") || n == QLatin1String("fills") ||
            n == QLatin1String("borders") || n == QLatin1String("cellXfs") || n == QLatin1String("cellStyleXfs")) {
            section = n.toString();
        } else if (n == QLatin1String("numFmt") && section == QLatin1String("numFmts")) {
            // A later numFmt with the same id replaces the earlier one.
            numFmts.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
        } else if (section == QLatin1String("fonts")) {
            // A font element starts a new entry. Children met before any font are ignored.
            if (n == QLatin1String("font")) fonts.emplace_back();
            if (fonts.empty()) continue;
            FontInfo& f = fonts.back();
            if (n == QLatin1String("b")) f.bold = flagElement(a);
            if (n == QLatin1String("i")) f.italic = flagElement(a);
            // A u element with no val compares unequal to "none", so it still counts as
            // underlined.
            if (n == QLatin1String("u")) f.underline = a.value(QLatin1String("val")) != QLatin1String("none");
            if (n == QLatin1String("strike")) f.strike = flagElement(a);
            if (n == QLatin1String("outline")) f.outline = flagElement(a);
            if (n == QLatin1String("shadow")) f.shadow = flagElement(a);
            if (n == QLatin1String("sz")) f.size = a.value(QLatin1String("val")).toDouble();
            if (n == QLatin1String("name")) f.name = a.value(QLatin1String("val")).toString();
            if (n == QLatin1String("color")) f.colour = rgbAttr(a, Black);
        } else if (section == QLatin1String("fills")) {
            if (n == QLatin1String("fill")) fills.emplace_back();
            if (fills.empty()) continue;
            FillInfo& f = fills.back();
            if (n == QLatin1String("patternFill")) {
                const auto t = a.value(QLatin1String("patternType"));
                // Every pattern type other than solid is stored as 2.
                f.pattern = (t.isEmpty() || t == QLatin1String("none")) ? 0 : (t == QLatin1String("solid") ? 1 : 2);
            }
            if (n == QLatin1String("fgColor")) f.fg = rgbAttr(a, White);
            if (n == QLatin1String("bgColor")) f.bg = rgbAttr(a, White);
        } else if (section == QLatin1String("borders")) {
            if (n == QLatin1String("border")) borders.emplace_back();
            if (borders.empty()) continue;
            BorderInfo& b = borders.back();
            int side = -1;
            if (n == QLatin1String("left")) side = SideLeft;
            if (n == QLatin1String("right")) side = SideRight;
            if (n == QLatin1String("top")) side = SideTop;
            if (n == QLatin1String("bottom")) side = SideBottom;
            if (side >= 0) {
                borderSide = side;
                // A side element with no style attribute sets that side to BorderNone.
                b.style[std::size_t(side)] = borderStyle(a.value(QLatin1String("style")));
            }
            // A color met while no side is open, such as one under a diagonal, is ignored.
            if (n == QLatin1String("color") && borderSide >= 0) b.colour[std::size_t(borderSide)] = rgbAttr(a, Black);
        } else if (section == QLatin1String("cellXfs")) {
            // cellStyleXfs sets its own section, so its xf entries are not taken as cell styles.
            if (n == QLatin1String("xf")) {
                Style st;
                const int fmt = a.value(QLatin1String("numFmtId")).toInt();
                // A custom code from numFmts wins over a built-in one with the same id. The text
                // format @ becomes an empty format.
                const QString code = numFmts.contains(fmt) ? numFmts.value(fmt) : builtInFormat(fmt);
                st.numberFormat = FormatFromFileNotation(code == QLatin1String("@") ? QString() : code);
                const int fi = a.value(QLatin1String("fontId")).toInt();
                if (fi >= 0 && std::size_t(fi) < fonts.size()) {
                    const FontInfo& f = fonts[std::size_t(fi)];
                    // A name or size equal to the target's default is stored as empty or 0.
                    st.fontName = f.name == target.defaultFontName ? QString() : f.name;
                    st.fontSize = f.size == target.defaultFontSize ? 0 : f.size;
                    st.bold = f.bold;
                    st.italic = f.italic;
                    st.underline = f.underline;
                    st.strike = f.strike;
                    st.outline = f.outline;
                    st.shadow = f.shadow;
                    st.fontColor = f.colour;
                }
                const int fl = a.value(QLatin1String("fillId")).toInt();
                // A fill without a pattern leaves the style's fill unset.
                if (fl >= 0 && std::size_t(fl) < fills.size() && fills[std::size_t(fl)].pattern > 0) {
                    st.pattern = fills[std::size_t(fl)].pattern;
                    st.patternFg = fills[std::size_t(fl)].fg;
                    st.patternBg = fills[std::size_t(fl)].bg;
                }
                const int bi = a.value(QLatin1String("borderId")).toInt();
                if (bi >= 0 && std::size_t(bi) < borders.size()) {
                    const BorderInfo& b = borders[std::size_t(bi)];
                    for (std::size_t i = 0; i < 4; ++i) {
                        st.border[i] = b.style[i];
                        // A side's colour is taken only when that side has a line.
                        if (b.style[i]) st.borderColor[i] = b.colour[i];
                    }
                }
                xfs.push_back(st);
            } else if (n == QLatin1String("alignment") && !xfs.empty()) {
                Style& st = xfs.back();
                const auto h = a.value(QLatin1String("horizontal"));
                if (h == QLatin1String("left")) st.hAlign = AlignLeft;
                if (h == QLatin1String("center")) st.hAlign = AlignCenter;
                if (h == QLatin1String("right")) st.hAlign = AlignRight;
                if (h == QLatin1String("fill")) st.hAlign = AlignFill;
                if (h == QLatin1String("justify")) st.hAlign = AlignJustify;
                if (h == QLatin1String("centerContinuous")) st.hAlign = AlignCenterAcross;
                const auto v = a.value(QLatin1String("vertical"));
                if (v == QLatin1String("top")) st.vAlign = VAlignTop;
                if (v == QLatin1String("center")) st.vAlign = VAlignCenter;
                st.wrap = boolAttr(a, "wrapText", false);
                st.rotation = a.value(QLatin1String("textRotation")).toInt();
                // The file gives downward angles as 91 to 180, and they become -1 to -90 here, so
                // 135 gives -45.
                if (st.rotation > 90 && st.rotation <= 180) st.rotation = 90 - st.rotation;
            }
        }
    }
    return xfs;
}

// Returns the shared strings in file order, so a cell's value picks its text by index. The t
// elements of each si are joined, rich-text runs included, and phonetic runs are skipped so their
// t elements are not added.
QStringList readSharedStrings(const QByteArray& xml) {
    QStringList out;
    QXmlStreamReader x(xml);
    QString cur;
    bool inSi = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == QLatin1String("si")) {
                inSi = true;
                cur.clear();
            } else if (x.name() == QLatin1String("t") && inSi) {
                cur += x.readElementText();
            } else if (x.name() == QLatin1String("rPh")) {
                x.skipCurrentElement();  // phonetic hints are not part of the text
            }
        } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
            // Every si adds one entry, empty ones included, which keeps the indexes aligned.
            out << cur;
            inSi = false;
        }
    }
    return out;
}

}  // namespace

// Loads the first sheet listed in the workbook at path. It replaces target only on success and
// otherwise returns false with a reason in error.
bool ReadWorkbook(const QString& path, Sheet& target, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    ZipReader zip(path);
    if (!zip.ok()) return fail(QStringLiteral("il file non è una cartella di lavoro leggibile"));

    Sheet s;
    // The target's default font is carried over, so that readStyles can leave matching fonts as
    // defaults.
    s.defaultFontName = target.defaultFontName;
    s.defaultFontSize = target.defaultFontSize;
    // Cleared so that the footer stays empty unless the file gives one.
    s.printFooter.clear();

    // The first sheet: its name and its part.
    QByteArray xml;
    // workbook.xml is required. Its first sheet element gives the sheet's name and relationship
    // id.
    if (!zip.read(QStringLiteral("xl/workbook.xml"), xml)) return fail(QStringLiteral("manca la descrizione della cartella"));
    QString firstId;
    {
        QXmlStreamReader x(xml);
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("sheet")) {
                s.sheetName = x.attributes().value(QLatin1String("name")).toString();
                firstId = x.attributes().value(QLatin1String("r:id")).toString();
                break;
            }
        }
        if (x.hasError()) return fail(x.errorString());
    }
    // This part is used when the relationships part is missing or has no entry for the first
    // sheet's id.
    QString sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
    if (zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"), xml)) {
        QXmlStreamReader x(xml);
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("Relationship") &&
                x.attributes().value(QLatin1String("Id")) == firstId) {
                QString t = x.attributes().value(QLatin1String("Target")).toString();
                // A target that starts with / is taken from the archive root. Any other target is
                // relative to xl/, so worksheets/sheet2.xml gives xl/worksheets/sheet2.xml.
                sheetPart = t.startsWith(QLatin1Char('/')) ? t.mid(1) : QStringLiteral("xl/") + t;
                break;
            }
        }
    }
    QStringList strings;
    if (zip.read(QStringLiteral("xl/sharedStrings.xml"), xml)) strings = readSharedStrings(xml);
    std::vector<Style> styles;
    if (zip.read(QStringLiteral("xl/styles.xml"), xml)) styles = readStyles(xml, s);
    if (zip.read(QStringLiteral("docProps/core.xml"), xml)) {
        QXmlStreamReader x(xml);
        while (!x.atEnd()) {
            x.readNext();
            // Takes the first element named title, whatever its namespace.
            if (x.isStartElement() && x.name() == QLatin1String("title")) {
                s.title = x.readElementText();
                break;
            }
        }
    }
    // When the file has no title, the sheet name is used instead.
    if (s.title.isEmpty()) s.title = s.sheetName;

    if (!zip.read(sheetPart, xml)) return fail(QStringLiteral("manca il foglio"));
    QXmlStreamReader x(xml);
    bool sawPrintGrid = false;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        const auto n = x.name();
        const auto a = x.attributes();
        if (n == QLatin1String("sheetFormatPr")) {
            const double h = a.value(QLatin1String("defaultRowHeight")).toDouble();
            // Heights in points are stored in twentieths, so 15 becomes 300.
            if (h > 0) s.defaultRowHeight = int(std::lround(h * 20));
        } else if (n == QLatin1String("sheetView")) {
            // A missing showGridLines means the grid is shown.
            s.showGrid = boolAttr(a, "showGridLines", true);
            const int z = a.value(QLatin1String("zoomScale")).toInt();
            if (z > 0) s.zoom = z;
        } else if (n == QLatin1String("col")) {
            const int from = a.value(QLatin1String("min")).toInt(), to = a.value(QLatin1String("max")).toInt();
            const double w = a.value(QLatin1String("width")).toDouble();
            // A width below 1 counts 12 pixels per unit; other widths count 7 pixels per unit, and
            // the result is then stored in fifteenths of a pixel. Width 10 gives 70 pixels, stored
            // as 1050. The range is clamped to 1..MaxCols, and a missing max gives no column.
            const long px = w < 1 ? std::lround(w * 12) : std::lround(w * 7);
            for (int c = std::max(1, from); c <= std::min(to, MaxCols); ++c) s.setColWidth(c, int(px * 15));
        } else if (n == QLatin1String("row")) {
            const int r = a.value(QLatin1String("r")).toInt();
            // Only custom heights that differ from the default are kept.
            if (boolAttr(a, "customHeight", false) && a.hasAttribute(QLatin1String("ht"))) {
                const int h = int(std::lround(a.value(QLatin1String("ht")).toDouble() * 20));
                if (h != s.defaultRowHeight) s.setRowHeight(r, h);
            }
        } else if (n == QLatin1String("c")) {
            int r = 0, c = 0;
            // A cell with an unreadable reference is skipped together with all its children.
            if (!ParseCellRef(a.value(QLatin1String("r")).toString(), r, c)) {
                x.skipCurrentElement();
                continue;
            }
            const QString type = a.value(QLatin1String("t")).toString();
            const int si = a.value(QLatin1String("s")).toInt();
            // Style 0 is the file's default (its own font), which cells
            // without a format of their own keep as the sheet's default.
            if (si > 0 && std::size_t(si) < styles.size()) s.setStyle(r, c, styles[std::size_t(si)]);
            QString formula, value, inlineText;
            bool hasValue = false;
            // Reads the cell's children: f gives the formula, v the value, and is the inline text
            // with plain and rich-text t elements joined. Every other child is skipped.
            while (x.readNextStartElement()) {
                if (x.name() == QLatin1String("f")) {
                    formula = x.readElementText();
                } else if (x.name() == QLatin1String("v")) {
                    value = x.readElementText();
                    hasValue = true;
                } else if (x.name() == QLatin1String("is")) {
                    while (x.readNextStartElement()) {
                        if (x.name() == QLatin1String("t"))
                            inlineText += x.readElementText();
                        else if (x.name() == QLatin1String("r")) {
                            while (x.readNextStartElement()) {
                                if (x.name() == QLatin1String("t"))
                                    inlineText += x.readElementText();
                                else
                                    x.skipCurrentElement();
                            }
                        } else
                            x.skipCurrentElement();
                    }
                    hasValue = true;
                } else {
                    x.skipCurrentElement();
                }
            }
            // A formula wins, and its stored value is dropped. A cell whose f element is empty is
            // read from its value instead.
            if (!formula.isEmpty()) {
                s.setFormula(r, c, formula);
            } else if (type == QLatin1String("s")) {
                const int k = value.toInt();
                // A missing or out-of-range shared-string index leaves the cell empty.
                if (hasValue && k >= 0 && k < strings.size()) s.setText(r, c, strings.at(k));
            } else if (type == QLatin1String("inlineStr")) {
                s.setText(r, c, inlineText);
            } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
                s.setText(r, c, value);
            } else if (type == QLatin1String("b")) {
                // Boolean cells become the texts VERO or FALSO.
                s.setText(r, c, value == QLatin1String("1") ? QStringLiteral("VERO") : QStringLiteral("FALSO"));
            } else if (hasValue && !value.isEmpty()) {
                bool ok = false;
                const double v = value.toDouble(&ok);
                if (ok) s.setNumber(r, c, v);
            }
        } else if (n == QLatin1String("printOptions")) {
            sawPrintGrid = true;
            s.printGrid = boolAttr(a, "gridLines", false);
        } else if (n == QLatin1String("pageSetup")) {
            s.landscape = a.value(QLatin1String("orientation")) == QLatin1String("landscape");
        } else if (n == QLatin1String("oddHeader")) {
            // Header and footer are kept exactly as the file gives them.
            s.printHeader = x.readElementText();
        } else if (n == QLatin1String("oddFooter")) {
            s.printFooter = x.readElementText();
        }
    }
    if (x.hasError()) return fail(x.errorString());
    // Print gridlines stay off unless a printOptions element was seen.
    if (!sawPrintGrid) s.printGrid = false;
    // target changes only here, after everything has been read.
    target = std::move(s);
    if (error) error->clear();
    return true;
}

}  // namespace sheet
