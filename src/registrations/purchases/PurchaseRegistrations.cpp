#include "registrations/purchases/PurchaseRegistrations.h"

#include "shared/Counters.h"
#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/CounterRecord.h"
#include "vat/registers/VatSlots.h"

#include <QFile>
#include <QSaveFile>

namespace registrations::purchases {

namespace {
constexpr int kByProtocol = 2;
const QString kIvCounter = QStringLiteral("iv");

Refusal refusal(const QString& message, Field field) {
    Refusal r;
    r.refused = true;
    r.message = message;
    r.title = QStringLiteral("Errore");
    r.field = field;
    return r;
}

QString desFile(const QString& dataPath) { return dataPath + QStringLiteral("des.dat"); }
}  // namespace

bool ProtocolTaken(const QString& fiveDigits, const QString& exceptRegistration) {
    Table<PurchaseRegisterLine> ia("ia");
    if (ia.open(23) != vmx::Ok) return false;
    PurchaseRegisterLine l;
    for (qint16 st = ia.find(fiveDigits, l, kByProtocol); st == vmx::Ok && l.protocolNumber == fiveDigits;
         st = ia.next(l, nullptr, kByProtocol))
        if (exceptRegistration.isEmpty() || l.registrationNumber != exceptRegistration) return true;
    return false;
}

qint32 LastProtocol() {
    CounterRecord c;
    QString found, primary;
    const QString series = QString::fromLatin1(kPurchaseProtocolSeries);
    if (ReportStatus(vmx::VmxGet(G.pr.handle, 0, vmx::Find, series, found, primary, c), OpRead, 4, 274)) return 0;
    return c.counterValue;
}

Refusal CheckPurchaseInvoice(Entry& e, const QString& dateMaskWithYear, int fiscalYear) {
    return CheckEntry(e, PurchaseInvoiceKind(), {}, dateMaskWithYear, fiscalYear);
}

namespace {
// The checks of `kind` (the protocol looked for among them when
// `protocolChecked`), then the posting, or the replacement of `revising`.
PostingResult registerPurchase(Entry& e, const Kind& kind, bool protocolChecked, const QString& revising,
                               const ConfirmPaid& confirmPaid = {}) {
    NumberTaken taken;
    if (protocolChecked) taken = [&revising](const QString& p) { return ProtocolTaken(p, revising); };
    const Refusal r = CheckEntry(e, kind, taken, G.DateMaskWithYear, G.FiscalYear.toInt());
    return PostChecked(r, e, kind, revising, confirmPaid);
}
}  // namespace

PostingResult RegisterPurchaseInvoice(Entry& e) { return registerPurchase(e, PurchaseInvoiceKind(), false, {}); }

PostingResult RegisterPurchaseWithoutAccount(Entry& e) {
    return registerPurchase(e, PurchaseWithoutAccountKind(), false, {});
}

PostingResult RegisterPurchaseCreditNote(Entry& e) {
    return registerPurchase(e, PurchaseCreditNoteKind(), true, {});
}

PostingResult RevisePurchaseInvoice(Entry& e, const QString& revising, const ConfirmPaid& confirmPaid) {
    return registerPurchase(e, PurchaseInvoiceKind(), true, revising, confirmPaid);
}

PostingResult RevisePurchaseWithoutAccount(Entry& e, const QString& revising, const ConfirmPaid& confirmPaid) {
    return registerPurchase(e, PurchaseWithoutAccountKind(), true, revising, confirmPaid);
}

PostingResult RevisePurchaseCreditNote(Entry& e, const QString& revising, const ConfirmPaid& confirmPaid) {
    return registerPurchase(e, PurchaseCreditNoteKind(), true, revising, confirmPaid);
}

NonDeductibleVat NonDeductibleVatOf(const Entry& e) {
    NonDeductibleVat out;
    bool first = true;
    for (const EntryRow& r : e.rows) {
        if (r.vatCode.isEmpty()) continue;
        VatCodeRecord v;
        if (vat::FindVatCode(G.civa.handle, r.vatCode, v) != vmx::Ok || v.nonDeductiblePercent <= 0) continue;
        out.sum = RoundHalfEven(out.sum + r.vat, 4);
        if (first) out.account = r.account;
        first = false;
    }
    return out;
}

PostingResult RegisterNonDeductibleCost(const CostEntry& c) {
    PostingResult out;
    if (c.account.isEmpty()) {
        out.outcome = PostingResult::Refused;
        out.refusal = refusal(QStringLiteral("NON E' STATO INSERITO IL CONTO"), Field::Account);
        return out;
    }
    if (c.causale.isEmpty()) {
        out.outcome = PostingResult::Refused;
        out.refusal = refusal(QStringLiteral("NON E' STATA INSERITA LA CAUSALE"), Field::Description);
        return out;
    }
    out.outcome = PostingResult::Failed;
    // The account first: a name that is not there stops before anything is written.
    AccountRecord account;
    QString found, accountCode;
    if (ReportStatus(vmx::VmxGet(G.pc.handle, 1, vmx::Find, c.account, found, accountCode, account), OpRead, 1, 260))
        return out;

    vmx::Operation op;
    if (ReportStatus(LockWithRetry(G.pr.handle, kIvCounter), OpRead, 4, 244)) return out;
    struct Unlock {
        ~Unlock() { vmx::VmxUnlock(G.pr.handle, QStringLiteral("iv")); }
    } unlock;
    Table<PurchaseRegisterLine> ia("ia");
    if (ia.open(23) != vmx::Ok) return out;
    qint32 n = 0;
    if (DrawNumber(G.pr.handle, kIvCounter, 244, 245, n) != vmx::Ok) return out;

    PurchaseRegisterLine l;  // every field set, the VAT ones empty
    l.month = c.registrationDate.mid(3, 2);
    l.registrationDate = c.registrationDate;
    l.outOfVatAmount = c.amount;
    l.counterAccountCode = accountCode;
    l.causale = c.causale;
    l.registerKey = DateToKey(c.registrationDate) + FiveDigits(c.protocol.trimmed().toLongLong());
    l.registrationNumber = EightDigits(n);
    QString key = SignedNumberText(qint64(n));
    qint16 st = ia.put(key, l, vmx::Add);
    if (st == vmx::DuplicateKey) st = PutPurchaseVatRecord(G.pr.handle, ia.handle(), l, key);
    else st = ia.report(st, OpWrite, 268);
    if (st != vmx::Ok) return out;
    if (ReportStatus(op.commit(), OpWrite, 6, 268) != vmx::Ok) return out;
    out.outcome = PostingResult::Posted;
    out.registrationNumber = l.registrationNumber;
    out.lineKeys << key;
    return out;
}

QString ReadCostCausale(const QString& dataPath) {
    QFile f(desFile(dataPath));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QString line = QString::fromUtf8(f.readLine());
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return line;
}

void WriteCostCausale(const QString& dataPath, const QString& causale) {
    // Written beside and renamed into place: never through a link at the name.
    QSaveFile f(desFile(dataPath));
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(causale.toUtf8() + "\r\n");
    f.commit();
}

}  // namespace registrations::purchases
