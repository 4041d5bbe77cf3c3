/*
 * Ties each side to its archive code, archive number and counter key, and converts between the
 * customer record form and the supplier one field by field. Customer deadlines are written as they
 * are and supplier ones through ToSupplierRecord, while reads always come back in the customer
 * form. AddDeadline draws a counter number, writes the deadline under it in Add mode and commits
 * number and deadline in one operation. ReplaceDeadline rewrites an existing key without drawing a
 * number.
 */
#include "deadlines/Deadlines.h"

#include "deadlines/DeadlineRecords.h"

#include "shared/Counters.h"
#include "shared/Errors.h"
#include "shared/Numbers.h"

namespace deadlines {

const char* ArchiveCode(Side side) { return side == Side::Customers ? "sd" : "sf"; }
int ArchiveNumber(Side side) {
    return side == Side::Customers ? kCustomerDeadlinesArchive : kSupplierDeadlinesArchive;
}
const char* CounterKey(Side side) { return side == Side::Customers ? "scaclird" : "scafornrd"; }

// Only these ten fields pass from one form to the other; any other field of the target is left at
// its default.
SupplierDeadlineRecord ToSupplierRecord(const DeadlineRecord& d) {
    SupplierDeadlineRecord s;
    s.invoiceNumber = d.invoiceNumber;
    s.invoiceDate = d.invoiceDate;
    s.partyCode = d.partyCode;
    s.amount = d.amount;
    s.dueDate = d.dueDate;
    s.paymentDate = d.paymentDate;
    s.partyDueKey = d.partyDueKey;
    s.paymentKind = d.paymentKind;
    s.paymentMove = d.paymentMove;
    s.reservedText1 = d.reservedText1;
    return s;
}

DeadlineRecord FromSupplierRecord(const SupplierDeadlineRecord& s) {
    DeadlineRecord d;
    d.invoiceNumber = s.invoiceNumber;
    d.invoiceDate = s.invoiceDate;
    d.partyCode = s.partyCode;
    d.amount = s.amount;
    d.dueDate = s.dueDate;
    d.paymentDate = s.paymentDate;
    d.partyDueKey = s.partyDueKey;
    d.paymentKind = s.paymentKind;
    d.paymentMove = s.paymentMove;
    d.reservedText1 = s.reservedText1;
    return d;
}

// Three positions each, in the order counter read, counter store, add: 66 to 68 for customers, 78
// to 80 for suppliers.
NumberingPositions SingleDeadlinePositions(Side side) {
    return side == Side::Customers ? NumberingPositions{66, 67, 68} : NumberingPositions{78, 79, 80};
}

qint16 AddDeadline(Side side, vmx::Handle counters, vmx::Handle target, DeadlineRecord d, QString& key,
                   std::optional<NumberingPositions> positions) {
    const NumberingPositions pos = positions.value_or(SingleDeadlinePositions(side));
    // The key is rebuilt from the record, so a stale value from the caller never survives: party
    // "C1" due "20240315" gives "C120240315".
    d.partyDueKey = d.partyCode + d.dueDate;
    d.reservedText1.clear();
    d.reservedText2.clear();
    d.reservedAmount1 = 0;
    d.reservedAmount2 = 0;
    // A number found taken (a copied archive, another workstation's
    // deadline) moves on to the next one; the number drawn and the deadline
    // are committed together.
    vmx::Operation op;
    for (;;) {
        qint32 n = 0;
        const qint16 drawn = DrawNumber(counters, QLatin1String(CounterKey(side)), pos.counterRead, pos.counterStore, n);
        if (drawn != vmx::Ok) return drawn;
        const QString k = EightDigits(n);
        qint16 st = side == Side::Customers ? vmx::VmxPut(target, k, d, vmx::Add)
                                            : vmx::VmxPut(target, k, ToSupplierRecord(d), vmx::Add);
        // Each retry draws a fresh number, so a taken 41 moves on to 42, and the loop ends only on
        // a drawing failure or a write that is not a duplicate.
        if (st == vmx::DuplicateKey) continue;
        // The counter moves on whatever became of the deadline.
        const qint16 committed = op.commit();
        // A failed commit replaces only a successful write's status, and `key` is set only when
        // both the write and the commit succeeded.
        if (st == vmx::Ok) st = committed;
        if (st == vmx::Ok) key = k;
        return ReportStatus(st, OpWrite, ArchiveNumber(side), pos.add);
    }
}

qint16 ReadDeadline(Side side, vmx::Handle source, const QString& key, DeadlineRecord& out) {
    return GetDeadline(side, source, 0, vmx::Find, key, out);
}

qint16 ReplaceDeadline(Side side, vmx::Handle target, const QString& key, DeadlineRecord d) {
    // Rewrites in place without drawing a number or reporting; the key is rebuilt as in
    // AddDeadline so it follows a changed party or due date.
    d.partyDueKey = d.partyCode + d.dueDate;
    if (side == Side::Customers) return vmx::VmxPut(target, key, d, vmx::Replace);
    return vmx::VmxPut(target, key, ToSupplierRecord(d), vmx::Replace);
}

}  // namespace deadlines
