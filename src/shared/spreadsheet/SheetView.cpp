/*
 * Shows the sheet in a QTableView and carries out the window's commands on it. SheetView holds the
 * Sheet, a SheetModel over it and a SheetDelegate that paints each cell. Each command changes the
 * sheet first, then calls sheetChanged to repaint and applySizes when sizes may have moved, and
 * emits contentChanged where contents change. The sheet keeps sizes in twips at 100 % and the
 * headers keep pixels at the zoom; applyingSizes_ stops the header signals from writing pixels
 * back into the sheet while applySizes is resizing. The system clipboard gets plain tab-separated
 * text, while clip_ keeps a copy of the cells for pasting formats and formulas.
 */
#include "shared/spreadsheet/SheetView.h"

#include "platform/Platform.h"
#include "shared/CellEditors.h"
#include "shared/spreadsheet/SheetModel.h"
#include "shared/spreadsheet/SheetPrint.h"
#include "shared/spreadsheet/SheetWidgets.h"
#include "shared/spreadsheet/Workbook.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

namespace sheet {

// Draws a cell: its fill and selection, its text (a long text runs on over
// empty cells to its right, a text centred across cells over the cells that
// share that alignment), and its border lines.  The cell being typed stays so
// through a message or another window.
class SheetDelegate : public TypedCellDelegate {
public:
    // view_ gives the delegate the view's sheet and column geometry.
    explicit SheetDelegate(SheetView* view) : TypedCellDelegate(view), view_(view) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* e = new SheetTextBox(parent);
        e->setFrame(false);
        // The editor takes the cell's FontRole font, which is already scaled by the zoom, so typed
        // text matches the shown text.
        e->setFont(index.data(Qt::FontRole).value<QFont>());
        return e;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // The style's item is drawn with its text cleared, so it paints only the background and
        // the selection, and the text is drawn below by the delegate's own rules.
        opt.text.clear();
        const QWidget* w = opt.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);

        const Sheet& s = view_->sheet_;
        const int r = index.row() + 1, c = index.column() + 1;
        int owner = 0;
        QRect run;
        // owner is the column whose text shows in this cell, and run is the rectangle that text
        // spans across its columns.
        const bool hasText = textRun(r, c, opt.rect, owner, run);
        if (s.showGrid) {
            // The grid is drawn cell by cell, so that a text running on into
            // the next cells is not crossed by it.
            p->save();
            p->setPen(QColor(0xD4, 0xD4, 0xD4));
            p->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
            // The right grid line is left out when the run goes on past this cell's right edge.
            if (!hasText || run.right() <= opt.rect.right()) p->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
            p->restore();
        }
        if (hasText) {
            const Style st = s.style(r, owner);
            p->save();
            // The text is drawn over the whole run but clipped to this cell, so a text that spills
            // over appears piece by piece as each covered cell paints its own part.
            p->setClipRect(opt.rect);
            p->setFont(CellFont(s, st, view_->sheet_.zoom / 100.0));
            p->setPen(QColor::fromRgb(st.fontColor));
            int flags = int(CellAlignment(s, r, owner, st));
            if (st.wrap) flags |= Qt::TextWordWrap;
            // The 3-pixel side insets match the 6 pixels that ownerRun adds to the measured text
            // width.
            p->drawText(run.adjusted(3, 1, -3, -2), flags, s.displayText(r, owner));
            p->restore();
        }
        // Borders come from this cell's own style, not the owner's, and are drawn over the text.
        drawBorders(p, opt.rect, s.style(r, c));
    }

private:
    // The rectangle starts at the viewport x of column c1 and is as wide as columns c1 to c2
    // together. Example: two 64-pixel columns starting at x 100 give x 100 and a width of 128. The
    // row's top and height come from rowRect.
    QRect columnsRect(int c1, int c2, const QRect& rowRect) const {
        const int x = view_->columnViewportPosition(c1 - 1);
        int wsum = 0;
        for (int k = c1; k <= c2; ++k) wsum += view_->columnWidth(k - 1);
        return QRect(x, rowRect.y(), wsum, rowRect.height());
    }

    // The run of the text of cell (r, oc): the columns its text covers.
    QRect ownerRun(int r, int oc, const QRect& rowRect) const {
        const Sheet& s = view_->sheet_;
        const double zoom = s.zoom / 100.0;
        // Widths here are viewport pixels at the current zoom, and the text is measured in the
        // zoomed font. MaxCols is only the outer limit; TextRunEnd still stops 30 columns past oc.
        const int last = TextRunEnd(
            s, r, oc, MaxCols, [this](int col) { return double(view_->columnWidth(col - 1)); },
            [&](const QString& text, const Style& st) {
                return QFontMetricsF(CellFont(s, st, zoom)).horizontalAdvance(text) + 6;
            });
        return columnsRect(oc, last, rowRect);
    }

    // Which cell's text shows in cell (r, c), and over which rectangle.
    bool textRun(int r, int c, const QRect& rect, int& owner, QRect& run) const {
        const Sheet& s = view_->sheet_;
        // A cell with a content always owns its own text.
        if (s.kind(r, c) != Kind::Empty) {
            owner = c;
            run = ownerRun(r, c, rect);
            return true;
        }
        const bool across = s.style(r, c).hAlign == AlignCenterAcross;
        // An empty cell looks left, for at most 30 columns, for the nearest cell with a content
        // and skips empty cells on the way. For a centred-across cell, an empty neighbour with
        // another alignment breaks the chain, and no text shows.
        for (int k = c - 1; k >= 1 && c - k <= 30; --k) {
            if (s.kind(r, k) == Kind::Empty) {
                if (across && s.style(r, k).hAlign != AlignCenterAcross) return false;
                continue;
            }
            const QRect candidate = ownerRun(r, k, rect);
            // The first non-empty cell to the left decides. If its run ends before this cell,
            // nothing shows here, because no run can pass a non-empty cell to reach a cell further
            // left.
            if (candidate.right() < rect.left()) return false;
            owner = k;
            run = candidate;
            return true;
        }
        return false;
    }

    // Lines are 1, 2 or 3 pixels wide, and any unlisted style gets 1. The strip lies inside the
    // cell along the chosen side; since QRect::right() is left + width − 1, the +1 puts the right
    // and bottom strips flush against the edge.
    static void drawSide(QPainter* p, const QRect& cell, int side, int style, QRgb colour) {
        if (style == BorderNone) return;
        const QColor col = QColor::fromRgb(colour);
        const int width = style == BorderMedium ? 2 : (style == BorderThick ? 3 : 1);
        auto strip = [&](int offset, int wdt) {
            switch (side) {
            case SideLeft: return QRect(cell.left() + offset, cell.top(), wdt, cell.height());
            case SideRight: return QRect(cell.right() - offset - wdt + 1, cell.top(), wdt, cell.height());
            case SideTop: return QRect(cell.left(), cell.top() + offset, cell.width(), wdt);
            default: return QRect(cell.left(), cell.bottom() - offset - wdt + 1, cell.width(), wdt);
            }
        };
        // Dotted and dashed borders are one pen line, 1 pixel wide, on the edge itself.
        if (style == BorderDotted || style == BorderDashed) {
            QPen pen(col);
            pen.setWidth(1);
            pen.setStyle(style == BorderDotted ? Qt::DotLine : Qt::DashLine);
            p->save();
            p->setPen(pen);
            const QRect s = strip(0, 1);
            if (side == SideLeft || side == SideRight)
                p->drawLine(s.left(), s.top(), s.left(), s.bottom());
            else
                p->drawLine(s.left(), s.top(), s.right(), s.top());
            p->restore();
            return;
        }
        // A double border is two 1-pixel strips, at offsets 0 and 2, with a 1-pixel gap between
        // them.
        if (style == BorderDouble) {
            p->fillRect(strip(0, 1), col);
            p->fillRect(strip(2, 1), col);
            return;
        }
        p->fillRect(strip(0, width), col);
    }

    static void drawBorders(QPainter* p, const QRect& rect, const Style& st) {
        for (int side = 0; side < 4; ++side)
            drawSide(p, rect, side, st.border[std::size_t(side)], st.borderColor[std::size_t(side)]);
    }

    SheetView* view_;
};

SheetView::SheetView(QWidget* parent) : QTableView(parent), model_(new SheetModel(sheet_, this)) {
    setModel(model_);
    setItemDelegate(new SheetDelegate(this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed makes typing on a cell start the editor, with the pressed key as its first
    // input.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setCornerButtonEnabled(true);
    // A minimum section size of 0 lets a height or width of 0 twips show as 0 pixels.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(true);
    verticalHeader()->setHighlightSections(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    QPalette pal = palette();
    pal.setColor(QPalette::Highlight, QColor(0xCF, 0xE2, 0xF8));
    pal.setColor(QPalette::HighlightedText, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
    // The view's own grid is turned off because the delegate draws the grid cell by cell around
    // spilled texts.
    QTableView::setShowGrid(false);  // the cells draw the grid themselves
    // Only edits typed by the operator arrive through edited; the setText and setNumber commands
    // repaint without emitting contentChanged.
    connect(model_, &SheetModel::edited, this, [this] { emit contentChanged(); });
    // Sizes dragged by the operator go into the sheet, in twips.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // Pixels go back to twips as size × 15 × 100 / zoom. Example: 64 pixels at 100 % give 960
        // twips, the default width, and at 200 % they give 480.
        if (!applyingSizes_) sheet_.setColWidth(logical + 1, int(std::lround(size * 15.0 * 100 / sheet_.zoom)));
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (applyingSizes_) return;
        sheet_.setRowHeight(logical + 1, int(std::lround(size * 15.0 * 100 / sheet_.zoom)));
        // sizedRows_ remembers the highest row the operator has dragged, so that applySizes keeps
        // setting that row's size even after its height goes back to the default.
        sizedRows_ = std::max(sizedRows_, logical + 1);
    });
    applySizes();
    setCurrentIndex(model_->index(0, 0));
}

SheetView::~SheetView() = default;

// Twips become pixels as twips / 15 × zoom: at 100 %, 960 twips give 64 pixels and 255 twips give
// 17. The header font is scaled by the zoom as well.
void SheetView::applySizes() {
    applyingSizes_ = true;
    const double z = sheet_.zoom / 100.0;
    auto px = [z](int twips) { return int(std::lround(twips / 15.0 * z)); };
    QFont hf = font();
    hf.setPointSizeF(std::max(1.0, QFont().pointSizeF() * z));
    horizontalHeader()->setFont(hf);
    verticalHeader()->setFont(hf);
    horizontalHeader()->setDefaultSectionSize(px(sheet_.defaultColWidth));
    verticalHeader()->setDefaultSectionSize(px(sheet_.defaultRowHeight));
    // Every column, and the rows whose height is their own or ever was.
    for (int c = 1; c <= MaxCols; ++c) {
        const int want = px(sheet_.colWidth(c));
        if (horizontalHeader()->sectionSize(c - 1) != want) horizontalHeader()->resizeSection(c - 1, want);
    }
    // Rows are set explicitly only up to the highest row with its own height or the highest ever
    // sized, because rows that once had their own height must go back to the default; rows beyond
    // that use the default section size.
    const int explicitRows = sheet_.rowHeights().empty() ? 0 : sheet_.rowHeights().rbegin()->first;
    sizedRows_ = std::min(MaxRows, std::max(sizedRows_, explicitRows));
    for (int r = 1; r <= sizedRows_; ++r) {
        const int want = px(sheet_.rowHeight(r));
        if (verticalHeader()->sectionSize(r - 1) != want) verticalHeader()->resizeSection(r - 1, want);
    }
    // The guard is cleared only after the last resize, so the resize signals raised above do not
    // write back into the sheet.
    applyingSizes_ = false;
}

void SheetView::sheetChanged() { model_->refresh(); }

Range SheetView::clampToSheet(const Range& r) const {
    Range out = r;
    // Each range end is cut to the used part but never falls below its start. Example with a last
    // row of 20: rows 1 to 16384 become 1 to 20, and rows 30 to 40 become 30 to 30. On an empty
    // sheet lastRow is 0, so r2 becomes r1.
    out.r2 = std::max(out.r1, std::min(out.r2, sheet_.lastRow()));
    out.c2 = std::max(out.c1, std::min(out.c2, sheet_.lastCol()));
    return out;
}

// ---------------------------------------------------------------- contents

void SheetView::setText(int r, int c, const QString& text) {
    sheet_.setText(r, c, text);
    sheetChanged();
}

QString SheetView::text(int r, int c) const { return sheet_.displayText(r, c); }

void SheetView::setNumber(int r, int c, double value) {
    sheet_.setNumber(r, c, value);
    sheetChanged();
}

void SheetView::setFormula(int r, int c, const QString& formula) {
    sheet_.setFormula(r, c, formula);
    sheetChanged();
    emit contentChanged();
}

// Each selected range becomes a reference, joined by commas, for example "A1:B2,D4"; with no
// selection the active cell is used.
QString SheetView::selectionText() const {
    QStringList parts;
    for (const QItemSelectionRange& rg : selectionModel()->selection())
        parts << RangeRef({rg.top() + 1, rg.left() + 1, rg.bottom() + 1, rg.right() + 1});
    if (parts.isEmpty()) {
        const Range r = selection();
        parts << RangeRef(r);
    }
    return parts.join(QLatin1Char(','));
}

// ---------------------------------------------------------------- selection

Range SheetView::selection() const {
    // Only the first selected range counts, so commands that use selection() ignore any further
    // ranges.
    const QItemSelection sel = selectionModel()->selection();
    if (!sel.isEmpty()) {
        const QItemSelectionRange& rg = sel.first();
        return {rg.top() + 1, rg.left() + 1, rg.bottom() + 1, rg.right() + 1};
    }
    int r = 1, c = 1;
    activeCell(r, c);
    return {r, c, r, c};
}

void SheetView::setSelection(int r1, int c1, int r2, int c2) {
    r1 = std::clamp(r1, 1, MaxRows);
    r2 = std::clamp(r2, 1, MaxRows);
    c1 = std::clamp(c1, 1, MaxCols);
    c2 = std::clamp(c2, 1, MaxCols);
    if (r2 < r1) std::swap(r1, r2);
    if (c2 < c1) std::swap(c1, c2);
    const QItemSelection sel(model_->index(r1 - 1, c1 - 1), model_->index(r2 - 1, c2 - 1));
    // The current cell moves to the top left corner without touching the selection, and select
    // then replaces the whole selection with the new range.
    selectionModel()->setCurrentIndex(model_->index(r1 - 1, c1 - 1), QItemSelectionModel::NoUpdate);
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

void SheetView::activeCell(int& r, int& c) const {
    const QModelIndex i = currentIndex();
    r = i.isValid() ? i.row() + 1 : 1;
    c = i.isValid() ? i.column() + 1 : 1;
}

void SheetView::setActiveCell(int r, int c) {
    const QModelIndex i = model_->index(std::clamp(r, 1, MaxRows) - 1, std::clamp(c, 1, MaxCols) - 1);
    // ClearAndSelect leaves the new current cell as the only cell selected, and scrollTo brings it
    // into view.
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    scrollTo(i);
}

// ---------------------------------------------------------------- formats

QString SheetView::numberFormat() const {
    const Range r = selection();
    // The format reported is the top left cell's own, and an empty format is reported as
    // "general".
    const QString f = sheet_.style(r.r1, r.c1).numberFormat;
    return f.isEmpty() ? QStringLiteral("general") : f;
}

void SheetView::setNumberFormat(const QString& format) {
    // "general" in any case, with spaces around it, is stored as the empty format; any other
    // format is stored as given, untrimmed.
    const QString f = format.trimmed().compare(QLatin1String("general"), Qt::CaseInsensitive) == 0 ? QString() : format;
    sheet_.changeStyle(selection(), [&](Style& s) { s.numberFormat = f; });
    sheetChanged();
}

void SheetView::setFont(const QString& name, double size, bool bold, bool italic, bool underline, bool strike,
                        QRgb colour, bool outline, bool shadow) {
    // A name or size equal to the sheet's default is stored empty or 0, so the cell then follows
    // later changes made by setDefaultFont. The size is compared exactly.
    const QString n = name == sheet_.defaultFontName ? QString() : name;
    const double sz = size == sheet_.defaultFontSize ? 0 : size;
    sheet_.changeStyle(selection(), [&](Style& s) {
        s.fontName = n;
        s.fontSize = sz;
        s.bold = bold;
        s.italic = italic;
        s.underline = underline;
        s.strike = strike;
        s.fontColor = colour;
        s.outline = outline;
        s.shadow = shadow;
    });
    sheetChanged();
}

void SheetView::setBold(bool bold) {
    sheet_.changeStyle(selection(), [&](Style& s) { s.bold = bold; });
    sheetChanged();
}

void SheetView::setDefaultFont(const QString& name, double size) {
    // Only cells with no font name or size of their own take the new defaults; header and row
    // sizes are not recomputed.
    sheet_.defaultFontName = name;
    sheet_.defaultFontSize = size;
    sheetChanged();
}

void SheetView::setAlignment(int horizontal, bool wrap, int vertical, int rotation) {
    sheet_.changeStyle(selection(), [&](Style& s) {
        s.hAlign = horizontal;
        s.wrap = wrap;
        s.vAlign = vertical;
        s.rotation = rotation;
    });
    sheetChanged();
}

void SheetView::setBorder(int outline, int left, int right, int top, int bottom, int /*shade*/, QRgb outlineColour,
                          QRgb leftColour, QRgb rightColour, QRgb topColour, QRgb bottomColour) {
    const Range rg = selection();
    // The loop runs over the range cut to the used part of the sheet, while the outline compares
    // positions with the edges of the whole selection. Each cell is set on its own instead of
    // through changeStyle, because the outline depends on where the cell sits.
    const Range each = sheet_.clampToUsed(rg);
    for (int r = each.r1; r <= each.r2; ++r)
        for (int c = each.c1; c <= each.c2; ++c) {
            Style s = sheet_.style(r, c);
            auto set = [&](int side, int style, QRgb colour) {
                // A negative style leaves that side and its colour unchanged.
                if (style < 0) return;
                s.border[std::size_t(side)] = style;
                s.borderColor[std::size_t(side)] = colour;
            };
            set(SideLeft, left, leftColour);
            set(SideRight, right, rightColour);
            set(SideTop, top, topColour);
            set(SideBottom, bottom, bottomColour);
            // The outline is applied after the single sides, so on the range's edges it overrides
            // them. Example with an outline on A1:B2: A1 gets a top and a left line, and B2 a
            // bottom and a right line.
            if (outline >= 0) {
                if (r == rg.r1) set(SideTop, outline, outlineColour);
                if (r == rg.r2) set(SideBottom, outline, outlineColour);
                if (c == rg.c1) set(SideLeft, outline, outlineColour);
                if (c == rg.c2) set(SideRight, outline, outlineColour);
            }
            sheet_.setStyle(r, c, s);
        }
    sheetChanged();
}

void SheetView::setPattern(int pattern, QRgb foreground, QRgb background) {
    sheet_.changeStyle(selection(), [&](Style& s) {
        s.pattern = pattern;
        s.patternFg = foreground;
        s.patternBg = background;
    });
    sheetChanged();
}

// ---------------------------------------------------------------- structure

void SheetView::clearRange(int r1, int c1, int r2, int c2, int kind) {
    // All four coordinates at −1 mean the whole sheet. Kind 1 calls clearAll, which also drops row
    // and column sizes, hence applySizes; the other kinds clear the full grid and keep sizes.
    if (r1 == -1 && c1 == -1 && r2 == -1 && c2 == -1) {
        if (kind == 1) {
            sheet_.clearAll();
            applySizes();
        } else {
            sheet_.clear({1, 1, MaxRows, MaxCols}, kind);
        }
    } else {
        sheet_.clear({r1, c1, r2, c2}, kind);
    }
    sheetChanged();
}

bool SheetView::sortRange(int r1, int c1, int r2, int c2, bool byRows, int key) {
    // The corners are ordered and cut to the used part before sorting. When sort returns false,
    // nothing is repainted or signalled.
    const Range rg = clampToSheet({std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)});
    const bool ok = sheet_.sort(rg, byRows, key);
    if (ok) {
        sheetChanged();
        emit contentChanged();
    }
    return ok;
}

void SheetView::setRowHeight(int r1, int r2, int twips, bool) {
    // Rows are limited to 1 through MaxRows, and the height is stored as given.
    for (int r = std::max(1, r1); r <= std::min(r2, MaxRows); ++r) sheet_.setRowHeight(r, twips);
    applySizes();
}

void SheetView::setColWidth(int c1, int c2, int twips, bool) {
    for (int c = std::max(1, c1); c <= std::min(c2, MaxCols); ++c) sheet_.setColWidth(c, twips);
    applySizes();
}

void SheetView::autoFitColumns(int r1, int c1, int r2, int c2, bool) {
    // Only cells that exist and have a content inside the range are measured. Fonts are taken
    // without the zoom, so the widths are pixels at 100 % and × 15 turns them into twips.
    std::map<int, int> widest;  // column → pixels at 100 %
    std::map<QString, std::pair<QFontMetricsF, QFontMetricsF>> metrics;
    for (const auto& [pos, cell] : sheet_.cells()) {
        const auto [r, c] = pos;
        if (r < r1 || r > r2 || c < c1 || c > c2 || !cell.hasContent()) continue;
        // Centred-across and wrapped texts are skipped, because their width does not need to fit
        // one column.
        if (cell.style.hAlign == AlignCenterAcross || cell.style.wrap) continue;
        const QFont f = CellFont(sheet_, cell.style);
        const QString key = f.key();
        auto it = metrics.find(key);
        if (it == metrics.end()) {
            // The screen hints its fonts, the printer does not: the column
            // must hold the text on both.
            QFont unhinted = f;
            unhinted.setHintingPreference(QFont::PreferNoHinting);
            // Metrics are cached by the font's key, so each distinct font is built and measured
            // once.
            it = metrics.emplace(key, std::pair{QFontMetricsF(f), QFontMetricsF(unhinted)}).first;
        }
        const QString text = sheet_.displayText(r, c);
        const double w = std::max(it->second.first.horizontalAdvance(text), it->second.second.horizontalAdvance(text));
        // Example: a text 100.3 pixels wide gives ceil 101 + 8 = 109 pixels, and 109 × 15 = 1635
        // twips. Columns with no measured cell keep their width.
        widest[c] = std::max(widest[c], int(std::ceil(w)) + 8);
    }
    // Widths are capped at MaxSize, 32000 twips.
    for (const auto& [c, px] : widest) sheet_.setColWidth(c, std::min(px * 15, MaxSize));
    applySizes();
}

void SheetView::insertCells(int mode) {
    // Any mode outside 1 to 4 does nothing.
    if (mode < 1 || mode > 4) return;
    sheet_.insert(selection(), mode);
    applySizes();
    sheetChanged();
    emit contentChanged();
}

void SheetView::deleteCells(int mode) {
    if (mode < 1 || mode > 4) return;
    sheet_.remove(selection(), mode);
    applySizes();
    sheetChanged();
    emit contentChanged();
}

// ---------------------------------------------------------------- clipboard

void SheetView::copySelection() {
    // The copied range is cut to the used part of the sheet. The text has tab-separated fields and
    // newline-separated rows of the shown texts.
    const Range rg = clampToSheet(selection());
    Clip clip;
    clip.rows = rg.rows();
    clip.cols = rg.cols();
    QStringList lines;
    for (int r = rg.r1; r <= rg.r2; ++r) {
        QStringList fields;
        for (int c = rg.c1; c <= rg.c2; ++c) fields << sheet_.displayText(r, c);
        lines << fields.join(QLatin1Char('\t'));
    }
    clip.text = lines.join(QLatin1Char('\n'));
    // Every stored cell inside the range is kept, including formatted empty ones, at a position
    // relative to the range's top left. Example: copying B2:C3 keeps C3 at (1, 1).
    for (const auto& [pos, cell] : sheet_.cells())
        if (rg.contains(pos.first, pos.second)) clip.cells.push_back({{pos.first - rg.r1, pos.second - rg.c1}, cell});
    clip_ = std::move(clip);
    // Only the text goes to the system clipboard, and clip_ keeps the cells.
    if (QClipboard* cb = QGuiApplication::clipboard()) cb->setText(clip_.text);
}

void SheetView::cutSelection() {
    copySelection();
    // The cut clears the full selection, not the clamped one, removing both contents and formats
    // (kind 1).
    const Range rg = selection();
    sheet_.clear(rg, 1);
    sheetChanged();
    emit contentChanged();
}

void SheetView::pasteSelection() {
    QClipboard* cb = QGuiApplication::clipboard();
    const QString text = cb ? cb->text() : QString();
    const Range at = selection();
    // The internal copy is used only while the clipboard still holds the text that was copied. The
    // target area of the copy's size is first cleared of contents and formats.
    if (clip_.rows > 0 && text == clip_.text) {
        sheet_.clear({at.r1, at.c1, at.r1 + clip_.rows - 1, at.c1 + clip_.cols - 1}, 1);
        for (const auto& [pos, cell] : clip_.cells) {
            const int r = at.r1 + pos.first, c = at.c1 + pos.second;
            // Cells that would land past the grid's edge are dropped.
            if (r > MaxRows || c > MaxCols) continue;
            // The style is set before the content so that each cell keeps both.
            sheet_.setStyle(r, c, cell.style);
            if (cell.kind == Kind::Text) sheet_.setText(r, c, cell.text);
            if (cell.kind == Kind::Number) sheet_.setNumber(r, c, cell.number);
            if (cell.kind == Kind::Formula) sheet_.setFormula(r, c, cell.formula);
        }
    } else {
        if (text.isEmpty()) return;
        // Text from elsewhere is split into lines and tab fields. A final empty line is dropped
        // and a trailing carriage return is cut. Each field goes through enter like typed input,
        // so "=…" becomes a formula and "1.234,56" a number.
        QStringList lines = text.split(QLatin1Char('\n'));
        if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
        for (int i = 0; i < lines.size(); ++i) {
            QString line = lines.at(i);
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
            const QStringList fields = line.split(QLatin1Char('\t'));
            for (int j = 0; j < fields.size(); ++j) sheet_.enter(at.r1 + i, at.c1 + j, fields.at(j));
        }
    }
    sheetChanged();
    emit contentChanged();
}

bool SheetView::fontDialog() {
    const Range rg = selection();
    // The dialog starts from the top left cell's font with the defaults filled in, with the size
    // rounded to a whole number. Only the name, the size and bold are changed.
    const Style st = sheet_.style(rg.r1, rg.c1);
    QString family = sheet_.fontName(st);
    int size = int(std::lround(sheet_.fontSize(st)));
    bool bold = st.bold;
    if (!platform::current().chooseFont(family, size, bold)) return false;
    const QString n = family == sheet_.defaultFontName ? QString() : family;
    const double sz = size == sheet_.defaultFontSize ? 0 : size;
    sheet_.changeStyle(rg, [&](Style& s) {
        s.fontName = n;
        s.fontSize = sz;
        s.bold = bold;
    });
    sheetChanged();
    return true;
}

// ---------------------------------------------------------------- files and print

bool SheetView::read(const QString& path, QString* error) {
    // The file is read into a new sheet that starts with the current default font, and it replaces
    // the shown sheet only when reading succeeds, so a failed read leaves the shown sheet as it
    // was.
    Sheet loaded;
    loaded.defaultFontName = sheet_.defaultFontName;
    loaded.defaultFontSize = sheet_.defaultFontSize;
    if (!ReadWorkbook(path, loaded, error)) return false;
    sheet_ = std::move(loaded);
    applySizes();
    sheetChanged();
    setActiveCell(1, 1);
    return true;
}

bool SheetView::write(const QString& path, QString* error) const {
    int r = 1, c = 1;
    // The active cell is passed along with the sheet to WriteWorkbook.
    activeCell(r, c);
    return WriteWorkbook(sheet_, path, error, r, c);
}

bool SheetView::print(bool showDialog) {
    platform::Platform& pf = platform::current();
    // The same layout gives the page count to the dialog and to the job, and it paints the pages.
    // The paint lambda refers to this local layout, so it can be used only until print returns.
    const SheetPrintLayout layout(sheet_);
    platform::PrintJob job;
    // The job is titled with the sheet's title, or with the sheet's name when there is no title.
    job.title = sheet_.title.isEmpty() ? sheet_.sheetName : sheet_.title;
    job.settings.printerName = pf.printer().name;
    if (showDialog && !pf.choosePrintSettings(job.settings, layout.pageCount())) return false;
    job.pageCount = layout.pageCount();
    job.landscape = sheet_.landscape;
    job.paintPage = [&layout](QPainter& p, int index) { layout.paintPage(p, index); };
    return pf.printDocument(job);
}

// ---------------------------------------------------------------- view

void SheetView::setShowGridLines(bool on) {
    sheet_.showGrid = on;
    viewport()->update();
}

void SheetView::setZoom(int percent) {
    // Zero and negative zooms are ignored, and others are clamped to 10–400 %. Sizes are applied
    // again because the pixel sizes depend on the zoom.
    if (percent <= 0) return;
    sheet_.zoom = std::clamp(percent, 10, 400);
    applySizes();
    sheetChanged();
}

void SheetView::mousePressEvent(QMouseEvent* e) {
    // A right click only reports its screen position, leaving the selection and the current cell
    // unchanged.
    if (e->button() == Qt::RightButton) {
        emit rightButtonPressed(e->globalPosition().toPoint());
        e->accept();
        return;
    }
    QTableView::mousePressEvent(e);
}

void SheetView::commitEdit() {
    if (state() != QAbstractItemView::EditingState) return;
    // The editor's text is written through setData, and NoHint closes the editor without moving
    // the current cell.
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void SheetView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    // Enter takes the cursor down a row, to the next line of a table.
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
        int r = 1, c = 1;
        activeCell(r, c);
        if (r < MaxRows) setActiveCell(r + 1, c);
    }
}

void SheetView::keyPressEvent(QKeyEvent* e) {
    if (state() != QAbstractItemView::EditingState) {
        // Outside editing, Delete clears the contents of every selected range and keeps the
        // formats (kind 3). A key that reports Delete with the keypad modifier and the text "," is
        // passed on to QTableView instead, where it can start editing like any typed key.
        if (e->key() == Qt::Key_Delete && !(e->modifiers() & Qt::KeypadModifier && e->text() == QLatin1String(","))) {
            for (const QItemSelectionRange& rg : selectionModel()->selection())
                sheet_.clear({rg.top() + 1, rg.left() + 1, rg.bottom() + 1, rg.right() + 1}, 3);
            // With nothing selected, the active cell alone is cleared.
            if (selectionModel()->selection().isEmpty()) {
                int r = 1, c = 1;
                activeCell(r, c);
                sheet_.clearContent(r, c);
            }
            sheetChanged();
            emit contentChanged();
            return;
        }
        // F5 reports the active cell through lookupRequested.
        if (e->key() == Qt::Key_F5) {
            int r = 1, c = 1;
            activeCell(r, c);
            emit lookupRequested(r, c);
            return;
        }
    }
    // All other keys, and every key while the editor is open, get the table view's usual handling.
    QTableView::keyPressEvent(e);
}

}  // namespace sheet
