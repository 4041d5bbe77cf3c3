#pragma once
// One slot of the company register: a two-letter company code, free or holding one company.
#include "shared/records/RecordFields.h"

struct CompanyRecord {
    static constexpr const char* layoutText = "x40$,$,$,$,%,%,$";  // as created
    static constexpr int keyLength = 2;  // two-letter company code ("AB" … "ZZ")
    QString companyName;         // 1: company name, index 1 (40); empty = free slot
    QString address;             // 2: street address
    QString city;                // 3: city
    QString vatNumber;           // 4: VAT number, no format check
    qint16 slotEverUsed = 0;     // 5: 1 once the slot has held a company, kept after deletion
    qint16 companyActive = 0;    // 6: 1 while the slot holds a company, 0 when free
    QString companyPassword;     // 7: company password as stored; empty = no password
    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "companyName,address,city,vatNumber,slotEverUsed,companyActive,companyPassword";
    template <class V> void fields(V&& v) {
        v(companyName);
        v(address);
        v(city);
        v(vatNumber);
        v(slotEverUsed);
        v(companyActive);
        v(companyPassword);
    }
};
