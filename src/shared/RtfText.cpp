// The rich-text notes in an editor.
#include "shared/RtfText.h"

#include "platform/Platform.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace rtf {

namespace {

Qt::Alignment ToQt(Alignment a) {
    switch (a) {
    case Alignment::Centre: return Qt::AlignHCenter;
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Justify: return Qt::AlignJustify;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft;
}

Alignment FromQt(Qt::Alignment a) {
    // Checked in this order, so the first matching flag wins. Any other value, including leading
    // or absolute alignment, reads as Left.
    if (a & Qt::AlignHCenter) return Alignment::Centre;
    if (a & Qt::AlignRight) return Alignment::Right;
    if (a & Qt::AlignJustify) return Alignment::Justify;
    return Alignment::Left;
}

// Only values that are set become format properties, so a default font, size or colour leaves the
// editor's default in place. Weight is always set, bold or normal.
QTextCharFormat ToFormat(const Run& r) {
    QTextCharFormat f;
    if (!r.font.isEmpty()) f.setFontFamilies({r.font});
    if (r.size > 0) f.setFontPointSize(r.size);
    f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(r.italic);
    f.setFontUnderline(r.underline);
    f.setFontStrikeOut(r.strike);
    if (r.colour) f.setForeground(QColor::fromRgb(QRgb(r.colour & 0xFFFFFF)));
    return f;
}

// Reads only what the format sets explicitly, so an unset family or size stays empty or 0, as
// ToFormat began.
Run FromFormat(const QTextCharFormat& f, const QString& text) {
    Run r;
    r.text = text;
    if (f.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = f.fontFamilies().toStringList();
        if (!families.isEmpty()) r.font = families.first();
    }
    if (f.hasProperty(QTextFormat::FontPointSize)) r.size = f.fontPointSize();
    r.bold = f.fontWeight() >= QFont::Bold;
    r.italic = f.fontItalic();
    r.underline = f.fontUnderline();
    r.strike = f.fontStrikeOut();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        r.colour = f.foreground().color().rgb() & 0xFFFFFF;
    return r;
}

}  // namespace

void ToTextDocument(const Document& doc, QTextDocument* target) {
    // After clear(), the document holds one empty block, which the first paragraph reuses. Each
    // later paragraph opens a block with an empty character format.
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
            // A plain '\n' passed to insertText would start a new block, splitting one paragraph
            // into two.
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
        // Fragments are the editor's stretches of one character format. Neighbours that differ
        // only in text are merged back into one run.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid()) continue;
            QString text = frag.text();
            text.replace(QChar::LineSeparator, QChar('\n'));
            Run r = FromFormat(frag.charFormat(), text);
            if (!p.runs.isEmpty()) {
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

namespace {

// The value of one attribute over the selection, when it has only one.
template <class T, class Get> bool OneValue(const QTextCursor& sel, Get get, T& out) {
    // Without a selection, the value is the cursor's own format, the one typing would use, and it
    // counts as a single value.
    if (!sel.hasSelection()) {
        out = get(sel.charFormat());
        return true;
    }
    const int from = sel.selectionStart(), to = sel.selectionEnd();
    bool first = true;
    T one{};
    // Walks from the block holding the selection's start to its end, checking every fragment that
    // overlaps the half-open range from..to.
    for (QTextBlock b = sel.document()->findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // With a selection 5..10, a fragment covering 10..14 starts at the end and is skipped;
            // one covering 2..6 overlaps and counts.
            if (f.position() + f.length() <= from || f.position() >= to) continue;
            const T v = get(f.charFormat());
            if (first) {
                one = v;
                first = false;
            } else if (!(v == one)) {
                return false;  // mixed: `out` keeps what the dialog held
            }
        }
    }
    if (!first) out = one;
    return !first;
}

}  // namespace

void ChooseSelectionStyle(QTextEdit* edit) {
    if (!edit) return;
    // Each attribute the selection holds uniformly is put in the dialog; a mixed one keeps the
    // value TextStyle starts with.
    const QTextCursor sel = edit->textCursor();
    const QFont base = edit->document()->defaultFont();
    // What the dialog holds for a value the selection mixes: nothing, or off.
    platform::TextStyle style;
    OneValue<QString>(
        sel,
        [&](const QTextCharFormat& f) {
            const QStringList families = f.fontFamilies().toStringList();
            // A missing or empty family reads as the editor's default family. Default text and
            // text named with that family then count as one value.
            return families.isEmpty() || families.first().isEmpty() ? base.family() : families.first();
        },
        style.family);
    OneValue<double>(
        sel,
        [&](const QTextCharFormat& f) {
            // Likewise, an unset size reads as the default font's point size, and an unset
            // foreground below reads as 0.
            return f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : base.pointSizeF();
        },
        style.pointSize);
    OneValue<bool>(sel, [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; }, style.bold);
    OneValue<bool>(sel, [](const QTextCharFormat& f) { return f.fontItalic(); }, style.italic);
    OneValue<bool>(sel, [](const QTextCharFormat& f) { return f.fontStrikeOut(); }, style.strike);
    OneValue<bool>(sel, [](const QTextCharFormat& f) { return f.fontUnderline(); }, style.underline);
    OneValue<quint32>(
        sel,
        [](const QTextCharFormat& f) {
            return f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush
                       ? quint32(f.foreground().color().rgb() & 0xFFFFFF)
                       : quint32(0);
        },
        style.colour);
    // OK or Cancel: what the dialog holds goes to the selection.
    platform::current().chooseTextStyle(style);
    // Every attribute is written back, so attributes that were mixed across the selection become
    // uniform.
    QTextCharFormat chosen;
    // A blank family or a size of 0 or less leaves that property out of the merge, so each
    // character keeps its own.
    if (!style.family.trimmed().isEmpty()) chosen.setFontFamilies(QStringList{style.family});
    if (style.pointSize > 0) chosen.setFontPointSize(style.pointSize);
    chosen.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    chosen.setFontItalic(style.italic);
    chosen.setFontStrikeOut(style.strike);
    chosen.setFontUnderline(style.underline);
    chosen.setForeground(QColor::fromRgb(QRgb(style.colour & 0xFFFFFF)));
    // Merges into the selection, or, when there is none, into the format for the next typed text.
    edit->mergeCurrentCharFormat(chosen);
}

// Stored bytes go through Read, so both plain text and RTF load. Notes writes the editor back in
// the one shape Write produces.
void SetNotes(QTextEdit* edit, const QByteArray& stored) { ToTextDocument(Read(stored), edit->document()); }

QByteArray Notes(const QTextEdit* edit) { return Write(FromTextDocument(edit->document())); }

}  // namespace rtf
