#pragma once
// The checks "&Registra" makes on the document of the issue window before
// anything is numbered or written, in their order; the first that fails
// ends the issue.  The engine then checks, under the numbering lock, what
// may change meanwhile (the number, the party, the articles, the VAT codes).

#include "documents/issue/DocumentWorkspace.h"

#include <QString>

#include <functional>

namespace documents {

struct EntryRefusal {
    enum Kind {
        None,
        PartyNotFound,  // no account has the party's name
        DateInvalid,    // told by the date routine itself
        Row,            // a row's figures do not fit its code
        NumberMissing,
        NumberRefused,  // refused by the number's own check, which told it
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
// shows its own message.  A number other than 0 is then handed to
// `numberAccepted`, where the number is checked: a number shown and never
// accepted is looked up there, as leaving its field looks it up, and
// refused with that field's own refusal.  A number of 0 is no number to
// look up: it is missing.
EntryRefusal CheckIssueEntries(const DocumentWorkspace& workspace,
                               const std::function<bool()>& numberAccepted = {});

}  // namespace documents
