// The daily takings: the VAT taken out of a gross amount, the checks of
// "&Registra", the receipts and account lines written under one number drawn
// under the lock of counter "iv", and the revision that reads at load and
// rewrites or removes in one operation.

#include "registrations/common/Posting.h"
#include "registrations/sales/Takings.h"
#include "shared/Counters.h"
#include "shared/records/CounterRecord.h"
#include "shared/records/ReceiptsRegisterLine.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/registrations/sales/SalesRegistrationKit.h"

#include <gtest/gtest.h>

using namespace registrations;
using namespace salestest;

namespace {

// The expected splits follow from a gross amount G at rate R: taxable = G / (1 + R/100) rounded to
// the cent, and VAT = G - taxable. For example, 100 / 1.22 = 81.967 gives 81.97 + 18.03, and 10 /
// 1.10 = 9.0909 gives 9.09 + 0.91.
TEST(TakingsVat, ExtractionFromTheGrossWithItsOneCentCorrection) {
    struct Case {
        double gross, rate, taxable, vat;
    };
    const Case cases[] = {
        {100.00, 22, 81.97, 18.03},
        // 81.98 + 18.04 (the VAT on 81.98) exceed 100.01 by a cent: the VAT
        // on the net stands and the taxable amount gives the cent back.
        {100.01, 22, 81.97, 18.04},
        {122.00, 22, 100.00, 22.00},
        {110.00, 10, 100.00, 10.00},
        {10.00, 10, 9.09, 0.91},
        {0.01, 22, 0.01, 0.00},
        {-100.00, 22, -81.97, -18.03},
        {0.00, 22, 0.00, 0.00},
    };
    for (const Case& c : cases) {
        // Each case checks both parts of the split, and every listed pair adds back to the gross.
        const Split s = ExtractVat(c.gross, c.rate);
        EXPECT_DOUBLE_EQ(s.taxable, c.taxable) << c.gross << " at " << c.rate;
        EXPECT_DOUBLE_EQ(s.vat, c.vat) << c.gross << " at " << c.rate;
    }
    // Without the box the VAT is added on the net amount.
    EXPECT_DOUBLE_EQ(RowVat(81.97, 22), 18.03);
    // 0.02 at 22 % is 0.0044, which rounds to 0.00.
    EXPECT_DOUBLE_EQ(RowVat(0.02, 22), 0.0);
}

// Same setup as the invoice fixture. The hook is reset for the same reason: the wait test captures
// its locals by reference.
struct Takings : registrationtest::WithCompanyYear {
    void SetUp() override {
        WithCompanyYear::SetUp();
        MakeSalesData();
    }
    void TearDown() override {
        setLockWaitHook(nullptr);
        WithCompanyYear::TearDown();
    }
    // Takings of 15/03/2024: 81,97 + 18,03 at 22 % on RICAVI VENDITE, row 1
    // empty, 50,00 at the zero rate on ALTRI RICAVI.
    static Entry takings() {
        Entry e;
        e.registrationDate = QStringLiteral("15/03/2024");
        e.description = QStringLiteral("Corrispettivo");
        e.rows[0] = Row("RICAVI VENDITE", 81.97, "22", 18.03);
        e.rows[2] = Row("ALTRI RICAVI", 50, "N8", 0);
        return e;
    }
    // An empty revising number posts new takings; a registration number rewrites that
    // registration.
    PostingResult post(const Entry& e, const QString& revising = QString()) {
        const PostingResult r = sales::RegisterTakings(e, revising);
        if (r.outcome == PostingResult::Refused)
            ADD_FAILURE() << "refused: " << r.refusal.message.toStdString() << " row " << r.refusal.row;
        return r;
    }
};

TEST_F(Takings, ReceiptsAndAccountLinesUnderOneNumber) {
    const PostingResult r = post(takings());
    ASSERT_EQ(r.outcome, PostingResult::Posted);
    // The number first, then one value per line, in row order.
    EXPECT_EQ(r.registrationNumber, QStringLiteral("00000001"));
    EXPECT_EQ(r.lineKeys, (QStringList{QStringLiteral(" 2"), QStringLiteral(" 3")}));
    EXPECT_EQ(r.accountLineKeys, (QStringList{QStringLiteral(" 1"), QStringLiteral(" 2")}));
    // Takings make no deadlines.
    EXPECT_TRUE(r.deadlineKeys.isEmpty());
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 3);
    EXPECT_EQ(data->counter(QStringLiteral("dati")), 2);
    EXPECT_TRUE(ivLockFree());
    // Takings draw their numbers from "iv" but write their lines to the receipts register "ic",
    // never to the sales register.
    EXPECT_TRUE(All<SalesRegisterLine>("iv").empty());
    EXPECT_TRUE(Deadlines().empty());

    const auto lines = All<ReceiptsRegisterLine>("ic");
    ASSERT_EQ(lines.size(), 2u);
    // The empty row 1 takes no key: rows 0 and 2 get " 2" and " 3".
    const ReceiptsRegisterLine& a = lines.at(QStringLiteral(" 2"));
    const ReceiptsRegisterLine& b = lines.at(QStringLiteral(" 3"));
    for (const ReceiptsRegisterLine* l : {&a, &b}) {
        EXPECT_EQ(l->month, QStringLiteral("03"));
        // The registration date is kept as yyyymmdd in the receipts line.
        EXPECT_EQ(l->registrationDateKey, QStringLiteral("20240315"));
        EXPECT_EQ(l->description, QStringLiteral("Corrispettivo"));
        EXPECT_EQ(l->outOfVatAmount, 0);
        EXPECT_EQ(l->registrationNumber, QStringLiteral("00000001"));
        EXPECT_EQ(l->reservedAmount1, 0);
        EXPECT_EQ(l->reservedAmount2, 0);
        EXPECT_TRUE(l->reservedText1.isEmpty());
        EXPECT_TRUE(l->reservedText2.isEmpty());
    }
    EXPECT_EQ(a.taxableAmount, 81.97);
    EXPECT_EQ(a.vatCode, QStringLiteral("22"));
    // The code stays as typed ("22"), while the rate is written as text with a leading space.
    EXPECT_EQ(a.vatRateText, QStringLiteral(" 22"));
    EXPECT_EQ(a.vatAmount, 18.03);
    EXPECT_EQ(a.counterAccountCode, QStringLiteral("00200"));
    // A zero rate: no VAT, the rate " 0".
    EXPECT_EQ(b.taxableAmount, 50);
    EXPECT_EQ(b.vatCode, QStringLiteral("N8"));
    EXPECT_EQ(b.vatRateText, QStringLiteral(" 0"));
    EXPECT_EQ(b.vatAmount, 0);
    EXPECT_EQ(b.counterAccountCode, QStringLiteral("00201"));

    const auto accounts = All<RegistrationAccountLine>("tt");
    ASSERT_EQ(accounts.size(), 2u);
    const RegistrationAccountLine& t1 = accounts.at(QStringLiteral(" 1"));
    EXPECT_EQ(t1.registrationNumber, QStringLiteral("00000001"));
    EXPECT_EQ(t1.accountName, QStringLiteral("RICAVI VENDITE"));
    EXPECT_EQ(t1.taxableText, QStringLiteral("81,97"));
    EXPECT_EQ(t1.vatCode, QStringLiteral("22"));
    EXPECT_EQ(t1.vatText, QStringLiteral("18,03"));
    const RegistrationAccountLine& t2 = accounts.at(QStringLiteral(" 2"));
    EXPECT_EQ(t2.accountName, QStringLiteral("ALTRI RICAVI"));
    EXPECT_EQ(t2.taxableText, QStringLiteral("50,00"));
    EXPECT_TRUE(t2.vatText.isEmpty());
}

// With every row empty the posting still succeeds and uses one "iv" value for its number, but no
// line or "dati" value.
TEST_F(Takings, EveryRowEmptyDrawsANumberAndWritesNothing) {
    Entry e;
    e.registrationDate = QStringLiteral("15/03/2024");
    e.description = QStringLiteral("Corrispettivo");
    const PostingResult r = post(e);
    ASSERT_EQ(r.outcome, PostingResult::Posted);
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 1);
    EXPECT_EQ(data->counter(QStringLiteral("dati")), 0);
    EXPECT_TRUE(All<ReceiptsRegisterLine>("ic").empty());
    EXPECT_TRUE(All<RegistrationAccountLine>("tt").empty());
    EXPECT_TRUE(ivLockFree());
}

TEST_F(Takings, ChecksInTheirOrderWithTheirTextsAndFocus) {
    struct Case {
        const char* what;
        std::function<void(Entry&)> change;
        // An empty message stands for a beep only, which also carries no title.
        QString message;  // empty: a beep only
        Field field;
        int row;
    };
    const QString err = QStringLiteral("Errore");
    const std::vector<Case> cases = {
        {"date of another year", [](Entry& e) { e.registrationDate = QStringLiteral("15/03/2023"); },
         QStringLiteral("La data inserita non è valida"), Field::RegistrationDate, -1},
        {"date not typed", [](Entry& e) { e.registrationDate = QStringLiteral("__/__/____"); },
         QStringLiteral("La data inserita non è valida"), Field::RegistrationDate, -1},
        {"account without amount", [](Entry& e) { e.rows[1] = Row("ALTRI RICAVI", 0, "", 0); },
         QStringLiteral("E' STATO INSERITO IL CONTO MA NON L'IMPONIBILE"), Field::Taxable, 1},
        {"amount without account", [](Entry& e) { e.rows[1] = Row("", 10, "22", 2.2); },
         QStringLiteral("E' STATO INSERITO L'IMPONIBILE MA NON IL CONTO "), Field::Account, 1},
        {"amount without code", [](Entry& e) { e.rows[1] = Row("ALTRI RICAVI", 10, "", 0); },
         QStringLiteral("E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA"), Field::VatCode, 1},
        {"VAT without account", [](Entry& e) { e.rows[1] = Row("", 0, "22", 2.2); },
         QStringLiteral("E' STATO INSERITO UN IMPORTO IVA MA NON IL CONTO"), Field::Account, 1},
        // A negative amount needs its account and code too: the row could not
        // be written whole without them.
        {"negative amount without account", [](Entry& e) { e.rows[3] = Row("", -5, "22", -1.1); },
         QStringLiteral("E' STATO INSERITO L'IMPONIBILE MA NON IL CONTO "), Field::Account, 3},
        // Row 0 comes before row 4.
        {"row order", [](Entry& e) { e.rows[4] = Row("ALTRI RICAVI", 0, "", 0); e.rows[0].vatCode.clear(); },
         QStringLiteral("E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA"), Field::VatCode, 0},
        // What the fields check when left, again: a customer is no
        // counter-account, a code with a non-deductible share is refused.
        {"customer as account", [](Entry& e) { e.rows[0].account = QStringLiteral("ROSSI SRL"); }, QString(),
         Field::Account, 0},
        {"non-deductible code", [](Entry& e) { e.rows[2].vatCode = QStringLiteral("ND"); }, QString(), Field::VatCode, 2},
        {"unknown code", [](Entry& e) { e.rows[2].vatCode = QStringLiteral("XX"); }, QString(), Field::VatCode, 2},
    };
    // Each case starts from the valid takings with one change, so it trips exactly the check under
    // test.
    for (const Case& c : cases) {
        Entry e = takings();
        c.change(e);
        // 2024 is the company year the registration date must fall in, so a 2023 date is refused.
        const Refusal r = sales::CheckTakings(e, 2024);
        ASSERT_TRUE(r.refused) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
        // The title "Errore" comes only with a message.
        EXPECT_EQ(r.title, c.message.isEmpty() ? QString() : err) << c.what;
        EXPECT_EQ(r.field, c.field) << c.what;
        EXPECT_EQ(r.row, c.row) << c.what;
        EXPECT_TRUE(r.beep) << c.what;
        // A refused entry writes nothing and draws no number.
        EXPECT_EQ(sales::RegisterTakings(e).outcome, PostingResult::Refused) << c.what;
    }
    // After every refusal "iv" is still 0, so the checks run before any number is drawn.
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 0);
    EXPECT_TRUE(All<ReceiptsRegisterLine>("ic").empty());
}

TEST_F(Takings, TheNumberWaitsForTheIvLockHeldByAnotherWorkstation) {
    // Same lock contention as for invoices: the third wait lets the other workstation's lock go.
    Table<CounterRecord> other("pr");
    ASSERT_EQ(other.open(), vmx::Ok);
    ASSERT_EQ(vmx::VmxLock(other.handle(), QStringLiteral("iv")), vmx::Ok);
    int waits = 0;
    setLockWaitHook([&] {
        if (++waits == 3) other.unlock(QStringLiteral("iv"));
    });
    const PostingResult r = post(takings());
    EXPECT_EQ(r.outcome, PostingResult::Posted);
    EXPECT_GE(waits, 3);
    EXPECT_EQ(r.registrationNumber, QStringLiteral("00000001"));
}

TEST_F(Takings, ALineKeyTakenMovesOnAndAFailureWritesNothing) {
    {
        Table<ReceiptsRegisterLine> ic("ic");
        ic.open();
        ReceiptsRegisterLine stray;
        stray.registrationNumber = QStringLiteral("00000099");
        // Key " 2" of "ic" is already taken by an unrelated line.
        ASSERT_EQ(ic.put(QStringLiteral(" 2"), stray, vmx::Add), vmx::Ok);
    }
    const PostingResult r = post(takings());
    ASSERT_EQ(r.outcome, PostingResult::Posted);
    EXPECT_EQ(r.lineKeys, (QStringList{QStringLiteral(" 3"), QStringLiteral(" 4")}));
    // The number takes 1, key 2 is skipped, and the two lines take 3 and 4, so the counter ends at
    // 4.
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 4);

    // The second row's account went away after the checks: nothing of this
    // registration stays, not even its number.
    Entry e = takings();
    e.rows[2].account = QStringLiteral("CONTO SPARITO");
    // Queues the OK for the archive-error message box.
    data->responder.answer(AnswerOk);
    const PostingResult f = Post(e, TakingsKind());
    EXPECT_EQ(f.outcome, PostingResult::Failed);
    ASSERT_EQ(data->responder.messages().size(), 1u);
    EXPECT_EQ(data->responder.messages()[0].title, QStringLiteral("Errore durante operazione sugli archivi"));
    // Only the stray line and the first posting's 2 lines remain.
    EXPECT_EQ(All<ReceiptsRegisterLine>("ic").size(), 3u);
    EXPECT_EQ(All<RegistrationAccountLine>("tt").size(), 2u);
    // The counter stays at 4: the failed posting's number is undone too.
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 4);
    EXPECT_TRUE(ivLockFree());
}

TEST_F(Takings, RevisionLoadReadsOnly) {
    const PostingResult r = post(takings());
    ASSERT_EQ(r.outcome, PostingResult::Posted);
    const auto before = All<ReceiptsRegisterLine>("ic");
    Entry e;
    const LoadedRegistration l = LoadRegistration(r.registrationNumber, e, RegisterKind::Receipts);
    EXPECT_TRUE(l.found);
    EXPECT_EQ(e.registrationDate, QStringLiteral("15/03/2024"));
    EXPECT_EQ(e.description, QStringLiteral("Corrispettivo"));
    // The rows come from the account lines, as they were displayed.
    EXPECT_EQ(e.rows[0].account, QStringLiteral("RICAVI VENDITE"));
    EXPECT_EQ(e.rows[0].taxableText, QStringLiteral("81,97"));
    EXPECT_EQ(e.rows[0].taxable, 81.97);
    EXPECT_EQ(e.rows[0].vatText, QStringLiteral("18,03"));
    EXPECT_EQ(e.rows[1].account, QStringLiteral("ALTRI RICAVI"));
    EXPECT_TRUE(e.rows[1].vatText.isEmpty());
    for (int i = 2; i < kRows; ++i) EXPECT_TRUE(e.rows[std::size_t(i)].isEmpty()) << i;
    EXPECT_EQ(All<ReceiptsRegisterLine>("ic").size(), before.size());
    // Loading draws nothing: the counter stays at 3.
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 3);

    // A number without receipts lines: nothing found, no message.
    Entry none;
    EXPECT_FALSE(LoadRegistration(QStringLiteral("00000077"), none, RegisterKind::Receipts).found);
    // A number that is not found leaves the entry untouched.
    EXPECT_TRUE(none.registrationDate.isEmpty());
}

TEST_F(Takings, RevisionRegistraRewritesUnderANewNumberAndEliminaRemoves) {
    const PostingResult first = post(takings());
    Entry other = takings();
    other.registrationDate = QStringLiteral("16/03/2024");
    const PostingResult second = post(other);
    ASSERT_EQ(second.outcome, PostingResult::Posted);
    EXPECT_EQ(second.registrationNumber, QStringLiteral("00000004"));

    // "&Registra" without changes: the same rows under a new number, one
    // value of "iv" plus one per line; the old account lines stay.
    Entry e;
    LoadRegistration(first.registrationNumber, e, RegisterKind::Receipts);
    const PostingResult again = post(e, first.registrationNumber);
    ASSERT_EQ(again.outcome, PostingResult::Posted);
    EXPECT_EQ(again.registrationNumber, QStringLiteral("00000007"));
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 9);
    EXPECT_TRUE(ivLockFree());
    std::map<QString, int> byNumber;
    for (const auto& [key, l] : All<ReceiptsRegisterLine>("ic")) ++byNumber[l.registrationNumber];
    // The first registration's lines are gone and the second's are untouched.
    EXPECT_EQ(byNumber, (std::map<QString, int>{{QStringLiteral("00000004"), 2}, {QStringLiteral("00000007"), 2}}));
    // Three postings of 2 account lines each; the rewrite removes none.
    EXPECT_EQ(All<RegistrationAccountLine>("tt").size(), 6u);
    for (const auto& [key, l] : All<ReceiptsRegisterLine>("ic"))
        if (l.registrationNumber == QStringLiteral("00000007")) {
            // The rewritten lines keep the loaded date, 15/03, and not the 16/03 of the
            // registration posted in between.
            EXPECT_EQ(l.registrationDateKey, QStringLiteral("20240315"));
            EXPECT_EQ(l.description, QStringLiteral("Corrispettivo"));
        }

    // A refused revision changes nothing.
    Entry bad = e;
    bad.rows[0].vatCode.clear();
    // A row with no VAT code is refused, and nothing is removed.
    EXPECT_EQ(sales::RegisterTakings(bad, again.registrationNumber).outcome, PostingResult::Refused);
    EXPECT_EQ(All<ReceiptsRegisterLine>("ic").size(), 4u);

    // "&Elimina": that registration's lines go, without a question; the other
    // registration and every account line stay.
    EXPECT_EQ(RemoveRegistration(again.registrationNumber, RegisterKind::Receipts).outcome, Removal::Removed);
    const auto left = All<ReceiptsRegisterLine>("ic");
    ASSERT_EQ(left.size(), 2u);
    for (const auto& [key, l] : left) EXPECT_EQ(l.registrationNumber, QStringLiteral("00000004"));
    EXPECT_EQ(All<RegistrationAccountLine>("tt").size(), 6u);
}

}  // namespace
