/*
 * Reads one month of the receipts register and composes its printed pages. RunReceiptsRegister
 * loads the code slots and opens the register. ReadReceiptsRegisterMonth walks the register and
 * attaches each line's code description and read status. ComposeReceiptsRegister prints one detail
 * line per register line through RegisterPageComposer, collects the slot totals and the out-of-VAT
 * total, and then prints the month end and a totals table by slot.
 */
#include "vat/registers/ReceiptsRegister.h"

#include "vat/registers/RegisterLookups.h"

#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/FixedColumns.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"

namespace vat {

namespace {

constexpr int kReceiptsDateIndex = 2;
constexpr int kReceiptsSlotsPosition = 837;
constexpr int kReceiptsCodePosition = 862;
constexpr int kReceiptsOpenPosition = 24;
constexpr int kReceiptsClosePosition = 43;
constexpr int kReceiptsTotalsBreak = 50;  // the detail lines after which the totals take a new page

// The title is indented by 17 blanks, and one column line follows the seven fixed heading lines,
// so headingCount() is 8 for this register.
RegisterHeadingForm receiptsHeading() {
    RegisterHeadingForm form;
    form.ruleWidth = 97;
    form.titleLead = QString(17, QLatin1Char(' ')) + QStringLiteral("REGISTRO IVA CORRISPETTIVI   Mese: ");
    form.columns = {QStringLiteral(
        "Data   Descrizione                  Imponibile Aliq. Imposta    Totale  Note            Fuori Iva")};
    return form;
}

}  // namespace

std::vector<ReceiptsPrintLine> ReadReceiptsRegisterMonth(vmx::Handle receipts, vmx::Handle vatCodes,
                                                         const QString& monthText) {
    std::vector<ReceiptsPrintLine> out;
    // Only code descriptions are looked up here, so the chart handle is 0 and partyName is never
    // called. Each distinct code is read once for the whole walk.
    RegisterLookups lookups(0, vatCodes);
    WalkMonthLines<ReceiptsRegisterLine>(receipts, kReceiptsDateIndex, monthText, [&](ReceiptsRegisterLine&& l) {
        ReceiptsPrintLine p;
        const RegisterLookups::Code code = lookups.vatCode(l.vatCode);
        p.note = code.description;
        p.codeStatus = code.status;
        p.line = std::move(l);
        out.push_back(std::move(p));
    });
    return out;
}

RegisterReport ComposeReceiptsRegister(const std::vector<ReceiptsPrintLine>& lines, const RegisterFrame& frame,
                                       const VatTable& codeSlots) {
    const QString monthText = frame.monthText();
    RegisterPageComposer pages(frame, receiptsHeading());
    RegisterReport report;
    pages.beginFirstPage();

    double outTotal = 0;
    SlotTotals totals;
    for (const ReceiptsPrintLine& p : lines) {
        const ReceiptsRegisterLine& l = p.line;
        // Lines are filtered by month again, so a list built some other way still prints only the
        // frame's month.
        if (l.month != monthText) continue;
        if (p.codeStatus != vmx::Ok) report.notices.append(RegisterNotice::codeNotRead(p.codeStatus, kReceiptsCodePosition));
        const QString date = FormatDateSlashes(KeyToDateDigits(l.registrationDateKey)).left(5);
        // Zero amounts print as blanks, so a line whose taxable amount and VAT are both 0 also
        // leaves its total column blank. The out-of-VAT amount goes only to the last column and to
        // outTotal, never to the slot totals.
        const QString text = FixedColumnLine(100)
                                 .leftValue(date, 5)
                                 .blanks(2)
                                 .text(l.description, 30)
                                 .value(AmountOrEmpty(l.taxableAmount, kRegisterAmountMask), 9)
                                 .blanks(2)
                                 .leftValue(PlainNumberText(Val(l.vatRateText)), 4)
                                 .value(AmountOrEmpty(l.vatAmount, kRegisterAmountMask), 9)
                                 .value(AmountOrEmpty(l.taxableAmount + l.vatAmount, kRegisterShortMask), 10)
                                 .blanks(2)
                                 .text(p.note, 15)
                                 .value(AmountOrEmpty(l.outOfVatAmount, kRegisterShortMask), 10);
        // A line whose code is empty or missing from the slots still prints but adds to no slot,
        // so the totals table can come to less than the detail.
        totals.add(codeSlots, l.vatCode, l.taxableAmount, l.vatAmount);
        outTotal += l.outOfVatAmount;
        pages.block({text});
    }

    pages.monthEnd(outTotal);

    // monthEnd and the totals leave the counter where the detail put it. For example, a counter of
    // 55 after the detail starts the totals on a new page. That page gets only the seven fixed
    // heading lines, because the totals print their own column line.
    if (pages.counterAbove(kReceiptsTotalsBreak)) {
        pages.newPage();
        pages.print(pages.heading(7));
    }
    pages.print(QStringLiteral("T O T A L I"));
    pages.print(QStringLiteral("Aliquota             Imponibile       Imposta        Totale"));
    double grandTaxable = 0, grandVat = 0;
    // A slot with no taxable amount is skipped even if it holds VAT. For a rate of 22 the head is
    // "22" padded to 4 plus 13 blanks, 17 characters in all, which is the width of the blank lead
    // under the grand total.
    for (int i = 0; i < kSlotCount; ++i) {
        if (totals.taxable[i] == 0) continue;
        const VatCodeRecord& code = codeSlots.codes[i];
        const QString head = code.vatRate != 0 ? Left(PlainNumberText(code.vatRate), 4) + QString(13, QLatin1Char(' '))
                                               : Left(code.vatDescription, 17);
        pages.print(head + Right(FormatNumber(totals.taxable[i], kRegisterTotalsMask), 14) +
                    Right(AmountOrEmpty(totals.vat[i], kRegisterTotalsMask), 14) +
                    Right(FormatNumber(totals.taxable[i] + totals.vat[i], kRegisterTotalsMask), 14));
        grandTaxable += totals.taxable[i];
        grandVat += totals.vat[i];
    }
    pages.print(MacronRule(65));
    pages.print(QString(17, QLatin1Char(' ')) + Right(AmountOrEmpty(grandTaxable, kRegisterTotalsMask), 14) +
                Right(AmountOrEmpty(grandVat, kRegisterTotalsMask), 14) +
                Right(FormatNumber(grandTaxable + grandVat, kRegisterTotalsMask), 14));
    pages.print(MacronRule(65));
    report.pages = pages.takePages();
    return report;
}

RegisterReport RunReceiptsRegister(const RegisterFrame& frame) {
    const VatTable codeSlots = LoadVatTable(G.civa.handle, kReceiptsSlotsPosition);
    std::vector<ReceiptsPrintLine> lines;
    {
        Table<ReceiptsRegisterLine> ic("ic");
        if (ic.open(kReceiptsOpenPosition) == vmx::Ok) {
            lines = ReadReceiptsRegisterMonth(ic.handle(), G.civa.handle, frame.monthText());
            ic.close(kReceiptsClosePosition);
        }
    }
    return ComposeReceiptsRegister(lines, frame, codeSlots);
}

}  // namespace vat
