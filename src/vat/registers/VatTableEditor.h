#pragma once
// The editing of the VAT code table: the rows as the editor shows them, the
// check that no code is entered twice, and the save of the whole table.

#include "vat/registers/VatSlots.h"

#include <QString>
#include <QStringList>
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

// For each row, how many rows hold its code when both are trimmed and put in
// upper case (the row counts itself): "22" and "22 " are one code.
std::array<int, kSlotCount> CodeCounts(const VatRows& rows);

// The first row, in row order, whose code is not empty and is entered more
// than once; -1 when there is none.
int FirstDuplicatedRow(const VatRows& rows, int* count = nullptr);

// "Il codice A1 è stato inserito  2 volte".
QString DuplicateCodeMessage(const QString& code, int count);

// The first row with a rate and no code; -1 when there is none.
int FirstRateWithoutCode(const VatRows& rows);
inline constexpr char kRateWithoutCodeMessage[] = "Aliquota senza codice iva: inserire il codice o azzerare l'aliquota";

// The codes the current company year's three VAT registers carry, each once
// as a line carries it; none without a company year.
QStringList CodesInRegisters();

// The codes of `used` (as register lines carry them) that the table `stored`
// holds and the rows about to be saved no longer hold, line codes matched to
// slots as the settlement matches them; `firstSlot` receives the stored slot
// of the first of them.
QStringList CodesLeftWithoutSlot(const VatTable& stored, const VatRows& rows, const QStringList& used,
                                 int* firstSlot = nullptr);
// The question asked before they leave the table.
QString CodesInUseQuestion(const QStringList& codes);

enum class SaveOutcome { Saved, DuplicateCode, RateWithoutCode, CodeInUseKept, WriteFailed };

// Saves the 25 rows under their slot keys, codes trimmed, all of them or
// none: a duplicated code is refused with its message, a rate without a code
// with its own (`focusRow` receives that row), and a code that this year's
// registers use and the rows no longer hold is asked about first (No saves
// nothing; `focusRow` receives the row that held it).  A write that fails is
// reported and every write of the save is taken back.
SaveOutcome SaveVatCodes(vmx::Handle civa, const VatRows& rows, int* focusRow = nullptr);

}  // namespace vat
