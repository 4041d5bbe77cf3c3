#pragma once
// What the deadline windows do alike with their date fields: entering one
// shows the mask with the fiscal year, coming back to the window does not
// count as entering it, and a start date left untouched becomes today.

#include <QString>
#include <functional>

class DateField;
class QEvent;
class QFont;

namespace deadlines {

// The operator entering `field` (EntersField: never the cursor put back
// after a refusal or a message, which keeps a refused date as typed) shows
// DateMaskWithYear, whatever the field held, with the caret at its start,
// and `entered` runs.  While `refocusing` answers true (a check putting the focus
// back after a refused date) `entered` does not run.
void PresetDateOnEntry(DateField* field, std::function<void()> entered = {},
                       std::function<bool()> refocusing = {});

// Leaving a start date: an untouched field becomes today; answers whether
// the date is valid (the date check shows its own message).
bool LeaveStartDateField(DateField* field);

// The fixed-pitch font of the deadline lists and their headings.
QFont DeadlineListFont();

}  // namespace deadlines
