// REGPAG: lists, shows, inserts and deletes the payment conditions
// ("Registrazione condizioni pagamento").
#include "deadlines/REGPAG.h"
#include "shared/EntryFields.h"

#include "shared/Errors.h"
#include "shared/PlainLineFields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QEvent>

using namespace deadlines;

namespace {
// The order matches the day buttons: the i-th button stands for the i-th rule, so "al 15", at
// index 2, means Day15.
constexpr DueDayRule kDayRules[] = {InvoiceDay, Day10, Day15, Day20, MonthEnd};

// Selects `which` of an exclusive group, or none of it when null.
void selectInGroup(QButtonGroup* group, QAbstractButton* which) {
    // setChecked(false) cannot clear the checked button of an exclusive group, so exclusivity is
    // switched off while every button is unchecked, then switched back on.
    if (which) {
        which->setChecked(true);
        return;
    }
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(false);
    group->setExclusive(true);
}
}  // namespace

// Builds the controls in twips, selects the defaults, connects the handlers, then fills the list
// from the archive.
REGPAG::REGPAG(QWidget* parent)
    : windows::Form({.name = "REGPAG", .title = QStringLiteral("Registrazione condizioni pagamento"),
                     .twipsSize = {9360, 6060}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    List1 = add<QListWidget>("List1", {120, 120, 3060, 5400});
    Label1 = add<QLabel>("Label1", QStringLiteral("Descrizione"), {3360, 120, 2000, 255});
    text1 = add<QLineEdit>("text1", {3360, 390, 5820, 315});
    // The field holds no more characters than a stored name can.
    text1->setMaxLength(kPaymentTermNameLength);
    UsePlainLineEntry(text1);

    // Each group belongs to its box and lives as long as it does; only the first-due group is
    // kept, for selectInGroup in ShowPaymentTerm.
    auto group = [this](QGroupBox* box, std::initializer_list<QRadioButton*> buttons) {
        auto* g = new QButtonGroup(box);
        for (QRadioButton* b : buttons) g->addButton(b);
        return g;
    };
    auto radio = [](QGroupBox* box, const char* name, const QString& caption, windows::TwipsRect r) {
        return windows::Make<QRadioButton>(box, name, caption, r);
    };

    Frame1 = add<QGroupBox>("Frame1", {3360, 840, 2760, 960});
    tipord = radio(Frame1, "tipord", QStringLiteral("Rimessa diretta"), {120, 210, 2500, 300});
    tiporb = radio(Frame1, "tiporb", QStringLiteral("Ricevuta bancaria"), {120, 570, 2500, 300});
    group(Frame1, {tipord, tiporb});

    Frame2 = add<QGroupBox>("Frame2", {6240, 840, 2940, 960});
    rate0 = radio(Frame2, "rate0", QStringLiteral("a vista"), {120, 210, 1200, 300});
    rate1 = radio(Frame2, "rate1", QStringLiteral("1"), {1440, 210, 600, 300});
    rate2 = radio(Frame2, "rate2", QStringLiteral("2"), {2160, 210, 600, 300});
    rate3 = radio(Frame2, "rate3", QStringLiteral("3"), {1440, 570, 600, 300});
    rate4 = radio(Frame2, "rate4", QStringLiteral("4"), {2160, 570, 600, 300});
    group(Frame2, {rate0, rate1, rate2, rate3, rate4});

    Frame3 = add<QGroupBox>("Frame3", {3360, 1920, 2760, 1920});
    salto30 = radio(Frame3, "salto30", QStringLiteral("30 gg."), {120, 180, 2500, 300});
    salto60 = radio(Frame3, "salto60", QStringLiteral("60 gg."), {120, 525, 2500, 300});
    salto90 = radio(Frame3, "salto90", QStringLiteral("90 gg."), {120, 870, 2500, 300});
    salto120 = radio(Frame3, "salto120", QStringLiteral("120 gg."), {120, 1215, 2500, 300});
    salto150 = radio(Frame3, "salto150", QStringLiteral("150 gg."), {120, 1560, 2500, 300});
    firstDueGroup_ = group(Frame3, {salto30, salto60, salto90, salto120, salto150});

    Frame4 = add<QGroupBox>("Frame4", {6240, 1920, 2940, 1920});
    giornodf = radio(Frame4, "giornodf", QStringLiteral("data fattura"), {120, 180, 2700, 300});
    giorno10 = radio(Frame4, "giorno10", QStringLiteral("al 10"), {120, 525, 2700, 300});
    giorno15 = radio(Frame4, "giorno15", QStringLiteral("al 15"), {120, 870, 2700, 300});
    giorno20 = radio(Frame4, "giorno20", QStringLiteral("al 20"), {120, 1215, 2700, 300});
    giornofm = radio(Frame4, "giornofm", QStringLiteral("fine mese"), {120, 1560, 2700, 300});
    group(Frame4, {giornodf, giorno10, giorno15, giorno20, giornofm});

    Check1 = add<QCheckBox>("Check1", QStringLiteral("Agosto a fine mese"), {3360, 3960, 5820, 300});
    Check4 = add<QCheckBox>("Check4", QStringLiteral("Agosto e Dicembre al 15 successivo"), {3360, 4290, 5820, 300});
    Check2 = add<QCheckBox>("Check2", QStringLiteral("Salta mese Agosto"), {3360, 4620, 5820, 300});
    Check3 = add<QCheckBox>("Check3", QStringLiteral("Solo descrizione senza registrazione"), {3360, 4950, 3600, 300});
    Label2 = add<QLabel>("Label2", QStringLiteral(" nello scadenzario"), {6960, 4965, 2220, 270});

    command1 = add<QPushButton>("command1", QStringLiteral("&Inserisci"), {3360, 5400, 1800, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Elimina"), {5370, 5400, 1800, 405});
    Command3 = add<QPushButton>("Command3", QStringLiteral("&Annulla"), {7380, 5400, 1800, 405});

    // These defaults match those of PaymentTermChoices: direct remittance, one instalment, 30
    // days, invoice day.
    tipord->setChecked(true);
    rate1->setChecked(true);
    salto30->setChecked(true);
    giornodf->setChecked(true);

    // Only the button being turned on acts; the toggled(false) of the button it replaces is
    // ignored.
    for (QRadioButton* r : rates())
        connect(r, &QRadioButton::toggled, this, [this, r](bool on) {
            if (on) instalmentsChosen(r);
        });
    // The three August boxes are not in a button group, so augustTicked keeps at most one of them
    // ticked when the operator ticks them.
    for (QCheckBox* c : {Check1, Check2, Check4})
        connect(c, &QCheckBox::toggled, this, [this, c](bool on) {
            if (on) augustTicked(c);
        });
    connect(Check3, &QCheckBox::toggled, this, [this](bool on) { descriptionOnlyTicked(on); });
    connect(List1, &QListWidget::itemClicked, this, [this] { ShowPaymentTerm(); });
    connect(command1, &QPushButton::clicked, this, [this] { SavePaymentTerm(); });
    connect(Command2, &QPushButton::clicked, this, [this] { DeletePaymentTerm(); });
    connect(Command3, &QPushButton::clicked, this, [this] { closeWindow(); });
    // The whole name is selected on entering the field, typing replaces it.
    text1->installEventFilter(this);

    // Called last, once every control exists.
    fillList();
}

bool REGPAG::eventFilter(QObject* watched, QEvent* event) {
    // Entered, the name is selected whole; a message that refused nothing
    // leaves it as the operator left it.
    if (watched == text1 && event->type() == QEvent::FocusIn && FocusIs(watched, event, kMoves)) text1->selectAll();
    // The event is always passed on and never consumed, so the field still receives its focus.
    return windows::Form::eventFilter(watched, event);
}

void REGPAG::fillList() {
    List1->clear();
    // The list is rebuilt from the archive in name order; if the open fails, the list is left with
    // whatever was read.
    List1->addItems(PaymentTermNamesInOrder());
}

// "data fattura" is never disabled here, because "a vista" selects it while the other day rules
// are off.
void REGPAG::enableDueOptions(bool on) {
    for (QRadioButton* r : firstDues()) r->setEnabled(on);
    for (QRadioButton* r : {giorno10, giorno15, giorno20, giornofm}) r->setEnabled(on);
}

// Check3 and the name field are never disabled, so a description-only condition can still be named
// and unticked.
void REGPAG::enableAllChoices(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{Check1, Check2, Check4, tipord, tiporb, giornodf}) w->setEnabled(on);
    for (QRadioButton* r : rates()) r->setEnabled(on);
    enableDueOptions(on);
}

void REGPAG::instalmentsChosen(QRadioButton* which) {
    if (which == rate0) {
        enableDueOptions(false);
        giornodf->setChecked(true);
    } else if (!Check3->isChecked()) {
        enableDueOptions(true);
    }
}

void REGPAG::augustTicked(QCheckBox* which) {
    // One August treatment is stored: ticking one unticks the others.
    for (QCheckBox* c : {Check1, Check2, Check4})
        if (c != which) c->setChecked(false);
}

void REGPAG::descriptionOnlyTicked(bool ticked) {
    enableAllChoices(!ticked);
    // Unticked, the options come back as the number of instalments allows.
    if (!ticked && rate0->isChecked()) enableDueOptions(false);
    // With description-only ticked, the name is the only thing stored, so the cursor goes there.
    if (ticked) text1->setFocus();
}

PaymentTermChoices REGPAG::choices() const {
    PaymentTermChoices c;
    c.name = text1->text();
    c.kind = tiporb->isChecked() ? PaymentKind::BankReceipt : PaymentKind::DirectRemittance;
    const auto r = rates();
    // The index of the checked button is the count: "a vista", at index 0, gives 0 instalments.
    for (int i = 0; i < 5; ++i)
        if (r[std::size_t(i)]->isChecked()) c.instalments = i;
    // Starting from 0 rather than the default 1 makes a group with nothing checked, as
    // clearCondition leaves it, produce 0; otherwise index i gives i + 1 months, so "90 gg." gives
    // 3.
    c.firstDueMonths = 0;
    const auto f = firstDues();
    for (int i = 0; i < 5; ++i)
        if (f[std::size_t(i)]->isChecked()) c.firstDueMonths = i + 1;
    const auto d = days();
    for (int i = 0; i < 5; ++i)
        if (d[std::size_t(i)]->isChecked()) c.dayRule = kDayRules[i];
    // If both boxes were ticked, Check4 would win; Check2 is stored separately as skipAugust.
    c.augustRule = Check4->isChecked() ? AugustDecemberToNext15th : Check1->isChecked() ? AugustAtMonthEnd : NoAugustRule;
    c.skipAugust = Check2->isChecked();
    c.descriptionOnly = Check3->isChecked();
    return c;
}

void REGPAG::SavePaymentTerm() {
    const SaveTermOutcome out = deadlines::SavePaymentTerm(choices());
    // Failures have already been told by the beep and the message; either way the cursor returns
    // to the name.
    if (out == SaveTermOutcome::Saved) {
        // The options keep their state: similar conditions follow one another.
        List1->addItem(text1->text());
        text1->clear();
    }
    text1->setFocus();
}

void REGPAG::DeletePaymentTerm() {
    QListWidgetItem* item = List1->currentItem();
    // Only a row that is both current and selected counts; otherwise the empty text leads to the
    // "nothing selected" refusal.
    const QString selected = item && item->isSelected() ? item->text() : QString();
    if (deadlines::DeletePaymentTerm(selected) != DeleteTermOutcome::Deleted) return;
    // After a deletion the list is read again from the archive.
    fillList();
    text1->clear();
}

void REGPAG::clearCondition() {
    text1->clear();
    {
        // The signals are blocked so that unticking does not run descriptionOnlyTicked or
        // augustTicked partway through.
        const QSignalBlocker b1(Check1), b2(Check2), b3(Check3), b4(Check4);
        for (QCheckBox* c : {Check1, Check2, Check3, Check4}) c->setChecked(false);
    }
    enableAllChoices(true);
    // Each button stands for its own group, and all four groups end with nothing selected.
    for (QRadioButton* b : {tipord, rate0, salto30, giornodf}) selectInGroup(b->group(), nullptr);
}

void REGPAG::ShowPaymentTerm() {
    QListWidgetItem* item = List1->currentItem();
    if (!item || !item->isSelected()) return;
    PaymentTermRecord t;
    const qint16 st = FindPaymentTerm(item->text(), t);
    if (ReportStatus(st, OpRead, kPaymentTermsArchive, 1149) != vmx::Ok) {
        // The condition shown before is not the one clicked: nothing stays.
        clearCondition();
        return;
    }
    text1->setText(t.paymentTermName);
    const bool descriptionOnly = IsDescriptionOnly(t);
    {
        // The signal is blocked so that descriptionOnlyTicked does not move the focus; enabling is
        // done on the next line instead.
        const QSignalBlocker block(Check3);
        Check3->setChecked(descriptionOnly);
    }
    enableAllChoices(!descriptionOnly);
    // A description-only record matches neither kind, so the kind buttons keep their previous
    // state.
    if (t.paymentKind == QLatin1String("rd")) tipord->setChecked(true);
    if (t.paymentKind == QLatin1String("rb")) tiporb->setChecked(true);
    const auto r = rates();
    // An instalment count outside 0 to 4 leaves the previous button checked; a first due outside 1
    // to 5 clears the group.
    if (t.instalmentCount >= 0 && t.instalmentCount <= 4) r[std::size_t(t.instalmentCount)]->setChecked(true);
    const auto f = firstDues();
    selectInGroup(firstDueGroup_,
                  t.firstDueMonths >= 1 && t.firstDueMonths <= 5 ? f[std::size_t(t.firstDueMonths - 1)] : nullptr);
    const auto d = days();
    // A stored day rule matching none of the five leaves the previous day button checked.
    for (int i = 0; i < 5; ++i)
        if (t.dueDayRule == kDayRules[i]) d[std::size_t(i)]->setChecked(true);
    {
        // Blocked so that augustTicked cannot untick; a record holds one augustRule, but
        // skipAugust may show ticked next to it.
        const QSignalBlocker b1(Check1), b2(Check2), b4(Check4);
        Check1->setChecked(t.augustRule == AugustAtMonthEnd);
        Check4->setChecked(t.augustRule == AugustDecemberToNext15th);
        Check2->setChecked(t.skipAugust == 1);
    }
    // The rate toggle above runs instalmentsChosen only when the checked rate changes, and
    // enableAllChoices may since have re-enabled the due options, so the rule is applied again
    // here.
    if (rate0->isChecked()) {
        enableDueOptions(false);
        giornodf->setChecked(true);
    } else if (!descriptionOnly) {
        enableDueOptions(true);
    }
}

TAVRO_REGISTER_WINDOW(REGPAG)
