// Names and descriptions are one line of plain text.

#include "shared/TypedText.h"

#include <gtest/gtest.h>

// Each case gives a text, whether HasRefusedCharacters flags it, and what SingleLineText keeps. A
// line break (\n, \r\n, U+2028, U+0085) ends the text there, so "\nRossi" keeps nothing. Tabs,
// NUL, escape and direction marks are dropped and the rest is joined, so "Rossi\tS.r.l." becomes
// "RossiS.r.l.". Markup and typographic signs pass unchanged.
TEST(TypedText, RefusedCharactersAndWhatALineKeeps) {
    struct Case {
        QString text;
        bool refused;
        QString kept;
    };
    const Case cases[] = {
        {QStringLiteral("Rossi S.r.l."), false, QStringLiteral("Rossi S.r.l.")},
        {QStringLiteral("Caffè «Società» & C. – 1°"), false, QStringLiteral("Caffè «Società» & C. – 1°")},
        {QStringLiteral("<b>Rossi</b>"), false, QStringLiteral("<b>Rossi</b>")},  // markup is text, shown as such
        {QStringLiteral("Rossi\nS.r.l."), true, QStringLiteral("Rossi")},
        {QStringLiteral("Rossi\r\nS.r.l."), true, QStringLiteral("Rossi")},
        {QStringLiteral("\nRossi"), true, QString()},
        {QStringLiteral("Rossi\u2028S.r.l."), true, QStringLiteral("Rossi")},
        {QStringLiteral("Rossi\tS.r.l."), true, QStringLiteral("RossiS.r.l.")},
        {QStringLiteral("Ros") + QChar(0) + QStringLiteral("si"), true, QStringLiteral("Rossi")},
        {QStringLiteral("Rossi\x1b[2J"), true, QStringLiteral("Rossi[2J")},
        {QStringLiteral("Rossi\u0085S.r.l."), true, QStringLiteral("Rossi")},
        {QStringLiteral("\u202Eilrs.S issoR"), true, QStringLiteral("ilrs.S issoR")},
        {QStringLiteral("Rossi\u2066x\u2069\u200E\u200F\u061C"), true, QStringLiteral("Rossix")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasRefusedCharacters(c.text), c.refused) << c.text.toStdString();
        EXPECT_EQ(SingleLineText(c.text), c.kept) << c.text.toStdString();
        // Whatever SingleLineText keeps must pass HasRefusedCharacters, so cleaning a text a
        // second time finds nothing more to refuse.
        EXPECT_FALSE(HasRefusedCharacters(SingleLineText(c.text)));
    }
}
