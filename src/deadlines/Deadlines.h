#pragma once
// The customer and supplier deadlines as one kind of record: which archive
// and counter each side uses, and the one writer of a new deadline.

#include "shared/archive/Records.h"
#include "shared/records/DeadlineRecord.h"
#include "shared/records/SupplierDeadlineRecord.h"

#include <QString>
#include <optional>

namespace deadlines {

enum class Side { Customers, Suppliers };

inline constexpr int kCustomerDeadlinesArchive = 17;  // "scad. clienti rd"
inline constexpr int kSupplierDeadlinesArchive = 19;  // "scad. fornitori"

// "sd" or "sf", the archive of the side.
const char* ArchiveCode(Side side);
int ArchiveNumber(Side side);
// "scaclird" or "scafornrd".
const char* CounterKey(Side side);

// The two record forms carry the same fields 1 to 10; a supplier deadline
// read as a customer one has the three spare fields empty.
SupplierDeadlineRecord ToSupplierRecord(const DeadlineRecord& d);
DeadlineRecord FromSupplierRecord(const SupplierDeadlineRecord& s);

// Where the numbering of a new deadline reports its steps: the counter read
// and store (archive 4) and the add (the side's archive).
struct NumberingPositions {
    int counterRead = 0;
    int counterStore = 0;
    int add = 0;
};
// The positions of a single generated deadline of `side`.
NumberingPositions SingleDeadlinePositions(Side side);

// Adds `d` to the open archive `target` of its side under the next number
// of the side's counter (drawn under its lock, moving on past a taken key),
// `partyDueKey` made from the party and the due date and the spare fields
// empty; the number and the deadline are committed together.  Answers the
// status (a failure is reported at `positions`, by default the side's
// single-deadline ones); `key` gets the key.
qint16 AddDeadline(Side side, vmx::Handle counters, vmx::Handle target, DeadlineRecord d, QString& key,
                   std::optional<NumberingPositions> positions = std::nullopt);

// Reads deadline `key` of `side` from `source` as a customer record.
qint16 ReadDeadline(Side side, vmx::Handle source, const QString& key, DeadlineRecord& out);
// Replaces deadline `key` with `d`, `partyDueKey` made again from the party
// and the due date.  Answers the status, not reported.
qint16 ReplaceDeadline(Side side, vmx::Handle target, const QString& key, DeadlineRecord d);

}  // namespace deadlines
