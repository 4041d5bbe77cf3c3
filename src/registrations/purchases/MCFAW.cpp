// MCFAW: registers a purchase invoice whose rows name no cost account.
#include "registrations/purchases/MCFAW.h"

#include "registrations/purchases/PurchaseRegistrations.h"
#include "shared/EntryFields.h"
#include "shared/State.h"

#include <QLineEdit>
#include <QTimer>

using namespace registrations;

namespace {
RegistrationLayout layoutOfMcfaw() {
    // The caption ends with a blank.
    return purchases::PurchaseLayout("MCFAW",
                                     QStringLiteral("Registrazione fattura acquisto senza indicazione del conto "),
                                     kRows, false, false);
}
}  // namespace

MCFAW::MCFAW(QWidget* parent) : PurchaseWindow<QWidget>(layoutOfMcfaw(), parent) {
    QTimer::singleShot(0, text1, [this] { text1->setFocus(Qt::OtherFocusReason); });
}

void MCFAW::registerEntry() {
    Entry e = purchaseEntry();
    const PostingResult r = purchases::RegisterPurchaseWithoutAccount(e);
    // Unlike the invoice with accounts, the window is emptied before the
    // image is offered: there is no cost panel that still needs the invoice.
    if (posted(r, e)) clearAndOfferImage(e);
}

TAVRO_REGISTER_WINDOW(MCFAW)
