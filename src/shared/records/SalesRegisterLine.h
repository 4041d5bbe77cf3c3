#pragma once
// One line of the sales VAT register: one VAT row of a sales registration, credit note or issued invoice.
#include "shared/records/RecordFields.h"

// The lines are the registrations themselves; all lines of one registration
// share its registration number. Stored under a value of counter "iv" in
// signed-number form (a blank, then the digits).
struct SalesRegisterLine {
    static constexpr const char* layoutText = "$,x5$,$,x5$,#,$,$,#,$,#,x5$,$,x13$,x8$,#,#,$,$";  // as created
    static constexpr int keyLength = 8;
    QString month;                  // 1: month of the registration date, "01" … "12"
    QString invoiceNumber;          // 2: document number, five digits "00000" (index)
    QString documentDate;           // 3: document date as typed, dd/mm/yyyy
    QString partyCode;              // 4: the customer's account number (index)
    double taxableAmount = 0;       // 5: taxable amount of the row, euro
    QString vatCode;                // 6: the row's VAT code as typed
    QString vatRateText;            // 7: the code's rate as number text with a leading blank (" 22")
    double vatAmount = 0;           // 8: VAT of the row, euro
    QString registrationDate;       // 9: registration date as typed, dd/mm/yyyy
    double outOfVatAmount = 0;      // 10: amount outside the VAT register; 0 on invoice lines
    QString counterAccountCode;     // 11: the row's revenue account number (index)
    QString causale;                // 12: description of an amount outside VAT; else empty
    QString registerKey;            // 13: registration date yyyymmdd + invoiceNumber (index: register order)
    QString registrationNumber;     // 14: registration number, "00000000" (index)
    double originFlag = 0;          // 15: 0 from the registration windows, 2 from document issue
    double withoutAccountFlag = 0;  // 16: 1 for a registration without account indication, else 0
    QString priorYearCreditNote;    // 17: "1" for a credit note on an earlier year's invoice, else empty
    QString spareText;              // 18: never written, always empty
    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "month,invoiceNumber,documentDate,partyCode,taxableAmount,vatCode,vatRateText,vatAmount,registrationDate,outOfVatAmount,counterAccountCode,causale,registerKey,registrationNumber,originFlag,withoutAccountFlag,priorYearCreditNote,spareText";
    template <class V> void fields(V&& v) {
        v(month);
        v(invoiceNumber);
        v(documentDate);
        v(partyCode);
        v(taxableAmount);
        v(vatCode);
        v(vatRateText);
        v(vatAmount);
        v(registrationDate);
        v(outOfVatAmount);
        v(counterAccountCode);
        v(causale);
        v(registerKey);
        v(registrationNumber);
        v(originFlag);
        v(withoutAccountFlag);
        v(priorYearCreditNote);
        v(spareText);
    }
};
