/*
 * Builds the sales VAT register of one month. RunSalesRegister loads the VAT code slots, opens the
 * sales register and the chart, and reads the month's lines through ReadSalesRegisterMonth, which
 * adds each line's customer name and code description. It closes both tables before
 * ComposeSalesRegister lays the lines out through a RegisterPageComposer. Composition numbers the
 * lines progressively, records failed code reads and invoice-number gaps as notices, and adds up
 * the amounts by code slot for the closing totals. report.lastNumber carries the last progressive
 * number used back to the caller.
 */
#include "vat/registers/SalesRegister.h"

#include "vat/registers/RegisterLookups.h"

#include "shared/Errors.h"
#include "shared/FixedColumns.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"

namespace vat {

namespace {

// The key index selects the walk order for WalkMonthLines. The positions go to the slot loader,
// the notices for codes that could not be read, and the table's open and close.
constexpr int kSalesRegisterKeyIndex = 13;
constexpr int kSalesSlotsPosition = 777;   // slot 0; one more per slot
constexpr int kSalesCodePosition = 803;    // a line's code looked up
constexpr int kSalesOpenPosition = 25;
constexpr int kSalesClosePosition = 44;

// The rule width of 97 matches the separator and the amounts line. The two column headings differ
// only in spacing after "Fatt.", which leaves room for the "/year" suffix.
RegisterHeadingForm salesHeading(bool invoiceWithYear) {
    RegisterHeadingForm form;
    form.ruleWidth = 97;
    form.titleLead = QString(23, QLatin1Char(' ')) + QStringLiteral("REGISTRO IVA VENDITE    Mese: ");
    form.columns = {invoiceWithYear
                        ? QStringLiteral("N.    Data reg.   Fatt.      Data                                                        Importi  ")
                        : QStringLiteral("N.    Data reg.   Fatt. Data                                                             Importi  "),
                    QStringLiteral("      Ragione sociale/Descrizione   Imponibile Aliq.  Imposta    Totale Note            fuori iva")};
    return form;
}

// Columns 37-97 of the amounts line and of a continuation line, after
// `lead` (the name, or blanks).
QString amountColumns(FixedColumnLine lead, const SalesPrintLine& p) {
    const SalesRegisterLine& l = p.line;
    return lead.value(AmountOrEmpty(l.taxableAmount, kRegisterAmountMask), 10)
        .blanks(1)
        .value(PlainNumberText(Val(l.vatRateText)), 4)
        .value(AmountOrEmpty(l.vatAmount, kRegisterAmountMask), 10)
        .value(AmountOrEmpty(l.taxableAmount + l.vatAmount, kRegisterAmountMask), 10)
        .blanks(1)
        .text(p.description, 15)
        .value(AmountOrEmpty(l.outOfVatAmount, kRegisterShortMask), 10);
}

}  // namespace

// A line without a party code shows its causale instead of a looked-up name. Both lookups read l
// before it is moved into p.line, so this order must be kept.
std::vector<SalesPrintLine> ReadSalesRegisterMonth(vmx::Handle sales, vmx::Handle chart, vmx::Handle vatCodes,
                                                   const QString& monthText) {
    std::vector<SalesPrintLine> out;
    RegisterLookups lookups(chart, vatCodes);
    WalkMonthLines<SalesRegisterLine>(sales, kSalesRegisterKeyIndex, monthText, [&](SalesRegisterLine&& l) {
        SalesPrintLine p;
        p.name = l.partyCode.isEmpty() ? l.causale : lookups.partyName(l.partyCode);
        const RegisterLookups::Code code = lookups.vatCode(l.vatCode);
        p.description = code.description;
        p.codeStatus = code.status;
        p.line = std::move(l);
        out.push_back(std::move(p));
    });
    return out;
}

RegisterReport ComposeSalesRegister(const std::vector<SalesPrintLine>& lines, const SalesRegisterOptions& options,
                                    const VatTable& codeSlots) {
    const RegisterFrame& frame = options.frame;
    const QString monthText = frame.monthText();
    RegisterPageComposer pages(frame, salesHeading(options.invoiceWithYear));
    RegisterReport report;
    pages.beginFirstPage();

    const QString separator(97, QLatin1Char('-'));
    // Starts one below the first number and rises by one for each line of the month. For example,
    // a firstNumber of 42 prints 00042 on the first line; with no lines, lastNumber comes out as
    // 41.
    double progressive = options.firstNumber - 1;
    // Holds the invoice number of the line before, starting from "0" for the first line.
    QString previous = QStringLiteral("0");
    double outTotal = 0;
    SlotTotals totals;

    for (const SalesPrintLine& p : lines) {
        const SalesRegisterLine& l = p.line;
        // Lines of other months advance neither the progressive number nor the totals.
        if (l.month != monthText) continue;
        // One notice is added per line, so a code that fails on three lines is reported three
        // times.
        if (p.codeStatus != vmx::Ok) report.notices.append(RegisterNotice::codeNotRead(p.codeStatus, kSalesCodePosition));
        totals.add(codeSlots, l.vatCode, l.taxableAmount, l.vatAmount);
        outTotal += l.outOfVatAmount;
        progressive += 1;

        const QString invoice = PlainNumberText(Val(l.invoiceNumber));
        QString first = FormatNumber(progressive, QStringLiteral("00000")) + QLatin1Char(' ') + l.registrationDate +
                        QStringLiteral("  ") + Right(invoice, 5);
        // The "/year" suffix is added only when the line has an invoice number; otherwise the
        // document date follows directly.
        if (options.invoiceWithYear && !l.invoiceNumber.isEmpty())
            first += QLatin1Char('/') + frame.fiscalYear + QLatin1Char(' ') + l.documentDate;
        else
            first += QLatin1Char(' ') + l.documentDate;
        const QString amounts = amountColumns(FixedColumnLine(100).blanks(6).text(p.name, 30), p);

        // The block receives both forms of the amounts line: the one with the name, and the
        // continuation with 36 blanks where the name goes.
        const QStringList block =
            DocumentBlock(previous, l.invoiceNumber, l.outOfVatAmount != 0, first, amounts,
                          amountColumns(FixedColumnLine(100).blanks(36), p), separator, progressive);
        // The gap check must run before previous is overwritten, so it compares against the
        // preceding line's invoice.
        NoteNumberGap(report, QStringLiteral("Salto fattura dal numero:"), previous, l.invoiceNumber);
        previous = l.invoiceNumber;
        pages.block(block);
    }

    pages.monthEnd(outTotal);

    // The totals by code, on a new page when they would not fit.
    // Lines per page of 0 or less never break a page, as the shared report printer has it.
    if (frame.linesPerPage > 0 && pages.counterAbove(frame.linesPerPage - 15)) {
        pages.newPage();
        pages.print(pages.heading(7));
        pages.print(QString());
        pages.setCounter(std::max(0, frame.blankLines) + 9);
    }
    pages.print(QStringLiteral("T O T A L I"));
    pages.print(QStringLiteral("Aliquota             Imponibile       Imposta"));
    double grandTaxable = 0, grandVat = 0;
    for (int i = 0; i < kSlotCount; ++i) {
        // Slots with no taxable and no VAT are not printed, and they add nothing to the grand
        // totals.
        if (totals.taxable[i] == 0 && totals.vat[i] == 0) continue;
        const VatCodeRecord& code = codeSlots.codes[i];
        // A non-zero rate fills the 17-column head as 4 columns of rate plus 13 blanks. A zero
        // rate uses the code's description instead.
        const QString head = code.vatRate != 0 ? Left(PlainNumberText(code.vatRate), 4) + QString(13, QLatin1Char(' '))
                                               : Left(code.vatDescription, 17);
        pages.print(head + Right(AmountOrEmpty(totals.taxable[i], kRegisterTotalsMask), 14) +
                    Right(AmountOrEmpty(totals.vat[i], kRegisterTotalsMask), 14));
        grandTaxable += totals.taxable[i];
        grandVat += totals.vat[i];
    }
    pages.print(MacronRule(50));
    pages.print(QString(17, QLatin1Char(' ')) + Right(AmountOrEmpty(grandTaxable, kRegisterTotalsMask), 14) +
                Right(AmountOrEmpty(grandVat, kRegisterTotalsMask), 14));
    pages.print(MacronRule(50));

    report.pages = pages.takePages();
    report.lastNumber = qint32(progressive);
    return report;
}

// The chart's open status is not checked. If the register fails to open, the lines stay empty and
// a register with only the heading, the month end and empty totals is still composed. The braces
// close both tables before composition.
RegisterReport RunSalesRegister(const SalesRegisterOptions& options) {
    const VatTable codeSlots = LoadVatTable(G.civa.handle, kSalesSlotsPosition);
    std::vector<SalesPrintLine> lines;
    {
        Table<SalesRegisterLine> iv("iv");
        Table<AccountRecord> pc("pc");
        pc.open();
        if (iv.open(kSalesOpenPosition) == vmx::Ok) {
            lines = ReadSalesRegisterMonth(iv.handle(), pc.handle(), G.civa.handle, options.frame.monthText());
            iv.close(kSalesClosePosition);
        }
    }
    return ComposeSalesRegister(lines, options, codeSlots);
}

}  // namespace vat
