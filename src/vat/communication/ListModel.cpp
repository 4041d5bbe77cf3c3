// The model of a communication list.
#include "vat/communication/ListModel.h"

namespace comm {

// Rows live in a vector owned elsewhere, reached through the pointer, so that vector must outlive
// the model; only changes made through the methods below are signalled to the views.
CommListModel::CommListModel(ListId list, std::vector<Row>* rows, QObject* parent)
    : QAbstractTableModel(parent), list_(list), rows_(rows) {}

// A valid parent has no children here, which keeps the model a flat table.
int CommListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_->size()); }

int CommListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount(list_); }

QVariant CommListModel::data(const QModelIndex& index, int role) const {
    // An index past the last row yields an empty variant instead of reading outside the vector.
    if (!index.isValid() || index.row() >= int(rows_->size())) return {};
    const Row& r = (*rows_)[std::size_t(index.row())];
    // The tooltip repeats the cell so a narrow column can still be read whole; a row with fewer
    // cells than columns shows empty text in the missing ones.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return index.column() < r.cells.size() ? r.cells.at(index.column()) : QString();
    // Columns the list's shape marks as amounts are right-aligned and the others left-aligned,
    // both centred vertically.
    if (role == Qt::TextAlignmentRole)
        return int((Shape(list_).columns[std::size_t(index.column())].amount ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    return {};
}

QVariant CommListModel::headerData(int section, Qt::Orientation o, int role) const {
    // Only horizontal display headers come from the shape; row headers and other roles fall back
    // to the view's defaults.
    if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount(list_)) return {};
    return QString::fromUtf8(Shape(list_).columns[std::size_t(section)].header);
}

// A single reset around the swap, so the views redraw once however many rows change.
void CommListModel::replaceAll(std::vector<Row> rows) {
    beginResetModel();
    *rows_ = std::move(rows);
    endResetModel();
}

// The new row goes at the old size: with 3 rows, rows 3 to 3 are announced and then pushed.
void CommListModel::append(Row row) {
    const int n = int(rows_->size());
    beginInsertRows(QModelIndex(), n, n);
    rows_->push_back(std::move(row));
    endInsertRows();
}

void CommListModel::remove(int row) {
    // An out-of-range row is ignored without signalling.
    if (row < 0 || row >= int(rows_->size())) return;
    beginRemoveRows(QModelIndex(), row, row);
    rows_->erase(rows_->begin() + row);
    endRemoveRows();
}

void CommListModel::setCell(int row, int column, const QString& text) {
    if (row < 0 || row >= int(rows_->size())) return;
    (*rows_)[std::size_t(row)].cells[column] = text;
    // Only the one changed cell is reported, so views repaint just that cell.
    emit dataChanged(index(row, column), index(row, column));
}

}  // namespace comm
