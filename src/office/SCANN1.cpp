// SCANN1: the page image viewer.
#include "office/SCANN1.h"

#include "office/PageImages.h"
#include "platform/Platform.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "shared/print/SpinButton.h"

#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The open dialog's filter: the format's files first, then all files.
QString OpenFilter(double imageFormat) {
    // An empty extension means the image format was never chosen in the parameters, so the dialog
    // then gets no filter and offers every file.
    const QString ext = office::PageImageExtension(imageFormat);
    if (ext.isEmpty()) return {};
    // The pattern appears twice: once in the label the user reads and once inside the parentheses
    // that the dialog takes as the filter, followed by a second entry for all files.
    const QString pattern = QLatin1Char('*') + ext;
    return pattern + QStringLiteral(" (") + pattern + QStringLiteral(");;*.* (*)");
}

}  // namespace

SCANN1::SCANN1(QWidget* parent)
    : windows::Form({.name = "SCANN1", .title = QStringLiteral("Immagine"), .twipsSize = {11400, 8400},
                     .unloadOnClose = true, .escapeCloses = false, .editMenu = true},
                    parent) {
    // The folder, side, number and series widgets belong to the document fields, and the public
    // members only alias them, so the aliases are set right after the fields are made.
    fields_ = office::MakeDocumentFields(this, 120, &command11);
    text1 = fields_.folder;
    Option1 = fields_.purchase;
    Option2 = fields_.sale;
    text3 = fields_.number;
    text2 = fields_.series;
    Command2 = add<QPushButton>("Command2", QStringLiteral("OK"), {2880, 1230, 840, 375});
    Label4 = add<QLabel>("Label4", QStringLiteral("Pagina"), {120, 1860, 900, 255});
    // The pager starts at one page of one, so no other page can be picked until ShowDocumentPages
    // sets the maximum to the count it finds.
    Spin2 = add<print::SpinButton>("Spin2", {1080, 1770, 285, 420});
    Spin2->setMinimum(1);
    Spin2->setMaximum(1);
    Spin2->setValue(1);
    Label1 = add<QLabel>("Label1", QStringLiteral("1/1"), {1440, 1860, 1200, 255});
    add<QLabel>("Label7", QStringLiteral("Zoom"), {120, 2460, 900, 255});
    CSSpin1 = add<print::SpinButton>("CSSpin1", {1080, 2370, 285, 420});
    Label8 = add<QLabel>("Label8", {1440, 2460, 900, 255});
    Command9 = add<QPushButton>("Command9", QStringLiteral("Ruota"), {120, 3060, 1740, 420});
    Command3 = add<QPushButton>("Command3", QStringLiteral("Ap&ri"), {1980, 3060, 1740, 420});
    Command4 = add<QPushButton>("Command4", QStringLiteral("S&tampa"), {120, 3600, 1740, 420});
    command1 = add<QPushButton>("command1", QStringLiteral("&Annulla"), {1980, 3600, 1740, 420});
    Lead1 = add<office::PageDisplay>("Lead1", {3900, 120, 7380, 8160});
    // A zero-sized hidden label that holds a pixmap of the last page read, next to the print copy.
    Image1 = add<QLabel>("Image1", {0, 0, 0, 0});
    Image1->hide();

    office::ConnectZoom(CSSpin1, Lead1, Label8);
    connect(Command2, &QPushButton::clicked, this, &SCANN1::ok);
    connect(Spin2, &print::SpinButton::valueChanged, this, &SCANN1::pageChanged);
    // The turn changes only the display; the print copy keeps the page as its file holds it.
    connect(Command9, &QPushButton::clicked, this, [this] { Lead1->turn(); });
    connect(Command3, &QPushButton::clicked, this, &SCANN1::openFile);
    connect(Command4, &QPushButton::clicked, this, &SCANN1::printPage);
    connect(command1, &QPushButton::clicked, this, [this] { closeWindow(); });

    // In the top left corner of the area.
    move(1, 1);
    // The folder is filled before the handover because prefix() reads it. The flag is cleared
    // before use, so a later opening from the menu does not take the same document again.
    text1->setText(G.param.rb.imageFolder);
    if (G.ImageFromDocument == 1) {
        G.ImageFromDocument = 0;
        fields_.takeHandOver(G.ImageDocumentNumber, G.ImageDocumentSide);
        ShowDocumentPages();
    }
}

// Built from the fields as they stand, with the fiscal year and company code, so editing them
// without pressing OK changes which files the pager reads.
QString SCANN1::prefix() const {
    return office::PageImagePrefix(text1->text(), G.FiscalYear, G.CompanyCode, fields_.side(), fields_.seriesDigit(),
                                   fields_.documentNumber());
}

void SCANN1::ok() {
    // A non-empty message means the folder, side or number cannot name a document; it is shown and
    // nothing is looked up.
    const QString wrong = office::DocumentFieldsMessage(text1->text(), fields_.side(), fields_.documentNumber());
    if (!wrong.isEmpty()) {
        office::PageWarn(wrong);
        return;
    }
    ShowDocumentPages();
}

void SCANN1::ShowDocumentPages() {
    const QString ext = office::PageImageExtension(G.param.rb.imageFormat);
    if (ext.isEmpty()) {
        // Parameters never saved: there is no name to look pages up by.
        office::PageWarn(QStringLiteral("Il formato delle immagini non è stato scelto nei parametri"));
        return;
    }
    const QString shownPrefix = prefix();
    office::DocumentPages pages;
    {
        // The wait cursor lasts only for the clearing and the search, so it is gone before any
        // warning box opens.
        office::PageWaitCursor wait;
        // The display is cleared before the search, so a document with no pages leaves it empty.
        Lead1->clear();
        pages = office::FindDocumentPages(shownPrefix, ext);
    }
    if (pages.count == 0) {
        office::PageWarn(QStringLiteral("Il file non risulta registrato. Verificare il percorso."));
        return;
    }
    // The guard stops pageChanged while the pager is reset, because setMaximum may clamp the value
    // and setValue(1) may change it, and each change emits. With page 4 of 5 shown and a new
    // document of 2 pages, the maximum clamps the value to 2, and that signal is ignored; page 1
    // is then loaded once, below.
    pagerReady_ = false;
    Spin2->setMaximum(pages.count);
    Spin2->setValue(1);
    Label1->setText(QStringLiteral("1/") + QString::number(pages.count));
    pagerReady_ = true;
    if (!load(pages.first)) office::PageWarn(QStringLiteral("Impossibile leggere il file"));
}

void SCANN1::pageChanged(int page) {
    if (!pagerReady_) return;
    // The fields as they stand now name the document.
    const QString file = office::PageFile(prefix(), page, office::PageImageExtension(G.param.rb.imageFormat));
    Label1->setText(QString::number(page) + QLatin1Char('/') + QString::number(Spin2->maximum()));
    if (!load(file)) office::PageWarn(QStringLiteral("Impossibile leggere il file"));
}

bool SCANN1::load(const QString& file) {
    office::PageWaitCursor wait;
    QImageReader reader(file);
    const QImage page = reader.read();
    // A missing or unreadable file gives a null image; returning here keeps the previous page in
    // the display and the print copy.
    if (page.isNull()) return false;
    Lead1->setImage(page);
    printCopy_ = page;
    Image1->setPixmap(QPixmap::fromImage(page));
    return true;
}

void SCANN1::openFile() {
    // The dialog starts in the folder typed in the window; a cancel gives an empty name and
    // nothing changes. A file that cannot be read leaves the shown page as it was, with no
    // message.
    const QString file = platform::current().chooseOpenFile(QStringLiteral("Apri"), text1->text(),
                                                            OpenFilter(G.param.rb.imageFormat));
    if (file.isEmpty()) return;
    load(file);
}

void SCANN1::printPage() {
    // Printing needs a page both in the display and in the print copy.
    if (!Lead1->hasImage() || printCopy_.isNull()) return;
    platform::PrintJob job;
    job.title = windowTitle();
    job.pageCount = 1;
    // The lambda captures the page by value, so a page loaded after the job is made does not
    // change what it prints.
    const QImage page = printCopy_;
    job.paintPage = [page](QPainter& painter, int) {
        // 50 twips in from the top left corner; a page larger than the
        // sheet is shrunk to it, keeping its proportions.
        const QPaintDevice* device = painter.device();
        // 1440 twips make an inch, and image pixels are taken at 96 per inch. At 600 dpi the
        // margin is 50/1440×600, about 20.8 device pixels, and an image 960 pixels wide becomes
        // 6000. The room leaves that margin on both sides; a page larger than the room in either
        // direction is scaled down to fit it.
        const double dpiX = device->logicalDpiX(), dpiY = device->logicalDpiY();
        const QPointF at(50.0 / 1440 * dpiX, 50.0 / 1440 * dpiY);
        QSizeF size(page.width() * dpiX / 96.0, page.height() * dpiY / 96.0);
        const QSizeF room(device->width() - 2 * at.x(), device->height() - 2 * at.y());
        if (size.width() > room.width() || size.height() > room.height()) size = size.scaled(room, Qt::KeepAspectRatio);
        painter.drawImage(QRectF(at, size), page);
    };
    platform::current().printDocument(job);
}

TAVRO_REGISTER_WINDOW(SCANN1)
