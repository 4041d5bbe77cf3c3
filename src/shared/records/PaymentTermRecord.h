#pragma once
// A payment condition: how an invoice total is split into deadlines and when they fall due.
#include "shared/records/RecordFields.h"

// Stored under a four-digit code "0001" … "2000" (the first free number when
// inserted), which is not a field. Accounts name a condition by its name, so
// the name is indexed: the editor, the party windows' lists and the deadline
// generator all read and walk it by name. A name holds at most 30 characters.
struct PaymentTermRecord {
    static constexpr const char* layoutText = "x30$,$,%,%,%,%,%";  // as created by the installer
    static constexpr int keyLength = 4;                          // "0001" … "2000"
    QString paymentTermName;    // 1: name of the condition, unique; accounts refer to it
    QString paymentKind;        // 2: "rd" or "rb"; empty for a description-only condition
    qint16 instalmentCount = 0; // 3: 0 to 4; 0 = one deadline on the invoice date ("a vista")
    qint16 firstDueMonths = 0;  // 4: months from the invoice month to the first instalment, 1 to 5
    qint16 dueDayRule = 0;      // 5: 0 invoice day, 10/15/20 that day of the month, 30 month end
    qint16 augustRule = 0;      // 6: 0 none, 1 August at month end, 2 August and December to the 15th after
    qint16 skipAugust = 0;      // 7: 1 = an August instalment moves to September, the rest shift with it
    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "paymentTermName,paymentKind,instalmentCount,firstDueMonths,dueDayRule,augustRule,skipAugust";
    template <class V> void fields(V&& v) {
        v(paymentTermName);
        v(paymentKind);
        v(instalmentCount);
        v(firstDueMonths);
        v(dueDayRule);
        v(augustRule);
        v(skipAugust);
    }
};
