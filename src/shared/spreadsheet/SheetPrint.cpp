/*
 * Lays out the sheet for printing and paints it page by page. The SheetPrintLayout constructor
 * splits the used columns and rows into groups that fit the printable width and height of an A4
 * page in twips, with one page for each pair of a column group and a row group. paintPage then
 * draws one page at the painter's device resolution in layers: header and footer, fills, grid,
 * texts, borders. ExpandHeader turns the header and footer codes into left, centre and right parts
 * for each page. The layout keeps a reference to the sheet, and its page groups are those of the
 * sheet at construction.
 */
#include "shared/spreadsheet/SheetPrint.h"

#include "shared/spreadsheet/SheetModel.h"

#include <QPaintDevice>
#include <QPainter>
#include <QFontMetricsF>
#include <functional>
#include <set>
#include <vector>

namespace sheet {

// Text before any &L, &C or &R goes to the centre part. A lone "&" at the very end is kept as it
// is, and an unknown code drops both the "&" and its letter. Example: "&LPagina &P&R&A" on page 2
// gives left "Pagina 2" and right the sheet's name.
HeaderParts ExpandHeader(const QString& code, int page, int pages, const Sheet& s, const QDate& date) {
    HeaderParts out;
    QString* part = &out.centre;
    for (int i = 0; i < code.size(); ++i) {
        const QChar ch = code.at(i);
        if (ch != QLatin1Char('&') || i + 1 >= code.size()) {
            *part += ch;
            continue;
        }
        // toUpper makes the code letters work in either case; ++i consumes the letter, so the loop
        // resumes after it.
        const QChar k = code.at(++i).toUpper();
        if (k == QLatin1Char('L'))
            part = &out.left;
        else if (k == QLatin1Char('C'))
            part = &out.centre;
        else if (k == QLatin1Char('R'))
            part = &out.right;
        else if (k == QLatin1Char('P'))
            *part += QString::number(page);
        else if (k == QLatin1Char('N'))
            *part += QString::number(pages);
        else if (k == QLatin1Char('A'))
            *part += s.sheetName;
        else if (k == QLatin1Char('F'))
            *part += s.title;
        else if (k == QLatin1Char('D'))
            *part += date.toString(QStringLiteral("dd/MM/yyyy"));
        else if (k == QLatin1Char('&'))
            *part += QLatin1Char('&');
        // other codes (fonts, pictures) print nothing
    }
    return out;
}

namespace {

// Groups of consecutive lines (rows or columns) that fit in `room`; a line
// wider than the room gets a page of its own.
std::vector<std::pair<int, int>> breakLines(int count, double room, const std::function<double(int)>& size) {
    // The groups are formed greedily. With a room of 100 and sizes 40, 40, 40, the third line
    // would make 120, so the groups are {1,2} and {3,3}. The i > start test always admits the
    // first line of a group, which is how a line wider than the room gets a group of its own. With
    // a count of 0 the result is empty.
    std::vector<std::pair<int, int>> groups;
    int start = 1;
    double used = 0;
    for (int i = 1; i <= count; ++i) {
        const double s = size(i);
        if (i > start && used + s > room) {
            groups.push_back({start, i - 1});
            start = i;
            used = 0;
        }
        used += s;
    }
    if (count >= 1) groups.push_back({start, count});
    return groups;
}

// Widths are in points scaled by pt, the device units per point: 0.6 for thin, dotted, dashed and
// any unlisted style, 1.5 for medium and 2.2 for thick. Flat caps end each line exactly at the
// cell's corners.
void drawBorder(QPainter& p, const QLineF& line, int style, QRgb colour, double pt, const QPointF& inward) {
    if (style == BorderNone) return;
    QPen pen(QColor::fromRgb(colour));
    pen.setCapStyle(Qt::FlatCap);
    double w = 0.6 * pt;
    if (style == BorderMedium) w = 1.5 * pt;
    if (style == BorderThick) w = 2.2 * pt;
    pen.setWidthF(w);
    if (style == BorderDotted) pen.setStyle(Qt::DotLine);
    if (style == BorderDashed) pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    // A double border is two 0.5 pt lines, the second moved 2 pt along the unit vector `inward` so
    // that it falls inside the cell.
    if (style == BorderDouble) {
        pen.setWidthF(0.5 * pt);
        p.setPen(pen);
        p.drawLine(line);
        p.drawLine(line.translated(inward * 2 * pt));
        return;
    }
    p.drawLine(line);
}

}  // namespace

namespace {
// A4 and the margins, in twips.
constexpr double PaperShort = 210 / 25.4 * 1440;
// Millimetres are turned into twips as mm / 25.4 inches times 1440; A4's 210 mm come to about
// 11906 twips.
constexpr double PaperLong = 297 / 25.4 * 1440;
constexpr double MarginSide = 15 / 25.4 * 1440;
constexpr double MarginTop = 20 / 25.4 * 1440;
}  // namespace

SheetPrintLayout::SheetPrintLayout(const Sheet& s) : s_(s) {
    // Landscape swaps the paper's sides. Portrait width is about 11906 − 2 × 850 ≈ 10205 twips.
    const double width = (s.landscape ? PaperLong : PaperShort) - 2 * MarginSide;
    const double height = (s.landscape ? PaperShort : PaperLong) - 2 * MarginTop;
    // lastCol and lastRow count formatted cells as well as contents, so formatted empty cells are
    // printed too. On an empty sheet both counts are 0 and both group lists are empty.
    colGroups_ = breakLines(s.lastCol(), width, [&](int c) { return double(s.colWidth(c)); });
    rowGroups_ = breakLines(s.lastRow(), height, [&](int r) { return double(s.rowHeight(r)); });
    // At least one page is reported, so an empty sheet still prints one page with its header and
    // footer. Example: 2 column groups and 3 row groups give 6 pages.
    pages_ = std::max<int>(1, int(colGroups_.size() * rowGroups_.size()));
}

void SheetPrintLayout::paintPage(QPainter& p, int index) const {
    const Sheet& s = s_;
    // Sizes follow the device's vertical logical dpi, or 72 without a device. At 600 dpi one twip
    // is about 0.42 device units and one point is about 8.3.
    const double dpi = p.device() ? p.device()->logicalDpiY() : 72;
    const double twip = dpi / 1440.0;  // device units per twip
    const double pt = dpi / 72.0;
    const double pageW = (s.landscape ? PaperLong : PaperShort) * twip;
    const double pageH = (s.landscape ? PaperShort : PaperLong) * twip;
    p.save();
    // The origin moves to the top left of the printable area, so the header band lies at negative
    // y, in the top margin.
    p.translate(MarginSide * twip, MarginTop * twip);
    const QRectF area(0, 0, pageW - 2 * MarginSide * twip, pageH - 2 * MarginTop * twip);

    // Header and footer in the margins above and below the cells.
    QFont headerFont(s.defaultFontName);
    headerFont.setPointSizeF(s.defaultFontSize);
    p.setFont(headerFont);
    p.setPen(Qt::black);
    // Each band is 8 mm tall and sits 2 pt outside the cell area.
    const double band = 8 * dpi / 25.4;
    const QRectF top(0, -band - 2 * pt, area.width(), band);
    const QRectF bottom(0, area.height() + 2 * pt, area.width(), band);
    const QDate today = QDate::currentDate();
    // The header and the footer are each expanded for page index + 1 of pages_, and their three
    // parts are drawn into the same band with left, centre and right alignment.
    for (const auto& [rect, code] : {std::pair{top, s.printHeader}, std::pair{bottom, s.printFooter}}) {
        const HeaderParts parts = ExpandHeader(code, index + 1, pages_, s, today);
        p.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, parts.left);
        p.drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter, parts.centre);
        p.drawText(rect, Qt::AlignRight | Qt::AlignVCenter, parts.right);
    }
    // An empty layout or an out-of-range index still gets its header and footer. The restore
    // balances the save above.
    if (colGroups_.empty() || rowGroups_.empty() || index < 0 || index >= pages_) {
        p.restore();
        return;
    }
    // Down, then across.
    const auto& cg = colGroups_[std::size_t(index) / rowGroups_.size()];
    // The column group is index divided by the number of row groups and the row group is the
    // remainder, so pages run down, then across. With 3 row groups, index 4 gives the second
    // column group and the second row group.
    const auto& rg = rowGroups_[std::size_t(index) % rowGroups_.size()];
    // xs and ys hold cumulative edges from 0, one more than the lines on the page, so cellRect can
    // read entry i + 1. cellRect counts from the group's first line and works only for cells on
    // this page.
    std::vector<double> xs{0}, ys{0};
    for (int c = cg.first; c <= cg.second; ++c) xs.push_back(xs.back() + s.colWidth(c) * twip);
    for (int r = rg.first; r <= rg.second; ++r) ys.push_back(ys.back() + s.rowHeight(r) * twip);
    auto cellRect = [&](int r, int c) {
        const std::size_t i = std::size_t(c - cg.first), j = std::size_t(r - rg.first);
        return QRectF(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
    };
    // Fills first, then the grid, the texts and the borders over them.
    for (int r = rg.first; r <= rg.second; ++r)
        for (int c = cg.first; c <= cg.second; ++c) {
            // Fills are painted first so that the grid, texts and borders lie over them; only
            // patternFg is used.
            const Style st = s.style(r, c);
            if (st.pattern > 0) p.fillRect(cellRect(r, c), QColor::fromRgb(st.patternFg));
        }
    // The texts: each over the run of columns it covers on this page.
    struct Run {
        int r, c, last;
    };
    std::vector<Run> runs;
    // A run from c to last crosses the right edges of c up to last − 1, and the grid leaves those
    // vertical lines out.
    std::set<std::pair<int, int>> covered;  // cells whose right edge a text crosses
    for (int r = rg.first; r <= rg.second; ++r)
        for (int c = cg.first; c <= cg.second; ++c) {
            // Only non-empty cells start runs. Capping TextRunEnd at cg.second keeps a text from
            // spilling onto the next page's columns.
            if (s.kind(r, c) == Kind::Empty) continue;
            const int last = TextRunEnd(
                s, r, c, cg.second, [&](int col) { return s.colWidth(col) * twip; },
                [&](const QString& text, const Style& st) {
                    // Text is measured with the printer's paint device and an unzoomed font, plus
                    // 4 pt of padding, so print ignores the sheet's zoom.
                    return QFontMetricsF(CellFont(s, st), p.device()).horizontalAdvance(text) + 4 * pt;
                });
            runs.push_back({r, c, last});
            for (int k = c; k < last; ++k) covered.insert({r, k});
        }
    // The top and left outer edges are drawn once; after that each cell draws its own bottom edge
    // and right edge.
    if (s.printGrid) {
        QPen grid(QColor(0xA0, 0xA0, 0xA0));
        grid.setWidthF(0.3 * pt);
        p.setPen(grid);
        p.drawLine(QPointF(0, 0), QPointF(xs.back(), 0));
        p.drawLine(QPointF(0, 0), QPointF(0, ys.back()));
        for (int r = rg.first; r <= rg.second; ++r)
            for (int c = cg.first; c <= cg.second; ++c) {
                const QRectF rect = cellRect(r, c);
                p.drawLine(rect.bottomLeft(), rect.bottomRight());
                if (!covered.count({r, c})) p.drawLine(rect.topRight(), rect.bottomRight());
            }
    }
    for (const Run& run : runs) {
        // The text's rectangle spans the run from the owner cell to the last covered cell, and the
        // painter is clipped to it. The alignment comes from the owner cell, so a centred-across
        // text centres over the whole run.
        const QRectF rect = cellRect(run.r, run.c).united(cellRect(run.r, run.last));
        const Style st = s.style(run.r, run.c);
        p.setFont(CellFont(s, st));
        p.setPen(QColor::fromRgb(st.fontColor));
        p.save();
        p.setClipRect(rect);
        int flags = int(CellAlignment(s, run.r, run.c, st));
        if (st.wrap) flags |= Qt::TextWordWrap;
        // The text is inset by 1.5 pt on each side and 1 pt at the bottom.
        p.drawText(rect.adjusted(1.5 * pt, 0, -1.5 * pt, -pt), flags, s.displayText(run.r, run.c));
        p.restore();
    }
    // Borders are painted last so that they lie over the texts. Each cell draws the sides of its
    // own style, and the inward vectors point into the cell for the second line of a double
    // border.
    for (int r = rg.first; r <= rg.second; ++r)
        for (int c = cg.first; c <= cg.second; ++c) {
            const QRectF rect = cellRect(r, c);
            const Style st = s.style(r, c);
            drawBorder(p, QLineF(rect.topLeft(), rect.bottomLeft()), st.border[SideLeft], st.borderColor[SideLeft], pt,
                       QPointF(1, 0));
            drawBorder(p, QLineF(rect.topRight(), rect.bottomRight()), st.border[SideRight],
                       st.borderColor[SideRight], pt, QPointF(-1, 0));
            drawBorder(p, QLineF(rect.topLeft(), rect.topRight()), st.border[SideTop], st.borderColor[SideTop], pt,
                       QPointF(0, 1));
            drawBorder(p, QLineF(rect.bottomLeft(), rect.bottomRight()), st.border[SideBottom],
                       st.borderColor[SideBottom], pt, QPointF(0, -1));
        }
    // This restore matches the save made at the start of the page.
    p.restore();
}

}  // namespace sheet
