// The review of the registrations: the fixed-column rows, the lists of the
// three registers (from a date for the review, whole for the viewer), and the
// revision each registration opens, decided by the registration's own lines.

#include "registrations/purchases/RegisterViewer.h"
#include "registrations/purchases/RegistrationReview.h"
#include "shared/Dates.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/ReceiptsRegisterLine.h"
#include "shared/records/RegistrationAccountLine.h"
#include "shared/records/SalesRegisterLine.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/registrations/purchases/PurchaseRegistrationKit.h"

#include <gtest/gtest.h>

using namespace registrations::purchases;
using namespace purchasetest;

namespace registrationreviewtest {

struct RegistrationReview : registrationtest::WithCompanyYear {
    // Each put takes the next key, " 100", " 101" and so on, so insertion order never matches the
    // order the tests expect.
    int next = 100;
    void SetUp() override {
        WithCompanyYear::SetUp();
        MakePurchaseData();
        // Party 00500 is given the name B&B SNC; the list rows below show it in place of the code.
        PutAccount(QStringLiteral("00500"), QStringLiteral("B&B SNC"), QStringLiteral("f"));
    }

    template <class R> void put(const char* code, const R& r) {
        Table<R> t(code);
        ASSERT_EQ(t.open(), vmx::Ok);
        // vmx::Add adds under a fresh key, and a failed open or put stops the test.
        ASSERT_EQ(t.put(QLatin1Char(' ') + QString::number(next++), r, vmx::Add), vmx::Ok);
    }
    // A purchase line registered on `date` (dd/mm/2024) with protocol `protocol`.
    void purchase(const char* number, const char* date, int protocol, const char* party, double taxable,
                  double vat = 0, double other = 0, double flag = 0, double priorYear = 0) {
        PurchaseRegisterLine l;
        l.registrationDate = QString::fromLatin1(date);
        // The month is the mm of dd/mm/yyyy: "05/03/2024" gives "03".
        l.month = l.registrationDate.mid(3, 2);
        // Protocol 0 stands for a line outside VAT: empty protocol and document date, and a
        // register key of the eight date characters alone.
        l.protocolNumber = protocol ? FiveDigits(protocol) : QString();
        l.supplierInvoiceNumber = QStringLiteral("FT/1");
        l.documentDate = protocol ? QStringLiteral("01/03/2024") : QString();
        l.partyCode = QString::fromLatin1(party);
        l.taxableAmount = taxable;
        // A VAT code only where there is a taxable amount; a causale only where there is an amount
        // outside VAT.
        l.vatCode = taxable ? QStringLiteral("22") : QString();
        l.vatAmount = vat;
        l.outOfVatAmount = other;
        l.causale = other ? QStringLiteral("IVA INDETRAIBILE") : QString();
        // For example "05/03/2024" with protocol 7 gives 2024030500007.
        l.registerKey = DateToKey(l.registrationDate) + l.protocolNumber;
        l.registrationNumber = QString::fromLatin1(number);
        l.withoutAccountFlag = flag;
        l.priorYearCreditNote = priorYear;
        put("ia", l);
    }
    // A row as typed: the account line of registration `number`.
    void typed(const char* number, double taxable) {
        RegistrationAccountLine a;
        a.registrationNumber = QString::fromLatin1(number);
        a.accountName = QStringLiteral("ACQUISTI MERCI");
        // The row as typed keeps its taxable amount as formatted text, which ChooseRevision is
        // expected to compare with the register's amount.
        a.taxableText = FormatNumber(taxable, QStringLiteral("###,###,##0.00"));
        a.vatCode = QStringLiteral("22");
        put("tt", a);
    }
    void sale(const char* number, const char* date, int invoice, double taxable, double flag = 0, double origin = 0,
              double other = 0) {
        SalesRegisterLine l;
        l.registrationDate = QString::fromLatin1(date);
        l.month = l.registrationDate.mid(3, 2);
        l.invoiceNumber = FiveDigits(invoice);
        l.documentDate = l.registrationDate;
        l.partyCode = QStringLiteral("00100");
        l.taxableAmount = taxable;
        l.vatCode = QStringLiteral("22");
        // VAT is derived as 22 % rounded to cents, so 100 gives 22.
        l.vatAmount = RoundCents(taxable * 0.22);
        l.outOfVatAmount = other;
        l.registerKey = DateToKey(l.registrationDate) + l.invoiceNumber;
        l.registrationNumber = QString::fromLatin1(number);
        l.originFlag = origin;
        l.withoutAccountFlag = flag;
        put("iv", l);
    }
    // Takings are dated by a yyyymmdd key: "20240317" gives month "03" from mid(4, 2).
    void takings(const char* number, const char* dateKey, double taxable, double other = 0) {
        ReceiptsRegisterLine l;
        l.registrationDateKey = QString::fromLatin1(dateKey);
        l.month = l.registrationDateKey.mid(4, 2);
        l.description = QStringLiteral("CORRISPETTIVI");
        l.taxableAmount = taxable;
        l.vatCode = taxable ? QStringLiteral("10") : QString();
        // 10 % rounded to cents: 100 gives 10, 50 gives 5.
        l.vatAmount = RoundCents(taxable * 0.10);
        l.outOfVatAmount = other;
        l.registrationNumber = QString::fromLatin1(number);
        put("ic", l);
    }
};

TEST(RegistrationListRow, FixedColumnsWhateverTheFields) {
    struct Case {
        const char* name;
        ListLine line;
        const char* row;
    };
    const Case cases[] = {
        {"a purchase row",
         {"05/03/2024", "00007", "02/03/2024", "FORNITORE SRL", 100, "22", 22, 0, "00000101"},
         "05/03/2024       7 02/03/2024   FORNITORE SRL                     100,00    22       22,00                 00000101"},
        {"an ampersand takes one column",
         {"05/03/2024", "00123", "02/03/2024", "B&B SNC", -1234.5, "ND", -271.59, 0, "00000102"},
         "05/03/2024     123 02/03/2024   B&B SNC                         -1234,50    ND     -271,59                 00000102"},
        {"outside VAT: no number, no date, blank amounts of 0",
         {"31/12/2024", "", "", "IVA INDETRAIBILE", 0, "", 0, 27.5, "00000103"},
         "31/12/2024                      IVA INDETRAIBILE                                                27,50      00000103"},
        {"a number of 0 leaves the column blank",
         {"31/12/2024", "00000", "", "CORRISPETTIVI", 10, "10", 1, 0, "00000104"},
         "31/12/2024                      CORRISPETTIVI                      10,00    10        1,00                 00000104"},
        {"too wide: texts cut before the next value, amounts whole, the rest of the row moved right",
         {"1/3/2024", "1234567", "01/03/2024", "UNA DENOMINAZIONE MOLTO PIU' LUNGA DI TRENTA", 12345678.9, "ABCD",
          123456789.5, 99999999.99, "00000105"},
         "1/3/2024   1234567 01/03/2024   UNA DENOMINAZIONE MOLTO PIU'  12345678,90    ABC 123456789,50 99999999,99      00000105"},
        {"seven-digit negative amounts beside a description of thirty",
         {"05/03/2024", "00007", "02/03/2024", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", -1234567.89, "22", -271604.94,
          -1234567.89, "00000106"},
         "05/03/2024       7 02/03/2024   ABCDEFGHIJKLMNOPQRSTUVWXYZABC -1234567,89    22  -271604,94 -1234567,89      00000106"},
        {"seven-digit amounts that fill their columns",
         {"05/03/2024", "99999", "02/03/2024", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", 1234567.89, "22", 271604.94,
          123456.78, "00000107"},
         "05/03/2024   99999 02/03/2024   ABCDEFGHIJKLMNOPQRSTUVWXYZABC 1234567,89    22   271604,94  123456,78      00000107"},
    };
    // Each row is at least 115 characters long, and the registration number can be read back from
    // it even when a wide value pushes it to the right.
    for (const Case& c : cases) {
        const QString row = RegistrationListRow(c.line);
        EXPECT_EQ(row.toStdString(), std::string(c.row)) << c.name;
        EXPECT_GE(row.size(), 115) << c.name;
        EXPECT_EQ(RegistrationNumberOfRow(row), c.line.registrationNumber) << c.name;
    }
}

TEST(RegistrationListRow, HeadersOfTheRegisters) {
    // Only the opening header writes "Altri importi" with a capital; the sales header puts the
    // invoice number where purchases put the protocol, and the receipts header leaves both columns
    // blank.
    EXPECT_EQ(OpeningListHeader().toStdString(),
              "Data reg.    Prot. Data fatt.   Descrizione                   Imponibile Cod.iva      Iva  Altri importi");
    EXPECT_EQ(ListHeader(ReviewRegister::Purchases).toStdString(),
              "Data reg.    Prot. Data fatt.   Descrizione                   Imponibile Cod.iva      Iva  altri importi");
    EXPECT_EQ(ListHeader(ReviewRegister::Sales).toStdString(),
              "Data reg.   N.fatt.Data fatt.   Descrizione                   Imponibile Cod.iva      Iva  altri importi");
    EXPECT_EQ(ListHeader(ReviewRegister::Receipts).toStdString(),
              "Data reg.                       Descrizione                   Imponibile Cod.iva      Iva  altri importi");
}

TEST_F(RegistrationReview, PurchasesListFromTheDateInRegisterOrder) {
    purchase("00000010", "10/03/2024", 9, "00300", 50, 11);
    purchase("00000001", "05/03/2024", 7, "00300", 100, 22);
    purchase("00000001", "05/03/2024", 7, "00300", -20, -4.4);
    purchase("00000002", "05/03/2024", 0, "", 0, 0, 4.4);   // outside VAT: a date key of 8 characters
    purchase("00000003", "01/02/2024", 3, "00500", 10, 2.2);
    purchase("00000004", "06/03/2024", 8, "00999", 1, 0.22);  // a supplier no longer in the chart

    // Reduces each listed row to its registration number, so the order can be compared.
    const auto numbers = [](const QStringList& rows) {
        QStringList out;
        for (const QString& r : rows) out << RegistrationNumberOfRow(r);
        return out;
    };
    const QStringList fromMarch = ListRegistrations(ReviewRegister::Purchases, QStringLiteral("20240305"));
    // Rows from 05/03 come in register-key order: 20240305 for the line outside VAT sorts before
    // 2024030500007, then 20240306..., then 20240310...; registration 00000003 of 01/02 falls
    // before the date.
    EXPECT_EQ(numbers(fromMarch), (QStringList{"00000002", "00000001", "00000001", "00000004", "00000010"}));
    ASSERT_EQ(fromMarch.size(), 5);
    // The description sits in columns 32 to 61 and the taxable amount, right-aligned, in the 10
    // columns from 62.
    EXPECT_EQ(fromMarch[1].mid(32, 30).trimmed(), QStringLiteral("FORNITORE SRL"));
    EXPECT_EQ(fromMarch[2].mid(62, 10), QStringLiteral("    -20,00"));
    // A line outside VAT shows its causale as the description.
    EXPECT_EQ(fromMarch[0].mid(32, 30).trimmed(), QStringLiteral("IVA INDETRAIBILE"));
    // A supplier code with no chart entry leaves the description blank.
    EXPECT_TRUE(fromMarch[3].mid(32, 30).trimmed().isEmpty());

    // From 1 January all six lines come out; from 11 March none, since the latest is dated 10/03.
    EXPECT_EQ(ListRegistrations(ReviewRegister::Purchases, QStringLiteral("20240101")).size(), 6);
    EXPECT_TRUE(ListRegistrations(ReviewRegister::Purchases, QStringLiteral("20240311")).isEmpty());
    const QStringList all = ListWholeRegister(ReviewRegister::Purchases);
    ASSERT_EQ(all.size(), 6);
    // The whole register starts with the 01/02 registration, whose party 00500 is shown as B&B
    // SNC.
    EXPECT_EQ(all[0].mid(32, 30).trimmed(), QStringLiteral("B&B SNC"));
    // No takings were put, so the whole receipts register is empty.
    EXPECT_TRUE(ListWholeRegister(ReviewRegister::Receipts).isEmpty());
}

TEST_F(RegistrationReview, IssuedSalesLinesOnlyInTheViewer) {
    sale("00000020", "15/03/2024", 12, 100);
    // The origin flag 2 keeps this line out of the review list but not out of the viewer.
    sale("00000021", "16/03/2024", 13, 200, 0, 2);  // written by the issue of a document
    takings("00000030", "20240317", 100);
    takings("00000031", "20240310", 50);

    const QStringList review = ListRegistrations(ReviewRegister::Sales, QStringLiteral("20240101"));
    ASSERT_EQ(review.size(), 1);
    // The invoice number 12 is right-aligned in the protocol column, followed by its document
    // date.
    EXPECT_EQ(review[0].left(32), QStringLiteral("15/03/2024      12 15/03/2024   "));
    EXPECT_EQ(ListWholeRegister(ReviewRegister::Sales).size(), 2);

    const QStringList receipts = ListRegistrations(ReviewRegister::Receipts, QStringLiteral("20240315"));
    ASSERT_EQ(receipts.size(), 1);
    // The review starts at 20240315, so only the 17/03 takings remain, shown as a date rebuilt
    // from the key.
    EXPECT_EQ(receipts[0].left(10), QStringLiteral("17/03/2024"));
    EXPECT_EQ(ListWholeRegister(ReviewRegister::Receipts).size(), 2);
}

TEST_F(RegistrationReview, TheRegistrationDecidesTheRevisionNotTheRow) {
    // Purchases
    purchase("00000001", "05/03/2024", 1, "00300", 100, 22);        // invoice
    // Taxable 100 - 30 = 70 still opens as an invoice, and -100 + 10 = -90 as a credit note; with
    // no rows as typed, the cases show the sign of the sum deciding.
    purchase("00000002", "05/03/2024", 2, "00300", 100, 22);        // invoice with a negative row
    purchase("00000002", "05/03/2024", 2, "00300", -30, -6.6);
    purchase("00000003", "05/03/2024", 3, "00300", -100, -22);      // credit note
    purchase("00000004", "05/03/2024", 4, "00300", -100, -22);      // credit note with a positive row
    purchase("00000004", "05/03/2024", 4, "00300", 10, 2.2);
    // The flag-1 registrations open one window whether they sum to 100 or -100.
    purchase("00000005", "05/03/2024", 5, "00300", 100, 22, 0, 1);  // without accounts
    purchase("00000006", "05/03/2024", 6, "00300", -100, -22, 0, 1);
    purchase("00000007", "05/03/2024", 7, "00300", 100, 22, 0, 0);  // flags differ
    purchase("00000007", "05/03/2024", 7, "00300", 50, 11, 0, 1);
    purchase("00000008", "05/03/2024", 0, "", 0, 0, 27.5);          // outside VAT
    purchase("00000009", "05/03/2024", 9, "00300", 100, 22);        // VAT row beside an amount outside VAT
    purchase("00000009", "05/03/2024", 0, "", 0, 0, 5);
    // Rows summing to exactly 0 are expected to be refused as Disagree rather than given either
    // window.
    purchase("00000010", "05/03/2024", 10, "00300", 100, 22);       // rows of both signs adding up to 0
    purchase("00000010", "05/03/2024", 10, "00300", -100, -22);
    // The prior-year mark is expected to stand only on a registration that sums below 0.
    purchase("00000011", "05/03/2024", 11, "00300", 100, 22, 0, 0, 1);  // a credit-note mark on an invoice
    purchase("00000012", "05/03/2024", 12, "00300", -100, -22, 0, 0, 1);
    purchase("00000013", "05/03/2024", 13, "00300", 100, 22, 0, 2);     // a flag of neither kind
    // Sales
    sale("00000020", "15/03/2024", 20, 100);
    sale("00000020", "15/03/2024", 20, -40);
    sale("00000021", "15/03/2024", 21, -100);
    sale("00000022", "15/03/2024", 22, 100, 1);
    sale("00000023", "15/03/2024", 23, -100, 1);
    sale("00000024", "15/03/2024", 24, 100, 0, 2);  // an issued document
    // Sales and takings registrations outside VAT open the same window as purchases, with
    // currentKey 2 and 3 in place of 1.
    sale("00000025", "15/03/2024", 0, 0, 0, 0, 12);
    // Takings
    takings("00000030", "20240317", 100);
    takings("00000031", "20240317", 0, 8);

    struct Case {
        ReviewRegister reg;
        const char* number;
        RevisionChoice::Outcome outcome;
        const char* window;
        const char* currentKey;
    };
    using O = RevisionChoice;
    const ReviewRegister P = ReviewRegister::Purchases, S = ReviewRegister::Sales, T = ReviewRegister::Receipts;
    // Registrations mixing flags, mixing VAT and outside-VAT lines, carrying flag 2 or origin 2,
    // or summing to 0 are expected as Disagree; a number found in no line of the register is
    // Missing.
    const Case cases[] = {
        {P, "00000001", O::Open, "MCFA2", ""},
        {P, "00000002", O::Open, "MCFA2", ""},
        {P, "00000003", O::Open, "MCCA2", ""},
        {P, "00000004", O::Open, "MCCA2", ""},
        {P, "00000005", O::Open, "MCFAW2", ""},
        {P, "00000006", O::Open, "MCFAW2", ""},  // without accounts: an invoice whatever its sum
        {P, "00000007", O::Disagree, "", ""},
        {P, "00000008", O::Open, "mcyy2", "1"},
        {P, "00000009", O::Disagree, "", ""},
        {P, "00000010", O::Disagree, "", ""},
        {P, "00000011", O::Disagree, "", ""},
        {P, "00000012", O::Open, "MCCA2", ""},
        {P, "00000013", O::Disagree, "", ""},
        {P, "00000099", O::Missing, "", ""},
        {S, "00000020", O::Open, "mcfv2", ""},
        {S, "00000021", O::Open, "mccv2", ""},
        {S, "00000022", O::Open, "mcfv2w", ""},
        {S, "00000023", O::Open, "mcfv2w", ""},
        {S, "00000024", O::Disagree, "", ""},
        {S, "00000025", O::Open, "mcyy2", "2"},
        {S, "00000001", O::Missing, "", ""},
        {T, "00000030", O::Open, "mcco2", ""},
        {T, "00000031", O::Open, "mcyy2", "3"},
    };
    for (const Case& c : cases) {
        // Only the register and the registration number are passed; the choice rests on that
        // registration's lines.
        const RevisionChoice r = ChooseRevision(c.reg, QString::fromLatin1(c.number));
        EXPECT_EQ(r.outcome, c.outcome) << int(c.reg) << " " << c.number;
        EXPECT_EQ(r.window.toStdString(), c.window) << int(c.reg) << " " << c.number;
        EXPECT_EQ(r.currentKey.toStdString(), c.currentKey) << int(c.reg) << " " << c.number;
    }
}

// With the rows as typed at hand, their signs against the register's decide:
// an invoice whose rows add up to 0 or below is still an invoice, a credit
// note whose rows add up above 0 still a credit note.
TEST_F(RegistrationReview, TheRowsAsTypedTellAnInvoiceFromACreditNote) {
    struct Case {
        const char* number;
        // Each pair gives one register line and one row as typed for the same registration.
        std::vector<std::pair<double, double>> rows;  // register taxable, typed taxable
        double priorYear;
        RevisionChoice::Outcome outcome;
        const char* window;
    };
    using O = RevisionChoice;
    // A typed row equal to the register's marks an invoice, and a typed row of the opposite sign
    // marks a credit note, whatever the sum; mixed pairs, a typed value that differs as 90 from
    // 100, or an invoice carrying the prior-year mark are Disagree.
    const Case cases[] = {
        {"00000040", {{50, 50}, {-80, -80}}, 0, O::Open, "MCFA2"},       // an invoice adding up below 0
        {"00000041", {{-100, 100}, {150, -150}}, 0, O::Open, "MCCA2"},   // a credit note adding up above 0
        {"00000042", {{-100, 100}, {150, -150}}, 1, O::Open, "MCCA2"},   // the same, of an earlier year
        {"00000043", {{50, 50}, {-80, -80}}, 1, O::Disagree, ""},        // an invoice with the credit-note mark
        {"00000044", {{100, 100}, {-30, 30}}, 0, O::Disagree, ""},       // rows of both kinds
        {"00000045", {{100, 90}}, 0, O::Disagree, ""},                   // a row typed otherwise
        {"00000046", {{100, 100}, {-100, -100}}, 0, O::Open, "MCFA2"},  // an invoice whose rows cancel out
    };
    for (const Case& c : cases)
        for (const auto& [stored, asTyped] : c.rows) {
            // Every case shares protocol 40 and VAT 0, so only the taxable amounts and the
            // prior-year mark tell the cases apart.
            purchase(c.number, "05/03/2024", 40, "00300", stored, 0, 0, 0, c.priorYear);
            typed(c.number, asTyped);
        }
    for (const Case& c : cases) {
        // Lines of all cases sit in the same tables, so each choice must pick out its own
        // registration number's lines.
        const RevisionChoice r = ChooseRevision(ReviewRegister::Purchases, QString::fromLatin1(c.number));
        EXPECT_EQ(r.outcome, c.outcome) << c.number;
        EXPECT_EQ(r.window.toStdString(), c.window) << c.number;
    }
}

}  // namespace registrationreviewtest
