#pragma once
// The EAN-13 barcode of the label window: the control on the tab
// "Cod. barre" that shows the typed code, its twin that takes each
// article's code while article labels print, and the picture both hand to
// the label cells.  zint encodes the twelve digits; the bars, the guard
// bars reaching down into the notch, the digits and the borders are drawn
// here at the control's size in twips, on the screen and on paper alike,
// with the blank a reader needs left and right of the bars inside that size;
// on a printer whose dots are known every module is a whole number of them.

#include "shared/print/PageModel.h"

#include <QString>
#include <QWidget>
#include <bitset>
#include <memory>

namespace labels {

// What a barcode looks like: its code, the digits shown or not, its size in
// twips, its borders in points of 15 twips and its notch (how far the guard
// bars reach below the others, in percent of the bars' height).
struct BarcodeLook {
    QString code;
    bool showNumber = true;
    int widthTwips = 1635;
    int heightTwips = 855;
    int borderHeight = 2;
    int borderWidth = 4;
    int notch = 25;
};

// A barcode as a cell picture, at the size of its look.
class BarcodePicture : public print::CellPicture {
public:
    double width() const override { return look_.widthTwips; }
    double height() const override { return look_.heightTwips; }
    void draw(QPainter& painter, const QRectF& target) const override;
    void drawOnPrinterDots(QPainter& painter, const QRectF& target) const override;
    const BarcodeLook& look() const { return look_; }
    // The 95 modules of the symbol, from the left.
    const std::bitset<95>& modules() const { return modules_; }

private:
    void drawSymbol(QPainter& painter, const QRectF& target, bool wholeDots) const;
    friend std::shared_ptr<const BarcodePicture> MakeBarcodePicture(const BarcodeLook& look);
    BarcodeLook look_;
    std::bitset<95> modules_;
    QString digits_;  // the thirteen digits under the bars
};

// The picture of `look`; nullptr when its code gives no barcode.
std::shared_ptr<const BarcodePicture> MakeBarcodePicture(const BarcodeLook& look);

// The barcode control.  Every change of the code, of a setting or of the
// size draws it again and says so with `changed`.
class Barcode : public QWidget {
    Q_OBJECT
public:
    explicit Barcode(QWidget* parent = nullptr);

    void setCode(const QString& code);
    QString code() const { return look_.code; }
    void setShowNumber(bool on);
    // The size in twips; the widget follows it.
    void setBarHeight(int twips);
    void setBarWidth(int twips);
    void setBorderHeight(int points);
    void setBorderWidth(int points);
    void setNotch(int percent);
    const BarcodeLook& look() const { return look_; }
    // The check digit of the current code; -2 when it gives no barcode.
    int checkDigit() const;
    // The limits of the borders at the current size.
    int borderHeightLimit() const;
    int borderWidthLimit() const;
    // The picture the labels take; nullptr when the code gives none.
    std::shared_ptr<const BarcodePicture> picture() const { return picture_; }

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void update();
    BarcodeLook look_;
    std::shared_ptr<const BarcodePicture> picture_;
};

}  // namespace labels
