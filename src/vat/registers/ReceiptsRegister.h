#pragma once
// The receipts VAT register of one month: one printed line per receipts
// register line in registration-date order, the total outside VAT, and the
// month's totals by VAT code with a grand total.  It has no progressive
// number and no printed-up-to state: printing a month changes nothing.

#include "vat/registers/RegisterPrint.h"
#include "vat/registers/VatSlots.h"

#include "shared/records/ReceiptsRegisterLine.h"

#include <vector>

namespace vat {

struct ReceiptsPrintLine {
    ReceiptsRegisterLine line;
    QString note;  // the description of the line's VAT code
    qint16 codeStatus = 0;  // the read of the line's VAT code; not 0: reported when the line is composed
};

// The lines of the month from the open receipts register, in date order,
// each with its code's description and read status; the whole year is read.
std::vector<ReceiptsPrintLine> ReadReceiptsRegisterMonth(vmx::Handle receipts, vmx::Handle vatCodes,
                                                         const QString& monthText);

// The pages of the month and the failed code reads, in the order of the
// lines (the register has no numbers, so no gaps).  The totals go to a new
// page when the detail has passed 50 lines, whatever the lines per page.
RegisterReport ComposeReceiptsRegister(const std::vector<ReceiptsPrintLine>& lines, const RegisterFrame& frame,
                                       const VatTable& codeSlots);

// The whole print of the run's company and year.
RegisterReport RunReceiptsRegister(const RegisterFrame& frame);

}  // namespace vat
