#pragma once
// The print preview window: shows the document a report composed, page by
// page at a zoom, and prints it, prints it on a chosen printer or saves it as
// a PDF file.  One instance serves every report; it also carries the document
// that reports print directly without showing it.

#include "shared/print/PrintDocument.h"
#include "shared/print/PrintPreview.h"
#include "shared/print/SpinButton.h"

#include "shared/Window.h"

#include <QPixmap>

class QLabel;
class QPushButton;

// A small printer drawn in the program: the preview's decoration, and the
// picture of print buttons (no installed font has a printer glyph).
QPixmap PrinterPicture();

class ANTEP : public windows::Dialog {
    Q_OBJECT
public:
    explicit ANTEP(QWidget* parent = nullptr);
    ~ANTEP() override;

    // The document of the print-and-preview control, that reports fill.
    print::PrintDocument& document() { return document_; }

    // Shows the window modally on page 1 of the composed document; returns
    // when the operator closes it (the window may then be unloaded).
    void showModal();
    // A document that is only looked at: everything but "&Annulla" disabled.
    void setViewOnly(bool on);
    // Closes the window and discards it with its document; the next reference
    // loads a new one.
    void unload();

    print::PrintPreview* vsPrinter;
    QPushButton* command1;  // "&Stampa"
    QPushButton* Command2;  // "S&tampante"
    QPushButton* Commad5;   // "&Crea PDF"
    QPushButton* Command3;  // "&Annulla"
    QLabel* Label1;         // page shown
    QLabel* Label2;         // "Zoom"
    QLabel* Label3;         // zoom in percent
    QLabel* Label4;         // "Pagina"
    QLabel* Label5;         // "1/" and the page count
    print::SpinButton* Spin;   // page shown
    print::SpinButton* Spin2;  // zoom out, zoom in
    print::SpinButton* Spin3;  // first page, last page
    QLabel* Image1;            // decoration

public slots:
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void load();
    void stepZoom(int delta);
    void showPageOf(int page);
    void onDocumentChanged();
    void printAndClose();
    void choosePrinterAndPrint();
    void createPdf();

    print::PrintDocument document_;
    bool unloading_ = false;
};

// The one preview window: created hidden, and loaded, on first reference.
ANTEP& PreviewWindow();
// Whether the preview window exists now (without creating it).
bool PreviewWindowLoaded();
