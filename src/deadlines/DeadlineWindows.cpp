/*
 * Helpers shared by the date fields and lists of the deadline windows. PresetDateOnEntry installs
 * a filter, owned by the field, that presets the year mask each time the field is entered. It runs
 * the entry callback only when focus arrives by a move and the window is not just being refocused.
 * LeaveStartDateField fills in today's date when nothing was entered and validates the result.
 * DeadlineListFont gives the fixed-pitch font that keeps the columns of the rows aligned.
 */
#include "deadlines/DeadlineWindows.h"

#include "deadlines/ManualDeadline.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/State.h"

#include <QFocusEvent>
#include <QFont>
#include <QTimer>

namespace deadlines {

namespace {

class DateEntryFilter : public QObject {
public:
    // The field is the filter's parent, so the filter is destroyed along with the field.
    DateEntryFilter(DateField* field, std::function<void()> entered, std::function<bool()> refocusing)
        : QObject(field), field_(field), entered_(std::move(entered)), refocusing_(std::move(refocusing)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == field_ && EntersField(event)) {
            field_->presetYearMaskOnEntry();
            // What else entering does (a choice or a list emptied) is not
            // done again when the window is only activated again after a
            // message.
            if (FocusIs(watched, event, kMoves) && entered_ && !(refocusing_ && refocusing_())) entered_();
        }
        // Returning false lets the field handle every event as usual after the preset.
        return false;
    }

private:
    DateField* field_;
    std::function<void()> entered_;
    std::function<bool()> refocusing_;
};

}  // namespace

void PresetDateOnEntry(DateField* field, std::function<void()> entered, std::function<bool()> refocusing) {
    field->installEventFilter(new DateEntryFilter(field, std::move(entered), std::move(refocusing)));
}

bool LeaveStartDateField(DateField* field) {
    QString date = TodayIfUnentered(field->dateText());
    // The field is rewritten only when today's date replaced what was there.
    if (date != field->dateText()) field->setDateText(date);
    return IsValidDate(date);
}

// A fixed-pitch font keeps the padded columns of the lists aligned.
QFont DeadlineListFont() { return QFont(QStringLiteral("Courier New"), 9); }

}  // namespace deadlines
