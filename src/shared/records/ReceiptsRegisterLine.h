#pragma once
// One line of the receipts VAT register: a VAT row of daily takings or a receipts-side amount outside VAT.
#include "shared/records/RecordFields.h"

// No header record: the lines of one registration share its registration
// number. Stored under a value of counter "iv" in signed-number form.
struct ReceiptsRegisterLine {
    static constexpr const char* layoutText = "$,x8$,$,#,$,$,#,#,x5$,x8$,#,#,$,$";  // as created
    static constexpr int keyLength = 8;
    QString month;                // 1: month of the registration date, "01" … "12"
    QString registrationDateKey;  // 2: registration date, yyyymmdd (index: date order)
    QString description;          // 3: the takings description, or the reason of an amount outside VAT
    double taxableAmount = 0;     // 4: taxable amount of the row, euro, net of VAT; 0 outside VAT
    QString vatCode;              // 5: the row's VAT code as typed; empty outside VAT
    QString vatRateText;          // 6: the code's rate as number text with a leading blank; empty outside VAT
    double vatAmount = 0;         // 7: VAT of the row as shown when registered, euro
    double outOfVatAmount = 0;    // 8: amount outside VAT; 0 on takings lines
    QString counterAccountCode;   // 9: the counter-account's number, may be empty (index)
    QString registrationNumber;   // 10: registration number, "00000000" (index)
    double reservedAmount1 = 0;   // 11: spare, always 0
    double reservedAmount2 = 0;   // 12: spare, always 0
    QString reservedText1;        // 13: spare, always empty
    QString reservedText2;        // 14: spare, always empty
    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "month,registrationDateKey,description,taxableAmount,vatCode,vatRateText,vatAmount,outOfVatAmount,counterAccountCode,registrationNumber,reservedAmount1,reservedAmount2,reservedText1,reservedText2";
    template <class V> void fields(V&& v) {
        v(month);
        v(registrationDateKey);
        v(description);
        v(taxableAmount);
        v(vatCode);
        v(vatRateText);
        v(vatAmount);
        v(outOfVatAmount);
        v(counterAccountCode);
        v(registrationNumber);
        v(reservedAmount1);
        v(reservedAmount2);
        v(reservedText1);
        v(reservedText2);
    }
};
