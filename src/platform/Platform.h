#pragma once
// Everything that touches the machine or waits for a person outside our own
// windows: beep and sound, starting other programs, the desktop's viewer, the
// update check, the common dialogs, the printer and its fonts, the scanner and
// the CD writer.  The program uses the machine; tests install a recorder.

#include <QString>
#include <QStringList>
#include <functional>

class QImage;
class QPainter;

namespace platform {

struct UpdateAnswer {
    bool available = false;
    QString description;
};

// What the printer seam knows of the machine's printers.
struct PrinterInfo {
    bool present = false;    // a real printer is installed
    QString name;            // the default printer's name
};

// The CD writer: what the backup window asks of it.
struct CdWriteResult {
    int errorKind = 0;       // 0 = written
    int extendedCode = 0;
};

// What the printer dialog chose: the printer and the settings the document is
// printed with.
struct PrintSettings {
    QString printerName;     // empty: the default printer
    int copies = 1;
    int fromPage = 0;        // 1-based range; 0 and 0: every page
    int toPage = 0;
    QString outputFile;      // the dialog's "print to file", empty otherwise
};

// One print: the document's pages on A4 paper, drawn by `paintPage` from the
// paper's top left corner (the painter is in device units; the callback
// scales itself).
struct PrintJob {
    QString title;
    PrintSettings settings;
    int pageCount = 0;
    bool landscape = false;
    // The sheet's height in twips when it is not A4's (label sheets of 11 or
    // 12 inches or their own height); 0: A4.  The width stays A4's.
    double paperHeightTwips = 0;
    // Each page's own orientation, where a document turns its paper between
    // pages; without it every page takes `landscape`.
    std::function<bool(int pageIndex)> pageLandscape;
    std::function<void(QPainter& painter, int pageIndex)> paintPage;
};

// What a font-and-colour dialog edits.
struct TextStyle {
    QString family;
    double pointSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    quint32 colour = 0;  // 0xRRGGBB
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual void beep() = 0;
    virtual void playSound(const QString& file) = 0;
    // Starts `program` with `arguments` passed as they are, never through a shell.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // Opens a file or link with the desktop's own viewer (help, mail links).
    virtual bool openWithDesktop(const QString& fileOrUrl) = 0;
    virtual UpdateAnswer checkForUpdate() = 0;
    // Common dialogs; an empty result means cancelled.
    virtual QString chooseOpenFile(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString chooseSaveFile(const QString& title, const QString& suggested, const QString& filter) = 0;
    virtual QString chooseFolder(const QString& title, const QString& start) = 0;
    // The font dialog: returns false when cancelled.
    virtual bool chooseFont(QString& family, int& pointSize, bool& bold) = 0;
    // The font and colour dialog of the rich-text notes: false when cancelled.
    virtual bool chooseTextStyle(TextStyle& style) {
        (void)style;
        return false;
    }
    virtual PrinterInfo printer() = 0;
    // The printer dialog: returns false when cancelled; `name` is the choice.
    virtual bool choosePrinter(QString& name) = 0;
    // Families the printer can print, and whether `family` resolves to a
    // fixed-pitch font there.
    virtual QStringList printerFonts() = 0;
    virtual bool fontIsFixedPitch(const QString& family) = 0;
    // The printer dialog with copies and page range for a document of
    // `pageCount` pages: false when cancelled.
    virtual bool choosePrintSettings(PrintSettings& settings, int pageCount) {
        (void)pageCount;
        return choosePrinter(settings.printerName);
    }
    // Prints the job on the printer of its settings: false when the printer
    // could not take it.
    virtual bool printDocument(const PrintJob& job) {
        (void)job;
        return false;
    }
    // The scanner: the names of the sources the machine offers, in its own
    // order (none when no scanner is there), and one page acquired from one of
    // them.  The acquisition answers 0 with the page in `page`; a positive
    // value when the source reported a failure; a negative one when the
    // source could not be used at all.  On a failure `page` is left as it was.
    // The list of sources may be asked for on a thread other than the
    // windows' (it can take a noticeable time); the acquisition is not.
    virtual QStringList scanSources() = 0;
    virtual int acquirePage(const QString& source, QImage& page) = 0;
    virtual CdWriteResult writeCd(const QStringList& files) = 0;
};

// The platform in use: the one a test installed, else the machine's where
// the program links it, else a quiet one (logic tests): no printer, no
// dialogs, no programs, nothing heard.
Platform& current();
// Installs `p` (not owned); nullptr puts the machine's back.
void install(Platform* p);
// The machine's platform (not owned), set by the machine's own pieces.
void setMachine(Platform* p);

}  // namespace platform
