// Mended faults of the company operations: a counter that cannot be read is
// never carried as 0, a name is cleared only by a register that answers "not
// there", a reused slot inherits no error log or backup date, and a register
// whose slots could not be written is never taken as written.

#include "company/DUPLICACompany.h"
#include "company/NewYear.h"
#include "shared/Messages.h"
#include "tests/company/CompanyTestKit.h"

#include <QFile>
#include <sqlite3.h>

using namespace companytest;

namespace {

const QString kReviewedYear = QStringLiteral("2024");

// Runs `sql` on the database of the archive `name`, as a damaged file would
// leave it; the number of rows changed.
int damage(const QString& name, const QByteArray& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(vmx::databaseFile(name).toUtf8().constData(), &db) != SQLITE_OK) return -1;
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    const int changed = rc == SQLITE_OK ? sqlite3_changes(db) : -1;
    sqlite3_close(db);
    return changed;
}

// "Rossi S.r.l." (AD) made and chosen for 2024.
struct Current : Installation {
    QString code;
    Current() {
        code = NewCompany(QStringLiteral("Rossi S.r.l."));
        G.param.rb.revenueAccountName = QStringLiteral("Ricavi vendite");
        AccountRecord revenue;
        revenue.accountName = QStringLiteral("Ricavi vendite");
        revenue.accountKind = QStringLiteral("cc");
        Put(YearName(kReviewedYear, code, QStringLiteral("pc")), QStringLiteral("00051"), revenue);
        EXPECT_EQ(Choose(QStringLiteral("Rossi S.r.l."), kReviewedYear), company::ChoiceOutcome::Opened);
    }
};

// A free slot (ZZ) whose name index says "Bianchi" but whose record cannot
// be read: a find of "Bianchi" answers an error, not "not there".
void damageNameOfFreeSlot() {
    vmx::commitAll();
    ASSERT_EQ(damage(G.DataPath + QStringLiteral("dataz"), "UPDATE dataz SET _i1 = 'Bianchi', slotEverUsed = 'guasto' WHERE _pk = 'ZZ'"), 1);
}

}  // namespace

TEST(Review, AssetCounterThatCannotBeReadStopsTheNewYear) {
    Current inst;
    CounterRecord ba;
    ba.counterValue = 17;
    ASSERT_EQ(vmx::VmxPut(G.pr.handle, QStringLiteral("ba"), ba, vmx::Store), 0);
    vmx::VmxFlush(G.pr.handle);
    vmx::commitAll();
    ASSERT_EQ(damage(YearName(kReviewedYear, inst.code, QStringLiteral("pr")), "UPDATE pr SET counterValue = 'guasto' WHERE _pk = 'ba'"), 1);
    inst.data.responder.onUnexpected = nullptr;

    EXPECT_EQ(company::OpenNextYear(), company::NewYearOutcome::Failed);
    EXPECT_FALSE(inst.data.responder.messages().empty()) << "the failed read is reported";
    for (const QString& arc : company::CompanyYearArchiveCodes())
        EXPECT_FALSE(vmx::archiveExists(YearName(QStringLiteral("2025"), inst.code, arc))) << arc.toStdString();
}

TEST(Review, NewCompanyNameIsClearedOnlyByNotFound) {
    Installation inst;
    damageNameOfFreeSlot();
    inst.data.responder.onUnexpected = nullptr;
    QString code;
    const auto out = company::CreateCompany({QStringLiteral("Bianchi"), {}, {}, {}, kReviewedYear}, &code);
    EXPECT_EQ(out, company::NewCompanyOutcome::Failed);
    EXPECT_TRUE(code.isEmpty());
    EXPECT_FALSE(inst.data.responder.messages().empty()) << "the failed read is reported";
    EXPECT_TRUE(Slot(QStringLiteral("AD")).companyName.isEmpty());
    EXPECT_FALSE(vmx::archiveExists(YearName(kReviewedYear, QStringLiteral("AD"), QStringLiteral("ct"))));
}

TEST(Review, DuplicateNameIsClearedOnlyByNotFound) {
    Current inst;
    damageNameOfFreeSlot();
    inst.data.responder.onUnexpected = nullptr;
    inst.data.responder.answer(AnswerYes);  // "Confermare l'operazione ?"
    const company::DuplicationResult r = company::DuplicateCompany(QStringLiteral("Bianchi"));
    EXPECT_EQ(r.outcome, company::DuplicationOutcome::Failed);
    EXPECT_TRUE(inst.data.responder.messages().size() > 1u) << "the failed read is reported";
    EXPECT_TRUE(Slot(QStringLiteral("AE")).companyName.isEmpty());
    EXPECT_FALSE(vmx::archiveExists(YearName(kReviewedYear, QStringLiteral("AE"), QStringLiteral("ct"))));
    QFile log(G.DataPath + kReviewedYear + inst.code + QStringLiteral("--.isx"));
    const QByteArray logged = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    EXPECT_FALSE(logged.contains("Copiata nuova azienda")) << "no copy logged";
}

TEST(Review, NewCompanyInheritsNoErrorLogOrBackupDate) {
    Installation inst;
    const QStringList left = {QStringLiteral("2023AD--.isx"), QStringLiteral("2024AD--.isx"),
                              QStringLiteral("2024ADBK.DAT"), QStringLiteral("2051ADBK.DAT")};
    for (const QString& f : left) inst.writeFile(f, "01/01/2024\r\n");
    inst.writeFile(QStringLiteral("2024AEBK.DAT"), "01/01/2024\r\n");
    EXPECT_EQ(NewCompany(QStringLiteral("Rossi")), QStringLiteral("AD"));
    for (const QString& f : left) EXPECT_FALSE(QFile::exists(inst.path(f))) << f.toStdString();
    EXPECT_TRUE(QFile::exists(inst.path(QStringLiteral("2024AEBK.DAT")))) << "another slot's file stays";
}

TEST(Review, DuplicateInheritsNoErrorLogOrBackupDate) {
    Current inst;
    const QStringList left = {QStringLiteral("2022AE--.isx"), QStringLiteral("2024AEBK.DAT")};
    for (const QString& f : left) inst.writeFile(f, "01/01/2024\r\n");
    inst.data.responder.answer(AnswerYes);
    const company::DuplicationResult r = company::DuplicateCompany(QStringLiteral("Copia"));
    ASSERT_EQ(r.outcome, company::DuplicationOutcome::Duplicated);
    ASSERT_EQ(r.code, QStringLiteral("AE"));
    for (const QString& f : left) EXPECT_FALSE(QFile::exists(inst.path(f))) << f.toStdString();
    EXPECT_TRUE(QFile::exists(inst.path(kReviewedYear + inst.code + QStringLiteral("--.isx")))) << "the copy is logged";
}

TEST(Review, RegisterWhoseSlotsCannotBeWrittenIsNotTakenAsWritten) {
    Installation inst;
    // An archive of another layout where the register is written: every
    // store is refused.
    const QString name = G.DataPath + QStringLiteral("registro");
    ASSERT_EQ(CreateCatalogueArchive(QStringLiteral("pr"), name), 0);
    bool created = true;
    EXPECT_NE(company::WriteFreshRegister(name, &created), 0);
    EXPECT_FALSE(created);
    // A register written whole answers 0 and was made by the call.
    EXPECT_EQ(company::WriteFreshRegister(G.DataPath + QStringLiteral("nuovo"), &created), 0);
    EXPECT_TRUE(created);
}

