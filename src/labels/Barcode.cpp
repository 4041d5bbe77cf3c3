#include "labels/Barcode.h"

#include "labels/LabelLayout.h"
#include "shared/Twips.h"

#include <QPainter>
#include <algorithm>
#include <zint.h>

namespace labels {

std::shared_ptr<const BarcodePicture> MakeBarcodePicture(const BarcodeLook& look) {
    const int check = Ean13CheckDigit(look.code);
    if (check < 0) return nullptr;
    zint_symbol* symbol = ZBarcode_Create();
    if (!symbol) return nullptr;
    symbol->symbology = BARCODE_EANX;
    const QByteArray data = look.code.toLatin1();
    const int error = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
    std::shared_ptr<BarcodePicture> picture;
    if (error < ZINT_ERROR && symbol->rows >= 1 && symbol->width == 95) {
        picture.reset(new BarcodePicture);
        picture->look_ = look;
        for (int x = 0; x < 95; ++x) picture->modules_[size_t(x)] = (symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1;
        picture->digits_ = look.code + QString::number(check);
    }
    ZBarcode_Delete(symbol);
    return picture;
}

void BarcodePicture::draw(QPainter& p, const QRectF& target) const {
    // Twips of the look to the target's units.
    const double sx = target.width() / look_.widthTwips, sy = target.height() / look_.heightTwips;
    const QRectF inner(target.left() + look_.borderWidth * 15 * sx, target.top() + look_.borderHeight * 15 * sy,
                       target.width() - 2 * look_.borderWidth * 15 * sx,
                       target.height() - 2 * look_.borderHeight * 15 * sy);
    if (inner.width() <= 0 || inner.height() <= 0) return;
    p.save();
    p.fillRect(target, Qt::white);
    // Room on the left for the first digit when the digits show.
    const int lead = look_.showNumber ? 9 : 0;
    const double module = inner.width() / (95 + lead);
    const double guardHeight = inner.height();
    const double notch = std::clamp(look_.notch, 0, 90) / 100.0;
    const double barHeight = guardHeight * (1.0 - notch);
    auto isGuard = [](int x) { return x < 3 || (x >= 45 && x < 50) || x >= 92; };
    for (int x = 0; x < 95; ++x) {
        if (!modules_[size_t(x)]) continue;
        const double h = isGuard(x) ? guardHeight : barHeight;
        p.fillRect(QRectF(inner.left() + (lead + x) * module, inner.top(), module, h), Qt::black);
    }
    if (look_.showNumber && notch > 0) {
        const double band = guardHeight - barHeight;
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(std::max(1, int(std::min(band * 0.95, module * 8))));
        p.setFont(f);
        p.setPen(Qt::black);
        const double y = inner.top() + barHeight;
        const int flags = int(Qt::AlignHCenter | Qt::AlignVCenter) | Qt::TextSingleLine;
        p.drawText(QRectF(inner.left(), y, lead * module, band), flags, digits_.left(1));
        for (int i = 0; i < 6; ++i) {
            p.drawText(QRectF(inner.left() + (lead + 3 + 7 * i) * module, y, 7 * module, band), flags, digits_.mid(1 + i, 1));
            p.drawText(QRectF(inner.left() + (lead + 50 + 7 * i) * module, y, 7 * module, band), flags,
                       digits_.mid(7 + i, 1));
        }
    }
    p.restore();
}

Barcode::Barcode(QWidget* parent) : QWidget(parent) {
    look_.code = QStringLiteral("123456789012");
    update();
}

void Barcode::setCode(const QString& code) {
    look_.code = code;
    update();
}
void Barcode::setShowNumber(bool on) {
    look_.showNumber = on;
    update();
}
void Barcode::setBarHeight(int t) {
    look_.heightTwips = t;
    update();
}
void Barcode::setBarWidth(int t) {
    look_.widthTwips = t;
    update();
}
void Barcode::setBorderHeight(int points) {
    look_.borderHeight = std::clamp(points, 1, borderHeightLimit());
    update();
}
void Barcode::setBorderWidth(int points) {
    look_.borderWidth = std::clamp(points, 1, borderWidthLimit());
    update();
}
void Barcode::setNotch(int percent) {
    look_.notch = percent;
    update();
}

int Barcode::checkDigit() const { return Ean13CheckDigit(look_.code); }
int Barcode::borderHeightLimit() const { return BarcodeBorderHeightLimit(look_.heightTwips); }
int Barcode::borderWidthLimit() const { return BarcodeBorderWidthLimit(look_.widthTwips); }

void Barcode::update() {
    // A smaller size narrows what the borders may take.
    look_.borderHeight = std::clamp(look_.borderHeight, 1, borderHeightLimit());
    look_.borderWidth = std::clamp(look_.borderWidth, 1, borderWidthLimit());
    picture_ = MakeBarcodePicture(look_);
    resize(twips(look_.widthTwips), twips(look_.heightTwips));
    QWidget::update();
    emit changed();
}

void Barcode::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (picture_) picture_->draw(p, QRectF(rect()));
}

}  // namespace labels
