// Adding, renaming, deleting and viewing summary accounts and accounts: every
// refusal with its text, what is stored, and what is left alone.

#include "accounts/AccountEntry.h"
#include "tests/accounts/AccountEntryTestKit.h"
#include "tests/support/NameClashCases.h"

#include <gtest/gtest.h>

using namespace accounttest;

namespace accountentrytest {

// Gives each test a fresh TestData with counter "conto" at 57, so the first entry added takes code
// 00058 and the next 00059.
struct Chart58 : ::testing::Test {
    testsupport::TestData data;
    // Counter "conto" at 57, as the edge cases of the chart start.
    void SetUp() override { data.setCounter(QStringLiteral("conto"), 57); }

    // Adds through AddChartAccount, expects Added and returns the code given; the stored name is
    // dropped.
    QString add(const QString& name, bool summary, bool revenues = false, const QString& summaryName = QString()) {
        QString code, stored;
        EXPECT_EQ(accounts::AddChartAccount({name, summary, revenues, summaryName}, code, stored),
                  accounts::AddOutcome::Added);
        return code;
    }
    // Checks that exactly one message came, with this text, this title and buttons 48, and that
    // two beeps sounded. Callers reset the messages and the beep count before the call.
    void expectOnly(const char* text, const char* title) {
        ASSERT_EQ(data.responder.messages().size(), 1u);
        EXPECT_EQ(data.responder.messages()[0].text, QString::fromUtf8(text));
        EXPECT_EQ(data.responder.messages()[0].buttons, 48);
        EXPECT_EQ(data.responder.messages()[0].title, QString::fromUtf8(title));
        // The refusal's own beep, then the message window's.
        EXPECT_EQ(data.platform.beeps, 2);
    }
};

TEST_F(Chart58, ASummaryAccountAndAnAccountUnderIt) {
    // The counter goes from 57 to 58 for the summary account, then to 59 for the account under it.
    EXPECT_EQ(add(QStringLiteral("Spese generali"), true), QStringLiteral("00058"));
    EXPECT_EQ(add(QStringLiteral("Cancelleria"), false, true, QStringLiteral("Spese generali")), QStringLiteral("00059"));
    // Chart() gives the entries keyed by code, so at() looks one up by its code.
    const auto chart = Chart();
    const AccountRecord& m = chart.at(QStringLiteral("00058"));
    EXPECT_EQ(m.accountName, QStringLiteral("Spese generali"));
    EXPECT_EQ(m.accountKind, QStringLiteral("m"));
    EXPECT_EQ(m.accountNature, QStringLiteral("c"));
    // A summary account is its own group, and its ordering key is its code followed by "00000".
    EXPECT_EQ(m.groupCode, QStringLiteral("00058"));
    EXPECT_EQ(m.orderingKey, QStringLiteral("0005800000"));
    const AccountRecord& cc = chart.at(QStringLiteral("00059"));
    EXPECT_EQ(cc.accountKind, QStringLiteral("cc"));
    EXPECT_EQ(cc.accountNature, QStringLiteral("c"));  // the summary account's, whatever was ticked
    EXPECT_EQ(cc.groupCode, QStringLiteral("00058"));
    // An account's ordering key is its summary account's code followed by its own, so "00058" and
    // "00059" give "0005800059".
    EXPECT_EQ(cc.orderingKey, QStringLiteral("0005800059"));
    EXPECT_TRUE(cc.address.isEmpty() && cc.paymentTermName.isEmpty() && cc.destinationName[1].isEmpty());
    // Two numbers were drawn, none was skipped, and neither add showed a message.
    EXPECT_EQ(data.counter(QStringLiteral("conto")), 59);
    EXPECT_TRUE(data.responder.messages().empty());
}

TEST_F(Chart58, ARevenueSummaryAccount) {
    // The revenues flag on a summary account sets nature "r" instead of "c".
    EXPECT_EQ(add(QStringLiteral("Ricavi"), true, true), QStringLiteral("00058"));
    EXPECT_EQ(Chart().at(QStringLiteral("00058")).accountNature, QStringLiteral("r"));
}

TEST_F(Chart58, ANameIsStoredWithoutItsOuterBlanks) {
    QString code, stored;
    ASSERT_EQ(accounts::AddChartAccount({QStringLiteral("   Affitti  "), true, false, {}}, code, stored),
              accounts::AddOutcome::Added);
    // The name handed back in stored is the trimmed one, and so is the name in the chart.
    EXPECT_EQ(stored, QStringLiteral("Affitti"));
    EXPECT_EQ(Chart().at(code).accountName, QStringLiteral("Affitti"));
}

TEST_F(Chart58, RefusalsOfTheEntry) {
    // A summary account at 00051 and a customer at 00052 supply the names that the cases clash
    // with.
    PutEntry(QStringLiteral("00051"), QStringLiteral("Affitti"), QStringLiteral("m"), QStringLiteral("00051"),
             QStringLiteral("c"));
    PutEntry(QStringLiteral("00052"), QStringLiteral("Rossi Mario"), QStringLiteral("c"), QStringLiteral("00001"));
    struct Case {
        accounts::NewChartAccount in;
        accounts::AddOutcome outcome;
        const char* message;
    };
    // A name of blanks only counts as missing. A name that is taken once trimmed is refused.
    // "Luce" passes the name checks and is refused only for having no summary account.
    const Case cases[] = {
        {{QString(), true, false, {}}, accounts::AddOutcome::NameMissing, "Non è stata inserita nessuna descrizione"},
        {{QStringLiteral("    "), false, false, QStringLiteral("Affitti")}, accounts::AddOutcome::NameMissing,
         "Non è stata inserita nessuna descrizione"},
        {{QStringLiteral("  Affitti"), true, false, {}}, accounts::AddOutcome::NameTaken, "Descrizione già registrata"},
        // Names are unique over every kind.
        {{QStringLiteral("Rossi Mario"), false, false, QStringLiteral("Affitti")}, accounts::AddOutcome::NameTaken,
         "Descrizione già registrata"},
        {{QStringLiteral("Luce"), false, false, {}}, accounts::AddOutcome::NoSummaryAccount,
         "Non è stato associato nessun mastro"},
    };
    for (const Case& c : cases) {
        // Reset per case so that expectOnly sees only this case's message and beeps; answer(1)
        // queues the reply to its message window.
        data.responder.clear();
        data.platform.beeps = 0;
        data.responder.answer(1);
        QString code, stored;
        EXPECT_EQ(accounts::AddChartAccount(c.in, code, stored), c.outcome) << c.message;
        expectOnly(c.message, "Errore");
        // A refused add gives back no code.
        EXPECT_TRUE(code.isEmpty());
    }
    // Every refusal leaves the chart at its two entries and the counter at 57, so no number is
    // drawn until the checks pass.
    EXPECT_EQ(Chart().size(), 2u);
    EXPECT_EQ(data.counter(QStringLiteral("conto")), 57);
}

// A name in other letters or blanks is the same name: refused for a new
// entry as for any entry of the chart.
TEST_F(Chart58, ANewNameThatDiffersOnlyInLetterCaseOrBlanksIsRefused) {
    // Each case tells whether its typed text clashes with the two stored names. A case that is
    // added takes 00058, so each round resets the counter and deletes 00058 first.
    for (const testsupport::NameClashCase& c : testsupport::NameClashCases()) {
        data.setCounter(QStringLiteral("conto"), 57);
        vmx::VmxDelete(G.pc.handle, QStringLiteral("00058"));
        PutEntry(QStringLiteral("00051"), testsupport::StoredClashName(), QStringLiteral("c"), QStringLiteral("00001"));
        PutEntry(QStringLiteral("00052"), testsupport::StoredClashNameWithBlank(), QStringLiteral("m"),
                 QStringLiteral("00052"), QStringLiteral("c"));
        data.responder.clear();
        data.platform.beeps = 0;
        QString code, stored;
        // A reply is queued only for the cases that must show the refusal.
        if (c.taken) data.responder.answer(1);
        const accounts::AddOutcome got =
            accounts::AddChartAccount({QString::fromUtf8(c.typed), true, false, {}}, code, stored);
        if (c.taken) {
            EXPECT_EQ(got, accounts::AddOutcome::NameTaken) << c.typed;
            expectOnly("Descrizione già registrata", "Errore");
            // Nothing is added, so the chart holds just 00051 and 00052.
            EXPECT_EQ(Chart().size(), 2u) << c.typed;
        } else {
            EXPECT_EQ(got, accounts::AddOutcome::Added) << c.typed;
            // A name that does not clash is added as 00058, because the counter was reset to 57
            // for this round.
            EXPECT_EQ(code, QStringLiteral("00058")) << c.typed;
            EXPECT_TRUE(data.responder.messages().empty()) << c.typed;
        }
    }
}

TEST_F(Chart58, ASummaryAccountGoneFromTheChartLendsNothing) {
    // Still in the window's list, but deleted or renamed meanwhile; or a name
    // that now belongs to an account.
    PutEntry(QStringLiteral("00051"), QStringLiteral("Luce"), QStringLiteral("cc"), QStringLiteral("00040"),
             QStringLiteral("r"));
    // "Spese varie" is in no entry and "Luce" belongs to an account of kind "cc". Both end in
    // SummaryAccountGone, with an archive error message instead of a plain refusal.
    for (const QString& gone : {QStringLiteral("Spese varie"), QStringLiteral("Luce")}) {
        data.responder.clear();
        data.responder.answer(1);
        QString code, stored;
        EXPECT_EQ(accounts::AddChartAccount({QStringLiteral("Telefono"), false, false, gone}, code, stored),
                  accounts::AddOutcome::SummaryAccountGone);
        ASSERT_EQ(data.responder.messages().size(), 1u);
        EXPECT_EQ(data.responder.messages()[0].title, QStringLiteral("Errore durante operazione sugli archivi"));
        EXPECT_TRUE(data.responder.messages()[0].text.contains(QStringLiteral("Posizione:  192")));
    }
    // Only the entry put for "Luce" remains.
    EXPECT_EQ(Chart().size(), 1u);
    EXPECT_EQ(data.counter(QStringLiteral("conto")), 57);  // no number spent
}

// ---- renaming ----

TEST_F(Chart58, RenameChangesTheNameOnly) {
    // The entry is stored again with vmx::Store after extra fields are set, so that the test can
    // show the rename keeps them.
    AccountRecord party = PutEntry(QStringLiteral("00052"), QStringLiteral("Rossi Mario"), QStringLiteral("c"),
                                   QStringLiteral("00001"));
    party.address = QStringLiteral("Via Po 3");
    party.destinationName[30] = QStringLiteral("Magazzino");
    party.discount1 = -5;
    vmx::VmxPut(G.pc.handle, QStringLiteral("00052"), party, vmx::Store);

    accounts::LoadedAccount loaded;
    // The lookup by name fills loaded with the entry's code, and RenameChartAccount works on that
    // entry.
    ASSERT_TRUE(accounts::LookUpAccountToRename(QStringLiteral("Rossi Mario"), loaded));
    EXPECT_EQ(loaded.accountCode, QStringLiteral("00052"));
    EXPECT_EQ(accounts::RenameChartAccount(loaded, QStringLiteral("Rossi Mario S.n.c.  ")),
              accounts::RenameOutcome::Renamed);
    AccountRecord want = party;
    want.accountName = QStringLiteral("Rossi Mario S.n.c.  ");  // as typed, blanks kept
    const AccountRecord got = Chart().at(QStringLiteral("00052"));
    EXPECT_EQ(got.accountName, want.accountName);
    EXPECT_EQ(got.address, want.address);
    EXPECT_EQ(got.destinationName[30], want.destinationName[30]);
    EXPECT_EQ(got.discount1, -5);
    // The ordering key is left as it was: group 00001 followed by code 00052.
    EXPECT_EQ(got.orderingKey, QStringLiteral("0000100052"));
    EXPECT_TRUE(data.responder.messages().empty());
}

TEST_F(Chart58, RenameToTheSameNameInOtherCaseIsNotCheckedForUniqueness) {
    PutEntry(QStringLiteral("00051"), QStringLiteral("Affitti"), QStringLiteral("m"), QStringLiteral("00051"),
             QStringLiteral("c"));
    accounts::LoadedAccount loaded;
    ASSERT_TRUE(accounts::LookUpAccountToRename(QStringLiteral("Affitti"), loaded));
    // Renaming to the entry's own name, exactly or in other letter case, is not refused.
    // loaded.presentName is updated after each round to the name now stored.
    for (const QString& name : {QStringLiteral("Affitti"), QStringLiteral("AFFITTI")}) {
        EXPECT_EQ(accounts::RenameChartAccount(loaded, name), accounts::RenameOutcome::Renamed);
        EXPECT_EQ(Chart().at(QStringLiteral("00051")).accountName, name);
        loaded.presentName = name;
    }
    EXPECT_TRUE(data.responder.messages().empty());
}

TEST_F(Chart58, RefusalsOfTheRename) {
    PutEntry(QStringLiteral("00051"), QStringLiteral("Affitti"), QStringLiteral("m"), QStringLiteral("00051"),
             QStringLiteral("c"));
    PutEntry(QStringLiteral("00052"), QStringLiteral("Luce"), QStringLiteral("cc"), QStringLiteral("00051"),
             QStringLiteral("c"));
    accounts::LoadedAccount loaded;
    ASSERT_TRUE(accounts::LookUpAccountToRename(QStringLiteral("Luce"), loaded));
    // Luce is an account under Affitti. A blank name and Affitti's name are both refused, the
    // blank one with the rename's own text.
    struct Case {
        QString name;
        accounts::RenameOutcome outcome;
        const char* message;
    };
    for (const Case& c : {Case{QStringLiteral("  "), accounts::RenameOutcome::NameMissing, "Non è stata inserita la descrizione"},
                          Case{QStringLiteral("Affitti"), accounts::RenameOutcome::NameTaken, "Descrizione già registrata"}}) {
        data.responder.clear();
        data.platform.beeps = 0;
        data.responder.answer(1);
        EXPECT_EQ(accounts::RenameChartAccount(loaded, c.name), c.outcome);
        expectOnly(c.message, "Errore");
    }
    // Neither refusal touched the stored name.
    EXPECT_EQ(Chart().at(QStringLiteral("00052")).accountName, QStringLiteral("Luce"));
}

TEST_F(Chart58, ARenameToAnotherEntrysNameInOtherLettersOrBlanksIsRefused) {
    // The clashing names sit on a supplier and a summary account, while the entry being renamed is
    // the account "Luce" at 00053.
    PutEntry(QStringLiteral("00051"), testsupport::StoredClashName(), QStringLiteral("f"), QStringLiteral("00002"));
    PutEntry(QStringLiteral("00052"), testsupport::StoredClashNameWithBlank(), QStringLiteral("m"),
             QStringLiteral("00052"), QStringLiteral("c"));
    PutEntry(QStringLiteral("00053"), QStringLiteral("Luce"), QStringLiteral("cc"), QStringLiteral("00052"),
             QStringLiteral("c"));
    accounts::LoadedAccount loaded;
    ASSERT_TRUE(accounts::LookUpAccountToRename(QStringLiteral("Luce"), loaded));
    for (const testsupport::NameClashCase& c : testsupport::NameClashCases()) {
        data.responder.clear();
        data.platform.beeps = 0;
        const QString name = QString::fromUtf8(c.typed);
        if (c.taken) {
            data.responder.answer(1);
            EXPECT_EQ(accounts::RenameChartAccount(loaded, name), accounts::RenameOutcome::NameTaken) << c.typed;
            expectOnly("Descrizione già registrata", "Errore");
            // A refused case leaves the stored name equal to presentName, which is the name from
            // the lookup or from the last rename that passed.
            EXPECT_EQ(Chart().at(QStringLiteral("00053")).accountName, loaded.presentName) << c.typed;
        } else {
            EXPECT_EQ(accounts::RenameChartAccount(loaded, name), accounts::RenameOutcome::Renamed) << c.typed;
            EXPECT_EQ(Chart().at(QStringLiteral("00053")).accountName, name);
            // After a rename that passes, presentName follows the new name, so loaded keeps
            // matching what is stored for the cases that follow.
            loaded.presentName = name;
        }
    }
}

// Older data may hold one name twice, in other letters: either entry keeps
// its own name unchanged, and neither takes the other's.
TEST_F(Chart58, TwoEntriesOfOneNameFromOlderDataKeepTheirNames) {
    PutEntry(QStringLiteral("00051"), QStringLiteral("Luce"), QStringLiteral("cc"), QStringLiteral("00040"));
    PutEntry(QStringLiteral("00052"), QStringLiteral("luce"), QStringLiteral("cc"), QStringLiteral("00040"));
    accounts::LoadedAccount loaded;
    // The lookup of "luce" picks 00052, the entry with exactly that spelling.
    ASSERT_TRUE(accounts::LookUpAccountToRename(QStringLiteral("luce"), loaded));
    EXPECT_EQ(loaded.accountCode, QStringLiteral("00052"));
    // Renaming to its exact own name passes with no message. "LUCE" is refused below, because
    // unlike the lone entry of the earlier test, it also matches the other entry's "Luce".
    EXPECT_EQ(accounts::RenameChartAccount(loaded, QStringLiteral("luce")), accounts::RenameOutcome::Renamed);
    EXPECT_TRUE(data.responder.messages().empty());
    data.responder.answer(1);
    EXPECT_EQ(accounts::RenameChartAccount(loaded, QStringLiteral("LUCE")), accounts::RenameOutcome::NameTaken);
    expectOnly("Descrizione già registrata", "Errore");
    // Both entries keep their names after the refusal.
    EXPECT_EQ(Chart().at(QStringLiteral("00052")).accountName, QStringLiteral("luce"));
    EXPECT_EQ(Chart().at(QStringLiteral("00051")).accountName, QStringLiteral("Luce"));
}

TEST_F(Chart58, NothingIsRenamedWithoutASuccessfulLookup) {
    PutEntry(QStringLiteral("00051"), QStringLiteral("Affitti"), QStringLiteral("m"), QStringLiteral("00051"),
             QStringLiteral("c"));
    accounts::LoadedAccount loaded;
    ASSERT_TRUE(accounts::LookUpAccountToRename(QStringLiteral("Affitti"), loaded));
    // A failed lookup forgets the entry found before it.
    EXPECT_FALSE(accounts::LookUpAccountToRename(QStringLiteral("Inesistente"), loaded));
    EXPECT_FALSE(loaded.loaded());
    // The failed lookup beeps once and shows no message.
    EXPECT_EQ(data.platform.beeps, 1);
    // With nothing loaded, the rename gives NoAccount with a second beep and no message, and the
    // stored entry is untouched.
    EXPECT_EQ(accounts::RenameChartAccount(loaded, QStringLiteral("Nuovo nome")), accounts::RenameOutcome::NoAccount);
    EXPECT_EQ(data.platform.beeps, 2);
    EXPECT_TRUE(data.responder.messages().empty());
    EXPECT_EQ(Chart().at(QStringLiteral("00051")).accountName, QStringLiteral("Affitti"));
}

TEST_F(Chart58, RenameOfAnEntryDeletedMeanwhileStoresNothing) {
    PutEntry(QStringLiteral("00051"), QStringLiteral("Affitti"), QStringLiteral("m"), QStringLiteral("00051"),
             QStringLiteral("c"));
    accounts::LoadedAccount loaded;
    ASSERT_TRUE(accounts::LookUpAccountToRename(QStringLiteral("Affitti"), loaded));
    // The entry is deleted between the lookup and the rename, so the rename reports WriteFailed
    // and the chart stays empty instead of getting the entry back.
    vmx::VmxDelete(G.pc.handle, QStringLiteral("00051"));
    data.responder.answer(1);
    EXPECT_EQ(accounts::RenameChartAccount(loaded, QStringLiteral("Locazioni")), accounts::RenameOutcome::WriteFailed);
    EXPECT_TRUE(Chart().empty());
}

// ---- deleting ----

TEST_F(Chart58, NameChecksOfTheDeletion) {
    // 00049 is a predefined number and 00050 is the first number that is not.
    PutEntry(QStringLiteral("00049"), QStringLiteral("Predefinito"), QStringLiteral("m"), QStringLiteral("00049"),
             QStringLiteral("c"));
    PutEntry(QStringLiteral("00050"), QStringLiteral("Cinquanta"), QStringLiteral("m"), QStringLiteral("00050"),
             QStringLiteral("c"));
    QString code;
    // An unknown name gives NotFound with one beep, no message and an empty code.
    EXPECT_EQ(accounts::CheckNameToDelete(QStringLiteral("Inesistente"), code), accounts::DeletionCheck::NotFound);
    EXPECT_TRUE(code.isEmpty());
    EXPECT_EQ(data.platform.beeps, 1);
    EXPECT_TRUE(data.responder.messages().empty());
    EXPECT_EQ(accounts::CheckNameToDelete(QStringLiteral("Cinquanta"), code), accounts::DeletionCheck::Allowed);
    EXPECT_EQ(code, QStringLiteral("00050"));

    data.platform.beeps = 0;
    data.responder.answer(1);
    // A predefined entry is refused with a warning, yet its code is still handed back.
    EXPECT_EQ(accounts::CheckNameToDelete(QStringLiteral("Predefinito"), code), accounts::DeletionCheck::Predefined);
    EXPECT_EQ(code, QStringLiteral("00049"));
    expectOnly("Un conto predefinito non può essere annullato", "ATTENZIONE");

    // And again when the deletion is asked for.
    data.responder.clear();
    data.platform.beeps = 0;
    data.responder.answer(1);
    EXPECT_EQ(accounts::CheckDeletion(QStringLiteral("Predefinito"), code), accounts::DeletionCheck::Predefined);
    expectOnly("Un conto predefinito non può essere annullato", "ATTENZIONE");
    // DeleteChartAccount itself refuses code 00049 with vmx::BadArgument, and the entry stays.
    EXPECT_EQ(accounts::DeleteChartAccount(QStringLiteral("00049")), vmx::BadArgument);
    EXPECT_EQ(Chart().count(QStringLiteral("00049")), 1u);
}

TEST_F(Chart58, ASummaryAccountIsDeletedOnlyWithoutAccounts) {
    // Affitti has Capannone under it, while Vuoto, a revenue summary account, has no account under
    // it.
    PutEntry(QStringLiteral("00058"), QStringLiteral("Affitti"), QStringLiteral("m"), QStringLiteral("00058"),
             QStringLiteral("c"));
    PutEntry(QStringLiteral("00060"), QStringLiteral("Vuoto"), QStringLiteral("m"), QStringLiteral("00060"),
             QStringLiteral("r"));
    PutEntry(QStringLiteral("00059"), QStringLiteral("Capannone"), QStringLiteral("cc"), QStringLiteral("00058"),
             QStringLiteral("c"));
    QString code;
    data.responder.answer(1);
    // Refused because Capannone's group is 00058, Affitti's code.
    EXPECT_EQ(accounts::CheckDeletion(QStringLiteral("Affitti"), code), accounts::DeletionCheck::HasAccounts);
    expectOnly("Non può essere annullato - Risultano registrati conti associati", "Attenzione");

    EXPECT_EQ(accounts::CheckDeletion(QStringLiteral("Vuoto"), code), accounts::DeletionCheck::Allowed);
    EXPECT_EQ(code, QStringLiteral("00060"));
    // DeleteChartAccount returns 0 on success. Only 00060 goes, and the refusal above stays the
    // only message.
    EXPECT_EQ(accounts::DeleteChartAccount(code), 0);
    const auto chart = Chart();
    EXPECT_EQ(chart.count(QStringLiteral("00060")), 0u);
    EXPECT_EQ(chart.size(), 2u);
    EXPECT_EQ(data.responder.messages().size(), 1u);
}

TEST_F(Chart58, AnEntryNamedByAnyVatRegisterLineIsNotDeleted) {
    // For each register use in turn, one line of that kind naming 00061 is enough to refuse the
    // deletion.
    for (RegisterUse use : {RegisterUse::PurchaseCounterAccount, RegisterUse::PurchaseParty,
                            RegisterUse::SalesCounterAccount, RegisterUse::SalesParty,
                            RegisterUse::ReceiptsCounterAccount}) {
        // A new TestData is made for each use, and its responder and beep count are the ones read
        // here.
        testsupport::TestData fresh;
        PutEntry(QStringLiteral("00061"), QStringLiteral("Rossi Mario"), QStringLiteral("c"), QStringLiteral("00001"));
        PutRegisterLine(use, QStringLiteral("00061"));
        fresh.responder.answer(1);
        QString code;
        EXPECT_EQ(accounts::CheckDeletion(QStringLiteral("Rossi Mario"), code),
                  accounts::DeletionCheck::HasRegistrations)
            << int(use);
        ASSERT_EQ(fresh.responder.messages().size(), 1u);
        EXPECT_EQ(fresh.responder.messages()[0].text,
                  QStringLiteral("Non può essere annullato - Risultano effettuate delle registrazioni"));
        EXPECT_EQ(fresh.responder.messages()[0].title, QStringLiteral("Attenzione"));
        // Two beeps sound, as expectOnly checks elsewhere.
        EXPECT_EQ(fresh.platform.beeps, 2);
    }
}

TEST_F(Chart58, AnEntryOfOtherLinesIsDeleted) {
    PutEntry(QStringLiteral("00061"), QStringLiteral("Rossi Mario"), QStringLiteral("c"), QStringLiteral("00001"));
    // The register line names 00062, not 00061, so the check passes and the entry is deleted.
    PutRegisterLine(RegisterUse::SalesParty, QStringLiteral("00062"));
    QString code;
    EXPECT_EQ(accounts::CheckDeletion(QStringLiteral("Rossi Mario"), code), accounts::DeletionCheck::Allowed);
    EXPECT_EQ(accounts::DeleteChartAccount(code), 0);
    EXPECT_TRUE(Chart().empty());
    EXPECT_TRUE(data.responder.messages().empty());
    // The registers were closed again.
    EXPECT_EQ(G.iv.handle, 0);
    EXPECT_EQ(G.ia.handle, 0);
    EXPECT_EQ(G.ic.handle, 0);
}

// ---- viewing ----

TEST_F(Chart58, ViewTellsNatureAndSummaryAccount) {
    // The chart holds a revenue summary account with an account under it, a cost summary account,
    // a customer, and an account whose group 00070 is in no entry.
    PutEntry(QStringLiteral("00058"), QStringLiteral("Ricavi vendite"), QStringLiteral("m"), QStringLiteral("00058"),
             QStringLiteral("r"));
    PutEntry(QStringLiteral("00059"), QStringLiteral("Vendite Italia"), QStringLiteral("cc"), QStringLiteral("00058"),
             QStringLiteral("r"));
    PutEntry(QStringLiteral("00060"), QStringLiteral("Spese"), QStringLiteral("m"), QStringLiteral("00060"),
             QStringLiteral("c"));
    PutEntry(QStringLiteral("00061"), QStringLiteral("Rossi Mario"), QStringLiteral("c"), QStringLiteral("00001"));
    // Its summary account is gone: no other summary account's name stands in.
    PutEntry(QStringLiteral("00062"), QStringLiteral("Orfano"), QStringLiteral("cc"), QStringLiteral("00070"),
             QStringLiteral("c"));
    struct Case {
        const char* name;
        bool shown;
        const char* nature;
        const char* summary;
    };
    // An account shows its nature and "Mastro: " followed by its summary account's name, which is
    // left blank when that account is gone. A summary account shows its nature and no summary
    // line. A customer, and a name that matches no entry exactly, show nothing.
    for (const Case& c : {Case{"Vendite Italia", true, "Ricavi", "Mastro: Ricavi vendite"},
                          Case{"Orfano", true, "Costi", "Mastro: "}, Case{"Spese", true, "Costi", ""},
                          Case{"Rossi Mario", false, "", ""},
                          Case{"Vendite", false, "", ""}}) {
        accounts::AccountView view;
        const int beeps = data.platform.beeps;
        EXPECT_EQ(accounts::ViewChartAccount(QString::fromUtf8(c.name), view), c.shown) << c.name;
        EXPECT_EQ(view.natureText, QString::fromUtf8(c.nature)) << c.name;
        EXPECT_EQ(view.summaryText, QString::fromUtf8(c.summary)) << c.name;
        // Each name that is not shown costs exactly one beep, counted from the beeps before the
        // call.
        EXPECT_EQ(data.platform.beeps - beeps, c.shown ? 0 : 1) << c.name;
    }
    // No case shows a message, whether the name is shown or not.
    EXPECT_TRUE(data.responder.messages().empty());
}

}  // namespace accountentrytest
