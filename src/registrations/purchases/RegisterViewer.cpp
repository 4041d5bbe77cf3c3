#include "registrations/purchases/RegisterViewer.h"

namespace registrations::purchases {

QStringList ListWholeRegister(ReviewRegister reg) { return ListRegisterRows(reg, QString(), false); }

}  // namespace registrations::purchases
