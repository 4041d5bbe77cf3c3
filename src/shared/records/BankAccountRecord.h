#pragma once
// One bank account of the company and year, or the cash on hand ("99999"), with its running balance.
#include "shared/records/RecordFields.h"

struct BankAccountRecord {
    static constexpr const char* layoutText = "x30$,$,$,$,$,$,$,$,$,$,#,#,#,#,#,$,$";  // as created
    static constexpr int keyLength = 5;  // five-digit account number from counter "conto"; "99999" = cash
    QString bankAccountName;     // 1: account name, index 1 (30); "Cassa contante" for the cash
    QString address;             // 2: bank address
    QString city;                // 3: city
    QString accountNumber;       // 4: account number
    QString abiCode;             // 5: ABI code, digits only
    QString cabCode;             // 6: CAB code, digits only
    QString phone;               // 7: telephone
    QString phone2;              // 8: second telephone line
    QString fax;                 // 9: fax
    QString notes;               // 10: free notes
    double balance = 0;          // 11: current balance of the year, euro
    double balanceAddend = 0;    // 12: added to the balance wherever it is shown; always stored 0
    double spareAmount13 = 0;    // 13: never set
    double spareAmount14 = 0;    // 14: never set
    double spareAmount15 = 0;    // 15: never set
    QString spareText16;         // 16: never set
    QString spareText17;         // 17: never set
    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "bankAccountName,address,city,accountNumber,abiCode,cabCode,phone,phone2,fax,notes,balance,balanceAddend,spareAmount13,spareAmount14,spareAmount15,spareText16,spareText17";
    template <class V> void fields(V&& v) {
        v(bankAccountName);
        v(address);
        v(city);
        v(accountNumber);
        v(abiCode);
        v(cabCode);
        v(phone);
        v(phone2);
        v(fax);
        v(notes);
        v(balance);
        v(balanceAddend);
        v(spareAmount13);
        v(spareAmount14);
        v(spareAmount15);
        v(spareText16);
        v(spareText17);
    }
};
