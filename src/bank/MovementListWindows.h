#pragma once
// What the movement view windows share: the movement grids.

#include <QList>
#include <QString>
#include <QStringList>

class QTableWidget;

namespace bank {

// A read-only grid in the fixed-pitch font with its headings and column
// widths (twips); the amount columns (2 to 4) right-aligned.
void SetUpMovementGrid(QTableWidget* grid, const QStringList& headings, const QList<int>& widthsTwips);
// Puts the rows in the grid below its headings; a date equal to the one
// above shares its cell.
void FillMovementGrid(QTableWidget* grid, const QList<QStringList>& rows);

}  // namespace bank
