/*
 * Steps the older editor's element number past deleted elements and always ends within 1 to 999.
 * SkipDeletedDown falls back to an upward search from 1 when everything down to 1 is deleted.
 */
#include "layouts/editors/ElementNumbers.h"

#include <algorithm>

namespace layouts::editors {

int SkipDeletedUp(int n, const std::function<bool(int)>& deleted) {
    n = std::clamp(n, 1, kOlderElementSlots);
    const int start = n;
    while (deleted(n) && n < kOlderElementSlots) ++n;
    if (!deleted(n)) return n;
    // Nothing free up to 999, so the search turns downward from just below the start.
    for (int back = start - 1; back >= 1; --back)
        if (!deleted(back)) return back;
    return kOlderElementSlots;
}

int SkipDeletedDown(int n, const std::function<bool(int)>& deleted) {
    n = std::clamp(n, 1, kOlderElementSlots);
    while (deleted(n) && n > 1) --n;
    if (!deleted(n)) return n;
    return SkipDeletedUp(1, deleted);
}

}  // namespace layouts::editors
