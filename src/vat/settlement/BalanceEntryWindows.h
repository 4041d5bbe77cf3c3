#pragma once
// The amount field of the two windows that store a VAT balance by hand (and
// the bound the settlement windows put on their amounts): two
// decimals, a bounded number of digits before the comma, a minus sign for a
// debt, in the report font; and its reading when the operator confirms.

#include "shared/Window.h"

class AmountField;

namespace settlement {

// Bounds what `field` takes: at most `integerDigits` digits before the
// decimal comma, two after it, dots between thousands, and a leading minus
// sign only when `sign`.
void BoundAmountField(AmountField* field, int integerDigits, bool sign);

// An amount field named `name` on `parent` taking at most `integerDigits`
// digits before the decimal comma.
AmountField* MakeBalanceField(QWidget* parent, const char* name, const windows::TwipsRect& rect, int integerDigits);

// The amount typed (empty is 0).  Text that is no amount is refused: a beep,
// "Importo non valido", the focus back on the field, false.
bool ReadBalanceField(AmountField* field, double& value);

}  // namespace settlement
