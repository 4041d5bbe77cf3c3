#include "vat/registers/ProtocolChange.h"

#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/records/PurchaseRegisterLine.h"

namespace vat {

namespace {
constexpr int kProtocolIndex = 2;  // field 2 of the line: the protocol

// The checks and the renumbering in one operation: from its first read no
// other workstation writes, so no line can take the number freed, or 99999,
// between the checks and the walk.  Archive failures are reported here;
// the refusals are left to the caller.
ProtocolChangeOutcome renumber(vmx::Handle ia, qint64 number, int* linesMoved, const std::function<void()>& accepted) {
    vmx::Operation op;
    PurchaseRegisterLine line;
    QString found, primary;
    qint16 st = vmx::VmxGet(ia, kProtocolIndex, vmx::Find, FiveDigits(number), found, primary, line);
    if (st == vmx::NotFound) return ProtocolChangeOutcome::NotRegistered;
    if (ReportStatus(st, OpRead, kPurchaseVatArchive, kProtocolReadPosition) != vmx::Ok)
        return ProtocolChangeOutcome::Failed;
    // A line at the last protocol could move nowhere: two registrations
    // would end up sharing it.
    st = vmx::VmxGet(ia, kProtocolIndex, vmx::Find, FiveDigits(kLastProtocol), found, primary, line);
    if (st == vmx::Ok) return ProtocolChangeOutcome::LastInUse;
    if (st != vmx::NotFound) {
        ReportStatus(st, OpRead, kPurchaseVatArchive, kProtocolReadPosition);
        return ProtocolChangeOutcome::Failed;
    }
    if (accepted) accepted();

    // The find of 99999 left the walk just past the highest protocol in use.
    // From there down, each line moves into the number the line above it has
    // just left, so no two registrations ever share a protocol; the walk
    // keeps its place in the index when the line it stands on is rewritten.
    int moved = 0;
    for (;;) {
        st = vmx::VmxGet(ia, kProtocolIndex, vmx::Previous, QString(), found, primary, line);
        if (st == vmx::NotFound) break;  // the start of the index
        if (ReportStatus(st, OpRead, kPurchaseVatArchive, kProtocolReadPosition) != vmx::Ok)
            return ProtocolChangeOutcome::Failed;
        if (line.protocolNumber.isEmpty()) continue;
        const qint64 protocol = line.protocolNumber.toLongLong();
        if (number > protocol) break;
        line.protocolNumber = FiveDigits(protocol + 1);
        line.registerKey = DateToKey(line.registrationDate) + line.protocolNumber;
        st = vmx::VmxPut(ia, primary, line, vmx::Replace);
        // The reporter takes every rewrite of the operation back.
        if (ReportStatus(st, OpWrite, kPurchaseVatArchive, kProtocolRewritePosition) != vmx::Ok)
            return ProtocolChangeOutcome::Failed;
        ++moved;
    }
    st = op.commit();
    if (ReportStatus(st, OpWrite, kPurchaseVatArchive, kProtocolRewritePosition) != vmx::Ok)
        return ProtocolChangeOutcome::Failed;
    vmx::VmxFlush(ia);
    if (linesMoved) *linesMoved = moved;
    return ProtocolChangeOutcome::Changed;
}

}  // namespace

QString LastProtocolInUseMessage() {
    return QStringLiteral("Il numero di protocollo 99999 è già utilizzato: non è possibile spostare i protocolli "
                          "successivi e il numero richiesto non può essere reso libero");
}

ProtocolChangeOutcome FreeProtocolNumber(vmx::Handle ia, qint64 number, int* linesMoved,
                                         const std::function<void()>& accepted) {
    if (linesMoved) *linesMoved = 0;
    if (number <= 0 || number > kLastProtocol) {
        Beep();
        return ProtocolChangeOutcome::OutOfRange;
    }
    ProtocolChangeOutcome outcome = renumber(ia, number, linesMoved, accepted);
    // The refusals speak once the operation is over, so that no other
    // workstation waits on it while the operator reads.
    if (outcome == ProtocolChangeOutcome::NotRegistered) {
        Beep();
        ShowMessage(QStringLiteral("Protocollo non registrato"), MsgExclamation, QStringLiteral("Errore"));
    } else if (outcome == ProtocolChangeOutcome::LastInUse) {
        Beep();
        ShowMessage(LastProtocolInUseMessage(), MsgExclamation, QStringLiteral("Errore"));
    }
    return outcome;
}

}  // namespace vat
