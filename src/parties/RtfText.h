#pragma once
// The rich-text notes in an editor: from an rtf::Document to a text document
// and back (fonts, sizes, bold, italic, underline, colours, alignment).

#include "parties/Rtf.h"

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

}  // namespace rtf
