// The payment conditions: what the editor's choices store, the codes taken
// at insertion, the refusals, and the condition that is never deleted.

#include "deadlines/PaymentTerms.h"
#include "tests/deadlines/TermsAndGenerationKit.h"

using namespace deadlines;
using namespace termstest;

namespace {

// Tests the payment conditions kept in the cpag table under four-digit codes. TermFromChoices and
// ChoicesFromTerm convert between the editor's choices and the stored record. SavePaymentTerm
// inserts under the lowest free code and refuses empty or repeated names, and DeletePaymentTerm
// removes a condition except the protected stock one. The archive tests start from a fixture
// holding one condition under 0001, and AllTerms reads the whole table back, keyed by code,
// returning an empty map if the table will not open.
std::map<QString, PaymentTermRecord> AllTerms() {
    std::map<QString, PaymentTermRecord> out;
    Table<PaymentTermRecord> cpag("cpag");
    if (cpag.open() != vmx::Ok) return out;
    PaymentTermRecord r;
    QString key;
    for (qint16 st = cpag.first(r, &key); st == vmx::Ok; st = cpag.next(r, &key)) out[key] = r;
    return out;
}

// Choices with only the name set. Every other field keeps its default, which the a vista and skip
// cases show as kind rd with the first due one month on.
PaymentTermChoices Named(const char* name) {
    PaymentTermChoices c;
    c.name = QString::fromUtf8(name);
    return c;
}

using PaymentTermArchive = Fixture;

}  // namespace

TEST(PaymentTermChoices, StoredFieldsFollowTheChoices) {
    struct Case {
        const char* what;
        PaymentTermChoices choices;
        const char* kind;
        int count, firstDue, day, august, skip;
    };
    // The description-only case copies rb3 and also sets skipAugust, to show that the flag clears
    // every other option once stored.
    PaymentTermChoices rb3 = Named("rb 3");
    rb3.kind = PaymentKind::BankReceipt;
    rb3.instalments = 3;
    rb3.firstDueMonths = 2;
    rb3.dayRule = MonthEnd;
    rb3.augustRule = AugustDecemberToNext15th;
    PaymentTermChoices vista = Named("vista");
    vista.instalments = 0;  // the first-due choice stays selected, and is stored
    PaymentTermChoices skip = Named("salta");
    skip.dayRule = Day15;
    skip.skipAugust = true;
    PaymentTermChoices description = rb3;
    description.descriptionOnly = true;
    description.skipAugust = true;
    const Case cases[] = {
        {"bank receipts", rb3, "rb", 3, 2, 30, 2, 0},
        {"a vista", vista, "rd", 0, 1, 0, 0, 0},
        {"skip August", skip, "rd", 1, 1, 15, 0, 1},
        {"description only: empty kind and zeros whatever the options", description, "", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const PaymentTermRecord r = TermFromChoices(c.choices);
        EXPECT_EQ(r.paymentTermName, c.choices.name) << c.what;
        EXPECT_EQ(r.paymentKind, QLatin1String(c.kind)) << c.what;
        EXPECT_EQ(r.instalmentCount, c.count) << c.what;
        EXPECT_EQ(r.firstDueMonths, c.firstDue) << c.what;
        EXPECT_EQ(r.dueDayRule, c.day) << c.what;
        EXPECT_EQ(r.augustRule, c.august) << c.what;
        EXPECT_EQ(r.skipAugust, c.skip) << c.what;
        // Shown again, a stored condition gives back what stored it.
        const PaymentTermRecord again = TermFromChoices(ChoicesFromTerm(r));
        EXPECT_EQ(again.paymentKind, r.paymentKind) << c.what;
        EXPECT_EQ(again.instalmentCount, r.instalmentCount) << c.what;
        EXPECT_EQ(again.dueDayRule, r.dueDayRule) << c.what;
        EXPECT_EQ(again.augustRule, r.augustRule) << c.what;
        EXPECT_EQ(again.skipAugust, r.skipAugust) << c.what;
    }
    EXPECT_EQ(PaymentKindOf(QStringLiteral("rb")), PaymentKind::BankReceipt);
    EXPECT_EQ(PaymentKindOf(QStringLiteral("rd")), PaymentKind::DirectRemittance);
    EXPECT_EQ(PaymentKindOf(QString()), PaymentKind::None);
}

// Codes are taken lowest free first. Three saves after 0001 give 0002 to 0004, and the next gives
// 0005. Once Due is deleted, its code 0002 is reused by Sei. Names are listed alphabetically
// whatever their codes, and a deleted name is no longer found.
TEST_F(PaymentTermArchive, InsertionTakesTheFirstFreeCode) {
    // The installation holds "0001".
    QString code;
    for (const char* name : {"Due", "Tre", "Quattro"}) ASSERT_EQ(SavePaymentTerm(Named(name), &code), SaveTermOutcome::Saved);
    EXPECT_EQ(code, QStringLiteral("0004"));
    ASSERT_EQ(SavePaymentTerm(Named("Cinque"), &code), SaveTermOutcome::Saved);
    EXPECT_EQ(code, QStringLiteral("0005"));
    ASSERT_EQ(DeletePaymentTerm(QStringLiteral("Due")), DeleteTermOutcome::Deleted);
    ASSERT_EQ(SavePaymentTerm(Named("Sei"), &code), SaveTermOutcome::Saved);
    EXPECT_EQ(code, QStringLiteral("0002"));
    const auto all = AllTerms();
    EXPECT_EQ(all.at(QStringLiteral("0002")).paymentTermName, QStringLiteral("Sei"));
    EXPECT_EQ(all.size(), 5u);
    EXPECT_EQ(PaymentTermNamesInOrder(), (QStringList{QStringLiteral("Cinque"), QStringLiteral("Quattro"),
                                                      QStringLiteral("Rimessa diretta a vista"), QStringLiteral("Sei"),
                                                      QStringLiteral("Tre")}));
    PaymentTermRecord found;
    ASSERT_EQ(FindPaymentTerm(QStringLiteral("Tre"), found, &code), vmx::Ok);
    EXPECT_EQ(code, QStringLiteral("0003"));
    EXPECT_EQ(FindPaymentTerm(QStringLiteral("Due"), found), vmx::NotFound);
    EXPECT_TRUE(data->responder.messages().empty());
}

// Each refusal must leave the table holding only its one stock condition. The protected deletion
// beeps without showing a message.
TEST_F(PaymentTermArchive, RefusalsChangeNothing) {
    struct Case {
        const char* what;
        std::function<bool()> act;
        const char* message;  // null: a beep alone
    };
    const Case cases[] = {
        {"empty name", [] { return SavePaymentTerm(Named("")) == SaveTermOutcome::NameMissing; },
         "Non è stata inserita la descrizione"},
        {"name already stored",
         [] { return SavePaymentTerm(Named("Rimessa diretta a vista")) == SaveTermOutcome::NameTaken; },
         "Descrizione già registrata"},
        {"no row selected", [] { return DeletePaymentTerm(QString()) == DeleteTermOutcome::NoneSelected; },
         "Non è stato selezionato nessun pagamento"},
        {"the condition every account may name",
         [] { return DeletePaymentTerm(QStringLiteral("Rimessa diretta a vista")) == DeleteTermOutcome::Protected; },
         nullptr},
    };
    for (const Case& c : cases) {
        data->responder.clear();
        data->platform.beeps = 0;
        if (c.message) data->responder.answer(1);
        EXPECT_TRUE(c.act()) << c.what;
        if (c.message) {
            ASSERT_EQ(data->responder.messages().size(), 1u) << c.what;
            EXPECT_EQ(data->responder.messages()[0].text, QString::fromUtf8(c.message)) << c.what;
            EXPECT_EQ(data->responder.messages()[0].title, QStringLiteral("Errore")) << c.what;
            EXPECT_EQ(data->responder.messages()[0].buttons, 48) << c.what;
        } else {
            EXPECT_TRUE(data->responder.messages().empty()) << c.what;
            EXPECT_EQ(data->platform.beeps, 1) << c.what;
        }
        const auto all = AllTerms();
        ASSERT_EQ(all.size(), 1u) << c.what;
        EXPECT_EQ(all.begin()->second.paymentTermName, QStringLiteral("Rimessa diretta a vista")) << c.what;
    }
}

// Codes 0002 up to kLastPaymentTermCode are filled in one committed operation, so with 0001 every
// code is taken. The save then fails with a message giving its position, and nothing is stored
// under the new name.
TEST_F(PaymentTermArchive, WithEveryCodeTakenTheInsertionIsReported) {
    Table<PaymentTermRecord> cpag("cpag");
    ASSERT_EQ(cpag.open(), vmx::Ok);
    {
        vmx::Operation op;
        for (int n = 2; n <= kLastPaymentTermCode; ++n) {
            PaymentTermRecord r;
            r.paymentTermName = QStringLiteral("C%1").arg(n);
            ASSERT_EQ(cpag.put(QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), r, vmx::Add), vmx::Ok);
        }
        ASSERT_EQ(op.commit(), vmx::Ok);
    }
    data->responder.onUnexpected = nullptr;
    EXPECT_EQ(SavePaymentTerm(Named("Troppe")), SaveTermOutcome::Failed);
    ASSERT_EQ(data->responder.messages().size(), 1u);
    EXPECT_TRUE(data->responder.messages()[0].text.contains(QStringLiteral("Posizione:  1146")));
    PaymentTermRecord r;
    EXPECT_EQ(FindPaymentTerm(QStringLiteral("Troppe"), r), vmx::NotFound);
}
