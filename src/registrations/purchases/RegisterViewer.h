#pragma once
// The viewer's list: every line of one VAT register, sales lines of every
// origin, in register order, as the review's rows (RegistrationReview.h).

#include "registrations/purchases/RegistrationReview.h"

namespace registrations::purchases {

QStringList ListWholeRegister(ReviewRegister reg);

}  // namespace registrations::purchases
