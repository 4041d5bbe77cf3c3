/*
 * Builds the two views of the program's lists, each over a ListModel it creates with itself as
 * parent, so the model is deleted with the view. Both are read-only with single selection and hand
 * sources, rows and row queries on to that model. The list view's uniform item sizes and the
 * grid's fixed row height keep row heights from being measured per row.
 */
#include "shared/ListViews.h"

#include "shared/Twips.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace lists {

ListView::ListView(QWidget* parent) : QListView(parent), model_(new ListModel(this)) {
    setModel(model_);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
}

void ListView::setSource(std::unique_ptr<RowSource> source) { model_->setSource(std::move(source)); }
void ListView::setRows(const QStringList& texts) { model_->setRows(texts); }
void ListView::clear() { model_->clear(); }

int ListView::currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void ListView::setCurrentRow(int row) {
    const QModelIndex index = model_->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

bool ListView::isRowSelected(int row) const { return selectionModel()->isSelected(model_->index(row, 0)); }

GridView::GridView(QWidget* parent) : QTableView(parent), model_(new ListModel(this)) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    // Fixed resize mode keeps every row at the default size set in setHeadings, so the user cannot
    // resize rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void GridView::setHeadings(const QStringList& headings, const QList<int>& widthsTwips) {
    model_->setHeadings(headings);
    // Only as many columns as there are widths are sized; the rest keep the view's default width.
    for (int c = 0; c < widthsTwips.size(); ++c) setColumnWidth(c, twips(widthsTwips.at(c)));
    // Row height follows the current font: a 16-pixel-high font gives rows of 20 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void GridView::setSource(std::unique_ptr<RowSource> source) {
    // Spans are tied to positions rather than rows, so spans left from the old rows would
    // otherwise merge cells of the new ones.
    clearSpans();
    model_->setSource(std::move(source));
}

// Goes through setSource rather than the model's clear so that spans are dropped as well.
void GridView::clear() { setSource(nullptr); }

void GridView::setCurrentRow(int row, int column) {
    // The Rows flag extends the selection to the whole row of the given cell.
    selectionModel()->setCurrentIndex(model_->index(row, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace lists
