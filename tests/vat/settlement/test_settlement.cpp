// The periodic and annual VAT settlement composed from register lines written
// into a company year: whole reports compared with the golden texts
// (tests/vat/settlement/golden; run with TAVRO_UPDATE_GOLDEN=1 to write them
// afresh), the balance each run carries in and stores, the minimum debt and
// the interest, the ventilation, and the faults mended on the way: a code
// row whose read fails, a ventilation with nothing to share by, a definitive
// run that carries nothing, sub-cent debts against the minimum, and a store
// after a failed read.

#include "vat/settlement/Settlement.h"
#include "vat/settlement/BalanceChange.h"

#include "shared/Catalogue.h"
#include "shared/Dates.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

namespace {

using namespace settlement;

QString goldenPath(const QString& name) {
    return QStringLiteral(TAVRO_SOURCE_INSTALL_DIR "/../tests/vat/settlement/golden/") + name;
}

// Compares the report with the golden file, line by line so that a failure
// names the line.
void expectGolden(const QStringList& lines, const QString& name) {
    const QString actual = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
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
        EXPECT_EQ(got[i].toStdString(), want[i].toStdString()) << name.toStdString() << " line " << i + 1;
    EXPECT_EQ(got.size(), want.size()) << name.toStdString();
}

ReportFrame frame(const char* monthName = "Marzo") {
    ReportFrame f;
    f.fiscalYear = QStringLiteral("2024");
    f.monthName = QString::fromUtf8(monthName);
    f.company.companyName = QStringLiteral("Ferramenta Bianchi S.r.l.");
    f.company.address = QStringLiteral("Via Roma 12");
    f.company.city = QStringLiteral("20121 Milano MI");
    f.company.vatNumber = QStringLiteral("01234567890");
    return f;
}

// A company year with a VAT code table: a normal, a reduced and a small rate,
// an exempt, a non-deductible and a not-subject code.  Every message fails
// the test unless the test queues an answer for it.
class Settlement : public ::testing::Test {
public:
    testsupport::TestData data;
    Table<SalesRegisterLine> iv{"iv"};
    Table<PurchaseRegisterLine> ia{"ia"};
    Table<ReceiptsRegisterLine> ic{"ic"};
    Table<VatBalanceRecord> si{"si"};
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
        code(4, "ND22", 22, 100, "Indetraibile 22%");
        code(5, "NS", 0, 0, "Non soggetto");
        ASSERT_EQ(iv.open(), 0);
        ASSERT_EQ(ia.open(), 0);
        ASSERT_EQ(ic.open(), 0);
        ASSERT_EQ(si.open(), 0);
    }

    void code(int slot, const char* c, double rate, qint16 nonDeductible, const char* description) {
        VatCodeRecord r{QLatin1String(c), rate, nonDeductible, QString::fromUtf8(description)};
        ASSERT_EQ(vmx::VmxPut(G.civa.handle, vat::SlotKey(slot), r, vmx::Store), 0);
    }
    QString key() { return QStringLiteral(" %1").arg(nextKey++); }
    void purchase(const char* month, const char* c, double taxable, double vatAmount) {
        PurchaseRegisterLine l;
        l.month = QLatin1String(month);
        l.vatCode = QLatin1String(c);
        l.taxableAmount = taxable;
        l.vatAmount = vatAmount;
        ASSERT_EQ(ia.put(key(), l), 0);
    }
    void sale(const char* month, const char* c, double taxable, double vatAmount) {
        SalesRegisterLine l;
        l.month = QLatin1String(month);
        l.vatCode = QLatin1String(c);
        l.taxableAmount = taxable;
        l.vatAmount = vatAmount;
        ASSERT_EQ(iv.put(key(), l), 0);
    }
    void receipt(const char* month, const char* c, double taxable, double vatAmount) {
        ReceiptsRegisterLine l;
        l.month = QLatin1String(month);
        l.vatCode = QLatin1String(c);
        l.taxableAmount = taxable;
        l.vatAmount = vatAmount;
        ASSERT_EQ(ic.put(key(), l), 0);
    }
    void storeBalances(const BalanceSlots& s) { ASSERT_EQ(si.put(QStringLiteral("1"), BalanceRecordOf(s)), 0); }
    BalanceSlots storedBalances() {
        VatBalanceRecord r;
        EXPECT_EQ(si.find(QStringLiteral("1"), r), 0);
        return BalanceSlotsOf(r);
    }

    // March's registrations: purchases of a normal, a non-deductible and an
    // exempt code (and lines of February and without a code, which do not
    // count), sales of two rates and a not-subject code, and takings.
    void march() {
        purchase("03", "22", 1000, 220);
        purchase("03", "nd22", 200, 44);  // the code matches in upper case
        purchase("03", "E15", 300, 0);
        purchase("02", "22", 5000, 1100);
        purchase("03", "", 80, 0);
        sale("03", "22", 3000, 660);
        sale("03", "10", 500, 50);
        sale("03", "22", -200, -44);  // a credit note
        sale("03", "NS", 100, 0);
        receipt("03", "22", 100, 22);
        receipt("04", "22", 900, 198);
    }
};

TEST_F(Settlement, AMonthWithACreditCarriedInEndsInADebtOrACreditStoredInItsSlot) {
    march();
    const struct {
        double carriedIn;
        bool descriptions;
        const char* golden;
        double stored;  // in slot 3, where April looks
    } cases[] = {
        // 150 + 220 - 666 - 22 = -318: a debt above the minimum, paid, so
        // March carries nothing, whatever an earlier run left in its slot.
        {150, false, "monthly_debt.txt", 0},
        // 1000 + 220 - 666 - 22 = 532: a credit carried into April.
        {1000, true, "monthly_credit.txt", 532},
    };
    for (const auto& c : cases) {
        BalanceSlots held{};
        held[2] = c.carriedIn;
        held[3] = 999;  // an earlier definitive run's credit
        held[13] = 77;
        storeBalances(held);
        PeriodOptions o;
        o.period = {false, 3};
        o.definitive = true;
        o.descriptions = c.descriptions;
        o.minimumDebt = 25.82;
        o.note1 = QStringLiteral("Versamento F24 del 16/04/2024");
        const PeriodSettlement s = ComposePeriodSettlement(o, frame(), G.civa.handle);
        expectGolden(s.lines, QLatin1String(c.golden));
        EXPECT_EQ(s.purchaseVat, 220);
        EXPECT_EQ(s.salesVat, 666);
        EXPECT_EQ(s.receiptsVat, 22);
        ASSERT_TRUE(s.store);
        EXPECT_EQ(s.storeSlot, 3);
        ASSERT_EQ(StoreSettlement(s), 0);
        BalanceSlots want = held;
        want[3] = c.stored;
        EXPECT_EQ(storedBalances(), want) << c.golden;
    }
}

TEST_F(Settlement, AProvisionalRunReportsTheSameAndStoresNothing) {
    march();
    BalanceSlots held{};
    held[2] = 150;
    storeBalances(held);
    PeriodOptions o;
    o.period = {false, 3};
    o.minimumDebt = 25.82;
    o.note1 = QStringLiteral("Versamento F24 del 16/04/2024");
    const PeriodSettlement s = ComposePeriodSettlement(o, frame(), G.civa.handle);
    expectGolden(s.lines, QStringLiteral("monthly_debt.txt"));
    EXPECT_FALSE(s.store);
    EXPECT_EQ(StoreSettlement(s), 0);
    EXPECT_EQ(storedBalances(), held);
}

TEST_F(Settlement, ReceiptsAreVentilatedOverTheYearToDatePurchaseRates) {
    // Up to March: 22 % 1000 + 220, 10 % 500 + 50 weigh (the worked example).
    purchase("01", "22", 600, 132);
    purchase("03", "22", 400, 88);
    purchase("02", "10", 500, 50);
    purchase("04", "22", 9000, 1980);  // after the period
    purchase("03", "ND22", 700, 154);  // non-deductible: never weighs
    purchase("03", "E15", 300, 0);     // rate 0: never weighs
    purchase("03", "4", 1000, 40);     // kept out by the operator
    receipt("03", "22", 500, 110);     // the register is not read
    storeBalances({});
    PeriodOptions o;
    o.period = {false, 3};
    o.ventilation = true;
    o.receiptsAmount = 1000;
    o.exclusions = QStringList{QString(), QStringLiteral("4"), QString(), QString(), QString()};
    const PeriodSettlement s = ComposePeriodSettlement(o, frame(), G.civa.handle);
    expectGolden(s.lines, QStringLiteral("ventilation_march.txt"));
    EXPECT_NEAR(s.receiptsVat, 152.5523, 0.0001);
    EXPECT_FALSE(s.lines.contains(QStringLiteral("                  CORRISPETTIVI")));
}

TEST_F(Settlement, AVentilationWithNothingToShareByMakesNoEntriesAndWarns) {
    // Without a purchase line that weighs the block is just empty; invoices
    // and credit notes of the year that cancel out leave rows with nothing to
    // share by: a warning, and a definitive run stores no balance.
    const struct {
        const char* name;
        std::function<void(Settlement&)> fill;
        bool warns;
    } cases[] = {
        {"no purchases", [](Settlement&) {}, false},
        {"purchases that cancel out",
         [](Settlement& t) {
             t.purchase("01", "22", 1000, 220);
             t.purchase("02", "10", -1220, 0);
         },
         true},
    };
    for (const auto& c : cases) {
        BalanceSlots held{};
        held[1] = 55;
        held[13] = 7;
        storeBalances(held);
        c.fill(*this);
        PeriodOptions o;
        o.period = {true, 1};
        o.ventilation = true;
        o.receiptsAmount = 5000;
        o.definitive = true;
        o.minimumDebt = 25.82;
        const PeriodSettlement s = ComposePeriodSettlement(o, frame(), G.civa.handle);
        EXPECT_EQ(s.receiptsVat, 0) << c.name;
        EXPECT_TRUE(std::isfinite(s.balance)) << c.name;
        for (const QString& l : s.lines) {
            EXPECT_FALSE(l.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << c.name;
            EXPECT_FALSE(l.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << c.name;
        }
        const qsizetype at = s.lines.indexOf(QStringLiteral("Aliquota                Imposta"));
        ASSERT_GT(at, 0);
        EXPECT_EQ(s.lines[at + 2], QString(31, QLatin1Char(' '))) << c.name;  // no rows, a blank total
        if (c.warns) {
            ASSERT_EQ(s.warnings.size(), 1) << c.name;
            EXPECT_EQ(s.warnings[0], QStringLiteral("L'ammontare degli acquisti su cui ripartire i corrispettivi è "
                                                    "zero: l'iva dei corrispettivi non è stata calcolata. Il saldo "
                                                    "del periodo non è stato registrato."))
                << c.name;
            EXPECT_FALSE(s.store) << c.name;
            ASSERT_EQ(StoreSettlement(s), 0) << c.name;
            EXPECT_EQ(storedBalances(), held) << c.name;
        } else {
            EXPECT_TRUE(s.warnings.isEmpty()) << c.name;
            ASSERT_TRUE(s.store) << c.name;
            ASSERT_EQ(StoreSettlement(s), 0) << c.name;
            EXPECT_EQ(storedBalances()[1], 7) << c.name;  // the credit carried in, carried on
        }
    }
    // A provisional run warns without a word about a store.
    PeriodOptions o;
    o.period = {true, 1};
    o.ventilation = true;
    o.receiptsAmount = 5000;
    const PeriodSettlement s = ComposePeriodSettlement(o, frame(), G.civa.handle);
    ASSERT_EQ(s.warnings.size(), 1);
    EXPECT_FALSE(s.warnings[0].contains(QStringLiteral("registrato")));
}

TEST_F(Settlement, AQuarterlyDebtAgainstTheMinimumAndTheInterest) {
    // The second quarter carries in the first quarter's slot.
    const struct {
        double salesVat;
        const char* golden;
        bool interest;
        double stored;
    } cases[] = {
        {600, "quarter_interest.txt", true, 0},   // 600 - 100 = 500 due, 1 % interest
        {125.82, "quarter_minimum.txt", false, 0},  // exactly the minimum: paid, no interest
        {125.81, "quarter_below_minimum.txt", false, -25.81},  // below it: carried
    };
    for (const auto& c : cases) {
        nextKey = 1;  // each case overwrites the lines of the last
        purchase("04", "22", 300, 66);
        purchase("06", "22", 100, 22);
        purchase("07", "22", 100, 22);  // the third quarter
        sale("05", "22", c.salesVat / 0.22, c.salesVat);
        BalanceSlots held{};
        held[1] = 12;
        held[2] = 333;
        storeBalances(held);
        PeriodOptions o;
        o.period = {true, 2};
        o.definitive = true;
        o.interest = true;
        o.interestRate = 1;
        o.minimumDebt = 25.82;
        const PeriodSettlement s = ComposePeriodSettlement(o, frame(), G.civa.handle);
        expectGolden(s.lines, QLatin1String(c.golden));
        EXPECT_EQ(s.interestCharged, c.interest) << c.golden;
        ASSERT_TRUE(s.store);
        ASSERT_EQ(StoreSettlement(s), 0);
        BalanceSlots want = held;
        want[2] = c.stored;
        const BalanceSlots got = storedBalances();
        for (int k = 1; k <= 13; ++k) EXPECT_NEAR(got[k], want[k], 1e-9) << c.golden << " slot " << k;
    }
}

TEST_F(Settlement, ADebtIsComparedWithTheMinimumInCents) {
    // Debts a binary hair off the minimum are the minimum itself in cents:
    // no interest is charged and nothing is carried, whichever side of
    // 25.82 the doubles fall on.
    const struct {
        const char* name;
        double purchaseVat, salesVat;
        double balance;  // as the doubles give it
    } cases[] = {
        {"a hair above the minimum", 6.20, 32.02, -25.820000000000004},
        {"a hair below the minimum", 1.01, 26.83, -25.819999999999997},
    };
    storeBalances({});
    int month = 1;
    for (const auto& c : cases) {
        // Each case in its own quarter, so that the lines of one do not count in the other.
        const int quarter = (month + 2) / 3;
        const QByteArray m = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')).toLatin1();
        purchase(m.constData(), "22", c.purchaseVat / 0.22, c.purchaseVat);
        sale(m.constData(), "22", c.salesVat / 0.22, c.salesVat);
        month += 3;
        PeriodOptions o;
        o.period = {true, quarter};
        o.definitive = true;
        o.interest = true;
        o.interestRate = 1;
        o.minimumDebt = 25.82;
        const PeriodSettlement s = ComposePeriodSettlement(o, frame(), G.civa.handle);
        ASSERT_EQ(s.balance, c.balance) << c.name;
        EXPECT_FALSE(s.interestCharged) << c.name;
        EXPECT_FALSE(s.lines.contains(ResultLine(QStringLiteral("Interessi:         "), s.interest))) << c.name;
        ASSERT_TRUE(s.store) << c.name;
        EXPECT_EQ(s.balances[std::size_t(quarter)], 0) << c.name;
        ASSERT_EQ(StoreSettlement(s), 0) << c.name;
        EXPECT_EQ(storedBalances()[std::size_t(quarter)], 0) << c.name;
    }
}

TEST_F(Settlement, EachMonthAndQuarterCarriesInTheSlotBefore) {
    BalanceSlots held{};
    for (int k = 1; k <= 13; ++k) held[k] = k * 100 - (k == 5 ? 700 : 0);
    storeBalances(held);
    for (int quarterly = 0; quarterly <= 1; ++quarterly) {
        for (int n = 1; n <= (quarterly ? 4 : 12); ++n) {
            PeriodOptions o;
            o.period = {quarterly == 1, n};
            const PeriodSettlement s =
                ComposePeriodSettlement(o, frame(G.MonthNames[std::size_t(n)].toUtf8().constData()), G.civa.handle);
            const double want = held[n == 1 ? 13 : n - 1];
            EXPECT_EQ(s.previousBalance, want) << quarterly << ' ' << n;
            const QString title = s.lines.at(1);
            EXPECT_TRUE(title.endsWith(QStringLiteral("  Anno: 2024"))) << title.toStdString();
            EXPECT_TRUE(title.contains(quarterly ? QString::number(n) + QStringLiteral("° Trimestre")
                                                 : QStringLiteral("Mese: ") + G.MonthNames[std::size_t(n)]))
                << title.toStdString();
            // A debt carried in is printed without its sign after its own label.
            const QString carried = want < 0 ? QStringLiteral("Debito precedente :") : QStringLiteral("Credito precedente:");
            EXPECT_TRUE(s.lines.contains(ResultLine(carried, std::fabs(want)))) << quarterly << ' ' << n;
        }
    }
}

TEST_F(Settlement, AChangedBalanceIsCarriedIntoTheNextPeriod) {
    const struct {
        const char* name;
        Period changed;
        double value;
        Period next;
        const char* label;
    } cases[] = {
        {"a month's debt", {false, 4}, -120.5, {false, 5}, "Debito precedente :"},
        {"a quarter's credit", {true, 2}, 300.25, {true, 3}, "Credito precedente:"},
        {"a small debt of January", {false, 1}, -0.5, {false, 2}, "Debito precedente :"},
        {"a debt turned into a credit", {false, 4}, 75, {false, 5}, "Credito precedente:"},
    };
    BalanceSlots held{};
    for (int k = 1; k <= 13; ++k) held[std::size_t(k)] = 1000 + k;
    storeBalances(held);
    for (const auto& c : cases) {
        ASSERT_EQ(ChangeVatBalance(c.changed, c.value), vmx::Ok) << c.name;
        held[std::size_t(OwnSlot(c.changed))] = c.value;
        EXPECT_EQ(storedBalances(), held) << c.name;
        PeriodOptions o;
        o.period = c.next;
        const PeriodSettlement s = ComposePeriodSettlement(o, frame("Maggio"), G.civa.handle);
        const double carried = held[std::size_t(CarriedInSlot(c.next))];
        EXPECT_TRUE(s.lines.contains(ResultLine(QString::fromUtf8(c.label), std::fabs(carried))))
            << c.name << '\n' << s.lines.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(Settlement, AVentilationReportsAMissingCodeForEachLineThatAsks) {
    purchase("01", "XX", 100, 22);
    purchase("02", "XX", 50, 11);
    purchase("03", "22", 100, 22);
    purchase("04", "XX", 100, 22);  // after the period: never looked up
    storeBalances({});
    data.responder.answer(1);
    data.responder.answer(1);
    PeriodOptions o;
    o.period = {false, 3};
    o.ventilation = true;
    o.receiptsAmount = 1220;
    const PeriodSettlement s = ComposePeriodSettlement(o, frame(), G.civa.handle);
    ASSERT_EQ(data.responder.messages().size(), 2u);
    for (const auto& m : data.responder.messages()) EXPECT_TRUE(m.text.contains(QStringLiteral("Posizione:  995")));
    EXPECT_NEAR(s.receiptsVat, 220.005, 1e-9);
}

TEST_F(Settlement, TheAnnualSettlementRoundsItsTotalsToWholeEuro) {
    purchase("01", "22", 3000, 660);
    purchase("07", "22", 2611.36, 574.50);  // 1,234.50 in the year
    purchase("", "E15", 150, 0);           // a line without a month counts too
    purchase("05", "ND22", 100, 22);
    sale("02", "22", 47.68, 10.49);
    sale("12", "NS", 80, 0);
    receipt("03", "22", 50, 11);
    receipt("09", "22", -97.73, -21.50);  // the year's takings: -10.50
    BalanceSlots held{};
    held[4] = 5000;  // no period balance counts in the year
    held[13] = 1500;
    storeBalances(held);
    AnnualOptions o;
    o.wholeEuro = true;
    const AnnualSettlement s = ComposeAnnualSettlement(o, frame(), G.civa.handle);
    expectGolden(s.lines, QStringLiteral("annual_rounded.txt"));
    EXPECT_EQ(s.purchaseVat, 1235);
    EXPECT_EQ(s.salesVat, 10);
    EXPECT_EQ(s.receiptsVat, -10);
    EXPECT_EQ(s.balance, 1500 + 1235 - 10 + 10);
    EXPECT_EQ(storedBalances(), held);
}

TEST_F(Settlement, WholeEuroRoundsHalvesUp) {
    const struct {
        double in, out;
    } cases[] = {{1234.50, 1235}, {10.49, 10}, {-10.50, -10}, {-10.51, -11}, {10.5, 11}, {-3.5, -3}, {0, 0},
                   // Below the half as a double, though its shortest decimal text is not.
                   {1234.4999999999998, 1234}};
    for (const auto& c : cases) EXPECT_EQ(WholeEuro(c.in), c.out) << c.in;
}

TEST_F(Settlement, AnAnnualVentilationWithNoPurchasesShowsAZeroTotal) {
    storeBalances({});
    AnnualOptions o;
    o.ventilation = true;
    o.receiptsAmount = 100;
    const AnnualSettlement s = ComposeAnnualSettlement(o, frame(), G.civa.handle);
    // No purchase line weighs: an empty block, no warning.
    EXPECT_TRUE(s.warnings.isEmpty());
    const qsizetype at = s.lines.indexOf(QStringLiteral("Aliquota                Imposta"));
    ASSERT_GT(at, 0);
    EXPECT_EQ(s.lines[at + 2], QString(17, QLatin1Char(' ')) + QStringLiteral("          0,00"));
    EXPECT_TRUE(s.lines.contains(ResultLine(QStringLiteral("Iva corrispettivi: "), 0)));
}

TEST_F(Settlement, ACodeRowWhoseReadFailsStaysEmpty) {
    // Slot 1 ("10") is gone: its read fails and is reported, its row stays
    // empty, and the lines of "22", read just before it, count once.
    ASSERT_EQ(vmx::VmxDelete(G.civa.handle, QStringLiteral("01")), 0);
    sale("03", "22", 100, 22);
    sale("03", "10", 50, 5);
    storeBalances({});
    data.responder.answer(1);
    PeriodOptions o;
    o.period = {false, 3};
    const PeriodSettlement s = ComposePeriodSettlement(o, frame(), G.civa.handle);
    ASSERT_EQ(data.responder.messages().size(), 1u);
    EXPECT_TRUE(data.responder.messages()[0].text.contains(QStringLiteral("Posizione:  972")));
    EXPECT_EQ(s.salesVat, 22);
    const QString report = s.lines.join(QLatin1Char('\n'));
    const QString rateLine = QStringLiteral("22") + QString(23, QLatin1Char(' ')) + QStringLiteral("100,00") +
                             QString(9, QLatin1Char(' ')) + QStringLiteral("22,00");
    EXPECT_EQ(s.lines.count(rateLine), 1) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("50,00")));
}

TEST_F(Settlement, NoBalanceIsStoredAfterAFailedRead) {
    // The record is missing: the read is reported, and the definitive run
    // warns instead of writing zeros over every period.
    sale("03", "22", 100, 22);
    data.responder.answer(1);
    PeriodOptions o;
    o.period = {false, 3};
    o.definitive = true;
    const PeriodSettlement s = ComposePeriodSettlement(o, frame(), G.civa.handle);
    ASSERT_EQ(data.responder.messages().size(), 1u);
    EXPECT_TRUE(data.responder.messages()[0].text.contains(QStringLiteral("Posizione:  994")));
    EXPECT_FALSE(s.store);
    EXPECT_EQ(s.warnings.size(), 1);
    EXPECT_EQ(StoreSettlement(s), 0);
    VatBalanceRecord r;
    EXPECT_EQ(si.find(QStringLiteral("1"), r), vmx::NotFound);
}

TEST_F(Settlement, WithoutTheCompanyHeadingTheHeadingKeepsItsEightLines) {
    storeBalances({});
    PeriodOptions o;
    o.period = {true, 4};
    ReportFrame f = frame();
    f.companyHeading = false;
    const PeriodSettlement s = ComposePeriodSettlement(o, f, G.civa.handle);
    const QStringList want{HeadingRule(),
                           QString(28, QLatin1Char(' ')) + QStringLiteral("LIQUIDAZIONE IVA  4° Trimestre  Anno: 2024"),
                           QString(), QString(), QString(), QString(), HeadingRule(), QStringLiteral(" ")};
    EXPECT_EQ(s.lines.mid(0, 8), want);
    EXPECT_EQ(HeadingRule().size(), 95);
}

TEST_F(Settlement, ACodeStandingInTwoRowsCountsInBoth) {
    code(7, "22", 22, 0, "Ancora 22%");
    sale("03", "22", 100, 22);
    storeBalances({});
    PeriodOptions o;
    o.period = {false, 3};
    const PeriodSettlement s = ComposePeriodSettlement(o, frame(), G.civa.handle);
    EXPECT_EQ(s.salesVat, 44);
    const QString rateLine = QStringLiteral("22") + QString(23, QLatin1Char(' ')) + QStringLiteral("100,00") +
                             QString(9, QLatin1Char(' ')) + QStringLiteral("22,00");
    EXPECT_EQ(s.lines.count(rateLine), 2);
}

TEST_F(Settlement, LinesOfCodesTheTableNoLongerHoldsAreNamedInOneWarning) {
    // "10" was emptied after its lines were registered, "K9" never was in
    // the table; the lines of both stay out of the sums, and the run says so
    // once, naming each code once, in the order the registers give them.
    code(1, "", 0, 0, "");
    purchase("03", "K9", 1000, 220);
    purchase("03", "22", 100, 22);
    sale("03", "10", 500, 50);
    sale("03", "K9", 10, 2.2);
    sale("03", "10", 70, 7);
    receipt("03", "z1", 100, 10);
    purchase("01", "OLD", 100, 22);  // January: in the first quarter and the year only
    storeBalances({});
    const QString lead = QStringLiteral("Righe dei registri iva con codici non presenti nella tabella iva: ");
    const struct {
        const char* what;
        Period period;
        bool annual;
        const char* named;
    } cases[] = {
        {"March", {false, 3}, false, "K9, 10, z1"},
        {"the first quarter", {true, 1}, false, "K9, OLD, 10, z1"},
        {"February", {false, 2}, false, nullptr},
        {"the year", {}, true, "K9, OLD, 10, z1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList warnings;
        double purchaseVat = 0;
        if (c.annual) {
            const AnnualSettlement s = ComposeAnnualSettlement({}, frame(), G.civa.handle);
            warnings = s.warnings;
            purchaseVat = s.purchaseVat;
        } else {
            PeriodOptions o;
            o.period = c.period;
            const PeriodSettlement s = ComposePeriodSettlement(o, frame(), G.civa.handle);
            warnings = s.warnings;
            purchaseVat = s.purchaseVat;
        }
        if (c.named)
            EXPECT_EQ(warnings, QStringList{lead + QLatin1String(c.named)});
        else
            EXPECT_TRUE(warnings.isEmpty());
        // As before: a line of a code no row holds adds nothing.
        EXPECT_EQ(purchaseVat, c.period.number == 2 ? 0 : 22);
    }
}

TEST(SettlementStart, AVentilationNeedsAnAmountAboveZero) {
    EXPECT_EQ(StartRefusal(true, 0), QStringLiteral("Non è stato inserito l'importo"));
    EXPECT_EQ(StartRefusal(true, -5), QStringLiteral("Non è stato inserito l'importo"));
    EXPECT_TRUE(StartRefusal(true, 0.01).isEmpty());
    EXPECT_TRUE(StartRefusal(false, 0).isEmpty());
}

TEST(SettlementCodes, ThePositionsOfTheCodeReads) {
    const int want[25] = {971, 972, 973, 974, 975, 976, 977, 978, 978, 979, 979, 980, 981,
                          982, 983, 984, 985, 986, 987, 988, 989, 990, 991, 992, 993};
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(PeriodCodePosition(i), want[i]) << i;
        EXPECT_EQ(AnnualCodePosition(i), 1001 + i) << i;
    }
}

}  // namespace
