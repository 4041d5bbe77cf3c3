#pragma once
// This workstation's own files: the program folder and the file `rr` in it,
// which names the data directory (or "mono" for a single workstation).  The
// one place that reads `rr`.

#include <QString>

// The program folder, without a final separator: the executable's folder
// unless set (the start sets the one the program runs from; tests their own).
QString ProgramFolder();
void setProgramFolder(const QString& folder);

// The first item of `rr` ("mono" or a folder, quotes removed); empty when it
// cannot be read.
QString ReadRrLine();
// Creates or replaces `rr` with `line` (between quotes when it would not read
// back whole) and a carriage return and line feed, never through a link
// planted at its name; false when it cannot be written.
bool WriteRrLine(const QString& line);

// The data directory `rr` names: its first item with a final separator,
// unless it is empty or "mono"; then (and when `rr` is missing or unreadable)
// the program folder followed by a separator.
QString DataDirectoryFromRr();

// The first item of a line as the program's data files hold it: the text
// between quotes, or up to the first comma.
QString FirstItem(const QString& line);
