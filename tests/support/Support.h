#pragma once
#include <string>
// Test fixtures: a fresh data directory per test, the scripted responder that
// answers the program's messages, and the recording platform.

#include "platform/Platform.h"
#include "shared/State.h"

#include <QDir>
#include <QImage>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTemporaryDir>
#include <QColor>
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

class QProcess;

namespace testsupport {

struct RecordedMessage {
    QString text;
    int buttons = 0;
    QString title;
};

// Answers ShowMessage from a queue of answers and records every message.  A
// message with no answer queued is a failure of the test (reported through
// `onUnexpected`) and is answered 0.
class ScriptedResponder {
public:
    ScriptedResponder();
    ~ScriptedResponder();
    // Answers the messages again (after the real message window stood in).
    void install();
    void answer(qint16 a) { answers_.push_back(a); }
    const std::vector<RecordedMessage>& messages() const { return messages_; }
    QStringList texts() const;
    void clear() { messages_.clear(); }
    std::function<void(const RecordedMessage&)> onUnexpected;
    // Called with every message while it is shown, before it is answered:
    // for tests that look at what the program left while the operator reads.
    std::function<void(const RecordedMessage&)> onMessage;

private:
    std::deque<qint16> answers_;
    std::vector<RecordedMessage> messages_;
};

// A page as a printer of `dpi` dots to the inch prints it: drawn by `paint`
// into a PDF file at that resolution, as the printer's driver receives it,
// on a sheet of `ground`, and rasterised back at the printer's dots, each
// black or white (poppler's pdftoppm).  A null image when that fails.
QImage PrintedDots(const QPageSize& paper, bool landscape, int dpi, const QColor& ground,
                   const std::function<void(QPainter&)>& paint);

// Records what the program asks of the machine.
class RecordingPlatform : public platform::Platform {
public:
    RecordingPlatform();
    ~RecordingPlatform() override;
    int beeps = 0;
    QStringList sounds;
    struct Start {
        QString program;
        QStringList arguments;
    };
    std::vector<Start> started;
    QStringList opened;
    bool startSucceeds = true;
    platform::PrinterInfo printerInfo{true, QStringLiteral("Stampante di prova")};
    QStringList fonts{QStringLiteral("Courier New"), QStringLiteral("Arial")};
    std::deque<QString> fileAnswers;  // answers for the file and folder dialogs
    bool printerDialogAccepts = true;
    // The printer dialog's print to a file ("Stampa su file (PDF)"): the file
    // it chooses; empty, the printer.
    QString printToFile;
    // Every print sent to the printer: the printer, the pages printed, the
    // copies and the document's title.  With `printCaptureFolder` set, each
    // print is also drawn into a PDF file there ("print-<n>.pdf", `captured`).
    // A print to a file is drawn into that file (`file`), as the machine's
    // printer does.
    struct Print {
        QString printer;
        int pages = 0;
        int copies = 1;
        QString title;
        QString captured;
        double paperHeightTwips = 0;  // 0: A4
        QString file;
    };
    std::vector<Print> prints;
    bool printSucceeds = true;
    QString printCaptureFolder;
    // With `printRasterDpi` set, every page printed is also drawn as a
    // printer of that resolution prints it (PrintedDots), into `rasters`, one
    // image a page, on a sheet of `printRasterGround` (a dark one shows what
    // the printed shapes leave bare).
    int printRasterDpi = 0;
    QColor printRasterGround = Qt::white;
    std::vector<QImage> rasters;

    void beep() override { ++beeps; }
    void playSound(const QString& f) override { sounds << f; }
    bool startProgram(const QString& p, const QStringList& a) override {
        started.push_back({p, a});
        return startSucceeds;
    }
    bool openWithDesktop(const QString& f) override {
        opened << f;
        return true;
    }
    platform::UpdateAnswer checkForUpdate() override { return {}; }
    // The folder and the filter of every open dialog.
    QStringList openDialogFolders, openDialogFilters;
    QString chooseOpenFile(const QString&, const QString& folder, const QString& filter) override {
        openDialogFolders << folder;
        openDialogFilters << filter;
        return next();
    }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return next(); }
    QString chooseFolder(const QString&, const QString&) override { return next(); }
    // The font dialog: what it does with the font (nothing, as a Cancel,
    // while empty) and answers.
    std::function<bool(QString& family, int& pointSize, bool& bold)> fontDialog;
    bool chooseFont(QString& family, int& pointSize, bool& bold) override {
        return fontDialog ? fontDialog(family, pointSize, bold) : false;
    }
    platform::PrinterInfo printer() override { return printerInfo; }
    bool choosePrinter(QString& name) override {
        if (printerDialogAccepts) name = printerInfo.name;
        return printerDialogAccepts;
    }
    bool choosePrintSettings(platform::PrintSettings& settings, int) override {
        if (!choosePrinter(settings.printerName)) return false;
        settings.outputFile = printToFile;
        return true;
    }
    QStringList printerFonts() override { return fonts; }
    bool fontIsFixedPitch(const QString& f) override { return f.contains(QStringLiteral("Courier")); }
    bool printDocument(const platform::PrintJob& job) override {
        if (!printSucceeds || job.pageCount <= 0) return false;
        const int first = job.settings.fromPage > 0 ? std::min(job.settings.fromPage, job.pageCount) - 1 : 0;
        const int last = job.settings.toPage > 0 ? std::min(job.settings.toPage, job.pageCount) - 1 : job.pageCount - 1;
        Print p{job.settings.printerName.isEmpty() ? printerInfo.name : job.settings.printerName, last - first + 1,
                job.settings.copies, job.title, QString(), job.paperHeightTwips, job.settings.outputFile};
        if (!printCaptureFolder.isEmpty() && job.paintPage) {
            p.captured = QDir(printCaptureFolder).filePath(QStringLiteral("print-%1.pdf").arg(prints.size() + 1));
            drawPdf(job, first, last, p.captured);
        }
        if (!p.file.isEmpty() && job.paintPage) drawPdf(job, first, last, p.file);
        if (printRasterDpi > 0 && job.paintPage)
            for (int i = first; i <= last; ++i)
                rasters.push_back(PrintedDots(paperOf(job), job.landscape, printRasterDpi, printRasterGround,
                                              [&job, i](QPainter& painter) { job.paintPage(painter, i); }));
        prints.push_back(p);
        return true;
    }
    // The scanner: the sources offered, what an acquisition answers, and the
    // page it hands back on 0 (a made page 60 wide and 40 high, its left half
    // red and its right half blue, while `scanPageImage` is empty); every
    // acquisition's source is recorded.  `beforeScanListing`, when set, runs
    // on the listing's own thread before the sources are answered (a test
    // holds the listing back with it).
    QStringList scanners;
    int scanAnswer = 0;
    QImage scanPageImage;
    QStringList scannedFrom;
    std::function<void()> beforeScanListing;
    QStringList scanSources() override {
        if (beforeScanListing) beforeScanListing();
        return scanners;
    }
    int acquirePage(const QString& source, QImage& page) override {
        scannedFrom << source;
        if (scanAnswer != 0) return scanAnswer;
        page = scanPageImage.isNull() ? madePage() : scanPageImage;
        return 0;
    }
    static QImage madePage() {
        QImage img(60, 40, QImage::Format_RGB32);
        img.fill(Qt::blue);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 30; ++x) img.setPixel(x, y, qRgb(255, 0, 0));
        return img;
    }
    // The font-and-colour dialog: every style it was shown with; what it
    // does with the style (nothing, as a Cancel, while empty) and answers.
    std::vector<platform::TextStyle> stylesShown;
    std::function<bool(platform::TextStyle&)> styleDialog;
    bool chooseTextStyle(platform::TextStyle& style) override {
        stylesShown.push_back(style);
        return styleDialog ? styleDialog(style) : false;
    }
    platform::CdWriteResult writeCd(const QStringList&) override { return {}; }

private:
    static QPageSize paperOf(const platform::PrintJob& job) {
        return job.paperHeightTwips > 0
                   ? QPageSize(QSizeF(210.0 / 25.4, job.paperHeightTwips / 1440.0), QPageSize::Inch)
                   : QPageSize(QPageSize::A4);
    }
    static void drawPdf(const platform::PrintJob& job, int first, int last, const QString& path) {
        QPdfWriter w(path);
        w.setPageLayout(QPageLayout(paperOf(job), job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                    QMarginsF(0, 0, 0, 0)));
        QPainter painter(&w);
        for (int i = first; i <= last; ++i) {
            if (i > first) w.newPage();
            painter.save();
            job.paintPage(painter, i);
            painter.restore();
        }
    }
    QString next() {
        if (fileAnswers.empty()) return {};
        QString s = fileAnswers.front();
        fileAnswers.pop_front();
        return s;
    }
};

// What a test's VAT code table and payment conditions hold: the tests state
// the codes and conditions they use, on 25 free slots and the one condition
// the program needs ("Rimessa diretta a vista"); or the tables as shipped.
enum class InstalledTables { Empty, AsShipped };

// A fresh data directory with the installation archives, the shared state
// reset to it, a responder and a recording platform.  With a company and year
// (`withCompanyYear`), the company-year archives and the counters exist too.
class TestData {
public:
    explicit TestData(bool withCompanyYear = true, InstalledTables tables = InstalledTables::Empty);
    ~TestData();
    QString dir() const { return dataDir_.path() + QLatin1Char('/'); }
    ScriptedResponder responder;
    RecordingPlatform platform;
    // The text of the error log of the current company and year.
    QString errorLog() const;
    // Sets a counter's value in the open counters archive.
    void setCounter(const QString& key, qint32 value, const QString& text = QString());
    qint32 counter(const QString& key);

private:
    QTemporaryDir dataDir_;
};

// Creates the company-year archives of G.CompanyCode and G.FiscalYear (those
// the new-company routine makes) and the counters, and opens ct, pc and pr.
void MakeCompanyYear();

// The folder of the test helper programs.
QString HelperProgram(const QString& name);

// The first row SQLite answers to `sql` on the database `file`, on a
// connection of its own, its columns joined by "|"; "no database" when the
// file cannot be opened, "no answer" when the query gives no row.
std::string SqlAnswer(const QString& file, const char* sql);
// What "PRAGMA integrity_check" says of `file` ("ok" for a whole one).
std::string IntegrityCheck(const QString& file);
// Every row of every table of every database ("*.tdb") in `folder` and its
// subfolders, read through SQLite on a connection of its own, one text a
// row, "<file>|<table>|<column>=<value>|...", in order: what a test compares
// to tell whether an action stored anything, and what.
QStringList DatabaseRows(const QString& folder);
// What the data directory `dir` holds, file by file (a hash of each, by
// path; journals and lock files left out): nothing stored leaves it byte for
// byte as it was.
QMap<QString, QByteArray> DataFileHashes(const QString& dir);

// Reads the lines a helper program writes until one is `line`; false when
// nothing more comes within `ms`.
bool WaitForLine(QProcess& worker, const QByteArray& line, int ms);
// The same until a line starts with `start`, that line (trimmed) given in
// `line` when asked for.
bool WaitForLineStarting(QProcess& worker, const QByteArray& start, int ms, QByteArray* line = nullptr);

// Where a test leaves a picture or a page for a person to look at: in the
// folder TAVRO_SHOTS names, or else in a folder of this test program's own,
// removed when it ends, so that programs running at once never write the
// same file.
QString ShotFile(const QString& name);

}  // namespace testsupport
