/*
 * Runs the purchase side's registrations. Each register and revise routine goes through
 * registerPurchase, which runs CheckEntry for its kind and hands the refusal and entry to
 * PostChecked. ProtocolTaken backs the protocol check by walking `ia` on its protocol index. The
 * non-deductible VAT is summed from the entry's rows and its cost line is passed to
 * WriteOutOfVatLine. The cost line's last causale is kept as the first line of `des.dat`.
 */
#include "registrations/purchases/PurchaseRegistrations.h"

#include "registrations/purchases/OutOfVat.h"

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
// This is the index of `ia` ordered by protocolNumber, so find lands on the first line with the
// protocol and next walks the lines that share it.
constexpr int kByProtocol = 2;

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
    // A register that does not open counts as no protocol taken.
    if (ia.open(23) != vmx::Ok) return false;
    PurchaseRegisterLine l;
    // The walk stops at the first line with another protocol. For example, protocol "00012"
    // carried only by registration "5", with "5" excepted, answers false.
    for (qint16 st = ia.find(fiveDigits, l, kByProtocol); st == vmx::Ok && l.protocolNumber == fiveDigits;
         st = ia.next(l, nullptr, kByProtocol))
        if (exceptRegistration.isEmpty() || l.registrationNumber != exceptRegistration) return true;
    return false;
}

qint32 LastProtocol() {
    CounterRecord c;
    QString found, primary;
    const QString series = QString::fromLatin1(kPurchaseProtocolSeries);
    // When ReportStatus answers true, the failed read has already been reported and 0 stands in
    // for the counter.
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
    // With `taken` left empty, CheckEntry gets no way to look the protocol up. The revising
    // registration is captured so its own lines are skipped.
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
    // Rows with no code, an unknown code or a percent of 0 or less are skipped.
    for (const EntryRow& r : e.rows) {
        if (r.vatCode.isEmpty()) continue;
        VatCodeRecord v;
        if (vat::FindVatCode(G.civa.handle, r.vatCode, v) != vmx::Ok || v.nonDeductiblePercent <= 0) continue;
        // The sum is rounded to four decimals at each step. For example, rows of 10.5 and 3.25
        // give 13.75.
        out.sum = RoundHalfEven(out.sum + r.vat, 4);
        // The account is taken from the first qualifying row only, even when that row's VAT is 0.
        if (first) out.account = r.account;
        first = false;
    }
    return out;
}

PostingResult RegisterNonDeductibleCost(const CostEntry& c) {
    // The account is checked before the causale, and the amount is not checked here.
    if (c.account.isEmpty())
        return RefusedWith(refusal(QStringLiteral("NON E' STATO INSERITO IL CONTO"), Field::Account));
    if (c.causale.isEmpty())
        return RefusedWith(refusal(QStringLiteral("NON E' STATA INSERITA LA CAUSALE"), Field::Description));
    // The one writer of the lines outside VAT: the account read first, then
    // number and key from one value of "iv" under its lock.
    OutOfVatEntry line;
    line.reg = RegisterKind::Purchases;
    line.registrationDate = c.registrationDate;
    line.account = c.account;
    line.amount = c.amount;
    line.causale = c.causale;
    line.protocol = c.protocol;
    // A failed read of the account by its name is reported at 260 instead of the entry window's
    // 236.
    line.accountReadPosition = 260;
    return WriteOutOfVatLine(line);
}

QString ReadCostCausale(const QString& dataPath) {
    QFile f(desFile(dataPath));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    // Only the first line is read. Trailing CR and LF characters are then stripped, so "x\r\n" as
    // written by WriteCostCausale reads back as "x".
    QString line = QString::fromUtf8(f.readLine());
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return line;
}

void WriteCostCausale(const QString& dataPath, const QString& causale) {
    // Written beside and renamed into place: never through a link at the name.
    QSaveFile f(desFile(dataPath));
    // If the file cannot be opened, the old `des.dat` stays as it was.
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(causale.toUtf8() + "\r\n");
    // The result of commit is not checked, so a failed write leaves the previous file in place
    // without notice.
    f.commit();
}

}  // namespace registrations::purchases
