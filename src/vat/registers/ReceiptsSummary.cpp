/*
 * Builds the per-rate receipts summary. SummaryRatesOf turns the VAT code slots into one position
 * per distinct rate. SummarizeReceipts walks the documents archive along the slot-12 number index,
 * adds each matching document's buckets, taxable plus VAT, into the position of the bucket's rate,
 * and finally splits each non-zero total back into taxable and VAT.
 */
#include "vat/registers/ReceiptsSummary.h"

#include "shared/Errors.h"
#include "shared/Numbers.h"
#include "shared/records/DocumentRecord.h"

#include <cmath>

namespace vat {

namespace {
constexpr int kInternalDocumentSlot = 12;
constexpr int kSlot12NumberIndex = 12;
}  // namespace

SummaryRates SummaryRatesOf(const VatTable& table) {
    SummaryRates rates{};
    for (int i = 0; i < kSlotCount; ++i)
        if (!table.isFree(i)) rates[i] = table.codes[i].vatRate;
    // Each rate keeps only its lowest slot, so that two codes of one rate
    // give one row.
    for (int p = 0; p < kSlotCount; ++p)
        for (int j = p + 1; j < kSlotCount; ++j)
            if (rates[j] == rates[p] && rates[p] != kRepeatedRateMarker) rates[j] = kRepeatedRateMarker;
    return rates;
}

SummaryRates LoadSummaryRates(vmx::Handle civa) {
    const VatTable table = LoadVatTable(civa);
    for (int i = 0; i < kSlotCount; ++i)
        ReportStatus(table.readStatus[i], OpRead, kVatCodesArchive,
                     i == 0 ? kSummaryFirstSlotPosition : kSummarySlotPosition);
    return SummaryRatesOf(table);
}

ReceiptsSummary SummarizeReceipts(vmx::Handle xx, const SummaryRates& rates, const QString& fromKey,
                                  const QString& toKey) {
    ReceiptsSummary out;
    std::array<FixedPointAmount, kSlotCount> totals{};
    DocumentRecord doc;
    QString found, primary;
    qint16 st = vmx::VmxBOF(xx, kSlot12NumberIndex);
    while (st == vmx::Ok) {
        st = vmx::VmxGet(xx, kSlot12NumberIndex, vmx::Next, QString(), found, primary, doc);
        if (st != vmx::Ok) break;
        const QString& date = doc.slotDate[kInternalDocumentSlot];
        // The dates are compared as text, which orders yyyymmdd keys correctly. Documents without
        // a slot-12 number are passed over whatever their dates.
        if (doc.slotNumber[kInternalDocumentSlot].isEmpty() || date < fromKey || date > toKey) continue;
        // Because each rate stands at only one position, a bucket adds to at most one total. A
        // bucket whose rate is in no slot is dropped.
        for (int i = 0; i < kSlotCount; ++i)
            for (int p = 0; p < kSlotCount; ++p)
                if (rates[p] == doc.bucketRate[i])
                    totals[p] += FixedPointAmount::fromDouble(doc.bucketTaxable[i]) +
                                 FixedPointAmount::fromDouble(doc.bucketVat[i]);
    }
    if (st != vmx::NotFound) {
        // A summary short of the documents past a failed read would pass
        // for the whole one.
        out.status = ReportStatus(st, OpRead, kDocumentsArchive, kSummaryDocumentsPosition);
        return out;
    }
    FixedPointAmount grand;
    for (int p = 0; p < kSlotCount; ++p) {
        if (totals[p].isZero()) continue;
        // The row's taxable amount and VAT come from splitting the summed takings, not from the
        // buckets' own taxable and VAT. For example, takings of 122 at 22 are split again as a
        // whole.
        const InclusiveSplit s = SplitVatInclusive(totals[p], FixedPointAmount::fromDouble(rates[p]));
        out.rows.push_back({rates[p], s.taxable, s.vat, totals[p]});
        grand += totals[p];
    }
    out.grandTotal = grand.toDouble();
    return out;
}

QString SummaryRateText(double rate) { return SignedNumberText(rate).trimmed(); }

}  // namespace vat
