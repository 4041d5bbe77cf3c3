#pragma once
// The counters of the company and year and the writes that take a number from
// them: stock movements, the retry writers of the registrations, and the
// document records.  Each routine takes what it works on and answers its
// status; numbers and keys come back through its arguments.

#include "shared/archive/Vmx.h"
#include "shared/records/DocumentRecord.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/ReceiptsRegisterLine.h"
#include "shared/records/RegistrationAccountLine.h"
#include "shared/records/SalesOfferRecord.h"
#include "shared/records/SalesRegisterLine.h"
#include "shared/records/StockMovementRecord.h"
#include "shared/records/DeadlineRecord.h"
#include "shared/records/SupplierDeadlineRecord.h"

#include <QString>
#include <functional>

// Draws the next number of `counterKey` in the open counters archive
// `counters`: takes the counter's lock (waiting as long as another
// workstation holds it), reads, adds 1, stores, flushes and releases.  A
// failed read or store is reported with the given positions and nothing is
// stored.  Answers the status; `number` gets the number drawn.
qint16 DrawNumber(vmx::Handle counters, const QString& counterKey, int readPosition, int storePosition, qint32& number);

// Takes the record lock on `key`, trying again every few milliseconds for as
// long as another handle holds it; meanwhile the windows keep painted through
// the wait's hooks (vmx::WaitScope) and nothing else of the program runs.
// Answers 0, or the status of a failure other than a held lock.
qint16 LockWithRetry(int handle, const QString& key);
// The same for the lock of the whole archive (vmx::VmxLockArchive).
qint16 LockArchiveWithRetry(int handle);
// A counter's record lock for the length of a scope: taken with
// LockWithRetry, a failure reported as a read of the counters archive (4) at
// `position`, released when the object ends (inside an operation the release
// waits for the operation's end).
class CounterLock {
public:
    CounterLock(vmx::Handle counters, const QString& key, int position);
    ~CounterLock();
    CounterLock(const CounterLock&) = delete;
    CounterLock& operator=(const CounterLock&) = delete;
    qint16 status() const { return status_; }

private:
    vmx::Handle counters_;
    QString key_;
    qint16 status_;
};

// What runs between two tries of a lock (the program keeps painting); tests
// may count the waits.
void setLockWaitHook(std::function<void()> hook);

// Writes `movement` (its article code trimmed) under the next number of
// counter "mm", opening and closing `mm` itself; `key` gets that number in
// eight digits.  A key found taken moves on to the next number.
qint16 AddStockMovement(vmx::Handle counters, const StockMovementRecord& movement, QString& key);
// The same through the movements archive the caller holds open.
template <class R> class Table;
qint16 AddStockMovement(vmx::Handle counters, Table<StockMovementRecord>& mm, const StockMovementRecord& movement,
                        QString& key);

// The positions a failure of a retry writer is reported with: reading its
// counter, storing it, adding the record.  0 keeps the writer's own; a caller
// whose own positions differ passes them to the second form of the writer.
struct WritePositions {
    int read = 0;
    int store = 0;
    int add = 0;
};

// Called right after an add of the record into `target` answered 2: writes
// it under new numbers of its counter until an add succeeds.  A final failure
// is reported.  `key` gets the key it was written under.
qint16 PutAccountLine(vmx::Handle counters, vmx::Handle target, const RegistrationAccountLine& r, QString& key);
qint16 PutAccountLine(vmx::Handle counters, vmx::Handle target, const RegistrationAccountLine& r, QString& key,
                      const WritePositions& at);
qint16 PutPurchaseVatRecord(vmx::Handle counters, vmx::Handle target, const PurchaseRegisterLine& r, QString& key);
qint16 PutPurchaseVatRecord(vmx::Handle counters, vmx::Handle target, const PurchaseRegisterLine& r, QString& key,
                            const WritePositions& at);
qint16 PutReceiptsVatRecord(vmx::Handle counters, vmx::Handle target, const ReceiptsRegisterLine& r, QString& key);
qint16 PutReceiptsVatRecord(vmx::Handle counters, vmx::Handle target, const ReceiptsRegisterLine& r, QString& key,
                            const WritePositions& at);
qint16 PutSalesVatRecord(vmx::Handle counters, vmx::Handle target, const SalesRegisterLine& r, QString& key);
qint16 PutSalesVatRecord(vmx::Handle counters, vmx::Handle target, const SalesRegisterLine& r, QString& key,
                         const WritePositions& at);
qint16 PutSupplierDeadline(vmx::Handle counters, vmx::Handle target, const SupplierDeadlineRecord& r, QString& key);
qint16 PutCustomerDeadline(vmx::Handle counters, vmx::Handle target, const DeadlineRecord& r, QString& key);

// Adds `document` under its internal key, opening and closing `xx`; a key
// that exists is reported and nothing is written.
qint16 PutDocument(const QString& key, const DocumentRecord& document);
// Reads, opening and closing `xx`, the document whose number (of the type
// slot `keyField`, 1 to 12) is `number`; not reported.
qint16 GetDocument(int keyField, const QString& number, DocumentRecord& out);
// Reads from the open documents archive the document of internal key `key`;
// not reported.
qint16 GetDocumentByKey(vmx::Handle documents, const QString& key, DocumentRecord& out);
// Reads record "1" of the sales offers, making the archive when missing.
qint16 ReadSalesOffer(SalesOfferRecord& out);
