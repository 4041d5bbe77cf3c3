#pragma once
// The label layout file (".eti"): 22 lines in the Windows-1252 code page,
// each ended by CR LF, in a fixed order: sheet kind, custom height, columns,
// rows, label width and height and the two margins in tenths of a
// millimetre, font name, size and its four style switches, text alignment,
// picture file, picture alignment and the five typed lines.  Numbers are
// written with the decimal comma whatever the machine's locale.

#include "labels/LabelLayout.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace labels {

// The bytes of the file for `layout`; false, with the character in `bad`,
// when a text holds a character the code page lacks.
bool LabelLayoutBytes(const LabelLayout& layout, QByteArray& out, QChar* bad = nullptr);

enum class SaveOutcome { Saved, CharacterRefused, WriteFailed };
// Writes the file at `path` as a new file renamed into place, so a failure
// leaves an earlier file as it was.
SaveOutcome SaveLabelLayoutFile(const QString& path, const LabelLayout& layout, QChar* bad = nullptr);

// What a load applied: the lines applied in order, and whether line 16's
// picture could be shown (the load stops after that line when it cannot).
struct LabelFileLoad {
    int linesApplied = 0;
    bool pictureShown = false;
};

// Applies the lines of `bytes` onto `layout` one by one, in file order,
// until a line that does not hold what its place asks for (a number line
// without a number, a style line other than "True" or "False", a list index
// outside its list), a picture that `pictureLoads` refuses, or the end of a
// short file.  What the lines before hold stays applied; the rest of
// `layout` keeps its values.
LabelFileLoad ApplyLabelLayoutFile(const QByteArray& bytes, LabelLayout& layout,
                                   const std::function<bool(const QString& path)>& pictureLoads);

// The font caption of the window: the name, a blank and the size written
// with its leading blank ("Courier New  10").
QString FontCaption(const QString& name, double size);

}  // namespace labels
