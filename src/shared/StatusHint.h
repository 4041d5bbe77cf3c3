#pragma once
// The hint on the main window's status line.  Shared routines and windows set
// it without knowing the main window: the main window installs the sink that
// shows it; until it does (and in tests) the text is only kept here.

#include <QString>
#include <functional>

// Shows `text` as the status line's hint (an empty text clears it).
void SetStatusHint(const QString& text);
// The hint as last set.
QString StatusHintText();

// What shows the hint: the main window's hint label.  nullptr removes it.
void setStatusHintSink(std::function<void(const QString&)> sink);
