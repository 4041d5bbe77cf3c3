#pragma once
// One page of the notes (notebook or notecards) as rich text.
#include "shared/records/RecordFields.h"

struct NoteRecord {
    // The notes are read and written by their page key only: no secondary index.
    static constexpr const char* layoutText = "$,$,$,$,$,&";
    // "1", tab digit, two-digit page (notebook) or "2", tab digit, "00" (notecards).
    static constexpr int keyLength = 4;

    QString noteText;   // 1: the page's content as rich text (RTF)
    QString spare2;     // 2: always written empty
    QString spare3;     // 3: always written empty
    QString spare4;     // 4: always written empty
    QString spare5;     // 5: always written empty
    qint32 spare6 = 0;  // 6: always written 0

    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "noteText,spare2,spare3,spare4,spare5,spare6";
    template <class V> void fields(V&& v) {
        v(noteText);
        v(spare2);
        v(spare3);
        v(spare4);
        v(spare5);
        v(spare6);
    }
};
