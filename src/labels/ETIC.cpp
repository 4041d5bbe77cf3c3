// ETIC: the label window.
#include "labels/ETIC.h"

#include "accounts/LookupList.h"
#include "labels/Barcode.h"
#include "labels/LabelFile.h"
#include "platform/Platform.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/StatusHint.h"
#include "shared/print/PrintDocument.h"
#include "shared/print/PrintPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <cmath>
#include <map>

using namespace labels;
using windows::Make;
using windows::TwipsRect;

namespace labels {

// The model is flat: an index that has a parent has no rows, and the top level has one row for
// each ArticleRow held in rows_.
int ArticleGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }
// Three columns, in the order data and headerData use: the count to print, the article's code and
// its description.
int ArticleGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

// Rows past the end and invalid indexes give an empty value. EditRole answers like DisplayRole, so
// StartCountEdit's plain data(cell) call gets the count already in column 0.
QVariant ArticleGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size())) return {};
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const ArticleRow& r = rows_[size_t(index.row())];
    // Column 0 is the count, column 1 the code, and any other column the description.
    return index.column() == 0 ? r.count : index.column() == 1 ? r.code : r.description;
}

// Only the count in column 0 can be written, and only through EditRole. The value is stored as its
// text with no check here: the digit filter is in ETIC::eventFilter on TxtEdit. dataChanged covers
// just the one cell, so the view repaints only that cell.
bool ArticleGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != 0 || role != Qt::EditRole) return false;
    rows_[size_t(index.row())].count = value.toString();
    emit dataChanged(index, index);
    return true;
}

// Only the horizontal header has captions, so the hidden vertical header gets nothing. Sections
// outside 0 to 2 get an invalid QVariant.
QVariant ArticleGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    static const char* const headings[] = {"Numero", "Codice", "Descrizione"};
    return section >= 0 && section < 3 ? QString::fromLatin1(headings[section]) : QVariant();
}

// The reset tells every attached view to drop its rows, its current index and its persistent
// indexes before the new vector takes their place.
void ArticleGridModel::setRows(std::vector<ArticleRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

}  // namespace labels

namespace {

// Builds a named widget of type W under parent, with its caption, placed by a rectangle in twips.
template <class W> W* at(QWidget* parent, const char* name, const QString& caption, TwipsRect r) {
    return Make<W>(parent, name, caption, &r);
}

// An unnamed label, used only as a caption beside a field.
QLabel* caption(QWidget* parent, const QString& text, TwipsRect r) { return Make<QLabel>(parent, "", text, &r); }

// A field of whole numbers of at most `digits` digits.
QLineEdit* wholeField(QWidget* parent, const char* name, int digits, TwipsRect r) {
    // The length limit is the only bound on size: a two-digit field tops out at 99.
    auto* f = Make<QLineEdit>(parent, name, QString(), &r);
    f->setMaxLength(digits);
    UseWholeCount(f);
    return f;
}

// A field of millimetres with `digits` whole digits and one decimal.
QLineEdit* mmField(QWidget* parent, const char* name, int digits, TwipsRect r) {
    // Starts at "0,0". The pattern takes up to `digits` whole digits, then an optional comma and
    // at most one decimal. With digits 3 it accepts "123,4", "12," and an empty field, and refuses
    // "1234" and "1.5".
    auto* f = Make<QLineEdit>(parent, name, QStringLiteral("0,0"), &r);
    f->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}(,\\d?)?").arg(digits)), f));
    return f;
}

// QString::toInt gives 0 on empty or non-numeric text, so a blank count, row or column reads as 0.
int wholeOf(const QLineEdit* f) { return f->text().trimmed().toInt(); }

// The dot is taken as a thousands separator and dropped, and the comma becomes the decimal point:
// "12,5" gives 12.5 and "1.234,5" gives 1234.5. Empty text gives 0.
double mmOf(const QLineEdit* f) {
    QString t = f->text().trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

// Writes one decimal with a comma, matching what mmField accepts and mmOf reads back: 7.0 gives
// "7,0" and 12.5 gives "12,5".
QString mmText(double mm) { return QString::number(mm, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The alignment captions all come from the same list, so a combo's index can be stored in
// LabelLayout and restored with setCurrentIndex.
void fillAlignments(QComboBox* c, int chosen) {
    c->addItems(AlignmentCaptions());
    c->setCurrentIndex(chosen);
}

}  // namespace

// Six tabs are built in turn. checks_ has to exist before buildLabelsTab, because that method
// registers the row and column checks. The preview tab holds VSPrinter1, which draws doc_, and the
// same doc_ later goes to the printer.
ETIC::ETIC(QWidget* parent)
    : windows::Form({.name = "ETIC", .title = QStringLiteral("Etichette"), .twipsSize = {11520, 7500},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = true},
                    parent),
      doc_(std::make_unique<print::PrintDocument>()) {
    TabPro1 = add<QTabWidget>("TabPro1", {60, 60, 11340, 6420});
    const char* const tabs[] = {"Etichette", "Immagine", "Cod. barre", "Magazzino", "Clienti/Fornitori", "Anteprima"};
    std::vector<QWidget*> pages;
    for (const char* t : tabs) {
        auto* page = new QWidget;
        TabPro1->addTab(page, QString::fromUtf8(t));
        pages.push_back(page);
    }
    checks_ = new FieldChecks(this);
    buildLabelsTab(pages[0]);
    buildPictureTab(pages[1]);
    buildBarcodeTab(pages[2]);
    buildArticlesTab(pages[3]);
    buildPartiesTab(pages[4]);
    VSPrinter1 = at<print::PrintPreview>(pages[5], "VSPrinter1", QString(), {0, 0, 11220, 6000});
    VSPrinter1->setDocument(doc_.get());
    VSPrinter1->setZoom(40);

    Label39 = add<QLabel>("Label39", QStringLiteral("ATTENZIONE: DEVE ESSERE IN PRIMO PIANO LA SCHEDA ANTEPRIMA"),
                          {120, 6600, 7000, 300});
    Command4 = add<QPushButton>("Command4", QStringLiteral("&Stampa"), {7440, 6540, 1860, 420});
    Command5 = add<QPushButton>("Command5", QStringLiteral("&Annulla"), {9480, 6540, 1860, 420});
    // Barcode2 is the hidden twin of the barcode control. Every spin, the number checkbox and the
    // code field set both, and PrintArticleLabels copies its look for each article's code.
    Barcode2 = add<labels::Barcode>("Barcode2", {0, 0, 1995, 975});
    Barcode2->setBarWidth(1995);
    Barcode2->setBarHeight(975);
    Barcode2->hide();
    // Cancel is exempt, so leaving a field that fails its check can still close the window.
    checks_->exempt(Command5);

    connect(Command4, &QPushButton::clicked, this, &ETIC::printClicked);
    connect(Command5, &QPushButton::clicked, this, [this] { closeWindow(); });
    // Switching to the preview tab (index 5) rebuilds the preview from the current controls. This
    // is the only way the preview gets drawn.
    connect(TabPro1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 5) DrawLabelPreview();
    });

    // The start state: the code's check digit, the first tab, the typed
    // labels' state, the font.
    text50->setText(QStringLiteral("123456789012"));
    // Shows the check digit of the starting code in Label100.
    barcodeChanged();
    TabPro1->setCurrentIndex(0);
    // toggled fires only on a change, so the sheet kind and the source are also applied directly.
    // This keeps their fields right even when the option was already checked.
    Option8->setChecked(true);
    chooseSheetKind(LabelSheetKind::A4);
    Option1->setChecked(true);
    chooseSource(LabelSource::Manual);
    Label2->setText(FontCaption(fontName_, fontSize_));
    windows::UseKeypadComma(this);
}

// Defined here, where PrintDocument is a complete type, so the unique_ptr in doc_ can delete it.
ETIC::~ETIC() = default;

// The sheet kind options sit in Picture2, and only the custom height (text25) goes with Option11.
// The text font, alignment, grid of columns and rows, label size and margins sit beside them, and
// the source options below.
void ETIC::buildLabelsTab(QWidget* p) {
    Picture2 = at<QFrame>(p, "Picture2", QString(), {120, 120, 3000, 1740});
    Picture2->setFrameShape(QFrame::StyledPanel);
    Option8 = at<QRadioButton>(Picture2, "Option8", QStringLiteral("A4"), {120, 120, 1500, 285});
    Option9 = at<QRadioButton>(Picture2, "Option9", QStringLiteral("11 pollici"), {120, 480, 1500, 285});
    Option10 = at<QRadioButton>(Picture2, "Option10", QStringLiteral("12 pollici"), {120, 840, 1500, 285});
    Option11 = at<QRadioButton>(Picture2, "Option11", QStringLiteral("Altezza mm:"), {120, 1200, 1500, 285});
    text25 = wholeField(Picture2, "text25", 3, {1680, 1170, 700, 315});

    command1 = at<QPushButton>(p, "command1", QStringLiteral("Font"), {3300, 120, 900, 390});
    Label2 = at<QLabel>(p, "Label2", QString(), {4320, 150, 3300, 315});
    caption(p, QStringLiteral("Allineamento testo"), {3300, 630, 1800, 285});
    Combo1 = at<QComboBox>(p, "Combo1", QString(), {5100, 600, 2500, 315});
    fillAlignments(Combo1, 6);

    // Each row is 380 twips below the last. The caption sits 30 twips lower than its field so the
    // two line up.
    int y = 1040;
    text1 = wholeField(p, "text1", 2, {5100, y, 800, 315});
    caption(p, QStringLiteral("Colonne:"), {3300, y + 30, 1700, 285});
    y += 380;
    text2 = wholeField(p, "text2", 2, {5100, y, 800, 315});
    caption(p, QStringLiteral("Righe:"), {3300, y + 30, 1700, 285});
    y += 380;
    text3 = mmField(p, "text3", 3, {5100, y, 800, 315});
    caption(p, QStringLiteral("Larghezza mm:"), {3300, y + 30, 1700, 285});
    y += 380;
    text4 = mmField(p, "text4", 3, {5100, y, 800, 315});
    caption(p, QStringLiteral("Altezza mm:"), {3300, y + 30, 1700, 285});
    y += 380;
    text5 = mmField(p, "text5", 2, {5100, y, 800, 315});
    caption(p, QStringLiteral("Margine sn. mm:"), {3300, y + 30, 1700, 285});
    y += 380;
    text6 = mmField(p, "text6", 2, {5100, y, 800, 315});
    caption(p, QStringLiteral("Margine alto mm:"), {3300, y + 30, 1700, 285});

    auto* sources = at<QFrame>(p, "", QString(), {120, 1980, 3000, 1860});
    sources->setFrameShape(QFrame::StyledPanel);
    Option1 = at<QRadioButton>(sources, "Option1", QStringLiteral("Manuale"), {120, 120, 2000, 285});
    Option2 = at<QRadioButton>(sources, "Option2", QStringLiteral("Clienti"), {120, 460, 2000, 285});
    Option3 = at<QRadioButton>(sources, "Option3", QStringLiteral("Fornitori"), {120, 800, 2000, 285});
    Option5 = at<QRadioButton>(sources, "Option5", QStringLiteral("Magazzino"), {120, 1140, 2000, 285});
    Option12 = at<QRadioButton>(sources, "Option12", QStringLiteral("Unica etich."), {120, 1480, 2000, 285});

    // Five typed lines of at most 30 characters. Only testo1 is watched, for the F5 lookup and the
    // address fill on leaving it.
    QLineEdit** lines[] = {&testo1, &testo2, &testo3, &testo4, &testo5};
    const char* const names[] = {"testo1", "testo2", "testo3", "testo4", "testo5"};
    for (int i = 0; i < 5; ++i) {
        *lines[i] = at<QLineEdit>(p, names[i], QString(), {7800, 120 + i * 380, 3300, 315});
        (*lines[i])->setMaxLength(30);
    }
    testo1->installEventFilter(this);

    // Image4 (how many labels) and Image5 (row and column of a single label) share one rectangle.
    // chooseSource shows exactly one of them.
    Image4 = at<QFrame>(p, "Image4", QString(), {7800, 2100, 3300, 1100});
    Image4->setFrameShape(QFrame::StyledPanel);
    Option6 = at<QRadioButton>(Image4, "Option6", QStringLiteral("Singola"), {120, 120, 1300, 285});
    Option7 = at<QRadioButton>(Image4, "Option7", QStringLiteral("Circolare"), {1500, 120, 1500, 285});
    Label13 = at<QLabel>(Image4, "Label13", QStringLiteral("Numero totale:"), {120, 600, 2000, 285});
    text7 = wholeField(Image4, "text7", 3, {2200, 570, 800, 315});
    Image5 = at<QFrame>(p, "Image5", QString(), {7800, 2100, 3300, 1100});
    Image5->setFrameShape(QFrame::StyledPanel);
    Label40 = at<QLabel>(Image5, "Label40", QStringLiteral("Riga:"), {120, 150, 1000, 285});
    text200 = wholeField(Image5, "text200", 2, {1200, 120, 700, 315});
    Label41 = at<QLabel>(Image5, "Label41", QStringLiteral("Colonna:"), {120, 600, 1000, 285});
    text201 = wholeField(Image5, "text201", 2, {1200, 570, 700, 315});

    check1 = at<QCheckBox>(p, "check1", QStringLiteral("Immagine"), {3300, 3420, 2000, 285});
    check2 = at<QCheckBox>(p, "check2", QStringLiteral("Codice a barre"), {3300, 3780, 2000, 285});
    Command3 = at<QPushButton>(p, "Command3", QStringLiteral("Apri"), {7800, 3420, 1560, 420});
    Command2 = at<QPushButton>(p, "Command2", QStringLiteral("Salva"), {9540, 3420, 1560, 420});

    // toggled fires for the option being unchecked as well. Acting only on `on` runs each choice
    // once.
    connect(Option8, &QRadioButton::toggled, this, [this](bool on) { if (on) chooseSheetKind(LabelSheetKind::A4); });
    connect(Option9, &QRadioButton::toggled, this, [this](bool on) { if (on) chooseSheetKind(LabelSheetKind::Inch11); });
    connect(Option10, &QRadioButton::toggled, this, [this](bool on) { if (on) chooseSheetKind(LabelSheetKind::Inch12); });
    connect(Option11, &QRadioButton::toggled, this, [this](bool on) { if (on) chooseSheetKind(LabelSheetKind::Custom); });
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) { if (on) chooseSource(LabelSource::Manual); });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) { if (on) chooseSource(LabelSource::Customers); });
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) { if (on) chooseSource(LabelSource::Suppliers); });
    connect(Option5, &QRadioButton::toggled, this, [this](bool on) { if (on) chooseSource(LabelSource::Articles); });
    connect(Option12, &QRadioButton::toggled, this, [this](bool on) { if (on) chooseSource(LabelSource::SingleLabel); });
    // Choosing circular counting resets the count to 1.
    connect(Option7, &QRadioButton::toggled, this, [this](bool on) { if (on) text7->setText(QStringLiteral("1")); });
    // Picture and barcode exclude each other.
    connect(check1, &QCheckBox::toggled, this, [this](bool on) {
        if (on) check2->setChecked(false);
        check2->setEnabled(!on);
    });
    connect(check2, &QCheckBox::toggled, this, [this](bool on) {
        if (on) check1->setChecked(false);
        check1->setEnabled(!on);
    });
    connect(command1, &QPushButton::clicked, this, &ETIC::chooseFont);
    connect(Command2, &QPushButton::clicked, this, &ETIC::SaveLabelLayout);
    connect(Command3, &QPushButton::clicked, this, &ETIC::LoadLabelLayout);
    // A position beyond the sheet: a beep, the field 0, the focus kept.
    auto position = [this](QLineEdit* field, QLineEdit* count) {
        return [this, field, count] {
            if (PositionFits(wholeOf(field), wholeOf(count))) return true;
            Beep();
            field->setText(QStringLiteral("0"));
            return false;
        };
    };
    checks_->add(text200, position(text200, text2));
    checks_->add(text201, position(text201, text1));
}

// The path field is read-only and filled only by choosePicture or a loaded layout. Image1 shows
// the picture, scaled down to fit.
void ETIC::buildPictureTab(QWidget* p) {
    XPButton201 = at<QPushButton>(p, "XPButton201", QStringLiteral("Sfoglia"), {120, 120, 1300, 420});
    caption(p, QStringLiteral("File"), {120, 690, 500, 285});
    text20 = at<QLineEdit>(p, "text20", QString(), {700, 660, 7500, 315});
    text20->setMaxLength(255);
    MakeReadOnlyGrey(text20);
    caption(p, QStringLiteral("Allineamento immagine"), {120, 1110, 2100, 285});
    Combo2 = at<QComboBox>(p, "Combo2", QString(), {2300, 1080, 2500, 315});
    fillAlignments(Combo2, 0);
    Image1 = at<QLabel>(p, "Image1", QString(), {120, 1560, 8000, 4200});
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(XPButton201, &QPushButton::clicked, this, &ETIC::choosePicture);
}

// The barcode control sits inside Picture1, 120 twips in. text50 takes the twelve digits, and
// Label100 shows the check digit that Barcode computes from them.
void ETIC::buildBarcodeTab(QWidget* p) {
    Picture1 = at<QFrame>(p, "Picture1", QString(), {120, 120, 8400, 4200});
    Picture1->setFrameShape(QFrame::StyledPanel);
    Barcode = Make<labels::Barcode>(Picture1, "Barcode");
    Barcode->move(twips(120), twips(120));
    caption(p, QStringLiteral("Numero"), {8700, 150, 1200, 285});
    text50 = at<QLineEdit>(p, "text50", QString(), {8700, 450, 1800, 315});
    text50->setMaxLength(12);
    Label100 = at<QLabel>(p, "Label100", QString(), {10560, 480, 500, 285});
    // Each row holds a reference to the member pointer, so assigning s.spin in the loop fills
    // Spin1 to Spin5.
    struct SpinRow {
        QSpinBox*& spin;
        const char* name;
        const char* text;
    };
    SpinRow spins[] = {{Spin1, "Spin1", "Altezza"},
                       {Spin2, "Spin2", "Larghezza"},
                       {Spin3, "Spin3", "Altezza bordi"},
                       {Spin4, "Spin4", "Larghezza bordi"},
                       {Spin5, "Spin5", "Notch"}};
    int y = 900;
    for (SpinRow& s : spins) {
        caption(p, QString::fromUtf8(s.text), {8700, y, 2400, 285});
        s.spin = at<QSpinBox>(p, s.name, QString(), {8700, y + 285, 1500, 315});
        y += 700;
    }
    Check3 = at<QCheckBox>(p, "Check3", QStringLiteral("Mostra numero"), {120, 4500, 2200, 285});
    Check3->setChecked(true);
    caption(p, QStringLiteral("Allineamento "), {3000, 4500, 1300, 285});
    combo3 = at<QComboBox>(p, "combo3", QString(), {4300, 4470, 2500, 315});
    fillAlignments(combo3, 0);

    // Ranges are set before values, because setValue clamps to the current range (0 to 99 by
    // default) and would cut the twips sizes. The border spins take their upper bound from the
    // control's limits at its present size.
    Spin1->setRange(kBarcodeHeightMin, kBarcodeHeightMax);
    Spin1->setSingleStep(kBarcodeStep);
    Spin2->setRange(kBarcodeWidthMin, kBarcodeWidthMax);
    Spin2->setSingleStep(kBarcodeStep);
    // Until the spins move, the controls keep their own sizes.
    for (QSpinBox* s : {Spin1, Spin2, Spin3, Spin4, Spin5}) s->blockSignals(true);
    Spin1->setValue(Barcode->look().heightTwips);
    Spin2->setValue(Barcode->look().widthTwips);
    Spin3->setRange(1, Barcode->borderHeightLimit());
    Spin4->setRange(1, Barcode->borderWidthLimit());
    Spin3->setValue(Barcode->look().borderHeight);
    Spin4->setValue(Barcode->look().borderWidth);
    Spin5->setRange(0, 90);
    Spin5->setValue(25);
    for (QSpinBox* s : {Spin1, Spin2, Spin3, Spin4, Spin5}) s->blockSignals(false);

    // Takes a Barcode setter and returns a slot that applies the value to both twins, so Barcode
    // and Barcode2 never differ in size, borders or notch.
    auto both = [this](auto set) {
        return [this, set](int v) {
            (Barcode->*set)(v);
            (Barcode2->*set)(v);
        };
    };
    // A new height or width narrows what the borders may take. Barcode::update clamps the borders,
    // and readBorderLimits then brings the border spins' ranges to the same limits.
    connect(Spin1, &QSpinBox::valueChanged, this, [this, both](int v) {
        both(&labels::Barcode::setBarHeight)(v);
        readBorderLimits();
    });
    connect(Spin2, &QSpinBox::valueChanged, this, [this, both](int v) {
        both(&labels::Barcode::setBarWidth)(v);
        readBorderLimits();
    });
    connect(Spin3, &QSpinBox::valueChanged, this, both(&labels::Barcode::setBorderHeight));
    connect(Spin4, &QSpinBox::valueChanged, this, both(&labels::Barcode::setBorderWidth));
    connect(Spin5, &QSpinBox::valueChanged, this, both(&labels::Barcode::setNotch));
    connect(Check3, &QCheckBox::toggled, this, [this](bool on) {
        Barcode->setShowNumber(on);
        Barcode2->setShowNumber(on);
    });
    // Every edit of the code goes to both twins. Barcode's changed signal then refreshes the check
    // digit.
    connect(text50, &QLineEdit::textChanged, this, [this](const QString& code) {
        Barcode->setCode(code);
        Barcode2->setCode(code);
    });
    // The tooltip repeats the chosen alignment, in case it is wider than the combo.
    connect(combo3, &QComboBox::activated, this, [this] { combo3->setToolTip(combo3->currentText()); });
    // Only the visible control drives the check digit label. The twin shares its code, so the
    // result would be the same.
    connect(Barcode, &labels::Barcode::changed, this, &ETIC::barcodeChanged);
}

// The grid itself never edits: TxtEdit is laid over the current count cell by StartCountEdit and
// filtered in eventFilter. Moving to another cell writes any count being typed before the
// selection changes.
void ETIC::buildArticlesTab(QWidget* p) {
    Grid1 = at<QTableView>(p, "Grid1", QString(), {120, 120, 6700, 5600});
    grid_ = new ArticleGridModel(this);
    Grid1->setModel(grid_);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grid1->verticalHeader()->hide();
    Grid1->verticalHeader()->setDefaultSectionSize(twips(255));
    const int widths[] = {900, 1800, 3700};
    for (int c = 0; c < 3; ++c) Grid1->setColumnWidth(c, twips(widths[c]));
    Grid1->installEventFilter(this);
    TxtEdit = at<QLineEdit>(p, "TxtEdit", QString(), {0, 0, 900, 255});
    TxtEdit->hide();
    TxtEdit->installEventFilter(this);
    connect(Grid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { commitCountEdit(); });

    caption(p, QStringLiteral("Listino:"), {7000, 150, 1100, 285});
    Combo4 = at<QComboBox>(p, "Combo4", QString(), {8200, 120, 900, 315});
    // Price lists 1 to 50, each with a leading space. PrintArticleLabels trims the text before
    // reading the number.
    for (int n = 1; n <= 50; ++n) Combo4->addItem(QLatin1Char(' ') + QString::number(n));
    Combo4->setCurrentIndex(0);
    caption(p, QStringLiteral("Categoria:"), {7000, 630, 1600, 285});
    text2K = at<QLineEdit>(p, "text2K", QString(), {8700, 600, 2400, 315});
    caption(p, QStringLiteral("Campo libero 1:"), {7000, 1030, 1600, 285});
    text3K = at<QLineEdit>(p, "text3K", QString(), {8700, 1000, 2400, 315});
    caption(p, QStringLiteral("Campo libero 2:"), {7000, 1430, 1600, 285});
    text4K = at<QLineEdit>(p, "text4K", QString(), {8700, 1400, 2400, 315});
    Command7 = at<QPushButton>(p, "Command7", QStringLiteral("Carica (per &codice)"), {7000, 1900, 2000, 420});
    command8 = at<QPushButton>(p, "command8", QStringLiteral("Carica (per &descr.)"), {9100, 1900, 2000, 420});
    Check8 = at<QCheckBox>(p, "Check8", QStringLiteral("Codice"), {7000, 2550, 3000, 285});
    Check7 = at<QCheckBox>(p, "Check7", QStringLiteral("Descrizione"), {7000, 2900, 3000, 285});
    Check9 = at<QCheckBox>(p, "Check9", QStringLiteral("Descrizione aggiuntiva"), {7000, 3250, 3000, 285});
    Check11 = at<QCheckBox>(p, "Check11", QStringLiteral("Listino"), {7000, 3600, 3000, 285});
    Check8->setChecked(true);
    Check7->setChecked(true);
    connect(Command7, &QPushButton::clicked, this, [this] { loadArticles(ArticleOrder::ByCode); });
    connect(command8, &QPushButton::clicked, this, [this] { loadArticles(ArticleOrder::ByDescription); });
}

// Several parties can be chosen at once. A fixed-pitch font keeps the columns inside each party's
// text lined up.
void ETIC::buildPartiesTab(QWidget* p) {
    List1 = at<QListWidget>(p, "List1", QString(), {120, 120, 11000, 5100});
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    List1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    List1->setUniformItemSizes(true);
    command6 = at<QPushButton>(p, "command6", QStringLiteral("Deseleziona tutto"), {120, 5340, 2400, 420});
    connect(command6, &QPushButton::clicked, this, &ETIC::toggleSelection);
}

// ---- the layout in the controls ----

LabelLayout ETIC::layout() const {
    // Reads every control into one LabelLayout. When no option is checked the sheet kind falls
    // back to A4 and the source to Manual, and blank number fields read as 0.
    LabelLayout l;
    l.sheetKind = Option9->isChecked()    ? LabelSheetKind::Inch11
                  : Option10->isChecked() ? LabelSheetKind::Inch12
                  : Option11->isChecked() ? LabelSheetKind::Custom
                                          : LabelSheetKind::A4;
    l.customHeightMm = wholeOf(text25);
    l.columnCount = wholeOf(text1);
    l.rowCount = wholeOf(text2);
    l.labelWidthMm = mmOf(text3);
    l.labelHeightMm = mmOf(text4);
    l.leftMarginMm = mmOf(text5);
    l.topMarginMm = mmOf(text6);
    l.fontName = fontName_;
    l.fontSize = fontSize_;
    l.fontStyleFlags = fontFlags_;
    l.textAlignment = Combo1->currentIndex();
    l.textLines = {testo1->text(), testo2->text(), testo3->text(), testo4->text(), testo5->text()};
    l.pictureOn = check1->isChecked();
    l.pictureFile = text20->text();
    l.pictureAlignment = Combo2->currentIndex();
    l.barcodeOn = check2->isChecked();
    l.barcodeText = text50->text();
    l.barcodeShowNumber = Check3->isChecked();
    l.barcodeAlignment = combo3->currentIndex();
    l.source = Option2->isChecked()    ? LabelSource::Customers
               : Option3->isChecked()  ? LabelSource::Suppliers
               : Option5->isChecked()  ? LabelSource::Articles
               : Option12->isChecked() ? LabelSource::SingleLabel
                                       : LabelSource::Manual;
    l.countMode = Option7->isChecked() ? LabelCountMode::Circular : LabelCountMode::Single;
    l.labelCount = wholeOf(text7);
    l.singleRow = wholeOf(text200);
    l.singleColumn = wholeOf(text201);
    return l;
}

// Only a custom sheet takes a height. Every other kind sets it to 0 and locks it, so layout()
// gives customHeightMm 0 for A4 and both inch kinds.
void ETIC::chooseSheetKind(LabelSheetKind kind) {
    if (kind == LabelSheetKind::Custom) {
        text25->setEnabled(true);
        return;
    }
    text25->setText(QStringLiteral("0"));
    text25->setEnabled(false);
}

// The typed lines are open only to the manual and single-label sources. Each choice empties the
// party list, and customers or suppliers then reload it from their accounts.
void ETIC::chooseSource(LabelSource source) {
    const bool typed = source == LabelSource::Manual || source == LabelSource::SingleLabel;
    for (QLineEdit* t : {testo1, testo2, testo3, testo4, testo5}) {
        t->setEnabled(typed);
        PaintFieldBack(t, typed);
    }
    Image4->setVisible(source != LabelSource::SingleLabel);
    Image5->setVisible(source == LabelSource::SingleLabel);
    if (source == LabelSource::SingleLabel) {
        List1->clear();
        return;
    }
    // Manual labels use single counting only: Single is forced and Circular disabled. The other
    // list sources force Circular instead.
    if (source == LabelSource::Manual) {
        Option6->setEnabled(true);
        Option6->setChecked(true);
        Option7->setEnabled(false);
        Label13->setText(QStringLiteral("Numero totale:"));
        List1->clear();
        return;
    }
    Option7->setEnabled(true);
    Option7->setChecked(true);
    Option6->setEnabled(false);
    List1->clear();
    if (source == LabelSource::Articles) {
        Label13->setText(QStringLiteral("Numero per articolo:"));
        return;
    }
    const bool customers = source == LabelSource::Customers;
    Label13->setText(customers ? QStringLiteral("Numero per cliente:") : QStringLiteral("Numero per fornitore:"));
    // "c" loads customers and "f" suppliers. Each item keeps the party's code under Qt::UserRole
    // for PrintPartyLabels.
    for (const PartyItem& party : LoadPartyList(customers ? QStringLiteral("c") : QStringLiteral("f"))) {
        auto* item = new QListWidgetItem(party.text, List1);
        item->setData(Qt::UserRole, party.code);
    }
    // Everything starts selected. NoUpdate moves the current row to the first item without
    // changing the selection.
    List1->selectAll();
    if (List1->count() > 0) List1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

// Which way it goes is read from the button's caption, which is then swapped. Example: while it
// reads "Deseleziona tutto", a click clears the selection and the caption becomes "Seleziona
// tutto".
void ETIC::toggleSelection() {
    const bool deselect = command6->text() == QLatin1String("Deseleziona tutto");
    if (deselect) List1->clearSelection();
    else List1->selectAll();
    if (List1->count() > 0) List1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    command6->setText(deselect ? QStringLiteral("Seleziona tutto") : QStringLiteral("Deseleziona tutto"));
}

// ---- font and picture ----

void ETIC::chooseFont() {
    // Sets dialogUsed_, which changes how a cancelled picture dialog acts. The dialog opens on the
    // current font and its four style flags.
    dialogUsed_ = true;
    platform::TextStyle style;
    style.family = fontName_;
    style.pointSize = fontSize_;
    style.bold = fontFlags_[StyleBold];
    style.italic = fontFlags_[StyleItalic];
    style.strike = fontFlags_[StyleStrikeOut];
    style.underline = fontFlags_[StyleUnderline];
    // A cancelled dialog, an empty family or a size of 0 or less keeps the font as it was.
    if (!platform::current().chooseTextStyle(style) || style.family.isEmpty() || style.pointSize <= 0) return;
    fontName_ = style.family;
    fontSize_ = float(style.pointSize);
    fontFlags_ = {style.bold, style.italic, style.strike, style.underline};
    Label2->setText(FontCaption(fontName_, fontSize_));
}

// An empty path empties the picture and counts as success. An unreadable file returns false and
// leaves both picture_ and the shown image as they were.
bool ETIC::showPicture(const QString& path) {
    if (path.isEmpty()) {
        picture_ = QImage();
        Image1->clear();
        return true;
    }
    QImage image(path);
    if (image.isNull()) return false;
    picture_ = image;
    // picture_ keeps the full image for printing, and only the copy on screen shrinks. Example:
    // 1600×800 into a 800×600 label gives 800×400, while a smaller image shows at its own size.
    const QSize room = Image1->size();
    QPixmap shown = QPixmap::fromImage(image);
    if (shown.width() > room.width() || shown.height() > room.height())
        shown = shown.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Image1->setPixmap(shown);
    return true;
}

// A cancelled dialog gives an empty path.
void ETIC::choosePicture() {
    const QString path = platform::current().chooseOpenFile(
        QStringLiteral("Apri"), QString(), QStringLiteral("Immagini (*.bmp *.ico *.jpg *.gif)"));
    // Once the window's dialog has served the font or a layout file,
    // cancelling it changes nothing; before, it empties the picture.
    if (path.isEmpty() && dialogUsed_) return;
    // Before any other dialog has been used, this path may be empty, so the field and the picture
    // are cleared.
    text20->setText(path);
    showPicture(path);
}

// ---- barcode ----

void ETIC::barcodeChanged() {
    // A code that gives no barcode shows "-2" in the window's background colour, so it cannot be
    // seen. labelWith and PrintArticleLabels test this text to decide whether a barcode prints.
    const QString digit = QString::number(Barcode->checkDigit());
    Label100->setText(digit);
    QPalette pal = Label100->palette();
    pal.setColor(QPalette::WindowText, digit == QLatin1String("-2") ? pal.color(QPalette::Window)
                                                                    : text50->palette().color(QPalette::Text));
    Label100->setPalette(pal);
}

// Called after a size change, so the border spins cannot go past what the control now allows.
// Narrowing a range may clamp a spin's value, which then goes to both twins.
void ETIC::readBorderLimits() {
    Spin3->setRange(1, Barcode->borderHeightLimit());
    Spin4->setRange(1, Barcode->borderWidthLimit());
}

// ---- the article grid ----

void ETIC::loadArticles(ArticleOrder order) {
    // A count being typed is dropped, not written, before the rows change. The empty set first
    // clears the view, and text7's text is passed as the count to fill in.
    TxtEdit->hide();
    editing_ = QPersistentModelIndex();
    grid_->setRows({});
    grid_->setRows(LoadArticleRows(order, {text2K->text(), text3K->text(), text4K->text()}, text7->text()));
}

// Only the count column can be edited. The cell's rectangle is mapped from the grid's viewport to
// the editor's parent and made one pixel smaller each way, with a minimum of 1.
void ETIC::StartCountEdit(const QString& typed) {
    const QModelIndex cell = Grid1->currentIndex();
    if (!cell.isValid() || cell.column() != 0) return;
    const QChar c = typed.isEmpty() ? QChar() : typed.at(0);
    const QRect r = Grid1->visualRect(cell);
    const QPoint topLeft = Grid1->viewport()->mapTo(TxtEdit->parentWidget(), r.topLeft());
    TxtEdit->setGeometry(topLeft.x(), topLeft.y(), std::max(1, r.width() - 1), std::max(1, r.height() - 1));
    // editing_ records which cell the text will go to. It is a persistent index, so it follows the
    // row if the model moves it.
    editing_ = cell;
    TxtEdit->show();
    TxtEdit->raise();
    TxtEdit->setFocus();
    // Written once the editor has the cursor: the key that opened it is the
    // first of the count being typed, not a content to replace.
    TxtEdit->setText(c.unicode() > 32 ? QString(c) : grid_->data(cell).toString());
    // The cursor goes to the end with nothing selected, so further digits add to the count.
    TxtEdit->end(false);
}

// Does nothing while the editor is hidden. The grid's focus-in and its current-cell change can
// both call this for one edit, and only the first call writes.
void ETIC::commitCountEdit() {
    if (!TxtEdit->isVisible()) return;
    if (editing_.isValid()) grid_->setData(editing_, TxtEdit->text());
    TxtEdit->hide();
    editing_ = QPersistentModelIndex();
}

// Enter writes the count and Esc drops it. Up and Down write it and then move to the same column
// one row up or down, and do nothing past the first or last row.
void ETIC::CountEditorKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The grid taking the focus writes the count into its cell.
        Grid1->setFocus();
        commitCountEdit();
        break;
    case Qt::Key_Escape:
        TxtEdit->hide();
        editing_ = QPersistentModelIndex();
        Grid1->setFocus();
        break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        Grid1->setFocus();
        commitCountEdit();
        const QModelIndex cell = Grid1->currentIndex();
        const int row = cell.row() + (key == Qt::Key_Up ? -1 : 1);
        if (cell.isValid() && row >= 0 && row < grid_->rowCount())
            Grid1->setCurrentIndex(grid_->index(row, cell.column()));
        break;
    }
    default: break;
    }
}

// ---- events ----

bool ETIC::eventFilter(QObject* watched, QEvent* e) {
    // While the count is being typed, only single digits, Backspace and keys without text reach
    // the editor. Any other character beeps and is swallowed.
    if (watched == TxtEdit && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int key = k->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Up ||
            key == Qt::Key_Down) {
            CountEditorKey(key);
            // Enter and Esc are characters the editor refuses too.
            if (key != Qt::Key_Up && key != Qt::Key_Down) Beep();
            return true;
        }
        const QString t = k->text();
        if (key == Qt::Key_Backspace) return false;
        if (!t.isEmpty()) {
            const QChar c = t.at(0);
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && t.size() == 1) return false;
            Beep();
            return true;
        }
        return false;
    }
    // Entering the grid writes any open count. A printable key or Enter on the count column opens
    // the editor, with the key as its first digit (Enter keeps the current count). Esc, Tab and
    // Backtab still reach the grid.
    if (watched == Grid1) {
        if (e->type() == QEvent::FocusIn) commitCountEdit();
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const QString t = k->text();
            const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            if (Grid1->currentIndex().column() == 0 && (!t.isEmpty() || enter) && k->key() != Qt::Key_Escape &&
                k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) {
                StartCountEdit(enter ? QStringLiteral("\r") : t);
                return true;
            }
        }
    }
    // F5 in the first line opens the "ricerca7" lookup into it. If it returns a name, the address
    // fills the lines below, and the key is consumed either way.
    if (watched == testo1) {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F5) {
            LookUpInto(testo1, QStringLiteral("ricerca7"));
            if (!testo1->text().isEmpty()) fillFromFirstLine();
            return true;
        }
        // Left, not interrupted: a message, a menu or another window
        // meanwhile leaves the line as typed.
        if (e->type() == QEvent::FocusOut && FocusIs(watched, e, kOwnMoves))
            fillFromFirstLine();
    }
    return windows::Form::eventFilter(watched, e);
}

// The status hint is cleared each time. A name that AddressLinesOfName does not resolve leaves
// every line as typed. When it does, the first four lines are replaced and testo5 is kept.
void ETIC::fillFromFirstLine() {
    SetStatusHint(QString());
    if (testo1->text().isEmpty()) return;
    std::array<QString, 4> lines;
    if (!AddressLinesOfName(testo1->text(), lines)) return;
    testo1->setText(lines[0]);
    testo2->setText(lines[1]);
    testo3->setText(lines[2]);
    testo4->setText(lines[3]);
}

// ---- printing ----

LabelContent ETIC::labelWith(const LabelLayout& l, const QString& text) const {
    // The picture is used first. A barcode whose code has a check digit then replaces it and goes
    // below the text. With both off the label is text only.
    LabelContent c;
    c.text = text;
    if (l.pictureOn) {
        c.picture = std::make_shared<print::ImagePicture>(picture_);
        c.pictureAlignment = l.pictureAlignment;
    }
    if (l.barcodeOn && Label100->text() != QLatin1String("-2")) {
        c.picture = Barcode->picture();
        c.pictureAlignment = l.barcodeAlignment;
        c.pictureBelowText = true;
    }
    return c;
}

// The field checks run first, so a row or column out of range stops here with the focus on it. A
// missing count stops with no message, and any other refusal shows its text.
void ETIC::printClicked() {
    if (!checks_->leaveForSave()) return;
    const LabelLayout l = layout();
    const PrintRefusal refusal = CheckPrint(l);
    switch (refusal) {
    case PrintRefusal::None: break;
    case PrintRefusal::CountMissing: return;
    case PrintRefusal::RowOutside:
    case PrintRefusal::ColumnOutside: {
        QLineEdit* field = refusal == PrintRefusal::RowOutside ? text200 : text201;
        Beep();
        field->setText(QStringLiteral("0"));
        field->setFocus();
        return;
    }
    default:
        Beep();
        ShowMessage(RefusalText(refusal), MsgExclamation, QString());
        return;
    }
    // Customers, suppliers and articles all go to PrintPartyLabels, which hands articles on to
    // PrintArticleLabels.
    switch (l.source) {
    case LabelSource::Manual: PrintManualLabels(); break;
    case LabelSource::SingleLabel: PrintSingleLabel(); break;
    default: PrintPartyLabels(); break;
    }
}

// The printer dialog comes first: cancelling it prints nothing. Every true return sets the wait
// cursor, which endPrint or an early return has to restore.
bool ETIC::beginPrint() {
    if (!doc_->printerDialog()) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return true;
}

void ETIC::endPrint() {
    doc_->endDoc();
    QApplication::restoreOverrideCursor();
}

// The layout is read after the dialog. Every one of l.labelCount labels gets the same text and
// picture.
void ETIC::PrintManualLabels() {
    if (!beginPrint()) return;
    const LabelLayout l = layout();
    const LabelContent label = labelWith(l, TypedLabelText(l));
    BeginLabelDocument(*doc_, l, false);
    ComposeLabelSheets(*doc_, l, l.labelCount, [&](qint64) { return label; });
    endPrint();
}

// Only selected items print, each by its stored code. When the limit cuts the preparation, a
// warning shows, but the labels prepared still print.
void ETIC::PrintPartyLabels() {
    if (Option5->isChecked()) {
        PrintArticleLabels();
        return;
    }
    if (!beginPrint()) return;
    QStringList codes;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->isSelected()) codes << List1->item(i)->data(Qt::UserRole).toString();
    const LabelLayout l = layout();
    const PreparedLabels prepared = PreparePartyLabels(codes, l.labelCount);
    if (prepared.stoppedAtLimit) ShowMessage(TooManyLabelsText(), MsgExclamation, QStringLiteral("Attenzione"));
    // With nothing to print, only the cursor is restored and the document is never begun.
    if (prepared.texts.empty()) {
        QApplication::restoreOverrideCursor();
        return;
    }
    const LabelContent look = labelWith(l, QString());
    BeginLabelDocument(*doc_, l, false);
    ComposeLabelSheets(*doc_, l, qint64(prepared.texts.size()), [&](qint64 i) {
        LabelContent c = look;
        c.text = prepared.texts[size_t(i)];
        return c;
    });
    endPrint();
}

// What each article's text holds (code, descriptions, price of the chosen list) comes from the
// four checkboxes.
void ETIC::PrintArticleLabels() {
    if (!beginPrint()) return;
    ArticleLabelOptions options;
    options.code = Check8->isChecked();
    options.description = Check7->isChecked();
    options.alternativeDescription = Check9->isChecked();
    options.price = Check11->isChecked();
    options.priceList = Combo4->currentText().trimmed().toInt();
    options.barcode = check2->isChecked();
    const LabelLayout l = layout();
    const PreparedLabels prepared = PrepareArticleLabels(grid_->rows(), options);
    if (prepared.stoppedAtLimit) ShowMessage(TooManyLabelsText(), MsgExclamation, QStringLiteral("Attenzione"));
    if (prepared.texts.empty()) {
        QApplication::restoreOverrideCursor();
        return;
    }
    // Each label its own article's barcode, or none; never another's.  The
    // typed code's check digit still decides whether any label has one.
    const bool barcodes = l.barcodeOn && Label100->text() != QLatin1String("-2");
    // Each distinct code is encoded once. Example: articles with codes A, A and B build two
    // pictures. A code that gives no barcode is cached as nullptr, and its labels print without a
    // picture.
    std::map<QString, std::shared_ptr<const print::CellPicture>> pictures;
    QString lastCode;
    const LabelContent look = labelWith(l, QString());
    BeginLabelDocument(*doc_, l, false);
    ComposeLabelSheets(*doc_, l, qint64(prepared.texts.size()), [&](qint64 i) {
        LabelContent c = look;
        c.text = prepared.texts[size_t(i)];
        // Clears the typed code's barcode that labelWith put in look. Articles with no code of
        // their own then print without a barcode.
        if (l.barcodeOn) c.picture.reset();
        const QString& code = prepared.barcodes[size_t(i)];
        if (barcodes && !code.isEmpty()) {
            auto it = pictures.find(code);
            if (it == pictures.end()) {
                // Each article's barcode copies Barcode2's size, borders, notch and digits
                // setting, and only the code changes.
                BarcodeLook bl = Barcode2->look();
                bl.code = code;
                it = pictures.emplace(code, MakeBarcodePicture(bl)).first;
            }
            c.picture = it->second;
            c.pictureAlignment = l.barcodeAlignment;
            c.pictureBelowText = true;
            lastCode = code;
        }
        return c;
    });
    // Afterwards the hidden twin holds the last code printed.
    if (!lastCode.isEmpty()) Barcode2->setCode(lastCode);
    endPrint();
}

// One label, at the typed row and column of the sheet.
void ETIC::PrintSingleLabel() {
    if (!beginPrint()) return;
    const LabelLayout l = layout();
    BeginLabelDocument(*doc_, l, false);
    PlaceLabel(*doc_, l, l.singleRow, l.singleColumn, labelWith(l, TypedLabelText(l)), false);
    endPrint();
}

// The preview fills every row and column with the same typed label and opens on page 1.
void ETIC::DrawLabelPreview() {
    const LabelLayout l = layout();
    // A custom sheet without a height has no page to draw on: the tab keeps
    // what it showed.
    if (PageHeightTwips(l) <= 0) return;
    const LabelContent label = labelWith(l, TypedLabelText(l));
    BeginLabelDocument(*doc_, l, true);
    for (int r = 1; r <= l.rowCount; ++r)
        for (int c = 1; c <= l.columnCount; ++c) PlaceLabel(*doc_, l, r, c, label, true);
    doc_->endDoc();
    VSPrinter1->setPreviewPage(1);
}

// ---- the layout file ----

void ETIC::SaveLabelLayout() {
    // A name without an extension gets ".eti". A name with any extension keeps it as it is.
    dialogUsed_ = true;
    QString path = platform::current().chooseSaveFile(QStringLiteral("Salva"), QString(), QStringLiteral("*.eti (*.eti)"));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".eti");
    QChar bad;
    // Only a character the file cannot hold gets a message, naming that character.
    if (SaveLabelLayoutFile(path, layout(), &bad) == SaveOutcome::CharacterRefused)
        ShowMessage(QStringLiteral("Il carattere \"%1\" non può essere scritto nel file").arg(bad), MsgExclamation,
                    QStringLiteral("Attenzione"));
}

// A file that cannot be opened is ignored with no message. The file is read over the current
// layout, so values it does not reach stay as the controls show them.
void ETIC::LoadLabelLayout() {
    dialogUsed_ = true;
    const QString path =
        platform::current().chooseOpenFile(QStringLiteral("Apri"), QString(), QStringLiteral("*.eti (*.eti)"));
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    file.close();
    LabelLayout l = layout();
    const LabelFileLoad loaded =
        ApplyLabelLayoutFile(bytes, l, [](const QString& picture) { return !QImage(picture).isNull(); });
    applyLayout(l, loaded.linesApplied);
    // The picture is reloaded only when the file reached its picture line and the check passed to
    // ApplyLabelLayoutFile found an image there.
    if (loaded.linesApplied >= 16 && loaded.pictureShown) showPicture(l.pictureFile);
}

void ETIC::applyLayout(const LabelLayout& l, int lines) {
    if (lines >= 1) {
        QRadioButton* kinds[] = {Option8, Option9, Option10, Option11};
        // The kind's value minus one picks one of Option8 to Option11. If that option is already
        // checked, toggled would not fire, so the kind is applied directly.
        QRadioButton* kind = kinds[int(l.sheetKind) - 1];
        if (kind->isChecked()) chooseSheetKind(l.sheetKind);
        else kind->setChecked(true);
    }
    if (lines >= 2) text25->setText(QString::number(l.customHeightMm));
    if (lines >= 3) text1->setText(QString::number(l.columnCount));
    if (lines >= 4) text2->setText(QString::number(l.rowCount));
    QLineEdit* mm[] = {text3, text4, text5, text6};
    const double values[] = {l.labelWidthMm, l.labelHeightMm, l.leftMarginMm, l.topMarginMm};
    for (int i = 0; i < 4; ++i)
        if (lines >= 5 + i) mm[i]->setText(mmText(values[i]));
    if (lines >= 9) fontName_ = l.fontName;
    // The caption and the caption's font change only when the size line is read. A file that stops
    // after the name keeps the name but leaves the caption as it was.
    if (lines >= 10) {
        fontSize_ = l.fontSize;
        Label2->setText(FontCaption(fontName_, fontSize_));
        QFont shown = Label2->font();
        shown.setFamily(fontName_);
        Label2->setFont(shown);
    }
    for (int i = 0; i < 4; ++i)
        if (lines >= 11 + i) fontFlags_[size_t(i)] = l.fontStyleFlags[size_t(i)];
    if (lines >= 15) Combo1->setCurrentIndex(l.textAlignment);
    if (lines >= 16) text20->setText(l.pictureFile);
    if (lines >= 17) Combo2->setCurrentIndex(l.pictureAlignment);
    QLineEdit* typed[] = {testo1, testo2, testo3, testo4, testo5};
    for (int i = 0; i < 5; ++i)
        if (lines >= 18 + i) typed[i]->setText(l.textLines[size_t(i)]);
}

TAVRO_REGISTER_WINDOW(ETIC)
