// VISMOVM: the stock movements from a date on, one line each.
#include "warehouse/VISMOVM.h"

#include "warehouse/StockMovementLines.h"
#include "warehouse/StockMovementWindows.h"

#include "deadlines/DeadlineWindows.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/ListViews.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QLabel>
#include <QRadioButton>
#include <memory>

VISMOVM::VISMOVM(QWidget* parent)
    : windows::Form({.name = "VISMOVM", .title = QStringLiteral("Movimenti di magazzino"), .twipsSize = {11400, 7200},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .escapeCloses = true,
                     .editMenu = true},
                    parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Dalla data:"), {240, 300, 1200, 255});
    text1 = add<DateField>("text1", {1440, 240, 1440, 315});
    // A click on a filter lists again from the same date.
    options_ = warehouse::AddTypeFilter(this, 3240, [this] { typeChosen(); });
    OptionT = options_[0], Option1 = options_[1], Option2 = options_[2], Option3 = options_[3];
    Option4 = options_[4], Option5 = options_[5];
    Label3 = add<QLabel>("Label3", {240, 720, 10920, 255});
    List1 = add<lists::ListView>("List1", {240, 990, 10920, 5940});
    warehouse::SetUpMovementList(Label3, List1);

    warehouse::PresetWarehouseDate(text1, [this] { List1->clear(); });
    // Leaving the date lists from it.  Checked once the cursor has gone on,
    // so that a click on a filter that leaves a refused date refuses it
    // once, and the cursor put back keeps the date as typed.
    checks_ = new FieldChecks(this);
    checks_->add(text1, [this] { return FillStockMovementView(); });
}

void VISMOVM::typeChosen() {
    if (!checks_->runPending()) return;
    if (!FillStockMovementView()) PutCursorBack(text1);
}

bool VISMOVM::FillStockMovementView() {
    List1->clear();
    if (!warehouse::LeaveWarehouseDate(text1)) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto lines = std::make_shared<const std::vector<warehouse::StockMovementLine>>(warehouse::WalkStockMovements(
        {.dateKey = DateToKey(text1->dateText()),
         .type = warehouse::ChosenType(options_),
         .oneDate = false,
         .limit = warehouse::kViewLineLimit}));
    // The lines are composed as they come in sight.
    List1->setSource(std::make_unique<lists::IndexedSource>(int(lines->size()), [lines](int row) {
        const warehouse::StockMovementLine& l = (*lines)[std::size_t(row)];
        return lists::ListRow{{warehouse::MovementViewLine(l)}, l.key};
    }));
    QApplication::restoreOverrideCursor();
    return true;
}

TAVRO_REGISTER_WINDOW(VISMOVM)
