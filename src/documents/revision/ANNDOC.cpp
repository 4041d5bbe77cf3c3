// The cancellation of a stored document.
#include "documents/revision/ANNDOC.h"

#include "documents/issue/FollowUp.h"
#include "documents/revision/DocumentCancellation.h"
#include "shared/EntryFields.h"
#include "shared/FocusChanges.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "warehouse/StockMovementWindows.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace documents;

namespace {

const QString kError = QStringLiteral("Errore");

qint64 numberIn(const QLineEdit* field) { return field->text().trimmed().toLongLong(); }

// The hourglass for the length of a scope.
struct Hourglass {
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

ANNDOC::ANNDOC(QWidget* parent)
    : windows::Dialog({.name = "ANNDOC", .title = QStringLiteral("Annullamento documento"),
                       .twipsSize = {6585, 4395}, .placement = windows::Placement::Screen, .editMenu = true},
                      parent) {
    using windows::Make;
    Frame1 = add<QGroupBox>("Frame1", QString(), {120, 60, 2895, 3855});
    auto* group = new QButtonGroup(this);
    int top = 180;
    for (const LookupType& t : RulesOf(LookupWindow::Cancellation).types) {
        auto* o = Make<QRadioButton>(Frame1, "Option1", t.caption, windows::TwipsRect{120, top, 2655, 300});
        o->setProperty("Index", t.option);
        group->addButton(o);
        Option1[t.option] = o;
        connect(o, &QRadioButton::clicked, this, [this, option = t.option] { typeClicked(option); });
        top += 390;
    }
    Label4 = Make<QLabel>(Frame1, "Label4", QStringLiteral(" Corrisp./Ric.fisc."),
                          windows::TwipsRect{360, top - 60, 2415, 255});
    Label1 = add<QLabel>("Label1", QStringLiteral("Numero:"), {3240, 300, 900, 255});
    text3 = add<QLineEdit>("text3", {4200, 240, 1095, 315});
    text3->setMaxLength(5);
    UseDigitsOnly(text3);
    Label2 = add<QLabel>("Label2", QStringLiteral("Cliente"), {3240, 840, 1500, 255});
    Label3 = add<QLabel>("Label3", {3240, 1140, 3135, 255});
    Label3->setTextFormat(Qt::PlainText);
    command1 = add<QPushButton>("command1", QStringLiteral("&Elimina"), {3240, 3360, 1455, 435});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {4920, 3360, 1455, 435});

    connect(command1, &QPushButton::clicked, this, &ANNDOC::CancelDocument);
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
    // Another type empties the number: it is chosen over a number not found.
    for (const auto& [i, o] : Option1) ChoiceEmpties(o, {text3});
    // "&Annulla" closes the window whatever the number holds: the number
    // left for it is looked up only if it does not act.
    HoldLeavesFor(Command2);
    connect(text3, &QLineEdit::textEdited, this, [this] { forget(); });
    OnFocusLeave(text3, FocusChange::Operator, [this] { LoadDocumentToCancel(); });

    Option1[1]->setChecked(true);
}

const LookupType* ANNDOC::chosenType() const {
    for (const auto& [i, o] : Option1)
        if (o->isChecked()) return LookupTypeByOption(LookupWindow::Cancellation, i);
    return nullptr;
}

void ANNDOC::typeClicked(int option) {
    text3->clear();
    Label3->clear();
    forget();
    if (const LookupType* t = LookupTypeByOption(LookupWindow::Cancellation, option)) Label2->setText(t->partyHeading);
}

void ANNDOC::forget() {
    loaded_.reset();
    loadedOption_ = 0;
    loadedNumber_ = 0;
    lookedUpOption_ = 0;
    lookedUpNumber_ = 0;
}

void ANNDOC::reset() {
    text3->clear();
    Label3->clear();
    forget();
    Command2->setFocus();
}

void ANNDOC::LoadDocumentToCancel() {
    const qint64 number = numberIn(text3);
    if (number == 0 || number > 99999) return;
    const LookupType* t = chosenType();
    if (!t) return;
    forget();
    lookedUpOption_ = t->option;
    lookedUpNumber_ = qint32(number);
    StoredDocument found = LookUpDocument(t->slot, qint32(number));
    Label3->clear();
    if (!found.found()) {
        Beep();
        // Once the move out of the field is done, the number refused comes
        // back selected: the next digits replace it.
        QTimer::singleShot(0, text3, [f = text3] { PutCursorBack(f); });
        return;
    }
    loaded_ = std::move(found);
    loadedOption_ = t->option;
    loadedNumber_ = qint32(number);
    // The party as the chart holds it; an internal unload may have none.
    AccountRecord party;
    if (ReadChainParty(loaded_->record, party)) {
        Label3->setText(party.accountName);
    } else if (t->slot != kInternalUnloadSlot) {
        Beep();
        ShowMessage(RulesOf(LookupWindow::Cancellation).partyMissingMessage, MsgExclamation, kError);
        NoteRefused(text3);
        text3->setFocus();
    }
}

void ANNDOC::CancelDocument() {
    DeliverHeldLeave(this);
    const qint64 number = numberIn(text3);
    const LookupType* t = chosenType();
    // No number: a beep, and nothing else.
    if (number == 0 || number > 99999 || !t) {
        Beep();
        return;
    }
    // Only a document loaded for the type and number shown is cancelled.  A
    // number shown and never looked up is looked up now, as leaving it looks
    // it up, with its own beep when no document has it; one looked up and
    // not found (left for this very button) has had its beep.
    const auto shown = [&](int option, qint32 n) { return option == t->option && n == number; };
    if (!loaded_ || !shown(loadedOption_, loadedNumber_)) {
        if (!shown(lookedUpOption_, lookedUpNumber_)) LoadDocumentToCancel();
        if (!loaded_ || !shown(loadedOption_, loadedNumber_)) return;
    }
    if (JudgeLoadedDocument(LookupWindow::Cancellation, *t, loaded_->record) != LoadVerdict::Accepted) {
        Beep();
        ShowMessage(RulesOf(LookupWindow::Cancellation).chainRefusal, MsgExclamation, kError);
        return;
    }
    if (ShowMessage(QStringLiteral("Annullare il documento?"), MsgYesNoDefaultNo, QStringLiteral("Tavro")) != AnswerYes)
        return;
    CancellationRequest request;
    request.slot = t->slot;
    request.key = loaded_->key;
    request.loaded = loaded_->record;
    const DeadlineCheck paid = CheckDocumentDeadlines(t->slot, loaded_->record);
    if (paid.status) return;
    request.paidSeen = paid.paid;
    request.paid = AskPaidDeadlines(paid);
    if (request.paid == PaidAnswer::No) return;  // nothing is cancelled

    CancellationOutcome out;
    {
        const Hourglass wait;
        out = CancelStoredDocument(request);
    }
    if (out.result == CancellationOutcome::Refused) {
        Beep();
        ShowMessage(out.refusal.message, out.refusal.buttons, out.refusal.title);
        forget();
        text3->setFocus();
        return;
    }
    if (out.result == CancellationOutcome::Cancelled) reset();
}

TAVRO_REGISTER_WINDOW(ANNDOC)
