// REGOFF: sets the company's sales promotion.
#include "documents/issue/REGOFF.h"

#include "shared/Counters.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/State.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace documents {

// Flat model: an index with a valid parent has no rows, so a view sees one level, one row per
// PromotionRow in rows_.
int PromotionGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}
// Three columns, in the order data and headerData use: discount, code, description.
int PromotionGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

// Only display text and alignment are answered. A row outside rows_, or any other role, gets an
// empty QVariant, so the view shows nothing for it.
QVariant PromotionGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size())) return {};
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    // Column 0 is the discount text. Any column from 2 up falls to the description through the
    // default branch.
    const PromotionRow& r = rows_[std::size_t(index.row())];
    switch (index.column()) {
    case 0: return r.discount;
    case 1: return r.code;
    default: return r.description;
    }
}

// Vertical headers get nothing; the grid hides them in the constructor.
QVariant PromotionGridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal) return {};
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    static const char* const names[] = {"Sconto", "Codice", "Descrizione"};
    // A section outside 0..2 gets an empty QVariant instead of reading past names.
    return section >= 0 && section < 3 ? QString::fromLatin1(names[section]) : QVariant();
}

// The reset pair tells attached views that every row may have changed, so they drop their current
// index and selection; the vector is moved into rows_.
void PromotionGridModel::setRows(std::vector<PromotionRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// A row out of range, -1 included, is ignored with no signal. Only the discount cell of that row
// is reported changed.
void PromotionGridModel::setDiscount(int row, const QString& text) {
    if (row < 0 || row >= int(rows_.size())) return;
    rows_[std::size_t(row)].discount = text;
    emit dataChanged(index(row, 0), index(row, 0));
}

// On an empty model there is nothing to set, and index(-1, 0) would be invalid, so it returns
// before emitting. With 5 rows the range reported is (0,0) to (4,0).
void PromotionGridModel::setEveryDiscount(const QString& text) {
    if (rows_.empty()) return;
    for (PromotionRow& r : rows_) r.discount = text;
    emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, 0));
}

}  // namespace documents

namespace {

using documents::PromotionOrder;

// The hourglass for the length of a scope.
struct Hourglass {
    // The wait cursor is pushed on construction and popped on destruction, so every way out of the
    // scope, early returns included, restores it.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

// A key typed into a discount: digits and backspace are taken while the
// discount stays at most 99; anything else typed is dropped with a beep.
// Keys that type nothing (arrows, Tab, Delete) pass.  True when dropped.
bool DropDiscountKey(QLineEdit* field, QKeyEvent* e) {
    const QString t = e->text();
    // Backspace and Delete pass without the digit check, so shortening a discount never beeps.
    if (t.isEmpty() || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete || e->key() == Qt::Key_Tab ||
        e->key() == Qt::Key_Backtab)
        return false;
    if (t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9')) {
        QString after = field->text();
        // The digit replaces the selection when there is one and is otherwise inserted at the
        // cursor, so `after` is what the field would hold if the key went through. Example: "12"
        // fully selected and "3" typed gives "3"; "9" with the cursor at its end and "5" typed
        // gives "95".
        const int from = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
        const int cut = field->hasSelectedText() ? int(field->selectedText().size()) : 0;
        after.replace(from, cut, t);
        if (documents::IsPromotionDiscountText(after)) return false;
    }
    // Reached by any key that types something other than one digit, and by a digit whose result
    // fails IsPromotionDiscountText.
    Beep();
    return true;
}

// The "Sconto:" field takes digits alone, up to 99.
class DiscountKeys : public QObject {
public:
    using QObject::QObject;
    // Only key presses are filtered. The cast assumes a QLineEdit is watched, as the constructor
    // installs it on text3 alone.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) return DropDiscountKey(static_cast<QLineEdit*>(o), static_cast<QKeyEvent*>(e));
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

// Builds the promotion window. The grid cannot be edited by Qt itself: discounts are typed into
// the hidden TxtEdit laid over the current cell. The buttons list the articles, load the stored
// offer, fill or clear every discount, and register the promotion.
REGOFF::REGOFF(QWidget* parent)
    : windows::Form({.name = "REGOFF", .title = QStringLiteral("Registrazione offerta di vendita"),
                     .twipsSize = {9960, 8160}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Data inizio:"), {240, 300, 1200, 255});
    text1 = add<DateField>("text1", {1440, 240, 1320, 315});
    Label2 = add<QLabel>("Label2", QStringLiteral("Data fine:"), {3000, 300, 1080, 255});
    text2 = add<DateField>("text2", {4080, 240, 1320, 315});
    Label3 = add<QLabel>("Label3", QStringLiteral("Sconto:"), {5640, 300, 840, 255});
    text3 = add<QLineEdit>("text3", {6480, 240, 600, 315});
    for (DateField* d : {text1, text2}) d->setPresetWithYear(true);
    // The filter's parent is text3, so it is deleted with the field.
    text3->installEventFilter(new DiscountKeys(text3));

    Option1 = add<QRadioButton>("Option1", QStringLiteral("Si applica solo se non c'è già uno sconto"),
                                {240, 720, 4560, 255});
    Option2 = add<QRadioButton>("Option2", QStringLiteral("Sostituisce lo sconto (se minore)"), {240, 1000, 4560, 255});
    Option3 = add<QRadioButton>("Option3", QStringLiteral("Si somma allo sconto"), {240, 1280, 4560, 255});
    // One mode is checked from the start, so registration always finds a combine mode.
    Option1->setChecked(true);
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Inserimento automatico sconto articolo selezionato"),
                            {4920, 720, 4800, 255});

    Label4 = add<QLabel>("Label4", QStringLiteral("Categoria:"), {240, 1740, 1200, 255});
    text2K = add<QLineEdit>("text2K", {1440, 1680, 1560, 315});
    Label5 = add<QLabel>("Label5", QStringLiteral("Campo libero 1:"), {3120, 1740, 1440, 255});
    text3K = add<QLineEdit>("text3K", {4560, 1680, 1560, 315});
    Label6 = add<QLabel>("Label6", QStringLiteral("Campo libero 2:"), {6240, 1740, 1440, 255});
    text4K = add<QLineEdit>("text4K", {7680, 1680, 1560, 315});

    Grid1 = add<QTableView>("Grid1", {240, 2160, 9480, 4800});
    model_ = new documents::PromotionGridModel(Grid1);
    Grid1->setModel(model_);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grid1->verticalHeader()->hide();
    Grid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Grid1->setColumnWidth(0, twips(900));
    Grid1->setColumnWidth(1, twips(1800));
    Grid1->setColumnWidth(2, twips(6000));
    Grid1->setTabKeyNavigation(false);
    // TxtEdit floats over the current discount cell. gridKey opens it, and endCellEdit writes its
    // text back into the row it was opened on.
    TxtEdit = add<QLineEdit>("TxtEdit");
    TxtEdit->hide();

    Command7 = add<QPushButton>("Command7", QStringLiteral("Carica (per codice)"), {240, 7080, 1800, 405});
    command8 = add<QPushButton>("command8", QStringLiteral("Carica (per descr.)"), {2100, 7080, 1800, 405});
    Command3 = add<QPushButton>("Command3", QStringLiteral("Carica offerta"), {3960, 7080, 1560, 405});
    command1 = add<QPushButton>("command1", QStringLiteral("Seleziona tutti"), {5580, 7080, 1380, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("Azzera tutti"), {7020, 7080, 1380, 405});
    Command4 = add<QPushButton>("Command4", QStringLiteral("&Registra"), {6960, 7560, 1320, 405});
    Command5 = add<QPushButton>("Command5", QStringLiteral("&Annulla"), {8400, 7560, 1320, 405});

    // The window filters both widgets, so it sees their keys and focus changes before they handle
    // them.
    Grid1->installEventFilter(this);
    TxtEdit->installEventFilter(this);
    // Moving to another cell commits an open edit into editRow_, not into the newly current row.
    connect(Grid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { endCellEdit(); });
    // With Check1 ticked, a click on any cell writes the proposed discount into that row and makes
    // its discount cell current. A refused discount beeps and changes nothing.
    connect(Grid1, &QTableView::clicked, this, [this](const QModelIndex& at) {
        if (!Check1->isChecked() || !at.isValid()) return;
        QString text;
        if (!proposedDiscount(text)) return;
        model_->setDiscount(at.row(), text);
        Grid1->setCurrentIndex(model_->index(at.row(), 0));
    });
    connect(Command7, &QPushButton::clicked, this, [this] { ListPromotionArticles(PromotionOrder::ByCode); });
    connect(command8, &QPushButton::clicked, this, [this] { ListPromotionArticles(PromotionOrder::ByDescription); });
    connect(Command3, &QPushButton::clicked, this, [this] { LoadSalesPromotion(); });
    connect(command1, &QPushButton::clicked, this, [this] {
        QString text;
        if (proposedDiscount(text)) model_->setEveryDiscount(text);
    });
    connect(Command2, &QPushButton::clicked, this, [this] { model_->setEveryDiscount(QString()); });
    connect(Command4, &QPushButton::clicked, this, [this] { RegisterSalesPromotion(); });
    connect(Command5, &QPushButton::clicked, this, [this] { closeWindow(); });
}

documents::PromotionFilters REGOFF::filters() const {
    return {text2K->text(), text3K->text(), text4K->text()};
}

// `text` is set even when refused; the callers use it only on true.
bool REGOFF::proposedDiscount(QString& text) {
    text = text3->text().trimmed();
    // A discount of 100 or more would give the goods away: a pasted one is
    // refused here as the keys refuse it.
    if (documents::IsPromotionDiscountText(text)) return true;
    Beep();
    text3->setFocus();
    return false;
}

// An open edit is committed and the grid emptied before the listing, so the hourglass runs over an
// empty grid. The filters are read from the three key fields at call time.
void REGOFF::ListPromotionArticles(PromotionOrder order) {
    endCellEdit();
    model_->setRows({});
    Hourglass busy;
    std::vector<documents::PromotionRow> rows;
    documents::ListPromotionArticles(order, filters(), false, rows);
    model_->setRows(std::move(rows));
}

void REGOFF::LoadSalesPromotion() {
    // G.fx.rb is a shared record. It is read first only to test promotionSaved, then read again
    // after the listing; the fields shown come from that second read.
    SalesOfferRecord& offer = G.fx.rb;
    ReadSalesOffer(offer);
    if (offer.promotionSaved == 0) {
        Beep();
        ShowMessage(QStringLiteral("Non esiste nessuna offerta precedente"), 48, QString());
        return;
    }
    endCellEdit();
    model_->setRows({});
    Hourglass busy;
    std::vector<documents::PromotionRow> rows;
    documents::ListPromotionArticles(PromotionOrder::ByCode, filters(), true, rows);
    model_->setRows(std::move(rows));
    ReadSalesOffer(offer);
    // An empty stored date leaves the field empty instead of going through KeyToDate.
    text1->setDateText(offer.promotionStart.isEmpty() ? QString() : KeyToDate(offer.promotionStart));
    text2->setDateText(offer.promotionEnd.isEmpty() ? QString() : KeyToDate(offer.promotionEnd));
    text3->setText(QString::number(offer.proposedDiscount));
    // A combineMode outside 1..3 leaves the radio buttons as they were.
    if (offer.combineMode == 1) Option1->setChecked(true);
    else if (offer.combineMode == 2) Option2->setChecked(true);
    else if (offer.combineMode == 3) Option3->setChecked(true);
}

// Checks run in order, each stopping without a message: start date, end date, rows present, then
// the operator's confirmation. Only then is anything written.
void REGOFF::RegisterSalesPromotion() {
    endCellEdit();
    QString start = text1->dateText();
    if (!IsValidDate(start)) {
        text1->setFocus();
        return;
    }
    QString end = text2->dateText();
    if (!IsValidDate(end)) {
        text2->setFocus();
        return;
    }
    if (model_->rows().empty()) return;
    if (ShowMessage(QStringLiteral("Conferma registrazione offerta di vendita?"), 292, QString()) != 6) return;
    documents::PromotionSettings settings;
    settings.start = start;
    settings.end = end;
    // 3 when Option3 is checked, 2 when Option2 is, otherwise 1.
    settings.combineMode = Option3->isChecked() ? 3 : Option2->isChecked() ? 2 : 1;
    // The value is capped at 32767 so the qint16 cast cannot wrap; a value of 40000 would be
    // stored as 32767.
    settings.proposedDiscount = qint16(qMin(documents::PromotionDiscountValue(text3->text().trimmed()), 32767));
    qint16 st;
    {
        // The inner scope restores the cursor before the window closes or stays open.
        Hourglass busy;
        st = documents::RegisterSalesPromotion(model_->rows(), settings);
    }
    // A registration that failed was reported and took nothing: the window
    // keeps what the operator set.
    if (st == 0) closeWindow();
}

// The cell's rectangle is mapped from viewport to window coordinates and shrunk by 8 twips in each
// direction, never below 1 pixel, so the editor sits inside the grid lines.
void REGOFF::startCellEdit(const QString& text) {
    const QModelIndex at = Grid1->currentIndex();
    if (!at.isValid()) return;
    editRow_ = at.row();
    const QRect cell = Grid1->visualRect(at);
    const QPoint topLeft = Grid1->viewport()->mapTo(this, cell.topLeft());
    TxtEdit->setGeometry(topLeft.x(), topLeft.y(), qMax(1, cell.width() - twips(8)), qMax(1, cell.height() - twips(8)));
    TxtEdit->show();
    TxtEdit->raise();
    TxtEdit->setFocus();
    // Written once the editor has the cursor: the key that opened it is the
    // first of the discount being typed, not a content to replace.
    TxtEdit->setText(text);
    TxtEdit->setCursorPosition(int(text.size()));
}

// A hidden editor means no edit is open, so repeated calls write nothing.
void REGOFF::endCellEdit() {
    if (!TxtEdit->isVisible()) return;
    TxtEdit->hide();
    model_->setDiscount(editRow_, TxtEdit->text());
    editRow_ = -1;
}

// Returning true swallows the key. A space or control character (code 32 or lower) opens the
// editor on the row's current discount. A printable character opens it with that character alone:
// typing "7" on a discount of "15" starts from "7".
bool REGOFF::gridKey(QKeyEvent* e) {
    const QString t = e->text();
    if (t.isEmpty()) return false;  // the arrows move through the grid
    const QModelIndex at = Grid1->currentIndex();
    // Keys that type something in the code or description columns are swallowed without effect.
    if (!at.isValid() || at.column() != 0) return true;  // typing elsewhere does nothing
    const ushort code = t[0].unicode();
    if (code <= 32) startCellEdit(model_->rows()[std::size_t(at.row())].discount);
    else startCellEdit(t.left(1));
    return true;
}

bool REGOFF::editorKey(QKeyEvent* e) {
    // The row is kept before endCellEdit resets editRow_ to -1, so Up and Down move from the
    // edited row.
    const int row = editRow_;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Grid1->setFocus();
        endCellEdit();
        Beep();  // Enter is no digit: dropped as every other key
        return true;
    case Qt::Key_Escape:
        // Hiding without setDiscount drops the typed text, and the row keeps its old discount.
        TxtEdit->hide();
        editRow_ = -1;
        Grid1->setFocus();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        Grid1->setFocus();
        endCellEdit();
        // Editing row 0, Up gives -1, so the current cell stays where it is; on the last row Down
        // does the same.
        const int to = e->key() == Qt::Key_Up ? row - 1 : row + 1;
        if (to >= 0 && to < model_->rowCount()) Grid1->setCurrentIndex(model_->index(to, 0));
        return true;
    }
    default:
        return DropDiscountKey(TxtEdit, e);
    }
}

bool REGOFF::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid1) {
        // The grid taking focus, for example from a click on it, commits an open edit.
        if (event->type() == QEvent::FocusIn) endCellEdit();
        else if (event->type() == QEvent::KeyPress && gridKey(static_cast<QKeyEvent*>(event))) return true;
    } else if (watched == TxtEdit && event->type() == QEvent::KeyPress) {
        return editorKey(static_cast<QKeyEvent*>(event));
    }
    return windows::Form::eventFilter(watched, event);
}

TAVRO_REGISTER_WINDOW(REGOFF)
