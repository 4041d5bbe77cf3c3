#pragma once
// Names and descriptions typed by the operator are one line of plain text:
// no control characters (NUL, tab, line breaks), no bidirectional controls
// that would turn the text round on the screen and in print.

#include <QString>

// Whether `text` holds a character that names and descriptions refuse.
bool HasRefusedCharacters(const QString& text);

// What a name or description field keeps of `text` (a paste, as a rule):
// the text up to its first line break, without the other refused
// characters.
QString SingleLineText(const QString& text);
