#pragma once
// The lines of the stock movement view and of the movement deletion: the
// movements of the date index from a date on, all of them or those of one
// type, one fixed-pitch line each with date, document number, party,
// article, quantity and value.

#include "shared/records/StockMovementRecord.h"

#include <QString>
#include <vector>

namespace warehouse {

// One movement as its line shows it: the fields the line needs, the party's
// name, and the movement's key.
struct StockMovementLine {
    QString key;
    StockMovementRecord movement;  // type, date, document, article, quantity, value, party
    QString partyName;             // empty when no account bears the party code
};

// The filter of the option buttons: "" every type, else one type code.
struct MovementWalk {
    QString dateKey;       // "yyyymmdd": the walk starts at the first movement of it or after it
    QString type;          // "" every type
    bool oneDate = false;  // only the movements of that date (nothing when none bears it)
    int limit = -1;        // > 0: at most this many lines after the movement bearing the date; < 0 none
};

// The movement view's walk: the movement bearing the date (when one does)
// and at most 2000 lines after it.
inline constexpr int kViewLineLimit = 2000;

// Walks the date index as `walk` says, reading each movement's party name
// once per party.  Opens and closes `mm` (a failed open is reported) and
// reads `pc` as it is open; a failed read ends the walk.
std::vector<StockMovementLine> WalkStockMovements(const MovementWalk& walk);

// The view's line, 95 characters: type, date, document number, party name,
// article code, quantity, value.
QString MovementViewLine(const StockMovementLine& line);
// The deletion list's line: the view's columns, the value in the quantity's
// mask, six blanks and the movement's key.
QString MovementDeletionLine(const StockMovementLine& line);

}  // namespace warehouse
