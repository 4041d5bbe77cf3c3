/*
 * Keeps the VAT code records in a fixed number of slots. LoadVatTable reads each slot by its key
 * from SlotKey through index 0 and keeps the read status of every slot. slotOf uses a SlotMatcher
 * built from the upper-cased codes to find the slot of a code. FindVatCode instead looks a code up
 * directly through index 1.
 */
#include "vat/registers/VatSlots.h"

#include "shared/Errors.h"

namespace vat {

QString SlotKey(int slot) {
    // Slot 0 is keyed "0", not "00"; slot 7 gives "07". Slots out of range give an empty key.
    if (slot == 0) return QStringLiteral("0");
    if (slot < 0 || slot >= kSlotCount) return QString();
    return QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0'));
}

int VatTable::slotOf(const QString& code) const {
    int first = -1;
    // Only the lowest matching slot is kept; the result is -1 when no slot matches.
    SlotMatcher(codes).match(code, [&](int i) { first = first < 0 ? i : first; });
    return first;
}

VatTable LoadVatTable(vmx::Handle civa, int reportPosition) {
    VatTable table;
    for (int i = 0; i < kSlotCount; ++i) {
        VatCodeRecord r;
        QString found, primary;
        qint16 st = vmx::VmxGet(civa, 0, vmx::Find, SlotKey(i), found, primary, r);
        // A negative position skips the reporting; otherwise each slot is reported at the position
        // plus its index.
        if (reportPosition >= 0) ReportStatus(st, OpRead, kVatCodesArchive, reportPosition + i);
        table.readStatus[i] = st;
        // Failed reads and records with an empty code leave the slot default-constructed.
        if (st == vmx::Ok && !r.vatCode.isEmpty()) table.codes[i] = r;
    }
    return table;
}

qint16 FindVatCode(vmx::Handle civa, const QString& code, VatCodeRecord& out) {
    VatCodeRecord r;
    QString found, primary;
    const qint16 st = vmx::VmxGet(civa, 1, vmx::Find, code, found, primary, r);
    // On failure, out keeps whatever it held before the call.
    if (st == vmx::Ok) out = r;
    return st;
}

SlotMatcher::SlotMatcher(const std::array<VatCodeRecord, kSlotCount>& codes) {
    for (int i = 0; i < kSlotCount; ++i) upper_[i] = codes[i].vatCode.toUpper();
}

QString MissingCodesNotice(const QStringList& codes) {
    return QStringLiteral("Righe dei registri iva con codici non presenti nella tabella iva: ") +
           codes.join(QStringLiteral(", "));
}

}  // namespace vat
