// A fresh installation's trial company is ready to be tried: its chart holds
// the revenue account the installed parameters name, so its choice is quiet
// and its invoices post their revenue, and the installed plain layouts are
// assigned to its document types, so an invoice prints at once.

#include "app/StartupLogic.h"
#include "app/TrialCompany.h"
#include "company/CompanyChoice.h"
#include "layouts/DocumentPrinting.h"
#include "layouts/StandardLayouts.h"
#include "layouts/Type1Store.h"
#include "layouts/Type2Store.h"
#include "shared/Catalogue.h"
#include "shared/Installer.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "tests/support/Support.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Collects the trimmed text of every table cell with visible text on a page, in page order,
// skipping other item kinds; the print test looks values up in it and reads the cell after a
// caption.
QStringList texts(const print::PrintPage& page) {
    QStringList out;
    for (const auto& item : page.items)
        if (const auto* cell = std::get_if<print::TableCell>(&item); cell && !cell->text.trimmed().isEmpty())
            out << cell->text.trimmed();
    return out;
}

// Each test starts from a data directory with its tables as shipped, prepared from the source
// install folder, with the start parameters read and the company register open; any message nobody
// answered fails the test.
class TrialCompanyTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>(false, testsupport::InstalledTables::AsShipped);
        data->responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        };
        app::PrepareDataDirectory(QStringLiteral(TAVRO_SOURCE_INSTALL_DIR));
        app::ReadStartParameters();
        OpenCompanyRegister();
        // The trial company is opened for the current calendar year, so the invoice dates below
        // are built from it too.
        year = QString::number(QDate::currentDate().year());
    }
    void TearDown() override { data.reset(); }

    std::unique_ptr<testsupport::TestData> data;
    QString year;
};

TEST_F(TrialCompanyTest, TheChoiceIsQuietAndFindsTheRevenueAccount) {
    // The installed parameters name the revenue account the trial chart must hold.
    EXPECT_EQ(G.param.rb.revenueAccountName, QStringLiteral("Ricavi vendite"));
    EXPECT_EQ(company::OpenCompanyYear(QStringLiteral("Azienda di prova"), year, {}), company::ChoiceOutcome::Opened);
    EXPECT_TRUE(data->responder.messages().empty());
    // A quiet choice also means no beep from the platform.
    EXPECT_EQ(data->platform.beeps, 0);
    // The summary account first, then the account under it, numbered from
    // the first free number.
    EXPECT_EQ(G.InvoiceRevenueAccount, QStringLiteral("00052"));
    // The "pc" table holds the chart of accounts, keyed by five-digit account codes.
    Table<AccountRecord> pc("pc");
    ASSERT_EQ(pc.open(), vmx::Ok);
    AccountRecord summary, account;
    // The summary account takes the first free code, 00051, with kind "m" and nature "r".
    ASSERT_EQ(pc.find(QStringLiteral("00051"), summary), vmx::Ok);
    EXPECT_EQ(summary.accountName, QString::fromLatin1(app::kTrialRevenueSummaryName));
    EXPECT_EQ(summary.accountKind, QStringLiteral("m"));
    EXPECT_EQ(summary.accountNature, QStringLiteral("r"));
    ASSERT_EQ(pc.find(QStringLiteral("00052"), account), vmx::Ok);
    EXPECT_EQ(account.accountName, QStringLiteral("Ricavi vendite"));
    EXPECT_EQ(account.accountKind, QStringLiteral("cc"));
    EXPECT_EQ(account.accountNature, QStringLiteral("r"));
    EXPECT_EQ(account.groupCode, QStringLiteral("00051"));
    // The ordering key is the group code followed by the account's own code: "00051" then "00052"
    // gives "0005100052".
    EXPECT_EQ(account.orderingKey, QStringLiteral("0005100052"));
    // The "conto" counter is left at 52, the last code given out.
    EXPECT_EQ(data->counter(QStringLiteral("conto")), 52);
}

TEST_F(TrialCompanyTest, EachDocumentTypeHasAnInstalledLayoutAssigned) {
    EXPECT_EQ(layouts::ListType2Layouts(),
              (QStringList{"Conferma ordine", "Documento di trasporto", "Fattura", "Nota di credito", "Offerta"}));
    // The assignment is read for the company code and fiscal year held in G, so both are set
    // before reading it.
    G.CompanyCode = QStringLiteral("AB");
    G.FiscalYear = year;
    const LayoutAssignment a = layouts::ReadLayoutAssignment();
    // Each document type with the choice it is expected to carry: "tipo 2 - " and the layout's
    // name, or empty for "br" and "rr", which get no layout.
    const struct {
        const char* type;
        const char* choice;
    } cases[] = {
        {"fv", "tipo 2 - Fattura"},         {"fa", "tipo 2 - Fattura"},  {"bv", "tipo 2 - Documento di trasporto"},
        {"of", "tipo 2 - Offerta"},         {"co", "tipo 2 - Conferma ordine"}, {"nc", "tipo 2 - Nota di credito"},
        {"br", ""},                         {"rr", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(*layouts::LayoutChoiceField(a, QLatin1String(c.type)), QString::fromUtf8(c.choice)) << c.type;
    // Each is whole as the store keeps it: read back as it was built.
    for (const layouts::StandardLayout& s : layouts::StandardLayouts()) {
        layouts::Type2Layout stored;
        ASSERT_EQ(layouts::ReadType2Layout(s.layout.name, stored), 0) << s.layout.name.toStdString();
        EXPECT_EQ(stored.elements.size(), s.layout.elements.size());
        EXPECT_EQ(stored.columns.size(), s.layout.columns.size());
        EXPECT_EQ(stored.header.centralColumnCount, qint16(s.layout.columns.size()));
    }
}

TEST_F(TrialCompanyTest, InstallingAgainLeavesAStoredLayoutAloneAndPutsBackAMissingOne) {
    // The operator cut the invoice down to its first two elements, moved
    // the first, and deleted the offer.
    layouts::Type2Layout invoice;
    // The operator's edits are made on the stored invoice: cut to two elements, the first moved
    // 1.25 to the right.
    ASSERT_EQ(layouts::ReadType2Layout(QStringLiteral("Fattura"), invoice, true), 0);
    ASSERT_GT(invoice.elements.size(), 2u);
    invoice.elements.resize(2);
    invoice.elements[0].left += 1.25;
    ASSERT_TRUE(layouts::WriteType2Layout(invoice));
    ASSERT_TRUE(layouts::DeleteType2Layout(QStringLiteral("Offerta")));

    // Installing again must keep the edited invoice as stored and rebuild only the deleted offer.
    EXPECT_TRUE(layouts::InstallStandardLayouts());

    layouts::Type2Layout stored;
    ASSERT_EQ(layouts::ReadType2Layout(QStringLiteral("Fattura"), stored, true), 0);
    ASSERT_EQ(stored.elements.size(), 2u);
    EXPECT_DOUBLE_EQ(stored.elements[0].left, invoice.elements[0].left);
    EXPECT_EQ(stored.columns.size(), invoice.columns.size());
    // Only the offer's standard layout is checked: it must read back whole.
    for (const layouts::StandardLayout& s : layouts::StandardLayouts()) {
        if (s.layout.name != QStringLiteral("Offerta")) continue;
        layouts::Type2Layout offer;
        ASSERT_EQ(layouts::ReadType2Layout(s.layout.name, offer), 0);
        EXPECT_EQ(offer.elements.size(), s.layout.elements.size());
    }
    // The list of layouts is the same five as after the first install.
    EXPECT_EQ(layouts::ListType2Layouts(),
              (QStringList{"Conferma ordine", "Documento di trasporto", "Fattura", "Nota di credito", "Offerta"}));
}

TEST_F(TrialCompanyTest, AnInvoicePrintsThroughTheInstalledLayout) {
    ASSERT_EQ(company::OpenCompanyYear(QStringLiteral("Azienda di prova"), year, {}), company::ChoiceOutcome::Opened);
    AccountRecord customer;
    customer.accountName = QStringLiteral("Bianchi Spa");
    customer.accountKind = QStringLiteral("c");
    customer.address = QStringLiteral("Via Roma 1");
    customer.city = QStringLiteral("Torino");
    {
        Table<AccountRecord> pc("pc");
        ASSERT_EQ(pc.open(), vmx::Ok);
        // Customer 00060 is added to the chart so the invoice's party code resolves to a name and
        // address.
        ASSERT_EQ(pc.put(QStringLiteral("00060"), customer, vmx::Add), vmx::Ok);
    }
    DocumentRecord invoice;
    // Slot 6 carries the invoice's number and its date as year, month, day: year plus "0305"
    // prints as "05/03/" and the year.
    invoice.slotNumber[6] = QStringLiteral("00001");
    invoice.slotDate[6] = year + QStringLiteral("0305");
    invoice.invoiceKind = 2;
    invoice.partyCode = QStringLiteral("00060");
    invoice.rowCode[1] = QStringLiteral("VITE8");
    invoice.rowDescription[1] = QStringLiteral("Viti da 8 mm");
    invoice.rowQuantity[1] = 10;
    invoice.rowPrice[1] = 1.5;
    // The figures agree: 10 × 1.50 = 15.00, 22% of 15.00 = 3.30, and 15.00 + 3.30 = 18.30 in the
    // printed total.
    invoice.rowAmount[1] = 15;
    invoice.rowVatCode[1] = QStringLiteral("22");
    invoice.grossTotal = 15;
    invoice.bucketVatCode[1] = QStringLiteral("22");
    invoice.bucketRate[1] = 22;
    invoice.bucketTaxable[1] = 15;
    invoice.bucketVat[1] = 3.3;
    {
        Table<DocumentRecord> xx("xx");
        ASSERT_EQ(xx.open(), vmx::Ok);
        // The document is stored under the key the print request names below.
        ASSERT_EQ(xx.put(QStringLiteral("00000001"), invoice, vmx::Add), vmx::Ok);
    }

    layouts::DocumentPrintRequest request;
    request.documentType = QStringLiteral("fv");
    request.documentKey = QStringLiteral("00000001");
    layouts::DocumentPrintContext ctx;
    layouts::LoadedLayout layout;
    // Printing an "fv" goes through the layout assigned to that type, which is the installed
    // "Fattura".
    ASSERT_EQ(layouts::PrepareDocumentPrint(request, ctx, layout), layouts::PrintOutcome::Composed);
    EXPECT_TRUE(data->responder.messages().empty());
    ASSERT_EQ(layout.type, 2);
    EXPECT_EQ(layout.positioned.name, QStringLiteral("Fattura"));
    const auto pages = layouts::ComposePositionedPages(ctx, layout.positioned, {}, {});
    // One page is expected for a single invoice row.
    ASSERT_EQ(pages.size(), 1u);
    const QStringList shown = texts(pages[0]);
    for (const QString& expected :
         {QStringLiteral("Azienda di prova"), QStringLiteral("FATTURA"), QStringLiteral("05/03/") + year, QStringLiteral("Bianchi Spa"), QStringLiteral("Via Roma 1"),
          QStringLiteral("VITE8"), QStringLiteral("Viti da 8 mm"), QStringLiteral("10,00"), QStringLiteral("1,50"),
          QStringLiteral("15,00"), QStringLiteral("Aliquota ordinaria 22%"), QStringLiteral("3,30"), QStringLiteral("18,30")})
        EXPECT_TRUE(shown.contains(expected)) << expected.toStdString() << " not in " << shown.join(" | ").toStdString();
    // Each figure beside its caption.
    const auto after = [&](const char* caption) { return shown.value(shown.indexOf(QString::fromUtf8(caption)) + 1); };
    // The stored number "00001" prints as "1", with its leading zeros gone.
    EXPECT_EQ(after("Numero"), QStringLiteral("1"));
    EXPECT_EQ(after("Totale imponibile"), QStringLiteral("15,00"));
    EXPECT_EQ(after("TOTALE"), QStringLiteral("18,30"));
}

}  // namespace
