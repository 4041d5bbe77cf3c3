#pragma once
// The year marker of a company: its existence makes the fiscal year exist; it also records the
// two one-time carry-overs from the previous year.
#include "shared/records/RecordFields.h"

struct YearControlRecord {
    static constexpr const char* layoutText = "$,$,$,$,$,$";  // as created
    static constexpr int keyLength = 1;  // one record, key "1"
    QString spare1;                 // 1: not used; written empty
    QString spare2;                 // 2: not used; written empty
    QString spare3;                 // 3: not used; written empty
    QString deadlinesTransferred;   // 4: "n" once the open deadlines of the previous year came over
    QString documentsTransferred;   // 5: "n" once the pending documents of the previous year came over
    QString spare6;                 // 6: not used; written empty
    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "spare1,spare2,spare3,deadlinesTransferred,documentsTransferred,spare6";
    template <class V> void fields(V&& v) {
        v(spare1);
        v(spare2);
        v(spare3);
        v(deadlinesTransferred);
        v(documentsTransferred);
        v(spare6);
    }
};
