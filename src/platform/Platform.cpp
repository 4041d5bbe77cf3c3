// The machine's own platform pieces, through Qt's widgets and printing.
#include "platform/Platform.h"
#include "platform/Scanner.h"

#include <algorithm>

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDatabase>
#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <cmath>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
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
        QFileDialog d(nullptr, title, suggested, filter);
        d.setAcceptMode(QFileDialog::AcceptSave);
        // The extension of the filter is added by the dialog itself, so that
        // its question before replacing a file sees the name really written.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\*\\.([A-Za-z0-9]+)")).match(filter);
        if (m.hasMatch()) d.setDefaultSuffix(m.captured(1));
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
        return d.selectedFiles().first();
    }
    QString chooseFolder(const QString& title, const QString& start) override {
        return QFileDialog::getExistingDirectory(nullptr, title, start);
    }
    bool chooseTextStyle(TextStyle& style) override {
        QFont f(style.family);
        if (style.pointSize > 0) f.setPointSizeF(style.pointSize);
        f.setBold(style.bold);
        f.setItalic(style.italic);
        f.setUnderline(style.underline);
        f.setStrikeOut(style.strike);
        bool ok = false;
        f = QFontDialog::getFont(&ok, f);
        if (!ok) return false;
        // The colour comes after the font; cancelling it keeps the colour.
        const QColor c = QColorDialog::getColor(QColor::fromRgb(QRgb(style.colour)));
        style.family = f.family();
        style.pointSize = f.pointSizeF();
        style.bold = f.bold();
        style.italic = f.italic();
        style.underline = f.underline();
        style.strike = f.strikeOut();
        if (c.isValid()) style.colour = c.rgb() & 0xFFFFFF;
        return true;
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
    bool choosePrintSettings(PrintSettings& settings, int pageCount) override {
        QPrinter p;
        if (!settings.printerName.isEmpty()) p.setPrinterName(settings.printerName);
        p.setCopyCount(settings.copies);
        QPrintDialog d(&p);
        if (pageCount > 0) d.setMinMax(1, pageCount);
        d.setOption(QAbstractPrintDialog::PrintPageRange, pageCount > 1);
        if (d.exec() != QDialog::Accepted) return false;
        settings.printerName = p.printerName();
        settings.copies = p.copyCount();
        settings.fromPage = p.printRange() == QPrinter::PageRange ? p.fromPage() : 0;
        settings.toPage = p.printRange() == QPrinter::PageRange ? p.toPage() : 0;
        settings.outputFile = p.outputFormat() == QPrinter::PdfFormat ? p.outputFileName() : QString();
        return true;
    }
    bool printDocument(const PrintJob& job) override {
        if (job.pageCount <= 0 || !job.paintPage) return false;
        QPrinter printer(QPrinter::HighResolution);
        if (!job.settings.outputFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(job.settings.outputFile);
        } else if (!job.settings.printerName.isEmpty()) {
            printer.setPrinterName(job.settings.printerName);
        }
        if (!printer.isValid()) return false;
        // The pages are laid out on the whole sheet: the printer's own offset
        // must not move them.
        printer.setFullPage(true);
        const int first = job.settings.fromPage > 0 ? std::min(job.settings.fromPage, job.pageCount) - 1 : 0;
        const int last = job.settings.toPage > 0 ? std::min(job.settings.toPage, job.pageCount) - 1 : job.pageCount - 1;
        auto landscapeOf = [&job](int i) { return job.pageLandscape ? job.pageLandscape(i) : job.landscape; };
        auto orientationOf = [&](int i) { return landscapeOf(i) ? QPageLayout::Landscape : QPageLayout::Portrait; };
        // A height within half a millimetre of A4's is A4 (the label sheets
        // measure in their own twips of 56.7 to the millimetre).
        const double heightMm = job.paperHeightTwips * 25.4 / 1440.0;
        const QPageSize paper = job.paperHeightTwips > 0 && std::abs(heightMm - 297.0) >= 0.5
                                    ? QPageSize(QSizeF(210.0, heightMm), QPageSize::Millimeter, QString(),
                                                QPageSize::ExactMatch)
                                    : QPageSize(QPageSize::A4);
        printer.setPageLayout(QPageLayout(paper, orientationOf(first), QMarginsF(0, 0, 0, 0)));
        printer.setCopyCount(std::max(1, job.settings.copies));
        printer.setDocName(job.title);
        QPainter painter;
        if (!painter.begin(&printer)) return false;
        for (int i = first; i <= last; ++i) {
            if (i > first) {
                // Set before the new page, the orientation applies to it.
                if (landscapeOf(i) != landscapeOf(i - 1)) printer.setPageOrientation(orientationOf(i));
                if (!printer.newPage()) {
                    painter.end();
                    return false;
                }
            }
            painter.save();
            job.paintPage(painter, i);
            painter.restore();
        }
        return painter.end() && printer.printerState() != QPrinter::Error;
    }
    QStringList printerFonts() override { return QFontDatabase::families(); }
    bool fontIsFixedPitch(const QString& family) override {
        // No style hint: with one, a name the machine does not know at all
        // would fall back to a typewriter font and pass.  fontconfig's metric
        // aliases ("Courier New" to Liberation Mono) still resolve.
        if (family.trimmed().isEmpty()) return false;
        return QFontInfo(QFont(family)).fixedPitch();
    }
    QStringList scanSources() override { return SaneSources(); }
    int acquirePage(const QString& source, QImage& page) override { return SaneAcquirePage(source, page); }
    CdWriteResult writeCd(const QStringList&) override { return {1, 0}; }
};

MachinePlatform& machine() {
    static MachinePlatform m;
    return m;
}

// Whatever links the machine's pieces (the program, and anything that links
// the window libraries) works on the machine.
[[maybe_unused]] const bool machineInUse = (setMachine(&machine()), true);

}  // namespace

}  // namespace platform
