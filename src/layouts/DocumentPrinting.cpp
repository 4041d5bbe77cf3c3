/*
 * Prepares a document for printing and composes its pages. PrepareDocumentPrint fills the shared
 * DocumentPrintContext: the document (read, or held by a view-only caller), the layout chosen for
 * its type in the assignment record, the party, the company, and then totals, VAT summary, number
 * and date. ComposeGridPages and ComposePositionedPages then walk the document rows. For each row
 * they read the article into ctx.article, add up the quantity and resolve placeholders, and the
 * resolvers read the context. Preparation must therefore run before composing, and composing
 * resets the page and row counters it uses.
 */
#include "layouts/DocumentPrinting.h"

#include "layouts/FieldValues.h"
#include "layouts/LayoutName.h"
#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/print/Lengths.h"
#include "shared/records/VatCodeRecord.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <memory>

namespace layouts {

namespace {

// Archive numbers and read positions handed to ReportStatus, so a failed read is reported with
// where it happened.
constexpr int kDocumentsArchive = 12;
constexpr int kCompanyRegister = 3;
constexpr int kCompanyReadPosition = 446;
constexpr int kVatCodesArchive = 9;
constexpr int kArticlesArchive = 14;
constexpr int kDocumentReadPosition = 1505;
constexpr int kArticleReadPosition = 1500;
constexpr int kVatSummaryPosition = 1503;
constexpr int kNoVatSummaryPosition = 1504;

// The order matches the fields array in LayoutChoiceField: entry i of each belongs to the same
// type, so both must keep the same order and the same count of thirteen.
const char* const kTypes[] = {"of", "co", "bp", "bv", "bb", "br", "fp", "fv", "fa", "nc", "or", "bc", "rr"};

// The slot of each type's number and date, and whether its number prints
// by its last five characters.
struct TypeSlot {
    const char* type;
    int slot;
    bool lastFive;
};
// "fv" and "fa" share slot 6. For "rr", slot 12 holds a number such as "0000012345", which prints
// as "12345".
const TypeSlot kTypeSlots[] = {{"of", 1, false}, {"co", 2, false}, {"bp", 3, false}, {"bv", 4, false},
                               {"fp", 5, false}, {"fv", 6, true},  {"fa", 6, true},  {"br", 7, false},
                               {"bb", 8, false}, {"nc", 9, true},  {"or", 10, false}, {"bc", 11, false},
                               {"rr", 12, true}};

void refuse(const QString& text, const QString& title = QString()) {
    Beep();
    ShowMessage(text, 48, title);
}

}  // namespace

QString NoLayoutAssignedMessage() {
    return QStringLiteral("Il modulo di stampa non è stato selezionato nella scelta moduli di stampa.");
}
QString LayoutMissingMessage() { return QStringLiteral("Il modulo di stampa non è registrato"); }
QString PartyMissingMessage() {
    return QStringLiteral("Non è stato trovato nel piano dei conti il nominativo corrispondente");
}

// A linear search over the thirteen types; an unknown type gives null.
const QString* LayoutChoiceField(const LayoutAssignment& a, const QString& t) {
    const QString* fields[] = {&a.layoutOf, &a.layoutCo, &a.layoutBp, &a.layoutBv, &a.layoutBb, &a.layoutBr, &a.layoutFp,
                               &a.layoutFv, &a.layoutFa, &a.layoutNc, &a.layoutOr, &a.layoutBc, &a.layoutRr};
    for (size_t i = 0; i < std::size(kTypes); ++i)
        if (t == QLatin1String(kTypes[i])) return fields[i];
    return nullptr;
}
QString* LayoutChoiceField(LayoutAssignment& a, const QString& t) {
    // The const_cast only gives back the constness the caller's object already had.
    return const_cast<QString*>(LayoutChoiceField(static_cast<const LayoutAssignment&>(a), t));
}

QString LayoutChoiceText(int layoutType, const QString& name) {
    return QStringLiteral("tipo %1 - ").arg(layoutType) + LayoutName(name);
}
// Only the prefix is tested. For example, "tipo 2 - Fattura" gives 2, and any other text gives 0,
// which PrepareDocumentPrint refuses.
int LayoutChoiceType(const QString& choice) {
    if (choice.startsWith(QLatin1String("tipo 1"))) return 1;
    if (choice.startsWith(QLatin1String("tipo 2"))) return 2;
    return 0;
}
// "tipo N - " is nine characters, so the name starts at index 9; up to fifty characters are taken
// and trimmed.
QString LayoutChoiceName(const QString& choice) { return LayoutName(choice.mid(9, 50).trimmed()); }

QString ReadVatDescription(const QString& code, int position) {
    Table<VatCodeRecord> civa("civa");
    VatCodeRecord v;
    qint16 st = civa.open();
    if (st == vmx::Ok) st = civa.find(code, v, 1);
    // On a failed open or find, the failure is reported at `position` and the description comes
    // back empty.
    if (ReportStatus(st, OpRead, kVatCodesArchive, position) != vmx::Ok) return QString();
    return v.vatDescription;
}

void PrepareDocumentTotals(DocumentPrintContext& ctx, const VatDescriptionLookup& vatDescription) {
    const DocumentRecord& d = ctx.document;
    // A bucket with nonzero VAT counts as taxable, and one with zero VAT as exempt. For example,
    // buckets (100, VAT 22) and (50, VAT 0) give taxable 100, VAT 22, exempt 50 and a total due of
    // 172 less the withholding.
    ctx.printTaxableTotal = ctx.printVatTotal = ctx.printExemptTotal = 0;
    for (size_t k = 0; k < 25; ++k) {
        if (d.bucketVat[k] != 0) {
            ctx.printTaxableTotal += d.bucketTaxable[k];
            ctx.printVatTotal += d.bucketVat[k];
        } else {
            ctx.printExemptTotal += d.bucketTaxable[k];
        }
    }
    // The VAT is zeroed after the sums, so the taxable and exempt totals are unchanged.
    if (d.noVatFlag == 1) ctx.printVatTotal = 0;
    ctx.printTotalDue = ctx.printVatTotal + ctx.printTaxableTotal + ctx.printExemptTotal - d.withholdingAmount;
    ctx.printCashDiscount = d.cashDiscountPercent * d.grossTotal / 100;
    // The result is cut down to cents, not rounded. For example, gross 123.45 at 2% gives a
    // discount of 2.469 and a net of floor(12098.1)/100 = 120.98.
    ctx.printNetAfterCashDiscount = std::floor((d.grossTotal - ctx.printCashDiscount) * 100) / 100;

    // Slots are used from index 1; slot 0 stays empty.
    ctx.vatSummary.fill(VatSummarySlot{});
    if (d.noVatFlag == 1) {
        VatSummarySlot& s = ctx.vatSummary[1];
        s.code = d.noVatCode;
        s.taxable = ctx.printTaxableTotal;
        s.description = vatDescription ? vatDescription(d.noVatCode, kNoVatSummaryPosition) : QString();
    } else {
        // Only buckets with a nonzero taxable amount are listed, in bucket order, up to five;
        // further buckets get no slot.
        size_t slot = 1;
        for (size_t k = 0; k < 25 && slot <= 5; ++k) {
            if (d.bucketTaxable[k] == 0) continue;
            VatSummarySlot& s = ctx.vatSummary[slot++];
            s.code = d.bucketVatCode[k];
            s.rate = d.bucketRate[k];
            s.taxable = d.bucketTaxable[k];
            s.vat = d.bucketVat[k];
            s.description = vatDescription ? vatDescription(s.code, kVatSummaryPosition) : QString();
        }
    }

    // A type missing from kTypeSlots keeps "0" and "//".
    ctx.printDocumentNumber = QStringLiteral("0");
    ctx.printDocumentDate = QStringLiteral("//");
    for (const TypeSlot& t : kTypeSlots) {
        if (ctx.printDocumentType != QLatin1String(t.type)) continue;
        const QString& number = d.slotNumber[size_t(t.slot)];
        ctx.printDocumentNumber = t.lastFive ? number.right(5) : number;
        ctx.printDocumentDate = KeyToDate(d.slotDate[size_t(t.slot)]);
        // A key that KeyToDate turns into an empty text prints as "//".
        if (ctx.printDocumentDate.isEmpty()) ctx.printDocumentDate = QStringLiteral("//");
    }
}

ArticleReader ArchiveArticleReader() {
    // The shared pointer keeps one Table alive for every copy of the reader; open is called on
    // each read.
    auto table = std::make_shared<Table<ArticleRecord>>("ma");
    return [table](const QString& code, ArticleRecord& out) {
        qint16 st = table->open();
        ArticleRecord a;
        if (st == vmx::Ok) st = table->find(code, a);
        if (ReportStatus(st, OpRead, kArticlesArchive, kArticleReadPosition) != vmx::Ok) {
            out = ArticleRecord{};  // a failed read hands on nothing of an earlier one
            return false;
        }
        out = a;
        return true;
    };
}

PrintOutcome PrepareDocumentPrint(const DocumentPrintRequest& request, DocumentPrintContext& ctx,
                                  LoadedLayout& layout) {
    ctx.printDocumentKey = request.documentKey;
    ctx.printDocumentType = request.documentType;
    ctx.transport = request.transport;
    ctx.fiscalYear = G.FiscalYear;
    // A view-only document is printed as the caller holds it; archive xx is not read.
    if (request.viewOnly) {
        ctx.document = request.heldDocument;
    } else {
        Table<DocumentRecord> xx("xx");
        qint16 st = xx.open();
        DocumentRecord d;
        if (st == vmx::Ok) st = xx.find(request.documentKey, d);
        if (st != vmx::Ok) {
            // A document that cannot be read is said so, never passed over
            // as if it had printed.
            ReportStatus(st, OpRead, kDocumentsArchive, kDocumentReadPosition);
            return PrintOutcome::DocumentUnreadable;
        }
        ctx.document = d;
    }

    LayoutAssignment assignment;
    {
        // The assignment record has key "1". A failed open or find leaves the default assignment,
        // whose empty choice ends in the NoLayoutAssigned refusal.
        Table<LayoutAssignment> ssmod("ssmod");
        if (ssmod.open() == vmx::Ok) ssmod.find(QStringLiteral("1"), assignment);
    }
    QString choice;
    if (!request.layoutChoiceBypass)
        if (const QString* f = LayoutChoiceField(assignment, ctx.printDocumentType)) choice = *f;
    if (choice.isEmpty()) {
        refuse(NoLayoutAssignedMessage());
        return PrintOutcome::NoLayoutAssigned;
    }
    // Reset, so nothing of a layout loaded by an earlier call is kept.
    layout = LoadedLayout{};
    layout.type = LayoutChoiceType(choice);
    const QString name = LayoutChoiceName(choice);
    if (layout.type == 1) {
        Table<Type1Layout> modulo("modulo");
        qint16 st = modulo.open();
        if (st == vmx::Ok) st = modulo.find(name, layout.grid);
        // An empty name is refused even when the find succeeded.
        if (st != vmx::Ok || name.isEmpty()) {
            refuse(LayoutMissingMessage());
            return PrintOutcome::LayoutMissing;
        }
    } else if (layout.type == 2) {
        if (ReadType2Layout(name, layout.positioned) != vmx::Ok) {
            refuse(LayoutMissingMessage());
            return PrintOutcome::LayoutMissing;
        }
    } else {
        refuse(LayoutMissingMessage());
        return PrintOutcome::LayoutMissing;
    }
    ctx.printLayoutType = qint16(layout.type);

    ctx.party = AccountRecord{};
    // A document without a party code prints with an empty party.
    if (!ctx.document.partyCode.isEmpty()) {
        Table<AccountRecord> pc("pc");
        qint16 st = pc.open();
        if (st == vmx::Ok) st = pc.find(ctx.document.partyCode, ctx.party);
        if (st != vmx::Ok) {
            // Reset, so a partly read record is not kept.
            ctx.party = AccountRecord{};
            refuse(PartyMissingMessage(), QStringLiteral("Errore"));
            return PrintOutcome::PartyMissing;
        }
    }
    ctx.company = CompanyRecord{};
    {
        Table<CompanyRecord> dataz("dataz");
        qint16 st = dataz.open();
        if (st == vmx::Ok) st = dataz.find(G.CompanyCode, ctx.company);
        // A company that cannot be read is reported but does not stop the print; it prints with an
        // empty company.
        if (ReportStatus(st, OpRead, kCompanyRegister, kCompanyReadPosition) != vmx::Ok) ctx.company = CompanyRecord{};
    }
    // Last, because the totals need the document and its type already in the context.
    PrepareDocumentTotals(ctx, ReadVatDescription);
    return PrintOutcome::Composed;
}

// scanPosition is a one-based column shared with resolveLayoutFieldText. On '[' the loop relies on
// it moving ctx.scanPosition past the placeholder and writing to ctx.outputLine.
QString ComposeGridLine(DocumentPrintContext& ctx, const QString& layoutLine, int columns) {
    ctx.outputLine.clear();
    ctx.scanPosition = 1;
    while (ctx.scanPosition <= columns) {
        const int i = ctx.scanPosition - 1;
        // Columns past the end of the layout line add nothing, so a short line is not padded.
        const QChar c = i < layoutLine.size() ? layoutLine.at(i) : QChar();
        if (c == QLatin1Char('[')) {
            resolveLayoutFieldText(ctx, layoutLine);
        } else {
            if (i < layoutLine.size()) ctx.outputLine += c;
            ctx.scanPosition = qint16(ctx.scanPosition + 1);
        }
    }
    // Cut, because resolved fields can run past the layout's columns.
    return ctx.outputLine.left(columns);
}

std::vector<QStringList> ComposeGridPages(DocumentPrintContext& ctx, const Type1Layout& layout,
                                          const ArticleReader& articles) {
    const int columns = layout.columns;
    // Header and footer rows are held to 0–50, and the centre to at least one line per page.
    const int headerRows = std::clamp<int>(layout.headerRows, 0, 50);
    const int footerRows = std::clamp<int>(layout.footerRows, 0, 50);
    const int centreRows = std::max<int>(layout.centreRows, 1);
    std::vector<QStringList> pages(1);
    auto header = [&] {
        for (int i = 1; i <= headerRows; ++i) pages.back() << ComposeGridLine(ctx, layout.headerLines[size_t(i)], columns);
    };
    ctx.printPageNumber = 1;
    ctx.printRow = 0;
    header();
    const int rowCount = DocumentRowCount(ctx.document);
    const bool skipFree = TypeSkipsFreeTextRows(ctx.printDocumentType);
    auto prints = [&](int r) {
        const QString& code = ctx.document.rowCode[size_t(r)];
        // Rows with an empty code never print, and "*" rows are dropped for the types that skip
        // free-text rows.
        return !code.isEmpty() && !(skipFree && code == QLatin1String("*"));
    };
    ctx.printQuantityTotal = 0;
    int lines = 0;
    for (int r = 1; r <= rowCount; ++r) {
        if (!prints(r)) continue;
        ctx.printRow = qint16(r);
        const QString& code = ctx.document.rowCode[size_t(r)];
        // "*" and "**" rows read no article and add no quantity, so ctx.article keeps the last
        // article read.
        if (code != QLatin1String("*") && code != QLatin1String("**")) {
            if (articles) articles(code, ctx.article);
            ctx.printQuantityTotal += ctx.document.rowQuantity[size_t(r)];
        }
        pages.back() << ComposeGridLine(ctx, layout.centreLine, columns);
        ++lines;
        if (lines >= centreRows) {
            bool more = false;
            // A page break happens only when another printable row follows. For example, ten rows
            // with ten centre lines make one page, not a second, empty one.
            for (int n = r + 1; n <= rowCount && !more; ++n) more = prints(n);
            if (more) {
                pages.emplace_back();
                ctx.printPageNumber = qint16(ctx.printPageNumber + 1);
                header();
                lines = 0;
            }
        }
    }
    // The last page is padded with blank lines up to its centre lines, so the footer starts after
    // them.
    for (; lines < centreRows; ++lines) pages.back() << QString();
    // The footer goes on the last page only.
    for (int i = 1; i <= footerRows; ++i) pages.back() << ComposeGridLine(ctx, layout.footerLines[size_t(i)], columns);
    return pages;
}

QString LayoutPicturePath(const QString& folder, const QString& fileName) {
    const QString name = fileName.trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')) ||
        QDir::isAbsolutePath(name))
        return QString();
    const QString path = QDir(folder).filePath(name);
    const QFileInfo info(path);
    // Directories and symbolic links are refused as well as missing files.
    if (!info.isFile() || info.isSymLink()) return QString();
    return path;
}

namespace {

// Centimetres to the page in twips, to one decimal, through the one length formatter.
double cm(double value) {
    double twips = 0;
    print::LengthToTwips(print::FormatLength(value, print::LengthUnit::Centimetre), twips);
    return twips;
}
// Millimetres to twips through the same formatter, used for pen widths.
double mm(double value) {
    double twips = 0;
    print::LengthToTwips(print::FormatLength(value, print::LengthUnit::Millimetre), twips);
    return twips;
}

// The stored double is made an integer and cut to its low 24 bits.
print::Colour colour(double stored) { return print::Colour(quint32(qint64(stored)) & 0xFFFFFF); }

print::CellAlign alignment(const QString& a) {
    if (a == QLatin1String("Destra")) return print::CellAlign::Right;
    if (a == QLatin1String("Centro")) return print::CellAlign::Centre;
    return print::CellAlign::Left;  // "Sinistra", "Giustif." and anything else: the default
}

// A non-numeric text, or a size of zero or less, falls back. For example, "12" gives 12, and ""
// gives the default.
double fontSizeOf(const QString& text, double fallback) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && v > 0 ? v : fallback;
}

}  // namespace

std::vector<print::PrintPage> ComposePositionedPages(DocumentPrintContext& ctx, const Type2Layout& layout,
                                                     const ArticleReader& articles,
                                                     const PositionedSettings& settings) {
    std::vector<print::PrintPage> pages(1);
    // A box's border words; any other word keeps the kind last set.
    unsigned lastBorders = print::BorderNone;
    // The border state carries across boxes and pages, so the order in which boxes are placed
    // decides what an unknown word inherits.
    auto bordersOf = [&](const QString& word) {
        if (word == QLatin1String("Nessuno")) lastBorders = print::BorderNone;
        else if (word == QLatin1String("Tutti")) lastBorders = print::BorderAll;
        else if (word == QLatin1String("In basso")) lastBorders = print::BorderBottom;
        else if (word == QLatin1String("In alto")) lastBorders = print::BorderTop;
        else if (word == QLatin1String("In alto/basso")) lastBorders = print::BorderTop | print::BorderBottom;
        return lastBorders;
    };
    auto placeBox = [&](const Type2LayoutField& f) {
        print::TableCell cell;
        cell.x = cm(f.left);
        cell.y = cm(f.top);
        cell.width = cm(f.width);
        cell.height = cm(f.height);
        cell.fontName = f.fontName.isEmpty() ? settings.defaultFontName : f.fontName;
        cell.fontSize = fontSizeOf(f.fontSize, settings.defaultFontSize);
        cell.bold = f.bold == 1;
        cell.underline = f.underline == 1;
        cell.italic = f.italic == 1;
        cell.textColour = colour(f.fontColour);
        cell.borders = bordersOf(f.borders);
        cell.align = alignment(f.alignment);
        cell.borderColour = colour(f.borderColour);
        cell.filled = true;
        cell.backColour = colour(f.backColour);
        if (f.pictureShown == 1) cell.picturePath = LayoutPicturePath(settings.pictureFolder, f.pictureFile);
        // Kind 2 is fixed text and kind 1 a resolved field; any other kind leaves the box without
        // text.
        if (f.contentKind == 2) cell.text = f.fixedText;
        else if (f.contentKind == 1) cell.text = resolveLayoutFieldPositioned(ctx, f.fieldCode);
        pages.back().items.emplace_back(std::move(cell));
    };
    auto drawLine = [&](const Type2LayoutField& f) {
        print::RuledLine line;
        line.x1 = cm(f.lineX1);
        line.y1 = cm(f.lineY1);
        line.x2 = cm(f.lineX2);
        line.y2 = cm(f.lineY2);
        line.penWidth = mm(f.lineThickness);
        line.colour = colour(f.lineColour);
        pages.back().items.emplace_back(line);
    };
    // Each call scans every element; kind 1 is a box and kind 2 a line, and part 1 is placed on
    // every page and part 2 once at the end.
    auto each = [&](int kind, int part, const auto& place) {
        for (const Type2LayoutField& f : layout.elements)
            if (f.elementKind == kind && f.pagePart == part) place(f);
    };

    const Type2LayoutHeader& h = layout.header;
    const int tableRows = std::max<int>(h.centralRowCount, 1);
    // The table has at least one row. Its columns are capped by the header's count, by the stored
    // columns and by thirty.
    const int tableColumns = std::clamp<int>(std::min<int>(h.centralColumnCount, int(layout.columns.size())), 0, 30);
    // The rows stand one line of their tallest font apart.
    double rowHeight = 0;
    // For example, column fonts of 10 and 12 points give 12 × kTwipsPerPoint × kLeadingEm; with no
    // columns, the default size is used.
    for (int c = 0; c < tableColumns; ++c)
        rowHeight = std::max(rowHeight, fontSizeOf(layout.columns[size_t(c)].fontSize, settings.defaultFontSize) *
                                            print::kTwipsPerPoint * print::kLeadingEm);
    if (rowHeight <= 0) rowHeight = settings.defaultFontSize * print::kTwipsPerPoint * print::kLeadingEm;

    auto centralTable = [&] {
        const bool skipFree = TypeSkipsFreeTextRows(ctx.printDocumentType);
        const double top = cm(h.centralTop);
        for (int r = 1; r <= tableRows; ++r) {
            // The counter goes on from the previous page, so each call takes the next tableRows
            // document rows.
            ctx.printRowCounter = qint16(ctx.printRowCounter + 1);
            const int docRow = ctx.printRowCounter;
            // A counter past 400 reads as an empty row.
            const QString code = docRow <= 400 ? ctx.document.rowCode[size_t(docRow)] : QString();
            const bool filled = !code.isEmpty() && !(skipFree && code == QLatin1String("*"));
            if (filled && code != QLatin1String("*") && code != QLatin1String("**")) {
                if (articles) articles(code, ctx.article);
                ctx.printQuantityTotal += ctx.document.rowQuantity[size_t(docRow)];
            }
            double x = cm(h.centralLeft);
            for (int c = 1; c <= tableColumns; ++c) {
                const Type2LayoutRow& col = layout.columns[size_t(c - 1)];
                print::TableCell cell;
                cell.x = x;
                cell.y = top + (r - 1) * rowHeight;
                cell.width = cm(col.columnWidth);
                cell.height = rowHeight;
                x += cell.width;
                cell.fontName = col.fontName.isEmpty() ? settings.defaultFontName : col.fontName;
                cell.fontSize = fontSizeOf(col.fontSize, settings.defaultFontSize);
                cell.bold = col.bold == 1;
                cell.underline = col.underline == 1;
                cell.italic = col.italic == 1;
                cell.textColour = colour(col.fontColour);
                cell.align = alignment(col.alignment);
                cell.filled = true;
                cell.backColour = colour(col.backColour);
                cell.borderColour = colour(h.centralBorderColour);
                // "Righe" draws bottom borders on all rows but the last, and "Colonne" right
                // borders on all columns but the last; any other word leaves the cell's default
                // borders.
                if (h.centralBorders == QLatin1String("Tutti")) cell.borders = print::BorderAll;
                else if (h.centralBorders == QLatin1String("Righe") && r < tableRows) cell.borders = print::BorderBottom;
                else if (h.centralBorders == QLatin1String("Colonne") && c < tableColumns) cell.borders = print::BorderRight;
                // Empty rows are still drawn as cells with background and borders, but without
                // text.
                if (filled) {
                    if (col.contentKind == 2) cell.text = col.fixedText;
                    else if (col.contentKind == 1) cell.text = resolveLayoutFieldPositioned(ctx, col.fieldCode);
                }
                pages.back().items.emplace_back(std::move(cell));
            }
        }
    };

    ctx.printRowCount = DocumentRowCount(ctx.document);
    ctx.printPageNumber = 1;
    ctx.printRowCounter = 0;
    ctx.printQuantityTotal = 0;
    // Roughly a ceiling. For example, 25 rows at 10 per page give 3.499, so 3 pages, and 20 rows
    // give 2.999, so 2 pages; no rows still give one page.
    int pageCount = int(ctx.printRowCount / double(tableRows) + 0.999);
    if (pageCount < 1) pageCount = 1;
    for (int p = 1; p <= pageCount; ++p) {
        each(1, 1, placeBox);
        centralTable();
        each(2, 1, drawLine);
        // A new page is opened only while document rows remain.
        if (ctx.printRowCounter < ctx.printRowCount) {
            pages.emplace_back();
            ctx.printPageNumber = qint16(ctx.printPageNumber + 1);
        }
    }
    // The closing boxes and lines go once, on the last page.
    each(1, 2, placeBox);
    each(2, 2, drawLine);
    return pages;
}

}  // namespace layouts
