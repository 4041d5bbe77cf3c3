/*
 * Opens the sales VAT register table, locks counter "iv", draws one registration number from it
 * and then adds one register line for each VAT bucket whose taxable amount is not zero.
 * PutSalesVatRecord draws each line's key from the same counter and returns it. The first status
 * that is not Ok ends the run. That status is answered together with the registration number and
 * whatever line keys were gathered up to then.
 */
#include "documents/issue/DocumentRegister.h"

#include "shared/Counters.h"
#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"

namespace documents {

namespace {
constexpr int kSalesRegisterOpenPosition = 25;
const QString kIvCounter = QStringLiteral("iv");
}  // namespace

RegisterLinesResult WriteDocumentRegisterLines(const DocumentRecord& document, const RegisterLinesInput& in,
                                               const RegisterPositions& at) {
    RegisterLinesResult out;
    Table<SalesRegisterLine> iv("iv");
    // The lock is taken only after the table has opened, so a failed open leaves counter "iv"
    // untouched.
    if ((out.status = iv.open(kSalesRegisterOpenPosition)) != vmx::Ok) return out;
    // Held until the caller's operation ends: every value below is drawn under it.
    const CounterLock lock(G.pr.handle, kIvCounter, at.numberRead);
    if ((out.status = lock.status()) != vmx::Ok) return out;
    qint32 n = 0;
    // The counter is read and stored again through this call, and `n` receives the value drawn for
    // the whole document; every line then carries that value as eight digits.
    if ((out.status = DrawNumber(G.pr.handle, kIvCounter, at.numberRead, at.numberStore, n)) != vmx::Ok) return out;
    out.registrationNumber = EightDigits(n);
    for (int k = 0; k < 25; ++k) {
        const std::size_t b = std::size_t(k);
        if (document.bucketTaxable[b] == 0) continue;
        SalesRegisterLine l;
        // Characters 4 and 5 of "dd/mm/yyyy" are the mm part, the month the line is registered
        // under.
        l.month = in.date.mid(3, 2);
        l.invoiceNumber = in.number;
        l.documentDate = in.date;
        l.partyCode = in.partyCode;
        // With sign -1 a zero product would be a negative zero; adding 0.0 turns it into plain 0.
        // The same holds for the VAT amount of a 0% bucket.
        l.taxableAmount = in.sign * document.bucketTaxable[b] + 0.0;
        l.vatCode = document.bucketVatCode[b];
        l.vatRateText = SignedNumberText(document.bucketRate[b]);
        l.vatAmount = in.sign * document.bucketVat[b] + 0.0;
        l.registrationDate = in.date;
        l.outOfVatAmount = 0;
        l.counterAccountCode = G.InvoiceRevenueAccount;
        // The yyyymmdd date key followed by the five-digit number makes register keys sort by date
        // first and then by document number.
        l.registerKey = DateToKey(in.date) + in.number;
        l.registrationNumber = out.registrationNumber;
        l.originFlag = 2.0;
        if (in.sign < 0 && in.priorYear) l.priorYearCreditNote = QStringLiteral("1");
        QString key;
        out.status = PutSalesVatRecord(G.pr.handle, iv.handle(), l, key, {at.lineRead, at.lineStore, at.lineAdd});
        if (out.status != vmx::Ok) return out;
        out.lineKeys << key;
    }
    return out;
}

}  // namespace documents
