#pragma once
// What every purchase registration and revision window adds to the family's
// entry: the supplier's labels and lookups and the protocol field.
//
// The protocol field ("Protocollo:", text7) takes digits only; in an entry
// window each entry proposes the next protocol of the series, replacing what
// it held (a revision keeps the loaded one); leaving it looks the protocol up
// in the purchase register ("Protocollo già registrato", the registration
// being revised does not count), then warns when the register is printed
// past the registration date.  It holds at most five digits: once protocol
// 99999 is in the series, entering it proposes nothing and says so
// (kProtocolsExhausted); a number the operator types is still checked.
// The supplier's invoice number (text2, free text) is wide enough for
// sixteen characters.
#include "registrations/common/RegistrationWindow.h"

namespace registrations::purchases {

// The last protocol five digits hold, and what entering the protocol field
// says once the series has reached it.
inline constexpr int kProtocolDigits = 5;
inline constexpr qint32 kLastProtocol = 99999;
inline const char* const kProtocolsExhausted =
    "Numerazione dei protocolli esaurita: il protocollo 99999 è già registrato";
// The characters the supplier's invoice number field shows whole.
inline constexpr int kSupplierNumberChars = 16;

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
    void fitSupplierNumber();
};

}  // namespace registrations::purchases
