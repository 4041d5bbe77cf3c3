// MCFAW2: revises or removes one purchase invoice registered without account
// indication.
#include "registrations/purchases/MCFAW2.h"

#include "registrations/purchases/PurchaseRegistrations.h"

#include <QLabel>
#include <QLineEdit>

using namespace registrations;

namespace {
RegistrationLayout layoutOfMcfaw2() {
    RegistrationLayout l = purchases::PurchaseLayout(
        "MCFAW2", QStringLiteral("Revisione fattura acquisto senza indicazione del conto"), kRows, false, true);
    l.totalLabel = QStringLiteral("Importo fattura:");
    return l;
}
}  // namespace

MCFAW2::MCFAW2(QWidget* parent) : PurchaseWindow<QDialog>(layoutOfMcfaw2(), parent) {
    // The total's longer caption takes room from the supplier's field.
    text5->setGeometry(windows::TwipsRect{1260, 720, 2580, 315}.pixels());
    Label4->setGeometry(windows::TwipsRect{3960, 750, 1020, 255}.pixels());
    text7->setGeometry(windows::TwipsRect{4980, 720, 780, 315}.pixels());
    Label6->setGeometry(windows::TwipsRect{5880, 750, 1500, 255}.pixels());
    beginPurchaseRevision(purchases::RevisePurchaseWithoutAccount);
}

TAVRO_REGISTER_WINDOW(MCFAW2)
