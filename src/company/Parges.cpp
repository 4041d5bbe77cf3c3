// Parges: the installation parameters and this workstation's network mode
// ("Parametri gestione"), on seven tabs.
#include "company/Parges.h"

#include "platform/Platform.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/NameFields.h"
#include "shared/Numbers.h"
#include "shared/Session.h"
#include "shared/State.h"
#include "shared/StatusHint.h"
#include "shared/PlainLineFields.h"
#include "shared/RrFile.h"
#include "shared/WindowRoutines.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace company {

namespace {

// A replaceable colour picker, kept in a function-local static built on first use. While it holds
// no function, the colour button of "Ambiente" falls back to QColorDialog.
ColourChooser& colourChooser() {
    static ColourChooser chooser;
    return chooser;
}

}  // namespace

// The hook is not kept here: it goes to ListenToSession together with the session's
// parametersSaved signal, so the main window hears of stored parameters through the session.
void setMainWindowParametersHook(MainWindowParametersHook hook) {
    ListenToSession(QStringLiteral("parametersSaved"), &Session::parametersSaved, hook);
}

// Called by Parges::SaveParameters only after a Saved outcome. By then G.param.rb holds the record
// read back after storing, so the session passes on what the archive holds, not what the controls
// showed.
void ApplyParametersToMainWindow(const ParametersRecord& r) { session().parametersStored(r); }

// The chooser receives the current colour by reference and returns true when a colour was chosen;
// on false the colour shown stays as it was. Passing an empty chooser brings back the dialog.
void setColourChooser(ColourChooser chooser) { colourChooser() = std::move(chooser); }

}  // namespace company

namespace {

using company::ParametersEntries;

// Shown when the window opens and the stored revenue account name finds no account in the chart.
const QString kRevenueMissing =
    QStringLiteral("Non risulta registrato il conto al quale imputare i ricavi dall'emissione fatture");

using windows::Make;

// The validator accepts from none up to `digits` ASCII digits, so with 4 the field takes "" to
// "9999": no sign, no separators. The entries therefore carry only digits or an empty text, and
// BuildParametersRecord turns empty text into the defaults.
QLineEdit* makeNumber(QWidget* parent, const char* name, int digits) {
    auto* t = Make<QLineEdit>(parent, name);
    t->setAlignment(Qt::AlignRight);
    t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), t));
    t->setFixedWidth(twips(900));
    return t;
}

// Widths are given in twips and converted by twips(), like every fixed size in this window.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int width) {
    auto* b = Make<QPushButton>(parent, name, caption);
    b->setFixedWidth(twips(width));
    return b;
}

QLabel* caption(QWidget* parent, const QString& text) { return Make<QLabel>(parent, nullptr, text); }

// Ids are set explicitly so that checkedId() returns the values ParametersEntries uses. For
// example, "Rete " gives 2, and a group with nothing checked gives -1.
QButtonGroup* group(QObject* parent, std::initializer_list<std::pair<QRadioButton*, int>> options) {
    auto* g = new QButtonGroup(parent);
    for (const auto& [button, id] : options) g->addButton(button, id);
    return g;
}

// Selects the option `id` of the group, or none.
void selectOption(QButtonGroup* g, int id) {
    // An exclusive group will not let its checked button be unchecked, so exclusivity is off while
    // the buttons are set. An id of -1, or any id not in the group, leaves every button unchecked.
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons()) b->setChecked(g->id(b) == id);
    g->setExclusive(true);
}

// addTab reparents the new page to the tab widget, which then owns it.
QWidget* page(QTabWidget* tabs, const QString& title) {
    auto* w = new QWidget;
    tabs->addTab(w, title);
    return w;
}

}  // namespace

// The window background comes with the style of the parameters
// (applyStyle), not with every window's.
Parges::Parges(QWidget* parent)
    : windows::Form({.name = "Parges", .title = QStringLiteral("Parametri gestione"),
                     .placement = windows::Placement::Area, .background = false, .unloadOnClose = true},
                    parent) {
    // FieldChecks gathers the per-field checks that buildContabile and buildDocumenti add.
    // SaveParameters runs them all before anything is stored.
    checks_ = new FieldChecks(this);

    auto* outer = new QVBoxLayout(this);
    TabPro1 = add<QTabWidget>("TabPro1");
    outer->addWidget(TabPro1);
    // Builds the pages in tab order. Every control must exist before LoadParametersForm fills
    // them, and before applyStyle repaints all group boxes, options and check boxes found among
    // the children.
    buildAmbiente();
    buildStampante();
    buildContabile();
    buildRete();
    buildDocumenti();
    buildImmagine();
    buildExcel();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    command1 = makeButton(this, "command1", QStringLiteral("OK"), 1320);
    Command2 = makeButton(this, "Command2", QStringLiteral("&Annulla"), 1320);
    buttons->addWidget(command1);
    buttons->addWidget(Command2);
    outer->addLayout(buttons);
    // Command2 ("Annulla") is handed to exempt.
    checks_->exempt(Command2);

    // OK runs the field checks and then the save. The window closes only when the save reports
    // Saved.
    connect(command1, &QPushButton::clicked, this, [this] { SaveParameters(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });

    // The numeric keypad's decimal key types a comma in every field.
    windows::UseKeypadComma(this);
    // The filter provides F5 lookup of the revenue account and its status hint; see eventFilter.
    Text30->installEventFilter(this);
    // The revenue account completes the names of accounts while typed.
    MakeNameField(Text30, {QStringLiteral("cc")});
    // The program's edit menu on the right button of the fields that take
    // free text and the amount.
    for (QLineEdit* e : {static_cast<QLineEdit*>(text1), text100, Text16, Text30, text50, text51, text800})
        UseEditPopupMenu(e);
    // The account's name and the payment types are names: one plain line.
    UsePlainLineEntry(Text30);
    // Text30 and Text16 both hold names: Text30 an account name, Text16 a payment type.
    UsePlainLineEntry(Text16);
    // Paths chosen by the operator show as they are, never as markup.
    for (QLabel* l : {Label22, Label29, Label32}) l->setTextFormat(Qt::PlainText);

    // Loading comes before sizing, so sizeHint already reflects the filled controls. The window is
    // then fixed at no less than 9000 by 6000 twips.
    LoadParametersForm();
    setFixedSize(sizeHint().expandedTo(QSize(twips(9000), twips(6000))));
    windows::PlaceInArea(this);
}

// "Ambiente" holds the appearance options and two numeric limits. text100 (lookup rows) and
// text800 (backup reminder days) each take up to four digits.
void Parges::buildAmbiente() {
    QWidget* p = page(TabPro1, QStringLiteral("Ambiente"));
    auto* g = new QGridLayout(p);
    Check10 = Make<QCheckBox>(p, "Check10", QStringLiteral("Mostra Toolbar"));
    Check11 = Make<QCheckBox>(p, "Check11", QStringLiteral("Mostra barra di stato"));
    Check12 = Make<QCheckBox>(p, "Check12", QStringLiteral("Mostra agenda all'avvio del programma"));
    Check21 = Make<QCheckBox>(p, "Check21", QStringLiteral("Immagine sfondo programma"));
    Check3 = Make<QCheckBox>(p, "Check3", QStringLiteral("Completamento automatico descrizioni"));
    check60 = Make<QCheckBox>(p, "check60", QStringLiteral("Finestra alternativa liquidazione iva"));
    Check6 = Make<QCheckBox>(p, "Check6", QStringLiteral("Blocco con screen saver:"));
    text350 = Make<QLineEdit>(p, "text350");
    command3 = makeButton(p, "command3", QStringLiteral("..."), 420);
    Label22 = Make<QLabel>(p, "Label22");
    Label22->setFrameShape(QFrame::Box);
    Label22->setAutoFillBackground(true);
    Label22->setFixedSize(twips(900), twips(315));
    command8 = makeButton(p, "command8", QStringLiteral("..."), 420);
    text100 = makeNumber(p, "text100", 4);
    text800 = makeNumber(p, "text800", 4);

    Frame2 = Make<QGroupBox>(p, "Frame2", QStringLiteral("Sfondo finestra"));
    auto* f2 = new QVBoxLayout(Frame2);
    Option5 = Make<QRadioButton>(Frame2, "Option5", QStringLiteral("Senza sfondo"));
    Option6 = Make<QRadioButton>(Frame2, "Option6", QStringLiteral("Stile 1"));
    Option19 = Make<QRadioButton>(Frame2, "Option19", QStringLiteral("Stile 2"));
    Option20 = Make<QRadioButton>(Frame2, "Option20", QStringLiteral("Stile 3"));
    for (QRadioButton* o : {Option5, Option6, Option19, Option20}) f2->addWidget(o);
    // Ids 0 to 3 are the windowStyle values: 0 "Senza sfondo", then the three styles.
    styleGroup_ = group(this, {{Option5, 0}, {Option6, 1}, {Option19, 2}, {Option20, 3}});

    Frame3 = Make<QGroupBox>(p, "Frame3", QStringLiteral("Notes"));
    auto* f3 = new QVBoxLayout(Frame3);
    Option3 = Make<QRadioButton>(Frame3, "Option3", QStringLiteral("Notebook"));
    Option4 = Make<QRadioButton>(Frame3, "Option4", QStringLiteral("Notecards"));
    f3->addWidget(Option3);
    f3->addWidget(Option4);
    f3->addStretch();
    // Notes use 1 and 2, not 0 and 1, matching ParametersEntries::notesKind.
    notesGroup_ = group(this, {{Option3, 1}, {Option4, 2}});

    int row = 0;
    for (QCheckBox* c : {Check10, Check11, Check12, Check21, Check3, check60}) g->addWidget(c, row++, 0, 1, 3);
    g->addWidget(Check6, row, 0);
    auto* saver = new QHBoxLayout;
    saver->addWidget(text350);
    saver->addWidget(command3);
    g->addLayout(saver, row++, 1, 1, 2);
    g->addWidget(caption(p, QStringLiteral("Colore di sfondo programma:")), row, 0);
    auto* colour = new QHBoxLayout;
    colour->addWidget(Label22);
    colour->addWidget(command8);
    colour->addStretch();
    g->addLayout(colour, row++, 1, 1, 2);
    g->addWidget(caption(p, QStringLiteral("Numero massimo descrizioni nelle finestre di ricerca:")), row, 0, 1, 2);
    g->addWidget(text100, row++, 2);
    g->addWidget(caption(p, QStringLiteral("Segnalazione backup giorni:")), row, 0, 1, 2);
    g->addWidget(text800, row++, 2);
    auto* frames = new QHBoxLayout;
    frames->addWidget(Frame2);
    frames->addWidget(Frame3);
    g->addLayout(frames, row++, 0, 1, 3);
    g->setRowStretch(row, 1);
    g->setColumnStretch(1, 1);

    connect(command3, &QPushButton::clicked, this, [this] {
        // The screen saver chooser starts in the program folder. A cancelled choice returns an
        // empty name and leaves the typed path untouched.
        const QString file = platform::current().chooseOpenFile(QString(), company::ProgramFolder(),
                                                                QStringLiteral("Screen saver (*.scr)"));
        if (!file.isEmpty()) text350->setText(file);
    });
    connect(command8, &QPushButton::clicked, this, [this] {
        // Works on a copy, so colour_ changes only when a colour was actually chosen. showColour
        // then stores it and paints Label22.
        qint32 chosen = colour_;
        bool ok = false;
        if (company::colourChooser()) {
            ok = company::colourChooser()(chosen);
        } else {
            // The dialog starts at the current colour, converted by ParameterColour. The chosen
            // QColor is converted back to the qint32 form the record keeps.
            const QColor c = QColorDialog::getColor(windows::ParameterColour(colour_), this);
            ok = c.isValid();
            if (ok) chosen = windows::ParameterColourValue(c);
        }
        if (ok) showColour(chosen);
    });
}

// Print settings: text50 takes up to 3 digits, text51 up to 4, and both margins up to 3. Empty
// fields take their defaults when saved.
void Parges::buildStampante() {
    QWidget* p = page(TabPro1, QStringLiteral("Stampante"));
    auto* g = new QGridLayout(p);
    Combo77 = Make<QComboBox>(p, "Combo77");
    text50 = makeNumber(p, "text50", 3);
    text51 = makeNumber(p, "text51", 4);
    text801 = makeNumber(p, "text801", 3);
    text802 = makeNumber(p, "text802", 3);
    Combo5 = Make<QComboBox>(p, "Combo5");
    // Editable, so a zoom that is not among PreviewZoomChoices can be typed; entries() reads its
    // currentText either way.
    Combo5->setEditable(true);
    Combo5->setFixedWidth(twips(1200));
    Frame1 = Make<QGroupBox>(p, "Frame1");
    auto* f1 = new QVBoxLayout(Frame1);
    Option10 = Make<QRadioButton>(Frame1, "Option10", QStringLiteral("Orientamento verticale"));
    Option11 = Make<QRadioButton>(Frame1, "Option11", QStringLiteral("Orientamento orizzontale"));
    f1->addWidget(Option10);
    f1->addWidget(Option11);
    orientationGroup_ = group(this, {{Option10, 0}, {Option11, 1}});
    check1 = Make<QCheckBox>(p, "check1", QStringLiteral("Imposta stampante nell'emissione documenti"));

    int row = 0;
    g->addWidget(caption(p, QStringLiteral("Carattere di stampa")), row, 0);
    g->addWidget(Combo77, row++, 1, 1, 2);
    auto* note = caption(p, QStringLiteral("Il carattere non deve essere proporzionale (selezionare ad esempio il Courier New)"));
    note->setWordWrap(true);
    g->addWidget(note, row++, 0, 1, 3);
    const std::pair<const char*, QWidget*> fields[] = {{"Dimensione:", text50},
                                                       {"Numero righe per pagina:", text51},
                                                       {"Margine sinistro mm:", text801},
                                                       {"Margine alto mm:", text802},
                                                       {"Zoom anteprima:", Combo5}};
    for (const auto& [label, field] : fields) {
        g->addWidget(caption(p, QString::fromUtf8(label)), row, 0);
        g->addWidget(field, row++, 1, Qt::AlignLeft);
    }
    g->addWidget(Frame1, row++, 0, 1, 2);
    g->addWidget(check1, row++, 0, 1, 3);
    g->setRowStretch(row, 1);
    g->setColumnStretch(2, 1);
}

// "Contabile" holds the minimum VAT debt and the revenue account, and both have checks.
void Parges::buildContabile() {
    QWidget* p = page(TabPro1, QStringLiteral("Contabile"));
    auto* g = new QGridLayout(p);
    text1 = Make<AmountField>(p, "text1");
    text1->setFixedWidth(twips(1500));
    // Up to nine digits or thousands points, then an optional comma with up to two decimals, for
    // example "1.234,56".
    text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,9}(,[0-9]{0,2})?")), text1));
    Text30 = Make<QLineEdit>(p, "Text30");
    Text30->setMaxLength(30);
    check7 = Make<QCheckBox>(p, "check7",
                       QStringLiteral("Registrazione nello scadenzario rimesse dirette della nota credito (importo negativo)"));
    Check33 = Make<QCheckBox>(p, "Check33",
                        QStringLiteral("Registrazione automatica costo iva indetraibile durante registrazione fattura d'acquisto"));
    int row = 0;
    g->addWidget(caption(p, QStringLiteral("Importo minimo iva a debito:")), row, 0);
    g->addWidget(text1, row++, 1, Qt::AlignLeft);
    g->addWidget(caption(p, QStringLiteral("Conto al quale imputare i ricavi dall'emissione fatture:")), row++, 0, 1, 2);
    g->addWidget(Text30, row++, 0, 1, 2);
    g->addWidget(check7, row++, 0, 1, 2);
    g->addWidget(Check33, row++, 0, 1, 2);
    g->setRowStretch(row, 1);
    g->setColumnStretch(1, 1);

    // An amount the field cannot read brings its page forward, beeps and shows the message, and
    // the check fails.
    checks_->add(text1, [this] {
        double v = 0;
        return numberLeft(text1, text1->value(v), QStringLiteral("L'importo minimo iva a debito non è valido"));
    });
    // See revenueAccountLeft: an empty name passes, and a name that finds no account passes only
    // while saving.
    checks_->add(Text30, [this] { return revenueAccountLeft(); });
}

void Parges::buildRete() {
    QWidget* p = page(TabPro1, QStringLiteral("Rete"));
    auto* g = new QGridLayout(p);
    Frame4 = Make<QGroupBox>(p, "Frame4");
    auto* f4 = new QHBoxLayout(Frame4);
    Option1 = Make<QRadioButton>(Frame4, "Option1", QStringLiteral("Monoutente"));
    Option2 = Make<QRadioButton>(Frame4, "Option2", QStringLiteral("Rete "));
    f4->addWidget(Option1);
    f4->addWidget(Option2);
    f4->addStretch();
    // Ids 1 and 2 match networkMode. RrLine turns them into "mono" or a folder line for `rr`.
    networkGroup_ = group(this, {{Option1, 1}, {Option2, 2}});
    Label28 = Make<QLabel>(p, "Label28", QStringLiteral("Percorso completo del programma (Tavro7-Vendris.exe) sul server"));
    Label29 = Make<QLabel>(p, "Label29");
    Label29->setFrameShape(QFrame::Panel);
    Label29->setFrameShadow(QFrame::Sunken);
    Label29->setMinimumHeight(twips(315));
    Label29->setBackgroundRole(QPalette::Base);
    Label29->setAutoFillBackground(true);
    Command9 = makeButton(p, "Command9", QStringLiteral("Sfoglia"), 1000);
    Label2 = Make<QLabel>(p, "Label2", QStringLiteral("Dopo aver confermato riavviare  il programma per rendere effettiva la scelta"));
    int row = 0;
    g->addWidget(Frame4, row++, 0, 1, 2);
    g->addWidget(Label28, row++, 0, 1, 2);
    g->addWidget(Label29, row, 0);
    g->addWidget(Command9, row++, 1);
    g->addWidget(Label2, row++, 0, 1, 2);
    g->setRowStretch(row, 1);
    g->setColumnStretch(0, 1);

    // Only a click changes the enabling: "Rete " (id 2) enables the path controls, and
    // "Monoutente" disables them without clearing Label29.
    connect(networkGroup_, &QButtonGroup::idClicked, this, [this](int id) { showNetworkMode(id == 2); });
    connect(Command9, &QPushButton::clicked, this, [this] {
        // The filter offers only the file named like this program, starting from the file system
        // root. That fits NetworkPathAccepted, which wants a path ending in the program file name.
        const QString file = platform::current().chooseOpenFile(
            QString(), QDir::rootPath(), company::ProgramFileName() + QStringLiteral(" (") + company::ProgramFileName() + QLatin1Char(')'));
        if (!file.isEmpty()) Label29->setText(file);
    });
}

void Parges::buildDocumenti() {
    QWidget* p = page(TabPro1, QStringLiteral("Documenti"));
    auto* g = new QGridLayout(p);
    List2 = Make<QListWidget>(p, "List2");
    Text16 = Make<QLineEdit>(p, "Text16");
    command6 = makeButton(p, "command6", QStringLiteral("Aggiungi"), 1100);
    command7 = makeButton(p, "command7", QStringLiteral("Elimina"), 1100);
    Combo7 = Make<QComboBox>(p, "Combo7");
    Combo7->setFixedWidth(twips(700));
    Label8 = Make<QLabel>(p, "Label8", QStringLiteral("(Il programma deve essere       riavviato per rendere effettiva la scelta)"));
    auto* withholding = Make<RateField>(p, "TEXT901");
    // The withholding rate takes no sign, up to three integer digits and four decimals.
    withholding->setShape({.sign = false, .digits = 3, .decimals = 4});
    TEXT901 = withholding;
    TEXT901->setAlignment(Qt::AlignRight);
    TEXT901->setFixedWidth(twips(900));
    check70 = Make<QCheckBox>(p, "check70", QStringLiteral("Inserimento automatico quantità '1' in emissione documenti"));
    Check5 = Make<QCheckBox>(p, "Check5", QStringLiteral("Segnalazione acustica inserimento riga"));
    Check4 = Make<QCheckBox>(p, "Check4", QStringLiteral("Lettore codice barre senza invio automatico"));

    auto* left = new QGridLayout;
    left->addWidget(caption(p, QStringLiteral("Tipo pagamento (documento)")), 0, 0, 1, 2);
    left->addWidget(Text16, 1, 0, 1, 2);
    left->addWidget(command6, 2, 0);
    left->addWidget(command7, 2, 1);
    left->addWidget(List2, 3, 0, 1, 2);
    auto* right = new QGridLayout;
    int row = 0;
    right->addWidget(caption(p, QStringLiteral("Numero decimali prezzo unitario:")), row, 0);
    right->addWidget(Combo7, row++, 1, Qt::AlignLeft);
    // The note breaks where its blanks say, as it was laid out.
    Label8->setWordWrap(true);
    Label8->setFixedWidth(twips(2700));
    Label8->setMinimumHeight(Label8->heightForWidth(twips(2700)));
    right->addWidget(Label8, row++, 0, 1, 2);
    right->addWidget(caption(p, QStringLiteral("Aliquota ritenuta d'acconto:")), row, 0);
    right->addWidget(TEXT901, row++, 1, Qt::AlignLeft);
    right->addWidget(check70, row++, 0, 1, 2);
    right->addWidget(Check5, row++, 0, 1, 2);
    right->addWidget(Check4, row++, 0, 1, 2);
    right->setRowStretch(row, 1);
    // The rate is read through readRate, which also accepts a point as the decimal separator.
    checks_->add(TEXT901, [this] {
        double v = 0;
        return numberLeft(TEXT901, readRate(v), QStringLiteral("L'aliquota della ritenuta d'acconto non è valida"));
    });
    g->addLayout(left, 0, 0);
    g->addLayout(right, 0, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);

    connect(command6, &QPushButton::clicked, this, [this] { addPaymentType(); });
    connect(command7, &QPushButton::clicked, this, [this] {
        // Removes the current row only when it is also selected. takeItem hands the item back
        // unowned, so it is deleted here.
        const int row = List2->currentRow();
        if (row >= 0 && List2->currentItem() && List2->currentItem()->isSelected()) delete List2->takeItem(row);
    });
}

// "Immagine": where and how invoice images are recorded, with the folder chosen through the SCANN2
// window.
void Parges::buildImmagine() {
    QWidget* p = page(TabPro1, QStringLiteral("Immagine"));
    auto* g = new QGridLayout(p);
    Check17 = Make<QCheckBox>(p, "Check17", QStringLiteral("Registra immagine fattura acquisto"));
    Check18 = Make<QCheckBox>(p, "Check18", QStringLiteral("Registra immagine fattura vendita"));
    Check19 = Make<QCheckBox>(p, "Check19", QStringLiteral("Richiesta conferma"));
    Frame5 = Make<QGroupBox>(p, "Frame5", QStringLiteral("Formato"));
    auto* f5 = new QHBoxLayout(Frame5);
    Option7 = Make<QRadioButton>(Frame5, "Option7", QStringLiteral("JPEG"));
    Option8 = Make<QRadioButton>(Frame5, "Option8", QStringLiteral("BMP"));
    Option9 = Make<QRadioButton>(Frame5, "Option9", QStringLiteral("TIF"));
    for (QRadioButton* o : {Option7, Option8, Option9}) f5->addWidget(o);
    f5->addStretch();
    formatGroup_ = group(this, {{Option7, 1}, {Option8, 2}, {Option9, 3}});
    TEXT700 = Make<QLineEdit>(p, "TEXT700");
    Command11 = makeButton(p, "Command11", QStringLiteral("..."), 420);
    int row = 0;
    for (QCheckBox* c : {Check17, Check18, Check19}) g->addWidget(c, row++, 0, 1, 2);
    g->addWidget(Frame5, row++, 0, 1, 2);
    g->addWidget(caption(p, QStringLiteral("Percorso")), row++, 0, 1, 2);
    g->addWidget(TEXT700, row, 0);
    g->addWidget(Command11, row++, 1);
    g->setRowStretch(row, 1);
    g->setColumnStretch(0, 1);

    connect(Command11, &QPushButton::clicked, this, [this] {
        // Does nothing when SCANN2 is not registered. Otherwise the shared folder is cleared
        // first, so if the modal window sets no folder the field becomes empty rather than showing
        // a folder left over from an earlier use.
        if (!windows::isRegistered(QStringLiteral("SCANN2"))) return;
        G.SelectedFolder.clear();
        windows::open(QStringLiteral("SCANN2"), windows::Modality::Modal);
        TEXT700->setText(G.SelectedFolder);
    });
}

// "Excel": whether data go to Excel, and the path of Excel.exe chosen from the file system root.
void Parges::buildExcel() {
    QWidget* p = page(TabPro1, QStringLiteral("Excel"));
    auto* g = new QGridLayout(p);
    Check25 = Make<QCheckBox>(p, "Check25", QStringLiteral("Carica dati in Excel al posto del foglio elettronico di Tavro"));
    Label32 = Make<QLabel>(p, "Label32");
    Label32->setFrameShape(QFrame::Panel);
    Label32->setFrameShadow(QFrame::Sunken);
    Label32->setMinimumHeight(twips(315));
    Label32->setBackgroundRole(QPalette::Base);
    Label32->setAutoFillBackground(true);
    Command12 = makeButton(p, "Command12", QStringLiteral("Sfoglia"), 1000);
    g->addWidget(Check25, 0, 0, 1, 2);
    g->addWidget(caption(p, QStringLiteral("Percorso completo del programma Excel.exe ")), 1, 0, 1, 2);
    g->addWidget(Label32, 2, 0);
    g->addWidget(Command12, 2, 1);
    g->setRowStretch(3, 1);
    g->setColumnStretch(0, 1);

    connect(Command12, &QPushButton::clicked, this, [this] {
        const QString file = platform::current().chooseOpenFile(QString(), QDir::rootPath(),
                                                                QStringLiteral("Excel.exe (Excel.exe)"));
        if (!file.isEmpty()) Label32->setText(file);
    });
}

void Parges::LoadParametersForm() {
    // All three groups start unselected. The network group stays so until `rr` has been read
    // below.
    selectOption(orientationGroup_, -1);
    selectOption(networkGroup_, -1);
    selectOption(formatGroup_, -1);
    // The style is taken from the record already in the shared buffer, because it is applied
    // before record 1 is read at 614.
    applyStyle(G.param.rb.windowBackgroundStyle);

    Combo77->clear();
    // The printer's fonts, plus "Courier New" when the machine has it only as a fixed-pitch
    // substitute.
    Combo77->addItems(platform::current().printerFonts());
    offerFixedPitchFamily(QStringLiteral("Courier New"));  // the one the note suggests
    Combo5->clear();
    Combo5->addItems(company::PreviewZoomChoices());
    Combo7->clear();
    // Indexes 0 to 3 stand for 2 to 5 price decimals; priceDecimalsIndex holds the index.
    Combo7->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    Combo7->setCurrentIndex(0);

    // 1316 is the position a failed read reports. After a failed read the window shows whatever
    // record the buffer already held.
    company::ReadParametersRecord(1316);
    // A row limit never set reads as the lists' own default from now on.
    if (G.param.rb.lookupRowLimit == 0) G.param.rb.lookupRowLimit = company::kShownLookupRowLimit;
    // Converts the buffer with EntriesFromRecord, then shows the result. The network mode and
    // program path are filled below, from `rr`.
    const ParametersEntries e = company::EntriesFromRecord(G.param.rb);
    showEntries(e);

    // Only NotFound is reported here; an account of the wrong kind is left to the field check and
    // the save.
    if (company::FindRevenueAccount(G.param.rb.revenueAccountName) == company::AccountLookup::NotFound) {
        Beep();
        ShowMessage(kRevenueMissing, MsgExclamation, QStringLiteral("Errore"));
    }

    // Network mode: only this workstation's `rr` says it.
    const QString line = company::ReadRrLine();
    // Any non-empty line other than "mono" means network mode. An empty or missing `rr` selects
    // "Monoutente" (id 1), as "mono" does.
    const bool network = !line.isEmpty() && line != QLatin1String("mono");
    selectOption(networkGroup_, network ? 2 : 1);
    // This program's own file, in the server folder `rr` names.
    Label29->setText(network ? RrFolder(line) + company::ProgramFileName() : QString());
    showNetworkMode(network);
}

// Puts every entry into its control, except networkMode and programPath, which come from `rr` in
// LoadParametersForm.
void Parges::showEntries(const ParametersEntries& e) {
    Check10->setChecked(e.showToolBar);
    Check11->setChecked(e.showStatusBar);
    Check12->setChecked(e.showAgendaAtStart);
    Check21->setChecked(e.backgroundPictureOn);
    Check3->setChecked(e.nameCompletionOn);
    check60->setChecked(e.alternativeSettlementWindow);
    Check6->setChecked(e.screenSaverLock);
    text350->setText(e.screenSaverPath);
    showColour(e.backgroundColour);
    text100->setText(e.lookupRowLimit);
    text800->setText(e.backupReminderDays);
    selectOption(styleGroup_, e.windowStyle);
    selectOption(notesGroup_, e.notesKind);

    offerFixedPitchFamily(e.printFontName);
    // An exact, case-sensitive match. A font that is neither listed nor offerable gives index -1,
    // leaving the list with no current text. The save then reads that empty text as an empty
    // entry, which takes the default font.
    Combo77->setCurrentIndex(Combo77->findText(e.printFontName, Qt::MatchExactly | Qt::MatchCaseSensitive));
    text50->setText(e.printFontSize);
    text51->setText(e.linesPerPage);
    text801->setText(e.leftMarginMm);
    text802->setText(e.topMarginMm);
    Combo5->setCurrentIndex(Combo5->findText(e.previewZoom, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // On the editable zoom box, index -1 could leave old text in the editor. Clearing it makes an
    // unknown zoom show as empty.
    if (Combo5->currentIndex() < 0) Combo5->setEditText(QString());
    selectOption(orientationGroup_, e.orientation);
    check1->setChecked(e.choosePrinterForDocuments);

    text1->setValue(e.minimumVatDebt);
    Text30->setText(e.revenueAccountName);
    check7->setChecked(e.creditNoteDeadlines);
    Check33->setChecked(e.autoNonDeductibleVatCost);

    List2->clear();
    List2->addItems(e.paymentTypes);
    // An index outside 0 to 3 leaves nothing selected, so priceDecimalsIndex is read back as -1.
    Combo7->setCurrentIndex(e.priceDecimalsIndex);
    // Formats the rate with at most four decimals, the same count TEXT901's shape allows.
    TEXT901->setText(FormatNumber(e.withholdingTaxRate, QStringLiteral("0.####")));
    check70->setChecked(e.autoQuantityOne);
    Check5->setChecked(e.lineBeepOn);
    Check4->setChecked(e.barcodeWithoutEnter);

    Check17->setChecked(e.imagePurchase);
    Check18->setChecked(e.imageSales);
    Check19->setChecked(e.imageConfirm);
    selectOption(formatGroup_, e.imageFormat);
    TEXT700->setText(e.imageFolder);

    Check25->setChecked(e.useExcel);
    Label32->setText(e.excelProgramPath);
}

// Reads every control back. Numeric fields keep their text as typed, unselected groups give -1,
// and the amount and rate ignore their read results. SaveParameters has already run the field
// checks that reject unreadable values.
ParametersEntries Parges::entries() const {
    ParametersEntries e;
    e.showToolBar = Check10->isChecked();
    e.showStatusBar = Check11->isChecked();
    e.showAgendaAtStart = Check12->isChecked();
    e.backgroundPictureOn = Check21->isChecked();
    e.nameCompletionOn = Check3->isChecked();
    e.alternativeSettlementWindow = check60->isChecked();
    e.screenSaverLock = Check6->isChecked();
    e.screenSaverPath = text350->text();
    e.backgroundColour = colour_;
    e.lookupRowLimit = text100->text();
    e.backupReminderDays = text800->text();
    e.windowStyle = styleGroup_->checkedId();
    e.notesKind = notesGroup_->checkedId();

    e.printFontName = Combo77->currentText();
    e.printFontSize = text50->text();
    e.linesPerPage = text51->text();
    e.leftMarginMm = text801->text();
    e.topMarginMm = text802->text();
    e.previewZoom = Combo5->currentText();
    e.orientation = orientationGroup_->checkedId();
    e.choosePrinterForDocuments = check1->isChecked();

    double amount = 0;
    text1->value(amount);
    e.minimumVatDebt = amount;
    e.revenueAccountName = Text30->text();
    e.creditNoteDeadlines = check7->isChecked();
    e.autoNonDeductibleVatCost = Check33->isChecked();

    e.networkMode = networkGroup_->checkedId();
    // Label29's text is taken even when "Monoutente" has disabled it. RrLine and the save decide
    // whether it matters.
    e.programPath = Label29->text();

    for (int i = 0; i < List2->count(); ++i) e.paymentTypes << List2->item(i)->text();
    e.priceDecimalsIndex = Combo7->currentIndex();
    double rate = 0;
    readRate(rate);
    e.withholdingTaxRate = rate;
    e.autoQuantityOne = check70->isChecked();
    e.lineBeepOn = Check5->isChecked();
    e.barcodeWithoutEnter = Check4->isChecked();

    e.imagePurchase = Check17->isChecked();
    e.imageSales = Check18->isChecked();
    e.imageConfirm = Check19->isChecked();
    e.imageFormat = formatGroup_->checkedId();
    e.imageFolder = TEXT700->text();

    e.useExcel = Check25->isChecked();
    e.excelProgramPath = Label32->text();
    return e;
}

void Parges::SaveParameters() {
    // The revenue account's own check, as when the field is left; a name
    // that finds no account is left to the save, which says so.
    saving_ = true;
    // saving_ lets revenueAccountLeft pass an unknown name during this run only. It is reset
    // before any return, so later checks on leaving the field are strict again.
    const bool checked = checks_->runAll();
    saving_ = false;
    // A failed check stops here: nothing is built, stored or written to `rr`.
    if (!checked) return;
    ParametersEntries e = entries();
    const company::SaveParametersOutcome out = company::SaveParameters(e);
    // The entries the save corrected show as they were stored.
    text100->setText(e.lookupRowLimit);
    text800->setText(e.backupReminderDays);
    Check19->setChecked(e.imageConfirm);
    if (out != company::SaveParametersOutcome::Saved) return;
    // Reached only on Saved, so the main window receives the record read back after storing.
    company::ApplyParametersToMainWindow(G.param.rb);
    closeWindow();
}

// Empty names and found accounts pass. NotFound passes only during a save, where
// company::SaveParameters reports it with its own message. NotRevenueKind always fails, with a
// beep and no message; for example, an existing account of another kind keeps the save from
// starting.
bool Parges::revenueAccountLeft() {
    const QString name = Text30->text();
    if (name.isEmpty()) return true;
    const company::AccountLookup found = company::FindRevenueAccount(name);
    if (found == company::AccountLookup::Found || (saving_ && found == company::AccountLookup::NotFound)) return true;
    Beep();
    return false;
}

// Returns early for an empty family or one already listed.
void Parges::offerFixedPitchFamily(const QString& family) {
    // A family the machine knows only under a metric twin (fontconfig gives
    // Liberation Mono for "Courier New") is missing from the list of
    // families; it is offered, in its place in the list, when it resolves to
    // a fixed-pitch font.
    if (family.isEmpty() || Combo77->findText(family, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) return;
    if (!platform::current().fontIsFixedPitch(family)) return;
    int at = 0;
    while (at < Combo77->count() && Combo77->itemText(at).localeAwareCompare(family) < 0) ++at;
    Combo77->insertItem(at, family);
}

bool Parges::readRate(double& rate) const {
    // Starts at 0, so an empty field reads as a valid rate of 0.
    rate = 0;
    QString t = TEXT901->text().trimmed();
    if (t.isEmpty()) return true;
    // A rate has at most three digits before its decimals: a point typed on
    // the keyboard is the decimal separator, never a thousands point
    // ("20.000" is twenty).
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    // For example, "4.5" becomes "4,5" before ParseAmount reads it. The result is true only when
    // ParseAmount accepts the text.
    return ParseAmount(t, rate);
}

// A readable value passes at once. Otherwise the field's page is brought forward before the beep
// and the message, so the operator sees which entry failed.
bool Parges::numberLeft(QLineEdit* field, bool readable, const QString& message) {
    if (readable) return true;
    // The field's page comes forward, so that the focus can go back to it.
    for (QWidget* up = field; up; up = up->parentWidget())
        if (TabPro1->indexOf(up) >= 0) TabPro1->setCurrentWidget(up);
    Beep();
    ShowMessage(message, MsgExclamation, QStringLiteral("Errore"));
    return false;
}

void Parges::lookUpRevenueAccount() {
    // The typed text is passed to ricerca5 through the shared state, and the field is cleared
    // while the modal window is open. Afterwards the field takes whatever G.LookupResult holds
    // when that window closes.
    G.LookupSearchText = Text30->text();
    Text30->clear();
    windows::open(QStringLiteral("ricerca5"), windows::Modality::Modal);
    Text30->setText(G.LookupResult);
}

// The rules for a new entry are company::CheckPaymentTypeAdd's. It is given the list as shown,
// since that list, not the record, is what "OK" will store.
void Parges::addPaymentType() {
    QStringList current;
    for (int i = 0; i < List2->count(); ++i) current << List2->item(i)->text();
    // Empty and TableFull each beep and show a message, and leave the typed text in place so it
    // can be corrected.
    switch (company::CheckPaymentTypeAdd(current, Text16->text())) {
    case company::PaymentTypeAdd::Empty:
        Beep();
        ShowMessage(QStringLiteral("Non è stata inserita la descrizione"), MsgExclamation, QStringLiteral("Errore"));
        return;
    case company::PaymentTypeAdd::TableFull:
        Beep();
        ShowMessage(QStringLiteral("Non si possono inserire più di %1 tipi di pagamento").arg(company::kPaymentTypeSlots),
                    MsgExclamation, QStringLiteral("Errore"));
        return;
    case company::PaymentTypeAdd::Added: break;
    }
    // The trimmed text is added. The field is then emptied and takes the focus, ready for the next
    // entry.
    List2->addItem(Text16->text().trimmed());
    Text16->clear();
    Text16->setFocus();
}

void Parges::showColour(qint32 colour) {
    // colour_ is the value entries() reports, so the colour shown on Label22 is always the one
    // saved.
    colour_ = colour;
    QPalette pal = Label22->palette();
    pal.setColor(QPalette::Window, windows::ParameterColour(colour));
    Label22->setPalette(pal);
}

void Parges::showNetworkMode(bool network) {
    // Only the enabling changes: the path and its selection are kept when switching between modes.
    Command9->setEnabled(network);
    Label28->setEnabled(network);
    Label29->setEnabled(network);
}

void Parges::applyStyle(double style) {
    // Style 0 ("Senza sfondo") and any negative value leave the window's default look.
    if (style <= 0) return;
    windows::applyWindowBackground(this);
    QColor tabs, controls;
    // Style 2 and style 3 have their own colours. Any other positive value, style 1 included, gets
    // a single light blue for both the tabs and the controls.
    if (style == 2.0) {
        tabs = QColor(195, 229, 247);
        controls = QColor(189, 211, 255);
    } else if (style == 3.0) {
        tabs = QColor(224, 224, 224);
        controls = QColor(244, 244, 244);
    } else {
        tabs = controls = QColor(215, 240, 247);
    }
    // When a background picture is available it paints the tab pages instead of the tab colour.
    // The tab bar and the controls keep their colours either way.
    const QPixmap picture = windows::backgroundPicture();
    for (int i = 0; i < TabPro1->count(); ++i) {
        QWidget* p = TabPro1->widget(i);
        QPalette pal = p->palette();
        if (picture.isNull()) pal.setColor(QPalette::Window, tabs);
        else pal.setBrush(QPalette::Window, QBrush(picture));
        p->setPalette(pal);
        p->setAutoFillBackground(true);
    }
    QPalette barPal = TabPro1->tabBar()->palette();
    barPal.setColor(QPalette::Button, tabs);
    barPal.setColor(QPalette::Window, tabs);
    TabPro1->tabBar()->setPalette(barPal);
    auto paint = [&](QWidget* w) {
        QPalette pal = w->palette();
        // Buttons fill their background from the button colour.
        pal.setColor(QPalette::Window, controls);
        pal.setColor(QPalette::Button, controls);
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    };
    // Group boxes, options and check boxes are found among all children, so every page must
    // already be built.
    for (QGroupBox* f : findChildren<QGroupBox*>()) paint(f);
    // A box or option paints its colour behind its own caption only, not
    // across the whole row the layout gives it.
    auto fit = [](QWidget* w) { w->setSizePolicy(QSizePolicy::Maximum, w->sizePolicy().verticalPolicy()); };
    for (QRadioButton* o : findChildren<QRadioButton*>()) paint(o), fit(o);
    for (QCheckBox* c : findChildren<QCheckBox*>()) paint(c), fit(c);
}

bool Parges::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // F5 in the revenue account field opens the lookup only when ricerca5 is registered. The
        // key is consumed so the field does not also receive it.
        if (watched == Text30 && k->key() == Qt::Key_F5 && windows::isRegistered(QStringLiteral("ricerca5"))) {
            lookUpRevenueAccount();
            return true;
        }
    }
    // The hint is shown on focus in and cleared on focus out, and only when the lookup it
    // announces exists.
    if (watched == Text30 && windows::isRegistered(QStringLiteral("ricerca5"))) {
        if (event->type() == QEvent::FocusIn) SetStatusHint(QStringLiteral("F5 ricerca facilitata"));
        if (event->type() == QEvent::FocusOut) SetStatusHint(QString());
    }
    // Every other event goes on unchanged to the base handling.
    return QWidget::eventFilter(watched, event);
}

TAVRO_REGISTER_WINDOW(Parges)
