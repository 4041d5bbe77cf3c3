#pragma once
// What the supplier credit note windows (MCCA, MCCA2) add to the purchase
// invoice's entry: their labels, nine rows and room for the box "Check1"
// (AddPriorYearBox of the family).
#include "registrations/purchases/PurchaseWindow.h"

class QCheckBox;
class QPushButton;

namespace registrations::purchases {

// The layout of a supplier credit note window: the purchase invoice's with
// nine rows, the credit note's labels, and room for Check1 under the rows.
RegistrationLayout PurchaseCreditNoteLayout(const char* name, const QString& title, bool revision);

}  // namespace registrations::purchases
