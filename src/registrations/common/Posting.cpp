#include "registrations/common/Posting.h"

#include "deadlines/DeadlineRecords.h"
#include "deadlines/Generation.h"
#include "registrations/common/DocumentDeadlines.h"
#include "shared/Counters.h"
#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/CounterRecord.h"
#include "vat/registers/VatSlots.h"

#include <optional>

namespace registrations {

namespace {

const QString kIvCounter = QStringLiteral("iv");
constexpr int kByInvoiceNumber = 2;
constexpr int kByProtocol = 2;  // of `ia`

PostingResult failed() { return PostingResult{}; }

// A refusal of the posting itself (found under the lock), with the usual
// button and beep.
PostingResult refusedWith(const QString& message, const QString& title, Field field) {
    Refusal r;
    r.refused = true;
    r.message = message;
    r.title = title;
    r.field = field;
    return RefusedWith(r);
}

// The register lines of a registration: their keys, and the document their
// first line names (whose deadlines are the registration's).
struct OldLines {
    RegisterKind reg = RegisterKind::Sales;
    QStringList keys;
    QString partyCode;
    QString documentNumber;  // as the deadlines carry it
    QString documentDate;    // dd/mm/yyyy
};

deadlines::Side sideOf(RegisterKind reg) {
    return reg == RegisterKind::Purchases ? deadlines::Side::Suppliers : deadlines::Side::Customers;
}
int deadlinesPosition(RegisterKind reg) { return reg == RegisterKind::Purchases ? 33 : 32; }

// The old-line readers, one per register: the keys of the lines numbered
// `number` along the register's registration-number index, and the document
// of the first.
template <class L, class Document>
OldLines readLinesOf(Table<L>& table, const QString& number, int byNumber, RegisterKind reg, Document document) {
    OldLines out;
    out.reg = reg;
    L l;
    QString key;
    for (qint16 st = table.find(number, l, byNumber, &key); st == vmx::Ok && l.registrationNumber == number;
         st = table.next(l, &key, byNumber)) {
        if (out.keys.isEmpty()) document(l, out);
        out.keys << key;
    }
    return out;
}

OldLines readOldLines(Table<SalesRegisterLine>& iv, const QString& number) {
    return readLinesOf(iv, number, kSalesByNumber, RegisterKind::Sales,
                       [](const SalesRegisterLine& l, OldLines& out) {
                           out.partyCode = l.partyCode;
                           out.documentNumber = l.invoiceNumber;
                           out.documentDate = l.documentDate;
                       });
}

OldLines readOldLines(Table<PurchaseRegisterLine>& ia, const QString& number) {
    return readLinesOf(ia, number, kPurchasesByNumber, RegisterKind::Purchases,
                       [](const PurchaseRegisterLine& l, OldLines& out) {
                           out.partyCode = l.partyCode;
                           out.documentNumber = l.supplierInvoiceNumber;
                           out.documentDate = l.documentDate;
                       });
}

// The takings have no party and no document: their lines alone.
OldLines readOldLines(Table<ReceiptsRegisterLine>& ic, const QString& number) {
    return readLinesOf(ic, number, kReceiptsByNumber, RegisterKind::Receipts,
                       [](const ReceiptsRegisterLine&, OldLines&) {});
}

// Opens the register `reg` and hands its table to `f`; `status` gets the open's.
template <class F> auto withRegister(RegisterKind reg, qint16& status, F f) {
    if (reg == RegisterKind::Purchases) {
        Table<PurchaseRegisterLine> ia("ia");
        status = ia.open(23);
        return f(ia);
    }
    if (reg == RegisterKind::Receipts) {
        Table<ReceiptsRegisterLine> ic("ic");
        status = ic.open(24);
        return f(ic);
    }
    Table<SalesRegisterLine> iv("iv");
    status = iv.open(25);
    return f(iv);
}

// Reads the old lines from the register `reg` (opened here); `status` the open's.
OldLines readOld(RegisterKind reg, const QString& number, qint16& status) {
    return withRegister(reg, status, [&](auto& table) {
        return status == vmx::Ok ? readOldLines(table, number) : OldLines{};
    });
}

// How many of the document's deadlines are paid.  A failed read is reported
// and answered as a status: a deadline that could not be read is never taken
// for an open one.
struct PaidCount {
    qint16 status = vmx::Ok;
    int paid = 0;
    double amount = 0;  // what the document's deadlines add up to
};
PaidCount countPaid(const OldLines& old) {
    if (old.keys.isEmpty() || old.reg == RegisterKind::Receipts || old.partyCode.isEmpty()) return {};
    deadlines::DeadlineArchive sd(sideOf(old.reg));
    if (const qint16 st = sd.open(deadlinesPosition(old.reg))) return {st, 0};
    const DocumentDeadlines found = FindDocumentDeadlines(sideOf(old.reg), sd.handle(), old.partyCode,
                                                          old.documentNumber, DateToKey(old.documentDate));
    if (found.status != vmx::Ok)
        return {ReportStatus(found.status, OpRead, deadlines::ArchiveNumber(sideOf(old.reg)),
                             deadlinesPosition(old.reg)),
                0};
    return {vmx::Ok, found.paid, found.amount};
}


// Removes the old lines and, when `withDeadlines`, the document's deadlines,
// inside the caller's operation.  Answers the status (reported).
template <class L> qint16 removeOld(Table<L>& reg, const OldLines& old, bool withDeadlines) {
    for (const QString& k : old.keys)
        if (const qint16 st = reg.report(reg.remove(k), OpDelete, 601)) return st;
    // A registration without a party (an amount outside VAT) has no deadlines.
    if (!withDeadlines || old.keys.isEmpty() || old.reg == RegisterKind::Receipts || old.partyCode.isEmpty())
        return vmx::Ok;
    deadlines::DeadlineArchive sd(sideOf(old.reg));
    if (const qint16 st = sd.open(deadlinesPosition(old.reg))) return st;
    return DeleteDocumentDeadlines(sideOf(old.reg), sd.handle(), old.partyCode, old.documentNumber,
                                   DateToKey(old.documentDate), 601);
}

// Reads the old lines again under the caller's operation and removes them.
qint16 readAndRemoveOld(RegisterKind reg, const QString& number, bool withDeadlines) {
    qint16 status = vmx::Ok;
    return withRegister(reg, status, [&](auto& table) {
        return status == vmx::Ok ? removeOld(table, readOldLines(table, number), withDeadlines) : status;
    });
}

// One account line per row (per row with an account, or per taxable row
// without account indication), amounts as their fields show them.
bool writeAccountLines(const Entry& e, const Kind& kind, const QString& registration, PostingResult& out) {
    Table<RegistrationAccountLine> tt("tt");
    if (tt.open(36) != vmx::Ok) return false;
    for (const EntryRow& row : e.rows) {
        if (kind.withAccounts ? row.account.isEmpty() : row.taxable == 0) continue;
        RegistrationAccountLine a;
        a.registrationNumber = registration;
        a.accountName = kind.withAccounts ? row.account : QString();
        a.taxableText = row.taxableText;
        a.vatCode = row.vatCode;
        a.vatText = row.vatText;
        QString key;
        const WritePositions at = kind.reg == RegisterKind::Receipts    ? WritePositions{298, 299, 300}
                                  : kind.reg == RegisterKind::Purchases ? WritePositions{269, 270, 271}
                                                                        : WritePositions{247, 248, 250};
        if (PutAccountLine(G.pr.handle, tt.handle(), a, key, at) != vmx::Ok) return false;
        out.accountLineKeys << key;
    }
    return true;
}

// The document's deadlines under `documentNumber` (five digits on the sales
// side, the supplier's number as typed on the purchase side).
bool writeDocumentDeadlines(const Entry& e, const Kind& kind, bool writeDeadlines, const AccountRecord& party,
                            const QString& documentNumber, PostingResult& out) {
    if (!writeDeadlines || kind.deadlines == DeadlineRule::None || party.paymentTermName.isEmpty() || e.total == 0)
        return true;
    const QString date = DateToKey(e.documentDate);
    const deadlines::GenerationResult g =
        kind.deadlines == DeadlineRule::Invoice
            ? deadlines::GenerateDeadlines(e.partyName, e.total, documentNumber, date, false)
            : deadlines::GenerateCreditNoteDeadlines(e.partyName, e.total, documentNumber, date,
                                                     G.param.rb.creditNoteDeadlines, false);
    if (g.outcome == deadlines::GenerationOutcome::Failed || g.outcome == deadlines::GenerationOutcome::NoAccount)
        return false;
    out.deadlineKeys = g.keys;
    out.missingCondition = g.missingCondition;
    return true;
}

// Raises the protocol series counter to `protocol` when it stands below.  The
// counter is read again under its own lock, so a number another workstation
// registered meanwhile is never taken back: the larger value stays.
qint16 raiseProtocolCounter(qint32 protocol) {
    const QString series = QString::fromLatin1(kPurchaseProtocolSeries);
    const CounterLock lock(G.pr.handle, series, 273);
    if (lock.status() != vmx::Ok) return lock.status();
    CounterRecord c;
    QString found, primary;
    qint16 st = ReportStatus(vmx::VmxGet(G.pr.handle, 0, vmx::Find, series, found, primary, c), OpRead, 4, 273);
    if (st == vmx::Ok && c.counterValue < protocol) {
        c.counterValue = protocol;
        st = ReportStatus(vmx::VmxPut(G.pr.handle, series, c, vmx::Store), OpWrite, 4, 273);
    }
    return st;
}

// The purchase register's share of the posting: the protocol looked for
// under the lock, the number, one `ia` line per taxable row, the account
// lines, the protocol counter and the supplier's deadlines.
PostingResult postPurchaseInside(const Entry& e, const Kind& kind, bool writeDeadlines, const AccountRecord& party,
                                 const QString& partyCode, bool revision) {
    PostingResult out;
    const QString protocol = FiveDigits(e.protocol.trimmed().toLongLong());
    Table<PurchaseRegisterLine> ia("ia");
    if (ia.open(23) != vmx::Ok) return failed();
    if (kind.numberChecked) {
        PurchaseRegisterLine l;
        if (ia.find(protocol, l, kByProtocol) == vmx::Ok) {
            // The focus stays: entering the protocol field would replace the
            // refused number with a new proposal before it is seen.
            return refusedWith(QStringLiteral("Protocollo già registrato"), QString(), Field::None);
        }
    }
    qint32 n = 0;
    if (DrawNumber(G.pr.handle, kIvCounter, 244, 245, n) != vmx::Ok) return failed();
    const QString registration = EightDigits(n);
    QString found;
    for (const EntryRow& row : e.rows) {
        if (row.taxable == 0) continue;
        PurchaseRegisterLine l;  // every field set here, flags included
        l.month = e.registrationDate.mid(3, 2);
        l.protocolNumber = protocol;
        l.supplierInvoiceNumber = e.documentNumber;
        l.documentDate = e.documentDate;
        l.partyCode = partyCode;
        l.taxableAmount = kind.sign * row.taxable + 0.0;
        l.vatCode = row.vatCode;
        VatCodeRecord code;
        if (ReportStatus(vat::FindVatCode(G.civa.handle, row.vatCode, code), OpRead, 9, 260)) return failed();
        l.vatRateText = SignedNumberText(code.vatRate);
        l.vatAmount = kind.sign * row.vat + 0.0;
        l.registrationDate = e.registrationDate;
        l.outOfVatAmount = 0;
        if (kind.withAccounts) {
            AccountRecord account;
            QString accountCode;
            if (ReportStatus(vmx::VmxGet(G.pc.handle, 1, vmx::Find, row.account, found, accountCode, account), OpRead,
                             1, 260))
                return failed();
            l.counterAccountCode = accountCode;
        }
        l.registerKey = DateToKey(e.registrationDate) + protocol;
        l.registrationNumber = registration;
        l.withoutAccountFlag = kind.withoutAccountFlag;
        l.priorYearCreditNote = kind.sign < 0 && e.priorYearCreditNote ? 1.0 : 0.0;
        QString key;
        if (PutPurchaseVatRecord(G.pr.handle, ia.handle(), l, key) != vmx::Ok) return failed();
        out.lineKeys << key;
    }
    if (!writeAccountLines(e, kind, registration, out)) return failed();
    // A revision keeps its protocol as typed and leaves the series alone.
    if (!revision && raiseProtocolCounter(qint32(e.protocol.trimmed().toLongLong())) != vmx::Ok) return failed();
    if (!writeDocumentDeadlines(e, kind, writeDeadlines, party, e.documentNumber, out)) return failed();
    out.outcome = PostingResult::Posted;
    out.registrationNumber = registration;
    return out;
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
        if (PutSalesVatRecord(G.pr.handle, iv.handle(), l, key, {244, 245, 246}) != vmx::Ok) return false;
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
        if (PutReceiptsVatRecord(G.pr.handle, ic.handle(), l, key, {295, 296, 297}) != vmx::Ok) return false;
        keys << key;
    }
    return true;
}

// The posting proper, inside the caller's operation, under the caller's
// lock of "iv"; `revision` when it replaces a registration.
PostingResult postInside(const Entry& e, const Kind& kind, bool writeDeadlines, bool revision) {
    PostingResult out;
    const bool sales = kind.reg == RegisterKind::Sales;
    const QString number = FiveDigits(e.documentNumber.trimmed().toLongLong());

    AccountRecord party;
    QString partyCode, found;
    // An entry without a party (the takings) has no party code and no deadlines.
    if (!e.partyName.isEmpty() &&
        ReportStatus(vmx::VmxGet(G.pc.handle, 1, vmx::Find, e.partyName, found, partyCode, party), OpRead, 1, 235))
        return failed();

    if (kind.reg == RegisterKind::Purchases) return postPurchaseInside(e, kind, writeDeadlines, party, partyCode, revision);

    std::optional<Table<SalesRegisterLine>> iv;
    if (sales) {
        iv.emplace("iv");
        if (iv->open(25) != vmx::Ok) return failed();
        SalesRegisterLine l;
        if (kind.numberChecked && iv->find(number, l, kByInvoiceNumber) == vmx::Ok) {
            return refusedWith(QStringLiteral("Fattura già registrata"), QString(), Field::Number);
        }
    }

    qint32 n = 0;
    if (DrawNumber(G.pr.handle, kIvCounter, sales ? 244 : 295, sales ? 245 : 296, n) != vmx::Ok) return failed();
    const QString registration = EightDigits(n);
    const bool written = sales ? writeSalesLines(e, kind, *iv, number, partyCode, registration, out.lineKeys)
                               : writeReceiptsLines(e, registration, out.lineKeys);
    if (!written) return failed();

    if (!writeAccountLines(e, kind, registration, out)) return failed();
    if (!writeDocumentDeadlines(e, kind, writeDeadlines, party, number, out)) return failed();
    out.outcome = PostingResult::Posted;
    out.registrationNumber = registration;
    return out;
}

int RegisterArchiveNumber(RegisterKind reg) {
    return reg == RegisterKind::Purchases ? 6 : reg == RegisterKind::Receipts ? 7 : 5;
}
// Where the commit of a posting is reported: the add of its register's lines.
int CommitPosition(RegisterKind reg) {
    return reg == RegisterKind::Purchases ? 267 : reg == RegisterKind::Receipts ? 297 : 246;
}

// Commits `op` for a posted result; a failed commit is reported and the
// result becomes a failure.
PostingResult finish(vmx::Operation& op, PostingResult r, RegisterKind reg) {
    if (r.outcome != PostingResult::Posted) return r;
    if (ReportStatus(op.commit(), OpWrite, RegisterArchiveNumber(reg), CommitPosition(reg)) != vmx::Ok) return failed();
    return r;
}

// A posting that went through without deadlines because the party's
// condition is gone says so now, its operation ended and its locks released:
// no other workstation waits while the operator reads it.
PostingResult toldAfterwards(const PostingResult& r) {
    if (r.outcome == PostingResult::Posted && !r.missingCondition.isEmpty())
        deadlines::TellConditionMissing(r.missingCondition);
    if (r.outcome == PostingResult::Posted && r.deadlinesDiffer)
        ShowMessage(QString::fromUtf8(kDeadlinesDifferFromTotal) +
                        FormatNumber(r.deadlineDifference, QStringLiteral("###,###,##0.00")),
                    MsgExclamation, QStringLiteral("ATTENZIONE"));
    return r;
}

// The document's total as its deadlines carry it (a credit note's negated)
// less what the kept deadlines `kept` add up to, to the cent.
void noteDeadlineDifference(PostingResult& r, const Entry& e, const Kind& kind, double kept) {
    const double due = kind.deadlines == DeadlineRule::CreditNote ? -e.total : e.total;
    const double d = RoundHalfUp(due - kept, 2) + 0.0;
    if (d == 0) return;
    r.deadlinesDiffer = true;
    r.deadlineDifference = d;
}

// The lock of counter "iv" for the length of one operation.
class IvLock : public CounterLock {
public:
    IvLock() : CounterLock(G.pr.handle, kIvCounter, 244) {}
};

}  // namespace

PostingResult RefusedWith(const Refusal& r) {
    PostingResult out;
    out.outcome = PostingResult::Refused;
    out.refusal = r;
    return out;
}

Kind SalesInvoiceKind() { return Kind{}; }

Kind CreditNoteKind() {
    Kind k;
    k.sign = -1;
    k.deadlines = DeadlineRule::CreditNote;
    k.totalCompulsory = true;
    return k;
}

Kind PurchaseInvoiceKind() {
    Kind k;
    k.reg = RegisterKind::Purchases;
    return k;
}

Kind PurchaseCreditNoteKind() {
    Kind k = CreditNoteKind();
    k.reg = RegisterKind::Purchases;
    return k;
}

Kind PurchaseWithoutAccountKind() {
    Kind k = SalesWithoutAccountKind();
    k.reg = RegisterKind::Purchases;
    return k;
}

Kind SalesWithoutAccountKind() {
    Kind k;
    k.withAccounts = false;
    k.withoutAccountFlag = 1.0;
    k.totalCompulsory = true;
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
    const PostingResult r = [&] {
        vmx::Operation op;
        IvLock lock;  // inside the operation: held until it ends
        if (lock.status() != vmx::Ok) return failed();
        return finish(op, postInside(e, kind, true, false), kind.reg);
    }();
    return toldAfterwards(r);
}

LoadedRegistration LoadRegistration(const QString& number, Entry& e, RegisterKind reg) {
    LoadedRegistration out;
    out.registrationNumber = number;
    e = Entry{};
    if (reg == RegisterKind::Receipts) {
        Table<ReceiptsRegisterLine> ic("ic");
        ReceiptsRegisterLine l;
        if (ic.open(24) == vmx::Ok && ic.find(number, l, kReceiptsByNumber) == vmx::Ok &&
            l.registrationNumber == number) {
            out.found = true;
            e.registrationDate = FormatDateSlashes(KeyToDateDigits(l.registrationDateKey));
            e.description = l.description;
        }
    } else if (reg == RegisterKind::Purchases) {
        Table<PurchaseRegisterLine> ia("ia");
        PurchaseRegisterLine l;
        if (ia.open(23) == vmx::Ok && ia.find(number, l, kPurchasesByNumber) == vmx::Ok) {
            out.found = true;
            out.partyCode = l.partyCode;
            out.invoiceNumber = l.supplierInvoiceNumber;
            out.documentDate = l.documentDate;
            e.registrationDate = l.registrationDate;
            e.documentNumber = l.supplierInvoiceNumber;
            e.documentDate = l.documentDate;
            e.protocol = l.protocolNumber.isEmpty() ? QString() : QString::number(l.protocolNumber.toLongLong());
            e.priorYearCreditNote = l.priorYearCreditNote == 1.0;
            AccountRecord a;
            QString found, primary;
            if (vmx::VmxGet(G.pc.handle, 0, vmx::Find, l.partyCode, found, primary, a) == vmx::Ok)
                e.partyName = a.accountName;
        }
    } else {
        Table<SalesRegisterLine> iv("iv");
        if (iv.open(25) == vmx::Ok) {
            SalesRegisterLine l;
            if (iv.find(number, l, kSalesByNumber) == vmx::Ok) {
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
        for (int i = 0; i < kMaxRows && st == vmx::Ok && a.registrationNumber == number; ++i) {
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

PostingResult ReplaceRegistration(const QString& oldNumber, const Entry& e, const Kind& kind,
                                  const ConfirmPaid& confirmPaid) {
    qint16 st = vmx::Ok;
    const OldLines old = readOld(kind.reg, oldNumber, st);
    if (st != vmx::Ok) return failed();
    // The paid question is asked before any operation opens (no lock is held
    // while the operator thinks).
    const PaidCount asked = countPaid(old);
    if (asked.status != vmx::Ok) return failed();
    const bool regenerate = asked.paid == 0 || (confirmPaid && confirmPaid());
    const PostingResult r = [&] {
        vmx::Operation op;
        IvLock lock;
        if (lock.status() != vmx::Ok) return failed();
        // Read again under the lock: what is removed is what is there now.  A
        // deadline paid since the question was answered would lose its payment.
        const PaidCount now = countPaid(readOld(kind.reg, oldNumber, st));
        if (st != vmx::Ok || now.status != vmx::Ok) return failed();
        if (now.paid != asked.paid)
            return refusedWith(QString::fromUtf8(kPaidDeadlinesChanged), QStringLiteral("ATTENZIONE"), Field::None);
        if (readAndRemoveOld(kind.reg, oldNumber, regenerate) != vmx::Ok) return failed();
        PostingResult posted = postInside(e, kind, regenerate, true);
        // The paid deadlines kept: they were made for the old total.
        if (!regenerate && posted.outcome == PostingResult::Posted) noteDeadlineDifference(posted, e, kind, now.amount);
        return finish(op, posted, kind.reg);
    }();
    return toldAfterwards(r);
}

PostingResult PostChecked(const Refusal& refusal, const Entry& e, const Kind& kind, const QString& revising,
                          const ConfirmPaid& confirmPaid) {
    if (refusal) return RefusedWith(refusal);
    return revising.isEmpty() ? Post(e, kind) : ReplaceRegistration(revising, e, kind, confirmPaid);
}

Removal RemoveRegistration(const QString& oldNumber, RegisterKind reg, const ConfirmPaid& confirmPaid) {
    Removal out;
    qint16 st = vmx::Ok;
    const OldLines old = readOld(reg, oldNumber, st);
    if (st != vmx::Ok) return out;
    // Removing a paid deadline leaves the movement that paid it pointing at
    // nothing: asked first, before any operation opens.
    const PaidCount asked = countPaid(old);
    if (asked.status != vmx::Ok) return out;
    if (asked.paid > 0 && !(confirmPaid && confirmPaid())) {
        out.outcome = Removal::Kept;
        return out;
    }
    vmx::Operation op;
    IvLock lock;
    if (lock.status() != vmx::Ok) return out;
    const PaidCount now = countPaid(readOld(reg, oldNumber, st));
    if (st != vmx::Ok || now.status != vmx::Ok) return out;
    if (now.paid != asked.paid) {
        out.outcome = Removal::Refused;
        out.refusal = refusedWith(QString::fromUtf8(kPaidDeadlinesChanged), QStringLiteral("ATTENZIONE"), Field::None).refusal;
        return out;
    }
    if (readAndRemoveOld(reg, oldNumber, true) != vmx::Ok) return out;
    if (ReportStatus(op.commit(), OpDelete, RegisterArchiveNumber(reg), 601) != vmx::Ok) return out;
    out.outcome = Removal::Removed;
    return out;
}

}  // namespace registrations
