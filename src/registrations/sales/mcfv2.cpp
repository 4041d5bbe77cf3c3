// mcfv2: revises or removes one sales invoice registration.
#include "registrations/sales/mcfv2.h"

#include "registrations/sales/SalesRegistrations.h"

using namespace registrations;

namespace {
RegistrationLayout layoutOfMcfv2() {
    RegistrationLayout l;
    l.setup = {.name = "mcfv2", .title = QStringLiteral("Revisione fattura vendita"), .twipsSize = {9180, 5640},
               .placement = windows::Placement::Screen, .unloadOnClose = true};
    // Dates are not preset, since the loaded registration supplies them.
    l.presetDates = false;
    l.secondButton = QStringLiteral("&Elimina");
    return l;
}
}  // namespace

mcfv2::mcfv2(QWidget* parent) : RegistrationWindow<QDialog>(layoutOfMcfv2(), parent) {
    // The sales register is where the number is looked up; RegisterSalesInvoice, with its revising
    // and confirmPaid parameters, serves the revision's posting.
    beginRevision(RegisterKind::Sales, sales::RegisterSalesInvoice);
}

TAVRO_REGISTER_WINDOW(mcfv2)
