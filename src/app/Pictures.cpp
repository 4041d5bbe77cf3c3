/*
 * Draws the program's pictures with QPainter: the splash, the program background, the tiled window
 * backgrounds, the toolbar strip, the tool button icons and the program icon. Each public function
 * paints a new pixmap on every call and keeps no state between calls. Tool button icons come from
 * drawIcon, which paints on a transparent 28-pixel square and switches on the button's index,
 * reusing drawPage for the document-like icons and drawWindowFrame for the arrange icon. Window
 * tiles come from grainTile with a fixed seed per style, so one style always gives the same tile.
 */
#include "app/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

namespace app {

namespace {

// Width and height of each tool button icon in pixels. The coordinates in drawIcon and drawPage
// are written for this 28-pixel square, so changing it would misplace the drawings rather than
// scale them.
constexpr int kIcon = 28;

// Sized in pixels rather than points, so text keeps the same size on the fixed-size pixmaps
// whatever the screen's resolution.
QFont boldFont(int pixelSize) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(pixelSize);
    return f;
}

// A sheet of paper with a folded corner and ruled lines; `badge` is written
// on it in `colour`.
void drawPage(QPainter& p, const QString& badge, const QColor& colour) {
    // The outline cuts the top right corner from (18,2) to (23,7), and the grey triangle drawn
    // next fills that cut as the fold. The ruled lines then run at y 10, 13, 16, 19 and 22.
    QPainterPath page;
    page.moveTo(5, 2);
    page.lineTo(18, 2);
    page.lineTo(23, 7);
    page.lineTo(23, 26);
    page.lineTo(5, 26);
    page.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setBrush(QColor(220, 220, 220));
    p.drawPolygon(QPolygonF({QPointF(18, 2), QPointF(18, 7), QPointF(23, 7)}));
    p.setPen(QPen(QColor(170, 180, 200), 1));
    for (int y = 10; y <= 23; y += 3) p.drawLine(8, y, 20, y);
    if (!badge.isEmpty()) {
        // A one-character badge, such as "V" or "€", is drawn at 13 pixels. Longer ones, like
        // "NC", drop to 9 so that they fit the 21-pixel-wide box.
        p.setFont(boldFont(badge.size() > 1 ? 9 : 13));
        p.setPen(colour);
        p.drawText(QRect(4, 9, 21, 16), Qt::AlignCenter, badge);
    }
}

// The title stripe starts one pixel inside the outline's left and top, so the outline stays
// visible. When frames overlap, as in icon 1, each later frame covers part of the one before.
void drawWindowFrame(QPainter& p, const QRect& r, const QColor& title) {
    p.setPen(QPen(QColor(60, 60, 80), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 1, 3), title);
}

// Each handled index gets its own drawing on a transparent square. Any other index, for example
// 10, 11, 12, 17, 18, a negative one or anything above 21, falls to default and gives a fully
// transparent pixmap. The cases are not in numeric order: 4 and 9 come after 21.
QPixmap drawIcon(int index) {
    QPixmap pm(kIcon, kIcon);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 0: {  // exit: a door and an arrow leaving it
        p.setPen(QPen(QColor(90, 50, 20), 1));
        p.setBrush(QColor(170, 110, 60));
        p.drawRect(5, 3, 12, 22);
        p.setBrush(QColor(240, 200, 60));
        p.drawEllipse(QPointF(14.5, 14.5), 1.3, 1.3);
        // Round caps on the 3-pixel pen make the shaft (x 14 to 24 at y 20) and the two strokes
        // back to (20,16) and (20,24) meet at the tip without a gap.
        p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(14, 20, 24, 20);
        p.drawLine(24, 20, 20, 16);
        p.drawLine(24, 20, 20, 24);
        break;
    }
    case 1:  // arrange windows: three cascaded frames
        drawWindowFrame(p, QRect(2, 2, 15, 11), QColor(40, 90, 180));
        drawWindowFrame(p, QRect(6, 8, 15, 11), QColor(40, 90, 180));
        drawWindowFrame(p, QRect(10, 14, 15, 11), QColor(40, 90, 180));
        break;
    case 2: {  // calculator
        p.setPen(QPen(QColor(50, 50, 50), 1));
        p.setBrush(QColor(80, 80, 95));
        p.drawRoundedRect(QRectF(5.5, 2.5, 17, 23), 2, 2);
        p.setBrush(QColor(190, 220, 190));
        p.drawRect(QRectF(8, 5, 12, 5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 230, 230));
        // Keys sit on a 4.2-pixel pitch: x 8, 12.2 and 16.4 and y 12, 16.2 and 20.4, each 3 pixels
        // square. The last row ends at 23.4, inside the case, which ends at 25.5.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) p.drawRect(QRectF(8 + c * 4.2, 12 + r * 4.2, 3, 3));
        break;
    }
    case 3: {  // summary: bars over an axis
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.drawLine(4, 25, 25, 25);
        p.drawLine(4, 25, 4, 3);
        const QColor colours[] = {QColor(40, 120, 200), QColor(220, 80, 60), QColor(60, 170, 80)};
        const int heights[] = {12, 18, 8};
        // Bar i is 4 pixels wide at x = 7 + 6i and rises from the axis at y 25 by its height. For
        // example, the second bar covers x 13 to 17 and y 7 to 25.
        for (int i = 0; i < 3; ++i) {
            p.setBrush(colours[i]);
            p.drawRect(7 + i * 6, 25 - heights[i], 4, heights[i]);
        }
        break;
    }
    case 5: {  // agenda: a calendar page
        p.setPen(QPen(QColor(70, 70, 70), 1));
        p.setBrush(Qt::white);
        p.drawRect(4, 5, 20, 20);
        p.fillRect(QRect(5, 6, 19, 5), QColor(200, 40, 40));
        p.setPen(QPen(QColor(150, 150, 150), 1));
        // These give vertical lines at x 9, 14 and 19 and horizontal lines at y 15, 19 and 23, a
        // grid of days under the red header.
        for (int x = 9; x < 24; x += 5) p.drawLine(x, 12, x, 24);
        for (int y = 15; y < 24; y += 4) p.drawLine(5, y, 23, y);
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.drawLine(9, 3, 9, 7);
        p.drawLine(19, 3, 19, 7);
        break;
    }
    case 6: {  // notes: a yellow note pad
        p.setPen(QPen(QColor(150, 130, 40), 1));
        p.setBrush(QColor(255, 236, 120));
        p.drawRect(5, 4, 18, 21);
        p.setPen(QPen(QColor(170, 150, 60), 1));
        for (int y = 10; y <= 22; y += 3) p.drawLine(7, y, 21, y);
        // The red band is filled after the outline and the lines, so it covers the pad's top edge.
        p.fillRect(QRect(5, 4, 19, 3), QColor(200, 70, 60));
        break;
    }
    case 7: {  // parameters: a gear
        // Drawing around the centre lets one tooth rectangle, 6 to 12 pixels above the centre,
        // serve for all teeth. The 45-degree turn after each tooth places eight teeth over a full
        // turn. The body circle of radius 8.5 then hides the teeth's inner ends, leaving 3.5
        // pixels of each showing.
        p.translate(14, 14);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(110, 115, 130));
        for (int i = 0; i < 8; ++i) {
            p.drawRect(QRectF(-2.5, -12, 5, 6));
            p.rotate(45);
        }
        p.drawEllipse(QPointF(0, 0), 8.5, 8.5);
        p.setBrush(QColor(235, 235, 240));
        p.drawEllipse(QPointF(0, 0), 3.5, 3.5);
        break;
    }
    case 8: {  // chart of accounts: a small tree
        p.setPen(QPen(QColor(80, 80, 80), 1));
        p.drawLine(8, 8, 8, 22);
        p.drawLine(8, 14, 14, 14);
        p.drawLine(8, 22, 14, 22);
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(4, 3, 9, 6);
        p.setBrush(QColor(120, 180, 240));
        p.drawRect(14, 11, 10, 6);
        p.drawRect(14, 19, 10, 6);
        break;
    }
    case 21: {  // backup: a disk with an arrow going in
        p.setPen(QPen(QColor(30, 40, 80), 1));
        p.setBrush(QColor(50, 80, 160));
        p.drawRect(4, 8, 20, 17);
        p.setBrush(QColor(230, 230, 235));
        p.drawRect(8, 8, 12, 6);
        p.setBrush(Qt::white);
        p.drawRect(7, 17, 14, 8);
        p.setPen(QPen(QColor(30, 150, 60), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(14, 1, 14, 8);
        p.drawLine(14, 8, 11, 5);
        p.drawLine(14, 8, 17, 5);
        break;
    }
    case 4: drawPage(p, QString(), Qt::black); break;  // a document
    case 9: {  // lock: a padlock
        p.setPen(QPen(QColor(90, 90, 90), 3));
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree, so 180 * 16 is a half turn
        // counter-clockwise from three o'clock: the top of the shackle. The two short lines carry
        // its sides down into the body drawn next.
        p.drawArc(QRectF(8, 3, 12, 14), 0, 180 * 16);
        p.drawLine(QPointF(8, 10), QPointF(8, 13));
        p.drawLine(QPointF(20, 10), QPointF(20, 13));
        p.setPen(QPen(QColor(120, 90, 20), 1));
        p.setBrush(QColor(225, 180, 50));
        p.drawRoundedRect(QRectF(5.5, 12.5, 17, 13), 2, 2);
        p.setBrush(QColor(60, 50, 20));
        p.drawEllipse(QPointF(14, 18), 1.8, 1.8);
        break;
    }
    // Icons 13 to 16 share the same page and differ only in badge and colour: green for the sales
    // side and blue for the purchase side.
    case 13: drawPage(p, QStringLiteral("V"), QColor(20, 140, 50)); break;    // sales invoice
    case 14: drawPage(p, QStringLiteral("A"), QColor(30, 70, 190)); break;    // purchase invoice
    case 15: drawPage(p, QStringLiteral("NC"), QColor(20, 140, 50)); break;   // customer credit note
    case 16: drawPage(p, QStringLiteral("NC"), QColor(30, 70, 190)); break;   // supplier credit note
    case 19: {  // daily takings: a till with a euro sign
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(120, 120, 130));
        p.drawRect(3, 14, 22, 11);
        p.setBrush(QColor(200, 230, 200));
        p.drawRect(6, 4, 16, 9);
        p.setFont(boldFont(9));
        p.setPen(QColor(20, 100, 30));
        p.drawText(QRect(6, 4, 16, 9), Qt::AlignCenter, QStringLiteral("€"));
        break;
    }
    case 20: drawPage(p, QStringLiteral("€"), QColor(210, 110, 20)); break;  // amounts outside VAT
    default: break;
    }
    return pm;
}

// A small tile of the chosen colours, lightly grained so that it reads as a
// surface rather than a flat colour.
QPixmap grainTile(const QColor& base, const QColor& grain, quint32 seed, bool diagonal) {
    // 700 grain points land at random spots of the 96-pixel tile. Each has an alpha from 20 to 49,
    // because bounded(30) gives 0 to 29. The generator is seeded with `seed`, so the same
    // arguments always give the same tile.
    QPixmap pm(96, 96);
    pm.fill(base);
    QPainter p(&pm);
    QRandomGenerator rng(seed);
    QColor g = grain;
    for (int i = 0; i < 700; ++i) {
        g.setAlpha(20 + int(rng.bounded(30)));
        p.setPen(g);
        p.drawPoint(int(rng.bounded(96)), int(rng.bounded(96)));
    }
    if (diagonal) {
        QColor line = grain;
        line.setAlpha(28);
        p.setPen(QPen(line, 1));
        // With diagonal set, lines every 8 pixels run from the bottom up to the right, with k from
        // -96 to 88. Starting below zero lets them reach the tile's lower left corner as well as
        // the upper right.
        for (int k = -96; k < 96; k += 8) p.drawLine(k, 96, k + 96, 0);
    }
    return pm;
}

}  // namespace

QPixmap SplashPicture() {
    QPixmap pm(400, 263);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, 263);
    bg.setColorAt(0, QColor(28, 62, 120));
    bg.setColorAt(1, QColor(70, 130, 190));
    p.fillRect(pm.rect(), bg);
    // A stack of ledger sheets on the right.
    for (int i = 0; i < 3; ++i) {
        // Each sheet is shifted 12 right and 14 down from the one before and drawn after it, so
        // the lowest one lies on top. Its rules start 18 below the top and stop more than 6 above
        // the bottom, 10 pixels apart, with a red margin 30 pixels in from the right.
        const QRectF sheet(250 + i * 12, 40 + i * 14, 110, 140);
        p.setPen(QPen(QColor(40, 60, 90), 1));
        p.setBrush(QColor(250, 250, 245));
        p.drawRect(sheet);
        p.setPen(QPen(QColor(150, 180, 210), 1));
        for (qreal y = sheet.top() + 18; y < sheet.bottom() - 6; y += 10) p.drawLine(QPointF(sheet.left() + 8, y), QPointF(sheet.right() - 8, y));
        p.setPen(QPen(QColor(220, 120, 120), 1));
        p.drawLine(QPointF(sheet.right() - 30, sheet.top() + 6), QPointF(sheet.right() - 30, sheet.bottom() - 6));
    }
    p.setPen(Qt::white);
    QFont title = boldFont(54);
    p.setFont(title);
    const QString name = QStringLiteral("Tavro");
    p.drawText(QPoint(24, 110), name);
    // The "7" goes after the name's width measured in the 54-pixel font, plus an 8-pixel gap, so
    // it follows the name whatever width that font gives it. Both share the baseline at y 110.
    const int after = 24 + QFontMetrics(title).horizontalAdvance(name) + 8;
    p.setFont(boldFont(40));
    p.setPen(QColor(255, 210, 90));
    p.drawText(QPoint(after, 110), QStringLiteral("7"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(14);
    p.setFont(sub);
    p.setPen(QColor(230, 238, 250));
    p.drawText(QRect(24, 170, 360, 20), Qt::AlignLeft, QStringLiteral("Contabilità semplificata"));
    p.drawText(QRect(24, 190, 360, 20), Qt::AlignLeft, QStringLiteral("e piccola impresa"));
    sub.setPixelSize(11);
    p.setFont(sub);
    p.setPen(QColor(200, 215, 235));
    p.drawText(QRect(24, 232, 360, 20), Qt::AlignLeft, QStringLiteral("Caricamento in corso..."));
    return pm;
}

QPixmap ProgramBackgroundPicture() {
    QPixmap pm(1280, 800);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 1280, 800);
    bg.setColorAt(0, QColor(214, 224, 238));
    bg.setColorAt(1, QColor(150, 172, 204));
    p.fillRect(pm.rect(), bg);
    // A white glow centred at (380,260) with a radius of 700 fades from alpha 90 to nothing,
    // brightening the upper left of the diagonal gradient.
    QRadialGradient glow(380, 260, 700);
    glow.setColorAt(0, QColor(255, 255, 255, 90));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(pm.rect(), glow);
    // Faint ledger rules across the picture.
    p.setPen(QPen(QColor(255, 255, 255, 45), 1));
    for (int y = 40; y < 800; y += 28) p.drawLine(0, y, 1280, y);
    p.setPen(QPen(QColor(200, 80, 80, 40), 2));
    p.drawLine(120, 0, 120, 800);
    QFont mark(QStringLiteral("DejaVu Sans"));
    mark.setBold(true);
    mark.setPixelSize(120);
    p.setFont(mark);
    p.setPen(QColor(255, 255, 255, 70));
    // Kept clear of the edges, which a wide or tall window crops.
    p.drawText(QRect(0, 440, 1160, 200), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Tavro 7"));
    return pm;
}

// Styles 1 to 3 each have their own colours and seed (11, 23, 37), and only style 3 adds the
// diagonal lines. Any other style, 0 included, gives a null pixmap.
QPixmap WindowBackgroundPicture(int style) {
    switch (style) {
    case 1: return grainTile(QColor(240, 238, 230), QColor(150, 140, 110), 11, false);
    case 2: return grainTile(QColor(218, 232, 248), QColor(90, 130, 190), 23, false);
    case 3: return grainTile(QColor(232, 236, 228), QColor(110, 130, 100), 37, true);
    default: return {};
    }
}

QPixmap ToolbarStripPicture(int width, int height) {
    // std::max keeps the pixmap at least 1 by 1 for a zero or negative size. The gradient runs
    // over the given height, lightest at the top, and the grey line in the last row gives the
    // strip its lower edge.
    QPixmap pm(std::max(1, width), std::max(1, height));
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, QColor(250, 251, 253));
    g.setColorAt(0.5, QColor(232, 237, 245));
    g.setColorAt(1, QColor(210, 218, 232));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(170, 180, 200));
    p.drawLine(0, height - 1, width, height - 1);
    return pm;
}

// A new icon is painted on every call. An index that drawIcon does not handle gives an icon that
// shows nothing.
QIcon ToolButtonIcon(int index) { return QIcon(drawIcon(index)); }

// The icon is a rounded square inset 1 pixel in the 32-pixel pixmap, darkening towards the bottom,
// with a 22-pixel white "T" centred on it. The corners outside the rounding stay transparent.
QIcon ProgramIcon() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0, QColor(40, 90, 160));
    g.setColorAt(1, QColor(20, 50, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    p.setFont(boldFont(22));
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("T"));
    return QIcon(pm);
}

}  // namespace app
