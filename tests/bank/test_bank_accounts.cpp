// The bank accounts' master data: numbering shared with the chart of
// accounts, the name checks made again on saving, changes that keep the
// balance and never land on another account, deletions refused while
// movements name the account.

#include "accounts/Accounts.h"
#include "bank/BankAccounts.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "tests/bank/BankAccountsTestKit.h"
#include "tests/support/NameClashCases.h"

#include <gtest/gtest.h>

using namespace banktest;

namespace {

// Fixture giving each test fresh bank data, built anew in SetUp, with two helpers: a fully filled
// record to save and a reader of the messages shown since the last read.
class BankAccountsTest : public ::testing::Test {
protected:
    void SetUp() override { data = MakeBankData(); }
    std::unique_ptr<testsupport::TestData> data;

    // Fills every field but the name so a saved record can be checked field by field; balance and
    // its addend are left as a default record has them, and the first test reads both back as zero
    // after a save.
    BankAccountRecord typed(const QString& name) {
        BankAccountRecord r;
        r.bankAccountName = name;
        r.address = QStringLiteral("Via Roma 1");
        r.city = QStringLiteral("Milano");
        r.accountNumber = QStringLiteral("CC 12/345");
        r.abiCode = QStringLiteral("03069");
        r.cabCode = QStringLiteral("01600");
        r.phone = QStringLiteral("02 1234567");
        r.phone2 = QStringLiteral("02 7654321");
        r.fax = QStringLiteral("02 1111111");
        r.notes = QStringLiteral("Filiale centrale");
        return r;
    }
    // Returns the messages recorded so far and empties the responder, so each check sees only the
    // messages raised since the previous call; an empty list means nothing was shown.
    QStringList texts() {
        const QStringList t = data->responder.texts();
        data->responder.clear();
        return t;
    }
};

TEST_F(BankAccountsTest, NewAccountsNumberFromTheChartsCounter) {
    // The shared counter stands at 57, so the first bank account draws 58, written as five digits
    // with leading zeros.
    data->setCounter(QStringLiteral("conto"), 57);
    QString key;
    ASSERT_EQ(bank::SaveNewBankAccount(typed(QStringLiteral("  Banca Uno  ")), key), bank::AccountSave::Saved);
    EXPECT_EQ(key, QStringLiteral("00058"));
    // The chart takes the next number, the next bank account the one after.
    AccountRecord entry;
    entry.accountName = QStringLiteral("Affitti");
    entry.accountKind = QLatin1String(accounts::kSummaryKind);
    QString chartCode;
    // A chart entry made between the two saves takes 59 from the same counter, so the chart and
    // the bank accounts number from one sequence rather than from two.
    ASSERT_EQ(accounts::AddNumberedAccount(G.pr.handle, G.pc.handle, entry, {1, 2, 3, 4}, chartCode), vmx::Ok);
    EXPECT_EQ(chartCode, QStringLiteral("00059"));
    ASSERT_EQ(bank::SaveNewBankAccount(typed(QStringLiteral("Banca Due")), key), bank::AccountSave::Saved);
    // With 59 taken by the chart, the second bank account gets 60, and the counter is left at the
    // last number drawn.
    EXPECT_EQ(key, QStringLiteral("00060"));
    EXPECT_EQ(data->counter(QStringLiteral("conto")), 60);

    const auto all = Accounts();
    const BankAccountRecord& first = all.at(QStringLiteral("00058"));
    // The name is stored trimmed of its leading and trailing blanks, while the other typed fields
    // are stored as typed.
    EXPECT_EQ(first.bankAccountName, QStringLiteral("Banca Uno"));
    EXPECT_EQ(first.cabCode, QStringLiteral("01600"));
    EXPECT_EQ(first.phone2, QStringLiteral("02 7654321"));
    EXPECT_EQ(first.fax, QStringLiteral("02 1111111"));
    EXPECT_EQ(first.notes, QStringLiteral("Filiale centrale"));
    EXPECT_EQ(first.balance, 0);
    EXPECT_EQ(first.balanceAddend, 0);
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(BankAccountsTest, ANumberFoundTakenMovesOnToTheNext) {
    // In fresh data the counter stands at 50, so the next number would be 51; that key already
    // holds an account put directly, so the save moves on to 52 and leaves the existing account
    // untouched.
    PutAccount(QStringLiteral("00051"), QStringLiteral("Copiato da altrove"));
    QString key;
    ASSERT_EQ(bank::SaveNewBankAccount(typed(QStringLiteral("Banca Uno")), key), bank::AccountSave::Saved);
    EXPECT_EQ(key, QStringLiteral("00052"));
    EXPECT_EQ(Accounts().at(QStringLiteral("00051")).bankAccountName, QStringLiteral("Copiato da altrove"));
}

TEST_F(BankAccountsTest, SavingChecksTheTrimmedNameAgain) {
    PutAccount(QStringLiteral("00051"), QStringLiteral("Banca Uno"));
    struct Case {
        const char* name;
        bank::AccountSave outcome;
        const char* message;
    };
    // An empty name and an all-blank name both trim to empty and are refused as missing; the two
    // clash cases show that the typed name is trimmed before it is compared with the stored "Banca
    // Uno".
    const Case cases[] = {
        {"", bank::AccountSave::NameMissing, "Non è stata inserita la descrizione "},
        {"    ", bank::AccountSave::NameMissing, "Non è stata inserita la descrizione "},
        {"Banca Uno", bank::AccountSave::NameTaken, "Conto corrente già registrato"},
        {"  Banca Uno ", bank::AccountSave::NameTaken, "Conto corrente già registrato"},
    };
    for (const Case& c : cases) {
        QString key;
        // Each refusal must return its outcome, show exactly one message and hand back no key.
        EXPECT_EQ(bank::SaveNewBankAccount(typed(QString::fromUtf8(c.name)), key), c.outcome) << c.name;
        EXPECT_EQ(texts(), QStringList{QString::fromUtf8(c.message)}) << c.name;
        EXPECT_TRUE(key.isEmpty());
    }
    // Two records: the cash account that fresh data already holds and the one put at the top, so
    // no refused save wrote anything.
    EXPECT_EQ(Accounts().size(), 2u) << "nothing was written";
    EXPECT_EQ(data->counter(QStringLiteral("conto")), 50) << "no number was drawn";
    // Four refusals with two beeps each give eight.
    EXPECT_EQ(data->platform.beeps, 8) << "each refusal beeps, and so does its message window";
    // The check made on leaving the field: the name as stored is what counts.
    EXPECT_TRUE(bank::CheckBankAccountNameFree(QStringLiteral("Banca Due")));
    EXPECT_TRUE(bank::CheckBankAccountNameFree(QStringLiteral("")));
    // A leading blank does not get a name past the check: the typed name is compared trimmed.
    EXPECT_FALSE(bank::CheckBankAccountNameFree(QStringLiteral(" Banca Uno")));
    // Passing the account's own key excuses its own stored name, even with a trailing blank.
    EXPECT_TRUE(bank::CheckBankAccountNameFree(QStringLiteral("Banca Uno "), QStringLiteral("00051")))
        << "an account's own name is no clash";
    // Of the four checks only the " Banca Uno" one showed a message; a free name and an empty name
    // show none.
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Conto corrente già registrato")});
}

// An account whose name is another's in other letters or blanks is refused
// when the name is left, on registering and on a change.
TEST_F(BankAccountsTest, ANameThatDiffersOnlyInLetterCaseOrBlanksIsTaken) {
    // The shared clash cases are matched against the two stored names; 00053 is the account
    // changed in every case, and its balance of 75 must survive each change.
    PutAccount(QStringLiteral("00051"), testsupport::StoredClashName());
    PutAccount(QStringLiteral("00052"), testsupport::StoredClashNameWithBlank());
    PutAccount(QStringLiteral("00053"), QStringLiteral("Banca Verdi"), 75);
    for (const testsupport::NameClashCase& c : testsupport::NameClashCases()) {
        const QString name = QString::fromUtf8(c.typed);
        const QStringList refusal = c.taken ? QStringList{QStringLiteral("Conto corrente già registrato")} : QStringList();
        // Each case is checked both as a new name and as a new name for 00053, and a refusal must
        // show the one message each time.
        EXPECT_EQ(bank::CheckBankAccountNameFree(name), !c.taken) << c.typed;
        EXPECT_EQ(texts(), refusal) << c.typed;
        EXPECT_EQ(bank::CheckBankAccountNameFree(name, QStringLiteral("00053")), !c.taken) << c.typed;
        EXPECT_EQ(texts(), refusal) << c.typed;

        // Snapshot taken before the save, so the count must grow by exactly one when the name is
        // free and not at all when it is taken.
        const auto before = Accounts();
        QString key;
        EXPECT_EQ(bank::SaveNewBankAccount(typed(name), key),
                  c.taken ? bank::AccountSave::NameTaken : bank::AccountSave::Saved)
            << c.typed;
        EXPECT_EQ(texts(), refusal) << c.typed;
        EXPECT_EQ(Accounts().size(), before.size() + (c.taken ? 0 : 1)) << c.typed;
        // A freely named account is removed again at once, so its name cannot clash with a later
        // case and the counts stay comparable from case to case.
        if (!key.isEmpty()) {
            Table<BankAccountRecord> cc("cc");
            ASSERT_EQ(cc.open(), vmx::Ok);
            ASSERT_EQ(cc.remove(key), vmx::Ok);
        }

        // A change under a taken name leaves the stored name as it was; a free name is stored
        // trimmed; either way the balance stays at 75.
        EXPECT_EQ(bank::SaveBankAccountChanges(QStringLiteral("00053"), typed(name)),
                  c.taken ? bank::AccountSave::NameTaken : bank::AccountSave::Saved)
            << c.typed;
        EXPECT_EQ(texts(), refusal) << c.typed;
        EXPECT_EQ(Accounts().at(QStringLiteral("00053")).bankAccountName,
                  c.taken ? before.at(QStringLiteral("00053")).bankAccountName : name.trimmed())
            << c.typed;
        EXPECT_DOUBLE_EQ(Accounts().at(QStringLiteral("00053")).balance, 75);
    }
}

// Older data may hold one name twice, in other letters: each account keeps
// its own name through a change of its other data, and takes not the
// other's.
TEST_F(BankAccountsTest, TwoAccountsOfOneNameFromOlderDataKeepTheirNames) {
    PutAccount(QStringLiteral("00051"), QStringLiteral("Banca Beta"));
    PutAccount(QStringLiteral("00052"), QStringLiteral("banca beta"));
    // 00051 holds the same name in other letters, yet passing 00052's own key excuses the exact
    // name 00052 already stores.
    EXPECT_TRUE(bank::CheckBankAccountNameFree(QStringLiteral("banca beta"), QStringLiteral("00052")));
    BankAccountRecord changed = typed(QStringLiteral("banca beta"));
    changed.city = QStringLiteral("Torino");
    // So a change of the city alone saves with no message, even though the name is shared with
    // 00051 in other letters.
    EXPECT_EQ(bank::SaveBankAccountChanges(QStringLiteral("00052"), changed), bank::AccountSave::Saved);
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(Accounts().at(QStringLiteral("00052")).city, QStringLiteral("Torino"));
    // In capitals the name no longer matches 00052's own stored name exactly, so the clash with
    // 00051 counts: the check and the save each show one message.
    EXPECT_FALSE(bank::CheckBankAccountNameFree(QStringLiteral("BANCA BETA"), QStringLiteral("00052")));
    EXPECT_EQ(bank::SaveBankAccountChanges(QStringLiteral("00052"), typed(QStringLiteral("BANCA BETA"))),
              bank::AccountSave::NameTaken);
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("Conto corrente già registrato"),
                                    QStringLiteral("Conto corrente già registrato")}));
    // Neither account took the other's name.
    EXPECT_EQ(Accounts().at(QStringLiteral("00052")).bankAccountName, QStringLiteral("banca beta"));
    EXPECT_EQ(Accounts().at(QStringLiteral("00051")).bankAccountName, QStringLiteral("Banca Beta"));
}

TEST_F(BankAccountsTest, AChangeKeepsKeyAndBalanceAndAnyPostingMadeMeanwhile) {
    // The deposit is posted after the account was loaded, as another workstation would post it, so
    // a change must not write back the 1000 that was loaded.
    PutAccount(QStringLiteral("00051"), QStringLiteral("Banca Uno"), 1000);
    PutAccount(QStringLiteral("00052"), QStringLiteral("Banca Due"), 5);
    BankAccountRecord shown;
    ASSERT_TRUE(bank::LoadBankAccount(QStringLiteral("00051"), shown));
    EXPECT_DOUBLE_EQ(shown.balance, 1000);
    // Another workstation posts a deposit while the window shows the account.
    {
        Table<BankAccountRecord> cc("cc");
        ASSERT_EQ(cc.open(), vmx::Ok);
        ASSERT_EQ(bank::PostMovementToBalance(cc.handle(), QStringLiteral("00051"), 250, 0, 1, 2), vmx::Ok);
    }

    // The record sent with the change carries a default balance, yet the stored balance ends at
    // 1000 + 250 = 1250: the save keeps the balance already stored rather than taking the typed
    // one.
    BankAccountRecord changed = typed(QStringLiteral(" BANCA UNO "));
    EXPECT_EQ(bank::SaveBankAccountChanges(QStringLiteral("00051"), changed), bank::AccountSave::Saved);
    const auto all = Accounts();
    const BankAccountRecord& r = all.at(QStringLiteral("00051"));
    // Its own name in capitals and with blanks is accepted and stored trimmed, in the letters
    // typed; the other account is unchanged.
    EXPECT_EQ(r.bankAccountName, QStringLiteral("BANCA UNO"));
    EXPECT_EQ(r.city, QStringLiteral("Milano"));
    EXPECT_DOUBLE_EQ(r.balance, 1250);
    EXPECT_EQ(all.at(QStringLiteral("00052")).bankAccountName, QStringLiteral("Banca Due"));
    EXPECT_TRUE(texts().isEmpty()) << "its own name in other letters is no clash";

    // A name taken by another account and a blank name are refused in that order, each with its
    // message, and the name stored by the earlier change stays.
    EXPECT_EQ(bank::SaveBankAccountChanges(QStringLiteral("00051"), typed(QStringLiteral("Banca Due"))),
              bank::AccountSave::NameTaken);
    EXPECT_EQ(bank::SaveBankAccountChanges(QStringLiteral("00051"), typed(QStringLiteral(" "))),
              bank::AccountSave::NameMissing);
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("Conto corrente già registrato"),
                                    QStringLiteral("Non è stata inserita la descrizione ")}));
    EXPECT_EQ(Accounts().at(QStringLiteral("00051")).bankAccountName, QStringLiteral("BANCA UNO"));
}

TEST_F(BankAccountsTest, AChangeOfAnAccountDeletedMeanwhileWritesNothing) {
    PutAccount(QStringLiteral("00051"), QStringLiteral("Banca Uno"), 10);
    PutAccount(QStringLiteral("00052"), QStringLiteral("Banca Due"), 20);
    const auto before = Accounts();
    // A key not used yet, one never used and an empty key each report the account gone with one
    // message, and no record is written or altered.
    for (const char* key : {"00053", "99999", ""}) {
        EXPECT_EQ(bank::SaveBankAccountChanges(QLatin1String(key), typed(QStringLiteral("Banca Tre"))),
                  bank::AccountSave::Gone)
            << key;
        EXPECT_EQ(texts(), QStringList{QStringLiteral("Il conto corrente non è più registrato")});
    }
    // Every account kept its name and balance.
    const auto after = Accounts();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [key, r] : before) {
        EXPECT_EQ(after.at(key).bankAccountName, r.bankAccountName) << key.toStdString();
        EXPECT_DOUBLE_EQ(after.at(key).balance, r.balance) << key.toStdString();
    }
}

TEST_F(BankAccountsTest, TheListsLeaveOutTheCashAndFollowTheNames) {
    PutAccount(QStringLiteral("00060"), QStringLiteral("Zeta banca"));
    PutAccount(QStringLiteral("00051"), QStringLiteral("Banca Uno"));
    PutAccount(QStringLiteral("00055"), QStringLiteral("Alfa banca"));
    QStringList listed;
    // Each line is code and name; the list is ordered by name, not by code, and the cash account
    // that fresh data holds is not among the three.
    for (const auto& a : bank::BankAccountsForChoice()) listed << a.code + QLatin1Char(' ') + a.name;
    EXPECT_EQ(listed, (QStringList{QStringLiteral("00055 Alfa banca"), QStringLiteral("00051 Banca Uno"),
                                   QStringLiteral("00060 Zeta banca")}));
}

TEST_F(BankAccountsTest, AnAccountWithMovementsIsNotDeleted) {
    PutAccount(QStringLiteral("00051"), QStringLiteral("Banca Uno"));
    PutAccount(QStringLiteral("00052"), QStringLiteral("Banca Due"));
    // A movement of a past year's date still ties the account.
    PutMovement(QStringLiteral("00000001"), QStringLiteral("00051"), QStringLiteral("20190102"), 10, 0);
    EXPECT_EQ(bank::DeleteBankAccount(QStringLiteral("00051")), bank::AccountDeletion::HasMovements);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Il conto corrente non può essere cancellato perchè già movimentato")});
    EXPECT_EQ(Accounts().count(QStringLiteral("00051")), 1u);

    // An account with no movements is deleted, and deleting it a second time reports it gone.
    EXPECT_EQ(bank::DeleteBankAccount(QStringLiteral("00052")), bank::AccountDeletion::Deleted);
    EXPECT_EQ(Accounts().count(QStringLiteral("00052")), 0u);
    EXPECT_EQ(bank::DeleteBankAccount(QStringLiteral("00052")), bank::AccountDeletion::Gone);
    // The cash account is refused as gone and stays in the archive; the two "gone" refusals show
    // one message each.
    EXPECT_EQ(bank::DeleteBankAccount(QLatin1String(bank::kCashOnHandCode)), bank::AccountDeletion::Gone);
    EXPECT_EQ(texts().size(), 2);
    EXPECT_EQ(Accounts().count(QLatin1String(bank::kCashOnHandCode)), 1u);

    // Once its movements are gone, the account can go.
    vmx::Handle cx = 0;
    // The movement is removed straight from the movements archive, not through the bank functions,
    // before the deletion is tried again.
    ASSERT_EQ(vmx::VmxOpen(ArchiveName(QStringLiteral("cx")), 0, 3, cx, QString()), vmx::Ok);
    ASSERT_EQ(vmx::VmxDelete(cx, QStringLiteral("00000001")), vmx::Ok);
    vmx::VmxClose(cx);
    // With no movement left naming it, the account is deleted with no message.
    EXPECT_EQ(bank::DeleteBankAccount(QStringLiteral("00051")), bank::AccountDeletion::Deleted);
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(BankAccountsTest, TheBalanceShownHasSeparatorsAndSign) {
    struct Case {
        double balance, addend;
        const char* shown;
    };
    // Dots separate thousands, a comma comes before two decimals and a minus sign leads; the
    // amount shown is the balance plus its addend, so 1000 + 0.25 gives "1.000,25".
    const Case cases[] = {
        {0, 0, "0,00"}, {1234.5, 0, "1.234,50"}, {-1234.5, 0, "-1.234,50"}, {1000, 0.25, "1.000,25"},
        {12345678.9, 0, "12.345.678,90"},
    };
    for (const Case& c : cases) {
        BankAccountRecord r;
        r.balance = c.balance;
        r.balanceAddend = c.addend;
        EXPECT_EQ(bank::ShownBalance(r), QString::fromUtf8(c.shown)) << c.balance;
    }
}

}  // namespace
