// The plan grid of the asset windows: a model over the plan, two views.
#include "assets/PlanGrid.h"

#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/Twips.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace assets {

namespace {

const char* const kHeadings[PlanColumnCount] = {"",        "Anno",       "Costo",      "% Ord.",
                                                 "-Ri +Ac", "% Tot.",     "Quota ord.", "% Ant.",
                                                 "Quota ant.", "Totale",  "Note"};
// Widths in twips, one per column and in the same order as the headings, converted to pixels when
// the views are set up.
const int kWidths[PlanColumnCount] = {400, 600, 1500, 870, 975, 854, 1500, 824, 1365, 1500, 4200};

bool isAmountColumn(int c) {
    return c == ColCost || c == ColOrdinaryQuota || c == ColAnticipatedQuota || c == ColYearTotal;
}
bool isPercentColumn(int c) {
    return c == ColOrdinaryPercent || c == ColAdjustmentPercent || c == ColTotalPercent ||
           c == ColAnticipatedPercent;
}

bool isBlank(const PlanRow& r) {
    return r.year == 0 && r.cost == 0 && r.ordinaryPercent == 0 && r.adjustmentPercent == 0 && r.totalPercent == 0 &&
           r.ordinaryQuota == 0 && r.anticipatedPercent == 0 && r.anticipatedQuota == 0 && r.yearTotal == 0 &&
           r.note.isEmpty();
}

// A number as the editor starts with it: no grouping, comma decimals.
QString compact(double v) {
    // Zero opens the editor empty. For 12.5, "12.5000" loses its trailing zeros to give "12.5",
    // then "12,5", which ReadPlanCell reads back as 12.5. For 3, "3.0000" becomes "3.", then "3".
    if (v == 0) return QString();
    QString t = QString::number(v, 'f', 4);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

int inputLength(int column) {
    // 40 matches the note cut in setData. 5 fits a percentage such as "99,99".
    if (column == ColNote) return 40;
    if (isPercentColumn(column)) return 5;
    return 18;
}

}  // namespace

// The third value lets marked rows still take a note in the registration and change windows. The
// view setup opens no column at all.
PlanGridSetup ReflowGridSetup() { return {{ColAdjustmentPercent, ColAnticipatedPercent, ColNote}, ReflowKeyRules(), true}; }
PlanGridSetup ManualGridSetup() {
    return {{ColCost, ColOrdinaryPercent, ColAdjustmentPercent, ColAnticipatedPercent, ColNote}, ManualPlanKeyRules(),
            false};
}
PlanGridSetup ViewGridSetup() { return {{}, ReflowKeyRules(), false}; }

PlanGridModel::PlanGridModel(const PlanGridSetup& setup, QObject* parent) : QAbstractTableModel(parent), setup_(setup) {}

int PlanGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(plan_.rows.size()); }
int PlanGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : PlanColumnCount; }

QVariant PlanGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(plan_.rows.size())) return {};
    const int c = index.column();
    const PlanRow& r = plan_.rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: {
        // A cleared plan's single blank row shows empty cells instead of 0 and 0,00.
        if (isBlank(r) && plan_.rows.size() == 1) return QString();
        // Row numbers are shown from 1.
        if (c == ColRowNumber) return QString::number(index.row() + 1);
        if (c == ColYear) return QString::number(r.year);
        if (c == ColNote) return r.note;
        if (isAmountColumn(c)) return FormatNumber(r.number(c), QStringLiteral("###,###,##0.00"));
        return FormatNumber(r.number(c), QStringLiteral("#0.00"));
    }
    case Qt::EditRole: return editText(index.row(), c);
    case Qt::TextAlignmentRole:
        if (c == ColRowNumber) return int(Qt::AlignCenter);
        if (isAmountColumn(c) || isPercentColumn(c)) return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        if (rowMarked(index.row())) {
            QFont f(QStringLiteral("Courier New"), 10);
            f.setItalic(true);
            f.setBold(false);
            return f;
        }
        return {};
    // Locked columns, other than the row number, and marked rows are drawn in the button colour,
    // so only the cells that take typing look white.
    case Qt::BackgroundRole: {
        const bool locked = c != ColRowNumber &&
                            std::find(setup_.editableColumns.begin(), setup_.editableColumns.end(), c) ==
                                setup_.editableColumns.end();
        if (locked || rowMarked(index.row())) return QBrush(QApplication::palette().color(QPalette::Button));
        return {};
    }
    default: return {};
    }
}

QVariant PlanGridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < PlanColumnCount)
        return QString::fromUtf8(kHeadings[section]);
    return QAbstractTableModel::headerData(section, o, role);
}

// Editability here depends only on the column. Marked rows are stopped later, when createEditor
// asks editAllowed.
Qt::ItemFlags PlanGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const int c = index.column();
    if (std::find(setup_.editableColumns.begin(), setup_.editableColumns.end(), c) != setup_.editableColumns.end())
        f |= Qt::ItemIsEditable;
    return f;
}

bool PlanGridModel::editAllowed(int row, int column) const {
    if (!rowMarked(row)) return true;
    return setup_.markedRowsKeepNote && column == ColNote;
}

QString PlanGridModel::editText(int row, int column) const {
    if (row < 0 || row >= int(plan_.rows.size())) return {};
    const PlanRow& r = plan_.rows[size_t(row)];
    if (column == ColNote) return r.note;
    return compact(r.number(column));
}

// The note is cut to 40 characters and numbers go through ReadPlanCell. cellEdited follows
// dataChanged, so listeners see the new value already in the row.
bool PlanGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable)) return false;
    PlanRow& r = plan_.rows[size_t(index.row())];
    const QString text = value.toString();
    if (index.column() == ColNote) {
        r.note = text.left(40);
    } else {
        r.setNumber(index.column(), ReadPlanCell(text));
    }
    emit dataChanged(index, index);
    emit cellEdited(index.row(), index.column());
    return true;
}

void PlanGridModel::setPlan(const DepreciationPlan& p) {
    beginResetModel();
    plan_ = p;
    // An empty plan is replaced by one blank row, so lastRow() never falls below 0.
    if (plan_.rows.empty()) plan_.clear();
    endResetModel();
}

// Used after the plan was changed in place through plan(). The reset makes both views reread
// everything, and it also clears their current index.
void PlanGridModel::refresh() {
    beginResetModel();
    endResetModel();
}

PlanCellDelegate::PlanCellDelegate(PlanGridModel* model, QObject* parent) : TypedCellDelegate(parent), model_(model) {}

QWidget* PlanCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    // Returning no editor keeps the cell closed; the beep tells the user the row is marked.
    if (!model_->editAllowed(index.row(), index.column())) {
        Beep();
        return nullptr;
    }
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("cellEditor"));
    e->setMaxLength(inputLength(index.column()));
    e->setProperty("planColumn", index.column());
    // Every key typed in the editor passes through this delegate's eventFilter, and so through
    // FilterPlanGridKey.
    e->installEventFilter(const_cast<PlanCellDelegate*>(this));
    return e;
}

void PlanCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* e = qobject_cast<QLineEdit*>(editor)) e->setText(model_->editText(index.row(), index.column()));
}

void PlanCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* e = qobject_cast<QLineEdit*>(editor)) {
        // Leaving a cell unchanged emits nothing, so no recompute or re-flow runs just because the
        // user passed through it.
        if (e->text() == model_->editText(index.row(), index.column())) return;  // nothing typed
        model->setData(index, e->text(), Qt::EditRole);
    }
}

// Backspace is mapped to character 8 and Return or Enter to '\r'. Other control characters, such
// as Ctrl+C giving 3, skip the filter. Keys with no text, such as arrows, go straight to the base
// filter.
bool PlanCellDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* e = qobject_cast<QLineEdit*>(watched);
        auto* k = static_cast<QKeyEvent*>(event);
        if (e && !k->text().isEmpty()) {
            QChar ch = k->text().at(0);
            if (k->key() == Qt::Key_Backspace) ch = QChar(8);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) ch = QLatin1Char('\r');
            // The keypad's decimal key types the comma.
            const bool keypadComma = k->key() == Qt::Key_Period && (k->modifiers() & Qt::KeypadModifier);
            if (keypadComma) ch = QLatin1Char(',');
            const bool control = ch.unicode() < 32 && ch != QLatin1Char('\t') && ch != QLatin1Char('\r') &&
                                 ch != QChar(8);
            if (!control) {
                // The cell's text as the key finds it: a selection the key
                // replaces is no longer part of it.
                QString text = e->text();
                // With "99" fully selected, typing "5" is tested as "5" rather than "995", so
                // replacing a value is not refused.
                if (e->hasSelectedText()) text.remove(e->selectionStart(), e->selectedText().size());
                const int column = e->property("planColumn").toInt();
                if (!FilterPlanGridKey(model_->setup().keys, column, ch, text)) {
                    Beep();
                    return true;
                }
                // The key's own text is '.', which the line edit would insert itself; the comma is
                // inserted here instead and the key consumed.
                if (keypadComma) {
                    e->insert(QStringLiteral(","));
                    return true;
                }
            }
        }
    }
    return TypedCellDelegate::eventFilter(watched, event);
}

// Two views over one model. The left pane shows the row number and year and the right pane the
// rest. They share one selection model and their vertical scroll bars follow each other, so both
// panes stay on the same rows and current cell.
PlanGrid::PlanGrid(const PlanGridSetup& setup, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TDBGrid1"));
    model_ = new PlanGridModel(setup, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    caption_ = new QLabel(QStringLiteral("Piano ammortamento"), this);
    caption_->setObjectName(QStringLiteral("caption"));
    caption_->setTextFormat(Qt::PlainText);
    caption_->setAlignment(Qt::AlignCenter);
    outer->addWidget(caption_);
    auto* panes = new QHBoxLayout;
    panes->setSpacing(0);
    outer->addLayout(panes, 1);
    left_ = new QTableView(this);
    right_ = new QTableView(this);
    left_->setObjectName(QStringLiteral("TDBGrid1Left"));
    right_->setObjectName(QStringLiteral("TDBGrid1Right"));
    for (QTableView* v : {left_, right_}) {
        v->setModel(model_);
        // One delegate a view: an editor's commit goes to the view it is in.
        v->setItemDelegate(new PlanCellDelegate(model_, v));
        v->verticalHeader()->hide();
        v->verticalHeader()->setDefaultSectionSize(20);
        v->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        v->setSelectionMode(QAbstractItemView::SingleSelection);
        v->setSelectionBehavior(QAbstractItemView::SelectItems);
        v->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
        for (int c = 0; c < PlanColumnCount; ++c) v->setColumnWidth(c, twips(kWidths[c]));
    }
    // From here on, currentRow and setCurrentCell can go through the left pane alone and still
    // affect both.
    right_->setSelectionModel(left_->selectionModel());
    for (int c = 0; c < PlanColumnCount; ++c) {
        left_->setColumnHidden(c, c > ColYear);
        right_->setColumnHidden(c, c <= ColYear);
    }
    left_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    left_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // the panes' rows stay level
    // The width of the two left columns plus 4 pixels.
    left_->setFixedWidth(twips(kWidths[0] + kWidths[1]) + 4);
    connect(right_->verticalScrollBar(), &QScrollBar::valueChanged, left_->verticalScrollBar(), &QScrollBar::setValue);
    connect(left_->verticalScrollBar(), &QScrollBar::valueChanged, right_->verticalScrollBar(), &QScrollBar::setValue);
    panes->addWidget(left_);
    panes->addWidget(right_, 1);
    // Queued, so a handler that refreshes the model runs only after setData and the editor's
    // commit have returned.
    connect(model_, &PlanGridModel::cellEdited, this, &PlanGrid::cellEdited, Qt::QueuedConnection);
}

void PlanGrid::setCaption(const QString& caption) { caption_->setText(caption); }
QString PlanGrid::caption() const { return caption_->text(); }

void PlanGrid::clear() {
    // Marks are zeroed before the reset, so no row is drawn as marked.
    model_->marks().fill(0);
    model_->setPlan(DepreciationPlan{});
}

// −1 when no cell is current, for instance after a model reset.
int PlanGrid::currentRow() const { return left_->selectionModel()->currentIndex().row(); }

void PlanGrid::setCurrentCell(int row, int column) {
    // A plan always has at least one row, so the range is never empty.
    row = std::clamp(row, 0, model_->rowCount() - 1);
    const QModelIndex i = model_->index(row, column);
    left_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    // The view that shows the column is the one scrolled.
    QTableView* v = column <= ColYear ? left_ : right_;
    v->scrollTo(i);
}

}  // namespace assets
