/*
 * Builds the parts that the warehouse report windows share and pours a report's table into the
 * spreadsheet window. AddFilterFields places three label-and-field pairs, whose texts
 * FilterFields::filter() later hands over as an ArticleFilter. OfferYearMask and TakePeriod serve
 * the two date fields of a period. PourIntoSpreadsheet wraps the spreadsheet's begin and end
 * filling calls around the headers, the rows a caller hands on, and the formatting that a
 * SheetLayout asks for.
 */
#include "warehouse/reports/ArticleReportWindows.h"

#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Foglio.h"
#include "shared/State.h"
#include "shared/Window.h"

#include <QFocusEvent>

#include <QLabel>
#include <QLineEdit>

namespace wreports {

ArticleFilter FilterFields::filter() const { return {text2->text(), text3->text(), text4->text()}; }

FilterFields AddFilterFields(QWidget* window, int top, int firstLabel) {
    using windows::Make;
    using windows::TwipsRect;
    // Each label sits 60 twips below the top of its field, and the fields are 420 twips apart:
    // with `top` 600 the fields start at 600, 1020 and 1440. Label names follow `firstLabel`, but
    // the fields are always named text2 to text4.
    const auto label = [&](int n, const QString& caption, int y) {
        auto* l = Make<QLabel>(window, QStringLiteral("Label%1").arg(firstLabel + n));
        l->setText(caption);
        l->setGeometry(TwipsRect{240, y, 1560, 255}.pixels());
        return l;
    };
    FilterFields f;
    f.Label2 = label(0, QStringLiteral("Categoria:"), top + 60);
    f.text2 = Make<QLineEdit>(window, "text2", QString(), TwipsRect{1920, top, 2400, 315});
    f.Label3 = label(1, QStringLiteral("Campo libero 1:"), top + 480);
    f.text3 = Make<QLineEdit>(window, "text3", QString(), TwipsRect{1920, top + 420, 2400, 315});
    f.Label4 = label(2, QStringLiteral("Campo libero 2:"), top + 900);
    f.text4 = Make<QLineEdit>(window, "text4", QString(), TwipsRect{1920, top + 840, 2400, 315});
    return f;
}

// The cursor goes to position 0, so typing starts at the beginning of the mask.
void OfferYearMask(DateField* field) {
    field->setDateText(G.DateMaskWithYear);
    field->setCursorPosition(0);
}

// The last date is filled only after the first has been defaulted, so with both fields empty the
// period runs from today to today.
bool TakePeriod(DateField* from, DateField* to) {
    if (from->isEmptyDate()) from->setDateText(G.TodayText);
    QString first = from->dateText();
    if (!IsValidDateInYear(first)) {
        from->setFocus();
        return false;
    }
    if (to->isEmptyDate()) to->setDateText(from->dateText());
    QString last = to->dateText();
    if (!IsValidDateInYear(last)) {
        to->setFocus();
        return false;
    }
    return true;
}

int PourIntoSpreadsheet(const QStringList& headers, const std::function<void(const SheetRowSink&)>& rows,
                        const SheetLayout& l) {
    // When filling cannot begin, nothing is written and the answer is -1.
    if (!SpreadsheetFillBegin()) return -1;
    for (int c = 0; c < headers.size(); ++c) SpreadsheetSetText(2, c + 1, headers.at(c));
    // `row` starts at 2 and is raised before each row is written, so data starts at row 3. Five
    // rows fill rows 3 to 7, the answer is 7, and the number format covers rows 1 to 8. With no
    // rows the answer is 2.
    int row = 2;
    rows([&row](const SheetRow& cells) {
        ++row;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const SheetValue& v = cells[c];
            // A cell of any other kind is skipped but still takes up its column.
            if (v.kind == SheetValue::Kind::Text) SpreadsheetSetText(row, int(c) + 1, v.text);
            else if (v.kind == SheetValue::Kind::Number) SpreadsheetSetNumber(row, int(c) + 1, v.number);
        }
    });
    if (l.headerColumns > 0) {
        SpreadsheetSetSelection(2, 1, 2, l.headerColumns);
        SpreadsheetSetFont(QStringLiteral("ARIAL"), 10, true);
    }
    SpreadsheetSetSelection(1, l.numberFirst, row + 1, l.numberLast);
    SpreadsheetSetNumberFormat(QStringLiteral("#.##0,00"));
    if (l.fitColumns > 0) SpreadsheetAutoFitColumns(1, 1, row, l.fitColumns);
    SpreadsheetFillEnd();
    return row;
}

}  // namespace wreports
