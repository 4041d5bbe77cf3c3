#pragma once
// What the settlement and the VAT position share in reading the three VAT
// registers: which lines belong to a period, the walk of a register from its
// first line to its last, and the look-up of a line's VAT code.

#include "shared/Table.h"
#include "shared/records/VatCodeRecord.h"
#include "vat/settlement/VatBalances.h"

#include <QString>
#include <optional>

namespace settlement {

// The lines of one period: a month, a quarter or the whole year (every line,
// whatever its month).
struct LineFilter {
    enum Kind { Month, Quarter, Year };
    Kind kind = Year;
    int number = 0;  // the month 1 … 12 or the quarter 1 … 4
    static LineFilter of(Period p) { return {p.quarterly ? Quarter : Month, p.number}; }
    // The line of `month` ("01" … "12", the line's own text) belongs to the
    // period; the month text alone decides, never a date.
    bool accepts(const QString& month) const;
    // The line weighs in the ventilation of the period: from January to the
    // period's end.
    bool weighs(const QString& month) const;
};

// The open and close positions of the three registers.
struct RegisterPositions {
    int open, close;
};
inline constexpr RegisterPositions kPurchaseRegister{23, 42};
inline constexpr RegisterPositions kReceiptsRegister{24, 43};
inline constexpr RegisterPositions kSalesRegister{25, 44};

// The VAT code table as a failed read of it is reported.
inline constexpr int kVatCodesArchive = 9;

// Walks register `archive` in key order from its first line, handing each
// line to `visit`; any status but 0 ends the walk, the end included.  An
// archive that does not open is reported and answers false.
template <class Line, class Visit>
bool WalkRegister(const char* archive, RegisterPositions positions, Visit visit) {
    Table<Line> table(archive);
    if (table.open(positions.open) != vmx::Ok) return false;
    Line line;
    for (qint16 st = table.first(line); st == vmx::Ok; st = table.next(line)) visit(line);
    table.close(positions.close);
    return true;
}

// Looks up the VAT code of a register line in the open code table, once for
// each line that asks.  A failure is reported at `position` (0: not
// reported) and answers nothing, never the record of an earlier line.
std::optional<VatCodeRecord> LookUpLineCode(vmx::Handle civa, const QString& code, int position);

}  // namespace settlement
