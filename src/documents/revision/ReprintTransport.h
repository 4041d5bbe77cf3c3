#pragma once
// The transport data a reprint saves into a stored document: only the note
// line and the transport fields (62 and 64 to 74), written into the chain
// record as it stands now, read again by its key under the lock of counter
// "xx" in one operation, so that a document issued into the same chain
// between the reprint's load and its print is kept.

#include "documents/issue/DocumentWorkspace.h"

#include <QString>

namespace documents {

// Whether a reprint lets the operator change and save the transport data:
// DDTs, return notes and accompanying invoices (invoice kind 1).
bool ReprintEditsTransport(int slot, qint16 invoiceKind);

// Saves `transport` and `noteLine` into the chain `key`.  A failure (the
// record gone included) is reported at position 1411 and answered.
qint16 SaveReprintTransport(const QString& key, const TransportData& transport, const QString& noteLine);

}  // namespace documents
