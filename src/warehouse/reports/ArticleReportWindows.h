#pragma once
// What the warehouse report windows share: the three filter fields
// "Categoria:", "Campo libero 1:" and "Campo libero 2:", and the date fields
// of a period.

#include "warehouse/reports/ArticleReports.h"

#include <QString>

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

// The three labelled fields on `window`, one under the other from `top` (twips).
FilterFields AddFilterFields(QWidget* window, int top);

// Whether `event` is the operator entering a field (not the focus coming
// back from another window or a menu).
bool EnteringField(const QEvent* event);
// Each time a date field of a report is entered it offers the year's mask,
// so that day and month are typed.
void OfferYearMask(DateField* field);
// The period of "OK": an empty first date is today, an empty last date the
// first; each must be a date of the year (the message, and the focus back to
// the field, otherwise).
bool TakePeriod(DateField* from, DateField* to);

}  // namespace wreports
