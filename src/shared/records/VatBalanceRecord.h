#pragma once
// The VAT balances that link a year's settlement periods, and the balance brought in from the previous year.
#include "shared/records/RecordFields.h"

// One record, key "1". Positive = credit carried forward, negative = debt
// carried forward. A quarterly settlement uses slots 1 to 4 only. Every write
// replaces the whole record, so a writer fills all thirteen slots first.
// The layout text is kept exactly as the archives are created with it: its
// thirteen "#" items stand without separators.
struct VatBalanceRecord {
    static constexpr const char* layoutText = "#############";  // as created
    static constexpr int keyLength = 1;
    double periodBalance1 = 0;      // 1: carried out of month 1 (or quarter 1)
    double periodBalance2 = 0;      // 2: carried out of month 2 (or quarter 2)
    double periodBalance3 = 0;      // 3: carried out of month 3 (or quarter 3)
    double periodBalance4 = 0;      // 4: carried out of month 4 (or quarter 4)
    double periodBalance5 = 0;      // 5: carried out of month 5
    double periodBalance6 = 0;      // 6: carried out of month 6
    double periodBalance7 = 0;      // 7: carried out of month 7
    double periodBalance8 = 0;      // 8: carried out of month 8
    double periodBalance9 = 0;      // 9: carried out of month 9
    double periodBalance10 = 0;     // 10: carried out of month 10
    double periodBalance11 = 0;     // 11: carried out of month 11
    double periodBalance12 = 0;     // 12: carried out of month 12 (read by nothing in the same year)
    double previousYearCredit = 0;  // 13: VAT balance brought in from the previous year
    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "periodBalance1,periodBalance2,periodBalance3,periodBalance4,periodBalance5,periodBalance6,periodBalance7,periodBalance8,periodBalance9,periodBalance10,periodBalance11,periodBalance12,previousYearCredit";
    template <class V> void fields(V&& v) {
        v(periodBalance1);
        v(periodBalance2);
        v(periodBalance3);
        v(periodBalance4);
        v(periodBalance5);
        v(periodBalance6);
        v(periodBalance7);
        v(periodBalance8);
        v(periodBalance9);
        v(periodBalance10);
        v(periodBalance11);
        v(periodBalance12);
        v(previousYearCredit);
    }
};
