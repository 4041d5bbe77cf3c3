// Which platform the program works with.  Logic reaches the machine only
// through this seam, so the logic libraries need none of the machine's
// window and printing pieces.
#include "platform/Platform.h"

namespace platform {

namespace {

// Where no machine is linked: nothing to print on, every dialog cancelled.
class QuietPlatform : public Platform {
public:
    void beep() override {}
    void playSound(const QString&) override {}
    bool startProgram(const QString&, const QStringList&) override { return false; }
    bool openWithDesktop(const QString&) override { return false; }
    UpdateAnswer checkForUpdate() override { return {}; }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    bool chooseFont(QString&, int&, bool&) override { return false; }
    PrinterInfo printer() override { return {}; }
    bool choosePrinter(QString&) override { return false; }
    QStringList printerFonts() override { return {}; }
    bool fontIsFixedPitch(const QString&) override { return false; }
    QStringList scanSources() override { return {}; }
    int acquirePage(const QString&, QImage&) override { return -1; }
    CdWriteResult writeCd(const QStringList&) override { return {1, 0}; }
};

Platform* g_installed = nullptr;
Platform* g_machine = nullptr;

}  // namespace

Platform& current() {
    if (g_installed) return *g_installed;
    if (g_machine) return *g_machine;
    static QuietPlatform quiet;
    return quiet;
}

void install(Platform* p) { g_installed = p; }

void setMachine(Platform* p) { g_machine = p; }

// Counts the beeps and passes every call on to the platform it stands over.
class BeepTally::Passing : public Platform {
public:
    explicit Passing(Platform& under) : under_(under) {}
    int beeps = 0;
    void beep() override {
        ++beeps;
        under_.beep();
    }
    void playSound(const QString& file) override { under_.playSound(file); }
    bool startProgram(const QString& program, const QStringList& arguments) override {
        return under_.startProgram(program, arguments);
    }
    bool openWithDesktop(const QString& fileOrUrl) override { return under_.openWithDesktop(fileOrUrl); }
    UpdateAnswer checkForUpdate() override { return under_.checkForUpdate(); }
    QString chooseOpenFile(const QString& title, const QString& folder, const QString& filter) override {
        return under_.chooseOpenFile(title, folder, filter);
    }
    QString chooseSaveFile(const QString& title, const QString& suggested, const QString& filter) override {
        return under_.chooseSaveFile(title, suggested, filter);
    }
    QString chooseFolder(const QString& title, const QString& start) override {
        return under_.chooseFolder(title, start);
    }
    bool chooseFont(QString& family, int& pointSize, bool& bold) override {
        return under_.chooseFont(family, pointSize, bold);
    }
    bool chooseTextStyle(TextStyle& style) override { return under_.chooseTextStyle(style); }
    PrinterInfo printer() override { return under_.printer(); }
    bool choosePrinter(QString& name) override { return under_.choosePrinter(name); }
    QStringList printerFonts() override { return under_.printerFonts(); }
    bool fontIsFixedPitch(const QString& family) override { return under_.fontIsFixedPitch(family); }
    bool choosePrintSettings(PrintSettings& settings, int pageCount) override {
        return under_.choosePrintSettings(settings, pageCount);
    }
    bool printDocument(const PrintJob& job) override { return under_.printDocument(job); }
    QStringList scanSources() override { return under_.scanSources(); }
    int acquirePage(const QString& source, QImage& page) override { return under_.acquirePage(source, page); }
    CdWriteResult writeCd(const QStringList& files) override { return under_.writeCd(files); }

private:
    Platform& under_;
};

BeepTally::BeepTally() : passing_(std::make_unique<Passing>(current())), previous_(g_installed) {
    g_installed = passing_.get();
}

BeepTally::~BeepTally() { g_installed = previous_; }

int BeepTally::beeps() const { return passing_->beeps; }

}  // namespace platform
