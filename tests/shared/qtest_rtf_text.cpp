// The rich-text notes in an editor: a document shown and read back keeps its
// text and formats; the stored notes go through the editor unchanged.

#include "shared/RtfText.h"
#include "tests/support/QtTestMain.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QByteArray>
#include <QChar>
#include <QObject>
#include <QString>
#include <QStringLiteral>
#include <QTest>

// Registers rtf::Document with Qt's meta-type system, so QTest::addColumn<rtf::Document> and
// QFETCH can carry whole documents as data rows.
Q_DECLARE_METATYPE(rtf::Document)

namespace {

// Builds one run with defaults for everything but its text: no font name, size 0, not bold, italic
// or underlined, and colour 0. The arguments follow the order of rtf::Run's braced initialiser, so
// a colour can only be given after all five formats.
rtf::Run R(QString text, QString font = {}, double size = 0, bool b = false, bool i = false, bool u = false,
           quint32 colour = 0) {
    return rtf::Run{text, font, size, b, i, u, colour};
}

}  // namespace

class RtfTextTest : public QObject {
    Q_OBJECT
private slots:
    void aDocumentComesBackFromTheEditor_data() {
        using A = rtf::Alignment;
        QTest::addColumn<rtf::Document>("doc");
        // The empty document must also come back equal, so showing and reading it may not add a
        // paragraph of its own.
        QTest::newRow("empty") << rtf::Document{};
        QTest::newRow("plain") << rtf::Document{{{A::Left, {R("Cliente puntuale")}}}};
        QTest::newRow("alignments") << rtf::Document{{{A::Centre, {R("c")}}, {A::Right, {R("r")}},
                                                      {A::Justify, {R("j")}}, {A::Left, {R("l")}}}};
        QTest::newRow("formats") << rtf::Document{{{A::Left, {R("b", {}, 0, true), R("i", {}, 0, false, true),
                                                              R("u", {}, 0, false, false, true), R("n")}}}};
        QTest::newRow("fonts, sizes, colours")
            << rtf::Document{{{A::Left, {R("a", "Courier New", 10), R("b", {}, 14.5),
                                         R("c", {}, 0, false, false, false, 0x336699)}}}};
        // The first run holds a newline inside one paragraph, and two empty paragraphs follow, one
        // of them centred, so empty paragraphs must keep their alignment.
        QTest::newRow("empty paragraphs and a line break")
            << rtf::Document{{{A::Left, {R("uno\ndue")}}, {A::Left, {}}, {A::Centre, {}}}};
        QTest::newRow("accents") << rtf::Document{{{A::Left, {R(QString::fromUtf8("perchè € Łódź"))}}}};
    }
    void aDocumentComesBackFromTheEditor() {
        QFETCH(rtf::Document, doc);
        QTextDocument text;
        rtf::ToTextDocument(doc, &text);
        // The editor gives a line break inside a paragraph as QChar::LineSeparator. Mapping it to
        // '\n' lets it match plainText, as with "uno\ndue".
        QCOMPARE(text.toPlainText().replace(QChar::LineSeparator, QChar('\n')), doc.plainText());
        // Whole documents are compared, so each paragraph's alignment and every run's font, size,
        // formats and colour must come back, not only the text.
        QVERIFY(rtf::FromTextDocument(&text) == doc);
    }

    void notesGoThroughTheEditorUnchanged() {
        const rtf::Document doc{{{rtf::Alignment::Centre, {R("Nota", "Arial", 12, true)}},
                                 {rtf::Alignment::Left, {R("rossa", {}, 0, false, false, false, 0xFF0000)}}}};
        QTextEdit edit;
        // Write turns the document into stored notes and SetNotes shows them. Reading the notes
        // back must give exactly the bytes Write gave.
        rtf::SetNotes(&edit, rtf::Write(doc));
        QCOMPARE(rtf::Notes(&edit), rtf::Write(doc));
        // What the operator types joins the notes with the format at the caret.
        QTextCursor c = edit.textCursor();
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral(" e basta"));
        // The moved cursor is handed back to the editor, so the text typed at the end joins the
        // last paragraph.
        edit.setTextCursor(c);
        const rtf::Document typed = rtf::Read(rtf::Notes(&edit));
        QCOMPARE(typed.plainText(), QStringLiteral("Nota\nrossa e basta"));
        // The typed " e basta" takes the format at the caret, which is the red of "rossa", so the
        // last run of the second paragraph still carries 0xFF0000.
        QCOMPARE(typed.paragraphs[1].runs.last().colour, quint32(0xFF0000));
    }

    void plainTextNotesShowAsLines() {
        QTextEdit edit;
        // These notes are bare text, not what Write produces; each '\n' still starts a new line in
        // the editor.
        rtf::SetNotes(&edit, QByteArray("prima riga\nseconda riga"));
        QCOMPARE(edit.toPlainText(), QStringLiteral("prima riga\nseconda riga"));
    }
};

TAVRO_QTEST_MAIN(RtfTextTest)
#include "qtest_rtf_text.moc"
