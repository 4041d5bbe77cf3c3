#include "registrations/common/Posting.h"

#include "deadlines/DeadlineRecords.h"
#include "deadlines/Generation.h"
#include "registrations/common/DocumentDeadlines.h"
#include "shared/Counters.h"
#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"
#include "vat/registers/VatSlots.h"

#include <optional>

namespace registrations {

namespace {

const QString kIvCounter = QStringLiteral("iv");
constexpr int kByInvoiceNumber = 2;
constexpr int kByRegistrationNumber = 14;
constexpr int kAccountLinesByNumber = 1;
constexpr int kReceiptsByRegistrationNumber = 10;

PostingResult failed() { return PostingResult{}; }

// The register lines of a registration: their keys and the first line.
struct OldLines {
    QStringList keys;
    SalesRegisterLine first;
};

OldLines readOldLines(Table<SalesRegisterLine>& iv, const QString& number) {
    OldLines out;
    SalesRegisterLine l;
    QString key;
    for (qint16 st = iv.find(number, l, kByRegistrationNumber, &key);
         st == vmx::Ok && l.registrationNumber == number; st = iv.next(l, &key, kByRegistrationNumber)) {
        if (out.keys.isEmpty()) out.first = l;
        out.keys << key;
    }
    return out;
}

// The keys of the receipts lines of a registration; `first` gets the first.
QStringList receiptsKeys(Table<ReceiptsRegisterLine>& ic, const QString& number,
                         ReceiptsRegisterLine* first = nullptr) {
    QStringList keys;
    ReceiptsRegisterLine l;
    QString key;
    for (qint16 st = ic.find(number, l, kReceiptsByRegistrationNumber, &key);
         st == vmx::Ok && l.registrationNumber == number; st = ic.next(l, &key, kReceiptsByRegistrationNumber)) {
        if (keys.isEmpty() && first) *first = l;
        keys << key;
    }
    return keys;
}

// Removes the receipts lines of registration `number` inside the caller's
// operation.  Answers the status (reported).
qint16 removeReceipts(const QString& number) {
    Table<ReceiptsRegisterLine> ic("ic");
    if (const qint16 st = ic.open(24)) return st;
    for (const QString& k : receiptsKeys(ic, number))
        if (const qint16 st = ic.report(ic.remove(k), OpDelete, 601)) return st;
    return vmx::Ok;
}

// The paid question, asked before any operation opens: true when the
// document's deadlines are to be regenerated (none is paid, or Yes).
bool deadlinesMayGo(const OldLines& old) {
    if (old.keys.isEmpty()) return true;
    deadlines::DeadlineArchive sd(deadlines::Side::Customers);
    if (sd.open(32) != vmx::Ok) return false;
    const DocumentDeadlines found = FindDocumentDeadlines(deadlines::Side::Customers, sd.handle(), old.first.partyCode,
                                                          old.first.invoiceNumber, DateToKey(old.first.documentDate));
    if (found.paid == 0) return true;
    return ShowMessage(QString::fromUtf8(kPaidDeadlineQuestion), MsgYesNoDefaultNo, QStringLiteral("ATTENZIONE")) ==
           AnswerYes;
}

// Removes the old lines and, when `withDeadlines`, the document's deadlines,
// inside the caller's operation.  Answers the status (reported).
qint16 removeOld(Table<SalesRegisterLine>& iv, const OldLines& old, bool withDeadlines) {
    for (const QString& k : old.keys)
        if (const qint16 st = iv.report(iv.remove(k), OpDelete, 601)) return st;
    if (!withDeadlines || old.keys.isEmpty()) return vmx::Ok;
    deadlines::DeadlineArchive sd(deadlines::Side::Customers);
    if (const qint16 st = sd.open(32)) return st;
    return DeleteDocumentDeadlines(deadlines::Side::Customers, sd.handle(), old.first.partyCode,
                                   old.first.invoiceNumber, DateToKey(old.first.documentDate), 601);
}

// The sales register lines of `e`, one per row with a taxable amount.
bool writeSalesLines(const Entry& e, const Kind& kind, Table<SalesRegisterLine>& iv, const QString& number,
                     const QString& partyCode, const QString& registration, QStringList& keys) {
    QString found;
    for (const EntryRow& row : e.rows) {
        if (row.taxable == 0) continue;
        SalesRegisterLine l;
        l.month = e.registrationDate.mid(3, 2);
        l.invoiceNumber = number;
        l.documentDate = e.documentDate;
        l.partyCode = partyCode;
        l.taxableAmount = kind.sign * row.taxable + 0.0;
        l.vatCode = row.vatCode;
        VatCodeRecord code;
        if (ReportStatus(vat::FindVatCode(G.civa.handle, row.vatCode, code), OpRead, 9, 236)) return false;
        l.vatRateText = SignedNumberText(code.vatRate);
        l.vatAmount = kind.sign * row.vat + 0.0;
        l.registrationDate = e.registrationDate;
        if (kind.withAccounts) {
            AccountRecord account;
            QString accountCode;
            if (ReportStatus(vmx::VmxGet(G.pc.handle, 1, vmx::Find, row.account, found, accountCode, account), OpRead,
                             1, 236))
                return false;
            l.counterAccountCode = accountCode;
        }
        l.registerKey = DateToKey(e.registrationDate) + number;
        l.registrationNumber = registration;
        l.originFlag = 0;
        l.withoutAccountFlag = kind.withoutAccountFlag;
        if (kind.sign < 0 && e.priorYearCreditNote) l.priorYearCreditNote = QStringLiteral("1");
        QString key;
        if (PutSalesVatRecord(G.pr.handle, iv.handle(), l, key) != vmx::Ok) return false;
        keys << key;
    }
    return true;
}

// The receipts register lines of the takings `e`, one per row with a taxable
// amount, each under its own value of counter "iv".
bool writeReceiptsLines(const Entry& e, const QString& registration, QStringList& keys) {
    Table<ReceiptsRegisterLine> ic("ic");
    if (ic.open(24) != vmx::Ok) return false;
    QString found;
    for (const EntryRow& row : e.rows) {
        if (row.taxable == 0) continue;
        ReceiptsRegisterLine l;
        l.month = e.registrationDate.mid(3, 2);
        l.registrationDateKey = DateToKey(e.registrationDate);
        l.description = e.description;
        l.taxableAmount = row.taxable;
        l.vatCode = row.vatCode;
        // The checks before the posting found the code and the account; a
        // read that fails now stops the posting rather than store the values
        // of an earlier read.
        VatCodeRecord code;
        if (ReportStatus(vat::FindVatCode(G.civa.handle, row.vatCode, code), OpRead, 9, 286)) return false;
        l.vatRateText = SignedNumberText(code.vatRate);
        l.vatAmount = row.vat;
        l.outOfVatAmount = 0;
        AccountRecord account;
        QString accountCode;
        if (ReportStatus(vmx::VmxGet(G.pc.handle, 1, vmx::Find, row.account, found, accountCode, account), OpRead, 1,
                         286))
            return false;
        l.counterAccountCode = accountCode;
        l.registrationNumber = registration;
        QString key;
        if (PutReceiptsVatRecord(G.pr.handle, ic.handle(), l, key) != vmx::Ok) return false;
        keys << key;
    }
    return true;
}

// The posting proper, inside the caller's operation, under the caller's
// lock of "iv".
PostingResult postInside(const Entry& e, const Kind& kind, bool writeDeadlines) {
    PostingResult out;
    const bool sales = kind.reg == RegisterKind::Sales;
    const QString number = FiveDigits(e.documentNumber.trimmed().toLongLong());

    AccountRecord party;
    QString partyCode, found;
    // An entry without a party (the takings) has no party code and no deadlines.
    if (!e.partyName.isEmpty() &&
        ReportStatus(vmx::VmxGet(G.pc.handle, 1, vmx::Find, e.partyName, found, partyCode, party), OpRead, 1, 235))
        return failed();

    std::optional<Table<SalesRegisterLine>> iv;
    if (sales) {
        iv.emplace("iv");
        if (iv->open(25) != vmx::Ok) return failed();
        SalesRegisterLine l;
        if (kind.numberChecked && iv->find(number, l, kByInvoiceNumber) == vmx::Ok) {
            out.outcome = PostingResult::Refused;
            out.refusal.refused = true;
            out.refusal.message = QStringLiteral("Fattura già registrata");
            out.refusal.field = Field::Number;
            return out;
        }
    }

    qint32 n = 0;
    if (DrawNumber(G.pr.handle, kIvCounter, sales ? 244 : 295, sales ? 245 : 296, n) != vmx::Ok) return failed();
    const QString registration = EightDigits(n);
    const bool written = sales ? writeSalesLines(e, kind, *iv, number, partyCode, registration, out.lineKeys)
                               : writeReceiptsLines(e, registration, out.lineKeys);
    if (!written) return failed();

    Table<RegistrationAccountLine> tt("tt");
    if (tt.open(36) != vmx::Ok) return failed();
    for (const EntryRow& row : e.rows) {
        if (kind.withAccounts ? row.account.isEmpty() : row.taxable == 0) continue;
        RegistrationAccountLine a;
        a.registrationNumber = registration;
        a.accountName = kind.withAccounts ? row.account : QString();
        a.taxableText = row.taxableText;
        a.vatCode = row.vatCode;
        a.vatText = row.vatText;
        QString key;
        if (PutAccountLine(G.pr.handle, tt.handle(), a, key) != vmx::Ok) return failed();
        out.accountLineKeys << key;
    }

    if (writeDeadlines && kind.deadlines != DeadlineRule::None && !party.paymentTermName.isEmpty() && e.total != 0) {
        const QString date = DateToKey(e.documentDate);
        const deadlines::GenerationResult g =
            kind.deadlines == DeadlineRule::Invoice
                ? deadlines::GenerateDeadlines(e.partyName, e.total, number, date)
                : deadlines::GenerateCreditNoteDeadlines(e.partyName, e.total, number, date,
                                                         G.param.rb.creditNoteDeadlines);
        if (g.outcome == deadlines::GenerationOutcome::Failed || g.outcome == deadlines::GenerationOutcome::NoAccount)
            return failed();
        out.deadlineKeys = g.keys;
    }
    out.outcome = PostingResult::Posted;
    out.registrationNumber = registration;
    return out;
}

// Commits `op` for a posted result; a failed commit is reported and the
// result becomes a failure.
PostingResult finish(vmx::Operation& op, PostingResult r, RegisterKind reg) {
    if (r.outcome != PostingResult::Posted) return r;
    const bool sales = reg == RegisterKind::Sales;
    if (ReportStatus(op.commit(), OpWrite, sales ? 5 : 7, sales ? 246 : 297) != vmx::Ok) return failed();
    return r;
}

// The lock of counter "iv" for the length of one operation.
class IvLock {
public:
    IvLock() { status_ = ReportStatus(LockWithRetry(G.pr.handle, kIvCounter), OpRead, 4, 244); }
    ~IvLock() {
        if (status_ == vmx::Ok) vmx::VmxUnlock(G.pr.handle, kIvCounter);
    }
    qint16 status() const { return status_; }

private:
    qint16 status_;
};

}  // namespace

Kind SalesInvoiceKind() { return Kind{}; }

Kind CreditNoteKind() {
    Kind k;
    k.sign = -1;
    k.deadlines = DeadlineRule::CreditNote;
    return k;
}

Kind SalesWithoutAccountKind() {
    Kind k;
    k.withAccounts = false;
    k.withoutAccountFlag = 1.0;
    return k;
}

Kind TakingsKind() {
    Kind k;
    k.reg = RegisterKind::Receipts;
    k.deadlines = DeadlineRule::None;
    k.numberChecked = false;
    return k;
}

bool SalesNumberTaken(const QString& fiveDigits, const QString& exceptRegistration) {
    Table<SalesRegisterLine> iv("iv");
    if (iv.open(25) != vmx::Ok) return false;
    SalesRegisterLine l;
    for (qint16 st = iv.find(fiveDigits, l, kByInvoiceNumber); st == vmx::Ok && l.invoiceNumber == fiveDigits;
         st = iv.next(l, nullptr, kByInvoiceNumber))
        if (exceptRegistration.isEmpty() || l.registrationNumber != exceptRegistration) return true;
    return false;
}

PostingResult Post(const Entry& e, const Kind& kind) {
    vmx::Operation op;
    IvLock lock;  // inside the operation: held until it ends
    if (lock.status() != vmx::Ok) return failed();
    return finish(op, postInside(e, kind, true), kind.reg);
}

LoadedRegistration LoadRegistration(const QString& number, Entry& e, RegisterKind reg) {
    LoadedRegistration out;
    out.registrationNumber = number;
    e = Entry{};
    if (reg == RegisterKind::Receipts) {
        Table<ReceiptsRegisterLine> ic("ic");
        ReceiptsRegisterLine l;
        if (ic.open(24) == vmx::Ok && ic.find(number, l, kReceiptsByRegistrationNumber) == vmx::Ok &&
            l.registrationNumber == number) {
            out.found = true;
            e.registrationDate = FormatDateSlashes(KeyToDateDigits(l.registrationDateKey));
            e.description = l.description;
        }
    } else {
        Table<SalesRegisterLine> iv("iv");
        if (iv.open(25) == vmx::Ok) {
            SalesRegisterLine l;
            if (iv.find(number, l, kByRegistrationNumber) == vmx::Ok) {
                out.found = true;
                out.partyCode = l.partyCode;
                out.invoiceNumber = l.invoiceNumber;
                out.documentDate = l.documentDate;
                e.registrationDate = l.registrationDate;
                e.documentNumber = QString::number(l.invoiceNumber.toLongLong());
                e.documentDate = l.documentDate;
                e.priorYearCreditNote = l.priorYearCreditNote == QLatin1String("1");
                AccountRecord a;
                QString found, primary;
                if (vmx::VmxGet(G.pc.handle, 0, vmx::Find, l.partyCode, found, primary, a) == vmx::Ok)
                    e.partyName = a.accountName;
            }
        }
    }
    Table<RegistrationAccountLine> tt("tt");
    if (tt.open(36) == vmx::Ok) {
        RegistrationAccountLine a;
        qint16 st = tt.find(number, a, kAccountLinesByNumber);
        for (int i = 0; i < kRows && st == vmx::Ok && a.registrationNumber == number; ++i) {
            EntryRow& r = e.rows[std::size_t(i)];
            r.account = a.accountName;
            r.taxableText = a.taxableText;
            r.vatCode = a.vatCode;
            r.vatText = a.vatText;
            if (!ParseAmount(r.taxableText, r.taxable)) r.taxable = 0;
            if (!ParseAmount(r.vatText, r.vat)) r.vat = 0;
            st = tt.next(a, nullptr, kAccountLinesByNumber);
        }
    }
    e.total = DocumentTotal(e);
    return out;
}

PostingResult ReplaceRegistration(const QString& oldNumber, const Entry& e, const Kind& kind) {
    if (kind.reg == RegisterKind::Receipts) {
        // No deadlines, nothing to ask: the old lines go and the new ones
        // come in one operation, under the lock the number is drawn under.
        vmx::Operation op;
        IvLock lock;
        if (lock.status() != vmx::Ok) return failed();
        if (removeReceipts(oldNumber) != vmx::Ok) return failed();
        return finish(op, postInside(e, kind, false), kind.reg);
    }
    OldLines old;
    {
        Table<SalesRegisterLine> iv("iv");
        if (iv.open(25) != vmx::Ok) return failed();
        old = readOldLines(iv, oldNumber);
    }
    const bool regenerate = deadlinesMayGo(old);
    vmx::Operation op;
    IvLock lock;
    if (lock.status() != vmx::Ok) return failed();
    Table<SalesRegisterLine> iv("iv");
    if (iv.open(25) != vmx::Ok) return failed();
    // Read again under the lock: what is removed is what is there now.
    old = readOldLines(iv, oldNumber);
    if (removeOld(iv, old, regenerate) != vmx::Ok) return failed();
    return finish(op, postInside(e, kind, regenerate), kind.reg);
}

qint16 RemoveRegistration(const QString& oldNumber, RegisterKind reg) {
    if (reg == RegisterKind::Receipts) {
        vmx::Operation op;
        if (const qint16 st = removeReceipts(oldNumber)) return st;
        return ReportStatus(op.commit(), OpDelete, 7, 601);
    }
    OldLines old;
    {
        Table<SalesRegisterLine> iv("iv");
        if (const qint16 st = iv.open(25)) return st;
        old = readOldLines(iv, oldNumber);
    }
    const bool withDeadlines = deadlinesMayGo(old);
    vmx::Operation op;
    Table<SalesRegisterLine> iv("iv");
    if (const qint16 st = iv.open(25)) return st;
    old = readOldLines(iv, oldNumber);
    if (const qint16 st = removeOld(iv, old, withDeadlines)) return st;
    return ReportStatus(op.commit(), OpDelete, 5, 601);
}

}  // namespace registrations
