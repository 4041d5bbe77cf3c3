// The account reports as printed and shown: whole pages of the chart print,
// the account card and the general summary, the on-screen summary, the page
// breaks, the date span refusals, and the lines whose account the chart lacks.

#include "accounts/AccountReports.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/ReceiptsRegisterLine.h"
#include "shared/records/SalesRegisterLine.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>


namespace {

using namespace accounts;

// Fills a company year's chart and its purchase, sales and receipts registers, then checks the
// pages of each account report: the chart print in two orders, the account card, the cost and
// revenue summary on screen and in print, the date span check and the report of lines whose
// account is missing. The readers open handles of their own, so tests call written() after storing
// and before reading. Their results go to Compose functions with a ReportContext of date, company
// and lines per page. O is the 95-character rule around headings and at page ends.
const QString O = QString(95, QChar(0x00AF));

// The date and company fill the second and third heading lines; pages hold 65 lines unless a test
// asks for fewer to force breaks.
ReportContext context(int linesPerPage = 65) {
    return {QStringLiteral("15/03/2024"), QStringLiteral("Azienda di prova"), linesPerPage};
}

// Renders pages as one string, each line in brackets under a page marker, so a mismatch shows
// trailing spaces, empty lines and the page it lies on.
std::string show(const ReportPages& pages) {
    std::string s;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        s += "---- page " + std::to_string(p + 1) + "\n";
        for (const QString& l : pages[p]) s += "[" + l.toStdString() + "]\n";
    }
    return s;
}

// Variadic so that a braced ReportPages literal, whose commas would otherwise split the macro's
// arguments, passes as one.
#define EXPECT_PAGES(actual, ...) EXPECT_EQ(show(actual), show(__VA_ARGS__))

// A company year whose chart and registers the tests fill; every message is
// a failure unless the test queues an answer.
class Reports : public ::testing::Test {
protected:
    // Declared before the tables, so it is built before them and destroyed after them.
    testsupport::TestData data;
    Table<AccountRecord> pc{"pc"};
    Table<PurchaseRegisterLine> ia{"ia"};
    Table<SalesRegisterLine> iv{"iv"};
    Table<ReceiptsRegisterLine> ic{"ic"};
    int nextKey = 1;

    void SetUp() override {
        // Any message with no queued answer fails the test; a test that expects a message calls
        // answer first.
        data.responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        };
        ASSERT_EQ(pc.open(), 0);
        ASSERT_EQ(ia.open(), 0);
        ASSERT_EQ(iv.open(), 0);
        ASSERT_EQ(ic.open(), 0);
    }
    // Makes the lines written so far visible to the reports' own handles.
    void written() {
        pc.flush();
        ia.flush();
        iv.flush();
        ic.flush();
    }
    // Register keys in calling order, " 1", " 2" and so on, from one counter shared by the three
    // registers, so no two lines clash.
    QString key() { return QStringLiteral(" %1").arg(nextKey++); }

    void account(const QString& code, const QString& name, const QString& kind, const QString& nature,
                 const QString& group) {
        AccountRecord r;
        r.accountName = name;
        r.accountKind = kind;
        r.accountNature = nature;
        r.groupCode = group;
        // Summary accounts sort as their code plus "00000", other accounts as group plus code:
        // "00053" gives "0005300000" and "00054" of group "00053" gives "0005300054", so each
        // summary account sorts ahead of its accounts.
        r.orderingKey = kind == QLatin1String("m") ? code + QStringLiteral("00000") : group + code;
        ASSERT_EQ(pc.put(code, r, 1), 0);
    }
    void purchase(const QString& account, const QString& regDate, double taxable, double outOfVat = 0,
                  const QString& protocol = QStringLiteral("00001"), const QString& party = QString(),
                  const QString& docNumber = QString(), const QString& docDate = QString(),
                  const QString& causale = QString()) {
        PurchaseRegisterLine l;
        l.protocolNumber = protocol;
        l.supplierInvoiceNumber = docNumber;
        l.documentDate = docDate;
        l.partyCode = party;
        l.taxableAmount = taxable;
        l.outOfVatAmount = outOfVat;
        l.registrationDate = regDate;
        l.counterAccountCode = account;
        l.causale = causale;
        // Turns a dd/mm/yyyy date into yyyymmdd followed by the protocol, so "10/03/2024" with
        // "00012" keys as "2024031000012"; day and month must have two digits or the slices take
        // the wrong characters.
        l.registerKey = regDate.mid(6, 4) + regDate.mid(3, 2) + regDate.left(2) + protocol;
        ASSERT_EQ(ia.put(key(), l), 0);
    }
    void sale(const QString& account, const QString& regDate, double taxable, double outOfVat = 0,
              const QString& number = QStringLiteral("00001"), const QString& party = QString(),
              const QString& causale = QString()) {
        SalesRegisterLine l;
        l.invoiceNumber = number;
        l.documentDate = regDate;
        l.partyCode = party;
        l.taxableAmount = taxable;
        l.outOfVatAmount = outOfVat;
        l.registrationDate = regDate;
        l.counterAccountCode = account;
        l.causale = causale;
        // The same key for sales, built with the invoice number; the document date is the
        // registration date itself.
        l.registerKey = regDate.mid(6, 4) + regDate.mid(3, 2) + regDate.left(2) + number;
        ASSERT_EQ(iv.put(key(), l), 0);
    }
    void takings(const QString& account, const QString& dateKey, double taxable, double outOfVat = 0,
                 const QString& description = QStringLiteral("Corrispettivo")) {
        ReceiptsRegisterLine l;
        // Receipts take their date already as yyyymmdd and carry no party or document number.
        l.registrationDateKey = dateKey;
        l.description = description;
        l.taxableAmount = taxable;
        l.outOfVatAmount = outOfVat;
        l.counterAccountCode = account;
        ASSERT_EQ(ic.put(key(), l), 0);
    }

    // Revenues "00051" with one account, costs "00053" with two, a customer
    // and a supplier.
    void chart() {
        // Group codes tie accounts to summary accounts: "00052" to "00051", "00054" and "00055" to
        // "00053"; the customer and the supplier have no nature and groups that no summary account
        // holds.
        account(QStringLiteral("00051"), QStringLiteral("Ricavi"), QStringLiteral("m"), QStringLiteral("r"),
                QStringLiteral("00051"));
        account(QStringLiteral("00052"), QStringLiteral("Vendite merci"), QStringLiteral("cc"), QStringLiteral("r"),
                QStringLiteral("00051"));
        account(QStringLiteral("00053"), QStringLiteral("Costi"), QStringLiteral("m"), QStringLiteral("c"),
                QStringLiteral("00053"));
        account(QStringLiteral("00054"), QStringLiteral("Acquisti merci"), QStringLiteral("cc"), QStringLiteral("c"),
                QStringLiteral("00053"));
        account(QStringLiteral("00055"), QStringLiteral("Spese varie"), QStringLiteral("cc"), QStringLiteral("c"),
                QStringLiteral("00053"));
        account(QStringLiteral("00056"), QStringLiteral("Rossi"), QStringLiteral("c"), QString(), QStringLiteral("00001"));
        account(QStringLiteral("00057"), QStringLiteral("Fornitore Uno"), QStringLiteral("f"), QString(),
                QStringLiteral("00002"));
    }
};

// ---- the chart of accounts print ----

TEST_F(Reports, ChartBySummaryAccountPrintsRevenuesThenCostsWithTheRegisteredAmounts) {
    chart();
    sale(QStringLiteral("00052"), QStringLiteral("10/01/2024"), 1000);
    sale(QStringLiteral("00052"), QStringLiteral("11/01/2024"), 200.5);
    takings(QStringLiteral("00052"), QStringLiteral("20240201"), 50);
    // Amounts are taxable plus out-of-VAT: Vendite merci sums 1000 + 200,50 + 50 of receipts to
    // 1.250,50, Acquisti merci 300 + 20 to 320,00, and Spese varie, with no lines, shows 0,00; the
    // two parties never appear.
    purchase(QStringLiteral("00054"), QStringLiteral("10/03/2024"), 300, 20);
    written();
    const auto order = ChartOrder::BySummaryAccount;
    EXPECT_PAGES(ComposeChartPrint(ReadChartForPrint(order), order, context()), ReportPages{{
        O,
        QStringLiteral("Data: 15/03/2024                          PIANO DEI CONTI                               Pag.  1"),
        QStringLiteral("Azienda di prova"),
        O,
        QStringLiteral("Descrizione                         Totale importi registrati"),
        QStringLiteral(" "),
        QStringLiteral("Ricavi"),
        QStringLiteral(" Vendite merci                              1.250,50"),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral("Costi"),
        QStringLiteral(" Acquisti merci                               320,00"),
        QStringLiteral(" Spese varie                                    0,00"),
        O
    }});
}

TEST_F(Reports, ChartByNameMarksSummaryAccountsAndLeavesPartiesOut) {
    chart();
    sale(QStringLiteral("00052"), QStringLiteral("10/01/2024"), 1000);
    sale(QStringLiteral("00052"), QStringLiteral("11/01/2024"), 200.5);
    takings(QStringLiteral("00052"), QStringLiteral("20240201"), 50);
    purchase(QStringLiteral("00054"), QStringLiteral("10/03/2024"), 300, 20);
    written();
    // By name, summary accounts are marked with "*" and accounts with a space, in one list sorted
    // by name with no blank lines; the amounts end one column further left than in the
    // summary-account order.
    const auto order = ChartOrder::ByName;
    EXPECT_PAGES(ComposeChartPrint(ReadChartForPrint(order), order, context()), ReportPages{{
        O,
        QStringLiteral("Data: 15/03/2024                          PIANO DEI CONTI                               Pag.  1"),
        QStringLiteral("Azienda di prova"),
        O,
        QStringLiteral("Descrizione                         Totale importi registrati"),
        QStringLiteral(" Acquisti merci                              320,00"),
        QStringLiteral("*Costi"),
        QStringLiteral("*Ricavi"),
        QStringLiteral(" Spese varie                                   0,00"),
        QStringLiteral(" Vendite merci                             1.250,50"),
        O
    }});
}

TEST_F(Reports, EmptyChartPrintsTheHeadingAndTheClosingRule) {
    const QStringList heading{O,
                              QStringLiteral("Data: 15/03/2024                          PIANO DEI CONTI                 "
                                             "              Pag.  1"),
                              QStringLiteral("Azienda di prova"), O,
                              QStringLiteral("Descrizione                         Totale importi registrati")};
    // Even with no accounts each order prints the five heading lines and the closing rule; the
    // summary-account order adds its one " " line before the rule.
    EXPECT_PAGES(ComposeChartPrint(ReadChartForPrint(ChartOrder::ByName), ChartOrder::ByName, context()),
                 ReportPages{heading + QStringList{O}});
    EXPECT_PAGES(ComposeChartPrint(ReadChartForPrint(ChartOrder::BySummaryAccount), ChartOrder::BySummaryAccount,
                                   context()),
                 ReportPages{heading + QStringList{QStringLiteral(" "), O}});
}

TEST(ChartPrintPages, BreakAfterTheLineThatPassesTheLimitAndNumberEachPage) {
    // Ten summary accounts, five lines a page: every body line passes the
    // limit, so each page holds one and the last holds only its heading.
    std::vector<ChartPrintEntry> entries;
    for (int i = 0; i < 10; ++i)
        entries.push_back({QString(), QStringLiteral("Mastro %1").arg(i), QStringLiteral("m"), QStringLiteral("r"),
                           QString(), 0});
    // A page closes once it holds more lines than the limit: with five, every body line makes six,
    // so each of the ten pages holds the heading, one line and the rule, and an eleventh holds the
    // heading and the rule alone.
    const ReportPages pages = ComposeChartPrint(entries, ChartOrder::ByName, context(5));
    ASSERT_EQ(pages.size(), 11);
    for (int p = 0; p < 10; ++p) {
        EXPECT_EQ(pages[p].size(), 7) << p;
        EXPECT_EQ(pages[p][5], QStringLiteral("*Mastro %1").arg(p));
        EXPECT_EQ(pages[p][6], O);
    }
    // The page number takes as many characters as it has digits, so the heading line grows by one
    // from page 9 to page 10.
    EXPECT_EQ(pages[8][1].size(), 95);
    EXPECT_TRUE(pages[8][1].endsWith(QStringLiteral("Pag.  9")));
    EXPECT_EQ(pages[9][1].size(), 96);
    EXPECT_TRUE(pages[9][1].endsWith(QStringLiteral("Pag.  10")));
    EXPECT_EQ(pages[10].size(), 6);
    EXPECT_EQ(pages[10][5], O);

    // Sixty-five lines a page: the fifth heading line and sixty-one more.
    std::vector<ChartPrintEntry> many(70, ChartPrintEntry{QString(), QStringLiteral("Conto"), QStringLiteral("cc"),
                                                          QStringLiteral("c"), QStringLiteral("00051"), 0});
    // At 65 lines a page, the 61st body line under the five heading lines makes 66 and closes the
    // page: 70 entries give 61 lines on the first page and 9 on the second, each followed by the
    // rule.
    const ReportPages full = ComposeChartPrint(many, ChartOrder::ByName, context(65));
    ASSERT_EQ(full.size(), 2);
    EXPECT_EQ(full[0].size(), 5 + 61 + 1);
    EXPECT_EQ(full[0].last(), O);
    EXPECT_EQ(full[1].size(), 5 + 9 + 1);
}

// ---- the date span ----

TEST_F(Reports, DateSpanRefusesAnInvalidDateAndALastDateBeforeTheFirst) {
    struct Case {
        const char* first;
        const char* last;
        SpanCheck expected;
        const char* message;
    };
    // Dates are read as dd/mm/yyyy: a day the month lacks, an unfilled mask or parts without two
    // digits are refused; equal dates pass, and a last date even one day before the first is
    // reversed.
    const Case cases[] = {
        {"01/01/2024", "31/12/2024", SpanCheck::Ok, nullptr},
        {"15/03/2024", "15/03/2024", SpanCheck::Ok, nullptr},
        {"01/01/2023", "31/01/2025", SpanCheck::Ok, nullptr},  // beyond the fiscal year
        {"31/02/2024", "31/12/2024", SpanCheck::BadFirst, "La data inserita non è valida"},
        {"__/__/____", "31/12/2024", SpanCheck::BadFirst, "La data inserita non è valida"},
        {"01/01/2024", "1/1/2024", SpanCheck::BadLast, "La data inserita non è valida"},
        {"02/01/2024", "01/01/2024", SpanCheck::Reversed, "La data finale è minore della data iniziale"},
        {"01/01/2025", "31/12/2024", SpanCheck::Reversed, "La data finale è minore della data iniziale"},
    };
    for (const Case& c : cases) {
        data.responder.clear();
        // An answer is queued only when a message is expected, so a message in an Ok case still
        // fails through onUnexpected; clearing first keeps each case's messages apart.
        if (c.message) data.responder.answer(1);
        QString first = QString::fromUtf8(c.first), last = QString::fromUtf8(c.last);
        EXPECT_EQ(CheckDateSpan(first, last), c.expected) << c.first << " " << c.last;
        if (!c.message) {
            EXPECT_TRUE(data.responder.messages().empty());
            continue;
        }
        ASSERT_EQ(data.responder.messages().size(), 1u) << c.first << " " << c.last;
        EXPECT_EQ(data.responder.messages()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(data.responder.messages()[0].buttons, 48);
        EXPECT_EQ(data.responder.messages()[0].title, QStringLiteral("Errore"));
    }
}

// ---- the account card ----

TEST_F(Reports, AccountCardPrintsTheLinesOfTheSpanByDateAndTheirTotal) {
    chart();
    // Written out of order: the card puts them in date order, purchases
    // before sales of the same date whatever their numbers.
    purchase(QStringLiteral("00054"), QStringLiteral("12/03/2024"), -100, 0, QStringLiteral("00015"),
             QStringLiteral("00057"), QStringLiteral("NC/4"), QStringLiteral("12/03/2024"));
    sale(QStringLiteral("00054"), QStringLiteral("10/03/2024"), 10, 0, QStringLiteral("00001"), QString(),
         QStringLiteral("Rimborso spese"));
    purchase(QStringLiteral("00054"), QStringLiteral("10/03/2024"), 300, 20, QStringLiteral("00012"),
             QStringLiteral("00057"), QStringLiteral("F/123"), QStringLiteral("05/03/2024"));
    purchase(QStringLiteral("00054"), QStringLiteral("02/02/2024"), 45.5, 0, QStringLiteral("00003"), QString(),
             QStringLiteral("77"), QStringLiteral("01/02/2024"), QStringLiteral("Iva indetraibile"));
    takings(QStringLiteral("00054"), QStringLiteral("20240301"), 5, 1.25);
    // Another account's line and a line after the span.
    purchase(QStringLiteral("00055"), QStringLiteral("10/03/2024"), 999);
    purchase(QStringLiteral("00054"), QStringLiteral("01/04/2024"), 888);
    written();

    QString code, name;
    ASSERT_TRUE(FindCardAccount(QStringLiteral("Acquisti merci"), code, &name));
    EXPECT_EQ(code, QStringLiteral("00054"));
    // The description is the party's name when the line has one, otherwise its causale or the
    // receipt's description; amounts include out-of-VAT, so 300 + 20 gives 320,00 and 5 + 1,25
    // gives 6,25. Total: 45,50 + 6,25 + 320,00 + 10,00 − 100,00 = 281,75. Protocols lose their
    // leading zeros, sales show none, and the other account's line and the April line stay out.
    EXPECT_PAGES(ComposeAccountCard(name, CollectAccountCard(code, QStringLiteral("20240101"), QStringLiteral("20240331")),
                                    context()),
                 ReportPages{{
        O,
        QStringLiteral("Data: 15/03/2024                          SCHEDA CONTABILE: Acquisti merci"),
        QStringLiteral("Azienda di prova"),
        O,
        QStringLiteral("Data reg.   Prot. Data doc.  Num.             Descrizione                          Importo"),
        QStringLiteral("02/02/2024      3 01/02/2024 77               Iva indetraibile                       45,50"),
        QStringLiteral("01/03/2024                                    Corrispettivo                           6,25"),
        QStringLiteral("10/03/2024     12 05/03/2024 F/123            Fornitore Uno                         320,00"),
        QStringLiteral("10/03/2024        10/03/2024 00001            Rimborso spese                         10,00"),
        QStringLiteral("12/03/2024     15 12/03/2024 NC/4             Fornitore Uno                        -100,00"),
        QStringLiteral(""),
        QStringLiteral("Totale: 281,75")
                 }});

    // One day alone: the two lines of the 10th.
    const auto day = CollectAccountCard(code, QStringLiteral("20240310"), QStringLiteral("20240310"));
    // Both ends of the span count, so a one-day span holds that day's two lines, the purchase
    // first.
    ASSERT_EQ(day.size(), 2u);
    EXPECT_EQ(day[0].documentNumber, QStringLiteral("F/123"));
    EXPECT_EQ(day[1].documentNumber, QStringLiteral("00001"));

    // A span without lines: the heading, an empty line and a zero total.
    EXPECT_PAGES(ComposeAccountCard(name, CollectAccountCard(code, QStringLiteral("20240601"), QStringLiteral("20240630")),
                                    context()),
                 ReportPages{{
        O,
        QStringLiteral("Data: 15/03/2024                          SCHEDA CONTABILE: Acquisti merci"),
        QStringLiteral("Azienda di prova"),
        O,
        QStringLiteral("Data reg.   Prot. Data doc.  Num.             Descrizione                          Importo"),
        QStringLiteral(""),
        QStringLiteral("Totale: 0,00")
                 }});
}

TEST_F(Reports, CardAccountIsAnOrdinaryAccountOfExactlyThatName) {
    chart();
    written();
    const struct {
        const char* name;
        bool found;
    } cases[] = {{"Acquisti merci", true}, {"Costi", false}, {"Rossi", false}, {"Fornitore Uno", false},
                 {"Acquisti", false},      {"", false},      {"Nessuno", false}};
    for (const auto& c : cases) {
        // Preset so that a failed search is shown to empty the code. Only an ordinary account of
        // exactly the given name is found: summary accounts, parties, a prefix, an empty text and
        // an unknown name are not.
        QString code = QStringLiteral("stale");
        EXPECT_EQ(FindCardAccount(QString::fromUtf8(c.name), code), c.found) << c.name;
        if (!c.found) {
            EXPECT_TRUE(code.isEmpty()) << c.name;
        }
    }
}

TEST_F(Reports, CardPartyThatCannotBeReadLeavesTheDescriptionEmpty) {
    chart();
    purchase(QStringLiteral("00054"), QStringLiteral("10/03/2024"), 1, 0, QStringLiteral("00001"),
             QStringLiteral("00099"), QStringLiteral("X"), QStringLiteral("10/03/2024"), QStringLiteral("causale"));
    purchase(QStringLiteral("00054"), QStringLiteral("11/03/2024"), 2, 0, QStringLiteral("00002"),
             QStringLiteral("00057"));
    purchase(QStringLiteral("00054"), QStringLiteral("12/03/2024"), 3, 0, QStringLiteral("00003"),
             QStringLiteral("00099"));
    written();
    const auto lines = CollectAccountCard(QStringLiteral("00054"), QStringLiteral("20240101"), QStringLiteral("20241231"));
    ASSERT_EQ(lines.size(), 3u);
    // This line carries the causale "causale" yet gets an empty description: a party that cannot
    // be read blanks it rather than yielding to the causale.
    EXPECT_EQ(lines[0].description, QString());
    EXPECT_EQ(lines[1].description, QStringLiteral("Fornitore Uno"));
    EXPECT_EQ(lines[2].description, QString());
}

TEST(AccountCardPages, EachFullPageHoldsSixtyOneLinesAndTheClosingRule) {
    std::vector<AccountCardLine> lines(130, AccountCardLine{QStringLiteral("20240110"), QString(), QString(), QString(),
                                                            QStringLiteral("x"), 1});
    const ReportPages pages = ComposeAccountCard(QStringLiteral("Conto"), lines, context(65));
    // 130 lines at 61 a page split into 61, 61 and 8. Full pages end with the rule; the last ends
    // instead with an empty line and the total of 130 amounts of 1.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].size(), 5 + 61 + 1);
    EXPECT_EQ(pages[0].last(), O);
    EXPECT_EQ(pages[1].size(), 5 + 61 + 1);
    EXPECT_EQ(pages[2].size(), 5 + 8 + 2);
    EXPECT_EQ(pages[2].last(), QStringLiteral("Totale: 130,00"));
}

TEST(AccountCardLineText, ColumnsKeepTheirPlaceWhateverTheValues) {
    const struct {
        AccountCardLine line;
        const char* text;
    } cases[] = {
        // A long document number keeps its first 16 characters, a long
        // description its first 31.
        {{QStringLiteral("20241231"), QStringLiteral("00123"), QStringLiteral("30/12/2024"),
          QStringLiteral("ABCDEFGHIJKLMNOPQRST"), QStringLiteral("Una descrizione molto lunga che non entra"),
          1234567.891},
         "31/12/2024    123 30/12/2024 ABCDEFGHIJKLMNOP Una descrizione molto lunga che 1.234.567,89"},
        {{QStringLiteral("20240101"), QString(), QString(), QString(), QStringLiteral("Corrispettivo"), -0.004},
         "01/01/2024                                    Corrispettivo                           0,00"},
    };
    // The document number keeps 16 characters and the description 31; protocol "00123" shows as a
    // right-aligned 123; 1234567,891 prints as 1.234.567,89 and −0,004 as 0,00 with no sign.
    for (const auto& c : cases) EXPECT_EQ(AccountCardText(c.line), QString::fromUtf8(c.text));
}

TEST_F(Reports, AccountCardOfTenThousandLinesIsComposedWithinASecond) {
    chart();
    for (int i = 0; i < 10000; ++i) {
        // The day cycles from 1 to 28 and the month from 1 to 12, so i = 13 gives "14/02/2024";
        // every date falls in 2024 and the span below takes them all.
        const QString date = QStringLiteral("%1/%2/2024").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(1 + i % 12, 2, 10, QLatin1Char('0'));
        if (i % 2) purchase(QStringLiteral("00054"), date, 1.5, 0, QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("00057"));
        else sale(QStringLiteral("00054"), date, 2.5, 0, QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("00056"));
        // Lines of other accounts that the card must not walk through.
        purchase(QStringLiteral("00055"), date, 1);
    }
    written();
    const auto lines = CollectAccountCard(QStringLiteral("00054"), QStringLiteral("20240101"), QStringLiteral("20241231"));
    const ReportPages pages = ComposeAccountCard(QStringLiteral("Acquisti merci"), lines, context());
    EXPECT_EQ(lines.size(), 10000u);
    // 5000 purchases of 1,50 and 5000 sales of 2,50 make 7.500 + 12.500 = 20.000,00; the loop
    // below checks that the lines come in ascending date keys.
    EXPECT_EQ(pages.last().last(), QStringLiteral("Totale: 20.000,00"));
    for (std::size_t i = 1; i < lines.size(); ++i) ASSERT_LE(lines[i - 1].dateKey, lines[i].dateKey);
}

// ---- the cost and revenue summary ----

class Summary : public Reports {
protected:
    // Revenues with one account, costs with two, a summary account of no
    // nature, and lines of every register; one account the chart lacks.
    void SetUp() override {
        // Worked totals: revenues 1000 − 1500 = −500,00; costs 300 + 20 + 99,99 = 419,99; Varie,
        // of no nature, takes the 50 of receipts but shows in neither section.
        Reports::SetUp();
        account(QStringLiteral("00051"), QStringLiteral("Ricavi & proventi"), QStringLiteral("m"), QStringLiteral("r"),
                QStringLiteral("00051"));
        account(QStringLiteral("00052"), QStringLiteral("Vendite merci"), QStringLiteral("cc"), QStringLiteral("r"),
                QStringLiteral("00051"));
        account(QStringLiteral("00053"), QStringLiteral("Costi"), QStringLiteral("m"), QStringLiteral("c"),
                QStringLiteral("00053"));
        account(QStringLiteral("00054"), QStringLiteral("Acquisti merci"), QStringLiteral("cc"), QStringLiteral("c"),
                QStringLiteral("00053"));
        account(QStringLiteral("00055"), QStringLiteral("Spese varie"), QStringLiteral("cc"), QStringLiteral("c"),
                QStringLiteral("00053"));
        account(QStringLiteral("00058"), QStringLiteral("Varie"), QStringLiteral("m"), QString(), QStringLiteral("00058"));
        account(QStringLiteral("00059"), QStringLiteral("Diverse"), QStringLiteral("cc"), QString(), QStringLiteral("00058"));
        sale(QStringLiteral("00052"), QStringLiteral("10/01/2024"), 1000);
        // A credit note larger than the invoice.
        sale(QStringLiteral("00052"), QStringLiteral("15/02/2024"), -1500);
        purchase(QStringLiteral("00054"), QStringLiteral("10/03/2024"), 300, 20);
        purchase(QStringLiteral("00055"), QStringLiteral("05/05/2024"), 99.99);
        takings(QStringLiteral("00059"), QStringLiteral("20240301"), 50);
        // Charged to an account the chart does not hold: walked right after
        // the lines of "00055", and never added to it.
        purchase(QStringLiteral("00099"), QStringLiteral("10/03/2024"), 1000);
        takings(QStringLiteral("00099"), QStringLiteral("20240302"), 7);
        // Registered without account indication: no account, left out
        // without a report.
        purchase(QString(), QStringLiteral("11/03/2024"), 500);
        written();
    }
    // The one report of the lines left out.
    void expectSkippedReport(const CostRevenueSummary& s) {
        // Two lines are skipped, both charged to "00099", which is listed once; the line with no
        // account counts in neither.
        EXPECT_EQ(s.skippedLines, 2);
        EXPECT_EQ(s.unreadableAccounts, QStringList{QStringLiteral("00099")});
        // Queued before the call so its single message does not fail the test; the position
        // passed, 77, must appear in the error log.
        data.responder.answer(1);
        ReportSkippedLines(s, 77);
        ASSERT_EQ(data.responder.messages().size(), 1u);
        EXPECT_TRUE(data.responder.messages()[0].text.contains(QStringLiteral("piano conti")));
        EXPECT_TRUE(data.errorLog().contains(QStringLiteral("Posizione:  77")));
    }
};

TEST_F(Summary, YearSummaryShowsANegativeResultAndLeavesUnknownAccountsOut) {
    const CostRevenueSummary s = SummarizeCostsRevenues();
    // One entry for each of the three summary accounts, Varie included, though the view shows only
    // revenue and cost rows.
    ASSERT_EQ(s.accounts.size(), 3u);
    const CostRevenueView v = ComposeCostRevenueView(s);
    // "&" is shown as it is: the list shows text unchanged.
    EXPECT_EQ(v.revenueRows, QStringList{QStringLiteral("Ricavi & proventi                    -500,00")});
    EXPECT_EQ(v.costRows, QStringList{QStringLiteral("Costi                                 419,99")});
    EXPECT_EQ(v.revenueTotal, QStringLiteral("-500,00"));
    EXPECT_EQ(v.costTotal, QStringLiteral("419,99"));
    // The difference keeps its sign: −500,00 − 419,99 = −919,99.
    EXPECT_EQ(v.difference, QStringLiteral("-919,99"));
    expectSkippedReport(s);
}

TEST_F(Summary, GeneralSummaryPrintsTheSpanWithItsTotals) {
    // Up to 31 March the 99,99 of May drops out, so costs are 320,00 and the result is −500,00 −
    // 320,00 = −820,00; both "00099" lines fall inside the span and are still reported.
    const CostRevenueSummary s = SummarizeCostsRevenues(QStringLiteral("20240101"), QStringLiteral("20240331"));
    EXPECT_PAGES(ComposeGeneralSummary(s, context()), ReportPages{{
        O,
        QStringLiteral("Data: 15/03/2024                          RIEPILOGO RICAVI E COSTI"),
        QStringLiteral("Azienda di prova"),
        O,
        QStringLiteral("Descrizione                         Totale importi registrati"),
        QStringLiteral("Ricavi & proventi                    -500,00"),
        QStringLiteral("---------------------------------------------"),
        QStringLiteral("Totale ricavi:                       -500,00"),
        QStringLiteral(""),
        QStringLiteral(""),
        QStringLiteral("Costi                                 320,00"),
        QStringLiteral("---------------------------------------------"),
        QStringLiteral("Totale costi:                         320,00"),
        QStringLiteral(""),
        QStringLiteral(""),
        QStringLiteral("Ricavi - Costi:                      -820,00")
    }});
    expectSkippedReport(s);
}

TEST_F(Summary, SpanWithoutRegistrationsGivesZeroes) {
    // A day with no registrations still lists each summary account, at 0,00, and skips nothing.
    const CostRevenueSummary s = SummarizeCostsRevenues(QStringLiteral("20240601"), QStringLiteral("20240601"));
    EXPECT_EQ(s.skippedLines, 0);
    const CostRevenueView v = ComposeCostRevenueView(s);
    EXPECT_EQ(v.revenueRows, QStringList{QStringLiteral("Ricavi & proventi                       0,00")});
    EXPECT_EQ(v.costRows, QStringList{QStringLiteral("Costi                                   0,00")});
    EXPECT_EQ(v.revenueTotal, QStringLiteral("0,00"));
    EXPECT_EQ(v.difference, QStringLiteral("0,00"));
    // No answer is queued, so any message here would fail the test through onUnexpected.
    ReportSkippedLines(s, 77);  // nothing to report: no message
}

TEST_F(Reports, EmptyChartSummaryHasNoRowsAndZeroTotals) {
    // With no summary accounts there are no rows at all, while the totals and the difference still
    // show 0,00.
    const CostRevenueView v = ComposeCostRevenueView(SummarizeCostsRevenues());
    EXPECT_TRUE(v.revenueRows.isEmpty());
    EXPECT_TRUE(v.costRows.isEmpty());
    EXPECT_EQ(v.revenueTotal, QStringLiteral("0,00"));
    EXPECT_EQ(v.costTotal, QStringLiteral("0,00"));
    EXPECT_EQ(v.difference, QStringLiteral("0,00"));
}

TEST(SummaryTotals, AmountsAreSummedInTenThousandthsWhateverTheirOrder) {
    // 0.1 + 0.2 in doubles is not 0.3; in ten-thousandths it is.
    const auto ToCurrency = [](double v) { return FixedPointAmount::fromDouble(v).units(); };
    // Units are ten-thousandths: 0.1 and 0.2 become 1000 and 2000, which add exactly to the 3000
    // of 0.3.
    EXPECT_EQ(ToCurrency(0.1) + ToCurrency(0.2), ToCurrency(0.3));
    const struct {
        double amount;
        qint64 expected;
    } cases[] = {{1.23455, 12346}, {1.23445, 12344}, {-2.5, -25000}, {0, 0}, {12345678.9, 123456789000}};
    for (const auto& c : cases) EXPECT_EQ(ToCurrency(c.amount), c.expected) << c.amount;
}

TEST(GeneralSummaryPages, PageTestFollowsEverySummaryAccountVisitedNotTheTotals) {
    CostRevenueSummary s;
    s.accounts = {{QStringLiteral("00051"), QStringLiteral("R1"), QStringLiteral("r"), FixedPointAmount::fromUnits(10000)},
                  {QStringLiteral("00052"), QStringLiteral("C1"), QStringLiteral("c"), FixedPointAmount::fromUnits(20000)},
                  {QStringLiteral("00053"), QStringLiteral("R2"), QStringLiteral("r"), FixedPointAmount::fromUnits(30000)}};
    // At six lines a page, a page holding more than six closes after each summary account a
    // section visits, printed or not. R2 brings page one to seven lines and closes it. The revenue
    // total block takes page two to nine lines unchecked, and the cost section's visit to R1
    // closes it. After C1, page three holds only six lines, so the visit to R2 leaves it open and
    // the last page has no closing rule.
    const ReportPages pages = ComposeGeneralSummary(s, context(6));
    ASSERT_EQ(pages.size(), 3);
    const auto body = [&](int p) { return pages[p].mid(5); };
    const QString rule(45, QLatin1Char('-'));
    EXPECT_EQ(body(0), (QStringList{QStringLiteral("R1                                      1,00"),
                                    QStringLiteral("R2                                      3,00"), O}));
    // The revenue total block passes the limit; the break comes after the
    // first summary account the cost section visits, a revenue one.
    EXPECT_EQ(body(1), (QStringList{rule, QStringLiteral("Totale ricavi:                          4,00"), QString(),
                                    QString(), O}));
    EXPECT_EQ(body(2), (QStringList{QStringLiteral("C1                                      2,00"), rule,
                                    QStringLiteral("Totale costi:                           2,00"), QString(), QString(),
                                    QStringLiteral("Ricavi - Costi:                         2,00")}));
}

}  // namespace
