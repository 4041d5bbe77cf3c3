#include "warehouse/reports/ArticleReportWindows.h"

#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/Window.h"

#include <QFocusEvent>

#include <QLabel>
#include <QLineEdit>

namespace wreports {

ArticleFilter FilterFields::filter() const { return {text2->text(), text3->text(), text4->text()}; }

FilterFields AddFilterFields(QWidget* window, int top) {
    using windows::Make;
    using windows::TwipsRect;
    FilterFields f;
    f.Label2 = Make<QLabel>(window, "Label2", QStringLiteral("Categoria:"), TwipsRect{240, top + 60, 1560, 255});
    f.text2 = Make<QLineEdit>(window, "text2", QString(), TwipsRect{1920, top, 2400, 315});
    f.Label3 = Make<QLabel>(window, "Label3", QStringLiteral("Campo libero 1:"), TwipsRect{240, top + 480, 1560, 255});
    f.text3 = Make<QLineEdit>(window, "text3", QString(), TwipsRect{1920, top + 420, 2400, 315});
    f.Label4 = Make<QLabel>(window, "Label4", QStringLiteral("Campo libero 2:"), TwipsRect{240, top + 900, 1560, 255});
    f.text4 = Make<QLineEdit>(window, "text4", QString(), TwipsRect{1920, top + 840, 2400, 315});
    return f;
}

bool EnteringField(const QEvent* event) {
    if (event->type() != QEvent::FocusIn) return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

void OfferYearMask(DateField* field) {
    field->setDateText(G.DateMaskWithYear);
    field->setCursorPosition(0);
}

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

}  // namespace wreports
