// Two workstations running the same creation at the same moment: each is a
// process of its own, started together.

#include "CompanyTestKit.h"
#include "company/NewYear.h"

#include <QDate>
#include <QProcess>
#include <QTemporaryDir>
#include <array>

using namespace companytest;

namespace {

// Starts two workers with the same arguments, lets them go together and
// answers their outcomes.
std::vector<int> runTogether(const QStringList& args) {
    // Written data are committed before the workers start, so that both separate processes see the
    // same company.
    vmx::commitAll();
    QProcess workers[2];
    // Both workers run the helper program with the same arguments.
    for (QProcess& w : workers) w.start(testsupport::HelperProgram(QStringLiteral("company_worker")), args);
    for (QProcess& w : workers) {
        EXPECT_TRUE(w.waitForStarted(10000));
        // Messages of the opening (a chart without the revenue account) come first.
        QByteArray line;
        while (line != "ready" && (w.canReadLine() || w.waitForReadyRead(10000))) line = w.readLine().trimmed();
        EXPECT_EQ(line, "ready") << w.readAllStandardError().toStdString();
    }
    // "go" is sent only after both workers have printed "ready", so they start the operation as
    // close together as possible.
    for (QProcess& w : workers) w.write("go\n");
    std::vector<int> outcomes;
    for (QProcess& w : workers) {
        EXPECT_TRUE(w.waitForFinished(60000));
        // Stays -1 when a worker prints no "outcome N" line, so a worker that died sorts first and
        // fails the checks.
        int outcome = -1;
        for (const QByteArray& line : w.readAllStandardOutput().split('\n'))
            if (line.startsWith("outcome ")) outcome = line.split(' ').value(1).toInt();
        outcomes.push_back(outcome);
    }
    // Sorting removes the dependence on which worker won; the checks then expect Created first, so
    // Created must be the smallest outcome value that turns up.
    std::sort(outcomes.begin(), outcomes.end());
    return outcomes;
}

}  // namespace

TEST(Races, TwoWorkstationsOpeningTheSameYearMakeItOnce) {
    Installation inst;
    const QString code = NewCompany(QStringLiteral("Rossi S.r.l."));
    inst.writeFile(QStringLiteral("sugg6.dat"), "n\r\n");
    const auto outcomes = runTogether({QStringLiteral("newyear"), inst.data.dir(), QStringLiteral("Rossi S.r.l."),
                                       QStringLiteral("2024")});
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0], int(company::NewYearOutcome::Created));
    // The loser answers Busy or AlreadyOpened depending on when it reached the year.
    EXPECT_TRUE(outcomes[1] == int(company::NewYearOutcome::Busy) ||
                outcomes[1] == int(company::NewYearOutcome::AlreadyOpened))
        << outcomes[1];
    // The new year's archives hold one set of records, 70 counters and one control record, rather
    // than a set made twice.
    EXPECT_EQ(ReadAll<CounterRecord>(YearName(QStringLiteral("2025"), code, QStringLiteral("pr"))).size(), 70u);
    EXPECT_EQ(ReadAll<YearControlRecord>(YearName(QStringLiteral("2025"), code, QStringLiteral("ct"))).size(), 1u);
    EXPECT_EQ(company::ListCompanyYears(QStringLiteral("Rossi S.r.l.")).size(), 2);
}

TEST(Races, TwoWorkstationsMakingCompaniesOfOneNameMakeOne) {
    Installation inst;
    const auto outcomes =
        runTogether({QStringLiteral("newcompany"), inst.data.dir(), QStringLiteral("Bianchi"), QStringLiteral("2024")});
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0], int(company::NewCompanyOutcome::Created));
    // One name can be taken only once, and the register holds exactly one record named "Bianchi".
    EXPECT_EQ(outcomes[1], int(company::NewCompanyOutcome::NameTaken));
    int named = 0;
    for (const auto& [key, r] : ReadAll<CompanyRecord>(G.DataPath + QStringLiteral("dataz")))
        if (r.companyName == QLatin1String("Bianchi")) ++named;
    EXPECT_EQ(named, 1);
}

// Two instances started together on an empty data directory: one installs
// and makes the register with the trial company, the other waits and finds
// them made; neither takes apart what the other made.
TEST(Races, TwoFirstStartsOnOneEmptyFolderMakeOneInstallation) {
    QTemporaryDir empty;
    // The trailing slash matters because archive names are built by appending to `dir`, as in `dir
    // + "dataz"`.
    const QString dir = empty.path() + QLatin1Char('/');
    QProcess workers[2];
    for (QProcess& w : workers)
        w.start(testsupport::HelperProgram(QStringLiteral("company_worker")),
                {QStringLiteral("prepare"), dir, QStringLiteral(TAVRO_SOURCE_INSTALL_DIR)});
    for (QProcess& w : workers) {
        // Here the first line must be "ready", since an empty folder has no company messages to
        // print before it.
        ASSERT_TRUE(w.waitForReadyRead(10000));
        ASSERT_EQ(w.readLine().trimmed(), "ready");
    }
    for (QProcess& w : workers) w.write("go\n");
    for (QProcess& w : workers) {
        ASSERT_TRUE(w.waitForFinished(60000));
        const QByteArray out = w.readAllStandardOutput();
        // Neither worker printed a "msg " line, so the one that waited met no error either.
        EXPECT_FALSE(out.contains("msg ")) << out.toStdString();
        EXPECT_TRUE(out.contains("outcome 0"));
    }
    // The trial company's archives take the current year in their names.
    const QString year = QString::number(QDate::currentDate().year());
    const auto slots_ = ReadAll<CompanyRecord>(dir + QStringLiteral("dataz"));
    // Only slot AB holds the trial company, and its counter archive holds 68 records.
    ASSERT_EQ(slots_.count(QStringLiteral("AB")), 1u);
    EXPECT_EQ(slots_.at(QStringLiteral("AB")).companyName, QStringLiteral("Azienda di prova"));
    EXPECT_EQ(ReadAll<YearControlRecord>(dir + year + QStringLiteral("ABct")).size(), 1u);
    EXPECT_EQ(ReadAll<CounterRecord>(dir + year + QStringLiteral("ABpr")).size(), 68u);
}
