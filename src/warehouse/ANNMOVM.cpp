// ANNMOVM: deletes stock movements of one date, each taken back out of its
// article's progressive quantities.
#include "warehouse/ANNMOVM.h"

#include "warehouse/StockMovementLines.h"
#include "warehouse/StockMovementWindows.h"
#include "warehouse/StockPosting.h"

#include "deadlines/DeadlineWindows.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/ListViews.h"
#include "shared/Messages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Where a cancellation's failures are reported.
constexpr warehouse::PostingPositions kPositions{
    .articleRead = 1180, .articleWrite = 1181, .movementRead = 1182, .movementDelete = 1183};


}  // namespace

ANNMOVM::ANNMOVM(QWidget* parent)
    : windows::Dialog({.name = "ANNMOVM", .title = QStringLiteral("Annullamento movimenti di magazzino"),
                       .twipsSize = {12000, 7080}, .placement = windows::Placement::Screen, .unloadOnClose = true,
                       .editMenu = true},
                      parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Data:"), {240, 300, 720, 255});
    text1 = add<DateField>("text1", {960, 240, 1440, 315});
    // Another type empties the list; leaving the date lists again.
    options_ = warehouse::AddTypeFilter(this, 2760, [this] { List1->clear(); });
    OptionT = options_[0], Option1 = options_[1], Option2 = options_[2], Option3 = options_[3];
    Option4 = options_[4], Option5 = options_[5];
    Label3 = add<QLabel>("Label3", {240, 720, 11520, 255});
    List1 = add<lists::ListView>("List1", {240, 990, 11520, 5340});
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    warehouse::SetUpMovementList(Label3, List1);
    command1 = add<QPushButton>("command1", QStringLiteral("&Elimina"), {8520, 6480, 1500, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {10260, 6480, 1500, 405});

    warehouse::PresetWarehouseDate(text1, [this] { List1->clear(); });
    // Leaving the date lists its movements, or refuses it with the cursor
    // put back on it as it was typed; "&Elimina" reached from the date by
    // a click or its Alt key refuses it there, once, and deletes nothing.
    checks_ = new FieldChecks(this);
    checks_->exempt(Command2);
    checks_->add(text1, [this] { return FillStockMovementDeletionList(); });
    connect(command1, &QPushButton::clicked, this, [this] { DeleteStockMovements(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

bool ANNMOVM::FillStockMovementDeletionList() {
    List1->clear();
    if (!warehouse::LeaveWarehouseDate(text1)) return false;
    std::vector<lists::ListRow> rows;
    for (const auto& l : warehouse::WalkStockMovements(
             {.dateKey = DateToKey(text1->dateText()), .type = warehouse::ChosenType(options_), .oneDate = true}))
        rows.push_back({{warehouse::MovementDeletionLine(l)}, l.key});
    List1->listModel()->setRows(std::move(rows));
    return true;
}

void ANNMOVM::DeleteStockMovements() {
    if (!checks_->runPending()) return;
    QList<int> selected;
    for (int row = 0; row < List1->count(); ++row)
        if (List1->isRowSelected(row)) selected << row;
    if (selected.isEmpty()) {
        ShowMessage(QStringLiteral("Non ci sono movimenti da annullare"), MsgExclamation, QString());
        return;
    }
    if (ShowMessage(QStringLiteral("Annullare i movimenti selezionati  ?"), MsgYesNoDefaultNo, QString()) != AnswerYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Each movement with its article in one operation: one that fails (and
    // is reported) stays listed and selected, as it stays in the archive.
    std::vector<lists::ListRow> kept;
    QList<int> failed;
    for (int row = 0; row < List1->count(); ++row) {
        const bool chosen = selected.contains(row);
        const qint16 st = chosen ? warehouse::CancelStockMovement(List1->key(row), kPositions) : qint16(vmx::Ok);
        if (chosen && (st == vmx::Ok || st == vmx::NotFound)) continue;
        if (chosen) failed << int(kept.size());
        kept.push_back({{List1->text(row)}, List1->key(row)});
    }
    QApplication::restoreOverrideCursor();
    List1->listModel()->setRows(std::move(kept));
    for (int row : failed)
        List1->selectionModel()->select(List1->listModel()->index(row, 0), QItemSelectionModel::Select);
}

TAVRO_REGISTER_WINDOW(ANNMOVM)
