// The company register: its slot codes, the rebuild, the first-start register
// and the walks by name.

#include "company/CompanyRegister.h"
#include "tests/company/CompanyTestKit.h"

#include <QSet>

using namespace companytest;

// Worked codes: first letters leave out J K O V W X Y (19 letters), and second letters leave out A
// J K W X Y (20 letters), so 19 × 20 = 380. Numbering starts at 1 with AB, so 20 is AZ, 100 ends
// the fifth group at EZ, U is the 18th first letter ending at 360 with UZ, and 361 is ZB.
// Out-of-range numbers give empty text.
TEST(CompanySlotCodes, OrderAndLetters) {
    const QStringList& codes = company::CompanySlotCodes();
    ASSERT_EQ(codes.size(), 380);
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), 380);
    struct Case {
        int n;
        const char* code;
    };
    for (const Case& c : {Case{1, "AB"}, Case{2, "AC"}, Case{3, "AD"}, Case{20, "AZ"}, Case{21, "BB"},
                          Case{100, "EZ"}, Case{360, "UZ"}, Case{361, "ZB"}, Case{380, "ZZ"}})
        EXPECT_EQ(company::SlotCode(c.n), QLatin1String(c.code)) << c.n;
    EXPECT_TRUE(company::SlotCode(0).isEmpty());
    EXPECT_TRUE(company::SlotCode(381).isEmpty());
    EXPECT_TRUE(codes.contains(QStringLiteral("AO")));
    EXPECT_TRUE(codes.contains(QStringLiteral("AV")));
    for (const QString& c : codes) {
        EXPECT_FALSE(c.endsWith(QLatin1Char('A'))) << c.toStdString();
        EXPECT_FALSE(c.startsWith(QLatin1Char('O')) || c.startsWith(QLatin1Char('V'))) << c.toStdString();
        for (QChar ch : c) EXPECT_FALSE(QStringLiteral("JKWXY").contains(ch)) << c.toStdString();
    }
    QStringList sorted = codes;
    sorted.sort();
    // The codes are already in alphabetical order.
    EXPECT_EQ(sorted, codes);
}

TEST(CompanyRegister, FirstStartHoldsTheTwoTrialCompanies) {
    Installation inst;
    // Names come back sorted by name, not by slot: AC's "Azienda AAAAAAAAA" comes before AB's
    // "Azienda di prova".
    EXPECT_EQ(company::CompanyNames(), (QStringList{QStringLiteral("Azienda AAAAAAAAA"), QStringLiteral("Azienda di prova")}));
    const auto stored = ReadAll<CompanyRecord>(G.DataPath + QStringLiteral("dataz"));
    // All 380 slots are written; only AB and AC are marked used and active, and every slot has an
    // empty address, city, VAT number and password.
    ASSERT_EQ(stored.size(), 380u);
    for (const auto& [code, r] : stored) {
        const bool used = code == QLatin1String("AB") || code == QLatin1String("AC");
        EXPECT_EQ(r.slotEverUsed, used ? 1 : 0) << code.toStdString();
        EXPECT_EQ(r.companyActive, used ? 1 : 0) << code.toStdString();
        EXPECT_TRUE(r.address.isEmpty() && r.city.isEmpty() && r.vatNumber.isEmpty() && r.companyPassword.isEmpty());
    }
    EXPECT_EQ(stored.at(QStringLiteral("AB")).companyName, QStringLiteral("Azienda di prova"));
    EXPECT_EQ(stored.at(QStringLiteral("AC")).companyName, QStringLiteral("Azienda AAAAAAAAA"));
    EXPECT_TRUE(stored.at(QStringLiteral("AD")).companyName.isEmpty());
}

TEST(CompanyRegister, EnsureLeavesAnExistingRegisterAlone) {
    Installation inst;
    NewCompany(QStringLiteral("Rossi S.r.l."));
    // Called on a register that already exists, it leaves the status at 0 and keeps the company
    // made before.
    company::EnsureCompanyRegister();
    EXPECT_EQ(G.IsamStatus, 0);
    EXPECT_TRUE(company::CompanyNames().contains(QStringLiteral("Rossi S.r.l.")));
}

TEST(CompanyRegister, RebuildDropsCompaniesButNotTheirArchives) {
    Installation inst;
    const QString code = NewCompany(QStringLiteral("Rossi S.r.l."));
    CompanyRecord keep;
    keep.companyName = QStringLiteral("Bianchi");
    keep.slotEverUsed = keep.companyActive = 1;
    keep.companyPassword = QStringLiteral("segreto");
    ASSERT_EQ(Put(G.DataPath + QStringLiteral("dataz"), QStringLiteral("ZZ"), keep), 0);

    // The rebuild writes the first-start register again: slot ZZ loses its name and password and
    // is no longer marked used, while the archives of the dropped company stay on disk.
    company::RebuildCompanyRegister();
    EXPECT_EQ(G.dataz.handle, 0) << "the register stays closed until the next start";
    EXPECT_TRUE(inst.data.responder.messages().empty());

    // Must be reopened before listing names, since the rebuild leaves the register closed.
    OpenCompanyRegister();
    EXPECT_EQ(company::CompanyNames(), (QStringList{QStringLiteral("Azienda AAAAAAAAA"), QStringLiteral("Azienda di prova")}));
    const CompanyRecord zz = Slot(QStringLiteral("ZZ"));
    EXPECT_TRUE(zz.companyName.isEmpty());
    EXPECT_TRUE(zz.companyPassword.isEmpty());
    EXPECT_EQ(zz.slotEverUsed, 0);
    EXPECT_TRUE(vmx::archiveExists(YearName(QStringLiteral("2024"), code, QStringLiteral("ct"))));
    EXPECT_TRUE(vmx::archiveExists(company::CompanyArchiveName(code, QStringLiteral("ba"))));
}

TEST(CompanyRegister, FindsByNameAndCodeIntoRecordsOfItsOwn) {
    Installation inst;
    // Set first to show that the finds fill the caller's record and leave this value untouched.
    G.dataz.rb.companyName = QStringLiteral("corrente");
    CompanyRecord r;
    QString code;
    EXPECT_EQ(company::FindCompanyByName(QStringLiteral("Azienda di prova"), code, r), 0);
    EXPECT_EQ(code, QStringLiteral("AB"));
    // A find by part of a name answers 1 and leaves the code empty.
    EXPECT_EQ(company::FindCompanyByName(QStringLiteral("Azienda"), code, r), 1) << "a partial name is no match";
    EXPECT_TRUE(code.isEmpty());
    EXPECT_EQ(company::FindCompanyByCode(QStringLiteral("AC"), r), 0);
    EXPECT_EQ(r.companyName, QStringLiteral("Azienda AAAAAAAAA"));
    EXPECT_EQ(G.dataz.rb.companyName, QStringLiteral("corrente"));
}
