#pragma once
// The editing of the VAT code table: the rows as the editor shows them, the
// check that no code is entered twice, and the save of the whole table.

#include "vat/registers/VatSlots.h"

#include <QString>
#include <array>

namespace vat {

// One row of the editor, slot n in row n.
struct VatRow {
    QString code;             // as typed: case and blanks kept
    double rate = 0;
    bool nonDeductible = false;  // "Indetraibile" ticked: stored as 100
    QString description;
};
using VatRows = std::array<VatRow, kSlotCount>;

// Where the editor reports the read of slot n (n added) and its write.
inline constexpr int kEditorReadPosition = 164;
inline constexpr int kEditorWritePosition = 139;

// The rows as the editor opens them: a slot is filled only when its read
// succeeded with a code (a failed read is reported, the others still load).
VatRows LoadEditorRows(vmx::Handle civa);

// For each row, how many rows hold its code when both are put in upper case
// (the row counts itself); blanks count, so "22" and "22 " differ.
std::array<int, kSlotCount> CodeCounts(const VatRows& rows);

// The first row, in row order, whose code is not empty and is entered more
// than once; -1 when there is none.
int FirstDuplicatedRow(const VatRows& rows, int* count = nullptr);

// "Il codice A1 è stato inserito  2 volte".
QString DuplicateCodeMessage(const QString& code, int count);

enum class SaveOutcome { Saved, DuplicateCode, WriteFailed };

// Saves the 25 rows under their slot keys, all of them or none: a duplicated
// code is refused with its message (nothing written); a write that fails is
// reported and every write of the save is taken back.
SaveOutcome SaveVatCodes(vmx::Handle civa, const VatRows& rows);

}  // namespace vat
