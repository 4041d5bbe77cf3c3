#pragma once
// Header of a positioned print layout ("tipo 2"): its central rows block.
#include "shared/records/RecordFields.h"

struct Type2LayoutHeader {
    static constexpr const char* layoutText = "%,%,#,#,$,#";
    static constexpr int keyLength = 40;  // the layout name

    qint16 centralRowCount = 0;      // 1: document rows printed per page, at least 1
    qint16 centralColumnCount = 0;   // 2: columns of the block (1-30), one row record each
    double centralLeft = 0;          // 3: left edge of the block, cm from the page's left edge
    double centralTop = 0;           // 4: top edge of the block, cm from the page's top edge
    QString centralBorders;          // 5: "Nessuno", "Tutti", "Righe" or "Colonne"
    double centralBorderColour = 0;  // 6: colour of the block's lines (red + 256 green + 65536 blue)

    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "centralRowCount,centralColumnCount,centralLeft,centralTop,centralBorders,centralBorderColour";
    template <class V> void fields(V&& v) {
        v(centralRowCount);
        v(centralColumnCount);
        v(centralLeft);
        v(centralTop);
        v(centralBorders);
        v(centralBorderColour);
    }
};
