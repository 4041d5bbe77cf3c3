// VISMOVCC: the movements of one bank account or of the cash, in date order,
// with the account's running balance.
#include "bank/VISMOVCC.h"

#include "bank/BankAccountWindows.h"
#include "bank/MovementListWindows.h"
#include "bank/MovementViews.h"

#include "shared/ListViews.h"
#include "shared/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

VISMOVCC::VISMOVCC(QWidget* parent)
    : windows::Form({.name = "VISMOVCC", .title = QStringLiteral("Movimenti conto corrente/cassa contante"),
                     .twipsSize = {11280, 7320}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .escapeCloses = true},
                    parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Conto corrente/cassa contante"), {240, 300, 2880, 255});
    Combo1 = add<QComboBox>("Combo1", {3180, 240, 4500, 315});
    Grid1 = add<lists::GridView>("Grid1", {240, 720, 10800, 6360});
    ShowGridHeadings();
    accounts_ = bank::MovementAccounts();
    bank::SetUpAccountChoice(Combo1, accounts_);
    connect(Combo1, &QComboBox::textActivated, this, [this] { FillAccountMovementsGrid(); });
    // A typed name that is no entry of the list chooses nothing: the grid
    // shows no movement rather than those of the account chosen before.
    connect(Combo1->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (Combo1->findText(Combo1->currentText()) < 0) FillAccountMovementsGrid();
    });
}

void VISMOVCC::ShowGridHeadings() {
    bank::SetUpMovementGrid(Grid1, bank::AccountGridHeadings(), {1350, 4900, 1400, 1400, 1400});
}

void VISMOVCC::FillAccountMovementsGrid() {
    const QString name = Combo1->currentText();
    if (name.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The grid is emptied before the walk: the lines shown before are let go
    // before the new ones are counted.
    Grid1->clear();
    // A name that is no account's shows an empty grid.
    bank::MovementLines movements;
    if (const int chosen = bank::AccountIndexOfText(accounts_, name); chosen >= 0)
        movements = bank::AccountMovementLines(accounts_[size_t(chosen)].code);
    const int rows = bank::ShowMovements(Grid1, std::move(movements), false);
    QApplication::restoreOverrideCursor();
    Grid1->setFocus();
    // The latest movements in sight: the last row first under the headings.
    if (rows > 0) {
        Grid1->setCurrentRow(rows - 1);
        Grid1->scrollTo(Grid1->listModel()->index(rows - 1, 0), QAbstractItemView::PositionAtTop);
    }
}

TAVRO_REGISTER_WINDOW(VISMOVCC)
