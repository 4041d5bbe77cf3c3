#pragma once
// What every purchase registration and revision window adds to the family's
// entry: the supplier's labels and lookups and the protocol field.
//
// The protocol field ("Protocollo:", text7) takes digits only; in an entry
// window each entry proposes the next protocol of the series, replacing what
// it held (a revision keeps the loaded one); leaving it looks the protocol up
// in the purchase register ("Protocollo già registrato", the registration
// being revised does not count), then warns when the register is printed
// past the registration date.
#include "registrations/common/RegistrationWindow.h"

namespace registrations::purchases {

// The layout of a purchase window: supplier, protocol, the purchase labels,
// non-deductible codes allowed; a revision is placed on the screen, keeps its
// loaded dates and has "&Elimina".
RegistrationLayout PurchaseLayout(const char* name, const QString& title, int rows, bool withAccounts, bool revision);

template <class Base>
class PurchaseWindow : public RegistrationWindow<Base> {
public:
    QLabel* Label4;     // "Protocollo:"
    QLineEdit* text7;   // protocol

    // The fields with the protocol.
    Entry purchaseEntry() const;

protected:
    PurchaseWindow(const RegistrationLayout& layout, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    Entry entryToRegister() const override { return purchaseEntry(); }
    // A revision's start: loads registration LookupSearchText of the purchase
    // register with its protocol (reads only); `routine` replaces it.
    Entry beginPurchaseRevision(RegisterRoutine routine);
    // Empties the entry and the protocol, after a registration.
    void clearPurchase();
    // After registering `e`: its protocol kept as the last proposed, the
    // window emptied, the offer of the document's images, the focus on the
    // registration date.
    void clearAndOfferImage(const Entry& e);
    // While true entering the protocol proposes nothing (a panel of the
    // window has the focus passing by).
    bool protocolProposalPaused = false;

private:
    bool leaveProtocol();
};

}  // namespace registrations::purchases
