#pragma once
// One quantity of goods loaded into or unloaded from the warehouse; never changed once added.
#include "shared/records/RecordFields.h"

struct StockMovementRecord {
    static constexpr const char* layoutText = "x2$,x8$,$,x13$,#,#,x5$,$,$,$,X10$,$,$,$,$,$";  // as created
    static constexpr int keyLength = 8;  // eight-digit movement number from counter "mm"
    QString movementType;      // 1: movement type code ("ca", "sc", "sg", "rc", "rf"), index 1 (2)
    QString movementDate;      // 2: date "yyyymmdd", index 2 (8)
    QString documentNumber;    // 3: number of the document the movement belongs to
    QString articleCode;       // 4: article code, trimmed when added, index 4 (13)
    double quantity = 0;       // 5: quantity moved as entered; the type gives the direction
    double value = 0;          // 6: value of the quantity moved, unrounded
    QString partyCode;         // 7: customer or supplier account code, index 7 (5)
    QString spare8;            // 8: never written
    QString partyProvince;     // 9: the party's province at posting time
    QString spare10;           // 10: never written
    QString spareKey11;        // 11: never written; index 11 (10)
    QString extraText;         // 12: written empty by the document windows
    QString articleCategory;   // 13: the article's category at posting time
    QString spare14;           // 14: never written
    QString spare15;           // 15: never written
    QString spare16;           // 16: never written
    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "movementType,movementDate,documentNumber,articleCode,quantity,value,partyCode,spare8,partyProvince,spare10,spareKey11,extraText,articleCategory,spare14,spare15,spare16";
    template <class V> void fields(V&& v) {
        v(movementType);
        v(movementDate);
        v(documentNumber);
        v(articleCode);
        v(quantity);
        v(value);
        v(partyCode);
        v(spare8);
        v(partyProvince);
        v(spare10);
        v(spareKey11);
        v(extraText);
        v(articleCategory);
        v(spare14);
        v(spare15);
        v(spare16);
    }
};
