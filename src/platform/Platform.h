#pragma once
// Everything that touches the machine or waits for a person outside our own
// windows: beep and sound, starting other programs, the desktop's viewer, the
// update check, the common dialogs, the printer and its fonts, the scanner and
// the CD writer.  The program uses the machine; tests install a recorder.

#include <QString>
#include <QStringList>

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

// A scanned page: the file written, empty when nothing was acquired.
struct ScanResult {
    bool ok = false;
    QString file;
    QString error;
};

// The CD writer: what the backup window asks of it.
struct CdWriteResult {
    int errorKind = 0;       // 0 = written
    int extendedCode = 0;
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
    virtual PrinterInfo printer() = 0;
    // The printer dialog: returns false when cancelled; `name` is the choice.
    virtual bool choosePrinter(QString& name) = 0;
    // Families the printer can print, and whether `family` resolves to a
    // fixed-pitch font there.
    virtual QStringList printerFonts() = 0;
    virtual bool fontIsFixedPitch(const QString& family) = 0;
    virtual ScanResult scanPage(const QString& targetFile) = 0;
    virtual CdWriteResult writeCd(const QStringList& files) = 0;
};

// The platform in use: the machine's, unless a test installed another.
Platform& current();
// Installs `p` (not owned); nullptr puts the machine's back.
void install(Platform* p);

}  // namespace platform
