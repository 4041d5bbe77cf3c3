// The telematic file: every record laid out field by field, the field forms,
// the twelve checks of the taxpayer and the values the file refuses.

#include "shared/Cp1252.h"
#include "tests/vat/communication/CommunicationKit.h"
#include "vat/communication/CommunicationFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace comm;
using commtest::FullCommunication;
using commtest::LegalTaxpayer;
using commtest::MakeRow;

namespace {

// Tests the fixed-width telematic file. Records cuts the built text into records of kRecordBytes
// each, checks that each one ends in "A", CR, LF, and returns the data part. CheckFields compares
// every expected field at its 1-based position and width, and requires every position no field
// names to be a blank. The tests cover the field forms, the header and trailer, each record type,
// the order of the taxpayer checks and the file name. They also cover the values that
// BuildCommunicationRecords refuses with a message, and the bytes and responder messages that
// WriteCommunicationFile produces.
struct Expect {
    int position;
    int width;
    const char* text;  // UTF-8
};

// The records of the file, each without its "A", CR and LF.
QStringList Records(const Communication& c, QString* problem = nullptr) {
    // A local problem string is always handed to BuildCommunicationRecords, so the caller may pass
    // null and still get the records.
    QString p;
    const QString all = BuildCommunicationRecords(c, &p);
    if (problem) *problem = p;
    QStringList out;
    // The loop stops before an incomplete tail, and the check after the loop reports any such
    // leftover. Per the later comment, a header and trailer make 3600 bytes, so each record is
    // 1800.
    for (qsizetype at = 0; at + kRecordBytes <= all.size(); at += kRecordBytes) {
        // EXPECT rather than ASSERT, so a bad terminator is reported while the remaining records
        // are still split and returned.
        EXPECT_EQ(all.mid(at + kRecordData, 3), QStringLiteral("A\r\n"));
        out << all.mid(at, kRecordData);
    }
    EXPECT_EQ(all.size() % kRecordBytes, 0);
    return out;
}

void CheckFields(const QString& record, const std::vector<Expect>& fields) {
    // ASSERT returns early on a wrong length, because the blank check below reads every index up
    // to kRecordData with at().
    ASSERT_EQ(record.size(), kRecordData);
    std::vector<bool> covered(std::size_t(kRecordData), false);
    for (const Expect& f : fields) {
        // Positions in the expectations are 1-based, as in the record layout, so one is subtracted
        // to get the QString index.
        EXPECT_EQ(record.mid(f.position - 1, f.width), QString::fromUtf8(f.text))
            << "position " << f.position << " width " << f.width;
        // Marks the field's places as named. Fields that overlap are simply marked twice.
        for (int i = 0; i < f.width; ++i) covered[std::size_t(f.position - 1 + i)] = true;
    }
    // Every position no field names is a blank.
    for (int i = 0; i < kRecordData; ++i) {
        if (!covered[std::size_t(i)]) {
            // A field written at the wrong offset fails twice: once as a mismatch at its expected
            // place, and once here as a non-blank where it landed.
            EXPECT_EQ(record.at(i), QLatin1Char(' ')) << "position " << i + 1;
        }
    }
}

// Text pads with blanks or cuts to the width, and upper-cases only when its third argument is
// true.
TEST(CommunicationFileForms, TextDateAmountLetter) {
    EXPECT_EQ(form::Text(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    EXPECT_EQ(form::Text(QStringLiteral("abcdefg"), 5), QStringLiteral("abcde"));
    EXPECT_EQ(form::Text(QStringLiteral("forlì"), 6, true), QStringLiteral("FORLÌ "));
    // Upper-casing goes character by character: "ß" keeps its one place.
    EXPECT_EQ(form::Text(QStringLiteral("straße"), 6, true), QStringLiteral("STRAßE"));
    // The capital of "µ" is Greek, which the file cannot hold: the letter
    // stays as typed, so the record keeps its bytes and its length.
    EXPECT_EQ(form::Text(QStringLiteral("µg"), 3, true), QStringLiteral("µG "));
    // Date keeps the dd/mm/yyyy digits without slashes. An empty date becomes eight blanks, the
    // same width as a real one.
    EXPECT_EQ(form::Date(QStringLiteral("05/03/2012")), QStringLiteral("05032012"));
    EXPECT_EQ(form::Date(QString()), QStringLiteral("        "));
    // Letter keeps only the first character of a list choice. An empty choice becomes one blank.
    EXPECT_EQ(form::Letter(QStringLiteral("2 - Importo frazionato")), QStringLiteral("2"));
    EXPECT_EQ(form::Letter(QString()), QStringLiteral(" "));
    // Amount yields nine zero-padded digits rounded half up: "1234.5" gives 1235, ".5" gives 1 and
    // "2.5" gives 3. A comma is not a decimal mark: "1234,56" gives 1234, and "1.234,56" is read
    // as 1.234 and gives 1. Empty or unreadable text gives zeros, a leading blank is accepted, and
    // nine nines fill the field exactly.
    const struct {
        const char* source;
        const char* nine;
    } amounts[] = {{"1500", "000001500"}, {"1234.5", "000001235"}, {"1234.49", "000001234"}, {".5", "000000001"},
                   {"2.5", "000000003"},  {"1.234,56", "000000001"}, {"1234,56", "000001234"}, {"", "000000000"},
                   {"abc", "000000000"},  {" 77", "000000077"},      {"999999999", "999999999"}};
    for (const auto& a : amounts) EXPECT_EQ(form::Amount(QString::fromUtf8(a.source)), QLatin1String(a.nine)) << a.source;
}

// The header of a legal person: the surname is set but must not appear, since the natural-person
// area from 162 stays blank in the expectations.
TEST(CommunicationFile, HeaderOfALegalPersonAndTrailer) {
    Communication c;
    c.taxpayer = LegalTaxpayer();
    c.taxpayer.fiscalCode = QStringLiteral(" rssmra70");  // upper-cased, not trimmed
    c.taxpayer.surname = QStringLiteral("Rossi");        // the other group is not written
    c.taxpayer.companyName = QString(70, QLatin1Char('x'));
    const QStringList r = Records(c);
    ASSERT_EQ(r.size(), 2);
    // The fiscal code keeps its leading blank inside its 16 places. The 70-character company name
    // is cut to 60 and upper-cased, and the office town "Forlì" becomes "FORLÌ".
    CheckFields(r[0], {{1, 8, "0ART2147"},
                       {9, 1, "0"},
                       {33, 16, " RSSMRA70       "},
                       {49, 11, "01234567890"},
                       {60, 60, QString(60, QLatin1Char('X')).toUtf8().constData()},
                       {120, 40, "FORLÌ                                   "},
                       {160, 2, "FC"},
                       {257, 4, "2012"},
                       {261, 1, "0"},
                       {262, 8, "00010001"}});
    // The trailer differs from the header only in its first character, 9 in place of 0: from
    // position 9 on it repeats the header.
    EXPECT_EQ(r[1].left(8), QStringLiteral("9ART2147"));
    EXPECT_EQ(r[1].mid(8), r[0].mid(8));
}

// A natural person with an intermediary: the company area at 60 stays blank, and the personal and
// intermediary fields are filled.
TEST(CommunicationFile, HeaderOfANaturalPersonWithIntermediary) {
    Communication c;
    c.taxpayer = LegalTaxpayer();
    c.taxpayer.legalPerson = false;
    c.taxpayer.surname = QStringLiteral("d'Angelo");
    c.taxpayer.firstName = QStringLiteral("Nicolò");
    c.taxpayer.sex = QStringLiteral("F");
    c.taxpayer.birthDate = QStringLiteral("31/12/1970");
    c.taxpayer.birthTown = QStringLiteral("Cesena");
    c.taxpayer.birthProvince = QStringLiteral("fc");
    c.taxpayer.intermediaryCode = QStringLiteral("cafcode");
    c.taxpayer.cafNumber = QStringLiteral("42");
    c.taxpayer.commitmentType = CommitmentTypes().at(1);
    c.taxpayer.commitmentDate = QStringLiteral("01/02/2013");
    const QStringList r = Records(c);
    ASSERT_EQ(r.size(), 2);
    // The birth date loses its slashes, and the birth province "fc" is upper-cased. The C.A.F.
    // number "42" is zero-padded to five digits at 286, and the second commitment type writes "2"
    // at 291.
    CheckFields(r[0], {{1, 9, "0ART21470"},
                       {33, 16, "01234567890     "},
                       {49, 11, "01234567890"},
                       {162, 24, "D'ANGELO                "},
                       {186, 20, "NICOLÒ              "},
                       {206, 1, "F"},
                       {207, 8, "31121970"},
                       {215, 40, "CESENA                                  "},
                       {255, 2, "FC"},
                       {257, 4, "2012"},
                       {261, 9, "000010001"},
                       {270, 16, "CAFCODE         "},
                       {286, 5, "00042"},
                       {291, 1, "2"},
                       {292, 8, "01022013"}});
    // The first commitment type, and an empty C.A.F. number.
    c.taxpayer.commitmentType = CommitmentTypes().at(0);
    c.taxpayer.cafNumber.clear();
    const QStringList again = Records(c);
    // mid(285, 6) covers positions 286 to 291: an empty C.A.F. number writes "00000", and the
    // first commitment type writes "1".
    EXPECT_EQ(again[0].mid(285, 6), QStringLiteral("000001"));
}

// Lays out each data record of FullCommunication and checks it field by field.
TEST(CommunicationFile, EveryRecordTypeFieldByField) {
    const QStringList r = Records(FullCommunication());
    // Eight records: the header, six data records and the trailer.
    ASSERT_EQ(r.size(), 8);
    // The order: without VAT number, sales, purchases, non-residents, notes.
    EXPECT_EQ(QString(r[1][0]) + r[2][0] + r[3][0] + r[4][0] + r[5][0] + r[6][0] + r[7][0],
              QStringLiteral("1223459"));
    CheckFields(r[1], {{1, 1, "1"}, {2, 16, "NRIMRA70A01H199Z"}, {18, 8, "05052012"}, {26, 1, "3"},
                       {27, 9, "000003660"}});
    // Sales and purchases share record type 2. Positions 36 and 55 hold 1 for the sale and 2 for
    // the purchase.
    CheckFields(r[2], {{1, 1, "2"},
                       {2, 11, "11111111111"},
                       {13, 8, "15032012"},
                       {21, 15, "12             "},
                       {36, 1, "1"},
                       {37, 9, "000003000"},
                       {46, 9, "000000660"},
                       {55, 1, "1"}});
    // A purchase carries no invoice number.
    CheckFields(r[3], {{1, 1, "2"},
                       {2, 11, "22222222222"},
                       {13, 8, "20042012"},
                       {36, 1, "2"},
                       {37, 9, "000004500"},
                       {46, 9, "000000990"},
                       {55, 1, "2"}});
    // Type 3 keeps Ü and ß while upper-casing, and writes rounded amounts at 266 and 275.
    CheckFields(r[4], {{1, 1, "3"},
                       {2, 24, "MÜLLER                  "},
                       {26, 20, "HANS                "},
                       {46, 8, "01021960"},
                       {54, 40, "KÖLN                                    "},
                       {94, 2, "EE"},
                       {96, 3, "094"},
                       {99, 60, "MÜLLER GMBH                                                 "},
                       {159, 40, "MÜNCHEN                                 "},
                       {199, 3, "094"},
                       {202, 40, "HAUPTSTRAßE 1                           "},
                       {242, 8, "30062012"},
                       {250, 15, "A-12           "},
                       {265, 1, "3"},
                       {266, 9, "000001235"},
                       {275, 9, "000000001"},
                       {284, 1, "2"}});
    // Type 4 carries its own date and number, then a second date and number at 70 and 78, and a
    // two-letter field at 93.
    CheckFields(r[5], {{1, 1, "4"},
                       {2, 11, "11111111111"},
                       {13, 16, "BNC             "},
                       {29, 8, "10072012"},
                       {37, 15, "NC-1           "},
                       {52, 9, "000000500"},
                       {61, 9, "000000110"},
                       {70, 8, "15032012"},
                       {78, 15, "F-12           "},
                       {93, 2, "DD"}});
    // Type 5 leaves the personal fields blank and fills the company ones. Its two amounts sit at
    // 265 and 274, and a date follows at 283.
    CheckFields(r[6], {{1, 1, "5"},
                       {2, 24, "                        "},
                       {46, 8, "        "},
                       {96, 3, "031"},
                       {99, 60, "SMITH LTD                                                   "},
                       {159, 40, "LONDON                                  "},
                       {199, 3, "031"},
                       {202, 40, "1 MAIN ST                               "},
                       {242, 8, "11082012"},
                       {250, 15, "N5             "},
                       {265, 9, "000001000"},
                       {274, 9, "000000000"},
                       {283, 8, "31122011"},
                       {291, 15, "               "},
                       {306, 2, "CC"}});
}

// Each case breaks LegalTaxpayer in exactly one way and expects exactly one message. Later cases
// first fill what the earlier checks ask for, so each case reaches its own check only if
// CheckTaxpayer keeps this order.
TEST(CommunicationFile, TheTwelveChecksInOrder) {
    const struct {
        std::function<void(TaxpayerData&)> change;
        const char* message;
    } cases[] = {
        {[](TaxpayerData& t) { t.fiscalCode = QStringLiteral("  "); }, "Non è stato inserito il codice fiscale"},
        {[](TaxpayerData& t) { t.vatNumber.clear(); }, "Non è stata inserita la partita iva"},
        {[](TaxpayerData& t) { t.companyName = QStringLiteral(" "); }, "Non è stata inserita la denominazione"},
        {[](TaxpayerData& t) { t.officeTown.clear(); }, "Non è stato inserito il comune della sede legale"},
        {[](TaxpayerData& t) { t.officeProvince.clear(); }, "Non è stata inserita la provincia della sede legale"},
        {[](TaxpayerData& t) { t.legalPerson = false; }, "Non è stato inserito il cognome"},
        {[](TaxpayerData& t) { t.legalPerson = false, t.surname = QStringLiteral("R"); }, "Non è stato inserito il nome"},
        {[](TaxpayerData& t) { t.legalPerson = false, t.surname = t.firstName = QStringLiteral("R"); },
         "Non è stata inserita la data di nascita"},
        {[](TaxpayerData& t) {
             t.legalPerson = false, t.surname = t.firstName = QStringLiteral("R");
             t.birthDate = QStringLiteral("01/01/1970");
         },
         "Non è stato inserito il comune di nascita"},
        {[](TaxpayerData& t) {
             t.legalPerson = false, t.surname = t.firstName = t.birthTown = QStringLiteral("R");
             t.birthDate = QStringLiteral("01/01/1970");
         },
         "Non è stato inserita la provincia di nascita"},
        {[](TaxpayerData& t) {
             t.intermediaryCode = QStringLiteral("X");
             // The empty date mask counts as no commitment date once an intermediary code is
             // given.
             t.commitmentDate = kEmptyDateMask;
         },
         "Non è stata inserita la data dell'impegno"},
        {[](TaxpayerData& t) {
             t.intermediaryCode = QStringLiteral("X");
             // With a commitment date given, the commitment type as LegalTaxpayer leaves it is
             // refused.
             t.commitmentDate = QStringLiteral("01/01/2013");
         },
         "Non è stato selezionato il tipo di impegno a trasmettere la dichiarazione"},
    };
    for (const auto& k : cases) {
        TaxpayerData t = LegalTaxpayer();
        k.change(t);
        EXPECT_EQ(CheckTaxpayer(t), QString::fromUtf8(k.message));
    }
    // An empty string means every check passed.
    EXPECT_EQ(CheckTaxpayer(LegalTaxpayer()), QString());
    // The other group's empty fields are not looked at.
    TaxpayerData natural = LegalTaxpayer();
    natural.legalPerson = false;
    natural.companyName.clear();
    // A natural person passes with no company name: only the group chosen by legalPerson is
    // checked.
    natural.surname = natural.firstName = natural.birthTown = natural.birthProvince = QStringLiteral("R");
    natural.birthDate = QStringLiteral("01/01/1970");
    EXPECT_EQ(CheckTaxpayer(natural), QString());
}

// The file name is the trimmed fiscal code, with its case kept, followed by "-", the year and
// ".spe". Any path separator, dot, backslash or non-ASCII letter in the code gives an empty name.
TEST(CommunicationFile, NamesOnlyAPlainFiscalCode) {
    TaxpayerData t = LegalTaxpayer();
    t.fiscalCode = QStringLiteral("  abC123 ");
    EXPECT_EQ(CommunicationFileName(t), QStringLiteral("abC123-2012.spe"));
    for (const char* hostile : {"../x", "a/b", "..", "/etc/passwd", "a.b", "ab\\c", "àb"}) {
        t.fiscalCode = QString::fromUtf8(hostile);
        EXPECT_EQ(CommunicationFileName(t), QString()) << hostile;
    }
}

// Each case puts one value into the first row of one list. Building then returns no text, and the
// problem names the value, the tab, the 1-based row and the column.
TEST(CommunicationFile, RefusesValuesTheFileCannotCarry) {
    const struct {
        ListId list;
        int column;
        const char* value;
        const char* message;
    } cases[] = {
        {ListId::Sales, 4, "-5", "Il file non può contenere un numero negativo: -5 (scheda \"Residenti con P.IVA "
                                 "(vendite)\", riga 1, colonna \"Imponibile\")"},
        {ListId::Purchases, 4, "1000000000", "L'importo ha più di nove cifre: 1000000000 (scheda \"Residenti con "
                                             "P.IVA (acquisti)\", riga 1, colonna \"Imposta\")"},
        {ListId::NonResidents, 0, "Uno\nDue", "Il file non può contenere un a capo (scheda \"Non residenti\", riga 1, "
                                               "colonna \"Ragione sociale\")"},
        {ListId::ResidentNotes, 9, "№ 5", "Il carattere \"№\" non può essere scritto nel file (scheda \"Note "
                                          "variazione residenti\", riga 1, colonna \"N. fattura\")"},
    };
    for (const auto& k : cases) {
        Communication c = FullCommunication();
        c.list(k.list)[0].cells[k.column] = QString::fromUtf8(k.value);
        QString problem;
        EXPECT_TRUE(BuildCommunicationRecords(c, &problem).isEmpty());
        EXPECT_EQ(problem, QString::fromUtf8(k.message));
    }
    // A commitment type outside CommitmentTypes is refused, and so is a C.A.F. number longer than
    // five digits. The problem string is overwritten by each call.
    Communication c = FullCommunication();
    c.taxpayer.intermediaryCode = QStringLiteral("X");
    c.taxpayer.commitmentDate = QStringLiteral("01/01/2013");
    c.taxpayer.commitmentType = QStringLiteral("Altro");
    QString problem;
    BuildCommunicationRecords(c, &problem);
    EXPECT_TRUE(problem.startsWith(QStringLiteral("Il tipo di impegno non è tra quelli previsti")));
    c.taxpayer.commitmentType = CommitmentTypes().at(0);
    c.taxpayer.cafNumber = QStringLiteral("123456");
    BuildCommunicationRecords(c, &problem);
    EXPECT_TRUE(problem.startsWith(QStringLiteral("Il numero del C.A.F. ha più di cinque cifre: 123456")));
    // Written once when stored once: the "&" of a name.
    c = FullCommunication();
    // mid(98, 5) covers positions 99 to 103, the company name of record type 3. The single "&" is
    // written as stored.
    c.list(ListId::NonResidents)[0].cells[0] = QStringLiteral("A & B");
    EXPECT_EQ(Records(c)[4].mid(98, 5), QStringLiteral("A & B"));
}

// TestData supplies the folder and the responder. path is where the writer puts the file for
// LegalTaxpayer's fiscal code and year 2012.
class CommunicationFileWriteTest : public ::testing::Test {
protected:
    testsupport::TestData data{true};
    QString path() const { return data.dir() + QStringLiteral("Spesometro/01234567890-2012.spe"); }
};

TEST_F(CommunicationFileWriteTest, WritesEveryRecordOneBytePerCharacter) {
    // Queues the reply for the message the writer will show.
    data.responder.answer(1);
    QDir(data.dir() + QStringLiteral("Spesometro")).removeRecursively();  // the writer makes its folder
    // WriteCommunicationFile must create the Spesometro folder itself, since it was just removed.
    ASSERT_TRUE(WriteCommunicationFile(FullCommunication(), data.dir()));
    EXPECT_EQ(data.responder.texts(),
              QStringList{QStringLiteral("Operazione effettuata. Il file è stato salvato nel percorso indicato.")});
    EXPECT_EQ(data.responder.messages()[0].buttons, 64);
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Eight records, each ending in "A", CR, LF.
    ASSERT_EQ(bytes.size(), 8 * kRecordBytes);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(bytes.mid(i * kRecordBytes + kRecordData, 3), QByteArray("A\r\n"));
    // "Ì" of "FORLÌ" is the one byte 0xCC.
    EXPECT_EQ(bytes.mid(119, 6), QByteArray("FORL\xCC ", 6));
    // Decoding the bytes as Windows-1252 gives back exactly the built text, so each character took
    // one byte.
    EXPECT_EQ(cp1252::Decode(bytes), BuildCommunicationRecords(FullCommunication(), nullptr));

    // Empty lists: the header and the trailer, 3600 bytes, the earlier file replaced.
    Communication empty;
    empty.taxpayer = LegalTaxpayer();
    data.responder.answer(1);
    ASSERT_TRUE(WriteCommunicationFile(empty, data.dir()));
    // Writing again replaces the earlier file, which now holds only the header and trailer.
    EXPECT_EQ(QFileInfo(path()).size(), 2 * kRecordBytes);
}

// Each change must make the writer fail with exactly one message and leave the earlier file and
// folder as they were.
TEST_F(CommunicationFileWriteTest, HostileValuesWriteNothing) {
    data.responder.answer(1);
    ASSERT_TRUE(WriteCommunicationFile(FullCommunication(), data.dir()));
    const QByteArray before = [&] {
        QFile f(path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const std::function<void(Communication&)> hostile[] = {
        [](Communication& c) { c.taxpayer.fiscalCode = QStringLiteral("../../x"); },
        [](Communication& c) { c.taxpayer.fiscalCode = QStringLiteral("a/b"); },
        [](Communication& c) { c.list(ListId::Sales)[0].cells[5] = QStringLiteral("-1"); },
        [](Communication& c) { c.list(ListId::NoVatNumber)[0].cells[1] = QStringLiteral("AB\r\nCD"); },
        [](Communication& c) { c.list(ListId::Purchases)[0].cells[0] = QStringLiteral("x"),
                                   c.list(ListId::Purchases)[0].cells[1] = QStringLiteral("二"); },
        [](Communication& c) { c.taxpayer.companyName = QStringLiteral("Ελλάδα"); },
        [](Communication& c) { c.taxpayer.vatNumber.clear(); },
    };
    data.responder.clear();
    for (const auto& h : hostile) {
        Communication c = FullCommunication();
        h(c);
        data.responder.answer(1);
        EXPECT_FALSE(WriteCommunicationFile(c, data.dir()));
        ASSERT_EQ(data.responder.messages().size(), 1u);
        // The failure message has its own buttons value and an empty title.
        EXPECT_EQ(data.responder.messages()[0].buttons, 48);
        EXPECT_EQ(data.responder.messages()[0].title, QString());
        data.responder.clear();
    }
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // Still only the one file in the folder, and nothing written beside the data folder for the
    // "../../x" code.
    EXPECT_EQ(QDir(data.dir() + QStringLiteral("Spesometro")).entryList(QDir::Files).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(data.dir() + QStringLiteral("x-2012.spe")));
}

}  // namespace
