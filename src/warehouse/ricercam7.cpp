// ricercam7: the advanced article lookup.
#include "warehouse/ricercam7.h"

#include "shared/EntryFields.h"
#include "shared/FixedNameFiles.h"
#include "shared/ListViews.h"
#include "shared/PlainLineFields.h"
#include "shared/State.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using windows::Make;
using windows::TwipsRect;

namespace {

// Columns of the list: column 0 is 1650 twips wide, column 14 is 225, and the rest are
// kShownWidth.
constexpr int kColumns = 15;
constexpr int kShownWidth = 1800;  // a column shown, in twips
// Columns 7, 8 and 9 carry the headings of the lists chosen in Combo1, Combo2 and Combo3.
constexpr int kFirstPriceColumn = 7;

// The column of the list a column box shows or hides: box i is column i.
int columnOfBox(int box) { return box; }

// At most 4096 bytes are read; a file that will not open gives an empty text.
QByteArray fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(4096) : QByteArray();
}

}  // namespace

// The dialog is placed on the screen, not in the work area like the report windows.
ricercam7::ricercam7(QWidget* parent)
    : windows::Dialog({.name = "ricercam7", .title = QStringLiteral("Ricerca articoli"), .twipsSize = {11490, 6840},
                       .placement = windows::Placement::Screen, .editMenu = true},
                      parent) {
    Label2 = add<QLabel>("Label2", QStringLiteral("Testo da ricercare"), {120, 150, 1680, 255});
    text1 = add<QLineEdit>("text1", {1800, 120, 3600, 315});
    text1->setMaxLength(30);
    UsePlainLineEntry(text1);

    Image2 = add<QLabel>("Image2", QStringLiteral("Ricerca nei campi:"), {120, 540, 3000, 255});
    const char* fieldCaptions[] = {"Codice", "Descrizione", "Descrizi. agg.", "Categoria", "Campo libero 1",
                                   "Campo libero 2"};
    // fieldCaptions holds six captions, so kSearchFields may be at most six; each box sits 1860
    // twips right of the one before.
    for (int i = 0; i < warehouse::kSearchFields; ++i) {
        const QByteArray name = "Check" + QByteArray::number(i + 1);
        Check[std::size_t(i)] = add<QCheckBox>(name.constData(), QString::fromUtf8(fieldCaptions[i]),
                                               {120 + i * 1860, 780, 1800, 285});
    }

    Image1 = add<QLabel>("Image1", QStringLiteral("Visualizza"), {120, 1200, 3000, 255});
    struct Box {
        const char* caption;
        TwipsRect rect;
    };
    // There are thirteen boxes, each taken by its column box number minus one, so kColumnBoxes may
    // be at most thirteen; the third shares its place with Categoria.
    const Box boxes[] = {
        {"Descrizione", {120, 1440, 1500, 285}},    {"Descriz. agg.", {1680, 1440, 1500, 285}},
        {"invisibile", {3240, 1440, 1320, 285}},    {"Categoria", {3240, 1440, 1320, 285}},
        {"Libero 1", {4620, 1440, 1200, 285}},      {"Libero 2", {5880, 1440, 1200, 285}},
        {"List.", {120, 1800, 720, 285}},           {"List.", {1800, 1800, 720, 285}},
        {"List.", {3480, 1800, 720, 285}},          {"Esistenza", {5160, 1800, 1320, 285}},
        {"Ordinato", {6540, 1800, 1320, 285}},      {"Impegnato", {7920, 1800, 1320, 285}},
        {"Disponibilità", {9300, 1800, 1680, 285}},
    };
    for (int i = 1; i <= warehouse::kColumnBoxes; ++i) {
        const Box& b = boxes[i - 1];
        // Every box has the name "Checkx"; the Index property tells them apart.
        QCheckBox* box = add<QCheckBox>("Checkx", QString::fromUtf8(b.caption), b.rect);
        box->setProperty("Index", i);
        Checkx[std::size_t(i)] = box;
    }
    // The box of the column never filled is not there for the operator.
    Checkx[3]->setVisible(false);
    // Each combo sits just right of its "List." box: the first box spans 120 to 840, and its combo
    // starts at 840.
    Combo1 = add<QComboBox>("Combo1", {840, 1785, 840, 315});
    Combo2 = add<QComboBox>("Combo2", {2520, 1785, 840, 315});
    Combo3 = add<QComboBox>("Combo3", {4200, 1785, 840, 315});

    XPLV1 = add<lists::GridView>("XPLV1", {120, 2220, 11130, 4380});

    // The design's ticks, then the columns, then the settings of the last use.
    const warehouse::AdvancedLookupSettings design;
    for (int i = 0; i < warehouse::kSearchFields; ++i) Check[std::size_t(i)]->setChecked(design.fields[std::size_t(i)]);
    for (int i = 1; i <= warehouse::kColumnBoxes; ++i) Checkx[std::size_t(i)]->setChecked(design.columns[std::size_t(i - 1)]);
    BuildSearchColumns();
    HideUntickedColumns();
    // The result is cleared on opening, so a dialog closed without a choice leaves it empty.
    G.LookupResult.clear();
    // Items run "1" to "50", so a list number is its index plus one.
    for (QComboBox* c : choosers())
        for (int n = 1; n <= 50; ++n) c->addItem(QString::number(n));
    for (int c = 0; c < 3; ++c) choosers()[std::size_t(c)]->setCurrentIndex(design.priceLists[std::size_t(c)] - 1);
    LoadSearchSettings();
    // Headings are set after loading because the activated signal fires only on the operator's
    // choice, not on setCurrentIndex.
    for (int c = 0; c < 3; ++c)
        XPLV1->listModel()->setHeading(kFirstPriceColumn + c,
                                       warehouse::PriceListHeading(choosers()[std::size_t(c)]->currentIndex() + 1));

    for (int i = 1; i <= warehouse::kColumnBoxes; ++i) {
        QCheckBox* box = Checkx[std::size_t(i)];
        connect(box, &QCheckBox::clicked, this, [this, i, box] {
            // Box i shows column i; a column shown again gets kShownWidth, whatever width it had
            // before.
            XPLV1->setColumnHidden(columnOfBox(i), !box->isChecked());
            if (box->isChecked()) XPLV1->setColumnWidth(columnOfBox(i), twips(kShownWidth));
        });
    }
    for (int c = 0; c < 3; ++c) {
        QComboBox* chooser = choosers()[std::size_t(c)];
        connect(chooser, &QComboBox::activated, this, [this, c, chooser] {
            XPLV1->listModel()->setHeading(kFirstPriceColumn + c, warehouse::PriceListHeading(chooser->currentIndex() + 1));
        });
    }
    connect(text1, &QLineEdit::returnPressed, this, [this] {
        if (text1->text().isEmpty()) return;
        // The text and the flag are set before the focus moves to the list, because that move
        // makes text1 lose focus and the event filter reads them.
        searchedText_ = text1->text();
        searchedByEnter_ = true;
        SearchArticles();
        XPLV1->setFocus(Qt::OtherFocusReason);
    });
    // Any edit after Enter means the next leaving searches again.
    connect(text1, &QLineEdit::textEdited, this, [this] { searchedByEnter_ = false; });
    text1->installEventFilter(this);
    // Enter on a row, or a double-click (either may report the same choice).
    connect(XPLV1, &QAbstractItemView::activated, this, [this](const QModelIndex& i) { chooseRow(i.row()); });
    connect(XPLV1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { chooseRow(i.row()); });
    text1->setFocus(Qt::OtherFocusReason);
}

// Headings are built for lists 1, 2 and 3; the constructor then sets the price headings from the
// combos.
void ricercam7::BuildSearchColumns() {
    QList<int> widths;
    for (int c = 0; c < kColumns; ++c) widths << (c == 0 ? 1650 : c == kColumns - 1 ? 225 : kShownWidth);
    XPLV1->setHeadings(warehouse::AdvancedLookupHeadings({1, 2, 3}), widths);
    // Columns 7 to 14 are right-aligned.
    for (int c = kFirstPriceColumn; c < kColumns; ++c)
        XPLV1->listModel()->setAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

// Box i governs column i; columns 0 and 14 have no box.
void ricercam7::HideUntickedColumns() {
    for (int i = 1; i <= warehouse::kColumnBoxes; ++i)
        XPLV1->setColumnHidden(columnOfBox(i), !Checkx[std::size_t(i)]->isChecked());
}

warehouse::AdvancedLookupSettings ricercam7::settings() const {
    warehouse::AdvancedLookupSettings s;
    for (int i = 0; i < warehouse::kSearchFields; ++i) s.fields[std::size_t(i)] = Check[std::size_t(i)]->isChecked();
    for (int i = 1; i <= warehouse::kColumnBoxes; ++i)
        s.columns[std::size_t(i - 1)] = Checkx[std::size_t(i)]->isChecked();
    // Stored 1-based: index 0 is list 1.
    for (int c = 0; c < 3; ++c) s.priceLists[std::size_t(c)] = choosers()[std::size_t(c)]->currentIndex() + 1;
    return s;
}

void ricercam7::LoadSearchSettings() {
    // Files missing, empty or unreadable leave the design as it stands.
    warehouse::AdvancedLookupSettings s = settings();
    warehouse::ReadFieldSettings(fileText(warehouse::FieldSettingsPath()), s);
    warehouse::ReadColumnSettings(fileText(warehouse::ColumnSettingsPath()), s);
    for (int i = 0; i < warehouse::kSearchFields; ++i) Check[std::size_t(i)]->setChecked(s.fields[std::size_t(i)]);
    for (int i = 1; i <= warehouse::kColumnBoxes; ++i) Checkx[std::size_t(i)]->setChecked(s.columns[std::size_t(i - 1)]);
    for (int c = 0; c < 3; ++c) choosers()[std::size_t(c)]->setCurrentIndex(s.priceLists[std::size_t(c)] - 1);
    HideUntickedColumns();
}

void ricercam7::SaveSearchSettings() {
    // Errors are ignored: the next opening reads whatever the files hold.
    const warehouse::AdvancedLookupSettings s = settings();
    ReplaceFixedNameFile(warehouse::FieldSettingsPath(), warehouse::FieldSettingsText(s));
    ReplaceFixedNameFile(warehouse::ColumnSettingsPath(), warehouse::ColumnSettingsText(s));
}

void ricercam7::SearchArticles() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The old rows are cleared before the new source is set, under the wait cursor.
    XPLV1->clear();
    const warehouse::AdvancedLookupSettings s = settings();
    XPLV1->setSource(std::make_unique<lists::VectorSource>(
        warehouse::SearchArticles(text1->text(), s.fields, s.priceLists, G.param.rb.priceDecimals)));
    QApplication::restoreOverrideCursor();
}

void ricercam7::chooseRow(int row) {
    // Once accepted, the dialog is hidden, so a second report of the same choice is dropped; rows
    // out of range are ignored too.
    if (!isVisible() || row < 0 || row >= XPLV1->rowCount()) return;
    // The row's key, trimmed, is the result the caller reads.
    G.LookupResult = XPLV1->listModel()->key(row).trimmed();
    accept();
}

void ricercam7::done(int result) {
    // Every close except an acceptance empties the result, and every close saves the settings.
    if (result != QDialog::Accepted) G.LookupResult.clear();
    SaveSearchSettings();
    windows::Dialog::done(result);
}

void ricercam7::keyPressEvent(QKeyEvent* e) {
    // Escape rejects, which clears the result and saves the settings through done.
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    windows::Dialog::keyPressEvent(e);
}

bool ricercam7::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the field searches, unless Enter has just searched this text;
    // a message or a menu meanwhile is no leaving, and forgets nothing.
    if (watched == text1 && event->type() == QEvent::FocusOut && isVisible() && !text1->text().isEmpty() &&
        FocusIs(watched, event, kMoves)) {
        // Enter has already searched this very text when the flag is still set and the text is
        // unchanged.
        const bool sameAsEnter = searchedByEnter_ && searchedText_ == text1->text();
        if (!sameAsEnter) SearchArticles();
        // The flag is dropped after every real leaving, so the next leaving searches.
        searchedByEnter_ = false;
    }
    return windows::Dialog::eventFilter(watched, event);
}

TAVRO_REGISTER_WINDOW(ricercam7)
