#include "vat/registers/VatTableEditor.h"

#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/archive/Vmx.h"

namespace vat {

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

std::array<int, kSlotCount> CodeCounts(const VatRows& rows) {
    std::array<QString, kSlotCount> upper;
    for (int i = 0; i < kSlotCount; ++i) upper[i] = rows[i].code.toUpper();
    std::array<int, kSlotCount> counts{};
    for (int i = 0; i < kSlotCount; ++i)
        for (int j = 0; j < kSlotCount; ++j)
            if (upper[j] == upper[i]) ++counts[i];
    return counts;
}

int FirstDuplicatedRow(const VatRows& rows, int* count) {
    const auto counts = CodeCounts(rows);
    for (int i = 0; i < kSlotCount; ++i) {
        if (!rows[i].code.isEmpty() && counts[i] > 1) {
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

SaveOutcome SaveVatCodes(vmx::Handle civa, const VatRows& rows) {
    int count = 0;
    const int dup = FirstDuplicatedRow(rows, &count);
    if (dup >= 0) {
        ShowMessage(DuplicateCodeMessage(rows[dup].code, count), MsgExclamation, QStringLiteral("Errore"));
        return SaveOutcome::DuplicateCode;
    }
    {
        // Every reader takes the table as one: a save that stops half way
        // must not leave some slots old and some new.
        vmx::Operation op;
        for (int i = 0; i < kSlotCount; ++i) {
            VatCodeRecord r;
            r.vatCode = rows[i].code;
            r.vatRate = rows[i].rate;
            r.nonDeductiblePercent = rows[i].nonDeductible ? 100 : 0;
            r.vatDescription = rows[i].description;
            const qint16 st = vmx::VmxPut(civa, SlotKey(i), r, vmx::Store);
            // The reporter takes the operation back before it speaks.
            if (ReportStatus(st, OpWrite, kVatCodesArchive, kEditorWritePosition + i) != vmx::Ok)
                return SaveOutcome::WriteFailed;
        }
        const qint16 st = op.commit();
        if (ReportStatus(st, OpWrite, kVatCodesArchive, kEditorWritePosition + kSlotCount - 1) != vmx::Ok)
            return SaveOutcome::WriteFailed;
    }
    vmx::VmxFlush(civa);  // its status is not reported
    return SaveOutcome::Saved;
}

}  // namespace vat
