#include "registrations/sales/Takings.h"

#include "shared/State.h"

namespace registrations::sales {

Refusal CheckTakings(const Entry& e, int fiscalYear) {
    // Nothing of a takings entry is defaulted (it has no document date); the
    // one list takes the entry to change, so it gets a copy.
    Entry checked = e;
    return CheckEntry(checked, TakingsKind(), {}, QString(), fiscalYear);
}

PostingResult RegisterTakings(const Entry& e, const QString& revising) {
    return PostChecked(CheckTakings(e, G.FiscalYear.toInt()), e, TakingsKind(), revising);
}

}  // namespace registrations::sales
