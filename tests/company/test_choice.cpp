// The company and year choice: the years listed, the year preselected, the
// files it reads, and the opening of a company and year with its archives,
// globals, status line, password and "versione".

#include "company/CompanyChoice.h"
#include "company/CompanyStatus.h"
#include "tests/company/CompanyTestKit.h"

using namespace companytest;
using company::ChoiceOutcome;

namespace {

// A company "Rossi S.r.l." (AD) with the years 2023, 2024 and 2025, as the
// new company and two more year markers make it.
struct ThreeYears : Installation {
    // Slot code that NewCompany gives the company; the tests expect it to be "AD" and build every
    // year archive name from it.
    QString code;
    ThreeYears() {
        code = NewCompany(QStringLiteral("Rossi S.r.l."));
        // A year exists for the listing as soon as its ct archive exists under the year's name, so
        // these two markers plus the year NewCompany makes give the list 2023, 2024, 2025.
        for (const char* y : {"2023", "2025"})
            CreateCatalogueArchive(QStringLiteral("ct"), YearName(QLatin1String(y), code, QStringLiteral("ct")));
    }
};

// Text of the last message of every refused choice; the refusal test compares each case's final
// message with it.
const QString kNotOpened = QStringLiteral("Archivi azienda non aperti");

}  // namespace

TEST(CompanyChoice, ListsTheYearsWhoseMarkerOpens) {
    ThreeYears inst;
    // 1989 and 2051 lie just outside the 1990–2050 range that YearTextsAccepted checks, so their
    // markers exist on disk but must not show up in the list below.
    for (const char* y : {"1989", "2051"})
        CreateCatalogueArchive(QStringLiteral("ct"), YearName(QLatin1String(y), inst.code, QStringLiteral("ct")));
    QString code;
    // Besides the sorted years, the call writes the company's slot code through the optional
    // pointer.
    const QStringList years = company::ListCompanyYears(QStringLiteral("Rossi S.r.l."), &code);
    EXPECT_EQ(years, (QStringList{QStringLiteral("2023"), QStringLiteral("2024"), QStringLiteral("2025")}));
    EXPECT_EQ(code, QStringLiteral("AD"));
    // DefaultYearIndex returns the index of the given year when it is listed: 2024 is at index 1
    // here.
    EXPECT_EQ(company::DefaultYearIndex(years, 2024), 1);
    // When the year is missing, a later one (2027) and an earlier one (2020) both fall to the last
    // index, 2; only an empty list gives -1.
    EXPECT_EQ(company::DefaultYearIndex(years, 2027), 2);
    EXPECT_EQ(company::DefaultYearIndex(years, 2020), 2);
    EXPECT_EQ(company::DefaultYearIndex({}, 2024), -1);
    // A registered company with no year archive lists nothing, and so does an empty name, without
    // a pointer for the code.
    EXPECT_TRUE(company::ListCompanyYears(QStringLiteral("Azienda di prova")).isEmpty()) << "no year made for it";
    EXPECT_TRUE(company::ListCompanyYears(QString()).isEmpty());
}

TEST(CompanyChoice, UnknownCompanyPickIsReported) {
    Installation inst;
    // Queues one answer for the single error window the failed lookup raises.
    inst.data.responder.answer(1);
    EXPECT_TRUE(company::ListCompanyYears(QStringLiteral("Nessuna")).isEmpty());
    ASSERT_EQ(inst.data.responder.messages().size(), 1u);
    EXPECT_EQ(inst.data.responder.messages()[0].title, QStringLiteral("Errore durante operazione sugli archivi"));
    // Only the position that the archive-error text carries is checked, not the rest of its lines.
    EXPECT_TRUE(inst.data.responder.messages()[0].text.contains(QStringLiteral("Posizione:  1294")));
}

TEST(CompanyChoice, YearTextsAccepted) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Only exactly four digits from 1990 to 2050 pass: a two-digit year, a padded or spaced year,
    // a letter, a path piece and the empty text all fail.
    for (const Case& c : {Case{"1990", true}, Case{"2024", true}, Case{"2050", true}, Case{"1989", false},
                          Case{"2051", false}, Case{"24", false}, Case{"02024", false}, Case{" 2024", false},
                          Case{"20x4", false}, Case{"../1", false}, Case{"", false}})
        EXPECT_EQ(company::IsChoiceYear(QLatin1String(c.text)), c.ok) << c.text;
}

TEST(CompanyChoice, FirstFieldOfTheSmallFiles) {
    Installation inst;
    EXPECT_TRUE(company::LastCompanyUsed().isEmpty()) << "no www";
    // The first field ends at the comma, so only the part before it is returned; the second line
    // is never read.
    inst.writeFile(QStringLiteral("www"), "Rossi, Bianchi & C.\r\naltro\r\n");
    EXPECT_EQ(company::LastCompanyUsed(), QStringLiteral("Rossi"));
    // Without a comma the whole first line is the name, read back with its accented letter intact
    // and the bare LF ending dropped.
    inst.writeFile(QStringLiteral("www"), "Città Nuova S.p.A.\n");
    EXPECT_EQ(company::LastCompanyUsed(), QStringLiteral("Città Nuova S.p.A."));
    struct Case {
        const char* content;
        bool off;
    };
    // Only a first field of exactly lowercase "n" turns the window off, whatever line ending or
    // field follows; "N", an empty line, "no" and "s" leave it on.
    for (const Case& c : {Case{"n\r\n", true}, Case{"n", true}, Case{"n,x\r\n", true}, Case{"N\r\n", false},
                          Case{"\r\n", false}, Case{"no\r\n", false}, Case{"s\r\n", false}}) {
        inst.writeFile(QStringLiteral("sugg6.dat"), c.content);
        EXPECT_EQ(company::InformationWindowTurnedOff(), c.off) << c.content;
    }
    // With the file gone the window is on again.
    QFile::remove(inst.path(QStringLiteral("sugg6.dat")));
    EXPECT_FALSE(company::InformationWindowTurnedOff());
}

TEST(CompanyChoice, OpensTheCompanyAndYear) {
    ThreeYears inst;
    company::CompanyStatusTexts shown;
    // Captures every status-line update made while opening, so the texts can be checked after the
    // call.
    company::setStatusLineHook([&](const company::CompanyStatusTexts& t) { shown = t; });
    // The revenue account named in the parameters.
    G.param.rb.revenueAccountName = QStringLiteral("Ricavi vendite");
    AccountRecord revenue;
    revenue.accountName = QStringLiteral("Ricavi vendite");
    // The record with this name is stored under key 00051 in the 2024 chart; the opening finds it
    // by the parameter's name and keeps its key in G.InvoiceRevenueAccount.
    ASSERT_EQ(Put(YearName(QStringLiteral("2024"), inst.code, QStringLiteral("pc")), QStringLiteral("00051"), revenue), 0);

    int informationShown = 0;
    company::ChoiceWindows around;
    // The company has no password, so reaching this window fails the test.
    around.askPassword = [] {
        ADD_FAILURE() << "no password to ask";
        return false;
    };
    // No sugg6.dat exists here, so the information window is expected exactly once.
    around.showInformation = [&] { ++informationShown; };
    EXPECT_EQ(company::OpenCompanyYear(QStringLiteral("Rossi S.r.l."), QStringLiteral("2024"), around), ChoiceOutcome::Opened);

    EXPECT_EQ(G.CompanyCode, QStringLiteral("AD"));
    EXPECT_EQ(G.FiscalYear, QStringLiteral("2024"));
    EXPECT_EQ(G.DateMaskWithYear, QStringLiteral("__/__/2024"));
    EXPECT_EQ(G.InvoiceRevenueAccount, QStringLiteral("00051"));
    EXPECT_EQ(G.dataz.rb.companyName, QStringLiteral("Rossi S.r.l."));
    EXPECT_EQ(G.dataz.rb.city, QStringLiteral("Torino"));
    // The counters, catalogue and chart archives are all open, and the chart is the one of the
    // chosen year and code.
    EXPECT_NE(G.pr.handle, 0);
    EXPECT_NE(G.ct.handle, 0);
    EXPECT_NE(G.pc.handle, 0);
    EXPECT_EQ(vmx::nameOf(G.pc.handle), YearName(QStringLiteral("2024"), QStringLiteral("AD"), QStringLiteral("pc")));
    EXPECT_EQ(shown.year, QStringLiteral("2024"));
    EXPECT_EQ(shown.yearToolTip, QStringLiteral("Anno contabile corrente: 2024"));
    EXPECT_EQ(shown.companyName, QStringLiteral("Rossi S.r.l."));
    EXPECT_EQ(informationShown, 1);
    EXPECT_EQ(inst.data.counter(QStringLiteral("conto")), 50);
    CounterRecord version;
    QString f, p;
    // The open leaves a "versione" record in the counters archive, read back here by key.
    ASSERT_EQ(vmx::VmxGet(G.pr.handle, 0, vmx::Find, QStringLiteral("versione"), f, p, version), 0);
    EXPECT_EQ(version.counterText, QStringLiteral("7.0.9"));
    EXPECT_TRUE(inst.data.responder.messages().empty());
    // The hook captures the local `shown` by reference, so it is cleared before that variable goes
    // out of scope.
    company::setStatusLineHook(nullptr);
}

TEST(CompanyChoice, MissingRevenueAccountWarnsAndGoesOn) {
    ThreeYears inst;
    G.param.rb.revenueAccountName = QStringLiteral("Ricavi vendite");
    // One answer for the warning about the revenue account that cannot be found in the chart.
    inst.data.responder.answer(1);
    const int beeps = inst.data.platform.beeps;
    EXPECT_EQ(Choose(QStringLiteral("Rossi S.r.l."), QStringLiteral("2024")), ChoiceOutcome::Opened);
    ASSERT_EQ(inst.data.responder.messages().size(), 1u);
    EXPECT_EQ(inst.data.responder.messages()[0].text,
              QStringLiteral("Non risulta registrato il conto al quale imputare i ricavi dall'emissione fatture. Vedi "
                             "Parametri di gestione. Questo dato è molto importante per l'emissione di documenti."));
    EXPECT_EQ(inst.data.responder.messages()[0].title, QStringLiteral("Attenzione"));
    // Two beeps per warning: the opening's own and the message window's.
    EXPECT_EQ(inst.data.platform.beeps - beeps, 2) << "its own beep and the message window's";
    EXPECT_TRUE(G.InvoiceRevenueAccount.isEmpty());
    EXPECT_EQ(G.FiscalYear, QStringLiteral("2024"));
    EXPECT_NE(G.pc.handle, 0);
}

TEST(CompanyChoice, RefusalsLeaveTheCurrentCompanyAsItWas) {
    ThreeYears inst;
    // Even with the name cleared the opening warns about the revenue account, so one answer is
    // still queued for it.
    G.param.rb.revenueAccountName.clear();
    inst.data.responder.answer(1);
    ASSERT_EQ(Choose(QStringLiteral("Rossi S.r.l."), QStringLiteral("2024")), ChoiceOutcome::Opened);
    // Cleared so that the count below holds only the refusals' messages.
    inst.data.responder.clear();
    // A year marker that a typed year must never reach.
    CreateCatalogueArchive(QStringLiteral("ct"), YearName(QStringLiteral("2051"), inst.code, QStringLiteral("ct")));
    struct Case {
        const char* company;
        const char* year;
    };
    // A year without a marker, a year with a marker but out of range, a malformed year, a path
    // text, an unknown company and a company without years.
    for (const Case& c : {Case{"Rossi S.r.l.", "2026"}, Case{"Rossi S.r.l.", "2051"}, Case{"Rossi S.r.l.", "24"},
                          Case{"Rossi S.r.l.", "../x"}, Case{"Nessuna", "2024"}, Case{"Azienda di prova", "2024"}}) {
        inst.data.responder.answer(1);
        EXPECT_EQ(Choose(QLatin1String(c.company), QLatin1String(c.year)), ChoiceOutcome::Refused) << c.company << c.year;
        ASSERT_FALSE(inst.data.responder.messages().empty());
        EXPECT_EQ(inst.data.responder.messages().back().text, kNotOpened);
        EXPECT_EQ(inst.data.responder.messages().back().title, QStringLiteral("Errore"));
        EXPECT_EQ(inst.data.responder.messages().back().buttons, 48);
        // Each refusal keeps the company and year opened before, together with its register
        // buffer.
        EXPECT_EQ(G.CompanyCode, QStringLiteral("AD"));
        EXPECT_EQ(G.FiscalYear, QStringLiteral("2024"));
        EXPECT_EQ(G.dataz.rb.companyName, QStringLiteral("Rossi S.r.l."));
    }
    // Six cases, six messages: each refusal shows just the "not opened" message, the unknown
    // company included.
    EXPECT_EQ(inst.data.responder.messages().size(), 6u);
    // An empty company or year is not a refusal but an outcome of its own.
    EXPECT_EQ(Choose(QString(), QStringLiteral("2024")), ChoiceOutcome::NothingToDo);
    EXPECT_EQ(Choose(QStringLiteral("Rossi S.r.l."), QString()), ChoiceOutcome::NothingToDo);
}

TEST(CompanyChoice, PasswordIsAskedAfterTheCountersAndBeforeTheChart) {
    ThreeYears inst;
    G.param.rb.revenueAccountName.clear();
    CompanyRecord r = Slot(inst.code);
    r.companyPassword = QStringLiteral("hash-of-the-password");
    // Writes the password into the company's register record, so the opening has to ask for it.
    ASSERT_EQ(Put(G.DataPath + QStringLiteral("dataz"), inst.code, r), 0);
    // "n" turns the information window off, so no showInformation callback is needed here.
    inst.writeFile(QStringLiteral("sugg6.dat"), "n\r\n");

    bool asked = false;
    company::ChoiceWindows around;
    // At the time of asking, the counters are open, the code and status line are set, and the
    // catalogue and chart are still closed.
    around.askPassword = [&] {
        asked = true;
        EXPECT_NE(G.pr.handle, 0);
        EXPECT_EQ(G.CompanyCode, QStringLiteral("AD"));
        EXPECT_EQ(company::companyStatusTexts().companyName, QStringLiteral("Rossi S.r.l."));
        EXPECT_EQ(G.ct.handle, 0);
        EXPECT_EQ(G.pc.handle, 0);
        return true;
    };
    inst.data.responder.answer(1);  // no revenue account
    EXPECT_EQ(company::OpenCompanyYear(QStringLiteral("Rossi S.r.l."), QStringLiteral("2024"), around), ChoiceOutcome::Opened);
    EXPECT_TRUE(asked);
    EXPECT_NE(G.pc.handle, 0);

    // Without a password window the protected company stays closed.
    CloseCompanyYearArchives();
    // A false answer refuses the open.
    around.askPassword = [] { return false; };
    EXPECT_EQ(company::OpenCompanyYear(QStringLiteral("Rossi S.r.l."), QStringLiteral("2024"), around), ChoiceOutcome::Refused);
    // Unlike the refusals of a year or name, a refused password leaves no company current: code
    // cleared, counters and chart closed.
    EXPECT_TRUE(G.CompanyCode.isEmpty());
    EXPECT_EQ(G.pr.handle, 0);
    EXPECT_EQ(G.pc.handle, 0);
}
