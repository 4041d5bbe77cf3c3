// Names as the operator reads them: the key two names are compared by, the
// case forms the index walks follow, and the completion over a list.

#include "shared/NameKeys.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(NameKeys, OneNameButForLetterCaseAndOuterBlanks) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"Banca Beta", "banca beta", true},
        {"Banca Beta", "  BANCA BETA\t", true},
        {"Banca Beta", "Banca Beta\u00a0", true},  // a no-break blank
        {"Città", "CITTÀ", true},
        {"Banca Beta", "Banca  Beta", false},  // inner blanks count
        {"Banca Beta", "Banca Betà", false},
        {"Banca Beta", "Banca Bet", false},
        {"", "   ", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names::SameName(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.same) << c.a << " / " << c.b;
    // The key keeps the name's length once trimmed: each character folds on
    // its own.
    EXPECT_EQ(names::NameKey(QStringLiteral("  Banca Beta ")).size(), 10);
}

TEST(NameKeys, CaseFormsAreEveryCharacterThatFoldsAlike) {
    EXPECT_EQ(names::CaseForms(QLatin1Char('b')), QStringLiteral("Bb"));
    EXPECT_EQ(names::CaseForms(QLatin1Char('B')), QStringLiteral("Bb"));
    EXPECT_EQ(names::CaseForms(QLatin1Char(' ')), QStringLiteral(" "));
    EXPECT_EQ(names::CaseForms(QLatin1Char('7')), QStringLiteral("7"));
    // The Kelvin sign folds to "k": a name written with it is found too.
    EXPECT_EQ(names::CaseForms(QLatin1Char('k')), QString::fromUtf8("Kk\u212a"));
    EXPECT_EQ(names::CaseForms(QChar(0x00e0)), QString::fromUtf8("\u00c0\u00e0"));
    for (const QString& forms : {names::CaseForms(QLatin1Char('s')), names::CaseForms(QChar(0x03c3))})
        for (QChar f : forms) EXPECT_TRUE(names::SameName(QString(f), QString(forms.at(0))));
    EXPECT_TRUE(names::BlankCharacters().contains(QLatin1Char(' ')));
    EXPECT_TRUE(names::BlankCharacters().contains(QChar(0x00a0)));
    EXPECT_FALSE(names::BlankCharacters().contains(QLatin1Char('a')));
}

TEST(NameKeys, CompletionOverAListPrefersTheNameAsTyped) {
    const QStringList list{QStringLiteral("Banca Beta"), QStringLiteral("Cassa contante"), QStringLiteral("banca beta"),
                           QStringLiteral("banca gamma")};
    const struct {
        const char* typed;
        const char* completed;  // nullptr: none
    } cases[] = {
        {"banca b", "banca beta"},   {"Banca", "Banca Beta"},       {"banca", "banca beta"},
        {"BANCA B", "Banca Beta"},   {"banca beta", "banca beta"},  {"BANCA G", "banca gamma"},
        {"cassa", "Cassa contante"}, {"Cassa contante", "Cassa contante"},
        {"z", nullptr},              {"", nullptr},
    };
    for (const auto& c : cases) {
        const QString got = names::CompleteFromNames(list, QString::fromUtf8(c.typed));
        EXPECT_EQ(got, c.completed ? QString::fromUtf8(c.completed) : QString()) << c.typed;
        EXPECT_EQ(got.isNull(), c.completed == nullptr) << c.typed;
    }
}

}  // namespace
