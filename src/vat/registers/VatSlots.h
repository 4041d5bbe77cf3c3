#pragma once
// The 25 codes of the VAT code table.  Every table of 25 the program builds
// from the VAT codes (the totals by code of the registers and of the
// settlement, the buckets of a document) is indexed by slot number; this is
// the one place that knows the slot keys and loads the table.

#include "shared/archive/Records.h"
#include "shared/records/VatCodeRecord.h"

#include <QString>
#include <QStringList>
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

// How a register line finds its slots in the register prints and the
// settlement: the line's code equals the slot's, letters compared in upper
// case, blanks kept.  Each slot's code is put in upper case once.
class SlotMatcher {
public:
    explicit SlotMatcher(const std::array<VatCodeRecord, kSlotCount>& codes);
    // Calls `take(slot)` for every slot holding `code`; false when none does
    // (an empty code never matches).
    template <class Take> bool match(const QString& code, Take&& take) const {
        if (code.isEmpty()) return false;
        const QString wanted = code.toUpper();
        bool found = false;
        for (int i = 0; i < kSlotCount; ++i) {
            if (upper_[i].isEmpty() || upper_[i] != wanted) continue;
            found = true;
            take(i);
        }
        return found;
    }

private:
    std::array<QString, kSlotCount> upper_;
};

// The codes of register lines that the VAT code table does not hold (a code
// emptied or changed after the lines were registered), each once, in the
// order they were met; a sum by code leaves such lines out, so the operator
// is told.
struct MissingCodes {
    QStringList codes;
    void note(const QString& code) {
        if (!code.isEmpty() && !codes.contains(code)) codes << code;
    }
    void note(const MissingCodes& other) {
        for (const QString& c : other.codes) note(c);
    }
    bool isEmpty() const { return codes.isEmpty(); }
};
// The one notice that lists them: "Righe dei registri iva con codici non
// presenti nella tabella iva: 22, 10".
QString MissingCodesNotice(const QStringList& codes);

}  // namespace vat
