/*
 * Records a print document as a list of pages holding text runs, rich-text slices, table cells and
 * ruled lines, all in twips from the paper's corner, and draws them again on any device. Composing
 * calls (startDoc, printLine, printRichText, placeCell, placeLine, newPage) add to the last page
 * and move the vertical cursor `y_`, breaking pages at the bottom margin. endDoc either holds the
 * pages for a preview or hands them to printDoc. The preview, the printer job and writePdf all go
 * through paintPageOnDevice, which scales twips to the device and calls paintPage, which
 * dispatches each item to a draw helper in this file.
 */
#include "shared/print/PrintDocument.h"

#include "shared/FixedNameFiles.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/print/Lengths.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace print {

namespace {

constexpr double kDefaultMarginMm = 10.0;

// The font a run is drawn with, sized in twips so that every device draws it
// at the same place; a fixed-pitch face is spaced to the grid's pitch exactly.
QFont runFont(const TextRun& run) {
    // An empty font name falls back to a fixed-pitch face. The pixel size is the point size in
    // twips, because painters draw in twips; std::max keeps a tiny size from rounding to 0.
    QFont f(run.fontName.isEmpty() ? QStringLiteral("Courier New") : run.fontName);
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(std::max(1, int(std::lround(run.fontSize * kTwipsPerPoint))));
    f.setBold(run.bold);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Only a fixed-pitch face is corrected. If the advance of '0' differs from the grid pitch by
    // more than a thousandth, letter spacing makes up the gap, so column n always starts at n
    // pitches.
    if (QFontInfo(f).fixedPitch()) {
        const double pitch = run.fontSize * kTwipsPerPoint * kPitchEm;
        const double advance = QFontMetricsF(f).horizontalAdvance(QLatin1Char('0'));
        if (std::abs(advance - pitch) > pitch * 0.001) f.setLetterSpacing(QFont::AbsoluteSpacing, pitch - advance);
    }
    return f;
}

void drawRun(QPainter& p, const TextRun& run) {
    if (run.text.isEmpty()) return;
    p.setFont(runFont(run));
    p.setPen(Qt::black);
    // `run.y` is the line's top, but drawText takes the baseline, so the ascent is added.
    p.drawText(QPointF(run.x, run.y + run.fontSize * kTwipsPerPoint * kAscentEm), run.text);
}

// The low byte is red, the next green and the third blue, so 0x0000FF gives pure red.
QColor colourOf(Colour c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

QFont cellFont(const TableCell& cell) {
    QFont f(cell.fontName.isEmpty() ? QStringLiteral("Arial") : cell.fontName);
    f.setPixelSize(std::max(1, int(std::lround(cell.fontSize * kTwipsPerPoint))));
    f.setBold(cell.bold);
    f.setItalic(cell.italic);
    f.setUnderline(cell.underline);
    f.setStrikeOut(cell.strikeOut);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The lines of a cell of several lines.
QStringList cellLines(const QString& text) {
    // CRLF is folded first so that it yields one line break rather than two.
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

// The height a cell of height 0 takes: one line of its font.
double cellHeight(const TableCell& cell) {
    // For example, a cell with height 0 and font size 10 gets 10 × kTwipsPerPoint × kLeadingEm.
    return cell.height > 0 ? cell.height : cell.fontSize * kTwipsPerPoint * kLeadingEm;
}

void drawCell(QPainter& p, const TableCell& cell, bool onPrinterDots) {
    const QRectF box(cell.x, cell.y, std::max(0.0, cell.width), cellHeight(cell));
    // Every clip, pen and font change below is undone by the matching restore at the end.
    p.save();
    if (cell.filled) p.fillRect(box, colourOf(cell.backColour));
    const Qt::Alignment h = cell.align == CellAlign::Right    ? Qt::AlignRight
                            : cell.align == CellAlign::Centre ? Qt::AlignHCenter
                                                              : Qt::AlignLeft;
    if (cell.picture) {
        // At its own size, placed at its alignment and cut at the box.
        const double w = cell.picture->width(), ht = cell.picture->height();
        // The picture keeps its own size and is not scaled. For example, in a box 1000 wide, a
        // Centre picture 400 wide starts 300 in; one wider than the box gets a negative offset and
        // is cut at both sides by the clip.
        double left = box.left(), top = box.top();
        if (cell.pictureAlign == CellAlign::Right) left = box.right() - w;
        else if (cell.pictureAlign == CellAlign::Centre) left = box.left() + (box.width() - w) / 2;
        if (cell.pictureVAlign == CellVAlign::Bottom) top = box.bottom() - ht;
        else if (cell.pictureVAlign == CellVAlign::Middle) top = box.top() + (box.height() - ht) / 2;
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
        if (onPrinterDots) cell.picture->drawOnPrinterDots(p, QRectF(left, top, w, ht));
        else cell.picture->draw(p, QRectF(left, top, w, ht));
        p.restore();
    }
    if (!cell.picturePath.isEmpty()) {
        // A picture file is loaded on every paint, and a file that cannot be read is skipped
        // silently. Unlike `cell.picture`, it is scaled to fit the box with its aspect ratio kept
        // and aligned with the text's horizontal alignment, always at the top.
        QImage picture(cell.picturePath);
        if (!picture.isNull()) {
            QSizeF size = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
            double left = box.left();
            if (h == Qt::AlignRight) left = box.right() - size.width();
            else if (h == Qt::AlignHCenter) left = box.left() + (box.width() - size.width()) / 2;
            p.drawImage(QRectF(QPointF(left, box.top()), size), picture);
        }
    }
    if (cell.multiLine && !cell.text.isEmpty()) {
        // Padding insets the text area only; the clip and the borders still use the full box.
        const QRectF inner = box.adjusted(cell.padding, cell.padding, -cell.padding, -cell.padding);
        const QStringList lines = cellLines(cell.text);
        const double lead = cell.fontSize * kTwipsPerPoint * kLeadingEm;
        double top = inner.top();
        // Lines are stacked at a fixed leading rather than the font's own line spacing. With
        // Bottom, three lines end exactly at the inner bottom; too many lines start above the box
        // and are clipped.
        if (cell.valign == CellVAlign::Bottom) top = inner.bottom() - lead * lines.size();
        else if (cell.valign == CellVAlign::Middle) top = inner.top() + (inner.height() - lead * lines.size()) / 2;
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
        p.setFont(cellFont(cell));
        p.setPen(colourOf(cell.textColour));
        for (const QString& line : lines) {
            p.drawText(QRectF(inner.left(), top, inner.width(), lead), int(h | Qt::AlignVCenter) | Qt::TextSingleLine,
                       line);
            top += lead;
        }
        p.restore();
    } else if (!cell.text.isEmpty()) {
        // A single-line cell is clipped to its box, and clipping is then switched off before the
        // borders are drawn.
        p.setClipRect(box);
        p.setFont(cellFont(cell));
        p.setPen(colourOf(cell.textColour));
        p.drawText(box, int(h | Qt::AlignTop) | Qt::TextSingleLine, cell.text);
        p.setClipping(false);
    }
    if (cell.borders != BorderNone) {
        // A pen width of 0 is a cosmetic pen, one device pixel wide at any scale.
        p.setPen(QPen(colourOf(cell.borderColour), 0));
        if (cell.borders & BorderTop) p.drawLine(box.topLeft(), box.topRight());
        if (cell.borders & BorderBottom) p.drawLine(box.bottomLeft(), box.bottomRight());
        if (cell.borders & BorderLeft) p.drawLine(box.topLeft(), box.bottomLeft());
        if (cell.borders & BorderRight) p.drawLine(box.topRight(), box.bottomRight());
    }
    p.restore();
}

void drawLine(QPainter& p, const RuledLine& line) {
    p.save();
    // FlatCap ends the stroke at its end points, so lines that meet end to end do not overlap.
    p.setPen(QPen(colourOf(line.colour), line.penWidth, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
    p.restore();
}

void drawRich(QPainter& p, const RichTextBlock& block) {
    if (!block.source || !block.source->text) return;
    p.save();
    // The origin is moved so that document coordinate `offset` lands at `block.y`. The clip then
    // shows only this block's slice, [offset, offset + height), of the shared laid-out document.
    p.translate(block.x, block.y - block.offset);
    const QRectF clip(0, block.offset, block.width, block.height);
    p.setClipRect(clip, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = clip;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    block.source->text->documentLayout()->draw(&p, ctx);
    p.restore();
}

// Calls visit(block, line, top) for every text line of a laid-out document,
// in the document's order, `top` being the line's top within the document.
template <class Visit> void forEachTextLine(QTextDocument& doc, Visit visit) {
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QRectF r = layout->blockBoundingRect(b);
        const QTextLayout* tl = b.layout();
        if (!tl) continue;
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            // A line's y is relative to its block, so the block's top in the document is added.
            visit(b, line, r.top() + line.y());
        }
    }
}

// Bottoms of the text lines of a laid-out document, top to bottom.
std::vector<double> lineBottoms(QTextDocument& doc) {
    std::vector<double> out;
    forEachTextLine(doc, [&](const QTextBlock&, const QTextLine& line, double top) {
        out.push_back(top + line.height());
    });
    // Sorted so that a caller can take the last entry as the lowest line bottom.
    std::sort(out.begin(), out.end());
    return out;
}

// The text of the lines of a rich block, with the top of each line.
void richLines(const RichTextBlock& block, std::vector<std::pair<double, QString>>& out) {
    if (!block.source || !block.source->text) return;
    forEachTextLine(*block.source->text, [&](const QTextBlock& b, const QTextLine& line, double top) {
        const double mid = top + line.height() / 2;
        // A line belongs to the slice holding its middle, so a line cut across two pages is listed
        // once.
        if (mid < block.offset || mid >= block.offset + block.height) return;
        QString text = b.text().mid(line.textStart(), line.textLength());
        while (text.endsWith(QLatin1Char(' '))) text.chop(1);
        // The top is mapped back to page coordinates, the same way drawRich places it.
        out.emplace_back(block.y + top - block.offset, text);
    });
}

}  // namespace

bool ParseMargin(const QString& text, double& twips) {
    // Either '.' or ',' is accepted as the decimal mark, and the unit is optional and
    // case-insensitive. For example, "1,5 CM" gives 1.5 × 10 × kTwipsPerMm, while a bare "12" is
    // 12 twips.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d+(?:[.,]\\d+)?)\\s*(mm|cm|in|pt)?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) return false;
    const double v = m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    const QString unit = m.captured(2).toLower();
    if (unit == QLatin1String("mm")) twips = v * kTwipsPerMm;
    else if (unit == QLatin1String("cm")) twips = v * 10 * kTwipsPerMm;
    else if (unit == QLatin1String("in")) twips = v * kTwipsPerInch;
    else if (unit == QLatin1String("pt")) twips = v * kTwipsPerPoint;
    else twips = v;
    return true;
}

PrintDocument::PrintDocument(QObject* parent)
    : QObject(parent),
      marginLeft_(mmToTwips(kDefaultMarginMm)),
      marginTop_(mmToTwips(kDefaultMarginMm)),
      marginRight_(mmToTwips(kDefaultMarginMm)),
      marginBottom_(mmToTwips(kDefaultMarginMm)),
      fontName_(QStringLiteral("Courier New")) {}

PrintDocument::~PrintDocument() = default;

bool PrintDocument::setMarginLeft(const QString& text) { return ParseMargin(text, marginLeft_); }
bool PrintDocument::setMarginTop(const QString& text) { return ParseMargin(text, marginTop_); }
bool PrintDocument::setMarginRight(const QString& text) { return ParseMargin(text, marginRight_); }
bool PrintDocument::setMarginBottom(const QString& text) { return ParseMargin(text, marginBottom_); }

// Any value other than 1 is taken as portrait.
void PrintDocument::setOrientation(int orientation) { orientation_ = orientation == 1 ? 1 : 0; }

void PrintDocument::setFontName(const QString& name) {
    // A blank name is ignored, so the current font stays.
    if (!name.trimmed().isEmpty()) fontName_ = name;
}

void PrintDocument::setFontSize(float points) {
    // Zero or negative sizes are ignored, which keeps leading() and pitch() positive.
    if (points > 0) fontSize_ = points;
}

void PrintDocument::setFontBold(bool bold) { bold_ = bold; }

double PrintDocument::leading() const { return fontSize_ * kTwipsPerPoint * kLeadingEm; }
double PrintDocument::pitch() const { return fontSize_ * kTwipsPerPoint * kPitchEm; }

void PrintDocument::startDoc() {
    pages_.clear();
    // The printer chosen stays for the documents to come.  The page range
    // was chosen among the pages of the old document, and so was the print
    // to a file, unless the dialog was asked for this one before it was
    // begun: then the file chosen is where it goes.
    settings_.fromPage = 0;
    // 0 in both fields is taken to mean no page range.
    settings_.toPage = 0;
    // Once this document has begun, the flag no longer holds, so the dialog's choice applies only
    // to this one document.
    if (!choiceAwaitsDocument_) settings_.outputFile.clear();
    choiceAwaitsDocument_ = false;
    composing_ = true;
    // Page 1 always exists after this, which ensureDocument relies on.
    beginPage();
    emit documentChanged();
}

void PrintDocument::endDoc() {
    // A second endDoc, or one without a begin, does nothing, so the document cannot be printed
    // twice.
    if (!composing_) return;
    composing_ = false;
    emit documentChanged();
    if (!preview_) printDoc();
}

void PrintDocument::ensureDocument() {
    // Printing into no document begins one, as the print control does.
    if (!composing_ || pages_.empty()) startDoc();
}

void PrintDocument::beginPage() {
    PrintPage p;
    // A PrintPage starts at its default size; only the height is replaced. Landscape then swaps
    // width and height, so the paper height is applied before the swap.
    if (paperHeight_ > 0) p.height = paperHeight_;
    p.landscape = orientation_ == 1;
    if (p.landscape) std::swap(p.width, p.height);
    pages_.push_back(std::move(p));
    // The cursor restarts at the top margin of every new page.
    y_ = marginTop_;
    pageHasContent_ = false;
}

void PrintDocument::newPage() {
    ensureDocument();
    beginPage();
    emit documentChanged();
}

void PrintDocument::setComposedPages(std::vector<PrintPage> pages) {
    startDoc();
    // An empty vector keeps the blank page startDoc made. pageHasContent_ is set so that the next
    // printed line breaks to a new page if it does not fit.
    if (!pages.empty()) pages_ = std::move(pages);
    pageHasContent_ = true;
    emit documentChanged();
}

bool PrintDocument::placeCell(const QString& x, const QString& y, const QString& width, const QString& height,
                              TableCell cell) {
    double tx = 0, ty = 0, tw = 0, th = 0;
    // All four lengths are parsed before anything changes, so one bad length leaves the document
    // untouched.
    if (!LengthToTwips(x, tx) || !LengthToTwips(y, ty) || !LengthToTwips(width, tw) || !LengthToTwips(height, th))
        return false;
    ensureDocument();
    cell.x = tx;
    cell.y = ty;
    cell.width = tw;
    cell.height = th;
    // The cursor `y_` is not moved; placed items do not affect where the next printLine goes.
    pages_.back().items.emplace_back(std::move(cell));
    pageHasContent_ = true;
    return true;
}

void PrintDocument::placeCell(TableCell cell) {
    ensureDocument();
    pages_.back().items.emplace_back(std::move(cell));
    pageHasContent_ = true;
}

bool PrintDocument::placeLine(const QString& x1, const QString& y1, const QString& x2, const QString& y2,
                              const QString& penWidth, Colour colour) {
    RuledLine line;
    // As with cells, any bad length refuses the whole line before a document is begun.
    if (!LengthToTwips(x1, line.x1) || !LengthToTwips(y1, line.y1) || !LengthToTwips(x2, line.x2) ||
        !LengthToTwips(y2, line.y2) || !LengthToTwips(penWidth, line.penWidth))
        return false;
    ensureDocument();
    line.colour = colour;
    pages_.back().items.emplace_back(line);
    pageHasContent_ = true;
    return true;
}

void PrintDocument::printLine(const QString& text) {
    ensureDocument();
    QString t = text;
    // CR, LF and CRLF each end a line; an empty text still yields one empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& line : t.split(QLatin1Char('\n'))) {
        const double lead = leading();
        // The break is taken only when the page already holds something, so a line taller than the
        // whole page is still placed, not pushed on forever. For example, with a page height of
        // 16000, a bottom margin of 500, y_ 15000 and a leading of 600, 15600 exceeds 15500 and a
        // new page starts.
        if (pageHasContent_ && y_ + lead > pages_.back().height - marginBottom_) newPage();
        TextRun run;
        run.x = marginLeft_;
        run.y = y_;
        run.text = line;
        run.fontName = fontName_;
        run.fontSize = fontSize_;
        run.bold = bold_;
        pages_.back().items.emplace_back(std::move(run));
        y_ += lead;
        pageHasContent_ = true;
    }
}

void PrintDocument::printRichText(const QString& text) {
    QTextDocument doc;
    // What the text leaves unformatted takes the document's current font,
    // not the desktop's.
    QFont font(fontName_);
    font.setPointSizeF(fontSize_);
    font.setBold(bold_);
    doc.setDefaultFont(font);
    // Qt::mightBeRichText decides between HTML and plain text by a heuristic on the text.
    if (Qt::mightBeRichText(text)) doc.setHtml(text);
    else doc.setPlainText(text);
    printRichText(doc);
}

void PrintDocument::printRichText(const QTextDocument& text) {
    ensureDocument();
    auto source = std::make_shared<RichText>();
    // Laid out at a fixed 1440 dpi, so that the document's units are twips
    // whatever screen or printer draws it.
    source->layoutDevice = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(kTwipsPerInch / 0.0254));
    source->layoutDevice->setDotsPerMeterX(dotsPerMeter);
    source->layoutDevice->setDotsPerMeterY(dotsPerMeter);
    // The caller's document is cloned, so it can change or be destroyed after this call. The clone
    // is shared by every block cut from it.
    source->text.reset(text.clone());
    QTextDocument& doc = *source->text;
    doc.documentLayout()->setPaintDevice(source->layoutDevice.get());
    doc.setDocumentMargin(0);
    // Forces a relayout with the new device, so sizes already computed for another resolution are
    // not reused.
    doc.markContentsDirty(0, doc.characterCount());
    // The text width is never less than one inch, even when the margins leave less room.
    const double width = std::max(kTwipsPerInch, pages_.back().width - marginLeft_ - marginRight_);
    doc.setTextWidth(width);
    const double total = doc.documentLayout()->documentSize().height();
    const std::vector<double> bottoms = lineBottoms(doc);
    // A document with no lines places nothing, but a document has still been begun.
    if (bottoms.empty()) return;

    double offset = 0;
    while (offset < total - 0.5) {
        const double room = pages_.back().height - marginBottom_ - y_;
        // The last line boundary that still fits on this page.
        double end = offset;
        for (double b : bottoms)
            if (b > offset + 0.5 && b - offset <= room) end = b;
        if (end <= offset + 0.5) {
            if (pageHasContent_) {
                newPage();
                continue;
            }
            // A single line taller than the page is cut rather than lost.
            end = std::min(total, offset + std::max(room, leading()));
        }
        // What follows the last line (a table border, a paragraph margin) goes
        // with the last piece.
        if (end >= bottoms.back() - 0.5 && total - offset <= room) end = total;
        RichTextBlock block;
        block.x = marginLeft_;
        block.y = y_;
        block.width = width;
        block.offset = offset;
        block.height = end - offset;
        block.source = source;
        pages_.back().items.emplace_back(std::move(block));
        y_ += end - offset;
        pageHasContent_ = true;
        offset = end;
        // Every slice but the last ends its page, so later output continues below the last slice.
        if (offset < total - 0.5) newPage();
    }
}

QStringList PrintDocument::pageLines(int index) const {
    std::vector<std::pair<double, QString>> lines;
    for (const PageItem& item : page(index).items) {
        if (const auto* run = std::get_if<TextRun>(&item)) lines.emplace_back(run->y, run->text);
        else if (const auto* rich = std::get_if<RichTextBlock>(&item)) richLines(*rich, lines);
        else if (const auto* cell = std::get_if<TableCell>(&item)) {
            if (cell->multiLine) {
                const double lead = cell->fontSize * kTwipsPerPoint * kLeadingEm;
                double y = cell->y;
                for (const QString& line : cellLines(cell->text)) {
                    lines.emplace_back(y, line);
                    y += lead;
                }
            } else if (!cell->text.isEmpty()) {
                lines.emplace_back(cell->y, cell->text);
            }
        }
    }
    // A stable sort keeps items at equal heights in the order they were placed.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& l : lines) out << l.second;
    return out;
}

void PrintDocument::paintPage(QPainter& painter, int index, bool onPrinterDots) const {
    // A page index out of range draws nothing rather than throwing, as page() would.
    if (index < 0 || index >= pageCount()) return;
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PageItem& item : page(index).items) {
        if (const auto* run = std::get_if<TextRun>(&item)) drawRun(painter, *run);
        else if (const auto* rich = std::get_if<RichTextBlock>(&item)) drawRich(painter, *rich);
        else if (const auto* cell = std::get_if<TableCell>(&item)) drawCell(painter, *cell, onPrinterDots);
        else if (const auto* line = std::get_if<RuledLine>(&item)) drawLine(painter, *line);
    }
    painter.restore();
}

void PrintDocument::paintPageOnDevice(QPainter& painter, int index, bool onPrinterDots) const {
    const QPaintDevice* dev = painter.device();
    painter.save();
    // Twips become device units. For example, a 96 dpi screen scales by 96/1440 = 1/15, and a 600
    // dpi printer by 600/1440.
    painter.scale(dev->logicalDpiX() / kTwipsPerInch, dev->logicalDpiY() / kTwipsPerInch);
    paintPage(painter, index, onPrinterDots);
    painter.restore();
}

bool PrintDocument::writePdf(const QString& path) const {
    if (path.isEmpty() || pages_.empty()) return false;
    // QSaveFile writes to a temporary file and only replaces `path` on commit, so a failed export
    // leaves no file there.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    bool ok = true;
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setTitle(docName_);
        writer.setCreator(QStringLiteral("Tavro"));
        auto layoutOf = [](const PrintPage& p) {
            const double w = p.landscape ? p.height : p.width, h = p.landscape ? p.width : p.height;
            // A page that matches A4 within one twip gets the named A4 size; any other page gets a
            // custom size in inches. The margins are 0 because the items carry their own margins
            // in twips.
            const QPageSize size = std::abs(w - kA4WidthTwips) < 1 && std::abs(h - kA4HeightTwips) < 1
                                       ? QPageSize(QPageSize::A4)
                                       : QPageSize(QSizeF(w / kTwipsPerInch, h / kTwipsPerInch), QPageSize::Inch);
            return QPageLayout(size, p.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
        };
        // The first page's layout must be set before the painter begins; later pages set theirs
        // before newPage, so each page keeps its own orientation and size.
        writer.setPageLayout(layoutOf(pages_.front()));
        QPainter painter;
        if (!painter.begin(&writer)) {
            ok = false;
        } else {
            for (int i = 0; i < pageCount() && ok; ++i) {
                if (i > 0) {
                    writer.setPageLayout(layoutOf(page(i)));
                    ok = writer.newPage();
                }
                if (ok) paintPageOnDevice(painter, i);
            }
            // end() is always called once begin() succeeded, even after a failed page.
            ok = painter.end() && ok;
        }
    }
    if (!ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString PrintDocument::standInPdfPath() const {
    const QString folder = G.DataPath + QStringLiteral("Temp");
    QDir().mkpath(folder);
    const QString stem = QStringLiteral("Stampa-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = QDir(folder).filePath(stem + QStringLiteral(".pdf"));
    // An existing file name gets a numeric suffix: "-2", then "-3", until the name is free.
    for (int n = 2; QFileInfo::exists(path); ++n) path = QDir(folder).filePath(stem + QStringLiteral("-%1.pdf").arg(n));
    return path;
}

bool PrintDocument::printDoc() {
    if (pages_.empty()) return false;
    // Whatever the dialog chose was for this document.
    choiceAwaitsDocument_ = false;
    platform::Platform& machine = platform::current();
    // The PDF route is taken only when no file was chosen and the machine reports no printer.
    if (settings_.outputFile.isEmpty() && !machine.printer().present) {
        // No printer on this machine: the document is kept as a PDF file
        // instead, so that nothing the operator printed is lost.
        const QString path = standInPdfPath();
        if (!ReplaceFixedNameFile(path, [this](const QString& fresh) { return writePdf(fresh); })) {
            ShowMessage(QStringLiteral("Nessuna stampante installata e non è stato possibile salvare il documento "
                                       "nel file:\n") + QDir::toNativeSeparators(path),
                        MsgExclamation, QStringLiteral("Attenzione"));
            return false;
        }
        emit outputDone();
        ShowMessage(QStringLiteral("Nessuna stampante installata: il documento è stato salvato nel file:\n") +
                        QDir::toNativeSeparators(path),
                    MsgInformation, QStringLiteral("Stampa"));
        return true;
    }
    platform::PrintJob job;
    job.title = docName_.isEmpty() ? QStringLiteral("Tavro") : docName_;
    job.settings = settings_;
    job.pageCount = pageCount();
    job.landscape = pages_.front().landscape;
    job.paperHeightTwips = paperHeight_;
    // These callbacks capture `this`, so the job must run while this document and its pages are
    // still alive.
    job.pageLandscape = [this](int i) { return pages_[std::size_t(i)].landscape; };
    // A printer draws on its own dots; a print to a file has none of its own.
    const bool onPrinterDots = settings_.outputFile.isEmpty();
    job.paintPage = [this, onPrinterDots](QPainter& p, int i) { paintPageOnDevice(p, i, onPrinterDots); };
    if (!machine.printDocument(job)) {
        // The printer named in the message is the one chosen in the dialog, else the machine's
        // default printer.
        const QString name = settings_.printerName.isEmpty() ? machine.printer().name : settings_.printerName;
        ShowMessage(QStringLiteral("Non è stato possibile stampare il documento sulla stampante \"%1\".").arg(name),
                    MsgExclamation, QStringLiteral("Attenzione"));
        return false;
    }
    emit outputDone();
    return true;
}

bool PrintDocument::savePdf(const QString& path) {
    if (!writePdf(path)) return false;
    emit outputDone();
    return true;
}

bool PrintDocument::printerDialog() {
    // The dialog edits a copy, so a cancelled dialog leaves the settings as they were.
    platform::PrintSettings s = settings_;
    // The page count is that of the document currently held, which may be the old one.
    if (!platform::current().choosePrintSettings(s, pageCount())) return false;
    settings_ = s;
    choiceAwaitsDocument_ = true;
    return true;
}

bool PrintDocument::printWithDialog() { return printerDialog() && printDoc(); }

ImagePicture::ImagePicture(const QImage& image) : image_(std::make_shared<const QImage>(image)) {
    auto along = [](int pixels, int dotsPerMeter) {
        // A missing resolution counts as 96 dpi. For example, 200 pixels at 96 dpi become 200 ×
        // 1440 / 96 = 3000 twips.
        const double dpi = dotsPerMeter > 0 ? dotsPerMeter * 0.0254 : 96.0;
        return pixels * kTwipsPerInch / dpi;
    };
    width_ = along(image.width(), image.dotsPerMeterX());
    height_ = along(image.height(), image.dotsPerMeterY());
}

bool ImagePicture::isNull() const { return image_->isNull(); }

void ImagePicture::draw(QPainter& painter, const QRectF& target) const {
    // A null image draws nothing, even though its size was still computed.
    if (!image_->isNull()) painter.drawImage(target, *image_);
}

}  // namespace print
