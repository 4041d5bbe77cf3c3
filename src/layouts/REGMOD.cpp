// REGMOD: creates, changes and deletes character-grid layouts
// ("Registrazione modulo (Tipo 1)").
#include "layouts/REGMOD.h"

#include "layouts/FieldCodes.h"
#include "layouts/LayoutName.h"
#include "layouts/Type1Store.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/WindowRoutines.h"
#include "shared/print/SpinButton.h"

#include <QComboBox>
#include <QEvent>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace {

// A 150-column ruler with the tens digit at every tenth column: column 10 shows 1, column 100
// shows 0, column 150 shows 5. Paired with the units ruler, it numbers every column up to the 150
// allowed for the column count.
QString tensRuler() {
    QString s(150, QLatin1Char(' '));
    for (int c = 10; c <= 150; c += 10) s[c - 1] = QChar(u'0' + (c / 10) % 10);
    return s;
}
QString unitsRuler() { return QStringLiteral("1234567890").repeated(15); }

}  // namespace

REGMOD::REGMOD(QWidget* parent)
    : windows::Form({.name = "REGMOD", .title = QStringLiteral("Registrazione modulo (Tipo 1)"),
                     .twipsSize = {11835, 7800}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    const QFont courier(QStringLiteral("Courier New"), 9);
    Label5 = add<QLabel>("Label5", QStringLiteral("Nome del modulo"), {240, 120, 2400, 255});
    Combo1 = add<QComboBox>("Combo1", {240, 390, 4800, 315});
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // The typed length matches the cut that LayoutName makes, so what is typed is what is looked
    // up and stored.
    Combo1->lineEdit()->setMaxLength(layouts::kLayoutNameLength);
    // Both the combo and its line edit are watched, because the focus-out that triggers a load may
    // reach either one.
    Combo1->installEventFilter(this);
    Combo1->lineEdit()->installEventFilter(this);

    const char* countNames[] = {"text2", "text3", "text4", "text5"};
    const char* countLabels[] = {"Colonne:", "Righe di testa:", "Righe centrali:", "Righe di coda:"};
    QLineEdit** counts[] = {&text2, &text3, &text4, &text5};
    // The validator only admits 0-999 in three digits; leaveCount checks each count's real limit
    // when the field is left and again at save.
    for (int i = 0; i < 4; ++i) {
        windows::Make<QLabel>(this, nullptr, QLatin1String(countLabels[i]),
                     windows::TwipsRect{5280 + i * 1560, 120, 1500, 255});
        *counts[i] = add<QLineEdit>(countNames[i], {5280 + i * 1560, 390, 900, 315});
        (*counts[i])->setValidator(new QIntValidator(0, 999, *counts[i]));
        (*counts[i])->setMaxLength(3);
        (*counts[i])->installEventFilter(this);
    }

    windows::Make<QLabel>(this, nullptr, QStringLiteral("Elenco codici"), windows::TwipsRect{240, 840, 2400, 255});
    windows::Make<QLabel>(this, nullptr, QStringLiteral("Cod. - Spazio"), windows::TwipsRect{6840, 840, 1800, 255});
    // Both lists hold the same items in the same place, and only one is visible at a time; List1
    // is sorted by item text, List2 keeps the order FillCodeLists returned.
    List1 = add<QListWidget>("List1", {240, 1110, 10800, 2400});
    List2 = add<QListWidget>("List2", {240, 1110, 10800, 2400});
    List1->setFont(courier);
    List2->setFont(courier);
    CSCmdBtn1 = add<QToolButton>("CSCmdBtn1", QStringLiteral("↕"), {11160, 1110, 420, 420});
    CSCmdBtn1->setToolTip(QStringLiteral("Ordina per codice o descrizione"));

    VSViewPort1 = add<QScrollArea>("VSViewPort1", {240, 3600, 11340, 2880});
    auto* lines = new QWidget;
    lines->setObjectName(QStringLiteral("VSViewPort1Area"));
    // The inner area is wider than the viewport, so the 150-column rulers and boxes scroll
    // sideways.
    lines->setFixedSize(twips(17000), twips(2800));
    auto place = [](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(windows::TwipsRect{left, top, width, height}.pixels());
    };
    const char* boxNames[] = {"RTESTA", "RCENTRO", "RCODA"};
    const char* boxCaptions[] = {"Testa", "Centro", "Coda"};
    QLineEdit** boxes[] = {&RTESTA, &RCENTRO, &RCODA};
    // Each section takes a 900-twip band: two rulers on top, then the caption and the line box.
    // The rulers fill LAB slots 1 to 6, and slot 0 stays unused.
    for (int i = 0; i < 3; ++i) {
        const int top = i * 900;
        auto* caption = windows::Make<QLabel>(lines, nullptr, QLatin1String(boxCaptions[i]));
        place(caption, 60, top + 540, 720, 285);
        for (int r = 0; r < 2; ++r) {
            QLabel* ruler = windows::Make<QLabel>(lines, QStringLiteral("LAB%1").arg(i * 2 + r + 1));
            ruler->setFont(courier);
            ruler->setText(r == 0 ? tensRuler() : unitsRuler());
            place(ruler, 1080, top + r * 255, 15800, 255);
            LAB[size_t(i * 2 + r + 1)] = ruler;
        }
        *boxes[i] = windows::Make<QLineEdit>(lines, boxNames[i]);
        (*boxes[i])->setFont(courier);
        place(*boxes[i], 1080, top + 510, 15800, 315);
        (*boxes[i])->installEventFilter(this);
        QLineEdit* box = *boxes[i];
        // Typing stops at the limit, as at a field's maximum length.
        connect(box, &QLineEdit::textEdited, this, [this, box](const QString& t) {
            // Nothing happens when there is no limit or the text fits. Otherwise the text is cut
            // and the cursor is kept where it was, but never past the limit.
            if (lineLength_ <= 0 || t.size() <= lineLength_) return;
            const int cursor = std::min(box->cursorPosition(), lineLength_);
            box->setText(t.left(lineLength_));
            box->setCursorPosition(cursor);
        });
    }
    VSViewPort1->setWidget(lines);

    Spin1 = Make<print::SpinButton>(this, "Spin1", QString(), windows::TwipsRect{240, 6600, 255, 420});
    Label1 = add<QLabel>("Label1", QStringLiteral("1"), {540, 6660, 600, 285});
    Spin3 = Make<print::SpinButton>(this, "Spin3", QString(), windows::TwipsRect{1320, 6600, 255, 420});
    Label3 = add<QLabel>("Label3", QStringLiteral("1"), {1620, 6660, 600, 285});
    for (print::SpinButton* s : {Spin1, Spin3}) {
        s->setMinimum(1);
        s->setMaximum(1);
        s->setValue(1);
    }
    command1 = add<QPushButton>("command1", QStringLiteral("&Registra"), {7200, 7200, 1320, 405});
    Command4 = add<QPushButton>("Command4", QStringLiteral("&Elimina"), {8640, 7200, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {10080, 7200, 1320, 405});
    for (QWidget* w : {static_cast<QWidget*>(RTESTA), static_cast<QWidget*>(RCENTRO), static_cast<QWidget*>(RCODA),
                       static_cast<QWidget*>(text2), static_cast<QWidget*>(text3), static_cast<QWidget*>(text4),
                       static_cast<QWidget*>(text5)})
        UseEditPopupMenu(w);

    // The header and footer boxes show one row at a time. Each edit is stored in the working slot
    // of the row the spin shows, except while a load or a clear is filling the boxes.
    connect(RTESTA, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!loadingLayout_) workingHeaderLines_[size_t(Spin1->value())] = t;
    });
    connect(RCODA, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!loadingLayout_) workingFooterLines_[size_t(Spin3->value())] = t;
    });
    // Showing a row goes through setLine, whose textChanged writes that row back, now cut to the
    // current line length.
    connect(Spin1, &print::SpinButton::valueChanged, this, [this](int v) {
        Label1->setText(QString::number(v));
        setLine(RTESTA, workingHeaderLines_[size_t(v)]);
    });
    connect(Spin3, &print::SpinButton::valueChanged, this, [this](int v) {
        Label3->setText(QString::number(v));
        setLine(RCODA, workingFooterLines_[size_t(v)]);
    });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { PlaceFieldCode(i->text()); });
    connect(List2, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { PlaceFieldCode(i->text()); });
    connect(CSCmdBtn1, &QToolButton::clicked, this, [this] {
        codeListToggle_ = 1 - codeListToggle_;
        List1->setVisible(codeListToggle_ == 0);
        List2->setVisible(codeListToggle_ == 1);
    });
    connect(command1, &QPushButton::clicked, this, [this] { SaveType1Layout(); });
    connect(Command4, &QPushButton::clicked, this, [this] { DeleteType1Layout(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });

    // Every row starts as one blank, which is also what a save stores for an empty row. Slot 0 is
    // unused, so row numbers index directly.
    workingHeaderLines_.fill(QStringLiteral(" "));
    workingFooterLines_.fill(QStringLiteral(" "));
    fillNames();
    const QStringList items = layouts::FillCodeLists();
    List1->addItems(items);
    List1->sortItems();
    List2->addItems(items);
    List2->hide();
    setTabOrder(Combo1, text2);
}

void REGMOD::fillNames() {
    // Rereads the stored names, then leaves nothing chosen and the name empty.
    Combo1->clear();
    Combo1->addItems(layouts::ListType1Layouts());
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
}

// The boxes' length limit: what is put into a box from then on is cut to it,
// while what a box already holds stays whole.
void REGMOD::setLineLength(int length) { lineLength_ = length; }

void REGMOD::setLine(QLineEdit* box, const QString& text) {
    box->setText(lineLength_ > 0 ? text.left(lineLength_) : text);
}

bool REGMOD::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // The name and the counts act when left by the operator or the
        // program moving on: a message, the edit menu, another window or the
        // cursor put back elsewhere is not leaving them (a load would replace
        // what is being typed).  The line box last left is noted whatever
        // took the cursor: it is the box the operator was in.
        const bool left = FocusIs(watched, event, kOwnMoves);
        // Moving between the combo and its own line edit also raises focus-out; the load runs only
        // once neither of them has focus.
        if (watched == Combo1->lineEdit() || watched == Combo1) {
            if (left && !Combo1->hasFocus() && !Combo1->lineEdit()->hasFocus()) LoadType1Layout();
        } else if (watched == RTESTA) {
            // The line box left last is where a double-clicked code is placed. Until some box has
            // been left, insertTarget_ is 0 and codes are ignored.
            insertTarget_ = 1;
        } else if (watched == RCENTRO) {
            insertTarget_ = 2;
        } else if (watched == RCODA) {
            insertTarget_ = 3;
        } else if (auto* field = qobject_cast<QLineEdit*>(watched)) {
            if (left && (field == text2 || field == text3 || field == text4 || field == text5)) leaveCount(field);
        }
    }
    return windows::Form::eventFilter(watched, event);
}

// The limits of a count when it is left: true when it is accepted.
bool REGMOD::leaveCount(QLineEdit* field) {
    const int v = field->text().toInt();
    // Columns may reach 150 (the ruler width), central rows 80, and header and footer rows 50, the
    // number of rows the working arrays hold.
    const int limit = field == text2 ? 150 : field == text4 ? 80 : 50;
    if (v > limit) {
        Beep();
        PutCursorBack(field);
        return false;
    }
    // A column count of 0 still gives a limit of 1, since 0 would mean no limit. Spin maxima
    // follow nonzero row counts only; a zero keeps the previous maximum.
    if (field == text2) setLineLength(v == 0 ? 1 : v);
    if (field == text3 && v > 0) Spin1->setMaximum(v);
    if (field == text5 && v > 0) Spin3->setMaximum(v);
    return true;
}

void REGMOD::LoadType1Layout() {
    const QString name = layouts::LayoutName(Combo1->currentText());
    if (name.isEmpty()) return;
    Type1Layout l;
    if (layouts::ReadType1Layout(name, l) != 0) return;  // a new name keeps what the window holds
    text2->setText(QString::number(l.columns));
    text3->setText(QString::number(l.headerRows));
    text4->setText(QString::number(l.centreRows));
    text5->setText(QString::number(l.footerRows));
    // The limit is set before the lines are shown, so the boxes show them cut to the stored column
    // count.
    setLineLength(l.columns);
    setLine(RCENTRO, l.centreLine);
    // The working rows keep the full stored texts; only what the boxes show is cut.
    for (size_t i = 1; i <= 50; ++i) {
        workingHeaderLines_[i] = l.headerLines[i];
        workingFooterLines_[i] = l.footerLines[i];
    }
    // The flag stops the boxes' textChanged from writing the cut first rows back over the full
    // ones just copied.
    loadingLayout_ = true;
    setLine(RTESTA, l.headerLines[1]);
    setLine(RCODA, l.footerLines[1]);
    loadingLayout_ = false;
    Spin1->setMaximum(std::max<int>(1, l.headerRows));
    Spin3->setMaximum(std::max<int>(1, l.footerRows));
    {
        // Setting the spins to 1 shows row 1 through valueChanged, and the flag keeps those calls
        // from writing rows back. The labels are set afterwards because no valueChanged arrives
        // when a spin already showed 1.
        const bool was = loadingLayout_;
        loadingLayout_ = true;
        Spin1->setValue(1);
        Spin3->setValue(1);
        loadingLayout_ = was;
    }
    Label1->setText(QString::number(Spin1->value()));
    Label3->setText(QString::number(Spin3->value()));
}

void REGMOD::PlaceFieldCode(const QString& item) {
    const QString code = layouts::GridItemCode(item);
    // The width less the code's five characters is the number of blanks that fill out the field's
    // grid width: a width of 12 adds 7 blanks. The code goes at the end of the box's text, not at
    // the cursor, and the result is cut to the line length.
    const int pad = layouts::GridItemWidth(item) - 5;
    QLineEdit* target = insertTarget_ == 1 ? RTESTA : insertTarget_ == 2 ? RCENTRO : insertTarget_ == 3 ? RCODA : nullptr;
    if (!target) return;
    setLine(target, target->text() + code + (pad >= 1 ? QString(pad, QLatin1Char(' ')) : QString()));
}

void REGMOD::SaveType1Layout() {
    const QString name = layouts::LayoutName(Combo1->currentText());
    if (name.isEmpty()) {
        Beep();
        PutCursorBack(Combo1);
        return;
    }
    // A zero count is refused with a beep here; a count over its limit is refused by leaveCount,
    // which beeps itself. Either way the cursor goes back to that count and nothing is written.
    for (QLineEdit* f : {text2, text3, text4, text5}) {
        // The limits checked on leaving a count hold at the save too.
        if (f->text().toInt() == 0 || !leaveCount(f)) {
            if (f->text().toInt() == 0) Beep();
            PutCursorBack(f);
            return;
        }
    }
    // Whether the name is already stored decides both the overwrite question and whether the name
    // is added to the list after saving.
    const bool existed = layouts::Type1LayoutExists(name);
    if (existed && ShowMessage(QStringLiteral("Il modulo risulta già registrato. Vuoi sovrascrivere?"),
                               MsgYesNoDefaultNo, QStringLiteral("Tavro")) != AnswerYes)
        return;
    Type1Layout l;
    l.columns = qint16(text2->text().toInt());
    l.headerRows = qint16(text3->text().toInt());
    l.centreRows = qint16(text4->text().toInt());
    l.footerRows = qint16(text5->text().toInt());
    if (RCENTRO->text().isEmpty()) RCENTRO->setText(QStringLiteral("  "));  // as stored, whatever the limit
    l.centreLine = RCENTRO->text();
    // All 50 rows of each section are written, not only the counted ones, and an empty row is
    // stored as one blank.
    for (size_t i = 1; i <= 50; ++i) {
        l.headerLines[i] = workingHeaderLines_[i].isEmpty() ? QStringLiteral(" ") : workingHeaderLines_[i];
        l.footerLines[i] = workingFooterLines_[i].isEmpty() ? QStringLiteral(" ") : workingFooterLines_[i];
    }
    // A write that fails leaves the operator's work on the screen.
    if (!layouts::WriteType1Layout(name, l)) return;
    clearWindow();
    // A new name is added to the list; an overwritten name is already there.
    if (!existed) {
        Combo1->addItem(name);
        Combo1->setCurrentIndex(-1);  // adding to an empty list would choose it
        Combo1->setEditText(QString());
    }
    Combo1->setFocus();
}

void REGMOD::DeleteType1Layout() {
    const QString name = layouts::LayoutName(Combo1->currentText());
    if (name.isEmpty()) return;
    if (ShowMessage(QStringLiteral("Conferma cancellazione del modulo selezionato"), MsgYesNoDefaultNo,
                    QStringLiteral("Tavro")) != AnswerYes)
        return;
    // The store's result is not checked; the window is cleared and the list reread from the store,
    // so it lists what remains stored.
    layouts::DeleteType1Layout(name);
    clearWindow();
    fillNames();
    Combo1->setFocus();
}

void REGMOD::clearWindow() {
    // The flag keeps the box clears and spin resets from writing into the working rows being
    // reset.
    loadingLayout_ = true;
    workingHeaderLines_.fill(QStringLiteral(" "));
    workingFooterLines_.fill(QStringLiteral(" "));
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    for (QLineEdit* f : {text2, text3, text4, text5, RTESTA, RCENTRO, RCODA}) f->clear();
    setLineLength(1);
    Spin1->setMaximum(1);
    Spin3->setMaximum(1);
    Spin1->setValue(1);
    Spin3->setValue(1);
    Label1->setText(QString::number(Spin1->value()));
    Label3->setText(QString::number(Spin3->value()));
    // A spin change during the resets above can put the blank working row back into a box; these
    // clears leave the boxes empty.
    RTESTA->clear();
    RCODA->clear();
    loadingLayout_ = false;
}

TAVRO_REGISTER_WINDOW(REGMOD)
