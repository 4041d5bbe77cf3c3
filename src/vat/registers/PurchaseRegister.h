#pragma once
// The purchase VAT register of one month: the purchase register lines in
// order of registration date and protocol, one block per registration under
// one progressive number, the check of the protocol sequence, the total
// outside VAT, and on a page of its own the month's summary by VAT code in
// three blocks: ordinary VAT, non-deductible VAT, exempt or not subject.

#include "vat/registers/RegisterPrint.h"
#include "vat/registers/VatSlots.h"

#include "shared/records/PurchaseRegisterLine.h"

#include <vector>

namespace vat {

struct PurchaseRegisterOptions {
    RegisterFrame frame;
    double firstNumber = 1;  // "Numero progressivo:"
};

struct PurchasePrintLine {
    PurchaseRegisterLine line;
    QString name;         // the supplier's name, or the causale of a line without supplier
    QString description;  // the description of the line's VAT code
    qint16 codeStatus = 0;  // the read of the line's VAT code; not 0: reported when the line is composed
};

// The lines of the month from the open purchase register, in register
// order, with their names, code descriptions and code read statuses; the
// whole year is read.
std::vector<PurchasePrintLine> ReadPurchaseRegisterMonth(vmx::Handle purchases, vmx::Handle chart,
                                                         vmx::Handle vatCodes, const QString& monthText);

// The pages of the month; the notices are the failed code reads and the
// protocol gaps, in the order of the lines.
RegisterReport ComposePurchaseRegister(const std::vector<PurchasePrintLine>& lines,
                                       const PurchaseRegisterOptions& options, const VatTable& codeSlots);

// The whole print of the run's company and year: the code slots, the lines,
// the pages and the gaps met (for the window to show).
RegisterReport RunPurchaseRegister(const PurchaseRegisterOptions& options);

}  // namespace vat
