// The duplication of the current company: its refusals, decided without
// touching the current company's buffers; a new slot with copies of the
// current year's archives made through the database's backup; leftovers of
// the slot replaced; a copy that fails keeping nothing and logging nothing.

#include "company/DUPLICA.h"
#include "company/DUPLICACompany.h"
#include "shared/Messages.h"
#include "tests/company/CompanyTestKit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace companytest;
using company::DuplicationOutcome;

namespace {

const QString kYear = QStringLiteral("2024");
const QString kName = QStringLiteral("Rossi S.r.l.");

// A fresh installation with "Rossi S.r.l." (AD) made and chosen for 2024,
// with a few records of its own.
struct Current {
    // The installation is a member here, built before the constructor body, which makes and
    // chooses the company.
    Installation inst;
    QString code;
    Current() {
        code = NewCompany(kName);
        G.param.rb.revenueAccountName = QStringLiteral("Ricavi vendite");
        AccountRecord revenue;
        revenue.accountName = QStringLiteral("Ricavi vendite");
        revenue.accountKind = QStringLiteral("cc");
        // The account is in the chart before the choice, so the opening finds it and shows no
        // warning that would need an answer.
        Put(YearName(kYear, code, QStringLiteral("pc")), QStringLiteral("00051"), revenue);
        EXPECT_EQ(Choose(kName, kYear), company::ChoiceOutcome::Opened);
        EnsureSalesOffersArchive();
    }
    // Queues the Yes for the confirmation question that every duplication past the name check
    // asks.
    void confirm() { inst.data.responder.answer(AnswerYes); }
};

QStringList texts(const testsupport::TestData& d) { return d.responder.texts(); }

// The archives of a company and year that exist.
QStringList yearArchivesOf(const QString& code) {
    // Codes are kept in the order CompanyYearArchiveCodes gives them, so the lists of two
    // companies can be compared whole.
    QStringList out;
    for (const QString& arc : company::CompanyYearArchiveCodes())
        if (vmx::archiveExists(YearName(kYear, code, arc))) out << arc;
    return out;
}

}  // namespace

TEST(Duplica, CopiesTheCurrentYearIntoTheNextFreeSlot) {
    Current c;
    ASSERT_EQ(c.code, QStringLiteral("AD"));
    // Writes just made reach the copy.
    CounterRecord counter;
    counter.counterValue = 321;
    // The counter goes through the open counters handle and the customer through the open chart;
    // both are read back from AE below (321 and key 00052).
    ASSERT_EQ(vmx::VmxPut(G.pr.handle, QStringLiteral("iv"), counter, vmx::Store), 0);
    AccountRecord customer;
    customer.accountName = QStringLiteral("Bianchi Mario");
    customer.accountKind = QStringLiteral("c");
    ASSERT_EQ(vmx::VmxPut(G.pc.handle, QStringLiteral("00052"), customer, vmx::Store), 0);
    AssetRecord asset;
    // A company archive that the copy below must leave out.
    ASSERT_EQ(Put(company::CompanyArchiveName(c.code, QStringLiteral("ba")), QStringLiteral("00001"), asset), 0);
    // Snapshot of the current company's register buffer, compared once the duplication is over.
    const CompanyRecord currentBuffer = G.dataz.rb;

    c.confirm();
    const company::DuplicationResult r = company::DuplicateCompany(QStringLiteral("Copia di Rossi"));
    ASSERT_EQ(r.outcome, DuplicationOutcome::Duplicated);
    // AE is the first free slot after the current company's AD.
    EXPECT_EQ(r.code, QStringLiteral("AE"));
    ASSERT_EQ(c.inst.data.responder.messages().size(), 1u);
    EXPECT_EQ(c.inst.data.responder.messages()[0].text, QStringLiteral("Confermare l'operazione ?"));
    EXPECT_EQ(c.inst.data.responder.messages()[0].buttons, 292);
    EXPECT_TRUE(c.inst.data.responder.messages()[0].title.isEmpty());

    // The new register entry holds only the typed name: address, city, VAT number and password
    // stay empty, both flags are set.
    const CompanyRecord entry = Slot(QStringLiteral("AE"));
    EXPECT_EQ(entry.companyName, QStringLiteral("Copia di Rossi"));
    EXPECT_TRUE(entry.address.isEmpty());
    EXPECT_TRUE(entry.city.isEmpty());
    EXPECT_TRUE(entry.vatNumber.isEmpty());
    EXPECT_EQ(entry.slotEverUsed, 1);
    EXPECT_EQ(entry.companyActive, 1);
    EXPECT_TRUE(entry.companyPassword.isEmpty());

    // Fifteen year archives and the two company archives.
    EXPECT_EQ(r.copied.size(), 17);
    EXPECT_TRUE(r.failed.isEmpty());
    // The copy has exactly the year archives the current company has, in the same order.
    EXPECT_EQ(yearArchivesOf(QStringLiteral("AE")), yearArchivesOf(c.code));
    EXPECT_EQ(yearArchivesOf(QStringLiteral("AE")).size(), 15);
    // Of the company archives ssmod and fx are copied, while ba, written just above, is not.
    EXPECT_TRUE(vmx::archiveExists(company::CompanyArchiveName(QStringLiteral("AE"), QStringLiteral("ssmod"))));
    EXPECT_TRUE(vmx::archiveExists(company::CompanyArchiveName(QStringLiteral("AE"), QStringLiteral("fx"))));
    EXPECT_FALSE(vmx::archiveExists(company::CompanyArchiveName(QStringLiteral("AE"), QStringLiteral("ba"))));
    const auto accounts = ReadAll<AccountRecord>(YearName(kYear, QStringLiteral("AE"), QStringLiteral("pc")));
    // The revenue account 00051 and the customer 00052, nothing more.
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts.at(QStringLiteral("00052")).accountName, QStringLiteral("Bianchi Mario"));
    EXPECT_EQ(ReadAll<CounterRecord>(YearName(kYear, QStringLiteral("AE"), QStringLiteral("pr"))).at(QStringLiteral("iv")).counterValue, 321);
    EXPECT_EQ(ReadAll<BankAccountRecord>(YearName(kYear, QStringLiteral("AE"), QStringLiteral("cc"))).count(QStringLiteral("99999")), 1u);
    // The copy is listed with the duplicated year only.
    EXPECT_EQ(company::ListCompanyYears(QStringLiteral("Copia di Rossi")), QStringList{kYear});

    // Still on the current company, its archives working.
    EXPECT_EQ(G.CompanyCode, c.code);
    // The duplication works without changing the register buffer, and the chart and counters still
    // read and write through their old handles.
    EXPECT_EQ(G.dataz.rb.companyName, currentBuffer.companyName);
    AccountRecord back;
    QString found, key;
    EXPECT_EQ(vmx::VmxGet(G.pc.handle, 0, vmx::Find, QStringLiteral("00052"), found, key, back), 0);
    EXPECT_EQ(vmx::VmxPut(G.pr.handle, QStringLiteral("iv"), counter, vmx::Store), 0);
    EXPECT_NE(G.ct.handle, 0);

    // The log line carries the new name and code.
    EXPECT_TRUE(c.inst.data.errorLog().contains(QStringLiteral("Copiata nuova azienda Copia di Rossi AE")));
    // The slot's lock was released.
    vmx::Handle other = 0;
    // A second handle can lock AE, so the duplication did not keep the slot locked.
    ASSERT_EQ(vmx::VmxOpen(G.DataPath + QStringLiteral("dataz"), 0, 3, other, QString()), 0);
    EXPECT_EQ(vmx::VmxLock(other, QStringLiteral("AE")), 0);
    vmx::VmxUnlock(other, QStringLiteral("AE"));
    vmx::VmxClose(other);
}

TEST(Duplica, OptionalArchivesTheCompanyNeverMadeAreSkipped) {
    Current c;
    // Two optional year archives and fx are removed before the copy.
    for (const char* arc : {"cc", "cx"}) ASSERT_EQ(vmx::VmxKill(YearName(kYear, c.code, QLatin1String(arc))), 0);
    ASSERT_EQ(vmx::VmxKill(company::CompanyArchiveName(c.code, QStringLiteral("fx"))), 0);
    c.confirm();
    const company::DuplicationResult r = company::DuplicateCompany(QStringLiteral("Senza banche"));
    ASSERT_EQ(r.outcome, DuplicationOutcome::Duplicated);
    // 17 archives less the three removed gives 14, with no message beyond the question.
    EXPECT_EQ(r.copied.size(), 14);
    EXPECT_EQ(texts(c.inst.data), QStringList{QStringLiteral("Confermare l'operazione ?")});
    EXPECT_FALSE(vmx::archiveExists(YearName(kYear, r.code, QStringLiteral("cc"))));
    EXPECT_TRUE(c.inst.data.errorLog().contains(QStringLiteral("Copiata nuova azienda Senza banche ") + r.code));
}

TEST(Duplica, RefusalsLeaveTheRegisterAndTheBuffersAsTheyWere) {
    Current c;
    const CompanyRecord currentBuffer = G.dataz.rb;
    auto& responder = c.inst.data.responder;

    // An empty name: no question.
    responder.answer(1);
    // An empty name is refused before the question is asked.
    EXPECT_EQ(company::DuplicateCompany(QString()).outcome, DuplicationOutcome::NameMissing);
    EXPECT_EQ(texts(c.inst.data), QStringList{QStringLiteral("Non è stata inserita la descrizione")});
    EXPECT_EQ(responder.messages()[0].title, QStringLiteral("Errore"));

    // No to the question.
    responder.clear();
    responder.answer(AnswerNo);
    EXPECT_EQ(company::DuplicateCompany(QStringLiteral("Nuova")).outcome, DuplicationOutcome::NotConfirmed);
    EXPECT_EQ(texts(c.inst.data), QStringList{QStringLiteral("Confermare l'operazione ?")});

    // A name another company has.
    for (const QString& taken : {kName, QStringLiteral("Azienda di prova")}) {
        responder.clear();
        responder.answer(AnswerYes);
        responder.answer(1);
        const int beeps = c.inst.data.platform.beeps;
        EXPECT_EQ(company::DuplicateCompany(taken).outcome, DuplicationOutcome::NameTaken);
        EXPECT_EQ(texts(c.inst.data), (QStringList{QStringLiteral("Confermare l'operazione ?"),
                                                   QStringLiteral("Archivi già creati con la stessa descrizione")}));
        EXPECT_EQ(responder.messages()[1].title, QStringLiteral("Errore"));
        // The question's, its own and the message's.
        EXPECT_EQ(c.inst.data.platform.beeps, beeps + 3);
    }

    // After all the refusals AE has no register name and no year archive, and nothing is logged.
    EXPECT_TRUE(Slot(QStringLiteral("AE")).companyName.isEmpty());
    EXPECT_TRUE(yearArchivesOf(QStringLiteral("AE")).isEmpty());
    EXPECT_EQ(G.dataz.rb.companyName, currentBuffer.companyName);
    EXPECT_FALSE(c.inst.data.errorLog().contains(QStringLiteral("Copiata")));
}

TEST(Duplica, SearchReachingItsHundredthRecordGivesNoSlot) {
    Current c;
    const QString reg = G.DataPath + QStringLiteral("dataz");
    // The first 99 codes used at least once, some free again; the 100th never.
    for (int n = 4; n <= 99; ++n) {
        CompanyRecord r;
        r.companyName = QStringLiteral("Azienda %1").arg(n);
        r.slotEverUsed = r.companyActive = 1;
        if (n == 40 || n == 77) r.companyName.clear(), r.companyActive = 0;
        ASSERT_EQ(vmx::VmxPut(G.dataz.handle, company::SlotCode(n), r, vmx::Store), 0);
    }
    // The records go through the current register handle, so they are flushed before the
    // duplication.
    vmx::VmxFlush(G.dataz.handle);
    const CompanyRecord currentBuffer = G.dataz.rb;
    c.confirm();
    // Second answer, for the window that says no company can be added.
    c.inst.data.responder.answer(1);
    EXPECT_EQ(company::DuplicateCompany(QStringLiteral("Nuova")).outcome, DuplicationOutcome::NoSlot);
    ASSERT_EQ(c.inst.data.responder.messages().size(), 2u);
    EXPECT_EQ(c.inst.data.responder.messages()[1].text, QStringLiteral("Non si possono aprire più aziende"));
    EXPECT_TRUE(c.inst.data.responder.messages()[1].title.isEmpty());
    // Even slot 100, never used, gets no name and no archive.
    EXPECT_TRUE(Slot(company::SlotCode(100)).companyName.isEmpty());
    EXPECT_TRUE(yearArchivesOf(company::SlotCode(100)).isEmpty());
    EXPECT_EQ(G.dataz.rb.companyName, currentBuffer.companyName);
    (void)reg;
}

TEST(Duplica, SlotTakenByAnotherWorkstationIsPassedOver) {
    Current c;
    vmx::Handle other = 0;
    // A second handle on the register locks AE the way another workstation would.
    ASSERT_EQ(vmx::VmxOpen(G.DataPath + QStringLiteral("dataz"), 0, 3, other, QString()), 0);
    ASSERT_EQ(vmx::VmxLock(other, QStringLiteral("AE")), 0);
    c.confirm();
    const company::DuplicationResult r = company::DuplicateCompany(QStringLiteral("Copia"));
    EXPECT_EQ(r.outcome, DuplicationOutcome::Duplicated);
    // The locked slot is passed over and the next one, AF, is taken, leaving AE untouched.
    EXPECT_EQ(r.code, QStringLiteral("AF"));
    EXPECT_TRUE(Slot(QStringLiteral("AE")).companyName.isEmpty());
    vmx::VmxUnlock(other, QStringLiteral("AE"));
    vmx::VmxClose(other);
}

TEST(Duplica, LeftoversOfAFreedSlotAreReplacedNotInherited) {
    Current c;
    // A company that once held AE left archives of two years and its assets.
    for (const char* arc : {"ct", "pc", "pr"}) {
        // Leftover archives for 2023 and 2024 under AE, with no register entry naming them.
        CreateCatalogueArchive(QLatin1String(arc), YearName(QStringLiteral("2023"), QStringLiteral("AE"), QLatin1String(arc)));
        CreateCatalogueArchive(QLatin1String(arc), YearName(kYear, QStringLiteral("AE"), QLatin1String(arc)));
    }
    AccountRecord old;
    old.accountName = QStringLiteral("Vecchio conto");
    // A leftover account that must not survive the copy.
    ASSERT_EQ(Put(YearName(kYear, QStringLiteral("AE"), QStringLiteral("pc")), QStringLiteral("00099"), old), 0);
    CreateCatalogueArchive(QStringLiteral("ba"), company::CompanyArchiveName(QStringLiteral("AE"), QStringLiteral("ba")));
    AssetRecord asset;
    ASSERT_EQ(Put(company::CompanyArchiveName(QStringLiteral("AE"), QStringLiteral("ba")), QStringLiteral("00001"), asset), 0);

    c.confirm();
    const company::DuplicationResult r = company::DuplicateCompany(QStringLiteral("Copia"));
    ASSERT_EQ(r.outcome, DuplicationOutcome::Duplicated);
    // The leftovers do not keep AE from being chosen.
    ASSERT_EQ(r.code, QStringLiteral("AE"));
    const auto accounts = ReadAll<AccountRecord>(YearName(kYear, QStringLiteral("AE"), QStringLiteral("pc")));
    // The chart is the current company's copy, the 2023 leftovers no longer list that year, and
    // the leftover ba is gone.
    EXPECT_EQ(accounts.count(QStringLiteral("00099")), 0u);
    EXPECT_EQ(accounts.count(QStringLiteral("00051")), 1u);
    EXPECT_EQ(company::ListCompanyYears(QStringLiteral("Copia")), QStringList{kYear});
    EXPECT_FALSE(vmx::archiveExists(company::CompanyArchiveName(QStringLiteral("AE"), QStringLiteral("ba"))));
}

TEST(Duplica, FailedCopyNamesTheArchivesAndKeepsNothing) {
    Current c;
    // Two archives every company has are gone from the current one.
    ASSERT_EQ(vmx::VmxKill(YearName(kYear, c.code, QStringLiteral("iv"))), 0);
    ASSERT_EQ(vmx::VmxKill(company::CompanyArchiveName(c.code, QStringLiteral("ssmod"))), 0);
    c.confirm();
    // Answer for the error window that follows the question.
    c.inst.data.responder.answer(1);
    const company::DuplicationResult r = company::DuplicateCompany(QStringLiteral("Copia"));
    EXPECT_EQ(r.outcome, DuplicationOutcome::CopyFailed);
    ASSERT_EQ(c.inst.data.responder.messages().size(), 2u);
    // Both failures are named in one message: a year archive as year, code and archive, a company
    // archive as code and archive.
    EXPECT_EQ(c.inst.data.responder.messages()[1].text,
              QStringLiteral("Non è stato possibile copiare gli archivi: 2024ADiv, ADssmod.\n"
                             "La nuova azienda non è stata creata."));
    EXPECT_EQ(c.inst.data.responder.messages()[1].title, QStringLiteral("Errore"));
    // Nothing of the new company stands, nothing is logged as done.
    EXPECT_TRUE(Slot(QStringLiteral("AE")).companyName.isEmpty());
    EXPECT_TRUE(yearArchivesOf(QStringLiteral("AE")).isEmpty());
    EXPECT_FALSE(vmx::archiveExists(company::CompanyArchiveName(QStringLiteral("AE"), QStringLiteral("fx"))));
    EXPECT_FALSE(c.inst.data.errorLog().contains(QStringLiteral("Copiata")));
    // The current company is open again, and the slot free for the next run.
    EXPECT_NE(G.pc.handle, 0);
    EXPECT_NE(G.pr.handle, 0);
    vmx::Handle other = 0;
    // The slot is unlocked, so a later run can take AE.
    ASSERT_EQ(vmx::VmxOpen(G.DataPath + QStringLiteral("dataz"), 0, 3, other, QString()), 0);
    EXPECT_EQ(vmx::VmxLock(other, QStringLiteral("AE")), 0);
    vmx::VmxUnlock(other, QStringLiteral("AE"));
    vmx::VmxClose(other);
}

TEST(Duplica, WindowProposesTheNameAndClosesOnceDone) {
    Current c;
    // The proposal is "COPIA " followed by the current company's name.
    EXPECT_EQ(company::DuplicateNameProposal(), QStringLiteral("COPIA Rossi S.r.l."));
    {
        DUPLICA w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Duplicazione azienda"));
        auto* text1 = w.findChild<QLineEdit*>(QStringLiteral("text1"));
        ASSERT_TRUE(text1);
        EXPECT_EQ(text1->text(), QStringLiteral("COPIA Rossi S.r.l."));
        // An empty name keeps the window open with the focus on the name.
        w.show();
        // Saves a picture of the window before the buttons are pressed.
        EXPECT_TRUE(w.grab().save(testsupport::ShotFile(QStringLiteral("duplica.png"))));
        // With the name empty, the click shows an error, answered by the queued 1, and the window
        // stays visible.
        text1->clear();
        c.inst.data.responder.answer(1);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("command1")), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        text1->setText(QStringLiteral("Rossi bis"));
        c.confirm();
        // A valid name and a Yes make the dialog accept and close, and the company is made in AE.
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("command1")), Qt::LeftButton);
        EXPECT_EQ(w.result(), int(QDialog::Accepted));
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(Slot(QStringLiteral("AE")).companyName, QStringLiteral("Rossi bis"));
    }
    // A long name is cut to the 40 characters of a company name.
    CompanyRecord longer = Slot(c.code);
    // A name of 44 characters.
    longer.companyName = QStringLiteral("Ditta individuale di Giovanni Battista Rossi");
    ASSERT_EQ(vmx::VmxPut(G.dataz.handle, c.code, longer, vmx::Store), 0);
    // "COPIA " takes 6 of the 40 characters, so 34 of the name are kept and the other 10 are
    // dropped.
    EXPECT_EQ(company::DuplicateNameProposal(), QStringLiteral("COPIA Ditta individuale di Giovanni Batt"));
    EXPECT_EQ(company::DuplicateNameProposal().size(), 40);
}
