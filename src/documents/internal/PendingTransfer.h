#pragma once
// The pending documents of the previous fiscal year carried, once, into the
// current one: offers with no order confirmation, DDT or invoice, order
// confirmations with no DDT or invoice, supplier orders with no goods
// received, none of them hidden from the pending lists.  A copy is the
// previous year's record field for field under a new key of this year's
// counter "xx", drawn under its lock past a key already taken; the previous
// year is only read (its database reached through vmx::DatabaseUse, by the
// carry-over frame deadlines::YearCarryOver that the deadlines' transfer
// shares).  The
// copies and this year's marker (`documentsTransferred` "n") are written in
// ONE operation: the year is marked only when every copy was written, and a
// run that fails leaves the year as it was, to be run again.  With no kind
// chosen the year is still marked.
//
// Callers: the transfer window.  The company year must be chosen.

#include <QString>
#include <QStringList>
#include <functional>

struct DocumentRecord;

namespace documents {

// The three kinds, in the order they are copied.
enum class CarriedKind { Offer, OrderConfirmation, SupplierOrder };
// Whether `d` is a pending document of `kind` that the transfer copies.
bool IsPendingToCarry(const DocumentRecord& d, CarriedKind kind);

struct PendingTransferChoice {
    bool offers = true;               // "Offerte (preventivi)"
    bool orderConfirmations = true;   // "Conferme ordine"
    bool supplierOrders = true;       // "Ordini a fornitori"
};

enum class PendingTransferOutcome {
    Transferred,
    NoPreviousYear,  // "Archivi anno precedente non presenti" told: nothing changes
    AlreadyDone,     // "Operazione già effettuata" told: nothing changes
    Failed,          // an archive call failed (reported): nothing copied, the year not marked
};

struct PendingTransferResult {
    PendingTransferOutcome outcome = PendingTransferOutcome::Failed;
    QStringList keys;  // the copies' new keys, in the order copied
};

// "OK" of the transfer window.  `copying` is called once the checks are
// passed, right before the copies begin.
PendingTransferResult TransferPendingDocuments(const PendingTransferChoice& choice,
                                               const std::function<void()>& copying = {});

}  // namespace documents
