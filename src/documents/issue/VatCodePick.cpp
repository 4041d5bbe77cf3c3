/*
 * Lists the VAT codes with a zero non-deductible percent, walking the open VAT code table along
 * its code index.
 */
#include "documents/issue/VatCodePick.h"

#include "shared/State.h"
#include "shared/archive/Records.h"

namespace documents {

namespace {
constexpr int kCodeIndex = 1;
}

QStringList PickableVatCodes() {
    QStringList out;
    vmx::Handle civa = G.civa.handle;
    // No handle, or a failed start of the walk, gives an empty list.
    if (!civa || vmx::VmxBOF(civa, kCodeIndex) != vmx::Ok) return out;
    VatCodeRecord v;
    QString found, primary;
    // The walk ends at the first status other than Ok, whether the table's end or a failure.
    while (vmx::VmxGet(civa, kCodeIndex, vmx::Next, QString(), found, primary, v) == vmx::Ok)
        if (v.nonDeductiblePercent == 0) out << v.vatCode;
    return out;
}

}  // namespace documents
