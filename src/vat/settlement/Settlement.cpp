#include "vat/settlement/Settlement.h"

#include "vat/registers/RegisterPrint.h"

#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/Table.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/ReceiptsRegisterLine.h"
#include "shared/records/SalesRegisterLine.h"

#include <cmath>
#include <optional>

namespace settlement {

namespace {

using vat::kSlotCount;

constexpr int kBalancesReadPeriod = 994;
constexpr int kBalancesWrite = 1000;
constexpr int kBalancesReadAnnual = 1027;
constexpr int kVentilationLookupMonthly = 995;  // quarters: 996 … 999
constexpr int kVentilationLookupAnnual = 1026;

const QString kRateHeading = QStringLiteral("Aliquota             Imponibile       Imposta");
const QString kExemptHeading = QStringLiteral("Articolo           Imponibile  ");

// An amount of the blocks: nothing when exactly 0.
QString blockAmount(double v) { return v == 0 ? QString() : FormatAmount(v); }
QString right14(const QString& t) { return vat::Right(t, 14); }
// A rate as its shortest text, padded to its four columns; a longer text runs on.
QString rateColumn(double rate) { return vat::Left(vat::PlainNumberText(rate, false), 4, false); }

// Adds a line's amounts to every row of its code; a line of a code no row
// holds is noted among the missing codes.
void addTo(CodeTotals& t, const vat::SlotMatcher& matcher, const QString& code, double taxable, double vatAmount) {
    const bool found = matcher.match(code, [&](int i) {
        t.taxable[i] += taxable;
        t.vat[i] += vatAmount;
    });
    if (!found) t.missing.note(code);
}

template <class Line>
CodeTotals sumRegister(const char* archive, RegisterPositions positions, const CodeRows& rows, const LineFilter& filter) {
    CodeTotals t;
    const vat::SlotMatcher matcher(rows);
    // An archive that does not open has been reported; its block stays empty.
    WalkRegister<Line>(archive, positions, [&](const Line& l) {
        if (l.vatCode.isEmpty() || !filter.accepts(l.month)) return;
        addTo(t, matcher, l.vatCode, l.taxableAmount, l.vatAmount);
    });
    return t;
}

// A rate line of the purchase and sales blocks.
QString rateLine(const VatCodeRecord& row, double taxable, double vatAmount, const BlockStyle& style) {
    QString s = rateColumn(row.vatRate) + QString(13, QLatin1Char(' ')) + right14(blockAmount(taxable)) +
                right14(blockAmount(vatAmount));
    if (style.descriptions) s += QStringLiteral("  ") + row.vatDescription;
    return s;
}

QString totalLine(double taxable, double vatAmount) {
    return QString(17, QLatin1Char(' ')) + right14(blockAmount(taxable)) + right14(blockAmount(vatAmount));
}

// One sub-block of rate lines: the rows `take` chooses, their lines added to
// the block totals.
void rateRows(QStringList& out, const CodeRows& rows, const CodeTotals& t, const BlockStyle& style,
              bool (*take)(const VatCodeRecord&), double& taxableTotal, double& vatTotal) {
    taxableTotal = 0;
    vatTotal = 0;
    for (int r = 0; r < kSlotCount; ++r) {
        if (t.taxable[r] == 0 && t.vat[r] == 0) continue;
        if (rows[r].vatRate == 0 || !take(rows[r])) continue;
        out << rateLine(rows[r], t.taxable[r], t.vat[r], style);
        taxableTotal += t.taxable[r];
        vatTotal += t.vat[r];
    }
}

// The exempt sub-block: the rate-0 rows with a taxable amount, and its total.
void exemptRows(QStringList& out, const CodeRows& rows, const CodeTotals& t, const QString& rule) {
    out << QStringLiteral("ESENTE - NON SOGGETTO") << kExemptHeading;
    double total = 0;
    for (int r = 0; r < kSlotCount; ++r) {
        if (t.taxable[r] == 0 || rows[r].vatRate != 0) continue;
        out << vat::Left(rows[r].vatDescription, 15) + right14(blockAmount(t.taxable[r]));
        total += t.taxable[r];
    }
    out << rule << QString(15, QLatin1Char(' ')) + right14(blockAmount(total)) << rule;
}

bool deductible(const VatCodeRecord& r) { return r.nonDeductiblePercent == 0; }
bool nonDeductible(const VatCodeRecord& r) { return r.nonDeductiblePercent > 0; }

void headingTitleAndCompany(QStringList& out, const QString& title, const ReportFrame& frame) {
    out << HeadingRule() << title;
    if (frame.companyHeading)
        out << frame.company.companyName << frame.company.address << frame.company.city
            << QStringLiteral("P.IVA ") + frame.company.vatNumber;
    else
        out << QString() << QString() << QString() << QString();
    out << HeadingRule() << QStringLiteral(" ");

}

QString periodTitle(const Period& p, const ReportFrame& frame) {
    QString t = QString(28, QLatin1Char(' ')) + QStringLiteral("LIQUIDAZIONE IVA  ");
    if (p.quarterly)
        t += QString::number(p.number) + QStringLiteral("° Trimestre");
    else
        t += QStringLiteral("Mese: ") + frame.monthName;
    return t + QStringLiteral("  Anno: ") + frame.fiscalYear;
}

QString carriedLabel(double v) {
    return !IsDebt(v) ? QStringLiteral("Credito precedente:") : QStringLiteral("Debito precedente :");
}
QString resultLabel(double v) {
    return !IsDebt(v) ? QStringLiteral("Iva a credito:     ") : QStringLiteral("Iva a debito:      ");
}

const QString kNothingToShareBy = QStringLiteral(
    "L'ammontare degli acquisti su cui ripartire i corrispettivi è zero: l'iva dei corrispettivi non è stata "
    "calcolata.");
const QString kBalanceNotStored = QStringLiteral("Il saldo del periodo non è stato registrato.");

const QString kNoBalanceStored =
    QStringLiteral("Non è stato possibile leggere i saldi iva: il saldo del periodo non è stato registrato.");

}  // namespace

// ---- codes and sums ----

int PeriodCodePosition(int slot) {
    if (slot <= 7) return 971 + slot;
    if (slot == 8) return 978;
    if (slot == 9) return 979;
    return 969 + slot;
}

int AnnualCodePosition(int slot) { return 1001 + slot; }

CodeRows LoadCodeRows(vmx::Handle civa, int (*positionOf)(int slot)) {
    const vat::VatTable table = vat::LoadVatTable(civa);
    for (int i = 0; i < kSlotCount; ++i) ReportStatus(table.readStatus[i], OpRead, kVatCodesArchive, positionOf(i));
    return table.codes;
}

void CodeTotals::add(const CodeRows& rows, const QString& code, double taxableAmount, double vatAmount) {
    addTo(*this, vat::SlotMatcher(rows), code, taxableAmount, vatAmount);
}

CodeTotals SumPurchases(const CodeRows& rows, const LineFilter& filter) {
    return sumRegister<PurchaseRegisterLine>("ia", kPurchaseRegister, rows, filter);
}
CodeTotals SumSales(const CodeRows& rows, const LineFilter& filter) {
    return sumRegister<SalesRegisterLine>("iv", kSalesRegister, rows, filter);
}
CodeTotals SumReceipts(const CodeRows& rows, const LineFilter& filter) {
    return sumRegister<ReceiptsRegisterLine>("ic", kReceiptsRegister, rows, filter);
}

// ---- blocks ----

QString HeadingRule() { return vat::MacronRule(95); }
QString SectionRule(const BlockStyle& style) { return vat::MacronRule(style.ruleWidth()); }

Block PurchaseBlock(const CodeRows& rows, const CodeTotals& t, const BlockStyle& style) {
    const QString rule = SectionRule(style);
    Block b;
    double taxable = 0, vatTotal = 0;
    b.lines << QStringLiteral("                   IVA ACQUISTI") << rule << QStringLiteral("IVA NORMALE") << kRateHeading;
    rateRows(b.lines, rows, t, style, deductible, taxable, vatTotal);
    b.vatTotal = vatTotal;
    b.lines << rule << totalLine(taxable, vatTotal) << rule;
    if (style.annual) b.lines << QStringLiteral("  ");
    b.lines << QStringLiteral("IVA INDETRAIBILE") << kRateHeading;
    rateRows(b.lines, rows, t, style, nonDeductible, taxable, vatTotal);
    b.lines << rule << totalLine(taxable, vatTotal) << rule;
    if (style.annual) b.lines << QStringLiteral("  ");
    exemptRows(b.lines, rows, t, rule);
    b.lines << QStringLiteral(" ") << QStringLiteral(" ");
    return b;
}

Block SalesBlock(const CodeRows& rows, const CodeTotals& t, const BlockStyle& style) {
    const QString rule = SectionRule(style);
    Block b;
    double taxable = 0, vatTotal = 0;
    b.lines << QStringLiteral("                   IVA VENDITE ") << rule << QStringLiteral("IVA NORMALE") << kRateHeading;
    rateRows(b.lines, rows, t, style, deductible, taxable, vatTotal);
    b.vatTotal = vatTotal;
    b.lines << rule << totalLine(taxable, vatTotal) << rule;
    if (style.annual) b.lines << QStringLiteral("  ");
    exemptRows(b.lines, rows, t, rule);
    b.lines << QStringLiteral(" ") << QStringLiteral(" ");
    return b;
}

Block ReceiptsBlock(const CodeRows& rows, const CodeTotals& t, const BlockStyle& style) {
    const QString rule = SectionRule(style);
    Block b;
    double taxable = 0, vatTotal = 0;
    b.lines << QStringLiteral("                  CORRISPETTIVI") << rule << kRateHeading;
    for (int j = 0; j < kSlotCount; ++j) {
        if (t.taxable[j] == 0 && t.vat[j] == 0) continue;
        // A rate-0 code is named by its description.
        const QString lead = rows[j].vatRate != 0 ? rateColumn(rows[j].vatRate) + QString(13, QLatin1Char(' '))
                                                  : vat::Left(rows[j].vatDescription, 17);
        b.lines << lead + right14(blockAmount(t.taxable[j])) + right14(blockAmount(t.vat[j]));
        taxable += t.taxable[j];
        vatTotal += t.vat[j];
    }
    b.vatTotal = vatTotal;
    b.lines << rule << totalLine(taxable, vatTotal) << rule << QStringLiteral("  ");
    return b;
}

CodeTotals VentilationWeights(const CodeRows& rows, vmx::Handle civa, const LineFilter& filter,
                              const QStringList& exclusions, int lookupPosition) {
    CodeTotals t;
    const vat::SlotMatcher matcher(rows);
    WalkRegister<PurchaseRegisterLine>("ia", kPurchaseRegister, [&](const PurchaseRegisterLine& l) {
        if (l.vatCode.isEmpty() || !filter.weighs(l.month)) return;
        // Every line that gets here looks its code up, and a code the table
        // lacks is reported for each such line.
        const std::optional<VatCodeRecord> code = LookUpLineCode(civa, l.vatCode, lookupPosition);
        if (!code || code->nonDeductiblePercent != 0 || !(code->vatRate > 0)) return;
        if (exclusions.contains(l.vatCode)) return;
        addTo(t, matcher, l.vatCode, l.taxableAmount, l.vatAmount);
    });
    return t;
}

Ventilation Ventilate(const CodeRows& rows, const CodeTotals& w, double receiptsAmount) {
    Ventilation v;
    double weight = 0;
    bool somethingToShare = false;
    for (int r = 0; r < kSlotCount; ++r) {
        weight = weight + w.taxable[r] + w.vat[r];
        if (w.taxable[r] > 0) somethingToShare = true;
    }
    // Without a row to share to, the block is simply empty; with rows whose
    // amounts cancel out there is nothing to share by, which the operator
    // must know.
    if (!somethingToShare) return v;
    if (weight == 0 || !std::isfinite(weight)) {
        v.warning = kNothingToShareBy;
        return v;
    }
    for (int r = 0; r < kSlotCount; ++r) {
        if (!(w.taxable[r] > 0)) continue;
        const double share = (w.vat[r] + w.taxable[r]) * receiptsAmount / weight;
        const double divisor = (rows[r].vatRate + 100) / 100;
        const double net = share / divisor;
        v.rates << rows[r].vatRate;
        v.vat << net * rows[r].vatRate / 100 + 0.005;
    }
    for (double x : v.vat) v.total += x;
    // A weight so small that a share overflows leaves nothing to print or carry.
    if (!std::isfinite(v.total)) return Ventilation{{}, {}, 0, kNothingToShareBy};
    return v;
}

Block VentilationBlock(const Ventilation& v, const BlockStyle& style) {
    const QString rule = SectionRule(style);
    Block b;
    b.lines << QStringLiteral("           VENTILAZIONE IVA CORRISPETTIVI") << rule
            << QStringLiteral("Aliquota                Imposta");
    for (qsizetype i = 0; i < v.vat.size(); ++i)
        if (v.vat[i] > 0) b.lines << rateColumn(v.rates[i]) + QString(13, QLatin1Char(' ')) + right14(FormatAmount(v.vat[i]));
    // The annual report shows a zero total; the periodic one leaves it blank.
    const QString total = style.annual ? FormatAmount(v.total) : blockAmount(v.total);
    b.lines << rule << QString(17, QLatin1Char(' ')) + right14(total) << QStringLiteral(" ") << QStringLiteral(" ");
    b.vatTotal = v.total;
    return b;
}

QString ResultLine(const QString& label, double amount) { return label + vat::Right(FormatAmount(amount), 15); }

// On the binary value, not on its decimal text: 1234.4999999999998 is below
// the half and stays 1234.
double WholeEuro(double amount) { return std::floor(amount + 0.5); }

QString StartRefusal(bool ventilation, double receiptsAmount) {
    if (ventilation && !(receiptsAmount > 0)) return QStringLiteral("Non è stato inserito l'importo");
    return {};
}

namespace {

// The blocks of the three registers in the report's order and their VAT
// (to the whole euro when asked): purchases, sales, then the receipts as
// they are or ventilated over the purchases' rates.  `ventilationWarning`
// is the ventilation's warning, empty when it went through.
struct RegisterBlocks {
    QStringList lines;
    double purchaseVat = 0;
    double salesVat = 0;
    double receiptsVat = 0;
    QString ventilationWarning;
    vat::MissingCodes missing;  // of the period's lines the blocks leave out
};
RegisterBlocks composeRegisterBlocks(const CodeRows& rows, vmx::Handle civa, const LineFilter& filter,
                                     const BlockStyle& style, bool ventilation, const QStringList& exclusions,
                                     int ventilationPosition, double receiptsAmount, bool wholeEuro) {
    RegisterBlocks out;
    const CodeTotals purchaseTotals = SumPurchases(rows, filter);
    const CodeTotals salesTotals = SumSales(rows, filter);
    out.missing.note(purchaseTotals.missing);
    out.missing.note(salesTotals.missing);
    const Block purchases = PurchaseBlock(rows, purchaseTotals, style);
    const Block sales = SalesBlock(rows, salesTotals, style);
    out.lines << purchases.lines << sales.lines;
    out.purchaseVat = purchases.vatTotal;
    out.salesVat = sales.vatTotal;
    Block receipts;
    if (ventilation) {
        const Ventilation v =
            Ventilate(rows, VentilationWeights(rows, civa, filter, exclusions, ventilationPosition), receiptsAmount);
        out.ventilationWarning = v.warning;
        receipts = VentilationBlock(v, style);
    } else {
        const CodeTotals receiptsTotals = SumReceipts(rows, filter);
        out.missing.note(receiptsTotals.missing);
        receipts = ReceiptsBlock(rows, receiptsTotals, style);
    }
    out.lines << receipts.lines;
    out.receiptsVat = receipts.vatTotal;
    if (wholeEuro) {
        out.purchaseVat = WholeEuro(out.purchaseVat);
        out.salesVat = WholeEuro(out.salesVat);
        out.receiptsVat = WholeEuro(out.receiptsVat);
    }
    return out;
}

}  // namespace

// ---- the periodic run ----

PeriodSettlement ComposePeriodSettlement(const PeriodOptions& o, const ReportFrame& frame, vmx::Handle civa) {
    PeriodSettlement s;
    const CodeRows rows = LoadCodeRows(civa, PeriodCodePosition);
    BalanceSlots held{};
    const bool balancesRead = ReadBalances(held, kBalancesReadPeriod) == vmx::Ok;

    const BlockStyle style{o.descriptions, false};
    const LineFilter filter = LineFilter::of(o.period);
    const QString rule = SectionRule(style);
    headingTitleAndCompany(s.lines, periodTitle(o.period, frame), frame);
    s.previousBalance = held[std::size_t(CarriedInSlot(o.period))];

    const int ventilationPosition =
        o.period.quarterly ? kVentilationLookupMonthly + o.period.number : kVentilationLookupMonthly;
    const RegisterBlocks blocks = composeRegisterBlocks(rows, civa, filter, style, o.ventilation, o.exclusions,
                                                        ventilationPosition, o.receiptsAmount, o.wholeEuro);
    s.lines << blocks.lines;
    s.purchaseVat = blocks.purchaseVat;
    s.salesVat = blocks.salesVat;
    s.receiptsVat = blocks.receiptsVat;
    if (!blocks.missing.isEmpty()) s.warnings << vat::MissingCodesNotice(blocks.missing.codes);
    // The period's receipts VAT is unknown when the ventilation failed: its
    // balance is not stored.
    const bool ventilationFailed = !blocks.ventilationWarning.isEmpty();
    if (ventilationFailed)
        s.warnings << (o.definitive ? blocks.ventilationWarning + QLatin1Char(' ') + kBalanceNotStored
                                    : blocks.ventilationWarning);
    s.lines << ResultLine(carriedLabel(s.previousBalance), std::fabs(s.previousBalance))
            << ResultLine(QStringLiteral("Iva acquisti:      "), s.purchaseVat)
            << ResultLine(QStringLiteral("Iva vendite:       "), s.salesVat)
            << ResultLine(QStringLiteral("Iva corrispettivi: "), s.receiptsVat) << rule;
    s.balance = ((s.previousBalance + s.purchaseVat) - s.salesVat) - s.receiptsVat;
    s.lines << ResultLine(resultLabel(s.balance), std::fabs(s.balance));

    // The debt and the minimum are compared in cents, as they are printed.
    const double debtCents = RoundCents(std::fabs(s.balance));
    const double minimumCents = RoundCents(o.minimumDebt);
    if (o.interest && o.interestRate > 0 && s.balance < 0 && debtCents > minimumCents) {
        s.interestCharged = true;
        s.interest = o.interestRate * std::fabs(s.balance) / 100;
        s.debtTotal = s.interest + std::fabs(s.balance);
        s.lines << ResultLine(QStringLiteral("Interessi:         "), s.interest) << rule
                << ResultLine(QStringLiteral("Totale a debito:   "), s.debtTotal);
    }
    s.lines << rule << QStringLiteral(" ") << o.note1 << o.note2;

    if (o.definitive && !ventilationFailed) {
        if (!balancesRead) {
            // Writing now would put zeros over every other period's balance.
            s.warnings << kNoBalanceStored;
        } else {
            // A credit, or a debt below the minimum, is carried; otherwise the
            // period carries nothing, and its slot says so, so that an earlier
            // run's credit is not carried a second time.
            const bool carried = s.balance > 0 || debtCents < minimumCents;
            s.store = true;
            s.storeSlot = OwnSlot(o.period);
            s.balances = held;
            s.balances[std::size_t(s.storeSlot)] = carried ? s.balance : 0;
        }
    }
    return s;
}

qint16 StoreSettlement(const PeriodSettlement& s) {
    if (!s.store) return vmx::Ok;
    // Only the period's own slot is written, over the record as it stands
    // now: another workstation may have stored a slot since the run read it.
    return ReplaceBalanceSlot(s.storeSlot, s.balances[std::size_t(s.storeSlot)], kBalancesReadPeriod, kBalancesWrite);
}

// ---- the annual run ----

AnnualSettlement ComposeAnnualSettlement(const AnnualOptions& o, const ReportFrame& frame, vmx::Handle civa) {
    AnnualSettlement s;
    const CodeRows rows = LoadCodeRows(civa, AnnualCodePosition);
    const BlockStyle style{o.descriptions, true};
    const LineFilter year;
    const QString rule = SectionRule(style);
    headingTitleAndCompany(s.lines, QString(35, QLatin1Char(' ')) + QStringLiteral("LIQUIDAZIONE IVA Anno: ") + frame.fiscalYear,
                           frame);

    const RegisterBlocks blocks = composeRegisterBlocks(rows, civa, year, style, o.ventilation, o.exclusions,
                                                        kVentilationLookupAnnual, o.receiptsAmount, o.wholeEuro);
    s.lines << blocks.lines;
    s.purchaseVat = blocks.purchaseVat;
    s.salesVat = blocks.salesVat;
    s.receiptsVat = blocks.receiptsVat;
    if (!blocks.missing.isEmpty()) s.warnings << vat::MissingCodesNotice(blocks.missing.codes);
    if (!blocks.ventilationWarning.isEmpty()) s.warnings << blocks.ventilationWarning;
    // Only the previous year's balance counts; a read that fails counts as none.
    BalanceSlots held{};
    ReadBalances(held, kBalancesReadAnnual);
    s.previousYearCredit = held[kPreviousYearSlot];
    s.balance = ((s.previousYearCredit + s.purchaseVat) - s.salesVat) - s.receiptsVat;
    s.lines << ResultLine(carriedLabel(s.previousYearCredit), std::fabs(s.previousYearCredit))
            << ResultLine(QStringLiteral("Iva acquisti:      "), s.purchaseVat)
            << ResultLine(QStringLiteral("Iva vendite:       "), s.salesVat)
            << ResultLine(QStringLiteral("Iva corrispettivi: "), s.receiptsVat) << rule
            << ResultLine(resultLabel(s.balance), std::fabs(s.balance)) << rule << QStringLiteral(" ");
    return s;
}

void ShowSettlementWarnings(const QStringList& warnings) {
    for (const QString& w : warnings) ShowMessage(w, MsgExclamation, QStringLiteral("Attenzione"));
}

}  // namespace settlement
