/*
 * Issues one summary invoice for one customer over its open DDTs. Under the document numbering
 * lock, postInside finds the customer by name, collects its open DDTs up to the invoice date,
 * totals them, settles the number, generates deadlines, writes the register lines, adds the
 * invoice and raises the series counter. It then marks each DDT as invoiced. PostSummaryInvoice
 * runs all of this inside one vmx::Operation and commits it only when the posting reached Posted.
 * InvoiceCustomer adds the yes/no question about a taken number and the messages.
 * ListCustomersWithOpenDdt feeds the window's customer list.
 */
#include "documents/internal/SummaryInvoicing.h"

#include "deadlines/Generation.h"
#include "documents/issue/DocumentChainArchive.h"
#include "documents/issue/DocumentRegister.h"
#include "shared/Counters.h"
#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/Table.h"

#include <QSet>
#include <algorithm>

namespace documents {

const char* const kSummaryRowLimitMessage =
    "La fattura riepilogativa supera il  numero massimo di righe consentito";
const char* const kSummaryZeroTotalMessage = "Il totale fattura è uguale a zero";
const char* const kSummaryInvoicedMeanwhileMessage =
    "I documenti di trasporto del cliente %1 sono stati fatturati nel frattempo da un'altra postazione: "
    "la fattura non è stata emessa";

namespace {

constexpr int kChartArchive = 1;
// The number must fit the five digits the invoice stores it in (FiveDigits).
constexpr qint32 kHighestNumber = 99999;
// Written into the invoice slot of each DDT taken. With that slot no longer empty, neither the
// list nor the collection counts the DDT as open again.
const QString kInvoicedMark = QStringLiteral("riep.");

// The fields the walks compare: slots 4 and 6, the DDT's date, the party.
const vmx::FieldSet<DocumentRecord>& walkedFields() {
    // The walks read only these fields. Any record that needs its rows must be read again in full,
    // as CollectOpenDdts does by key.
    static const auto only = vmx::FieldSet<DocumentRecord>::numbered({4, 6, 16, 26});
    return only;
}

// Where the invoice's own steps report their failures.
PostingPlan summaryPlan() {
    // The invoice's rows move no stock, and invoice kind 2 matches the record built by
    // SummaryInvoiceRecord.
    PostingPlan p = IssuePlan(TypeOf(DocumentKind::Invoice));
    p.stock = StockEffect::None;
    p.invoiceKind = 2;
    p.at.numberLock = 1610;
    p.at.keyRead = 1610;
    p.at.keyStore = 1611;
    p.at.recordWrite = 84;
    p.at.seriesRead = 1661;
    p.at.seriesWrite = 1662;
    return p;
}

SummaryInvoiceOutcome ended(SummaryInvoiceOutcome::Result r) {
    SummaryInvoiceOutcome out;
    out.result = r;
    return out;
}

// The refusal carries the message, title and buttons that InvoiceCustomer shows.
SummaryInvoiceOutcome refused(const QString& message) {
    SummaryInvoiceOutcome out = ended(SummaryInvoiceOutcome::Refused);
    out.refusal = {message, QStringLiteral("Errore"), MsgExclamation};
    return out;
}

// The marks on the DDTs taken, as the collection read them under the same
// lock in the same operation (nobody has written them since).
SummaryInvoiceOutcome markDdts(const SummaryCollection& c, const QString& dateKey, const QString& fiveDigits) {
    // Each DDT is put back whole from the copy the collection read, with only its invoice slot and
    // summary number changed. A failed put returns Failed, and PostSummaryInvoice then commits
    // nothing.
    Table<DocumentRecord> xx("xx");
    if (xx.open(kDocumentsOpenPosition) != vmx::Ok) return ended(SummaryInvoiceOutcome::Failed);
    for (std::size_t i = 0; i < c.ddts.size(); ++i) {
        DocumentRecord d = c.ddts[i];
        d.slotNumber[kInvoiceSlot] = kInvoicedMark;
        d.slotDate[kInvoiceSlot] = dateKey;
        d.summaryInvoiceNumber = fiveDigits;
        if (xx.report(xx.put(c.ddtKeys[qsizetype(i)], d, vmx::Replace), OpWrite, 1691) != vmx::Ok)
            return ended(SummaryInvoiceOutcome::Failed);
    }
    return ended(SummaryInvoiceOutcome::Posted);
}

SummaryInvoiceOutcome postInside(const SummaryInvoiceRequest& req, NumberPolicy policy) {
    const PostingPlan plan = summaryPlan();
    // The lock of all document numbering, held until the operation ends:
    // from the DDTs collected to their marks.
    const CounterLock numbering(G.pr.handle, kNumberingCounter, plan.at.numberLock);
    if (numbering.status() != vmx::Ok) return ended(SummaryInvoiceOutcome::Failed);

    AccountRecord party;
    QString partyCode;
    {
        QString found;
        // The customer is found by name through index 1 of the chart of accounts. partyCode
        // receives the account's primary key, which the DDTs carry.
        const qint16 st = vmx::VmxGet(G.pc.handle, 1, vmx::Find, req.customerName, found, partyCode, party);
        if (ReportStatus(st, OpRead, kChartArchive, 1601) != vmx::Ok) return ended(SummaryInvoiceOutcome::Failed);
    }
    const QString dateKey = DateToKey(req.date);
    SummaryCollection c;
    if (CollectOpenDdts(partyCode, dateKey, c) != vmx::Ok) return ended(SummaryInvoiceOutcome::Failed);
    if (c.overLimit) return ended(SummaryInvoiceOutcome::RowLimit);
    // An example: a customer whose only open DDT is dated after the invoice date passes this
    // check, since "99999999" sorts after every date key. Its empty rows then total zero and end
    // as ZeroTotal.
    if (c.ddtKeys.isEmpty()) {
        // Listed because it had an open DDT: none open at any date now means
        // another workstation invoiced them since.
        SummaryCollection any;
        if (CollectOpenDdts(partyCode, QStringLiteral("99999999"), any) != vmx::Ok)
            return ended(SummaryInvoiceOutcome::Failed);
        if (any.ddtKeys.isEmpty()) return ended(SummaryInvoiceOutcome::InvoicedMeanwhile);
    }
    const SummaryInvoiceTotals totals = ComputeSummaryInvoiceTotals(c.rows, req.vat, req.cashDiscount);
    if (totals.documentTotal == 0) return ended(SummaryInvoiceOutcome::ZeroTotal);

    qint32 number = req.number;
    // With the number taken, AsTyped stops so that the caller can ask. FirstFreeFrom walks upward:
    // typed 120 with 120 and 121 taken gives 122. Running past 99999 is refused.
    if (number < 1 || number > kHighestNumber)
        return refused(QStringLiteral("Non è stato inserito il numero del documento"));
    if (NumberTaken(*plan.type, number)) {
        if (policy == NumberPolicy::AsTyped) return ended(SummaryInvoiceOutcome::NumberTaken);
        do ++number;
        while (number <= kHighestNumber && NumberTaken(*plan.type, number));
        if (number > kHighestNumber) return refused(QStringLiteral("Non è stato inserito il numero del documento"));
    }
    const QString fiveDigits = FiveDigits(number);

    SummaryInvoiceOutcome out;
    // Whatever the parameters say of the issue's deadlines.
    if (!party.paymentTermName.isEmpty()) {
        const deadlines::GenerationResult g =
            deadlines::GenerateDeadlines(party.accountName, totals.documentTotal, fiveDigits, dateKey, false);
        if (g.outcome == deadlines::GenerationOutcome::Failed || g.outcome == deadlines::GenerationOutcome::NoAccount)
            return ended(SummaryInvoiceOutcome::Failed);
        out.deadlineKeys = g.keys;
        out.missingCondition = g.missingCondition;
    }

    DocumentRecord invoice = SummaryInvoiceRecord(req, c, totals, fiveDigits, partyCode);
    // The register lines come before the record so that the invoice stores the registration number
    // they were given.
    const RegisterLinesResult lines =
        WriteDocumentRegisterLines(invoice, {fiveDigits, req.date, partyCode, 1.0, false});
    if (lines.status != vmx::Ok) return ended(SummaryInvoiceOutcome::Failed);
    invoice.vatRegistrationNumber = lines.registrationNumber;

    QString key;
    if (AddChainRecord(plan, invoice, key) != vmx::Ok) return ended(SummaryInvoiceOutcome::Failed);
    if (RaiseSeriesCounter(plan, number, req.date) != vmx::Ok) return ended(SummaryInvoiceOutcome::Failed);

    const SummaryInvoiceOutcome marked = markDdts(c, dateKey, fiveDigits);
    if (marked.result != SummaryInvoiceOutcome::Posted) return marked;

    out.result = SummaryInvoiceOutcome::Posted;
    out.number = number;
    out.key = key;
    out.registrationNumber = lines.registrationNumber;
    out.ddtKeys = c.ddtKeys;
    return out;
}

}  // namespace

// Codes and rates are copied out even when loading failed; the caller reports the status.
qint16 LoadSummaryVatSlots(SummaryVatSlots& out) {
    DocumentWorkspace w;
    const qint16 st = w.LoadVatSlots();
    out.codes = w.vatSlotCode;
    out.rates = w.vatSlotRate;
    return st;
}

// Walks the party index (26) for DDTs with an empty invoice slot, at any date. Each party code's
// name is read once, and each name is listed once.
qint16 ListCustomersWithOpenDdt(QStringList& names) {
    names.clear();
    Table<DocumentRecord> xx("xx");
    if (const qint16 st = xx.open(kDocumentsOpenPosition)) return st;
    QSet<QString> seen, codesRead;
    DocumentRecord d;
    qint16 st = xx.first(d, walkedFields(), nullptr, 26);
    for (; st == vmx::Ok; st = xx.next(d, walkedFields(), nullptr, 26)) {
        if (d.slotNumber[kDdtSlot].isEmpty() || !d.slotNumber[kInvoiceSlot].isEmpty()) continue;
        // The party index keeps a party's documents together: its name is read once.
        if (codesRead.contains(d.partyCode)) continue;
        codesRead.insert(d.partyCode);
        AccountRecord a;
        QString found, primary;
        const qint16 read = vmx::VmxGet(G.pc.handle, 0, vmx::Find, d.partyCode, found, primary, a);
        // A party whose account cannot be read is reported and left out, and the walk goes on.
        if (ReportStatus(read, OpRead, kChartArchive, 1667) != vmx::Ok) continue;
        if (seen.contains(a.accountName)) continue;
        seen.insert(a.accountName);
        names << a.accountName;
    }
    return st == vmx::NotFound ? qint16(vmx::Ok) : xx.report(st, OpRead, 1667);
}

DocumentRecord SummaryInvoiceRecord(const SummaryInvoiceRequest& req, const SummaryCollection& c,
                                    const SummaryInvoiceTotals& t, const QString& fiveDigits,
                                    const QString& partyCode) {
    DocumentRecord d;
    d.slotNumber[kInvoiceSlot] = fiveDigits;
    d.slotDate[kInvoiceSlot] = DateToKey(req.date);
    d.invoiceKind = 2;
    d.partyCode = partyCode;
    d.cashDiscountPercent = req.cashDiscount;
    PackRows(c.rows, d);
    d.grossTotal = t.grossTotal;
    for (std::size_t k = 0; k < std::size_t(kBucketCount); ++k) {
        d.bucketVatCode[k] = req.vat.codes[k];
        d.bucketRate[k] = req.vat.rates[k].toDouble();
        d.bucketTaxable[k] = t.taxable[k].toDouble();
        d.bucketVat[k] = t.vat[k].toDouble();
    }
    return d;
}

// The number is read as an integer, so "00012" becomes "Documento 12 del " followed by the date.
QString DdtNoteDescription(const QString& number, const QString& dateKey) {
    return QStringLiteral("Documento ") + QString::number(number.toLongLong()) + QStringLiteral(" del ") +
           KeyToDate(dateKey);
}

// The DDT's key and record are taken before its rows, and the note line counts toward
// kSummaryRowLimit. Rows 1 to 400 are copied except empty and free-text ones. Once the limit is
// reached, the collection is flagged overLimit and the rest are dropped.
bool AddDdtRows(const DocumentRecord& ddt, const QString& key, SummaryCollection& c) {
    auto add = [&c](DocumentRow r) {
        if (int(c.rows.size()) >= kSummaryRowLimit) {
            c.overLimit = true;
            return false;
        }
        c.rows.push_back(std::move(r));
        return true;
    };
    c.ddtKeys << key;
    c.ddts.push_back(ddt);
    DocumentRow note;
    note.code = kNoteCode;
    note.description = DdtNoteDescription(ddt.slotNumber[kDdtSlot], ddt.slotDate[kDdtSlot]);
    if (!add(note)) return false;
    for (std::size_t i = 1; i <= 400; ++i) {
        const QString& code = ddt.rowCode[i];
        if (code.isEmpty() || code == kFreeTextCode) continue;
        DocumentRow r;
        r.code = code;
        r.description = ddt.rowDescription[i];
        r.quantity = ddt.rowQuantity[i];
        r.price = ddt.rowPrice[i];
        r.discount1 = ddt.rowDiscount1[i];
        r.discount2 = ddt.rowDiscount2[i];
        r.discount3 = ddt.rowDiscount3[i];
        r.amount = ddt.rowAmount[i];
        r.vatCode = ddt.rowVatCode[i];
        if (!add(std::move(r))) return false;
    }
    return true;
}

bool IsOpenDdtOf(const DocumentRecord& d, const QString& partyCode, const QString& dateKey) {
    return d.partyCode == partyCode && !d.slotNumber[kDdtSlot].isEmpty() && d.slotNumber[kInvoiceSlot].isEmpty() &&
           d.slotDate[kDdtSlot] <= dateKey;
}

qint16 CollectOpenDdts(const QString& partyCode, const QString& dateKey, SummaryCollection& out) {
    out = {};
    // An empty party code gives an empty collection and Ok.
    if (partyCode.isEmpty()) return vmx::Ok;
    Table<DocumentRecord> xx("xx");
    if (const qint16 st = xx.open(kDocumentsOpenPosition)) return st;
    // The customer's documents only, from its first along the party index.
    QStringList keys;
    DocumentRecord d;
    QString key;
    // find places the walk on the party's first document in the party index, and the walk stops at
    // the first record of another party.
    qint16 st = xx.find(partyCode, d, walkedFields(), 26, &key);
    for (; st == vmx::Ok && d.partyCode == partyCode; st = xx.next(d, walkedFields(), &key, 26))
        if (IsOpenDdtOf(d, partyCode, dateKey)) keys << key;
    if (st != vmx::Ok && st != vmx::NotFound) return xx.report(st, OpRead, 1690);
    // The index keeps equal parties in the order they were added: the
    // invoice takes its DDTs in the order of their keys.
    std::sort(keys.begin(), keys.end());
    for (const QString& k : keys) {
        // Read again by key in full, since the walk read only the walked fields.
        if (const qint16 read = xx.find(k, d); read != vmx::Ok) return xx.report(read, OpRead, 1690);
        // Stopping at the row limit is not an error: the status stays Ok and overLimit tells
        // postInside to refuse with RowLimit.
        if (!AddDdtRows(d, k, out)) return vmx::Ok;
    }
    return vmx::Ok;
}

// Taxable amounts and VAT are summed bucket by bucket in fixed point and converted to double once.
// The document total is taxable plus VAT, after the cash discount applied to the buckets, while
// the gross total is the plain sum of the row amounts.
SummaryInvoiceTotals ComputeSummaryInvoiceTotals(std::span<const DocumentRow> rows, const SummaryVatSlots& vatSlots,
                                                 qint16 cashDiscount) {
    SummaryInvoiceTotals t;
    for (const DocumentRow& r : rows) t.grossTotal += r.amount;
    ComputeOrdinaryBuckets(rows, vatSlots.codes, vatSlots.rates, cashDiscount, t.taxable, t.vat);
    FixedPointAmount taxable, vat;
    for (int k = 0; k < kBucketCount; ++k) {
        taxable += t.taxable[k];
        vat += t.vat[k];
    }
    t.taxableTotal = taxable.toDouble();
    t.vatTotal = vat.toDouble();
    t.documentTotal = (taxable + vat).toDouble();
    return t;
}

// The lambda's scope ends the operation before the missing-condition message is shown, so no lock
// is held while the message waits.
SummaryInvoiceOutcome PostSummaryInvoice(const SummaryInvoiceRequest& request, NumberPolicy policy) {
    SummaryInvoiceOutcome out = [&] {
        vmx::Operation op;
        SummaryInvoiceOutcome inside = postInside(request, policy);
        if (inside.result == SummaryInvoiceOutcome::Posted &&
            ReportStatus(op.commit(), OpWrite, 12, 84) != vmx::Ok)
            return ended(SummaryInvoiceOutcome::Failed);
        return inside;
    }();
    // Told once the locks are gone, as the issue tells it.
    if (out.result == SummaryInvoiceOutcome::Posted && !out.missingCondition.isEmpty())
        deadlines::TellConditionMissing(out.missingCondition);
    return out;
}

// The first try uses the number as typed. If that number is taken and the user answers yes, the
// whole posting runs again from the start with the first free number. Every outcome that needs a
// message beeps and shows it here; Posted and Failed show nothing.
SummaryInvoiceOutcome InvoiceCustomer(const SummaryInvoiceRequest& request) {
    SummaryInvoiceOutcome out = PostSummaryInvoice(request, NumberPolicy::AsTyped);
    if (out.result == SummaryInvoiceOutcome::NumberTaken) {
        Beep();
        if (ShowMessage(QString::fromUtf8(kNumberTakenQuestion), MsgYesNoQuestion, QString()) != AnswerYes)
            return out;
        out = PostSummaryInvoice(request, NumberPolicy::FirstFreeFrom);
    }
    switch (out.result) {
    case SummaryInvoiceOutcome::RowLimit:
        Beep();
        ShowMessage(QString::fromUtf8(kSummaryRowLimitMessage), MsgExclamation, QStringLiteral("Errore"));
        break;
    case SummaryInvoiceOutcome::ZeroTotal:
        Beep();
        ShowMessage(QString::fromUtf8(kSummaryZeroTotalMessage), MsgExclamation, QString());
        break;
    case SummaryInvoiceOutcome::InvoicedMeanwhile:
        Beep();
        ShowMessage(QString::fromUtf8(kSummaryInvoicedMeanwhileMessage).arg(request.customerName), MsgExclamation,
                    QString());
        break;
    case SummaryInvoiceOutcome::Refused:
        Beep();
        ShowMessage(out.refusal.message, out.refusal.buttons, out.refusal.title);
        break;
    default: break;
    }
    return out;
}

}  // namespace documents
