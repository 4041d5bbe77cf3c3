/*
 * Builds and drives the widgets the two layout editor windows share, and turns a composed layout
 * drawing into one preview page. Number boxes, colour swatches and combo lists are read and
 * written through small helpers that convert between what is shown and the values. Box text uses a
 * decimal comma, and swatches keep their packed RGB in a widget property. Saving takes the name
 * through LayoutToWrite, which may refuse it or ask before overwriting, and then
 * WriteUnderWaitCursor. The preview tab's buttons call back into the editor's draw function, which
 * ends in DrawLayoutPage placing each table cell and line into the print document between startDoc
 * and endDoc.
 */
#include "layouts/editors/EditorWindows.h"

#include "layouts/LayoutName.h"
#include "platform/Platform.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/print/Lengths.h"
#include "shared/print/PageModel.h"
#include "shared/print/PrintDocument.h"
#include "shared/print/PrintPreview.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

namespace layouts::editors {

void MakeNumberBox(QLineEdit* box, int decimals) {
    // With decimals 2 the pattern accepts text such as "-12,5" or "3.25": an optional minus, up to
    // three digits, then a comma or point and up to `decimals` digits. With decimals 0 it accepts
    // only up to three digits and no sign. The validator is parented to the box, so it is deleted
    // with it.
    const QString pattern = decimals > 0 ? QStringLiteral("-?\\d{0,3}([.,]\\d{0,%1})?").arg(decimals)
                                         : QStringLiteral("\\d{0,3}");
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
}

double BoxValue(const QLineEdit* box) {
    QString t = box->text().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

void SetBoxValue(QLineEdit* box, double value) {
    // A value with at most one decimal is shown with exactly one: 3 becomes "3,0" and 2.5 becomes
    // "2,5". Otherwise up to ten significant digits are shown, so 2.55 becomes "2,55". The 1e-9
    // tolerance absorbs float error in value * 10.
    QString t = std::abs(value * 10 - std::round(value * 10)) < 1e-9 ? QString::number(value, 'f', 1)
                                                                      : QString::number(value, 'g', 10);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    box->setText(t);
}

void SetSwatch(QLabel* swatch, qint32 colour) {
    // The packed value holds red in the low byte, then green, then blue.
    const QColor c(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    swatch->setAutoFillBackground(true);
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, c);
    swatch->setPalette(p);
    // The packed value is kept on the label so SwatchColour reads it back without rebuilding it
    // from the palette.
    swatch->setProperty("colour", colour);
}

qint32 SwatchColour(const QLabel* swatch) { return swatch->property("colour").toInt(); }

std::function<bool(qint32&)>& colourChooser() {
    // Empty unless a test installs a chooser; while set, ChooseSwatchColour uses it instead of the
    // dialog.
    static std::function<bool(qint32&)> chooser;
    return chooser;
}

bool ChooseSwatchColour(QLabel* swatch, QWidget* parent) {
    qint32 colour = SwatchColour(swatch);
    bool ok = false;
    // The chooser edits `colour` in place, and its return says whether a choice was made.
    if (colourChooser()) {
        ok = colourChooser()(colour);
    } else {
        const QColor c = QColorDialog::getColor(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF),
                                                parent);
        // An invalid colour means the dialog was cancelled. A choice is packed the same way as
        // before: red 255, green 128, blue 0 gives 255 + 32768 = 33023.
        ok = c.isValid();
        if (ok) colour = c.red() + 256 * c.green() + 65536 * c.blue();
    }
    if (ok) SetSwatch(swatch, colour);
    return ok;
}

void SelectExact(QComboBox* list, const QString& text) {
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i) == text) {
            list->setCurrentIndex(i);
            return;
        }
}

void SelectCodeItem(QComboBox* list, const QString& code) {
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).right(5) == code) {
            list->setCurrentIndex(i);
            return;
        }
}

void FillFontList(QComboBox* list) {
    QStringList fonts = platform::current().printerFonts();
    std::sort(fonts.begin(), fonts.end());
    list->addItems(fonts);
    // Adding to an empty combo makes its first item current. Resetting to -1 means an unknown
    // print font leaves no font selected rather than the first one.
    list->setCurrentIndex(-1);
    SelectExact(list, G.PrinterFontName);
}

void FillSizeList(QComboBox* list) {
    for (int s = 8; s <= 72; ++s) list->addItem(QString::number(s));
    // A print size under 8 is shown as 10. A size above 72 has no item, so the list's current item
    // is left unchanged.
    const int size = G.PrinterFontSize >= 8 ? G.PrinterFontSize : 10;
    SelectExact(list, QString::number(size));
}

QStringList BorderTexts() {
    return {QStringLiteral("Nessuno"), QStringLiteral("Tutti"), QStringLiteral("In alto"), QStringLiteral("In basso"),
            QStringLiteral("In alto/basso")};
}
QStringList AlignmentTexts() { return {QStringLiteral("Sinistra"), QStringLiteral("Destra"), QStringLiteral("Centro")}; }
QStringList BlockBorderTexts() {
    return {QStringLiteral("Nessuno"), QStringLiteral("Tutti"), QStringLiteral("Righe"), QStringLiteral("Colonne")};
}

QComboBox* MakeNameList(QWidget* owner, int top, int width) {
    using windows::TwipsRect;
    windows::Make<QLabel>(owner, "Label1", QStringLiteral("Nome del modulo"), TwipsRect{120, top + 60, 1800, 285});
    auto* names = windows::Make<QComboBox>(owner, "Combo5", TwipsRect{1980, top, width, 315});
    names->setEditable(true);
    // A typed name must not become an item, so the list holds only stored layouts.
    names->setInsertPolicy(QComboBox::NoInsert);
    names->installEventFilter(owner);
    // An editable combo's key events reach its line edit, so the owner filters both.
    names->lineEdit()->installEventFilter(owner);
    return names;
}

void ListLayoutNames(QComboBox* names) {
    // Blocks the combo's signals while it is emptied and refilled, so the owner does not react to
    // the intermediate index and text changes.
    const QSignalBlocker quiet(names);
    const QString typed = names->currentText();
    names->clear();
    names->addItems(layouts::ListType2Layouts());
    names->setCurrentIndex(-1);
    // Restores the typed text, which clear() wiped.
    names->setEditText(typed);
}

void RefuseNamelessLayout(const QString& title) {
    Beep();
    ShowMessage(QStringLiteral("Non è stato inserito il nome del modulo"), MsgExclamation, title);
}

std::optional<layouts::Type2Layout> LayoutToWrite(const QString& typed, const QString& title,
                                                  const CentralBlockValues& b, int columns, bool& existed) {
    layouts::Type2Layout layout;
    layout.name = layouts::LayoutName(typed);
    // LayoutName may reduce the typed text to nothing, which is refused like an empty name.
    if (layout.name.isEmpty()) {
        RefuseNamelessLayout(title);
        return std::nullopt;
    }
    // Set before the question, so the caller learns the name exists even when the overwrite is
    // declined.
    existed = layouts::Type2LayoutExists(layout.name);
    if (existed && ShowMessage(QStringLiteral("Il modulo risulta già registrato. Vuoi sovrascrivere?"),
                               MsgYesNoDefaultNo, QString()) != AnswerYes)
        return std::nullopt;
    Type2LayoutHeader& h = layout.header;
    // The row and column counts are narrowed to the header's 16-bit fields.
    h.centralRowCount = qint16(b.rows);
    h.centralColumnCount = qint16(columns);
    h.centralLeft = b.left;
    h.centralTop = b.top;
    h.centralBorders = b.borders;
    h.centralBorderColour = b.borderColour;
    return layout;
}

bool WriteUnderWaitCursor(const layouts::Type2Layout& layout) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = layouts::WriteType2Layout(layout);
    // The cursor is restored whatever the write returns.
    QApplication::restoreOverrideCursor();
    return written;
}

bool ConfirmLayoutDeletion() {
    // The && short-circuits, so the second question is asked only after a yes to the first.
    return ShowMessage(QStringLiteral("Conferma cancellazione del modulo selezionato"), MsgYesNoDefaultNo,
                       QStringLiteral("Tavro")) == AnswerYes &&
           ShowMessage(QStringLiteral("Riconferma cancellazione"), MsgYesNoDefaultNo, QStringLiteral("Tavro")) ==
               AnswerYes;
}

void ShowCentralBlock(const CentralBlockBoxes& boxes, const Type2LayoutHeader& h) {
    boxes.rows->setText(QString::number(h.centralRowCount));
    boxes.columns->setText(QString::number(h.centralColumnCount));
    // Left and top go through SetBoxValue so they show with a decimal comma, like typed values.
    SetBoxValue(boxes.left, h.centralLeft);
    SetBoxValue(boxes.top, h.centralTop);
    SelectExact(boxes.borders, h.centralBorders);
    SetSwatch(boxes.borderColour, qint32(h.centralBorderColour));
}

void ResetCentralBlock(const CentralBlockBoxes& boxes) {
    // Only the four boxes are reset; the borders list and the colour swatch keep their values.
    boxes.rows->setText(QStringLiteral("1"));
    boxes.columns->setText(QStringLiteral("1"));
    boxes.left->setText(QStringLiteral("0"));
    boxes.top->setText(QStringLiteral("0"));
}

PreviewTab BuildPreviewTab(QWidget* owner, QTabWidget* tabs, windows::TwipsRect view, int commandsLeft,
                           DrawMode onShow, std::function<void(DrawMode)> draw) {
    using windows::Make;
    using windows::TwipsRect;
    // The preview tab must already be the last page of `tabs` when this runs. Its index is also
    // captured for the currentChanged check below.
    QWidget* tab = tabs->widget(tabs->count() - 1);
    PreviewTab p;
    p.doc = new print::PrintDocument(owner);
    p.doc->setObjectName(QStringLiteral("VS"));
    p.view = Make<print::PrintPreview>(tab, "VSView", QString(), view);
    p.view->setDocument(p.doc);
    // Each button is 1920 x 405 twips at `commandsLeft`; tops of 120, 600 and 1080 stack them 480
    // twips apart.
    auto command = [&](const char* name, const QString& caption, int top) {
        return Make<QPushButton>(tab, name, caption, TwipsRect{commandsLeft, top, 1920, 405});
    };
    p.filled = command("Command15", QStringLiteral("Ri&empi campi"), 120);
    p.codes = command("Command16", QStringLiteral("&Mostra codici"), 600);
    p.print = command("Command17", QStringLiteral("S&tampa"), 1080);
    QObject::connect(p.filled, &QPushButton::clicked, owner, [draw] { draw(DrawMode::Filled); });
    QObject::connect(p.codes, &QPushButton::clicked, owner, [draw] { draw(DrawMode::Codes); });
    // Prints the document as it was last drawn, without redrawing it.
    QObject::connect(p.print, &QPushButton::clicked, owner, [doc = p.doc] { doc->printDoc(); });
    // Every page change is compared with the preview's index. Switching to the preview draws with
    // `onShow`, so it reflects edits made on the other tabs.
    QObject::connect(tabs, &QTabWidget::currentChanged, owner, [draw, onShow, shown = tabs->count() - 1](int t) {
        if (t == shown) draw(onShow);
    });
    return p;
}

void DrawEditorLayout(print::PrintDocument* doc, const EditorSlots& layout, const layouts::CodeWidthTable& widths,
                      const CentralBlockValues& block, DrawMode mode, bool withLines, bool justifiedColumns) {
    // Codes outside 0 to 300 get width 0 instead of indexing past the table.
    auto width = [&widths](int code) { return code >= 0 && code <= 300 ? int(widths[size_t(code)]) : 0; };
    DrawLayoutPage(doc, ComposeLayoutDrawing(layout.elements, layout.columns, block, width, mode, withLines,
                                             justifiedColumns));
}

namespace {

QString picturesFolder() { return QDir(G.DataPath).filePath(QStringLiteral("ImmaginiModuli")); }

}  // namespace

QStringList PictureFiles() {
    // Only files with the four extensions are listed, sorted by name ignoring case.
    return QDir(picturesFolder())
        .entryList({QStringLiteral("*.bmp"), QStringLiteral("*.ico"), QStringLiteral("*.jpg"), QStringLiteral("*.gif")},
                   QDir::Files, QDir::Name | QDir::IgnoreCase);
}

namespace {

// A picture by its bare name inside the pictures folder; a name with a
// separator, "..", or a path gives none.
QString picturePath(const QString& file) {
    if (file.isEmpty() || file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')) ||
        file.contains(QLatin1String("..")) || file.contains(QLatin1Char(':')))
        return QString();
    const QString path = QDir(picturesFolder()).filePath(file);
    // A file missing from the folder also gives an empty path, so the cell is drawn without a
    // picture.
    return QFileInfo::exists(path) ? path : QString();
}

QString cm(double v) { return print::FormatLength(v, print::LengthUnit::Centimetre); }

unsigned borderSides(const QString& b) {
    // Maps each text from BorderTexts and BlockBorderTexts to its sides. "In alto/basso" and
    // "Righe" both give top and bottom, and "Nessuno" or any other text gives none.
    if (b == QLatin1String("Tutti")) return print::BorderAll;
    if (b == QLatin1String("In basso")) return print::BorderBottom;
    if (b == QLatin1String("In alto")) return print::BorderTop;
    if (b == QLatin1String("In alto/basso")) return print::BorderTop | print::BorderBottom;
    if (b == QLatin1String("Righe")) return print::BorderTop | print::BorderBottom;
    if (b == QLatin1String("Colonne")) return print::BorderLeft | print::BorderRight;
    return print::BorderNone;
}

print::CellAlign cellAlign(const QString& a) {
    // Any other text, "Sinistra" included, aligns left.
    if (a == QLatin1String("Destra")) return print::CellAlign::Right;
    if (a == QLatin1String("Centro")) return print::CellAlign::Centre;
    return print::CellAlign::Left;
}

double pointSize(const QString& size) {
    // Text that is not a positive number, empty text included, falls back to 10 points.
    const double s = size.toDouble();
    return s > 0 ? s : 10;
}

// The height of a row that follows its text: the font's size with its
// leading, in centimetres.
double textRowHeight(double points) { return points * print::kLeadingEm * 2.54 / 72.0; }

}  // namespace

void DrawLayoutPage(print::PrintDocument* doc, const LayoutDrawing& d) {
    // The whole page is built between startDoc and endDoc in preview mode, and every cell and line
    // placed in between goes onto it.
    doc->setPreview(true);
    doc->startDoc();
    for (const DrawnTable& t : d.tables) {
        double rowHeight = t.rowHeight;
        // A negative row height asks for rows that fit the text: the tallest font among the
        // columns, or 10 points when there are no column styles.
        if (rowHeight < 0) {
            double points = 0;
            for (const DrawnCellStyle& s : t.columnStyles) points = std::max(points, pointSize(s.fontSize));
            rowHeight = textRowHeight(points > 0 ? points : 10);
        }
        for (int r = 0; r < t.rows; ++r) {
            double x = t.left;
            // Columns are placed left to right, each starting where the previous one ended: widths
            // 2 and 3 at left 1 give cells at 1 and 3.
            for (size_t c = 0; c < t.columnWidths.size(); ++c) {
                const DrawnCellStyle& s = t.columnStyles[c];
                print::TableCell cell;
                // Rows past the supplied texts are drawn empty, so a block with more rows than
                // texts still shows its grid.
                cell.text = size_t(r) < t.texts.size() ? t.texts[size_t(r)][c] : QString();
                cell.fontName = s.fontName;
                cell.fontSize = pointSize(s.fontSize);
                cell.bold = s.bold;
                cell.italic = s.italic;
                cell.underline = s.underline;
                cell.textColour = print::Colour(s.fontColour);
                // Every cell is marked filled, with its column's background colour.
                cell.filled = true;
                cell.backColour = print::Colour(s.backColour);
                cell.borders = borderSides(t.borders);
                cell.borderColour = print::Colour(t.borderColour);
                cell.align = cellAlign(s.alignment);
                // Only tables that are not the central block carry a picture.
                if (!t.block) cell.picturePath = picturePath(t.pictureFile);
                // Positions are worked out as plain centimetre numbers and passed to the document
                // as formatted centimetre lengths; row r sits r row heights below the table's top.
                doc->placeCell(cm(x), cm(t.top + r * rowHeight), cm(t.columnWidths[c]), cm(rowHeight), cell);
                x += t.columnWidths[c];
            }
        }
    }
    // Lines are placed after all the tables, with their thickness given in millimetres.
    for (const DrawnLine& l : d.lines)
        doc->placeLine(cm(l.x1), cm(l.y1), cm(l.x2), cm(l.y2),
                       print::FormatLength(l.thicknessMm, print::LengthUnit::Millimetre), print::Colour(l.colour));
    doc->endDoc();
}

}  // namespace layouts::editors
