// mcfv2w: revises or removes one sales invoice registered without account
// indication.
#include "registrations/sales/mcfv2w.h"

#include "registrations/sales/SalesRegistrations.h"

using namespace registrations;

namespace {
RegistrationLayout layoutOfMcfv2w() {
    RegistrationLayout l;
    l.setup = {.name = "mcfv2w",
               .title = QStringLiteral("Revisione fattura vendita senza indicazione del conto"),
               .twipsSize = {9180, 5640},
               .placement = windows::Placement::Screen,
               .unloadOnClose = true};
    l.withAccounts = false;
    l.amountsTabStops = true;
    l.presetDates = false;
    l.secondButton = QStringLiteral("&Elimina");
    return l;
}
}  // namespace

mcfv2w::mcfv2w(QWidget* parent) : RegistrationWindow<QDialog>(layoutOfMcfv2w(), parent) {
    // The account lines carry no account name here.
    beginRevision(RegisterKind::Sales, sales::RegisterSalesInvoiceWithoutAccounts);
}

TAVRO_REGISTER_WINDOW(mcfv2w)
