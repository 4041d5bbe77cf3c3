#pragma once
// The one model of the program's list and grid windows: rows read from a row
// source a page at a time, so that showing a list costs the rows in sight
// however many the archive holds.  A source that knows how many rows it has
// (its whole-list figures counted in one pass) is read at any row on demand;
// one that does not is read forward as the view scrolls (canFetchMore /
// fetchMore).  Texts are shown as they are ("&" included).

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace lists {

// One row: a text per column and, where the window needs one, the key of
// what the row shows.
struct ListRow {
    QStringList cells;
    QString key;
};

class RowSource {
public:
    virtual ~RowSource() = default;
    // How many rows there are when known without reading them; -1 otherwise.
    virtual int size() const { return -1; }
    // Appends to `out` up to `count` rows from row `first` on, and answers
    // how many it appended: fewer than `count` only at the end.  A source of
    // unknown size is read forward: `first` is the count already read.
    virtual int read(int first, int count, std::vector<ListRow>& out) = 0;
};

// A source over rows made in advance.
class VectorSource : public RowSource {
public:
    explicit VectorSource(std::vector<ListRow> rows) : rows_(std::move(rows)) {}
    int size() const override { return int(rows_.size()); }
    int read(int first, int count, std::vector<ListRow>& out) override;

private:
    std::vector<ListRow> rows_;
};

// A source of known size whose rows are made when they are read.
class IndexedSource : public RowSource {
public:
    IndexedSource(int size, std::function<ListRow(int)> row) : size_(size), row_(std::move(row)) {}
    int size() const override { return size_; }
    int read(int first, int count, std::vector<ListRow>& out) override;

private:
    int size_;
    std::function<ListRow(int)> row_;
};

// A forward source: `next` fills one row and answers false at the end.
class ForwardSource : public RowSource {
public:
    explicit ForwardSource(std::function<bool(ListRow&)> next) : next_(std::move(next)) {}
    int read(int first, int count, std::vector<ListRow>& out) override;

private:
    std::function<bool(ListRow&)> next_;
    bool ended_ = false;
};

class ListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kDefaultPage = 200;

    explicit ListModel(QObject* parent = nullptr, int pageSize = kDefaultPage);

    // The column headings (also their number) and the alignment of each.
    void setHeadings(const QStringList& headings);
    // Renames one heading; the rows and the view's columns stay as they are.
    void setHeading(int column, const QString& heading);
    void setColumnCount(int columns);
    void setAlignment(int column, Qt::Alignment alignment);

    // Shows the rows of `source` from the first; reads its first page.
    void setSource(std::unique_ptr<RowSource> source);
    void setRows(std::vector<ListRow> rows) { setSource(std::make_unique<VectorSource>(std::move(rows))); }
    void setRows(const QStringList& texts);
    void clear();

    // The texts and keys of a row (read from the source when not yet read).
    QString text(int row, int column = 0) const;
    QString key(int row) const;
    // Reads every row the source still holds.
    void fetchAll();
    // The rows read from the source so far (for a test that counts work).
    qint64 rowsRead() const { return rowsRead_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    const ListRow* rowAt(int row) const;

    int pageSize_;
    int columns_ = 1;
    QStringList headings_;
    QHash<int, Qt::Alignment> alignments_;
    std::unique_ptr<RowSource> source_;
    // Forward sources: the rows read so far.  Sources of known size: the
    // pages read so far, by page number.
    bool sized_ = false;
    int size_ = 0;
    bool ended_ = true;
    mutable std::vector<ListRow> rows_;
    mutable QHash<int, std::vector<ListRow>> pages_;
    mutable qint64 rowsRead_ = 0;
};

}  // namespace lists
