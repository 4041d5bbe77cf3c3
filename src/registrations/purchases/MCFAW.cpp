// MCFAW: registers a purchase invoice whose rows name no cost account.
#include "registrations/purchases/MCFAW.h"

#include "registrations/purchases/PurchaseRegistrations.h"
#include "shared/EntryFields.h"
#include "shared/State.h"

#include <QLineEdit>
#include <QPalette>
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
    // The total is the rows' sum: the operator reads it, never types it.
    text6->setReadOnly(true);
    QPalette p = text6->palette();
    p.setColor(QPalette::Base, QColor(224, 224, 224));
    text6->setPalette(p);
    QTimer::singleShot(0, text1, [this] { text1->setFocus(Qt::OtherFocusReason); });
}

void MCFAW::registerEntry() {
    Entry e = purchaseEntry();
    PostingResult r = purchases::RegisterPurchaseWithoutAccount(e);
    // A protocol found taken under the lock is told without moving the
    // focus: entering the protocol field would replace the typed number with
    // a new proposal, and the operator is to see what was refused.
    if (r.outcome == PostingResult::Refused && r.refusal.message == QStringLiteral("Protocollo già registrato"))
        r.refusal.field = Field::None;
    if (!posted(r, e)) return;
    const qint64 protocol = e.protocol.toLongLong();
    G.ProposedProtocolNumber = qint32(protocol);
    // Unlike the invoice with accounts, the window is emptied before the
    // image is offered: there is no cost panel that still needs the invoice.
    clearPurchase();
    offerDocumentImage(double(protocol), 1);  // purchases
    text1->setFocus(Qt::OtherFocusReason);
}

TAVRO_REGISTER_WINDOW(MCFAW)
