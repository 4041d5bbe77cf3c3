// A document of 400 rows (the record's most) printed through a character-grid
// layout and through a positioned layout of 300 elements: the document, the
// layout and the 400 articles read through the library and the pages
// composed, against hand-written SQLite reading the same document, layout
// and article records.  Prints "library X, raw SQLite Y, ratio Z" for each
// and whether each is composed in under a second.  TAVRO_BENCH_DIR chooses
// the folder the temporary data goes under.

#include "layouts/DocumentPrinting.h"
#include "layouts/Type2Store.h"
#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Vmx.h"

#include "BenchYear.h"
#include "MedianTiming.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

// Rows are numbered from 1, so the document's row arrays are filled at indices 1..kRows, and each
// row has its own article, which both sides read once per print.
constexpr int kRows = 400;
// Of these elements, every tenth (e = 9, 19, …) has kind 2, which makes 30 of the 300.
constexpr int kElements = 300;
// Each layout is timed over this many pairs, and the medians are what main prints.
constexpr int kRounds = 7;

// The code is padded to five digits, so r = 42 gives "ART00042". fill and both readers use this
// function, so the keys always match.
QString articleCode(int r) { return QStringLiteral("ART%1").arg(r, 5, 10, QLatin1Char('0')); }

void fill() {
    // The articles, the document and the grid layout are written inside one vmx::Operation and
    // committed together further down. The positioned layout is stored after that commit, through
    // its own call.
    benchyear::makeArchives({"xx", "ma", "modulo", "modulo2", "modulo2c", "modulo2r"});
    vmx::Operation op;
    Table<ArticleRecord> ma("ma");
    Table<DocumentRecord> xx("xx");
    Table<Type1Layout> modulo("modulo");
    if (ma.open() || xx.open() || modulo.open()) benchyear::fatal("the archives cannot be opened");
    DocumentRecord d;
    d.slotNumber[6] = QStringLiteral("2024000012");
    d.slotDate[6] = QStringLiteral("20240305");
    for (int r = 1; r <= kRows; ++r) {
        ArticleRecord a;
        a.articleCode = articleCode(r);
        a.description = QStringLiteral("Articolo %1").arg(r);
        a.unitOfMeasure = QStringLiteral("pz");
        a.alternativeDescription = QStringLiteral("Descrizione aggiuntiva %1").arg(r);
        ma.put(a.articleCode, a);
        d.rowCode[size_t(r)] = a.articleCode;
        d.rowDescription[size_t(r)] = a.description;
        // The quantity cycles from 1 to 7 and the amount is quantity times 12.5. For example, r =
        // 6 gives 7 × 12.5 = 87.5, and every amount is added to grossTotal.
        d.rowQuantity[size_t(r)] = r % 7 + 1;
        d.rowPrice[size_t(r)] = 12.5;
        d.rowAmount[size_t(r)] = (r % 7 + 1) * 12.5;
        d.rowVatCode[size_t(r)] = QStringLiteral("22");
        d.grossTotal += d.rowAmount[size_t(r)];
    }
    // A single VAT bucket carries the whole gross total at rate 22, so its VAT is 0.22 ×
    // grossTotal.
    d.bucketVatCode[0] = QStringLiteral("22");
    d.bucketRate[0] = 22;
    d.bucketTaxable[0] = d.grossTotal;
    d.bucketVat[0] = d.grossTotal * 0.22;
    xx.put(QStringLiteral("00000001"), d);

    Type1Layout grid;
    grid.columns = 132;
    grid.headerRows = 12;
    grid.centreRows = 40;
    grid.footerRows = 10;
    for (int i = 1; i <= 12; ++i) grid.headerLines[size_t(i)] = QStringLiteral("[001]   [006]  [007]  [010]  [011]");
    // The same centre line is used for every row, so 400 rows at 40 centre rows per page fill ten
    // pages. main checks that count.
    grid.centreLine = QStringLiteral("[045]         [048]                          [056]  [059]    [065]       [069]    "
                                     "[073]       [076]  [049]");
    for (int i = 1; i <= 10; ++i) grid.footerLines[size_t(i)] = QStringLiteral("[094]         [096]         [100]");
    modulo.put(QStringLiteral("Fattura"), grid);
    // This commits everything written above in one transaction.
    op.commit();

    layouts::Type2Layout pos;
    pos.name = QStringLiteral("Fattura A4");
    pos.header.centralRowCount = 40;
    pos.header.centralLeft = 1;
    pos.header.centralTop = 8;
    pos.header.centralBorders = QStringLiteral("Tutti");
    const char* codes[] = {"[001]", "[002]", "[006]", "[007]", "[010]", "[011]", "[013]", "[094]", "[100]", "[172]"};
    for (int e = 0; e < kElements; ++e) {
        Type2LayoutField f;
        // Every fourth element goes to page part 2. left cycles from 0 to 19 and top steps by 0.5
        // every 20 elements, so e = 45 gives left 5 and top 1.0.
        f.elementKind = e % 10 == 9 ? 2 : 1;
        f.pagePart = e % 4 == 3 ? 2 : 1;
        f.left = (e % 20) * 1.0;
        f.top = (e / 20) * 0.5;
        f.width = 3;
        f.fontName = QStringLiteral("Arial");
        f.fontSize = QStringLiteral("9");
        f.borders = QStringLiteral("Tutti");
        f.backColour = 0xFFFFFF;
        // Every third element (e = 0, 3, 6, …) gets content kind 2.
        f.contentKind = e % 3 == 0 ? 2 : 1;
        f.fixedText = QStringLiteral("Testo %1").arg(e);
        f.fieldCode = QLatin1String(codes[e % 10]);
        f.lineX1 = 1;
        f.lineX2 = 20;
        f.lineY1 = f.lineY2 = 7.5;
        f.lineThickness = 0.3;
        pos.elements.push_back(f);
    }
    const char* columns[] = {"[045]", "[048]", "[056]", "[059]", "[065]", "[069]", "[073]", "[076]"};
    for (const char* c : columns) {
        Type2LayoutRow r;
        r.columnWidth = 2.4;
        r.fontName = QStringLiteral("Arial");
        r.fontSize = QStringLiteral("8");
        r.contentKind = 1;
        r.fieldCode = QLatin1String(c);
        r.backColour = 0xFFFFFF;
        pos.columns.push_back(r);
    }
    // WriteType2Layout reports success as true, so false stops the benchmark.
    if (!layouts::WriteType2Layout(pos)) benchyear::fatal("the positioned layout was not stored");
}

// The invoice to print, read.
layouts::DocumentPrintContext invoiceToPrint() {
    // The results of open and find are not checked. If no record is found, ctx.document stays
    // default-built and the page check in main fails.
    layouts::DocumentPrintContext ctx;
    ctx.printDocumentType = QStringLiteral("fa");
    Table<DocumentRecord> xx("xx");
    xx.open();
    xx.find(QStringLiteral("00000001"), ctx.document);
    return ctx;
}

// The library: document, layout and articles read, pages composed.
std::size_t libraryGrid() {
    // The archive is opened and the layout read on every call, so the library's time includes
    // those opens along with the composition.
    layouts::DocumentPrintContext ctx = invoiceToPrint();
    Type1Layout grid;
    Table<Type1Layout> modulo("modulo");
    modulo.open();
    modulo.find(QStringLiteral("Fattura"), grid);
    layouts::PrepareDocumentTotals(ctx, {});
    // The page count is returned so that main can check the library produced ten pages.
    return layouts::ComposeGridPages(ctx, grid, layouts::ArchiveArticleReader()).size();
}

std::size_t libraryPositioned() {
    layouts::DocumentPrintContext ctx = invoiceToPrint();
    layouts::Type2Layout pos;
    layouts::ReadType2Layout(QStringLiteral("Fattura A4"), pos);
    layouts::PrepareDocumentTotals(ctx, {});
    return layouts::ComposePositionedPages(ctx, pos, layouts::ArchiveArticleReader(), {}).size();
}

// ---------------------------------------------------------------- raw SQLite

// The raw side's connections, one to each database, read-only with the
// library's page cache, made before the timing as the library keeps its own.
struct Connections {
    // Connections are keyed by database file, so archives that live in the same file share one Raw
    // connection.
    std::map<QString, std::unique_ptr<benchtiming::Raw>> byFile;
    // The archive code is resolved to its database file, and the connection is created on the
    // first request for that file.
    benchtiming::Raw& of(const char* code) {
        const QString file = vmx::locate(ArchiveName(QLatin1String(code))).database;
        std::unique_ptr<benchtiming::Raw>& c = byFile[file];
        if (!c) c = std::make_unique<benchtiming::Raw>(file);
        return *c;
    }
};

// The statement reading one archive's record by its key.
struct Reader {
    sqlite3_stmt* byKey = nullptr;
    // The statement is prepared on the connection of the archive's own database, with the table
    // name quoted.
    Reader(Connections& connections, const char* code)
        : byKey(connections.of(code).prepare("SELECT * FROM \"" +
                                             vmx::locate(ArchiveName(QLatin1String(code))).table.toStdString() +
                                             "\" WHERE _pk = ?")) {}
    ~Reader() { sqlite3_finalize(byKey); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    // Reads every column of the record with that key as text; false when none.
    bool read(const QString& key, std::size_t& bytes) {
        const QByteArray k = key.toUtf8();
        // SQLITE_TRANSIENT makes SQLite keep its own copy of the key bytes.
        sqlite3_bind_text(byKey, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        const bool found = sqlite3_step(byKey) == SQLITE_ROW;
        if (found)
            for (int i = 0; i < sqlite3_column_count(byKey); ++i) {
                const unsigned char* t = sqlite3_column_text(byKey, i);
                // Each column is turned into a QString, so the raw side pays for a conversion like
                // the library's. What is summed is the string length, and a NULL column adds
                // nothing.
                bytes += t ? QString::fromUtf8(reinterpret_cast<const char*>(t)).size() : 0;
            }
        // The reset lets the same statement be bound and stepped again on the next call.
        sqlite3_reset(byKey);
        return found;
    }
};

// Every connection and statement of the raw side, made once before the pairs.
struct RawSide {
    // Connections is declared before the Readers, so it is built before they prepare their
    // statements on it. It is destroyed after them, so the statements are finalised before the
    // connections close.
    Connections connections;
    Reader xx{connections, "xx"}, ma{connections, "ma"}, modulo{connections, "modulo"},
        header{connections, "modulo2"}, elements{connections, "modulo2c"}, columns{connections, "modulo2r"};
};

// These are the same records the library reads for the grid: the document, the layout named
// "Fattura" and all 400 articles. The count is returned so the reads feed a value that main keeps.
std::size_t rawGrid(RawSide& raw) {
    std::size_t bytes = 0;
    raw.xx.read(QStringLiteral("00000001"), bytes);
    raw.modulo.read(QStringLiteral("Fattura"), bytes);
    for (int r = 1; r <= kRows; ++r) raw.ma.read(articleCode(r), bytes);
    return bytes;
}

std::size_t rawPositioned(RawSide& raw) {
    std::size_t bytes = 0;
    const QString name = QStringLiteral("Fattura A4");
    raw.xx.read(QStringLiteral("00000001"), bytes);
    raw.header.read(name, bytes);
    // Element keys are a three-digit number followed by the layout name (for example "001Fattura
    // A4"). Reading stops at the first number with no record, so it covers as many elements as
    // were stored.
    for (int n = 1; raw.elements.read(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) + name, bytes); ++n) {}
    // Column keys are a two-digit number followed by the name. All 30 lookups are always made, and
    // a number with no record still costs a lookup.
    for (int c = 1; c <= 30; ++c) raw.columns.read(QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0')) + name, bytes);
    for (int r = 1; r <= kRows; ++r) raw.ma.read(articleCode(r), bytes);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(benchyear::folderTemplate("print_bench"));
    benchyear::enter(dir);
    fill();
    // Everything written is committed before the raw side opens its read-only connections.
    vmx::commitAll();
    // The raw side's connections and statements are made once here and are not timed.
    RawSide raw;

    std::size_t gridPages = 0, posPages = 0, rawBytes = 0;
    // The library and raw lambdas are run in turn for kRounds pairs. The page counts are only
    // checked after both layouts have been timed.
    const benchtiming::Paired gridPair = benchtiming::medianOfPairs([&] { gridPages = libraryGrid(); },
                                                                    [&] { rawBytes = rawGrid(raw); }, kRounds);
    const benchtiming::Paired posPair = benchtiming::medianOfPairs([&] { posPages = libraryPositioned(); },
                                                                   [&] { rawBytes = rawPositioned(raw); }, kRounds);
    const double grid = gridPair.library, pos = posPair.library;
    // Both compositions must give ten pages, otherwise the benchmark exits with status 2 before
    // printing anything.
    if (gridPages != 10 || posPages != 10) {
        std::fprintf(stderr, "print_bench: %zu grid pages, %zu positioned pages, 10 each expected\n", gridPages, posPages);
        return 2;
    }
    std::printf("document of %d rows, medians of %d pairs run in turn, the first side alternating:\n", kRows, kRounds);
    std::printf("character grid (%zu pages): library %.2f ms, raw SQLite %.2f ms, ratio %.1f\n", gridPages,
                grid * 1000, gridPair.raw * 1000, gridPair.ratio);
    std::printf("    composed in under 1 s: %s\n", grid < 1 ? "met" : "NOT met");
    std::printf("positioned, %d elements (%zu pages): library %.2f ms, raw SQLite %.2f ms, ratio %.1f\n", kElements,
                posPages, pos * 1000, posPair.raw * 1000, posPair.ratio);
    std::printf("    composed in under 1 s: %s\n", pos < 1 ? "met" : "NOT met");
    return 0;
}
