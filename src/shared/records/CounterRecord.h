#pragma once
// One named counter of a company and year: the last number given out, and a text kept beside it.
#include "shared/records/RecordFields.h"

struct CounterRecord {
    static constexpr const char* layoutText = "&,$";  // as created
    static constexpr int keyLength = 10;               // the counter key ("conto", "mm", "fv1", …)
    qint32 counterValue = 0;  // 1: the last number given out (0 = none yet)
    QString counterText;      // 2: a state kept beside the number (date of the last document, last month printed, …)
    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "counterValue,counterText";
    template <class V> void fields(V&& v) {
        v(counterValue);
        v(counterText);
    }
};
