#pragma once
// The Windows-1252 code page of the files outside programs read (the
// telematic file, the label files, the saved work, RTF notes): one byte per
// character.  A character the code page cannot hold is never written in
// another encoding: the encoder says where it stands, and the caller refuses.

#include <QByteArray>
#include <QChar>
#include <QString>

namespace cp1252 {

// The character of byte `b`; U+FFFD for the five bytes the code page leaves
// unassigned.
QChar FromByte(uchar b);
// The byte of `c`, or -1 when the code page has none.
int ToByte(QChar c);
// The text of `bytes`, one character per byte.
QString Decode(const QByteArray& bytes);
// Appends the bytes of `text` to `out` and answers -1; when a character has
// no byte, answers its position in `text` and leaves `out` as it was.
qsizetype Encode(const QString& text, QByteArray& out);
// Whether every character of `text` has a byte.
bool CanEncode(const QString& text);

}  // namespace cp1252
