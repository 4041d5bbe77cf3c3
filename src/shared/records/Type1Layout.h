#pragma once
// A character-grid print layout ("tipo 1"): header lines, one centre line per
// document row and footer lines, kept by layout name and shared by every company.
#include "shared/records/RecordFields.h"

struct Type1Layout {
    // The archive comes with the installation and is only read by key or walked
    // in key order, so it carries no secondary index.
    static constexpr const char* layoutText = "%,%,%,%,$,A51$,A51$,$";
    static constexpr int keyLength = 40;  // the layout name, cut to 40 characters

    qint16 columns = 0;                      // 1: grid width in characters (1-150); printed lines are cut to it
    qint16 headerRows = 0;                   // 2: header lines printed on each page (1-50)
    qint16 centreRows = 0;                   // 3: document rows printed per page (1-80)
    qint16 footerRows = 0;                   // 4: footer lines printed (1-50)
    QString centreLine;                      // 5: line printed once per document row ("  " when empty)
    std::array<QString, 51> headerLines{};   // 6: header line n at index n (1-50; 0 unused, " " when empty)
    std::array<QString, 51> footerLines{};   // 7: footer line n at index n (1-50; 0 unused, " " when empty)
    QString spareText;                       // 8: not used, stored empty

    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "columns,headerRows,centreRows,footerRows,centreLine,headerLines,footerLines,spareText";
    template <class V> void fields(V&& v) {
        v(columns);
        v(headerRows);
        v(centreRows);
        v(footerRows);
        v(centreLine);
        v(headerLines);
        v(footerLines);
        v(spareText);
    }
};
