#pragma once
// What the warehouse report windows share: the three filter fields
// "Categoria:", "Campo libero 1:" and "Campo libero 2:", and the date fields
// of a period.

#include "warehouse/reports/ArticleReports.h"

#include <QString>
#include <QStringList>

class DateField;
class QEvent;
class QLabel;
class QLineEdit;
class QWidget;

namespace wreports {

struct FilterFields {
    QLabel *Label2, *Label3, *Label4;
    QLineEdit *text2, *text3, *text4;
    ArticleFilter filter() const;
};

// The three labelled fields on `window`, one under the other from `top`
// (twips); their labels are numbered from `firstLabel` ("Label2" …).
FilterFields AddFilterFields(QWidget* window, int top, int firstLabel = 2);

// Each time a date field of a report is entered (EntersField) it offers the
// year's mask, so that day and month are typed.
void OfferYearMask(DateField* field);
// The period of "OK": an empty first date is today, an empty last date the
// first; each must be a date of the year (the message, and the focus back to
// the field, otherwise).
bool TakePeriod(DateField* from, DateField* to);

// Where a table poured into the spreadsheet is formatted: row 2's headers in
// "ARIAL" 10 bold over columns 1 to `headerColumns`, the number format
// "#.##0,00" over rows 1 to the one after the last and columns
// `numberFirst` to `numberLast`, the widths of columns 1 to `fitColumns`
// fitted to rows 1 to the last.
struct SheetLayout {
    int headerColumns, numberFirst, numberLast, fitColumns;
};
// A report's table poured into the spreadsheet window by its filling
// protocol: the headers in row 2, then one row per row that `rows` hands on
// from row 3 (an empty cell is not written), formatted as `layout` says,
// and handed to the outside program when the parameters ask.  Answers the
// last row written, or -1 when the operator kept a changed sheet on the
// screen (nothing is written then).
int PourIntoSpreadsheet(const QStringList& headers, const std::function<void(const SheetRowSink&)>& rows,
                        const SheetLayout& layout);

}  // namespace wreports
