// The document made from a previous document of its chain.
#include "documents/issue/PREDOC.h"

#include "documents/issue/PostingEngine.h"
#include "layouts/DocumentPrintWindow.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Errors.h"
#include "shared/FocusChanges.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/WindowRoutines.h"
#include "warehouse/StockMovementWindows.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace documents;

namespace {

// The blank mask a date field shows when nothing is typed in it. Both the document date and the
// transport date are compared with it to tell an empty date from a typed one.
const QString kEmptyDate = QStringLiteral("__/__/____");

// The whole number typed in a field, with blanks around it ignored. It is 0 when the field is
// empty or holds no number, since toLongLong gives 0 on failure; " 12 " gives 12.
qint64 numberIn(const QLineEdit* field) { return field->text().trimmed().toLongLong(); }

// A number as printing wants it: SignedNumberText's text with any surrounding blanks removed.
QString numberText(double v) { return SignedNumberText(v).trimmed(); }

}  // namespace

// The window is built in twips from the source and target tables, and its focus routines are
// wired. It then starts with source 5 and target 5 chosen and printing hidden. sourceClicked(5)
// must run before Option2[5] is checked, because it unchecks and disables every target.
PREDOC::PREDOC(QWidget* parent)
    : windows::Form({.name = "PREDOC", .title = QStringLiteral("Emissione documento da precedente documento"),
                     .twipsSize = {10065, 6480}, .placement = windows::Placement::Area, .escapeCloses = true,
                     .editMenu = true},
                    parent) {
    using windows::Make;
    Frame1 = add<QGroupBox>("Frame1", QStringLiteral("Documento precedente"), {120, 60, 2775, 1815});
    // Only the source options share a button group and so exclude each other. The targets are kept
    // exclusive by targetClicked instead.
    auto* sources = new QButtonGroup(this);
    int top = 300;
    // The options stack 360 twips apart, from 300 twips below the frame's top; the third one sits
    // at 300 + 2 × 360 = 1020.
    for (const FollowUpSource& s : FollowUpSources()) {
        auto* o = Make<QRadioButton>(Frame1, QStringLiteral("Option1(%1)").arg(s.option));
        o->setText(s.caption);
        o->setGeometry(windows::TwipsRect{120, top, 2535, 300}.pixels());
        sources->addButton(o);
        Option1[s.option] = o;
        // The option number is captured by value, so each button reports its own option and not
        // the loop's last one.
        connect(o, &QRadioButton::clicked, this, [this, option = s.option] { sourceClicked(option); });
        top += 360;
    }
    Frame2 = add<QGroupBox>("Frame2", QStringLiteral("Documento da emettere"), {3015, 60, 2775, 1815});
    top = 300;
    for (const FollowUpTarget& t : FollowUpTargets()) {
        auto* o = Make<QRadioButton>(Frame2, QStringLiteral("Option2(%1)").arg(t.option));
        o->setText(t.caption);
        o->setGeometry(windows::TwipsRect{120, top, 2535, 300}.pixels());
        o->setAutoExclusive(false);  // none may be chosen: the window keeps them exclusive itself
        Option2[t.option] = o;
        connect(o, &QRadioButton::clicked, this, [this, option = t.option] { targetClicked(option); });
        top += 360;
    }
    Label1 = add<QLabel>("Label1", QStringLiteral("Numero"), {6000, 180, 900, 255});
    text1 = add<QLineEdit>("text1", {6960, 120, 1095, 315});
    // The source number takes at most five digits, so it always fits the qint32 handed to
    // ReadSourceDocument.
    text1->setMaxLength(5);
    UseDigitsOnly(text1);
    Label5 = add<QLabel>("Label5", QStringLiteral("Data"), {6000, 600, 900, 255});
    Label4 = add<QLabel>("Label4", {6960, 600, 1335, 255});
    Label6 = add<QLabel>("Label6", QStringLiteral("Cliente"), {6000, 1020, 900, 255});
    // The party's first 23 characters: in wide letters they pass the room
    // left of the frame's edge, so they go on to a second line, never cut.
    Label7 = add<QLabel>("Label7", {6960, 1020, 2985, 450});
    Label7->setTextFormat(Qt::PlainText);
    Label7->setWordWrap(true);
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2 = add<QLabel>("Label2", QStringLiteral("Numero"), {6000, 1500, 900, 255});
    text2 = add<QLineEdit>("text2", {6960, 1440, 1095, 315});
    // Nine digits may be typed here, so a number over 99999 reaches "&Registra". There it is
    // refused with a beep and the cursor back in this field.
    text2->setMaxLength(9);
    UseDigitsOnly(text2);
    Label3 = add<QLabel>("Label3", QStringLiteral("Data"), {8160, 1500, 500, 255});
    text3 = add<DateField>("text3", {8640, 1440, 1305, 315});

    Frame3 = add<QGroupBox>("Frame3", QStringLiteral("Dati spedizione"), {120, 1980, 9825, 3300});
    auto* by = new QButtonGroup(this);
    auto* terms = new QButtonGroup(this);
    const auto option = [&](const char* name, const char* caption, int left, int t, QButtonGroup* group) {
        auto* o = Make<QRadioButton>(Frame3, name, QString::fromUtf8(caption),
                                     windows::TwipsRect{left, t, 1455, 300});
        group->addButton(o);
        return o;
    };
    Option12 = option("Option12", "Mittente", 120, 300, by);
    Option13 = option("Option13", "Vettore", 1680, 300, by);
    Option14 = option("Option14", "Destinat.", 3240, 300, by);
    Option15 = option("Option15", "Porto franco", 5400, 300, terms);
    Option16 = option("Option16", "Porto ass.", 7080, 300, terms);
    const auto field = [&](QLabel*& label, const char* labelName, const char* caption, QLineEdit*& edit,
                           const char* name, int left, int t, int width) {
        label = Make<QLabel>(Frame3, labelName, QString::fromUtf8(caption), windows::TwipsRect{left, t, 1800, 255});
        edit = Make<QLineEdit>(Frame3, name, QString(), windows::TwipsRect{left + 1860, t - 60, width, 315});
    };
    field(Label11, "Label11", "Nominativo vettore", text11, "text11", 120, 780, 3135);
    field(Label12, "Label12", "Indirizzo", text12, "text12", 5280, 780, 2400);
    field(Label13, "Label13", "Aspetto esteriore", aspetto, "aspetto", 120, 1260, 3135);
    field(Label10, "Label10", "Causale", text10, "text10", 5280, 1260, 2400);
    field(Label14, "Label14", "N.colli", text13, "text13", 120, 1740, 1095);
    field(Label15, "Label15", "Peso netto", text14, "text14", 3240, 1740, 1200);
    field(Label16, "Label16", "Peso lordo", text15, "text15", 6480, 1740, 1200);
    field(Label17, "Label17", "Data", text16, "text16", 120, 2220, 1200);
    field(Label18, "Label18", "Ora", text17, "text17", 3240, 2220, 855);
    field(Label19, "Label19", "Riga di note", Riganote, "Riganote", 120, 2700, 7785);
    // The record holds the number of packages in 16 bits: a larger number
    // cannot be typed.
    text13->setValidator(new QIntValidator(0, 32767, text13));
    text10->setMaxLength(50);
    Riganote->setMaxLength(50);
    text16->setMaxLength(10);
    text17->setMaxLength(5);

    Label9 = add<QLabel>("Label9", QStringLiteral("N. copie"), {240, 5520, 900, 255});
    Combo1 = add<QComboBox>("Combo1", {1200, 5460, 735, 315});
    // One to nine copies; "&Stampa" prints the chosen count.
    for (int i = 1; i <= 9; ++i) Combo1->addItem(QString::number(i));
    Combo1->setCurrentIndex(0);
    command1 = add<QPushButton>("command1", QStringLiteral("&Registra"), {4200, 5880, 1695, 435});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Stampa"), {6000, 5880, 1695, 435});
    Command3 = add<QPushButton>("Command3", QStringLiteral("&Annulla"), {7800, 5880, 1695, 435});

    connect(command1, &QPushButton::clicked, this, &PREDOC::IssueFollowUpDocument);
    connect(Command2, &QPushButton::clicked, this, &PREDOC::PrintFollowUpDocument);
    connect(Command3, &QPushButton::clicked, this, [this] { closeWindow(); });
    for (QRadioButton* o : {Option12, Option13, Option14})
        connect(o, &QRadioButton::clicked, this, &PREDOC::transportByClicked);
    // Another source starts the source number and the party again: it is
    // chosen over a source number refused.
    for (const auto& [i, o] : Option1) ChoiceEmpties(o, {text2, text1});
    // Another target empties the new number: chosen over a number taken.
    for (const auto& [i, o] : Option2) ChoiceEmpties(o, {text2});

    // The source number entered, or sent to after a document is issued,
    // empties what the last source showed; its own text stays.
    OnFocusEntry(text1, kMoves, [this] { sourceNumberEntered(); });
    // Any edit of the source number drops the last refusal. "&Registra" then checks the changed
    // number instead of ending on the old refusal.
    connect(text1, &QLineEdit::textEdited, this, [this] { sourceRefused_ = false; });
    // Left for "&Annulla" (exempt below), the leave waits for the button:
    // it comes here only if the window neither went nor started again.
    OnFocusLeave(text1, FocusChange::Operator, [this] { loadSource(); });
    // Sent to by the program too (a number taken, to be emptied); the number
    // put back after a refusal stays as typed.
    OnFocusEntry(text2, kOwnMoves, [this] { proposeNumber(); });
    OnFocusLeave(text2, FocusChange::Operator, [this] { checkNumber(); });
    OnFocusLeave(text3, FocusChange::Operator, [this] {
        // A document date left blank, or as the bare mask, becomes today's date.
        if (text3->dateText() == kEmptyDate || text3->text().isEmpty()) text3->setDateText(G.TodayText);
    });
    // Each time the operator enters the transport date, it is replaced by today's date, whatever
    // it held.
    OnFocusEntry(text16, FocusChange::Operator, [this] { text16->setText(G.TodayText); });
    // Checked once the cursor has gone on, so that a click on "&Registra"
    // that leaves a refused transport date refuses it once; "&Registra"
    // checks it again, so a refused date is never stored.
    checks_ = new FieldChecks(this);
    // "&Annulla" is exempt, so a pending refused transport date never holds up closing the window.
    checks_->exempt(Command3);
    checks_->add(text16, [this] { return transportDateLeft(); });
    OnFocusLeave(text17, FocusChange::Operator, [this] {
        // A time left as the bare mask is emptied. Then neither transportShown nor the printed
        // data sees a mask as a time.
        if (text17->text().trimmed() == QLatin1String("__.__")) text17->clear();
    });

    // The targets, the new number and its date start disabled; sourceClicked enables those the
    // chosen source allows.
    for (auto& [i, o] : Option2) o->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{text2, text3, Label2, Label3}) w->setEnabled(false);
    text3->setDateText(G.TodayText);
    // Nothing has been registered yet, so there is nothing to print.
    setPrintReady(false);
    Option1[5]->setChecked(true);
    // setChecked emits no clicked signal, so the source's setup is run by hand.
    sourceClicked(5);
    // Target 5 is checked only after sourceClicked has cleared every target. target() returns it
    // only if source 5 enabled it.
    Option2[5]->setChecked(true);
    // No carriage option is checked yet, so the carrier name and address start disabled.
    transportByClicked();
}

// The table entry of the first checked source option in map order, or null when none is checked.
const FollowUpSource* PREDOC::source() const {
    for (const auto& [i, o] : Option1)
        if (o->isChecked()) return FollowUpSourceByOption(i);
    return nullptr;
}

// A target counts only while it is both checked and enabled. A target that is checked but disabled
// is no target, and "&Registra" refuses it as unchosen.
const FollowUpTarget* PREDOC::target() const {
    for (const auto& [i, o] : Option2)
        if (o->isChecked() && o->isEnabled()) return FollowUpTargetByOption(i);
    return nullptr;
}

// An option unknown to the source table changes nothing. Otherwise every target is unchecked and
// disabled, and only the targets this source leads to are enabled. The numbers, the date and the
// party shown are emptied, and shownSourceNumber_ goes back to 0, so "&Registra" loads the source
// before it issues anything.
void PREDOC::sourceClicked(int option) {
    const FollowUpSource* s = FollowUpSourceByOption(option);
    if (!s) return;
    for (auto& [i, o] : Option2) {
        o->setChecked(false);
        o->setEnabled(false);
    }
    for (int t : s->targets) Option2[t]->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{text2, text3, Label2, Label3}) w->setEnabled(true);
    Label6->setText(s->partyHeading);
    text2->clear();
    text1->clear();
    shownSourceNumber_ = 0;
    sourceRefused_ = false;
    Label4->clear();
    Label7->clear();
}

void PREDOC::targetClicked(int option) {
    // The target options behave as one group of which none may be chosen.
    for (auto& [i, o] : Option2) o->setChecked(i == option);
    // The new number belongs to the target: proposeNumber proposes the chosen target's number when
    // the field is next entered.
    text2->clear();
    const FollowUpTarget* t = FollowUpTargetByOption(option);
    // A DDT or an accompanying invoice gets "Vendita" as its reason of transport, but only when no
    // reason has been typed.
    if (t && (t->kind == FollowUp::Ddt || t->kind == FollowUp::AccompanyingInvoice) &&
        text10->text().isEmpty())
        text10->setText(QStringLiteral("Vendita"));
}

// The carrier's name and address apply only to "Vettore"; any other choice, or none, disables
// them.
void PREDOC::transportByClicked() {
    const bool carrier = Option13->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{text11, text12, Label11, Label12}) w->setEnabled(carrier);
}

// Entering the source number forgets the source shown and hides printing. With shownSourceNumber_
// at 0, "&Registra" has to load a source before it can issue.
void PREDOC::sourceNumberEntered() {
    shownSourceNumber_ = 0;
    text2->clear();
    Label4->clear();
    Label7->clear();
    setPrintReady(false);
}

// The beep always sounds. The message box appears only for a non-empty message, and the cursor
// goes back only when a field is given.
void PREDOC::refuse(const QString& message, QWidget* focus) {
    Beep();
    if (!message.isEmpty()) ShowMessage(message, 48, QStringLiteral("Errore"));
    if (focus) PutCursorBack(focus);
}

// The refusal flag is cleared first, so only a refusal met in this very lookup sets it. An empty
// or zero number, or no chosen source, loads nothing. A failed read beeps, puts "0" in the field
// and marks it refused. A source read but refused by showSource is marked refused as well.
void PREDOC::loadSource() {
    sourceRefused_ = false;
    const qint64 number = numberIn(text1);
    if (number == 0) return;
    const FollowUpSource* s = source();
    if (!s) return;
    SourceSlot = s->slot;
    const LoadedSource loaded = ReadSourceDocument(SourceSlot, qint32(number));
    if (loaded.status != vmx::Ok) {
        Beep();
        text1->setText(QStringLiteral("0"));
        sourceRefused_ = true;
        // Once the operator's move out of the field is done, so that the
        // cursor it puts back stays, with the "0" selected.
        QTimer::singleShot(0, text1, [this] { PutCursorBack(text1); });
        return;
    }
    sourceRefused_ = !showSource(loaded, false);
}

// A source whose follow-up has already been issued, or whose party is not in the chart of
// accounts, is refused with the cursor back on its number. Otherwise its slot and number are
// recorded as the source shown. The party's first 23 characters and the date of the source's slot
// are displayed, and the chain's transport data are merged into the window's fields.
bool PREDOC::showSource(const LoadedSource& loaded, bool byKey) {
    if (SourceFollowed(SourceSlot, loaded.chain, byKey)) {
        refuse(QStringLiteral("Documento successivo già emesso"), text1);
        return false;
    }
    AccountRecord party;
    if (!ReadChainParty(loaded.chain, party)) {
        refuse(QStringLiteral("Non è stato trovato il cliente/forn. corrispondente nel piano dei conti"), text1);
        return false;
    }
    SourceDocumentKey = loaded.key;
    shownSourceSlot_ = SourceSlot;
    // The number is taken from the field, so a source loaded by key counts as shown for whatever
    // number the field holds.
    shownSourceNumber_ = numberIn(text1);
    Label7->setText(party.accountName.left(23));
    Label4->setText(KeyToDate(loaded.chain.slotDate[SourceSlot]));
    // TransportFromChain starts from the transport data and note the window shows now, and
    // whatever it returns is displayed.
    TransportData shown = transportShown();
    QString note = Riganote->text();
    TransportFromChain(loaded.chain, shown, note);
    showTransport(shown, note);
    return true;
}

// The source is loaded by the key in G.SelectedDocumentKey, and only when the source number is not
// 0. Sources 2, 5 and 6 set their slot; any other choice keeps SourceSlot as it was. The key is
// cleared only after the source has been shown, so a refused source keeps it.
void PREDOC::Vis_da_docsosp() {
    if (numberIn(text1) == 0) return;
    if (Option1[2]->isChecked()) SourceSlot = kOrderConfirmationSlot;
    else if (Option1[5]->isChecked()) SourceSlot = kDdtSlot;
    else if (Option1[6]->isChecked()) SourceSlot = kSupplierOrderSlot;
    const LoadedSource loaded = ReadSourceDocumentByKey(G.SelectedDocumentKey);
    if (loaded.status != vmx::Ok) {
        Beep();
        text1->setText(QStringLiteral("0"));
        return;
    }
    if (showSource(loaded, true)) G.SelectedDocumentKey.clear();
}

// With no source number nothing is proposed. After a number refused as taken, the field is emptied
// so the operator can type another. Otherwise the chosen target's next number is proposed. A
// failed read is reported, yet the proposal's number is still shown.
void PREDOC::proposeNumber() {
    if (text1->text().isEmpty()) return;
    if (NumberTakenFlag == 1) {
        text2->clear();
        return;
    }
    const FollowUpTarget* t = target();
    if (!t) return;
    const DocumentType& numbering = t->numbering();
    // A series counter named "fv1" is recorded as "fv"; any other counter name is recorded as it
    // stands.
    TargetSeries = numbering.seriesCounter == QLatin1String("fv1") ? QStringLiteral("fv") : numbering.seriesCounter;
    const NumberProposal p = ProposeNumber(numbering);
    if (p.status != vmx::Ok) ReportStatus(p.status, OpRead, 4, 1474);
    text2->setText(QString::number(p.number));
}

void PREDOC::checkNumber() {
    // The flag is reset on each leave and set again only when this number is found taken.
    NumberTakenFlag = 0;
    const FollowUpTarget* t = target();
    if (!t) return;
    const qint64 number = numberIn(text2);
    // Zero and numbers beyond five digits are the registration's to refuse.
    if (number <= 0 || number > 99999) return;
    if (NumberTaken(t->numbering(), qint32(number))) {
        Beep();
        NumberTakenFlag = 1;
        // The field is focused before it is emptied. Entering text2 by program runs proposeNumber,
        // which sees the flag at 1 and leaves the field empty.
        NoteRefused(text2);
        text2->setFocus();
        text2->clear();
    }
}

TransportData PREDOC::transportShown() const {
    TransportData t;
    // The carriage codes are 0 for none, 1 for "Mittente", 2 for "Vettore" and 3 for "Destinat.";
    // the terms codes are 0, 1 for "Porto franco" and 2 for "Porto ass.".
    t.transportBy = Option12->isChecked() ? 1 : Option13->isChecked() ? 2 : Option14->isChecked() ? 3 : 0;
    t.carriageTerms = Option15->isChecked() ? 1 : Option16->isChecked() ? 2 : 0;
    t.carrierName = text11->text();
    t.carrierAddress = text12->text();
    t.goodsAppearance = aspetto->text();
    // The packages are rounded half to even and held to 0..32767. For example, "12.5" gives 12,
    // "13.5" gives 14 and "-3" gives 0.
    t.packageCount = qint16(std::clamp(RoundHalfEven(Val(text13->text()), 0), 0.0, 32767.0));
    double weight = 0;
    // A weight that does not parse as an amount is 0.
    t.netWeight = ParseAmount(text14->text(), weight) ? weight : 0;
    weight = 0;
    t.grossWeight = ParseAmount(text15->text(), weight) ? weight : 0;
    t.reason = text10->text();
    const QString date = text16->text().trimmed();
    // A date or time left as its bare mask is passed on as empty.
    t.date = date == kEmptyDate ? QString() : date;
    t.time = text17->text().trimmed() == QLatin1String("__.__") ? QString() : text17->text();
    return t;
}

void PREDOC::showTransport(const TransportData& t, const QString& noteLine) {
    // Only codes 1 to 3 and 1 to 2 check an option; a code of 0 leaves the current choice
    // standing.
    if (t.transportBy == 1) Option12->setChecked(true);
    if (t.transportBy == 2) Option13->setChecked(true);
    if (t.transportBy == 3) Option14->setChecked(true);
    if (t.carriageTerms == 1) Option15->setChecked(true);
    if (t.carriageTerms == 2) Option16->setChecked(true);
    // Checking by program emits no clicked signal, so the carrier fields are enabled or disabled
    // here.
    transportByClicked();
    text11->setText(t.carrierName);
    text12->setText(t.carrierAddress);
    aspetto->setText(t.goodsAppearance);
    text13->setText(QString::number(t.packageCount));
    // The weights are shown with two decimals.
    text14->setText(FormatNumber(t.netWeight, QStringLiteral("##########0.00")));
    text15->setText(FormatNumber(t.grossWeight, QStringLiteral("##########0.00")));
    text10->setText(t.reason);
    text16->setText(t.date);
    text17->setText(t.time);
    Riganote->setText(noteLine);
}

// The print button and the copies choice appear together, only while a registered document awaits
// printing.
void PREDOC::setPrintReady(bool ready) {
    Command2->setEnabled(ready);
    Label9->setVisible(ready);
    Combo1->setVisible(ready);
}

// An empty date, or the bare mask, passes and leaves the field empty. Any other date must pass
// IsValidDateInYear, which shows its own message. It is handed a copy, so the field's text stays
// as typed.
bool PREDOC::transportDateLeft() {
    const QString t = text16->text().trimmed();
    if (t.isEmpty() || t == kEmptyDate) {
        text16->clear();
        return true;
    }
    QString date = t;
    return IsValidDateInYear(date);
}

void PREDOC::IssueFollowUpDocument() {
    // A transport date just left and refused has said so: once.
    if (!checks_->runPending()) return;
    // The source number left for this very press (its Alt key leaves it for
    // the button) and refused there: the press ends with that refusal, as a
    // click does whose cursor the refusal took back.
    if (sourceRefused_) return;
    const qint64 number = numberIn(text2);
    // A number over 99999 is refused with a beep only, and the cursor goes back to the new number.
    if (number > 99999) {
        refuse(QString(), text2);
        return;
    }
    QString date = text3->dateText();
    // The date as IsValidDateInYear passed it is the one the posting receives.
    if (!IsValidDateInYear(date)) {
        text3->setFocus();
        return;
    }
    // The transport date is checked again here, so a refused date never reaches the chain record.
    if (!transportDateLeft()) {
        PutCursorBack(text16);
        return;
    }
    const FollowUpTarget* t = target();
    if (!t) {
        Beep();
        ShowMessage(QStringLiteral("Non è stato scelto il documento"), 48, QStringLiteral("Errore"));
        return;
    }
    const qint64 sourceNumber = numberIn(text1);
    // A zero, or an empty field, in either the new number or the source number is refused as a
    // missing number.
    if (number == 0 || sourceNumber == 0) {
        Beep();
        ShowMessage(QStringLiteral("Non è stato inserito il numero del documento"), 48, QStringLiteral("Errore"));
        return;
    }
    const FollowUpSource* s = source();
    if (!s) return;
    // The source is read here.  One shown and never loaded (typed and not
    // left) is loaded now, as leaving its number loads it, or refused as
    // leaving it refuses it; either way the document is issued by the next
    // "&Registra", once the operator has seen what the source holds: the
    // transport data written back into the source are what it holds, never
    // the empty fields of a source not loaded.
    if (shownSourceNumber_ != sourceNumber || shownSourceSlot_ != s->slot) {
        loadSource();
        return;
    }
    SourceSlot = s->slot;
    // The source is read again at the press, even when it is already shown, so the checks below
    // see it as it is stored now.
    const LoadedSource loaded = ReadSourceDocument(SourceSlot, qint32(sourceNumber));
    if (loaded.status != vmx::Ok) {
        refuse(QString(), text1);
        return;
    }
    // An invoice made from a chain whose taxable amount is zero is refused.
    if (t->isInvoice() && ChainTaxable(loaded.chain).isZero()) {
        Beep();
        ShowMessage(QStringLiteral("Il documento precedente ha per importo totale zero"), 48, QStringLiteral("Errore"));
        return;
    }
    if (TargetIssued(*t, loaded.chain)) {
        Beep();
        ShowMessage(QStringLiteral("Non è possibile emettere il documento selezionato"), 48, QStringLiteral("Errore"));
        return;
    }
    SourceDocumentKey = loaded.key;

    const TransportData transport = transportShown();
    const QString note = Riganote->text();
    PostingRequest request;
    request.number = qint32(number);
    request.date = date;
    request.chainKey = SourceDocumentKey;
    // The transport data and note are copied into the callback. The engine calls it on the chain
    // as read under the numbering lock, and its result is what gets stored.
    request.complete = [transport, note](DocumentRecord& chain) { TransportToRecord(transport, note, chain); };
    DocumentRecord stored;
    // IssueDocument itself asks about a taken number and shows refusals, so only the cursor is
    // handled here.
    const PostingOutcome outcome = IssueDocument(FollowUpPlan(t->kind), request, stored);
    if (outcome.result != PostingOutcome::Posted) {
        // After a failure or a refusal the cursor goes back to the new number. A taken number the
        // operator declined to replace ends the press with the cursor where it was.
        if (outcome.result == PostingOutcome::Failed || outcome.result == PostingOutcome::Refused)
            PutCursorBack(text2);
        return;
    }
    // The number shown is the one posted. It is higher than the typed one when the operator
    // accepted the first free number.
    text2->setText(QString::number(outcome.number));
    if (!outcome.registrationNumber.isEmpty()) InvoiceRegistrationNumber = outcome.registrationNumber;
    printCode_ = t->printCode;

    // What the printing of the new document reads.
    if (transport.transportBy >= 1)
        G.PrintTransportBy = transport.transportBy == 1   ? QStringLiteral("Mittente")
                             : transport.transportBy == 2 ? QStringLiteral("Vettore")
                                                          : QStringLiteral("Destinatario");
    if (transport.carriageTerms >= 1)
        G.PrintCarriageTerms =
            transport.carriageTerms == 1 ? QStringLiteral("Porto franco") : QStringLiteral("Porto assegnato");
    G.CurrentDocumentKey = SourceDocumentKey;
    G.ImageDocumentNumber = outcome.number;
    G.PrintTransportReason = transport.reason;
    // The carrier's name and address are printed only for "Vettore"; otherwise they print empty.
    G.PrintCarrierName = transport.transportBy == 2 ? transport.carrierName : QString();
    G.PrintCarrierAddress = transport.transportBy == 2 ? transport.carrierAddress : QString();
    G.PrintGoodsAppearance = transport.goodsAppearance;
    G.PrintPackageCount = numberText(transport.packageCount);
    G.PrintNetWeight = numberText(transport.netWeight);
    G.PrintGrossWeight = numberText(transport.grossWeight);
    // The transport date and time are printed as their fields show them now.
    G.PrintTransportDate = text16->text();
    G.PrintTransportTime = text17->text();

    // The new number, the packages, the weights and the note are emptied, while the rest of the
    // transport data stays for the next document.
    for (QLineEdit* f : {text2, text13, text14, text15, Riganote}) f->clear();
    setPrintReady(true);
    Command2->setFocus();
}

void PREDOC::PrintFollowUpDocument() {
    G.LayoutChoiceBypass = 0;
    // printCode_ is the code of the target registered last, set by IssueFollowUpDocument.
    G.PrintDocumentType = printCode_;
    G.DocumentPreviewMode = 0;
    const int copies = Combo1->currentText().toInt();
    // The layout is printed once for each copy chosen; "1" prints a single copy.
    for (int c = 1; c <= copies; ++c) layouts::stampamodulo();
    // Printing is hidden again, so each registration is printed by one press of "&Stampa".
    setPrintReady(false);
    // Only the "fv" and "fa" codes go on to ask for the document's image.
    if (printCode_ == QLatin1String("fv") || printCode_ == QLatin1String("fa")) {
        G.ImageDocumentSide = 2;
        AskDocumentImage();
    }
    // The cursor returns to the source number. Entering it forgets the source shown, ready for the
    // next document.
    text1->clear();
    text1->setFocus();
}

TAVRO_REGISTER_WINDOW(PREDOC)
