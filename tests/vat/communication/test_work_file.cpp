// The saved work: seven files of lines, written whole or not at all, read
// back to the same communication.

#include "shared/Cp1252.h"
#include "tests/vat/communication/CommunicationKit.h"
#include "vat/communication/WorkFile.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace comm;
using commtest::FullCommunication;

namespace {

// Tests the saved work. SaveCommWorkFile writes a general file of 29 lines (GeneralLines) and one
// file per list, naming each with WorkFileName from the folder, a prefix, the year and a code.
// Lines are in Windows-1252, with CR LF after each one. LoadCommWorkFile reads the files back
// through ApplyGeneralLines and the row readers. When saved work exists, both functions first ask
// through the responder. The fixture passes the same "2012" and "AB" to save, load and file, so
// all three refer to the same files.
class WorkFileTest : public ::testing::Test {
protected:
    // The VAT code list. Exclusion boxes are saved as indexes into it.
    void SetUp() override { codes = {QStringLiteral("22"), QStringLiteral("10"), QStringLiteral("N8")}; }
    QString file(const char* prefix) const {
        return WorkFileName(data.dir(), QString::fromLatin1(prefix), QStringLiteral("2012"), QStringLiteral("AB"));
    }
    QByteArray bytes(const char* prefix) const {
        QFile f(file(prefix));
        // The open result is not checked: a missing or empty file reads as an empty array.
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // exclusions[0] = 2, exclusions[5] = 0 and sex "F" give the general file values that differ
    // from the defaults.
    Communication work() const {
        Communication c = FullCommunication();
        c.vatCodes = codes;
        c.exclusions[0] = 2;
        c.exclusions[5] = 0;
        c.taxpayer.sex = QStringLiteral("F");
        return c;
    }
    bool save(const Communication& c) { return SaveCommWorkFile(c, data.dir(), QStringLiteral("2012"), QStringLiteral("AB")); }
    bool load(Communication& c) { return LoadCommWorkFile(c, data.dir(), QStringLiteral("2012"), QStringLiteral("AB")); }
    testsupport::TestData data{true};
    QStringList codes;
};

TEST_F(WorkFileTest, TheGeneralFileHas29Lines) {
    const QStringList l = GeneralLines(work());
    ASSERT_EQ(l.size(), 29);
    EXPECT_EQ(l.mid(0, 3), (QStringList{QStringLiteral("True"), QStringLiteral("False"), QStringLiteral("01234567890")}));
    EXPECT_EQ(l[9], QStringLiteral("__/__/____"));
    EXPECT_EQ(l[12], QStringLiteral("1"));   // "F"
    EXPECT_EQ(l[16], QStringLiteral("-1"));  // no commitment type
    EXPECT_EQ(l[17], QStringLiteral(" 2"));  // box 1: the third code
    EXPECT_EQ(l[18], QStringLiteral("-1"));
    EXPECT_EQ(l[22], QStringLiteral(" 0"));
}

TEST_F(WorkFileTest, SavesAndLoadsEveryListAndField) {
    Communication c = work();
    // Three sales rows: the first, a copy of it, and a row keyed "00070" with a doubled ampersand.
    c.list(ListId::Sales).push_back(c.list(ListId::Sales)[0]);
    c.list(ListId::Sales).push_back(commtest::MakeRow(ListId::Sales, {"A && B", "1"}, QStringLiteral("00070")));
    c.taxpayer.commitmentType = CommitmentTypes().at(1);
    c.taxpayer.officeTown = QStringLiteral("  Forlì  ");
    data.responder.answer(1);
    ASSERT_TRUE(save(c));
    EXPECT_EQ(data.responder.texts(), QStringList{QStringLiteral("Operazione effettuata")});
    EXPECT_EQ(data.responder.messages()[0].buttons, 64);

    // Lines per row: 11, 12, 10, 18, 12, 19; CR LF after every line.
    const struct {
        const char* prefix;
        int lines;
    } files[] = {{"SPG", 29}, {"SP1", 33}, {"SP2", 12}, {"SP3", 10}, {"SP4", 18}, {"SP5", 12}, {"SP6", 19}};
    for (const auto& f : files) {
        const QByteArray b = bytes(f.prefix);
        EXPECT_EQ(b.count("\r\n"), f.lines) << f.prefix;
        EXPECT_TRUE(b.endsWith("\r\n")) << f.prefix;
        // Counting "\n" as well shows that every line feed follows a carriage return.
        EXPECT_EQ(b.count('\n'), f.lines) << f.prefix;
    }
    EXPECT_TRUE(bytes("SPG").contains("  Forl\xEC  \r\n"));  // Windows-1252, blanks kept

    Communication back;
    back.vatCodes = codes;
    // A stale note row, which the load must drop.
    back.list(ListId::ResidentNotes).push_back(commtest::MakeRow(ListId::ResidentNotes, {"old"}));
    data.responder.answer(6);
    ASSERT_TRUE(load(back));
    EXPECT_EQ(GeneralLines(back), GeneralLines(c));
    for (ListId l : kAllLists) {
        ASSERT_EQ(back.list(l).size(), c.list(l).size()) << int(l);
        for (std::size_t i = 0; i < c.list(l).size(); ++i) {
            EXPECT_EQ(back.list(l)[i].cells, c.list(l)[i].cells);
            // Keys come back only for lists whose Shape is keyed. Others load with an empty key.
            EXPECT_EQ(back.list(l)[i].key, Shape(l).keyed ? c.list(l)[i].key : QString());
        }
    }
    EXPECT_EQ(back.list(ListId::Sales)[2].cells[0], QStringLiteral("A && B"));
    EXPECT_EQ(back.taxpayer.year, QString());  // the year is not saved
}

TEST_F(WorkFileTest, QuestionsAndAnswers) {
    Communication c = work();
    // Nothing saved yet: "Apri" says so and changes nothing.
    data.responder.answer(1);
    // Loading with no saved files fails, shows one message and leaves the communication untouched.
    EXPECT_FALSE(load(c));
    EXPECT_EQ(data.responder.texts(), QStringList{QStringLiteral("Non esistono dati salvati")});
    EXPECT_EQ(data.responder.messages()[0].buttons, 48);
    EXPECT_EQ(c.list(ListId::Sales).size(), 1u);

    data.responder.answer(1);
    ASSERT_TRUE(save(c));
    const QByteArray sp1 = bytes("SP1");
    // Saved work there: "No" keeps all seven files.
    Communication other;
    data.responder.clear();
    data.responder.answer(7);
    // Refusing the overwrite question makes save return false and leaves the files byte for byte.
    EXPECT_FALSE(save(other));
    EXPECT_EQ(data.responder.texts(), QStringList{QStringLiteral("Esistono già dei dati salvati, sovrascrivere ?")});
    EXPECT_EQ(data.responder.messages()[0].buttons, 292);
    EXPECT_EQ(bytes("SP1"), sp1);
    // "Apri" answered No: nothing changes.
    data.responder.clear();
    data.responder.answer(7);
    EXPECT_FALSE(load(other));
    EXPECT_EQ(data.responder.texts(),
              QStringList{QStringLiteral("I dati salvati saranno caricati al posto di quelli eventualmente già "
                                         "visualizzati. Confermare l'operazione ?")});
    EXPECT_TRUE(other.list(ListId::Sales).empty());
    EXPECT_EQ(other.taxpayer.fiscalCode, QString());
    // Only list files there: no question.
    QFile::remove(file("SPG"));
    data.responder.clear();
    data.responder.answer(1);
    EXPECT_TRUE(save(other));
    EXPECT_EQ(data.responder.texts(), QStringList{QStringLiteral("Operazione effettuata")});
    EXPECT_EQ(bytes("SP1"), QByteArray());
}

TEST_F(WorkFileTest, AMissingListFileAndShortFiles) {
    Communication c = work();
    data.responder.answer(1);
    ASSERT_TRUE(save(c));
    QFile::remove(file("SP5"));
    // The general file ends after its fifth line; the sales file has one
    // line too many for a whole row.
    {
        QFile g(file("SPG"));
        g.open(QIODevice::WriteOnly | QIODevice::Truncate);
        g.write("False\r\nTrue\r\nNEWCODE\r\n\r\nNuova\r\n");
        QFile s(file("SP1"));
        s.open(QIODevice::Append);
        s.write("00099\r\n");
    }
    Communication back = c;
    back.taxpayer.officeTown = QStringLiteral("kept");
    data.responder.answer(6);
    ASSERT_TRUE(load(back));
    // The five lines present are applied, the empty fourth clearing the VAT number. Fields past
    // them keep their values, as officeTown and exclusions show.
    EXPECT_FALSE(back.taxpayer.legalPerson);
    EXPECT_EQ(back.taxpayer.fiscalCode, QStringLiteral("NEWCODE"));
    EXPECT_EQ(back.taxpayer.vatNumber, QString());
    EXPECT_EQ(back.taxpayer.companyName, QStringLiteral("Nuova"));
    EXPECT_EQ(back.taxpayer.officeTown, QStringLiteral("kept"));
    EXPECT_EQ(back.exclusions, c.exclusions);
    // The missing SP5 leaves the resident notes empty. The extra sales line, too short for a whole
    // row, is dropped.
    EXPECT_TRUE(back.list(ListId::ResidentNotes).empty());
    EXPECT_EQ(back.list(ListId::Sales).size(), 1u);
    EXPECT_EQ(back.list(ListId::NonResidentNotes).size(), 1u);
    // Positions a box does not have, and truth values that are none, keep the field.
    QStringList lines = GeneralLines(c);
    // An unreadable truth value, a sex index 5 and a box index 9 past the three codes each leave
    // their field as it was.
    lines[0] = QStringLiteral("forse");
    lines[12] = QStringLiteral("5");
    lines[17] = QStringLiteral(" 9");
    Communication applied = c;
    ApplyGeneralLines(lines, applied);
    EXPECT_TRUE(applied.taxpayer.legalPerson);
    EXPECT_EQ(applied.taxpayer.sex, QStringLiteral("F"));
    EXPECT_EQ(applied.exclusions[0], 2);
}

TEST_F(WorkFileTest, AFailedSaveLeavesTheEarlierWorkWhole) {
    Communication c = work();
    data.responder.answer(1);
    ASSERT_TRUE(save(c));
    const QByteArray spg = bytes("SPG"), sp6 = bytes("SP6");
    // A folder where the sixth list's new file would go: that file cannot be made.
    ASSERT_TRUE(QDir().mkpath(file("SP6") + QStringLiteral(".new")));
    Communication changed = c;
    changed.taxpayer.fiscalCode = QStringLiteral("CHANGED");
    changed.list(ListId::NonResidentNotes).clear();
    data.responder.clear();
    data.responder.answer(6);
    // Two replies: one for the overwrite question and one for the error message, whose title is
    // "Errore".
    data.responder.answer(1);
    EXPECT_FALSE(save(changed));
    ASSERT_EQ(data.responder.messages().size(), 2u);
    EXPECT_EQ(data.responder.messages()[1].buttons, 48);
    EXPECT_EQ(data.responder.messages()[1].title, QStringLiteral("Errore"));
    EXPECT_EQ(bytes("SPG"), spg);
    EXPECT_EQ(bytes("SP6"), sp6);
    EXPECT_FALSE(QFileInfo::exists(file("SPG") + QStringLiteral(".new")));
    // A character the code page has not: nothing is written either.
    QDir(file("SP6") + QStringLiteral(".new")).removeRecursively();
    // Ω is outside Windows-1252, so the save fails and the general file keeps its earlier bytes.
    changed.taxpayer.companyName = QStringLiteral("Ωmega");
    data.responder.clear();
    data.responder.answer(6);
    data.responder.answer(1);
    EXPECT_FALSE(save(changed));
    EXPECT_EQ(bytes("SPG"), spg);
}

}  // namespace
