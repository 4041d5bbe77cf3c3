// Entering and changing customers and suppliers: numbering, what the kind
// decides, the discounts' forms, the name refusals and the copy into the
// next year.

#include "parties/PartyEntry.h"
#include "tests/accounts/AccountEntryTestKit.h"
#include "tests/support/NameClashCases.h"

#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/PaymentTermRecord.h"

#include <gtest/gtest.h>

using namespace accounttest;
using parties::PartyKind;
using parties::SaveOutcome;

namespace partyentrytest {

struct Parties : ::testing::Test {
    testsupport::TestData data;
    // The number counter "conto" starts each test at 317, so with no entry in the way the first
    // party added takes 318 and the second 319.
    void SetUp() override { data.setCounter(QStringLiteral("conto"), 317); }

    // Builds a record as the entry window would fill it. The discounts and the auto flag are
    // non-zero so that the tests can see which kind keeps them and which clears them.
    static AccountRecord entered(const QString& name) {
        AccountRecord r;
        r.accountName = name;
        r.address = QStringLiteral("Via Roma 1");
        r.discount1 = 5;
        r.discount2 = -3;
        r.autoDiscountFlag = 1;
        r.priceListNumber = 7;
        r.destinationName[1] = QStringLiteral("Magazzino");
        return r;
    }
    // The EXPECT_EQ does not stop the test on a refusal, so the caller goes on with the code as
    // AddParty left it.
    QString add(PartyKind kind, const AccountRecord& r) {
        QString code;
        EXPECT_EQ(parties::AddParty(kind, r, code), SaveOutcome::Saved);
        return code;
    }
    // The chart of the year after the current one, created empty.
    static ArchivePaths nextYear() {
        ArchivePaths p = ArchivePaths::current();
        // The year is the current fiscal year plus one, for example "2024" gives "2025". Only the
        // year changes, so the archive path differs from the current one only by year.
        p.year = QString::number(G.FiscalYear.toInt() + 1);
        return p;
    }
    static void openNextYear() {
        // An ASSERT inside a void helper returns only from the helper, so a failed creation does
        // not stop the calling test by itself.
        ASSERT_EQ(CreateCatalogueArchive(QStringLiteral("pc"), nextYear().archive(QStringLiteral("pc"))), vmx::Ok);
    }
    static std::map<QString, AccountRecord> nextYearChart() {
        std::map<QString, AccountRecord> out;
        Table<AccountRecord> pc("pc", nextYear());
        // If the next year's chart cannot be opened, the map comes back empty. The tests read an
        // empty map as "nothing copied" whether the year was never opened or nothing reached it.
        if (pc.open() != vmx::Ok) return out;
        AccountRecord r;
        QString code;
        // Walks the archive in key order and keeps each record under its account code.
        for (qint16 st = pc.first(r, &code); st == vmx::Ok; st = pc.next(r, &code)) out[code] = r;
        return out;
    }
};

TEST_F(Parties, WhatTheKindDecides) {
    struct Case {
        PartyKind kind;
        const char* group;
        const char* kindCode;
        qint16 discount1, discount2, autoFlag;
    };
    const Case cases[] = {
        {PartyKind::Customer, "00001", "c", 5, -3, 1},
        {PartyKind::Supplier, "00002", "f", 0, 0, 0},
    };
    // The counter was 317, so the customer gets 318. After each add the counter equals the number
    // just given, so the supplier gets 319.
    int n = 318;
    for (const Case& c : cases) {
        const QString code = add(c.kind, entered(QStringLiteral("Party %1").arg(n)));
        EXPECT_EQ(code, accounts::AccountNumberText(n));
        const AccountRecord r = Chart().at(code);
        EXPECT_EQ(r.groupCode, QLatin1String(c.group));
        EXPECT_EQ(r.accountKind, QLatin1String(c.kindCode));
        EXPECT_TRUE(r.accountNature.isEmpty());
        // The ordering key is the group followed by the code. For the customer that is "00001" +
        // "00318" = "0000100318".
        EXPECT_EQ(r.orderingKey, QLatin1String(c.group) + code);
        // The customer keeps the typed discounts 5 and -3 and the flag 1. The supplier's come out
        // 0, 0, 0 whatever was typed.
        EXPECT_EQ(r.discount1, c.discount1);
        EXPECT_EQ(r.discount2, c.discount2);
        EXPECT_EQ(r.autoDiscountFlag, c.autoFlag);
        EXPECT_EQ(r.priceListNumber, 7);
        EXPECT_EQ(r.destinationName[1], QStringLiteral("Magazzino"));
        // entered() leaves the payment condition empty, so both kinds get this default condition.
        EXPECT_EQ(r.paymentTermName, QStringLiteral("Rimessa diretta a vista"));
        EXPECT_EQ(data.counter(QStringLiteral("conto")), n);
        ++n;
    }
    EXPECT_TRUE(data.responder.messages().empty());
}

TEST_F(Parties, ATakenNumberIsSkippedAndTheCounterFollows) {
    // Both numbers are taken, one by a customer and one by a supplier. So the next number is
    // chosen by the chart's codes of any kind, not by the counter alone.
    PutEntry(QStringLiteral("00318"), QStringLiteral("Copiato"), QStringLiteral("c"), QStringLiteral("00001"));
    PutEntry(QStringLiteral("00319"), QStringLiteral("Copiato 2"), QStringLiteral("f"), QStringLiteral("00002"));
    EXPECT_EQ(add(PartyKind::Customer, entered(QStringLiteral("Rossi Mario"))), QStringLiteral("00320"));
    // The counter jumps to the number actually given, 320, not to 318. The next add therefore
    // starts after it.
    EXPECT_EQ(data.counter(QStringLiteral("conto")), 320);
    EXPECT_EQ(Chart().at(QStringLiteral("00320")).orderingKey, QStringLiteral("0000100320"));
    // Skipping a taken number leaves that entry untouched.
    EXPECT_EQ(Chart().at(QStringLiteral("00318")).accountName, QStringLiteral("Copiato"));
}

TEST_F(Parties, AChosenPaymentConditionIsKeptAndTheNameTrimmed) {
    AccountRecord r = entered(QStringLiteral("  Bianchi  "));
    r.paymentTermName = QStringLiteral("Ri.Ba. 30 gg");
    const QString code = add(PartyKind::Supplier, r);
    EXPECT_EQ(Chart().at(code).paymentTermName, QStringLiteral("Ri.Ba. 30 gg"));
    // Blanks around the name are dropped before storing, so "  Bianchi  " is saved as "Bianchi".
    EXPECT_EQ(Chart().at(code).accountName, QStringLiteral("Bianchi"));
}

TEST_F(Parties, RefusalsOfTheEntryWriteNothing) {
    // The clashing entry has kind "m", not a customer or supplier kind. This shows the name check
    // covers every entry of the chart.
    PutEntry(QStringLiteral("00051"), QStringLiteral("Affitti"), QStringLiteral("m"), QStringLiteral("00051"),
             QStringLiteral("c"));
    struct Case {
        const char* name;
        SaveOutcome outcome;
        const char* message;
        const char* title;
    };
    // A name of blanks only counts as missing. Blanks around an existing name still make it taken.
    // The missing-name message has an empty title, the taken one the title "Errore".
    const Case cases[] = {
        {"", SaveOutcome::NameMissing, "Non è stata inserita la ragione sociale", ""},
        {"   ", SaveOutcome::NameMissing, "Non è stata inserita la ragione sociale", ""},
        {"Affitti", SaveOutcome::NameTaken, "Descrizione già registrata", "Errore"},
        {" Affitti ", SaveOutcome::NameTaken, "Descrizione già registrata", "Errore"},
    };
    for (const Case& c : cases) {
        data.responder.clear();
        // The code is preset so that the test proves a refusal leaves the output code as it was.
        QString code = QStringLiteral("kept");
        EXPECT_EQ(parties::AddParty(PartyKind::Customer, entered(QString::fromUtf8(c.name)), code), c.outcome) << c.name;
        EXPECT_EQ(code, QStringLiteral("kept"));
        ASSERT_EQ(data.responder.messages().size(), 1u) << c.name;
        EXPECT_EQ(data.responder.messages()[0].text, QString::fromUtf8(c.message));
        // Both refusals use the same buttons value.
        EXPECT_EQ(data.responder.messages()[0].buttons, 48);
        EXPECT_EQ(data.responder.messages()[0].title, QString::fromUtf8(c.title));
    }
    // After all four refusals only the "Affitti" entry is in the chart. The counter is still 317,
    // so a refused add uses up no number.
    EXPECT_EQ(Chart().size(), 1u);
    EXPECT_EQ(data.counter(QStringLiteral("conto")), 317);
}

TEST_F(Parties, TheNameCheckWhenTheFieldIsLeft) {
    PutEntry(QStringLiteral("00052"), QStringLiteral("Verdi"), QStringLiteral("f"), QStringLiteral("00002"));
    // An empty name and an unknown name return false and show nothing. Only a taken name answers
    // true with its one message.
    EXPECT_FALSE(parties::NameTakenOnLeave(QString()));
    EXPECT_FALSE(parties::NameTakenOnLeave(QStringLiteral("Neri")));
    EXPECT_TRUE(data.responder.messages().empty());
    EXPECT_TRUE(parties::NameTakenOnLeave(QStringLiteral("Verdi")));
    ASSERT_EQ(data.responder.messages().size(), 1u);
    // On leaving the field the message is the short "Già registrato", not the save's "Descrizione
    // già registrata".
    EXPECT_EQ(data.responder.messages()[0].text, QStringLiteral("Già registrato"));
    EXPECT_EQ(data.responder.messages()[0].title, QStringLiteral("Errore"));
}

// A customer or supplier whose name is another entry's in other letters or
// blanks is refused when the name is left, on saving, and on a change.
TEST_F(Parties, ANameThatDiffersOnlyInLetterCaseOrBlanksIsTaken) {
    PutEntry(QStringLiteral("00051"), testsupport::StoredClashName(), QStringLiteral("c"), QStringLiteral("00001"));
    PutEntry(QStringLiteral("00052"), testsupport::StoredClashNameWithBlank(), QStringLiteral("m"),
             QStringLiteral("00052"), QStringLiteral("c"));
    // This supplier is the party being renamed. The add itself must not clash with the two stored
    // names.
    const QString own = add(PartyKind::Supplier, entered(QStringLiteral("Verdi")));
    AccountRecord loaded;
    QString loadedCode;
    ASSERT_TRUE(parties::LoadParty(PartyKind::Supplier, QStringLiteral("Verdi"), loaded, loadedCode));
    for (const testsupport::NameClashCase& c : testsupport::NameClashCases()) {
        const QString name = QString::fromUtf8(c.typed);
        data.responder.clear();
        // Each typed form is tried three ways: when the field is left, on a change here, and on an
        // add in the loop further down.
        EXPECT_EQ(parties::NameTakenOnLeave(name), c.taken) << c.typed;
        EXPECT_EQ(data.responder.texts(), c.taken ? QStringList{QStringLiteral("Già registrato")} : QStringList())
            << c.typed;

        data.responder.clear();
        // The edit starts from the name stored last. The line at the end of the loop moves
        // `loaded` on after each accepted rename, so every case compares against the current name.
        AccountRecord edited = loaded;
        edited.accountName = name;
        EXPECT_EQ(parties::ChangeParty(PartyKind::Supplier, loadedCode, loaded, edited),
                  c.taken ? SaveOutcome::NameTaken : SaveOutcome::Saved)
            << c.typed;
        EXPECT_EQ(data.responder.texts(),
                  c.taken ? QStringList{QStringLiteral("Descrizione già registrata")} : QStringList())
            << c.typed;
        // A refused change keeps the stored name. An accepted one stores the typed name trimmed.
        EXPECT_EQ(Chart().at(own).accountName, c.taken ? loaded.accountName : name.trimmed()) << c.typed;
        if (!c.taken) loaded.accountName = name.trimmed();
    }
    // The entries: each name of the table is now either one of the two or
    // the supplier's last one.
    const auto before = Chart().size();
    // Only the forms found taken are added again. Each must be refused with the save message, and
    // the chart's size must not grow.
    for (const testsupport::NameClashCase& c : testsupport::NameClashCases()) {
        if (!c.taken) continue;
        data.responder.clear();
        QString code;
        EXPECT_EQ(parties::AddParty(PartyKind::Customer, entered(QString::fromUtf8(c.typed)), code),
                  SaveOutcome::NameTaken)
            << c.typed;
        EXPECT_EQ(data.responder.texts(), QStringList{QStringLiteral("Descrizione già registrata")});
    }
    EXPECT_EQ(Chart().size(), before);
    QString code;
    // After the refusals an add whose name passes the checks, here one with a double blank inside,
    // is still saved.
    EXPECT_EQ(parties::AddParty(PartyKind::Customer, entered(QStringLiteral("Banca  Beta")), code), SaveOutcome::Saved);
}

TEST_F(Parties, DiscountForms) {
    struct Case {
        const char* text;
        qint16 value;
        const char* shown;
    };
    // The sign is optional and leading zeros go: "+05" reads 5 and shows "+5", "12" shows "+12". A
    // blank after the sign is ignored, so "- 7" reads -7. Both "" and "+" read 0 and show as empty
    // text.
    const Case cases[] = {
        {"+5", 5, "+5"}, {"+05", 5, "+5"}, {"-3", -3, "-3"}, {"-99", -99, "-99"}, {"+99", 99, "+99"},
        {"", 0, ""},     {"+", 0, ""},     {"- 7", -7, "-7"}, {"12", 12, "+12"},
    };
    for (const Case& c : cases) {
        // Each case checks both directions: the text read to a number, and the number shown back
        // as text.
        EXPECT_EQ(parties::DiscountFromText(QString::fromUtf8(c.text)), c.value) << c.text;
        EXPECT_EQ(parties::DiscountText(c.value), QString::fromUtf8(c.shown)) << c.text;
    }
    // The party card shows a zero discount as a digit, the rest alike.
    EXPECT_EQ(parties::DiscountText(0, parties::ZeroDiscount::Digit), QStringLiteral("0"));
    EXPECT_EQ(parties::DiscountText(5, parties::ZeroDiscount::Digit), QStringLiteral("+5"));
    EXPECT_EQ(parties::DiscountText(-3, parties::ZeroDiscount::Digit), QStringLiteral("-3"));
}

TEST_F(Parties, TheCopyIntoAnOpenedNextYear) {
    // Not opened: nothing copied, nothing shown.
    const QString first = add(PartyKind::Customer, entered(QStringLiteral("Primo")));
    // "Primo" was added before the next year existed, so nothing could be copied.
    EXPECT_TRUE(nextYearChart().empty());

    openNextYear();
    {
        Table<AccountRecord> pc("pc", nextYear());
        ASSERT_EQ(pc.open(), vmx::Ok);
        AccountRecord r;
        r.accountName = QStringLiteral("Gia' li");
        // The next year already holds 00320. The current year's numbering ignores this, and the
        // copy does not overwrite that record.
        pc.put(QStringLiteral("00320"), r);  // a number the next year already uses
        r.accountName = QStringLiteral("Omonimo");
        pc.put(QStringLiteral("00900"), r);
        pc.flush();
    }
    const QString second = add(PartyKind::Supplier, entered(QStringLiteral("Secondo")));
    // The numbers run on 318, 319, 320, so "Terzo" gets 00320 even though the next year has that
    // code.
    const QString third = add(PartyKind::Customer, entered(QStringLiteral("Terzo")));  // 00320: taken there
    // "Omonimo" is already a name in the next year. It is saved here (as 00321) but not copied.
    const QString fourth = add(PartyKind::Customer, entered(QStringLiteral("Omonimo")));
    EXPECT_EQ(third, QStringLiteral("00320"));

    const auto next = nextYearChart();
    // "Primo" is still absent: parties are copied only when they are added while the next year
    // exists.
    EXPECT_EQ(next.count(first), 0u);
    ASSERT_EQ(next.count(second), 1u);
    // The single-element loop only binds the copy and the current record to names for the checks
    // below.
    for (const auto& [copy, here] : {std::pair{next.at(second), Chart().at(second)}}) {
        EXPECT_EQ(copy.accountName, here.accountName);
        EXPECT_EQ(copy.orderingKey, here.orderingKey);
        EXPECT_EQ(copy.accountKind, here.accountKind);
        EXPECT_EQ(copy.destinationName[1], here.destinationName[1]);
        EXPECT_EQ(copy.paymentTermName, here.paymentTermName);
    }
    EXPECT_EQ(next.at(QStringLiteral("00320")).accountName, QStringLiteral("Gia' li"));
    EXPECT_EQ(next.count(fourth), 0u);
    // Neither skipped copy shows any message.
    EXPECT_TRUE(data.responder.messages().empty());
}

TEST_F(Parties, AFailedAddCopiesNothing) {
    openNextYear();
    PutEntry(QStringLiteral("00051"), QStringLiteral("Rossi"), QStringLiteral("c"), QStringLiteral("00001"));
    QString code;
    // The add is refused, so not even an opened next year receives anything.
    EXPECT_EQ(parties::AddParty(PartyKind::Customer, entered(QStringLiteral("Rossi")), code), SaveOutcome::NameTaken);
    EXPECT_TRUE(nextYearChart().empty());
}

// ---- the change ----

TEST_F(Parties, LoadingTakesOnlyThePartyOfTheWindowsKind) {
    PutEntry(QStringLiteral("00060"), QStringLiteral("Cliente"), QStringLiteral("c"), QStringLiteral("00001"));
    PutEntry(QStringLiteral("00061"), QStringLiteral("Fornitore"), QStringLiteral("f"), QStringLiteral("00002"));
    AccountRecord shown;
    shown.accountName = QStringLiteral("on show");
    QString code = QStringLiteral("00099");
    // A supplier's name in the customer window and an unknown name both fail. Each failure beeps
    // once, giving 2 beeps, and leaves the shown record and the code as they were.
    EXPECT_FALSE(parties::LoadParty(PartyKind::Customer, QStringLiteral("Fornitore"), shown, code));
    EXPECT_FALSE(parties::LoadParty(PartyKind::Customer, QStringLiteral("Nessuno"), shown, code));
    EXPECT_EQ(shown.accountName, QStringLiteral("on show"));
    EXPECT_EQ(code, QStringLiteral("00099"));
    EXPECT_EQ(data.platform.beeps, 2);
    EXPECT_TRUE(parties::LoadParty(PartyKind::Supplier, QStringLiteral("Fornitore"), shown, code));
    EXPECT_EQ(code, QStringLiteral("00061"));
    EXPECT_EQ(shown.accountKind, QStringLiteral("f"));
}

TEST_F(Parties, AChangeKeepsWhatTheWindowDoesNotEdit) {
    struct Case {
        PartyKind kind;
        qint16 discountStored;
    };
    // The customer takes the edited discount 9. The supplier keeps the stored 4, because the
    // window does not edit a supplier's discounts.
    const Case cases[] = {{PartyKind::Customer, 9}, {PartyKind::Supplier, 4}};
    int n = 0;
    for (const Case& c : cases) {
        AccountRecord stored = entered(QStringLiteral("Parte %1").arg(n++));
        QString code = add(c.kind, stored);
        // A supplier's discounts come from elsewhere (an older program, a copy).
        AccountRecord withDiscount = Chart().at(code);
        withDiscount.discount1 = 4;
        withDiscount.spareText1 = QStringLiteral("spare");
        // Writes straight into the chart with Replace, without going through AddParty. This way
        // the supplier's record can carry a discount and a spare text that the add would not
        // store.
        vmx::VmxPut(G.pc.handle, code, withDiscount, vmx::Replace);
        AccountRecord loaded;
        QString loadedCode;
        // The load comes after the direct write, so `loaded` already carries discount 4 and the
        // spare text.
        ASSERT_TRUE(parties::LoadParty(c.kind, stored.accountName, loaded, loadedCode));
        AccountRecord edited = loaded;
        // `n` was post-incremented when the record was built, so "Parte 0" is renamed "Rinominato
        // 1".
        edited.accountName = QStringLiteral("Rinominato %1").arg(n);
        edited.discount1 = 9;
        edited.priceListNumber = 12;
        // Ordering key, spare text and group are not taken from the edit: the stored key, the
        // spare text and the kind's group code survive.
        edited.orderingKey = QStringLiteral("broken");
        ASSERT_EQ(parties::ChangeParty(c.kind, loadedCode, loaded, edited), SaveOutcome::Saved);
        const AccountRecord r = Chart().at(code);
        EXPECT_EQ(r.accountName, QStringLiteral("Rinominato %1").arg(n));
        EXPECT_EQ(r.discount1, c.discountStored);
        EXPECT_EQ(r.priceListNumber, 12);
        EXPECT_EQ(r.orderingKey, loaded.orderingKey);
        EXPECT_EQ(r.spareText1, QStringLiteral("spare"));
        EXPECT_EQ(r.groupCode, parties::GroupCode(c.kind));
    }
}

TEST_F(Parties, RefusalsOfTheChange) {
    PutEntry(QStringLiteral("00051"), QStringLiteral("Affitti"), QStringLiteral("m"), QStringLiteral("00051"),
             QStringLiteral("c"));
    const QString code = add(PartyKind::Supplier, entered(QStringLiteral("Verdi")));
    AccountRecord loaded;
    QString loadedCode;
    ASSERT_TRUE(parties::LoadParty(PartyKind::Supplier, QStringLiteral("Verdi"), loaded, loadedCode));
    struct Case {
        PartyKind kind;
        const char* name;
        SaveOutcome outcome;
        const char* message;
        const char* title;
    };
    // Only the kind differs between the first two cases: the missing name has an empty title in
    // the customer window and "Errore" in the supplier's.
    const Case cases[] = {
        {PartyKind::Customer, " ", SaveOutcome::NameMissing, "Non è stata inserita la ragione sociale", ""},
        {PartyKind::Supplier, "", SaveOutcome::NameMissing, "Non è stata inserita la ragione sociale", "Errore"},
        {PartyKind::Supplier, "Affitti", SaveOutcome::NameTaken, "Descrizione già registrata", "Errore"},
        {PartyKind::Supplier, "Affitti  ", SaveOutcome::NameTaken, "Descrizione già registrata", "Errore"},
    };
    for (const Case& c : cases) {
        data.responder.clear();
        AccountRecord edited = loaded;
        edited.accountName = QString::fromUtf8(c.name);
        EXPECT_EQ(parties::ChangeParty(c.kind, loadedCode, loaded, edited), c.outcome) << c.name;
        ASSERT_EQ(data.responder.messages().size(), 1u);
        EXPECT_EQ(data.responder.messages()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(data.responder.messages()[0].title, QString::fromUtf8(c.title));
    }
    // After all four refusals the stored name is still "Verdi".
    EXPECT_EQ(Chart().at(code).accountName, QStringLiteral("Verdi"));
    // Its own name, trimmed back, is no other party's.
    AccountRecord edited = loaded;
    edited.accountName = QStringLiteral(" Verdi ");
    // The party's own name with blanks around it is not taken by itself, so the change is saved.
    EXPECT_EQ(parties::ChangeParty(PartyKind::Supplier, loadedCode, loaded, edited), SaveOutcome::Saved);
}

TEST_F(Parties, PaymentConditionsInTheOrderOfTheirNames) {
    Table<PaymentTermRecord> cpag("cpag");
    ASSERT_EQ(cpag.open(), vmx::Ok);
    const char* const stored[] = {"Rimessa diretta a vista", "Bonifico 30 gg", "Ri.Ba. 60 gg"};
    int key = 1;
    for (const char* name : stored) {
        PaymentTermRecord r;
        r.paymentTermName = QString::fromUtf8(name);
        // Keys are four digits padded with zeros, so 1 gives "0001". The keys follow the stored
        // order, not the names'.
        cpag.put(QStringLiteral("%1").arg(key++, 4, 10, QLatin1Char('0')), r);
    }
    cpag.flush();
    cpag.close();
    // The names come sorted by text, not by key. "Ri.Ba." comes before "Rimessa" because '.' sorts
    // below 'm'.
    EXPECT_EQ(parties::PaymentTermNames(), (QStringList{QStringLiteral("Bonifico 30 gg"), QStringLiteral("Ri.Ba. 60 gg"),
                                                        QStringLiteral("Rimessa diretta a vista")}));
    // Reading the conditions shows no message.
    EXPECT_TRUE(data.responder.messages().empty());
}

}  // namespace partyentrytest
