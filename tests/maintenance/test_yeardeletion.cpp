// The deletion of another company's year, and the copy of accounts and
// articles into another company's year.

#include "maintenance/AccountsCopy.h"
#include "maintenance/YearDeletion.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/ArticleRecord.h"
#include "shared/records/CounterRecord.h"
#include "tests/company/CompanyTestKit.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace maintenance;
using companytest::YearName;

namespace {

// The current company "Corrente" (2024) and the company "Rossi" with the
// years given.
struct TwoCompanies {
    // Holds the installation the fixture works in: file() resolves names against its path, and its
    // responder answers the message shown while the current company is chosen.
    companytest::Installation inst;
    // The codes NewCompany returns for the two companies. Archive names are built from them, such
    // as "2024" + rossi + ".tdb".
    QString current, rossi;
    // rossiYears must hold at least one year, since first() is taken. That year is created
    // together with the company. Each further year only gets its archives, one per code of
    // CompanyYearArchiveCodes. Both companies exist before Corrente 2024 is chosen.
    explicit TwoCompanies(const QStringList& rossiYears) {
        current = companytest::NewCompany(QStringLiteral("Corrente"));
        rossi = companytest::NewCompany(QStringLiteral("Rossi"), rossiYears.first());
        // Further years: their archives, the year marker among them.
        for (const QString& y : rossiYears.mid(1))
            for (const QString& code : company::CompanyYearArchiveCodes())
                EXPECT_EQ(CreateArchive(code, YearName(y, rossi, code)), 0) << y.toStdString() << code.toStdString();
        // The choice warns of the revenue account the parameters name.
        inst.data.responder.answer(1);
        // The answer queued just before this call replies to the warning shown while choosing. The
        // queue is cleared after it so that each test starts with no pending answers and no
        // recorded messages.
        EXPECT_EQ(companytest::Choose(QStringLiteral("Corrente"), QStringLiteral("2024")), company::ChoiceOutcome::Opened);
        inst.data.responder.clear();
    }
    // Resolves a bare file name inside the installation's directory.
    QString file(const QString& name) const { return inst.path(name); }
};

}  // namespace

TEST(YearDeletion, AMiddleYearGoesAloneInOneStep) {
    TwoCompanies t({"2023", "2024", "2025"});
    EXPECT_EQ(MaintenanceYears(QStringLiteral("Rossi")), (QStringList{"2023", "2024", "2025"}));
    const QString y2024 = t.file("2024" + t.rossi + ".tdb");
    ASSERT_TRUE(QFile::exists(y2024));
    // A BK.DAT file is written for the year being deleted. The test then checks that the deletion
    // leaves it in place while the year's .tdb goes.
    QFile bk(t.file("2024" + t.rossi + "BK.DAT"));
    ASSERT_TRUE(bk.open(QIODevice::WriteOnly));
    bk.write("01/01/2024\r\n");
    bk.close();
    // The two other years are each given every year archive code, so MaintenanceYears lists three
    // years before the deletion. Deleting the middle one, with the last argument false, must leave
    // exactly 2023 and 2025.
    EXPECT_EQ(DeleteCompanyYear(G.DataPath, t.rossi, QStringLiteral("2024"), false), DeletionResult::Deleted);
    EXPECT_FALSE(QFile::exists(y2024));
    // Neither the year's .tdb nor a "-journal" file beside it may remain.
    EXPECT_FALSE(QFile::exists(y2024 + QStringLiteral("-journal")));
    EXPECT_TRUE(QFile::exists(t.file("2024" + t.rossi + "BK.DAT")));
    EXPECT_EQ(MaintenanceYears(QStringLiteral("Rossi")), (QStringList{"2023", "2025"}));
    EXPECT_EQ(companytest::Slot(t.rossi).companyName, QStringLiteral("Rossi"));
    EXPECT_TRUE(QFile::exists(t.file(t.rossi + ".tdb")));
    // The deletion must leave no "cancellato-*" entry in the data directory.
    EXPECT_EQ(QDir(G.DataPath).entryList({QStringLiteral("cancellato-*")}), QStringList());
}

// Deleting Rossi's only year, with the last argument true, empties the company's slot but keeps
// slotEverUsed at 1 and sets companyActive to 0. It removes the company's ssmod and fx archives
// but keeps ba, and it leaves the current company's slot alone.
TEST(YearDeletion, TheLastYearFreesTheSlotAndKeepsTheAssets) {
    TwoCompanies t({"2024"});
    const QString company = G.DataPath + t.rossi;
    // The fx archive is created here so that its removal by the deletion can be checked.
    ASSERT_EQ(CreateArchive(QStringLiteral("fx"), company + QStringLiteral("fx")), 0);
    ASSERT_TRUE(vmx::archiveExists(company + QStringLiteral("ssmod")));
    ASSERT_TRUE(vmx::archiveExists(company + QStringLiteral("ba")));
    EXPECT_EQ(DeleteCompanyYear(G.DataPath, t.rossi, QStringLiteral("2024"), true), DeletionResult::Deleted);
    EXPECT_FALSE(QFile::exists(t.file("2024" + t.rossi + ".tdb")));
    EXPECT_FALSE(vmx::archiveExists(company + QStringLiteral("ssmod")));
    EXPECT_FALSE(vmx::archiveExists(company + QStringLiteral("fx")));
    EXPECT_TRUE(vmx::archiveExists(company + QStringLiteral("ba")));
    const CompanyRecord slot = companytest::Slot(t.rossi);
    EXPECT_EQ(slot.companyName, QString());
    EXPECT_EQ(slot.address, QString());
    EXPECT_EQ(slot.city, QString());
    EXPECT_EQ(slot.vatNumber, QString());
    EXPECT_EQ(slot.companyPassword, QString());
    EXPECT_EQ(slot.slotEverUsed, 1);
    EXPECT_EQ(slot.companyActive, 0);
    EXPECT_EQ(companytest::Slot(t.current).companyName, QStringLiteral("Corrente"));
}

TEST(YearDeletion, OnlyAnotherCompanyRegisteredUnderExactlyTheName) {
    TwoCompanies t({"2024"});
    // The code is found only for a company other than the current one, and only when the name is
    // spelled exactly as registered.
    EXPECT_EQ(OtherCompanyCode(QStringLiteral("Rossi")), t.rossi);
    // A prefix, a trailing space, a change of case, the empty name, an unknown name and the
    // current company's own name all give an empty code.
    for (const char* name : {"Corrente", "Ross", "Rossi ", "rossi", "", "Nessuna"})
        EXPECT_EQ(OtherCompanyCode(QString::fromUtf8(name)), QString()) << name;
}

TEST(YearDeletion, RefusedWhileAnotherWorkstationHasTheYearOpen) {
    TwoCompanies t({"2023", "2024"});
    // A helper process opens Rossi 2024 as a workstation. Its first output, awaited for up to 20
    // seconds, marks that the year is open.
    QProcess other;
    other.start(testsupport::HelperProgram(QStringLiteral("archive_worker")),
                {QStringLiteral("workstation"), G.DataPath, t.rossi, QStringLiteral("2024")});
    ASSERT_TRUE(other.waitForReadyRead(20000)) << other.readAllStandardError().toStdString();
    // While the helper holds 2024, its deletion returns InUse and the file stays. Rossi's 2023 is
    // still deleted, which shows the refusal covers only the open year.
    EXPECT_EQ(DeleteCompanyYear(G.DataPath, t.rossi, QStringLiteral("2024"), false), DeletionResult::InUse);
    EXPECT_TRUE(QFile::exists(t.file("2024" + t.rossi + ".tdb")));
    // Another year of the company is free.
    EXPECT_EQ(DeleteCompanyYear(G.DataPath, t.rossi, QStringLiteral("2023"), false), DeletionResult::Deleted);
    // The newline on the helper's input lets it finish. Waiting for it to exit ensures the year is
    // closed before the deletion is retried and succeeds.
    other.write("\n");
    ASSERT_TRUE(other.waitForFinished(20000));
    EXPECT_EQ(DeleteCompanyYear(G.DataPath, t.rossi, QStringLiteral("2024"), false), DeletionResult::Deleted);
}

namespace {

// Builds an account record with only its name and kind set; every other field keeps the record's
// default.
AccountRecord account(const char* name, const char* kind) {
    AccountRecord a;
    a.accountName = QString::fromUtf8(name);
    a.accountKind = QLatin1String(kind);
    return a;
}

// Writes the "conto" record of the year's "pr" archive with the given value and the text "testo".
// The copy tests use it to show the counter's value moving from source to target while its text
// stays.
void setConto(const QString& year, const QString& code, qint32 value) {
    CounterRecord c;
    c.counterValue = value;
    c.counterText = QStringLiteral("testo");
    ASSERT_EQ(companytest::Put(YearName(year, code, QStringLiteral("pr")), QStringLiteral("conto"), c), 0);
}

// Reads back the value of the "conto" record in the year's "pr" archive.
qint32 conto(const QString& year, const QString& code) {
    return companytest::ReadAll<CounterRecord>(YearName(year, code, QStringLiteral("pr")))[QStringLiteral("conto")].counterValue;
}

}  // namespace

// The source chart holds 00010 (also in the target), 00060 of kind m, 00061 cc, 00062 c, 00063 f
// and 00064 x. The chart alone brings 00060 and 00061. The customers flag adds 00062 and the
// suppliers flag adds 00063. 00064 arrives in no case.
TEST(AccountsCopy, TheChartGoesByKindKeepsTheTargetsKeysAndTakesTheCounter) {
    struct Case {
        const char* what;
        bool customers, suppliers;
        QStringList arriving;
    };
    const Case cases[] = {
        {"chart alone", false, false, {"00060", "00061"}},
        {"with customers", true, false, {"00060", "00061", "00062"}},
        {"with both", true, true, {"00060", "00061", "00062", "00063"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds fresh companies, so no case sees what an earlier case copied.
        TwoCompanies t({"2024"});
        const QString src = YearName("2024", t.current, "pc"), dst = YearName("2024", t.rossi, "pc");
        // A predefined account of the target, which the source has too.
        const QString predefined = QStringLiteral("00010");
        ASSERT_EQ(companytest::Put(dst, predefined, account("Cassa", "cc")), 0);
        const auto targetBefore = companytest::ReadAll<AccountRecord>(dst);
        ASSERT_EQ(companytest::Put(src, predefined, account("Sopra il predefinito", "cc")), 0);
        ASSERT_EQ(companytest::Put(src, QStringLiteral("00060"), account("Mastro", "m")), 0);
        ASSERT_EQ(companytest::Put(src, QStringLiteral("00061"), account("Banca", "cc")), 0);
        ASSERT_EQ(companytest::Put(src, QStringLiteral("00062"), account("Cliente", "c")), 0);
        ASSERT_EQ(companytest::Put(src, QStringLiteral("00063"), account("Fornitore", "f")), 0);
        ASSERT_EQ(companytest::Put(src, QStringLiteral("00064"), account("Altro", "x")), 0);
        setConto("2024", t.current, 64);
        setConto("2024", t.rossi, 50);
        // Only the customer and supplier flags vary between cases. The last flag is off here; the
        // articles test turns on only that flag.
        EXPECT_EQ(CopyAccountsAndArticles({t.rossi, "2024", true, c.customers, c.suppliers, false}), CopyResult::Done);
        const auto after = companytest::ReadAll<AccountRecord>(dst);
        QStringList added;
        // The keys present after the copy but absent before are collected in the order the map is
        // walked, which is the order the expected lists use.
        for (const auto& [k, a] : after)
            if (!targetBefore.count(k)) added << k;
        EXPECT_EQ(added, c.arriving);
        // The target's predefined 00010 keeps its own name "Cassa", not the source's.
        EXPECT_EQ(after.at(predefined).accountName, targetBefore.at(predefined).accountName);
        // The target's counter, 50 before the copy, takes the source's 64, while its text "testo"
        // stays.
        EXPECT_EQ(conto("2024", t.rossi), 64);
        EXPECT_EQ(companytest::ReadAll<CounterRecord>(YearName("2024", t.rossi, "pr"))[QStringLiteral("conto")].counterText,
                  QStringLiteral("testo"));
    }
}

// Here the target's counter is 51, while in the successful chart test it is 50. The copy returns
// NewAccountsThere and writes nothing at all: no account, no article, and the counter stays at 51.
TEST(AccountsCopy, ATargetWithNewAccountsIsRefusedWhole) {
    TwoCompanies t({"2024"});
    const QString src = YearName("2024", t.current, "pc"), dst = YearName("2024", t.rossi, "pc");
    ASSERT_EQ(companytest::Put(src, QStringLiteral("00060"), account("Mastro", "m")), 0);
    ArticleRecord art;
    art.articleCode = QStringLiteral("A1");
    ASSERT_EQ(companytest::Put(YearName("2024", t.current, "ma"), QStringLiteral("A1"), art), 0);
    setConto("2024", t.current, 60);
    setConto("2024", t.rossi, 51);
    const auto before = companytest::ReadAll<AccountRecord>(dst);
    EXPECT_EQ(CopyAccountsAndArticles({t.rossi, "2024", true, true, true, true}), CopyResult::NewAccountsThere);
    EXPECT_EQ(companytest::ReadAll<AccountRecord>(dst).size(), before.size());
    EXPECT_EQ(companytest::ReadAll<ArticleRecord>(YearName("2024", t.rossi, "ma")).size(), 0u);
    EXPECT_EQ(conto("2024", t.rossi), 51);
    // A year the target does not have, and the current company.
    EXPECT_EQ(CopyAccountsAndArticles({t.rossi, "2023", true, false, false, true}), CopyResult::NoArchives);
    // A year the target lacks (2023), the current company as target, and an empty code all give
    // NoArchives.
    EXPECT_EQ(CopyAccountsAndArticles({t.current, "2024", true, false, false, true}), CopyResult::NoArchives);
    EXPECT_EQ(CopyAccountsAndArticles({QString(), "2024", true, false, false, true}), CopyResult::NoArchives);
}

// A1 reaches the target with its description, barcode, free field and price list entries 1 and 50.
// Its nine quantity, value and price fields become 0 and its two dates become the text "0". B2,
// already in the target, keeps the target's description "Loro".
TEST(AccountsCopy, ArticlesArriveWithZeroedStockAndTheirPriceLists) {
    TwoCompanies t({"2024"});
    ArticleRecord a;
    a.articleCode = QStringLiteral("A1");
    a.description = QStringLiteral("Vite");
    a.barcode = QStringLiteral("8001");
    a.initialQuantity = 5;
    a.loadedQuantity = 10;
    a.loadedValue = 20;
    a.unloadedQuantity = 3;
    a.stockQuantity = 12;
    a.availableQuantity = 12;
    a.minimumStock = 2;
    a.lastPurchasePrice = 1.25;
    a.initialValue = 6.5;
    a.lastLoadDate = QStringLiteral("20240301");
    a.lastSaleDate = QStringLiteral("20240302");
    a.priceList[1] = 2.5;
    a.priceList[50] = 9;
    a.freeField1 = QStringLiteral("libero");
    ASSERT_EQ(companytest::Put(YearName("2024", t.current, "ma"), QStringLiteral("A1"), a), 0);
    // B2 is a copy of A1 under another code, so the only difference in how the two arrive is that
    // the target already holds B2.
    ArticleRecord b = a;
    b.articleCode = QStringLiteral("B2");
    ASSERT_EQ(companytest::Put(YearName("2024", t.current, "ma"), QStringLiteral("B2"), b), 0);
    ArticleRecord theirs;
    theirs.articleCode = QStringLiteral("B2");
    theirs.description = QStringLiteral("Loro");
    ASSERT_EQ(companytest::Put(YearName("2024", t.rossi, "ma"), QStringLiteral("B2"), theirs), 0);
    const auto chartBefore = companytest::ReadAll<AccountRecord>(YearName("2024", t.rossi, "pc"));
    EXPECT_EQ(CopyAccountsAndArticles({t.rossi, "2024", false, false, false, true}), CopyResult::Done);
    const auto target = companytest::ReadAll<ArticleRecord>(YearName("2024", t.rossi, "ma"));
    ASSERT_EQ(target.size(), 2u);
    const ArticleRecord& c = target.at(QStringLiteral("A1"));
    EXPECT_EQ(c.description, QStringLiteral("Vite"));
    EXPECT_EQ(c.barcode, QStringLiteral("8001"));
    EXPECT_EQ(c.freeField1, QStringLiteral("libero"));
    // The nine numeric fields given nonzero values above must all arrive as zero.
    for (double v : {c.initialQuantity, c.loadedQuantity, c.loadedValue, c.unloadedQuantity, c.stockQuantity,
                     c.availableQuantity, c.minimumStock, c.lastPurchasePrice, c.initialValue})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(c.lastLoadDate, QStringLiteral("0"));
    EXPECT_EQ(c.lastSaleDate, QStringLiteral("0"));
    EXPECT_EQ(c.priceList[1], 2.5);
    EXPECT_EQ(c.priceList[50], 9);
    EXPECT_EQ(target.at(QStringLiteral("B2")).description, QStringLiteral("Loro"));
    // With only the last flag set, the target's chart keeps its size.
    EXPECT_EQ(companytest::ReadAll<AccountRecord>(YearName("2024", t.rossi, "pc")).size(), chartBefore.size());
}
