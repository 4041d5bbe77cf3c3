// The arithmetic of a registration's rows and the checks of its entry, each
// with its exact message, title, beep and focus.

#include "registrations/common/Entry.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace registrations;

namespace {

struct VatCase {
    double taxable;
    double rate;
    double vat;
};

// RowVat's expectations fix the rounding: the product of taxable and rate over 100 is rounded to
// cents with ties going towards plus infinity, so 10.25 at 22 gives 2.255 and then 2.26, while
// -10.25 gives -2.255 and then -2.25, not -2.26.
TEST(RowVat, FourDecimalProductThenHalfUpToTheCent) {
    const VatCase cases[] = {
        {100.00, 22, 22.00},
        {0.05, 10, 0.01},     // 0.005 goes up
        {-0.05, 10, 0.00},    // -0.005 goes up to zero
        {-20.00, 22, -4.40},
        {0.02, 22, 0.00},     // 0.0044
        {0.03, 22, 0.01},     // 0.0066
        {10.25, 22, 2.26},    // 2.255
        {-10.25, 22, -2.25},  // -2.255 goes up
        {1234.56, 4, 49.38},  // 49.3824
        {0.0, 22, 0.00},
    };
    // Each failing case prints its taxable amount and rate, so the table row at fault can be
    // found.
    for (const VatCase& c : cases) EXPECT_DOUBLE_EQ(RowVat(c.taxable, c.rate), c.vat) << c.taxable << " at " << c.rate;
    // -0.005 rounds up to zero; signbit tells -0.0 apart from 0.0, and a negative zero would print
    // with a minus sign.
    EXPECT_FALSE(std::signbit(RowVat(-0.05, 10))) << "no negative zero shown as -0,00";
}

// One ExtractVat case: a gross amount that includes VAT, the rate as a percentage, and the net and
// VAT expected from splitting it.
struct SplitCase {
    double gross;
    double rate;
    double taxable;
    double vat;
};

TEST(ExtractVat, NetToTheCentAndTheOneCentCorrection) {
    const SplitCase cases[] = {
        {122.00, 22, 100.00, 22.00},
        {100.00, 22, 81.97, 18.03},
        {11.00, 10, 10.00, 1.00},
        {0.00, 22, 0.00, 0.00},
        // net 0.41 (0.4098), VAT on the net 0.09 (0.0902): 0.50 matches the gross
        {0.50, 22, 0.41, 0.09},
        // net 1.66 (1.6557 up), VAT on it 0.37 (0.3652): 2.03 is one cent over
        // 2.02, so the VAT on the net stands and the net gives the cent back
        {2.02, 22, 1.65, 0.37},
    };
    for (const SplitCase& c : cases) {
        const Split s = ExtractVat(c.gross, c.rate);
        EXPECT_DOUBLE_EQ(s.taxable, c.taxable) << c.gross;
        EXPECT_DOUBLE_EQ(s.vat, c.vat) << c.gross;
        // Whatever rounding happened, the two parts must add back to the gross.
        EXPECT_NEAR(s.taxable + s.vat, c.gross, 1e-9) << c.gross;
    }
}

// A sales entry that passes every check: one row of 100 on RICAVI with code 22 and VAT 22, each
// amount given both as text and as a number, and a total of 122 that matches. Each case below
// changes only what it tests.
Entry balanced() {
    Entry e;
    e.registrationDate = QStringLiteral("15/03/2024");
    e.documentNumber = QStringLiteral("12");
    e.documentDate = QStringLiteral("15/03/2024");
    e.partyName = QStringLiteral("ROSSI SRL");
    e.rows[0] = {QStringLiteral("RICAVI"), QStringLiteral("100,00"), 100, QStringLiteral("22"), QStringLiteral("22,00"), 22};
    e.total = 122;
    return e;
}

// DocumentTotal adds the taxable and VAT of every row, not just the filled ones: 100 + 22 + 0.1 +
// 0.2 must come out as 122.3 exactly, and an entry with no rows gives 0.
TEST(DocumentTotal, RowsAddedInFourDecimals) {
    Entry e = balanced();
    e.rows[3].taxable = 0.1;
    e.rows[3].vat = 0.2;
    EXPECT_DOUBLE_EQ(DocumentTotal(e), 122.3);
    EXPECT_DOUBLE_EQ(DocumentTotal(Entry{}), 0);
}

TEST(BalanceCheck, DoubleNoisePassesAndACentShowsAsHashZeroDotZeroZero) {
    Entry e = balanced();
    e.rows[0].taxable = 0.1;
    e.rows[0].vat = 0;
    e.rows[1].taxable = 0.2;
    e.total = 0.3;  // 0.1 + 0.2 is not 0.3 in doubles
    EXPECT_FALSE(CheckBalance(e));
    e.total = 0.31;
    const Refusal r = CheckBalance(e);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.message, QStringLiteral("0,01"));
    EXPECT_EQ(r.title, QStringLiteral("SBILANCIO"));
    EXPECT_EQ(r.buttons, 48);
    EXPECT_TRUE(r.beep);
    EXPECT_EQ(r.field, Field::None);
    e.total = 1234.8;
    EXPECT_EQ(CheckBalance(e).message, QStringLiteral("1234,50")) << "no grouping in #0.00";
}

// One single-check case: a label, a change made to balanced(), the check to run, and the expected
// refusal. A null message means the check must pass; row is -1 when the refusal names no row.
struct CheckCase {
    const char* what;
    std::function<void(Entry&)> change;
    std::function<Refusal(const Entry&)> check;
    const char* message;  // nullptr: passes
    const char* title;
    bool beep;
    Field field;
    int row;
};

TEST(EntryChecks, EachWithItsMessageTitleBeepAndFocus) {
    // The second argument of CheckRows is true for every row case except the one described as
    // having no account column.
    const auto rows = [](const Entry& e) { return CheckRows(e, true); };
    // Only "00012" counts as taken, yet balanced()'s number "12" is expected to be refused. So the
    // check looks the number up zero-padded to five digits, while "13" looks up "00013" and is
    // free.
    const auto taken = [](const Entry& e) {
        return CheckNumberFree(e, [](const QString& n) { return n == QLatin1String("00012"); });
    };
    const CheckCase cases[] = {
        {"document dated after the registration", [](Entry& e) { e.documentDate = QStringLiteral("16/03/2024"); },
         CheckDateOrder, "La data di registrazione è precedente alla data del documento", "", true, Field::None, -1},
        {"same day passes", [](Entry& e) { e.documentDate = e.registrationDate; }, CheckDateOrder, nullptr, "", false,
         Field::None, -1},
        {"document of last year passes", [](Entry& e) { e.documentDate = QStringLiteral("31/12/2023"); },
         CheckDateOrder, nullptr, "", false, Field::None, -1},
        {"no customer", [](Entry& e) { e.partyName.clear(); }, CheckPartyGiven, "NON E' STATO INSERITO IL CLIENTE",
         "Errore", true, Field::Party, -1},
        {"no number", [](Entry& e) { e.documentNumber.clear(); }, CheckNumberGiven,
         "NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO", "Errore", true, Field::Number, -1},
        {"zeros only", [](Entry& e) { e.documentNumber = QStringLiteral("000"); }, CheckNumberGiven,
         "NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO", "Errore", true, Field::Number, -1},
        {"six digits: beep only", [](Entry& e) { e.documentNumber = QStringLiteral("123456"); }, CheckNumberGiven, "",
         "", true, Field::Number, -1},
        {"number taken", [](Entry&) {}, taken, "Fattura già registrata", "Errore", true, Field::Number, -1},
        {"number free", [](Entry& e) { e.documentNumber = QStringLiteral("13"); }, taken, nullptr, "", false,
         Field::None, -1},
        {"no taxable: no beep", [](Entry& e) { e.rows[0].taxable = 0; }, CheckSomeTaxable,
         "Non è stato inserito nessun imponibile", "Errore", false, Field::None, -1},
        {"only a negative taxable counts", [](Entry& e) { e.rows[0].taxable = -5; }, CheckSomeTaxable, nullptr, "",
         false, Field::None, -1},
        {"account without taxable", [](Entry& e) { e.rows[2].account = QStringLiteral("RICAVI"); }, rows,
         "E' STATO INSERITO IL CONTO MA NON L'IMPONIBILE", "Errore", true, Field::Taxable, 2},
        {"taxable without account", [](Entry& e) { e.rows[0].account.clear(); }, rows,
         "E' STATO INSERITO L'IMPONIBILE MA NON IL CONTO ", "Errore", true, Field::Account, 0},
        {"negative taxable without account is refused too",
         [](Entry& e) {
             // A negative taxable amount with a VAT code but no account is refused just as a
             // positive one is.
             e.rows[4].taxable = -20;
             e.rows[4].vatCode = QStringLiteral("22");
         },
         rows, "E' STATO INSERITO L'IMPONIBILE MA NON IL CONTO ", "Errore", true, Field::Account, 4},
        {"taxable without VAT code", [](Entry& e) { e.rows[0].vatCode.clear(); }, rows,
         "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA", "Errore", true, Field::VatCode, 0},
        {"VAT without account", [](Entry& e) { e.rows[5].vat = 3; }, rows,
         "E' STATO INSERITO UN IMPORTO IVA MA NON IL CONTO", "Errore", true, Field::Account, 5},
        {"account with VAT but no taxable",
         [](Entry& e) {
             // Row 5 has an account and VAT, but its taxable amount is zeroed, so the missing
             // taxable is reported rather than anything about the VAT.
             e.rows[5].vat = 3;
             e.rows[5].account = QStringLiteral("RICAVI");
             e.rows[5].taxable = 0;
         },
         rows, "E' STATO INSERITO IL CONTO MA NON L'IMPONIBILE", "Errore", true, Field::Taxable, 5},
        {"VAT without code, no account column",
         [](Entry& e) {
             // Row 6 is complete, so it must pass. Row 7 has VAT only, with no taxable amount and
             // no code.
             e.rows[6].vat = 3;
             e.rows[6].taxable = 10;
             e.rows[6].account = QStringLiteral("RICAVI");
             e.rows[6].vatCode = QStringLiteral("22");
             e.rows[7].vat = 1;
             e.rows[7].taxable = 0;
         },
         [](const Entry& e) {
             // The check works on a copy with row 7's account emptied. With false, the
             // missing-account refusal that row 5 gets in the case above does not come first; row
             // 7 is refused for its missing VAT code instead.
             Entry x = e;
             x.rows[7].account = QStringLiteral("");
             return CheckRows(x, false);
         },
         "E' STATO INSERITO UN IMPORTO IVA MA NON IL CODICE IVA", "Errore", true, Field::VatCode, 7},
        {"rows checked in order, first failing row wins",
         [](Entry& e) {
             // Row 8 is changed first, but rows are scanned from 0, so row 3's taxable amount with
             // no account is what gets reported.
             e.rows[8].account = QStringLiteral("X");
             e.rows[3].taxable = 5;
         },
         rows, "E' STATO INSERITO L'IMPONIBILE MA NON IL CONTO ", "Errore", true, Field::Account, 3},
        {"registration date of another year", [](Entry& e) { e.registrationDate = QStringLiteral("15/03/2023"); },
         [](const Entry& e) { return CheckDates(e, 2024); }, "La data inserita non è valida", "Errore", true,
         Field::RegistrationDate, -1},
        {"document date not in the calendar", [](Entry& e) { e.documentDate = QStringLiteral("30/02/2024"); },
         [](const Entry& e) { return CheckDates(e, 2024); }, "La data inserita non è valida", "Errore", true,
         Field::DocumentDate, -1},
        {"29 February of a leap year", [](Entry& e) { e.documentDate = QStringLiteral("29/02/2024"); },
         [](const Entry& e) { return CheckDates(e, 2024); }, nullptr, "", false, Field::None, -1},
    };
    // Each case starts from a fresh balanced() entry, so no change carries over into the next
    // case.
    for (const CheckCase& c : cases) {
        Entry e = balanced();
        c.change(e);
        const Refusal r = c.check(e);
        // For a passing case, any refusal's message is printed to show what refused.
        if (!c.message) {
            EXPECT_FALSE(r) << c.what << ": " << r.message.toStdString();
            continue;
        }
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(r.title, QString::fromUtf8(c.title)) << c.what;
        EXPECT_EQ(r.beep, c.beep) << c.what;
        EXPECT_EQ(r.field, c.field) << c.what;
        EXPECT_EQ(r.row, c.row) << c.what;
        // The six-digit number gives a refusal with an empty message, which only beeps, so the
        // button value is checked only where there is a message.
        if (!r.message.isEmpty()) {
            EXPECT_EQ(r.buttons, 48) << c.what;
        }
    }
}

// Two faults at once: the invoice's list answers the one it checks first.
TEST(EntryChecks, TheInvoiceAnswersTheFirstOfTwoFaults) {
    // One fault pair: the change that makes both faults, and the message, focus field and row of
    // the fault that must be reported.
    struct OrderCase {
        const char* what;
        std::function<void(Entry&)> faults;
        const char* message;
        Field field;
        int row;
    };
    // Read top to bottom, the pairs chain the order that CheckSalesInvoice must follow: unreadable
    // amount, date validity, date order, customer, number given, number taken, some taxable,
    // balance, and then the rows in index order. Zeroing row 0's taxable also leaves the total
    // unbalanced, and an account added to row 2 also adds a row fault, so each of those cases
    // really holds two faults.
    const OrderCase cases[] = {
        {"unreadable amount + no customer",
         [](Entry& e) {
             e.unreadable = Field::Taxable;
             e.unreadableRow = 2;
             e.partyName.clear();
         },
         "Importo non valido", Field::Taxable, 2},
        {"invalid date + date order",
         [](Entry& e) {
             e.registrationDate = QStringLiteral("15/03/2023");
             e.documentDate = QStringLiteral("16/03/2024");
         },
         "La data inserita non è valida", Field::RegistrationDate, -1},
        {"date order + no customer",
         [](Entry& e) {
             e.documentDate = QStringLiteral("16/03/2024");
             e.partyName.clear();
         },
         "La data di registrazione è precedente alla data del documento", Field::None, -1},
        {"no customer + no number",
         [](Entry& e) {
             e.partyName.clear();
             e.documentNumber.clear();
         },
         "NON E' STATO INSERITO IL CLIENTE", Field::Party, -1},
        {"number taken + no taxable",
         [](Entry& e) {
             e.documentNumber = QStringLiteral("7");
             e.rows[0].taxable = 0;
         },
         "Fattura già registrata", Field::Number, -1},
        {"no taxable + imbalance", [](Entry& e) { e.rows[0].taxable = 0; }, "Non è stato inserito nessun imponibile",
         Field::None, -1},
        {"imbalance + a row fault",
         [](Entry& e) {
             e.total += 1;
             e.rows[2].account = QStringLiteral("RICAVI");
         },
         "1,00", Field::None, -1},
        {"row 3 fault + row 5 fault",
         [](Entry& e) {
             e.rows[5].account = QStringLiteral("RICAVI");
             e.rows[3].account = QStringLiteral("RICAVI");
         },
         "E' STATO INSERITO IL CONTO MA NON L'IMPONIBILE", Field::Taxable, 3},
    };
    // Only "00007" is taken, so the number "7" set in one case collides once it is padded.
    const NumberTaken taken = [](const QString& n) { return n == QLatin1String("00007"); };
    for (const OrderCase& c : cases) {
        Entry e = balanced();
        c.faults(e);
        // 2024 is the year that CheckDates compares against, which is why a 2023 registration date
        // counts as invalid.
        const Refusal r = CheckSalesInvoice(e, taken, QStringLiteral("__/__/2024"), 2024);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(r.field, c.field) << c.what;
        EXPECT_EQ(r.row, c.row) << c.what;
    }
}

TEST(EntryChecks, EmptyDocumentDateTakesTheRegistrationDate) {
    // DefaultDocumentDate treats all three of these as empty: an empty string, the whole blank
    // mask, and the mask that CheckSalesInvoice also receives, with only the year filled in. Each
    // is replaced by the registration date.
    for (const char* d : {"", "__/__/____", "__/__/2024"}) {
        Entry e = balanced();
        e.documentDate = QLatin1String(d);
        DefaultDocumentDate(e, QStringLiteral("__/__/2024"));
        EXPECT_EQ(e.documentDate, e.registrationDate) << d;
    }
    // A document date that is really entered is kept as it is.
    Entry e = balanced();
    e.documentDate = QStringLiteral("01/03/2024");
    DefaultDocumentDate(e, QStringLiteral("__/__/2024"));
    EXPECT_EQ(e.documentDate, QStringLiteral("01/03/2024"));
}


}  // namespace
