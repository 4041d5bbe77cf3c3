// EMDOC: composes and issues one document at a time.
#include "documents/issue/EMDOC.h"

#include "shared/EntryFields.h"
#include "documents/issue/IssueChecks.h"
#include "documents/issue/PartyEntry.h"
#include "documents/issue/PostingEngine.h"

#include "accounts/NameCompletionField.h"
#include "layouts/DocumentPrintWindow.h"
#include "shared/Counters.h"
#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/StatusHint.h"
#include "shared/WindowRegistry.h"
#include "shared/WindowRoutines.h"
#include "warehouse/ArticleCodeField.h"
#include "warehouse/MovementEntry.h"
#include "warehouse/StockMovementWindows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

namespace {

struct TypeOption {
    int index;
    const char* caption;
    int left, top;
};
// The type options as the page shows them, two columns.
constexpr TypeOption kTypes[] = {
    {1, "Offerta (prevent.)", 240, 240},  {2, "Conferma ordine", 240, 540},   {4, "DDT (bolla vend.)", 240, 840},
    {5, "Bolla reso", 240, 1140},         {9, "Fattura accomp.", 240, 1440},  {10, "Nota credito", 2520, 240},
    {11, "Ordine fornitore", 2520, 540},  {12, "Bolla carico", 2520, 840},    {13, "Scarico interno", 2520, 1140},
};

const QString kTotalsMask = QStringLiteral("##,###,###,##0.00");

// Runs `in` and `out` when a field gets and loses the cursor, whoever moves
// it (the operator or the program, after a message too), but not when its
// window comes forward or goes back, nor for a menu.
void OnFocus(QWidget* field, std::function<void()> in, std::function<void()> out = {}) {
    if (in) OnFocusEntry(field, kMoves, std::move(in));
    if (out) OnFocusLeave(field, kMoves, std::move(out));
}

// The value of an amount field, the text as typed; false when it is no
// number (the field has refused it already).
bool FieldValue(const AmountField* f, double& out) { return f->value(out); }

}  // namespace

const std::array<int, 9>& EMDOC::TypeIndexes() {
    static const std::array<int, 9> indexes = {1, 2, 4, 5, 9, 10, 11, 12, 13};
    return indexes;
}

EMDOC::EMDOC(QWidget* parent)
    : EMDOC({.name = "EMDOC", .title = QStringLiteral("Emissione documenti"), .twipsSize = {11730, 7860},
             .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = true},
            parent) {}

EMDOC::EMDOC(const windows::WindowSetup& setup, QWidget* parent) : windows::Form(setup, parent) {
    TabPro1 = add<QTabWidget>("TabPro1", {120, 120, 11490, 6600});
    buildDocumentPage(AddTabPage(TabPro1, QStringLiteral("Documento")));
    buildRowsPage(AddTabPage(TabPro1, QStringLiteral("Articoli")));
    buildTransportPage(AddTabPage(TabPro1, QStringLiteral("Dati spedizione")));
    buildCommands();
    windows::UseKeypadComma(this);

    // Load: the price decimals, the lists, the pages, the type, the date.
    if (G.param.rb.priceDecimals == 0) G.param.rb.priceDecimals = 2;
    for (int i = 1; i <= 15; ++i) prezzo[size_t(i)]->setDecimals(G.param.rb.priceDecimals);
    // The VAT code table, the promotion and the row settings of the
    // parameters, as they stand when the window loads.
    if (const qint16 st = ws_.LoadVatSlots(); st != vmx::Ok) {
        ReportStatus(st, OpRead, 9, 1263);
    }
    ReadSalesOffer(ws_.promotion);
    ws_.settings = documents::CurrentRowSettings();
    for (int i = 0; i <= 20; ++i) Combo1->addItem(QString::number(i));
    for (int i = 1; i <= 9; ++i) Combo2->addItem(QString::number(i));
    Combo1->setCurrentIndex(0);
    Combo2->setCurrentIndex(0);
    Option19->setChecked(true);
    Option16->setChecked(true);
    azzeratutto();
    setPagesAvailable(false, false);
    Command2->setEnabled(false);
    Option1.at(9)->setChecked(true);
    typeChosen(9);
    text2->setDateText(G.TodayText);

    // The number field proposes and checks; the rows follow their fields.
    OnFocus(text1, [this] { if (ready_) numberEntered(); }, [this] {
        // Checked once the focus change is over; a window the operator
        // closed meanwhile checks nothing more.  Left for "&Annulla" or
        // "&Nuovo docum." (exempt below), the leave waits for the button:
        // it comes here only if the window neither went nor started again.
        if (!ready_) return;
        numberCheckQueued_ = true;
        // Left for "&Registra" pressed with the mouse: its click checks the
        // number where its own checks look at it, and a refusal made now
        // would take the click from the operator still holding the button;
        // let go off it, the leave runs then (below).
        if (QApplication::focusWidget() == command1 && (QGuiApplication::mouseButtons() & Qt::LeftButton)) return;
        checkNumberLeftLater();
    });
    // The button let go, on it (its click checks the number first) or off
    // it (the leave runs then); Qt tells no release let go off a button
    // the mouse never moved off, so the release itself is watched.
    command1->installEventFilter(this);
    for (int i = 1; i <= 15; ++i) hookLine(i);
    connect(Combo1, &QComboBox::currentTextChanged, this, [this] { calcola1(); });
    connect(CSCmdBtn1, &QPushButton::clicked, this, [this] { ordinacodice(); });
    connect(CSCmdBtn2, &QPushButton::clicked, this, [this] { replaceVatCodes(); });
    connect(command8, &QPushButton::clicked, this, [this] { preview(); });
    connect(TabPro1, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1 && Codice[1]->text().isEmpty()) Codice[1]->setFocus(Qt::OtherFocusReason);
    });

    // The operator starts by choosing the type.
    QTimer::singleShot(0, this, [this] {
        Option1.at(selectedType())->setFocus(Qt::OtherFocusReason);
        ready_ = true;
    });
}

// ---------------------------------------------------------------- building

void EMDOC::buildDocumentPage(QWidget* p) {
    using windows::Make;
    auto* types = new QButtonGroup(this);
    for (const TypeOption& t : kTypes) {
        auto* o = Make<QRadioButton>(p, QStringLiteral("Option1(%1)").arg(t.index));
        o->setProperty("Index", t.index);
        o->setText(QString::fromUtf8(t.caption));
        o->setGeometry(windows::TwipsRect{t.left, t.top, 2160, 285}.pixels());
        types->addButton(o, t.index);
        Option1[t.index] = o;
        connect(o, &QRadioButton::clicked, this, [this, i = t.index] { typeChosen(i); });
    }
    Label46 = Make<QLabel>(p, "Label46", QStringLiteral(" Corrisp./Ric.fisc."), {2760, 1410, 2160, 255});

    Label6 = Make<QLabel>(p, "Label6", QStringLiteral("Numero:"), {5280, 270, 1080, 255});
    text1 = Make<QLineEdit>(p, "text1", {6360, 240, 1200, 315});
    text1->setMaxLength(5);
    text1->setAlignment(Qt::AlignRight);
    UseDigitsOnly(text1);
    Label7 = Make<QLabel>(p, "Label7", QStringLiteral("Data:"), {7800, 270, 720, 255});
    text2 = Make<DateField>(p, "text2", {8520, 240, 1320, 315});

    Label3 = Make<QLabel>(p, "Label3", QStringLiteral("Cliente"), {240, 1920, 1080, 255});
    text7 = Make<QLineEdit>(p, "text7", {1320, 1890, 4320, 315});
    text7->setMaxLength(30);
    Label34 = Make<QLabel>(p, "Label34", {1320, 2250, 4320, 255});
    Label35 = Make<QLabel>(p, "Label35", {1320, 2520, 4320, 255});
    Label36 = Make<QLabel>(p, "Label36", {1320, 2790, 4320, 255});
    for (QLabel* l : {Label34, Label35, Label36}) l->setTextFormat(Qt::PlainText);
    Command5 = Make<QPushButton>(p, "Command5", QStringLiteral("&Mostra scheda"), {5880, 1860, 1680, 375});
    command6 = Make<QPushButton>(p, "command6", QStringLiteral("&Varia dati"), {7680, 1860, 1680, 375});
    Command7 = Make<QPushButton>(p, "Command7", QStringLiteral("N&uovo cliente"), {9480, 1860, 1800, 375});

    Label33 = Make<QLabel>(p, "Label33", QStringLiteral("Destinazione merce"), {240, 3240, 2160, 255});
    // The spinner shows its arrows only; the label beside it shows the number.
    Spin1 = Make<QSpinBox>(p, "Spin1", {2400, 3210, 330, 315});
    Spin1->setRange(0, 30);
    Spin1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    LabelSPIN = Make<QLabel>(p, "LabelSPIN", {2880, 3240, 480, 255});
    Label30 = Make<QLabel>(p, "Label30", {3600, 3240, 4320, 255});
    Label31 = Make<QLabel>(p, "Label31", {3600, 3510, 4320, 255});
    Label32 = Make<QLabel>(p, "Label32", {3600, 3780, 4320, 255});
    for (QLabel* l : {Label30, Label31, Label32}) l->setTextFormat(Qt::PlainText);
    connect(Spin1, &QSpinBox::valueChanged, this, [this] { showDestination(); });

    Check1 = Make<QCheckBox>(p, "Check1", QStringLiteral("Documento con ritenuta d'acconto"), {240, 4320, 4320, 285});
    Label900 = Make<QLabel>(p, "Label900", QStringLiteral("Importo rit.acconto:"), {4680, 4335, 1920, 255});
    Label901 = Make<QLabel>(p, "Label901", {6600, 4335, 1680, 255});
    Label901->setAlignment(Qt::AlignRight);
    Label900->setVisible(false);
    Label901->setVisible(false);
    Check2 = Make<QCheckBox>(p, "Check2",
                             QStringLiteral("Selezionare se la nota credito si riferisce a fatture emesse in un anno "
                                            "contabile precedente all'attuale"),
                             {240, 4740, 11000, 285});
    connect(Check1, &QCheckBox::clicked, this, [this] { withholdingClicked(); });

    Label1 = Make<QLabel>(p, "Label1", QStringLiteral("N. copie"), {240, 5400, 960, 255});
    Combo2 = Make<QComboBox>(p, "Combo2", {1200, 5370, 720, 315});

    // The party field completes the names of the type's kind; F5 opens the
    // type's list.
    partyField_ = new NameCompletionField(text7, documents::PartyCompletionKinds(9), documents::PartyLookupWindow(9));
    // Entered by the operator or sent to by the program (a missing party,
    // the party's card closed): the party shown is emptied until it is left.
    OnFocusEntry(text7, kMoves, [this] { partyEntered(); });
    checks_.add(text7, [this] { return partyLeft(); });
    connect(Command5, &QPushButton::clicked, this, [this] { showPartyCard(false); });
    connect(command6, &QPushButton::clicked, this, [this] { showPartyCard(true); });
    connect(Command7, &QPushButton::clicked, this, [this] { newParty(); });

    // The date: leaving it untouched takes today's date; the issue checks it.
    OnFocusLeave(text2, FocusChange::Operator, [this] {
        if (text2->dateText() == QLatin1String("__/__/____") || text2->dateText() == G.DateMaskWithYear)
            text2->setDateText(G.TodayText);
    });

    setTabOrder(Option1.at(1), Option1.at(2));
    setTabOrder(Option1.at(2), Option1.at(4));
    setTabOrder(Option1.at(4), Option1.at(5));
    setTabOrder(Option1.at(5), Option1.at(9));
    setTabOrder(Option1.at(9), Option1.at(10));
    setTabOrder(Option1.at(10), Option1.at(11));
    setTabOrder(Option1.at(11), Option1.at(12));
    setTabOrder(Option1.at(12), Option1.at(13));
    setTabOrder(Option1.at(13), text1);
    setTabOrder(text1, text2);
    setTabOrder(text2, text7);
    setTabOrder(text7, Command5);
    setTabOrder(Command5, command6);
    setTabOrder(command6, Command7);
    setTabOrder(Command7, Spin1);
    setTabOrder(Spin1, Check1);
    setTabOrder(Check1, Check2);
    setTabOrder(Check2, Combo2);
}

void EMDOC::buildRowsPage(QWidget* p) {
    using windows::Make;
    auto* modes = new QButtonGroup(this);
    Option13 = Make<QRadioButton>(p, "Option13", QStringLiteral(" Articolo"), {240, 120, 1320, 285});
    Option14 = Make<QRadioButton>(p, "Option14", QStringLiteral(" Barre"), {1680, 120, 1200, 285});
    Option15 = Make<QRadioButton>(p, "Option15", QStringLiteral(" Fornitore"), {3000, 120, 1440, 285});
    for (QRadioButton* o : {Option13, Option14, Option15}) modes->addButton(o);
    Option13->setChecked(true);

    // Column captions over the fifteen lines.
    const struct {
        const char* caption;
        int left, width;
    } heads[] = {{"Codice", 600, 1800},    {"Descrizione", 2420, 3240}, {"Quantità", 5680, 1080},
                 {"Prezzo", 6780, 1320},   {"Sconto/Magg.", 8120, 1560}, {"Importo", 9700, 1320}};
    int h = 0;
    for (const auto& c : heads) {
        auto* l = Make<QLabel>(p, QStringLiteral("Head%1").arg(++h));
        l->setText(QString::fromUtf8(c.caption));
        l->setGeometry(windows::TwipsRect{c.left, 450, c.width, 255}.pixels());
    }

    QWidget* previous = Option15;
    for (int i = 1; i <= 15; ++i) {
        const size_t k = size_t(i);
        const int top = 720 + (i - 1) * 300;
        const auto name = [i](const char* base) { return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i); };
        prog[k] = Make<QLabel>(p, name("prog"));
        prog[k]->setGeometry(windows::TwipsRect{120, top + 30, 420, 255}.pixels());
        prog[k]->setAlignment(Qt::AlignRight);
        Codice[k] = Make<ArticleCodeField>(p, name("Codice"));
        Codice[k]->setGeometry(windows::TwipsRect{600, top, 1800, 300}.pixels());
        Codice[k]->setMaxLength(13);
        Codice[k]->setAdvancedLookup(true);
        des[k] = Make<QLineEdit>(p, name("des"));
        des[k]->setGeometry(windows::TwipsRect{2420, top, 3240, 300}.pixels());
        des[k]->setMaxLength(30);
        Quantita[k] = Make<AmountField>(p, name("Quantita"));
        Quantita[k]->setGeometry(windows::TwipsRect{5680, top, 1080, 300}.pixels());
        prezzo[k] = Make<AmountField>(p, name("prezzo"));
        prezzo[k]->setGeometry(windows::TwipsRect{6780, top, 1320, 300}.pixels());
        // Whole percentages: a third digit or a comma beeps, and so do the
        // digits after a refused comma, so "150" or "1,5" is never taken
        // for 15 or 1.
        const std::array<RateField*, 3> rates{Make<RateField>(p, name("Sconto1")), Make<RateField>(p, name("sconto2")),
                                              Make<RateField>(p, name("sconto3"))};
        Sconto1[k] = rates[0];
        sconto2[k] = rates[1];
        sconto3[k] = rates[2];
        int left = 8120;
        for (RateField* s : rates) {
            s->setGeometry(windows::TwipsRect{left, top, 500, 300}.pixels());
            s->setMaxLength(3);
            s->setShape({.sign = true, .digits = 2, .decimals = 0});
            left += 530;
        }
        importo[k] = Make<AmountField>(p, name("importo"));
        importo[k]->setGeometry(windows::TwipsRect{9700, top, 1320, 300}.pixels());
        for (QWidget* w : std::initializer_list<QWidget*>{Codice[k], des[k], Quantita[k], prezzo[k], Sconto1[k],
                                                          sconto2[k], sconto3[k], importo[k]}) {
            setTabOrder(previous, w);
            previous = w;
        }
    }
    Scroll1 = Make<QScrollBar>(p, "Scroll1", {11040, 720, 255, 4500});
    Scroll1->setOrientation(Qt::Vertical);
    Scroll1->setRange(1, 86);
    Scroll1->setValue(1);
    Scroll1->setEnabled(false);
    connect(Scroll1, &QScrollBar::valueChanged, this, [this] { visual(); });

    const int bottom = 5340;
    Label20 = Make<QLabel>(p, "Label20", QStringLiteral("Esist.:"), {240, bottom, 720, 255});
    Label17 = Make<QLabel>(p, "Label17", {960, bottom, 1320, 255});
    Label19 = Make<QLabel>(p, "Label19", QStringLiteral("Disp.:"), {240, bottom + 300, 720, 255});
    Label18 = Make<QLabel>(p, "Label18", {960, bottom + 300, 1320, 255});
    for (QLabel* l : {Label17, Label18}) l->setAlignment(Qt::AlignRight);
    Label38 = Make<QLabel>(p, "Label38", QStringLiteral("Sc. cassa"), {2640, bottom, 960, 255});
    Combo1 = Make<QComboBox>(p, "Combo1", {3600, bottom - 30, 720, 315});
    CSCmdBtn1 = Make<QPushButton>(p, "CSCmdBtn1", {4560, bottom - 30, 480, 375});
    CSCmdBtn1->setText(QStringLiteral("↕"));
    CSCmdBtn1->setToolTip(QStringLiteral("Ordina per codice o descrizione"));
    CSCmdBtn2 = Make<QPushButton>(p, "CSCmdBtn2", QStringLiteral("IVA"), {5100, bottom - 30, 600, 375});
    CSCmdBtn3 = Make<QPushButton>(p, "CSCmdBtn3", {5760, bottom - 30, 480, 375});
    CSCmdBtn3->setText(QStringLiteral("+"));
    CSCmdBtn3->setToolTip(QStringLiteral("Nuovo articolo"));
    Label11 = Make<QLabel>(p, "Label11", QStringLiteral("Totale merce:"), {6600, bottom, 1680, 255});
    Label10 = Make<QLabel>(p, "Label10", {8280, bottom, 1920, 255});
    Label13 = Make<QLabel>(p, "Label13", QStringLiteral("Totale fattura:"), {6600, bottom + 300, 1680, 255});
    Label12 = Make<QLabel>(p, "Label12", {8280, bottom + 300, 1920, 255});
    for (QLabel* l : {Label10, Label12}) l->setAlignment(Qt::AlignRight);
    setTabOrder(previous, Combo1);
}

void EMDOC::buildTransportPage(QWidget* p) {
    using windows::Make;
    auto* carriage = new QButtonGroup(this);
    Option16 = Make<QRadioButton>(p, "Option16", QStringLiteral("Porto franco"), {240, 240, 2160, 285});
    Option17 = Make<QRadioButton>(p, "Option17", QStringLiteral("Porto assegnato"), {240, 540, 2160, 285});
    carriage->addButton(Option16);
    carriage->addButton(Option17);
    auto* by = new QButtonGroup(this);
    Option18 = Make<QRadioButton>(p, "Option18", QStringLiteral("Mittente"), {2760, 240, 1680, 285});
    Option19 = Make<QRadioButton>(p, "Option19", QStringLiteral("Vettore"), {2760, 540, 1680, 285});
    Option20 = Make<QRadioButton>(p, "Option20", QStringLiteral("Destinatario"), {2760, 840, 1680, 285});
    for (QRadioButton* o : {Option18, Option19, Option20}) {
        by->addButton(o);
        connect(o, &QRadioButton::clicked, this, [this] { transportByClicked(); });
    }

    const auto field = [&](const char* labelName, const char* caption, int top, auto* f, int width) {
        Make<QLabel>(p, labelName, QString::fromUtf8(caption), {240, top + 30, 2160, 255});
        f->setGeometry(windows::TwipsRect{2400, top, width, 315}.pixels());
        return f;
    };
    text10 = field("LabelT1", "Causale trasporto", 1320, Make<QLineEdit>(p, "text10"), 3000);
    text10->setMaxLength(20);
    aspetto = field("LabelT2", "Aspetto esteriore", 1700, Make<QLineEdit>(p, "aspetto"), 3000);
    aspetto->setMaxLength(20);
    colli = field("LabelT3", "N.colli", 2080, Make<QLineEdit>(p, "colli"), 1200);
    colli->setAlignment(Qt::AlignRight);
    // The record keeps the number of packages in 16 bits: no more is taken.
    colli->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("([0-9]{0,4}|[0-2][0-9]{4}|3[0-1][0-9]{3}|32[0-6][0-9]{2}|327[0-5][0-9]|3276[0-7])")),
        colli));
    pesonetto = field("LabelT4", "Peso netto", 2460, Make<AmountField>(p, "pesonetto"), 1200);
    pesolordo = field("LabelT5", "Peso lordo", 2840, Make<AmountField>(p, "pesolordo"), 1200);
    for (AmountField* w : {pesonetto, pesolordo}) w->setDecimals(1);
    datatrasporto = field("LabelT6", "Data trasporto", 3220, Make<DateField>(p, "datatrasporto"), 1320);
    Make<QLabel>(p, "LabelT7", QStringLiteral("Ora"), {3960, 3250, 480, 255});
    oratrasporto = Make<QLineEdit>(p, "oratrasporto", {4440, 3220, 720, 315});
    Label22 = Make<QLabel>(p, "Label22", QStringLiteral("Nominativo vettore"), {240, 3630, 2160, 255});
    Vettorenome = Make<QLineEdit>(p, "Vettorenome", {2400, 3600, 4320, 315});
    Label23 = Make<QLabel>(p, "Label23", QStringLiteral("Indirizzo vettore"), {240, 4010, 2160, 255});
    vettorevia = Make<QLineEdit>(p, "vettorevia", {2400, 3980, 4320, 315});
    for (QLineEdit* f : {Vettorenome, vettorevia}) f->setMaxLength(30);
    Riganote = field("LabelT8", "Riga di note", 4500, Make<QLineEdit>(p, "Riganote"), 6600);
    Riganote->setMaxLength(50);

    // The transport date: entering shows today's date in the mask; leaving
    // it untouched leaves no date; a date outside the year is refused.
    datatrasporto->setInputMask(QString());
    OnFocusEntry(datatrasporto, FocusChange::Operator, [this] {
        datatrasporto->setInputMask(QStringLiteral("99/99/9999;_"));
        datatrasporto->setDateText(G.TodayText);
        datatrasporto->setCursorPosition(0);
    });
    checks_.add(datatrasporto, [this] { return transportDateLeft(); });
    OnFocusEntry(oratrasporto, FocusChange::Operator, [this] {
        if (oratrasporto->inputMask().isEmpty()) oratrasporto->setInputMask(QStringLiteral("99.99;_"));
    });
    // Left for the transport date put back after its refusal too: an
    // untouched time shows no mask.
    OnFocusLeave(oratrasporto, kMoves, [this] {
        if (oratrasporto->displayText() == QLatin1String("__.__")) {
            oratrasporto->setInputMask(QString());
            oratrasporto->clear();
        }
    });
    OnFocusLeave(Riganote, FocusChange::Operator, [this] { command1->setFocus(Qt::OtherFocusReason); });
}

void EMDOC::buildCommands() {
    command1 = add<QPushButton>("command1", QStringLiteral("&Registra"), {1200, 6960, 1800, 435});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Stampa"), {3120, 6960, 1800, 435});
    command8 = add<QPushButton>("command8", QStringLiteral("An&teprima"), {5040, 6960, 1800, 435});
    Command3 = add<QPushButton>("Command3", QStringLiteral("&Nuovo docum."), {6960, 6960, 1800, 435});
    Command4 = add<QPushButton>("Command4", QStringLiteral("&Annulla"), {8880, 6960, 1800, 435});
    checks_.exempt(Command4);
    checks_.exempt(Command3);
    connect(command1, &QPushButton::clicked, this, [this] { issue(); });
    connect(Command2, &QPushButton::clicked, this, [this] { printIssued(); });
    connect(Command3, &QPushButton::clicked, this, [this] { newDocument(); });
    connect(Command4, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(CSCmdBtn3, &QPushButton::clicked, this, [this] {
        if (windows::isRegistered(QStringLiteral("REGMAG")))
            windows::open(QStringLiteral("REGMAG"), windows::Modality::Modeless);
        // The party is read again, for the price list and discounts of the
        // rows.
        warehouse::MovementParty again;
        if (!text7->text().isEmpty() && warehouse::FindPartyByName(text7->text(), again) == vmx::Ok) {
            ws_.SetParty(again.code, again.account);
        }
    });
}

// ---------------------------------------------------------------- state

int EMDOC::selectedType() const {
    for (const auto& [index, o] : Option1)
        if (o->isChecked()) return index;
    return 9;
}

void EMDOC::setPagesAvailable(bool rows, bool transport) {
    TabPro1->setTabEnabled(1, rows);
    TabPro1->setTabEnabled(2, transport);
}

void EMDOC::typeChosen(int index) {
    const bool supplier = documents::IsSupplierDocument(index);
    Label3->setText(supplier ? QStringLiteral("Fornitore") : QStringLiteral("Cliente"));
    Command7->setText(supplier ? QStringLiteral("N&uovo fornitore") : QStringLiteral("N&uovo cliente"));
    text10->setText(index == 5 ? QStringLiteral("Reso") : QStringLiteral("Vendita"));
    partyField_->setKinds(documents::PartyCompletionKinds(index), documents::PartyLookupWindow(index));
    Label6->setEnabled(true);
    text1->setEnabled(true);
    if (index == 9) {
        Check1->setVisible(true);
    } else {
        Check1->setVisible(false);
        if (Check1->isChecked()) Check1->setChecked(false);
        withholdingClicked();
    }
    Check2->setVisible(index == 10);
}

void EMDOC::withholdingClicked() {
    const bool on = Check1->isChecked();
    Label900->setVisible(on);
    Label901->setVisible(on);
    if (!on) Label901->clear();
    calcola1();
    if (on && G.param.rb.withholdingTaxRate == 0) {
        ShowMessage(QStringLiteral("Non risulta registrata nei parametri di gestione l'aliquota della ritenuta "
                                   "d'acconto da applicare. La fattura non può essere emessa."),
                    MsgExclamation, QString());
        Check1->setChecked(false);
        Label900->setVisible(false);
        Label901->setVisible(false);
        Label901->clear();
        calcola1();
    }
}

void EMDOC::transportByClicked() {
    const bool carrier = Option19->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Label22, Label23, Vettorenome, vettorevia}) w->setEnabled(carrier);
}

bool EMDOC::transportDateLeft() {
    const QString t = datatrasporto->displayText();
    if (t.isEmpty() || t == QLatin1String("__/__/____")) {
        datatrasporto->setInputMask(QString());
        datatrasporto->clear();
        return true;
    }
    QString date = t;
    return IsValidDateInYear(date);
}

void EMDOC::showDestination() {
    const int n = Spin1->value();
    if (ws_.party.loaded() && n >= 1 && n <= 30) {
        Label30->setText(ws_.party.account.destinationName[size_t(n)]);
        Label31->setText(ws_.party.account.destinationAddress[size_t(n)]);
        Label32->setText(ws_.party.account.destinationCity[size_t(n)]);
    } else {
        Label30->clear();
        Label31->clear();
        Label32->clear();
    }
    LabelSPIN->setText(n == 0 ? QString() : QString::number(n));
}

void EMDOC::azzeratutto() {
    // The document: rows, buckets, totals, header, transport data, party.
    // The type and the choices of the transport page stay.
    const documents::DocumentType* type = ws_.type;
    ws_.Clear();
    codeRestoredRow_ = 0;
    ws_.type = type;
    text1->setText(QStringLiteral("0"));
    text7->clear();
    clearPartyShown();
    Scroll1->setValue(1);
    visual();
    for (QLabel* l : {Label17, Label18, Label10, Label12}) l->clear();
    colli->setText(QStringLiteral("0"));
    pesonetto->setValue(0);
    pesolordo->setValue(0);
    Riganote->clear();
    Label901->clear();
    Combo1->setCurrentIndex(0);
    Check2->setChecked(false);
}

void EMDOC::visual() {
    for (int k = 1; k <= 15; ++k) showLine(k);
}

void EMDOC::calcola1() {
    ws_.cashDiscountText = Combo1->currentText();
    ws_.withholding = Check1->isChecked();
    ws_.calcola1();
    showTotals();
}

void EMDOC::ordinacodice() {
    ws_.ordinacodice();
    Scroll1->setValue(1);
    visual();
}

void EMDOC::ordinades() {
    ws_.ordinades();
    Scroll1->setValue(1);
    visual();
}

// ---------------------------------------------------------------- activation

bool EMDOC::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) activated();
    else if (e->type() == QEvent::WindowDeactivate) SetStatusHint(QString());
    return windows::Form::event(e);
}

void EMDOC::activated() {
    // The party is read again by its name: the party windows may have
    // changed it meanwhile.
    if (!text7->text().isEmpty()) {
        warehouse::MovementParty again;
        if (warehouse::FindPartyByName(text7->text(), again) == vmx::Ok) {
            ws_.SetParty(again.code, again.account);
            showParty(again.account);
        } else {
            ws_.ClearParty();
            clearPartyShown();
        }
    }
    Spin1->setValue(1);
    showDestination();
}

// ---------------------------------------------------------------- party

void EMDOC::clearPartyShown() {
    for (QLabel* l : {Label34, Label35, Label36, Label30, Label31, Label32}) l->clear();
    Spin1->blockSignals(true);
    Spin1->setValue(0);
    Spin1->blockSignals(false);
    LabelSPIN->clear();
}

void EMDOC::showParty(const AccountRecord& party) {
    const auto lines = documents::PartyLines(party);
    Label34->setText(lines[0]);
    Label35->setText(lines[1]);
    Label36->setText(lines[2]);
}

void EMDOC::partyEntered() {
    ws_.ClearParty();
    clearPartyShown();
}

bool EMDOC::partyLeft() {
    SetStatusHint(QString());
    const QString name = text7->text();
    if (name.isEmpty()) {
        ws_.ClearParty();
        return true;
    }
    warehouse::MovementParty found;
    if (warehouse::FindPartyByName(name, found) != vmx::Ok ||
        !documents::PartyFitsDocument(found.account.accountKind, selectedType())) {
        ws_.ClearParty();
        Beep();
        return false;
    }
    ws_.SetParty(found.code, found.account);
    showParty(found.account);
    Spin1->setValue(1);
    showDestination();
    if (G.param.rb.partyFollowUpCommand == 1) showPartyCard(false);
    if (G.param.rb.partyFollowUpEdit == 1 && !changeWindowBySide()) {
        G.PendingPartyName = name;
        const QString change = changeWindowOfSide();
        if (windows::isRegistered(change)) {
            // Where the operator went on to from the party field.
            QPointer<QWidget> back = focusWidget();
            if (!back || !back->isEnabled() || !back->isVisibleTo(this)) back = text7;
            windows::unload(change);
            // The cursor back here leaves the change window's name field,
            // which loads the party handed over and keeps its window in
            // front with the cursor in the first field.
            if (windows::open(change, windows::Modality::Modeless) && back) MoveCursorInto(back);
        }
        if (warehouse::FindPartyByName(name, found) == vmx::Ok) ws_.SetParty(found.code, found.account);
    }
    return true;
}

QString EMDOC::changeWindowOfSide() const {
    return documents::IsSupplierDocument(selectedType()) ? QStringLiteral("varforn") : QStringLiteral("VARCLI");
}

void EMDOC::showPartyCard(bool change) {
    // The party field's check, still waiting when the button's Alt key
    // clicks it at once, comes first: a name it refuses opens nothing.
    // (Called from that check, the card opens on the name it accepted.)
    if (!checks_.busy() && !checks_.runPending()) return;
    const QString name = text7->text();
    if (name.isEmpty()) return;
    G.PendingPartyName = name;
    warehouse::MovementParty found;
    const bool known = warehouse::FindPartyByName(name, found) == vmx::Ok;
    if (known) ws_.SetParty(found.code, found.account);
    QString window;
    if (change && changeWindowBySide()) window = changeWindowOfSide();
    else if (!known) return;
    else if (found.account.accountKind == QLatin1String("c"))
        window = change ? QStringLiteral("VARCLI") : QStringLiteral("VISCLI");
    else if (found.account.accountKind == QLatin1String("f"))
        window = change ? QStringLiteral("varforn") : QStringLiteral("visforn");
    if (window.isEmpty() || !windows::isRegistered(window)) return;
    windows::unload(window);
    // The cursor back in the party field leaves the change window's name
    // field: the party handed over is loaded there, and that window keeps
    // the front with the cursor in its first field.
    if (windows::open(window, windows::Modality::Modeless) && change) MoveCursorInto(text7);
}

void EMDOC::newParty() {
    G.PendingPartyName.clear();
    const QString window =
        documents::IsSupplierDocument(selectedType()) ? QStringLiteral("regforn") : QStringLiteral("RCLIENTE");
    if (windows::isRegistered(window)) windows::open(window, windows::Modality::Modeless);
}

// ---------------------------------------------------------------- number

void EMDOC::freezeType() {
    Command2->setEnabled(false);
    Combo2->setVisible(false);
    Label1->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Label6, Label7, Label3, text1, text2, text7, Command5, command6,
                                                      Command7})
        w->setEnabled(true);
    const int t = selectedType();
    Combo1->setEnabled(t != 13);
    Label38->setEnabled(t != 13);
    for (const auto& [index, o] : Option1) o->setEnabled(index == t);
    Label46->setEnabled(t == 13);
    ws_.type = documents::DocumentTypeByOption(t);
    setPagesAvailable(true, ws_.type && ws_.type->hasTransportPage);
}

void EMDOC::numberEntered() {
    if (numberRefused_) text1->clear();
    freezeType();
    if (!numberRefused_ && ws_.type) {
        const documents::NumberProposal p = documents::ProposeNumber(*ws_.type);
        if (p.status != vmx::Ok) ReportStatus(p.status, OpRead, 4, 1288);
        text1->setText(QString::number(p.number));
    }
    // No party is loaded until the party field accepts one.
    ws_.ClearParty();
}

void EMDOC::checkNumberLeftLater() {
    // Once the focus change (or the click under way) is over; a window the
    // operator closed meanwhile checks nothing more, and a command that
    // checked the number meanwhile leaves nothing to check.
    QTimer::singleShot(0, this, [this] {
        if (!std::exchange(numberCheckQueued_, false)) return;
        if (!WindowGoing(text1)) numberLeft();
    });
}

void EMDOC::numberRefusedBack() {
    // Sent back to the number, which its entry empties; the cursor already
    // there (it went back from a button that did not act), the number is
    // emptied all the same.
    if (text1->hasFocus()) numberEntered();
    else text1->setFocus(Qt::OtherFocusReason);
}

bool EMDOC::numberLeft() {
    numberRefused_ = false;
    if (!text1->isEnabled() || !ws_.type) return true;
    const qint32 number = text1->text().toInt();
    if (documents::NumberTaken(*ws_.type, number)) {
        Beep();
        numberRefused_ = true;
        numberRefusedBack();
        return false;
    }
    ws_.number = number;
    Label6->setEnabled(false);
    text1->setEnabled(false);
    return true;
}

// ---------------------------------------------------------------- rows

int EMDOC::rowOf(int line) const { return Scroll1->value() + line - 1; }

documents::ArticleSearch EMDOC::searchMode() const {
    if (Option14->isChecked()) return documents::ArticleSearch::Barcode;
    if (Option15->isChecked()) return documents::ArticleSearch::SupplierCode;
    return documents::ArticleSearch::Code;
}

void EMDOC::moveFocus(QWidget* w) {
    // Once the focus change under way is done, and only while the cursor is
    // still where it went: a button the operator pressed acts on the row as
    // it was left, and a cursor put back meanwhile stays.  A button that
    // closes the window or starts it again and did not act (let go off it),
    // or acted and left the window standing, the leave held for it running
    // now, is left as any other control.
    const QPointer<QWidget> from = QApplication::focusWidget();
    // Behind a look-up list just closed no field has the cursor yet: the
    // window active again gives it back to the field it was in, which is no
    // move of the operator's.
    const QPointer<QWidget> left = from ? nullptr : focusWidget();
    QTimer::singleShot(0, w, [w, from, left] {
        QWidget* now = QApplication::focusWidget();
        auto* button = qobject_cast<QPushButton*>(now);
        if ((now != from && (!left || now != left)) || (button && !HoldsLeaves(button))) return;
        NoteMovedOn(w);
        w->setFocus(Qt::OtherFocusReason);
    });
}

void EMDOC::showLine(int i) {
    const size_t k = size_t(i);
    const documents::DocumentRow& row = ws_.rows[size_t(rowOf(i))];
    prog[k]->setText(QString::number(rowOf(i)));
    Codice[k]->setText(row.code);
    des[k]->setText(row.description);
    Quantita[k]->setValue(row.quantity);
    prezzo[k]->setValue(row.price);
    Sconto1[k]->setText(documents::PercentageText(row.discount1));
    sconto2[k]->setText(documents::PercentageText(row.discount2));
    sconto3[k]->setText(documents::PercentageText(row.discount3));
    importo[k]->setValue(row.amount);
}

void EMDOC::showTotals() {
    Label10->setText(FormatNumber(ws_.goodsTotal, kTotalsMask));
    Label12->setText(FormatNumber(ws_.documentTotal, kTotalsMask));
    if (Check1->isChecked()) Label901->setText(FormatNumber(ws_.withholdingAmount.toDouble(), kTotalsMask));
}

void EMDOC::showStock(const ArticleRecord& a) {
    const auto show = [](QLabel* l, double v) {
        l->setText(FormatNumber(v, QStringLiteral("###,###,##0.00")));
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText,
                     v > 0 ? QApplication::palette().color(QPalette::ButtonText) : QColor(255, 0, 0));
        l->setPalette(pal);
    };
    show(Label17, a.stockQuantity);
    show(Label18, a.availableQuantity);
}

void EMDOC::advanceRows(int s) {
    Scroll1->setValue(Scroll1->value() + s);  // the lines follow (visual)
    codeAtFocus_.clear();
    descriptionAtFocus_.clear();
    quantityAtFocus_ = 0;
}

void EMDOC::hookLine(int i) {
    const size_t k = size_t(i);
    OnFocus(Codice[k], [this, i] { codeEntered(i); });
    // A barcode reader that sends no Enter: a full code passes the focus on.
    // The operator entering the code again, or typing in it, confirms or
    // changes it as the operator's own.
    OnFocusEntry(Codice[k], FocusChange::Operator, [this] { codeRestoredRow_ = 0; });
    connect(Codice[k], &QLineEdit::textEdited, this, [this, k](const QString& text) {
        codeRestoredRow_ = 0;
        if (G.param.rb.barcodeWithoutEnter == 1 && text.size() >= Codice[k]->maxLength()) focusNextChild();
    });
    // One of the window's checks, so that "&Registra" clicked from a code
    // takes it before anything is stored, not after (codeTaken).  A real
    // click lets the check run between the button's press and its release:
    // a code that changes its row then takes the cursor back, which lets the
    // button go unclicked.
    Codice[k]->setLeaveCheck(
        [this, i] {
            return leavingForSave_ || QApplication::focusWidget() == command1 ? codeTaken(i) : codeLeft(i);
        },
        &checks_);
    OnFocus(des[k], [this, i] { descriptionEntered(i); }, [this, i] { descriptionLeft(i); });
    des[k]->installEventFilter(this);
    OnFocus(Quantita[k], [this, i] {
        double v = 0;
        quantityAtFocus_ = FieldValue(Quantita[size_t(i)], v) ? v : 0;
    }, [this, i] { quantityLeft(i); });
    OnFocus(prezzo[k], {}, [this, i] { priceLeft(i); });
    OnFocus(Sconto1[k], {}, [this, i] { percentageLeft(i, 1); });
    OnFocus(sconto2[k], {}, [this, i] { percentageLeft(i, 2); });
    OnFocus(sconto3[k], {}, [this, i] { percentageLeft(i, 3); });
    OnFocus(importo[k], [this, i] { amountEntered(i); }, [this, i] { amountLeft(i); });
    connect(importo[k], &QLineEdit::textEdited, this, [this, i] { amountTyped(i); });
}

void EMDOC::codeEntered(int i) {
    codeAtFocus_ = Codice[size_t(i)]->text();
    Label17->clear();
    Label18->clear();
}

bool EMDOC::codeLeft(int i) {
    SetStatusHint(QString());
    articleJustLoaded_ = false;
    const size_t k = size_t(i);
    const int r = rowOf(i);
    const QString text = Codice[k]->text();
    // The row's own code the program put back after a refusal, left as it
    // was put: the row stays as it is shown, not priced again as a code the
    // operator confirmed.
    if (codeRestoredRow_ == r && text == ws_.rows[size_t(r)].code) return true;
    codeRestoredRow_ = 0;
    if (text.isEmpty()) {
        ws_.ClearRow(r);
        showLine(i);
        showTotals();
        return true;
    }
    if (text == documents::kFreeTextCode || text == documents::kNoteCode) {
        ws_.SetTextRow(r, text);
        showLine(i);
        showTotals();
        return true;
    }
    ws_.date = text2->dateText();
    const documents::ArticleEntry e = ws_.EnterArticle(r, text, searchMode(), codeAtFocus_);
    if (!e.found || e.amountTooLarge) {
        // The row keeps what it holds, so the field shows the row's own code
        // again (empty on a free row), whole and selected: the next keys
        // replace it, and the row never stores, nor loses, an article other
        // than the one its code shows.
        Beep();
        Codice[k]->setText(ws_.rows[size_t(r)].code);
        Codice[k]->selectAll();
        codeRestoredRow_ = r;
        if (e.amountTooLarge) refuseRowAmount(false);
        return false;
    }
    articleJustLoaded_ = true;
    articleLoadedLine_ = i;
    articleHasNoteLine_ = e.noteRowAdded;
    showLine(i);
    if (e.noteRowAdded && i < 15) showLine(i + 1);
    showStock(e.article);
    for (const QString& warning : e.warnings) {
        Beep();
        ShowMessage(warning, MsgInformation, QStringLiteral("Attenzione"));
    }
    showTotals();
    if (!e.rulesApplied) return true;
    const int step = 1 + (articleHasNoteLine_ ? 1 : 0);
    if (ws_.settings.autoQuantityOne) {
        if (i + step <= 15) {
            moveFocus(Codice[size_t(i + step)]);
            return true;
        }
        if (Scroll1->value() < 86) {
            advanceRows(step);
            moveFocus(Codice[k]);
            return true;
        }
    }
    moveFocus(des[k]->text().isEmpty() ? static_cast<QWidget*>(des[k]) : Quantita[k]);
    return true;
}

void EMDOC::descriptionEntered(int i) {
    descriptionContinued_ = false;
    descriptionAtFocus_ = des[size_t(i)]->text();
    SetStatusHint(QStringLiteral("F8 prosegue descrizione"));
}

void EMDOC::descriptionContinued(int i) {
    descriptionContinued_ = true;
    const int r = rowOf(i);
    ws_.rows[size_t(r)].description = des[size_t(i)]->text();
    if (i < 15) {
        if (!ws_.ContinueDescription(r)) return;
        Codice[size_t(i + 1)]->setText(documents::kNoteCode);
        des[size_t(i + 1)]->setFocus(Qt::OtherFocusReason);
    } else if (Scroll1->value() < 86) {
        ws_.ContinueDescription(r);
        Scroll1->setValue(Scroll1->value() + 1);
        des[15]->setFocus(Qt::OtherFocusReason);
    }
}

void EMDOC::descriptionLeft(int i) {
    SetStatusHint(QString());
    const size_t k = size_t(i);
    const int r = rowOf(i);
    const QString text = des[k]->text();
    ws_.rows[size_t(r)].description = text;
    const QString code = Codice[k]->text();
    if (descriptionContinued_ || text == descriptionAtFocus_ ||
        !(code == documents::kFreeTextCode || code == documents::kNoteCode))
        return;
    if (i < 15) {
        moveFocus(Codice[k + 1]);
    } else if (Scroll1->value() < 86) {
        Scroll1->setValue(Scroll1->value() + 1);
        descriptionAtFocus_.clear();
        moveFocus(Codice[15]);
    }
}

bool EMDOC::readFigure(AmountField* field, int r, Figure figure, double& out) {
    if (!field->typedValue(out)) return false;
    const documents::DocumentRow& row = ws_.rows[size_t(r)];
    const bool quantity = figure == Figure::Quantity;
    if (ws_.RowAmountFits(r, quantity ? out : row.quantity, quantity ? row.price : out)) return true;
    field->refuseTypedValue();
    return false;
}

void EMDOC::quantityLeft(int i) {
    const size_t k = size_t(i);
    const int r = rowOf(i);
    double q = 0;
    if (!readFigure(Quantita[k], r, Figure::Quantity, q)) return;
    ws_.rows[size_t(r)].quantity = q;
    if (articleJustLoaded_ && articleLoadedLine_ == i && ws_.party.account.autoDiscountFlag == 1) {
        ws_.ComputeRowAmount(r);
        importo[k]->setValue(ws_.rows[size_t(r)].amount);
        showTotals();
        articleJustLoaded_ = false;
        articleLoadedLine_ = 0;
        double price = 0;
        if (FieldValue(prezzo[k], price) && price == 0) {
            moveFocus(prezzo[k]);
            return;
        }
        if (quantityAtFocus_ == 0) {
            const int step = 1 + (articleHasNoteLine_ ? 1 : 0);
            if (i + step <= 15) {
                moveFocus(Codice[size_t(i + step)]);
            } else if (Scroll1->value() < 86) {
                advanceRows(step);
                moveFocus(Codice[k]);
            }
        }
        return;
    }
    ws_.ComputeRowAmount(r);
    importo[k]->setValue(ws_.rows[size_t(r)].amount);
    showTotals();
}

void EMDOC::priceLeft(int i) {
    const size_t k = size_t(i);
    const int r = rowOf(i);
    double p = 0;
    if (!readFigure(prezzo[k], r, Figure::Price, p)) return;
    ws_.rows[size_t(r)].price = p;
    ws_.ComputeRowAmount(r);
    importo[k]->setValue(ws_.rows[size_t(r)].amount);
    showTotals();
}

void EMDOC::percentageLeft(int i, int which) {
    const size_t k = size_t(i);
    const int r = rowOf(i);
    documents::DocumentRow& row = ws_.rows[size_t(r)];
    QLineEdit* field = which == 1 ? Sconto1[k] : which == 2 ? sconto2[k] : sconto3[k];
    documents::DocumentRow next = row;
    (which == 1 ? next.discount1 : which == 2 ? next.discount2 : next.discount3) =
        documents::ReadPercentage(field->text());
    if (!documents::RowAmountFits(next)) {
        // The row keeps its percentage and the text stays as typed.  A
        // button clicked reads the rows itself ("&Registra" refuses it
        // there, once), and so does another refusal taking the cursor away;
        // otherwise the cursor goes back once the focus has settled.
        // (A closing button that did not act, the leave held for it
        // delivered now, reads nothing: the refusal is made here.)
        if (PuttingCursorBack() || (qobject_cast<QPushButton*>(QApplication::focusWidget()) && !DeliveringHeldLeave()))
            return;
        QTimer::singleShot(0, field, [this, field] {
            if (!field->isVisible()) return;
            // Refused already where the cursor went: a saving button's own
            // check put it back there, or its message is up.
            if (field->hasFocus()) return;
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window()) return;
            refuseRowAmount();
            PutCursorBack(field);
        });
        return;
    }
    row = next;
    ws_.ComputeRowAmount(r);
    importo[k]->setValue(row.amount);
    showTotals();
    if (which == 3 && row.amount == 0 && row.discount1 == 0 && row.discount2 == 0 && row.discount3 == 0)
        moveFocus(importo[k]);
}

void EMDOC::refuseRowAmount(bool beep) {
    if (beep) Beep();
    ShowMessage(QStringLiteral("Importo non valido"), MsgExclamation, QStringLiteral("Errore"));
}

bool EMDOC::codeTaken(int i) {
    if (Codice[size_t(i)]->text() == ws_.rows[size_t(rowOf(i))].code) return true;
    // Taken, the code changes its row (emptied, another article with its
    // own price, a text row) or is refused: either way the window now shows
    // what it would store, and stores nothing until the operator has seen it.
    codeLeft(i);
    return false;
}

bool EMDOC::codeInFocusTaken() {
    QWidget* focus = QApplication::focusWidget();
    for (int i = 1; i <= 15; ++i) {
        ArticleCodeField* field = Codice[size_t(i)];
        if (field != focus) continue;
        if (codeTaken(i)) return true;
        // Refused or taken, the cursor stays in the code, whose row the
        // operator now sees as it would be stored.
        PutCursorBack(field);
        return false;
    }
    return true;
}

bool EMDOC::rowAmountsFit() {
    for (int r = 1; r <= documents::kWorkspaceRows; ++r) {
        documents::DocumentRow row = ws_.rows[size_t(r)];
        int line = r - Scroll1->value() + 1;
        const bool shown = line >= 1 && line <= 15;
        // A percentage the row refused shows as typed: it is what the
        // operator would store.
        if (shown) {
            row.discount1 = documents::ReadPercentage(Sconto1[size_t(line)]->text());
            row.discount2 = documents::ReadPercentage(sconto2[size_t(line)]->text());
            row.discount3 = documents::ReadPercentage(sconto3[size_t(line)]->text());
        }
        const documents::RowFigure figure = documents::FigurePastTheBound(row);
        if (figure == documents::RowFigure::None) continue;
        if (!shown) {
            Scroll1->setValue(std::min(r, Scroll1->maximum()));
            line = r - Scroll1->value() + 1;
        }
        const size_t k = size_t(line);
        QWidget* field = figure == documents::RowFigure::Price       ? static_cast<QWidget*>(prezzo[k])
                         : figure == documents::RowFigure::Discount1 ? Sconto1[k]
                         : figure == documents::RowFigure::Discount2 ? sconto2[k]
                         : figure == documents::RowFigure::Discount3 ? sconto3[k]
                                                                     : importo[k];
        TabPro1->setCurrentIndex(1);
        refuseRowAmount();
        PutCursorBack(field);
        return false;
    }
    return true;
}

void EMDOC::amountEntered(int i) {
    amountWarned_ = false;
    amountAtFocus_ = importo[size_t(i)]->text();
}

void EMDOC::amountTyped(int i) {
    if (amountWarned_) return;
    amountWarned_ = true;
    const size_t k = size_t(i);
    const QString code = Codice[k]->text();
    const auto tell = [](const QString& text) {
        Beep();
        ShowMessage(text, MsgExclamation, QStringLiteral("Errore"));
    };
    double q = 0, p = 0;
    FieldValue(Quantita[k], q);
    FieldValue(prezzo[k], p);
    // A row without an article takes no amount: what was typed goes.
    const bool noArticle = code.isEmpty() || code == documents::kFreeTextCode || code == documents::kNoteCode;
    if (code.isEmpty()) tell(QStringLiteral("Non è stato inserito il codice"));
    else if (noArticle)
        tell(QStringLiteral("Non è possibile inserire l'importo"));
    else if (q != 0 || p != 0 || documents::ReadPercentage(Sconto1[k]->text()) != 0 ||
             documents::ReadPercentage(sconto2[k]->text()) != 0 || documents::ReadPercentage(sconto3[k]->text()) != 0)
        tell(QStringLiteral("Non è possibile inserire un importo quando è stata già inserita la quantità o il prezzo o "
                            "lo sconto"));
    if (noArticle) importo[k]->setText(amountAtFocus_);
}

void EMDOC::amountLeft(int i) {
    const size_t k = size_t(i);
    const int r = rowOf(i);
    double a = 0;
    if (!FieldValue(importo[k], a)) return;
    ws_.rows[size_t(r)].amount = a;
    ws_.ComputeRowAmount(r);
    showTotals();
}

void EMDOC::replaceVatCodes() {
    G.WorkKey.clear();
    if (windows::isRegistered(QStringLiteral("EMDOC3"))) windows::open(QStringLiteral("EMDOC3"), windows::Modality::Modal);
    const QString code = G.WorkKey;
    if (code.isEmpty()) return;
    if (ShowMessage(QStringLiteral("Sostituire il codice Iva?"), MsgYesNoDefaultNo, QString()) != AnswerYes) return;
    for (int r = 1; r <= documents::kWorkspaceRows; ++r) ws_.rows[size_t(r)].vatCode = code;
    calcola1();
}

// ---------------------------------------------------------------- header

void EMDOC::takeHeader() {
    ws_.type = documents::DocumentTypeByOption(selectedType());
    ws_.number = text1->text().toInt();
    ws_.date = text2->dateText();
    ws_.partyName = text7->text();
    ws_.cashDiscountText = Combo1->currentText();
    ws_.withholding = Check1->isChecked();
    ws_.earlierYearCreditNote = Check2->isChecked();
    ws_.destinationIndex = qint16(Spin1->value());
    ws_.noteLine = Riganote->text();
    documents::TransportData& t = ws_.transport;
    t.carriageTerms = Option17->isChecked() ? 2 : 1;
    t.transportBy = Option18->isChecked() ? 1 : Option20->isChecked() ? 3 : 2;
    t.carrierName = Vettorenome->text();
    t.carrierAddress = vettorevia->text();
    t.goodsAppearance = aspetto->text();
    t.packageCount = qint16(colli->text().toInt());
    double v = 0;
    t.netWeight = pesonetto->value(v) ? v : 0;
    t.grossWeight = pesolordo->value(v) ? v : 0;
    t.reason = text10->text();
    const QString date = datatrasporto->displayText();
    t.date = (date.isEmpty() || date == QLatin1String("__/__/____")) ? QString() : date;
    const QString time = oratrasporto->displayText();
    t.time = time == QLatin1String("__.__") ? QString() : time;
}

// ---------------------------------------------------------------- commands

bool EMDOC::numberChecked() {
    // The number shown and never accepted (left for a button that did not
    // act, or its check still queued) is checked now, with its own refusal.
    DeliverHeldLeave(this);
    numberCheckQueued_ = false;
    return !text1->isEnabled() || numberLeft();
}

bool EMDOC::entriesAccepted() {
    // A leave a closing button still holds is delivered first.  The
    // number's own leave check, still to run (the number left for this
    // button, or for a closing button that did not act), is made where the
    // checks below look at the number, so that every message before it is
    // given in its order; a number of 0 or none is no number to look up.
    DeliverHeldLeave(this);
    numberCheckQueued_ = false;
    leavingForSave_ = true;
    const bool left = checks_.leaveForSave() && codeInFocusTaken();
    leavingForSave_ = false;
    if (!left || !rowAmountsFit()) return false;
    takeHeader();
    // (A number shown and never accepted is refused as leaving it refuses
    // it: a beep, the number emptied, the cursor back on it.)
    const documents::EntryRefusal r =
        documents::CheckIssueEntries(ws_, [this] { return !text1->isEnabled() || numberLeft(); });
    switch (r.kind) {
    case documents::EntryRefusal::None:
        return true;
    case documents::EntryRefusal::DateInvalid:
        TabPro1->setCurrentIndex(0);
        text2->setFocus(Qt::OtherFocusReason);
        return false;
    case documents::EntryRefusal::NumberRefused:
        // The cursor sent back to the number: its page comes to the front.
        TabPro1->setCurrentIndex(0);
        return false;
    case documents::EntryRefusal::ZeroTotal:
        Beep();
        return false;
    default:
        Beep();
        ShowMessage(r.message, MsgExclamation, r.title);
        if (r.kind == documents::EntryRefusal::NumberMissing || r.kind == documents::EntryRefusal::PartyMissing) {
            TabPro1->setCurrentIndex(0);
            (r.kind == documents::EntryRefusal::NumberMissing ? static_cast<QWidget*>(text1) : text7)
                ->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }
}

void EMDOC::issue() {
    if (!entriesAccepted()) return;

    DocumentRecord stored;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const documents::PostingOutcome out = documents::IssueWorkspace(ws_, stored);
    QApplication::restoreOverrideCursor();
    // Refused, declined or failed: the document stays as it was typed.
    if (out.result != documents::PostingOutcome::Posted) return;

    text1->setText(QString::number(out.number));
    handOverTransport();
    G.ImageDocumentNumber = out.number;
    issuedDocumentKey_ = out.key;
    G.CurrentDocumentKey = out.key;
    azzeratutto();
    TabPro1->setCurrentIndex(0);
    Label6->setEnabled(true);
    text1->setEnabled(true);
    Command2->setEnabled(true);
    Combo2->setVisible(true);
    Label1->setVisible(true);
    Command2->setFocus(Qt::OtherFocusReason);
    ForgetPagesCursor(this);
}

void EMDOC::printCopies() {
    G.CurrentDocumentKey = issuedDocumentKey_;
    if (const documents::DocumentType* type = documents::DocumentTypeByOption(selectedType()))
        G.PrintDocumentType = type->typeCode;
    G.LayoutChoiceBypass = 0;
    G.DocumentPreviewMode = 0;
    const int copies = int(Val(Combo2->currentText()));
    for (int i = 1; i <= copies; ++i) layouts::stampamodulo();
    Command2->setEnabled(false);
    Combo2->setVisible(false);
    Label1->setVisible(false);
}

void EMDOC::printIssued() {
    printCopies();
    const int t = selectedType();
    if (t == 9 || t == 10) {
        G.ImageDocumentSide = 2;
        AskDocumentImage();
    }
    text1->setFocus(Qt::OtherFocusReason);
}

void EMDOC::newDocument() {
    // A new document: nothing held of the last one is checked.
    DropHeldLeave(this);
    azzeratutto();
    Option18->setChecked(true);
    transportByClicked();
    for (QLineEdit* f : {Vettorenome, vettorevia, aspetto, oratrasporto}) f->clear();
    oratrasporto->setInputMask(QString());
    datatrasporto->setInputMask(QString());
    datatrasporto->clear();
    TabPro1->setCurrentIndex(0);
    setPagesAvailable(false, false);
    for (QWidget* w : std::initializer_list<QWidget*>{Label7, Label3, text2, text7, Command5, command6, Command7})
        w->setEnabled(false);
    for (const auto& [index, o] : Option1) o->setEnabled(true);
    Label46->setEnabled(true);
    TabPro1->setFocus(Qt::OtherFocusReason);
    Label6->setEnabled(true);
    text1->setEnabled(true);
    ForgetPagesCursor(this);
}

void EMDOC::handOverTransport() {
    const documents::TransportData& t = ws_.transport;
    const bool shown = ws_.type && ws_.type->hasTransportPage;
    const auto number = [](double v) { return QString::number(v, 'f', 1).remove(QRegularExpression(QStringLiteral("\\.?0+$"))); };
    G.PrintCarriageTerms = shown ? (t.carriageTerms == 2 ? QStringLiteral("Porto assegnato") : QStringLiteral("Porto franco")) : QString();
    G.PrintTransportBy = !shown ? QString()
                         : t.transportBy == 1 ? QStringLiteral("Mittente")
                         : t.transportBy == 3 ? QStringLiteral("Destinatario")
                                              : QStringLiteral("Vettore");
    G.PrintTransportReason = shown ? t.reason : QString();
    G.PrintCarrierName = shown && t.transportBy == 2 ? t.carrierName : QString();
    G.PrintCarrierAddress = shown && t.transportBy == 2 ? t.carrierAddress : QString();
    G.PrintGoodsAppearance = shown ? t.goodsAppearance : QString();
    G.PrintPackageCount = shown ? QString::number(t.packageCount) : QString();
    G.PrintNetWeight = shown ? number(t.netWeight) : QString();
    G.PrintGrossWeight = shown ? number(t.grossWeight) : QString();
    G.PrintTransportDate = shown ? t.date : QString();
    G.PrintTransportTime = shown ? t.time : QString();
}

void EMDOC::preview() {
    // A field just left is taken, or refused once, before the document is shown.
    if (!checks_.leaveForSave()) return;
    if (text1->text().toInt() == 0) return;
    takeHeader();
    if (!ws_.type) return;
    // The party is read again by its name, for its code.
    QString partyCode;
    if (!ws_.partyName.isEmpty()) {
        warehouse::MovementParty p;
        if (const qint16 st = warehouse::FindPartyByName(ws_.partyName, p); st != vmx::Ok) {
            ReportStatus(st, OpRead, 1, 1212);
        } else {
            partyCode = p.code;
        }
    }
    // The document as the issue would store it, from nothing else: no row,
    // note or payment text of a document read before shows.
    DocumentRecord d = ws_.ComposeRecord();
    d.partyCode = partyCode;
    d.reserved28.clear();
    d.TillTotal = 0;
    d.withholdingFlag = 0;
    d.withholdingAmount = ws_.withholdingAmount.toDouble();
    d.withholdingRate = G.param.rb.withholdingTaxRate;
    G.xx.rb = d;
    G.PrintDocumentType = ws_.type->typeCode;
    handOverTransport();
    G.LayoutChoiceBypass = 0;
    G.DocumentViewOnly = 1;
    layouts::stampamodulo();
    G.DocumentViewOnly = 0;
}

bool EMDOC::eventFilter(QObject* watched, QEvent* e) {
    if (watched == command1 && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        checkNumberLeftLater();
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F8)
        for (int i = 1; i <= 15; ++i)
            if (watched == des[size_t(i)]) {
                descriptionContinued(i);
                return true;
            }
    return windows::Form::eventFilter(watched, e);
}

TAVRO_REGISTER_WINDOW(EMDOC)
