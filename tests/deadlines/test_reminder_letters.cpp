// Payment reminder letters: what one letter lists and totals, the whole
// letter against its golden text, a letter per customer in name order with
// each customer's own address, and the letter text kept in the parameters.

#include "deadlines/ReminderLetters.h"
#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "tests/support/Support.h"

#include <QFile>
#include <gtest/gtest.h>

using deadlines::ReminderLetter;
using deadlines::ReminderSettings;

namespace {

// The macro must expand to a string literal, because it is joined to the literal after it at
// compile time.
QString goldenPath(const QString& name) {
    // Beside this file in the sources, whatever folder the test runs in.
    return QStringLiteral(TAVRO_SOURCE_INSTALL_DIR "/../tests/deadlines/golden/") + name;
}

// The lines against the golden file; with TAVRO_UPDATE_GOLDEN set the file
// is written instead.
void expectGolden(const QStringList& lines, const QString& name) {
    // The lines are joined with a newline after each, so the golden file ends with a newline. The
    // comparison is on std::string, so gtest prints both texts when they differ.
    const QString text = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    QFile f(goldenPath(name));
    // In update mode the function returns right after writing, so nothing is compared on that run.
    if (qEnvironmentVariableIsSet("TAVRO_UPDATE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_EQ(text.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << name.toStdString();
}

struct Party {
    const char* code;
    const char* name;
    const char* kind;
    const char* line2;
    const char* address;
    const char* postCode;
    const char* city;
    const char* province;
};

// The account is written straight through VmxPut on the handle held in G.pc, with Store rather
// than through a Table.
void putParty(const Party& p) {
    AccountRecord r;
    r.accountName = QString::fromUtf8(p.name);
    r.accountKind = QLatin1String(p.kind);
    r.nameLine2 = QString::fromUtf8(p.line2);
    r.address = QString::fromUtf8(p.address);
    r.postCode = QLatin1String(p.postCode);
    r.city = QString::fromUtf8(p.city);
    r.province = QLatin1String(p.province);
    ASSERT_EQ(vmx::VmxPut(G.pc.handle, QLatin1String(p.code), r, vmx::Store), vmx::Ok);
}

class ReminderLettersTest : public ::testing::Test {
protected:
    // Four customers and one supplier, "Aaa Forniture", whose name would sort first if suppliers
    // were listed. The letter text has 12 lines, some of them blank, with 3 blank lines at the top
    // and letter date 15/03/2024.
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>();
        const Party parties[] = {
            {"00100", "Rossi Mario", "c", "Ufficio acquisti", "Via Roma 1", "20100", "Milano", "MI"},
            {"00101", "Bianchi & C. Snc", "c", "", "Corso Italia 22", "10121", "Torino", "TO"},
            {"00102", "Azzurri Spa", "c", "Sede legale", "Piazza Duomo 3", "50122", "Firenze", "FI"},
            {"00103", "Neri Luca", "c", "", "Via Verdi 5", "16121", "Genova", "GE"},
            {"00200", "Aaa Forniture", "f", "", "Via Po 9", "00100", "Roma", "RM"},
        };
        for (const Party& p : parties) putParty(p);
        // The deadline table stays open for the whole test, so put() and CollectReminderDeadlines
        // use the same table.
        sd = std::make_unique<Table<DeadlineRecord>>("sd");
        ASSERT_EQ(sd->open(), vmx::Ok);
        settings.text = {QStringLiteral("Egregi Signori,"),
                         QString(),
                         QStringLiteral("dai nostri controlli risultano ancora da saldare le fatture"),
                         QStringLiteral("sotto elencate. Vi preghiamo di provvedere al pagamento."),
                         QString(), QString(), QString(), QString(), QString(), QString(),
                         QStringLiteral("Distinti saluti"), QStringLiteral("Amministrazione")};
        settings.topLines = 3;
        settings.letterDate = QStringLiteral("15/03/2024");
    }
    // Each put takes the next key, zero-padded to eight digits: the seventh is "00000007".
    int next = 0;
    void put(const char* party, const char* number, double amount, const char* due, const char* paid = "",
             const char* kind = "rd") {
        DeadlineRecord d;
        d.invoiceNumber = QLatin1String(number);
        d.invoiceDate = QStringLiteral("20240131");
        d.partyCode = QLatin1String(party);
        d.amount = amount;
        d.dueDate = QLatin1String(due);
        d.paymentDate = QLatin1String(paid);
        d.partyDueKey = d.partyCode + d.dueDate;
        d.paymentKind = QLatin1String(kind);
        ASSERT_EQ(sd->put(QStringLiteral("%1").arg(++next, 8, 10, QLatin1Char('0')), d, vmx::Add), vmx::Ok);
    }
    std::unique_ptr<testsupport::TestData> data;
    std::unique_ptr<Table<DeadlineRecord>> sd;
    ReminderSettings settings;
};

TEST_F(ReminderLettersTest, DeadlineLinePutsEachValueInItsColumns) {
    struct Case {
        const char* number;
        double amount;
        QString expected;
    };
    // The line has fixed columns: the number without leading zeros, right-aligned in 10; three
    // spaces; the invoice date in 10; the amount in 14, ending at column 37; three spaces; and the
    // due date from column 40. That makes 50 in all.
    const Case cases[] = {
        {"00012", 1234.5, QStringLiteral("        12   31/01/2024      1.234,50   29/02/2024")},
        {"12345", -0.5, QStringLiteral("     12345   31/01/2024         -0,50   29/02/2024")},
        // Wider than its 14 columns, the amount keeps its first 14 characters.
        {"00001", 123456789.25, QStringLiteral("         1   31/01/2024 123.456.789,2   29/02/2024")},
    };
    for (const Case& c : cases) {
        DeadlineRecord d;
        d.invoiceNumber = QLatin1String(c.number);
        d.invoiceDate = QStringLiteral("20240131");
        d.amount = c.amount;
        d.dueDate = QStringLiteral("20240229");
        const QString line = deadlines::ReminderDeadlineLine(d);
        EXPECT_EQ(line, c.expected);
        EXPECT_EQ(line.size(), 50);
    }
    // "Importo" ends over the amounts' last column, "Scadenza" starts over the due dates.
    EXPECT_EQ(deadlines::ReminderHeading().indexOf(QStringLiteral("Importo")) + 7, 37);
    EXPECT_EQ(deadlines::ReminderHeading().indexOf(QStringLiteral("Scadenza")), 40);
    // The rule is three spaces and then a line of U+00AF characters, as wide as the 50-character
    // deadline line.
    EXPECT_EQ(deadlines::ReminderRuleLine(), QStringLiteral("   ") + QString(50, QChar(0x00AF)));
}

TEST_F(ReminderLettersTest, OneLetterListsTheOpenDeadlinesDueUpToTheLimit) {
    put("00100", "00012", 1220, "20240315");                // due on the limit: reminded
    put("00100", "00013", 500, "20240316");                 // the day after: not
    put("00100", "00014", 300, "20240110", "20240120");     // paid: never
    put("00100", "00015", -120.35, "20240301");             // a credit note's: lowers the total
    put("00100", "00016", 80.1, "20240201", "", "rb");      // bank receipts too
    put("00101", "00017", 999, "20240201");                 // another customer's
    ReminderLetter letter;
    // The limit is given as yyyymmdd. Only deadlines due on or before it, still open, of either
    // kind and of this customer are listed.
    ASSERT_TRUE(deadlines::ReminderLetterFor(QStringLiteral("Rossi Mario"), QStringLiteral("20240315"), settings, letter));
    EXPECT_EQ(letter.customerName, QStringLiteral("Rossi Mario"));
    expectGolden(letter.lines, QStringLiteral("soll_single_customer.txt"));
}

TEST_F(ReminderLettersTest, OneDeadlineNoDateNoSecondLineAndAnEmptyList) {
    put("00101", "00017", 999, "20240201");
    // No blank lines at the top, and a letter date that is only the empty mask. Bianchi has no
    // second name line.
    settings.topLines = 0;
    settings.letterDate = QStringLiteral("__/__/____");
    ReminderLetter letter;
    ASSERT_TRUE(deadlines::ReminderLetterFor(QStringLiteral("Bianchi & C. Snc"), QStringLiteral("20240315"), settings,
                                             letter));
    expectGolden(letter.lines, QStringLiteral("soll_one_deadline.txt"));
    // A customer with nothing due still gets a letter, with no list.
    ASSERT_TRUE(deadlines::ReminderLetterFor(QStringLiteral("Azzurri Spa"), QStringLiteral("20240315"), settings, letter));
    expectGolden(letter.lines, QStringLiteral("soll_nothing_due.txt"));
}

TEST_F(ReminderLettersTest, OnlyACustomerOfExactlyThatNameGetsALetter) {
    put("00200", "00001", 10, "20240101");
    // Supplier names, prefixes of a customer's name and the empty name all give false. The lines
    // are filled beforehand so the test shows they are cleared.
    for (const char* name : {"Aaa Forniture", "Rossi", "Rossi Mari", ""}) {
        ReminderLetter letter;
        letter.lines = QStringList{QStringLiteral("prima")};
        EXPECT_FALSE(deadlines::ReminderLetterFor(QString::fromUtf8(name), QStringLiteral("20241231"), settings, letter))
            << name;
        EXPECT_TRUE(letter.lines.isEmpty()) << name;
    }
}

TEST_F(ReminderLettersTest, TwoHundredLinesAreListedAndEveryDeadlineTotalled) {
    {
        // The 201 puts are made inside one operation committed at the end.
        vmx::Operation op;
        for (int i = 0; i < 201; ++i) put("00102", "00001", 0.1, "20240101");
        op.commit();
    }
    const deadlines::ReminderDeadlines found =
        deadlines::CollectReminderDeadlines(*sd, QStringLiteral("00102"), QStringLiteral("20240315"));
    // All 201 deadlines are counted, but only the first 200 get a line.
    EXPECT_EQ(found.count, 201);
    EXPECT_EQ(found.lines.size(), 200);
    // Summed as a four-decimal currency: no drift of the doubles.
    EXPECT_EQ(found.totalTenThousandths, 201000);
    // Composing needs no stored account: an empty record still yields the total as the last line.
    const QStringList letter = deadlines::ComposeReminderLetter(AccountRecord{}, found, settings);
    EXPECT_EQ(letter.back(), QStringLiteral("             Totale: 20,10"));
}

TEST_F(ReminderLettersTest, EveryCustomerWithSomethingDueGetsALetterInNameOrder) {
    put("00100", "00012", 1220, "20240315");
    put("00100", "00013", 30, "20240302");
    put("00101", "00017", 999, "20240201");
    put("00103", "00020", 45, "20240401");  // due after the limit: no letter
    put("00102", "00021", 12, "20240314");
    put("00200", "00001", 10, "20240101");  // a supplier's account: never
    // Azzurri (due 14/03), Bianchi and Rossi have something due by 15/03. Neri's deadline falls
    // after the limit, and the supplier is left out although its name sorts first.
    const QList<ReminderLetter> letters = deadlines::ReminderLettersForAll(QStringLiteral("20240315"), settings);
    QStringList names;
    QStringList all;
    for (const ReminderLetter& l : letters) {
        names << l.customerName;
        all << QStringLiteral("---- ") + l.customerName << l.lines;
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Azzurri Spa"), QStringLiteral("Bianchi & C. Snc"),
                                  QStringLiteral("Rossi Mario")}));
    // Each letter with its own addressee block: the second name line only
    // where the customer has one, nothing of the customer before.
    expectGolden(all, QStringLiteral("soll_every_customer.txt"));
}

TEST_F(ReminderLettersTest, BlankLinesAtTheTopRoundHalfToEven) {
    // Values at or below zero give 0. Halves go to the even integer: 0.5 gives 0, 1.5 and 2.5 give
    // 2, 3.5 gives 4.
    const std::pair<double, int> cases[] = {{0, 0}, {-2, 0}, {0.5, 0}, {1.5, 2}, {2.5, 2}, {3, 3}, {3.5, 4}};
    for (const auto& [value, lines] : cases) EXPECT_EQ(deadlines::ReminderTopLines(value), lines) << value;
}

TEST_F(ReminderLettersTest, LetterTextIsStoredAndReadBackIntoTheParameters) {
    ParametersRecord before;
    {
        Table<ParametersRecord> param("param");
        ASSERT_EQ(param.open(), vmx::Ok);
        ASSERT_EQ(param.find(QStringLiteral("1"), before), vmx::Ok);
        // Slots 0 and 13 are set beforehand, so the test shows storing writes only slots 1 to 12.
        before.reminderLetterText[0] = QStringLiteral("voce zero");
        before.reminderLetterText[13] = QStringLiteral("voce tredici");
        ASSERT_EQ(param.put(QStringLiteral("1"), before, vmx::Store), vmx::Ok);
    }
    // Stored as 2: half to even, as ReminderTopLines rounds.
    settings.topLines = 2.5;
    ASSERT_TRUE(deadlines::StoreReminderText(settings));
    ParametersRecord after;
    Table<ParametersRecord> param("param");
    ASSERT_EQ(param.open(), vmx::Ok);
    ASSERT_EQ(param.find(QStringLiteral("1"), after), vmx::Ok);
    // Letter line i is stored in slot i + 1. The other fields of the record keep their values.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(after.reminderLetterText[size_t(i + 1)], settings.text[size_t(i)]) << i;
    EXPECT_EQ(after.reminderLetterText[0], QStringLiteral("voce zero"));
    EXPECT_EQ(after.reminderLetterText[13], QStringLiteral("voce tredici"));
    EXPECT_EQ(after.reminderTopLines, 2);
    EXPECT_EQ(after.printFontName, before.printFontName);
    EXPECT_EQ(after.linesPerPage, before.linesPerPage);
    // The program's parameters are the record as stored.
    EXPECT_EQ(G.param.rb.reminderLetterText[3], settings.text[2]);
    EXPECT_EQ(G.param.rb.reminderTopLines, 2);
}

}  // namespace
