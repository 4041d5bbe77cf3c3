// Measures, offscreen, what an operator waits for in the read-only document
// views and the party card: VISDOC1 showing a document of 400 rows for its
// key (emptied, read, filled and drawn), VISDOC showing the same document by
// type and number, and the customer card loading a party with 2,000
// documents and drawing its documents list.  Beside each, raw SQLite reading
// the same records (the document whole by its key; the party's 2,000 chains'
// slot numbers and dates by the party index).  Prints one line each:
// "library X, raw SQLite Y, ratio Z" (microseconds, the median of several
// calls) and whether the call stays under its target (100 ms for the views,
// 200 ms for the card).  TAVRO_BENCH_DIR chooses the folder the temporary
// data goes under (default: the system temporary folder).

#include "documents/revision/VISDOC.h"
#include "documents/revision/VISDOC1.h"
#include "parties/VISCLI.h"

#include "shared/Catalogue.h"
#include "shared/ListViews.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/DocumentRecord.h"

#include "MedianTiming.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int kDocuments = 2000;  // of the party on the card
constexpr int kRows = 400;        // of the document shown
constexpr int kCalls = 21;
const QString kParty = QStringLiteral("00100");
const QString kShownKey = QStringLiteral("00000001");

[[noreturn]] void fatal(const char* what) { benchtiming::fatal("revision_views_bench", what); }

DocumentRecord chain(int i) {
    DocumentRecord d;
    d.partyCode = kParty;
    d.slotNumber[4] = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
    d.slotDate[4] = QStringLiteral("20240310");
    d.slotNumber[6] = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
    d.slotDate[6] = QStringLiteral("20240331");
    const int rows = i == 1 ? kRows : 3;
    for (int r = 1; r <= rows; ++r) {
        d.rowCode[r] = QStringLiteral("ART%1").arg(r, 5, 10, QLatin1Char('0'));
        d.rowDescription[r] = QStringLiteral("Articolo numero %1").arg(r);
        d.rowQuantity[r] = r;
        d.rowPrice[r] = 1.25;
        d.rowDiscount1[r] = -5;
        d.rowAmount[r] = r * 1.1875;
        d.rowVatCode[r] = QStringLiteral("22");
    }
    d.grossTotal = 1000;
    d.bucketTaxable[1] = 1000;
    d.bucketVat[1] = 220;
    d.carriageTerms = 1;
    d.transportBy = 2;
    d.carrierName = QStringLiteral("Vettore");
    return d;
}

void makeData(const QString& folder) {
    G.DataPath = folder;
    G.CompanyCode = QStringLiteral("AB");
    G.FiscalYear = QStringLiteral("2024");
    G.TodayText = QStringLiteral("01/01/2024");
    G.param.rb.priceDecimals = 2;
    G.param.rb.nameCompletionOn = 0;
    for (const char* code : {"pc", "xx", "sd"})
        if (CreateCatalogueArchive(QLatin1String(code), ArchiveName(QLatin1String(code))) != vmx::Ok)
            fatal("cannot create the archives");
    Table<AccountRecord> pc("pc");
    Table<DocumentRecord> xx("xx");
    if (pc.open() || xx.open()) fatal("cannot open the archives");
    vmx::Operation op;
    AccountRecord a;
    a.accountName = QStringLiteral("ROSSI MARIO");
    a.accountKind = QStringLiteral("c");
    if (pc.put(kParty, a, vmx::Add)) fatal("pc");
    a.accountName = QStringLiteral("BIANCHI");
    if (pc.put(QStringLiteral("00101"), a, vmx::Add)) fatal("pc");
    for (int i = 1; i <= kDocuments; ++i) {
        DocumentRecord d = chain(i);
        // Another party's chain between two of this party's, as in a year's archive.
        if (xx.put(QStringLiteral("%1").arg(2 * i - 1, 8, 10, QLatin1Char('0')), d, vmx::Add)) fatal("xx");
        d.partyCode = QStringLiteral("00101");
        if (xx.put(QStringLiteral("%1").arg(2 * i, 8, 10, QLatin1Char('0')), d, vmx::Add)) fatal("xx");
    }
    if (op.commit() != vmx::Ok) fatal("commit");
    pc.close();
    xx.close();
    if (vmx::VmxOpen(ArchiveName(QStringLiteral("pc")), 0, 3, G.pc.handle, ArchivePassword()) != vmx::Ok)
        fatal("cannot open the chart");
}

// Raw SQLite: the whole record by its key, every column read.
double rawDocument(benchtiming::Raw& raw, const char* table) {
    sqlite3_stmt* s = raw.prepare(std::string("SELECT * FROM ") + table + " WHERE _pk = ?1");
    const double t = benchtiming::medianMicros(
        [&](int) {
            sqlite3_bind_text(s, 1, "00000001", 8, SQLITE_STATIC);
            while (sqlite3_step(s) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(s); ++c) (void)sqlite3_column_text(s, c);
            sqlite3_reset(s);
        },
        kCalls);
    sqlite3_finalize(s);
    return t;
}

// Raw SQLite: the party's chains by the party index, slot numbers and dates.
double rawCard(benchtiming::Raw& raw, const char* table) {
    std::string cols;
    for (int s = 1; s <= 12; ++s) cols += "slotNumber" + std::to_string(s) + ", slotDate" + std::to_string(s) + ", ";
    sqlite3_stmt* s = raw.prepare("SELECT _pk, " + cols + "partyCode FROM " + table +
                                  " WHERE partyCode = ?1 ORDER BY partyCode, _seq");
    const double t = benchtiming::medianMicros(
        [&](int) {
            sqlite3_bind_text(s, 1, "00100", 5, SQLITE_STATIC);
            int n = 0;
            while (sqlite3_step(s) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(s); ++c) (void)sqlite3_column_text(s, c);
                ++n;
            }
            if (n != kDocuments) fatal("raw card");
            sqlite3_reset(s);
        },
        kCalls);
    sqlite3_finalize(s);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray base = qgetenv("TAVRO_BENCH_DIR");
    QTemporaryDir dir(base.isEmpty() ? QDir::tempPath() + QStringLiteral("/revision_views_bench-XXXXXX")
                                     : QString::fromLocal8Bit(base) + QStringLiteral("/revision_views_bench-XXXXXX"));
    if (!dir.isValid()) fatal("no temporary folder");
    InstallCatalogueLocator();
    makeData(dir.path() + QLatin1Char('/'));

    // The database file and table of the documents, for raw SQLite.
    const vmx::Location where = CatalogueLocation(ArchiveName(QStringLiteral("xx")));
    benchtiming::Raw raw(where.database);
    const QByteArray table = "\"" + where.table.toUtf8() + "\"";

    // VISDOC1: emptied, read, filled and drawn, as a list opens it.
    {
        VISDOC1 view;
        view.show();
        G.SelectedDocumentKey = kShownKey;
        const double lib = benchtiming::medianMicros(
            [&](int) {
                view.azzeravisdoc1();
                view.visualvisdoc1();
                (void)view.grab();
            },
            kCalls);
        if (view.body()->List1->count() != kRows) fatal("VISDOC1 rows");
        benchtiming::print("VISDOC1 showing a 400-row document", lib, rawDocument(raw, table.constData()), 100000);
    }
    // VISDOC: the same document by type and number.
    {
        VISDOC view;
        view.show();
        view.options.at(8)->setChecked(true);
        view.text3->setText(QStringLiteral("00001"));
        const double lib = benchtiming::medianMicros(
            [&](int) {
                view.ClearDocumentView();
                view.ShowDocument();
                (void)view.grab();
            },
            kCalls);
        if (view.body()->List1->count() != kRows) fatal("VISDOC rows");
        benchtiming::print("VISDOC showing a 400-row document", lib, rawDocument(raw, table.constData()), 100000);
    }
    // The customer card: the party loaded, its 2,000 documents listed and drawn.
    {
        VISCLI card;
        card.show();
        card.TabPro1->setCurrentIndex(2);
        card.text1->setText(QStringLiteral("ROSSI MARIO"));
        const double lib = benchtiming::medianMicros(
            [&](int) {
                card.LoadParty();
                (void)card.grab();
            },
            kCalls);
        if (card.List1->count() != 3 * kDocuments) fatal("card lines");
        benchtiming::print("Customer card listing 2,000 documents", lib, rawCard(raw, table.constData()), 200000);
    }
    return 0;
}
