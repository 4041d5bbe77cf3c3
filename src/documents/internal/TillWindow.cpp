// The till window, in its two configurations.
#include "documents/internal/TillWindow.h"

#include "shared/EntryFields.h"
#include "documents/issue/DocumentWorkspace.h"
#include "layouts/DocumentPrintWindow.h"
#include "platform/Platform.h"
#include "shared/Counters.h"
#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "warehouse/ArticleCodeField.h"
#include "warehouse/ArticleLookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTimer>

namespace {

// These archive numbers and read positions are passed only to ReportStatus, with a failing status:
// the counter read in proposeNumber and the VAT-code read in the constructor.
constexpr int kCountersArchive = 4;
constexpr int kVatCodesArchive = 9;
constexpr int kCounterReadAtLoad = 1288;
constexpr int kVatCodeReadAtLoad = 1263;
// Columns count characters from 1 in the fixed-pitch line font. build places a heading at origin +
// blank width × (column − 1), so with a 7-pixel blank the description heading starts 98 pixels
// right of the code heading. kLastColumn is used without the − 1, so the combined heading ends
// after character 76.
constexpr int kCodeColumn = 1;         // where each heading begins over the lines
constexpr int kDescriptionColumn = 15;
constexpr int kQuantityColumn = 46;
constexpr int kLastColumn = 76;

// Any event other than a key press returns false before the cast, so the static_cast only ever
// sees a QKeyEvent. Both the main Return key and the keypad Enter count.
bool isEnter(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The list and most of its headings share this font, so headings placed by the width of one blank
// line up with the characters of every line. The style hint and fixed pitch ask for a monospaced
// substitute when Courier New is not installed.
QFont lineFont() {
    QFont f(QStringLiteral("Courier New"), 10);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

}  // namespace

// The configured layout decides revision_ for the window's whole life and is also given to doc_.
// That one choice separates the till from its revision here, in the number field's leave check,
// and in registration.
TillWindow::TillWindow(const Configuration& c, QWidget* parent)
    : windows::Form({.name = c.name, .title = c.title, .twipsSize = {10920, 7440},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = true},
                    parent),
      revision_(c.layout == documents::TillLayout::Revision),
      doc_(c.layout) {
    // Everything below fills widgets that build creates, so it has to run first.
    build();
    windows::UseKeypadComma(this);

    // Price lists 1 to 50, each with a leading blank. codeLeft reads the chosen text back through
    // Val to pick the article's list price.
    for (int i = 1; i <= 50; ++i) combo1->addItem(QLatin1Char(' ') + QString::number(i));
    combo1->setCurrentIndex(0);
    // Empty payment kinds are skipped. If none is left, Combo2 stays empty and no index is set.
    for (const QString& kind : G.param.rb.documentPaymentTypes)
        if (!kind.isEmpty()) Combo2->addItem(kind);
    if (Combo2->count() > 0) Combo2->setCurrentIndex(0);
    // The copy count is read back through Val in printCopies.
    for (int i = 1; i <= 9; ++i) Combo3->addItem(QString::number(i));
    Combo3->setCurrentIndex(0);
    Sconto1->setText(QStringLiteral("0"));
    Quantita->setText(QStringLiteral("0"));
    text10->setValue(0);
    // Only the till gets today's date and a proposed number. The revision leaves both empty until
    // loadLeft fills the date from the stored document.
    if (!revision_) {
        text2->setDateText(G.TodayText);
        proposeNumber();
    }
    // A failed VAT-slot load is reported, but the window still opens.
    if (const qint16 st = doc_.loadVatSlots(); st != vmx::Ok)
        ReportStatus(st, OpRead, kVatCodesArchive, kVatCodeReadAtLoad);
    // The offer is read once here and is used by addLine for the discount of every line.
    ReadSalesOffer(offer_);
}

void TillWindow::build() {
    using windows::Make;
    Label1 = add<QLabel>("Label1", QStringLiteral("Numero:"), {120, 165, 840, 255});
    text1 = add<QLineEdit>("text1", {960, 120, 960, 315});
    // Five digits match the 1 to 99999 range that numberLeft and LoadTillDocument accept.
    text1->setMaxLength(5);
    text1->setAlignment(Qt::AlignRight);
    UseDigitsOnly(text1);
    SelectAllOnEntry(text1);
    Label2 = add<QLabel>("Label2", QStringLiteral("Data:"), {2160, 165, 600, 255});
    text2 = add<DateField>("text2", {2760, 120, 1320, 315});
    Label3 = add<QLabel>("Label3", QStringLiteral("Listino:"), {4320, 165, 840, 255});
    combo1 = add<QComboBox>("combo1", {5160, 120, 960, 315});
    Label4 = add<QLabel>("Label4", QStringLiteral("Sconto:"), {6360, 165, 840, 255});
    // Whole percentages: "1,5" is refused from its comma on, never taken for 15.
    Sconto1 = add<RateField>("Sconto1", {7200, 120, 600, 315});
    // No sign, two digits and no decimals, so the discount runs from 0 to 99.
    Sconto1->setShape({.sign = false, .digits = 2, .decimals = 0});
    Sconto1->setMaxLength(2);
    Sconto1->setAlignment(Qt::AlignRight);

    Label6 = add<QLabel>("Label6", QStringLiteral("Codice"), {120, 600, 1920, 255});
    Label7 = add<QLabel>("Label7", QStringLiteral("Quantità"), {6240, 600, 1080, 255});
    Label8 = add<QLabel>("Label8", QStringLiteral("Prezzo   "), {7440, 600, 1440, 255});
    Codice = add<ArticleCodeField>("Codice", {120, 870, 1920, 315});
    // With barcodeWithoutEnter set, the textEdited handler moves the focus on when the text
    // reaches these 13 characters.
    Codice->setMaxLength(13);
    Codice->setAdvancedLookup(true);
    Label5 = add<QLabel>("Label5", {2160, 900, 3960, 255});
    Label5->setTextFormat(Qt::PlainText);
    Label5->setFont(lineFont());
    Quantita = add<QLineEdit>("Quantita", {6240, 870, 1080, 315});
    Quantita->setMaxLength(5);
    Quantita->setAlignment(Qt::AlignRight);
    UseWholeCount(Quantita);
    SelectAllOnEntry(Quantita);
    text10 = add<AmountField>("text10", {7440, 870, 1440, 315});
    text10->setAlignment(Qt::AlignRight);
    // When checked, codeLeft sets the quantity to 1 and adds the line at once if the article has a
    // list price.
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Quantità automatica \"1\""), {8160, 135, 2640, 285});

    // The lines, in the till's fixed-pitch font, the headings over their columns.
    List1 = add<QListView>("List1", {120, 1620, 10680, 3480});
    List1->setFont(lineFont());
    List1->setUniformItemSizes(true);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The window owns the model through its parent. showLines replaces its whole string list from
    // doc_ each time.
    lines_ = new QStringListModel(this);
    List1->setModel(lines_);
    const QFontMetricsF m(lineFont());
    const double cw = m.horizontalAdvance(QLatin1Char(' '));
    // Headings are measured from just inside the list's frame, so they sit over the first
    // character of the lines.
    const int origin = List1->x() + List1->frameWidth() + 3;
    // The lambda sizes the label to its text, then puts it at its column, 2 pixels above the list.
    // It captures origin and cw by reference, so it is usable only inside build.
    auto heading = [&](const char* name, const QString& text, int column, bool fixedPitch = true) {
        auto* l = add<QLabel>(name, text);
        if (fixedPitch) l->setFont(lineFont());
        l->adjustSize();
        l->move(origin + int(cw * (column - 1)), List1->y() - l->height() - 2);
        return l;
    };
    Label9 = heading("Label9", QStringLiteral("Codice"), kCodeColumn);
    Label10 = heading("Label10", QStringLiteral("Descrizione"), kDescriptionColumn);
    Label11 = heading("Label11", QStringLiteral("Quantità"), kQuantityColumn);
    // Price, discount and amount share one heading; in the window's own font
    // its blanks are narrow enough for "Importo" to end over the amounts.
    Label12 = heading("Label12", QStringLiteral("Prezzo    Sc.          Importo"), 1, false);
    // The heading is right-aligned by its own width. With a 7-pixel blank its right edge sits 532
    // pixels right of origin, whatever its length.
    Label12->move(origin + int(cw * kLastColumn) - Label12->width(), Label12->y());

    Label13 = add<QLabel>("Label13", QStringLiteral("Totale:"), {120, 5310, 840, 255});
    // The total is shown three points larger and bold.
    text50 = add<AmountField>("text50", {960, 5235, 1680, 405});
    QFont big = text50->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    text50->setFont(big);
    Label14 = add<QLabel>("Label14", QStringLiteral("Importo ricevuto"), {2880, 5310, 1560, 255});
    text3 = add<AmountField>("text3", {4440, 5280, 1440, 315});
    Label15 = add<QLabel>("Label15", QStringLiteral("Resto"), {6120, 5310, 720, 255});
    text4 = add<AmountField>("text4", {6840, 5280, 1440, 315});
    for (AmountField* f : {text50, text3, text4}) f->setAlignment(Qt::AlignRight);
    // The total and the change are the lines' own: the operator types neither.
    MakeReadOnlyGrey(text50);
    MakeReadOnlyGrey(text4);

    Label16 = add<QLabel>("Label16", QStringLiteral("Pagamento"), {120, 5790, 1080, 255});
    Combo2 = add<QComboBox>("Combo2", {1200, 5760, 2520, 315});
    Label17 = add<QLabel>("Label17", QStringLiteral("Riga di note"), {3960, 5790, 1200, 255});
    Riganote = add<QLineEdit>("Riganote", {5160, 5760, 5640, 315});
    Riganote->setMaxLength(50);
    Label18 = add<QLabel>("Label18", QStringLiteral("N. copie stampa:"), {120, 6270, 1680, 255});
    Combo3 = add<QComboBox>("Combo3", {1800, 6240, 720, 315});

    command1 = add<QPushButton>("command1", QStringLiteral("&Stampa e registra"), {120, 6780, 2160, 435});
    Command2 = add<QPushButton>("Command2", QStringLiteral("Solo &registrazione"), {2400, 6780, 2160, 435});
    Command5 = add<QPushButton>("Command5", QStringLiteral("A&nteprima"), {4680, 6780, 1680, 435});
    Command3 = add<QPushButton>("Command3", QStringLiteral("&Cancella riga"), {6960, 6780, 1800, 435});
    Command4 = add<QPushButton>("Command4", QStringLiteral("A&zzera tutto"), {8880, 6780, 1920, 435});

    // Tab order: number, date, list, discount, then the article entry.
    setTabOrder(text1, text2);
    setTabOrder(text2, combo1);
    setTabOrder(combo1, Sconto1);
    setTabOrder(Sconto1, Codice);
    setTabOrder(Codice, Quantita);
    setTabOrder(Quantita, text10);
    setTabOrder(text10, Check1);
    setTabOrder(Check1, List1);
    setTabOrder(List1, text3);
    setTabOrder(text3, Combo2);
    setTabOrder(Combo2, Riganote);
    setTabOrder(Riganote, Combo3);
    setTabOrder(Combo3, command1);
    // Click-only focus keeps Tab off the total and the change, which the tab chain above also
    // leaves out.
    for (QLineEdit* f : {text50, text4}) f->setFocusPolicy(Qt::ClickFocus);

    // What leaving each field does.
    checks_.add(text1, [this] { return revision_ ? loadLeft() : numberLeft(); });
    checks_.add(text2, [this] { return dateLeft(); });
    Codice->setLeaveCheck([this] { return codeLeft(); }, &checks_);
    checks_.add(Quantita, [this] { return quantityLeft(); });
    checks_.add(text10, [this] { return priceLeft(); });
    checks_.add(text3, [this] { return receivedLeft(); });
    // Leaving the notes line never fails and sends the focus to print-and-register.
    checks_.add(Riganote, [this] {
        moveFocus(command1);
        return true;
    });
    checks_.exempt(Command4);
    // These five fields are the ones eventFilter handles. text1 and Codice react on focus-in;
    // Codice, Quantita, text10 and text3 react to Enter.
    for (QWidget* w : std::initializer_list<QWidget*>{text1, Codice, Quantita, text10, text3}) w->installEventFilter(this);

    // A barcode reader that sends no Enter: a full code passes the focus on.
    connect(Codice, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The code is passed on only when it is at least the field's 13-character maximum. Shorter
        // codes still need Enter or Tab.
        if (G.param.rb.barcodeWithoutEnter == 1 && text.size() >= Codice->maxLength()) focusNextChild();
    });
    connect(List1, &QListView::doubleClicked, this, [this] { lineDoubleClicked(); });
    connect(command1, &QPushButton::clicked, this, [this] { registerDocument(true); });
    connect(Command2, &QPushButton::clicked, this, [this] { registerDocument(false); });
    connect(Command5, &QPushButton::clicked, this, [this] { preview(); });
    connect(Command3, &QPushButton::clicked, this, [this] { deleteLine(); });
    connect(Command4, &QPushButton::clicked, this, [this] { clearAll(); });
}

bool TillWindow::eventFilter(QObject* watched, QEvent* e) {
    // Entering Codice resets the line fields through codeEntered. Entering text1 in the till
    // replaces whatever it holds with a fresh proposal.
    if (e->type() == QEvent::FocusIn) {
        // The number is proposed again whenever the cursor comes into it, put
        // back after a refusal too.
        if (FocusIs(watched, e, kMoves)) {
            if (watched == Codice) codeEntered();
            if (watched == text1 && !revision_) proposeNumber();
        }
    }
    // Enter does what leaving the field does.
    if (isEnter(e)) {
        // Enter on an empty code field is eaten, so the focus stays there and no empty line is
        // attempted.
        if (watched == Codice && Codice->text().trimmed().isEmpty()) return true;
        // Enter moves to the next field, which runs that field's leave check just as Tab would.
        // Enter on text1 falls through to Form.
        if (watched == Codice || watched == Quantita || watched == text10 || watched == text3) {
            focusNextChild();
            return true;
        }
    }
    return windows::Form::eventFilter(watched, e);
}

void TillWindow::moveFocus(QWidget* w) { w->setFocus(Qt::OtherFocusReason); }

// ---------------------------------------------------------------- number and date

void TillWindow::proposeNumber() {
    const documents::NumberProposal p = documents::ProposeNumber(documents::TypeOf(documents::DocumentKind::InternalUnload));
    // NotFound is not reported: the number the proposal carries is shown as it is.
    if (p.status != vmx::Ok && p.status != vmx::NotFound) ReportStatus(p.status, OpRead, kCountersArchive, kCounterReadAtLoad);
    text1->setText(QString::number(p.number));
}

bool TillWindow::numberLeft() {
    // Text that toInt cannot read gives 0, which is refused here along with anything above 99999.
    // A number already used in the internal series beeps as well.
    const int n = text1->text().toInt();
    if (n <= 0 || n > 99999) return false;
    if (documents::NumberTaken(documents::TypeOf(documents::DocumentKind::InternalUnload), n)) {
        Beep();
        return false;
    }
    return true;
}

bool TillWindow::loadLeft() {
    // An empty field passes, and so does a second leave after a document is loaded, so the
    // document is never loaded twice.
    if (text1->text().isEmpty() || loaded_) return true;
    // Loading goes into a copy, so a refusal or a failure leaves the lines on screen unchanged.
    documents::TillDocument loading = doc_;
    const documents::TillLoad load = documents::LoadTillDocument(loading, text1->text().toInt());
    switch (load.result) {
    case documents::TillLoad::Loaded:
        break;
    case documents::TillLoad::Refused:
        Beep();
        ShowMessage(load.message, MsgExclamation, QStringLiteral("Errore"));
        return false;
    // Any other result, including a number that is not found or lines that do not fit, only beeps
    // and keeps the focus here.
    default:
        Beep();
        return false;
    }
    doc_ = loading;
    loaded_ = true;
    // The key and the stored record are kept for ReviseTillDocument, which needs them to reverse
    // the original at registration.
    loadedKey_ = load.key;
    loadedRecord_ = load.record;
    text2->setDateText(load.date);
    showLines();
    showTotal();
    Riganote->setText(load.record.noteLine);
    // The search runs from the last entry. If no payment text matches, the current choice is kept.
    for (int i = Combo2->count() - 1; i >= 0; --i)
        if (Combo2->itemText(i) == load.record.PaymentText) {
            Combo2->setCurrentIndex(i);
            break;
        }
    // The number field is locked so the called-up document cannot be swapped. clearDocument
    // unlocks it.
    text1->setEnabled(false);
    Label1->setEnabled(false);
    return true;
}

bool TillWindow::dateLeft() {
    // An empty date, or one left as the bare mask, becomes today's date.
    if (text2->isEmptyDate() || text2->dateText() == QStringLiteral("__/__/____")) text2->setDateText(G.TodayText);
    return true;
}

// ---------------------------------------------------------------- the lines

void TillWindow::codeEntered() {
    resolved_.clear();
    Label5->clear();
    Quantita->setText(QStringLiteral("0"));
    text10->setValue(0);
    // The price stays grey and read-only until codeLeft finds an article that has no list price.
    MakeReadOnlyGrey(text10);
}

bool TillWindow::codeLeft() {
    const QString text = Codice->text().trimmed();
    // An empty code passes, so the operator can move on to the payment fields.
    if (text.isEmpty()) return true;
    // Taken already: Enter resolved it and the focus has moved on.
    if (!resolved_.isEmpty() && text == resolved_) return true;
    ArticleRecord a;
    qint16 st = warehouse::FindArticle(warehouse::kArticleCodeKey, text, a);
    // The barcode index is tried only when the code itself is not found. Any other status is a
    // refusal that clears the field.
    if (st == vmx::NotFound) st = warehouse::FindArticle(warehouse::kBarcodeIndex, text, a);
    if (st != vmx::Ok) {
        Beep();
        Codice->clear();
        return false;
    }
    article_ = a;
    resolved_ = a.articleCode.trimmed();
    // The field shows the article code even when a barcode was typed. Because resolved_ matches
    // it, the next leave passes without a second lookup.
    Codice->setText(resolved_);
    Label5->setText(a.description);
    // With no price in the chosen list the price is 0, so text10 stays editable and painted for
    // the operator to type one.
    const double price = documents::ListPrice(a, int(Val(combo1->currentText()))).value_or(0);
    text10->setValue(price);
    text10->setReadOnly(price != 0);
    PaintFieldBack(text10, price == 0);
    if (Check1->isChecked()) {
        Quantita->setText(QStringLiteral("1"));
        if (price != 0) {
            if (addLine()) lineDone();
        } else {
            moveFocus(text10);
        }
        return true;
    }
    moveFocus(Quantita);
    return true;
}

bool TillWindow::quantityLeft() {
    // A quantity of 0, or text that toInt cannot read, sends the focus back to the code without
    // adding a line.
    if (Quantita->text().toInt() == 0) {
        moveFocus(Codice);
        return true;
    }
    if (resolved_.isEmpty()) {
        moveFocus(Codice);
        return true;
    }
    double price = 0;
    // When the price field refuses its text, the leave still passes and no line is added.
    if (!text10->value(price)) return true;
    if (price == 0) {
        moveFocus(text10);
        return true;
    }
    if (addLine()) lineDone();
    return true;
}

bool TillWindow::priceLeft() {
    // A read-only price came from the list, so there is nothing to check. Without an article there
    // is nothing to add.
    if (resolved_.isEmpty() || text10->isReadOnly()) return true;
    double price = 0;
    if (!text10->value(price)) return true;  // the field has refused its text
    if (price == 0) {
        Beep();
        ShowMessage(QString::fromUtf8(documents::kTillPriceMissing), MsgExclamation, QString());
        return false;
    }
    // Price typed but no quantity: the focus goes back to the quantity, and leaving it adds the
    // line.
    if (Quantita->text().toInt() == 0) {
        moveFocus(Quantita);
        return true;
    }
    if (addLine()) lineDone();
    return true;
}

bool TillWindow::addLine() {
    // The line limit is checked before the row is built, so a full document refuses the line with
    // a message.
    if (doc_.count() >= documents::kTillLines) {
        Beep();
        ShowMessage(QString::fromUtf8(documents::kTillFull), MsgExclamation, QStringLiteral("Tavro"));
        return false;
    }
    double price = 0;
    text10->value(price);
    // The promotion changes the discount of this line only: the discount
    // field keeps what the operator typed.
    const int discount = documents::TillDiscount(int(Sconto1->value()), article_, offer_, DateToKey(text2->dateText()));
    const documents::TillRow row = documents::MakeTillRow(article_, Quantita->text().toInt(), price, discount);
    // A refusal from the document only beeps; the entry fields keep their values.
    if (doc_.add(row) != documents::TillDocument::Added::Added) {
        // A figure too wide for its column would be misread on the line.
        Beep();
        return false;
    }
    showLines();
    // The new line is always the last, at doc_.count() − 1, and is selected.
    List1->setCurrentIndex(lines_->index(doc_.count() - 1));
    // The sound plays only when lineBeepOn is exactly 1.0. The file is looked up under the data
    // path.
    if (G.param.rb.lineBeepOn == 1.0) platform::current().playSound(G.DataPath + QStringLiteral("suono.wav"));
    showTotal();
    return true;
}

void TillWindow::lineDone() {
    Codice->clear();
    codeEntered();
    moveFocus(Codice);
}

void TillWindow::showLines() {
    QStringList texts;
    // The whole list is rebuilt from the document, so indexes in the view always match row indexes
    // in doc_.
    for (int i = 0; i < doc_.count(); ++i) texts << doc_.line(i);
    lines_->setStringList(texts);
}

void TillWindow::showTotal() {
    const double total = doc_.total();
    text50->setValue(total);
    // Every change to the lines sets the received amount back to the total and the change to 0, so
    // an earlier payment is overwritten.
    text3->setValue(total);
    text4->setValue(0);
}

bool TillWindow::receivedLeft() {
    double received = 0, total = 0;
    if (!text3->value(received)) return true;
    text50->value(total);
    // The change is received minus total, worked out in FixedPointAmount rather than in doubles.
    // Receiving 20.00 on a total of 13.70 shows 6.30.
    text4->setValue((FixedPointAmount::fromDouble(received) - FixedPointAmount::fromDouble(total)).toDouble());
    moveFocus(command1);
    return true;
}

int TillWindow::selectedLine() const {
    const QModelIndexList s = List1->selectionModel()->selectedIndexes();
    // With single selection there is at most one index. Without one the result is −1, which every
    // caller turns into a beep.
    return s.isEmpty() ? -1 : s.first().row();
}

void TillWindow::deleteLine() {
    const int i = selectedLine();
    if (i < 0) {
        Beep();
        return;
    }
    doc_.remove(i);
    showLines();
    showTotal();
    moveFocus(Codice);
}

void TillWindow::lineDoubleClicked() {
    const int i = selectedLine();
    if (i < 0) {
        Beep();
        return;
    }
    // The code is read before remove, while index i still names the line.
    const QString code = doc_.rows().at(std::size_t(i)).code;
    doc_.remove(i);
    showLines();
    showTotal();
    moveFocus(Codice);
    // The operator confirms the code to enter the article again: it goes in
    // once the field the click left has had its leave handled.
    QTimer::singleShot(0, this, [this, code] { Codice->setText(code); });
}

void TillWindow::clearAll() {
    // Nothing is cleared unless the operator answers Yes; No is the default.
    if (ShowMessage(QStringLiteral("Azzerare tutto  ?"), MsgYesNoDefaultNo, QStringLiteral("Tavro")) != AnswerYes)
        return;
    clearDocument();
}

void TillWindow::clearDocument() {
    // The next document: nothing held of the line or the payment emptied
    // is checked; the number and the date stay, and so does their check.
    for (const QWidget* f : std::initializer_list<const QWidget*>{Codice, Quantita, text50, text3, text4, Riganote, text10})
        DropHeldLeave(this, f);
    lines_->setStringList({});
    doc_.clear();
    Codice->clear();
    Label5->clear();
    for (QLineEdit* f : std::initializer_list<QLineEdit*>{text50, text3, text4, Riganote, text10}) f->clear();
    resolved_.clear();
    // In the revision the number, the date and the called-up document are all forgotten, and the
    // number field is unlocked for the next call.
    if (revision_) {
        // The document called up is forgotten: a registration needs a new call.
        loaded_ = false;
        loadedKey_.clear();
        loadedRecord_ = DocumentRecord{};
        text1->clear();
        text2->setDateText(QString());
        text1->setEnabled(true);
        Label1->setEnabled(true);
        moveFocus(text1);
        return;
    }
    moveFocus(Codice);
}

// ---------------------------------------------------------------- registration

void TillWindow::calcola3() { doc_.calcola3(); }

void TillWindow::registerDocument(bool print) {
    // The pending leave check runs first, and any refusal stops the registration.
    if (!checks_.leaveForSave()) return;
    QString date = text2->dateText();
    // An empty date, the bare mask, or the mask with only the year becomes today's date before it
    // is validated.
    if (text2->isEmptyDate() || date == QStringLiteral("__/__/____") || date == G.DateMaskWithYear) date = G.TodayText;
    text2->setDateText(date);
    if (!IsValidDateInYear(date)) {
        moveFocus(text2);
        return;
    }
    // With no lines, the button does nothing at all.
    if (doc_.count() == 0) return;
    if (revision_ && !loaded_) {
        // Only the document called up since the last registration is revised.
        Beep();
        moveFocus(text1);
        return;
    }
    const documents::TillHeader header{text1->text().toInt(), date, Combo2->currentText(), Riganote->text()};
    // The wait cursor covers only the posting call, and it is restored whatever the outcome.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const documents::PostingOutcome out = revision_
                                              ? documents::ReviseTillDocument(doc_, header, loadedKey_, loadedRecord_)
                                              : documents::RegisterTillDocument(doc_, header);
    QApplication::restoreOverrideCursor();
    // Refused or failed: the lines stay as they were typed.
    if (out.result != documents::PostingOutcome::Posted) return;
    // The posted number and key are kept before the fields are cleared, because printCopies reads
    // documentKey_.
    text1->setText(QString::number(out.number));
    documentKey_ = out.key;
    // The document has committed: only now does it go to the printer.
    if (print) printCopies();
    clearDocument();
    // clearDocument has already emptied the line fields; the till then proposes the next free
    // number.
    if (!revision_) proposeNumber();
}

namespace {
// An internal document has no transport data: the printer gets none.
void clearTransportTexts() {
    for (QString* t : {&G.PrintCarriageTerms, &G.PrintTransportBy, &G.PrintGoodsAppearance, &G.PrintPackageCount,
                       &G.PrintNetWeight, &G.PrintGrossWeight, &G.PrintTransportReason, &G.PrintTransportDate,
                       &G.PrintTransportTime, &G.PrintCarrierName, &G.PrintCarrierAddress})
        t->clear();
}
}  // namespace

void TillWindow::printCopies() {
    // These globals are what layouts::stampamodulo reads. Each is set before the loop, and the
    // copy count comes from Combo3, from 1 to 9.
    clearTransportTexts();
    G.CurrentDocumentKey = documentKey_;
    G.PrintDocumentType = QStringLiteral("rr");
    G.LayoutChoiceBypass = 0;
    G.DocumentPreviewMode = 0;
    G.DocumentViewOnly = 0;
    const int copies = int(Val(Combo3->currentText()));
    for (int i = 1; i <= copies; ++i) layouts::stampamodulo();
}

void TillWindow::preview() {
    // A field just left is taken, or refused once, before the document is shown.
    if (!checks_.leaveForSave()) return;
    // A number of 0, or one that cannot be read, shows nothing.
    if (text1->text().toInt() == 0) return;
    doc_.prepare();
    // The preview composes from the lines on screen without posting, and passes the record through
    // G.xx.rb.
    G.xx.rb = doc_.compose({text1->text().toInt(), text2->dateText(), Combo2->currentText(), Riganote->text()});
    clearTransportTexts();
    G.PrintTransportBy = QStringLiteral("Destinatario");
    G.PrintDocumentType = QStringLiteral("rr");
    G.LayoutChoiceBypass = 0;
    // View-only is on just for this call and is put back to 0, so a later print is not shown as a
    // preview.
    G.DocumentViewOnly = 1;
    layouts::stampamodulo();
    G.DocumentViewOnly = 0;
}
