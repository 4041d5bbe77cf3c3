#pragma once
// The rich-text notes in an editor: from an rtf::Document to a text document
// and back (fonts, sizes, bold, italic, underline, colours, alignment).

#include "shared/Rtf.h"

class QTextDocument;
class QTextEdit;

namespace rtf {

// Replaces the content of `target` with `doc`.  A run's empty font, zero size
// and zero colour leave the editor's defaults.
void ToTextDocument(const Document& doc, QTextDocument* target);
// The content of `source`; an editor holding nothing gives no paragraphs.
Document FromTextDocument(const QTextDocument* source);

// The notes of an editor as stored (RTF) and back.
void SetNotes(QTextEdit* edit, const QByteArray& stored);
QByteArray Notes(const QTextEdit* edit);

// The font-and-colour dialog of the platform for the selection of `edit`
// (the character at the cursor when nothing is selected).  The dialog starts
// from each of the seven values (font name, size, bold, italic,
// strike-through, underline, colour) that the selection has over its whole
// length.  However the dialog is closed, its seven values are then given to
// the selection, except an empty font name or a size of 0.
void ChooseSelectionStyle(QTextEdit* edit);

}  // namespace rtf
