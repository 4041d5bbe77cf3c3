#pragma once
// The counters of the company and year and the writes that take a number from
// them: stock movements, the retry writers of the registrations, and the
// document records.

#include <QString>
#include <functional>

// Draws the next number of `counterKey` in the open counters archive: takes
// the counter's lock (waiting as long as another workstation holds it), reads,
// adds 1, stores, flushes and releases.  A failed read or store is reported
// with the given positions and nothing is stored: the result is false and
// IsamStatus holds the failure.
bool DrawNumber(const QString& counterKey, int readPosition, int storePosition, qint32& number);

// Takes the record lock on `key`, trying again every few milliseconds for as
// long as another handle holds it; the program stays responsive meanwhile.
// Answers 0, or the status of a failure other than a held lock.
qint16 LockWithRetry(int handle, const QString& key);
// What runs between two tries of a lock (the program keeps painting); tests
// may count the waits.
void setLockWaitHook(std::function<void()> hook);

// Writes the stock-movement write buffer under the next number of counter "mm"
// and leaves the key in WorkKey.  False when no number could be drawn or the
// movement could not be written (reported).
bool AddStockMovement();

// Called right after an add of the target's write buffer answered 2: write it
// under new numbers until an add succeeds.  A final failure is reported.
void PutAccountLine();
void PutPurchaseVatRecord();
void PutReceiptsVatRecord();
void PutSalesVatRecord();
void PutSupplierDeadline();
void PutCustomerDeadline();

void PutDocument();
void GetDocument();
void GetDocumentByKey();
void ReadSalesOffer();
