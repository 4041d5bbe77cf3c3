/*
 * Takes back what a stored document posted, and can then register the revised document over it.
 * PlanReversal turns a slot and the stored record into a plan: the stock, committed or ordered and
 * VAT effects, plus the report positions. ReverseDocument takes the numbering counter lock, reads
 * the chain again and runs every check that can refuse. Only then does it cancel movements, settle
 * quantities per article code and delete register lines and deadlines. CheckDocumentDeadlines and
 * AskPaidDeadlines run earlier, outside the operation, and ReviseDocument wraps reversal and
 * re-registration in one committed operation.
 */
#include "documents/revision/ReversalEngine.h"

#include "documents/issue/DocumentChainArchive.h"

#include "deadlines/DeadlineRecords.h"
#include "deadlines/Generation.h"
#include "registrations/common/DocumentDeadlines.h"
#include "registrations/common/Posting.h"
#include "shared/Counters.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/SalesRegisterLine.h"
#include "warehouse/StockPosting.h"

#include <utility>
#include <vector>

namespace documents {

namespace {

// Stored records carry rows 1 to 400, and every scan below covers that whole range, not just the
// 100 rows a revision window shows.
constexpr int kStoredRows = 400;

// Empty codes and the markers "*" and "**" are not article rows, so the article check, the
// movement cancels and the quantity settling all skip them.
bool isArticleRow(const QString& code) {
    return !code.isEmpty() && code != QLatin1String("*") && code != QLatin1String("**");
}

// Every field of a record as one text, so that two reads compare whole.
struct RecordText {
    // Each value is followed by the 0x1f separator so adjacent fields cannot merge: the fields
    // "ab","c" and "a","bc" give different texts.
    QString text;
    void operator()(const QString& s) { text += s + QChar(0x1f); }
    // Doubles use 17 significant digits, enough to tell any two distinct doubles apart, so a
    // changed quantity or amount is never rounded into equality.
    void operator()(double d) { text += QString::number(d, 'g', 17) + QChar(0x1f); }
    void operator()(qint16 n) { text += QString::number(n) + QChar(0x1f); }
    void operator()(qint32 n) { text += QString::number(n) + QChar(0x1f); }
    // Array fields are flattened element by element with the same separator after each element.
    template <class T, std::size_t N> void operator()(const std::array<T, N>& a) {
        for (const T& x : a) (*this)(x);
    }
};
// Lets the re-read chain and the loaded one be compared field by field through a single string
// comparison.
QString textOf(DocumentRecord d) {
    RecordText t;
    d.fields(t);
    return t.text;
}

// Marks the outcome Refused with an exclamation message, and keeps any counters already in the
// outcome.
ReversalOutcome refusedWith(ReversalOutcome out, const QString& message, const QString& title = QStringLiteral("Errore")) {
    out.result = ReversalOutcome::Refused;
    out.refusal = {message, title, MsgExclamation};
    return out;
}

// The document's number for its register lines and deadlines.
QString numberOf(const ReversalPlan& plan, const DocumentRecord& d) { return d.slotNumber[std::size_t(plan.slot)]; }

// Deletes the register lines of the document's registration that are the
// document's own (party and invoice number), inside the open operation.
qint16 deleteRegisterLines(const ReversalPlan& plan, const DocumentRecord& d, int& deleted) {
    // Without a registration number the register is not opened and nothing is deleted.
    const QString registration = d.vatRegistrationNumber.trimmed();
    if (registration.isEmpty()) return vmx::Ok;
    Table<SalesRegisterLine> iv("iv");
    if (const qint16 st = iv.open(plan.at.lineDelete)) return st;
    const vmx::FieldSet<SalesRegisterLine> wanted(&SalesRegisterLine::invoiceNumber, &SalesRegisterLine::partyCode,
                                                  &SalesRegisterLine::registrationNumber);
    // The walk runs along this index from the document's registration number. It stops at the
    // first line of another registration or at the end of the index.
    constexpr int kByRegistration = 14;
    QStringList keys;
    SalesRegisterLine line;
    QString key;
    qint16 st = iv.find(d.vatRegistrationNumber, line, wanted, kByRegistration, &key);
    while (st == vmx::Ok && line.registrationNumber == d.vatRegistrationNumber) {
        // Lines of the same registration but with another party or invoice number are passed over.
        // Matching keys are gathered and removed only after the walk, so no removal falls between
        // two next calls.
        if (line.partyCode == d.partyCode && line.invoiceNumber == numberOf(plan, d)) keys << key;
        st = iv.next(line, wanted, &key, kByRegistration);
    }
    // NotFound only marks the end of the index, so only other statuses count as a read failure.
    if (st != vmx::Ok && st != vmx::NotFound)
        return iv.report(st, OpRead, plan.at.lineDelete);
    for (const QString& k : keys) {
        // Each removal is reported at the plan's line-delete position, and the count grows only
        // for lines actually removed.
        if (const qint16 s = iv.report(iv.remove(k), OpDelete, plan.at.lineDelete)) return s;
        ++deleted;
    }
    return vmx::Ok;
}

}  // namespace

ReversalPlan PlanReversal(ReversalPurpose purpose, int slot, const DocumentRecord& stored) {
    ReversalPlan p;
    p.slot = slot;
    // An unload reopens committed quantities only when the chain also holds an order confirmation
    // number or a slot 3 number.
    const bool ordered = !stored.slotNumber[kOrderConfirmationSlot].isEmpty() || !stored.slotNumber[3].isEmpty();
    auto movement = [&p](const char* type) {
        p.stock = StockEffect::Movement;
        p.movementType = QString::fromLatin1(type);
    };
    auto at = [&p](int read, int write) {
        p.at.articleRead = read;
        p.at.articleWrite = write;
    };
    switch (slot) {
    case kOfferSlot: break;
    case kOrderConfirmationSlot:
        p.stock = StockEffect::Committed;
        at(2576, 2577);
        break;
    case kDdtSlot:
    // The DDT and the internal unload keep the default article positions, 2600 and 2601.
    case kInternalUnloadSlot:
        movement("sc");
        p.reopensCommitted = ordered;
        break;
    case kReturnNoteSlot:
        movement("rf");
        at(2580, 2581);
        break;
    case kInvoiceSlot:
        p.vat = RegisterEffect::Invoice;
        // Only an accompanying invoice unloaded the goods itself.
        if (stored.invoiceKind == 1) {
            movement("sc");
            p.reopensCommitted = ordered;
        }
        break;
    case kCreditNoteSlot:
        movement("rc");
        p.vat = RegisterEffect::CreditNote;
        p.tellsMissingMovement = false;
        at(2586, 2587);
        break;
    case kSupplierOrderSlot:
        p.stock = StockEffect::Ordered;
        at(2582, 2583);
        break;
    case kGoodsReceivedSlot:
        movement("ca");
        // Goods received reopens ordered quantities only when the chain holds a supplier order
        // number.
        p.reopensOrdered = !stored.slotNumber[kSupplierOrderSlot].isEmpty();
        at(2584, 2585);
        break;
    default: break;
    }
    // A cancellation overrides the slot's article positions: 1492/1491 for a credit note,
    // 1478/1479 otherwise. It also moves the lock and record-read positions to 1476. The stock and
    // VAT effects stay those of the slot.
    if (purpose == ReversalPurpose::Cancellation) {
        if (slot == kCreditNoteSlot) at(1492, 1491);
        else at(1478, 1479);
        p.at.numberLock = p.at.recordRead = 1476;
    }
    return p;
}

bool HasRowsPastRevisionWindow(const DocumentRecord& stored) {
    // Checks rows 101 to 400; a single non-empty code there is enough to answer true.
    for (int r = kRevisionRows + 1; r <= kStoredRows; ++r)
        if (!stored.rowCode[std::size_t(r)].isEmpty()) return true;
    return false;
}

DeadlineCheck CheckDocumentDeadlines(int slot, const DocumentRecord& stored) {
    DeadlineCheck out;
    // Only invoices and credit notes with a party have deadlines to count. Any other case returns
    // status and counts all 0.
    if ((slot != kInvoiceSlot && slot != kCreditNoteSlot) || stored.partyCode.isEmpty()) return out;
    deadlines::DeadlineArchive sd(deadlines::Side::Customers);
    // When the open fails, its status is kept and both counts stay 0.
    if ((out.status = sd.open(601))) return out;
    const registrations::DocumentDeadlines found =
        registrations::FindDocumentDeadlines(deadlines::Side::Customers, sd.handle(), stored.partyCode,
                                             stored.slotNumber[std::size_t(slot)], stored.slotDate[std::size_t(slot)]);
    // Only a non-zero status is reported; the counts are copied even then.
    out.status = found.status ? ReportStatus(found.status, OpRead, deadlines::kCustomerDeadlinesArchive, 601) : 0;
    out.count = found.count;
    out.paid = found.paid;
    return out;
}

PaidAnswer AskPaidDeadlines(const DeadlineCheck& check) {
    // With no paid deadline there is no question, whatever the number of unpaid ones.
    if (check.paid == 0) return PaidAnswer::NotAsked;
    return ShowMessage(QString::fromUtf8(registrations::kPaidDeadlineQuestion), MsgYesNoDefaultNo,
                       QStringLiteral("ATTENZIONE")) == AnswerYes
               ? PaidAnswer::Yes
               : PaidAnswer::No;
}

ReversalOutcome ReverseDocument(const ReversalRequest& req) {
    ReversalOutcome out;
    // The lock and read positions come from the caller's plan. Without one, they come from a plan
    // of the loaded record, since the record has not been read again yet.
    const ReversalPositions lockAt = req.plan ? req.plan->at : PlanReversal(req.purpose, req.slot, req.loaded).at;
    const CounterLock numbering(G.pr.handle, kNumberingCounter, lockAt.numberLock);
    // Without the lock the outcome stays Failed.
    if (numbering.status() != vmx::Ok) return out;

    // ---- the checks, before any write ----
    // The chain as it stands now must be the one the window loaded.
    {
        Table<DocumentRecord> xx("xx");
        if (xx.open(lockAt.recordRead) != vmx::Ok) return out;
        const qint16 st = xx.find(req.key, out.stored);
        // A read error other than NotFound is reported and answers Failed, not Refused.
        if (st != vmx::Ok && st != vmx::NotFound) return xx.report(st, OpRead, lockAt.recordRead), out;
        // Refused in four cases: the record is gone, the slot is outside 1 to kSlotCount, the slot
        // no longer holds a number, or any field differs from the loaded record.
        if (st == vmx::NotFound || req.slot < 1 || req.slot > kSlotCount ||
            out.stored.slotNumber[std::size_t(req.slot)].isEmpty() || textOf(out.stored) != textOf(req.loaded))
            return refusedWith(std::move(out), QString::fromUtf8(kDocumentChangedMeanwhile));
    }
    const DocumentRecord& d = out.stored;
    // A plan not given by the caller is built from the re-read record, which the comparison above
    // has just shown to equal the loaded one.
    const ReversalPlan plan = req.plan ? *req.plan : PlanReversal(req.purpose, req.slot, d);
    const warehouse::PostingPositions stockAt{plan.at.articleRead, plan.at.articleWrite, plan.at.articleRead, 0};

    // A revision window holds 100 rows: the rows past them would be lost.
    if (req.purpose == ReversalPurpose::Revision && HasRowsPastRevisionWindow(d))
        return refusedWith(std::move(out), QStringLiteral("Non è possibile revisionare il documento selezionato"));

    // Every article the reversal changes must still be there: a lock on a
    // code that has no record would be waited for in vain.
    if (plan.stock != StockEffect::None) {
        Table<ArticleRecord> ma("ma");
        // Only existence matters here, so only the article code field is read.
        if (ma.open(plan.at.articleRead) != vmx::Ok) return out;
        const vmx::FieldSet<ArticleRecord> wanted(&ArticleRecord::articleCode);
        for (int r = 1; r <= kStoredRows; ++r) {
            const QString code = d.rowCode[std::size_t(r)].trimmed();
            if (!isArticleRow(code)) continue;
            ArticleRecord a;
            const qint16 st = ma.find(code, a, wanted);
            if (st == vmx::NotFound)
                return refusedWith(std::move(out), QStringLiteral("Non è stato trovato l'articolo ") + code);
            if (st != vmx::Ok) return ma.report(st, OpRead, plan.at.articleRead), out;
        }
    }

    // The paid deadlines must be those the operator was asked about.
    bool deleteDeadlines = plan.vat != RegisterEffect::None && !d.partyCode.isEmpty();
    if (deleteDeadlines) {
        const DeadlineCheck now = CheckDocumentDeadlines(plan.slot, d);
        if (now.status) return out;
        // Refused when the paid count has moved since the question, or when paid deadlines exist
        // that the operator was never asked about (paidSeen 0, now 1).
        if (now.paid != req.paidSeen || (now.paid > 0 && req.paid == PaidAnswer::NotAsked))
            return refusedWith(std::move(out), QString::fromUtf8(registrations::kPaidDeadlinesChanged),
                               QStringLiteral("ATTENZIONE"));
        if (now.paid > 0 && req.paid == PaidAnswer::No) {
            // A cancellation answered No cancels nothing: it does not come here.
            if (req.purpose == ReversalPurpose::Cancellation)
                return refusedWith(std::move(out), QString::fromUtf8(registrations::kPaidDeadlinesChanged),
                                   QStringLiteral("ATTENZIONE"));
            // deadlinesKept makes ReviseDocument ask the re-registration to write no deadlines,
            // because the old ones stay.
            out.deadlinesKept = true;
            deleteDeadlines = false;
        }
    }

    // ---- the writes ----
    // The committed and ordered quantities, settled per article code.
    std::vector<std::pair<QString, double>> perCode;
    // Rows sharing a code are summed so each article is changed once: rows with code A for 2 and
    // for 5 give one change of 7.
    auto settle = [&perCode](const QString& code, double quantity) {
        for (auto& [c, q] : perCode)
            if (c == code) return void(q += quantity);
        perCode.emplace_back(code, quantity);
    };
    warehouse::StockPoster stock;  // its archives opened once for every row
    for (int r = 1; r <= kStoredRows; ++r) {
        const std::size_t i = std::size_t(r);
        const QString code = d.rowCode[i].trimmed();
        if (!isArticleRow(code)) continue;
        if (plan.stock == StockEffect::Movement) {
            const qint16 st = stock.cancel(d.rowMovementKey[i], stockAt);
            // A missing movement skips the whole row, so its quantity is not settled either.
            if (st == vmx::NotFound) {
                // Its totals were never counted, or were taken back already.
                if (plan.tellsMissingMovement) out.missingMovements << r;
                continue;
            }
            // A failed cancel ends the reversal as Failed.
            if (st != vmx::Ok) return out;
            ++out.movementsCancelled;
            // Only a movement actually cancelled gives the chained order its quantity back.
            if (plan.reopensCommitted || plan.reopensOrdered) settle(code, d.rowQuantity[i]);
        } else if (plan.stock == StockEffect::Committed || plan.stock == StockEffect::Ordered) {
            settle(code, d.rowQuantity[i]);
        }
    }
    for (const auto& [code, quantity] : perCode) {
        const double q = quantity;
        std::function<void(ArticleRecord&)> change;
        // A confirmation or supplier order raised its quantity, so the reversal lowers it. A
        // cancelled unload or load adds the quantity back to its order.
        if (plan.stock == StockEffect::Committed) change = [q](ArticleRecord& a) { a.committedQuantity -= q; };
        else if (plan.stock == StockEffect::Ordered) change = [q](ArticleRecord& a) { a.orderedQuantity -= q; };
        else if (plan.reopensCommitted) change = [q](ArticleRecord& a) { a.committedQuantity += q; };
        else change = [q](ArticleRecord& a) { a.orderedQuantity += q; };
        const qint16 st = stock.change(code, change, stockAt, true);
        if (st == vmx::NotFound) {
            // Deleted by another workstation since the check: nothing of
            // this reversal may stand.
            vmx::abortOperation();
            return refusedWith(std::move(out), QStringLiteral("Non è stato trovato l'articolo ") + code);
        }
        if (st != vmx::Ok) return out;
        ++out.articlesChanged;
    }

    if (plan.vat != RegisterEffect::None) {
        // Register lines go whenever the plan has a VAT effect. Deadlines go only when the paid
        // check above left deleteDeadlines set.
        if (deleteRegisterLines(plan, d, out.registerLinesDeleted) != vmx::Ok) return out;
        if (deleteDeadlines) {
            deadlines::DeadlineArchive sd(deadlines::Side::Customers);
            if (sd.open(plan.at.deadlineDelete) != vmx::Ok) return out;
            if (registrations::DeleteDocumentDeadlines(deadlines::Side::Customers, sd.handle(), d.partyCode,
                                                       numberOf(plan, d), d.slotDate[std::size_t(plan.slot)],
                                                       plan.at.deadlineDelete, &out.deadlinesDeleted) != vmx::Ok)
                return out;
        }
    }
    // Reached only when every check and write above succeeded.
    out.result = ReversalOutcome::Reversed;
    return out;
}

void TellMissingMovements(const ReversalOutcome& outcome) {
    // One beep and one message per missing row; the message does not name the row.
    for (int i = 0; i < outcome.missingMovements.size(); ++i) {
        Beep();
        ShowMessage(QString::fromUtf8(kMovementMissing), MsgExclamation, QStringLiteral("Errore"));
    }
}

RevisionOutcome ReviseDocument(const RevisionRequest& request) {
    RevisionOutcome out;
    {
        // One operation covers both the reversal and the re-registration. Each early return inside
        // this block leaves the operation uncommitted.
        vmx::Operation op;
        out.reversal = ReverseDocument(request.reversal);
        if (out.reversal.result == ReversalOutcome::Refused) {
            out.result = RevisionOutcome::Refused;
            out.refusal = out.reversal.refusal;
            return out;
        }
        if (out.reversal.result != ReversalOutcome::Reversed) return out;
        const DocumentType* type = nullptr;
        // The last type whose slot matches is used, and no match answers Failed.
        for (const DocumentType& t : DocumentTypes())
            if (t.slot == request.reversal.slot) type = &t;
        if (!type) return out;
        PostingRequest posting = request.posting;
        // chainKey is forced to the reversed chain's key so the posting writes over that record,
        // and complete is cleared.
        posting.chainKey = request.reversal.key;
        posting.complete = nullptr;
        out.stored = request.revised;
        // Deadlines are written again only when the reversal deleted the old ones.
        out.posting = PostDocument(ReRegistrationPlan(*type, !out.reversal.deadlinesKept), posting, out.stored);
        if (out.posting.result == PostingOutcome::Refused) {
            out.result = RevisionOutcome::Refused;
            out.refusal = out.posting.refusal;
            return out;
        }
        if (out.posting.result != PostingOutcome::Posted) return out;
        // A failed commit is reported at 2599 and answers Failed.
        if (ReportStatus(op.commit(), OpWrite, kDocumentsArchive, 2599) != vmx::Ok) return out;
    }
    out.result = RevisionOutcome::Revised;
    // These messages come after the operation scope has closed, so nothing is shown while its lock
    // is held.
    TellMissingMovements(out.reversal);
    if (!out.posting.missingCondition.isEmpty()) deadlines::TellConditionMissing(out.posting.missingCondition);
    return out;
}

}  // namespace documents
