// The revision of a till document: the call-up by number and the
// re-registration in one operation.
#include "documents/internal/Till.h"

#include "documents/issue/DocumentChainArchive.h"
#include "documents/revision/DocumentLookup.h"
#include "documents/revision/ReversalEngine.h"
#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Table.h"

namespace documents {

namespace {

constexpr int kRecordDeletePosition = 2602;

}  // namespace

TillLoad LoadTillDocument(TillDocument& document, qint32 number) {
    TillLoad out;
    if (number < 1 || number > 99999) return out;
    const StoredDocument stored = LookUpDocument(kInternalUnloadSlot, number);
    if (!stored.found()) return out;
    // A document issued with a party keeps its party and transport data only
    // in the revision.
    if (!stored.record.partyCode.trimmed().isEmpty()) {
        out.result = TillLoad::Refused;
        out.message = QString::fromUtf8(kTillNotRevisable);
        return out;
    }
    std::vector<TillRow> rows;
    for (int r = 1; r <= 400; ++r)
        if (!stored.record.rowCode[std::size_t(r)].isEmpty()) rows.push_back(StoredTillRow(stored.record, r));
    if (document.count() + int(rows.size()) > kTillLines) {
        out.result = TillLoad::Refused;
        out.message = QString::fromUtf8(kTillFull);
        return out;
    }
    TillDocument loaded = document;
    for (const TillRow& row : rows)
        if (loaded.add(row) != TillDocument::Added::Added) {
            out.result = TillLoad::DoesNotFit;
            return out;
        }
    document = loaded;
    out.result = TillLoad::Loaded;
    out.key = stored.key;
    out.record = stored.record;
    out.date = KeyToDate(stored.record.slotDate[kInternalUnloadSlot]);
    return out;
}

PostingOutcome ReviseTillDocument(TillDocument& document, const TillHeader& header, const QString& key,
                                  const DocumentRecord& loaded) {
    document.prepare();
    DocumentRecord record = document.compose(header);
    const PostingRequest request = TillPostingRequest(header);

    ReversalRequest reversal;
    reversal.purpose = ReversalPurpose::Revision;
    reversal.slot = kInternalUnloadSlot;
    reversal.key = key;
    reversal.loaded = loaded;

    ReversalOutcome reversed;
    PostingOutcome out;
    {
        vmx::Operation op;
        // Takes the "xx" lock, reads the document again under it and refuses
        // one changed or gone meanwhile, before anything is written.
        reversed = ReverseDocument(reversal);
        if (reversed.result == ReversalOutcome::Refused) {
            out.result = PostingOutcome::Refused;
            out.refusal = reversed.refusal;
        } else if (reversed.result == ReversalOutcome::Reversed) {
            Table<DocumentRecord> xx("xx");
            if (xx.open(kDocumentsOpenPosition) == vmx::Ok &&
                xx.report(xx.remove(key), OpDelete, kRecordDeletePosition) == vmx::Ok) {
                // The number the record held is free again: the revised
                // document keeps it, under a new key.
                out = PostDocument(TillPlan(true), request, record, NumberPolicy::FirstFreeFrom);
                if (out.result == PostingOutcome::Posted &&
                    ReportStatus(op.commit(), OpWrite, kDocumentsArchive, kRecordDeletePosition) != vmx::Ok)
                    out = PostingOutcome{};
            }
        }
        // Anything short of the commit takes the reversal back with the rest.
    }
    TellRefusal(out);
    if (out.result == PostingOutcome::Posted) TellMissingMovements(reversed);
    return out;
}

}  // namespace documents
