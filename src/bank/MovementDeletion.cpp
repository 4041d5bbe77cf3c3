#include "bank/MovementDeletion.h"

#include "bank/Posting.h"
#include "bank/BankArchives.h"
#include "bank/MovementLines.h"
#include "shared/Messages.h"
#include "shared/records/BankAccountRecord.h"
#include "shared/records/DeadlineRecord.h"
#include "shared/records/SupplierDeadlineRecord.h"

namespace bank {

namespace {

constexpr int kCustomerDeadlinesArchive = 17;
constexpr int kSupplierDeadlinesArchive = 19;

QString AmountColumn(double amount) { return amount == 0 ? QString(12, QLatin1Char(' ')) : AmountInColumn(amount, 12); }

// The first failure met while the deadlines of one archive were reopened.
struct WalkFailure {
    qint16 status = vmx::Ok;
    int operation = OpWrite;
};

// Opens again every deadline of `table` that the movement `key` paid: empty
// payment date and movement key, every other field as read.  No index holds
// the movement key, so the whole archive is walked, by its primary key so
// that no deadline is left out.  A rewrite that fails does not stop the walk.
template <class R>
WalkFailure ReopenDeadlines(Table<R>& table, const QString& key, QStringList& reopened, QStringList& failed) {
    WalkFailure failure;
    R d;
    QString primary;
    qint16 st = table.first(d, &primary);
    for (; st == vmx::Ok; st = table.next(d, &primary)) {
        if (d.paymentMove != key) continue;
        R open = d;
        open.paymentDate.clear();
        open.paymentMove.clear();
        const qint16 put = table.put(primary, open, vmx::Replace);
        if (put == vmx::Ok) {
            reopened << primary;
            continue;
        }
        failed << primary;
        if (failure.status == vmx::Ok) failure = {put, OpWrite};
    }
    // A read that fails before the end leaves deadlines unseen.
    if (st != vmx::NotFound && failure.status == vmx::Ok) failure = {st, OpRead};
    return failure;
}

// Reopens the deadlines of one side in their own archive, opened for the walk.
template <class R>
bool ReopenSide(const char* code, int number, int openPosition, int closePosition, int reportPosition,
                const QString& key, QStringList& reopened, QStringList& failed) {
    Table<R> table(code);
    if (table.open(openPosition) != vmx::Ok) return false;
    const WalkFailure f = ReopenDeadlines(table, key, reopened, failed);
    table.close(closePosition);
    if (f.status == vmx::Ok) return true;
    reopened.clear();
    ReportStatus(f.status, f.operation, number, reportPosition);
    return false;
}

// What the operator is told when deadlines could not be opened again: the
// report of the first failure names no deadline, and the deletion was
// undone for all of them.
void TellNotReopened(const QString& key, const QStringList& deadlines) {
    constexpr int kNamed = 10;
    QString list = QStringList(deadlines.mid(0, kNamed)).join(QStringLiteral(", "));
    if (deadlines.size() > kNamed) list += QStringLiteral(" e altre %1").arg(deadlines.size() - kNamed);
    ShowMessage(QString::fromUtf8(kNotReopenedMessage).arg(key, list), MsgExclamation, QStringLiteral("Errore"));
}

DeletionResult DeleteOne(Table<CashMovementRecord>& cx, Table<BankAccountRecord>& cc, const QString& key) {
    DeletionResult result;
    // The read, the deletion, the balance and the deadlines are one
    // operation: another workstation cannot come between them, and a step
    // that fails (its report rolls the operation back) leaves the movement
    // with its balance and its deadlines as they were.
    vmx::Operation op;
    CashMovementRecord m;
    const qint16 read = cx.find(key, m);
    if (read != vmx::Ok) {
        cx.report(read, OpRead, kDeletionReadPosition);
        result.outcome = DeletionOutcome::Missing;
        return result;
    }
    if (cx.report(cx.remove(key), OpDelete, kDeletionDeletePosition) != vmx::Ok) return result;
    if (ReverseMovementFromBalance(cc.handle(), m.bankAccountCode, m.incomingAmount, m.outgoingAmount,
                                   kDeletionAccountRead, kDeletionAccountWrite) != vmx::Ok)
        return result;
    if (m.paysDeadlinesFlag == 1.0) {
        if (!ReopenSide<DeadlineRecord>("sd", kCustomerDeadlinesArchive, 32, 50, kDeletionCustomerPosition, key,
                                        result.reopenedCustomerDeadlines, result.notReopened))
            return result;
        if (!ReopenSide<SupplierDeadlineRecord>("sf", kSupplierDeadlinesArchive, 33, 51, kDeletionSupplierPosition,
                                                key, result.reopenedSupplierDeadlines, result.notReopened))
            return result;
    }
    if (cx.report(op.commit(), OpDelete, kDeletionDeletePosition) != vmx::Ok) {
        result.reopenedCustomerDeadlines.clear();
        result.reopenedSupplierDeadlines.clear();
        return result;
    }
    result.outcome = DeletionOutcome::Deleted;
    return result;
}

}  // namespace

QString DeletionLine(const QString& key, const CashMovementRecord& m) {
    return DateAndDescription(m) + AmountColumn(m.incomingAmount) + AmountColumn(m.outgoingAmount) +
           QString(8, QLatin1Char(' ')) + key;
}

QString KeyOfDeletionLine(const QString& line) { return line.right(8).trimmed(); }

QStringList DeletionList(const QString& dateKey) {
    QStringList lines;
    Table<CashMovementRecord> cx("cx");
    if (OpenBankArchive(cx) != vmx::Ok) return lines;
    // The find stands just before the first movement of that date or later.
    CashMovementRecord m;
    QString key;
    if (cx.find(dateKey, m, kMovementDateIndex, &key) == vmx::Ok && m.movementDate >= dateKey) lines << DeletionLine(key, m);
    while (cx.next(m, &key, kMovementDateIndex) == vmx::Ok)
        if (m.movementDate >= dateKey) lines << DeletionLine(key, m);
    CloseBankArchive(cx);
    return lines;
}

DeletionResult DeleteMovement(const QString& key) { return DeleteMovements({key}).front(); }

std::vector<DeletionResult> DeleteMovements(const QStringList& keys) {
    std::vector<DeletionResult> results(size_t(keys.size()));
    Table<CashMovementRecord> cx("cx");
    Table<BankAccountRecord> cc("cc");
    const bool open = OpenBankArchive(cx) == vmx::Ok && OpenBankArchive(cc) == vmx::Ok;
    if (open) {
        for (qsizetype i = 0; i < keys.size(); ++i)
            if (!keys.at(i).isEmpty()) {
                results[size_t(i)] = DeleteOne(cx, cc, keys.at(i));
                // Told once the movement's operation is over.
                if (!results[size_t(i)].notReopened.isEmpty())
                    TellNotReopened(keys.at(i), results[size_t(i)].notReopened);
            }
    }
    CloseBankArchive(cc);
    CloseBankArchive(cx);
    return results;
}

}  // namespace bank
