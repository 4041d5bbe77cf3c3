#pragma once
// What the lookup lists of customers and suppliers list: accounts of kind
// "c", "f" or both, in the account lookup machinery.

#include "accounts/LookupRows.h"

namespace parties {

accounts::LookupRules CustomerLookup();          // "c"
accounts::LookupRules SupplierLookup();          // "f"
accounts::LookupRules CustomerSupplierLookup();  // "c" and "f"

}  // namespace parties
