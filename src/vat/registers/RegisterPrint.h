#pragma once
// What the three VAT register prints share: the month and options chosen,
// the page heading with the company lines and the sheet number, the line
// counter with its page-break rule, and the printed-up-to state of the sales
// and purchase registers (the counters "regiv1" and "regia1"); the walk of a
// month's lines, the totals by code slot, the end of the month's lines, and
// the messages met on the way.  Composition is text only: the registers turn
// their lines into pages here, and the windows hand the pages to the preview.

#include "vat/registers/VatSlots.h"

#include "shared/archive/Records.h"
#include "shared/archive/Vmx.h"
#include "shared/records/CompanyRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>

namespace vat {

// A composed register: its pages, each the lines printed on it.
using RegisterPages = QList<QStringList>;

// The rules of the registers: characters of code 175 (macron), and hyphens.
QString MacronRule(int width);

// What a print of one month is given by its window and the run.
struct RegisterFrame {
    int month = 1;             // 1 … 12, the option chosen
    QString monthName;         // of the month, as the run names it
    QString fiscalYear;        // four digits
    int blankLines = 0;        // "Salto righe iniziali:": empty lines on top of every page
    bool companyHeading = true;  // "Intestazione azienda "
    bool sheetNumbers = false;   // "Numerazione fogli dal n.:"
    bool yearForm = false;       // "Stampa: <year>/numero"
    double firstSheet = 0;       // the number of the first sheet
    int linesPerPage = 0;        // of the parameters; 0 or less: no page break by count
    CompanyRecord company;       // name, address, city and VAT number printed
    // "01" … "12".
    QString monthText() const;
};

// The company line of the heading: the name, and with sheet numbers the
// sheet's number with its first digit in column 90 (after the year and a
// slash in the year form).
QString CompanyLine(const RegisterFrame& frame, double sheet);

// What differs in the heading of each register.
struct RegisterHeadingForm {
    int ruleWidth = 97;       // lines 1 and 7, and the rule that closes a page
    QString titleLead;        // line 2 up to the month's name (blanks, title, "Mese: ")
    QStringList columns;      // the column headings after line 7
};

// The pages of one print and its line counter.  The first page begins with
// the empty top lines and the whole heading; after each block of register
// lines the counter is compared with the lines per page, and a page that
// has passed it is closed by the rule and followed by a new one with its
// heading (and the next sheet number).
class RegisterPageComposer {
public:
    RegisterPageComposer(const RegisterFrame& frame, RegisterHeadingForm form);

    // The month's line 2 of the heading.
    QString titleLine() const;
    // Heading lines 1 … `count` with the current sheet number.
    QStringList heading(int count) const;
    int headingCount() const { return 7 + int(form_.columns.size()); }

    // Empty top lines and the whole heading on the first page; the counter
    // starts at their number.
    void beginFirstPage();
    // A block of register lines, counted, then the page-break rule.
    void block(const QStringList& lines);
    // Lines printed without moving the counter (the ends and the totals).
    void print(const QString& line);
    void print(const QStringList& lines);
    // The end of the month's lines, which moves no counter: the rule, the
    // out-of-VAT total as "Totale:" under the last column (also when 0), and
    // its underline.
    void monthEnd(double outOfVatTotal);
    // A new page with its empty top lines and, with sheet numbers, the next
    // sheet's number; the heading is the caller's.
    void newPage();
    // True when the counter has passed `limit`.
    bool counterAbove(int limit) const { return counter_ > limit; }
    void setCounter(int counter) { counter_ = counter; }
    int counter() const { return counter_; }
    double sheet() const { return sheet_; }
    const RegisterFrame& frame() const { return frame_; }

    RegisterPages takePages() { return std::move(pages_); }

private:
    void breakIfFull();

    RegisterFrame frame_;
    RegisterHeadingForm form_;
    RegisterPages pages_;
    int counter_ = 0;
    double sheet_ = 0;
};

// ---- the texts of amounts and rates ----

// The masks of the registers' amounts: a column of 10, the narrower
// out-of-VAT column of 9, and the totals.
inline const QString kRegisterAmountMask = QStringLiteral("######0.00");
inline const QString kRegisterShortMask = QStringLiteral("#####0.00");
inline const QString kRegisterTotalsMask = QStringLiteral("###,###,##0.00");

// `value` by `mask`, nothing when it is 0.
QString AmountOrEmpty(double value, const QString& mask);
// A rate (or any number) as its shortest text with a point, without blanks
// ("22", "10.5"); `emptyWhenZero` gives nothing for 0.
QString PlainNumberText(double value, bool emptyWhenZero = true);
// `text` padded with blanks to `width` on the right (left-aligned) or the
// left (right-aligned); with `cut`, a longer text is cut to the width.
QString Left(const QString& text, int width, bool cut = true);
QString Right(const QString& text, int width);

// ---- the printed-up-to state of the sales and purchase registers ----

inline constexpr char kSalesStateKey[] = "regiv1";
inline constexpr char kPurchaseStateKey[] = "regia1";

struct RegisterPrintState {
    qint32 lastNumber = 0;  // the progressive number of the last registration printed
    QString month;          // "01" … "12", empty until the first definitive print
    qint16 status = 0;      // of the read
};

// Reads the state `key` from the open counters archive; a failure is
// reported as a read of archive 4 at `position` and leaves the state empty.
RegisterPrintState ReadPrintState(vmx::Handle counters, const QString& key, int position);
// Stores the state of a definitive print that went out: `lastNumber` and the
// month, then flushes the counters.  A failed write is reported as a write of
// archive 4 at `position`.  Answers the status of the write.
qint16 StorePrintState(vmx::Handle counters, const QString& key, qint32 lastNumber, const QString& month,
                       int position);

// ---- what the registers share between reading and composing ----

// Walks every line of the year along `index` from its start, handing the
// lines of `monthText` to `take` and passing over the others.  The register
// keys begin with the date, but the year is read whole: a line always shows
// in the month its `month` field names.  The first read that does not
// succeed ends the walk, unreported.
template <class Line, class Take>
void WalkMonthLines(vmx::Handle archive, int index, const QString& monthText, Take&& take) {
    if (vmx::VmxBOF(archive, index) != vmx::Ok) return;
    Line line;
    QString found, primary;
    while (vmx::VmxGet(archive, index, vmx::Next, QString(), found, primary, line) == vmx::Ok) {
        if (line.month == monthText) take(std::move(line));
        line = Line{};
    }
}

// The taxable and VAT totals of a print by code slot.
struct SlotTotals {
    std::array<double, kSlotCount> taxable{};
    std::array<double, kSlotCount> vat{};
    // The amounts of a line go to every slot whose code equals `vatCode`,
    // letters compared in upper case (the table holds each code once); a
    // line without code, or with a code the table lacks, goes nowhere.
    void add(const VatTable& table, const QString& vatCode, double taxableAmount, double vatAmount);
};

// A message the print shows, in the order of the lines that gave it: a gap
// in the numbers (its text, with the information picture and the program's
// title), or a line whose VAT code could not be read (the archive error of
// archive 9 at the register's position).
struct RegisterNotice {
    QString text;        // the gap
    qint16 status = 0;   // not 0: the failed read of the code
    int position = 0;    // where that read is reported

    static RegisterNotice gap(const QString& text) { return {text, 0, 0}; }
    static RegisterNotice codeNotRead(qint16 status, int position) { return {QString(), status, position}; }
    bool isCodeError() const { return status != 0; }
};
// What a print composed: its pages, the gaps it met, and (sales and
// purchases) the progressive number of the last registration printed.
struct RegisterReport {
    RegisterPages pages;
    QList<RegisterNotice> notices;
    qint32 lastNumber = 0;
};

// The lines one register line adds to the sales or purchase register: a
// separator when its document (`current`, the invoice or protocol number)
// differs from the one before; then its two lines, closed by the separator
// when the line is an amount outside VAT; or, for a further VAT row of the
// same document, the amounts alone, which take no progressive number of
// their own (`progressive` steps back).
QStringList DocumentBlock(const QString& previous, const QString& current, bool outOfVat, const QString& first,
                          const QString& amounts, const QString& continuation, const QString& separator,
                          double& progressive);
// Adds to `report` the gap notice ("<label> <previous>-<current>") when the
// number does not follow the one before.
void NoteNumberGap(RegisterReport& report, const QString& label, const QString& previous, const QString& current);

// Shows the notices one by one in their order, each waiting for its OK.
void ShowRegisterNotices(const QList<RegisterNotice>& notices);

}  // namespace vat
