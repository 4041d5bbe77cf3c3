#pragma once
// The cancellation of a stored document: its postings taken back through
// the reversal engine, its slot emptied in the chain record (the record
// deleted when no slot is left of the twelve), and, for a summary invoice,
// the DDTs it took released so that they can be invoiced again; all of it in
// ONE operation under the lock of counter "xx": it stands whole or not at
// all.  The cancelled number is not given back to its series.
//
// Caller: the cancellation window, after its own questions ("Annullare il
// documento?", then the paid-deadline question of the reversal engine).

#include "documents/revision/ReversalEngine.h"

namespace documents {

// The slots a cancellation empties for the document of `slot`: its own,
// and for an invoice or a credit note both slots 6 and 9 (their invoice kind
// is set to 0 as well).
std::vector<int> SlotsEmptiedBy(int slot);

struct CancellationRequest {
    int slot = 0;             // the document's slot
    QString key;              // the chain record's key
    DocumentRecord loaded;    // the chain as the window loaded it
    int paidSeen = 0;         // the paid deadlines the question was about
    PaidAnswer paid = PaidAnswer::NotAsked;
};

struct CancellationOutcome {
    enum Result { Cancelled, Refused, Failed } result = Failed;
    PostingRefusal refusal;     // Refused: what to tell (with a beep)
    ReversalOutcome reversal;
    bool chainDeleted = false;  // no document was left in the chain
    int released = 0;           // DDTs released by a summary invoice
};

// Cancels the document.  Refusals are answered, not shown; the missing
// movements are told once the operation has ended.
CancellationOutcome CancelStoredDocument(const CancellationRequest& request);

}  // namespace documents
