#include "office/PageImageWindows.h"

#include "office/PageImages.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"
#include "shared/print/SpinButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <cmath>

namespace office {

PageDisplay::PageDisplay(QWidget* parent) : QScrollArea(parent) {
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("page"));
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(picture_);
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
    if (!(factor > 0) || factor > 1000) return false;
    zoom_ = factor;
    redraw();
    return true;
}

void PageDisplay::turn() {
    if (image_.isNull()) return;
    image_ = QuarterTurn(image_);
    redraw();
}

void PageDisplay::redraw() {
    if (image_.isNull()) {
        picture_->clear();
        picture_->resize(0, 0);
        return;
    }
    const QSize size(std::max(1, int(std::lround(image_.width() * zoom_ / 100))),
                     std::max(1, int(std::lround(image_.height() * zoom_ / 100))));
    picture_->setPixmap(QPixmap::fromImage(image_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    picture_->resize(size);
}

QString ZoomText(double factor) {
    const long whole = std::lround(factor);
    return whole == 0 ? QString() : QString::number(whole);
}

void ConnectZoom(print::SpinButton* spin, PageDisplay* display, QLabel* label) {
    label->setText(ZoomText(display->zoom()));
    auto step = [display, label](double by) {
        display->setZoom(display->zoom() + by);
        label->setText(ZoomText(display->zoom()));
    };
    QObject::connect(spin, &print::SpinButton::spinUp, display, [step] { step(10); });
    QObject::connect(spin, &print::SpinButton::spinDown, display, [step] { step(-10); });
}

int DocumentFields::side() const { return sale->isChecked() ? SaleSide : PurchaseSide; }

qint32 DocumentFields::documentNumber() const { return number->text().trimmed().toInt(); }

int DocumentFields::seriesDigit() const { return series->text().trimmed().toInt(); }

void DocumentFields::takeHandOver(double documentNumber, qint16 documentSide) {
    if (documentSide == PurchaseSide) purchase->setChecked(true);
    else if (documentSide == SaleSide) sale->setChecked(true);
    number->setText(QString::number(qint64(std::llround(documentNumber))));
}

void DocumentFields::browse() {
    G.SelectedFolder.clear();
    windows::open(QStringLiteral("SCANN2"), windows::Modality::Modal);
    folder->setText(G.SelectedFolder);
}

}  // namespace office
