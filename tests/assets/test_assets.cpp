// The writers of the asset register: numbering from counter "ba" with the
// jump on a taken key, a change that keeps the number, the manual-plan flag
// and the marks, the hand-typed plan keeping a mark set meanwhile, disposal
// refused before the purchase and a second time, the year's mark written
// whole, twice writing nothing, and its cancellation.

#include "assets/Assets.h"
#include "shared/Catalogue.h"
#include "shared/Table.h"
#include "tests/support/Support.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace assets;

namespace assetstest {

// Builds the same kind of record as the print tests, with category and class chosen per call and a
// non-fatal check that the plan fits in the record.
AssetRecord asset(const QString& description, double amount, double rate, int year, const QString& category = "A",
                  const QString& assetClass = "X") {
    AssetRecord a;
    a.description = description;
    a.category = category;
    a.assetClass = assetClass;
    a.depreciationRate = rate;
    a.purchaseDate = QStringLiteral("15/03/%1").arg(year);
    a.purchaseAmount = amount;
    a.amountToDepreciate = amount;
    PlanInputs in;
    in.purchaseAmount = amount;
    in.amountToDepreciate = amount;
    in.rate = rate;
    EXPECT_TRUE(StorePlanInRecord(BuildDepreciationPlan(in, year), {}, a));
    return a;
}

// SetUp gives each test its own TestData, so the archive and the counters start afresh and the
// first key handed out is 00001.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override { data = std::make_unique<testsupport::TestData>(); }
    // Registers through RegisterAsset and returns the key written into the out-parameter. A failed
    // outcome is reported, but the test carries on with whatever key came back.
    QString add(const AssetRecord& a) {
        QString key;
        EXPECT_EQ(RegisterAsset(a, key), Outcome::Done);
        return key;
    }
    // Reads the record back from the archive, so assertions see what was actually written rather
    // than the local copy.
    AssetRecord stored(const QString& key) {
        AssetRecord a;
        EXPECT_EQ(FindAssetByKey(key, a), vmx::Ok);
        return a;
    }
    std::unique_ptr<testsupport::TestData> data;
};

// Keys are the counter value in five zero-padded digits, and each registration advances counter
// "ba" by one.
TEST_F(AssetsTest, NumbersFromTheCounterAndJumpsOverATakenKey) {
    EXPECT_EQ(add(asset("Tornio", 1000, 20, 2024)), QStringLiteral("00001"));
    EXPECT_EQ(add(asset("Fresa", 1000, 20, 2024)), QStringLiteral("00002"));
    EXPECT_EQ(data->counter("ba"), 2);
    // a counter of an older year, behind the archive
    data->setCounter("ba", 0);
    // With the counter at 0, the next number 00001 is already taken. The register moves on, lands
    // on 00201 and writes 201 back into the counter.
    EXPECT_EQ(add(asset("Trapano", 1000, 20, 2024)), QStringLiteral("00201"));
    EXPECT_EQ(data->counter("ba"), 201);
    AssetRecord a;
    QString key;
    // The optional key pointer returns the key of the record found by description.
    ASSERT_EQ(FindAssetByDescription("Trapano", a, &key), vmx::Ok);
    EXPECT_EQ(key, QStringLiteral("00201"));
}

// The change trims the description, keeps the manual-plan flag set before it and keeps the marks
// of rows 0 and 1, while row 2 stays unmarked. The counter stays at 1, so a change takes no new
// number.
TEST_F(AssetsTest, AChangeKeepsNumberManualFlagAndMarks) {
    AssetRecord a = asset("Tornio", 1000, 20, 2024);
    a.manualPlanFlag = 1;
    a.depreciatedMark[0] = 1;
    a.depreciatedMark[1] = 1;
    const QString key = add(a);
    AssetChange c;
    c.description = QStringLiteral("  Tornio grande ");
    c.purchaseAmount = 2000;
    c.amountToDepreciate = 2000;
    c.depreciationRate = 25;
    c.purchaseDate = QStringLiteral("15/03/2024");
    c.plan = PlanFromRecord(a);
    // The 20 % plan has five rows; cutting it to four drops the last one, so lastPlanRow becomes
    // 3.
    c.plan.rows.resize(4);
    ASSERT_EQ(ChangeAsset(key, c), Outcome::Done);
    const AssetRecord s = stored(key);
    EXPECT_EQ(s.description, QStringLiteral("Tornio grande"));
    EXPECT_EQ(s.purchaseAmount, 2000);
    EXPECT_EQ(s.manualPlanFlag, 1);
    EXPECT_EQ(s.lastPlanRow, 3);
    EXPECT_EQ(s.depreciatedMark[0], 1);
    EXPECT_EQ(s.depreciatedMark[1], 1);
    EXPECT_EQ(s.depreciatedMark[2], 0);
    EXPECT_EQ(data->counter("ba"), 1);
}

// An unknown or empty key gives NotFound and a disposed asset gives Disposed; in each case the
// stored description is left as it was.
TEST_F(AssetsTest, AChangeNeverWritesAnAssetThatIsGoneOrDisposed) {
    const QString key = add(asset("Tornio", 1000, 20, 2024));
    AssetChange c;
    c.description = QStringLiteral("Altro");
    c.plan = PlanFromRecord(stored(key));
    EXPECT_EQ(ChangeAsset(QStringLiteral("00099"), c), Outcome::NotFound);
    EXPECT_EQ(ChangeAsset(QString(), c), Outcome::NotFound);
    ASSERT_EQ(DisposeAsset(key, "01/01/2025", "venduto"), Outcome::Done);
    EXPECT_EQ(ChangeAsset(key, c), Outcome::Disposed);
    EXPECT_EQ(stored(key).description, QStringLiteral("Tornio"));
    // a plan longer than the record: refused, nothing written
    const QString other = add(asset("Fresa", 1000, 20, 2024));
    // This plan has one row more than kMaxPlanRows.
    c.plan.rows.assign(kMaxPlanRows + 1, PlanRow{});
    EXPECT_EQ(ChangeAsset(other, c), Outcome::TooManyRows);
    EXPECT_EQ(stored(other).description, QStringLiteral("Fresa"));
}

// The plan is read before another process marks 2025, yet saving it still leaves
// depreciatedMark[1] set. Row 2 at 60 % of 1000 gives 600. Rows past the typed plan's end are
// cleared, as planYear[3] shows.
TEST_F(AssetsTest, ManualPlanKeepsAMarkSetMeanwhile) {
    const QString key = add(asset("Tornio", 1000, 20, 2024));
    DepreciationPlan typed = PlanFromRecord(stored(key));
    typed.rows.resize(3);
    typed.rows[2].ordinaryPercent = 60;
    RecomputeManualPlanRow(typed.rows[2]);
    // another workstation marks 2025 after the plan was loaded
    ASSERT_EQ(MarkYear(2025, {}, true), Outcome::Done);
    ASSERT_EQ(SaveManualPlan(key, typed), Outcome::Done);
    const AssetRecord s = stored(key);
    EXPECT_EQ(s.manualPlanFlag, 1);
    EXPECT_EQ(s.lastPlanRow, 2);
    EXPECT_EQ(s.depreciatedMark[1], 1);
    EXPECT_DOUBLE_EQ(s.yearTotal[2], 600);
    EXPECT_EQ(s.planYear[3], 0);
    ASSERT_EQ(DisposeAsset(key, "01/01/2030", ""), Outcome::Done);
    // Once the asset is disposed, saving its hand-typed plan is refused.
    EXPECT_EQ(SaveManualPlan(key, typed), Outcome::Disposed);
}

TEST_F(AssetsTest, DisposalRefusedBeforePurchaseAndASecondTime) {
    const QString key = add(asset("Tornio", 1000, 20, 2024));
    // A disposal date one day before the 15/03/2024 purchase is refused and leaves the flag at 0;
    // the purchase day itself is accepted.
    EXPECT_EQ(DisposeAsset(key, "14/03/2024", "x"), Outcome::BeforePurchase);
    EXPECT_EQ(stored(key).disposedFlag, 0);
    ASSERT_EQ(DisposeAsset(key, "15/03/2024", "ceduto"), Outcome::Done);
    const AssetRecord s = stored(key);
    EXPECT_EQ(s.disposedFlag, 1);
    EXPECT_EQ(s.disposalDate, QStringLiteral("15/03/2024"));
    EXPECT_EQ(s.disposalNote, QStringLiteral("ceduto"));
    // Disposal leaves the stored plan alone: row 0 still holds 1000 at 20 %, which is 200.
    EXPECT_EQ(s.yearTotal[0], 200);
    // A second disposal is refused and keeps the first note.
    EXPECT_EQ(DisposeAsset(key, "20/03/2024", "di nuovo"), Outcome::Disposed);
    EXPECT_EQ(stored(key).disposalNote, QStringLiteral("ceduto"));
}

// Tornio and Banco have 2024 at row 0, Fresa (bought in 2023) has it at row 1, and Auto starts in
// 2025. "Macchine" matches "MACCHINE" and "macchine" alike; Banco is disposed, which leaves Fresa
// (500 at 50 % = 250) and Tornio.
TEST_F(AssetsTest, YearMarkWholeFilteredAndTwiceWritesNothing) {
    const QString a = add(asset("Tornio", 1000, 20, 2024, "MACCHINE", "A"));
    const QString b = add(asset("Fresa", 500, 50, 2023, "macchine", "B"));
    const QString c = add(asset("Auto", 800, 25, 2025, "AUTO", "A"));
    const QString d = add(asset("Banco", 800, 25, 2024, "MACCHINE", "A"));
    ASSERT_EQ(DisposeAsset(d, "01/01/2025", ""), Outcome::Done);
    RegisterFilter machines{QStringLiteral("Macchine"), QString()};
    const std::vector<YearRow> rows = YearRows(2024, machines, true);
    ASSERT_EQ(rows.size(), 2u);  // description order; the disposed asset is left out
    EXPECT_EQ(rows[0].description, QStringLiteral("Fresa"));
    EXPECT_EQ(rows[0].yearTotal, 250);
    EXPECT_EQ(rows[1].description, QStringLiteral("Tornio"));
    int written = -1;
    // written counts what the call changed: 2 the first time, and 0 on the repeat because both
    // marks are already set.
    ASSERT_EQ(MarkYear(2024, machines, true, &written), Outcome::Done);
    EXPECT_EQ(written, 2);
    EXPECT_EQ(stored(a).depreciatedMark[0], 1);
    EXPECT_EQ(stored(b).depreciatedMark[1], 1);
    EXPECT_EQ(stored(c).depreciatedMark[0], 0);
    EXPECT_EQ(stored(d).depreciatedMark[0], 0);
    ASSERT_EQ(MarkYear(2024, machines, true, &written), Outcome::Done);
    EXPECT_EQ(written, 0);
    // a filter with a trailing blank matches nothing
    EXPECT_TRUE(YearRows(2024, RegisterFilter{QStringLiteral("MACCHINE "), QString()}, false).empty());
    // Without a filter there are still only two rows, because Auto has no 2024 row and Banco is
    // disposed.
    EXPECT_EQ(YearRows(2024, {}, false).size(), 2u);
    // With false the year's marks are cleared: both are written, and Tornio's row 0 goes back to
    // 0.
    ASSERT_EQ(MarkYear(2024, {}, false, &written), Outcome::Done);
    EXPECT_EQ(written, 2);
    EXPECT_EQ(stored(a).depreciatedMark[0], 0);
}

// Setting planYear[2] to 2024 puts the same year in rows 0 and 2. YearRows lists both, and marking
// or clearing the year touches both.
TEST_F(AssetsTest, YearHeldInTwoRowsGetsBothMarked) {
    AssetRecord a = asset("Tornio", 1000, 20, 2024);
    a.planYear[2] = 2024;  // a hand-typed plan can
    const QString key = add(a);
    EXPECT_EQ(YearRows(2024, {}, true).size(), 2u);
    ASSERT_EQ(MarkYear(2024, {}, true), Outcome::Done);
    EXPECT_EQ(stored(key).depreciatedMark[0], 1);
    EXPECT_EQ(stored(key).depreciatedMark[2], 1);
    ASSERT_EQ(MarkYear(2024, {}, false), Outcome::Done);
    EXPECT_EQ(stored(key).depreciatedMark[0], 0);
    EXPECT_EQ(stored(key).depreciatedMark[2], 0);
}

TEST_F(AssetsTest, DeletionAndDescriptions) {
    const QString a = add(asset("Tornio", 1000, 20, 2024));
    add(asset("Auto", 1000, 20, 2024));
    // The lookup results come back sorted; "B" returns "Tornio" but not "Auto", which sorts before
    // "B".
    EXPECT_EQ(LookupDescriptions(""), (std::vector<QString>{"Auto", "Tornio"}));
    EXPECT_EQ(LookupDescriptions("Tornio"), (std::vector<QString>{"Tornio"}));
    EXPECT_EQ(LookupDescriptions("B"), (std::vector<QString>{"Tornio"}));
    // After deletion the description is gone from both lookups. A new registration then takes
    // 00003, so the counter is not rewound and 00001 is not reused.
    EXPECT_EQ(DeleteAsset(a), vmx::Ok);
    EXPECT_EQ(LookupDescriptions(""), (std::vector<QString>{"Auto"}));
    AssetRecord r;
    EXPECT_NE(FindAssetByDescription("Tornio", r), vmx::Ok);
    // a deleted description registers again under a new number
    EXPECT_EQ(add(asset("Tornio", 1000, 20, 2024)), QStringLiteral("00003"));
}

// One workstation marks a year across the register while another disposes
// of one asset and changes another: every change stays.
TEST(AssetProcesses, MarkingBesideADisposalAndAChangeLosesNothing) {
    // The 150 assets are bought in 2024, so 2025 is row 1 of each. A helper process marks 2025
    // across the register while this process disposes of one asset and changes another.
    testsupport::TestData data;
    std::vector<QString> keys;
    for (int i = 0; i < 150; ++i) {
        QString key;
        // The three-digit padding makes description order match registration order, so keys[148]
        // and keys[149] come last in that order.
        ASSERT_EQ(RegisterAsset(asset(QStringLiteral("Bene %1").arg(i, 3, 10, QLatin1Char('0')), 1000, 20, 2024), key),
                  Outcome::Done);
        keys.push_back(key);
    }
    QProcess worker;
    worker.setProgram(testsupport::HelperProgram(QStringLiteral("assets_worker")));
    // The worker receives the data directory, the company and fiscal year in use, the year 2025
    // and the action "mark".
    worker.setArguments({data.dir(), G.CompanyCode, G.FiscalYear, QStringLiteral("2025"), QStringLiteral("mark")});
    worker.start();
    // Waits up to 10 s for the worker to start and reports the process error if it does not.
    ASSERT_TRUE(worker.waitForStarted(10000)) << worker.errorString().toStdString();
    // the last assets in description order: the worker reaches them late
    const QString disposed = keys[148], changed = keys[149];
    ASSERT_EQ(DisposeAsset(disposed, QStringLiteral("01/06/2025"), QStringLiteral("venduto")), Outcome::Done);
    AssetRecord before;
    ASSERT_EQ(FindAssetByKey(changed, before), vmx::Ok);
    AssetChange c;
    c.description = QStringLiteral("Bene 149 cambiato");
    c.purchaseAmount = c.amountToDepreciate = 1000;
    // The plan is taken from the record as read just before, so the change keeps its rows.
    c.plan = PlanFromRecord(before);
    ASSERT_EQ(ChangeAsset(changed, c), Outcome::Done);
    // The worker gets up to 280 s; a non-zero exit prints its standard error.
    ASSERT_TRUE(worker.waitForFinished(280000));
    EXPECT_EQ(worker.exitCode(), 0) << worker.readAllStandardError().toStdString();

    for (const QString& key : keys) {
        AssetRecord a;
        ASSERT_EQ(FindAssetByKey(key, a), vmx::Ok);
        if (key == disposed) {
            EXPECT_EQ(a.disposedFlag, 1);
            EXPECT_EQ(a.disposalNote, QStringLiteral("venduto"));
            continue;  // marked or not, as the worker found it
        }
        // Every asset except the disposed one must carry the 2025 mark, including the changed one,
        // whose new description must also survive.
        EXPECT_EQ(a.depreciatedMark[1], 1) << key.toStdString();
        if (key == changed) {
            EXPECT_EQ(a.description, QStringLiteral("Bene 149 cambiato"));
        }
    }
}

}  // namespace assetstest
