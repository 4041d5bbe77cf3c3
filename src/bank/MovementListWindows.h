#pragma once
// What the movement view windows share: the movement grids.

#include "bank/MovementViews.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace lists {
class GridView;
}

namespace bank {

// A read-only grid in the fixed-pitch font with its headings and column
// widths (twips); the amount columns (2 to 4) right-aligned.
void SetUpMovementGrid(lists::GridView* grid, const QStringList& headings, const QList<int>& widthsTwips);
// Shows the movements walked below the headings, the cells of a row made
// when it comes in sight; a date equal to the one above shares its cell.
// Answers the number of rows.
int ShowMovements(lists::GridView* grid, MovementLines movements, bool withReference);

}  // namespace bank
