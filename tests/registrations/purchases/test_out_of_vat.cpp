// Amounts outside VAT: the one line in each of the three registers, its
// checks in their order, the number and key drawn past a taken key, the
// failures that leave nothing behind, and the revision (load, replace into
// the same or another register, remove).

#include "registrations/purchases/OutOfVat.h"
#include "registrations/purchases/PurchaseRegistrations.h"
#include "shared/records/CounterRecord.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "shared/records/ReceiptsRegisterLine.h"
#include "shared/records/RegistrationAccountLine.h"
#include "shared/records/SalesRegisterLine.h"
#include "tests/registrations/RegistrationFixture.h"
#include "tests/registrations/purchases/PurchaseRegistrationKit.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace registrations;
using namespace registrations::purchases;
using namespace purchasetest;

namespace {

// What any register's line says, read back in the terms of the window.
struct Written {
    // Key under which the line is stored in its register table, as returned by All; the tests find
    // the posted line by this key.
    QString key;
    QString month;
    QString date;         // registrationDate (purchases, sales) or the date key (receipts)
    QString registerKey;  // empty for receipts
    // The register's out-of-VAT amount, read with its sign as stored, so -150,00 typed comes back
    // as -150.0.
    double amount = 0;
    QString accountCode;
    QString causale;
    QString number;
    // Taxable and VAT amounts, which the tests expect to be zero on every line this window writes.
    double taxable = 0, vat = 0;
    QString vatCode, rate;
    QString documentFields;  // everything of a document, joined: empty on these lines
    // For receipts this slot holds reservedAmount1 + reservedAmount2, so a single zero check
    // covers all three kinds.
    double flags = 0;        // originFlag + withoutAccountFlag + priorYearCreditNote
};

// Reads every line of the chosen register table ("ia", "iv" or "ic") and maps each record kind
// onto Written, so one set of expectations serves all three registers. Receipts have no register
// key and no document fields, and their description fills the causale slot.
std::vector<Written> linesOf(RegisterKind reg) {
    std::vector<Written> out;
    if (reg == RegisterKind::Purchases)
        for (const auto& [k, l] : All<PurchaseRegisterLine>("ia"))
            out.push_back({k, l.month, l.registrationDate, l.registerKey, l.outOfVatAmount, l.counterAccountCode,
                           l.causale, l.registrationNumber, l.taxableAmount, l.vatAmount, l.vatCode, l.vatRateText,
                           l.protocolNumber + l.supplierInvoiceNumber + l.documentDate + l.partyCode,
                           l.withoutAccountFlag + l.priorYearCreditNote});
    else if (reg == RegisterKind::Sales)
        for (const auto& [k, l] : All<SalesRegisterLine>("iv"))
            out.push_back({k, l.month, l.registrationDate, l.registerKey, l.outOfVatAmount, l.counterAccountCode,
                           l.causale, l.registrationNumber, l.taxableAmount, l.vatAmount, l.vatCode, l.vatRateText,
                           l.invoiceNumber + l.documentDate + l.partyCode + l.priorYearCreditNote,
                           l.originFlag + l.withoutAccountFlag});
    else
        for (const auto& [k, l] : All<ReceiptsRegisterLine>("ic"))
            out.push_back({k, l.month, l.registrationDateKey, QString(), l.outOfVatAmount, l.counterAccountCode,
                           l.description, l.registrationNumber, l.taxableAmount, l.vatAmount, l.vatCode,
                           l.vatRateText, QString(), l.reservedAmount1 + l.reservedAmount2});
    // One entry per stored line; an empty vector means the register holds nothing.
    return out;
}

// Table name of the register, used only in trace messages; any kind that is not Purchases or Sales
// reads as "ic".
const char* nameOf(RegisterKind reg) {
    return reg == RegisterKind::Purchases ? "ia" : reg == RegisterKind::Sales ? "iv" : "ic";
}

// Builds an entry that passes every check: registration on 05/03/2024, the given account name, and
// the amount text parsed into e.amount.
OutOfVatEntry Amount(RegisterKind reg, const char* account = "SPESE AUTO", const char* amount = "-150,00") {
    OutOfVatEntry e;
    e.reg = reg;
    e.registrationDate = QStringLiteral("05/03/2024");
    e.account = QString::fromUtf8(account);
    e.amountText = QString::fromUtf8(amount);
    // amountRead is true when the text parses or is empty, so an empty amount reaches the "no
    // amount" check rather than the "unreadable amount" one.
    e.amountRead = ParseAmount(e.amountText, e.amount) || e.amountText.isEmpty();
    // The causale contains double quotes, so the tests also show that quoted text is stored and
    // loaded unchanged.
    e.causale = QStringLiteral("RIMBORSO SPESE \"varie\"");
    return e;
}

struct OutOfVat : registrationtest::WithCompanyYear {
    void SetUp() override {
        WithCompanyYear::SetUp();
        MakePurchaseData();
        // A fixed today, so the empty-date test knows the date that must be substituted.
        G.TodayText = QStringLiteral("15/03/2024");
        // The date mask with the year already filled in, passed to CheckOutOfVat as the value that
        // counts as "no date typed".
        G.DateMaskWithYear = QStringLiteral("__/__/") + G.FiscalYear;
    }
    // A line of the register keyed `key`, as another registration left it.
    void occupy(RegisterKind reg, const QString& key) {
        // Writes an empty record with vmx::Add under the key, so a later posting finds that key
        // taken; the record's registration number stays empty, which lets the tests tell it apart
        // from the posted line. A failing ASSERT here returns only from this helper.
        if (reg == RegisterKind::Purchases) {
            Table<PurchaseRegisterLine> t("ia");
            ASSERT_EQ(t.open(), vmx::Ok);
            ASSERT_EQ(t.put(key, PurchaseRegisterLine{}, vmx::Add), vmx::Ok);
        } else if (reg == RegisterKind::Sales) {
            Table<SalesRegisterLine> t("iv");
            ASSERT_EQ(t.open(), vmx::Ok);
            ASSERT_EQ(t.put(key, SalesRegisterLine{}, vmx::Add), vmx::Ok);
        } else {
            Table<ReceiptsRegisterLine> t("ic");
            ASSERT_EQ(t.open(), vmx::Ok);
            ASSERT_EQ(t.put(key, ReceiptsRegisterLine{}, vmx::Add), vmx::Ok);
        }
    }
    // Posts with a fixed answer to the empty-account question; the default No means an empty
    // account is refused.
    PostingResult registerAmount(OutOfVatEntry e, bool answer = false) {
        return RegisterOutOfVat(e, [answer] { return answer; });
    }
};

// All three registers, in the order the loops visit them.
const RegisterKind kRegisters[] = {RegisterKind::Purchases, RegisterKind::Sales, RegisterKind::Receipts};

TEST_F(OutOfVat, OneLineInEachRegisterWithTheAmountAsTyped) {
    struct Case {
        RegisterKind reg;
        const char* account;
        const char* code;  // the account's code written
    };
    const Case cases[] = {
        {RegisterKind::Purchases, "SPESE AUTO", "00401"}, {RegisterKind::Sales, "SPESE AUTO", "00401"},
        {RegisterKind::Receipts, "SPESE AUTO", "00401"},  {RegisterKind::Purchases, "", ""},
        {RegisterKind::Sales, "", ""},                    {RegisterKind::Receipts, "", ""},
    };
    // The fixture is not reset between cases, and all three registers draw from the one counter
    // "iv", so the n-th posting gets number n. For example, the sixth case, receipts without an
    // account, gets 00000006.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.reg)) + " account '" + c.account + "'");
        bool asked = false;
        OutOfVatEntry e = Amount(c.reg, c.account);
        const PostingResult r = RegisterOutOfVat(e, [&asked] {
            asked = true;
            return true;  // answered Yes: registered without account
        });
        ASSERT_EQ(r.outcome, PostingResult::Posted);
        ++n;
        // The question is asked only when the account is empty; with an account, the callback is
        // never called.
        EXPECT_EQ(asked, QString::fromUtf8(c.account).isEmpty());
        // The registration number and the line key come from the same draw: EightDigits pads the
        // number to eight digits, and the key is its signed-number text.
        const QString number = EightDigits(n), key = SignedNumberText(qint64(n));
        EXPECT_EQ(r.registrationNumber, number);
        EXPECT_EQ(r.lineKeys, QStringList{key});
        // The counter is "iv" even for purchases and receipts: one sequence numbers every
        // out-of-VAT line.
        EXPECT_EQ(data->counter(QStringLiteral("iv")), n);
        EXPECT_TRUE(ivLockFree());

        const std::vector<Written> lines = linesOf(c.reg);
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const Written& w) { return w.key == key; });
        ASSERT_NE(it, lines.end());
        const Written& w = *it;
        EXPECT_EQ(w.month, QStringLiteral("03"));
        // Receipts store only the date as a yyyymmdd key. Purchases and sales keep the typed
        // dd/mm/yyyy date and add the yyyymmdd form as the register key.
        EXPECT_EQ(w.date, c.reg == RegisterKind::Receipts ? QStringLiteral("20240305") : QStringLiteral("05/03/2024"));
        EXPECT_EQ(w.registerKey, c.reg == RegisterKind::Receipts ? QString() : QStringLiteral("20240305"));
        EXPECT_EQ(w.amount, -150.0);
        // An empty account, posted after a Yes, leaves the account code empty instead of failing.
        EXPECT_EQ(w.accountCode, QString::fromUtf8(c.code));
        EXPECT_EQ(w.causale, e.causale);
        EXPECT_EQ(w.number, number);
        EXPECT_EQ(w.taxable, 0);
        EXPECT_EQ(w.vat, 0);
        EXPECT_TRUE(w.vatCode.isEmpty() && w.rate.isEmpty());
        EXPECT_TRUE(w.documentFields.isEmpty()) << w.documentFields.toStdString();
        EXPECT_EQ(w.flags, 0);
    }
    // Nothing else of a registration: no account lines.
    EXPECT_TRUE(All<RegistrationAccountLine>("tt").empty());
}

TEST_F(OutOfVat, ChecksInTheirOrderWithTheirTexts) {
    struct Case {
        const char* name;
        std::function<void(OutOfVatEntry&)> change;
        bool answer;          // to the empty-account question
        bool asked;           // whether it was asked
        // True when the empty-account question must have been called for this case.
        const char* message;  // nullptr: passes; "": refused without message
        Field field;
        bool beep;
    };
    // Each case changes one valid purchases entry. The first matching check decides the outcome,
    // so a case with several faults shows which check comes first.
    const Case cases[] = {
        {"no account, answered No", [](OutOfVatEntry& e) { e.account.clear(); }, false, true, "", Field::Account,
         false},
        {"no account and nothing else, answered No",
         [](OutOfVatEntry& e) {
             // With every field empty, the account question still comes first; answering No
             // refuses silently, focuses Account and does not beep.
             e.account.clear();
             e.causale.clear();
             e.amountText.clear();
             e.amount = 0;
         },
         false, true, "", Field::Account, false},
        {"no account answered Yes, no causale",
         [](OutOfVatEntry& e) {
             // A Yes lets the checks go on, so the missing causale is the next refusal.
             e.account.clear();
             e.causale.clear();
         },
         true, true, "NON E' STATA INSERITA LA CAUSALE", Field::Description, true},
        {"causale before amount",
         [](OutOfVatEntry& e) {
             // Causale and amount both missing: the causale message wins, so causale is checked
             // before amount.
             e.causale.clear();
             e.amountText.clear();
             e.amount = 0;
         },
         false, false, "NON E' STATA INSERITA LA CAUSALE", Field::Description, true},
        {"amount empty",
         [](OutOfVatEntry& e) {
             e.amountText.clear();
             e.amount = 0;
         },
         false, false, "NON E' STATO INSERITO L'IMPORTO", Field::Total, true},
        {"amount 0",
         [](OutOfVatEntry& e) {
             // An amount that reads as zero is treated like an empty one.
             e.amountText = QStringLiteral("0,00");
             e.amount = 0;
         },
         false, false, "NON E' STATO INSERITO L'IMPORTO", Field::Total, true},
        {"amount unreadable",
         [](OutOfVatEntry& e) {
             // Unparsable text has amountRead false, which gives "Importo non valido" rather than
             // the "no amount" message.
             e.amountText = QStringLiteral("12x");
             e.amount = 0;
             e.amountRead = false;
         },
         false, false, "Importo non valido", Field::Total, true},
        {"amount too large", [](OutOfVatEntry& e) { e.amount = 1e9; }, false, false, "Importo non valido",
         Field::Total, true},
        {"date of another year", [](OutOfVatEntry& e) { e.registrationDate = QStringLiteral("05/03/2023"); }, false,
         false, "La data inserita non è valida", Field::RegistrationDate, true},
        {"a customer is no account", [](OutOfVatEntry& e) { e.account = QStringLiteral("ROSSI SRL"); }, false,
         false, "", Field::Account, true},
        {"largest amount", [](OutOfVatEntry& e) { e.amount = -999999999; }, false, false, nullptr, Field::None,
         false},
    };
    // Every case starts again from Amount(Purchases), so the cases do not depend on each other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutOfVatEntry e = Amount(RegisterKind::Purchases);
        c.change(e);
        bool asked = false;
        const Refusal r = CheckOutOfVat(
            e,
            [&] {
                asked = true;
                return c.answer;
            },
            G.DateMaskWithYear, G.TodayText, 2024);
        EXPECT_EQ(asked, c.asked);
        if (!c.message) {
            EXPECT_FALSE(r.refused);
            continue;
        }
        // A case with an empty message is a silent refusal: refused, with no text.
        ASSERT_TRUE(r.refused);
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        // Title and buttons are checked only when there is a message; silent refusals show no
        // window.
        if (*c.message) {
            EXPECT_EQ(r.title, QStringLiteral("Errore"));
            EXPECT_EQ(r.buttons, MsgExclamation);
        }
        EXPECT_EQ(r.field, c.field);
        EXPECT_EQ(r.beep, c.beep);
    }
    // A refused registration writes nothing and draws nothing.
    OutOfVatEntry e = Amount(RegisterKind::Sales, "");
    EXPECT_EQ(registerAmount(e, false).outcome, PostingResult::Refused);
    EXPECT_TRUE(linesOf(RegisterKind::Sales).empty());
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 0);
}

TEST_F(OutOfVat, TheQuestionOfTheEmptyAccount) {
    // The responder returns each canned answer in turn; the function returns true only for Yes.
    for (const qint16 answer : {qint16(AnswerYes), qint16(AnswerNo)}) {
        data->responder.answer(answer);
        const int beeps = data->platform.beeps;
        EXPECT_EQ(AskRegisterWithoutAccount(), answer == AnswerYes);
        // Each question costs two beeps, so two questions make four in total.
        EXPECT_EQ(data->platform.beeps, beeps + 2);  // its own, then the message window's
    }
    // One recorded message per question; the first is enough to check the text, buttons and title.
    ASSERT_EQ(data->responder.messages().size(), 2u);
    const testsupport::RecordedMessage& m = data->responder.messages()[0];
    EXPECT_EQ(m.text, QStringLiteral("Non è stato inserito il conto. Registrare lo stesso?"));
    EXPECT_EQ(m.buttons, MsgYesNoDefaultNo);
    EXPECT_EQ(m.title, QStringLiteral("Attenzione"));
}

TEST_F(OutOfVat, EmptyOrMaskDateBecomesToday) {
    // An empty date, a bare mask and a mask with only the year are all treated as no date.
    for (const char* typed : {"", "__/__/____", "__/__/2024"}) {
        OutOfVatEntry e = Amount(RegisterKind::Purchases);
        e.registrationDate = QString::fromUtf8(typed);
        // The callback is empty, which works only because the account is filled and the question
        // is never asked.
        ASSERT_EQ(RegisterOutOfVat(e, {}).outcome, PostingResult::Posted) << typed;
        // The entry is taken by reference, and the substituted today is written back into it.
        EXPECT_EQ(e.registrationDate, QStringLiteral("15/03/2024"));
    }
    // All three posted lines carry today's date and its yyyymmdd register key.
    for (const Written& w : linesOf(RegisterKind::Purchases)) {
        EXPECT_EQ(w.date, QStringLiteral("15/03/2024"));
        EXPECT_EQ(w.registerKey, QStringLiteral("20240315"));
    }
}

// Counter "iv" at 123 while a line keyed 124 is in the chosen register: the
// number and the key move on together to 125.  The cost line of a purchase
// invoice, written by the same writer, does the same.
TEST_F(OutOfVat, ATakenKeyMovesNumberAndKeyOnTogether) {
    using Writer = std::function<PostingResult()>;
    struct Case {
        const char* name;
        RegisterKind reg;
        Writer write;
    };
    // The first three cases post an out-of-VAT amount; the fourth posts a non-deductible cost
    // line, which must skip a taken key the same way.
    const Case cases[] = {
        {"purchases", RegisterKind::Purchases, [this] { return registerAmount(Amount(RegisterKind::Purchases)); }},
        {"sales", RegisterKind::Sales, [this] { return registerAmount(Amount(RegisterKind::Sales)); }},
        {"receipts", RegisterKind::Receipts, [this] { return registerAmount(Amount(RegisterKind::Receipts)); }},
        {"cost line", RegisterKind::Purchases,
         [] {
             return RegisterNonDeductibleCost({QStringLiteral("05/03/2024"), QStringLiteral("7"),
                                               QStringLiteral("SPESE AUTO"), 33, QStringLiteral("IVA indetraibile")});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds the company year, so every register starts empty and the counter
        // starts again from the value set below.
        data.reset();  // a fresh company year for each case
        WithCompanyYear::SetUp();
        MakePurchaseData();
        // The counter stands at 123, so the next draw is 124. That key is taken, so 124 is used up
        // and 125 is drawn, and the number and the key move together.
        data->setCounter(QStringLiteral("iv"), 123);
        occupy(c.reg, QStringLiteral(" 124"));
        const PostingResult r = c.write();
        ASSERT_EQ(r.outcome, PostingResult::Posted);
        EXPECT_EQ(r.registrationNumber, QStringLiteral("00000125"));
        EXPECT_EQ(r.lineKeys, QStringList{QStringLiteral(" 125")});
        EXPECT_EQ(data->counter(QStringLiteral("iv")), 125);
        const std::vector<Written> lines = linesOf(c.reg);
        // The occupying line and the new one, in key order.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].key, QStringLiteral(" 124"));
        EXPECT_TRUE(lines[0].number.isEmpty());  // the line that was there stays as it was
        EXPECT_EQ(lines[1].key, QStringLiteral(" 125"));
        EXPECT_EQ(lines[1].number, QStringLiteral("00000125"));
        EXPECT_TRUE(ivLockFree());
    }
}

// A register whose keys are all taken far ahead of the counter: the writer
// stops after a bounded number of tries with the archive's message, and
// nothing of the posting stays, the draws included.
TEST_F(OutOfVat, EndlessTakenKeysStopAndLeaveNothing) {
    {
        vmx::Operation op;
        // Keys 1 to 1000 are all taken while the counter is at 0, so every draw the writer can
        // make within its bound collides.
        for (int k = 1; k <= 1000; ++k) occupy(RegisterKind::Sales, SignedNumberText(qint64(k)));
        ASSERT_EQ(op.commit(), vmx::Ok);
    }
    // The Ok answer closes the archive's error message when it is shown.
    data->responder.answer(AnswerOk);
    const PostingResult r = registerAmount(Amount(RegisterKind::Sales));
    EXPECT_EQ(r.outcome, PostingResult::Failed);
    EXPECT_EQ(data->responder.messages().size(), 1u);
    // The 1000 occupying lines are still there and nothing was added.
    EXPECT_EQ(linesOf(RegisterKind::Sales).size(), 1000u);
    // The counter is back at 0: the numbers drawn while searching for a free key are undone
    // together with the posting.
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 0);
    EXPECT_TRUE(ivLockFree());
}

// A name that reads no account at "&Registra" (gone since the field was
// left) is reported and stops before anything is drawn or written.
TEST_F(OutOfVat, AnAccountThatIsNoMoreStopsBeforeWriting) {
    // "SPARITO" is a name the data does not hold as an account, so resolving it at posting time
    // fails for every register.
    for (RegisterKind reg : kRegisters) {
        SCOPED_TRACE(nameOf(reg));
        data->responder.answer(AnswerOk);
        const std::size_t before = data->responder.messages().size();
        EXPECT_EQ(registerAmount(Amount(reg, "SPARITO")).outcome, PostingResult::Failed);
        // Exactly one message per failed posting.
        EXPECT_EQ(data->responder.messages().size(), before + 1);
        EXPECT_TRUE(linesOf(reg).empty());
        // The failure comes before any draw, so the counter stays at 0 in all three passes.
        EXPECT_EQ(data->counter(QStringLiteral("iv")), 0);
        EXPECT_TRUE(ivLockFree());
    }
}

// Each register gets one posting. The counter keeps running across passes, but each register holds
// only its own line.
TEST_F(OutOfVat, LoadReadsOnlyAndShowsTheLine) {
    for (RegisterKind reg : kRegisters) {
        SCOPED_TRACE(nameOf(reg));
        const PostingResult r = registerAmount(Amount(reg));
        ASSERT_EQ(r.outcome, PostingResult::Posted);
        // Loads by register and registration number, and rebuilds the window's fields from the
        // stored line.
        const LoadedOutOfVat l = LoadOutOfVat(reg, r.registrationNumber);
        ASSERT_TRUE(l.found);
        EXPECT_EQ(l.entry.reg, reg);
        // The receipts keep a date key: shown as day/month/year.
        EXPECT_EQ(l.entry.registrationDate, QStringLiteral("05/03/2024"));
        // The account name is looked up again from the stored code.
        EXPECT_EQ(l.entry.account, QStringLiteral("SPESE AUTO"));
        EXPECT_EQ(l.entry.amount, -150.0);
        EXPECT_EQ(l.entry.causale, QStringLiteral("RIMBORSO SPESE \"varie\""));
        // Loading writes nothing: the register still holds one line.
        EXPECT_EQ(linesOf(reg).size(), 1u);
        // Another register does not hold the number: nothing found.
        EXPECT_FALSE(LoadOutOfVat(reg == RegisterKind::Sales ? RegisterKind::Receipts : RegisterKind::Sales,
                                  r.registrationNumber)
                         .found);
    }
    // An account code that names no account leaves the name empty.
    const PostingResult r = registerAmount(Amount(RegisterKind::Purchases));
    // Deletes the account record keyed by the stored code, so the code no longer resolves.
    ASSERT_EQ(vmx::VmxDelete(G.pc.handle, QStringLiteral("00401")), vmx::Ok);
    const LoadedOutOfVat l = LoadOutOfVat(RegisterKind::Purchases, r.registrationNumber);
    ASSERT_TRUE(l.found);
    // The line is still found, with an empty account name instead of a failure.
    EXPECT_TRUE(l.entry.account.isEmpty());
}

// Each case posts a line, moves it into the target register, then removes it, so the next case
// starts with empty registers.
TEST_F(OutOfVat, ReplaceMovesTheLineUnderANewNumberInOneGo) {
    struct Case {
        const char* name;
        RegisterKind from, to;
    };
    const Case cases[] = {
        {"unchanged", RegisterKind::Purchases, RegisterKind::Purchases},
        {"to the receipts", RegisterKind::Purchases, RegisterKind::Receipts},
        {"sales to purchases", RegisterKind::Sales, RegisterKind::Purchases},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PostingResult old = registerAmount(Amount(c.from));
        ASSERT_EQ(old.outcome, PostingResult::Posted);
        LoadedOutOfVat l = LoadOutOfVat(c.from, old.registrationNumber);
        // Only the register changes. The other fields are the loaded ones, so the stored values
        // after the replacement show what the load round-trips.
        l.entry.reg = c.to;
        // The question callback returns Yes, but it is not reached because the account is filled.
        const PostingResult r = ReplaceOutOfVat(c.from, old.registrationNumber, l.entry, [] { return true; });
        ASSERT_EQ(r.outcome, PostingResult::Posted);
        EXPECT_NE(r.registrationNumber, old.registrationNumber);
        // The counter ends at the new number, so the replacement draws a fresh number and does not
        // reuse the old one.
        EXPECT_EQ(data->counter(QStringLiteral("iv")), r.registrationNumber.toInt());
        EXPECT_TRUE(ivLockFree());
        // The old number is gone from the source register, even when source and target are the
        // same register.
        EXPECT_FALSE(LoadOutOfVat(c.from, old.registrationNumber).found);
        std::vector<Written> now = linesOf(c.to);
        ASSERT_EQ(now.size(), 1u);
        EXPECT_EQ(now[0].number, r.registrationNumber);
        EXPECT_EQ(now[0].causale, QStringLiteral("RIMBORSO SPESE \"varie\""));
        EXPECT_EQ(now[0].amount, -150.0);
        EXPECT_EQ(now[0].accountCode, QStringLiteral("00401"));
        EXPECT_EQ(RemoveOutOfVat(c.to, r.registrationNumber), vmx::Ok);
        // After RemoveOutOfVat no register holds a line, which leaves the next case clean.
        for (RegisterKind reg : kRegisters) EXPECT_TRUE(linesOf(reg).empty());
    }
}

TEST_F(OutOfVat, ReplaceRefusedOrFailedChangesNothing) {
    const PostingResult old = registerAmount(Amount(RegisterKind::Purchases));
    ASSERT_EQ(old.outcome, PostingResult::Posted);

    LoadedOutOfVat l = LoadOutOfVat(RegisterKind::Purchases, old.registrationNumber);
    l.entry.amountText.clear();
    l.entry.amount = 0;
    // An empty amount is refused by the checks before the old line is touched; the empty callback
    // is never called.
    PostingResult r = ReplaceOutOfVat(RegisterKind::Purchases, old.registrationNumber, l.entry, {});
    ASSERT_EQ(r.outcome, PostingResult::Refused);
    EXPECT_EQ(r.refusal.message, QStringLiteral("NON E' STATO INSERITO L'IMPORTO"));

    // Failed after the old line was taken out: it comes back with the rest.
    l = LoadOutOfVat(RegisterKind::Purchases, old.registrationNumber);
    // This account fails only at posting time, after the old line was already taken out of
    // purchases.
    l.entry.account = QStringLiteral("SPARITO");
    l.entry.reg = RegisterKind::Sales;
    data->responder.answer(AnswerOk);
    // One Ok answer closes the single failure message.
    r = ReplaceOutOfVat(RegisterKind::Purchases, old.registrationNumber, l.entry, {});
    EXPECT_EQ(r.outcome, PostingResult::Failed);
    EXPECT_EQ(data->responder.messages().size(), 1u);
    EXPECT_TRUE(ivLockFree());
    // No line was written to sales.
    EXPECT_TRUE(linesOf(RegisterKind::Sales).empty());
    const std::vector<Written> lines = linesOf(RegisterKind::Purchases);
    ASSERT_EQ(lines.size(), 1u);
    // The old line is back under its old number.
    EXPECT_EQ(lines[0].number, old.registrationNumber);
    // The counter is back at 1, the original posting's draw: the replacement's draw was undone.
    EXPECT_EQ(data->counter(QStringLiteral("iv")), 1);
}

// A number its register does not hold removes nothing: "&Registra" writes a
// new registration and "&Elimina" does nothing.  Only the first line of a
// number goes.
TEST_F(OutOfVat, ReplaceAndRemoveTouchOnlyTheFirstLineOfTheNumber) {
    // An existing sales registration; its number is reused below for a duplicate line.
    const PostingResult other = registerAmount(Amount(RegisterKind::Sales));
    OutOfVatEntry e = Amount(RegisterKind::Sales);
    // Number 99 is not held by sales, so nothing is removed and a new registration is written next
    // to the existing one.
    PostingResult r = ReplaceOutOfVat(RegisterKind::Sales, QStringLiteral("00000099"), e, {});
    ASSERT_EQ(r.outcome, PostingResult::Posted);
    EXPECT_EQ(linesOf(RegisterKind::Sales).size(), 2u);
    // Removing a number the register does not hold returns Ok and changes nothing.
    EXPECT_EQ(RemoveOutOfVat(RegisterKind::Sales, QStringLiteral("00000099")), vmx::Ok);
    EXPECT_EQ(linesOf(RegisterKind::Sales).size(), 2u);

    // A second line under the same number (not one this window writes).
    SalesRegisterLine twin;
    twin.registrationNumber = other.registrationNumber;
    {
        Table<SalesRegisterLine> iv("iv");
        ASSERT_EQ(iv.open(), vmx::Ok);
        ASSERT_EQ(iv.put(QStringLiteral(" 50"), twin, vmx::Add), vmx::Ok);
    }
    // Removing that number takes out exactly one of its two lines.
    EXPECT_EQ(RemoveOutOfVat(RegisterKind::Sales, other.registrationNumber), vmx::Ok);
    const std::vector<Written> left = linesOf(RegisterKind::Sales);
    ASSERT_EQ(left.size(), 2u);
    // Two lines remain, and only one of them still carries the number.
    EXPECT_EQ(std::count_if(left.begin(), left.end(),
                            [&](const Written& w) { return w.number == other.registrationNumber; }),
              1);
}

TEST_F(OutOfVat, CurrentKeyNamesTheRegister) {
    // "1", "2" and "3" name the three registers; any other key, including an empty one, falls back
    // to purchases.
    EXPECT_EQ(OutOfVatRegisterOf(QStringLiteral("1")), RegisterKind::Purchases);
    EXPECT_EQ(OutOfVatRegisterOf(QStringLiteral("2")), RegisterKind::Sales);
    EXPECT_EQ(OutOfVatRegisterOf(QStringLiteral("3")), RegisterKind::Receipts);
    EXPECT_EQ(OutOfVatRegisterOf(QStringLiteral("4")), RegisterKind::Purchases);
    EXPECT_EQ(OutOfVatRegisterOf(QString()), RegisterKind::Purchases);
}

}  // namespace
