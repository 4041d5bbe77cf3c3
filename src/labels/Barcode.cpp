#include "labels/Barcode.h"

#include "labels/LabelLayout.h"
#include "shared/Twips.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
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

namespace {

// EAN-13 asks a blank of 11 modules left of the bars and 7 right of them:
// without it a reader does not find the symbol on a dark surface.  The
// blank is kept inside the picture's own size, the borders counting as part
// of it, whether the digits show or not.
constexpr int kBarModules = 95;
constexpr int kLeftQuiet = 11;
constexpr int kRightQuiet = 7;

// The blank the symbol needs left and right of its bars with modules of
// `module` and borders of `border`.
double leftBlank(double module, double border) { return std::max(border, kLeftQuiet * module); }
double rightBlank(double module, double border) { return std::max(border, kRightQuiet * module); }

// The widest module for which the bars and both blanks fit in `width`.
double widestModule(double width, double border) {
    return std::min({width / (kLeftQuiet + kBarModules + kRightQuiet), (width - border) / (kLeftQuiet + kBarModules),
                     (width - 2 * border) / kBarModules});
}

// Across the picture: the left edge of the bars and the width of a module.
struct Across {
    double barsLeft = 0;
    double module = 0;
};

// The bars centred between the blanks, at any fraction of a unit.
Across acrossAnyWidth(double left, double width, double border) {
    Across a;
    a.module = widestModule(width, border);
    const double used = leftBlank(a.module, border) + kBarModules * a.module + rightBlank(a.module, border);
    a.barsLeft = left + leftBlank(a.module, border) + (width - used) / 2;
    return a;
}

// The bars on whole dots of a printer (the units are its dots): every
// module the same whole number of dots and every edge on a dot, never
// beyond the picture; a module of 0 when not even one dot fits.
Across acrossWholeDots(double left, double width, double border) {
    constexpr double eps = 1e-6;
    const double first = std::ceil(left - eps), last = std::floor(left + width + eps);
    const double dots = last - first;
    Across a;
    for (double module = std::floor(widestModule(dots, border) + eps); module >= 1; --module) {
        const double before = std::ceil(leftBlank(module, border) - eps);
        const double after = std::ceil(rightBlank(module, border) - eps);
        const double slack = dots - before - kBarModules * module - after;
        if (slack < 0) continue;
        a.module = module;
        a.barsLeft = first + before + std::floor(slack / 2);
        break;
    }
    return a;
}

}  // namespace

void BarcodePicture::draw(QPainter& p, const QRectF& target) const { drawSymbol(p, target, false); }

void BarcodePicture::drawOnPrinterDots(QPainter& p, const QRectF& target) const { drawSymbol(p, target, true); }

void BarcodePicture::drawSymbol(QPainter& p, const QRectF& target, bool wholeDots) const {
    if (target.width() <= 0 || target.height() <= 0) return;
    p.save();
    p.fillRect(target, Qt::white);
    // The borders, from points of 15 twips of the look to the target's units.
    double borderX = look_.borderWidth * 15.0 * target.width() / look_.widthTwips;
    double borderY = look_.borderHeight * 15.0 * target.height() / look_.heightTwips;
    QRectF box = target;
    Across across;
    bool onDots = false;
    // On the printer's dots: the picture is laid out in them, so that a
    // bar's edge never falls between two dots and the reader sees every
    // module as wide as the others.  Where not even one dot a module fits,
    // it is drawn as anywhere else.
    const QTransform toDots = p.deviceTransform();
    if (wholeDots && toDots.type() <= QTransform::TxScale && toDots.m11() > 0 && toDots.m22() > 0) {
        const QRectF dots = toDots.mapRect(target);
        const Across onWholeDots = acrossWholeDots(dots.left(), dots.width(), borderX * toDots.m11());
        if (onWholeDots.module > 0) {
            onDots = true;
            across = onWholeDots;
            p.resetTransform();
            borderX *= toDots.m11();
            borderY = std::round(borderY * toDots.m22());
            box = QRectF(QPointF(std::round(dots.left()), std::round(dots.top())),
                         QPointF(std::round(dots.right()), std::round(dots.bottom())));
        }
    }
    if (across.module <= 0) across = acrossAnyWidth(box.left(), box.width(), borderX);
    const double top = box.top() + borderY, guardHeight = box.height() - 2 * borderY;
    const double module = across.module;
    if (module <= 0 || guardHeight <= 0) {
        p.restore();
        return;
    }
    const double notch = std::clamp(look_.notch, 0, 90) / 100.0;
    const double barHeight = onDots ? std::round(guardHeight * (1.0 - notch)) : guardHeight * (1.0 - notch);
    auto isGuard = [](int x) { return x < 3 || (x >= 45 && x < 50) || x >= 92; };
    for (int x = 0; x < kBarModules; ++x) {
        if (!modules_[size_t(x)]) continue;
        const double h = isGuard(x) ? guardHeight : barHeight;
        p.fillRect(QRectF(across.barsLeft + x * module, top, module, h), Qt::black);
    }
    if (look_.showNumber && notch > 0) {
        // The first digit in the blank left of the bars, the others under
        // their halves, between the guard bars.
        const double band = guardHeight - barHeight;
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(std::max(1, int(std::min(band * 0.95, module * 8))));
        p.setFont(f);
        p.setPen(Qt::black);
        const double y = top + barHeight;
        const int flags = int(Qt::AlignHCenter | Qt::AlignVCenter) | Qt::TextSingleLine;
        p.drawText(QRectF(across.barsLeft - 9 * module, y, 9 * module, band), flags, digits_.left(1));
        for (int i = 0; i < 6; ++i) {
            p.drawText(QRectF(across.barsLeft + (3 + 7 * i) * module, y, 7 * module, band), flags,
                       digits_.mid(1 + i, 1));
            p.drawText(QRectF(across.barsLeft + (50 + 7 * i) * module, y, 7 * module, band), flags,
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
