/*
 * Decides from a line's two-digit month text whether the line belongs to a period or weighs in its
 * ventilation, and looks up a line's VAT code, reporting a failed read at the given position.
 */
#include "vat/settlement/RegisterWalk.h"

#include "shared/Errors.h"
#include "shared/Numbers.h"
#include "vat/registers/VatSlots.h"

namespace settlement {

namespace {

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

bool LineFilter::accepts(const QString& month) const {
    switch (kind) {
    case Month: return month == twoDigits(number);
    case Quarter:
        if (number < 1 || number > 4) return false;
        for (int m = 3 * number - 2; m <= 3 * number; ++m)
            if (month == twoDigits(m)) return true;
        return false;
    case Year: return true;
    }
    return false;
}

bool LineFilter::weighs(const QString& month) const {
    switch (kind) {
    // This is a text comparison, which orders the months correctly only because both sides have
    // two digits: month 3 weighs "01", "02" and "03".
    case Month: return month <= twoDigits(number);
    case Quarter: return Val(month) < 3 * number + 1;
    case Year: return true;
    }
    return false;
}

std::optional<VatCodeRecord> LookUpLineCode(vmx::Handle civa, const QString& code, int position) {
    VatCodeRecord r;
    const qint16 st = vat::FindVatCode(civa, code, r);
    // The status is reported before it is tested, so a failed look-up is reported once for each
    // line that asks.
    if (position != 0) ReportStatus(st, OpRead, kVatCodesArchive, position);
    if (st != vmx::Ok) return std::nullopt;
    return r;
}

}  // namespace settlement
