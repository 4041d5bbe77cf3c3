#pragma once
// What the acquisition window and the viewer share: the page display with
// its zoom and quarter turn, the zoom spin with its label, and the document
// fields (folder, side, number) with their folder chooser.

#include <QImage>
#include <QScrollArea>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace print {
class SpinButton;
}

namespace office {

// The page on view at a zoom factor (a percentage, 100 at the start).
class PageDisplay : public QScrollArea {
    Q_OBJECT
public:
    explicit PageDisplay(QWidget* parent = nullptr);
    bool hasImage() const { return !image_.isNull(); }
    const QImage& image() const { return image_; }
    void setImage(const QImage& image);
    void clear();
    double zoom() const { return zoom_; }
    // A factor the display cannot show (0 or less, or beyond 1000) leaves the
    // zoom as it was; answers whether it was taken.
    bool setZoom(double factor);
    // A quarter turn of the page on view; nothing without a page.
    void turn();

private:
    void redraw();
    QLabel* picture_;
    QImage image_;
    double zoom_ = 100;
};

// The zoom spin: a step up adds 10 to the display's factor, a step down
// takes 10 away, and `label` shows the factor as a whole number (nothing
// for 0).
void ConnectZoom(print::SpinButton* spin, PageDisplay* display, QLabel* label);
QString ZoomText(double factor);

// The document named by the fields of a page window.
struct DocumentFields {
    QLineEdit* folder = nullptr;  // text1
    QRadioButton* purchase = nullptr;  // Option1 "Acquisto"
    QRadioButton* sale = nullptr;      // Option2 "Vendita"
    QLineEdit* number = nullptr;  // text3, 0 to 99999
    QLineEdit* series = nullptr;  // text2, hidden, always 0

    int side() const;
    qint32 documentNumber() const;
    int seriesDigit() const;
    // The hand-over of the registrations and the document view.
    void takeHandOver(double number, qint16 side);
    // "Sfoglia": the folder chooser, then its choice (empty when cancelled).
    void browse();
};

// Makes the fields of the document on `window`, their top row `top` twips
// down: the folder with its "Sfoglia" button (returned in `browseButton`),
// the side options, the number and the hidden series digit; the folder
// chooser is connected.
DocumentFields MakeDocumentFields(QWidget* window, int top, QPushButton** browseButton);

// Every message of a page window has the one OK button and the exclamation
// picture, and the program's own title.
void PageWarn(const QString& text);

// The wait cursor while a page is read or acquired; `restore` ends it early.
class PageWaitCursor {
public:
    PageWaitCursor();
    ~PageWaitCursor() { restore(); }
    PageWaitCursor(const PageWaitCursor&) = delete;
    PageWaitCursor& operator=(const PageWaitCursor&) = delete;
    void restore();

private:
    bool on_ = true;
};

}  // namespace office
