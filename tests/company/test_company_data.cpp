// The company data: the save's checks, what it writes and carries over, and
// what the register's read buffer and the status line show afterwards.

#include "company/CompanyData.h"
#include "company/CompanyStatus.h"
#include "tests/company/CompanyTestKit.h"

using namespace companytest;
using company::CompanyDataOutcome;

namespace {
// A company with a password, chosen for 2024, with the messages of the choice already cleared.
struct Chosen : Installation {
    QString code;
    Chosen() {
        code = NewCompany(QStringLiteral("Rossi S.r.l."));
        CompanyRecord r = Slot(code);
        r.companyPassword = QStringLiteral("hash");
        // Stored in the register so that the tests can check that a save keeps it.
        Put(G.DataPath + QStringLiteral("dataz"), code, r);
        G.param.rb.revenueAccountName.clear();
        // An empty parameter name still gives the revenue account warning, so one answer is queued
        // for it.
        data.responder.answer(1);  // no revenue account
        EXPECT_EQ(Choose(QStringLiteral("Rossi S.r.l."), QStringLiteral("2024")), company::ChoiceOutcome::Opened);
        data.responder.clear();
    }
};
}  // namespace

TEST(CompanyData, LoadsTheCurrentCompany) {
    Chosen inst;
    CompanyRecord r;
    // Fills the record from the register entry of the current company; the address is the one
    // NewCompany stores.
    ASSERT_TRUE(company::LoadCompanyData(r));
    EXPECT_EQ(r.companyName, QStringLiteral("Rossi S.r.l."));
    EXPECT_EQ(r.address, QStringLiteral("Via Roma 1"));
}

TEST(CompanyData, RenameKeepsCodeFlagsAndPassword) {
    Chosen inst;
    company::CompanyStatusTexts shown;
    company::setStatusLineHook([&](const company::CompanyStatusTexts& t) { shown = t; });
    // The values go in the order name, address, city and VAT number; an empty address clears the
    // stored one.
    EXPECT_EQ(company::SaveCompanyData(QStringLiteral("Rossi S.r.l."),
                                       {QStringLiteral(" Rossi & Figli "), QString(), QStringLiteral("Asti"), QStringLiteral("abc")}),
              CompanyDataOutcome::Saved);
    const CompanyRecord r = Slot(inst.code);
    // Surrounding spaces are kept, though a name of spaces only is refused in the next test.
    EXPECT_EQ(r.companyName, QStringLiteral(" Rossi & Figli ")) << "stored as typed";
    EXPECT_TRUE(r.address.isEmpty());
    EXPECT_EQ(r.city, QStringLiteral("Asti"));
    EXPECT_EQ(r.vatNumber, QStringLiteral("abc"));
    // The password and both flags are carried over from the stored record, not taken from the
    // typed values.
    EXPECT_EQ(r.companyPassword, QStringLiteral("hash"));
    EXPECT_EQ(r.slotEverUsed, 1);
    EXPECT_EQ(r.companyActive, 1);
    // Both the register's read buffer and the status line show the new name at once, and the code
    // is unchanged.
    EXPECT_EQ(G.dataz.rb.companyName, QStringLiteral(" Rossi & Figli "));
    EXPECT_EQ(shown.companyName, QStringLiteral(" Rossi & Figli "));
    EXPECT_EQ(G.CompanyCode, inst.code);
    // Cleared because the hook refers to the local `shown`.
    company::setStatusLineHook(nullptr);
}

TEST(CompanyData, ChecksOfTheSave) {
    struct Case {
        const char* name;
        CompanyDataOutcome outcome;
        const char* message;
    };
    // Saving under the company's own name is allowed; another company's name and a blank or empty
    // name are refused.
    for (const Case& c : {Case{"Rossi S.r.l.", CompanyDataOutcome::Saved, nullptr},
                          Case{"Azienda di prova", CompanyDataOutcome::NameTaken, "Ragione sociale già registrata"},
                          Case{"   ", CompanyDataOutcome::NameMissing, "La ragione sociale non è stata inserita"},
                          Case{"", CompanyDataOutcome::NameMissing, "La ragione sociale non è stata inserita"}}) {
        // A fresh installation for each case, so a successful save does not reach the next one.
        Chosen inst;
        // An answer is queued only when an error window is expected.
        if (c.message) inst.data.responder.answer(1);
        EXPECT_EQ(company::SaveCompanyData(QStringLiteral("Rossi S.r.l."),
                                           {QString::fromUtf8(c.name), QStringLiteral("Via Nuova"), {}, {}}),
                  c.outcome)
            << c.name;
        if (c.message) {
            EXPECT_EQ(inst.data.responder.texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(inst.data.responder.messages()[0].title, QStringLiteral("Errore"));
            // A refused save writes nothing: the old address stays on disk and the buffer keeps
            // the old name.
            EXPECT_EQ(Slot(inst.code).address, QStringLiteral("Via Roma 1")) << "nothing written";
            EXPECT_EQ(G.dataz.rb.companyName, QStringLiteral("Rossi S.r.l."));
        } else {
            EXPECT_EQ(Slot(inst.code).address, QStringLiteral("Via Nuova"));
        }
    }
}
