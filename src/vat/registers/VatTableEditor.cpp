/*
 * Stands between the table editor and the VAT code archive: it turns the 25 stored slots into
 * editor rows, checks the rows and writes them back. SaveVatCodes runs its checks in a fixed order
 * (duplicated codes, then a rate without a code, then codes that register lines would lose) and
 * writes nothing until all of them pass. Rows are compared trimmed and in upper case, but
 * SlotMatcher keeps blanks, so the matcher that stands for the rows about to be saved is built
 * from trimmedCodes. The 25 writes share one vmx::Operation and are committed together before the
 * archive is flushed.
 */
#include "vat/registers/VatTableEditor.h"

#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/ReceiptsRegisterLine.h"
#include "shared/records/SalesRegisterLine.h"

namespace vat {

// A free slot leaves its row at the VatRow defaults, an empty code and rate 0; a stored percent
// other than exactly 100, say 50, loads unticked.
VatRows LoadEditorRows(vmx::Handle civa) {
    const VatTable table = LoadVatTable(civa, kEditorReadPosition);
    VatRows rows;
    for (int i = 0; i < kSlotCount; ++i) {
        if (table.isFree(i)) continue;
        const VatCodeRecord& r = table.codes[i];
        rows[i] = {r.vatCode, r.vatRate, r.nonDeductiblePercent == 100, r.vatDescription};
    }
    return rows;
}

// Every row is compared with all 25, itself included, so rows "22", " 22" and "10" count 2, 2 and
// 1. Empty codes count one another as well, which is why callers skip them.
std::array<int, kSlotCount> CodeCounts(const VatRows& rows) {
    std::array<QString, kSlotCount> upper;
    for (int i = 0; i < kSlotCount; ++i) upper[i] = rows[i].code.trimmed().toUpper();
    std::array<int, kSlotCount> counts{};
    for (int i = 0; i < kSlotCount; ++i)
        for (int j = 0; j < kSlotCount; ++j)
            if (upper[j] == upper[i]) ++counts[i];
    return counts;
}

int FirstDuplicatedRow(const VatRows& rows, int* count) {
    const auto counts = CodeCounts(rows);
    for (int i = 0; i < kSlotCount; ++i) {
        if (!rows[i].code.trimmed().isEmpty() && counts[i] > 1) {
            if (count) *count = counts[i];
            return i;
        }
    }
    return -1;
}

QString DuplicateCodeMessage(const QString& code, int count) {
    return QStringLiteral("Il codice ") + code + QStringLiteral(" è stato inserito ") + SignedNumberText(qint64(count)) +
           QStringLiteral(" volte");
}

int FirstRateWithoutCode(const VatRows& rows) {
    for (int i = 0; i < kSlotCount; ++i)
        if (rows[i].rate != 0 && rows[i].code.trimmed().isEmpty()) return i;
    return -1;
}

namespace {

// Codes are kept exactly as the lines carry them, so "22" and "22 " are two entries. The walk
// stops at the first status other than Ok, whether that is the end of the table or a failed read.
template <class Line> void collectCodes(const char* archive, QStringList& codes) {
    Table<Line> table(archive);
    // Without the register there is no line to keep.
    if (table.open() != vmx::Ok) return;
    Line line;
    for (qint16 st = table.first(line); st == vmx::Ok; st = table.next(line))
        if (!line.vatCode.isEmpty() && !codes.contains(line.vatCode)) codes << line.vatCode;
}

std::array<VatCodeRecord, kSlotCount> trimmedCodes(const VatRows& rows) {
    std::array<VatCodeRecord, kSlotCount> codes{};
    for (int i = 0; i < kSlotCount; ++i) codes[i].vatCode = rows[i].code.trimmed();
    return codes;
}

}  // namespace

QStringList CodesInRegisters() {
    QStringList codes;
    // Without a company or a year no register is opened, so no code can be reported lost.
    if (G.CompanyCode.isEmpty() || G.FiscalYear.isEmpty()) return codes;
    collectCodes<SalesRegisterLine>("iv", codes);
    collectCodes<PurchaseRegisterLine>("ia", codes);
    collectCodes<ReceiptsRegisterLine>("ic", codes);
    return codes;
}

QStringList CodesLeftWithoutSlot(const VatTable& stored, const VatRows& rows, const QStringList& used, int* firstSlot) {
    const SlotMatcher before(stored.codes);
    const SlotMatcher after(trimmedCodes(rows));
    QStringList lost;
    for (const QString& code : used) {
        int slot = -1;
        // The slots are walked from 0 upward, so the first slot that holds the code is kept. A
        // code the stored table never held is not counted as lost.
        if (!before.match(code, [&](int i) { slot = slot < 0 ? i : slot; })) continue;
        if (after.match(code, [](int) {})) continue;
        // Example: stored slot 4 holds "22", its row now holds "21", and a line carries "22"; the
        // list is ["22"] and firstSlot is 4.
        if (lost.isEmpty() && firstSlot) *firstSlot = slot;
        lost << code;
    }
    return lost;
}

QString CodesInUseQuestion(const QStringList& codes) {
    return QStringLiteral("Codici iva usati nelle registrazioni dell'anno e tolti dalla tabella: ") +
           codes.join(QStringLiteral(", ")) +
           QStringLiteral(". Senza di essi la liquidazione iva non conterà quelle righe. Registrare comunque la tabella?");
}

SaveOutcome SaveVatCodes(vmx::Handle civa, const VatRows& rows, int* focusRow) {
    int count = 0;
    const int dup = FirstDuplicatedRow(rows, &count);
    if (dup >= 0) {
        ShowMessage(DuplicateCodeMessage(rows[dup].code, count), MsgExclamation, QStringLiteral("Errore"));
        return SaveOutcome::DuplicateCode;
    }
    const int noCode = FirstRateWithoutCode(rows);
    if (noCode >= 0) {
        if (focusRow) *focusRow = noCode;
        ShowMessage(QString::fromUtf8(kRateWithoutCodeMessage), MsgExclamation, QStringLiteral("Errore"));
        return SaveOutcome::RateWithoutCode;
    }
    // Only a code that leaves the table can leave register lines without it:
    // the registers are read only then.
    const VatTable stored = LoadVatTable(civa);
    const SlotMatcher after(trimmedCodes(rows));
    bool codeLeaves = false;
    for (const VatCodeRecord& r : stored.codes)
        if (!r.vatCode.isEmpty() && !after.match(r.vatCode, [](int) {})) codeLeaves = true;
    if (codeLeaves) {
        int slot = -1;
        const QStringList lost = CodesLeftWithoutSlot(stored, rows, CodesInRegisters(), &slot);
        if (!lost.isEmpty() &&
            ShowMessage(CodesInUseQuestion(lost), MsgYesNoDefaultNo, QStringLiteral("Attenzione")) != AnswerYes) {
            if (focusRow) *focusRow = slot;
            return SaveOutcome::CodeInUseKept;
        }
    }
    {
        // Every reader takes the table as one: a save that stops half way
        // must not leave some slots old and some new.
        vmx::Operation op;
        // All 25 slots are written, empty ones too, so a cleared row stores an empty code and its
        // slot becomes free.
        for (int i = 0; i < kSlotCount; ++i) {
            VatCodeRecord r;
            // Codes are compared trimmed, so they are kept trimmed: a line's
            // code then finds its slot as typed in a registration.
            r.vatCode = rows[i].code.trimmed();
            r.vatRate = rows[i].rate;
            // Only 100 or 0 is stored: a slot that was read with 50 goes back as 0.
            r.nonDeductiblePercent = rows[i].nonDeductible ? 100 : 0;
            r.vatDescription = rows[i].description;
            const qint16 st = vmx::VmxPut(civa, SlotKey(i), r, vmx::Store);
            // The reporter takes the operation back before it speaks.
            if (ReportStatus(st, OpWrite, kVatCodesArchive, kEditorWritePosition + i) != vmx::Ok)
                return SaveOutcome::WriteFailed;
        }
        const qint16 st = op.commit();
        // A failed commit is reported at the last slot's write position, 139 + 24 = 163.
        if (ReportStatus(st, OpWrite, kVatCodesArchive, kEditorWritePosition + kSlotCount - 1) != vmx::Ok)
            return SaveOutcome::WriteFailed;
    }
    vmx::VmxFlush(civa);  // its status is not reported
    return SaveOutcome::Saved;
}

}  // namespace vat
