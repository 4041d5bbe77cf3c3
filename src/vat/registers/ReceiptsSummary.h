#pragma once
// The receipts VAT summary: the takings of the internal documents and fiscal
// receipts between two dates, summed per VAT rate and split again into
// taxable amount and VAT.

#include "vat/registers/VatSlots.h"

#include "shared/Numbers.h"

#include <QString>
#include <array>
#include <vector>

namespace vat {

// Where the summary reports the read of slot "0" and of the other slots.
inline constexpr int kSummaryFirstSlotPosition = 807;
inline constexpr int kSummarySlotPosition = 808;
// Where a failed read of the documents is reported.
inline constexpr int kSummaryDocumentsPosition = 809;
inline constexpr int kDocumentsArchive = 12;

// A rate no document bucket carries: it stands where a rate is repeated.
inline constexpr double kRepeatedRateMarker = 100;

// The rate of each slot position, each distinct rate only at the lowest slot
// that carries it (the others hold the marker); free slots hold 0.
using SummaryRates = std::array<double, kSlotCount>;
SummaryRates SummaryRatesOf(const VatTable& table);
// Loads the table from the open VAT code archive, reporting each failed read.
SummaryRates LoadSummaryRates(vmx::Handle civa);

// The summary adds and splits its amounts as four-decimal fixed-point
// amounts; each rate's takings are split with the one VAT-inclusive split of
// the program (SplitVatInclusive).
struct SummaryRow {
    double rate = 0;
    FixedPointAmount taxable;
    FixedPointAmount vat;
    FixedPointAmount total;
};
struct ReceiptsSummary {
    std::vector<SummaryRow> rows;  // one per rate with takings, in slot order
    double grandTotal = 0;
    qint16 status = 0;  // 0, or the status of the read that failed (rows empty then)
};

// Walks the documents of the open archive `xx` that hold a slot-12 document
// dated from `fromKey` to `toKey` (yyyymmdd, both included) and sums their
// VAT buckets by rate.  A read that fails other than at the end of the index
// ends the walk; it is reported and no rows are given.
ReceiptsSummary SummarizeReceipts(vmx::Handle xx, const SummaryRates& rates, const QString& fromKey,
                                  const QString& toKey);

// The rate as the summary shows it: a plain number (22, 4, 4.5, 0).
QString SummaryRateText(double rate);

}  // namespace vat
