#pragma once
// What the movement view, print and deletion windows share: the date fields
// that start from the year's mask and fall back to a date when left
// untouched, the movement grids, the account choice and the hand-over of
// composed pages to the preview.

#include "bank/MovementPrints.h"

#include <QString>
#include <QStringList>
#include <functional>

class DateField;
class QComboBox;
class QTableWidget;

namespace bank {

// On entering `field` its text becomes the mask with the fiscal year,
// whatever it held; on leaving, the mask (or the empty mask) becomes the
// date `untouched` gives, and then `left` runs (when given).
void UseMovementDateField(DateField* field, std::function<QString()> untouched, std::function<void()> left = {});

// A read-only grid in the fixed-pitch font with its headings and column
// widths (twips); the amount columns (2 to 4) right-aligned.
void SetUpMovementGrid(QTableWidget* grid, const QStringList& headings, const QList<int>& widthsTwips);
// Puts the rows in the grid below its headings; a date equal to the one
// above shares its cell.
void FillMovementGrid(QTableWidget* grid, const QList<QStringList>& rows);

// An editable account choice that completes the names typed, filled with
// every account in name order.
void SetUpAccountChoice(QComboBox* combo);


}  // namespace bank
