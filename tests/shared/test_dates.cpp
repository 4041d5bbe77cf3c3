// Date checks, date forms, the lire conversion, the per-account register sums
// and the "already printed" warnings.

#include "shared/Dates.h"

#include "shared/Catalogue.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Tests the date checks and the conversions between typed dates, sortable keys and digit strings.
// It also tests the lire-to-euro rounding, the per-account sum over the three VAT registers, the
// month names, and the warnings given when a date falls in a period already printed. The fixture
// builds a fresh TestData for each test and fails on any message not answered in advance.
// expectCheck runs one check, counts its messages and beeps, and returns what the check left in
// the field; kInvalidDate is the refusal text both date checks show.
const QString kInvalidDate = QStringLiteral("La data inserita non è valida");

// The TestData sits in a unique_ptr so SetUp can build it and TearDown destroy it around each
// test.
class DatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>();
        data->responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        };
    }
    void TearDown() override { data.reset(); }

    // Forgets earlier messages and beeps, so the counts that follow belong to a single call.
    void startCounting() {
        data->responder.clear();
        data->platform.beeps = 0;
    }

    // Runs a check on a copy of `typed` and verifies the one refusal message
    // (or none); returns what the check left in the field.
    template <class Check> QString expectCheck(Check check, const QString& typed, bool valid) {
        SCOPED_TRACE("date \"" + typed.toStdString() + "\"");
        startCounting();
        // An invalid date gives exactly one message, so exactly one answer is queued. A valid date
        // queues none, and any message then fails the test.
        if (!valid) data->responder.answer(AnswerOk);
        // The check may change the field, so it works on a copy, and the caller compares what is
        // returned.
        QString field = typed;
        EXPECT_EQ(check(field), valid);
        const auto& msgs = data->responder.messages();
        if (valid) {
            EXPECT_TRUE(msgs.empty());
            EXPECT_EQ(data->platform.beeps, 0);
        } else {
            EXPECT_EQ(msgs.size(), 1u);
            if (!msgs.empty()) {
                EXPECT_EQ(msgs[0].text, kInvalidDate);
                EXPECT_EQ(msgs[0].title, QStringLiteral("Errore"));
                EXPECT_EQ(msgs[0].buttons, 48);
            }
            // The check beeps before the message, and the message window
            // beeps again as it opens.
            EXPECT_EQ(data->platform.beeps, 2);
        }
        return field;
    }

    std::unique_ptr<testsupport::TestData> data;
};

// typed is what was entered, valid is the check's expected result, and left is what the field must
// hold after the check.
struct DateCase {
    const char* typed;
    bool valid;
    const char* left;  // what the field holds afterwards
};

// With fiscal year 2024, a date must be a real calendar date in that year, typed as exactly ten
// characters: two-digit day and month, slashes and a four-digit year.
TEST_F(DatesTest, DateInFiscalYear) {
    ASSERT_EQ(G.FiscalYear, QStringLiteral("2024"));
    // A refused date keeps what was typed unless its day part reads as zero. A day of "1a" or "1_"
    // keeps the field, while "00", "ab", "__" and an empty field clear it.
    const DateCase cases[] = {
        {"29/02/2024", true, "29/02/2024"},
        {"01/01/2024", true, "01/01/2024"},
        {"31/12/2024", true, "31/12/2024"},
        {"30/04/2024", true, "30/04/2024"},
        {"30/02/2024", false, "30/02/2024"},
        {"31/04/2024", false, "31/04/2024"},
        {"31/06/2024", false, "31/06/2024"},
        {"31/09/2024", false, "31/09/2024"},
        {"31/11/2024", false, "31/11/2024"},
        {"32/01/2024", false, "32/01/2024"},
        {"15/13/2024", false, "15/13/2024"},
        {"15/00/2024", false, "15/00/2024"},
        {"15/03/2023", false, "15/03/2023"},  // another year
        {"15/03/2025", false, "15/03/2025"},
        {"1/03/2024", false, "1/03/2024"},    // nine characters
        {"15/03/202_", false, "15/03/202_"},  // one place of the mask left blank
        {"1_/03/2024", false, "1_/03/2024"},
        {"1a/03/2024", false, "1a/03/2024"},  // a day that is not a number
        {"15-03-2024", false, "15-03-2024"},
        {"15/03/20245", false, "15/03/20245"},
        // A leading value of 0 empties the field.
        {"__/__/____", false, ""},
        {"__/__/__", false, ""},
        {"", false, ""},
        {"00/05/2024", false, ""},
        {"ab/03/2024", false, ""},
        {"__/03/2024", false, ""},
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(expectCheck(IsValidDateInYear, QString::fromUtf8(c.typed), c.valid), QString::fromUtf8(c.left));
}

// Each case sets the fiscal year to its own year, so only the leap rule decides. A year divisible
// by 4 has day 29 in February, except centuries not divisible by 400, so 2000 has it and 2100 does
// not.
TEST_F(DatesTest, LeapYearsFollowTheCalendar) {
    struct Case {
        const char* year;
        const char* typed;
        bool valid;
    };
    const Case cases[] = {
        {"2023", "29/02/2023", false}, {"2024", "29/02/2024", true}, {"2028", "29/02/2028", true},
        {"2032", "29/02/2032", true},  {"2000", "29/02/2000", true}, {"2100", "29/02/2100", false},
        {"2023", "28/02/2023", true},
    };
    for (const Case& c : cases) {
        G.FiscalYear = QString::fromLatin1(c.year);
        expectCheck(IsValidDateInYear, QString::fromLatin1(c.typed), c.valid);
    }
}

// IsValidDate applies the same form and calendar checks without tying the year to the fiscal year.
// Accepted years run from 1900 to 2099, and a space in the month part is refused like a blank mask
// place.
TEST_F(DatesTest, AnyPlausibleDate) {
    const DateCase cases[] = {
        {"01/01/1900", true, "01/01/1900"},
        {"31/12/2099", true, "31/12/2099"},
        {"15/03/2023", true, "15/03/2023"},  // no fiscal-year test
        {"29/02/2024", true, "29/02/2024"},
        {"29/02/2000", true, "29/02/2000"},
        {"29/02/2023", false, "29/02/2023"},
        {"29/02/1900", false, "29/02/1900"},
        {"15/03/1899", false, "15/03/1899"},
        {"31/12/1899", false, "31/12/1899"},
        {"15/03/2100", false, "15/03/2100"},
        {"31/04/2024", false, "31/04/2024"},
        {"15/13/2024", false, "15/13/2024"},
        {"1/03/2024", false, "1/03/2024"},
        {"15/03/20_4", false, "15/03/20_4"},
        {"15/ 3/2024", false, "15/ 3/2024"},
        {"00/05/2024", false, ""},
        {"__/__/____", false, ""},
        {"__/__/__", false, ""},
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(expectCheck(IsValidDate, QString::fromUtf8(c.typed), c.valid), QString::fromUtf8(c.left));
}

// IsCalendarDate takes day, month and year as numbers and only answers true or false. Day 0 and
// months outside 1 to 12 are refused.
TEST(CalendarDate, AnswersWithoutMessages) {
    EXPECT_TRUE(IsCalendarDate(29, 2, 2024));
    EXPECT_TRUE(IsCalendarDate(29, 2, 2000));
    EXPECT_FALSE(IsCalendarDate(29, 2, 1900));
    EXPECT_FALSE(IsCalendarDate(29, 2, 2023));
    EXPECT_FALSE(IsCalendarDate(31, 4, 2024));
    EXPECT_FALSE(IsCalendarDate(0, 5, 2024));
    EXPECT_FALSE(IsCalendarDate(1, 0, 2024));
    EXPECT_FALSE(IsCalendarDate(1, 13, 2024));
    EXPECT_TRUE(IsCalendarDate(31, 12, 2099));
}

// The key form puts year, month and day in that order, so keys compare as strings in date order,
// across a year end and across a month end. KeyToDate gives back exactly the typed form.
TEST(DateForms, ConversionsBetweenTypedKeyAndDigits) {
    EXPECT_EQ(DateToKey(QStringLiteral("15/03/2024")), QStringLiteral("20240315"));
    EXPECT_EQ(KeyToDateDigits(QStringLiteral("20240315")), QStringLiteral("15032024"));
    EXPECT_EQ(FormatDateSlashes(QStringLiteral("15032024")), QStringLiteral("15/03/2024"));
    for (const char* d : {"15/03/2024", "01/01/1900", "31/12/2099"}) {
        const QString typed = QString::fromLatin1(d);
        EXPECT_EQ(KeyToDate(DateToKey(typed)), typed);
    }
    // Keys order as the dates do.
    EXPECT_LT(DateToKey(QStringLiteral("31/12/2023")), DateToKey(QStringLiteral("01/01/2024")));
    EXPECT_LT(DateToKey(QStringLiteral("28/02/2024")), DateToKey(QStringLiteral("01/03/2024")));
}

// A two-digit year from 90 to 99 becomes 19xx and one from 00 to 89 becomes 20xx. The result comes
// back in key form, year first.
TEST(DateForms, ExpandYearSuppliesTheCentury) {
    const std::pair<const char*, const char*> cases[] = {
        {"01/01/89", "20890101"}, {"01/01/90", "19900101"}, {"15/03/24", "20240315"},
        {"15/03/95", "19950315"}, {"31/12/00", "20001231"}, {"31/12/99", "19991231"},
    };
    for (const auto& [shortDate, key] : cases)
        EXPECT_EQ(ExpandYear(QString::fromLatin1(shortDate)), QString::fromLatin1(key)) << shortDate;
}

// Divides by the rate and rounds half up to the cent on the size of the amount, keeping the sign.
// For example, 1000000 / 1936.27 = 516.457… gives 516.46, 1000 gives 0.5164…, rounded to 0.52, and
// -100000 gives -51.65.
TEST_F(DatesTest, LireToEuroHalfUpToTheCentWithTheSignKept) {
    ASSERT_EQ(G.LireEuroRate, 1936.27);
    struct Case {
        double lire;
        double euro;
    };
    const Case cases[] = {
        {100000, 51.65},  // 51.6457…: thousandths 51645, last digit 5
        {-100000, -51.65},
        {1936.27, 1.00},
        {1000000, 516.46},
        {1000, 0.52},
        {0, 0},
    };
    for (const Case& c : cases) {
        double amount = c.lire;
        EXPECT_EQ(LireToEuro(amount), c.euro) << c.lire;
        // The result is written into the argument as well as returned, and the rate itself stays
        // as it was.
        EXPECT_EQ(amount, c.euro) << "the argument receives the result: " << c.lire;
    }
    EXPECT_EQ(G.LireEuroRate, 1936.27);
}

// A rate of 0 is replaced by 1 and the global keeps it, so the call then only rounds. For example,
// 12.345 becomes 12.35, 0.004 becomes 0, and -12.345 rounds away from zero to -12.35.
TEST_F(DatesTest, LireToEuroWithNoRateSetsItToOne) {
    G.LireEuroRate = 0;
    double amount = 12.345;
    EXPECT_EQ(LireToEuro(amount), 12.35);
    EXPECT_EQ(G.LireEuroRate, 1);  // the change stays
    const std::pair<double, double> cases[] = {
        {-12.345, -12.35}, {12.344, 12.34}, {12.3449, 12.34}, {1.005, 1.01}, {0.004, 0}, {7, 7},
    };
    for (const auto& [lire, euro] : cases) {
        double a = lire;
        EXPECT_EQ(LireToEuro(a), euro) << lire;
    }
}

// SumAccountVatAmounts reads the account from G.CurrentKey. It leaves in G.AmountAccumulator the
// sum of the taxable and out-of-VAT amounts of that account's lines across the purchase, sales and
// receipts registers.
TEST_F(DatesTest, SumAccountVatAmountsAddsTheAccountsLinesOfAllThreeRegisters) {
    // Lines of account 00051 interleaved with those of 00052 and with VAT rows
    // that carry no account, so that the index order differs from the order
    // of the registration numbers.
    OpenPurchaseVatArchive();
    ASSERT_EQ(G.IsamStatus, 0);
    // Each helper writes one line straight into a register opened through its global handle. The
    // register is closed before the sums are taken.
    auto purchase = [](const char* key, const char* account, double taxable, double outside) {
        PurchaseRegisterLine l;
        l.counterAccountCode = QString::fromLatin1(account);
        l.taxableAmount = taxable;
        l.outOfVatAmount = outside;
        ASSERT_EQ(vmx::VmxPut(G.ia.handle, QString::fromLatin1(key), l, vmx::Add), 0);
    };
    purchase(" 1", "00051", 100, 0);
    purchase(" 2", "00052", 1000, 0);
    purchase(" 3", "", 7, 0);
    purchase(" 4", "00051", 0, 20.5);
    ClosePurchaseVatArchive();

    OpenSalesVatArchive();
    ASSERT_EQ(G.IsamStatus, 0);
    auto sales = [](const char* key, const char* account, double taxable, double outside) {
        SalesRegisterLine l;
        l.counterAccountCode = QString::fromLatin1(account);
        l.taxableAmount = taxable;
        l.outOfVatAmount = outside;
        ASSERT_EQ(vmx::VmxPut(G.iv.handle, QString::fromLatin1(key), l, vmx::Add), 0);
    };
    sales(" 5", "00052", 2000, 0);
    sales(" 6", "00051", 200, 0);
    sales(" 7", "00050", 9, 0);
    sales(" 8", "00051", -50, 0);  // credit note
    CloseSalesVatArchive();

    OpenReceiptsVatArchive();
    ASSERT_EQ(G.IsamStatus, 0);
    auto receipts = [](const char* key, const char* account, double taxable, double outside) {
        ReceiptsRegisterLine l;
        l.counterAccountCode = QString::fromLatin1(account);
        l.taxableAmount = taxable;
        l.outOfVatAmount = outside;
        ASSERT_EQ(vmx::VmxPut(G.ic.handle, QString::fromLatin1(key), l, vmx::Add), 0);
    };
    receipts(" 9", "00051", 10, 0);
    receipts(" 10", "00052", 3000, 0.25);
    receipts(" 11", "00051", 0, 5);
    receipts(" 12", "", 4, 0);
    CloseReceiptsVatArchive();

    startCounting();
    struct Case {
        const char* account;
        double total;
    };
    // For 00051 the sum is 100 + 20.5 from purchases, 200 - 50 from sales and 10 + 5 from
    // receipts, 285.5 in all. Account 00050's line is left out, and an empty account matches
    // nothing even though rows with no account exist.
    const Case cases[] = {
        {"00051", 100 + 20.5 + 200 - 50 + 10 + 5},
        {"00052", 1000 + 2000 + 3000.25},
        {"00053", 0},  // no lines
        {"", 0},       // rows without an account are not an account's amounts
    };
    for (const Case& c : cases) {
        G.CurrentKey = QString::fromLatin1(c.account);
        // Prefilled with 999 so the test sees that the sum replaces the accumulator rather than
        // adding to it.
        G.AmountAccumulator = 999;
        SumAccountVatAmounts();
        EXPECT_EQ(G.AmountAccumulator, c.total) << '"' << c.account << '"';
    }
    // The registers are closed again and nothing was reported.
    EXPECT_EQ(G.ia.handle, 0);
    EXPECT_EQ(G.iv.handle, 0);
    EXPECT_EQ(G.ic.handle, 0);
    EXPECT_TRUE(data->responder.messages().empty());
    EXPECT_EQ(data->platform.beeps, 0);
}

// Names fill slots 1 to 12 and slots 0 and 13 stay empty, so a month number indexes the array
// directly.
TEST_F(DatesTest, FillMonthNames) {
    FillMonthNames();
    EXPECT_EQ(G.MonthNames[1], QStringLiteral("Gennaio"));
    EXPECT_EQ(G.MonthNames[3], QStringLiteral("Marzo"));
    EXPECT_EQ(G.MonthNames[12], QStringLiteral("Dicembre"));
    EXPECT_TRUE(G.MonthNames[0].isEmpty());
    EXPECT_TRUE(G.MonthNames[13].isEmpty());
}

// Series prot1 reads its print state from the counter record regia1, whose text 03 is the last
// month printed. A date in that month or earlier warns with the month's name from G.MonthNames,
// which is why FillMonthNames runs first; a later date passes silently.
TEST_F(DatesTest, PurchaseRegisterWarningUpToThePrintedMonth) {
    G.PurchaseProtocolSeries = QStringLiteral("prot1");
    FillMonthNames();
    data->setCounter(QStringLiteral("regia1"), 0, QStringLiteral("03"));
    const QString warning = QStringLiteral("Il registro iva acquisti è stato stampato al mese di Marzo");
    const std::pair<const char*, bool> cases[] = {
        {"31/03/2024", true}, {"15/01/2024", true}, {"01/04/2024", false}, {"31/12/2024", false}};
    for (const auto& [date, warns] : cases) {
        SCOPED_TRACE(date);
        startCounting();
        if (warns) data->responder.answer(AnswerOk);
        WarnPurchaseRegisterPrinted(QString::fromLatin1(date));
        const auto& msgs = data->responder.messages();
        if (warns) {
            ASSERT_EQ(msgs.size(), 1u);
            EXPECT_EQ(msgs[0].text, warning);
            EXPECT_EQ(msgs[0].title, QStringLiteral("ATTENZIONE"));
            EXPECT_EQ(msgs[0].buttons, 48);
            EXPECT_EQ(data->platform.beeps, 2);  // its own beep, then the message window's
        } else {
            EXPECT_TRUE(msgs.empty());
            EXPECT_EQ(data->platform.beeps, 0);
        }
    }
}

// The state record follows the series. prot1 reads regia1, whose text is empty, and gives no
// warning, while prot2 reads regia2 and warns for any month up to the twelfth.
TEST_F(DatesTest, PurchaseRegisterWarningReadsTheSeriesOwnState) {
    FillMonthNames();
    data->setCounter(QStringLiteral("regia2"), 0, QStringLiteral("12"));
    // "regia1" exists with its text empty, as every company and year is made.
    G.PurchaseProtocolSeries = QStringLiteral("prot1");
    startCounting();
    WarnPurchaseRegisterPrinted(QStringLiteral("15/06/2024"));
    EXPECT_TRUE(data->responder.messages().empty());
    EXPECT_EQ(data->platform.beeps, 0);

    G.PurchaseProtocolSeries = QStringLiteral("prot2");
    data->responder.answer(AnswerOk);
    WarnPurchaseRegisterPrinted(QStringLiteral("15/06/2024"));
    ASSERT_EQ(data->responder.messages().size(), 1u);
    EXPECT_EQ(data->responder.messages()[0].text,
              QStringLiteral("Il registro iva acquisti è stato stampato al mese di Dicembre"));
}

// With no regia3 record the read fails. The four-line archive report is shown in place of any
// warning and written to the error log.
TEST_F(DatesTest, PurchaseRegisterWarningWithoutPrintStateIsAnArchiveError) {
    FillMonthNames();
    G.PurchaseProtocolSeries = QStringLiteral("prot3");  // no "regia3" record
    startCounting();
    data->responder.answer(AnswerOk);
    WarnPurchaseRegisterPrinted(QStringLiteral("15/01/2024"));
    const auto& msgs = data->responder.messages();
    ASSERT_EQ(msgs.size(), 1u);  // the four-line report, no warning
    EXPECT_EQ(msgs[0].title, QStringLiteral("Errore durante operazione sugli archivi"));
    EXPECT_TRUE(msgs[0].text.contains(QStringLiteral("Operazione: lettura dati")));
    EXPECT_TRUE(msgs[0].text.contains(QStringLiteral("Archivio: progressivi")));
    EXPECT_TRUE(msgs[0].text.contains(QStringLiteral("Posizione:  56")));
    EXPECT_TRUE(data->errorLog().contains(QStringLiteral("Posizione:  56")));
}

// The journal's print state is the giornale record, whose text is a date in key form that the
// warning shows with slashes. Dates up to and including it warn, and later ones do not.
TEST_F(DatesTest, JournalWarningUpToThePrintedDate) {
    // As every company and year is made, the journal's print state is empty.
    startCounting();
    for (const char* date : {"01/01/2024", "15/03/2024", "31/12/2024"}) WarnJournalPrinted(QString::fromLatin1(date));
    EXPECT_TRUE(data->responder.messages().empty());
    EXPECT_EQ(data->platform.beeps, 0);

    data->setCounter(QStringLiteral("giornale"), 0, QStringLiteral("20240331"));
    const QString warning = QStringLiteral("Il giornale di contabilità è stato stampato al 31/03/2024");
    const std::pair<const char*, bool> cases[] = {
        {"31/03/2024", true}, {"15/02/2024", true}, {"01/04/2024", false}, {"31/12/2024", false}};
    for (const auto& [date, warns] : cases) {
        SCOPED_TRACE(date);
        startCounting();
        if (warns) data->responder.answer(AnswerOk);
        WarnJournalPrinted(QString::fromLatin1(date));
        const auto& msgs = data->responder.messages();
        if (warns) {
            ASSERT_EQ(msgs.size(), 1u);
            EXPECT_EQ(msgs[0].text, warning);
            EXPECT_EQ(msgs[0].title, QStringLiteral("ATTENZIONE"));
            EXPECT_EQ(msgs[0].buttons, 48);
            EXPECT_EQ(data->platform.beeps, 2);
        } else {
            EXPECT_TRUE(msgs.empty());
            EXPECT_EQ(data->platform.beeps, 0);
        }
    }
}

// Deleting giornale makes the read fail, which gives the archive report instead of a warning.
TEST_F(DatesTest, JournalWarningWithoutPrintStateIsAnArchiveError) {
    ASSERT_EQ(vmx::VmxDelete(G.pr.handle, QStringLiteral("giornale")), 0);
    startCounting();
    data->responder.answer(AnswerOk);
    WarnJournalPrinted(QStringLiteral("15/01/2024"));
    const auto& msgs = data->responder.messages();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].title, QStringLiteral("Errore durante operazione sugli archivi"));
    EXPECT_TRUE(msgs[0].text.contains(QStringLiteral("Posizione:  56")));
    EXPECT_TRUE(data->errorLog().contains(QStringLiteral("Archivio: progressivi")));
}

}  // namespace
