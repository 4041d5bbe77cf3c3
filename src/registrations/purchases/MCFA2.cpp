// MCFA2: revises or removes one purchase invoice registration.
#include "registrations/purchases/MCFA2.h"

#include "registrations/purchases/PurchaseRegistrations.h"

using namespace registrations;

namespace {
RegistrationLayout layoutOfMcfa2() {
    RegistrationLayout l = purchases::PurchaseLayout("MCFA2", QStringLiteral("Revisione fattura acquisto"), kMaxRows,
                                                     true, true);
    // The height of the invoice it revises, without the cost panel.
    l.setup.twipsSize = {9180, 7110};
    return l;
}
}  // namespace

MCFA2::MCFA2(QWidget* parent) : PurchaseWindow<QDialog>(layoutOfMcfa2(), parent) {
    beginPurchaseRevision(purchases::RevisePurchaseInvoice);
}

TAVRO_REGISTER_WINDOW(MCFA2)
