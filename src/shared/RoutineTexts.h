#pragma once
// The routines windows share that need no window: the hint on the status
// line, the name of the system the program runs on and the texts of the CD
// writer's errors.

#include <QString>

// ---- the hint on the main window's status line ----
void ClearStatusHint();
void ShowHintF5();      // "F5 ricerca facilitata"
void ShowHintF5F6F7();  // "F5 F6 F7 ricerca facilitata"

// The name of the operating system, as the about box and the maintenance
// windows show it (stored in WindowsVersionName at start).
QString GetWindowsVersionName();

// ---- the CD writer's errors, in its own (English) words ----
// `errorKind` and `extendedCode` as the writer reports them; for the unknown
// device error (kind 3, code 1051) `extendedErrorData` is the text the writer
// keeps about it.
QString CdWriterErrorText(int errorKind, int extendedCode, const QString& extendedErrorData = QString());
// The message of an extended code followed by " (", the code and ")."; a code
// the table does not know gives only the bracketed code.
QString CdWriterExtendedErrorText(int extendedCode);
