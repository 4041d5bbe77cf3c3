#pragma once
// The views of the list model (ListModel.h) as the program shows them: rows
// of one height, so that a view never measures rows it does not show, read
// only, one row chosen at a time.

#include "shared/ListModel.h"

#include <QList>
#include <QListView>
#include <QTableView>

namespace lists {

// A one-column list of texts over its own model.
class ListView : public QListView {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);
    ListModel* listModel() const { return model_; }

    // The rows of `source` (or of `texts`) in place of what the list showed.
    void setSource(std::unique_ptr<RowSource> source);
    void setRows(const QStringList& texts);
    void clear();

    int count() const { return model_->rowCount(); }
    // The chosen row, -1 when none; making a row the current one selects it.
    int currentRow() const;
    void setCurrentRow(int row);
    bool isRowSelected(int row) const;
    QString text(int row) const { return model_->text(row); }
    QString key(int row) const { return model_->key(row); }

private:
    ListModel* model_;
};

// A read-only grid over its own model: headings, column widths in twips,
// whole rows chosen.
class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);
    ListModel* listModel() const { return model_; }

    void setHeadings(const QStringList& headings, const QList<int>& widthsTwips);
    void setSource(std::unique_ptr<RowSource> source);
    void clear();

    int rowCount() const { return model_->rowCount(); }
    int currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
    void setCurrentRow(int row, int column = 0);
    QString text(int row, int column) const { return model_->text(row, column); }

private:
    ListModel* model_;
};

}  // namespace lists
