/*
 * Shows one page of a PrintDocument on a grey desk inside a scroll area. PrintPreview holds the
 * document, zoom and page number, and its friend PageCanvas reads those fields directly to size
 * itself and to paint. Each setter that changes what is shown ends in refresh(), which has the
 * canvas recompute its fixed size and repaint. A documentChanged signal from the current document
 * pulls the page back into range and refreshes.
 */
#include "shared/print/PrintPreview.h"

#include "shared/print/PrintDocument.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace print {

namespace {
constexpr int kGap = 12;     // grey border round the page
constexpr int kShadow = 4;
}  // namespace

// Paints the page shown, with a shadow, on the grey desk of the area.
class PageCanvas : public QWidget {
public:
    explicit PageCanvas(PrintPreview* owner) : QWidget(nullptr), owner_(owner) {
        setObjectName(QStringLiteral("page"));
        // Qt does not clear the background before painting, so paintEvent must fill every exposed
        // pixel itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // The page in pixels of this screen at the zoom.
    QSizeF pageSize() const {
        const PrintDocument* doc = owner_->document_;
        double w = kA4WidthTwips, h = kA4HeightTwips;
        // With no document, or a page number it lacks, the canvas keeps an A4 size so the desk
        // still shows a blank-page area.
        if (doc && owner_->page_ >= 1 && owner_->page_ <= doc->pageCount()) {
            w = doc->page(owner_->page_ - 1).width;
            h = doc->page(owner_->page_ - 1).height;
        }
        const double z = owner_->zoom_ / 100.0;
        // With 1440 twips per inch, a page 14400 twips wide at 96 dpi and zoom 50 gives 14400 /
        // 1440 * 96 * 0.5 = 480 pixels.
        return {w / kTwipsPerInch * logicalDpiX() * z, h / kTwipsPerInch * logicalDpiY() * z};
    }
    void fit() {
        const QSizeF s = pageSize();
        // The gap lies on both sides and the shadow only on the right and bottom. Rounding up
        // keeps a fractional page edge from being cut off.
        setFixedSize(int(std::ceil(s.width())) + 2 * kGap + kShadow, int(std::ceil(s.height())) + 2 * kGap + kShadow);
        update();
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        // The grey is painted even when nothing else is drawn, so the early return still leaves a
        // filled desk.
        p.fillRect(e->rect(), QColor(128, 128, 128));
        const PrintDocument* doc = owner_->document_;
        if (!doc || owner_->page_ < 1 || owner_->page_ > doc->pageCount()) return;
        const QSizeF s = pageSize();
        const QRectF paper(kGap, kGap, s.width(), s.height());
        p.fillRect(paper.translated(kShadow, kShadow), QColor(64, 64, 64));
        p.fillRect(paper, Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        // The clip keeps anything the document paints past the page edge off the desk.
        p.setClipRect(paper);
        p.translate(paper.topLeft());
        const int index = owner_->page_ - 1;
        // After this scale, the document paints in its own page units and lands at the zoomed
        // pixel size.
        p.scale(s.width() / doc->page(index).width, s.height() / doc->page(index).height);
        doc->paintPage(p, index);
    }

private:
    PrintPreview* owner_;
};

PrintPreview::PrintPreview(QWidget* parent) : QScrollArea(parent) {
    canvas_ = new PageCanvas(this);
    setWidget(canvas_);
    // The canvas keeps the fixed size fit() gives it, and the scroll bars appear once it outgrows
    // the viewport.
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);
    setBackgroundRole(QPalette::Window);
    static_cast<PageCanvas*>(canvas_)->fit();
}

void PrintPreview::setDocument(PrintDocument* document) {
    // Dropping the old document's connections stops its documentChanged lambda from touching this
    // area.
    if (document_) disconnect(document_, nullptr, this, nullptr);
    document_ = document;
    if (document_)
        connect(document_, &PrintDocument::documentChanged, this, [this] {
            // The upper bound of at least 1 keeps clamp's range valid when the document has no
            // pages.
            page_ = std::clamp(page_, 1, std::max(1, document_->pageCount()));
            refresh();
        });
    page_ = 1;
    refresh();
}

bool PrintPreview::setZoom(int percent) {
    if (percent < kMinZoom || percent > kMaxZoom) return false;
    zoom_ = percent;
    refresh();
    return true;
}

bool PrintPreview::setPreviewPage(int page) {
    if (!document_ || page < 1 || page > document_->pageCount()) return false;
    page_ = page;
    refresh();
    return true;
}

void PrintPreview::refresh() { static_cast<PageCanvas*>(canvas_)->fit(); }

}  // namespace print
