#pragma once
// The hint on the main window's status line.  Shared routines and windows set
// it without knowing the main window: it goes to the session, whose
// statusHintChanged the main window shows.

#include <QString>
#include <functional>

// Shows `text` as the status line's hint (an empty text clears it).
void SetStatusHint(const QString& text);
// The hint as last set.
QString StatusHintText();

// One listener of the hint besides the windows that follow the session
// (tests); it hears the hint in force at once.  nullptr removes it.
void setStatusHintSink(std::function<void(const QString&)> sink);
