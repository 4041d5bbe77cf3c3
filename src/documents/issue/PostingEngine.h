#pragma once
// The one way a document is posted: issued as a new chain record, or
// followed up into a further slot of a stored chain.  Its invariant: a
// document's postings stand together or not at all.  Everything of one
// posting runs in ONE vmx::Operation under the lock of counter "xx" (the
// lock of all document numbering), in this order:
//   - the number settled in its series: free in every slot the series
//     shares (and, for invoices and credit notes, in the sales register);
//   - every check that can refuse, before the first write: the party read
//     again (a party deleted meanwhile refuses; no deadline can reach
//     another customer), every article row's article read (an article
//     deleted since its row was entered refuses), every article row's VAT
//     code found in the table (a row without one would be missing from the
//     register and the deadlines);
//   - the stock: one movement per article row through the warehouse's
//     PostStockMovement, or the committed or ordered quantity through
//     ChangeArticle; a follow-up lowers the committed quantity of a chain
//     with an order confirmation, or the ordered quantity of a supplier
//     order's goods-received note;
//   - the sales register lines (WriteDocumentRegisterLines) and the
//     deadlines (deadlines::GenerateDeadlines) of an invoice or credit note;
//   - the chain record added under a new "xx" key (`registradocumentoxx`) or
//     replaced with its new slot (`registraxx2`);
//   - the series counter raised, only by a higher number.
// A failed write is reported at its position, the report takes the whole
// operation back, and the posting answers Failed: no movement, article
// change, register line, deadline, counter or record of it stays, and the
// caller keeps the document.  A payment condition gone is told after the
// operation has ended, as the registrations do.
//
// Callers: the issue window (one plan per document type, IssuePlan), the
// follow-up window (FollowUpPlan), the revision's re-registration, the till
// and its revision (TillPlan of the internal documents).  The
// company year must be chosen (counters, chart of accounts and VAT code
// table open).

#include "documents/issue/DocumentTypes.h"
#include "shared/records/DocumentRecord.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace documents {

// What the rows do to the warehouse.
enum class StockEffect {
    None,       // the articles are not touched
    Committed,  // committed quantity + row quantity
    Ordered,    // ordered quantity + row quantity
    Movement,   // one movement of `movementType` per article row
};

// What the document writes in the sales VAT register and the deadlines.
enum class RegisterEffect {
    None,
    Invoice,     // lines and the party's deadlines
    CreditNote,  // lines negated; deadlines (negated) when the parameter asks
};

// The positions a posting's failures are reported with.
struct PostingPositions {
    int numberLock = 1210;      // counter "xx" locked
    int partyRead = 1213;
    int articleRead = 1215;     // an article row's article read
    int articleLockedRead = 1216;
    int articleWrite = 1217;
    int keyRead = 1210;         // the new internal key: counter "xx" read
    int keyStore = 1211;        //                      and stored
    int recordWrite = 84;       // the record added (1411 replaced)
    int seriesRead = 1261;
    int seriesWrite = 1262;
    int registerPartyRead = 1250;
    int lineRead = 1251;
    int lineStore = 1252;
    int lineAdd = 1253;
};

// What one kind of document posts: the type whose slot it fills and in
// whose series it is numbered, its stock and register effects.
struct PostingPlan {
    const DocumentType* type = nullptr;
    StockEffect stock = StockEffect::None;
    QString movementType;          // with Movement: "sc", "rf", "rc", "ca"
    bool netOfVat = false;         // movement values without VAT (internal unload)
    bool valueCutToCent = false;   // with netOfVat: the value cut down to the cent (the till)
    bool raisesSeries = true;      // false: the series counter is left alone (a till document revised)
    RegisterEffect vat = RegisterEffect::None;
    qint16 invoiceKind = -1;       // stored in field 25 when not -1
    bool partyRequired = true;     // false: the internal unload may have none
    bool followUp = false;         // fills a slot of a stored chain
    // Replaces the stored chain `chainKey` with the revised document: its
    // number and key kept, the other slots and the fields no window carries
    // taken from the chain as stored, no series counter raised.
    bool reRegistration = false;
    bool writesDeadlines = true;   // false: a revision that kept paid deadlines writes none
    PostingPositions at;
};

struct PostingRequest {
    qint32 number = 0;             // 1 to 99999
    QString date;                  // "dd/mm/yyyy"
    // New chain: the party by name (empty: none).  Follow-up: the chain's
    // party code is read instead.
    QString partyName;
    bool priorYearCreditNote = false;
    // The deadlines' amount: the document total (a credit note's is negated
    // by the engine).  A follow-up is due for its chain's buckets instead.
    double total = 0;
    // Follow-up (and re-registration): the key of the chain to fill, and what the new document
    // stores besides its number, date, registration and movement keys
    // (transport data); called on the chain read again under the lock.  A
    // new chain: called on the record once the engine has filled its own
    // fields, before it is stored (what the caller's kind stores otherwise).
    QString chainKey;
    std::function<void(DocumentRecord&)> complete;
};

// Where the number check begins: the number as typed, or the first free
// number from it up (after the operator said Yes to the question).
enum class NumberPolicy { AsTyped, FirstFreeFrom };

struct PostingRefusal {
    QString message;
    QString title;
    int buttons = 48;
};

struct PostingOutcome {
    enum Result { Posted, NumberTaken, Refused, Failed } result = Failed;
    PostingRefusal refusal;      // Refused: what to tell (with a beep)
    qint32 number = 0;           // Posted: the number the document took
    QString key;                 // Posted: the chain record's key
    QString registrationNumber;  // Posted with register lines
    QStringList movementKeys;    // Posted: the movements, row order
    QStringList deadlineKeys;
    QString missingCondition;    // told already, once the operation ended
};

// The question asked when the number was taken meanwhile.
extern const char* const kNumberTakenQuestion;

// The issue of a document of `type` (the table of what each type posts).
PostingPlan IssuePlan(const DocumentType& type);

// The documents that follow a stored one.
enum class FollowUp {
    Ddt,                  // "DDT (bolla vendita)": unloads; lowers the committed quantity of an order confirmation
    DeferredInvoice,      // "Fattura differita": register lines and deadlines, no stock
    AccompanyingInvoice,  // "Fattura accompagn.": both, and invoice kind 1
    GoodsReceived,        // "Bolla carico": loads; lowers the ordered quantity
};
PostingPlan FollowUpPlan(FollowUp target);

// The re-registration of a revised document of `type` (the revision's
// "&Registra", after the reversal, in the same operation): what issuing it
// posts, the committed quantity of a chain with an order confirmation and
// the ordered quantity of a chain with a supplier order lowered as a
// follow-up lowers them; `writesDeadlines` false when the operator kept the
// paid deadlines.
PostingPlan ReRegistrationPlan(const DocumentType& type, bool writesDeadlines = true);

// Posts `document` as `plan` says.  A new chain: `document` holds what the
// workspace composed (rows, buckets, totals, transport data); the engine
// fills the slot, the party code, the invoice kind, the registration number
// and the movement keys, packs the rows and stores it; on success
// `document` is the record as stored.  A follow-up: `document` gets the
// chain record as replaced.
// AsTyped with the number taken answers NumberTaken with nothing written
// and no lock held.  A re-registration replaces the chain `request.chainKey`
// whose slot holds the number already.  Run inside a caller's operation, a
// missing payment condition is left to the caller to tell
// (`missingCondition`), once that operation has ended.
PostingOutcome PostDocument(const PostingPlan& plan, const PostingRequest& request, DocumentRecord& document,
                            NumberPolicy policy = NumberPolicy::AsTyped);

// The posting as the windows run it: a number taken meanwhile asks
// kNumberTakenQuestion (after a beep; "Tavro", 36) with nothing written and
// no lock held; Yes posts again, under the lock, from the first free number;
// any other answer gives NumberTaken.  A refusal is told (beep and message).
PostingOutcome IssueDocument(const PostingPlan& plan, const PostingRequest& request, DocumentRecord& document);

// Two steps of a posting, for a configuration that gathers its record
// itself (summary invoicing, the transfer of pending documents); both run
// under the numbering lock inside the caller's operation.  The record added
// under a new "xx" key, a key that a record holds already passed over
// (reported at plan.at.keyRead, keyStore, recordWrite); and the series
// counter of plan.type raised to `number` with the date "dd/mm/yyyy" as its
// text, only by a higher number (seriesRead, seriesWrite).
qint16 AddChainRecord(const PostingPlan& plan, const DocumentRecord& record, QString& key);
qint16 RaiseSeriesCounter(const PostingPlan& plan, qint32 number, const QString& date);

class DocumentWorkspace;
// "&Registra" of the issue window: the workspace's document composed into
// its record and issued as its type says (IssueDocument: the question, the
// refusals told).  Posted: `workspace.number` holds the number taken and
// `stored` the record as stored.  Otherwise the workspace is as it was.
PostingOutcome IssueWorkspace(DocumentWorkspace& workspace, DocumentRecord& stored);

}  // namespace documents
