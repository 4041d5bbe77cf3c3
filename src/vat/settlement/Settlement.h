#pragma once
// The VAT settlement of a month, a quarter or the whole year, composed as the
// lines of its fixed-column report.  The blocks (the VAT codes, the sums of a
// register by code, the purchase, sales, receipts and ventilation blocks, the
// result lines) are the same for the periodic and the annual settlement; the
// two runs put them together.  Nothing here shows a window: the caller hands
// the lines to the preview, shows the warnings and, for a definitive run,
// stores the balance the run says to store.

#include "vat/registers/VatSlots.h"
#include "vat/settlement/RegisterWalk.h"
#include "vat/settlement/VatBalances.h"

#include "shared/archive/Vmx.h"
#include "shared/records/CompanyRecord.h"

#include <QString>
#include <QStringList>
#include <array>

namespace settlement {

// ---- the VAT codes and the sums by code ----

using CodeRows = std::array<VatCodeRecord, vat::kSlotCount>;

// The 25 rows of the code table in slot order.  A read that fails is
// reported at `positionOf(slot)` and leaves its row empty, so that no line is
// ever counted under the code of an earlier read.
CodeRows LoadCodeRows(vmx::Handle civa, int (*positionOf)(int slot));
// The positions of the periodic run (971 … 993, 978 and 979 twice) and of the
// annual run (1001 … 1025).
int PeriodCodePosition(int slot);
int AnnualCodePosition(int slot);

struct CodeTotals {
    std::array<double, vat::kSlotCount> taxable{};
    std::array<double, vat::kSlotCount> vat{};
    // The codes of lines that no row holds: their amounts are in no sum.
    vat::MissingCodes missing;
    // Adds a line's amounts to every row whose code equals `code`, both in
    // upper case and untrimmed; a code no row holds is noted as missing.
    void add(const CodeRows& rows, const QString& code, double taxableAmount, double vatAmount);
};

// The sums by code of the period's lines of the purchase ("ia"), sales ("iv")
// or receipts ("ic") register, walked in key order; lines with an empty code
// are left out, and any status but 0 ends the walk.  The codes of the lines
// no row holds are the totals' missing codes, which the runs list in one
// warning.
CodeTotals SumPurchases(const CodeRows& rows, const LineFilter& filter);
CodeTotals SumSales(const CodeRows& rows, const LineFilter& filter);
CodeTotals SumReceipts(const CodeRows& rows, const LineFilter& filter);

// ---- the blocks of the report ----

struct BlockStyle {
    bool descriptions = false;  // "Stampa anche descrizione codici"
    bool annual = false;        // the annual report's extra blank lines and its zero total
    int ruleWidth() const { return descriptions ? 65 : 50; }
};

QString HeadingRule();
QString SectionRule(const BlockStyle& style);

// A block's lines and the VAT total it hands to the result.
struct Block {
    QStringList lines;
    double vatTotal = 0;
};

Block PurchaseBlock(const CodeRows& rows, const CodeTotals& totals, const BlockStyle& style);
Block SalesBlock(const CodeRows& rows, const CodeTotals& totals, const BlockStyle& style);
Block ReceiptsBlock(const CodeRows& rows, const CodeTotals& totals, const BlockStyle& style);

// The ventilation's weights: the purchase lines that weigh in the period (see
// LineFilter::weighs), of codes the table finds with a rate above 0 and
// nothing non-deductible, and none of the excluded codes (compared as typed).
// Each line that reaches the look-up of its code reports a failure at
// `lookupPosition`.
CodeTotals VentilationWeights(const CodeRows& rows, vmx::Handle civa, const LineFilter& filter,
                              const QStringList& exclusions, int lookupPosition);

// The receipts amount shared out over the rates in proportion to the weights.
// Without a row of taxable amount above 0 there are no entries and no
// warning.  With such rows whose weights sum to 0 there is nothing to share
// by: no entries, and `warning` says so (a definitive run then stores no
// balance).
struct Ventilation {
    QList<double> rates;
    QList<double> vat;
    double total = 0;
    QString warning;
};
Ventilation Ventilate(const CodeRows& rows, const CodeTotals& weights, double receiptsAmount);
Block VentilationBlock(const Ventilation& v, const BlockStyle& style);

// A result line: a 19-character label and the amount ending in column 34,
// a zero written in full.
QString ResultLine(const QString& label, double amount);
// Whole euro: the greatest whole number not above the amount plus a half.
double WholeEuro(double amount);

// ---- the runs ----

// What the heading shows besides the period.
struct ReportFrame {
    QString fiscalYear;
    QString monthName;       // of the settled month (monthly runs)
    bool companyHeading = true;
    CompanyRecord company;
};

struct PeriodOptions {
    Period period;
    bool definitive = false;       // "Definitiva"
    bool ventilation = false;      // "Ventilazione Iva"
    double receiptsAmount = 0;     // "Importo corrispettivi:"
    QStringList exclusions;        // the five codes kept out of the ventilation, as typed
    bool interest = false;         // "Interessi versamento trimestrale:"
    double interestRate = 0;       // percent
    bool wholeEuro = false;        // "Totali arrotondati ad un Euro"
    bool descriptions = false;     // "Stampa anche descrizione codici"
    QString note1, note2;          // "Note:"
    double minimumDebt = 0;        // the parameters' minimum VAT debt
};

// The refusal of a ventilation without an amount; empty when the run may go.
QString StartRefusal(bool ventilation, double receiptsAmount);

struct PeriodSettlement {
    QStringList lines;
    double previousBalance = 0, purchaseVat = 0, salesVat = 0, receiptsVat = 0;
    double balance = 0;            // positive or zero a credit, negative a debt
    bool interestCharged = false;
    double interest = 0, debtTotal = 0;
    // A definitive run whose balances were read: the balances as read, the
    // period's own slot holding what it carries (0 when nothing); the store
    // writes that one slot.
    bool store = false;
    int storeSlot = 0;
    BalanceSlots balances{};
    QStringList warnings;
};

// Composes the settlement of a period: the code table (civa open), the
// balances read at 994, the heading, the blocks and the result.  Writes
// nothing.
PeriodSettlement ComposePeriodSettlement(const PeriodOptions& options, const ReportFrame& frame, vmx::Handle civa);
// The store of a definitive run (record "1" of "si" replaced at 1000).
// Answers the status; 0 without a store.
qint16 StoreSettlement(const PeriodSettlement& s);

struct AnnualOptions {
    bool ventilation = false;      // "Ventilazione iva "
    double receiptsAmount = 0;
    QStringList exclusions;
    bool wholeEuro = false;
    bool descriptions = false;
};

struct AnnualSettlement {
    QStringList lines;
    double previousYearCredit = 0, purchaseVat = 0, salesVat = 0, receiptsVat = 0, balance = 0;
    QStringList warnings;
};

// The year's summary from every line of the three registers and slot 13.
AnnualSettlement ComposeAnnualSettlement(const AnnualOptions& options, const ReportFrame& frame, vmx::Handle civa);

// Shows each warning with the exclamation picture, waiting for its OK.
void ShowSettlementWarnings(const QStringList& warnings);

}  // namespace settlement
