// ELENCO: the yearly communication of VAT-relevant operations ("Comunicazione
// Operazioni IVA Spesometro").
#include "vat/communication/ELENCO.h"

#include "accounts/LookupList.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/StatusHint.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/VatCodeRecord.h"
#include "vat/communication/Collection.h"
#include "vat/communication/CommunicationFile.h"
#include "vat/communication/ListModel.h"
#include "vat/communication/WorkFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

using comm::ListId;
using windows::Make;
using windows::TwipsRect;

namespace {

constexpr int kPageWidth = 14640;

// The grey that choosePersonGroup paints behind the disabled fields of whichever person group is
// not in use.
const QColor kGrey(224, 224, 224);

// The kinds of the manual tabs' fields.
enum class Kind { Text, Date, RequiredDate, Number, Taxable, Amount, Combo };

// One field of a manual tab. Its kind decides which widget buildManualTab makes and how manualRow
// reads that widget into a row cell. `items` is set only for Combo fields, and buildManualTab
// dereferences it only for them.
struct ManualField {
    const char* name;
    const char* label;  // UTF-8
    Kind kind;
    const QStringList* items = nullptr;
};

// The fields of one manual tab, in the order their values fill the row's cells: manualRow writes
// field i into row.cells[i]. buildManualTab and manualRow both call this, so the widget vector and
// this list line up index by index. Any list not named in a case takes the default, the
// non-resident notes' fields.
std::vector<ManualField> ManualFields(ListId list) {
    const QStringList* ops = &comm::OperationKinds();
    const QStringList* pay = &comm::PaymentModes();
    const QStringList* var = &comm::VariationKinds();
    switch (list) {
    case ListId::NonResidents:
        return {{"Text601", "Ragione sociale:", Kind::Text},
                {"Text602", "Indirizzo sede legale:", Kind::Text},
                {"Text603", "Città estera sede legale:", Kind::Text},
                {"Text604", "Codice stato estero:", Kind::Text},
                {"Text605", "Cognome:", Kind::Text},
                {"Text606", "Nome:", Kind::Text},
                {"Text607", "Data di nascita:", Kind::Date},
                {"Text608", "Comune o stato estero di nascita:", Kind::Text},
                {"Text609", "Prov. di nascita:", Kind::Text},
                {"Text610", "Codice stato estero del domicilio:", Kind::Text},
                {"Combo600", "Tipologia dell'operazione:", Kind::Combo, ops},
                {"Text611", "Data operazione:", Kind::RequiredDate},
                {"Text612", "Numero fattura:", Kind::Number},
                {"Text613", "Imponibile:", Kind::Taxable},
                {"Text614", "Imposta", Kind::Amount},
                {"Combo601", "Modalità di pagamento:", Kind::Combo, pay}};
    // The resident notes' first field, the name, is watched by eventFilter for F5 and focus.
    // FindPartyByName fills fields 1 and 2 from it.
    case ListId::ResidentNotes:
        return {{"Text700", "Nominativo:", Kind::Text},
                {"Text701", "Partita IVA:", Kind::Text},
                {"Text702", "Codice fiscale:", Kind::Text},
                {"Text703", "Data nota variaz.:", Kind::RequiredDate},
                {"Text704", "Numero nota var.:", Kind::Text},
                {"Text705", "Imponibile:", Kind::Taxable},
                {"Text706", "Imposta", Kind::Amount},
                {"Combo700", "Variazione a:", Kind::Combo, var},
                {"Text707", "Data fattura:", Kind::RequiredDate},
                {"Text708", "Numero fattura:", Kind::Text}};
    default:
        return {{"Text801", "Ragione sociale:", Kind::Text},
                {"Text802", "Indirizzo sede legale:", Kind::Text},
                {"Text803", "Città estera sede legale:", Kind::Text},
                {"Text804", "Codice stato estero:", Kind::Text},
                {"Text805", "Cognome:", Kind::Text},
                {"Text806", "Nome:", Kind::Text},
                {"Text807", "Data di nascita:", Kind::Date},
                {"Text808", "Comune o stato estero di nascita:", Kind::Text},
                {"Text809", "Prov. di nascita:", Kind::Text},
                {"Text810", "Codice stato estero del domicilio:", Kind::Text},
                {"Text811", "Data nota variazione:", Kind::RequiredDate},
                {"Text812", "Numero nota:", Kind::Number},
                {"Text813", "Imponibile:", Kind::Taxable},
                {"Text814", "Imposta", Kind::Amount},
                {"Text815", "Data fattura:", Kind::RequiredDate},
                {"Text816", "Numero fattura:", Kind::Text},
                {"Combo800", "Variazione a:", Kind::Combo, var}};
    }
}

// The tooltip of the notes' invoice-date fields, Text707 and Text815.
QString NoteOnDate() {
    return QStringLiteral("(Dato obbligatorio. In caso di variazione di più fatture relative allo stesso anno ovvero "
                          "quando nella nota non è presente il numero di fattura, inserire nel campo il valore "
                          "'31/12/AAAA'");
}

// The text of the "Guida" tab, shown read-only in a fixed-width font.
QString HelpText() {
    return QStringLiteral(
        "COMUNICAZIONE DELLE OPERAZIONI RILEVANTI AI FINI IVA\n\n"
        "La procedura genera il file per la trasmissione telematica secondo le specifiche tecniche "
        "dell'Agenzia delle Entrate.\n\n"
        "Gli elenchi vengono compilati, dove possibile, dalle registrazioni effettuate; i dati che non "
        "risultano dalle registrazioni devono essere inseriti manualmente.\n\n"
        "Il programma non può verificare la coerenza delle registrazioni, un codice IVA errato, i contratti "
        "con corrispettivi periodici le cui fatture superano nel complesso la soglia, i pagamenti effettuati "
        "con strumenti che escludono l'operazione dalla comunicazione, i dati già comunicati con altre "
        "dichiarazioni, né quali note di variazione includere.\n\n"
        "L'utente deve attenersi alle istruzioni dell'Agenzia delle Entrate. "
        "L'UTENTE E' TENUTO A CONTROLLARE L'ESATTEZZA E LA CORRISPONDENZA DEI DATI INSERITI.\n\n"
        "Residenti con partita IVA: le vendite e gli acquisti si caricano con \"Carica dati\" dai registri IVA, "
        "escludendo i codici IVA indicati in \"Parametri Iva\" e i soggetti senza partita IVA registrata, con la "
        "soglia di 25000 euro per l'anno 2010 e di 3000 euro per gli anni successivi; tutte le righe hanno la "
        "modalità di pagamento \"Importo non frazionato\", da cambiare manualmente dove occorre.\n\n"
        "Residenti senza partita IVA: le fatture di vendita a soggetti con codice fiscale e senza partita IVA "
        "da 3000 euro, e gli scontrini dei documenti emessi con totale comprensivo di IVA da 3600 euro, per il "
        "2011 dal 01/07/2011.\n\n"
        "Le operazioni con i non residenti e le note di variazione si inseriscono solo manualmente.\n\n"
        "Inseriti tutti i dati si genera il file, che prende il nome dal codice fiscale e dall'anno e "
        "sostituisce quello generato in precedenza; il file va controllato con il software di controllo "
        "dell'Agenzia delle Entrate.\n\n"
        "\"Salva\" salva i dati come sono visualizzati e \"Apri\" li carica di nuovo. "
        "Il salvataggio dei dati NON corrisponde alla generazione del file da trasmettere.");
}

// Whether a key may reach a digits-only field. Backspace passes, and so do keys with no text or a
// non-printable first character, such as arrows, Tab or Delete. Otherwise the key passes only as a
// single character from 0 to 9, so "7" passes and "a" or "," is refused.
bool DigitKey(QKeyEvent* k) {
    const QString t = k->text();
    if (k->key() == Qt::Key_Backspace || t.isEmpty() || !t.at(0).isPrint()) return true;
    return t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9');
}

// The date of a field as its cell holds it: empty for the empty mask.
QString DateCell(const DateField* f) {
    // Mapping the empty mask to an empty string lets manualRow skip an empty optional date and
    // store an empty cell rather than the mask.
    const QString d = f->dateText();
    return d == comm::kEmptyDateMask ? QString() : d;
}

}  // namespace

// The order of the steps matters. The views must exist before the resident and manual tabs
// reparent them. The exclusion combos must exist before fillVatCodes fills them. The radio
// connections made in buildTaxpayerTab are live before choosePersonGroup runs.
ELENCO::ELENCO(QWidget* parent)
    : windows::Form({.name = "ELENCO", .title = QStringLiteral("Comunicazione Operazioni IVA Spesometro"),
                     .twipsSize = {15000, 9600}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent),
      checks_(new FieldChecks(this)) {
    // The fiscal year seeds the copy. The hidden text10 holds it too, and communication() takes
    // the year from there.
    value_.taxpayer.year = G.FiscalYear;
    TabPro1 = add<QTabWidget>("TabPro1", {120, 120, 14760, 8640});
    // The captions' order is the pages' order; the code below reaches each tab by its index, for
    // example 8 for "Generazione file" and 9 for "Guida".
    const char* captions[] = {"Dati contribuente",
                              "Parametri Iva",
                              "Residenti con P.IVA (vendite)",
                              "Residenti con P.IVA (acquisti)",
                              "Residenti senza P.IVA  (vendite)",
                              "Non residenti",
                              "Note variazione residenti",
                              "Note variazione non residenti",
                              "Generazione file",
                              "Guida"};
    std::array<QWidget*, 10> pages{};
    for (int i = 0; i < 10; ++i) {
        pages[std::size_t(i)] = new QWidget(TabPro1);
        TabPro1->addTab(pages[std::size_t(i)], QString::fromUtf8(captions[i]));
    }
    // The parameters' background colours the tab control.
    const double style = G.param.rb.windowBackgroundStyle;
    // Styles 1, 2 and 3 pick a colour. Any other value, including 0 or a fraction such as 2.5,
    // gives an invalid QColor, and the palette is left alone.
    const QColor tabColour = style == 1 ? QColor(215, 240, 247)
                             : style == 2 ? QColor(189, 211, 255)
                             : style == 3 ? QColor(224, 224, 224)
                                          : QColor();
    if (style > 0 && tabColour.isValid()) {
        QPalette p = TabPro1->palette();
        p.setColor(QPalette::Window, tabColour);
        TabPro1->setPalette(p);
    }

    buildTaxpayerTab(pages[0]);

    Make<QLabel>(pages[1], "Label10",
                 QStringLiteral("Escludere le registrazioni effettuate con i seguenti codici IVA. (Per cancellare un "
                                "codice selezionato: tasto canc)"),
                 TwipsRect{240, 240, 14000, 300});
    // Twelve exclusion combos sit four to a row. For example, i = 5 gives column 1 and row 1, so
    // left is 240+1500 = 1740 and top is 720+480 = 1200. All share the name "Combo1A" and are told
    // apart by the property Index, 1 to 12. The filter lets Delete clear a combo.
    for (int i = 0; i < 12; ++i) {
        auto* box = Make<QComboBox>(pages[1], "Combo1A", QString(),
                                    TwipsRect{240 + (i % 4) * 1500, 720 + (i / 4) * 480, 1320, 315});
        box->setProperty("Index", i + 1);
        box->installEventFilter(this);
        Combo1A[std::size_t(i)] = box;
    }

    // Every list gets its view and model here; the tab builders below only move the views onto
    // their pages.
    buildViews();
    buildResidentTab(pages[2], ListId::Sales);
    buildResidentTab(pages[3], ListId::Purchases);
    buildResidentTab(pages[4], ListId::NoVatNumber);
    // The manual tabs' widgets are kept in field order for manualRow, and residentNoteFields[0]
    // also for eventFilter and FindPartyByName.
    nonResidentFields = buildManualTab(pages[5], ListId::NonResidents);
    residentNoteFields = buildManualTab(pages[6], ListId::ResidentNotes);
    nonResidentNoteFields = buildManualTab(pages[7], ListId::NonResidentNotes);

    Command50 = Make<QPushButton>(pages[8], "Command50", QStringLiteral("Generazione file"),
                                  TwipsRect{240, 360, 2400, 495});
    // The path label stays hidden until RefreshPathLabel gives it text. Plain text keeps a path
    // from being read as markup.
    Label5 = Make<QLabel>(pages[8], "Label5", QString(), TwipsRect{240, 1080, 14000, 600});
    Label5->setTextFormat(Qt::PlainText);
    Label5->setWordWrap(true);
    Label5->hide();
    Text1Guida = Make<QTextEdit>(pages[9], "Text1Guida", QString(), TwipsRect{120, 120, 14400, 8000});
    Text1Guida->setReadOnly(true);
    Text1Guida->setFont(QFont(QStringLiteral("Courier New"), 9));
    Text1Guida->setPlainText(HelpText());

    command1 = add<QPushButton>("command1", QStringLiteral("Chiudi"), {12720, 8880, 2160, 495});
    // "Chiudi" clicked closes the window whatever a date holds; a date left
    // for it is checked only if it does not act.
    checks_->exemptClicks(command1);
    command51 = add<QPushButton>("command51", QStringLiteral("Apri"), {8160, 8880, 2160, 495});
    command52 = add<QPushButton>("command52", QStringLiteral("Salva"), {10440, 8880, 2160, 495});

    fillVatCodes();
    // The window opens on the "Guida" tab.
    TabPro1->setCurrentIndex(9);
    Text1Guida->setFocus();  // the window opens on its guide
    // This checks Option1. Its toggled connection calls choosePersonGroup(true) once more, and
    // that inner call finds the radio already checked and only repaints.
    choosePersonGroup(true);

    // The four buttons only dispatch; the checks and the work sit in the methods they call.
    connect(command1, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(command51, &QPushButton::clicked, this, [this] { LoadCommWorkFile(); });
    connect(command52, &QPushButton::clicked, this, [this] { SaveCommWorkFile(); });
    connect(Command50, &QPushButton::clicked, this, [this] { WriteCommunicationFile(); });
}

// `line` places a label and an edit on row `row`, 390 twips apart from top 240, and then advances
// the row. For example, row 3 gives top 240+3*390 = 1410. Resetting `row` lets the legal-person
// fields (left) and the natural-person fields (from 7440) share rows 3 to 5. The sex combo, the
// date of birth and the commitment widgets are placed by hand on the same grid.
void ELENCO::buildTaxpayerTab(QWidget* page) {
    int row = 0;
    const auto line = [&](const char* name, const char* label, int left = 240, int labelWidth = 3000,
                          int width = 3600) -> QLineEdit* {
        const int top = 240 + row++ * 390;
        Make<QLabel>(page, nullptr, QString::fromUtf8(label), TwipsRect{left, top + 30, labelWidth, 285});
        return Make<QLineEdit>(page, name, QString(), TwipsRect{left + labelWidth, top, width, 315});
    };
    text1 = line("text1", "Codice fiscale:");
    text2 = line("text2", "Partita IVA:");
    Option1 = Make<QRadioButton>(page, "Option1", QStringLiteral("Persona giuridica"), TwipsRect{240, 1080, 2400, 300});
    Option2 = Make<QRadioButton>(page, "Option2", QStringLiteral("Persona fisica"), TwipsRect{7440, 1080, 2400, 300});
    row = 3;
    text3 = line("text3", "Denominazione:");
    text4 = line("text4", "Comune della sede legale:");
    text5 = line("text5", "Provincia della sede legale:");
    row = 3;
    text500 = line("text500", "Cognome:", 7440);
    text501 = line("text501", "Nome:", 7440);
    Make<QLabel>(page, nullptr, QStringLiteral("Sesso:"), TwipsRect{7440, 240 + 5 * 390 + 30, 3000, 285});
    Combo500 = Make<QComboBox>(page, "Combo500", QString(), TwipsRect{10440, 240 + 5 * 390, 900, 315});
    row = 6;
    Make<QLabel>(page, nullptr, QStringLiteral("Data di nascita:"), TwipsRect{7440, 240 + 6 * 390 + 30, 3000, 285});
    text502 = Make<DateField>(page, "text502", QString(), TwipsRect{10440, 240 + 6 * 390, 1400, 315});
    row = 7;
    text503 = line("text503", "Comune di nascita:", 7440);
    text504 = line("text504", "Prov. di nascita:", 7440);
    Make<QLabel>(page, nullptr, QStringLiteral("IMPEGNO ALLA TRASMISSIONE TELEMATICA"),
                 TwipsRect{240, 240 + 10 * 390, 8000, 285});
    row = 11;
    text7 = line("text7", "Codice fiscale dell'intermediario che presenta la dichiarazione:", 240, 6600);
    text8 = line("text8", "Numero di iscrizione all'albo del C.A.F.:", 240, 6600);
    Make<QLabel>(page, nullptr, QStringLiteral("Impegno a trasmettere in via telematica la comunicazione:"),
                 TwipsRect{240, 240 + 13 * 390 + 30, 6600, 285});
    Combo2 = Make<QComboBox>(page, "Combo2", QString(), TwipsRect{6840, 240 + 13 * 390, 5400, 315});
    Make<QLabel>(page, nullptr, QStringLiteral("Data dell'impegno:"), TwipsRect{240, 240 + 14 * 390 + 30, 6600, 285});
    text9 = Make<DateField>(page, "text9", QString(), TwipsRect{6840, 240 + 14 * 390, 1400, 315});
    // A hidden field holds the fiscal year; communication() and RefreshPathLabel read the year
    // from it.
    text10 = Make<QLineEdit>(page, "text10", G.FiscalYear);
    text10->hide();

    // With no commitment type chosen, communication() gives an empty commitmentType. The sex combo
    // starts on its first entry.
    Combo2->addItems(comm::CommitmentTypes());
    Combo2->setCurrentIndex(-1);
    Combo500->addItems(comm::Sexes());
    Combo500->setCurrentIndex(0);
    // text2 and text8 take digits only through eventFilter. text1 is watched so that leaving it
    // refreshes the path label.
    for (QLineEdit* f : {text2, text8}) f->installEventFilter(this);
    text1->installEventFilter(this);
    // Each date passes when it is empty or shows the empty mask, or else when IsValidDate accepts
    // it. checks_ runs these on leaving and again when asked, from SaveCommWorkFile and
    // WriteCommunicationFile.
    for (DateField* d : {text502, text9})
        checks_->add(d, [d] {
            QString t = d->dateText();
            if (t == comm::kEmptyDateMask || t.isEmpty()) return true;
            return IsValidDate(t);
        });
    // Only the radio being switched on acts, so a change of group repaints once and not twice.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) choosePersonGroup(true);
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) choosePersonGroup(false);
    });
}

// Checks the radio for `legal` only when it is not already checked. It enables, and paints white,
// the company fields for a legal person and the surname, name, sex, birth date and birth place for
// a natural person. The other group is disabled and greyed.
void ELENCO::choosePersonGroup(bool legal) {
    if (legal != Option1->isChecked()) (legal ? Option1 : Option2)->setChecked(true);
    const auto paint = [](QWidget* w, bool on) {
        w->setEnabled(on);
        QPalette p = w->palette();
        p.setColor(QPalette::Base, on ? QColor(255, 255, 255) : kGrey);
        w->setPalette(p);
    };
    for (QWidget* w : std::initializer_list<QWidget*>{text500, text501, text502, text503, text504, Combo500})
        paint(w, !legal);
    for (QWidget* w : {text3, text4, text5}) paint(w, legal);
}

// The model is given a pointer to value_'s own list, so rows it loads or edits live in value_, and
// communication()'s copy carries them. Columns of width 0 are hidden. Cells are never edited in
// place.
void ELENCO::buildViews() {
    for (ListId l : comm::kAllLists) {
        auto* view = new QTableView(this);
        view->setObjectName(QLatin1String(comm::Shape(l).name));
        auto* model = new comm::CommListModel(l, &value_.list(l), view);
        view->setModel(model);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Only lists with index below 3, the three resident tabs, take extended selection; the
        // split and periodic buttons act on every selected row. The manual tabs select one row at
        // a time.
        const bool several = int(l) < 3;
        view->setSelectionMode(several ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->verticalHeader()->hide();
        view->verticalHeader()->setDefaultSectionSize(20);
        view->setWordWrap(false);
        const auto& cols = comm::Shape(l).columns;
        for (int c = 0; c < int(cols.size()); ++c) {
            if (cols[std::size_t(c)].width == 0) view->setColumnHidden(c, true);
            else view->setColumnWidth(c, cols[std::size_t(c)].width);
        }
        views_[std::size_t(l)] = view;
        models_[std::size_t(l)] = model;
    }
}

// `names` is indexed by int(list), so only the three resident lists (0 to 2) may come here. Each
// row holds, in order: load, checkbox, remove, split, periodic, manual entry, hide detail, detail
// list, detail label.
void ELENCO::buildResidentTab(QWidget* page, ListId list) {
    QTableView* v = views_[std::size_t(list)];
    v->setParent(page);
    v->setGeometry(TwipsRect{120, 120, 8640, 7200}.pixels());
    const auto button = [page](const char* name, const QString& caption, int top) {
        return Make<QPushButton>(page, name, caption, TwipsRect{8880, top, 5640, 495});
    };
    const QString box = list == ListId::NoVatNumber ? QStringLiteral("Includi anche operazioni < 3000 euro")
                                                    : QStringLiteral("Includi anche fatture < 3000 euro");
    const char* names[3][9] = {
        {"Command2", "Check1", "Command4", "Command110", "Command111", "Command3", "Command5", "List1", "Label3"},
        {"Command10", "check2", "Command12", "XPButton202", "XPButton203", "command11", "Command14", "Flist1",
         "Flabel3"},
        {"XPButton204", "Check3", "XPButton205", "XPButton209", "XPButton2010", "XPButton206", "XPButton208", "List2",
         "Label4"}};
    const auto& n = names[int(list)];
    // The load button is the only widget besides the checkbox whose caption depends on the list.
    auto* load = button(n[0], list == ListId::NoVatNumber ? QStringLiteral("Carica dati ") : QStringLiteral("Carica dati"), 120);
    auto* check = Make<QCheckBox>(page, n[1], box, TwipsRect{8880, 700, 5640, 300});
    auto* remove = button(n[2], QStringLiteral("Elimina riga"), 1140);
    auto* split = button(n[3], QStringLiteral("Cambia le righe selezionate come Importo frazionato"), 1740);
    auto* periodic = button(n[4], QStringLiteral("Cambia le righe selezionate come Corrispettivi periodici"), 2340);
    auto* manual = button(n[5], QStringLiteral("Inserimento dati manuale"), 2940);
    auto* label = Make<QLabel>(page, n[8], QStringLiteral("Contropartita                           Dare         Avere"),
                               TwipsRect{120, 7380, 8640, 255});
    auto* detail = Make<QListWidget>(page, n[7], QString(), TwipsRect{120, 7620, 8640, 600});
    auto* hide = button(n[6], list == ListId::Purchases ? QStringLiteral("Chiudi dettaglio fatture")
                                                         : QStringLiteral("Chiudi dettaglio"),
                        7620);
    for (auto* b : {split, periodic}) {
        b->setStyleSheet(QStringLiteral("text-align: left; padding-left: 4px"));
        b->setToolTip(b->text());
    }
    switch (list) {
    case ListId::Sales:
        Command2 = load, Check1 = check, Command4 = remove, Command110 = split, Command111 = periodic;
        Command3 = manual, Command5 = hide, List1 = detail, Label3 = label;
        // Only the sales tab has a progress bar, and LoadWithVatNumber hides it again after a
        // sales load.
        ProgressBar1 = Make<QProgressBar>(page, "ProgressBar1", QString(), TwipsRect{8880, 3600, 5640, 300});
        ProgressBar1->hide();
        break;
    case ListId::Purchases:
        Command10 = load, check2 = check, Command12 = remove, XPButton202 = split, XPButton203 = periodic;
        command11 = manual, Command14 = hide, Flist1 = detail, Flabel3 = label;
        break;
    default:
        XPButton204 = load, Check3 = check, XPButton205 = remove, XPButton209 = split, XPButton2010 = periodic;
        XPButton206 = manual, XPButton208 = hide, List2 = detail, Label4 = label;
        break;
    }
    connect(load, &QPushButton::clicked, this, [this, list] {
        if (list == ListId::NoVatNumber) LoadResidentsWithoutVatNumber();
        else LoadWithVatNumber(list);
    });
    connect(remove, &QPushButton::clicked, this, [this, list] { RemoveSelectedRow(list); });
    // Modes 1 and 2 are positions in comm::PaymentModes(), which SetSelectedPaymentMode writes
    // into the payment column.
    connect(split, &QPushButton::clicked, this, [this, list] { SetSelectedPaymentMode(list, 1); });
    connect(periodic, &QPushButton::clicked, this, [this, list] { SetSelectedPaymentMode(list, 2); });
    // Opens, as a modal window, the manual entry window named by the list's index: ELENCO2 for
    // sales, ELENCO3 for purchases, ELENCO4 for no VAT number.
    connect(manual, &QPushButton::clicked, this, [list] {
        static const char* windowOf[] = {"ELENCO2", "ELENCO3", "ELENCO4"};
        windows::open(QLatin1String(windowOf[int(list)]), windows::Modality::Modal);
    });
    // Hides the detail list, its column header label and this button together.
    connect(hide, &QPushButton::clicked, this, [detail, label, hide] {
        detail->hide();
        label->hide();
        hide->hide();
    });
}

// Lays the fields out in columns of `perColumn` rows, each column 4880 twips wide. For example,
// the non-residents' field 13 (Text614) lands in column 2, row 1: left 9880, top 510. The returned
// widgets keep ManualFields' order.
std::vector<QWidget*> ELENCO::buildManualTab(QWidget* page, ListId list) {
    const std::vector<ManualField> manual = ManualFields(list);
    std::vector<QWidget*> fields;
    // Five rows per column leave row 5 of the resident notes tab free for Label700.
    const int perColumn = list == ListId::ResidentNotes ? 5 : 6;
    for (std::size_t i = 0; i < manual.size(); ++i) {
        const ManualField& s = manual[i];
        const int col = int(i) / perColumn, r = int(i) % perColumn;
        const int left = 120 + col * 4880, top = 120 + r * 390;
        QString label = QString::fromUtf8(s.label);
        auto* l = Make<QLabel>(page, nullptr, label, TwipsRect{left, top + 30, 2640, 285});
        l->setWordWrap(false);
        QWidget* w = nullptr;
        const TwipsRect rect{left + 2640, top, 2160, 315};
        switch (s.kind) {
        case Kind::Date:
        case Kind::RequiredDate: w = Make<DateField>(page, s.name, QString(), rect); break;
        case Kind::Taxable:
        case Kind::Amount: w = Make<AmountField>(page, s.name, QString(), rect); break;
        case Kind::Combo: {
            auto* box = Make<QComboBox>(page, s.name, QString(), rect);
            box->addItems(*s.items);
            box->setCurrentIndex(0);
            w = box;
            break;
        }
        default: w = Make<QLineEdit>(page, s.name, QString(), rect); break;
        }
        // Only the notes' invoice fields get these tooltips: the date one explains its required
        // value, the number one marks itself optional.
        if (QString::fromLatin1(s.name) == QLatin1String("Text707") ||
            QString::fromLatin1(s.name) == QLatin1String("Text815"))
            w->setToolTip(NoteOnDate());
        if (QString::fromLatin1(s.name) == QLatin1String("Text708") ||
            QString::fromLatin1(s.name) == QLatin1String("Text816"))
            w->setToolTip(QStringLiteral("(Non obbligatorio)"));
        fields.push_back(w);
    }
    if (list == ListId::ResidentNotes) {
        Make<QLabel>(page, "Label700", QStringLiteral("(Non viene inserito nella comunicazione. Ricerca con F5 se registrato)"),
                     TwipsRect{120, 120 + 5 * 390, 9600, 285});
        // The name field is watched for F5, for leaving it and for entering it; see eventFilter.
        fields[0]->installEventFilter(this);
    }
    QTableView* v = views_[std::size_t(list)];
    v->setParent(page);
    v->setGeometry(TwipsRect{120, 2880, 12720, 5280}.pixels());
    static const char* insertNames[] = {"Command60", "XPButton2013", "XPButton2016"};
    static const char* removeNames[] = {"XPButton2011", "XPButton2014", "XPButton2017"};
    // Indexes the button name tables by the list's offset from NonResidents, so the three manual
    // lists must follow it in that order.
    const int k = int(list) - int(ListId::NonResidents);
    auto* insert = Make<QPushButton>(page, insertNames[k], QStringLiteral("Inserisci"), TwipsRect{12960, 2880, 1560, 495});
    auto* remove = Make<QPushButton>(page, removeNames[k], QStringLiteral("Elimina riga"), TwipsRect{12960, 3480, 1560, 495});
    connect(insert, &QPushButton::clicked, this, [this, list] {
        if (list == ListId::NonResidents) AddManualNonResidentRow();
        else if (list == ListId::ResidentNotes) AddManualResidentNoteRow();
        else AddManualNonResidentNoteRow();
    });
    connect(remove, &QPushButton::clicked, this, [this, list] { RemoveSelectedRow(list); });
    switch (list) {
    case ListId::NonResidents: Command60 = insert, XPButton2011 = remove; break;
    case ListId::ResidentNotes: XPButton2013 = insert, XPButton2014 = remove; break;
    default: XPButton2016 = insert, XPButton2017 = remove; break;
    }
    return fields;
}

// Looks up the keys "0" and "01" to "24" in the civa table; slot 7, for example, gives "07". Each
// non-empty code found is collected in key order, and every exclusion combo gets the same list
// with nothing selected. If the table does not open, every slot reports that status and no code is
// added.
void ELENCO::fillVatCodes() {
    Table<VatCodeRecord> civa("civa");
    const qint16 opened = civa.open();
    for (int slot = 0; slot <= 24; ++slot) {
        const QString key = slot == 0 ? QStringLiteral("0") : QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0'));
        VatCodeRecord r;
        const qint16 st = opened == vmx::Ok ? civa.find(key, r) : opened;
        civa.report(st, OpRead, 1264);
        if (st == vmx::Ok && !r.vatCode.isEmpty()) value_.vatCodes << r.vatCode;
    }
    for (QComboBox* box : Combo1A) {
        box->addItems(value_.vatCodes);
        box->setCurrentIndex(-1);
    }
}

bool ELENCO::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Swallowing the key keeps a refused character out of text2 and text8, with a beep
        // instead.
        if ((watched == text2 || watched == text8) && !DigitKey(k)) {
            Beep();
            return true;
        }
        // Delete clears an exclusion combo's selection, so that slot excludes nothing (index -1 in
        // communication()).
        for (QComboBox* box : Combo1A)
            if (watched == box && k->key() == Qt::Key_Delete) {
                box->setCurrentIndex(-1);
                return true;
            }
        // F5 in the notes' name field runs the lookup "ricerca1" into the field, then fills the
        // VAT number and fiscal code from the account found.
        if (!residentNoteFields.empty() && watched == residentNoteFields[0] && k->key() == Qt::Key_F5) {
            LookUpInto(static_cast<QLineEdit*>(residentNoteFields[0]), QStringLiteral("ricerca1"));
            FindPartyByName();
            return true;
        }
    } else if (type == QEvent::FocusOut && FocusIs(watched, event, kMoves)) {
        // Left: the folder follows the fiscal code, the party the name.  A
        // message or the edit menu meanwhile is not leaving them.
        if (watched == text1) RefreshPathLabel();
        if (!residentNoteFields.empty() && watched == residentNoteFields[0]) FindPartyByName();
    } else if (type == QEvent::FocusIn && !residentNoteFields.empty() && watched == residentNoteFields[0]) {
        // The hint is set on every focus-in, and FindPartyByName clears it on leaving.
        SetStatusHint(QStringLiteral("F5 ricerca facilitata"));
        // Entered, the name is selected whole; the window coming forward
        // leaves it as it was.
        if (FocusIs(watched, event, kMoves)) static_cast<QLineEdit*>(residentNoteFields[0])->selectAll();
    }
    // Events not swallowed above always reach the form's own filter.
    return windows::Form::eventFilter(watched, event);
}

// Only the fiscal code and the year are filled in; the label text is built from those alone. An
// empty label hides Label5.
void ELENCO::RefreshPathLabel() {
    comm::TaxpayerData t;
    t.fiscalCode = text1->text();
    t.year = text10->text();
    const QString label = comm::PathLabelText(G.DataPath, t);
    Label5->setText(label);
    Label5->setVisible(!label.isEmpty());
}

// Starts from value_, which already holds the rows, vatCodes and the year, and overlays what the
// widgets show. A combo with no selection gives an empty string. Exclusions are stored as combo
// indexes, -1 for an empty slot, so they point into value_.vatCodes.
comm::Communication ELENCO::communication() const {
    comm::Communication c = value_;
    comm::TaxpayerData& t = c.taxpayer;
    t.legalPerson = Option1->isChecked();
    t.fiscalCode = text1->text();
    t.vatNumber = text2->text();
    t.companyName = text3->text();
    t.officeTown = text4->text();
    t.officeProvince = text5->text();
    t.surname = text500->text();
    t.firstName = text501->text();
    t.birthDate = text502->dateText();
    t.birthTown = text503->text();
    t.birthProvince = text504->text();
    // Index -1 happens after showTaxpayer loads a sex that is not in comm::Sexes().
    t.sex = Combo500->currentIndex() < 0 ? QString() : Combo500->currentText();
    t.intermediaryCode = text7->text();
    t.cafNumber = text8->text();
    t.commitmentDate = text9->dateText();
    t.commitmentType = Combo2->currentIndex() < 0 ? QString() : Combo2->currentText();
    t.year = text10->text();
    for (int i = 0; i < 12; ++i) c.exclusions[std::size_t(i)] = Combo1A[std::size_t(i)]->currentIndex();
    return c;
}

// The reverse of communication(). A date holding the empty mask is shown as empty, and a sex or
// commitment type not in its list leaves its combo with no selection (index -1). Exclusion indexes
// are put back as they were saved, selecting by position in the list fillVatCodes built.
void ELENCO::showTaxpayer(const comm::Communication& c) {
    const comm::TaxpayerData& t = c.taxpayer;
    choosePersonGroup(t.legalPerson);
    text1->setText(t.fiscalCode);
    text2->setText(t.vatNumber);
    text3->setText(t.companyName);
    text4->setText(t.officeTown);
    text5->setText(t.officeProvince);
    text500->setText(t.surname);
    text501->setText(t.firstName);
    text502->setDateText(t.birthDate == comm::kEmptyDateMask ? QString() : t.birthDate);
    text503->setText(t.birthTown);
    text504->setText(t.birthProvince);
    Combo500->setCurrentIndex(int(comm::Sexes().indexOf(t.sex)));
    text7->setText(t.intermediaryCode);
    text8->setText(t.cafNumber);
    text9->setDateText(t.commitmentDate == comm::kEmptyDateMask ? QString() : t.commitmentDate);
    Combo2->setCurrentIndex(int(comm::CommitmentTypes().indexOf(t.commitmentType)));
    for (int i = 0; i < 12; ++i) Combo1A[std::size_t(i)]->setCurrentIndex(c.exclusions[std::size_t(i)]);
}

// Appending through the model keeps the view in step with value_'s rows.
void ELENCO::appendRow(ListId list, comm::Row row) { models_[std::size_t(list)]->append(std::move(row)); }

namespace {
// With no rows there is nothing to lose and the user is not asked. Otherwise the load goes on only
// when ShowMessage returns 6.
bool ConfirmReplace(bool hasRows) {
    return !hasRows || ShowMessage(QStringLiteral("I dati caricati sostituiranno quelli già presenti. Confermare "
                                                  "l'operazione ?"),
                                   292, QString()) == 6;
}
}  // namespace

// The checkbox takes in invoices below the threshold. The excluded codes come from the exclusion
// combos as they stand now. The list is emptied and events processed before the wait cursor, so
// the view shows an empty list while the collection runs. The collection then replaces the rows
// whole.
void ELENCO::LoadWithVatNumber(ListId list) {
    if (!ConfirmReplace(!rows(list).empty())) return;
    const bool small = (list == ListId::Sales ? Check1 : check2)->isChecked();
    const comm::Communication c = communication();
    models_[std::size_t(list)]->replaceAll({});
    QApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    models_[std::size_t(list)]->replaceAll(comm::CollectWithVatNumber(list, {G.FiscalYear, small, c.excludedCodes()}));
    QApplication::restoreOverrideCursor();
    if (list == ListId::Sales) ProgressBar1->hide();
}

// The same steps as LoadWithVatNumber, with Check3 and the collector for residents without a VAT
// number.
void ELENCO::LoadResidentsWithoutVatNumber() {
    if (!ConfirmReplace(!rows(ListId::NoVatNumber).empty())) return;
    const comm::Communication c = communication();
    auto* model = models_[std::size_t(ListId::NoVatNumber)];
    model->replaceAll({});
    QApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model->replaceAll(comm::CollectResidentsWithoutVatNumber({G.FiscalYear, Check3->isChecked(), c.excludedCodes()}));
    QApplication::restoreOverrideCursor();
}

// After confirmation, only the first selected row, in row order, is removed, even where several
// are selected. With none selected nothing happens.
void ELENCO::RemoveSelectedRow(ListId list) {
    if (ShowMessage(QStringLiteral("Eliminare dall'elenco la riga selezionata? "), 292, QStringLiteral("Attenzione")) != 6)
        return;
    QTableView* v = views_[std::size_t(list)];
    const int n = int(rows(list).size());
    for (int i = 0; i < n; ++i)
        if (v->selectionModel()->isRowSelected(i, QModelIndex())) {
            models_[std::size_t(list)]->remove(i);
            return;
        }
}

// Every selected row gets the payment mode's text in the list's payment column, without asking
// first; with none selected nothing changes.
void ELENCO::SetSelectedPaymentMode(ListId list, int mode) {
    QTableView* v = views_[std::size_t(list)];
    const int column = comm::Shape(list).paymentColumn;
    const int n = int(rows(list).size());
    for (int i = 0; i < n; ++i)
        if (v->selectionModel()->isRowSelected(i, QModelIndex()))
            models_[std::size_t(list)]->setCell(i, column, comm::PaymentModes().at(mode));
}

// Builds a row from a manual tab's fields or refuses it. It reads every amount first, then refuses
// a taxable amount of 0 (a tax of 0 passes), then checks the required dates, then the optional
// ones. Any refusal returns false with the fields untouched. Only after all checks does it fill
// the cells and clear the fields, keeping the combos' choices, and put the focus on the first
// field.
bool ELENCO::manualRow(ListId list, comm::Row& row) {
    const std::vector<ManualField> manual = ManualFields(list);
    const std::vector<QWidget*>& fields = list == ListId::NonResidents    ? nonResidentFields
                                          : list == ListId::ResidentNotes ? residentNoteFields
                                                                          : nonResidentNoteFields;
    row = comm::EmptyRow(list);
    // Amounts are kept by field index so that the fill loop below writes the very values that were
    // checked.
    std::vector<double> amounts(manual.size(), 0);
    // Amounts first: an amount that cannot be read is never taken for 0.
    for (std::size_t i = 0; i < manual.size(); ++i) {
        if (manual[i].kind != Kind::Taxable && manual[i].kind != Kind::Amount) continue;
        auto* f = static_cast<AmountField*>(fields[i]);
        if (!f->value(amounts[i])) {
            Beep();
            ShowMessage(QStringLiteral("Importo non valido"), 48, QStringLiteral("Errore"));
            PutCursorBack(f);
            return false;
        }
    }
    for (std::size_t i = 0; i < manual.size(); ++i)
        if (manual[i].kind == Kind::Taxable && amounts[i] == 0) {
            ShowMessage(QStringLiteral("Non è stato inserito l'imponibile"), 48, QString());
            return false;
        }
    // A Date field left empty is skipped, while a RequiredDate is always handed to IsValidDate. A
    // refusal only puts the cursor back, with no message from here.
    const auto checkDate = [&](Kind kind) {
        for (std::size_t i = 0; i < manual.size(); ++i) {
            if (manual[i].kind != kind) continue;
            QString d = DateCell(static_cast<DateField*>(fields[i]));
            if (kind == Kind::Date && d.isEmpty()) continue;
            if (!IsValidDate(d)) {
                PutCursorBack(fields[i]);
                return false;
            }
        }
        return true;
    };
    if (!checkDate(Kind::RequiredDate) || !checkDate(Kind::Date)) return false;
    // Cells beyond the tab's fields keep the defaults of comm::EmptyRow.
    for (std::size_t i = 0; i < manual.size(); ++i) {
        QString cell;
        switch (manual[i].kind) {
        case Kind::Date:
        case Kind::RequiredDate: cell = DateCell(static_cast<DateField*>(fields[i])); break;
        case Kind::Taxable:
        case Kind::Amount: cell = comm::AmountText(amounts[i]); break;
        case Kind::Combo: cell = static_cast<QComboBox*>(fields[i])->currentText(); break;
        case Kind::Number: cell = static_cast<QLineEdit*>(fields[i])->text().trimmed(); break;
        case Kind::Text: cell = static_cast<QLineEdit*>(fields[i])->text(); break;
        }
        // Only the first cell, the name, goes through comm::ListName.
        row.cells[int(i)] = i == 0 ? comm::ListName(cell, true) : cell;
    }
    // Combos keep their choice for the next row; dates and texts are emptied.
    for (std::size_t i = 0; i < manual.size(); ++i) {
        if (manual[i].kind == Kind::Combo) continue;
        if (auto* d = qobject_cast<DateField*>(fields[i])) d->setDateText(QString());
        else static_cast<QLineEdit*>(fields[i])->clear();
    }
    fields[0]->setFocus();
    return true;
}

// A row is appended only when manualRow accepted it, so a refused entry leaves the list unchanged.
void ELENCO::AddManualNonResidentRow() {
    comm::Row r;
    if (manualRow(ListId::NonResidents, r)) appendRow(ListId::NonResidents, std::move(r));
}

void ELENCO::AddManualResidentNoteRow() {
    comm::Row r;
    if (manualRow(ListId::ResidentNotes, r)) appendRow(ListId::ResidentNotes, std::move(r));
}

void ELENCO::AddManualNonResidentNoteRow() {
    comm::Row r;
    if (manualRow(ListId::NonResidentNotes, r)) appendRow(ListId::NonResidentNotes, std::move(r));
}

// Clears the F5 hint. When the "pc" table opens and an account is found by name (index 1), fills
// the notes' VAT number and fiscal code fields from it. An empty name, a table that does not open
// or a name not found leaves both fields as they were, with no message.
void ELENCO::FindPartyByName() {
    SetStatusHint(QString());
    auto* name = static_cast<QLineEdit*>(residentNoteFields[0]);
    if (name->text().isEmpty()) return;
    Table<AccountRecord> pc("pc");
    AccountRecord a;
    if (pc.open() != vmx::Ok || pc.find(name->text(), a, 1) != vmx::Ok) return;
    static_cast<QLineEdit*>(residentNoteFields[1])->setText(a.vatNumber);
    static_cast<QLineEdit*>(residentNoteFields[2])->setText(a.fiscalCode);
}

void ELENCO::SaveCommWorkFile() {
    // The dates are saved as they stand: a refused one is not, and one just
    // left is checked before the save, not after it.  The amounts of the
    // manual rows' entry are no part of the saved work.
    if (!checks_->runChecks()) return;
    // The save covers the taxpayer data, the exclusions and every list, under the data path, the
    // year and the company code.
    comm::SaveCommWorkFile(communication(), G.DataPath, G.FiscalYear, G.CompanyCode);
}

void ELENCO::LoadCommWorkFile() {
    // Starts from the window's current state. When the loader returns false, nothing shown
    // changes.
    comm::Communication c = communication();
    if (!comm::LoadCommWorkFile(c, G.DataPath, G.FiscalYear, G.CompanyCode)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    showTaxpayer(c);
    // Each loaded list is moved into its model. The copy `c` is not read again after this.
    for (ListId l : comm::kAllLists) models_[std::size_t(l)]->replaceAll(std::move(c.list(l)));
    // setText does not fire the focus-out that would otherwise refresh the path label for the
    // loaded fiscal code.
    RefreshPathLabel();
    QApplication::restoreOverrideCursor();
}

void ELENCO::WriteCommunicationFile() {
    // No byte is written from a date the window refused or never checked
    // (one left for "Chiudi" that was not let go on it).  Each is checked
    // as leaving it checks it, once, where the writer looks at it, so that
    // the writer's messages keep their order; an empty date is the writer's
    // own to refuse.  The commitment date with no intermediary writes
    // nothing: it is checked, first, only when the operator left it for this
    // button, as leaving it checks it; loaded and never left since, it
    // refuses nothing.  (A legal person's date of birth, greyed out, is no
    // field the operator can leave, and writes nothing either.)
    if (!checks_->takeLeaves()) return;
    // The snapshot is taken only after the leaves are settled, so the writer sees the dates as
    // checked.
    const comm::Communication c = communication();
    if (c.taxpayer.intermediaryCode.trimmed().isEmpty() && checks_->tookLeaveOf(text9) && !checks_->check(text9))
        return;
    // The writer asks about a date only where its checks reach it: Birth maps to text502 and
    // Commitment to text9, each checked as leaving it would check it.
    comm::WriteCommunicationFile(c, G.DataPath, [this](comm::TaxpayerDate d) {
        return checks_->check(d == comm::TaxpayerDate::Birth ? text502 : text9);
    });
}

TAVRO_REGISTER_WINDOW(ELENCO)
