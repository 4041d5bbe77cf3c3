#pragma once
// The sales VAT register of one month: the sales register lines in order of
// registration date and invoice number, grouped by invoice under one
// progressive number, with the customer's name, the amounts, the rate and
// the code's description; the check of the invoice sequence; the total
// outside VAT and the totals by VAT code.

#include "vat/registers/RegisterPrint.h"
#include "vat/registers/VatSlots.h"

#include "shared/records/SalesRegisterLine.h"

#include <vector>

namespace vat {

struct SalesRegisterOptions {
    RegisterFrame frame;
    double firstNumber = 1;        // "Numero progressivo:": the number of the first registration printed
    bool invoiceWithYear = false;  // "Stampa numero fattura/anno"
};

// A register line with what the print looks up for it.
struct SalesPrintLine {
    SalesRegisterLine line;
    QString name;         // the customer's name, or the causale of a line without customer
    QString description;  // the description of the line's VAT code
    qint16 codeStatus = 0;  // the read of the line's VAT code; not 0: reported when the line is composed
};

// The lines of `monthText` ("01" … "12") from the open sales register, in
// register order, each with its customer's name and its code's description
// and read status; the whole year is read.
std::vector<SalesPrintLine> ReadSalesRegisterMonth(vmx::Handle sales, vmx::Handle chart, vmx::Handle vatCodes,
                                                   const QString& monthText);

// The pages of the month from its lines (lines of other months are passed
// over) and the 25 code slots; the notices are the failed code reads and the
// gaps, in the order of the lines.
RegisterReport ComposeSalesRegister(const std::vector<SalesPrintLine>& lines, const SalesRegisterOptions& options,
                                    const VatTable& codeSlots);

// The whole print of the run's company and year: the code slots, the lines,
// the pages and the gaps met (for the window to show).
RegisterReport RunSalesRegister(const SalesRegisterOptions& options);

}  // namespace vat
