#pragma once
// Freeing a protocol number of the purchase VAT register: every line whose
// protocol is the number or above takes the protocol one higher.

#include "shared/archive/Records.h"

#include <QString>

#include <functional>

namespace vat {

inline constexpr int kPurchaseVatArchive = 6;     // "iva acquisti" in error reports
inline constexpr int kProtocolRewritePosition = 9268;
inline constexpr int kProtocolReadPosition = 9269;
inline constexpr int kLastProtocol = 99999;       // protocols have five digits

enum class ProtocolChangeOutcome {
    Changed,
    OutOfRange,      // 0 or above 99999: a beep only
    NotRegistered,   // no line holds the number: "Protocollo non registrato"
    LastInUse,       // 99999 is taken: nothing can move up past it
    Failed,          // a read or a write failed: reported, nothing changed
};

// The message that refuses the change while protocol 99999 is in use.
QString LastProtocolInUseMessage();

// Moves every line of the purchase register `ia` (open) whose protocol is
// `number` or above up by one, from the highest protocol down, with its
// register key rebuilt from its registration date and new protocol; all in
// one operation, so that either every line moves or none does.  Beeps and
// shows the messages of the refusals itself.  `linesMoved` receives the
// number of lines rewritten.  `accepted` is called once the number is found
// and 99999 is free, before the lines move: the window shows its hourglass
// from there, so that no refusal is shown under it.
ProtocolChangeOutcome FreeProtocolNumber(vmx::Handle ia, qint64 number, int* linesMoved = nullptr,
                                         const std::function<void()>& accepted = {});

}  // namespace vat
