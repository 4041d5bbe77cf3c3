#include "registrations/sales/Takings.h"

#include "shared/State.h"

namespace registrations::sales {

Refusal CheckTakings(const Entry& e, int fiscalYear) {
    if (Refusal r = CheckAmountsRead(e)) return r;
    if (Refusal r = CheckRegistrationDate(e, fiscalYear)) return r;
    if (Refusal r = CheckRows(e, true)) return r;
    return CheckReferences(e, QString(), QStringLiteral("cc"), false);
}

PostingResult RegisterTakings(const Entry& e, const QString& revising) {
    return PostChecked(CheckTakings(e, G.FiscalYear.toInt()), e, TakingsKind(), revising);
}

}  // namespace registrations::sales
