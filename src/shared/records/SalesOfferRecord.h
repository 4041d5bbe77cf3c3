#pragma once
// The company's one sales promotion: its period, how its discount meets a
// row's own discount, and whether one was ever registered.
#include "shared/records/RecordFields.h"

struct SalesOfferRecord {
    static constexpr const char* layoutText = "$,$,%,%,#,#,$,$";
    static constexpr int keyLength = 1;  // the single record "1"

    QString promotionStart;       // 1: first day, eight-digit year-month-day text
    QString promotionEnd;         // 2: last day, eight-digit year-month-day text
    qint16 combineMode = 0;       // 3: 1 only rows without discount, 2 replace if larger, 3 add (max 99)
    qint16 proposedDiscount = 0;  // 4: the "Sconto:" value, kept only to show it again
    double promotionSaved = 0;    // 5: 1.0 once a promotion has been registered
    double reserved6 = 0;         // 6: no meaning; written back as read
    QString reserved7;            // 7: no meaning; written back as read
    QString reserved8;            // 8: no meaning; written back as read

    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "promotionStart,promotionEnd,combineMode,proposedDiscount,promotionSaved,reserved6,reserved7,reserved8";
    template <class V> void fields(V&& v) {
        v(promotionStart);
        v(promotionEnd);
        v(combineMode);
        v(proposedDiscount);
        v(promotionSaved);
        v(reserved6);
        v(reserved7);
        v(reserved8);
    }
};
