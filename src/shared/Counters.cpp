#include "shared/Counters.h"

#include "shared/Catalogue.h"
#include "shared/Errors.h"
#include "shared/Numbers.h"
#include "shared/State.h"

#include <QCoreApplication>
#include <QThread>
#include <limits>

namespace {
std::function<void()>& waitHook() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void setLockWaitHook(std::function<void()> hook) { waitHook() = std::move(hook); }

qint16 LockWithRetry(int handle, const QString& key) {
    for (;;) {
        const qint16 st = vmx::VmxLock(handle, key);
        if (st != vmx::RecordLocked) return st;
        if (waitHook()) waitHook()();
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
}

bool DrawNumber(const QString& counterKey, int readPosition, int storePosition, qint32& number) {
    G.IsamStatus = LockWithRetry(G.pr.handle, counterKey);
    if (G.IsamStatus != 0) {
        ReportArchiveError(OpRead, 4, readPosition);
        return false;
    }
    // The unlock commits whatever was written under the lock first.
    auto release = [&] {
        const qint16 keep = G.IsamStatus;
        vmx::VmxUnlock(G.pr.handle, counterKey);
        G.IsamStatus = keep;
    };
    QString found, primary;
    G.IsamStatus = vmx::VmxGet(G.pr.handle, 0, vmx::Find, counterKey, found, primary, G.pr.rb);
    ReportArchiveError(OpRead, 4, readPosition);
    if (G.IsamStatus != 0) {
        release();
        return false;
    }
    if (G.pr.rb.counterValue == std::numeric_limits<qint32>::max()) {
        G.IsamStatus = vmx::BadArgument;  // the counter cannot grow further
        ReportArchiveError(OpWrite, 4, storePosition);
        release();
        return false;
    }
    G.pr.rb.counterValue += 1;
    CounterToWriteBuffer();
    // The counter keeps its own text, whatever an earlier write left in the buffer.
    G.pr.wb.counterText = G.pr.rb.counterText;
    G.IsamStatus = vmx::VmxPut(G.pr.handle, counterKey, G.pr.wb, vmx::Store);
    ReportArchiveError(OpWrite, 4, storePosition);
    if (G.IsamStatus != 0) {
        release();
        return false;
    }
    // A number whose counter did not reach the disk is not handed out: the
    // next drawer could be given it again.
    G.IsamStatus = vmx::VmxFlush(G.pr.handle);
    ReportArchiveError(OpWrite, 4, storePosition);
    const qint16 flushed = G.IsamStatus;
    release();
    G.IsamStatus = flushed;
    if (flushed != 0) return false;
    number = G.pr.rb.counterValue;
    return true;
}

bool AddStockMovement() {
    for (;;) {
        qint32 n = 0;
        if (!DrawNumber(QStringLiteral("mm"), 58, 59, n)) return false;
        G.WorkKey = EightDigits(n);
        OpenStockMovementsArchive();
        if (G.IsamStatus != 0) return false;
        G.mm.wb.articleCode = G.mm.wb.articleCode.trimmed();
        G.IsamStatus = vmx::VmxPut(G.mm.handle, G.WorkKey, G.mm.wb, vmx::Add);
        if (G.IsamStatus == vmx::DuplicateKey) {
            CloseStockMovementsArchive();
            continue;
        }
        ReportArchiveError(OpWrite, 15, 60);
        const bool ok = G.IsamStatus == 0;
        const qint16 keep = G.IsamStatus;
        CloseStockMovementsArchive();
        if (!ok) G.IsamStatus = keep;
        return ok;
    }
}

namespace {
enum class KeyForm { Signed, Eight };

template <class R>
void retryPut(ArchiveSlot<R>& target, const char* counter, KeyForm form, int readPos, int storePos, int targetNumber) {
    for (;;) {
        qint32 n = 0;
        if (!DrawNumber(QString::fromLatin1(counter), readPos, storePos, n)) return;
        const QString key = form == KeyForm::Signed ? SignedNumberText(qint64(n)) : EightDigits(n);
        G.IsamStatus = vmx::VmxPut(target.handle, key, target.wb, vmx::Add);
        if (G.IsamStatus != vmx::DuplicateKey) break;
    }
    ReportArchiveError(OpWrite, targetNumber, storePos);
}
}  // namespace

void PutAccountLine() { retryPut(G.tt, "dati", KeyForm::Signed, 228, 229, 25); }
void PutPurchaseVatRecord() { retryPut(G.ia, "iv", KeyForm::Signed, 267, 268, 6); }
void PutReceiptsVatRecord() { retryPut(G.ic, "iv", KeyForm::Signed, 295, 296, 7); }
void PutSalesVatRecord() { retryPut(G.iv, "iv", KeyForm::Signed, 244, 245, 5); }
void PutSupplierDeadline() { retryPut(G.sf, "scafornrd", KeyForm::Eight, 78, 79, 19); }
void PutCustomerDeadline() { retryPut(G.sd, "scaclird", KeyForm::Eight, 66, 67, 17); }

void PutDocument() {
    OpenDocumentsArchive();
    G.IsamStatus = vmx::VmxPut(G.xx.handle, G.CurrentDocumentKey, G.xx.wb, vmx::Add);
    ReportArchiveError(OpWrite, 12, 84);
    const qint16 keep = G.IsamStatus;
    CloseDocumentsArchive();
    if (keep != 0) G.IsamStatus = keep;
}

void GetDocument() {
    OpenDocumentsArchive();
    QString found, primary;
    G.DocumentReadStatus = vmx::VmxGet(G.xx.handle, G.DocumentKeyField, vmx::Find, G.WorkKey, found, primary, G.xx.rb);
    CloseDocumentsArchive();
}

void GetDocumentByKey() {
    QString found, primary;
    G.IsamStatus = vmx::VmxGet(G.xx.handle, 0, vmx::Find, G.WorkKey2, found, primary, G.xx.rb);
}

void ReadSalesOffer() {
    OpenSalesOffersArchive();
    QString found, primary;
    G.IsamStatus = vmx::VmxGet(G.fx.handle, 0, vmx::Find, QStringLiteral("1"), found, primary, G.fx.rb);
    ReportArchiveError(OpRead, 37, 1398);
    CloseSalesOffersArchive();
}
