#include "vat/registers/ReceiptsRegister.h"

#include "vat/registers/RegisterLookups.h"

#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"

namespace vat {

namespace {

constexpr int kDateIndex = 2;
constexpr int kSlotsPosition = 837;
constexpr int kCodePosition = 862;
constexpr int kOpenPosition = 24;
constexpr int kClosePosition = 43;
constexpr int kTotalsBreak = 50;  // the detail lines after which the totals take a new page

const QString kAmountMask = QStringLiteral("######0.00");
const QString kShortMask = QStringLiteral("#####0.00");
const QString kTotalsMask = QStringLiteral("###,###,##0.00");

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
                                                         const QString& fiscalYear, const QString& monthText) {
    std::vector<ReceiptsPrintLine> out;
    RegisterLookups lookups(0, vatCodes, kCodePosition);
    const QString yearMonth = fiscalYear + monthText;
    ReceiptsRegisterLine l;
    QString found, primary;
    vmx::VmxGet(receipts, kDateIndex, vmx::Find, yearMonth, found, primary, l);
    while (vmx::VmxGet(receipts, kDateIndex, vmx::Next, QString(), found, primary, l) == vmx::Ok) {
        if (l.registrationDateKey.left(6) > yearMonth) break;
        if (l.month != monthText) continue;
        ReceiptsPrintLine p;
        p.note = lookups.vatDescription(l.vatCode);
        p.line = std::move(l);
        out.push_back(std::move(p));
        l = ReceiptsRegisterLine{};
    }
    return out;
}

RegisterPages ComposeReceiptsRegister(const std::vector<ReceiptsPrintLine>& lines, const RegisterFrame& frame,
                                      const VatTable& codeSlots) {
    const QString monthText = frame.monthText();
    RegisterPageComposer pages(frame, receiptsHeading());
    pages.beginFirstPage();

    double outTotal = 0;
    std::array<double, kSlotCount> slotTaxable{}, slotVat{};
    for (const ReceiptsPrintLine& p : lines) {
        const ReceiptsRegisterLine& l = p.line;
        if (l.month != monthText) continue;
        const QString date = FormatDateSlashes(KeyToDateDigits(l.registrationDateKey)).left(5);
        const QString text = Left(date, 5) + QStringLiteral("  ") + Left(l.description, 30) +
                             Right(AmountOrEmpty(l.taxableAmount, kAmountMask), 9) + QStringLiteral("  ") +
                             Left(PlainNumberText(Val(l.vatRateText)), 4) +
                             Right(AmountOrEmpty(l.vatAmount, kAmountMask), 9) +
                             Right(AmountOrEmpty(l.taxableAmount + l.vatAmount, kShortMask), 10) +
                             QStringLiteral("  ") + Left(p.note, 15) +
                             Right(AmountOrEmpty(l.outOfVatAmount, kShortMask), 10);
        if (!l.vatCode.isEmpty()) {
            for (int i = 0; i < kSlotCount; ++i) {
                if (codeSlots.isFree(i) || codeSlots.codes[i].vatCode.toUpper() != l.vatCode.toUpper()) continue;
                slotTaxable[i] += l.taxableAmount;
                slotVat[i] += l.vatAmount;
            }
        }
        outTotal += l.outOfVatAmount;
        pages.block({text});
    }

    pages.print(MacronRule(97));
    pages.print(QString(80, QLatin1Char(' ')) + QStringLiteral("Totale:") + Right(FormatNumber(outTotal, kAmountMask), 10));
    pages.print(QString(80, QLatin1Char(' ')) + MacronRule(17));

    if (pages.counterAbove(kTotalsBreak)) {
        pages.newPage();
        pages.print(pages.heading(7));
    }
    pages.print(QStringLiteral("T O T A L I"));
    pages.print(QStringLiteral("Aliquota             Imponibile       Imposta        Totale"));
    double grandTaxable = 0, grandVat = 0;
    for (int i = 0; i < kSlotCount; ++i) {
        if (slotTaxable[i] == 0) continue;
        const VatCodeRecord& code = codeSlots.codes[i];
        const QString head = code.vatRate != 0 ? Left(PlainNumberText(code.vatRate), 4) + QString(13, QLatin1Char(' '))
                                               : Left(code.vatDescription, 17);
        pages.print(head + Right(FormatNumber(slotTaxable[i], kTotalsMask), 14) +
                    Right(AmountOrEmpty(slotVat[i], kTotalsMask), 14) +
                    Right(FormatNumber(slotTaxable[i] + slotVat[i], kTotalsMask), 14));
        grandTaxable += slotTaxable[i];
        grandVat += slotVat[i];
    }
    pages.print(MacronRule(65));
    pages.print(QString(17, QLatin1Char(' ')) + Right(AmountOrEmpty(grandTaxable, kTotalsMask), 14) +
                Right(AmountOrEmpty(grandVat, kTotalsMask), 14) +
                Right(FormatNumber(grandTaxable + grandVat, kTotalsMask), 14));
    pages.print(MacronRule(65));
    return pages.takePages();
}

RegisterPages RunReceiptsRegister(const RegisterFrame& frame) {
    const VatTable codeSlots = LoadVatTable(G.civa.handle, kSlotsPosition);
    std::vector<ReceiptsPrintLine> lines;
    {
        Table<ReceiptsRegisterLine> ic("ic");
        if (ic.open(kOpenPosition) == vmx::Ok) {
            lines = ReadReceiptsRegisterMonth(ic.handle(), G.civa.handle, frame.fiscalYear, frame.monthText());
            ic.close(kClosePosition);
        }
    }
    return ComposeReceiptsRegister(lines, frame, codeSlots);
}

}  // namespace vat
