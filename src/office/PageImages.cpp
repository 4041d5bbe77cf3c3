/*
 * Builds the names of page image files from the document's folder, year, company, side, number and
 * page, finds again the pages stored for a document, and writes a page in the format the
 * parameters choose. `PageAcquisition` counts the pages of one acquisition and tells the window
 * what follows each store. The format number picks both the extension and the writer's format, and
 * any value but 1, 2 or 3 gives neither. A turned page has its uncovered area filled with white.
 */
#include "office/PageImages.h"

#include "shared/FixedNameFiles.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTransform>

namespace office {

namespace {

// The writer's format name of an image format of the parameters.
QByteArray WriterFormat(double imageFormat) {
    // Exact comparisons: a format of 1.5 matches none and gives an empty name.
    if (imageFormat == 1) return "jpeg";
    if (imageFormat == 2) return "bmp";
    if (imageFormat == 3) return "tiff";
    return {};
}

// A drive is a letter followed by a colon, as in "C:".
bool HasDrive(const QString& path) { return path.size() >= 2 && path[0].isLetter() && path[1] == QLatin1Char(':'); }

}  // namespace

QString PageImageExtension(double imageFormat) {
    if (imageFormat == 1) return QStringLiteral(".jpg");
    if (imageFormat == 2) return QStringLiteral(".bmp");
    if (imageFormat == 3) return QStringLiteral(".tif");
    return {};
}

QString PageImagePrefix(const QString& folder, const QString& year, const QString& company, int side, int series,
                        qint32 number) {
    // Folder "f", year "Y", company "07", purchase, series 13 and number 42 give
    // "f/Y07-A-300042-": only the series' last digit is kept, and the number is padded to five
    // digits.
    return folder + QLatin1Char('/') + year + company +
           (side == PurchaseSide ? QStringLiteral("-A-") : QStringLiteral("-V-")) + QString::number(series % 10) +
           QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0')) + QLatin1Char('-');
}

QString PageImageFileName(const QString& folder, const QString& year, const QString& company, int side, int series,
                          qint32 number, int total, int page, double imageFormat) {
    // A document of three pages stores page 2 as the prefix, then "2", then the extension; with
    // `total` 1 the page is always "0".
    return PageImagePrefix(folder, year, company, side, series, number) + QString::number(total == 1 ? 0 : page) +
           PageImageExtension(imageFormat);
}

QString AcquisitionFolder(const QString& imageFolder, const QString& dataPath, const QString& programFolder) {
    if (imageFolder.size() < 4 || !HasDrive(imageFolder) || !HasDrive(dataPath) || !HasDrive(programFolder))
        return imageFolder;
    // The drives are compared without regard to case, so "c:" and "C:" are one drive.
    if (dataPath.left(2).compare(programFolder.left(2), Qt::CaseInsensitive) == 0) return imageFolder;
    // Folder "C:\Img", data "E:\Data" and program "C:\Prog" give "E:\Img".
    return dataPath.left(2) + imageFolder.mid(2);
}

QString DocumentFieldsMessage(const QString& folder, int side, qint32 number) {
    // The folder is checked before the number; the side only changes the wording of the missing
    // number.
    if (folder.isEmpty()) return QStringLiteral("Non è stato indicato il percorso");
    if (number == 0) {
        if (side == SaleSide) return QStringLiteral("Non è stato inserito il numero della fattura");
        return QStringLiteral("Non è stato inserito il numero del protocollo");
    }
    return {};
}

DocumentPages FindDocumentPages(const QString& prefix, const QString& extension) {
    DocumentPages pages;
    // "-0" wins even when "-1" also exists.
    if (QFileInfo::exists(PageFile(prefix, 0, extension))) {
        pages.count = 1;
        pages.first = PageFile(prefix, 0, extension);
        return pages;
    }
    if (!QFileInfo::exists(PageFile(prefix, 1, extension))) return pages;
    pages.first = PageFile(prefix, 1, extension);
    pages.count = 99;
    // Pages 1, 2 and 3 present with 4 missing give a count of 3; all of 1 to 99 present leaves 99.
    for (int i = 2; i <= 99; ++i) {
        if (!QFileInfo::exists(PageFile(prefix, i, extension))) {
            pages.count = i - 1;
            break;
        }
    }
    return pages;
}

QString PageFile(const QString& prefix, int page, const QString& extension) {
    return prefix + QString::number(page) + extension;
}

PageAcquisition::AfterStore PageAcquisition::stored(bool forHandedOverDocument) {
    // Stored the last page: the window closes for a handed-over document, otherwise the count
    // starts again at (1, 1).
    if (total_ == current_) {
        if (forHandedOverDocument) return AfterStore::Close;
        reset();
        return AfterStore::Reset;
    }
    if (total_ > current_) {
        ++current_;
        return AfterStore::NextPage;
    }
    // Only reached when the total was lowered below the current page.
    return AfterStore::Same;
}

bool CanWritePageFormat(double imageFormat) {
    const QByteArray format = WriterFormat(imageFormat);
    // A writer format is also required to be among those the Qt image writers list.
    return !format.isEmpty() && QImageWriter::supportedImageFormats().contains(format);
}

bool WritePageImage(const QImage& page, const QString& file, double imageFormat) {
    const QByteArray format = WriterFormat(imageFormat);
    if (format.isEmpty() || page.isNull()) return false;
    // Converted to 24 bits per pixel, dropping any alpha channel.
    const QImage pixels = page.convertToFormat(QImage::Format_RGB888);
    return ReplaceFixedNameFile(file, [&](const QString& fresh) {
        QImageWriter writer(fresh, format);
        // Only JPEG gets a quality, set to 90; the other formats keep the writer's defaults.
        if (format == "jpeg") writer.setQuality(90);
        return writer.write(pixels);
    });
}

QImage QuarterTurn(const QImage& image) {
    if (image.isNull()) return image;
    // A page carries no transparency: what a turn could leave uncovered is
    // white, not black.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    if (image.hasAlphaChannel()) {
        QPainter p(&opaque);
        // A page with transparency is painted over white so its transparent pixels come out white;
        // otherwise it is converted directly.
        p.drawImage(0, 0, image);
    } else {
        opaque = image.convertToFormat(QImage::Format_RGB32);
    }
    // A right angle: the turned page is the old one's height wide.
    return opaque.transformed(QTransform().rotate(90), Qt::FastTransformation);
}

}  // namespace office
