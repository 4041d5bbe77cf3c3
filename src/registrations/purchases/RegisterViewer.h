#pragma once
// The viewer's list: every line of one VAT register, sales lines of every
// origin, in register order, as the review's rows (RegistrationReview.h).

#include "registrations/purchases/RegistrationReview.h"

namespace registrations::purchases {

QStringList ListWholeRegister(ReviewRegister reg);
// The same rows, read a page at a time as the list scrolls.
std::unique_ptr<lists::RowSource> WholeRegisterRowSource(ReviewRegister reg);

}  // namespace registrations::purchases
