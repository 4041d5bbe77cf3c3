#pragma once
// One slot of the installation's VAT code table: code, rate, non-deductible share, description.
#include "shared/records/RecordFields.h"

// Stored under the slot key ("0", "01" … "24"), which is not a field. The
// code is indexed because the registration windows, the document printing
// and the register prints look a code up by itself, and the picker walks the
// codes in code order. The index is wide enough to hold any code the editor
// treats as whole, so a lookup never matches on a shared prefix.
struct VatCodeRecord {
    static constexpr const char* layoutText = "x100$,#,%,$";  // as created by the installer
    static constexpr int keyLength = 2;                        // slot keys "0", "01" … "24"
    QString vatCode;                 // 1: the code exactly as typed (case and blanks kept); empty = free slot
    double vatRate = 0;              // 2: the rate in percent (22 means 22 %)
    qint16 nonDeductiblePercent = 0; // 3: non-deductible share in percent; the editor writes 0 or 100
    QString vatDescription;          // 4: free description, shown for a zero-rate code
    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "vatCode,vatRate,nonDeductiblePercent,vatDescription";
    template <class V> void fields(V&& v) {
        v(vatCode);
        v(vatRate);
        v(nonDeductiblePercent);
        v(vatDescription);
    }
};
