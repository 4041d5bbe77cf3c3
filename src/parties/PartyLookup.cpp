// The lookup rules of the party lists.
#include "parties/PartyLookup.h"

namespace parties {

accounts::LookupRules CustomerLookup() { return {{QStringLiteral("c")}, true}; }
accounts::LookupRules SupplierLookup() { return {{QStringLiteral("f")}, true}; }
accounts::LookupRules CustomerSupplierLookup() { return {{QStringLiteral("c"), QStringLiteral("f")}, true}; }

}  // namespace parties
