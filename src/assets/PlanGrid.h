#pragma once
// The depreciation plan grid of the asset windows: a table model over the
// window's plan, shown by two views side by side that share it and its
// selection (the row number and the year stay in view while the rest
// scrolls), locked columns in grey, the typed cells limited in length and
// filtered key by key, the rows whose year has been depreciated drawn in the
// "Prospective" style and their edits refused before they begin.  The
// window says which columns it opens and runs its own rule on every edit.

#include "assets/DepreciationPlan.h"
#include "shared/CellEditors.h"

#include <QAbstractTableModel>
#include <QWidget>
#include <array>
#include <vector>

class QTableView;
class QLabel;

namespace assets {

struct PlanGridSetup {
    std::vector<int> editableColumns;  // the cells the operator types into
    PlanKeyRules keys;
    bool markedRowsKeepNote = true;    // a marked row's note stays editable
};
PlanGridSetup ReflowGridSetup();  // registration and change
PlanGridSetup ManualGridSetup();  // the hand-typed plan
PlanGridSetup ViewGridSetup();    // nothing typed

class PlanGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    PlanGridModel(const PlanGridSetup& setup, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    DepreciationPlan& plan() { return plan_; }
    const DepreciationPlan& plan() const { return plan_; }
    void setPlan(const DepreciationPlan& p);
    // Re-reads every row after the window changed the plan.
    void refresh();
    std::array<qint16, kMaxPlanRows>& marks() { return marks_; }
    const PlanGridSetup& setup() const { return setup_; }
    bool rowMarked(int row) const { return row >= 0 && row < kMaxPlanRows && marks_[row] == 1; }
    // Whether an edit of the cell may begin (not a marked row's locked cell).
    bool editAllowed(int row, int column) const;
    // The text a cell's editor starts with.
    QString editText(int row, int column) const;

signals:
    void cellEdited(int row, int column);

private:
    PlanGridSetup setup_;
    DepreciationPlan plan_;
    std::array<qint16, kMaxPlanRows> marks_{};
};

// The editors of the typed cells: their length and the key filter; a
// message or another window meanwhile leaves the cell being typed.
class PlanCellDelegate : public TypedCellDelegate {
    Q_OBJECT
public:
    PlanCellDelegate(PlanGridModel* model, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PlanGridModel* model_;
};

class PlanGrid : public QWidget {
    Q_OBJECT
public:
    PlanGrid(const PlanGridSetup& setup, QWidget* parent = nullptr);
    PlanGridModel* model() const { return model_; }
    QTableView* left() const { return left_; }
    QTableView* right() const { return right_; }
    void setCaption(const QString& caption);
    QString caption() const;
    // The plan shown, and the same emptied to one blank row.
    void setPlan(const DepreciationPlan& p) { model_->setPlan(p); }
    void clear();
    // The current cell as a row and a grid column.
    int currentRow() const;
    void setCurrentCell(int row, int column);

signals:
    void cellEdited(int row, int column);

private:
    PlanGridModel* model_;
    QLabel* caption_;
    QTableView* left_;
    QTableView* right_;
};

}  // namespace assets
