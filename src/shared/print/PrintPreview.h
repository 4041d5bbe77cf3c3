#pragma once
// The preview area of the print preview window: shows one page of the
// document at a zoom in percent of its real size.

#include <QScrollArea>

namespace print {

class PrintDocument;

class PrintPreview : public QScrollArea {
    Q_OBJECT
public:
    explicit PrintPreview(QWidget* parent = nullptr);

    void setDocument(PrintDocument* document);
    PrintDocument* document() const { return document_; }

    // The zooms the area draws; a zoom outside them is refused (false) and
    // the zoom stays as it was.
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 400;
    bool setZoom(int percent);
    int zoom() const { return zoom_; }

    // The page shown, from 1; a page the document does not have is refused.
    bool setPreviewPage(int page);
    int previewPage() const { return page_; }

private:
    void refresh();
    PrintDocument* document_ = nullptr;
    int zoom_ = 100;
    int page_ = 1;
    QWidget* canvas_;
    friend class PageCanvas;
};

}  // namespace print
