// Deposits, withdrawals and transfers: the entry's checks, the numbering from
// "mcc" past a taken key, the balances that follow, and a transfer whose two
// legs stand or fall together.

#include "bank/BankTransfer.h"
#include "bank/Movements.h"
#include "tests/bank/BankAccountsTestKit.h"

#include <gtest/gtest.h>
#include <optional>

using namespace banktest;

namespace {

// Each test starts from MakeBankData(300) plus two accounts: "00058" with balance 1000 and "00059"
// with 0. The cash account "99999" exists too, and the cases below count its balance from 300 (300
// - 120.5 = 179.5, 300 - 500 = -200).
class MovementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = MakeBankData(300);
        PutAccount(QStringLiteral("00058"), QStringLiteral("Banca Uno"), 1000);
        PutAccount(QStringLiteral("00059"), QStringLiteral("Banca Due"), 0);
    }
    std::unique_ptr<testsupport::TestData> data;
    // Returns the responder's recorded messages and clears them, so each call sees only what was
    // said since the last one. An empty list means the operator was told nothing.
    QStringList texts() {
        const QStringList t = data->responder.texts();
        data->responder.clear();
        return t;
    }
    // Adds the stored balance of every account. A transfer must leave this sum unchanged, because
    // one leg adds exactly what the other takes.
    double sumOfBalances() {
        double sum = 0;
        for (const auto& [key, r] : Accounts()) sum += r.balance;
        return sum;
    }
};

TEST_F(MovementsTest, ADepositTakesTheNextFreeKeyAndTheCounterAndBalanceFollow) {
    // With the counter at 41 the next number is 42, but "00000042" is taken by the movement
    // written below. Registration skips it, so the key is 43 and the counter ends at 43, not 42.
    data->setCounter(QStringLiteral("mcc"), 41);
    PutMovement(QStringLiteral("00000042"), QStringLiteral("00059"), QStringLiteral("20240301"), 0, 0);
    QString key;
    ASSERT_EQ(bank::RegisterCashMovement(QStringLiteral("00058"), QStringLiteral("20240315"), QStringLiteral("Versamento"),
                                         250, 0, key),
              vmx::Ok);
    EXPECT_EQ(key, QStringLiteral("00000043"));
    EXPECT_EQ(data->counter(QStringLiteral("mcc")), 43);
    EXPECT_DOUBLE_EQ(Balance(QStringLiteral("00058")), 1250);
    const auto moves = Movements();
    ASSERT_EQ(moves.size(), 2u);
    const CashMovementRecord& m = moves.at(key);
    EXPECT_EQ(m.bankAccountCode, QStringLiteral("00058"));
    EXPECT_EQ(m.movementDate, QStringLiteral("20240315"));
    // The account-and-date key is the account code followed by the date: "00058" + "20240315".
    EXPECT_EQ(m.accountDateKey, QStringLiteral("0005820240315"));
    EXPECT_EQ(m.description, QStringLiteral("Versamento"));
    EXPECT_DOUBLE_EQ(m.incomingAmount, 250);
    EXPECT_DOUBLE_EQ(m.outgoingAmount, 0);
    // Fields the entry does not fill stay zero or empty.
    EXPECT_EQ(m.paysDeadlinesFlag, 0);
    EXPECT_TRUE(m.spareText7.isEmpty());
    // A deposit that succeeds shows no message at all.
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(MovementsTest, WithdrawalsAndNegativeAmountsMoveTheBalanceAsTyped) {
    struct Case {
        const char* account;
        double in, out;
        double balance;
    };
    // The cases share one counter and run in order, so their keys are 1, 2 and 3. Each balance is
    // counted from its account's start: 1000 + (-40) = 960, and 0 - (-15.25) = 15.25.
    const Case cases[] = {
        {"99999", 0, 120.5, 179.5},    // a withdrawal from the cash
        {"00058", -40, 0, 960},        // a negative deposit lowers the balance
        {"00059", 0, -15.25, 15.25},   // a negative withdrawal raises it
    };
    int n = 0;
    for (const Case& c : cases) {
        QString key;
        ASSERT_EQ(bank::RegisterCashMovement(QLatin1String(c.account), QStringLiteral("20240315"), QStringLiteral("x"),
                                             c.in, c.out, key),
                  vmx::Ok);
        // Keys are eight zero-padded digits. The literal "0000000%1" matches them only while n
        // stays below 10.
        EXPECT_EQ(key, QStringLiteral("0000000%1").arg(++n));
        EXPECT_DOUBLE_EQ(Balance(QLatin1String(c.account)), c.balance) << c.account;
        EXPECT_EQ(Movements().at(key).bankAccountCode, QLatin1String(c.account));
    }
}

TEST_F(MovementsTest, AMovementOfAnAccountThatIsGoneIsNotKept) {
    // Swallows the error message the failed registration shows, so it does not fail the test. The
    // message is still recorded and is checked at the end.
    data->responder.onUnexpected = [](const testsupport::RecordedMessage&) {};
    QString key;
    EXPECT_NE(bank::RegisterCashMovement(QStringLiteral("00077"), QStringLiteral("20240315"), QStringLiteral("x"), 10, 0,
                                         key),
              vmx::Ok);
    EXPECT_TRUE(key.isEmpty());
    EXPECT_TRUE(Movements().empty());
    // The counter is back at 0: the number drawn for the movement is returned when the write
    // fails.
    EXPECT_EQ(data->counter(QStringLiteral("mcc")), 0) << "the number goes back with the movement";
    EXPECT_FALSE(texts().isEmpty());
}

TEST_F(MovementsTest, TheEntryChecksComeInTheWindowsOrder) {
    struct Case {
        const char* account;
        const char* description;
        std::optional<double> in, out;  // none: the field holds no amount
        const char* error;
    };
    // The order the cases prove is: account, description, unreadable amount, both amounts zero,
    // both amounts set. A description of a single space passes the description check. A negative
    // amount on one side alone is accepted.
    const Case cases[] = {
        // An amount that cannot be read comes after the account and the
        // description, before the amounts are compared.
        {"", "", std::nullopt, 0, "Non è stato inserito nessun conto corrente"},
        {"Banca Uno", "", 0, std::nullopt, "Non è stata inserita nessuna descrizione"},
        {"Banca Uno", "Versamento", std::nullopt, 0, "Importo non valido"},
        {"Banca Uno", "Versamento", 5, std::nullopt, "Importo non valido"},
        {"", "", 0, 0, "Non è stato inserito nessun conto corrente"},
        {"Banca Uno", "", 0, 0, "Non è stata inserita nessuna descrizione"},
        {"Banca Uno", " ", 0, 0, "Non è stato inserito nessun importo"},
        {"Banca Uno", "Versamento", 5, 3, "E' stato inserito sia un importo in dare che in avere"},
        {"Banca Uno", "Versamento", 5, 0, ""},
        {"Banca Uno", "Prelevamento", 0, -5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bank::MovementEntryError(QString::fromUtf8(c.account), QString::fromUtf8(c.description), c.in, c.out),
                  QString::fromUtf8(c.error))
            << c.account << "/" << c.description;
    // Transfers follow the same order. A missing account on either side comes first. Two equal
    // accounts are reported before an empty description. A description of blanks passes, and then
    // a zero amount fails. A negative amount passes.
    const struct {
        const char *into, *outOf, *description;
        std::optional<double> amount;
        const char* error;
    } transfers[] = {
        {"", "Banca Due", "g", std::nullopt, "Non è stato inserito nessun conto corrente"},
        {"Banca Uno", "Banca Due", "", std::nullopt, "Non è stata inserita nessuna descrizione"},
        {"Banca Uno", "Banca Due", "g", std::nullopt, "Importo non valido"},
        {"", "Banca Due", "g", 1, "Non è stato inserito nessun conto corrente"},
        {"Banca Uno", "", "g", 1, "Non è stato inserito nessun conto corrente"},
        {"Banca Uno", "Banca Uno", "", 0, "Sono stati selezionati due conti uguali"},
        {"Banca Uno", "Banca Due", "", 0, "Non è stata inserita nessuna descrizione"},
        {"Banca Uno", "Banca Due", "  ", 0, "Non è stato inserito nessun importo"},
        {"Banca Uno", "Banca Due", "g", -3, ""},
    };
    for (const auto& t : transfers)
        EXPECT_EQ(bank::TransferEntryError(QString::fromUtf8(t.into), QString::fromUtf8(t.outOf),
                                           QString::fromUtf8(t.description), t.amount),
                  QString::fromUtf8(t.error))
            << t.into << "/" << t.outOf;
}

TEST_F(MovementsTest, AnAccountBoxNamesAnAccountOnlyByItsName) {
    // Two entries differ only in letter case ("Banca Uno" and "banca uno"), so a case-blind search
    // finds two candidates for either spelling.
    const std::vector<bank::AccountName> list{{QStringLiteral("00058"), QStringLiteral("Banca Uno")},
                                              {QStringLiteral("00061"), QStringLiteral("banca uno")},
                                              {QStringLiteral("00059"), QStringLiteral("Banca Due")},
                                              {QStringLiteral("99999"), QStringLiteral("Cassa contante")}};
    // AccountIndexOfText takes an exact name first. Otherwise it trims the text and accepts a
    // case-blind match only when one account has it. AccountIndexOfName accepts the exact name
    // alone, so "banca due" and " Banca Due " find nothing there.
    const struct {
        const char* text;
        int shown;   // the account a view shows
        int posted;  // the account a movement is posted to: only the name shown
    } cases[] = {
        {"Banca Uno", 0, 0}, {"banca uno", 1, 1},
        {"BANCA UNO", -1, -1},  // two in other letters: none chosen
        {"banca due", 2, -1},   {" Banca Due ", 2, -1}, {"Cassa contante", 3, 3},
        {"Banca", -1, -1},      {"", -1, -1},           {"Banca Tre", -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bank::AccountIndexOfText(list, QLatin1String(c.text)), c.shown) << c.text;
        EXPECT_EQ(bank::AccountIndexOfName(list, QLatin1String(c.text)), c.posted) << c.text;
    }
    // The movement windows' list: every account, the cash included, by name.
    QStringList names;
    // The list comes back ordered by name, with the cash account among the others.
    for (const auto& a : bank::MovementAccounts()) names << a.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("Banca Due"), QStringLiteral("Banca Uno"),
                                  QStringLiteral("Cassa contante")}));
}

TEST_F(MovementsTest, ATransfersLegsAreNumberedAlikeAndMoveBothBalances) {
    // The second leg's number is found taken: it moves on to the next free
    // one, as the first leg would.
    data->setCounter(QStringLiteral("mcc"), 200);
    // The counter is at 200, so the first leg takes 201. The second leg's 202 is taken here, so
    // that leg moves on to 203, and the counter ends at 203.
    PutMovement(QStringLiteral("00000202"), QStringLiteral("00059"), QStringLiteral("20240301"), 0, 0);
    // Taken after the movement at 202 is written. Its zero amounts change no balance.
    const double before = sumOfBalances();
    bank::TransferKeys keys;
    ASSERT_EQ(bank::RegisterTransfer(QStringLiteral("00058"), QLatin1String(bank::kCashOnHandCode),
                                     QStringLiteral("20240315"), QStringLiteral("Giroconto"), 500, keys),
              vmx::Ok);
    EXPECT_EQ(keys.into, QStringLiteral("00000201"));
    EXPECT_EQ(keys.outOf, QStringLiteral("00000203"));
    EXPECT_EQ(data->counter(QStringLiteral("mcc")), 203);
    const auto moves = Movements();
    const CashMovementRecord& in = moves.at(keys.into);
    const CashMovementRecord& out = moves.at(keys.outOf);
    EXPECT_EQ(in.bankAccountCode, QStringLiteral("00058"));
    EXPECT_DOUBLE_EQ(in.incomingAmount, 500);
    EXPECT_DOUBLE_EQ(in.outgoingAmount, 0);
    EXPECT_EQ(out.bankAccountCode, QStringLiteral("99999"));
    EXPECT_DOUBLE_EQ(out.incomingAmount, 0);
    EXPECT_DOUBLE_EQ(out.outgoingAmount, 500);
    // The outgoing leg's account-and-date key is built from the cash code "99999" the same way as
    // any other account's.
    EXPECT_EQ(out.accountDateKey, QStringLiteral("9999920240315"));
    EXPECT_EQ(in.description, out.description);
    // 1000 + 500 on the receiving account; the cash goes 300 - 500 = -200.
    EXPECT_DOUBLE_EQ(Balance(QStringLiteral("00058")), 1500);
    EXPECT_DOUBLE_EQ(Balance(QStringLiteral("99999")), -200);
    // The money only moved between accounts: the total is what it was before.
    EXPECT_DOUBLE_EQ(sumOfBalances(), before);
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(MovementsTest, ASecondLegThatCannotBeWrittenTakesTheFirstBack) {
    // The "Avere" account was deleted from another workstation after the
    // window listed it: its leg cannot be posted.
    data->responder.onUnexpected = [](const testsupport::RecordedMessage&) {};
    // Kept so the failed transfer can be shown to have added or removed no account.
    const auto accountsBefore = Accounts();
    bank::TransferKeys keys;
    EXPECT_NE(bank::RegisterTransfer(QStringLiteral("00058"), QStringLiteral("00077"), QStringLiteral("20240315"),
                                     QStringLiteral("Giroconto"), 500, keys),
              vmx::Ok);
    // The first leg was written and then taken back, so its key is cleared as well.
    EXPECT_TRUE(keys.into.isEmpty());
    EXPECT_TRUE(Movements().empty()) << "the first leg went with the second";
    EXPECT_DOUBLE_EQ(Balance(QStringLiteral("00058")), 1000) << "and its balance with it";
    // Both numbers drawn for the two legs are given back.
    EXPECT_EQ(data->counter(QStringLiteral("mcc")), 0);
    const QStringList said = texts();
    ASSERT_FALSE(said.isEmpty());
    // Whatever else the failed leg reported, the last message tells the operator the transfer was
    // not registered.
    EXPECT_EQ(said.last(), QString::fromUtf8(bank::kTransferNotRegistered)) << "the operator is told";
    EXPECT_EQ(Accounts().size(), accountsBefore.size());
}

}  // namespace
