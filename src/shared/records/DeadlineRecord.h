#pragma once
// A customer deadline: one expected collection (an instalment, a credit note amount or a manual entry).
#include "shared/records/RecordFields.h"

// Customer deadlines carry three more trailing spare fields than supplier
// deadlines (SupplierDeadlineRecord); the common fields share their names so
// that code handling either side reads the same. Stored under an eight-digit
// number from counter "scaclird".
struct DeadlineRecord {
    static constexpr const char* layoutText = "$,$,x5$,#,x8$,$,x13$,$,$,$,$,#,#";  // as created
    static constexpr int keyLength = 8;  // "00000000" form
    QString invoiceNumber;       // 1: the invoice or credit note number, five digits "00000"
    QString invoiceDate;         // 2: invoice date, yyyymmdd
    QString partyCode;           // 3: the customer's account number (index: a party's deadlines per invoice)
    double amount = 0;           // 4: amount due in euro; negative for a credit note
    QString dueDate;             // 5: due date, yyyymmdd (index: lists by due date)
    QString paymentDate;         // 6: empty while open; the collection date, yyyymmdd, once collected
    QString partyDueKey;         // 7: partyCode followed by dueDate (index: a party's deadlines by date)
    QString paymentKind;         // 8: "rd" (direct remittance) or "rb" (bank receipt)
    QString paymentMove;         // 9: empty while open; key of the cash movement that collected it
    QString reservedText1;       // 10: spare, always empty
    QString reservedText2;       // 11: spare, always empty
    double reservedAmount1 = 0;  // 12: spare, always 0
    double reservedAmount2 = 0;  // 13: spare, always 0
    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "invoiceNumber,invoiceDate,partyCode,amount,dueDate,paymentDate,partyDueKey,paymentKind,paymentMove,reservedText1,reservedText2,reservedAmount1,reservedAmount2";
    template <class V> void fields(V&& v) {
        v(invoiceNumber);
        v(invoiceDate);
        v(partyCode);
        v(amount);
        v(dueDate);
        v(paymentDate);
        v(partyDueKey);
        v(paymentKind);
        v(paymentMove);
        v(reservedText1);
        v(reservedText2);
        v(reservedAmount1);
        v(reservedAmount2);
    }
};
