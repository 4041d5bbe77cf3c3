/*
 * Table model that shows the rows of a RowSource, read pageSize_ rows at a time. A source that
 * knows its size (size() >= 0) is read lazily in rowAt, one page per page number, cached in
 * pages_; the view sees every row at once but only the pages it draws are read. A source without a
 * size is read forward: the first page in setSource, each further one through Qt's
 * canFetchMore/fetchMore, appended to rows_. The three sources differ only in where rows come
 * from: a stored vector, a function by index, or a next-row function.
 */
#include "shared/ListModel.h"

#include <algorithm>

namespace lists {

// Clamps the range to the vector: with 10 rows, first 8 and count 5 gives rows 8 and 9 and answers
// 2; first -2 and count 5 gives rows 0 to 2 and answers 3.
int VectorSource::read(int first, int count, std::vector<ListRow>& out) {
    const int end = std::min(int(rows_.size()), first + count);
    for (int i = std::max(0, first); i < end; ++i) out.push_back(rows_[size_t(i)]);
    return std::max(0, end - std::max(0, first));
}

int IndexedSource::read(int first, int count, std::vector<ListRow>& out) {
    const int end = std::min(size_, first + count);
    for (int i = std::max(0, first); i < end; ++i) out.push_back(row_(i));
    return std::max(0, end - std::max(0, first));
}

// `first` is ignored, so pages must be asked in order; fetchMore passes rows_.size(), which
// matches. Once next_ fails, ended_ stops any further calls to it.
int ForwardSource::read(int, int count, std::vector<ListRow>& out) {
    int n = 0;
    while (!ended_ && n < count) {
        ListRow r;
        if (!next_(r)) {
            ended_ = true;
            break;
        }
        out.push_back(std::move(r));
        ++n;
    }
    return n;
}

// At least 1, since rowAt divides by the page size and a page of 0 would never read anything.
ListModel::ListModel(QObject* parent, int pageSize) : QAbstractTableModel(parent), pageSize_(std::max(1, pageSize)) {}

void ListModel::setHeadings(const QStringList& headings) {
    beginResetModel();
    headings_ = headings;
    // At least one column even without headings.
    columns_ = std::max(1, int(headings.size()));
    endResetModel();
}

void ListModel::setHeading(int column, const QString& heading) {
    // Only a column within the column count takes a heading; slots before it are filled with empty
    // text.
    if (column < 0 || column >= columns_) return;
    while (headings_.size() <= column) headings_ << QString();
    headings_[column] = heading;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void ListModel::setColumnCount(int columns) {
    beginResetModel();
    columns_ = std::max(1, columns);
    endResetModel();
}

// No signal is sent; the new alignment shows when the view next asks for data.
void ListModel::setAlignment(int column, Qt::Alignment alignment) { alignments_.insert(column, alignment); }

void ListModel::setSource(std::unique_ptr<RowSource> source) {
    beginResetModel();
    source_ = std::move(source);
    rows_.clear();
    pages_.clear();
    // A null source leaves the model unsized and ended, so rowCount is 0 and nothing is fetched.
    sized_ = source_ && source_->size() >= 0;
    size_ = sized_ ? source_->size() : 0;
    ended_ = !source_;
    if (source_ && !sized_) {
        const int n = source_->read(0, pageSize_, rows_);
        rowsRead_ += n;
        // A short first page means the source is exhausted; a full one leaves ended_ false, so one
        // more fetch may come back empty.
        ended_ = n < pageSize_;
    }
    endResetModel();
}

void ListModel::setRows(const QStringList& texts) {
    std::vector<ListRow> rows;
    rows.reserve(size_t(texts.size()));
    // Each text becomes a row of one cell with an empty key.
    for (const QString& t : texts) rows.push_back({{t}, QString()});
    setRows(std::move(rows));
}

void ListModel::clear() { setSource(nullptr); }

const ListRow* ListModel::rowAt(int row) const {
    if (row < 0) return nullptr;
    // An unsized source answers only rows already fetched; rowAt never reads further for it.
    if (!sized_) return row < int(rows_.size()) ? &rows_[size_t(row)] : nullptr;
    if (row >= size_) return nullptr;
    // With pageSize 50, row 123 is page 2: rows 100 to 149 are read once and cached, and the row
    // is at 23 in that page.
    const int page = row / pageSize_;
    auto it = pages_.find(page);
    if (it == pages_.end()) {
        std::vector<ListRow> rows;
        rows.reserve(size_t(pageSize_));
        rowsRead_ += source_->read(page * pageSize_, pageSize_, rows);
        it = pages_.insert(page, std::move(rows));
    }
    const int at = row - page * pageSize_;
    // A page the source returned short gives nullptr for its missing rows.
    return at < int(it->size()) ? &(*it)[size_t(at)] : nullptr;
}

QString ListModel::text(int row, int column) const {
    const ListRow* r = rowAt(row);
    return r ? r->cells.value(column) : QString();
}

QString ListModel::key(int row) const {
    const ListRow* r = rowAt(row);
    return r ? r->key : QString();
}

// Stops when a page comes back short; for a sized source canFetchMore is false and nothing
// happens.
void ListModel::fetchAll() {
    while (canFetchMore(QModelIndex())) fetchMore(QModelIndex());
}

int ListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return sized_ ? size_ : int(rows_.size());
}

int ListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole: return text(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        const auto it = alignments_.constFind(index.column());
        // Columns without an alignment are left-aligned; every cell is centred vertically.
        return int((it != alignments_.constEnd() ? *it : Qt::Alignment(Qt::AlignLeft)) | Qt::AlignVCenter);
    }
    default: return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section < headings_.size()) {
        if (role == Qt::DisplayRole) return headings_.at(section);
        if (role == Qt::TextAlignmentRole) {
            const auto it = alignments_.constFind(section);
            return int((it != alignments_.constEnd() ? *it : Qt::Alignment(Qt::AlignLeft)) | Qt::AlignVCenter);
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ListModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !sized_ && !ended_; }

void ListModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    std::vector<ListRow> page;
    page.reserve(size_t(pageSize_));
    const int n = source_->read(int(rows_.size()), pageSize_, page);
    rowsRead_ += n;
    // Same rule as in setSource: fewer rows than a page ends the fetching.
    ended_ = n < pageSize_;
    // Nothing is inserted for an empty page, as a row range from first to first-1 would be
    // invalid.
    if (n == 0) return;
    const int first = int(rows_.size());
    beginInsertRows(QModelIndex(), first, first + n - 1);
    for (ListRow& r : page) rows_.push_back(std::move(r));
    endInsertRows();
}

}  // namespace lists
