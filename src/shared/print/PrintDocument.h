#pragma once
// The print-and-preview document: reports compose it line by line (margins,
// orientation, preview switch, begin, font, lines, rich text, new page, end);
// it records every page, and the preview, the printer and the PDF export all
// draw those pages through one painting routine.

#include "platform/Platform.h"
#include "shared/print/PageModel.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QPainter;
class QTextDocument;

namespace print {

// A margin text: a number followed by "mm", "cm", "in" or "pt", or a bare
// number of twips.  Answers false (and leaves `twips` alone) when the text is
// not one.
bool ParseMargin(const QString& text, double& twips);

class PrintDocument : public QObject {
    Q_OBJECT
public:
    explicit PrintDocument(QObject* parent = nullptr);
    ~PrintDocument() override;

    // Settings of the document to come.  A margin text that is not a measure
    // is refused (false) and the margin stays as it was.
    bool setMarginLeft(const QString& text);
    bool setMarginTop(const QString& text);
    bool setMarginRight(const QString& text);
    bool setMarginBottom(const QString& text);
    double marginLeft() const { return marginLeft_; }  // twips
    double marginTop() const { return marginTop_; }
    double marginRight() const { return marginRight_; }
    double marginBottom() const { return marginBottom_; }
    void setOrientation(int orientation);  // 0 portrait, 1 landscape
    // The paper height of the pages to come, in twips (the width stays A4's);
    // 0 puts A4 back.
    void setPaperHeight(double twips) { paperHeight_ = twips > 0 ? twips : 0; }
    double paperHeight() const { return paperHeight_; }
    int orientation() const { return orientation_; }
    // On: the document is held for the preview; off: it is printed when it ends.
    void setPreview(bool on) { preview_ = on; }
    bool preview() const { return preview_; }
    void setDocName(const QString& name) { docName_ = name; }
    QString docName() const { return docName_; }

    // Composing.  Begin discards the previous document and starts page 1.
    void startDoc();
    void endDoc();
    bool isComposing() const { return composing_; }
    void setFontName(const QString& name);
    void setFontSize(float points);
    void setFontBold(bool bold);
    QString fontName() const { return fontName_; }
    float fontSize() const { return fontSize_; }
    bool fontBold() const { return bold_; }
    // One line at the current position, then the next line; an empty text is
    // an empty line.  A line that no longer fits above the bottom margin goes
    // to a new page.
    void printLine(const QString& text);
    // A block of formatted text (HTML, or plain text) across the width
    // between the margins, split over pages at line boundaries.
    void printRichText(const QString& text);
    void printRichText(const QTextDocument& text);
    void newPage();
    // Pages composed elsewhere (a document's layout places its own items):
    // they replace what the document holds, as a whole document begun, filled
    // and not yet ended; endDoc then shows or prints them as usual.
    void setComposedPages(std::vector<PrintPage> pages);
    // Items placed by position on the current page, lengths as "00.0cm" or
    // "00.0mm" texts (FormatLength).  A length that is not one is refused
    // (false) and nothing is placed.
    bool placeCell(const QString& x, const QString& y, const QString& width, const QString& height, TableCell cell);
    // A cell placed in twips as its own fields say (labels lay their grid
    // out in twips).
    void placeCell(TableCell cell);
    bool placeLine(const QString& x1, const QString& y1, const QString& x2, const QString& y2,
                   const QString& penWidth, Colour colour);
    // Line and column of the character grid, from the current font size.
    double leading() const;
    double pitch() const;
    double currentY() const { return y_; }

    // The composed document.
    int pageCount() const { return int(pages_.size()); }
    const PrintPage& page(int index) const { return pages_.at(size_t(index)); }
    // The text of a page, one entry per line from the top.
    QStringList pageLines(int index) const;
    // Draws page `index` with the painter in twips from the paper's corner;
    // `onPrinterDots`: the device is a printer's page at the printer's own
    // resolution, whose dots the pictures may align to.
    void paintPage(QPainter& painter, int index, bool onPrinterDots = false) const;
    // Draws page `index` on the painter's device, from its top left corner.
    void paintPageOnDevice(QPainter& painter, int index, bool onPrinterDots = false) const;

    // Output.  Print sends the whole document to the printer (the one and the
    // settings of the last confirmed printer dialog, else the default; a page
    // range or a print to a file chosen there ends with its document); with
    // no printer on the machine it is saved as a PDF in the data directory's
    // Temp folder and a message says where.  Failures are reported to the
    // operator and answered false.
    bool printDoc();
    // The printer dialog: true when confirmed.  What it chose holds for the
    // next document that goes out: the one composed, when it is printed
    // before another is begun, else the one begun next (a window that asks
    // before composing: its print to a file, not its page range, which
    // counted the pages of the old one); both end with that document.
    bool printerDialog();
    // Printer dialog, then print when confirmed.
    bool printWithDialog();
    // Writes the document as a PDF file; false when the file cannot be
    // written (nothing is left at `path` then).
    bool writePdf(const QString& path) const;
    // The operator's "save as PDF": writePdf, counted as an output.
    bool savePdf(const QString& path);
    const platform::PrintSettings& printSettings() const { return settings_; }

signals:
    // The document began, gained a page or ended.
    void documentChanged();
    // The document went out: printed (or kept as the stand-in PDF), or saved
    // by the operator as a PDF.  A report that records having been printed
    // waits for this.
    void outputDone();

private:
    void beginPage();
    void ensureDocument();
    QString standInPdfPath() const;

    double marginLeft_;
    double marginTop_;
    double marginRight_;
    double marginBottom_;
    int orientation_ = 0;
    double paperHeight_ = 0;
    bool preview_ = false;
    QString docName_;
    bool composing_ = false;
    QString fontName_;
    float fontSize_ = 10;
    bool bold_ = false;
    double y_ = 0;
    bool pageHasContent_ = false;
    std::vector<PrintPage> pages_;
    platform::PrintSettings settings_;
    // The dialog was confirmed and no document has gone out or been begun
    // since: its page range and file are for the next one.
    bool choiceAwaitsDocument_ = false;
};

// A picture file's picture at its own size (its resolution, else 96 dpi).
class ImagePicture : public CellPicture {
public:
    explicit ImagePicture(const QImage& image);
    double width() const override { return width_; }
    double height() const override { return height_; }
    void draw(QPainter& painter, const QRectF& target) const override;
    bool isNull() const;

private:
    std::shared_ptr<const QImage> image_;
    double width_ = 0;
    double height_ = 0;
};

}  // namespace print
