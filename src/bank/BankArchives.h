#pragma once
// The one way the bank side opens its two archives, the accounts ("cc") and
// their movements ("cx"): the pair is made first when the company year lacks
// it, and every open and close is reported at one position.

#include "shared/Catalogue.h"
#include "shared/Table.h"

namespace bank {

// Where the open and close of the two archives are reported.
inline constexpr int kBankArchivesPosition = 1318;

// The movements' ("cx") index in movement-date order.
inline constexpr int kMovementDateIndex = 2;

// Opens `table` ("cc" or "cx") of the current year.  Answers 0, or the status
// of the step that failed (already reported).
template <class R> qint16 OpenBankArchive(Table<R>& table) {
    if (const qint16 st = EnsureBankArchives()) return st;
    return table.open(kBankArchivesPosition);
}

// Closes `table` when open, reporting a failure.
template <class R> void CloseBankArchive(Table<R>& table) {
    if (table.isOpen()) table.close(kBankArchivesPosition);
}

}  // namespace bank
