#pragma once
// The one writer of the sales VAT register lines of a document: an invoice
// or a credit note issued, followed up from a delivery note, re-registered
// after a revision or made by summary invoicing.  Its invariant: the lines
// of one document are one registration, one line per VAT bucket with a
// taxable amount (in bucket order), every line carrying the registration
// number, the document's number and date, the revenue account of the
// parameters, origin 2.0 (written by document issue) and, for a credit note
// on an earlier year's invoice, the prior-year mark.  The registration
// number and every line key are drawn from counter "iv" under its lock,
// held until the caller's operation ends, so they come out of one
// uninterrupted run of the counter and two workstations never share one.
//
// Runs inside the caller's operation (it must be open): a failure is
// reported at the given positions, the report takes the operation back, and
// the status is answered.

#include "shared/records/DocumentRecord.h"

#include <QString>
#include <QStringList>

namespace documents {

// Where a failure of the writer is reported.
struct RegisterPositions {
    int numberRead = 244;   // the registration number drawn: counter read
    int numberStore = 245;  //                                 counter stored
    int lineRead = 1251;    // a line's key drawn: counter read
    int lineStore = 1252;   //                      counter stored
    int lineAdd = 1253;     // the line added
};

struct RegisterLinesInput {
    QString number;          // the document's number, five digits
    QString date;            // the document's date, "dd/mm/yyyy"
    QString partyCode;       // the party's account number
    double sign = 1;         // -1: a credit note, amounts negated
    bool priorYear = false;  // a credit note on an earlier year's invoice
};

struct RegisterLinesResult {
    qint16 status = 0;
    QString registrationNumber;  // "00000000"
    QStringList lineKeys;        // in bucket order
};

// Writes the lines of the buckets of `document` (fields 56 to 59).
RegisterLinesResult WriteDocumentRegisterLines(const DocumentRecord& document, const RegisterLinesInput& in,
                                               const RegisterPositions& at = {});

}  // namespace documents
