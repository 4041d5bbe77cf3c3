#pragma once
// One placed element of a positioned print layout: a box (data item, fixed
// text, picture) or a straight line.
#include "shared/records/RecordFields.h"

struct Type2LayoutField {
    static constexpr const char* layoutText =
        "%,%,%,#,#,#,#,$,$,%,%,%,#,$,$,#,#,%,%,$,$,$,#,#,#,#,#,#";
    // Three-digit element number followed by the layout name.
    static constexpr int keyLength = 43;

    qint16 fieldNumber = 0;    // 1: element number, as in the key
    qint16 elementKind = 0;    // 2: 1 box, 2 line
    qint16 pagePart = 0;       // 3: 1 "Testa" (every page), 2 "Coda" (last page only)
    double left = 0;           // 4: left edge of the box, cm
    double top = 0;            // 5: top edge of the box, cm
    double width = 0;          // 6: width of the box, cm
    double height = 0;         // 7: height of the box, cm; 0 follows the text
    QString fontName;          // 8: font name
    QString fontSize;          // 9: font size in points, as text
    qint16 bold = 0;           // 10: 1 bold
    qint16 underline = 0;      // 11: 1 underlined
    qint16 italic = 0;         // 12: 1 italic
    double fontColour = 0;     // 13: text colour
    QString borders;           // 14: "Nessuno", "Tutti", "In alto", "In basso", "In alto/basso"
    QString alignment;         // 15: "Sinistra", "Destra", "Centro" (or "Giustif.")
    double borderColour = 0;   // 16: colour of the box's lines
    double backColour = 0;     // 17: background colour of the box
    qint16 contentKind = 0;    // 18: 1 prints fieldCode's data item, 2 prints fixedText
    qint16 pictureShown = 0;   // 19: 1 the box also shows pictureFile
    QString pictureFile;       // 20: picture file name in the layout pictures folder
    QString fieldCode;         // 21: layout field code in brackets, "[001]"
    QString fixedText;         // 22: text printed when contentKind is 2
    double lineX1 = 0;         // 23: line: horizontal position of the first end, cm
    double lineX2 = 0;         // 24: line: horizontal position of the second end, cm
    double lineY1 = 0;         // 25: line: vertical position of the first end, cm
    double lineY2 = 0;         // 26: line: vertical position of the second end, cm
    double lineThickness = 0;  // 27: line thickness, mm
    double lineColour = 0;     // 28: line colour

    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "fieldNumber,elementKind,pagePart,left,top,width,height,fontName,fontSize,bold,underline,italic,fontColour,borders,alignment,borderColour,backColour,contentKind,pictureShown,pictureFile,fieldCode,fixedText,lineX1,lineX2,lineY1,lineY2,lineThickness,lineColour";
    template <class V> void fields(V&& v) {
        v(fieldNumber);
        v(elementKind);
        v(pagePart);
        v(left);
        v(top);
        v(width);
        v(height);
        v(fontName);
        v(fontSize);
        v(bold);
        v(underline);
        v(italic);
        v(fontColour);
        v(borders);
        v(alignment);
        v(borderColour);
        v(backColour);
        v(contentKind);
        v(pictureShown);
        v(pictureFile);
        v(fieldCode);
        v(fixedText);
        v(lineX1);
        v(lineX2);
        v(lineY1);
        v(lineY2);
        v(lineThickness);
        v(lineColour);
    }
};
