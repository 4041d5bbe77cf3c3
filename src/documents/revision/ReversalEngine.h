#pragma once
// The one way a stored document's postings are taken back: its stock
// movements cancelled through the warehouse (CancelStockMovement), the
// committed and ordered quantities it raised or lowered given back
// (ChangeArticle, settled per article code), its sales register lines and
// its deadlines deleted.  Its invariant: after a reversal the articles,
// the register and the deadlines hold nothing of the document, and nothing
// of any other document has gone with it:
//   - register lines go only when their registration number, party and
//     invoice number are the document's (a line of another registration
//     sharing a number is kept);
//   - deadlines go only when party, number and document date are the
//     document's (registrations::FindDocumentDeadlines);
//   - every check that can refuse runs before the first write: the chain
//     record read again under its key must be the one the window loaded
//     (a record changed or gone meanwhile refuses), every article of an
//     article row must still exist ("Non è stato trovato l'articolo "), a
//     revision refuses a document with rows past the window's 100 (they
//     would be lost), and the paid deadlines counted again must be those
//     the operator was asked about.
// The chain record itself is not written here: the revision replaces it,
// the cancellation empties its slot or deletes it.
//
// Runs INSIDE the caller's vmx::Operation (the caller opens it, and commits
// only when everything of its own work stands); it takes the lock of counter
// "xx", the lock of all document numbering, which the operation then holds
// to its end (a caller holding it already is granted it again).  A failed
// write is reported at its position and the report takes the whole
// operation back; the reversal then answers Failed.  Nothing is shown to the
// operator from inside: refusals come back as an outcome, and the rows whose
// movement was missing are told by TellMissingMovements once the operation
// has ended.
//
// The paid-deadline question is asked before the operation opens
// (CheckDocumentDeadlines, then AskPaidDeadlines through the message seam),
// so no lock is held while the operator thinks.  Revision: Yes deletes the
// deadlines (the re-registration writes new ones), No keeps them and the
// re-registration writes none.  Cancellation: No cancels nothing, so the
// caller does not call the reversal at all.
//
// Callers: the revision's "&Registra" (ReviseDocument below: reversal and
// re-registration in one operation), the cancellation, the revision of the
// till documents (with its own plan when it posts differently).

#include "documents/issue/PostingEngine.h"
#include "shared/records/DocumentRecord.h"

#include <QList>
#include <QString>
#include <optional>

namespace documents {

// The rows a revision window holds; a stored document with more is refused.
inline constexpr int kRevisionRows = 100;

// The message of a record changed or gone between load and confirmation.
inline const char* const kDocumentChangedMeanwhile =
    "Nel frattempo il documento è stato modificato o annullato: richiamarlo di nuovo.";
// The message told once per row whose stock movement is not there.
inline const char* const kMovementMissing = "Non è stato trovato il movimento di magazzino corrispondente";

enum class ReversalPurpose {
    Revision,      // rows past kRevisionRows refuse; the paid question's No keeps the deadlines
    Cancellation,  // every row (up to 400) is taken back
};

// Where a reversal's failures are reported.
struct ReversalPositions {
    int numberLock = 2605;    // counter "xx" locked
    int recordRead = 2605;    // the chain read again under its key
    int articleRead = 2600;   // an article read (also the check that it exists)
    int articleWrite = 2601;  // an article replaced
    int deadlineDelete = 601;
    int lineDelete = 601;
};

// What the stored document of a slot posted, and so what is taken back.
struct ReversalPlan {
    int slot = 0;
    StockEffect stock = StockEffect::None;  // Committed/Ordered: the row quantity given back;
                                            // Movement: the row's movement cancelled
    QString movementType;                   // with Movement: "sc", "rf", "rc", "ca"
    bool reopensCommitted = false;  // a cancelled unload gives the order confirmation its quantity back
    bool reopensOrdered = false;    // a cancelled load gives the supplier order its quantity back
    RegisterEffect vat = RegisterEffect::None;  // register lines and deadlines deleted
    bool tellsMissingMovement = true;           // a credit note's missing movement passes without a word
    ReversalPositions at;
};

// The table of what each type posted (pure): offer nothing; order
// confirmation committed; DDT "sc" (reopening committed when the chain's
// slot 2 or 3 holds a number); return note "rf"; invoice lines and
// deadlines, and "sc" as the DDT only with invoice kind 1; credit note "rc",
// lines and deadlines; supplier order ordered; goods received "ca"
// (reopening ordered when slot 10 holds a number); internal unload "sc".
ReversalPlan PlanReversal(ReversalPurpose purpose, int slot, const DocumentRecord& stored);

// Whether the stored document has rows past the revision window's 100.
bool HasRowsPastRevisionWindow(const DocumentRecord& stored);

// This document's deadlines (party, number and date of its slot), counted
// outside any operation before the question.
struct DeadlineCheck {
    qint16 status = 0;  // not 0: a read failed (reported); the counts are incomplete
    int count = 0;
    int paid = 0;
};
DeadlineCheck CheckDocumentDeadlines(int slot, const DocumentRecord& stored);

enum class PaidAnswer { NotAsked, Yes, No };
// Asks registrations::kPaidDeadlineQuestion (Yes/No, No the default,
// "ATTENZIONE") through the message seam when `check.paid` is not 0;
// NotAsked otherwise.
PaidAnswer AskPaidDeadlines(const DeadlineCheck& check);

struct ReversalRequest {
    ReversalPurpose purpose = ReversalPurpose::Cancellation;
    int slot = 0;            // which document of the chain
    QString key;             // the chain record's key
    DocumentRecord loaded;   // the chain as the window loaded it
    int paidSeen = 0;        // the paid deadlines the question was about
    PaidAnswer paid = PaidAnswer::NotAsked;
    std::optional<ReversalPlan> plan;  // none: PlanReversal of the record
};

struct ReversalOutcome {
    enum Result { Reversed, Refused, Failed } result = Failed;
    PostingRefusal refusal;        // Refused: what to tell (with a beep)
    DocumentRecord stored;         // the chain as read again under its key
    bool deadlinesKept = false;    // revision, paid, answered No: nothing may write new ones
    QList<int> missingMovements;   // rows whose movement was not there, to be told
    int movementsCancelled = 0;
    int articlesChanged = 0;       // committed/ordered changes, one per article code
    int registerLinesDeleted = 0;
    int deadlinesDeleted = 0;
};

// Takes the postings of the document of `request.slot` back, inside the
// caller's operation (see the top of this file).
ReversalOutcome ReverseDocument(const ReversalRequest& request);

// Tells kMovementMissing once per row of `outcome.missingMovements` (beep,
// 48, "Errore"), after the operation has ended.
void TellMissingMovements(const ReversalOutcome& outcome);

// ---- the revision's "&Registra" ----

struct RevisionRequest {
    ReversalRequest reversal;  // purpose Revision, slot, key, loaded record, paid answer
    // The revised document as the window composed it (rows, buckets, totals,
    // transport data, withholding, cash discount, destination).
    DocumentRecord revised;
    // Its number (the stored one: it is kept), date, party by name, total
    // and prior-year mark; chainKey and complete are the engine's.
    PostingRequest posting;
};

struct RevisionOutcome {
    enum Result { Revised, Refused, Failed } result = Failed;
    PostingRefusal refusal;    // Refused: what to tell (with a beep)
    ReversalOutcome reversal;
    PostingOutcome posting;    // Revised: the new movements, registration number, deadlines
    DocumentRecord stored;     // Revised: the chain as replaced under its key
};

// The reversal and the re-registration (the posting engine's
// ReRegistrationPlan: number and key kept, no counter raised) in ONE
// operation under the "xx" lock (its own, nested in the caller's when one is
// open): all of it stands, or nothing.  Refusals are
// answered, not shown; the missing movements and a missing payment
// condition are told after the operation has ended.
RevisionOutcome ReviseDocument(const RevisionRequest& request);

}  // namespace documents
