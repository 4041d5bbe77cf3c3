#pragma once
// The checks "&Registra" makes on the document of the issue window before
// anything is numbered or written, in their order; the first that fails
// ends the issue.  The engine then checks, under the numbering lock, what
// may change meanwhile (the number, the party, the articles, the VAT codes).

#include "documents/issue/DocumentWorkspace.h"

#include <QString>

namespace documents {

struct EntryRefusal {
    enum Kind {
        None,
        PartyNotFound,  // no account has the party's name
        DateInvalid,    // told by the date routine itself
        Row,            // a row's figures do not fit its code
        NumberMissing,
        PartyMissing,
        NoRows,
        ZeroTotal,      // an invoice or credit note of 0: a beep only
    } kind = None;
    QString message;  // empty for DateInvalid and ZeroTotal
    QString title;    // "Errore", or empty
};

// The row faults, rows 1 to 100 in order, each row's tests in order; None
// when every row is sound.
EntryRefusal CheckRows(const DocumentWorkspace& workspace);

// Every check in order.  The date is checked by IsValidDateInYear, which
// shows its own message.
EntryRefusal CheckIssueEntries(const DocumentWorkspace& workspace);

}  // namespace documents
