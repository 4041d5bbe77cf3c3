#pragma once
// Summary invoicing: the open DDTs of one customer, dated up to the invoice
// date, turned into one invoice (invoice kind 2, slot 6, series "fv1") with
// its sales register lines and deadlines, and every DDT it took marked as
// invoiced ("riep." in its slot 6).  No stock moves: the DDTs moved it.
//
// Its invariant: a DDT is invoiced once.  Everything of one customer runs in
// ONE vmx::Operation under the lock of counter "xx" (the numbering lock every
// document window takes): the DDTs are collected under it, walking the party
// index and testing each one's invoice slot, and marked before it goes, so no
// other workstation can invoice or follow one up meanwhile; the invoice number
// is settled under it, free in slots 6 and 9 and in the sales register.  The
// writes, in this order: deadlines (deadlines::GenerateDeadlines), register
// lines (the one writer, WriteDocumentRegisterLines), the invoice record and
// the series counter (the posting engine's AddChainRecord and
// RaiseSeriesCounter, "fv1" raised only by a higher number), the marks.  A
// failure takes the whole operation back: the customer is left as it was.
//
// Callers: the summary invoicing window, once per ticked customer, then it
// prints the invoice.  The company year must be chosen (counters, chart of
// accounts and VAT code table open).

#include "documents/issue/DocumentWorkspace.h"
#include "documents/issue/PostingEngine.h"
#include "shared/Numbers.h"
#include "shared/records/DocumentRecord.h"

#include <QString>
#include <QStringList>
#include <array>
#include <span>
#include <vector>

namespace documents {

// The rows an invoice holds, note rows included.
inline constexpr int kSummaryRowLimit = 398;

extern const char* const kSummaryRowLimitMessage;  // "La fattura riepilogativa supera il  numero …"
extern const char* const kSummaryZeroTotalMessage;  // "Il totale fattura è uguale a zero"
// The customer's DDTs were all invoiced since the window listed the customer
// (by another workstation): "%1" is the customer's name.
extern const char* const kSummaryInvoicedMeanwhileMessage;

// The codes and rates of the 25 slots of the VAT code table (a free slot:
// empty code, rate 0), as the window loads them once.
struct SummaryVatSlots {
    std::array<QString, kBucketCount> codes{};
    std::array<FixedPointAmount, kBucketCount> rates{};
};
// Answers 0 or the status of the first read that failed.
qint16 LoadSummaryVatSlots(SummaryVatSlots& out);

// The names of the customers holding a DDT with no invoice (any date), in
// the order of the party index, each once.  A party code the chart does not
// hold is reported (position 1667) and left out.
qint16 ListCustomersWithOpenDdt(QStringList& names);

// The note row that opens a DDT in the invoice: "Documento 12 del 05/03/2005"
// for DDT "00012" of "20050305".
QString DdtNoteDescription(const QString& number, const QString& dateKey);

// What the DDTs of one customer give the invoice.
struct SummaryCollection {
    QStringList ddtKeys;            // the DDTs taken, in key order
    std::vector<DocumentRecord> ddts;  // and their records as read
    std::vector<DocumentRow> rows;  // the invoice's rows, row 1 first
    bool overLimit = false;         // a row would have gone past kSummaryRowLimit
};
// Adds DDT `ddt` (key `key`): its note row, then every row whose code is
// neither empty nor "*", in order.  False (and overLimit) when a row would be
// row 399 or later; `c` is then no invoice.
bool AddDdtRows(const DocumentRecord& ddt, const QString& key, SummaryCollection& c);

// Whether `d` is a DDT of `partyCode` without invoice dated up to `dateKey`
// (yyyymmdd).
bool IsOpenDdtOf(const DocumentRecord& d, const QString& partyCode, const QString& dateKey);

// Collects the open DDTs of `partyCode` up to `dateKey` from the documents
// archive: the party index walked from the customer's first document to its
// last, the DDTs taken in key order.  Answers 0 or the failed status
// (reported).  The caller holds the numbering lock.
qint16 CollectOpenDdts(const QString& partyCode, const QString& dateKey, SummaryCollection& out);

struct SummaryInvoiceTotals {
    double grossTotal = 0;  // the row amounts before the cash discount
    std::array<FixedPointAmount, kBucketCount> taxable{};
    std::array<FixedPointAmount, kBucketCount> vat{};
    double taxableTotal = 0;
    double vatTotal = 0;
    double documentTotal = 0;  // what the deadlines are due for
};
// The buckets after the cash discount (percent) and the totals.
SummaryInvoiceTotals ComputeSummaryInvoiceTotals(std::span<const DocumentRow> rows, const SummaryVatSlots& vatSlots,
                                                 qint16 cashDiscount);

struct SummaryInvoiceRequest {
    QString customerName;  // as the customer list shows it
    qint32 number = 0;     // 1 to 99999
    QString date;          // "dd/mm/yyyy"
    qint16 cashDiscount = 0;
    SummaryVatSlots vat;
};

// The invoice record before its key and registration number: number
// `fiveDigits` and the date in slot 6, invoice kind 2, the party, the cash
// discount, the rows packed from row 1 (no movement keys), the gross total
// and all 25 buckets.
DocumentRecord SummaryInvoiceRecord(const SummaryInvoiceRequest& request, const SummaryCollection& collection,
                                    const SummaryInvoiceTotals& totals, const QString& fiveDigits,
                                    const QString& partyCode);

struct SummaryInvoiceOutcome {
    enum Result {
        Posted,
        RowLimit,     // kSummaryRowLimitMessage: nothing written
        ZeroTotal,    // kSummaryZeroTotalMessage: nothing written
        InvoicedMeanwhile,  // no open DDT of the customer left: kSummaryInvoicedMeanwhileMessage
        NumberTaken,  // AsTyped and the number taken: nothing written, no lock held
        Refused,      // `refusal` to tell: nothing written
        Failed,       // reported already: nothing written
    } result = Failed;
    PostingRefusal refusal;
    qint32 number = 0;           // Posted: the invoice's number
    QString key;                 // Posted: the invoice record's key
    QString registrationNumber;  // Posted: "00000000" of its register lines
    QStringList ddtKeys;         // Posted: the DDTs marked
    QStringList deadlineKeys;
    QString missingCondition;    // told already, once the operation ended
};

// One customer's invoice, in one operation (see the top of this file).
SummaryInvoiceOutcome PostSummaryInvoice(const SummaryInvoiceRequest& request,
                                         NumberPolicy policy = NumberPolicy::AsTyped);

// The invoice as the window runs it: the row-limit message told (beep, 48,
// "Errore"), the zero-total and invoiced-meanwhile ones (beep, 48, the
// program's title); a number taken meanwhile
// asks kNumberTakenQuestion (beep, 36, the program's title) with no lock held,
// and Yes posts from the first free number on; a refusal told.
SummaryInvoiceOutcome InvoiceCustomer(const SummaryInvoiceRequest& request);

}  // namespace documents
