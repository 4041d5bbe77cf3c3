#pragma once
// One row of a registration as the operator saw it, kept so that a revision can put the rows back on screen.
#include "shared/records/RecordFields.h"

// Stored under a value of counter "dati" in signed-number form. Lines of a
// revised registration stay behind under the old number; nothing reads them.
struct RegistrationAccountLine {
    static constexpr const char* layoutText = "x8$,$,$,$,$";  // as created
    static constexpr int keyLength = 8;
    QString registrationNumber;  // 1: number of the registration the row belongs to (index)
    QString accountName;         // 2: the account's name as it stood in the row (empty without account indication)
    QString taxableText;         // 3: the taxable amount as the row's field showed it
    QString vatCode;             // 4: the row's VAT code as typed
    QString vatText;             // 5: the VAT amount as the row's field showed it
    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "registrationNumber,accountName,taxableText,vatCode,vatText";
    template <class V> void fields(V&& v) {
        v(registrationNumber);
        v(accountName);
        v(taxableText);
        v(vatCode);
        v(vatText);
    }
};
