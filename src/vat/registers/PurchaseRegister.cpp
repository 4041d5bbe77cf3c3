/*
 * Prints the purchase VAT register of one month as text pages. RunPurchaseRegister loads the VAT
 * code slots, opens the purchase register and the chart of accounts, and reads the month's lines;
 * ReadPurchaseRegisterMonth adds each line's name, code description and code read status through
 * RegisterLookups. It closes the register and hands the lines to ComposePurchaseRegister. That
 * function walks the lines in the order given and gives each a progressive number. It adds its
 * amounts to per-slot totals, notes failed code reads and protocol gaps, and hands each block to a
 * RegisterPageComposer. The month then closes with a summary page built from the slot totals.
 */
#include "vat/registers/PurchaseRegister.h"

#include "vat/registers/RegisterLookups.h"

#include "shared/Errors.h"
#include "shared/FixedColumns.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"

namespace vat {

namespace {

// The index that WalkMonthLines walks, and the numbers handed with the slot load, a failed code
// read and the open and close of the register.
constexpr int kPurchaseRegisterKeyIndex = 14;
constexpr int kPurchaseSlotsPosition = 807;
constexpr int kPurchaseCodePosition = 833;
constexpr int kPurchaseOpenPosition = 23;
constexpr int kPurchaseClosePosition = 42;
// Also the length of the dash rule handed to each document block.
constexpr int kPurchaseRuleWidth = 98;

RegisterHeadingForm purchaseHeading() {
    RegisterHeadingForm form;
    form.ruleWidth = kPurchaseRuleWidth;
    form.titleLead = QString(23, QLatin1Char(' ')) + QStringLiteral("REGISTRO IVA ACQUISTI    Mese: ");
    form.columns = {
        QStringLiteral("N.    Data Reg.   N.Prot. Data doc.   N.doc.                                              Importi "),
        QStringLiteral("Ragione sociale/Descrizione         Imponibile Aliq.  Imposta     Totale Note           fuori iva")};
    return form;
}

// Columns 37-98 of line 2 and of a continuation line, after `lead` (the
// name, or blanks).
QString amountColumns(FixedColumnLine lead, const PurchasePrintLine& p) {
    const PurchaseRegisterLine& l = p.line;
    return lead.value(AmountOrEmpty(l.taxableAmount, kRegisterAmountMask), 10)
        .blanks(2)
        .leftValue(PlainNumberText(Val(l.vatRateText)), 4)
        .value(AmountOrEmpty(l.vatAmount, kRegisterAmountMask), 10)
        .value(AmountOrEmpty(l.taxableAmount + l.vatAmount, kRegisterAmountMask), 10)
        .blanks(1)
        .text(p.description, 15)
        .value(AmountOrEmpty(l.outOfVatAmount, kRegisterShortMask), 10);
}

// One block of the summary: its heading, its rows, its total between rules.
struct SummaryBlock {
    QStringList heading;
    QStringList rows;
    QString total;
};

}  // namespace

std::vector<PurchasePrintLine> ReadPurchaseRegisterMonth(vmx::Handle purchases, vmx::Handle chart,
                                                         vmx::Handle vatCodes, const QString& monthText) {
    std::vector<PurchasePrintLine> out;
    RegisterLookups lookups(chart, vatCodes);
    WalkMonthLines<PurchaseRegisterLine>(purchases, kPurchaseRegisterKeyIndex, monthText, [&](PurchaseRegisterLine&& l) {
        PurchasePrintLine p;
        // A line with no party code shows its causale in place of a supplier name.
        p.name = l.partyCode.isEmpty() ? l.causale : lookups.partyName(l.partyCode);
        const RegisterLookups::Code code = lookups.vatCode(l.vatCode);
        p.description = code.description;
        // The status is kept rather than reported here; ComposePurchaseRegister turns it into a
        // notice, in line order.
        p.codeStatus = code.status;
        p.line = std::move(l);
        out.push_back(std::move(p));
    });
    return out;
}

RegisterReport ComposePurchaseRegister(const std::vector<PurchasePrintLine>& lines,
                                       const PurchaseRegisterOptions& options, const VatTable& codeSlots) {
    const RegisterFrame& frame = options.frame;
    const QString monthText = frame.monthText();
    RegisterPageComposer pages(frame, purchaseHeading());
    RegisterReport report;
    pages.beginFirstPage();

    const QString dashes(kPurchaseRuleWidth, QLatin1Char('-'));
    // The counter starts one below firstNumber and is raised before use. With firstNumber 1 the
    // first line is "00001", and lastNumber stays 0 when no line is printed.
    double progressive = options.firstNumber - 1;
    // The first protocol is checked for a gap against "0".
    QString previous = QStringLiteral("0");
    double outTotal = 0;
    SlotTotals totals;

    for (const PurchasePrintLine& p : lines) {
        const PurchaseRegisterLine& l = p.line;
        // Lines of another month get no number and add nothing to the totals.
        if (l.month != monthText) continue;
        // A failed code read still prints the line and still adds its amounts; it only adds a
        // notice.
        if (p.codeStatus != vmx::Ok) report.notices.append(RegisterNotice::codeNotRead(p.codeStatus, kPurchaseCodePosition));
        totals.add(codeSlots, l.vatCode, l.taxableAmount, l.vatAmount);
        progressive += 1;
        outTotal += l.outOfVatAmount;

        const QString line1 = FormatNumber(progressive, QStringLiteral("00000")) + QLatin1Char(' ') +
                              l.registrationDate +
                              Right(FormatNumber(Val(l.protocolNumber), QStringLiteral("#####")), 6) +
                              QString(4, QLatin1Char(' ')) + l.documentDate + QStringLiteral("  ") +
                              l.supplierInvoiceNumber;
        const QString line2 = amountColumns(FixedColumnLine(100).blanks(6).text(p.name, 30), p);

        // The block and the gap check are both built before `previous` moves on, so both see the
        // protocol of the line before.
        const QStringList block =
            DocumentBlock(previous, l.protocolNumber, l.outOfVatAmount != 0, line1, line2,
                          amountColumns(FixedColumnLine(100).blanks(36), p), dashes, progressive);
        NoteNumberGap(report, QStringLiteral("Salto protocollo dal numero:"), previous, l.protocolNumber);
        previous = l.protocolNumber;
        pages.block(block);
    }

    pages.monthEnd(outTotal);

    // The summary, always on a page of its own.
    pages.newPage();
    pages.print(pages.heading(7));
    pages.print(QStringLiteral("  "));

    const QString rateHead = QStringLiteral("Aliquota             Imponibile       Imposta");
    SummaryBlock ordinary{{QStringLiteral("IVA NORMALE"), rateHead}, {}, {}};
    SummaryBlock nonDeductible{{QStringLiteral("IVA INDETRAIBILE"), rateHead}, {}, {}};
    SummaryBlock exempt{{QStringLiteral("ESENTE - NON SOGGETTO"), QStringLiteral("Articolo           Imponibile  ")}, {}, {}};
    double ordTaxable = 0, ordVat = 0, ndTaxable = 0, ndVat = 0, exTaxable = 0;
    // Each slot goes into at most one block. Ordinary takes a slot with movement, a rate and no
    // non-deductible percent; non-deductible takes one with a percent above 0; exempt takes a zero
    // rate with a taxable amount. A slot at rate 22 with taxable 100 and VAT 22 gives an ordinary
    // row: "22", padding, then the two amounts.
    for (int i = 0; i < kSlotCount; ++i) {
        const VatCodeRecord& code = codeSlots.codes[i];
        const bool moved = totals.taxable[i] != 0 || totals.vat[i] != 0;
        if (moved && code.vatRate != 0 && code.nonDeductiblePercent == 0) {
            ordinary.rows << Left(PlainNumberText(code.vatRate), 4) + QString(13, QLatin1Char(' ')) +
                                 Right(FormatNumber(totals.taxable[i], kRegisterTotalsMask), 14) +
                                 Right(FormatNumber(totals.vat[i], kRegisterTotalsMask), 14);
            ordTaxable += totals.taxable[i];
            ordVat += totals.vat[i];
        } else if (moved && code.vatRate != 0 && code.nonDeductiblePercent > 0) {
            nonDeductible.rows << Left(PlainNumberText(code.vatRate), 4) + QString(13, QLatin1Char(' ')) +
                                      Right(AmountOrEmpty(totals.taxable[i], kRegisterTotalsMask), 14) +
                                      Right(AmountOrEmpty(totals.vat[i], kRegisterTotalsMask), 14);
            ndTaxable += totals.taxable[i];
            ndVat += totals.vat[i];
        } else if (totals.taxable[i] != 0 && code.vatRate == 0) {
            // Exempt rows show the code's description, cut to 15 columns, in place of a rate.
            exempt.rows << Left(code.vatDescription, 15) + Right(FormatNumber(totals.taxable[i], kRegisterTotalsMask), 14);
            exTaxable += totals.taxable[i];
        }
    }
    // The totals are built even for a block with no rows. The 17 blanks match the 4-column rate
    // and its 13 blanks, so each total falls under its amount column; the exempt total uses 15 to
    // match the description.
    ordinary.total = QString(17, QLatin1Char(' ')) + Right(FormatNumber(ordTaxable, kRegisterTotalsMask), 14) +
                     Right(FormatNumber(ordVat, kRegisterTotalsMask), 14);
    nonDeductible.total = QString(17, QLatin1Char(' ')) + Right(AmountOrEmpty(ndTaxable, kRegisterTotalsMask), 14) +
                          Right(AmountOrEmpty(ndVat, kRegisterTotalsMask), 14);
    exempt.total = QString(15, QLatin1Char(' ')) + Right(AmountOrEmpty(exTaxable, kRegisterTotalsMask), 14);

    const SummaryBlock* blocks[] = {&ordinary, &nonDeductible, &exempt};
    // The three blocks are printed in a fixed order, with two blank lines between them but none
    // after the last.
    for (int b = 0; b < 3; ++b) {
        pages.print(blocks[b]->heading);
        pages.print(blocks[b]->rows);
        pages.print(MacronRule(50));
        pages.print(blocks[b]->total);
        pages.print(MacronRule(50));
        if (b < 2) pages.print(QStringList{QStringLiteral("  "), QStringLiteral("  ")});
    }

    report.pages = pages.takePages();
    report.lastNumber = qint32(progressive);
    return report;
}

RegisterReport RunPurchaseRegister(const PurchaseRegisterOptions& options) {
    // The code slots are read before the tables are opened, and only through G.civa.
    const VatTable codeSlots = LoadVatTable(G.civa.handle, kPurchaseSlotsPosition);
    std::vector<PurchasePrintLine> lines;
    {
        Table<PurchaseRegisterLine> ia("ia");
        Table<AccountRecord> pc("pc");
        pc.open();
        // If the register cannot be opened, `lines` stays empty. The report then still has its
        // month end and a summary page with zero totals.
        if (ia.open(kPurchaseOpenPosition) == vmx::Ok) {
            lines = ReadPurchaseRegisterMonth(ia.handle(), pc.handle(), G.civa.handle, options.frame.monthText());
            ia.close(kPurchaseClosePosition);
        }
    }
    return ComposePurchaseRegister(lines, options, codeSlots);
}

}  // namespace vat
