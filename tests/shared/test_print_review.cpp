// Faults found in a review of the print and spreadsheet code, each pinned by
// the case that showed it: a page range or a file of one printer dialog that
// reached the next document, workbook files the outside program could not
// read, long cell texts, and the preview zoom of the parameters read as a
// typed number.

#include "shared/ANTEP.h"
#include "shared/State.h"
#include "shared/print/PrintDocument.h"
#include "shared/spreadsheet/Workbook.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

namespace printreviewtest {

// A machine whose printer dialog chooses pages 2 to 2 and, when asked, a
// print to a file.
class RangePlatform : public testsupport::RecordingPlatform {
public:
    QString toFile;
    bool choosePrintSettings(platform::PrintSettings& s, int) override {
        s.printerName = QStringLiteral("Ufficio");
        s.fromPage = 2;
        s.toPage = 2;
        s.outputFile = toFile;
        return true;
    }
};

void composeLines(print::PrintDocument& doc, int lines, bool preview) {
    doc.setPreview(preview);
    doc.startDoc();
    for (int i = 1; i <= lines; ++i) doc.printLine(QStringLiteral("riga %1").arg(i));
    doc.endDoc();
}

class PrintReview : public ::testing::Test {
protected:
    void SetUp() override {
        data.responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        };
    }
    void TearDown() override {
        if (PreviewWindowLoaded()) PreviewWindow().unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    testsupport::TestData data{false};
};

TEST_F(PrintReview, PageRangeOfAPrinterDialogEndsWithItsDocument) {
    print::PrintDocument doc;
    {
        RangePlatform machine;
        composeLines(doc, 150, true);
        ASSERT_GE(doc.pageCount(), 3);
        ASSERT_TRUE(doc.printWithDialog());
        ASSERT_EQ(machine.prints.size(), 1u);
        EXPECT_EQ(machine.prints[0].pages, 1) << "the range chosen for this document";
        EXPECT_EQ(machine.prints[0].printer, QStringLiteral("Ufficio"));

        // The next document goes to the printer directly: every page of it,
        // on the printer chosen before.
        composeLines(doc, 150, false);
        ASSERT_EQ(machine.prints.size(), 2u);
        EXPECT_EQ(machine.prints[1].pages, doc.pageCount()) << "no page of the new document is left out";
        EXPECT_EQ(machine.prints[1].printer, QStringLiteral("Ufficio"));
        EXPECT_EQ(doc.printSettings().fromPage, 0);
        EXPECT_EQ(doc.printSettings().toPage, 0);
    }
    platform::install(&data.platform);
}

TEST_F(PrintReview, PrintToFileOfAPrinterDialogEndsWithItsDocument) {
    print::PrintDocument doc;
    {
        RangePlatform machine;
        machine.toFile = data.dir() + QStringLiteral("scelto.pdf");
        composeLines(doc, 5, true);
        ASSERT_TRUE(doc.printWithDialog());
        EXPECT_EQ(doc.printSettings().outputFile, machine.toFile);
        composeLines(doc, 5, false);
        EXPECT_TRUE(doc.printSettings().outputFile.isEmpty()) << "the next document goes to the printer";
        EXPECT_EQ(doc.printSettings().printerName, QStringLiteral("Ufficio"));
    }
    platform::install(&data.platform);
}

// A window that asks the dialog before it composes (the label sheets): the
// file chosen is where the document begun next goes; the document after it,
// not asked for, goes to the printer chosen.
TEST_F(PrintReview, PrintToFileChosenBeforeTheDocumentIsBegunIsWhereItGoes) {
    print::PrintDocument doc;
    {
        RangePlatform machine;
        machine.toFile = data.dir() + QStringLiteral("etichette.pdf");
        ASSERT_TRUE(doc.printerDialog());
        composeLines(doc, 5, false);
        ASSERT_EQ(machine.prints.size(), 1u);
        EXPECT_EQ(machine.prints[0].file, machine.toFile);
        EXPECT_EQ(machine.prints[0].pages, doc.pageCount()) << "a range counted no page of this document";
        EXPECT_TRUE(QFileInfo::exists(machine.toFile));

        composeLines(doc, 5, false);
        ASSERT_EQ(machine.prints.size(), 2u);
        EXPECT_TRUE(machine.prints[1].file.isEmpty()) << "the next document goes to the printer";
        EXPECT_EQ(machine.prints[1].printer, QStringLiteral("Ufficio"));
        EXPECT_EQ(doc.printSettings().fromPage, 0);
    }
    platform::install(&data.platform);
}

// The file chosen before a document is begun is that document's alone: the
// document shown and never printed takes it with it, and the next one goes
// to the printer chosen.
TEST_F(PrintReview, PrintToFileChosenForADocumentNotPrintedEndsWithIt) {
    print::PrintDocument doc;
    {
        RangePlatform machine;
        machine.toFile = data.dir() + QStringLiteral("etichette.pdf");
        ASSERT_TRUE(doc.printerDialog());
        composeLines(doc, 5, true);
        EXPECT_TRUE(machine.prints.empty()) << "held for the preview";

        composeLines(doc, 5, false);
        ASSERT_EQ(machine.prints.size(), 1u);
        EXPECT_TRUE(machine.prints[0].file.isEmpty()) << "the second document goes to the printer";
        EXPECT_EQ(machine.prints[0].printer, QStringLiteral("Ufficio"));
        EXPECT_EQ(machine.prints[0].pages, doc.pageCount());
        EXPECT_FALSE(QFileInfo::exists(machine.toFile));
    }
    platform::install(&data.platform);
}

TEST(WorkbookReview, NumberWithoutAValueIsWrittenAsTheSheetShowsIt) {
    QTemporaryDir dir;
    sheet::Sheet s;
    s.setNumber(1, 1, std::numeric_limits<double>::infinity());
    s.setNumber(2, 1, std::nan(""));
    s.setNumber(3, 1, 12.5);
    const QString path = dir.filePath(QStringLiteral("Foglio1.XLS"));
    QString why;
    ASSERT_TRUE(sheet::WriteWorkbook(s, path, &why)) << why.toStdString();
    sheet::Sheet back;
    ASSERT_TRUE(sheet::ReadWorkbook(path, back, &why)) << why.toStdString();
    EXPECT_EQ(back.kind(1, 1), sheet::Kind::Text);
    EXPECT_EQ(back.displayText(1, 1), QStringLiteral("#NUM!"));
    EXPECT_EQ(back.kind(2, 1), sheet::Kind::Text);
    EXPECT_EQ(back.displayText(2, 1), QStringLiteral("#NUM!"));
    EXPECT_EQ(back.kind(3, 1), sheet::Kind::Number);
    EXPECT_EQ(back.displayText(3, 1), QStringLiteral("12,5"));
}

TEST(WorkbookReview, ControlCharactersInHeaderFooterAndTitleLeaveTheFileReadable) {
    QTemporaryDir dir;
    sheet::Sheet s;
    s.setText(1, 1, QStringLiteral("Codice"));
    s.printHeader = QStringLiteral("Elenco") + QChar(2) + QStringLiteral(" clienti");
    s.printFooter = QStringLiteral("Pagina &P") + QChar(0x1B);
    s.title = QStringLiteral("Clienti") + QChar(7);
    const QString path = dir.filePath(QStringLiteral("clienti.XLS"));
    QString why;
    ASSERT_TRUE(sheet::WriteWorkbook(s, path, &why)) << why.toStdString();
    sheet::Sheet back;
    ASSERT_TRUE(sheet::ReadWorkbook(path, back, &why)) << why.toStdString();
    EXPECT_EQ(back.printHeader, QStringLiteral("Elenco clienti"));
    EXPECT_EQ(back.printFooter, QStringLiteral("Pagina &P"));
    EXPECT_EQ(back.title, QStringLiteral("Clienti"));
    EXPECT_EQ(back.displayText(1, 1), QStringLiteral("Codice"));
}

TEST(WorkbookReview, LongTextIsCutAtAWholeCharacter) {
    QTemporaryDir dir;
    sheet::Sheet s;
    // 40,000 characters of two bytes each: more than a cell of the file holds.
    s.setText(1, 1, QString(40000, QChar(0xE8)));
    s.setText(2, 1, QStringLiteral("dopo"));
    const QString path = dir.filePath(QStringLiteral("lungo.XLS"));
    QString why;
    ASSERT_TRUE(sheet::WriteWorkbook(s, path, &why)) << why.toStdString();
    sheet::Sheet back;
    ASSERT_TRUE(sheet::ReadWorkbook(path, back, &why)) << why.toStdString();
    const QString text = back.displayText(1, 1);
    EXPECT_EQ(text.size(), 32767 / 2);
    EXPECT_EQ(text, QString(text.size(), QChar(0xE8))) << "no character cut in two";
    EXPECT_EQ(back.displayText(2, 1), QStringLiteral("dopo"));
}

TEST_F(PrintReview, PreviewZoomOfTheParametersIsReadAsATypedNumber) {
    const struct {
        const char* text;
        int zoom;
    } cases[] = {{"80", 80}, {" 75 ", 75}, {"80%", 80}, {"abc", 100}, {"", 100}, {"5", 100}, {"1e9", 100}};
    for (const auto& c : cases) {
        G.param.rb.previewZoom = QString::fromUtf8(c.text);
        ANTEP& w = PreviewWindow();
        EXPECT_EQ(w.vsPrinter->zoom(), c.zoom) << c.text;
        EXPECT_EQ(w.Label3->text(), QString::number(c.zoom)) << c.text;
        w.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace printreviewtest
