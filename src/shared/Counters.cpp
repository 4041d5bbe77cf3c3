#include "shared/Counters.h"

#include "shared/Catalogue.h"
#include "shared/Errors.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"

#include <QElapsedTimer>
#include <QThread>
#include <limits>

namespace {
constexpr int kLockWaitWithWritesMs = 10000;

std::function<void()>& waitHook() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void setLockWaitHook(std::function<void()> hook) { waitHook() = std::move(hook); }

namespace {
qint16 TryUntilFree(const std::function<qint16()>& attempt) {
    QElapsedTimer held;
    held.start();
    vmx::WaitScope waits;
    for (;;) {
        const qint16 st = attempt();
        if (st != vmx::RecordLocked) return st;
        // An operation that has written keeps its database lock while it
        // waits; a holder that needs the database before letting the record
        // go would wait on it for ever.  After a while the operation gives up
        // (and is taken back by the report of the caller).
        if (!vmx::holdsWrites()) held.restart();
        else if (held.elapsed() > kLockWaitWithWritesMs) return vmx::Busy;
        if (waitHook()) waitHook()();
        // The windows are painted through the wait's hooks; the program's
        // queued work (a timer, a field's check) waits until the record is
        // taken and the work that waited for it is over.
        waits.tick();
        QThread::msleep(5);
    }
}
}  // namespace

qint16 LockWithRetry(int handle, const QString& key) {
    return TryUntilFree([&] { return vmx::VmxLock(handle, key); });
}

qint16 LockArchiveWithRetry(int handle) {
    return TryUntilFree([&] { return vmx::VmxLockArchive(handle); });
}

CounterLock::CounterLock(vmx::Handle counters, const QString& key, int position)
    : counters_(counters), key_(key), status_(ReportStatus(LockWithRetry(counters, key), OpRead, 4, position)) {}

CounterLock::~CounterLock() {
    if (status_ == vmx::Ok) vmx::VmxUnlock(counters_, key_);
}

qint16 DrawNumber(vmx::Handle counters, const QString& counterKey, int readPosition, int storePosition, qint32& number) {
    qint16 st = LockWithRetry(counters, counterKey);
    if (st != vmx::Ok) return ReportStatus(st, OpRead, 4, readPosition);
    // The unlock commits whatever was written under the lock first.
    auto release = [&](qint16 status) {
        vmx::VmxUnlock(counters, counterKey);
        return status;
    };
    CounterRecord counter;
    QString found, primary;
    st = ReportStatus(vmx::VmxGet(counters, 0, vmx::Find, counterKey, found, primary, counter), OpRead, 4, readPosition);
    if (st != vmx::Ok) return release(st);
    if (counter.counterValue == std::numeric_limits<qint32>::max())  // the counter cannot grow further
        return release(ReportStatus(vmx::BadArgument, OpWrite, 4, storePosition));
    counter.counterValue += 1;
    st = ReportStatus(vmx::VmxPut(counters, counterKey, counter, vmx::Store), OpWrite, 4, storePosition);
    if (st != vmx::Ok) return release(st);
    // A number whose counter did not reach the disk is not handed out: the
    // next drawer could be given it again.
    st = ReportStatus(vmx::VmxFlush(counters), OpWrite, 4, storePosition);
    release(st);
    if (st == vmx::Ok) number = counter.counterValue;
    return st;
}

qint16 AddStockMovement(vmx::Handle counters, const StockMovementRecord& movement, QString& key) {
    Table<StockMovementRecord> mm("mm");
    const qint16 st = mm.open(28);
    if (st != vmx::Ok) return st;
    return AddStockMovement(counters, mm, movement, key);
}

qint16 AddStockMovement(vmx::Handle counters, Table<StockMovementRecord>& mm, const StockMovementRecord& movement,
                        QString& key) {
    StockMovementRecord m = movement;
    m.articleCode = m.articleCode.trimmed();
    qint16 st = vmx::Ok;
    // The number and its movement are committed together, the counter locked
    // until then: one commit a movement.
    vmx::Operation op;
    for (;;) {
        qint32 n = 0;
        st = DrawNumber(counters, QStringLiteral("mm"), 58, 59, n);
        if (st != vmx::Ok) return st;
        st = mm.put(EightDigits(n), m, vmx::Add);
        if (st == vmx::DuplicateKey) continue;
        // The counter moves on whatever became of the movement: a number once
        // drawn is not given back.
        const qint16 committed = op.commit();
        if (st == vmx::Ok) st = committed;
        if (st == vmx::Ok) key = EightDigits(n);
        return mm.report(st, OpWrite, 60);
    }
}

namespace {
enum class KeyForm { Signed, Eight };

template <class R>
qint16 retryPut(vmx::Handle counters, vmx::Handle target, const R& r, const char* counter, KeyForm form, int readPos,
                int storePos, int targetNumber, QString& key, const WritePositions& at = {}) {
    const int addPos = at.add ? at.add : storePos;
    if (at.read) readPos = at.read;
    if (at.store) storePos = at.store;
    // The number and its record are committed together.
    vmx::Operation op;
    // A counter left far behind its archive is not followed for ever: after
    // this many taken keys the write stops with the archive's message.
    constexpr int kMaxTries = 1000;
    for (int tries = 1;; ++tries) {
        qint32 n = 0;
        const qint16 drawn = DrawNumber(counters, QString::fromLatin1(counter), readPos, storePos, n);
        if (drawn != vmx::Ok) return drawn;
        const QString k = form == KeyForm::Signed ? SignedNumberText(qint64(n)) : EightDigits(n);
        qint16 st = vmx::VmxPut(target, k, r, vmx::Add);
        if (st == vmx::DuplicateKey && tries < kMaxTries) continue;
        // The counter moves on whatever became of the record.
        const qint16 committed = op.commit();
        if (st == vmx::Ok) st = committed;
        if (st == vmx::Ok) key = k;
        return ReportStatus(st, OpWrite, targetNumber, addPos);
    }
}
}  // namespace

qint16 PutAccountLine(vmx::Handle counters, vmx::Handle target, const RegistrationAccountLine& r, QString& key) {
    return PutAccountLine(counters, target, r, key, WritePositions{});
}
qint16 PutAccountLine(vmx::Handle counters, vmx::Handle target, const RegistrationAccountLine& r, QString& key,
                      const WritePositions& at) {
    return retryPut(counters, target, r, "dati", KeyForm::Signed, 228, 229, 25, key, at);
}
qint16 PutPurchaseVatRecord(vmx::Handle counters, vmx::Handle target, const PurchaseRegisterLine& r, QString& key) {
    return PutPurchaseVatRecord(counters, target, r, key, WritePositions{});
}
qint16 PutPurchaseVatRecord(vmx::Handle counters, vmx::Handle target, const PurchaseRegisterLine& r, QString& key,
                            const WritePositions& at) {
    return retryPut(counters, target, r, "iv", KeyForm::Signed, 267, 268, 6, key, at);
}
qint16 PutReceiptsVatRecord(vmx::Handle counters, vmx::Handle target, const ReceiptsRegisterLine& r, QString& key) {
    return PutReceiptsVatRecord(counters, target, r, key, WritePositions{});
}
qint16 PutReceiptsVatRecord(vmx::Handle counters, vmx::Handle target, const ReceiptsRegisterLine& r, QString& key,
                            const WritePositions& at) {
    return retryPut(counters, target, r, "iv", KeyForm::Signed, 295, 296, 7, key, at);
}
qint16 PutSalesVatRecord(vmx::Handle counters, vmx::Handle target, const SalesRegisterLine& r, QString& key) {
    return PutSalesVatRecord(counters, target, r, key, WritePositions{});
}
qint16 PutSalesVatRecord(vmx::Handle counters, vmx::Handle target, const SalesRegisterLine& r, QString& key,
                         const WritePositions& at) {
    return retryPut(counters, target, r, "iv", KeyForm::Signed, 244, 245, 5, key, at);
}
qint16 PutSupplierDeadline(vmx::Handle counters, vmx::Handle target, const SupplierDeadlineRecord& r, QString& key) {
    return retryPut(counters, target, r, "scafornrd", KeyForm::Eight, 78, 79, 19, key);
}
qint16 PutCustomerDeadline(vmx::Handle counters, vmx::Handle target, const DeadlineRecord& r, QString& key) {
    return retryPut(counters, target, r, "scaclird", KeyForm::Eight, 66, 67, 17, key);
}

qint16 PutDocument(const QString& key, const DocumentRecord& document) {
    Table<DocumentRecord> xx("xx");
    const qint16 st = xx.open(37);
    if (st != vmx::Ok) return st;
    return xx.report(xx.put(key, document, vmx::Add), OpWrite, 84);
}

qint16 GetDocument(int keyField, const QString& number, DocumentRecord& out) {
    Table<DocumentRecord> xx("xx");
    const qint16 st = xx.open(37);
    if (st != vmx::Ok) {
        rec::clear(out);
        return st;
    }
    return xx.find(number, out, keyField);
}

qint16 GetDocumentByKey(vmx::Handle documents, const QString& key, DocumentRecord& out) {
    QString found, primary;
    return vmx::VmxGet(documents, 0, vmx::Find, key, found, primary, out);
}

qint16 ReadSalesOffer(SalesOfferRecord& out) {
    EnsureSalesOffersArchive();
    Table<SalesOfferRecord> fx("fx");
    qint16 st = fx.open(1318);
    if (st != vmx::Ok) {
        rec::clear(out);
        return st;
    }
    return fx.report(fx.find(QStringLiteral("1"), out), OpRead, 1398);
}
