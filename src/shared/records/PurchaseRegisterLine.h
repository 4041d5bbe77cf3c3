#pragma once
// One line of the purchase VAT register: a VAT row of a purchase registration or a purchase-side amount outside VAT.
#include "shared/records/RecordFields.h"

// The lines are the purchase registrations themselves; all lines of one
// registration share its registration number. Stored under a value of
// counter "iv" in signed-number form.
struct PurchaseRegisterLine {
    static constexpr const char* layoutText = "$,x5$,$,$,x5$,#,$,$,#,$,#,x5$,$,x13$,x8$,#,#,$,$";  // as created
    static constexpr int keyLength = 8;
    QString month;                   // 1: month of the registration date, "01" … "12"
    QString protocolNumber;          // 2: register protocol, five digits "00000"; empty outside VAT (index)
    QString supplierInvoiceNumber;   // 3: the supplier's document number as typed
    QString documentDate;            // 4: the supplier's document date as typed, dd/mm/yyyy
    QString partyCode;               // 5: the supplier's account number (index)
    double taxableAmount = 0;        // 6: taxable amount of the row, euro; negated on credit notes
    QString vatCode;                 // 7: the row's VAT code as typed
    QString vatRateText;             // 8: the code's rate as number text with a leading blank (" 22")
    double vatAmount = 0;            // 9: VAT of the row, euro; negated on credit notes
    QString registrationDate;        // 10: registration date as typed, dd/mm/yyyy
    double outOfVatAmount = 0;       // 11: amount outside VAT; 0 on VAT rows
    QString counterAccountCode;      // 12: the row's cost account number; empty without account indication (index)
    QString causale;                 // 13: description of the line; empty on VAT rows
    QString registerKey;             // 14: registration date yyyymmdd + protocolNumber (index: register order)
    QString registrationNumber;      // 15: registration number, "00000000" (index)
    double withoutAccountFlag = 0;   // 16: 1 for a registration without account indication, else 0
    double priorYearCreditNote = 0;  // 17: 1 on a credit note for an earlier year's invoice, else 0
    QString spareText1;              // 18: never written, always empty
    QString spareText2;              // 19: never written, always empty
    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "month,protocolNumber,supplierInvoiceNumber,documentDate,partyCode,taxableAmount,vatCode,vatRateText,vatAmount,registrationDate,outOfVatAmount,counterAccountCode,causale,registerKey,registrationNumber,withoutAccountFlag,priorYearCreditNote,spareText1,spareText2";
    template <class V> void fields(V&& v) {
        v(month);
        v(protocolNumber);
        v(supplierInvoiceNumber);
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
        v(withoutAccountFlag);
        v(priorYearCreditNote);
        v(spareText1);
        v(spareText2);
    }
};
