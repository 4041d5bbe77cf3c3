// REGMOD2: the older editor of positioned layouts ("Registrazione modulo (Tipo 2)").
#include "layouts/editors/REGMOD2.h"
#include "shared/EntryFields.h"

#include "layouts/Type2Store.h"
#include "layouts/editors/ElementNumbers.h"
#include "layouts/editors/REGMOD6.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/print/Lengths.h"
#include "shared/print/PrintDocument.h"
#include "shared/print/PrintPreview.h"
#include "shared/print/SpinButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <cmath>
#include <tuple>

using namespace layouts::editors;
using windows::Make;
using windows::TwipsRect;

// Builds three tabs: element entry, central block entry and preview. It then adds the name list
// and command buttons, and starts with empty slots and filled lists.
REGMOD2::REGMOD2(QWidget* parent)
    : windows::Form({.name = "REGMOD2", .title = QStringLiteral("Registrazione modulo (Tipo 2)"),
                     .twipsSize = {11760, 9000}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    TabPro1 = add<QTabWidget>("TabPro1", {60, 60, 11640, 7260});
    auto* t1 = new QWidget;
    auto* t2 = new QWidget;
    auto* t3 = new QWidget;
    TabPro1->addTab(t1, QStringLiteral("Campi testa/coda"));
    TabPro1->addTab(t2, QStringLiteral("Campi righe centrali"));
    TabPro1->addTab(t3, QStringLiteral("Anteprima"));
    buildElements(t1);
    buildBlock(t2);
    // The preview starts in Filled mode, and its buttons call draw with the mode they choose.
    const PreviewTab p =
        BuildPreviewTab(this, TabPro1, {60, 60, 9300, 6700}, 9480, DrawMode::Filled, [this](DrawMode m) { draw(m); });
    // std::tie assigns the five preview pieces to the window's members in one statement.
    std::tie(VS, preview, Command15, Command16, Command17) = std::tie(p.doc, p.view, p.filled, p.codes, p.print);

    // Focus leaving this name list loads the layout named in it (see eventFilter).
    Combo5 = MakeNameList(this, 7380, 3900);
    Command12 = add<QPushButton>("Command12", QStringLiteral("&Registra"), {6000, 7350, 1320, 405});
    Command19 = add<QPushButton>("Command19", QStringLiteral("&Elimina modulo"), {7380, 7350, 1560, 405});
    Command14 = add<QPushButton>("Command14", QStringLiteral("&Annulla"), {9000, 7350, 1320, 405});
    Command13 = add<QPushButton>("Command13", QStringLiteral("&Stampa tracciato"), {6000, 7860, 1920, 405});
    Command18 = add<QPushButton>("Command18", QStringLiteral("Command18"), {8040, 7860, 1320, 405});
    add<QLabel>("Label39", QStringLiteral("ATTENZIONE: DEVE ESSERE IN PRIMO PIANO LA SCHEDA ANTEPRIMA"),
                {120, 8400, 7000, 285});
    connect(Command12, &QPushButton::clicked, this, [this] { SaveType2Layout(); });
    connect(Command19, &QPushButton::clicked, this, [this] { DeleteType2Layout(); });
    connect(Command14, &QPushButton::clicked, this, [this] {
        // Closes only on an explicit yes; the default answer is no.
        if (ShowMessage(QStringLiteral("Uscire dalla registrazione moduli di stampa?"), MsgYesNoDefaultNo, QString()) ==
            AnswerYes)
            closeWindow();
    });
    connect(Command18, &QPushButton::clicked, this, [this] { CreateType2LayoutArchives(); });
    connect(Command13, &QPushButton::clicked, this, [this] { PrintLayoutGrid(); });

    // Opening.
    ClearLayoutModel();
    // Slots are emptied first by ClearLayoutModel, then entry starts on a field with code content.
    Option1->setChecked(true);
    kindControls(true);
    columnPanel.chooseContent(true);
    // The block's border list belongs to no panel, so it is filled here.
    Combo8->addItems(BlockBorderTexts());
    Combo8->setCurrentIndex(0);
    // The catalogue supplies both the code items for the lists and the widths that draw uses for
    // Filled mode.
    catalogue_ = layouts::FillOlderEditorCatalogue();
    elementPanel.fillLists(catalogue_.items);
    columnPanel.fillLists(catalogue_.items);
    TabPro1->setCurrentIndex(0);
    FillLayoutNameList();
    // The name list is left blank after filling, so nothing loads until the operator picks or
    // types a name.
    Combo5->setCurrentIndex(-1);
    Combo5->setEditText(QString());
    windows::UseKeypadComma(this);
}

void REGMOD2::buildElements(QWidget* tab) {
    auto label = [tab](const char* name, const QString& text, TwipsRect r) { return Make<QLabel>(tab, name, text, r); };
    // Runs over element slots 1 to kOlderElementSlots, and Label13 shows the current slot number.
    CSSpin1 = Make<print::SpinButton>(tab, "CSSpin1", QString(), TwipsRect{120, 120, 300, 450});
    CSSpin1->setToolTip(QStringLiteral("Numero campo/linea"));
    CSSpin1->setMinimum(1);
    CSSpin1->setMaximum(kOlderElementSlots);
    CSSpin1->setValue(1);
    Label13 = label("Label13", QStringLiteral("1"), {480, 210, 600, 285});
    auto* kind = Make<QWidget>(tab, "Frame1", QString(), TwipsRect{1200, 120, 2600, 315});
    Option1 = Make<QRadioButton>(kind, "Option1", QStringLiteral("Campo"), TwipsRect{0, 0, 1200, 285});
    Option2 = Make<QRadioButton>(kind, "Option2", QStringLiteral("Linea"), TwipsRect{1300, 0, 1200, 285});
    using P = PanelPart;
    elementPanel.build(
        this, tab,
        {
            {P::Frame, "Frame2", QString(), {4000, 120, 2600, 315}},
            {P::HeadOption, "Option3", QStringLiteral("Testa"), {0, 0, 1200, 285}},
            {P::TailOption, "Option4", QStringLiteral("Coda"), {1300, 0, 1200, 285}},
            {P::End, nullptr, QString(), {}},
            {P::Caption, "Label2", QStringLiteral("X:"), {120, 720, 300, 285}},
            {P::Left, "text1", QString(), {480, 690, 800, 315}},
            {P::Caption, "Label3", QStringLiteral("Y:"), {1400, 720, 300, 285}},
            {P::Top, "text2", QString(), {1740, 690, 800, 315}},
            {P::Caption, "Label4", QStringLiteral("Larghezza:"), {2700, 720, 1000, 285}},
            {P::Width, "text3", QString(), {3720, 690, 800, 315}},
            {P::Caption, "Label33", QStringLiteral("Altezza:"), {4680, 720, 900, 285}},
            {P::Height, "text33", QString(), {5600, 690, 800, 315}},
            {P::Group, "Frame3", QStringLiteral("Font"), {120, 1140, 5400, 1260}},
            {P::FontName, "Combo1", QString(), {120, 300, 2800, 315}},
            {P::FontSize, "Combo2", QString(), {3000, 300, 700, 315}},
            {P::Bold, "Check1", QStringLiteral("G"), {120, 780, 500, 285}},
            {P::Underline, "Check2", QStringLiteral("S"), {660, 780, 500, 285}},
            {P::Italic, "Check3", QStringLiteral("C"), {1200, 780, 500, 285}},
            {P::Caption, "Label6", QStringLiteral("Colore:"), {1900, 780, 800, 285}},
            {P::FontColour, "Label5", QString(), {2760, 780, 500, 285}, "command8", {3300, 750, 400, 315}},
            {P::End, nullptr, QString(), {}},
            {P::Caption, "Label7", QStringLiteral("Bordi campo"), {120, 2520, 1400, 285}},
            {P::Borders, "Combo3", QString(), {1560, 2490, 1800, 315}},
            {P::Caption, "Label12", QStringLiteral("Allineamento testo"), {3480, 2520, 1700, 285}},
            {P::Alignment, "Combo4", QString(), {5220, 2490, 1400, 315}},
            {P::Caption, "Label8", QStringLiteral("Colore bordo:"), {120, 2880, 1400, 285}},
            {P::BorderColour, "Label9", QString(), {1560, 2880, 500, 285}, "command1", {2100, 2850, 400, 315}},
            {P::Caption, "Label14", QStringLiteral("Colore sfondo:"), {2700, 2880, 1400, 285}},
            {P::BackColour, "Label10", QString(), {4140, 2880, 500, 285}, "Command2", {4680, 2850, 400, 315}},
            {P::Frame, "Frame4", QString(), {120, 3300, 3000, 315}},
            {P::CodeOption, "Option5", QStringLiteral("Codice"), {0, 0, 1200, 285}},
            {P::TextOption, "Option6", QStringLiteral("Testo libero"), {1300, 0, 1600, 285}},
            {P::End, nullptr, QString(), {}},
            {P::ContentCaption, "label100", QStringLiteral("Codice"), {120, 3720, 1000, 285}},
            {P::CodeList, "Combo100", QString(), {1200, 3690, 6600, 315}},
            {P::TextBox, "text100", QString(), {1200, 3690, 6600, 315}},
            {P::Picture, "Check4", QStringLiteral("Immagine"), {120, 4140, 1300, 285}},
            {P::PictureList, "combo250", QString(), {1440, 4110, 2800, 315}},
        },
        // What a shown slot carries does not rename the content, and the
        // focus leaves the element for "Annulla" before a colour is chosen.
        {.decimals = 1,
         .captionFollowsShownSlot = false,
         .picturesReadOnShow = true,
         .beforeColour = [this] { Command14->setFocus(); }});
    // Elements start with code content.
    elementPanel.chooseContent(true);
    // Lets eventFilter clear the chosen picture on the Delete key.
    elementPanel.pictureList->installEventFilter(this);
    auto* line = Make<QGroupBox>(tab, "Frame5", QStringLiteral("Linea"), TwipsRect{6600, 1140, 4800, 2000});
    Make<QLabel>(line, "Label15", QStringLiteral("X1:"), TwipsRect{120, 330, 400, 285});
    text11 = Make<QLineEdit>(line, "text11", QString(), TwipsRect{540, 300, 700, 315});
    Make<QLabel>(line, "Label20", QStringLiteral("X2:"), TwipsRect{1400, 330, 400, 285});
    text13 = Make<QLineEdit>(line, "text13", QString(), TwipsRect{1820, 300, 700, 315});
    Make<QLabel>(line, "Label22", QStringLiteral("Y1:"), TwipsRect{120, 750, 400, 285});
    text12 = Make<QLineEdit>(line, "text12", QString(), TwipsRect{540, 720, 700, 315});
    Make<QLabel>(line, "Label23", QStringLiteral("Y2:"), TwipsRect{1400, 750, 400, 285});
    text14 = Make<QLineEdit>(line, "text14", QString(), TwipsRect{1820, 720, 700, 315});
    Make<QLabel>(line, "Label24", QStringLiteral("Spessore (mm):"), TwipsRect{120, 1170, 1500, 285});
    text15 = Make<QLineEdit>(line, "text15", QString(), TwipsRect{1680, 1140, 700, 315});
    Make<QLabel>(line, "Label25", QStringLiteral("Colore:"), TwipsRect{120, 1560, 800, 285});
    Label11 = Make<QLabel>(line, "Label11", QString(), TwipsRect{960, 1560, 500, 285});
    Command4 = Make<QPushButton>(line, "Command4", QStringLiteral("..."), TwipsRect{1500, 1530, 400, 315});
    for (QLineEdit* b : {text11, text12, text13, text14, text15}) MakeNumberBox(b, 1);
    const PropertiesPanel& p = elementPanel;
    // All place and line boxes start at "0".
    for (QLineEdit* b : {p.left, p.top, p.width, p.height, text11, text12, text13, text14, text15})
        b->setText(QStringLiteral("0"));
    SetSwatch(Label11, 0);
    Command5 = Make<QPushButton>(tab, "Command5", QStringLiteral("&Inserisci"), TwipsRect{120, 4680, 1320, 405});
    command6 = Make<QPushButton>(tab, "command6", QStringLiteral("&Elimina"), TwipsRect{1560, 4680, 1320, 405});

    // The direction is recorded and then cleared by a zero-delay timer. Only the valueChanged
    // raised by this arrow click sees it, so typed values and setValue calls from code skip
    // nothing.
    connect(CSSpin1, &print::SpinButton::spinUp, this, [this] {
        stepDirection_ = 1;
        QTimer::singleShot(0, this, [this] { stepDirection_ = 0; });
    });
    connect(CSSpin1, &print::SpinButton::spinDown, this, [this] {
        stepDirection_ = -1;
        QTimer::singleShot(0, this, [this] { stepDirection_ = 0; });
    });
    // Shows the slot reached first. Then, if an arrow moved the spin, it moves on to the slot that
    // SkipDeletedUp or SkipDeletedDown returns for deleted slots.
    connect(CSSpin1, &print::SpinButton::valueChanged, this, [this](int n) {
        ShowElementSlot();
        const int dir = stepDirection_;
        // Reset before setValue, so the valueChanged raised by that call sees no direction and
        // does not skip again.
        stepDirection_ = 0;
        if (dir == 0) return;
        auto deleted = [this](int k) { return slots_.elements[size_t(k)].elementKind == kDeletedElement; };
        const int m = dir > 0 ? SkipDeletedUp(n, deleted) : SkipDeletedDown(n, deleted);
        if (m != n) CSSpin1->setValue(m);
    });
    connect(Option1, &QRadioButton::clicked, this, [this] { kindControls(true); });
    connect(Option2, &QRadioButton::clicked, this, [this] { kindControls(false); });
    connect(elementPanel.picture, &QCheckBox::clicked, this, [this] { elementPanel.pictureTicked(); });
    connect(Command4, &QPushButton::clicked, this, [this] { ChooseSwatchColour(Label11, this); });
    connect(Command5, &QPushButton::clicked, this, [this] { StoreElementSlot(); });
    connect(command6, &QPushButton::clicked, this, [this] { DeleteElementSlot(); });
}

void REGMOD2::buildBlock(QWidget* tab) {
    auto label = [tab](const char* name, const QString& text, TwipsRect r) { return Make<QLabel>(tab, name, text, r); };
    label("Label26", QStringLiteral("Righe:"), {120, 180, 800, 285});
    text51 = Make<QLineEdit>(tab, "text51", QString(), TwipsRect{960, 150, 600, 315});
    label("Label27", QStringLiteral("Colonne:"), {1700, 180, 900, 285});
    text52 = Make<QLineEdit>(tab, "text52", QString(), TwipsRect{2640, 150, 600, 315});
    label("Label28", QStringLiteral("X:"), {3400, 180, 300, 285});
    text53 = Make<QLineEdit>(tab, "text53", QString(), TwipsRect{3720, 150, 700, 315});
    label("Label29", QStringLiteral("Y:"), {4560, 180, 300, 285});
    text54 = Make<QLineEdit>(tab, "text54", QString(), TwipsRect{4880, 150, 700, 315});
    // Rows and columns are whole numbers of at most two digits; X and Y have one decimal.
    MakeNumberBox(text51, 0);
    MakeNumberBox(text52, 0);
    text51->setMaxLength(2);
    text52->setMaxLength(2);
    MakeNumberBox(text53, 1);
    MakeNumberBox(text54, 1);
    text51->setText(QStringLiteral("1"));
    text52->setText(QStringLiteral("1"));
    text53->setText(QStringLiteral("0"));
    text54->setText(QStringLiteral("0"));
    Combo8 = Make<QComboBox>(tab, "Combo8", QString(), TwipsRect{5800, 150, 1600, 315});
    label("Label30", QStringLiteral("Colore bordo:"), {7560, 180, 1300, 285});
    Label18 = label("Label18", QString(), {8900, 180, 500, 285});
    Command10 = Make<QPushButton>(tab, "Command10", QStringLiteral("..."), TwipsRect{9440, 150, 400, 315});
    SetSwatch(Label18, 0);
    CSSpin2 = Make<print::SpinButton>(tab, "CSSpin2", QString(), TwipsRect{120, 720, 300, 450});
    CSSpin2->setToolTip(QStringLiteral("Numero colonna"));
    CSSpin2->setMinimum(1);
    // The column spin is capped at 1 until the columns box is left with a count.
    CSSpin2->setMaximum(1);
    CSSpin2->setValue(1);
    Frame6 = Make<QGroupBox>(tab, "Frame6", QStringLiteral("Colonna 1"), TwipsRect{600, 660, 9600, 3600});
    using P = PanelPart;
    columnPanel.build(
        this, Frame6,
        {
            {P::Caption, "Label31", QStringLiteral("Larghezza:"), {120, 330, 1000, 285}},
            {P::Width, "text55", QString(), {1140, 300, 700, 315}},
            {P::FontName, "Combo10", QString(), {120, 720, 2800, 315}},
            {P::FontSize, "Combo9", QString(), {3000, 720, 700, 315}},
            {P::Bold, "Check8", QStringLiteral("G"), {120, 1140, 500, 285}},
            {P::Underline, "Check7", QStringLiteral("S"), {660, 1140, 500, 285}},
            {P::Italic, "Check6", QStringLiteral("C"), {1200, 1140, 500, 285}},
            {P::Caption, "Label32", QStringLiteral("Colore:"), {1900, 1140, 800, 285}},
            {P::FontColour, "Label21", QString(), {2760, 1140, 500, 285}, "command11", {3300, 1110, 400, 315}},
            {P::Caption, "Label34", QStringLiteral("Colore sfondo:"), {3900, 1140, 1400, 285}},
            {P::BackColour, "Label17", QString(), {5340, 1140, 500, 285}, "Command9", {5880, 1110, 400, 315}},
            {P::Alignment, "Combo7", QString(), {120, 1560, 1600, 315}},
            {P::Frame, "Frame7", QString(), {120, 1980, 3000, 315}},
            {P::CodeOption, "Option8", QStringLiteral("Codice"), {0, 0, 1200, 285}},
            {P::TextOption, "Option7", QStringLiteral("Testo libero"), {1300, 0, 1600, 285}},
            {P::End, nullptr, QString(), {}},
            {P::ContentCaption, "Label16", QStringLiteral("Codice"), {120, 2400, 1000, 285}},
            {P::CodeList, "Combo6", QString(), {1200, 2370, 6600, 315}},
            {P::TextBox, "text56", QString(), {1200, 2370, 6600, 315}},
        },
        {.decimals = 1, .captionFollowsShownSlot = false});
    columnPanel.width->setText(QStringLiteral("0"));
    Command7 = Make<QPushButton>(Frame6, "Command7", QStringLiteral("I&nserisci"), TwipsRect{120, 2940, 1320, 405});

    connect(CSSpin2, &print::SpinButton::valueChanged, this, [this] { ShowColumnSlot(); });
    connect(Command10, &QPushButton::clicked, this, [this] { ChooseSwatchColour(Label18, this); });
    connect(Command7, &QPushButton::clicked, this, [this] { StoreColumnSlot(); });
    // The rows and the columns are checked when left by the operator or the
    // program moving on, never while a message or the edit menu is up.
    OnFocusLeave(text51, kMoves, [this] {
        // toInt gives 0 for empty or unreadable text, so a blank row count also becomes 1.
        if (text51->text().toInt() == 0) {
            Beep();
            text51->setText(QStringLiteral("1"));
        }
    });
    OnFocusLeave(text52, kMoves, [this] {
        const int v = text52->text().toInt();
        // Typing 0 gives 1, and a count above kOlderColumnSlots gives kOlderColumnSlots. The
        // column spin's maximum then follows the corrected count, so columns beyond it cannot be
        // reached.
        if (v == 0 || v > kOlderColumnSlots) {
            Beep();
            text52->setText(QString::number(v == 0 ? 1 : kOlderColumnSlots));
        }
        CSSpin2->setMaximum(text52->text().toInt());
    });
}

bool REGMOD2::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the name loads it, replacing what the editor holds: only the
    // operator's leaving or the program moving on, never the list opening, a
    // message, another window or the cursor put back elsewhere.
    if (watched == Combo5 && event->type() == QEvent::FocusOut &&
        FocusIs(watched, event, kOwnMoves))
        LoadType2Layout();
    // Delete in the picture list clears the choice, and the key event still goes on to the base
    // filter.
    if (watched == elementPanel.pictureList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
        elementPanel.pictureList->setCurrentIndex(-1);
    return windows::Form::eventFilter(watched, event);
}

// A field enables the panel's controls and a line enables the coordinate boxes and the line colour
// button. The head and tail options stay as they are in both cases.
void REGMOD2::kindControls(bool field) {
    const PropertiesPanel& p = elementPanel;
    for (QWidget* w : std::initializer_list<QWidget*>{
             p.left, p.top, p.width, p.height, p.fontName, p.fontSize, p.bold, p.underline, p.italic,
             p.fontColourButton, p.borders, p.alignment, p.borderColourButton, p.backColourButton, p.codeOption,
             p.textOption, p.picture, p.codeList, p.textBox, p.pictureList})
        w->setEnabled(field);
    for (QWidget* w : std::initializer_list<QWidget*>{text11, text12, text13, text14, text15, Command4})
        w->setEnabled(!field);
}

void REGMOD2::ClearFieldEntry() {
    const PropertiesPanel& p = elementPanel;
    // Height and line thickness are not reset here, and neither are the font, colour and border
    // choices.
    for (QLineEdit* b : {p.left, p.top, p.width, text11, text12, text13, text14}) b->setText(QStringLiteral("0"));
    p.picture->setChecked(false);
    p.pictureList->setCurrentIndex(-1);
    p.textBox->clear();
}

void REGMOD2::FillLayoutNameList() { ListLayoutNames(Combo5); }

// An empty name, or a read that returns non-zero, leaves everything the editor holds unchanged.
void REGMOD2::LoadType2Layout() {
    const QString typed = Combo5->currentText();
    if (typed.isEmpty()) return;
    layouts::Type2Layout stored;
    if (layouts::ReadType2LayoutForEditing(typed, stored) != 0) return;
    // The wait cursor is set after both early returns, so each path that sets it also restores it
    // at the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Clearing first leaves empty any slot the stored layout does not fill.
    ClearLayoutModel();
    ShowCentralBlock(blockBoxes(), stored.header);
    CSSpin2->setMaximum(stored.header.centralColumnCount);
    for (const Type2LayoutField& e : stored.elements)
        if (e.fieldNumber >= 1 && e.fieldNumber <= kOlderElementSlots) slots_.elements[size_t(e.fieldNumber)] = e;
    for (size_t k = 0; k < stored.columns.size() && k < size_t(kOlderColumnSlots); ++k)
        slots_.columns[k + 1] = stored.columns[k];
    // Stepping to 2 and back forces a change to slot 1 even when the spin already shows 1, so slot
    // 1 is shown. The final ShowColumnSlot shows column 1 even if the column spin, capped by the
    // stored count, could not move.
    CSSpin1->setValue(2);
    CSSpin1->setValue(1);
    CSSpin2->setValue(2);
    CSSpin2->setValue(1);
    ShowColumnSlot();
    QApplication::restoreOverrideCursor();
}

// LayoutToWrite returns nothing when the name or block is refused. It also reports through existed
// whether the name was already stored. The column count passed to it is capped at
// kOlderColumnSlots.
void REGMOD2::SaveType2Layout() {
    const CentralBlockValues b = blockValues();
    bool existed = false;
    std::optional<layouts::Type2Layout> layout = LayoutToWrite(
        Combo5->currentText(), QStringLiteral("Errore"), b, std::min(b.columns, kOlderColumnSlots), existed);
    if (!layout) return;
    for (int i = 1; i <= kOlderElementSlots; ++i) {
        const Type2LayoutField& e = slots_.elements[size_t(i)];
        // Only kinds 1 and 2 are written, in slot order; empty slots and slots of any other kind,
        // such as deleted ones, are left out.
        if (e.elementKind == 1 || e.elementKind == 2) layout->elements.push_back(e);
    }
    // The header's column count decides how many column slots are written, each with reserved set
    // to 0.
    for (int c = 1; c <= layout->header.centralColumnCount; ++c) {
        Type2LayoutRow r = slots_.columns[size_t(c)];
        r.reserved = 0;
        layout->columns.push_back(r);
    }
    if (!WriteUnderWaitCursor(*layout)) return;  // reported; the editor keeps the layout
    // After a good write, the block boxes, slots and both spins return to their starting state.
    ResetCentralBlock(blockBoxes());
    ClearLayoutModel();
    CSSpin2->setMaximum(1);
    CSSpin1->setValue(1);
    CSSpin2->setValue(1);
    // The blocker keeps Combo5 from signalling while its item and text change, so no focus or edit
    // handler reacts to these changes.
    const QSignalBlocker quiet(Combo5);
    // Listed as stored, so that the listed name is the one that loads.
    if (!existed) Combo5->addItem(layout->name);
    Combo5->setCurrentIndex(-1);
    Combo5->setEditText(QString());
    TabPro1->setCurrentIndex(0);
}

void REGMOD2::DeleteType2Layout() {
    // An empty name does nothing. A refused confirmation or a failed deletion leaves the editor's
    // slots as they are.
    if (Combo5->currentText().isEmpty()) return;
    if (!ConfirmLayoutDeletion()) return;
    if (!layouts::DeleteType2Layout(Combo5->currentText())) return;
    ClearFieldEntry();
    ClearLayoutModel();
    Combo5->setEditText(QString());
    FillLayoutNameList();
}

void REGMOD2::CreateType2LayoutArchives() { layouts::CreateMissingType2Archives(); }

// A kind 0 slot clears the entry and returns. For any kind other than 1 or 2, the kind options
// stay as they were and the panel still shows the slot.
void REGMOD2::ShowElementSlot() {
    const int n = CSSpin1->value();
    Label13->setText(QString::number(n));
    const Type2LayoutField& e = slots_.elements[size_t(n)];
    if (e.elementKind == 0) {
        ClearFieldEntry();
        return;
    }
    if (e.elementKind == 1) {
        Option1->setChecked(true);
        kindControls(true);
    } else if (e.elementKind == 2) {
        Option2->setChecked(true);
        kindControls(false);
    }
    elementPanel.showElement(e);
    // Line values show only when the line option is ticked; otherwise the four coordinate boxes
    // are set to 0.
    if (Option2->isChecked()) {
        SetBoxValue(text11, e.lineX1);
        SetBoxValue(text13, e.lineX2);
        SetBoxValue(text12, e.lineY1);
        SetBoxValue(text14, e.lineY2);
        SetBoxValue(text15, e.lineThickness);
        SetSwatch(Label11, qint32(e.lineColour));
    } else {
        for (QLineEdit* b : {text11, text12, text13, text14}) b->setText(QStringLiteral("0"));
    }
}

// The kind comes from the option ticked. A field zeroes every line value, so a stored field
// carries no leftover line. The entry is then cleared and the spin moves to the next slot, which
// shows that slot.
void REGMOD2::StoreElementSlot() {
    const int n = CSSpin1->value();
    Type2LayoutField& e = slots_.elements[size_t(n)];
    const bool line = Option2->isChecked();
    e.elementKind = line ? 2 : 1;
    elementPanel.readElement(e);
    if (line) {
        e.lineX1 = BoxValue(text11);
        e.lineX2 = BoxValue(text13);
        e.lineY1 = BoxValue(text12);
        e.lineY2 = BoxValue(text14);
        e.lineThickness = BoxValue(text15);
        e.lineColour = SwatchColour(Label11);
    } else {
        e.lineX1 = e.lineX2 = e.lineY1 = e.lineY2 = e.lineThickness = e.lineColour = 0;
    }
    ClearFieldEntry();
    // On the last slot the spin stays where it is.
    if (n < kOlderElementSlots) {
        CSSpin1->setValue(n + 1);
        if (Option1->isChecked()) elementPanel.left->setFocus();
    }
}

// Marks the slot kDeletedElement rather than clearing it. Saving leaves such slots out, and arrow
// stepping passes over them.
void REGMOD2::DeleteElementSlot() {
    const int n = CSSpin1->value();
    if (ShowMessage(QStringLiteral("Eliminare il campo ") + QString::number(n) + QStringLiteral(" ?"),
                    MsgYesNoDefaultNo, QString()) != AnswerYes)
        return;
    slots_.elements[size_t(n)].elementKind = kDeletedElement;
    if (n < kOlderElementSlots) CSSpin1->setValue(n + 1);
}

// The title follows the spin even for out-of-range numbers. A column width of 0 counts as an empty
// column, which resets only the width and the text box.
void REGMOD2::ShowColumnSlot() {
    const int c = CSSpin2->value();
    Frame6->setTitle(QStringLiteral("Colonna ") + QString::number(c));
    if (c < 1 || c > kOlderColumnSlots) return;
    const Type2LayoutRow& r = slots_.columns[size_t(c)];
    if (r.columnWidth == 0) {
        columnPanel.width->setText(QStringLiteral("0"));
        columnPanel.textBox->clear();
        return;
    }
    columnPanel.showColumn(r);
}

// Stores the column, then moves to the next one while below the spin's maximum.
void REGMOD2::StoreColumnSlot() {
    const int c = CSSpin2->value();
    if (c < 1 || c > kOlderColumnSlots) return;
    Type2LayoutRow& r = slots_.columns[size_t(c)];
    columnPanel.readColumn(r);
    if (c < CSSpin2->maximum()) {
        CSSpin2->setValue(c + 1);
        columnPanel.width->setFocus();
    }
}

CentralBlockBoxes REGMOD2::blockBoxes() const { return {text51, text52, text53, text54, Combo8, Label18}; }

// Rows and columns use toInt, so an empty box gives 0, which ComposeLayoutDrawing clamps.
CentralBlockValues REGMOD2::blockValues() const {
    return {text51->text().toInt(), text52->text().toInt(), BoxValue(text53), BoxValue(text54), Combo8->currentText(),
            SwatchColour(Label18)};
}

// Draws the current slots with the block values in the boxes now, so block edits show before
// saving.
void REGMOD2::draw(DrawMode mode) {
    // The older editor draws its lines; its block's columns carry no alignment.
    DrawEditorLayout(VS, slots_, catalogue_.widths, blockValues(), mode, true, false);
}

void REGMOD2::DrawLayoutCodes() { draw(DrawMode::Codes); }
void REGMOD2::DrawLayoutFilled() { draw(DrawMode::Filled); }

// The shared grid sizes and G.WorkIndex are zeroed before REGMOD6 opens and read after it returns,
// so values left from an earlier run cannot be used. A WorkIndex still 0 returns without printing.
void REGMOD2::PrintLayoutGrid() {
    REGMOD6::TraceGridRows = 0;
    REGMOD6::TraceGridColumns = 0;
    G.WorkIndex = 0;
    windows::open(QStringLiteral("REGMOD6"));
    if (G.WorkIndex == 0) return;
    const int rows = REGMOD6::TraceGridRows, cols = REGMOD6::TraceGridColumns;
    auto cm = [](double v) { return print::FormatLength(v, print::LengthUnit::Centimetre); };
    const QString pen = print::FormatLength(0, print::LengthUnit::Millimetre);
    VS->setPreview(false);
    VS->startDoc();
    // Whole-centimetre grid: cols+1 vertical and rows+1 horizontal lines. For example, 3 columns
    // by 2 rows gives 4 vertical and 3 horizontal lines.
    for (int i = 0; i <= cols; ++i) VS->placeLine(cm(i), cm(0), cm(i), cm(rows), pen, 0);
    for (int i = 0; i <= rows; ++i) VS->placeLine(cm(0), cm(i), cm(cols), cm(i), pen, 0);
    // The half centimetres, lighter than the whole ones.
    const print::Colour dotted = 0xC0C0C0;
    // Half-centimetre lines run from 0.5 to size-0.5. For example, 3 rows gives lines at 0.5, 1.5
    // and 2.5.
    for (double v = 0.5; v <= rows - 0.5; v += 1) VS->placeLine(cm(0), cm(v), cm(cols), cm(v), pen, dotted);
    for (double v = 0.5; v <= cols - 0.5; v += 1) VS->placeLine(cm(v), cm(0), cm(v), cm(rows), pen, dotted);
    auto number = [&](int i, double x, double y) {
        print::TableCell cell;
        cell.text = QString::number(i);
        cell.fontName = QStringLiteral("Courier New");
        cell.fontSize = 10;
        VS->placeCell(cm(x), cm(y), cm(1), cm(0), cell);
    };
    // Each number sits 0.4 cm before its whole-centimetre line. Column numbers run along the top
    // at 0.6 cm, and row numbers down the left side at 0.6 cm.
    for (int i = 1; i <= cols; ++i) number(i, i - 0.4, 0.6);
    for (int i = 1; i <= rows; ++i) number(i, 0.6, i - 0.4);
    VS->endDoc();
}

TAVRO_REGISTER_WINDOW(REGMOD2)
