#pragma once
// The document that follows a stored one in its chain: which source types
// may be followed by which targets, the chain rules that refuse a source
// already followed or a target already issued, the source found by its
// number with its party, and the transport data carried between the chain
// record and the follow-up window.  The posting itself is the posting
// engine's.

#include "documents/issue/DocumentTypes.h"
#include "documents/issue/DocumentWorkspace.h"
#include "documents/issue/PostingEngine.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/DocumentRecord.h"

#include <QString>
#include <array>
#include <vector>

namespace documents {

// A source of the follow-up window, by the index of its option.
struct FollowUpSource {
    int option;            // 1, 2, 5, 6
    QString caption;
    int slot;              // 1, 2, 4, 10
    QString partyHeading;  // "Cliente" or "Fornitore"
    std::vector<int> targets;  // the target options it may be followed by
};
const std::array<FollowUpSource, 4>& FollowUpSources();
const FollowUpSource* FollowUpSourceByOption(int option);

// A target of the follow-up window, by the index of its option.
struct FollowUpTarget {
    FollowUp kind;           // what it posts (FollowUpPlan)
    int option;              // 4 to 7
    QString caption;
    int slot;                // 4, 6, 6, 11
    QString printCode;       // "bv", "fv", "fa", "bc"
    bool isInvoice() const { return slot == kInvoiceSlot; }
    // The issue type whose series it counts in.
    const DocumentType& numbering() const { return *FollowUpPlan(kind).type; }
};
const std::array<FollowUpTarget, 4>& FollowUpTargets();
const FollowUpTarget* FollowUpTargetByOption(int option);

// Whether the chain has gone past `sourceSlot` already ("Documento
// successivo già emesso"): an offer once slot 2, 4 or 6 holds a number, an
// order confirmation once 4 or 6 does, a DDT once 6 does, a supplier order
// once 11 does.  `byKey` is the loading by internal key from the pending
// documents, which lets an offer through and stops an order confirmation
// at slot 3 too.
bool SourceFollowed(int sourceSlot, const DocumentRecord& chain, bool byKey = false);
// Whether the chain holds the target or a later document already ("Non è
// possibile emettere il documento selezionato").
bool TargetIssued(const FollowUpTarget& target, const DocumentRecord& chain);
// The sum of the chain's taxable amounts, in four decimals: an invoice is
// refused when it is zero.
FixedPointAmount ChainTaxable(const DocumentRecord& chain);

struct LoadedSource {
    qint16 status = 1;  // of the read by number; 0 found
    QString key;        // the chain record's internal key
    DocumentRecord chain;
};
// Reads the chain whose `slot` holds `number` (opening and closing `xx`).
LoadedSource ReadSourceDocument(int slot, qint32 number);
// Reads the chain by its internal key.
LoadedSource ReadSourceDocumentByKey(const QString& key);
// Reads the chain's party by its account number; false when it is gone.
bool ReadChainParty(const DocumentRecord& chain, AccountRecord& out);

// The transport data of the chain as the follow-up window takes them over
// `shown`: texts only when stored, the options only when they hold a known
// value, the packages and weights always.
void TransportFromChain(const DocumentRecord& chain, TransportData& shown, QString& noteLine);
// The window's transport data go into the chain by TransportToRecord.

}  // namespace documents
