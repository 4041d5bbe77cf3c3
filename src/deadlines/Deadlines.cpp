#include "deadlines/Deadlines.h"

#include "shared/Counters.h"

namespace deadlines {

const char* ArchiveCode(Side side) { return side == Side::Customers ? "sd" : "sf"; }
int ArchiveNumber(Side side) {
    return side == Side::Customers ? kCustomerDeadlinesArchive : kSupplierDeadlinesArchive;
}
const char* CounterKey(Side side) { return side == Side::Customers ? "scaclird" : "scafornrd"; }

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

qint16 AddDeadline(Side side, vmx::Handle counters, vmx::Handle target, DeadlineRecord d, QString& key) {
    d.partyDueKey = d.partyCode + d.dueDate;
    d.reservedText1.clear();
    d.reservedText2.clear();
    d.reservedAmount1 = 0;
    d.reservedAmount2 = 0;
    if (side == Side::Customers) return PutCustomerDeadline(counters, target, d, key);
    return PutSupplierDeadline(counters, target, ToSupplierRecord(d), key);
}

qint16 ReadDeadline(Side side, vmx::Handle source, const QString& key, DeadlineRecord& out) {
    QString found, primary;
    if (side == Side::Customers) {
        DeadlineRecord d;
        const qint16 st = vmx::VmxGet(source, 0, vmx::Find, key, found, primary, d);
        if (st == vmx::Ok) out = d;
        return st;
    }
    SupplierDeadlineRecord s;
    const qint16 st = vmx::VmxGet(source, 0, vmx::Find, key, found, primary, s);
    if (st == vmx::Ok) out = FromSupplierRecord(s);
    return st;
}

qint16 ReplaceDeadline(Side side, vmx::Handle target, const QString& key, DeadlineRecord d) {
    d.partyDueKey = d.partyCode + d.dueDate;
    if (side == Side::Customers) return vmx::VmxPut(target, key, d, vmx::Replace);
    return vmx::VmxPut(target, key, ToSupplierRecord(d), vmx::Replace);
}

}  // namespace deadlines
