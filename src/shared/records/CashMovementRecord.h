#pragma once
// One deposit, withdrawal, transfer leg or deadline payment on a bank account or the cash.
#include "shared/records/RecordFields.h"

struct CashMovementRecord {
    static constexpr const char* layoutText = "x5$,x8$,x13$,$,#,#,$,#,#,$,$";  // as created
    static constexpr int keyLength = 8;  // eight-digit movement number from counter "mcc"
    QString bankAccountCode;        // 1: key of the account moved ("99999" = cash), index 1
    QString movementDate;           // 2: date "yyyymmdd", index 2
    QString accountDateKey;         // 3: bankAccountCode followed by movementDate, index 3
    QString description;            // 4: description of the movement
    double incomingAmount = 0;      // 5: money into the account ("Dare")
    double outgoingAmount = 0;      // 6: money out of the account ("Avere")
    QString spareText7;             // 7: always written empty
    double paysDeadlinesFlag = 0;   // 8: 1.0 when the movement pays deadlines, else 0
    double spareAmount9 = 0;        // 9: never written
    QString spareText10;            // 10: never written
    QString spareText11;            // 11: never written
    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "bankAccountCode,movementDate,accountDateKey,description,incomingAmount,outgoingAmount,spareText7,paysDeadlinesFlag,spareAmount9,spareText10,spareText11";
    template <class V> void fields(V&& v) {
        v(bankAccountCode);
        v(movementDate);
        v(accountDateKey);
        v(description);
        v(incomingAmount);
        v(outgoingAmount);
        v(spareText7);
        v(paysDeadlinesFlag);
        v(spareAmount9);
        v(spareText10);
        v(spareText11);
    }
};
