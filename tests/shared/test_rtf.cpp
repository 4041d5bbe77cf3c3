// The rich-text notes: what the writer writes reads back the same; foreign
// RTF and plain text read without losing their text.
#include "shared/Rtf.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <ostream>

QT_BEGIN_NAMESPACE
// Failures show the text, not its bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Builds a run with an empty font, size 0 and colour 0 unless given, which are the values a run
// has when it sets none of them.
rtf::Run R(QString text, QString font = {}, double size = 0, bool b = false, bool i = false, bool u = false,
           quint32 colour = 0) {
    return rtf::Run{text, font, size, b, i, u, colour};
}

// Paragraphs are left-aligned unless told otherwise.
rtf::Paragraph P(QVector<rtf::Run> runs, rtf::Alignment a = rtf::Alignment::Left) {
    return rtf::Paragraph{a, runs};
}

struct RoundTrip {
    const char* name;
    rtf::Document doc;
};

TEST(Rtf, WhatItWritesReadsBackEqual) {
    using A = rtf::Alignment;
    // Each case must survive Write then Read unchanged. The cases include empty documents, empty
    // paragraphs, RTF's own special characters and characters beyond 16 bits.
    const RoundTrip cases[] = {
        {"empty", {}},
        {"one empty paragraph", {{P({})}}},
        {"plain words", {{P({R("Cliente puntuale")})}}},
        {"empty paragraphs between", {{P({R("a")}), P({}), P({}), P({R("b")})}}},
        {"every alignment", {{P({R("l")}, A::Left), P({R("c")}, A::Centre), P({R("r")}, A::Right),
                              P({R("j")}, A::Justify)}}},
        {"formats", {{P({R("bold", {}, 0, true), R("italic", {}, 0, false, true),
                         R("under", {}, 0, false, false, true), R("all", {}, 0, true, true, true)})}}},
        {"fonts and sizes", {{P({R("a", "Arial", 10), R("b", "Times New Roman", 14.5), R("c", "Arial", 8),
                                 R("d", {}, 12)})}}},
        {"colours", {{P({R("red", {}, 0, false, false, false, 0xFF0000),
                         R("blue", {}, 0, false, false, false, 0x0000FF), R("black")}),
                      P({R("red again", {}, 0, false, false, false, 0xFF0000)})}}},
        {"same format, two runs", {{P({R("one "), R("two")})}}},
        {"accents of the code page", {{P({R("àèéìòù ÀÈÉÌÒÙ ç ñ € “citazione” – …")})}}},
        {"letters outside the code page", {{P({R("Łódź Ωμέγα 漢字 😀")})}}},
        {"RTF's own characters", {{P({R("a\\b{c}d; \\par {\\b x}")})}}},
        {"tabs and line breaks", {{P({R("col1\tcol2\nsecond line")})}}},
        {"accented font name", {{P({R("x", "Café Sans", 11)})}}},
        {"leading and trailing blanks", {{P({R("  spaced  ")}), P({R(" ")})}}},
    };
    for (const RoundTrip& c : cases) {
        const QByteArray written = rtf::Write(c.doc);
        EXPECT_TRUE(written.startsWith("{\\rtf1")) << c.name;
        EXPECT_EQ(rtf::Read(written), c.doc) << c.name << "\n" << written.constData();
        // The writer keeps to 7-bit text: every other character is an escape.
        for (char ch : written) EXPECT_LT(uchar(ch), 0x80) << c.name;
    }
}

TEST(Rtf, RandomDocumentsReadBackEqual) {
    // Documents made of every feature at once, in the writer's normal form:
    // no empty runs, sizes in half points, colours of 24 bits.
    QRandomGenerator gen(20261212);
    // The emoji is two UTF-16 units, so indexing can land on either half of the pair.
    const QString letters = QString::fromUtf8("aZ 09&;\\{}\t\nàéÈç€’Łø漢😀\x01~?");
    const QStringList fonts{QString(), "Arial", "Times New Roman", QString::fromUtf8("Società")};
    for (int n = 0; n < 300; ++n) {
        rtf::Document doc;
        for (int p = gen.bounded(5); p > 0; --p) {
            rtf::Paragraph para;
            para.alignment = rtf::Alignment(gen.bounded(4));
            for (int r = gen.bounded(5); r > 0; --r) {
                rtf::Run run;
                for (int c = 1 + gen.bounded(8); c > 0; --c) {
                    const int i = gen.bounded(letters.size());
                    run.text += letters[i];
                    // A high surrogate brings its low partner with it. A low surrogate picked
                    // alone is dropped, so a run never holds half a pair.
                    if (letters[i].isHighSurrogate()) run.text += letters[i + 1];
                    if (letters[i].isLowSurrogate()) run.text.chop(1);
                }
                // If every picked character was dropped, the run becomes "x", because the normal
                // form has no empty runs.
                if (run.text.isEmpty()) run.text = "x";
                run.font = fonts[gen.bounded(fonts.size())];
                // Two runs in three get a size of 2..79 half points, that is 1.0 to 39.5; the rest
                // get 0.
                run.size = gen.bounded(3) ? gen.bounded(2, 80) / 2.0 : 0;
                run.bold = gen.bounded(2);
                run.italic = gen.bounded(2);
                run.underline = gen.bounded(2);
                // Half the runs get a random 24-bit colour; the rest get 0.
                run.colour = gen.bounded(2) ? gen.bounded(0x1000000) : 0;
                para.runs.push_back(run);
            }
            doc.paragraphs.push_back(para);
        }
        const QByteArray written = rtf::Write(doc);
        ASSERT_EQ(rtf::Read(written), doc) << written.constData();
        // Any prefix of what was written still reads, keeping what it has.
        rtf::Read(written.left(gen.bounded(written.size() + 1)));
    }
}

TEST(Rtf, WritesAccentsAsEscapes) {
    const struct { const char* text; const char* escaped; } cases[] = {
        {"è", "\\'e8"},
        {"€", "\\'80"},
        {"’", "\\'92"},
        {"Ł", "\\u321?"},
        {"漢", "\\u28450?"},
        {"\xEF\xBF\xBF", "\\u-1?"},  // U+FFFF: \u takes a signed 16-bit number
    };
    for (const auto& c : cases) {
        rtf::Document d{{P({R(QString::fromUtf8(c.text))})}};
        EXPECT_TRUE(rtf::Write(d).contains(c.escaped)) << c.text << "\n" << rtf::Write(d).constData();
    }
}

TEST(Rtf, ReadsForeignRtf) {
    // As a word processor writes it: tables, a generator, \pard/\qc, \b0,
    // groups, destinations to skip, escapes of both kinds.
    const QByteArray sample =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1040{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
        "{\\f1\\froman\\fprq2\\fcharset0 Times New Roman{\\*\\panose 02020603050405020304};}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green77\\blue187;}\r\n"
        "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
        "\\pard\\sa200\\sl276\\slmult1\\qc\\f0\\fs22\\lang16 Titolo \\b centrato\\b0\\par\r\n"
        "\\pard\\sa200\\sl276\\slmult1\\cf1\\i Perch\\'e8 \\i0\\cf2\\f1\\fs28 citt\\u224?\\cf0\\f0\\fs22  "
        "{\\ul sottolineato} fine\\par\r\n"
        "{\\*\\bkmkstart uno}\\qr a destra{\\*\\bkmkend uno}\\line seconda riga\\tab x\\par\r\n"
        "{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt collegamento}}\\par\r\n"
        "}\r\n";
    // Each \par closes a paragraph, so the sample gives four.
    const rtf::Document d = rtf::Read(sample);
    EXPECT_EQ(d.plainText(),
              QString::fromUtf8("Titolo centrato\nPerchè città sottolineato fine\na destra\nseconda riga\tx\n"
                                "collegamento"));
    // \line breaks the third paragraph inside itself; it shows as "\n" in plainText but opens no
    // new paragraph.
    ASSERT_EQ(d.paragraphs.size(), 4);
    EXPECT_EQ(d.paragraphs[0].alignment, rtf::Alignment::Centre);
    // \pard brings the alignment back to the left.
    EXPECT_EQ(d.paragraphs[1].alignment, rtf::Alignment::Left);
    EXPECT_EQ(d.paragraphs[2].alignment, rtf::Alignment::Right);
    const QVector<rtf::Run>& first = d.paragraphs[0].runs;
    ASSERT_EQ(first.size(), 2);
    // \fs counts half points, so \fs22 gives 11 and \fs28 gives 14.
    EXPECT_EQ(first[0], R("Titolo ", "Calibri", 11));
    EXPECT_EQ(first[1], R("centrato", "Calibri", 11, true));
    const QVector<rtf::Run>& second = d.paragraphs[1].runs;
    ASSERT_EQ(second.size(), 5);
    // Colour index 0 is the empty entry before the first semicolon, so \cf1 is 255,0,0 and \cf2 is
    // 0,77,187.
    EXPECT_EQ(second[0], R(QString::fromUtf8("Perchè "), "Calibri", 11, false, true, false, 0xFF0000));
    EXPECT_EQ(second[1], R(QString::fromUtf8("città"), "Times New Roman", 14, false, false, false, 0x004DBB));
    // After "\fs22" the first blank ends the control word and the second is text. Runs split
    // wherever the format changes.
    EXPECT_EQ(second[2], R(" ", "Calibri", 11));
    // Underline ends with the group that set it.
    EXPECT_EQ(second[3], R("sottolineato", "Calibri", 11, false, false, true));
    EXPECT_EQ(second[4], R(" fine", "Calibri", 11));
}

TEST(Rtf, TextBeforeAnyFontIsInTheDefaultFont) {
    // \deff1 makes font 1 the default, so text before any \f is in Verdana. No \fs appears, so the
    // size stays 0.
    const rtf::Document d = rtf::Read("{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Verdana;}}uno \\f0 due}");
    ASSERT_EQ(d.paragraphs.size(), 1);
    EXPECT_EQ(d.paragraphs[0].runs, (QVector<rtf::Run>{R("uno ", "Verdana"), R("due", "Arial")}));
}

TEST(Rtf, ReadsWhatItCannotFormatAsText) {
    const struct { const char* name; QByteArray data; const char* text; } cases[] = {
        {"no closing brace", "{\\rtf1 cut sho", "cut sho"},
        {"unknown words", "{\\rtf1\\foo12\\barbaz testo\\par}", "testo"},
        {"text after the last paragraph", "{\\rtf1 uno\\par due}", "uno\ndue"},
        {"escaped braces", "{\\rtf1 a\\{b\\}c\\\\d}", "a{b}c\\d"},
        {"skipped destination with braces inside", "{\\rtf1 {\\*\\x {y} {z}}visibile}", "visibile"},
        {"\\uc2 skips two", "{\\rtf1\\uc2 \\u8364\\'80\\'80 euro}", "€ euro"},
        {"leading blanks before the header", "  \r\n{\\rtf1 x}", "x"},
        {"list markers left out", "{\\rtf1{\\listtext\\'b7\\tab}{\\pntext 1.\\tab}voce}", "voce"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rtf::Read(c.data).plainText(), QString::fromUtf8(c.text)) << c.name;
}

TEST(Rtf, ReadsPlainTextAsParagraphsPerLine) {
    // Data that does not start with {\rtf after blanks reads as plain text. Lines end at CR LF, CR
    // or LF, and a final newline adds no paragraph. Bytes that are not valid UTF-8 read as cp1252.
    const struct { const char* name; QByteArray data; QStringList lines; } cases[] = {
        {"empty", "", {}},
        {"one line", "Via Roma 1", {"Via Roma 1"}},
        {"lines with a final newline", "uno\ndue\n", {"uno", "due"}},
        {"carriage returns", "uno\r\ndue\rtre", {"uno", "due", "tre"}},
        {"an empty line", "uno\n\ntre", {"uno", "", "tre"}},
        {"UTF-8 accents", "perch\xC3\xA8", {QString::fromUtf8("perchè")}},
        {"cp1252 accents", "perch\xE8 \x80", {QString::fromUtf8("perchè €")}},
        {"RTF-looking but not RTF", "{\\b not rtf}", {"{\\b not rtf}"}},
    };
    for (const auto& c : cases) {
        const rtf::Document d = rtf::Read(c.data);
        ASSERT_EQ(d.paragraphs.size(), c.lines.size()) << c.name;
        for (int i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(d.paragraphs[i].alignment, rtf::Alignment::Left) << c.name;
            // An empty line becomes a paragraph with no runs.
            if (c.lines[i].isEmpty())
                EXPECT_TRUE(d.paragraphs[i].runs.isEmpty()) << c.name;
            else
                EXPECT_EQ(d.paragraphs[i].runs, QVector<rtf::Run>{R(c.lines[i])}) << c.name;
        }
    }
}

}  // namespace

// Strike-through, as the notes' font dialog sets it, is written and read back.
TEST(RtfStrike, StrikeThroughRoundTripsAndIsReadFromForeignRtf) {
    rtf::Document doc;
    rtf::Paragraph p;
    rtf::Run struck;
    struck.text = QStringLiteral("barrato");
    struck.strike = true;
    rtf::Run plain;
    plain.text = QStringLiteral(" e no");
    p.runs = {struck, plain};
    doc.paragraphs = {p};
    // Write must emit the strike flag, and Read must restore it.
    EXPECT_EQ(rtf::Read(rtf::Write(doc)), doc);
    // The group closes before \strike0. The blank that ends \strike0 is consumed, so the second
    // blank starts " qui".
    const rtf::Document foreign = rtf::Read("{\\rtf1\\ansi {\\strike via}\\strike0  qui\\par}");
    ASSERT_EQ(foreign.paragraphs.size(), 1);
    // Only the first and last runs are checked, so the reader is free to split the middle
    // differently.
    ASSERT_GE(foreign.paragraphs[0].runs.size(), 2);
    EXPECT_TRUE(foreign.paragraphs[0].runs[0].strike);
    EXPECT_FALSE(foreign.paragraphs[0].runs.last().strike);
    EXPECT_EQ(foreign.plainText(), QStringLiteral("via qui"));
}
