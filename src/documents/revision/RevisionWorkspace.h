#pragma once
// The revision's document in the workspace: a stored document taken
// in as the revision window shows it, and the request that registers the
// window's document again over it.  Nothing here writes an archive: loading
// a document for revision changes nothing, and the re-registration is the
// reversal engine's ReviseDocument, in one operation.

#include "documents/issue/DocumentWorkspace.h"
#include "documents/revision/ReversalEngine.h"
#include "shared/records/DocumentRecord.h"

#include <QString>

namespace documents {

// Takes the document of `slot` of the stored chain into `ws`, whose type is
// chosen: the slot's number and date, the cash discount, the withholding,
// the goods destination, the transport data and note line, and rows 1 to
// 100 without their movement keys (the re-registration writes new
// movements).  Row 1 is then computed again, which rebuilds the buckets and
// totals from the rows at the rates of the VAT code table.  The party is
// the caller's to read (ReadPartyAgain on the chain's party code).
void TakeStoredDocument(const DocumentRecord& stored, int slot, DocumentWorkspace& ws);

// The stored totals the load shows before anything is changed: the goods
// total, and the buckets' taxable amounts and VAT less the withholding.
struct StoredTotals {
    double goods = 0;
    double document = 0;
};
StoredTotals StoredTotalsOf(const DocumentRecord& stored);

// The re-registration of the workspace's document over the chain the
// window loaded under `key` (the document of `slot`), with the operator's
// answer about this document's paid deadlines.
RevisionRequest RevisionRequestOf(const DocumentWorkspace& ws, int slot, const QString& key,
                                  const DocumentRecord& loaded, const DeadlineCheck& deadlines, PaidAnswer paid);

}  // namespace documents
