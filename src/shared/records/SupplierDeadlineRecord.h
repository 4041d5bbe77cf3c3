#pragma once
// A supplier deadline: one expected payment (an instalment, a credit note amount or a manual entry).
#include "shared/records/RecordFields.h"

// The supplier side keeps the customer deadline's fields 1 to 10 under the
// same names (DeadlineRecord) and lacks its last three spare fields. Stored
// under an eight-digit number from counter "scafornrd".
struct SupplierDeadlineRecord {
    static constexpr const char* layoutText = "$,$,x5$,#,x8$,$,x13$,$,$,$";  // as created
    static constexpr int keyLength = 8;  // "00000000" form
    QString invoiceNumber;  // 1: the supplier's invoice number exactly as typed (may be empty)
    QString invoiceDate;    // 2: invoice date, yyyymmdd
    QString partyCode;      // 3: the supplier's account number (index: a party's deadlines per invoice)
    double amount = 0;      // 4: amount due in euro; negative for a credit note
    QString dueDate;        // 5: due date, yyyymmdd (index: lists by due date)
    QString paymentDate;    // 6: empty while open; the payment date, yyyymmdd, once paid
    QString partyDueKey;    // 7: partyCode followed by dueDate (index: a party's deadlines by date)
    QString paymentKind;    // 8: "rd" (direct remittance) or "rb" (bank receipt)
    QString paymentMove;    // 9: empty while open; key of the cash movement that paid it
    QString reservedText1;  // 10: spare, always empty
    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "invoiceNumber,invoiceDate,partyCode,amount,dueDate,paymentDate,partyDueKey,paymentKind,paymentMove,reservedText1";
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
    }
};
