// The reprint of a stored document.
#include "documents/revision/RISTDOC.h"

#include "documents/issue/FollowUp.h"
#include "documents/revision/ReprintTransport.h"
#include "layouts/DocumentPrintWindow.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/FocusChanges.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "warehouse/StockMovementWindows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace documents;

namespace {

// The text a masked date field holds when nothing has been typed; both the date check and the
// print treat it as no date.
const QString kEmptyDate = QStringLiteral("__/__/____");

// Trimmed text read as a 64-bit number; text that is not a number reads as 0, which the callers
// take as no number, so " 12 " gives 12 and "" gives 0.
qint64 typedNumber(const QLineEdit* field) { return field->text().trimmed().toLongLong(); }

}  // namespace

RISTDOC::RISTDOC(QWidget* parent)
    : windows::Form({.name = "RISTDOC", .title = QStringLiteral("Ristampa documento"), .twipsSize = {9585, 6495},
                     .placement = windows::Placement::Area, .escapeCloses = true, .editMenu = true},
                    parent) {
    using windows::Make;
    Frame1 = add<QGroupBox>("Frame1", QString(), {120, 60, 2775, 4095});
    auto* types = new QButtonGroup(this);
    // Each type gets a row 390 twips below the previous one, starting at 180; with three types top
    // ends at 1350 and Label15 goes at 1290, just under the last button.
    int top = 180;
    for (const LookupType& t : RulesOf(LookupWindow::Reprint).types) {
        auto* o = Make<QRadioButton>(Frame1, qPrintable(t.control), t.caption, windows::TwipsRect{120, top, 2535, 300});
        types->addButton(o);
        connect(o, &QRadioButton::clicked, this, [this, o] { typeClicked(o); });
        top += 390;
    }
    // These members are found by the object names the loop above gave the buttons, so they can be
    // looked up only after it.
    Option1 = Frame1->findChild<QRadioButton*>(QStringLiteral("Option1"));
    Option2 = Frame1->findChild<QRadioButton*>(QStringLiteral("Option2"));
    Option4 = Frame1->findChild<QRadioButton*>(QStringLiteral("Option4"));
    Option5 = Frame1->findChild<QRadioButton*>(QStringLiteral("Option5"));
    Option8 = Frame1->findChild<QRadioButton*>(QStringLiteral("Option8"));
    Option9 = Frame1->findChild<QRadioButton*>(QStringLiteral("Option9"));
    Option10 = Frame1->findChild<QRadioButton*>(QStringLiteral("Option10"));
    Option11 = Frame1->findChild<QRadioButton*>(QStringLiteral("Option11"));
    Option17 = Frame1->findChild<QRadioButton*>(QStringLiteral("Option17"));
    Label15 = Make<QLabel>(Frame1, "Label15", QStringLiteral(" Corrisp./Ric.fisc."),
                           windows::TwipsRect{360, top - 60, 2295, 255});

    Label1 = add<QLabel>("Label1", QStringLiteral("Numero:"), {3120, 180, 900, 255});
    text3 = add<QLineEdit>("text3", {4080, 120, 1095, 315});
    // Five digits at most keep the typed number within 0 to 99999, the same range
    // LoadDocumentForReprint clamps to.
    text3->setMaxLength(5);
    UseDigitsOnly(text3);
    Label4 = add<QLabel>("Label4", QStringLiteral("Cliente:"), {5400, 180, 900, 255});
    Label5 = add<QLabel>("Label5", {6360, 180, 3045, 255});
    Label5->setTextFormat(Qt::PlainText);

    Frame2 = add<QGroupBox>("Frame2", QStringLiteral("Dati spedizione"), {3000, 600, 6465, 4755});
    Frame3 = Make<QGroupBox>(Frame2, "Frame3", QString(), windows::TwipsRect{120, 240, 3015, 555});
    Frame4 = Make<QGroupBox>(Frame2, "Frame4", QString(), windows::TwipsRect{3240, 240, 3105, 555});
    // Two groups, so the transport-by choice and the carriage choice each stay exclusive without
    // affecting each other.
    auto* by = new QButtonGroup(this);
    auto* terms = new QButtonGroup(this);
    const auto option = [](QGroupBox* frame, QButtonGroup* group, const char* name, const char* caption, int left,
                           int width) {
        auto* o = Make<QRadioButton>(frame, name, QString::fromUtf8(caption), windows::TwipsRect{left, 180, width, 300});
        group->addButton(o);
        return o;
    };
    Option12 = option(Frame3, by, "Option12", "Mittente", 60, 975);
    Option13 = option(Frame3, by, "Option13", "Vettore", 1035, 915);
    Option14 = option(Frame3, by, "Option14", "Destinat.", 1950, 1005);
    Option15 = option(Frame4, terms, "Option15", "Porto franco", 60, 1455);
    Option16 = option(Frame4, terms, "Option16", "Porto ass.", 1575, 1455);
    // The label sits 60 twips lower than its edit so their texts line up, and the edit starts 1740
    // twips to the right; the edit's type comes from the member passed in, so one helper makes
    // QLineEdit, AmountField and DateField alike.
    const auto field = [&](QLabel*& label, const char* labelName, const char* caption, auto*& edit, const char* name,
                           int left, int t, int width) {
        label = Make<QLabel>(Frame2, labelName, QString::fromUtf8(caption), windows::TwipsRect{left, t + 60, 1695, 255});
        edit = Make<std::remove_reference_t<decltype(*edit)>>(Frame2, name, QString(),
                                                              windows::TwipsRect{left + 1740, t, width, 315});
    };
    field(Label6, "Label6", "Causale trasporto", text10, "text10", 120, 900, 4455);
    field(Label7, "Label7", "Nominativo vettore", text11, "text11", 120, 1320, 4455);
    field(Label8, "Label8", "Indirizzo vettore", text12, "text12", 120, 1740, 4455);
    field(Label9, "Label9", "Aspetto esteriore", aspetto, "aspetto", 120, 2160, 4455);
    field(Label10, "Label10", "N.colli", text13, "text13", 120, 2580, 975);
    field(Label11, "Label11", "Peso netto", text14, "text14", 120, 3000, 1335);
    field(Label12, "Label12", "Peso lordo", text15, "text15", 120, 3420, 1335);
    field(Label13, "Label13", "Data", text16, "text16", 120, 3840, 1335);
    field(Label14, "Label14", "Ora", text17, "text17", 3360, 3840, 735);
    field(Label16, "Label16", "Riga di note", Riganote, "Riganote", 120, 4260, 4455);
    // The record holds the number of packages in 16 bits.
    text13->setValidator(new QIntValidator(0, 32767, text13));
    text10->setMaxLength(50);
    Riganote->setMaxLength(50);
    text17->setMaxLength(5);

    Label2 = add<QLabel>("Label2", QStringLiteral("N. copie:"), {240, 4500, 900, 255});
    Combo2 = add<QComboBox>("Combo2", {1200, 4440, 735, 315});
    // Copies run from 1 to 9; index 0 is one copy, and ReprintDocument prints as many copies as
    // the chosen text reads.
    for (int i = 1; i <= 9; ++i) Combo2->addItem(QString::number(i));
    Combo2->setCurrentIndex(0);
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Anteprima di stampa"), {240, 4920, 2535, 300});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {4560, 5640, 1695, 435});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {6480, 5640, 1695, 435});

    connect(command1, &QPushButton::clicked, this, &RISTDOC::ReprintDocument);
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
    for (QRadioButton* o : {Option12, Option13, Option14})
        connect(o, &QRadioButton::clicked, this, &RISTDOC::transportByClicked);
    // Another type empties the number: it is chosen over a number not found.
    for (QRadioButton* o : Frame1->findChildren<QRadioButton*>()) ChoiceEmpties(o, {text3});
    // Sent to by the program too (a number not found, a reprint done).
    OnFocusEntry(text3, kOwnMoves, [this] { clearReprintNumber(); });
    // Leaving an empty number loads nothing, so the last load, if any, stays in place.
    OnFocusLeave(text3, FocusChange::Operator, [this] {
        if (!text3->text().isEmpty()) LoadDocumentForReprint();
    });
    // Each entry by the operator puts today's date in the field, replacing a date shown from the
    // loaded document.
    OnFocusEntry(text16, FocusChange::Operator, [this] { text16->setDateText(G.TodayText); });
    // Checked once the cursor has gone on, so that a click on "OK" that
    // leaves a refused date refuses it once, and the cursor put back keeps
    // the date as typed.
    checks_ = new FieldChecks(this);
    checks_->exempt(Command2);
    checks_->add(text16, [this] { return transportDateLeft(); });
    // A time left with only its mask, "__.__", is emptied so it counts as no time.
    OnFocusLeave(text17, FocusChange::Operator, [this] {
        if (text17->text().trimmed() == QLatin1String("__.__")) text17->clear();
    });

    // The window opens with Option8, Option13 and Option15 chosen and the whole transport frame
    // disabled.
    Option8->setChecked(true);
    Option13->setChecked(true);
    Option15->setChecked(true);
    setTransportEnabled(false);
}

// The first type in the rules whose button is checked; nullptr when none is, and then a load does
// nothing.
const LookupType* RISTDOC::chosenType() const {
    for (const LookupType& t : RulesOf(LookupWindow::Reprint).types)
        if (auto* o = Frame1->findChild<QRadioButton*>(t.control); o && o->isChecked()) return &t;
    return nullptr;
}

// Another type drops any loaded document; only Option4 and Option5 enable the transport data and
// prefill their reason, though a later load may change that again.
void RISTDOC::typeClicked(QRadioButton* option) {
    clearReprintNumber();
    const bool transport = option == Option4 || option == Option5;
    setTransportEnabled(transport);
    if (option == Option4) text10->setText(QStringLiteral("Vendita"));
    if (option == Option5) text10->setText(QStringLiteral("reso"));
}

// With loaded_ and typeCode_ emptied, "OK" beeps until another number is loaded.
void RISTDOC::clearReprintNumber() {
    text3->clear();
    Label5->clear();
    loaded_.reset();
    typeCode_.clear();
}

void RISTDOC::setTransportEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             Option12, Option13, Option14, Option15, Option16, text10, text11, text12, text13, text14, text15, text16,
             text17, aspetto, Riganote, Label6, Label7, Label8, Label9, Label10, Label11, Label12, Label13, Label14,
             Label16})
        w->setEnabled(on);
    // Enabling goes on to transportByClicked so the carrier fields follow Option13; disabling
    // leaves them off with everything else in the list.
    if (on) transportByClicked();
}

void RISTDOC::transportByClicked() {
    // Both checked and enabled: with the transport frame disabled, the carrier fields stay
    // disabled even while Option13 is checked.
    const bool carrier = Option13->isChecked() && Option13->isEnabled();
    for (QWidget* w : std::initializer_list<QWidget*>{text11, text12, Label7, Label8}) w->setEnabled(carrier);
}

// A transportBy outside 1 to 3 or a carriageTerms outside 1 and 2 leaves the current choice; every
// text field is overwritten, with empty text too.
void RISTDOC::showTransport(const DocumentRecord& d) {
    if (d.transportBy == 1) Option12->setChecked(true);
    if (d.transportBy == 2) Option13->setChecked(true);
    if (d.transportBy == 3) Option14->setChecked(true);
    if (d.carriageTerms == 1) Option15->setChecked(true);
    if (d.carriageTerms == 2) Option16->setChecked(true);
    transportByClicked();
    text10->setText(d.transportReason);
    text11->setText(d.carrierName);
    text12->setText(d.carrierAddress);
    aspetto->setText(d.goodsAppearance);
    text13->setText(QString::number(d.packageCount));
    text14->setValue(d.netWeight);
    text15->setValue(d.grossWeight);
    text16->setDateText(d.transportDate.isEmpty() ? QString() : KeyToDate(d.transportDate));
    text17->setText(d.transportTime);
    Riganote->setText(d.noteLine);
}

bool RISTDOC::transportDateLeft() {
    // A type chosen meanwhile without transport data (the click that left
    // the date) has taken the field away with its document: nothing to
    // refuse there.
    if (!text16->isEnabled()) return true;
    // An empty or mask-only date is normalized to no date and accepted.
    if (text16->text().isEmpty() || text16->dateText() == kEmptyDate) {
        text16->setDateText(QString());
        return true;
    }
    QString date = text16->dateText();
    return IsValidDateInYear(date);
}

// The number is looked up under the chosen type; found, the document is kept with its print code,
// transport editing is set by the type, and the party and transport data are shown.
void RISTDOC::LoadDocumentForReprint() {
    const LookupType* t = chosenType();
    if (!t) return;
    loaded_.reset();
    typeCode_.clear();
    // The clamp keeps the value inside 0 to 99999 before narrowing it to 32 bits.
    StoredDocument found = LookUpDocument(t->slot, qint32(std::clamp<qint64>(typedNumber(text3), 0, 99999)));
    // Not found: beep, refusal noted, and the cursor put back on an empty number; that program
    // move also runs clearReprintNumber through the focus-entry handler.
    if (!found.found()) {
        Beep();
        NoteRefused(text3);
        text3->setFocus();
        text3->clear();
        return;
    }
    loaded_ = std::move(found);
    const DocumentRecord& d = loaded_->record;
    // The code the document prints under, stored in G.PrintDocumentType by ReprintDocument.
    typeCode_ = PrintCodeOf(LookupWindow::Reprint, *t, d);
    // Only the types whose transport data belong to them may change them.
    setTransportEnabled(ReprintEditsTransport(t->slot, d.invoiceKind));
    G.LayoutChoiceBypass = 0;

    AccountRecord party;
    Label5->clear();
    // The caption is reset on each load so a supplier's or agent's caption does not stay for the
    // next party; kind "f" shows "Fornit.:", "ag" shows "Agente:".
    Label4->setText(QStringLiteral("Cliente:"));
    if (!d.partyCode.isEmpty()) {
        if (ReadChainParty(d, party)) {
            Label5->setText(party.accountName);
            if (party.accountKind == QLatin1String("f")) Label4->setText(QStringLiteral("Fornit.:"));
            else if (party.accountKind == QLatin1String("ag")) Label4->setText(QStringLiteral("Agente:"));
        } else {
            // A party that cannot be read is reported, its name stays empty and the load goes on.
            Beep();
            ShowMessage(RulesOf(LookupWindow::Reprint).partyMissingMessage, MsgExclamation, QStringLiteral("Errore"));
        }
    }
    // Transport data are shown even when the type leaves them disabled.
    showTransport(d);
}

void RISTDOC::ReprintDocument() {
    // A transport date just left and refused has said so: once.
    if (!checks_->runPending()) return;
    // Only a document loaded since the number was last entered is printed.
    if (typedNumber(text3) == 0 || !loaded_) {
        // Nothing typed or nothing loaded: a beep and no print.
        Beep();
        return;
    }
    TransportData t;
    // Stored as 1 sender, 2 carrier, 3 recipient; 3 is taken whenever neither of the first two is
    // checked.
    t.transportBy = Option12->isChecked() ? 1 : Option13->isChecked() ? 2 : 3;
    t.carriageTerms = Option15->isChecked() ? 1 : 2;
    t.carrierName = text11->text();
    t.carrierAddress = text12->text();
    t.goodsAppearance = aspetto->text();
    // Rounded half to even and clamped to 16 bits: "2.5" gives 2, "40000" gives 32767, text that
    // is not a number gives 0.
    t.packageCount = qint16(std::clamp(RoundHalfEven(Val(text13->text()), 0), 0.0, 32767.0));
    double weight = 0;
    // A refused weight stops here, before any global is set, anything is saved or any copy is
    // printed.
    if (!text14->valueOrRefuse(weight)) return;
    t.netWeight = weight;
    if (!text15->valueOrRefuse(weight)) return;
    t.grossWeight = weight;
    t.reason = text10->text();
    // The date is checked again here since a date the operator never left has not been through
    // transportDateLeft.
    t.date = text16->isEmptyDate() || text16->dateText() == kEmptyDate ? QString() : text16->dateText();
    if (!t.date.isEmpty()) {
        QString date = t.date;
        if (!IsValidDateInYear(date)) {
            text16->setFocus();
            return;
        }
    }
    t.time = text17->text().trimmed() == QLatin1String("__.__") ? QString() : text17->text();

    G.CurrentDocumentKey = loaded_->key;
    G.PrintDocumentType = typeCode_;
    G.PrintTransportBy = t.transportBy == 1   ? QStringLiteral("Mittente")
                         : t.transportBy == 2 ? QStringLiteral("Vettore")
                                              : QStringLiteral("Destinatario");
    G.PrintCarriageTerms = t.carriageTerms == 1 ? QStringLiteral("Porto franco") : QStringLiteral("Porto assegnato");
    G.PrintTransportReason = t.reason;
    // Carrier name and address are printed only when transport is by carrier (2); otherwise they
    // go out empty.
    G.PrintCarrierName = t.transportBy == 2 ? t.carrierName : QString();
    G.PrintCarrierAddress = t.transportBy == 2 ? t.carrierAddress : QString();
    G.PrintGoodsAppearance = t.goodsAppearance;
    G.PrintTransportDate = t.date;
    G.PrintTransportTime = t.time;
    // Packages and weights go to print as typed, not as parsed: "40000" prints as typed while
    // 32767 is what is saved.
    G.PrintPackageCount = text13->text().trimmed();
    G.PrintNetWeight = text14->text().trimmed();
    G.PrintGrossWeight = text15->text().trimmed();

    // Saved into the chain as it stands now, only where the type allows; a
    // failed save is reported, and the copies print all the same.
    if (Option12->isEnabled()) SaveReprintTransport(loaded_->key, t, Riganote->text());

    G.DocumentPreviewMode = Check1->isChecked() ? 1 : 0;
    bool ok = false;
    const int copies = Combo2->currentText().trimmed().toInt(&ok);
    // An unreadable copy count prints nothing; each copy is a separate stampamodulo call with the
    // same preview mode.
    for (int c = 1; ok && c <= copies; ++c) layouts::stampamodulo();

    // Emptied after printing so the next document starts clean; focus back on the number runs
    // clearReprintNumber again through its focus-entry handler.
    for (QLineEdit* f : std::initializer_list<QLineEdit*>{text13, text14, text15, Riganote}) f->clear();
    clearReprintNumber();
    text3->setFocus();
}

TAVRO_REGISTER_WINDOW(RISTDOC)
