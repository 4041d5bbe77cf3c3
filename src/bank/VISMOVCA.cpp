// VISMOVCA: the movements of every account between two dates, each with its
// account, and the running balance of all accounts since the year began.
#include "bank/VISMOVCA.h"

#include "bank/BankAccountWindows.h"
#include "bank/MovementListWindows.h"
#include "bank/MovementViews.h"

#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/ListViews.h"
#include "shared/WindowRegistry.h"

#include <QApplication>
#include <QLabel>

VISMOVCA::VISMOVCA(QWidget* parent)
    : windows::Form({.name = "VISMOVCA", .title = QStringLiteral("Movimenti cassa"), .twipsSize = {15240, 7320},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .escapeCloses = true,
                     .editMenu = true},
                    parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Dalla data:"), {240, 300, 1080, 255});
    text1 = add<DateField>("text1", {1380, 240, 1440, 315});
    Label2 = add<QLabel>("Label2", QStringLiteral("Alla data:"), {3120, 300, 1080, 255});
    text2 = add<DateField>("text2", {4260, 240, 1440, 315});
    Grid1 = add<lists::GridView>("Grid1", {240, 720, 14760, 6360});
    ShowGridHeadings();
    bank::UseDateField(text1, {});
    // The last date left untouched is the first: the movements of that day.
    bank::UseDateField(text2, {.untouched = [this] { return text1->dateText(); },
                               .left = [this] { FillAllMovementsGrid(); }});
}

void VISMOVCA::ShowGridHeadings() {
    bank::SetUpMovementGrid(Grid1, bank::AllMovementsGridHeadings(), {1350, 4900, 1400, 1400, 1400, 4000});
}

void VISMOVCA::FillAllMovementsGrid() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Grid1->clear();  // the lines shown before go before the walk
    const int rows = bank::ShowMovements(
        Grid1, bank::AllMovementLines(DateToKey(text1->dateText()), DateToKey(text2->dateText())), true);
    QApplication::restoreOverrideCursor();
    if (rows > 0) Grid1->setCurrentRow(0);
    Grid1->setFocus();
}

TAVRO_REGISTER_WINDOW(VISMOVCA)
