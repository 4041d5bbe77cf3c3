#include "platform/Platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QUrl>

namespace platform {
namespace {

// The machine's own platform pieces.
class MachinePlatform : public Platform {
public:
    void beep() override {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
    }
    void playSound(const QString& file) override {
        // Played by the desktop's player: the program does not wait for it.
        QProcess::startDetached(QStringLiteral("paplay"), {file});
    }
    bool startProgram(const QString& program, const QStringList& arguments) override {
        return QProcess::startDetached(program, arguments);
    }
    bool openWithDesktop(const QString& fileOrUrl) override {
        const QUrl url = fileOrUrl.contains(QStringLiteral("://")) || fileOrUrl.startsWith(QStringLiteral("mailto:"))
                             ? QUrl(fileOrUrl)
                             : QUrl::fromLocalFile(fileOrUrl);
        return QDesktopServices::openUrl(url);
    }
    UpdateAnswer checkForUpdate() override { return {}; }  // no update service on this platform
    QString chooseOpenFile(const QString& title, const QString& folder, const QString& filter) override {
        return QFileDialog::getOpenFileName(nullptr, title, folder, filter);
    }
    QString chooseSaveFile(const QString& title, const QString& suggested, const QString& filter) override {
        return QFileDialog::getSaveFileName(nullptr, title, suggested, filter);
    }
    QString chooseFolder(const QString& title, const QString& start) override {
        return QFileDialog::getExistingDirectory(nullptr, title, start);
    }
    bool chooseFont(QString& family, int& pointSize, bool& bold) override {
        bool ok = false;
        QFont f(family, pointSize);
        f.setBold(bold);
        f = QFontDialog::getFont(&ok, f);
        if (!ok) return false;
        family = f.family();
        pointSize = f.pointSize();
        bold = f.bold();
        return true;
    }
    PrinterInfo printer() override {
        PrinterInfo info;
        const QPrinterInfo def = QPrinterInfo::defaultPrinter();
        info.present = !QPrinterInfo::availablePrinterNames().isEmpty();
        info.name = def.isNull() ? QString() : def.printerName();
        return info;
    }
    bool choosePrinter(QString& name) override {
        QPrinter p;
        if (!name.isEmpty()) p.setPrinterName(name);
        QPrintDialog d(&p);
        if (d.exec() != QDialog::Accepted) return false;
        name = p.printerName();
        return true;
    }
    QStringList printerFonts() override { return QFontDatabase::families(); }
    bool fontIsFixedPitch(const QString& family) override {
        QFont f(family);
        f.setStyleHint(QFont::TypeWriter);
        return QFontInfo(f).fixedPitch();
    }
    ScanResult scanPage(const QString&) override {
        return {false, {}, QStringLiteral("Nessuno scanner disponibile")};
    }
    CdWriteResult writeCd(const QStringList&) override { return {1, 0}; }
};

Platform* g_installed = nullptr;

}  // namespace

Platform& current() {
    static MachinePlatform machine;
    return g_installed ? *g_installed : machine;
}

void install(Platform* p) { g_installed = p; }

}  // namespace platform
