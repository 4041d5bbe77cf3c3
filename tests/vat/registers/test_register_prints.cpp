// The three VAT register prints as composed pages, read from register lines
// written into a company year: whole pages compared with the golden texts
// (tests/vat/registers/golden, pages apart by a form-feed line; run with
// TAVRO_UPDATE_GOLDEN=1 to write them afresh), the gap messages, the sheet
// number of the heading in both forms, the page breaks, and the
// printed-up-to state.

#include "vat/registers/PurchaseRegister.h"
#include "vat/registers/ReceiptsRegister.h"
#include "vat/registers/RegisterPrint.h"
#include "vat/registers/SalesRegister.h"

#include "shared/Catalogue.h"
#include "shared/Dates.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "tests/support/Support.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <QFile>

namespace {

using namespace vat;

const QString kMacron(1, QChar(0x00AF));

QString goldenPath(const char* name) {
    return QStringLiteral(TAVRO_SOURCE_INSTALL_DIR "/../tests/vat/registers/golden/") + QLatin1String(name);
}

QString pagesText(const RegisterPages& pages) {
    QStringList pageTexts;
    for (const QStringList& p : pages) pageTexts << p.join(QLatin1Char('\n'));
    return pageTexts.join(QStringLiteral("\n\f\n")) + QLatin1Char('\n');
}

// Compares the pages with the golden file, line by line so that a failure
// names the line.
void expectGolden(const RegisterPages& pages, const char* name) {
    const QString actual = pagesText(pages);
    const QString path = goldenPath(name);
    if (qEnvironmentVariableIsSet("TAVRO_UPDATE_GOLDEN")) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(actual.toUtf8());
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QStringList want = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::min(want.size(), got.size()); ++i)
        EXPECT_EQ(got[i].toStdString(), want[i].toStdString()) << name << " line " << i + 1;
    EXPECT_EQ(got.size(), want.size()) << name;
}

CompanyRecord company() {
    CompanyRecord c;
    c.companyName = QStringLiteral("Ferramenta Bianchi S.r.l.");
    c.address = QStringLiteral("Via Roma 12");
    c.city = QStringLiteral("20121 Milano MI");
    c.vatNumber = QStringLiteral("01234567890");
    return c;
}

RegisterFrame march(int linesPerPage = 65) {
    RegisterFrame f;
    f.month = 3;
    f.monthName = QStringLiteral("Marzo");
    f.fiscalYear = QStringLiteral("2024");
    f.linesPerPage = linesPerPage;
    f.company = company();
    return f;
}

// A company year with a VAT code table, a customer and two suppliers; every
// message is a failure unless the test queues an answer.
class RegisterPrints : public ::testing::Test {
protected:
    testsupport::TestData data;
    Table<AccountRecord> pc{"pc"};
    Table<SalesRegisterLine> iv{"iv"};
    Table<PurchaseRegisterLine> ia{"ia"};
    Table<ReceiptsRegisterLine> ic{"ic"};
    int nextKey = 1;

    void SetUp() override {
        data.responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        };
        FillMonthNames();
        OpenVatCodesArchive();
        ASSERT_NE(G.civa.handle, 0);
        code(0, "22", 22, 0, "Aliquota 22%");
        code(1, "10", 10, 0, "Aliquota 10%");
        code(2, "4", 4, 0, "Aliquota 4%");
        code(3, "E15", 0, 0, "Esente art.15");
        code(4, "ND22", 22, 100, "Indetraibile");
        code(5, "NS", 0, 0, "Non soggetto");
        ASSERT_EQ(pc.open(), 0);
        ASSERT_EQ(iv.open(), 0);
        ASSERT_EQ(ia.open(), 0);
        ASSERT_EQ(ic.open(), 0);
        account("00100", "Rossi Mario", "c");
        account("00101", "Verdi Costruzioni S.p.A.", "c");
        account("00200", "Grossisti Riuniti S.r.l.", "f");
        account("00201", "Energia Nord S.p.A.", "f");
    }

    void code(int slot, const char* c, double rate, qint16 nonDeductible, const char* description) {
        VatCodeRecord r;
        r.vatCode = QLatin1String(c);
        r.vatRate = rate;
        r.nonDeductiblePercent = nonDeductible;
        r.vatDescription = QString::fromUtf8(description);
        ASSERT_EQ(vmx::VmxPut(G.civa.handle, SlotKey(slot), r, vmx::Store), 0);
        vmx::VmxFlush(G.civa.handle);
    }
    void account(const char* code, const char* name, const char* kind) {
        AccountRecord r;
        r.accountName = QString::fromUtf8(name);
        r.accountKind = QLatin1String(kind);
        ASSERT_EQ(pc.put(QLatin1String(code), r), 0);
    }
    QString key() { return SignedNumberText(qint64(nextKey++)); }

    void sale(const char* date, const char* invoice, const char* party, double taxable, const char* vatCode,
              double vat, double outOfVat = 0, const char* causale = "") {
        SalesRegisterLine l;
        l.registrationDate = QLatin1String(date);
        l.month = l.registrationDate.mid(3, 2);
        l.invoiceNumber = QLatin1String(invoice);
        l.documentDate = l.registrationDate;
        l.partyCode = QLatin1String(party);
        l.taxableAmount = taxable;
        l.vatCode = QLatin1String(vatCode);
        VatCodeRecord c;
        if (!l.vatCode.isEmpty() && FindVatCode(G.civa.handle, l.vatCode, c) == 0)
            l.vatRateText = SignedNumberText(c.vatRate);
        l.vatAmount = vat;
        l.outOfVatAmount = outOfVat;
        l.causale = QString::fromUtf8(causale);
        l.registerKey = DateToKey(l.registrationDate) + l.invoiceNumber;
        ASSERT_EQ(iv.put(key(), l), 0);
    }
    void purchase(const char* date, const char* protocol, const char* invoice, const char* party, double taxable,
                  const char* vatCode, double vat, double outOfVat = 0, const char* causale = "") {
        PurchaseRegisterLine l;
        l.registrationDate = QLatin1String(date);
        l.month = l.registrationDate.mid(3, 2);
        l.protocolNumber = QLatin1String(protocol);
        l.supplierInvoiceNumber = QLatin1String(invoice);
        l.documentDate = QStringLiteral("01/") + l.registrationDate.mid(3);
        l.partyCode = QLatin1String(party);
        l.taxableAmount = taxable;
        l.vatCode = QLatin1String(vatCode);
        VatCodeRecord c;
        if (!l.vatCode.isEmpty() && FindVatCode(G.civa.handle, l.vatCode, c) == 0)
            l.vatRateText = SignedNumberText(c.vatRate);
        l.vatAmount = vat;
        l.outOfVatAmount = outOfVat;
        l.causale = QString::fromUtf8(causale);
        l.registerKey = DateToKey(l.registrationDate) + l.protocolNumber;
        ASSERT_EQ(ia.put(key(), l), 0);
    }
    void takings(const char* dateKey, const char* description, double taxable, const char* vatCode, double vat,
                 double outOfVat = 0) {
        ReceiptsRegisterLine l;
        l.registrationDateKey = QLatin1String(dateKey);
        l.month = l.registrationDateKey.mid(4, 2);
        l.description = QString::fromUtf8(description);
        l.taxableAmount = taxable;
        l.vatCode = QLatin1String(vatCode);
        VatCodeRecord c;
        if (!l.vatCode.isEmpty() && FindVatCode(G.civa.handle, l.vatCode, c) == 0)
            l.vatRateText = SignedNumberText(c.vatRate);
        l.vatAmount = vat;
        l.outOfVatAmount = outOfVat;
        ASSERT_EQ(ic.put(key(), l), 0);
    }
    void written() {
        pc.flush();
        iv.flush();
        ia.flush();
        ic.flush();
    }

    RegisterReport sales(const SalesRegisterOptions& o) {
        written();
        return ComposeSalesRegister(
            ReadSalesRegisterMonth(iv.handle(), pc.handle(), G.civa.handle, o.frame.monthText()),
            o, LoadVatTable(G.civa.handle));
    }
    RegisterReport purchases(const PurchaseRegisterOptions& o) {
        written();
        return ComposePurchaseRegister(ReadPurchaseRegisterMonth(ia.handle(), pc.handle(), G.civa.handle,
                                                                 o.frame.monthText()),
                                       o, LoadVatTable(G.civa.handle));
    }
    RegisterPages receipts(const RegisterFrame& f) {
        written();
        return ComposeReceiptsRegister(ReadReceiptsRegisterMonth(ic.handle(), G.civa.handle, f.monthText()), f,
                                       LoadVatTable(G.civa.handle))
            .pages;
    }
};

// ---- sales ----

TEST_F(RegisterPrints, SalesMonthGroupsInvoicesChecksTheSequenceAndTotalsBySlot) {
    sale("28/02/2024", "00040", "00100", 500, "22", 110);  // another month: passed over
    // Entered out of order: the register follows date and number.
    sale("12/03/2024", "00044", "00101", 1000, "22", 220);
    // Invoice 41 with three VAT rows.
    sale("04/03/2024", "00041", "00100", 1000, "22", 220);
    sale("04/03/2024", "00041", "00100", 200, "10", 20);
    sale("04/03/2024", "00041", "00100", 50, "4", 2);
    // Invoice 42: a row and an amount outside VAT, each with its own number.
    sale("05/03/2024", "00042", "00101", 300, "e15", 0);  // the code in lower case
    sale("05/03/2024", "00042", "00101", 0, "", 0, 15.5);
    // A credit note on an invoice of 22 %, and a line without customer.
    sale("08/03/2024", "00043", "00100", -100, "22", -22);
    sale("09/03/2024", "", "", 0, "", 0, 40, "Rimborso spese");
    sale("15/04/2024", "00045", "00100", 700, "22", 154);  // another month

    SalesRegisterOptions o;
    o.frame = march();
    o.firstNumber = 7;
    // The code in lower case is not in the table's index: reported when its
    // line's turn comes, and still totalled in its slot.
    const RegisterReport r = sales(o);
    EXPECT_TRUE(data.responder.messages().empty());  // nothing shown while reading
    expectGolden(r.pages, "sales_march.txt");
    // 41, 42 and its outside-VAT line, 43, the line without invoice, 44.
    EXPECT_EQ(r.lastNumber, 12);
    // From 43 to the line without number no gap is seen; from it to 44 neither
    // (no previous number); 41 … 43 follow on.  The one notice is the code.
    ASSERT_EQ(r.notices.size(), 1);
    EXPECT_TRUE(r.notices[0].isCodeError());
    data.responder.answer(1);
    ShowRegisterNotices(r.notices);
    ASSERT_EQ(data.responder.messages().size(), 1u);
    EXPECT_TRUE(data.responder.messages()[0].text.contains(QStringLiteral("Posizione:  803")));
}

TEST_F(RegisterPrints, SalesGapsAreShownAsInformationTitledTavro) {
    sale("02/03/2024", "00005", "00100", 100, "22", 22);
    sale("03/03/2024", "00005", "00100", 100, "10", 10);  // a further row: no gap
    sale("04/03/2024", "00007", "00100", 100, "22", 22);
    sale("05/03/2024", "00008", "00100", 100, "22", 22);
    sale("06/03/2024", "00006", "00100", 100, "22", 22);  // a step back
    SalesRegisterOptions o;
    o.frame = march();
    const RegisterReport r = sales(o);
    expectGolden(r.pages, "sales_gap.txt");
    data.responder.answer(1);
    data.responder.answer(1);
    ShowRegisterNotices(r.notices);
    ASSERT_EQ(data.responder.messages().size(), 2u);
    EXPECT_EQ(data.responder.messages()[0].text, QStringLiteral("Salto fattura dal numero: 5- 7"));
    EXPECT_EQ(data.responder.messages()[0].buttons, 64);
    EXPECT_EQ(data.responder.messages()[0].title, QStringLiteral("Tavro"));
    EXPECT_EQ(data.responder.messages()[1].text, QStringLiteral("Salto fattura dal numero: 8- 6"));
}

TEST_F(RegisterPrints, SalesLineColumns) {
    sale("04/03/2024", "00012", "00100", 9000000, "22", 1980000);
    sale("05/03/2024", "", "", 0, "10", 0, 0, "Corrispettivo senza numero");
    SalesRegisterOptions o;
    o.frame = march();
    o.invoiceWithYear = true;
    const QStringList page = sales(o).pages.at(0);
    const struct {
        int line;
        int column;  // from 1
        QString text;
    } cases[] = {
        {7, 1, QStringLiteral("N.    Data reg.   Fatt.      Data")},
        {9, 1, QString(97, QLatin1Char('-'))},
        {10, 1, QStringLiteral("00001 04/03/2024     12/2024 04/03/2024")},
        {11, 1, QStringLiteral("      Rossi Mario").leftJustified(36) + QStringLiteral("9000000,00   22")},
        // Values are never cut nor run together: the tax of ten characters
        // keeps a blank after the rate, the line total of eleven a blank
        // before it, and the rest of the line moves right.
        {11, 48, QStringLiteral("  22 1980000,00 10980000,00 Aliquota 22%")},
        // Without an invoice number the plain first line.
        {13, 1, QStringLiteral("00002 05/03/2024        05/03/2024")},
        {14, 7, QStringLiteral("Corrispettivo senza numero")},
        {14, 48, QStringLiteral("  10")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(page.at(c.line).mid(c.column - 1, c.text.size()).toStdString(), c.text.toStdString())
            << "line " << c.line << ": [" << page.at(c.line).toStdString() << "]";
}

// Seven-digit negative amounts beside a party name of thirty characters:
// every value whole, one blank at least between any two, the rest of the
// line moved right.
TEST_F(RegisterPrints, TheWidestAmountsStayWholeAndApart) {
    account("00202", "Forniture Industriali Riunitissime", "f");
    purchase("04/03/2024", "00012", "F/123", "00202", -1234567.89, "22", -271604.94, 0);
    purchase("04/03/2024", "00012", "F/123", "00202", 0, "", 0, -1234567.89, "Rimborso");
    takings("20240305", "Incassi", -1234567.89, "22", -271604.94, -1234567.89);
    PurchaseRegisterOptions o;
    o.frame = march();
    const QStringList purchasePage = purchases(o).pages.at(0);
    const QStringList receiptsPage = receipts(march()).at(0);
    const struct {
        const QStringList* page;
        const char* startsWith;
        const char* line;
    } cases[] = {
        {&purchasePage, "      Forniture",
         "      Forniture Industriali Riuniti -1234567,89  22  -271604,94 -1506172,83 Aliquota 22%"},
        {&purchasePage, "      Forniture Industriali Riunitis",
         "      Forniture Industriali Riunitis                                                    -1234567,89"},
        {&purchasePage, "                                    ", "Totale: -1234567,89"},
        {&receiptsPage, "05/03",
         "05/03  Incassi                       -1234567,89  22  -271604,94 -1506172,83  Aliquota 22%   -1234567,89"},
    };
    for (const auto& c : cases) {
        const auto found = std::find_if(c.page->begin(), c.page->end(), [&](const QString& l) {
            return l.startsWith(QLatin1String(c.startsWith)) && l.contains(QLatin1Char(',')) &&
                   l.contains(QLatin1String("Totale")) == QString::fromUtf8(c.line).contains(QLatin1String("Totale"));
        });
        ASSERT_NE(found, c.page->end()) << c.line << "\n" << c.page->join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(found->trimmed().toStdString(), QString::fromUtf8(c.line).trimmed().toStdString());
    }
}

TEST_F(RegisterPrints, EmptyMonthOfEachRegister) {
    sale("28/02/2024", "00040", "00100", 500, "22", 110);
    purchase("28/02/2024", "00040", "A1", "00200", 500, "22", 110);
    takings("20240228", "Incassi", 500, "22", 110);
    SalesRegisterOptions s;
    s.frame = march();
    s.firstNumber = 31;
    const RegisterReport sr = sales(s);
    expectGolden(sr.pages, "sales_empty.txt");
    EXPECT_EQ(sr.lastNumber, 30);
    PurchaseRegisterOptions p;
    p.frame = march();
    p.firstNumber = 9;
    const RegisterReport pr = purchases(p);
    expectGolden(pr.pages, "purchases_empty.txt");
    EXPECT_EQ(pr.lastNumber, 8);
    expectGolden(receipts(march()), "receipts_empty.txt");
}

// The totals by code begin a new page, under seven heading lines and an
// empty line, when fewer than 15 lines are left.
TEST_F(RegisterPrints, SalesTotalsBreakAndSheetNumbersInBothForms) {
    for (int i = 1; i <= 12; ++i)
        sale(qPrintable(QStringLiteral("%1/03/2024").arg(i + 1, 2, 10, QLatin1Char('0'))),
             qPrintable(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))), "00100", 100 * i, "22", 22 * i);
    const struct {
        bool yearForm;
        const char* golden;
        const char* sheet3;  // columns 85-93 of the company line on the third sheet
    } cases[] = {
        {false, "sales_sheets.txt", "     7"},
        {true, "sales_sheets_year.txt", "2024/7"},
    };
    for (const auto& c : cases) {
        SalesRegisterOptions o;
        o.frame = march(30);
        o.frame.blankLines = 2;
        o.frame.sheetNumbers = true;
        o.frame.yearForm = c.yearForm;
        o.frame.firstSheet = 5;
        const RegisterReport r = sales(o);
        expectGolden(r.pages, c.golden);
        ASSERT_EQ(r.pages.size(), 3);
        // Two empty lines, the rule, the title, then the company line.
        const QString line = r.pages[2].at(4);
        EXPECT_EQ(line.mid(84).toStdString(), c.sheet3) << line.toStdString();
        EXPECT_EQ(line.at(89), QLatin1Char('7'));
        EXPECT_EQ(r.pages[0].at(4).at(89), QLatin1Char('5'));
    }
}

TEST_F(RegisterPrints, CompanyLineForms) {
    RegisterFrame f = march();
    const QString name = company().companyName;
    EXPECT_EQ(CompanyLine(f, 12), name);
    f.sheetNumbers = true;
    EXPECT_EQ(CompanyLine(f, 12), name.leftJustified(88) + QStringLiteral(" 12"));
    f.yearForm = true;
    EXPECT_EQ(CompanyLine(f, 12), name.leftJustified(84) + QStringLiteral("2024/12"));
    f.companyHeading = false;
    EXPECT_EQ(CompanyLine(f, 12), QString());
}

// ---- purchases ----

TEST_F(RegisterPrints, PurchaseMonthWithProtocolGapAndItsThreeSummaryBlocks) {
    // Protocol 12: three codes, ordinary, non-deductible and exempt.
    purchase("04/03/2024", "00012", "F/123", "00200", 1000, "22", 220);
    purchase("04/03/2024", "00012", "F/123", "00200", 200, "nd22", 44);
    purchase("04/03/2024", "00012", "F/123", "00200", 80, "E15", 0);
    // Protocol 13 with an amount outside VAT after its VAT row.
    purchase("06/03/2024", "00013", "456", "00201", 500, "10", 50);
    purchase("06/03/2024", "00013", "456", "00201", 0, "", 0, 12.4, "Spese bollo");
    // Protocol 15: the gap from 13.
    purchase("09/03/2024", "00015", "B-77", "00201", 300, "4", 12);
    // A line without protocol, and after it no rule and no check.
    purchase("10/03/2024", "", "", "", 0, "", 0, 25, "Spese postali");
    purchase("11/03/2024", "00016", "9", "00200", 100, "NS", 0);
    purchase("12/04/2024", "00017", "10", "00200", 100, "22", 22);  // another month
    PurchaseRegisterOptions o;
    o.frame = march();
    o.firstNumber = 21;
    const RegisterReport r = purchases(o);
    expectGolden(r.pages, "purchases_march.txt");
    EXPECT_EQ(r.lastNumber, 26);
    // The code in lower case on protocol 12, then the gap at 15.
    ASSERT_EQ(r.notices.size(), 2);
    EXPECT_TRUE(r.notices[0].isCodeError());
    EXPECT_EQ(r.notices[1].text, QStringLiteral("Salto protocollo dal numero: 13- 15"));
    data.responder.answer(1);
    data.responder.answer(1);
    ShowRegisterNotices(r.notices);
    ASSERT_EQ(data.responder.messages().size(), 2u);
    EXPECT_TRUE(data.responder.messages()[0].text.contains(QStringLiteral("Posizione:  833")));
    // The summary stands on a page of its own.
    ASSERT_EQ(r.pages.size(), 2);
    EXPECT_EQ(r.pages[1].at(7), QStringLiteral("  "));
    EXPECT_EQ(r.pages[1].at(8), QStringLiteral("IVA NORMALE"));
}

// The page-break test runs after a whole block: a registration's lines are
// never split, and the counter may pass the lines per page before the break.
TEST_F(RegisterPrints, PurchasePagesBreakAfterWholeBlocks) {
    purchase("04/03/2024", "00001", "A", "00200", 100, "22", 22);
    purchase("04/03/2024", "00001", "A", "00200", 100, "10", 10);
    purchase("04/03/2024", "00001", "A", "00200", 100, "4", 4);
    purchase("05/03/2024", "00002", "B", "00201", 0, "", 0, 9.5, "Bolli");
    purchase("06/03/2024", "00003", "C", "00201", 100, "22", 22);
    PurchaseRegisterOptions o;
    o.frame = march(14);
    const RegisterReport r = purchases(o);
    ASSERT_EQ(r.pages.size(), 3);  // two of lines, one of summary
    const QString dashes(98, QLatin1Char('-'));
    const QStringList& first = r.pages[0];
    // Heading (9), registration 1 (3 + 2 continuations: 14, not past 14),
    // registration 2 (4 lines: 18), then the rule that closes the page.
    ASSERT_EQ(first.size(), 9 + 5 + 4 + 1);
    EXPECT_EQ(first.at(15).left(16), QStringLiteral("00002 05/03/2024"));
    EXPECT_EQ(first.at(17), dashes);
    EXPECT_EQ(first.at(18), MacronRule(98));
    const QStringList& second = r.pages[1];
    EXPECT_EQ(second.mid(0, 9), first.mid(0, 9));
    EXPECT_EQ(second.at(9), dashes);
    EXPECT_EQ(second.at(10).left(16), QStringLiteral("00003 06/03/2024"));
}

TEST_F(RegisterPrints, WithoutTheCompanyHeadingItsFourLinesStayEmpty) {
    RegisterFrame f = march();
    f.companyHeading = false;
    RegisterPageComposer pages(f, {97, QStringLiteral("TITOLO "), {QStringLiteral("colonne")}});
    pages.beginFirstPage();
    EXPECT_EQ(pages.counter(), 8);
    const QStringList page = pages.takePages().at(0);
    EXPECT_EQ(page, (QStringList{MacronRule(97), QStringLiteral("TITOLO Marzo  Anno: 2024"), QString(), QString(),
                                 QString(), QString(), MacronRule(97), QStringLiteral("colonne")}));
}

// ---- receipts ----

// Two empty top lines and 60 lines per page: 51 lines on the first page, then
// the rule and a new page; the totals take a page of their own once the
// detail has passed 50 lines.
TEST_F(RegisterPrints, ReceiptsPageLayoutAndTotalsBreak) {
    const char* descriptions[] = {"Incassi giornalieri", "Incassi negozio", "Vendite al banco"};
    for (int i = 0; i < 95; ++i) {
        const int day = 1 + i / 4;
        const QString dateKey = QStringLiteral("202403%1").arg(day, 2, 10, QLatin1Char('0'));
        const int kind = i % 4;
        if (kind == 3)
            takings(qPrintable(dateKey), "Spese varie", 0, "", 0, 3.5 + i);
        else
            takings(qPrintable(dateKey), descriptions[kind], 100 + i, kind == 1 ? "10" : (kind == 2 ? "NS" : "22"),
                    kind == 1 ? (100 + i) / 10.0 : (kind == 2 ? 0 : RoundCents((100 + i) * 0.22)));
    }
    takings("20240401", "Aprile", 100, "22", 22);
    RegisterFrame f = march(60);
    f.blankLines = 2;
    const RegisterPages pages = receipts(f);
    expectGolden(pages, "receipts_march.txt");
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].size(), 2 + 8 + 51 + 1);
    EXPECT_EQ(pages[0].last(), QString(97, QChar(0x00AF)));
    EXPECT_EQ(pages[2].at(2 + 7), QStringLiteral("T O T A L I"));
}

TEST_F(RegisterPrints, ReceiptsTotalsStayOnThePageUpToFiftyLines) {
    for (int i = 0; i < 40; ++i) takings("20240305", "Incassi", 10, "22", 2.2);
    RegisterFrame f = march(200);
    const RegisterPages pages = receipts(f);
    ASSERT_EQ(pages.size(), 1);  // the counter ends at 48
    for (int i = 0; i < 2; ++i) takings("20240306", "Incassi", 10, "22", 2.2);
    takings("20240307", "Incassi", 10, "22", 2.2);
    const RegisterPages more = receipts(f);
    ASSERT_EQ(more.size(), 2);  // 51: the totals go
    EXPECT_EQ(more[1].at(7), QStringLiteral("T O T A L I"));
}

// ---- the printed-up-to state ----

TEST_F(RegisterPrints, StateIsReadAndStoredWhole) {
    data.setCounter(QLatin1String(kSalesStateKey), 0);
    RegisterPrintState s = ReadPrintState(G.pr.handle, QLatin1String(kSalesStateKey), 805);
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.lastNumber, 0);
    EXPECT_TRUE(s.month.isEmpty());
    ASSERT_EQ(StorePrintState(G.pr.handle, QLatin1String(kSalesStateKey), 41, QStringLiteral("03"), 804), 0);
    s = ReadPrintState(G.pr.handle, QLatin1String(kSalesStateKey), 805);
    EXPECT_EQ(s.lastNumber, 41);
    EXPECT_EQ(s.month, QStringLiteral("03"));
    // An earlier month sets it back; nothing is compared.
    ASSERT_EQ(StorePrintState(G.pr.handle, QLatin1String(kSalesStateKey), 12, QStringLiteral("01"), 804), 0);
    EXPECT_EQ(ReadPrintState(G.pr.handle, QLatin1String(kSalesStateKey), 805).month, QStringLiteral("01"));
    // The purchase state is apart.
    EXPECT_TRUE(ReadPrintState(G.pr.handle, QLatin1String(kPurchaseStateKey), 835).month.isEmpty());
}

TEST_F(RegisterPrints, AStateThatCannotBeReadIsReportedAndEmpty) {
    data.responder.answer(1);
    const RegisterPrintState s = ReadPrintState(G.pr.handle, QStringLiteral("regiv7x"), 805);
    EXPECT_NE(s.status, 0);
    EXPECT_EQ(s.lastNumber, 0);
    ASSERT_EQ(data.responder.messages().size(), 1u);
    EXPECT_TRUE(data.responder.messages()[0].text.contains(QStringLiteral("Posizione:  805")));
}

TEST_F(RegisterPrints, ALineCodeMissingFromTheTableIsReportedPerLine) {
    sale("04/03/2024", "00001", "00100", 100, "XX", 22);
    sale("05/03/2024", "00002", "00100", 100, "XX", 22);
    data.responder.answer(1);
    data.responder.answer(1);
    SalesRegisterOptions o;
    o.frame = march();
    const RegisterReport r = sales(o);
    ShowRegisterNotices(r.notices);
    ASSERT_EQ(data.responder.messages().size(), 2u);
    EXPECT_TRUE(data.responder.messages()[0].text.contains(QStringLiteral("Posizione:  803")));
    // No totals for the unknown code.
    EXPECT_EQ(r.pages[0].at(r.pages[0].size() - 4), QStringLiteral("Aliquota             Imponibile       Imposta"));
}

// Each line's messages come in the line's turn: the failed read of its code,
// then the gap it makes, before anything of the next line.
TEST_F(RegisterPrints, CodeErrorsAndGapsComeInTheOrderOfTheLines) {
    sale("04/03/2024", "00005", "00100", 100, "XX", 22);
    sale("05/03/2024", "00007", "00100", 100, "XX", 22);  // unknown code, then gap 5-7
    sale("06/03/2024", "00008", "00100", 100, "22", 22);
    sale("07/03/2024", "00010", "00100", 100, "YY", 22);  // unknown code, then gap 8-10
    sale("08/03/2024", "00012", "00100", 100, "22", 22);  // gap 10-12 only
    purchase("04/03/2024", "00003", "A", "00200", 100, "22", 22);
    purchase("05/03/2024", "00005", "B", "00200", 100, "XX", 22);
    takings("20240304", "Incassi", 100, "22", 22);
    takings("20240305", "Incassi", 100, "XX", 22);
    takings("20240306", "Incassi", 100, "YY", 22);
    const QString code803 = QStringLiteral("Posizione:  803");
    const struct {
        const char* what;
        std::function<QList<RegisterNotice>()> notices;
        QStringList shown;  // the message, or the position its text holds
    } cases[] = {
        {"sales",
         [&] {
             SalesRegisterOptions o;
             o.frame = march();
             return sales(o).notices;
         },
         {code803, code803, QStringLiteral("Salto fattura dal numero: 5- 7"), code803,
          QStringLiteral("Salto fattura dal numero: 8- 10"), QStringLiteral("Salto fattura dal numero: 10- 12")}},
        {"purchases",
         [&] {
             PurchaseRegisterOptions o;
             o.frame = march();
             return purchases(o).notices;
         },
         {QStringLiteral("Posizione:  833"), QStringLiteral("Salto protocollo dal numero: 3- 5")}},
        {"receipts",
         [&] {
             written();
             return ComposeReceiptsRegister(ReadReceiptsRegisterMonth(ic.handle(), G.civa.handle, QStringLiteral("03")),
                                            march(), LoadVatTable(G.civa.handle))
                 .notices;
         },
         {QStringLiteral("Posizione:  862"), QStringLiteral("Posizione:  862")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<RegisterNotice> notices = c.notices();
        EXPECT_TRUE(data.responder.messages().empty());
        for (qsizetype i = 0; i < c.shown.size(); ++i) data.responder.answer(1);
        ShowRegisterNotices(notices);
        const auto& shown = data.responder.messages();
        ASSERT_EQ(shown.size(), std::size_t(c.shown.size()));
        for (qsizetype i = 0; i < c.shown.size(); ++i) {
            if (c.shown[i].startsWith(QStringLiteral("Posizione")))
                EXPECT_TRUE(shown[std::size_t(i)].text.contains(c.shown[i])) << i << " " << shown[std::size_t(i)].text.toStdString();
            else
                EXPECT_EQ(shown[std::size_t(i)].text, c.shown[i]) << i;
        }
        data.responder.clear();
    }
}

template <class R> void SetMonth(Table<R>& table, const QString& primary, const char* month) {
    R r;
    ASSERT_EQ(table.find(primary, r), 0);
    r.month = QLatin1String(month);
    ASSERT_EQ(table.put(primary, r, vmx::Replace), 0);
}

// The month a line belongs to is its `month`, whatever its register key says:
// the whole year is read and only the month field chooses.
TEST_F(RegisterPrints, TheMonthFieldChoosesTheLinesWhateverTheirKey) {
    // Keyed in February but of March, and keyed in March but of April.
    sale("28/02/2024", "00001", "00100", 100, "22", 22);
    sale("10/03/2024", "00002", "00100", 200, "22", 44);
    sale("11/03/2024", "00003", "00100", 300, "22", 66);
    purchase("28/02/2024", "00001", "A", "00200", 100, "22", 22);
    purchase("10/03/2024", "00002", "B", "00200", 200, "22", 44);
    takings("20240228", "Febbraio per marzo", 100, "22", 22);
    takings("20240310", "Marzo", 200, "22", 44);
    written();
    SetMonth(iv, QStringLiteral(" 1"), "03");
    SetMonth(iv, QStringLiteral(" 3"), "04");
    SetMonth(ia, QStringLiteral(" 4"), "03");
    SetMonth(ic, QStringLiteral(" 6"), "03");
    written();
    std::vector<QString> salesInvoices, purchaseProtocols, receiptDescriptions;
    for (const SalesPrintLine& p : ReadSalesRegisterMonth(iv.handle(), pc.handle(), G.civa.handle, QStringLiteral("03")))
        salesInvoices.push_back(p.line.invoiceNumber);
    for (const PurchasePrintLine& p :
         ReadPurchaseRegisterMonth(ia.handle(), pc.handle(), G.civa.handle, QStringLiteral("03")))
        purchaseProtocols.push_back(p.line.protocolNumber);
    for (const ReceiptsPrintLine& p : ReadReceiptsRegisterMonth(ic.handle(), G.civa.handle, QStringLiteral("03")))
        receiptDescriptions.push_back(p.line.description);
    EXPECT_EQ(salesInvoices, (std::vector<QString>{QStringLiteral("00001"), QStringLiteral("00002")}));
    EXPECT_EQ(purchaseProtocols, (std::vector<QString>{QStringLiteral("00001"), QStringLiteral("00002")}));
    EXPECT_EQ(receiptDescriptions, (std::vector<QString>{QStringLiteral("Febbraio per marzo"), QStringLiteral("Marzo")}));
}

}  // namespace
