#pragma once
// One agenda page: the page of one day for one user, plain and formatted.
#include "shared/records/RecordFields.h"

struct DiaryRecord {
    static constexpr const char* layoutText = "$,$";
    // Eight-digit day number followed by the user name (up to 22 characters).
    static constexpr int keyLength = 30;

    QString plainText;  // 1: the page without formatting; the search reads only this
    QString richText;   // 2: the page with its formatting (RTF); shown and printed

    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "plainText,richText";
    template <class V> void fields(V&& v) {
        v(plainText);
        v(richText);
    }
};
