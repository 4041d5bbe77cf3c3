#pragma once
// The 25 codes of the VAT code table.  Every table of 25 the program builds
// from the VAT codes (the totals by code of the registers and of the
// settlement, the buckets of a document) is indexed by slot number; this is
// the one place that knows the slot keys and loads the table.

#include "shared/archive/Records.h"
#include "shared/records/VatCodeRecord.h"

#include <QString>
#include <array>

namespace vat {

inline constexpr int kSlotCount = 25;
inline constexpr int kVatCodesArchive = 9;  // "codici iva" in error reports

// "0" for slot 0, "01" … "24" for the others; empty outside 0 … 24.
QString SlotKey(int slot);

// The table as loaded: one record per slot; a slot whose record is missing
// or has an empty code is free.
struct VatTable {
    std::array<VatCodeRecord, kSlotCount> codes{};
    std::array<qint16, kSlotCount> readStatus{};  // the status of each slot's read
    bool isFree(int slot) const { return codes[slot].vatCode.isEmpty(); }
    // The slot holding `code`, letters compared in upper case; -1 for none.
    int slotOf(const QString& code) const;
};

// Reads the 25 codes by slot key from the open VAT code archive.  With
// `reportPosition` of 0 or more, a failed read of slot n is reported as a
// read of archive 9 at reportPosition + n; the load goes on either way.  A
// slot whose read failed, or whose code is empty, is left free (no values of
// another read are kept in it).
VatTable LoadVatTable(vmx::Handle civa, int reportPosition = -1);

// Looks one code up by the code index (exact match).  Answers the status;
// `out` is filled only on success.
qint16 FindVatCode(vmx::Handle civa, const QString& code, VatCodeRecord& out);

}  // namespace vat
