/*
 * Builds the pieces the acquisition window and the viewer share: a scrolled display that keeps the
 * page at full size and redraws a scaled copy at each change of zoom or turn, a spin that steps
 * the zoom by 10 and shows it in a label, and the document fields with their folder chooser. The
 * fields are plain widget pointers gathered in a struct, so copies of it act on the same widgets.
 * Messages and the wait cursor are kept to one form for both windows.
 */
#include "office/PageImageWindows.h"

#include "office/PageImages.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/Window.h"
#include "shared/WindowRegistry.h"
#include "shared/print/SpinButton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <cmath>

namespace office {

PageDisplay::PageDisplay(QWidget* parent) : QScrollArea(parent) {
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("page"));
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(picture_);
    // Not resizable, so the label keeps its zoomed size and the area scrolls over it.
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Dark);
}

void PageDisplay::setImage(const QImage& image) {
    image_ = image;
    redraw();
}

void PageDisplay::clear() {
    image_ = QImage();
    redraw();
}

bool PageDisplay::setZoom(double factor) {
    // The negated test rejects NaN as well as 0 and negative factors; 1000 itself is taken.
    if (!(factor > 0) || factor > 1000) return false;
    zoom_ = factor;
    redraw();
    return true;
}

void PageDisplay::turn() {
    if (image_.isNull()) return;
    // The turned page replaces the kept one, so turns add up and later zooms scale the turned
    // page.
    image_ = QuarterTurn(image_);
    redraw();
}

void PageDisplay::redraw() {
    if (image_.isNull()) {
        picture_->clear();
        // Shrunk to nothing so no scroll range is left over from the last page.
        picture_->resize(0, 0);
        return;
    }
    // A page of 2480 by 3508 at zoom 50 shows at 1240 by 1754; the result never falls below 1
    // pixel.
    const QSize size(std::max(1, int(std::lround(image_.width() * zoom_ / 100))),
                     std::max(1, int(std::lround(image_.height() * zoom_ / 100))));
    // Always scaled from the kept page, not from the last pixmap, so zooming in and out loses
    // nothing.
    picture_->setPixmap(QPixmap::fromImage(image_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    picture_->resize(size);
}

QString ZoomText(double factor) {
    const long whole = std::lround(factor);
    // 0.4 rounds to 0 and shows as empty text; 110 shows "110".
    return whole == 0 ? QString() : QString::number(whole);
}

void ConnectZoom(print::SpinButton* spin, PageDisplay* display, QLabel* label) {
    label->setText(ZoomText(display->zoom()));
    auto step = [display, label](double by) {
        // A step that setZoom rejects leaves the factor as it was: down from 10 asks 0, up from
        // 1000 asks 1010.
        display->setZoom(display->zoom() + by);
        label->setText(ZoomText(display->zoom()));
    };
    QObject::connect(spin, &print::SpinButton::spinUp, display, [step] { step(10); });
    QObject::connect(spin, &print::SpinButton::spinDown, display, [step] { step(-10); });
}

// Neither option checked counts as a purchase.
int DocumentFields::side() const { return sale->isChecked() ? SaleSide : PurchaseSide; }

// Empty or non-numeric text gives 0, which the fields' check reports as a missing number.
qint32 DocumentFields::documentNumber() const { return number->text().trimmed().toInt(); }

int DocumentFields::seriesDigit() const { return series->text().trimmed().toInt(); }

void DocumentFields::takeHandOver(double documentNumber, qint16 documentSide) {
    if (documentSide == PurchaseSide) purchase->setChecked(true);
    else if (documentSide == SaleSide) sale->setChecked(true);
    // The number is rounded: 123.6 gives "124"; a side other than 1 or 2 leaves the options as
    // they stand.
    number->setText(QString::number(qint64(std::llround(documentNumber))));
}

DocumentFields MakeDocumentFields(QWidget* window, int top, QPushButton** browseButton) {
    using windows::Make;
    using windows::TwipsRect;
    DocumentFields f;
    Make<QLabel>(window, "Label2", QStringLiteral("Percorso"), TwipsRect{120, top, 2700, 255});
    f.folder = Make<QLineEdit>(window, "text1", TwipsRect{120, top + 240, 2700, 315});
    auto* browse = Make<QPushButton>(window, "command11", QStringLiteral("Sfoglia"), TwipsRect{2880, top + 210, 840, 375});
    f.purchase = Make<QRadioButton>(window, "Option1", QStringLiteral("Acquisto"), TwipsRect{120, top + 720, 1560, 285});
    f.sale = Make<QRadioButton>(window, "Option2", QStringLiteral("Vendita"), TwipsRect{1800, top + 720, 1560, 285});
    Make<QLabel>(window, "Label3", QStringLiteral("Numero:"), TwipsRect{120, top + 1170, 1000, 255});
    f.number = Make<QLineEdit>(window, "text3", TwipsRect{1200, top + 1140, 1200, 315});
    f.number->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), f.number));
    f.series = Make<QLineEdit>(window, "text2", QStringLiteral("0"), TwipsRect{2460, top + 1140, 300, 315});
    f.series->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), f.series));
    f.series->hide();
    f.purchase->setChecked(true);
    // The lambda holds a copy of the struct; its pointers are the same widgets, and `mutable` lets
    // it call the non-const `browse`.
    QObject::connect(browse, &QPushButton::clicked, window, [f]() mutable { f.browse(); });
    *browseButton = browse;
    return f;
}

void DocumentFields::browse() {
    // Cleared first so a choice left from an earlier chooser does not end up in the folder.
    G.SelectedFolder.clear();
    windows::open(QStringLiteral("SCANN2"), windows::Modality::Modal);
    folder->setText(G.SelectedFolder);
}

void PageWarn(const QString& text) { ShowMessage(text, MsgExclamation, QString()); }

PageWaitCursor::PageWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void PageWaitCursor::restore() {
    // `on_` keeps an early `restore` and the destructor from both taking the override cursor off.
    if (on_) QApplication::restoreOverrideCursor();
    on_ = false;
}

}  // namespace office
