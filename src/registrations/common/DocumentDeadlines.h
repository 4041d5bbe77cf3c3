#pragma once
// The deadlines of one document: the same party, number AND document date.
// deadlines::DeleteInvoiceDeadlines matches party and number only, so an
// invoice of another year with the same number would lose its deadlines to a
// revision; the registrations use these instead.

#include "deadlines/Deadlines.h"

#include <QString>

namespace registrations {

struct DocumentDeadlines {
    int count = 0;
    int paid = 0;
    double amount = 0;  // what they add up to
    qint16 status = 0;  // the walk's: not 0, the counts are incomplete (not reported)
};

// Counts the deadlines of the document in the open archive `source`.
DocumentDeadlines FindDocumentDeadlines(deadlines::Side side, vmx::Handle source, const QString& partyCode,
                                        const QString& invoiceNumber, const QString& documentDateKey);

// Deletes them (part of the caller's operation when one is open).  A failure
// is reported with `position`.  `deleted` gets how many.
qint16 DeleteDocumentDeadlines(deadlines::Side side, vmx::Handle target, const QString& partyCode,
                               const QString& invoiceNumber, const QString& documentDateKey, int position,
                               int* deleted = nullptr);

}  // namespace registrations
