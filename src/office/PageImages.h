#pragma once
// The page images of registered documents: one image file per page, named by
// the year, the company, the side, the document number and the page, so that
// the acquisition window stores a page and the viewer finds it again by the
// same name.  Here too the page state of an acquisition, the viewer's page
// count and the writing of a page.

#include <QString>
#include <functional>

class QImage;

namespace office {

// The side of a document: 1 purchase ("Acquisto"), 2 sale ("Vendita").
enum DocumentSide : qint16 { PurchaseSide = 1, SaleSide = 2 };

// The extension of a page by the parameters' image format: 1 ".jpg", 2 ".bmp",
// 3 ".tif"; empty for any other value (no page is written or looked up then).
QString PageImageExtension(double imageFormat);

// The name up to the page: the folder as typed, "/", the year, the company,
// "-A-" or "-V-", the series digit, the number in five digits and "-".
QString PageImagePrefix(const QString& folder, const QString& year, const QString& company, int side, int series,
                        qint32 number);

// The file of one page: the prefix, then "0" for a document of one page in
// all (`total` 1), else `page`, then the extension.
QString PageImageFileName(const QString& folder, const QString& year, const QString& company, int side, int series,
                          qint32 number, int total, int page, double imageFormat);

// The folder the acquisition window starts from: the parameters' folder, its
// drive replaced by the data directory's when the data directory and the
// program lie on different drives.  Only drive-letter paths ("C:") have a
// drive: a path without one is taken unchanged, as is a folder of three
// characters or fewer.
QString AcquisitionFolder(const QString& imageFolder, const QString& dataPath, const QString& programFolder);

// The check of the document named by the fields, shared by the acquisition's
// store and the viewer's "OK": the first message that applies, empty when
// none does.
QString DocumentFieldsMessage(const QString& folder, int side, qint32 number);

// The pages of a document as the viewer finds them: "-0" alone makes one
// page; otherwise "-1", "-2" … up to the first missing, at most 99.  `count`
// 0: neither "-0" nor "-1" exists.
struct DocumentPages {
    int count = 0;
    QString first;  // the file shown first
};
DocumentPages FindDocumentPages(const QString& prefix, const QString& extension);
// The file of page `page` of a document of several pages.
QString PageFile(const QString& prefix, int page, const QString& extension);

// The page state of one acquisition: the total the operator chose and the
// page the next store writes, from (1, 1).
class PageAcquisition {
public:
    enum class AfterStore {
        NextPage,  // the next page is the current one
        Reset,     // the last page of a document typed by hand: back to (1, 1)
        Close,     // the last page of the handed-over document: the window ends
        Same,      // the total was lowered below the current page: nothing moves
    };
    int total() const { return total_; }
    int current() const { return current_; }
    void setTotal(int total) { total_ = total; }
    // The page piece of the file name: 0 for a document of one page.
    int pagePiece() const { return total_ == 1 ? 0 : current_; }
    // After a page was stored.
    AfterStore stored(bool forHandedOverDocument);
    void reset() {
        total_ = 1;
        current_ = 1;
    }

private:
    int total_ = 1;
    int current_ = 1;
};

// Writes `page` at `file` in the format of `imageFormat` (24 bits per pixel,
// one image): to a new file beside it, renamed over the name only once it is
// written whole, so a failed write leaves an existing page as it was and a
// link planted at the name is replaced, never written through.  False when
// the format is outside 1 to 3, the image is empty or the file cannot be
// written.
bool WritePageImage(const QImage& page, const QString& file, double imageFormat);

// Whether this machine can write pages in `imageFormat` (TIFF needs Qt's
// image format plugins).
bool CanWritePageFormat(double imageFormat);

// A quarter turn in the positive sense, the image growing to fit; new area
// is white.
QImage QuarterTurn(const QImage& image);

}  // namespace office
