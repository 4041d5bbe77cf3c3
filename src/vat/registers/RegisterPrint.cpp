/*
 * Composes register pages as text. RegisterPageComposer keeps the pages, the line counter and the
 * sheet number. Lines added by block move the counter and can break the page, while print and
 * monthEnd only append text. The texts, the state of the printed-up-to counters, the slot totals,
 * the notices, and the per-document block and number-gap rules are the helpers the registers
 * share.
 */
#include "vat/registers/RegisterPrint.h"

#include "shared/FixedColumns.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/archive/Records.h"
#include "shared/records/CounterRecord.h"

#include <algorithm>
#include <utility>

namespace vat {

namespace {

constexpr int kCountersArchive = 4;  // "progressivi"

}  // namespace

QString MacronRule(int width) { return QString(width, QChar(0x00AF)); }

QString RegisterFrame::monthText() const { return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')); }

// leftJustified does not cut, so a name longer than 84 or 88 characters pushes the sheet number to
// the right.
QString CompanyLine(const RegisterFrame& frame, double sheet) {
    if (!frame.companyHeading) return QString();
    const QString& name = frame.company.companyName;
    if (!frame.sheetNumbers) return name;
    // The first digit of the number stands in column 90 in both forms.
    if (frame.yearForm)
        return name.leftJustified(84, QLatin1Char(' ')) + frame.fiscalYear.left(4).leftJustified(4, QLatin1Char(' ')) +
               QLatin1Char('/') + FormatNumber(sheet, QStringLiteral("###"));
    return name.leftJustified(88, QLatin1Char(' ')) + SignedNumberText(sheet);
}

RegisterPageComposer::RegisterPageComposer(const RegisterFrame& frame, RegisterHeadingForm form)
    : frame_(frame), form_(std::move(form)), sheet_(frame.firstSheet) {}

QString RegisterPageComposer::titleLine() const {
    return form_.titleLead + frame_.monthName + QStringLiteral("  Anno: ") + frame_.fiscalYear;
}

QStringList RegisterPageComposer::heading(int count) const {
    const QString rule = MacronRule(form_.ruleWidth);
    const bool company = frame_.companyHeading;
    QStringList all{rule,
                    titleLine(),
                    CompanyLine(frame_, sheet_),
                    company ? frame_.company.address : QString(),
                    company ? frame_.company.city : QString(),
                    company ? QStringLiteral("P.IVA ") + frame_.company.vatNumber : QString(),
                    rule};
    all += form_.columns;
    return all.mid(0, count);
}

void RegisterPageComposer::beginFirstPage() {
    pages_.clear();
    pages_.append(QStringList());
    for (int i = 0; i < frame_.blankLines; ++i) pages_.last().append(QString());
    pages_.last() += heading(headingCount());
    // max keeps a negative blankLines from lowering the counter, matching the loop above that adds
    // no lines in that case.
    counter_ = std::max(0, frame_.blankLines) + headingCount();
}

void RegisterPageComposer::print(const QString& line) {
    // Printing before beginFirstPage opens a page instead of failing.
    if (pages_.isEmpty()) pages_.append(QStringList());
    pages_.last().append(line);
}

void RegisterPageComposer::print(const QStringList& lines) {
    for (const QString& l : lines) print(l);
}

// The check runs after the whole block, so a block never splits across pages. For example, with 60
// lines per page, a counter of 59 and a block of 2, both lines print and the counter reaches 61,
// which breaks the page.
void RegisterPageComposer::block(const QStringList& lines) {
    print(lines);
    counter_ += int(lines.size());
    breakIfFull();
}

void RegisterPageComposer::monthEnd(double outOfVatTotal) {
    // "Totale:" and its amount end under the last column of the rule.
    const QString indent(form_.ruleWidth - 17, QLatin1Char(' '));
    print(MacronRule(form_.ruleWidth));
    // With a rule width of 97 there are 80 blanks, then 7 characters of label and 10 of amount,
    // ending in column 97. The underline is 80 blanks plus 17 macrons.
    print(FixedColumnLine(form_.ruleWidth + 2)
              .blanks(form_.ruleWidth - 17)
              .leftValue(u"Totale:", 7)
              .value(FormatNumber(outOfVatTotal, kRegisterAmountMask), 10));
    print(indent + MacronRule(17));
}

void RegisterPageComposer::newPage() {
    pages_.append(QStringList());
    for (int i = 0; i < frame_.blankLines; ++i) pages_.last().append(QString());
    // The sheet advances before the caller prints the heading, so the heading carries the new
    // page's number.
    if (frame_.sheetNumbers) sheet_ += 1;
}

void RegisterPageComposer::breakIfFull() {
    // Lines per page of 0 or less never break a page, as the shared report printer has it.
    if (frame_.linesPerPage <= 0 || counter_ <= frame_.linesPerPage) return;
    // The closing rule goes on the full page before newPage, and the counter restarts at the same
    // value as on the first page.
    print(MacronRule(form_.ruleWidth));
    newPage();
    print(heading(headingCount()));
    counter_ = std::max(0, frame_.blankLines) + headingCount();
}

// ---- texts ----

QString AmountOrEmpty(double value, const QString& mask) { return value == 0 ? QString() : FormatNumber(value, mask); }

QString PlainNumberText(double value, bool emptyWhenZero) {
    if (value == 0 && emptyWhenZero) return QString();
    return SignedNumberText(value).trimmed();
}

QString Left(const QString& text, int width, bool cut) {
    if (cut && text.size() > width) return text.left(width);
    return text.leftJustified(width, QLatin1Char(' '));
}

QString Right(const QString& text, int width) { return text.rightJustified(width, QLatin1Char(' ')); }

// ---- the state ----

RegisterPrintState ReadPrintState(vmx::Handle counters, const QString& key, int position) {
    RegisterPrintState state;
    CounterRecord r;
    QString found, primary;
    // The key is found on index 0. On failure, lastNumber and month keep their defaults of 0 and
    // empty.
    state.status = ReportStatus(vmx::VmxGet(counters, 0, vmx::Find, key, found, primary, r), OpRead,
                                kCountersArchive, position);
    if (state.status == vmx::Ok) {
        state.lastNumber = r.counterValue;
        state.month = r.counterText;
    }
    return state;
}

qint16 StorePrintState(vmx::Handle counters, const QString& key, qint32 lastNumber, const QString& month,
                       int position) {
    CounterRecord r;
    r.counterValue = lastNumber;
    r.counterText = month;
    const qint16 st = ReportStatus(vmx::VmxPut(counters, key, r, vmx::Store), OpWrite, kCountersArchive, position);
    // The flush runs even when the put failed. The returned status is the put's status as
    // ReportStatus gives it back.
    vmx::VmxFlush(counters);
    return st;
}

void SlotTotals::add(const VatTable& table, const QString& vatCode, double taxableAmount, double vatAmount) {
    SlotMatcher(table.codes).match(vatCode, [&](int i) {
        taxable[i] += taxableAmount;
        vat[i] += vatAmount;
    });
}

void ShowRegisterNotices(const QList<RegisterNotice>& notices) {
    for (const RegisterNotice& n : notices) {
        if (n.isCodeError())
            ReportStatus(n.status, OpRead, kVatCodesArchive, n.position);
        else
            ShowMessage(n.text, MsgInformation, QStringLiteral("Tavro"));
    }
}

// For example, after document 15 comes 16, which gives a separator, then its first and amount
// lines. A second line for 16 gives the continuation alone. The first line of a print, where
// previous is empty, gets no separator.
QStringList DocumentBlock(const QString& previous, const QString& current, bool outOfVat, const QString& first,
                          const QString& amounts, const QString& continuation, const QString& separator,
                          double& progressive) {
    QStringList block;
    if (!previous.isEmpty() && previous != current) block << separator;
    if (outOfVat) {
        block << first << amounts << separator;
    } else if (current != previous) {
        block << first << amounts;
    } else {
        block << continuation;
        progressive -= 1;
    }
    return block;
}

// Nothing is noted when the current number is 0 or not a number, when the previous one is 0 or
// below, or when the document repeats. For example, 15 then 18 is noted, 15 then 16 is not, and 16
// then 15 is noted too.
void NoteNumberGap(RegisterReport& report, const QString& label, const QString& previous, const QString& current) {
    const double n = Val(current), prev = Val(previous);
    if (n != 0 && prev > 0 && previous != current && prev + 1 != n)
        report.notices.append(
            RegisterNotice::gap(label + SignedNumberText(prev) + QLatin1Char('-') + SignedNumberText(n)));
}

}  // namespace vat
