#pragma once
// Rich-text notes as the program stores them: a small RTF reader and writer
// for what the notes use (font, size, bold, italic, underline, strike-through, colour,
// alignment, accented letters as RTF escapes).  Text that is not RTF reads
// as plain text, one paragraph a line.

#include <QByteArray>
#include <QString>
#include <QVector>

namespace rtf {

struct Run {
    QString text;
    QString font;          // empty: the document's default
    double size = 0;       // points; 0: the default
    bool bold = false;
    bool italic = false;
    bool underline = false;
    quint32 colour = 0;    // 0xRRGGBB
    bool strike = false;
    bool operator==(const Run&) const = default;
};

enum class Alignment { Left, Centre, Right, Justify };

struct Paragraph {
    Alignment alignment = Alignment::Left;
    QVector<Run> runs;
    bool operator==(const Paragraph&) const = default;
};

struct Document {
    QVector<Paragraph> paragraphs;
    // The text alone, paragraphs joined by line feeds.
    QString plainText() const;
    bool operator==(const Document&) const = default;
};

// Reads RTF (or plain text); never loses the text of what it cannot format.
Document Read(const QByteArray& data);
// Writes `doc` as RTF that Read gives back equal.
QByteArray Write(const Document& doc);

}  // namespace rtf
