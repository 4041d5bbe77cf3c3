// A new company: the entry checks, the slot search and its limit, the
// archives with their first records, and the mended behaviour (local reads,
// register entry last, nothing left behind by a failure, locked slots,
// leftovers replaced).

#include "company/NewCompany.h"
#include "tests/company/CompanyTestKit.h"

#include <QDir>

using namespace companytest;
using company::NewCompanyOutcome;

namespace {

// The fiscal year every creation in this file asks for; companyYearArchivesOf is then called with
// it to see what a run left on disk.
const QString kYear = QStringLiteral("2024");

// Lists the archives that exist for one company code: first the per-year archives named through
// YearName for the given year, then the company-wide archives named through CompanyArchiveName,
// which do not depend on the year. Codes come out in catalogue order, so callers sort before
// comparing with an expected set, or compare with an empty list.
QStringList companyYearArchivesOf(const QString& year, const QString& code) {
    QStringList out;
    for (const QString& arc : company::CompanyYearArchiveCodes())
        if (vmx::archiveExists(YearName(year, code, arc))) out << arc;
    for (const QString& arc : company::CompanyArchiveCodes())
        if (vmx::archiveExists(company::CompanyArchiveName(code, arc))) out << arc;
    return out;
}

// Wrappers over the kit's BlockArchive and UnblockArchive, so a test can make one archive fail to
// be created and later let it through.
void block(const QString& name) { BlockArchive(name); }
void unblock(const QString& name) { UnblockArchive(name); }

}  // namespace

// Creation into a register with no companies yet. The first code handed out is AD, and the test
// checks the register entry, which archives exist, and the first records each archive gets.
TEST(NewCompany, FreshRegisterGivesADWithEveryArchiveAndFirstRecord) {
    Installation inst;
    // Set beforehand so the test can show that creation writes the new entry without overwriting
    // the buffer that holds the company currently chosen.
    G.dataz.rb.companyName = QStringLiteral("Azienda di prova");  // the current company
    QString code;
    ASSERT_EQ(company::CreateCompany({QStringLiteral("Rossi S.r.l."), QStringLiteral("Via Po 3"), QStringLiteral("Asti"),
                                      QStringLiteral("IT0123"), kYear},
                                     &code),
              NewCompanyOutcome::Created);
    EXPECT_EQ(code, QStringLiteral("AD"));
    // The responder records every message box, and a successful creation must raise none.
    EXPECT_TRUE(inst.data.responder.messages().empty()) << "no message confirms the creation";

    const CompanyRecord slot = Slot(QStringLiteral("AD"));
    EXPECT_EQ(slot.companyName, QStringLiteral("Rossi S.r.l."));
    EXPECT_EQ(slot.address, QStringLiteral("Via Po 3"));
    EXPECT_EQ(slot.city, QStringLiteral("Asti"));
    EXPECT_EQ(slot.vatNumber, QStringLiteral("IT0123"));
    // A new entry gets both flags set to 1 and an empty password.
    EXPECT_EQ(slot.slotEverUsed, 1);
    EXPECT_EQ(slot.companyActive, 1);
    EXPECT_TRUE(slot.companyPassword.isEmpty());
    EXPECT_EQ(G.dataz.rb.companyName, QStringLiteral("Azienda di prova")) << "the current company stays in the buffer";

    // The expected set is every per-year archive plus the two company-wide archives ssmod and ba.
    // Both lists are sorted because companyYearArchivesOf returns catalogue order.
    QStringList expected = company::CompanyYearArchiveCodes() + QStringList{QStringLiteral("ssmod"), QStringLiteral("ba")};
    QStringList made = companyYearArchivesOf(kYear, QStringLiteral("AD"));
    expected.sort();
    made.sort();
    EXPECT_EQ(made, expected) << "fx comes with its first opening";

    // The new year's counter archive is keyed by counter name and should hold 68 entries. The keys
    // in the first list must be present and those in the second must be absent.
    const auto counters = ReadAll<CounterRecord>(YearName(kYear, code, QStringLiteral("pr")));
    EXPECT_EQ(counters.size(), 68u);
    for (const char* key : {"rr", "mc", "ia", "ic", "scaclitr", "codpag", "mcc", "ba", "regiv2", "prot8", "co9", "of"})
        EXPECT_EQ(counters.count(QLatin1String(key)), 1u) << key;
    for (const char* key : {"yy", "agente", "mp", "versione"}) EXPECT_EQ(counters.count(QLatin1String(key)), 0u) << key;
    // Every counter starts at zero with empty text, except conto, which starts at 50.
    for (const auto& [key, c] : counters) {
        EXPECT_EQ(c.counterValue, key == QLatin1String("conto") ? 50 : 0) << key.toStdString();
        EXPECT_TRUE(c.counterText.isEmpty());
    }

    // The bank-account archive starts with a single record under key 99999: the cash account, with
    // a balance of zero.
    const auto banks = ReadAll<BankAccountRecord>(YearName(kYear, code, QStringLiteral("cc")));
    ASSERT_EQ(banks.size(), 1u);
    EXPECT_EQ(banks.begin()->first, QStringLiteral("99999"));
    EXPECT_EQ(banks.begin()->second.bankAccountName, QStringLiteral("Cassa contante"));
    EXPECT_EQ(banks.begin()->second.balance, 0.0);

    // The ct marker archive holds one record keyed "1". The si VAT archive holds one record with
    // zero previous-year credit. ssmod and ba are created but left empty.
    const auto marker = ReadAll<YearControlRecord>(YearName(kYear, code, QStringLiteral("ct")));
    ASSERT_EQ(marker.size(), 1u);
    EXPECT_EQ(marker.begin()->first, QStringLiteral("1"));
    EXPECT_TRUE(marker.begin()->second.deadlinesTransferred.isEmpty());
    const auto vat = ReadAll<VatBalanceRecord>(YearName(kYear, code, QStringLiteral("si")));
    ASSERT_EQ(vat.size(), 1u);
    EXPECT_EQ(vat.begin()->second.previousYearCredit, 0.0);
    EXPECT_TRUE(ReadAll<LayoutAssignment>(company::CompanyArchiveName(code, QStringLiteral("ssmod"))).empty());
    EXPECT_TRUE(ReadAll<AssetRecord>(company::CompanyArchiveName(code, QStringLiteral("ba"))).empty());

    // The new company is found by name with only the year it was created for. A second creation
    // takes the next code, AE.
    EXPECT_EQ(company::ListCompanyYears(QStringLiteral("Rossi S.r.l.")), QStringList{kYear});
    EXPECT_EQ(NewCompany(QStringLiteral("Verdi")), QStringLiteral("AE"));
}

// Each case runs in its own Installation, so nothing carries over between cases. The table pairs a
// name and a year with the expected outcome and, where one is expected, the exact error text.
TEST(NewCompany, EntryChecksStopBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        const char* year;
        NewCompanyOutcome outcome;
        const char* message;
    };
    // Year checks give a beep but no message box. 1990 and 2030 are accepted while 1989 and 2031
    // are refused, so the range is 1990 to 2030 inclusive. Name checks show one message each, and
    // a name already held in the fresh installation is refused as taken.
    const Case cases[] = {
        {"Rossi", "", NewCompanyOutcome::YearMissing, nullptr},
        {"Rossi", "0", NewCompanyOutcome::YearMissing, nullptr},
        {"Rossi", "0000", NewCompanyOutcome::YearMissing, nullptr},
        {"Rossi", "1989", NewCompanyOutcome::YearOutOfRange, nullptr},
        {"Rossi", "2031", NewCompanyOutcome::YearOutOfRange, nullptr},
        {"", "2024", NewCompanyOutcome::NameMissing, "La ragione sociale non è stata inserita"},
        {"Azienda di prova", "2024", NewCompanyOutcome::NameTaken, "Archivi già creati"},
        {"Rossi", "1990", NewCompanyOutcome::Created, nullptr},
        {"Bianchi", "2030", NewCompanyOutcome::Created, nullptr},
        // A name of blanks alone could never be found again: no name at all.
        {"   ", "2024", NewCompanyOutcome::NameMissing, "La ragione sociale non è stata inserita"},
    };
    for (const Case& c : cases) {
        Installation inst;
        // A case that expects a message queues one answer so the box can be dismissed; the other
        // cases queue none.
        if (c.message) inst.data.responder.answer(1);
        // Beeps are counted before the call, so a refusal is shown by the counter growing rather
        // than by an absolute value.
        const int beepsBefore = inst.data.platform.beeps;
        QString code;
        EXPECT_EQ(company::CreateCompany({QString::fromUtf8(c.name), {}, {}, {}, QLatin1String(c.year)}, &code), c.outcome)
            << c.name << " " << c.year;
        // Each error message is checked for its text, the title "Errore" and the buttons value 48
        // that the responder recorded.
        if (c.message) {
            ASSERT_EQ(inst.data.responder.messages().size(), 1u);
            EXPECT_EQ(inst.data.responder.messages()[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(inst.data.responder.messages()[0].title, QStringLiteral("Errore"));
            EXPECT_EQ(inst.data.responder.messages()[0].buttons, 48);
        } else {
            EXPECT_TRUE(inst.data.responder.messages().empty());
        }
        // On success, slot AD holds the name as passed. On refusal, AD stays empty and no archive
        // of that year and code exists, which shows that every check runs before any write.
        if (c.outcome == NewCompanyOutcome::Created) {
            EXPECT_EQ(code, QStringLiteral("AD"));
            EXPECT_EQ(Slot(QStringLiteral("AD")).companyName, QString::fromUtf8(c.name)) << "stored as typed";
        } else {
            EXPECT_GT(inst.data.platform.beeps, beepsBefore);
            EXPECT_TRUE(Slot(QStringLiteral("AD")).companyName.isEmpty());
            EXPECT_TRUE(companyYearArchivesOf(QLatin1String(c.year), QStringLiteral("AD")).isEmpty());
        }
    }
}

// Numbers 3 to 99 are filled through SlotCode. Slot 50 is freed, yet the test expects NoSlot: once
// the search reaches its hundredth record, EZ, it gives no slot, and the freed 50 is not offered.
TEST(NewCompany, SearchReachingItsHundredthRecordGivesNoSlot) {
    Installation inst;
    const QString reg = G.DataPath + QStringLiteral("dataz");
    // As after 97 creations: AD … EY hold companies; one of them was deleted.
    for (int n = 3; n <= 99; ++n) {
        CompanyRecord r;
        r.companyName = QStringLiteral("Azienda %1").arg(n);
        r.slotEverUsed = r.companyActive = 1;
        // Clearing the name and the active flag while slotEverUsed stays 1 marks a slot freed by
        // deletion, as opposed to one never used.
        if (n == 50) r.companyName.clear(), r.companyActive = 0;
        ASSERT_EQ(Put(reg, company::SlotCode(n), r), 0);
    }
    // One answer is queued for the single message the refusal raises.
    inst.data.responder.answer(1);
    EXPECT_EQ(company::CreateCompany({QStringLiteral("Nuova"), {}, {}, {}, kYear}), NewCompanyOutcome::NoSlot);
    ASSERT_EQ(inst.data.responder.messages().size(), 1u);
    EXPECT_EQ(inst.data.responder.messages()[0].text, QStringLiteral("Non si possono aprire più aziende"));
    EXPECT_EQ(inst.data.responder.messages()[0].title, QStringLiteral("Tavro"));
    // EZ, the hundredth record, is left with neither a register entry nor archives.
    EXPECT_TRUE(Slot(QStringLiteral("EZ")).companyName.isEmpty());
    EXPECT_TRUE(companyYearArchivesOf(kYear, QStringLiteral("EZ")).isEmpty());
    // The 99th record is the last a search may take.
    CompanyRecord freed;
    ASSERT_EQ(Put(reg, company::SlotCode(99), freed), 0);
    EXPECT_EQ(NewCompany(QStringLiteral("Nuova")), company::SlotCode(99));
}

// Every code in CompanySlotCodes is filled, then MN and TU are freed (name cleared, inactive,
// ever-used kept). The run takes MN, the earlier freed slot in slot order.
TEST(NewCompany, SecondPassTakesTheFirstFreedSlot) {
    Installation inst;
    const QString reg = G.DataPath + QStringLiteral("dataz");
    for (const QString& code : company::CompanySlotCodes()) {
        CompanyRecord r;
        r.companyName = QStringLiteral("Azienda ") + code;
        r.slotEverUsed = r.companyActive = 1;
        if (code == QLatin1String("MN") || code == QLatin1String("TU")) r.companyName.clear(), r.companyActive = 0;
        ASSERT_EQ(Put(reg, code, r), 0);
    }
    EXPECT_EQ(NewCompany(QStringLiteral("Riusata")), QStringLiteral("MN"));
    EXPECT_EQ(Slot(QStringLiteral("MN")).companyName, QStringLiteral("Riusata"));
}

// When every slot holds an active company, the run ends in NoSlot with exactly one message. It is
// the same text the search limit gives.
TEST(NewCompany, FullRegisterGivesNoSlot) {
    Installation inst;
    const QString reg = G.DataPath + QStringLiteral("dataz");
    for (const QString& code : company::CompanySlotCodes()) {
        CompanyRecord r;
        r.companyName = QStringLiteral("Azienda ") + code;
        r.slotEverUsed = r.companyActive = 1;
        ASSERT_EQ(Put(reg, code, r), 0);
    }
    inst.data.responder.answer(1);
    EXPECT_EQ(company::CreateCompany({QStringLiteral("Nuova"), {}, {}, {}, kYear}), NewCompanyOutcome::NoSlot);
    EXPECT_EQ(inst.data.responder.texts(), QStringList{QStringLiteral("Non si possono aprire più aziende")});
}

// A second handle on the register, opened separately, holds a record lock on AD. It stands for
// another workstation in the middle of taking that slot.
TEST(NewCompany, SlotBeingTakenByAnotherWorkstationIsPassedOver) {
    Installation inst;
    vmx::Handle other = 0;
    ASSERT_EQ(vmx::VmxOpen(G.DataPath + QStringLiteral("dataz"), 0, 3, other, QString()), 0);
    ASSERT_EQ(vmx::VmxLock(other, QStringLiteral("AD")), 0);
    // The run passes over the locked AD, takes AE and leaves AD's record untouched.
    EXPECT_EQ(NewCompany(QStringLiteral("Prima")), QStringLiteral("AE"));
    EXPECT_TRUE(Slot(QStringLiteral("AD")).companyName.isEmpty());
    // The slot's lock is released once the entry stands.
    EXPECT_EQ(vmx::VmxLock(other, QStringLiteral("AE")), 0);
    vmx::VmxUnlock(other, QStringLiteral("AE"));
    vmx::VmxUnlock(other, QStringLiteral("AD"));
    // A slot another workstation filled while this one walked is not taken.
    CompanyRecord filled;
    filled.companyName = QStringLiteral("Altrui");
    filled.slotEverUsed = filled.companyActive = 1;
    // With its lock on AD dropped, the other handle writes an active company into AD. The next run
    // must read AD as it now stands, so it passes on to AF.
    ASSERT_EQ(vmx::VmxPut(other, QStringLiteral("AD"), filled, vmx::Replace), 0);
    vmx::VmxClose(other);
    EXPECT_EQ(NewCompany(QStringLiteral("Seconda")), QStringLiteral("AF"));
    EXPECT_EQ(Slot(QStringLiteral("AD")).companyName, QStringLiteral("Altrui"));
}

// Archives named for AD exist, for both 2023 and the year being created, before any register entry
// claims AD. The chart and asset archives already hold records.
TEST(NewCompany, LeftoversOfTheSlotAreReplacedNotInherited) {
    Installation inst;
    // A company that once held AD (the register rebuilt since) left its archives.
    for (const char* arc : {"ct", "pc", "pr"}) {
        CreateCatalogueArchive(QLatin1String(arc), YearName(QStringLiteral("2023"), QStringLiteral("AD"), QLatin1String(arc)));
        CreateCatalogueArchive(QLatin1String(arc), YearName(kYear, QStringLiteral("AD"), QLatin1String(arc)));
    }
    AccountRecord old;
    old.accountName = QStringLiteral("Vecchio conto");
    ASSERT_EQ(Put(YearName(kYear, QStringLiteral("AD"), QStringLiteral("pc")), QStringLiteral("00051"), old), 0);
    CreateCatalogueArchive(QStringLiteral("ba"), company::CompanyArchiveName(QStringLiteral("AD"), QStringLiteral("ba")));
    AssetRecord asset;
    ASSERT_EQ(Put(company::CompanyArchiveName(QStringLiteral("AD"), QStringLiteral("ba")), QStringLiteral("00001"), asset), 0);

    // The run takes AD and recreates the archives empty, dropping the old account and asset
    // records. ListCompanyYears reports only 2024, so the 2023 leftovers are not listed as a year
    // of the new company.
    EXPECT_EQ(NewCompany(QStringLiteral("Rossi")), QStringLiteral("AD"));
    EXPECT_EQ(company::ListCompanyYears(QStringLiteral("Rossi")), QStringList{kYear});
    EXPECT_TRUE(ReadAll<AccountRecord>(YearName(kYear, QStringLiteral("AD"), QStringLiteral("pc"))).empty());
    EXPECT_TRUE(ReadAll<AssetRecord>(company::CompanyArchiveName(QStringLiteral("AD"), QStringLiteral("ba"))).empty());
    EXPECT_EQ(ReadAll<CounterRecord>(YearName(kYear, QStringLiteral("AD"), QStringLiteral("pr"))).size(), 68u);
}

// Blocking the cx archive of the target year makes one creation step fail part-way. Two answers
// are queued for the two messages the failure shows.
TEST(NewCompany, FailedStepRemovesWhatItMadeAndTheRunCanBeRepeated) {
    Installation inst;
    const QString blocked = YearName(kYear, QStringLiteral("AD"), QStringLiteral("cx"));
    block(blocked);
    inst.data.responder.answer(1);  // "ERRORE DISCO"
    inst.data.responder.answer(1);  // the four-line report
    EXPECT_EQ(company::CreateCompany({QStringLiteral("Rossi"), {}, {}, {}, kYear}), NewCompanyOutcome::Failed);
    ASSERT_EQ(inst.data.responder.messages().size(), 2u);
    // Only the presence of the position text 679 in the second message is checked.
    EXPECT_TRUE(inst.data.responder.messages()[1].text.contains(QStringLiteral("Posizione:  679")))
        << inst.data.responder.messages()[1].text.toStdString();
    // No register entry is written and every archive the run made is removed. This is why the same
    // name is accepted on the repeat run below.
    EXPECT_TRUE(Slot(QStringLiteral("AD")).companyName.isEmpty()) << "no entry without its archives";
    EXPECT_EQ(companyYearArchivesOf(kYear, QStringLiteral("AD")), QStringList{}) << "nothing it made stays";

    unblock(blocked);
    inst.data.responder.clear();
    EXPECT_EQ(NewCompany(QStringLiteral("Rossi")), QStringLiteral("AD")) << "the same name is accepted again";
    // After unblocking, a repeat run succeeds and leaves 17 archives, counting the per-year
    // archives plus ssmod and ba as companyYearArchivesOf does.
    EXPECT_EQ(companyYearArchivesOf(kYear, QStringLiteral("AD")).size(), 17);
}

// Some AD archives for the year exist with no register entry. The slot still counts as free, the
// run takes it, and ct ends with the single record a fresh run writes.
TEST(NewCompany, InterruptedRunLeavesAFreeSlotThatTheNextRunTakes) {
    Installation inst;
    // A run stopped after part of its archives: the register has no entry.
    for (const char* arc : {"ct", "pc", "iv", "ia"})
        CreateCatalogueArchive(QLatin1String(arc), YearName(kYear, QStringLiteral("AD"), QLatin1String(arc)));
    EXPECT_EQ(NewCompany(QStringLiteral("Rossi")), QStringLiteral("AD"));
    EXPECT_EQ(ReadAll<YearControlRecord>(YearName(kYear, QStringLiteral("AD"), QStringLiteral("ct"))).size(), 1u);
}

// A lock file that cannot be made (something else stands at its name) is a
// fault of the disk, never a full register.
TEST(NewCompany, LockThatCannotBeMadeIsADiskError) {
    // The register is closed, a directory is put where its lock file goes so the lock cannot be
    // made, and then the register is reopened.
    Installation inst;
    vmx::VmxClose(G.dataz.handle);
    const QString lockFile = vmx::databaseFile(G.DataPath + QStringLiteral("dataz")) + QStringLiteral(".lck");
    QFile::remove(lockFile);
    ASSERT_TRUE(QDir().mkpath(lockFile));
    OpenCompanyRegister();
    inst.data.responder.onUnexpected = nullptr;
    EXPECT_EQ(company::CreateCompany({QStringLiteral("Rossi"), {}, {}, {}, kYear}), NewCompanyOutcome::Failed);
    // No answers are queued here, and only which texts appear among the recorded messages is
    // checked.
    QStringList texts;
    for (const auto& m : inst.data.responder.messages()) texts << m.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("ERRORE DISCO"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Non si possono aprire più aziende")));
    // The disk-error message appears, the full-register message does not, and AD stays empty.
    EXPECT_TRUE(Slot(QStringLiteral("AD")).companyName.isEmpty());
}
