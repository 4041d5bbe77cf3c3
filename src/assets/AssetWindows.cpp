// The fields, plan grid and lookup the asset windows share.
#include "assets/AssetWindows.h"

#include "assets/Assets.h"
#include "shared/Dates.h"
#include "shared/archive/Vmx.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/RoutineTexts.h"
#include "shared/State.h"
#include "shared/Window.h"
#include "shared/WindowRegistry.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace assets {

namespace {
using windows::Make;
using windows::TwipsRect;

// A caption 240 twips high; with no width given, it is 2000 twips wide.
QLabel* label(QWidget* w, const QString& text, int left, int top, int width = 2000) {
    TwipsRect r{left, top, width, 240};
    return Make<QLabel>(w, "", text, &r);
}

// Each caption sits 240 twips above its field with the same left and width, so "Descrizione" at
// top 360 gets its caption at top 120. A maxLength of 0 sets no limit and connects no beep, and
// the beep is connected only for types derived from QLineEdit.
template <class F> F* field(QWidget* w, const char* name, const QString& caption, TwipsRect r, int maxLength = 0) {
    label(w, caption, r.left, r.top - 240, r.width);
    F* f = Make<F>(w, name, QString(), &r);
    if (maxLength > 0) {
        f->setMaxLength(maxLength);
        // A key past the length, or a paste cut to it, is not taken silently.
        if constexpr (std::is_base_of_v<QLineEdit, F>) QObject::connect(f, &QLineEdit::inputRejected, f, [] { Beep(); });
    }
    return f;
}

// F5 and the hint of an asset field.
class LookupKeys : public QObject {
public:
    // The filter is parented to the field, so it is destroyed with the field and nobody has to
    // keep the pointer.
    LookupKeys(QLineEdit* f, std::function<void()> after) : QObject(f), field_(f), after_(std::move(after)) {
        f->installEventFilter(this);
    }

protected:
    // Focus entering only shows the hint and the event is passed on. F5 runs the lookup, then the
    // callback, and returns true so the field never gets the key itself; every other event goes on
    // unchanged.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) ShowHintF5();
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F5) {
            LookUpAsset(field_);
            if (after_) after_();
            return true;
        }
        return false;
    }

private:
    QLineEdit* field_;
    std::function<void()> after_;
};
}  // namespace

// The field's text seeds the search, and the field is emptied before the list opens. It then takes
// G.LookupResult once the open call returns, so an empty result leaves it empty.
void LookUpAsset(QLineEdit* field) {
    G.LookupSearchText = field->text();
    field->clear();
    windows::open(QStringLiteral("ricercab"), windows::Modality::Modal);
    field->setText(G.LookupResult);
}

void UseAssetLookup(QLineEdit* field, std::function<void()> afterChoice) {
    // Nothing is kept here, because LookupKeys parents itself to the field.
    new LookupKeys(field, std::move(afterChoice));
}

void AssetEntry::build(QWidget* w, const PlanGridSetup& grid) {
    text1 = field<QLineEdit>(w, "text1", QStringLiteral("Descrizione"), {120, 360, 5400, 315}, 30);
    text2 = field<QLineEdit>(w, "text2", QStringLiteral("Categoria"), {120, 960, 3600, 315}, 30);
    text3 = field<QLineEdit>(w, "text3", QStringLiteral("Classe"), {3840, 960, 3600, 315}, 30);
    text4 = field<DateField>(w, "text4", QStringLiteral("Data"), {120, 1560, 1300, 315});
    text5 = field<QLineEdit>(w, "text5", QStringLiteral("Documento"), {1560, 1560, 2160, 315}, 18);
    text6 = field<AmountField>(w, "text6", QStringLiteral("Importo"), {3840, 1560, 1900, 315});
    text7 = field<AmountField>(w, "text7", QStringLiteral("Importo già ammort."), {120, 2160, 1900, 315});
    text8 = field<AmountField>(w, "text8", QStringLiteral("Importo da ammort."), {2160, 2160, 1900, 315});
    // A percentage with two decimals up to 100: any other key beeps, so the
    // field holds no text its check could not read as a percentage.
    text9 = field<RateField>(w, "text9", QStringLiteral("%"), {4200, 2160, 800, 315});
    text9->setShape({.sign = false, .digits = 3, .decimals = 2});
    text9->setAlignment(Qt::AlignRight);
    TwipsRect c1{5160, 2160, 2900, 315};
    Check1 = Make<QCheckBox>(w, "Check1", QStringLiteral("Riduzione 50% primo anno"), &c1);
    text10 = field<QLineEdit>(w, "text10", QStringLiteral("Note"), {120, 2760, 8000, 315}, 64);
    TwipsRect p{8280, 2700, 1320, 405};
    command1 = Make<QPushButton>(w, "command1", QStringLiteral("&Pianifica"), &p);
    TDBGrid1 = new PlanGrid(grid, w);
    TDBGrid1->setGeometry(TwipsRect{120, 3240, 11160, 3600}.pixels());
    TwipsRect r2{4200, 6960, 1320, 405}, r3{5640, 6960, 1320, 405};
    Command2 = Make<QPushButton>(w, "Command2", QStringLiteral("&Registra"), &r2);
    Command3 = Make<QPushButton>(w, "Command3", QStringLiteral("&Annulla"), &r3);
    // The amounts and the rate start at 0, the same values clear() puts back.
    for (AmountField* f : {text6, text7, text8}) f->setValue(0);
    text9->setValue(0);
    text4->setPresetWithYear(true);

    checks = new FieldChecks(w);
    checks->exempt(Command3);
    // The checks are registered only once all fields exist, since their lambdas read text4 and
    // text6 through text9.
    checks->add(text4, [this] { return checkDate(); });
    checks->add(text9, [this] { return checkRate(); });
    // Leaving the purchase amount or the amount already depreciated: the
    // amount to depreciate follows; a negative amount already depreciated
    // becomes 0 afterwards.
    auto derive = [this] {
        // Both amounts must read; if either text cannot be read, nothing changes. Example: 1000
        // and 300 give 700. With 1000 and -50, text8 gets 1050 and text7 then shows 0.
        double a = 0, b = 0;
        if (!text6->value(a) || !text7->value(b)) return;
        text8->setValue(a - b);
        if (b < 0) text7->setValue(0);
    };
    // The same derivation is bound to both fields, so leaving either recomputes text8 from the
    // current pair.
    checks->addDerivation(text6, derive);
    checks->addDerivation(text7, derive);
}

bool AssetEntry::checkDate() {
    // An empty date is filled with today's text before the test, so leaving the field empty passes
    // whenever that text is valid.
    if (text4->isEmptyDate()) text4->setDateText(G.TodayText);
    QString d = text4->dateText();
    return IsValidDate(d);
}

bool AssetEntry::checkRate() {
    const double rate = text9->value();
    // The bounds are inclusive: 2 and 100 pass, while 1.99 and 100.01 are each refused with their
    // own message.
    if (rate < 2) {
        Beep();
        ShowMessage(QStringLiteral("La percentuale non può essere minore del 2%"), MsgExclamation, QString());
        return false;
    }
    if (rate > 100) {
        Beep();
        ShowMessage(QStringLiteral("La percentuale non può essere maggiore del 100%"), MsgExclamation, QString());
        return false;
    }
    // Writing the value back makes the field show it in its two-decimal shape, so a typed 5 shows
    // 5 with two decimals.
    text9->setValue(rate);
    return true;
}

bool AssetEntry::readAmount(AmountField* f, double& out) {
    // On an unreadable text, the message and the cursor are handled here, so callers only stop.
    if (f->value(out)) return true;
    Beep();
    ShowMessage(QStringLiteral("Importo non valido"), MsgExclamation, QString());
    PutCursorBack(f);
    return false;
}

bool AssetEntry::readInputs(PlanInputs& in) {
    // The amounts are read in screen order and reading stops at the first unreadable one, so only
    // that field gets the message and the cursor; the rate and the option are then left unread.
    if (!readAmount(text6, in.purchaseAmount) || !readAmount(text7, in.amountAlreadyDepreciated) ||
        !readAmount(text8, in.amountToDepreciate))
        return false;
    in.rate = text9->value();
    in.halfFirstYear = Check1->isChecked();
    return true;
}

void AssetEntry::buildPlan(bool change) {
    // The date or rate just left and refused has said so, once; what the
    // amounts compute follows their new texts.
    if (!checks->leaveForSave()) return;
    PlanInputs in;
    if (!readInputs(in)) return;
    // Only the negative and zero amount outcomes carry a message; BadRate and ZeroToDepreciate
    // only beep.
    switch (CheckPlanInputs(in, !change)) {
    case PlanCheck::NegativeAmount:
        Beep();
        ShowMessage(QStringLiteral("Importo da ammortizzare negativo"), MsgExclamation, QString());
        return;
    case PlanCheck::ZeroAmount:
        Beep();
        ShowMessage(QStringLiteral("Importo da ammortizzare uguale a zero"), MsgExclamation, QString());
        return;
    case PlanCheck::BadRate:
    case PlanCheck::ZeroToDepreciate: Beep(); return;
    case PlanCheck::Ok: break;
    }
    QString date = text4->dateText();
    if (!IsValidDate(date)) {
        PutCursorBack(text4);
        return;
    }
    // In the change window the plan is replaced only on an answer of 6; any other answer leaves
    // the grid as it was. Registration asks nothing.
    if (change && ShowMessage(QStringLiteral("Ricalcolare il piano di ammortamento?"), 292, QString()) != 6) return;
    // The plan's year is the last four characters of the date text, so a date ending in 2024
    // passes 2024.
    TDBGrid1->setPlan(BuildDepreciationPlan(in, date.right(4).toInt()));
    TDBGrid1->right()->setFocus();
}

void AssetEntry::reflow(int row, int column, bool registration) {
    // Note edits change no figures, so the plan is neither re-flowed nor redrawn.
    if (column == ColNote) return;
    PlanGridModel* m = TDBGrid1->model();
    // The rate as the field holds it now: a rate typed after the plan was
    // built is the one the re-flow uses.
    const double rate = text9->value();
    const ReflowResult r = ReflowPlanAfterEdit(m->plan(), row, column, rate);
    // The redraw and the reselection happen whatever the re-flow answered; the beep or the warning
    // follows them.
    m->refresh();
    TDBGrid1->setCurrentCell(row, column);
    TDBGrid1->right()->setFocus();
    if (r == ReflowResult::NoRateToFill) Beep();
    if (r == ReflowResult::RowLimit) TellPlanTooLong();
    double amount = 0;
    // Only the registration window warns, and only when text8 can be read; the warning does not
    // undo the re-flow.
    if (registration && text8->value(amount) && PlanExceedsAmount(m->plan(), amount)) {
        Beep();
        ShowMessage(QStringLiteral("Il totale delle quote annuali è maggiore all'importo da ammortizzare"),
                    MsgExclamation, QStringLiteral("Attenzione"));
    }
}

bool AssetEntry::checkAmountsForSave(const PlanInputs& in, bool change) {
    // Example: 1000 bought and 1000 already depreciated give a net of 0 and the zero message; 1000
    // and 1200 give -200 and the negative message. With a positive net, the change window refuses
    // a zero text8 with a message, while registration gets false from the last line without one.
    const double net = in.purchaseAmount - in.amountAlreadyDepreciated;
    if (net < 0) {
        Beep();
        ShowMessage(QStringLiteral("Importo da ammortizzare negativo"), MsgExclamation, QString());
        return false;
    }
    if (net == 0 || (change && in.amountToDepreciate == 0)) {
        Beep();
        ShowMessage(QStringLiteral("Importo da ammortizzare uguale a zero"), MsgExclamation, QString());
        return false;
    }
    return in.amountToDepreciate != 0;
}

void TellPlanTooLong() {
    Beep();
    ShowMessage(QStringLiteral("Il piano di ammortamento non può avere più di 61 rate"), MsgExclamation,
                QStringLiteral("Attenzione"));
}

bool AssetFieldNamesAnAsset(QLineEdit* field) {
    ClearStatusHint();
    // The status hint is cleared first. An empty field passes without a lookup; otherwise the
    // description must match exactly, and any status but Ok, an archive error included, beeps and
    // refuses.
    if (field->text().isEmpty()) return true;
    AssetRecord a;
    if (FindAssetByDescription(field->text(), a) == vmx::Ok) return true;
    Beep();
    return false;
}

void AssetEntry::clear() {
    for (QLineEdit* f : {text1, text2, text3, text5, text10}) f->clear();
    // The date goes back to an empty text and the amounts and rate to 0, as build set them.
    text4->setDateText(QString());
    for (AmountField* f : {text6, text7, text8}) f->setValue(0);
    text9->setValue(0);
    TDBGrid1->clear();
}

}  // namespace assets
