#pragma once
// The sheet as an item model for the sheet control: texts as shown, fonts,
// alignment and colours by role, at the sheet's zoom.

#include "shared/spreadsheet/Sheet.h"

#include <QAbstractTableModel>
#include <QFont>
#include <functional>

namespace sheet {

// The font of a cell (its own or the sheet's default), scaled by `zoom`.
QFont CellFont(const Sheet& s, const Style& st, double zoom = 1.0);
// The alignment a cell shows with: the general one puts numbers right and
// texts left.
Qt::Alignment CellAlignment(const Sheet& s, int r, int c, const Style& st);

// The last column that the text of cell (r, c) covers: a text centred
// across cells runs over the following empty cells that share that
// alignment; a text aligned left that does not fit runs on over the empty
// cells to its right as far as it needs.  `colWidth` and `textWidth` answer
// in one unit; no run goes past `lastCol`.
int TextRunEnd(const Sheet& s, int r, int c, int lastCol, const std::function<double(int)>& colWidth,
               const std::function<double(const QString&, const Style&)>& textWidth);

class SheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    SheetModel(Sheet& sheet, QObject* parent = nullptr) : QAbstractTableModel(parent), sheet_(sheet) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Repaints every cell after a change of the sheet.
    void refresh();
    double zoomFactor() const { return sheet_.zoom / 100.0; }

signals:
    // The operator changed a cell's content by typing.
    void edited(int row, int col);

private:
    Sheet& sheet_;
};

}  // namespace sheet
