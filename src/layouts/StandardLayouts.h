#pragma once
// The plain positioned layouts an installation brings, one per kind of
// document (invoice, DDT, offer, order confirmation, credit note), so that a
// new company prints its documents before anyone has designed a layout.
// They are ordinary layouts: written through the layout store, changed or
// deleted in the editors like any other.

#include "layouts/Type2Store.h"
#include "shared/records/LayoutAssignment.h"

#include <vector>

namespace layouts {

// One installed layout and the document types it is assigned to.
struct StandardLayout {
    Type2Layout layout;
    QStringList documentTypes;  // "fv", "fa", "bv", "of", "co", "nc"
};

// The installed layouts, built afresh on each call.
std::vector<StandardLayout> StandardLayouts();

// Writes every installed layout whose name is not stored yet (a layout of
// the same name, perhaps changed by the operator, is left alone).  Answers
// false when a write failed (reported).
bool InstallStandardLayouts();

// The assignment that names the installed layouts for their document types.
LayoutAssignment StandardLayoutAssignment();

}  // namespace layouts
