/*
 * Both functions give the whole register: an empty date key, which no line's key falls below, and
 * sales lines of every origin.
 */
#include "registrations/purchases/RegisterViewer.h"

namespace registrations::purchases {

QStringList ListWholeRegister(ReviewRegister reg) { return ListRegisterRows(reg, QString(), false); }

std::unique_ptr<lists::RowSource> WholeRegisterRowSource(ReviewRegister reg) {
    return RegisterRowSource(reg, QString(), false);
}

}  // namespace registrations::purchases
