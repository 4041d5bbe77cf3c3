#pragma once
// Entry fields for names and descriptions: one line of plain text.  What is
// typed, pasted or set by the program (an old record) keeps no control or
// bidirectional characters, and a line break ends the text, so the field can
// never hand such a text on to be saved.

class QLineEdit;

// Makes `field` take only one plain line (see above).
void UsePlainLineEntry(QLineEdit* field);
