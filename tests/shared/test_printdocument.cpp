// The print document (grid placement, pages, rich text, PDF) and the report
// protocol that every report follows, down to the printer seam.

#include "shared/ANTEP.h"
#include "shared/State.h"
#include "shared/print/PrintDocument.h"
#include "shared/print/ReportPrinter.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cmath>

using print::PrintDocument;
using print::ReportPrinter;
using print::TextRun;

namespace printdocumenttest {

// The text of a PDF file, page by page, read on the character grid of a
// 10-point fixed-pitch font (6 points to the column): every page's non-empty
// lines with the left margin taken off.
std::vector<QStringList> pdfPages(const QString& path) {
    // pdftotext with -layout and -fixed 6 turns every 6 points of horizontal advance into one
    // character column, and writes the text to standard output ("-"), so a fixed-pitch 10-point
    // page comes back with its blanks in place.
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-fixed"), QStringLiteral("6"), path, QStringLiteral("-")});
    // If pdftotext is missing or fails, the output is empty: the split then gives a single blank
    // piece, which the next step drops, so the result has no pages.
    p.waitForFinished(30000);
    std::vector<QStringList> pages;
    QStringList texts = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    // pdftotext ends the last page with a form feed as well, which leaves a blank piece after it;
    // dropping that piece keeps the count equal to the PDF's pages.
    if (!texts.isEmpty() && texts.last().trimmed().isEmpty()) texts.removeLast();
    for (const QString& page : texts) {
        QStringList lines;
        qsizetype indent = -1;
        // Each line is taken by value so it can be trimmed. Trimming the trailing blanks first
        // makes a line of only blanks empty, so it is skipped.
        for (QString l : page.split(QLatin1Char('\n'))) {
            while (l.endsWith(QLatin1Char(' '))) l.chop(1);
            if (l.isEmpty()) continue;
            qsizetype lead = 0;
            while (l.at(lead) == QLatin1Char(' ')) ++lead;
            // The indent is the smallest leading-blank count on the page. For example, lines led
            // by 7 and 9 blanks give an indent of 7, and the second line keeps 2 of its blanks.
            indent = indent < 0 ? lead : std::min(indent, lead);
            lines << l;
        }
        // Only the page margin is removed, so blanks that align columns survive. A page with no
        // lines leaves the indent at -1 and has nothing to cut.
        for (QString& l : lines) l = l.mid(indent);
        pages.push_back(lines);
    }
    return pages;
}

// The non-empty lines of a composed page.
QStringList printedLines(const PrintDocument& doc, int page) {
    // Empty lines are dropped because pdfPages drops them too, so both sides compare equal.
    QStringList out;
    for (const QString& l : doc.pageLines(page))
        if (!l.isEmpty()) out << l;
    return out;
}

// Only TextRun items are kept, in page order. Rich-text blocks, cells and ruled lines are skipped.
std::vector<TextRun> runsOf(const PrintDocument& doc, int page) {
    std::vector<TextRun> out;
    for (const auto& item : doc.page(page).items)
        if (const auto* r = std::get_if<TextRun>(&item)) out.push_back(*r);
    return out;
}

// The print settings of the parameters, as the start-up sets them.
void setPrintSettings(int linesPerPage) {
    // The margins are measure texts, parsed as in the PrintMargins test below: 15 mm and 20 mm
    // become the x and y of the first line.
    G.LeftMarginText = QStringLiteral("15mm");
    G.TopMarginText = QStringLiteral("20mm");
    G.PrinterFontName = QStringLiteral("Courier New");
    G.PrinterFontSize = 10;
    // ReportPrinter counts these lines to decide where a page ends; SetUp uses 10.
    G.PrintLinesPerPage = qint16(linesPerPage);
    G.param.rb.printOrientation = 0;
    G.param.rb.previewZoom = QStringLiteral("80");
}

// The number is right-aligned in 4 columns, so n = 7 gives "   7  Movimento di prova 7".
QString bodyLine(int n) { return QStringLiteral("%1  Movimento di prova %2").arg(n, 4).arg(n); }

// A report of `body` lines under a two-line heading with the page number,
// with "segue" closing every page but the last and a total at the end.
void printReport(bool preview, int body) {
    ReportPrinter r(preview);
    // The heading is asked for again at each new page with that page's number, which is how "Pag.
    // 2" and "Pag. 3" appear.
    r.setHeading([](int page) {
        return QStringList{QStringLiteral("ELENCO MOVIMENTI                 Pag. %1").arg(page), QString(40, QLatin1Char('-'))};
    });
    r.setPageClosing([](int) { return QStringList{QStringLiteral("                         segue ...")}; });
    r.begin();
    for (int i = 1; i <= body; ++i) r.line(bodyLine(i));
    // The final lines replace the closing on the last page.
    r.finish({QString(40, QLatin1Char('-')), QStringLiteral("Totale righe %1").arg(body)});
}

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Any message the test did not queue an answer for fails the test.
        responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        };
        setPrintSettings(10);
    }
    void TearDown() override {
        // Unloading the window that an earlier print left, and delivering its pending deferred
        // deletes, lets each test start without it.
        if (PreviewWindowLoaded()) PreviewWindow().unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    testsupport::TestData data{false};
    testsupport::ScriptedResponder& responder = data.responder;
    testsupport::RecordingPlatform& machine = data.platform;
};

// ParseMargin gives twips, at 1440 to the inch. It accepts mm, cm, in and pt in any case, a comma
// or a point as the decimal sign, blanks around the text, and a bare number taken as twips. It
// refuses an empty text, a unit alone, a negative value and an unknown unit.
TEST(PrintMargins, TextsOfMeasures) {
    struct Case {
        const char* text;
        bool ok;
        double twips;
    } cases[] = {
        {"15mm", true, 15 * 1440 / 25.4}, {"0mm", true, 0},         {" 12 mm ", true, 12 * 1440 / 25.4},
        {"2,5cm", true, 25 * 1440 / 25.4}, {"1.5cm", true, 15 * 1440 / 25.4}, {"1in", true, 1440},
        {"36pt", true, 720},               {"720", true, 720},        {"15MM", true, 15 * 1440 / 25.4},
        {"", false, 0},                    {"mm", false, 0},          {"-5mm", false, 0},
        {"abc", false, 0},                 {"15 millimetri", false, 0},
    };
    for (const Case& c : cases) {
        // The value starts at -1, so the test can see whether a refused text wrote to it.
        double tw = -1;
        EXPECT_EQ(print::ParseMargin(QString::fromUtf8(c.text), tw), c.ok) << c.text;
        if (c.ok) EXPECT_NEAR(tw, c.twips, 1e-9) << c.text;
        else EXPECT_EQ(tw, -1) << c.text << ": a refused text leaves the margin alone";
    }
}

TEST_F(PrintTest, LinesSitOnTheFixedGridWhateverFontTheMachineFinds) {
    // The same lines in three faces (one the machine does not have) land on
    // exactly the same places: the machine's font never moves a line.
    std::vector<std::vector<TextRun>> placed;
    // The third face name matches no installed font.
    for (const char* face : {"Courier New", "DejaVu Sans Mono", "Nessun Carattere Simile"}) {
        PrintDocument doc;
        doc.setMarginLeft(QStringLiteral("15mm"));
        doc.setMarginTop(QStringLiteral("20mm"));
        doc.startDoc();
        doc.setFontName(QLatin1String(face));
        doc.setFontSize(10);
        // Row 2 is an empty text, yet it still takes its place on the grid.
        for (int i = 0; i < 5; ++i) doc.printLine(i == 2 ? QString() : bodyLine(i));
        ASSERT_EQ(doc.pageCount(), 1);
        placed.push_back(runsOf(doc, 0));
    }
    // The leading is 10 points at 20 twips each (200), scaled by 2320/2048, which gives 226.5625
    // twips. Row m sits at top + m × leading, so row 2 is 453.125 twips below the top margin.
    const double left = 15 * 1440 / 25.4, top = 20 * 1440 / 25.4, leading = 10 * 20 * 2320.0 / 2048.0;
    for (const auto& runs : placed) {
        ASSERT_EQ(runs.size(), 5u);
        for (size_t m = 0; m < runs.size(); ++m) {
            EXPECT_DOUBLE_EQ(runs[m].x, left);
            EXPECT_DOUBLE_EQ(runs[m].y, top + double(m) * leading) << "line " << m;
        }
        EXPECT_EQ(runs[2].text, QString()) << "an empty text is an empty line";
    }
}

TEST_F(PrintTest, FullPageBreaksByItselfAndNothingIsLost) {
    PrintDocument doc;
    doc.setMarginTop(QStringLiteral("10mm"));
    doc.setMarginBottom(QStringLiteral("10mm"));
    doc.startDoc();
    doc.setFontSize(10);
    // The page height of 297 mm, less the two 10 mm margins, gives 277 mm, or about 15703.9 twips.
    // With the leading of 226.5625 this gives 69.3, so 69 lines fit, and fits + 3 lines must
    // overflow onto a second page.
    const int fits = int(std::floor((297.0 - 20.0) * 1440 / 25.4 / doc.leading()));
    for (int i = 1; i <= fits + 3; ++i) doc.printLine(bodyLine(i));
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pageLines(0).size(), fits);
    // Exactly the three overflowing lines move on, in order.
    EXPECT_EQ(doc.pageLines(1), (QStringList{bodyLine(fits + 1), bodyLine(fits + 2), bodyLine(fits + 3)}));
    EXPECT_DOUBLE_EQ(runsOf(doc, 1).front().y, doc.marginTop()) << "the new page starts at the top margin";
}

TEST_F(PrintTest, BeginDiscardsTheOldDocumentAndOrientationTurnsThePaper) {
    PrintDocument doc;
    doc.startDoc();
    doc.printLine(QStringLiteral("vecchio"));
    doc.newPage();
    doc.printLine(QStringLiteral("vecchio 2"));
    // The orientation is set before startDoc, and the new document takes it. startDoc also drops
    // both pages of the old document.
    doc.setOrientation(1);
    doc.startDoc();
    doc.printLine(QStringLiteral("nuovo"));
    // A CR LF inside one printed text splits it into two grid lines.
    doc.printLine(QStringLiteral("a capo\r\nin due righe"));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pageLines(0), (QStringList{"nuovo", "a capo", "in due righe"}));
    EXPECT_TRUE(doc.page(0).landscape);
    EXPECT_GT(doc.page(0).width, doc.page(0).height);
}

TEST_F(PrintTest, RichTextIsSplitOverPagesAtLineBoundaries) {
    PrintDocument doc;
    doc.setMarginTop(QStringLiteral("10mm"));
    doc.startDoc();
    doc.setFontBold(true);
    doc.printLine(QStringLiteral("AGENDA"));
    doc.setFontBold(false);
    QString html = QStringLiteral("<html><body>");
    // 150 paragraphs at 12 points cannot fit on one page, which forces the rich text to split.
    for (int i = 1; i <= 150; ++i) html += QStringLiteral("<p style='font-family:Liberation Sans; font-size:12pt'>Appuntamento numero %1</p>").arg(i);
    html += QStringLiteral("</body></html>");
    doc.printRichText(html);
    doc.printLine(QStringLiteral("fine"));
    ASSERT_GE(doc.pageCount(), 2);
    QStringList all;
    for (int p = 0; p < doc.pageCount(); ++p) {
        all += doc.pageLines(p);
        for (const auto& item : doc.page(p).items) {
            if (const auto* b = std::get_if<print::RichTextBlock>(&item)) {
                // Each block must end above the bottom margin. The half-twip allowance absorbs
                // rounding.
                EXPECT_LE(b->y + b->height, doc.page(p).height - doc.marginBottom() + 0.5) << "page " << p + 1;
            }
        }
    }
    QStringList expected{QStringLiteral("AGENDA")};
    for (int i = 1; i <= 150; ++i) expected << QStringLiteral("Appuntamento numero %1").arg(i);
    expected << QStringLiteral("fine");
    // Joining pageLines over all pages shows that rich-text blocks also report their lines, and
    // that none is repeated or lost at a page split.
    EXPECT_EQ(all, expected) << "every line once, in order";
}

TEST_F(PrintTest, PdfHoldsTheLinesWithTheirColumns) {
    PrintDocument doc;
    doc.setMarginLeft(QStringLiteral("15mm"));
    doc.startDoc();
    doc.printLine(QStringLiteral("Conto     Descrizione                Saldo"));
    doc.printLine(QStringLiteral("100       Cassa contanti          1.234,56"));
    // Accented letters must also take one column each, or the columns after them would shift.
    doc.printLine(QStringLiteral("20050     Banca àèìòù              -12,00"));
    doc.newPage();
    doc.printLine(QStringLiteral("Seconda pagina"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("conti.pdf"));
    ASSERT_TRUE(doc.writePdf(path));
    // Every character on its column: the blanks that align the columns are
    // where the report put them.
    const std::vector<QStringList> pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 2u);
    // Equality with the composed lines shows that the blanks between columns survive the PDF.
    EXPECT_EQ(pages[0], printedLines(doc, 0));
    EXPECT_EQ(pages[1], QStringList{QStringLiteral("Seconda pagina")});
}

TEST_F(PrintTest, PdfThatCannotBeWrittenLeavesNothing) {
    PrintDocument doc;
    doc.startDoc();
    doc.printLine(QStringLiteral("riga"));
    QTemporaryDir dir;
    // A missing folder and an empty path both fail. The listing then shows that no file, partial
    // or not, was left behind.
    EXPECT_FALSE(doc.writePdf(dir.filePath(QStringLiteral("manca/x.pdf"))));
    EXPECT_FALSE(doc.writePdf(QString()));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(PrintTest, ReportRepeatsItsHeadingAndClosesEachPage) {
    // Direct print with 25 body lines at 10 lines per page.
    printReport(false, 25);
    PrintDocument& doc = PreviewWindow().document();
    ASSERT_EQ(doc.pageCount(), 3);
    const QString rule(40, QLatin1Char('-'));
    auto heading = [&](int p) { return QStringList{QStringLiteral("ELENCO MOVIMENTI                 Pag. %1").arg(p), rule}; };
    auto body = [](int from, int to) {
        QStringList l;
        for (int i = from; i <= to; ++i) l << bodyLine(i);
        return l;
    };
    // Two heading lines count; a page takes lines until the counter passes
    // the 10 lines per page.
    const QString segue = QStringLiteral("                         segue ...");
    EXPECT_EQ(doc.pageLines(0), heading(1) + body(1, 9) + QStringList{segue});
    EXPECT_EQ(doc.pageLines(1), heading(2) + body(10, 18) + QStringList{segue});
    // The last page has no "segue": the lines given to finish take its place.
    EXPECT_EQ(doc.pageLines(2), heading(3) + body(19, 25) + (QStringList{rule, QStringLiteral("Totale righe 25")}));
    // The report's font and margins from the parameters.
    const TextRun first = runsOf(doc, 0).front();
    EXPECT_EQ(first.fontName, QStringLiteral("Courier New"));
    EXPECT_EQ(first.fontSize, 10);
    // 15 mm and 20 mm from setPrintSettings, in twips.
    EXPECT_NEAR(first.x, 15 * 1440 / 25.4, 1e-9);
    EXPECT_NEAR(first.y, 20 * 1440 / 25.4, 1e-9);
}

TEST_F(PrintTest, ReportThatEndsOnAFullPageAddsNoEmptyPage) {
    printReport(false, 9);  // fills page 1 exactly: the closing lines follow on page 2
    PrintDocument& doc = PreviewWindow().document();
    // Page 2 starts with the two heading lines, skipped by mid(2), and then holds only the final
    // lines.
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pageLines(1).mid(2), (QStringList{QString(40, QLatin1Char('-')), QStringLiteral("Totale righe 9")}));

    // This second report has a one-line heading, no closing and no final lines. It reuses the
    // window's document, so doc now shows this report.
    ReportPrinter r(false);
    r.setHeading([](int p) { return QStringList{QStringLiteral("Pag. %1").arg(p)}; });
    r.begin();
    for (int i = 1; i <= 10; ++i) r.line(bodyLine(i));
    r.finish();
    // Ten body lines under a one-line heading still close on page 1; no second page is opened just
    // for the heading.
    EXPECT_EQ(doc.pageCount(), 1) << "no page holding only the heading";
    EXPECT_EQ(r.page(), 1);
}

TEST_F(PrintTest, DirectPrintGoesToThePrinterAndReusesTheHiddenWindow) {
    // Value 1 gives landscape pages, as the check on page 0 below confirms.
    G.param.rb.printOrientation = 1;
    printReport(false, 25);
    // The recording platform logs each print job, with its page count and printer, instead of
    // printing.
    ASSERT_EQ(machine.prints.size(), 1u);
    EXPECT_EQ(machine.prints[0].pages, 3);
    EXPECT_EQ(machine.prints[0].printer, QStringLiteral("Stampante di prova"));
    ASSERT_TRUE(PreviewWindowLoaded());
    ANTEP* first = &PreviewWindow();
    // A direct print loads the preview window but does not show it, and its document is not in
    // preview mode.
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(first->document().preview());
    EXPECT_TRUE(first->document().page(0).landscape) << "the parameters' orientation";

    QTemporaryDir capture;
    // With a capture folder set, the platform keeps the printed output as a file, whose path is
    // stored in captured.
    machine.printCaptureFolder = capture.path();
    printReport(false, 5);
    EXPECT_EQ(&PreviewWindow(), first) << "the hidden window is used again";
    ASSERT_EQ(machine.prints.size(), 2u);
    EXPECT_EQ(machine.prints[1].pages, 1) << "the new document replaced the old";
    const std::vector<QStringList> printed = pdfPages(machine.prints[1].captured);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], printedLines(PreviewWindow().document(), 0)) << "the printer gets the composed page";
    EXPECT_TRUE(printed[0].contains(bodyLine(5)));
    // A successful print shows no message.
    EXPECT_TRUE(responder.messages().empty());
}

TEST_F(PrintTest, WithNoPrinterThePrintIsKeptAsPdfInTemp) {
    // No printer is available. The queued answer is the reply to the one message this case
    // expects.
    machine.printerInfo = {false, QString()};
    responder.answer(1);
    printReport(false, 25);
    EXPECT_TRUE(machine.prints.empty());
    ASSERT_EQ(responder.messages().size(), 1u);
    const testsupport::RecordedMessage m = responder.messages()[0];
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("Nessuna stampante installata: il documento è stato salvato nel file:\n")))
        << m.text.toStdString();
    // The saved path is the second line of the message, after the fixed text, with native
    // separators turned into slashes.
    const QString path = QDir::fromNativeSeparators(m.text.section(QLatin1Char('\n'), 1));
    // The PDF goes into the Temp folder under the test data folder.
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(data.dir() + QStringLiteral("Temp")).absolutePath());
    EXPECT_EQ(m.buttons, 64);
    ASSERT_TRUE(QFileInfo::exists(path));
    const std::vector<QStringList> pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 3u);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(pages[size_t(p)], printedLines(PreviewWindow().document(), p)) << "page " << p + 1;

    // A second print in the same second gets a file of its own.
    responder.answer(1);
    // A second answer is queued for the second message.
    printReport(false, 2);
    ASSERT_EQ(responder.messages().size(), 2u);
    const QString second = QDir::fromNativeSeparators(responder.messages()[1].text.section(QLatin1Char('\n'), 1));
    EXPECT_NE(second, path);
    // The first file is not overwritten: both files remain.
    EXPECT_TRUE(QFileInfo::exists(path) && QFileInfo::exists(second));
}

TEST_F(PrintTest, PrinterThatRefusesIsReported) {
    // The platform rejects the job, and the only message names the printer it used.
    machine.printSucceeds = false;
    responder.answer(1);
    printReport(false, 3);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text,
              QStringLiteral("Non è stato possibile stampare il documento sulla stampante \"Stampante di prova\"."));
    EXPECT_EQ(responder.messages()[0].buttons, 48);
}

TEST_F(PrintTest, PrinterDialogChoiceIsUsedAndCancelPrintsNothing) {
    PrintDocument& doc = PreviewWindow().document();
    // In preview mode, endDoc keeps the pages instead of printing them.
    doc.setPreview(true);
    doc.startDoc();
    doc.printLine(QStringLiteral("riga"));
    doc.endDoc();
    EXPECT_TRUE(machine.prints.empty()) << "held for the preview";
    machine.printerDialogAccepts = false;
    // When the dialog is cancelled, printWithDialog returns false and no job is sent.
    EXPECT_FALSE(doc.printWithDialog());
    EXPECT_TRUE(machine.prints.empty());
    machine.printerDialogAccepts = true;
    // The dialog's choice comes from printerInfo. It is used for the job and kept in the
    // document's print settings.
    machine.printerInfo.name = QStringLiteral("Ufficio");
    EXPECT_TRUE(doc.printWithDialog());
    ASSERT_EQ(machine.prints.size(), 1u);
    EXPECT_EQ(machine.prints[0].printer, QStringLiteral("Ufficio"));
    EXPECT_EQ(doc.printSettings().printerName, QStringLiteral("Ufficio"));
}

TEST_F(PrintTest, CellsAndRuledLinesArePlacedByLengthTextsAndDrawn) {
    PrintDocument doc;
    doc.setPreview(true);
    doc.startDoc();
    print::TableCell cell;
    cell.text = QStringLiteral("Totale 12,50");
    cell.fontName = QStringLiteral("Arial");
    cell.fontSize = 12;
    cell.filled = true;
    cell.backColour = 0x0000FF;  // red as the layouts store it
    cell.borders = print::BorderAll;
    cell.align = print::CellAlign::Right;
    // Only the first text (x, 2 cm) and the last (height, 1 cm) are checked below. The pixel at
    // 22,32 mm falls inside the box.
    ASSERT_TRUE(doc.placeCell(QStringLiteral("02.0cm"), QStringLiteral("03.0cm"), QStringLiteral("08.0cm"),
                              QStringLiteral("01.0cm"), cell));
    // ParseMargin accepts a comma, but placeCell refuses "2,0cm". The refused call adds no item,
    // as the count of 2 below shows.
    EXPECT_FALSE(doc.placeCell(QStringLiteral("2,0cm"), QStringLiteral("03.0cm"), QStringLiteral("08.0cm"),
                               QStringLiteral("01.0cm"), cell));
    // A horizontal line at 10 cm, from 1 cm to 19 cm, with a 1 mm pen. The value stored as
    // 0xFF0000 paints blue, as the pixel at 100,100 shows.
    ASSERT_TRUE(doc.placeLine(QStringLiteral("01.0cm"), QStringLiteral("10.0cm"), QStringLiteral("19.0cm"),
                              QStringLiteral("10.0cm"), QStringLiteral("01.0mm"), 0xFF0000));
    doc.endDoc();
    ASSERT_EQ(doc.pageCount(), 1);
    ASSERT_EQ(doc.page(0).items.size(), 2u);
    const auto* placed = std::get_if<print::TableCell>(&doc.page(0).items[0]);
    ASSERT_NE(placed, nullptr);
    EXPECT_NEAR(placed->x, 2 * 1440 / 2.54, 1e-6);
    EXPECT_NEAR(placed->height, 1440 / 2.54, 1e-6);
    const auto* line = std::get_if<print::RuledLine>(&doc.page(0).items[1]);
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->penWidth, 1440 / 25.4, 1e-6);
    // The cell's text counts as a page line.
    EXPECT_EQ(printedLines(doc, 0), QStringList{QStringLiteral("Totale 12,50")});

    // Drawn at 1 pixel to the millimetre: the background inside the box and the line.
    QImage img(210, 297, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        // Dividing by twips per millimetre makes one pixel one millimetre, so pixel (x, y) is x mm
        // across and y mm down.
        p.scale(1 / print::kTwipsPerMm, 1 / print::kTwipsPerMm);
        doc.paintPage(p, 0);
    }
    EXPECT_EQ(QColor(img.pixel(22, 32)), QColor(255, 0, 0));  // left part of the box, no text there
    EXPECT_EQ(QColor(img.pixel(100, 100)), QColor(0, 0, 255));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("celle.pdf"));
    ASSERT_TRUE(doc.writePdf(pdf));
    QProcess p;
    // Without -layout; this step only checks that the cell's text reached the PDF.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("Totale 12,50")));
}

}  // namespace printdocumenttest
