/*
 * Presents the sheet to a Qt item view. Rows and columns count from 0 in the model and from 1 in
 * the sheet, so every method adds 1 before asking the sheet. data answers each role from the
 * cell's content and style, and setData passes the typed text to Sheet::enter and then repaints
 * the whole table. CellFont, CellAlignment and TextRunEnd are also called by the on-screen
 * delegate and by printing, so screen and paper place texts by the same rules.
 */
#include "shared/spreadsheet/SheetModel.h"

#include <QColor>

namespace sheet {

QFont CellFont(const Sheet& s, const Style& st, double zoom) {
    QFont f(s.fontName(st));
    f.setPointSizeF(std::max(1.0, s.fontSize(st) * zoom));
    f.setBold(st.bold);
    f.setItalic(st.italic);
    f.setUnderline(st.underline);
    f.setStrikeOut(st.strike);
    return f;
}

// The general alignment, and any number not listed in the switch, decides by content: number and
// formula cells go right, texts and empty cells left. Fill is drawn as left, and centre-across as
// centred within the run that TextRunEnd gives.
Qt::Alignment CellAlignment(const Sheet& s, int r, int c, const Style& st) {
    Qt::Alignment h = Qt::AlignLeft;
    switch (st.hAlign) {
    case AlignLeft:
    case AlignFill:
        h = Qt::AlignLeft;
        break;
    case AlignCenter:
    case AlignCenterAcross:
        h = Qt::AlignHCenter;
        break;
    case AlignRight:
        h = Qt::AlignRight;
        break;
    case AlignJustify:
        h = Qt::AlignJustify;
        break;
    default: {
        const Kind k = s.kind(r, c);
        h = (k == Kind::Number || k == Kind::Formula) ? Qt::AlignRight : Qt::AlignLeft;
    }
    }
    // Any vAlign other than top or centre, including an out-of-range number, gives bottom.
    const Qt::Alignment v = st.vAlign == VAlignTop ? Qt::AlignTop : (st.vAlign == VAlignCenter ? Qt::AlignVCenter : Qt::AlignBottom);
    return h | v;
}

// A run stops at lastCol and also 30 columns past c, so no text scans more than 30 neighbours.
// Example with columns 100 wide and a text needing 250: have 100 < 250 gives last = c+1; have 200
// < 250 gives last = c+2; have 300 stops the loop, so the text covers c to c+2.
int TextRunEnd(const Sheet& s, int r, int c, int lastCol, const std::function<double(int)>& colWidth,
               const std::function<double(const QString&, const Style&)>& textWidth) {
    const Style st = s.style(r, c);
    int last = c;
    const int limit = std::min(lastCol, c + 30);
    // A centred-across run takes each following cell only while that cell is empty and also
    // centred across; the first cell with a content or another alignment ends it.
    if (st.hAlign == AlignCenterAcross) {
        while (last < limit && s.kind(r, last + 1) == Kind::Empty && s.style(r, last + 1).hAlign == AlignCenterAcross)
            ++last;
    } else if (s.kind(r, c) == Kind::Text && !st.wrap && (st.hAlign == AlignGeneral || st.hAlign == AlignLeft)) {
        // Only an unwrapped text aligned general or left spills over; numbers, formulas, wrapped
        // texts and other alignments stay in their own column, and the spill stops at the first
        // non-empty cell.
        const double need = textWidth(s.displayText(r, c), st);
        double have = colWidth(c);
        while (have < need && last < limit && s.kind(r, last + 1) == Kind::Empty) {
            ++last;
            have += colWidth(last);
        }
    }
    return last;
}

// The model always reports the whole grid, MaxRows by MaxCols, however little of the sheet is
// used; indexes with a parent have no children.
int SheetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : MaxRows; }

int SheetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : MaxCols; }

QVariant SheetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // The model's indexes count from 0 and the sheet's from 1, hence the +1 on both.
    const int r = index.row() + 1, c = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return sheet_.displayText(r, c);
    case Qt::EditRole:
        return sheet_.editText(r, c);
    case Qt::FontRole:
        return CellFont(sheet_, sheet_.style(r, c), zoomFactor());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(CellAlignment(sheet_, r, c, sheet_.style(r, c)));
    case Qt::ForegroundRole:
        return QColor::fromRgb(sheet_.style(r, c).fontColor);
    // Only a pattern above 0 gives a background, and it is painted in the pattern's foreground
    // colour; patternBg is not read here.
    case Qt::BackgroundRole: {
        const Style st = sheet_.style(r, c);
        if (st.pattern > 0) return QColor::fromRgb(st.patternFg);
        return {};
    }
    default:
        return {};
    }
}

bool SheetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const int r = index.row() + 1, c = index.column() + 1;
    // Committing the editor with the text it started from returns true without calling enter, so
    // opening and leaving the editor does not re-enter the cell or emit edited.
    if (value.toString() == sheet_.editText(r, c)) return true;  // left as it was
    sheet_.enter(r, c, value.toString());
    // The whole grid is refreshed, not just this cell, because formulas in other cells may read
    // it.
    refresh();  // formulas elsewhere may read this cell
    emit edited(r, c);
    return true;
}

// Horizontal headers show column letters and vertical headers row numbers, both from section + 1.
QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole)
        return orientation == Qt::Horizontal ? ColumnName(section + 1) : QString::number(section + 1);
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

// A single dataChanged covering the whole grid makes the view ask again for every visible cell.
void SheetModel::refresh() { emit dataChanged(index(0, 0), index(MaxRows - 1, MaxCols - 1)); }

}  // namespace sheet
