#pragma once
// One column of the central rows block of a positioned print layout.
#include "shared/records/RecordFields.h"

struct Type2LayoutRow {
    static constexpr const char* layoutText = "%,#,$,$,%,%,%,#,$,#,%,$,$";
    // Two-digit column number followed by the layout name.
    static constexpr int keyLength = 42;

    qint16 reserved = 0;     // 1: always 0, read by nobody
    double columnWidth = 0;  // 2: column width, cm; columns stand side by side from centralLeft
    QString fontName;        // 3: font name of the column's cells
    QString fontSize;        // 4: font size in points, as text
    qint16 bold = 0;         // 5: 1 bold
    qint16 underline = 0;    // 6: 1 underlined
    qint16 italic = 0;       // 7: 1 italic
    double fontColour = 0;   // 8: text colour
    QString alignment;       // 9: "Sinistra", "Destra", "Centro" or "Giustif."
    double backColour = 0;   // 10: background colour of the cells
    qint16 contentKind = 0;  // 11: 1 prints fieldCode of each document row, 2 prints fixedText
    QString fieldCode;       // 12: layout field code in brackets when contentKind is 1
    QString fixedText;       // 13: the text when contentKind is 2

    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "reserved,columnWidth,fontName,fontSize,bold,underline,italic,fontColour,alignment,backColour,contentKind,fieldCode,fixedText";
    template <class V> void fields(V&& v) {
        v(reserved);
        v(columnWidth);
        v(fontName);
        v(fontSize);
        v(bold);
        v(underline);
        v(italic);
        v(fontColour);
        v(alignment);
        v(backColour);
        v(contentKind);
        v(fieldCode);
        v(fixedText);
    }
};
