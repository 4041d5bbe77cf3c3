// Measures, offscreen, what an operator waits for in the read-only document
// views and the party card: VISDOC1 showing a document of 400 rows for its
// key (emptied, read, filled and drawn), VISDOC showing the same document by
// type and number, and the customer card loading a party with 2,000
// documents and drawing its documents list.  Beside each, raw SQLite reading
// the same records (the document whole by its key; the party's 2,000 chains'
// slot numbers and dates by the party index).  Prints one line each:
// "library X, raw SQLite Y, ratio Z" (microseconds, medians of several pairs
// of calls run in turn, the ratio the median of the pairs' ratios) and whether the call stays under its target (100 ms
// for the views, 200 ms for the card).  Then the card's deadlines: "Tutte" shown and drawn for a customer with 500
// deadlines and for one with 5,000, among 5,000 more of fifty other customers, laid out as a year makes them (due dates
// in order, the customers' deadlines interleaved; each customer's count checked before anything is timed): the first
// paint reads one page of the list; beside it raw SQLite reading the same page (the same rows and columns, by the same
// index, with the library's 16 MB page cache), the ratio the median of pairs run in turn.  Last, whether the first
// paint is flat in the number of deadlines: the paint at 5,000 and the paint at 500 run in turn, pair after pair, the
// median of the pairs' ratios at most 1.5 for ten times the deadlines, and the paint under 50 ms; met or MISSED.
// TAVRO_BENCH_DIR chooses the folder the temporary data goes under (default: the system temporary folder).

#include "documents/revision/VISDOC.h"
#include "documents/revision/VISDOC1.h"
#include "parties/VISCLI.h"

#include "shared/Catalogue.h"
#include "shared/ListViews.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/DeadlineRecord.h"
#include "shared/records/DocumentRecord.h"

#include "BenchYear.h"
#include "MedianTiming.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <tuple>
#include <memory>

namespace {

constexpr int kDocuments = 2000;  // of the party on the card
constexpr int kRows = 400;        // of the document shown
constexpr int kCalls = 21;
constexpr int kDeadlines = 5000;  // of the party on the card; its neighbour has a tenth
// The most the first paint may grow from the neighbour's deadlines to the
// card party's ten times as many, and the most it may take, to count as
// flat.
constexpr double kFlatGrowth = 1.5;
constexpr double kPaintMicros = 50000;
const QString kParty = QStringLiteral("00100");
const QString kShownKey = QStringLiteral("00000001");

using benchyear::fatal;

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
    benchyear::makeArchives({"pc", "xx", "sd"});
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
    // The deadlines: due dates in order through the year; of every
    // twenty-one, one is BIANCHI's, ten ROSSI MARIO's, ten of fifty other
    // customers: 500, 5,000 and 5,000.
    Table<DeadlineRecord> sd("sd");
    if (sd.open()) fatal("cannot open the deadlines");
    const int all = 21 * kDeadlines / 10;
    for (int i = 0; i < all; ++i) {
        const int slot = i % 21;
        DeadlineRecord d;
        d.invoiceNumber = QStringLiteral("%1").arg(1 + i / 3, 5, 10, QLatin1Char('0'));
        d.invoiceDate = QDate(2024, 1, 1).addDays(i * 300 / all).toString(QStringLiteral("yyyyMMdd"));
        d.partyCode = slot == 0 ? QStringLiteral("00101")
                    : slot <= 10 ? kParty
                                 : QStringLiteral("%1").arg(102 + i % 50, 5, 10, QLatin1Char('0'));
        d.amount = 100 + i % 37;
        d.dueDate = QDate(2024, 1, 31).addDays(i * 330 / all).toString(QStringLiteral("yyyyMMdd"));
        if (d.dueDate < QLatin1String("20240601")) d.paymentDate = d.dueDate;
        d.partyDueKey = d.partyCode + d.dueDate;
        d.paymentKind = QStringLiteral("rb");
        if (sd.put(QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')), d, vmx::Add)) fatal("sd");
    }
    if (op.commit() != vmx::Ok) fatal("commit");
    pc.close();
    xx.close();
    sd.close();
    if (vmx::VmxOpen(ArchiveName(QStringLiteral("pc")), 0, 3, G.pc.handle, ArchivePassword()) != vmx::Ok)
        fatal("cannot open the chart");
}

// Raw SQLite: the statement reading the whole record by its key.
sqlite3_stmt* documentStatement(benchtiming::Raw& raw, const char* table) {
    return raw.prepare(std::string("SELECT * FROM ") + table + " WHERE _pk = ?1");
}
// One read of it, every column read.
void rawDocument(sqlite3_stmt* s) {
    sqlite3_bind_text(s, 1, "00000001", 8, SQLITE_STATIC);
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(s); ++c) (void)sqlite3_column_text(s, c);
    sqlite3_reset(s);
}

// Raw SQLite: the statement reading the party's chains by the party index,
// slot numbers and dates.
sqlite3_stmt* cardStatement(benchtiming::Raw& raw, const char* table) {
    std::string cols;
    for (int s = 1; s <= 12; ++s) cols += "slotNumber" + std::to_string(s) + ", slotDate" + std::to_string(s) + ", ";
    return raw.prepare("SELECT _pk, " + cols + "partyCode FROM " + table +
                       " WHERE partyCode = ?1 ORDER BY partyCode, _seq");
}
// One read of it, every column read.
void rawCard(sqlite3_stmt* s) {
    sqlite3_bind_text(s, 1, "00100", 5, SQLITE_STATIC);
    int n = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(s); ++c) (void)sqlite3_column_text(s, c);
        ++n;
    }
    if (n != kDocuments) fatal("raw card");
    sqlite3_reset(s);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir(benchyear::folderTemplate("revision_views_bench"));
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
        sqlite3_stmt* s = documentStatement(raw, table.constData());
        const benchtiming::Paired p = benchtiming::pairedCalls(
            [&](int) {
                view.azzeravisdoc1();
                view.visualvisdoc1();
                (void)view.grab();
            },
            [&](int) { rawDocument(s); }, kCalls);
        sqlite3_finalize(s);
        if (view.body()->List1->count() != kRows) fatal("VISDOC1 rows");
        benchtiming::print("VISDOC1 showing a 400-row document", p, 100000);
    }
    // VISDOC: the same document by type and number.
    {
        VISDOC view;
        view.show();
        view.options.at(8)->setChecked(true);
        view.text3->setText(QStringLiteral("00001"));
        sqlite3_stmt* s = documentStatement(raw, table.constData());
        const benchtiming::Paired p = benchtiming::pairedCalls(
            [&](int) {
                view.ClearDocumentView();
                view.ShowDocument();
                (void)view.grab();
            },
            [&](int) { rawDocument(s); }, kCalls);
        sqlite3_finalize(s);
        if (view.body()->List1->count() != kRows) fatal("VISDOC rows");
        benchtiming::print("VISDOC showing a 400-row document", p, 100000);
    }
    // The customer card: the party loaded, its 2,000 documents listed and drawn.
    {
        VISCLI card;
        card.show();
        card.TabPro1->setCurrentIndex(2);
        card.text1->setText(QStringLiteral("ROSSI MARIO"));
        sqlite3_stmt* s = cardStatement(raw, table.constData());
        const benchtiming::Paired p = benchtiming::pairedCalls(
            [&](int) {
                card.LoadParty();
                (void)card.grab();
            },
            [&](int) { rawCard(s); }, kCalls);
        sqlite3_finalize(s);
        if (card.List1->count() != 3 * kDocuments) fatal("card lines");
        benchtiming::print("Customer card listing 2,000 documents", p, 200000);
    }
    // The card's deadlines, "Tutte": the first page of the list read and
    // drawn, at 500 and at 5,000 deadlines.
    {
        const vmx::Location deadlines = CatalogueLocation(ArchiveName(QStringLiteral("sd")));
        benchtiming::Raw rawSd(deadlines.database);
        sqlite3_stmt* page = rawSd.prepare(
            "SELECT invoiceNumber, invoiceDate, partyCode, amount, dueDate, paymentDate, paymentKind FROM \"" +
            deadlines.table.toStdString() + "\" WHERE _i7 > ?1 ORDER BY _i7, _seq LIMIT ?2");
        // Each customer has the deadlines its line names, or the lines
        // would say what was not measured.
        const auto deadlinesWhere = [&](const std::string& condition) {
            sqlite3_stmt* s = rawSd.prepare("SELECT count(*) FROM \"" + deadlines.table.toStdString() + "\" WHERE " +
                                            condition);
            const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
            sqlite3_finalize(s);
            return n;
        };
        const int neighbour = deadlinesWhere("partyCode = '00101'"), party = deadlinesWhere("partyCode = '00100'"),
                  others = deadlinesWhere("partyCode NOT IN ('00100', '00101')");
        std::printf("deadlines: BIANCHI %d, ROSSI MARIO %d, fifty other customers %d\n", neighbour, party, others);
        if (neighbour != kDeadlines / 10 || party != kDeadlines || others != kDeadlines)
            fatal("the customers' deadlines are not the counts the lines name");
        VISCLI card;
        card.show();
        for (int t = 0; t < card.TabPro1->count(); ++t)
            if (card.TabPro1->widget(t)->isAncestorOf(card.List2)) card.TabPro1->setCurrentIndex(t);
        const auto paint = [&] {
            card.ShowDeadlines(parties::DeadlineView::All);
            (void)card.grab();
        };
        for (const auto& [name, code, count] : {std::tuple{"BIANCHI", "00101", kDeadlines / 10},
                                                std::tuple{"ROSSI MARIO", "00100", kDeadlines}}) {
            card.text1->setText(QLatin1String(name));
            const benchtiming::Paired p = benchtiming::medianOfPairs(
                paint,
                [&] {
                    sqlite3_bind_text(page, 1, code, 5, SQLITE_STATIC);
                    sqlite3_bind_int(page, 2, lists::ListModel::kDefaultPage + 1);
                    int n = 0;
                    while (sqlite3_step(page) == SQLITE_ROW) {
                        if (std::strncmp(reinterpret_cast<const char*>(sqlite3_column_text(page, 2)), code, 5)) break;
                        for (int c = 0; c < sqlite3_column_count(page); ++c) (void)sqlite3_column_text(page, c);
                        ++n;
                    }
                    sqlite3_reset(page);
                    if (n < lists::ListModel::kDefaultPage) fatal("raw deadlines");
                },
                kCalls);
            // One paint reads one page of the list, whatever the count.
            const qint64 before = card.List2->listModel()->rowsRead();
            paint();
            if (card.List2->listModel()->rowsRead() - before != lists::ListModel::kDefaultPage) fatal("card deadlines");
            std::printf("Customer card's deadlines, \"Tutte\", first page of %d deadlines: library %.1f us, raw SQLite "
                        "%.1f us (medians), ratio %.2f (median of %d pairs)\n",
                        count, p.library * 1e6, p.raw * 1e6, p.ratio, kCalls);
        }
        sqlite3_finalize(page);
        // Flat: the paint at ten times the deadlines against the paint at
        // the neighbour's, in pairs run in turn so that a burst of load falls
        // on both; the pairs' "library" side is the 5,000, their "raw" side
        // the 500, the customer chosen untimed before each.
        const benchtiming::Paired flat = benchtiming::medianOfPairs(
            paint, paint, kCalls, [&](benchtiming::Side side) {
                card.text1->setText(side == benchtiming::Side::Library ? QStringLiteral("ROSSI MARIO")
                                                                       : QStringLiteral("BIANCHI"));
            });
        const bool met = flat.ratio <= kFlatGrowth && flat.library * 1e6 < kPaintMicros;
        std::printf("Customer card's deadlines, \"Tutte\", first paint at %d deadlines against %d (medians of %d pairs "
                    "run in turn): %.1f us against %.1f us, %.2f times for ten times the deadlines\n",
                    kDeadlines, kDeadlines / 10, kCalls, flat.library * 1e6, flat.raw * 1e6, flat.ratio);
        std::printf("    target flat (at most %.1f times) and under %.0f ms: %s\n", kFlatGrowth, kPaintMicros / 1000,
                    met ? "met" : "MISSED");
    }
    return 0;
}
