// The next fiscal year: its archives and counters, the chart, the articles
// with their stock and value, the bank accounts with balances 0, the refusal
// of a second run, and the mended behaviour (year marker last, nothing left
// by a failure, bank accounts walked by number).

#include "company/NewYear.h"
#include "tests/company/CompanyTestKit.h"

#include <QDir>

using namespace companytest;
using company::NewYearOutcome;

namespace {

// The year after 2024, the year CurrentYear opens; every next-year archive name here is built from
// it.
const QString kNext = QStringLiteral("2025");

// Company "Rossi S.r.l." (AD), year 2024 chosen, as the operator leaves it.
struct CurrentYear : Installation {
    QString code;
    // Creates Rossi S.r.l. and keeps its code. It writes a revenue account under 00051 into the
    // 2024 chart, named as in the parameters buffer. It then chooses the company and 2024, so the
    // 2024 archives are open and G.FiscalYear is 2024 when OpenNextYear runs.
    CurrentYear() {
        code = NewCompany(QStringLiteral("Rossi S.r.l."));
        G.param.rb.revenueAccountName = QStringLiteral("Ricavi vendite");
        AccountRecord revenue;
        revenue.accountName = QStringLiteral("Ricavi vendite");
        revenue.accountKind = QStringLiteral("cc");
        Put(YearName(QStringLiteral("2024"), code, QStringLiteral("pc")), QStringLiteral("00051"), revenue);
        EXPECT_EQ(Choose(QStringLiteral("Rossi S.r.l."), QStringLiteral("2024")), company::ChoiceOutcome::Opened);
    }
    // Builds archive names for this company in 2024 (current) or 2025 (next).
    QString current(const char* arc) const { return YearName(QStringLiteral("2024"), code, QLatin1String(arc)); }
    QString next(const char* arc) const { return YearName(kNext, code, QLatin1String(arc)); }
    // Per-year archives only, in catalogue order. One test compares this result unsorted, so it
    // depends on that order.
    QStringList nextArchives() const {
        QStringList out;
        for (const QString& arc : company::CompanyYearArchiveCodes())
            if (vmx::archiveExists(YearName(kNext, code, arc))) out << arc;
        return out;
    }
};

// Builds an article from its quantity and value fields. The stock goes into both stockQuantity and
// availableQuantity, and every other field keeps its default.
ArticleRecord article(double initialQty, double initialValue, double loadedQty, double loadedValue, double unloadedQty,
                      double stock) {
    ArticleRecord a;
    a.initialQuantity = initialQty;
    a.initialValue = initialValue;
    a.loadedQuantity = loadedQty;
    a.loadedValue = loadedValue;
    a.unloadedQuantity = unloadedQty;
    a.stockQuantity = stock;
    a.availableQuantity = stock;
    return a;
}

}  // namespace

// NextYearText reads G.FiscalYear and gives the following year as text, across a century as well:
// 1999 becomes 2000.
TEST(NewYear, NextYearText) {
    resetSharedState();
    for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{
             {"2024", "2025"}, {"1999", "2000"}, {"2050", "2051"}}) {
        G.FiscalYear = QLatin1String(from);
        EXPECT_EQ(company::NextYearText(), QLatin1String(to));
    }
}

// As the rows show, average = (initialValue + loadedValue) / (initialQuantity + loadedQuantity),
// with the base rounded and the quotient rounded to four decimals half to even. The carried value
// is average × stock. For example, 400 / 40 = 10 and 10 × 25 = 250, while 1 / 3 = 0.3333 and
// 0.3333 × 3 = 0.9999.
TEST(NewYear, AverageCostTakesFourDecimalsHalfToEven) {
    struct Case {
        double initialQty, initialValue, loadedQty, loadedValue, stock;
        double average, nextValue;
    };
    const Case cases[] = {
        {10, 100, 30, 300, 25, 10, 250},             // the usual case
        {0, 0, 0, 0, 5, 0, 0},                        // never loaded, stock from returns
        {0, 0, 3, 1, 3, 0.3333, 0.9999},              // quotient cut to four decimals
        {0, 0, 3, 2, 3, 0.6667, 2.0001},
        {0, 0, 2, 0.0001, 2, 0, 0},                   // 0.00005: half to the even 0.0000
        {0, 0, 2, 0.0003, 2, 0.0002, 0.0004},         // 0.00015: half to the even 0.0002
        {1.00005, 0, 0, 2, 1, 2, 2},                  // the quantity base rounded first: 1.0000
        {-4, -40, 0, 0, -4, 10, -40},                 // negative stock keeps its sign
    };
    for (const Case& c : cases) {
        // Unloaded quantity is 0 in every row because it takes no part in the average. In the next
        // test it is 15 and the value is still 250.
        const ArticleRecord a = article(c.initialQty, c.initialValue, c.loadedQty, c.loadedValue, 0, c.stock);
        EXPECT_DOUBLE_EQ(company::ArticleAverageCost(a), c.average) << c.loadedQty << " " << c.loadedValue;
        EXPECT_DOUBLE_EQ(company::CarriedArticle(a).initialValue, c.nextValue) << c.loadedQty << " " << c.loadedValue;
    }
}

// Identity fields and reservedText1/reservedNumber1 are carried. Movement totals are zeroed, stock
// becomes the initial quantity, and the average-cost value becomes the initial value. Order,
// availability, purchase and price fields are carried, except priceList[0], reservedText3/4 and
// reservedNumber3, which are reset.
TEST(NewYear, ArticleFieldsCarriedAndReset) {
    ArticleRecord a = article(10, 100, 30, 300, 15, 25);
    a.articleCode = QStringLiteral("ART1");
    a.description = QStringLiteral("Vite");
    a.vatCode = QStringLiteral("22");
    a.reservedNumber1 = 8;
    a.reservedText1 = QStringLiteral("nove");
    a.unloadedValue = 150;
    a.committedQuantity = 4;
    a.orderedQuantity = 6;
    a.availableQuantity = 27;
    a.customerReturnQuantity = 1;
    a.customerReturnValue = 11;
    a.supplierReturnQuantity = 2;
    a.supplierReturnValue = 22;
    a.lastPurchasePrice = 9.5;
    a.lastLoadDate = QStringLiteral("20240310");
    a.promotionDiscount = 5;
    a.freeField2 = QStringLiteral("libero");
    a.priceList[0] = 99;
    a.priceList[1] = 12.5;
    a.priceList[50] = 20;
    a.reservedText3 = QStringLiteral("x");
    a.reservedText4 = QStringLiteral("y");
    a.reservedNumber3 = 42;
    const ArticleRecord n = company::CarriedArticle(a);
    EXPECT_EQ(n.articleCode, a.articleCode);
    EXPECT_EQ(n.description, a.description);
    EXPECT_EQ(n.vatCode, a.vatCode);
    EXPECT_EQ(n.reservedNumber1, 8);
    EXPECT_EQ(n.reservedText1, QStringLiteral("nove"));
    EXPECT_EQ(n.initialQuantity, 25);
    EXPECT_EQ(n.initialValue, 250);
    for (double v : {n.loadedQuantity, n.loadedValue, n.unloadedQuantity, n.unloadedValue, n.customerReturnQuantity,
                     n.customerReturnValue, n.supplierReturnQuantity, n.supplierReturnValue})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(n.stockQuantity, 25);
    EXPECT_EQ(n.committedQuantity, 4);
    EXPECT_EQ(n.orderedQuantity, 6);
    EXPECT_EQ(n.availableQuantity, 27);
    EXPECT_EQ(n.lastPurchasePrice, 9.5);
    EXPECT_EQ(n.lastLoadDate, QStringLiteral("20240310"));
    EXPECT_EQ(n.promotionDiscount, 5);
    EXPECT_EQ(n.freeField2, QStringLiteral("libero"));
    EXPECT_EQ(n.priceList[0], 0);
    EXPECT_EQ(n.priceList[1], 12.5);
    EXPECT_EQ(n.priceList[50], 20);
    EXPECT_TRUE(n.reservedText3.isEmpty() && n.reservedText4.isEmpty());
    EXPECT_EQ(n.reservedNumber3, 0);
}

// A full run on a company with 2024 data: counters, a customer, two articles, and two bank
// accounts besides the cash account made at creation.
TEST(NewYear, OpensTheNextYearWithEverythingCarried) {
    CurrentYear inst;
    // Only conto and ba are expected to carry over. iv and fv1, including fv1's text, restart at
    // zero and empty.
    inst.data.setCounter(QStringLiteral("conto"), 137);
    inst.data.setCounter(QStringLiteral("ba"), 7);
    inst.data.setCounter(QStringLiteral("iv"), 12);
    inst.data.setCounter(QStringLiteral("fv1"), 33, QStringLiteral("20241231"));

    AccountRecord customer;
    customer.accountName = QStringLiteral("Bianchi Mario");
    customer.accountKind = QStringLiteral("c");
    customer.vatNumber = QStringLiteral("IT999");
    customer.spareAmount1 = 5;
    ASSERT_EQ(Put(inst.current("pc"), QStringLiteral("00137"), customer), 0);

    ArticleRecord a = article(10, 100, 30, 300, 15, 25);
    a.articleCode = QStringLiteral("ART1");
    ASSERT_EQ(Put(inst.current("ma"), QStringLiteral("ART1"), a), 0);
    // This article was never loaded, and its stock of 5 comes only from customer returns. Its
    // carried value is 0 because the 0/0 average gives 0.
    ArticleRecord returned = article(0, 0, 0, 0, 0, 5);
    returned.articleCode = QStringLiteral("ART2");
    returned.customerReturnQuantity = 5;
    ASSERT_EQ(Put(inst.current("ma"), QStringLiteral("ART2"), returned), 0);

    BankAccountRecord bank;
    bank.bankAccountName = QStringLiteral("Banca Sella");
    bank.accountNumber = QStringLiteral("CC 1234");
    bank.balance = 1500;
    bank.balanceAddend = 12;
    bank.spareText17 = QStringLiteral("diciassette");
    ASSERT_EQ(Put(inst.current("cc"), QStringLiteral("00052"), bank), 0);
    // A bank account with no name is still carried into the next year.
    BankAccountRecord nameless;
    nameless.balance = 80;
    ASSERT_EQ(Put(inst.current("cc"), QStringLiteral("00053"), nameless), 0);

    EXPECT_EQ(company::OpenNextYear(), NewYearOutcome::Created);
    EXPECT_TRUE(inst.data.responder.messages().empty()) << "no message confirms the run";

    QStringList all = company::CompanyYearArchiveCodes();
    QStringList made = inst.nextArchives();
    all.sort();
    made.sort();
    EXPECT_EQ(made, all);

    const auto counters = ReadAll<CounterRecord>(inst.next("pr"));
    // The next year's counter archive holds 70 keys, a different set from a new company's: yy,
    // agente, mp and regia9 are present, while codpag and versione are absent.
    EXPECT_EQ(counters.size(), 70u);
    for (const char* key : {"yy", "agente", "mp", "mcc", "regia9"}) EXPECT_EQ(counters.count(QLatin1String(key)), 1u) << key;
    EXPECT_EQ(counters.count(QStringLiteral("codpag")), 0u);
    EXPECT_EQ(counters.count(QStringLiteral("versione")), 0u);
    // Every counter is zeroed with empty text except conto (137 from 2024) and ba (7).
    for (const auto& [key, c] : counters) {
        const qint32 expected = key == QLatin1String("conto") ? 137 : key == QLatin1String("ba") ? 7 : 0;
        EXPECT_EQ(c.counterValue, expected) << key.toStdString();
        EXPECT_TRUE(c.counterText.isEmpty()) << key.toStdString();
    }

    // Chart records carry their name, kind and VAT number, but spareAmount1 comes back 0.
    const auto chart = ReadAll<AccountRecord>(inst.next("pc"));
    ASSERT_EQ(chart.size(), 2u);
    EXPECT_EQ(chart.at(QStringLiteral("00137")).accountName, QStringLiteral("Bianchi Mario"));
    EXPECT_EQ(chart.at(QStringLiteral("00137")).vatNumber, QStringLiteral("IT999"));
    EXPECT_EQ(chart.at(QStringLiteral("00137")).spareAmount1, 0) << "fields 26 to 34 are not carried";
    EXPECT_EQ(chart.at(QStringLiteral("00051")).accountKind, QStringLiteral("cc"));

    const auto articles = ReadAll<ArticleRecord>(inst.next("ma"));
    ASSERT_EQ(articles.size(), 2u);
    const ArticleRecord& n1 = articles.at(QStringLiteral("ART1"));
    EXPECT_EQ(n1.initialQuantity, 25);
    EXPECT_EQ(n1.initialValue, 250);
    EXPECT_EQ(n1.loadedQuantity, 0);
    EXPECT_EQ(n1.unloadedQuantity, 0);
    EXPECT_EQ(n1.stockQuantity, 25);
    const ArticleRecord& n2 = articles.at(QStringLiteral("ART2"));
    EXPECT_EQ(n2.initialQuantity, 5);
    EXPECT_EQ(n2.initialValue, 0);
    EXPECT_EQ(n2.customerReturnQuantity, 0);

    // Bank records keep their number and spare text, but balance and balanceAddend restart at 0,
    // the cash account 99999 included. The cx cash-movement archive starts empty.
    const auto banks = ReadAll<BankAccountRecord>(inst.next("cc"));
    ASSERT_EQ(banks.size(), 3u) << "the cash, the bank and the account without a name";
    EXPECT_EQ(banks.at(QStringLiteral("99999")).bankAccountName, QStringLiteral("Cassa contante"));
    EXPECT_EQ(banks.at(QStringLiteral("99999")).balance, 0);
    EXPECT_EQ(banks.at(QStringLiteral("00052")).balance, 0);
    EXPECT_EQ(banks.at(QStringLiteral("00052")).balanceAddend, 0);
    EXPECT_EQ(banks.at(QStringLiteral("00052")).accountNumber, QStringLiteral("CC 1234"));
    EXPECT_EQ(banks.at(QStringLiteral("00052")).spareText17, QStringLiteral("diciassette"));
    EXPECT_EQ(banks.at(QStringLiteral("00053")).balance, 0);
    EXPECT_TRUE(ReadAll<CashMovementRecord>(inst.next("cx")).empty());
    EXPECT_EQ(ReadAll<VatBalanceRecord>(inst.next("si")).size(), 1u);
    EXPECT_EQ(ReadAll<YearControlRecord>(inst.next("ct")).size(), 1u);

    // The current year stays current and open, and untouched.
    EXPECT_EQ(G.FiscalYear, QStringLiteral("2024"));
    // The 2024 chart handle stays open and the 2024 records keep their values, so the run reads
    // the current year without changing it.
    EXPECT_NE(G.pc.handle, 0);
    EXPECT_EQ(ReadAll<BankAccountRecord>(inst.current("cc")).at(QStringLiteral("00052")).balance, 1500);
    EXPECT_EQ(ReadAll<ArticleRecord>(inst.current("ma")).at(QStringLiteral("ART1")).loadedQuantity, 30);
    EXPECT_EQ(company::ListCompanyYears(QStringLiteral("Rossi S.r.l.")),
              (QStringList{QStringLiteral("2024"), QStringLiteral("2025")}));

    // A second run is refused and changes nothing.
    inst.data.responder.answer(1);
    // With 2025 in place, a second run shows one error and leaves the 2025 articles and counters
    // exactly as the first run wrote them.
    EXPECT_EQ(company::OpenNextYear(), NewYearOutcome::AlreadyOpened);
    ASSERT_EQ(inst.data.responder.messages().size(), 1u);
    EXPECT_EQ(inst.data.responder.messages()[0].text, QStringLiteral("Archivi già aperti"));
    EXPECT_EQ(inst.data.responder.messages()[0].title, QStringLiteral("Errore"));
    EXPECT_EQ(inst.data.responder.messages()[0].buttons, 48);
    EXPECT_EQ(ReadAll<ArticleRecord>(inst.next("ma")).size(), 2u);
    EXPECT_EQ(ReadAll<CounterRecord>(inst.next("pr")).at(QStringLiteral("conto")).counterValue, 137);
}

// The ba counter is deleted from the open 2024 archive and flushed. The run still succeeds and
// writes ba as 0. conto stays at 50, the value a new company starts with, since CurrentYear never
// changed it.
TEST(NewYear, YearWithoutAssetCounterCarriesZero) {
    CurrentYear inst;
    QString f, p;
    ASSERT_EQ(vmx::VmxDelete(G.pr.handle, QStringLiteral("ba")), 0);
    vmx::VmxFlush(G.pr.handle);
    EXPECT_EQ(company::OpenNextYear(), NewYearOutcome::Created);
    EXPECT_EQ(ReadAll<CounterRecord>(inst.next("pr")).at(QStringLiteral("ba")).counterValue, 0);
    EXPECT_EQ(ReadAll<CounterRecord>(inst.next("pr")).at(QStringLiteral("conto")).counterValue, 50);
}

// With the 2024 cc and cx archives removed, the run still succeeds, and the next year's bank
// archive holds only the cash account 99999.
TEST(NewYear, MissingBankArchivesAreMadeFirst) {
    CurrentYear inst;
    vmx::VmxKill(inst.current("cc"));
    vmx::VmxKill(inst.current("cx"));
    EXPECT_EQ(company::OpenNextYear(), NewYearOutcome::Created);
    const auto banks = ReadAll<BankAccountRecord>(inst.next("cc"));
    ASSERT_EQ(banks.size(), 1u);
    EXPECT_EQ(banks.begin()->first, QStringLiteral("99999"));
}

// Archives of the next year that exist without its marker (made by hand, or
// by an older run) hold data: the new year refuses, naming them, and
// replaces nothing.
TEST(NewYear, ArchivesOfTheNextYearWithoutItsMarkerAreNeverReplaced) {
    // Three 2025 archives are made without the ct marker, and one of them holds an article.
    // ListCompanyYears still shows a single year.
    CurrentYear inst;
    for (const char* arc : {"pc", "ma", "pr"}) CreateCatalogueArchive(QLatin1String(arc), inst.next(arc));
    ArticleRecord kept;
    kept.articleCode = QStringLiteral("DATI");
    ASSERT_EQ(Put(inst.next("ma"), QStringLiteral("DATI"), kept), 0);
    EXPECT_TRUE(company::ListCompanyYears(QStringLiteral("Rossi S.r.l.")).size() == 1) << "the next year does not exist yet";

    inst.data.responder.answer(1);
    EXPECT_EQ(company::OpenNextYear(), NewYearOutcome::Failed);
    ASSERT_EQ(inst.data.responder.messages().size(), 1u);
    // The refusal names the archives it found in catalogue order (pc, pr, ma), not the order they
    // were made, and the article stays.
    EXPECT_EQ(inst.data.responder.messages()[0].text,
              QStringLiteral("L'anno 2025 ha già gli archivi pc, pr, ma. Nessun archivio è stato sostituito."));
    EXPECT_EQ(ReadAll<ArticleRecord>(inst.next("ma")).size(), 1u);
    EXPECT_EQ(inst.nextArchives(), (QStringList{QStringLiteral("pc"), QStringLiteral("pr"), QStringLiteral("ma")}));
}

TEST(NewYear, FailedStepRemovesTheNextYear) {
    CurrentYear inst;
    // Blocking 2025's cx makes the run fail part-way with two messages and removes every 2025
    // archive it made. After unblocking, a repeat run succeeds with 15 archives.
    const QString blocked = inst.next("cx");
    BlockArchive(blocked);
    inst.data.responder.answer(1);  // "ERRORE DISCO"
    inst.data.responder.answer(1);  // the four-line report
    EXPECT_EQ(company::OpenNextYear(), NewYearOutcome::Failed);
    EXPECT_EQ(inst.data.responder.messages().size(), 2u);
    EXPECT_EQ(inst.nextArchives(), QStringList{}) << "nothing it made stays";
    UnblockArchive(blocked);

    inst.data.responder.clear();
    EXPECT_EQ(company::OpenNextYear(), NewYearOutcome::Created);
    EXPECT_EQ(inst.nextArchives().size(), 15);
}

TEST(NewYear, YearMarkerThatCannotBeOpenedIsNeverReplaced) {
    CurrentYear inst;
    // A directory put where the 2025 ct database file goes makes the marker unreadable. The run
    // fails, and the directory is left in place.
    QDir().mkpath(vmx::databaseFile(inst.next("ct")));
    inst.data.responder.answer(1);
    inst.data.responder.answer(1);
    EXPECT_EQ(company::OpenNextYear(), NewYearOutcome::Failed);
    // A database that cannot be read counts as holding its archives.
    EXPECT_TRUE(QFileInfo(vmx::databaseFile(inst.next("ct"))).isDir());
}
