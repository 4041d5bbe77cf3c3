// The rich-text notes in an editor.
#include "parties/RtfText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace rtf {

namespace {

// Alignment::Left and any value not listed fall through to Qt::AlignLeft.
Qt::Alignment ToQt(Alignment a) {
    switch (a) {
    case Alignment::Centre: return Qt::AlignHCenter;
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Justify: return Qt::AlignJustify;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft;
}

// The flags are tested in the order centre, right, justify, so a mask holding more than one of
// them maps to the first that matches.
Alignment FromQt(Qt::Alignment a) {
    if (a & Qt::AlignHCenter) return Alignment::Centre;
    if (a & Qt::AlignRight) return Alignment::Right;
    if (a & Qt::AlignJustify) return Alignment::Justify;
    return Alignment::Left;
}

// The weight is always set, so a run that is not bold forces normal weight over any bold the
// editor had.
QTextCharFormat ToFormat(const Run& r) {
    QTextCharFormat f;
    if (!r.font.isEmpty()) f.setFontFamilies({r.font});
    if (r.size > 0) f.setFontPointSize(r.size);
    f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(r.italic);
    f.setFontUnderline(r.underline);
    f.setFontStrikeOut(r.strike);
    // Only the low 24 bits (0xRRGGBB) are used.
    if (r.colour) f.setForeground(QColor::fromRgb(QRgb(r.colour & 0xFFFFFF)));
    return f;
}

// Family, size and colour are read only when the fragment sets them itself, so an unset one keeps
// the Run's default: empty, zero or zero colour, the values ToFormat leaves alone.
Run FromFormat(const QTextCharFormat& f, const QString& text) {
    Run r;
    r.text = text;
    if (f.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = f.fontFamilies().toStringList();
        if (!families.isEmpty()) r.font = families.first();
    }
    if (f.hasProperty(QTextFormat::FontPointSize)) r.size = f.fontPointSize();
    // Any weight from Bold upward, heavier ones included, counts as bold.
    r.bold = f.fontWeight() >= QFont::Bold;
    r.italic = f.fontItalic();
    r.underline = f.fontUnderline();
    r.strike = f.fontStrikeOut();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        r.colour = f.foreground().color().rgb() & 0xFFFFFF;
    return r;
}

}  // namespace

// The cleared document still has one block, so the first paragraph reformats it and each later one
// inserts a new block; three paragraphs give three blocks.
void ToTextDocument(const Document& doc, QTextDocument* target) {
    target->clear();
    QTextCursor cursor(target);
    for (int i = 0; i < doc.paragraphs.size(); ++i) {
        const Paragraph& p = doc.paragraphs[i];
        QTextBlockFormat block;
        block.setAlignment(ToQt(p.alignment));
        if (i == 0)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block, QTextCharFormat());
        for (const Run& r : p.runs) {
            // A line break inside a paragraph is the editor's line separator.
            QString text = r.text;
            // U+2028 keeps the break inside the same block instead of starting a new paragraph.
            text.replace(QChar('\n'), QChar::LineSeparator);
            cursor.insertText(text, ToFormat(r));
        }
    }
}

Document FromTextDocument(const QTextDocument* source) {
    Document doc;
    for (QTextBlock b = source->begin(); b.isValid(); b = b.next()) {
        Paragraph p;
        p.alignment = FromQt(b.blockFormat().alignment());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid()) continue;
            QString text = frag.text();
            text.replace(QChar::LineSeparator, QChar('\n'));
            Run r = FromFormat(frag.charFormat(), text);
            if (!p.runs.isEmpty()) {
                // The probe is the last run carrying the new text, so the comparison covers every
                // field but the text; bold "ab" then bold "cd" merge into one run "abcd".
                Run probe = p.runs.last();
                probe.text = r.text;
                if (probe == r) {  // the editor split one format in two
                    p.runs.last().text += text;
                    continue;
                }
            }
            p.runs.push_back(r);
        }
        doc.paragraphs.push_back(p);
    }
    // An editor is never without a paragraph: one empty left paragraph is nothing.
    if (doc.paragraphs.size() == 1 && doc.paragraphs[0].runs.isEmpty()
        && doc.paragraphs[0].alignment == Alignment::Left)
        doc.paragraphs.clear();
    return doc;
}

// The stored RTF is parsed first, then replaces everything in the editor.
void SetNotes(QTextEdit* edit, const QByteArray& stored) { ToTextDocument(Read(stored), edit->document()); }

QByteArray Notes(const QTextEdit* edit) { return Write(FromTextDocument(edit->document())); }

}  // namespace rtf
