/*
 * Supplies the spreadsheet window's small widgets and run-time pictures. The cell and edit popup
 * menus are passed on to the window routines, and the cell text box sends keys and right clicks
 * through the program's own handling. Toolbar and border icons are painted onto 20-pixel
 * transparent pixmaps. ToolIcon picks a picture by its key and builds it from helpers that draw a
 * folded page, lines of text and arrows. BorderIcon draws a dotted cell guide and then the border
 * style chosen by its index; no state is kept between calls, so each call paints a fresh pixmap.
 */
#include "shared/spreadsheet/SheetWidgets.h"

#include "shared/Window.h"
#include "shared/WindowRoutines.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

namespace sheet {

void ShowCellMenu() { ShowSpreadsheetPopupMenu(); }

void ShowEditMenu() { ShowEditPopupMenu(); }

void SheetTextBox::keyPressEvent(QKeyEvent* e) {
    // The keypad comma routine gets the key first; only when it returns false does the line edit
    // handle the key in its usual way.
    if (!windows::TypeKeypadComma(this, e)) QLineEdit::keyPressEvent(e);
}

void SheetTextBox::mousePressEvent(QMouseEvent* e) {
    // A right click takes the focus before the menu opens, so the menu's edit commands act on this
    // box; the event is accepted and returned before the line edit sees it.
    if (e->button() == Qt::RightButton) {
        setFocus(Qt::MouseFocusReason);
        ShowEditMenu();
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
}

// Accepting the event without showing anything keeps a second menu from opening over the one the
// right click already opened.
void SheetTextBox::contextMenuEvent(QContextMenuEvent* e) {
    // The program's own edit menu stands in for the platform's.
    e->accept();
}

// ---------------------------------------------------------------- pictures

namespace {

// Every picture is drawn in this 20 by 20 pixel square; the coordinates below assume that size.
constexpr int IconSize = 20;

// The transparent fill lets unpainted parts show the toolbar behind, since a new QPixmap's content
// is undefined until filled.
QPixmap canvas() {
    QPixmap pm(IconSize, IconSize);
    pm.fill(Qt::transparent);
    return pm;
}

// Draws a page whose top right corner is cut off by `fold` pixels, then two lines for the
// turned-down flap; for QRectF(4.5, 2.5, 11, 15) the top edge stops at x 11.5 and the slant meets
// the right edge at y 6.5.
void page(QPainter& p, const QRectF& r, const QColor& fill = Qt::white) {
    QPainterPath path;
    const double fold = 4;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    p.setBrush(fill);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

// Draws `count` strokes 3.5 pixels apart, alternating full width and 60 percent; with left 3 and
// right 17 the short strokes are 8.4 long and start at 3, at 5.8 when centred and at 8.6 when
// right-aligned. Any alignment other than right or centre draws from the left.
void textLines(QPainter& p, double left, double right, double top, int count, Qt::Alignment align) {
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.4));
    const double full = right - left;
    for (int i = 0; i < count; ++i) {
        const double len = (i % 2 == 0) ? full : full * 0.6;
        double x = left;
        if (align == Qt::AlignRight) x = right - len;
        if (align == Qt::AlignHCenter) x = left + (full - len) / 2;
        const double y = top + i * 3.5;
        p.drawLine(QPointF(x, y), QPointF(x + len, y));
    }
}

// The shaft is drawn first, so a zero-length arrow still draws that point but returns before the
// division by its length. Each barb runs from the tip 3 pixels back along the unit direction u and
// 2.5 to one side along its normal n.
void arrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    const QPointF d = to - from;
    const double len = std::sqrt(d.x() * d.x() + d.y() * d.y());
    if (len == 0) return;
    const QPointF u = d / len, n(-u.y(), u.x());
    p.drawLine(to, to - u * 3 + n * 2.5);
    p.drawLine(to, to - u * 3 - n * 2.5);
}

}  // namespace

// A key not listed here leaves the canvas transparent, so the icon comes back blank instead of
// failing.
QIcon ToolIcon(const QString& key) {
    QPixmap pm = canvas();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor dark(0x30, 0x30, 0x30);
    if (key == QLatin1String("p1")) {  // new sheet
        page(p, QRectF(4.5, 2.5, 11, 15));
    } else if (key == QLatin1String("p2")) {  // open
        p.setPen(QPen(QColor(0x8a, 0x6a, 0x10), 1));
        p.setBrush(QColor(0xf0, 0xc8, 0x50));
        p.drawRect(QRectF(2.5, 6.5, 15, 10));
        p.setBrush(QColor(0xf8, 0xdc, 0x80));
        QPainterPath flap;
        flap.moveTo(4.5, 16.5);
        flap.lineTo(7.5, 9.5);
        flap.lineTo(19, 9.5);
        flap.lineTo(17.5, 16.5);
        flap.closeSubpath();
        p.drawPath(flap);
        p.drawRect(QRectF(2.5, 4.5, 6, 2));
    } else if (key == QLatin1String("p3")) {  // save
        p.setPen(QPen(QColor(0x20, 0x30, 0x70), 1));
        p.setBrush(QColor(0x40, 0x60, 0xb0));
        p.drawRect(QRectF(3.5, 3.5, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 3.5, 8, 5));
        p.setBrush(QColor(0xd0, 0xd0, 0xd0));
        p.drawRect(QRectF(6, 11.5, 8, 5));
    } else if (key == QLatin1String("p4")) {  // print
        page(p, QRectF(6, 2.5, 8, 7));
        p.setPen(QPen(dark, 1));
        p.setBrush(QColor(0xb0, 0xb0, 0xb0));
        p.drawRoundedRect(QRectF(2.5, 8.5, 15, 6), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 12.5, 8, 5));
    } else if (key == QLatin1String("p5")) {  // cut
        p.setPen(QPen(dark, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(6, 15), 2.5, 2.5);
        p.drawEllipse(QPointF(14, 15), 2.5, 2.5);
        p.drawLine(QPointF(7.5, 13), QPointF(13, 3));
        p.drawLine(QPointF(12.5, 13), QPointF(7, 3));
    } else if (key == QLatin1String("p6")) {  // copy
        page(p, QRectF(2.5, 2.5, 9, 11));
        page(p, QRectF(8.5, 6.5, 9, 11));
    } else if (key == QLatin1String("p7")) {  // paste
        p.setPen(QPen(QColor(0x6a, 0x4a, 0x20), 1));
        p.setBrush(QColor(0xc0, 0x90, 0x50));
        p.drawRoundedRect(QRectF(3.5, 3.5, 11, 14), 1.5, 1.5);
        p.setBrush(QColor(0x90, 0x90, 0x90));
        p.drawRect(QRectF(6.5, 2.5, 5, 3));
        page(p, QRectF(9.5, 8.5, 8, 10));
    } else if (key == QLatin1String("p8") || key == QLatin1String("p9")) {  // sort
        QFont f;
        f.setPixelSize(8);
        f.setBold(true);
        p.setFont(f);
        p.setPen(dark);
        // p8 puts A above Z and p9 the reverse; both draw the same downward arrow, so only the
        // letter order tells them apart.
        const bool up = key == QLatin1String("p8");
        p.drawText(QRectF(1, 1, 10, 9), Qt::AlignCenter, up ? QStringLiteral("A") : QStringLiteral("Z"));
        p.drawText(QRectF(1, 10, 10, 9), Qt::AlignCenter, up ? QStringLiteral("Z") : QStringLiteral("A"));
        p.setPen(QPen(QColor(0x20, 0x60, 0xc0), 1.5));
        arrow(p, QPointF(15, 3), QPointF(15, 17));
    } else if (key == QLatin1String("p10")) {  // font
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(15);
        f.setBold(true);
        p.setFont(f);
        p.setPen(dark);
        p.drawText(QRectF(0, 0, 20, 17), Qt::AlignCenter, QStringLiteral("A"));
        p.fillRect(QRectF(3, 17, 14, 2), QColor(0xc0, 0x20, 0x20));
    } else if (key == QLatin1String("p11")) {  // fill colour
        p.setPen(QPen(dark, 1));
        p.setBrush(QColor(0xff, 0xe0, 0x40));
        p.drawRect(QRectF(2.5, 10.5, 15, 7));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(6, 8), QPointF(10, 2.5), QPointF(15, 7), QPointF(11, 10)}));
    } else if (key == QLatin1String("p12")) {
        // The three alignment pictures differ only in where textLines starts the short strokes.
        textLines(p, 3, 17, 4.5, 4, Qt::AlignLeft);
    } else if (key == QLatin1String("p13")) {
        textLines(p, 3, 17, 4.5, 4, Qt::AlignHCenter);
    } else if (key == QLatin1String("p14")) {
        textLines(p, 3, 17, 4.5, 4, Qt::AlignRight);
    } else if (key == QLatin1String("p15")) {  // centre across cells
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        p.drawRect(QRectF(1.5, 5.5, 17, 9));
        p.drawLine(QPointF(10, 5.5), QPointF(10, 7.5));
        p.drawLine(QPointF(10, 12.5), QPointF(10, 14.5));
        p.setPen(QPen(dark, 1.4));
        p.drawLine(QPointF(6, 10), QPointF(14, 10));
        p.setPen(QPen(QColor(0x20, 0x60, 0xc0), 1.2));
        arrow(p, QPointF(6, 17.5), QPointF(2, 17.5));
        arrow(p, QPointF(14, 17.5), QPointF(18, 17.5));
    } else if (key == QLatin1String("p16")) {  // grid
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 2.5, 15, 15));
        for (double v : {7.5, 12.5}) {
            p.drawLine(QPointF(v, 2.5), QPointF(v, 17.5));
            p.drawLine(QPointF(2.5, v), QPointF(17.5, v));
        }
    } else if (key == QLatin1String("p17")) {  // borders
        p.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 1, Qt::DotLine));
        p.drawRect(QRectF(2.5, 2.5, 15, 15));
        p.drawLine(QPointF(10, 2.5), QPointF(10, 17.5));
        p.drawLine(QPointF(2.5, 10), QPointF(17.5, 10));
        p.fillRect(QRectF(2, 16, 16, 2.5), dark);
    } else if (key == QLatin1String("p19")) {  // to the outside program
        p.setPen(QPen(QColor(0x20, 0x60, 0x30), 1));
        p.setBrush(QColor(0xe0, 0xf0, 0xe0));
        p.drawRect(QRectF(2.5, 2.5, 11, 15));
        for (double y : {7.5, 12.5}) p.drawLine(QPointF(2.5, y), QPointF(13.5, y));
        p.drawLine(QPointF(8, 2.5), QPointF(8, 17.5));
        p.setPen(QPen(QColor(0x20, 0x80, 0x30), 2));
        arrow(p, QPointF(10, 10), QPointF(18.5, 10));
    }
    // The painter is ended before the pixmap is wrapped, so the icon gets the finished picture.
    p.end();
    return QIcon(pm);
}

// Draws the dotted outline and middle lines of a two-by-two cell guide, then the border style
// chosen by `index`.
QIcon BorderIcon(int index) {
    QPixmap pm = canvas();
    QPainter p(&pm);
    const QRectF box(3, 3, 14, 14);
    p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 1, Qt::DotLine));
    p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    p.drawLine(QPointF(10, 3), QPointF(10, 17));
    p.drawLine(QPointF(3, 10), QPointF(17, 10));
    const QColor ink(0x10, 0x10, 0x10);
    // Fills a strip `width` pixels thick along one edge of box; width 2 on the right side covers x
    // 15 to 17.
    auto side = [&](int which, int width, bool dotted, bool dbl) {
        // which: 0 left, 1 top, 2 right, 3 bottom
        QRectF strip;
        switch (which) {
        case 0: strip = QRectF(box.left(), box.top(), width, box.height()); break;
        case 1: strip = QRectF(box.left(), box.top(), box.width(), width); break;
        case 2: strip = QRectF(box.right() - width, box.top(), width, box.height()); break;
        default: strip = QRectF(box.left(), box.bottom() - width, box.width(), width); break;
        }
        // The dotted style puts one-pixel dots every 2 pixels along the strip's top row, from its
        // left edge to its right edge.
        if (dotted) {
            for (double x = strip.left(); x < strip.right(); x += 2) p.fillRect(QRectF(x, strip.top(), 1, 1), ink);
            return;
        }
        p.fillRect(strip, ink);
        // The double style adds a second strip 2 pixels inward: below the top side, above any
        // other side; for the top this fills y 3 to 4 and 5 to 6.
        if (dbl) {
            const QRectF second = which == 1 ? strip.translated(0, 2) : strip.translated(0, -2);
            p.fillRect(second, ink);
        }
    };
    // Indices 1 to 4 are thin left, top, right and bottom lines; 5 to 8 the same sides twice as
    // thick; 9 and 10 double top and bottom; 11 a dotted bottom. Any other index draws only the
    // guide.
    switch (index) {
    case 0: break;  // no lines
    case 1: side(0, 1, false, false); break;
    case 2: side(1, 1, false, false); break;
    case 3: side(2, 1, false, false); break;
    case 4: side(3, 1, false, false); break;
    case 5: side(0, 2, false, false); break;
    case 6: side(1, 2, false, false); break;
    case 7: side(2, 2, false, false); break;
    case 8: side(3, 2, false, false); break;
    case 9: side(1, 1, false, true); break;
    case 10: side(3, 1, false, true); break;
    case 11: side(3, 1, true, false); break;
    default: break;
    }
    // Antialiasing is switched on only for the cross, so the strips filled above keep sharp pixel
    // edges while the diagonals are smoothed.
    if (index == 0) {
        // A red cross: the lines go.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 1.5));
        p.drawLine(QPointF(5, 5), QPointF(15, 15));
        p.drawLine(QPointF(15, 5), QPointF(5, 15));
    }
    p.end();
    return QIcon(pm);
}

}  // namespace sheet
