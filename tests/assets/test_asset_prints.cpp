// The prints of the asset register composed as lines: golden cards (the
// centred title, the company line in both numbered forms, the residual rule,
// note lines, a disposed asset's last line), the summary's groups ignoring
// letter case, and the list with and without disposed assets and its page
// breaks.

#include "assets/AssetPrints.h"

#include <gtest/gtest.h>

using namespace assets;

namespace {

// Builds a record whose purchase amount and amount to depreciate are equal, with category
// "MACCHINE", class "A" and purchase date 15/03 of the given year. It then stores the plan built
// from that amount and rate, starting at that year.
AssetRecord planned(const QString& description, double amount, double rate, int year) {
    AssetRecord a;
    a.description = description;
    a.category = QStringLiteral("MACCHINE");
    a.assetClass = QStringLiteral("A");
    a.purchaseDate = QStringLiteral("15/03/%1").arg(year);
    a.documentRef = QStringLiteral("Fatt. 12");
    a.purchaseAmount = amount;
    a.amountToDepreciate = amount;
    a.depreciationRate = rate;
    PlanInputs in;
    in.purchaseAmount = in.amountToDepreciate = amount;
    in.rate = rate;
    // The empty marks argument leaves the rows unmarked, so each test sets depreciatedMark by hand
    // wherever it wants an amount counted as already depreciated.
    StorePlanInRecord(BuildDepreciationPlan(in, year), {}, a);
    return a;
}

// The card's rule is 96 copies of U+00AF, the same width the title is centred in; the asset list
// below uses an 88-wide rule.
const QString kRule = QString(96, QChar(0x00AF));

}  // namespace

// The title is "SCHEDA BENE AMMORTIZZABILE: " (28 characters) plus the description, centred in 96
// columns. indexOf('S') finds where the heading starts because the x padding holds no S. A
// 6-letter description gives (96 - 34) / 2 = 31 blanks, as the golden card expects.
TEST(AssetCard, TitleCentredHalvesToEven) {
    // 28 + 11 = 39 characters: 28.5 blanks give 28; 41: 27.5 give 28; 40: 28
    EXPECT_EQ(CardTitle(QString(11, 'x')).indexOf('S'), 28);
    EXPECT_EQ(CardTitle(QString(13, 'x')).indexOf('S'), 28);
    EXPECT_EQ(CardTitle(QString(12, 'x')).indexOf('S'), 28);
    // A 128-character title is wider than the line, so it gets no leading blanks at all.
    EXPECT_EQ(CardTitle(QString(100, 'x')).indexOf('S'), 0);
}

// Compares the whole card line by line: rule, centred title, full company block, rule, the asset's
// data lines and note, the plan table and the three closing amounts. 1000 at 50 % from 2024 gives
// two rows of 500.
TEST(AssetCard, GoldenCard) {
    AssetRecord a = planned(QStringLiteral("Tornio"), 1000, 50, 2024);
    a.assetNote = QStringLiteral("Reparto B");
    // Marking 2024 adds " ammort." to its row and makes 500,00 the amount depreciated, so the
    // residual is 1.000,00 minus 500,00.
    a.depreciatedMark[0] = 1;
    a.planNote[0] = QStringLiteral("  primo");
    // A note of blanks prints no line: the 2025 row is followed straight by the empty line.
    a.planNote[1] = QStringLiteral("   ");
    // The four fields are, in order, the name, address, city and VAT number; the last prints with
    // "P.IVA " in front of it.
    const CardCompany company{QStringLiteral("Azienda di prova"), QStringLiteral("Via Roma 1"),
                              QStringLiteral("Milano"), QStringLiteral("01234567890")};
    CardOptions o;
    // Without rowNotes the "primo" line under the 2024 row would not appear.
    o.rowNotes = true;
    const QStringList lines = ComposeAssetCard(a, o, company);
    const QStringList expected{
        kRule,
        QString(31, ' ') + QStringLiteral("SCHEDA BENE AMMORTIZZABILE: Tornio"),
        QStringLiteral("Azienda di prova"),
        QStringLiteral("Via Roma 1"),
        QStringLiteral("Milano"),
        QStringLiteral("P.IVA 01234567890"),
        kRule,
        QStringLiteral("Categoria: MACCHINE                        Classe: A"),
        QStringLiteral("Data: 15/03/2024  Rif. doc.: Fatt. 12"),
        QStringLiteral("Importo: 1.000,00      Importo già amm.: 0,00          Importo da amm.: 1.000,00      "),
        QStringLiteral("Reparto B"),
        QString(),
        QStringLiteral("anno          costo  %ord. -ri+an  %tot.   quota ordin. %ant.   quota antic.   quota totale"),
        QStringLiteral("2024       1.000,00  50,00   0,00  50,00         500,00  0,00           0,00         500,00 ammort."),
        QStringLiteral("       primo"),
        QStringLiteral("2025       1.000,00  50,00   0,00  50,00         500,00  0,00           0,00         500,00"),
        QString(),
        QStringLiteral("Importo da ammortizzare:      1.000,00"),
        QStringLiteral("Importo ammortizzato:           500,00"),
        QStringLiteral("Residuo da ammortizzare:        500,00"),
        QString(),
    };
    EXPECT_EQ(lines, expected);
    // The header and the unmarked 2025 row are both 91 columns wide; the marked 2024 row reaches
    // 99 because its suffix runs past the table.
    EXPECT_EQ(lines[12].size(), 91);
    EXPECT_EQ(lines[15].size(), 91);
}

// Both numbering forms end the company line at column 94. Signed pads the name to 92 and adds "
// 7"; YearSlash pads it to 88 and adds the fiscal year, a slash and the number.
TEST(AssetCard, CompanyLineNumberedInBothForms) {
    const AssetRecord a = planned(QStringLiteral("Tornio"), 1000, 100, 2024);
    const CardCompany company{QStringLiteral("Azienda di prova"), {}, {}, {}};
    CardOptions o;
    o.fullHeading = false;
    o.numbering = CardNumbering::Signed;
    o.number = 7;
    QStringList lines = ComposeAssetCard(a, o, company);
    EXPECT_EQ(lines[2], QStringLiteral("Azienda di prova").leftJustified(92) + QStringLiteral(" 7"));
    EXPECT_EQ(lines[3], kRule);  // no address lines without the full heading
    o.numbering = CardNumbering::YearSlash;
    o.fiscalYear = QStringLiteral("2012");
    lines = ComposeAssetCard(a, o, company);
    EXPECT_EQ(lines[2], QStringLiteral("Azienda di prova").leftJustified(88) + QStringLiteral("2012/7"));
}

// Each case keeps the marked amount in row 0 and the rest in row 1 (lastPlanRow 1), so the card's
// total is c.total. The cases pin the residual's rounding: 10.0059 prints 10,00 and 10.006 prints
// 10,01. A residual of 10.005 prints 10,00, while the same 10.005 as the amount to depreciate
// prints 10,01.
TEST(AssetCard, ResidualRuleAndDisposedLastLine) {
    struct Case {
        double total, marked;
        const char* residual;
    };
    const Case cases[] = {
        {20.0059, 10, "10,00"},
        {20.006, 10, "10,01"},
        {10.005, 0, "10,00"},  // the total itself prints as 10,01 (below)
        {10, 10, "0,00"},
    };
    for (const Case& c : cases) {
        AssetRecord a;
        a.lastPlanRow = 1;
        a.yearTotal[0] = c.marked;
        a.depreciatedMark[0] = c.marked != 0 ? 1 : 0;
        a.yearTotal[1] = c.total - c.marked;
        const QStringList lines = ComposeAssetCard(a, CardOptions{}, CardCompany{});
        // The residual line is second to last because a card for an asset that is not disposed
        // closes with an empty line.
        const QString residual = lines.at(lines.size() - 2);
        EXPECT_EQ(residual, QStringLiteral("Residuo da ammortizzare:") + QString::fromUtf8(c.residual).rightJustified(14))
            << c.total;
    }
    AssetRecord half;
    half.yearTotal[0] = 10.005;
    EXPECT_EQ(ComposeAssetCard(half, CardOptions{}, CardCompany{}).at(15),
              QStringLiteral("Importo da ammortizzare:") + QStringLiteral("10,01").rightJustified(14));
    // A disposed asset's card ends with "Bene dismesso:" followed by its date and note, preceded
    // by an empty line.
    AssetRecord d = planned(QStringLiteral("Auto"), 100, 100, 2024);
    d.disposedFlag = 1;
    d.disposalDate = QStringLiteral("01/02/2025");
    d.disposalNote = QStringLiteral("venduta");
    const QStringList lines = ComposeAssetCard(d, CardOptions{}, CardCompany{});
    EXPECT_EQ(lines.last(), QStringLiteral("Bene dismesso: 01/02/2025 venduta"));
    EXPECT_TRUE(lines.at(lines.size() - 2).isEmpty());
}

// "Veicoli" and "VEICOLI" fall into one group labelled with the first spelling: 500 from Auto plus
// 200 from Furgone's 2024 row make 700. The empty category gets a blank label with Tornio's 200,
// followed by a 14-dash rule and the 900 total. Labels take 31 columns and amounts take 14.
TEST(DepreciationSummary, GroupsIgnoreLetterCase) {
    AssetRecord a = planned(QStringLiteral("Auto"), 1000, 50, 2024);
    a.category = QStringLiteral("Veicoli");
    AssetRecord b = planned(QStringLiteral("Furgone"), 400, 50, 2024);
    b.category = QStringLiteral("VEICOLI");
    b.depreciatedMark[0] = 1;
    AssetRecord c = planned(QStringLiteral("Tornio"), 200, 100, 2024);
    c.category.clear();
    c.disposedFlag = 1;  // counts all the same
    const std::vector<AssetRecord> all{a, b, c};
    EXPECT_EQ(ComposeDepreciationSummary(all, 2024, SummaryGrouping::ByCategory, false),
              (QStringList{QStringLiteral("Veicoli").leftJustified(31) + QStringLiteral("700,00").rightJustified(14),
                           QString(31, ' ') + QStringLiteral("200,00").rightJustified(14),
                           QString(31, ' ') + QString(14, '-'),
                           QStringLiteral("Totale").leftJustified(31) + QStringLiteral("900,00").rightJustified(14)}) );
    // With General grouping and the last argument true, the single total line reads 200,00 instead
    // of 900,00.
    EXPECT_EQ(ComposeDepreciationSummary(all, 2024, SummaryGrouping::General, true),
              QStringList{QStringLiteral("Totale:").leftJustified(31) + QStringLiteral("200,00").rightJustified(14)});
    // A year with no rows still prints the rule and a total of 0,00.
    EXPECT_EQ(ComposeDepreciationSummary(all, 1999, SummaryGrouping::ByClass, false),
              (QStringList{QString(31, ' ') + QString(14, '-'),
                           QStringLiteral("Totale").leftJustified(31) + QStringLiteral("0,00").rightJustified(14)}));
}

// 1200 distinct classes give 1200 group lines plus the rule and the total, which makes 1202 lines.
TEST(DepreciationSummary, NoLimitOfGroups) {
    std::vector<AssetRecord> many;
    for (int i = 0; i < 1200; ++i) {
        AssetRecord a = planned(QStringLiteral("Bene %1").arg(i), 100, 100, 2024);
        a.assetClass = QStringLiteral("C%1").arg(i);
        many.push_back(a);
    }
    EXPECT_EQ(ComposeDepreciationSummary(many, 2024, SummaryGrouping::ByClass, false).size(), 1202);
}

// Auto shows 1.000,00 to depreciate, 500,00 already depreciated (its marked 2024 row) and a 500,00
// residual. Tornio is disposed, so by default it stays off the list and the totals equal Auto's
// line.
TEST(AssetList, DisposedNotesAndPages) {
    AssetRecord a = planned(QStringLiteral("Auto"), 1000, 50, 2024);
    a.depreciatedMark[0] = 1;
    a.assetNote = QStringLiteral("targa AB123");
    AssetRecord b = planned(QStringLiteral("Tornio"), 300, 100, 2024);
    b.disposedFlag = 1;
    b.assetNote = QStringLiteral("  ");
    const std::vector<AssetRecord> all{a, b};
    AssetListOptions o;
    o.companyName = QStringLiteral("Azienda di prova");
    // The list's rule is 88 columns wide, narrower than the card's 96.
    const QString rule = QString(88, QChar(0x00AF));
    const QStringList heading{rule, QString(33, ' ') + QStringLiteral("ELENCO BENI AMMORTIZZABILI "),
                              QStringLiteral("Azienda di prova"), rule,
                              QStringLiteral("Descrizione                    Da ammortizz.  Già ammortizz. Residuo da amm.")};
    // The description takes 30 columns, followed by amount columns of 14, 16 and 16.
    const QString autoLine = QStringLiteral("Auto").leftJustified(30) + QStringLiteral("1.000,00").rightJustified(14) +
                             QStringLiteral("500,00").rightJustified(16) + QStringLiteral("500,00").rightJustified(16);
    PrintPages pages = ComposeAssetList(all, o);
    ASSERT_EQ(pages.size(), 1);
    const QString totals = QString(30, ' ') + QStringLiteral("1.000,00").rightJustified(14) +
                           QStringLiteral("500,00").rightJustified(16) + QStringLiteral("500,00").rightJustified(16);
    EXPECT_EQ(pages[0], heading + QStringList({autoLine, QString(30, ' ') + QString(46, '-'), totals}));
    o.withDisposed = true;
    o.withNotes = true;
    pages = ComposeAssetList(all, o);
    ASSERT_EQ(pages.size(), 1);
    // The note prints under its asset, indented by two blanks.
    EXPECT_EQ(pages[0][6], QStringLiteral("  targa AB123"));
    EXPECT_TRUE(pages[0][7].endsWith(QStringLiteral(" dismesso")));
    EXPECT_EQ(pages[0].size(), 10);  // the blank note prints nothing
    // six lines a page: the second asset line closes the page with a rule
    o.linesPerPage = 6;
    o.withNotes = false;
    pages = ComposeAssetList(all, o);
    ASSERT_EQ(pages.size(), 2);
    // Page 0 holds the five heading lines, both asset lines and the closing rule; page 1 starts
    // again with the heading.
    EXPECT_EQ(pages[0].size(), 8);
    EXPECT_EQ(pages[0].last(), rule);
    EXPECT_EQ(pages[1].mid(0, 5), heading);
    // a filter in small letters finds the capitals
    o.linesPerPage = 0;
    o.filter.category = QStringLiteral("macchine");
    // With disposed assets shown, "macchine" matches both records' "MACCHINE": 5 heading lines, 2
    // assets, the rule and the total make 9. With a trailing blank nothing matches, and only 7
    // lines remain.
    EXPECT_EQ(ComposeAssetList(all, o)[0].size(), 9);
    o.filter.category = QStringLiteral("macchine ");
    EXPECT_EQ(ComposeAssetList(all, o)[0].size(), 7);
}
