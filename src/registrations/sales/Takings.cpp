#include "registrations/sales/Takings.h"

#include "shared/State.h"

namespace registrations::sales {

Refusal CheckTakings(const Entry& e, int fiscalYear) {
    if (Refusal r = CheckRegistrationDate(e, fiscalYear)) return r;
    if (Refusal r = CheckRows(e, true)) return r;
    return CheckReferences(e, QString(), QStringLiteral("cc"), false);
}

PostingResult RegisterTakings(const Entry& e, const QString& revising) {
    PostingResult out;
    out.refusal = CheckTakings(e, G.FiscalYear.toInt());
    if (out.refusal) {
        out.outcome = PostingResult::Refused;
        return out;
    }
    return revising.isEmpty() ? Post(e, TakingsKind()) : ReplaceRegistration(revising, e, TakingsKind());
}

}  // namespace registrations::sales
