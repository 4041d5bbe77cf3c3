/*
 * Collects the options for the movement listing: a date range, an optional article code, an
 * optional party given by name, and one of six movement-type choices. The Options table ties each
 * choice to its type, its party label, and the account kinds the name completion offers and the
 * party check accepts. FieldChecks validate each field on leave, with the Cancel button exempt.
 * takeRun repeats the date defaults and checks, then resolves the party name to a code again
 * before filling MovementListingOptions.
 */
#include "warehouse/reports/MovementWindow.h"

#include "accounts/Accounts.h"
#include "accounts/NameCompletionField.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/FocusChanges.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/StatusHint.h"
#include "shared/Table.h"
#include "warehouse/ArticleCodeField.h"
#include "warehouse/Articles.h"
#include "warehouse/reports/ArticleReportWindows.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>

using namespace wreports;

namespace {

// What each option lists and asks of the party field.
struct TypeOption {
    const char* caption;
    const char* type;         // empty: every type
    const char* partyLabel;
    const char* lookup;
    // `completed` is the set of kinds the name completion offers; `accepted` is the set checkParty
    // lets through, which for some choices is wider.
    accounts::KindFilter completed, accepted;
};

// Entry i belongs to button Option(i+1); option() answers 1-based, and callers index with option()
// - 1, so the order must match the buttons.
const std::array<TypeOption, 6>& Options() {
    static const std::array<TypeOption, 6> options = {{
        {"Tutti", "", "Cliente/Forn.:", "ricerca7", {"c", "f"}, {"c", "f", "ag"}},
        {"Carico", "ca", "Fornitore:", "ricerca3", {"f"}, {"f", "ag"}},
        {"Scarico", "sc", "Cliente:", "ricerca2", {"c"}, {"c"}},
        {"Reso clienti", "rc", "Cliente:", "ricerca2", {"c"}, {"c"}},
        {"Reso fornitori", "rf", "Fornitore:", "ricerca3", {"f"}, {"f", "ag"}},
        {"Scarico generico", "sg", "Cliente/Forn..", "ricerca7", {"c", "f"}, {"c", "f", "ag"}},
    }};
    return options;
}

}  // namespace

// `lower` shifts the option frame and the two buttons down by that many twips.
MovementWindow::MovementWindow(const char* name, const QString& caption, QSize twipsSize, int lower,
                               QWidget* parent)
    : windows::Form({.name = name, .title = caption, .twipsSize = twipsSize, .placement = windows::Placement::Area,
                     .unloadOnClose = true, .editMenu = true},
                    parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Dalla data:"), {240, 300, 1440, 255});
    text1 = add<DateField>("text1", {1800, 240, 1440, 315});
    Label2 = add<QLabel>("Label2", QStringLiteral("Alla data:"), {3480, 300, 1080, 255});
    text2 = add<DateField>("text2", {4560, 240, 1440, 315});
    Label3 = add<QLabel>("Label3", QStringLiteral("Codice:"), {240, 780, 1440, 255});
    text3 = add<ArticleCodeField>("text3", {1800, 720, 1920, 315});
    Label5 = add<QLabel>("Label5", {3840, 780, 3120, 255});
    // Plain text, so an article description is shown exactly as stored.
    Label5->setTextFormat(Qt::PlainText);
    Label4 = add<QLabel>("Label4", QStringLiteral("Cliente/Forn.:"), {240, 1260, 1440, 255});
    text4 = add<QLineEdit>("text4", {1800, 1200, 4200, 315});
    Frame1 = add<QGroupBox>("Frame1", QString(), {240, 1680 + lower, 4560, 1320});
    QRadioButton** buttons[] = {&Option1, &Option2, &Option3, &Option4, &Option5, &Option6};
    const char* names[] = {"Option1", "Option2", "Option3", "Option4", "Option5", "Option6"};
    for (int i = 0; i < 6; ++i) {
        *buttons[i] = windows::Make<QRadioButton>(Frame1, names[i], QString::fromUtf8(Options()[std::size_t(i)].caption),
                                                  windows::TwipsRect{120 + (i / 3) * 2280, 180 + (i % 3) * 360, 2160, 285});
        connect(*buttons[i], &QRadioButton::clicked, this, [this, i] { optionChosen(i + 1); });
        // Another type empties the party: chosen over a party it refuses.
        ChoiceEmpties(*buttons[i], {text4});
    }
    // Option1 is checked to match the completion set up below with Options()[0].
    Option1->setChecked(true);
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {2160, 3360 + lower, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {3720, 3360 + lower, 1320, 405});

    checks_ = new FieldChecks(this);
    checks_->add(text1, [this] { return checkFirstDate(); });
    checks_->addDerivation(text2, [this] {
        // An empty second date takes the first date, making a one-day range.
        if (text2->isEmptyDate()) text2->setDateText(text1->dateText());
    });
    text3->setAdvancedLookup(true);
    text3->setLeaveCheck([this] { return checkArticle(); }, checks_);
    completion_ = new NameCompletionField(text4, Options()[0].completed, QString::fromUtf8(Options()[0].lookup));
    checks_->add(text4, [this] { return checkParty(); });
    // Cancel is exempt so that leaving a field in error does not block closing the window.
    checks_->exempt(Command2);
    for (QWidget* w : {static_cast<QWidget*>(text1), static_cast<QWidget*>(text2), static_cast<QWidget*>(text3)})
        w->installEventFilter(this);
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

int MovementWindow::option() const {
    const QRadioButton* buttons[] = {Option1, Option2, Option3, Option4, Option5, Option6};
    // Answers the first checked button, or 1 when none is checked.
    for (int i = 0; i < 6; ++i)
        if (buttons[i]->isChecked()) return i + 1;
    return 1;
}

void MovementWindow::optionChosen(int option) {
    const TypeOption& o = Options()[std::size_t(option - 1)];
    Label4->setText(QString::fromUtf8(o.partyLabel));
    Label4->setEnabled(true);
    text4->setEnabled(true);
    // Changing the type empties the party, because a name accepted under one type may be refused
    // under another.
    text4->clear();
    completion_->setKinds(o.completed, QString::fromUtf8(o.lookup));
}

bool MovementWindow::eventFilter(QObject* watched, QEvent* event) {
    if (EntersField(event)) {
        // Entering the article field clears the shown description, which reappears only after
        // checkArticle accepts a code.
        if (watched == text3) Label5->clear();
        if (watched == text1 || watched == text2) OfferYearMask(static_cast<DateField*>(watched));
    }
    return windows::Form::eventFilter(watched, event);
}

bool MovementWindow::checkFirstDate() {
    // An empty first date becomes today's date before it is checked against the year.
    if (text1->isEmptyDate()) text1->setDateText(G.TodayText);
    QString date = text1->dateText();
    return IsValidDateInYear(date);
}

bool MovementWindow::checkArticle() {
    // An empty code is accepted and means every article.
    if (text3->text().isEmpty()) return true;
    ArticleRecord a;
    if (!warehouse::LoadArticle(text3->text(), a)) return false;  // it beeps
    Label5->setText(a.description);
    return true;
}

bool MovementWindow::checkParty() {
    SetStatusHint(QString());
    if (text4->text().isEmpty()) return true;
    Table<AccountRecord> pc("pc");
    AccountRecord a;
    // The party must be found by its name and be of a kind the current choice accepts; otherwise
    // the check beeps and holds the field.
    if (pc.open() != vmx::Ok || accounts::FindAccountByName(pc.handle(), text4->text(), a) != vmx::Ok ||
        !accounts::Accepts(Options()[std::size_t(option() - 1)].accepted, a.accountKind)) {
        Beep();
        return false;
    }
    return true;
}

bool MovementWindow::takeRun(MovementListingOptions& o) {
    if (!checks_->leaveForSave()) return false;
    // The dates are defaulted again here because the field checks need not have run on every field
    // before OK.
    if (text1->isEmptyDate()) text1->setDateText(G.TodayText);
    if (text2->isEmptyDate()) text2->setDateText(text1->dateText());
    QString last = text2->dateText();
    if (!IsValidDateInYear(last)) {
        text2->setFocus();
        return false;
    }
    o.type = QString::fromUtf8(Options()[std::size_t(option() - 1)].type);
    o.fromKey = DateToKey(text1->dateText());
    o.toKey = DateToKey(text2->dateText());
    // The code is kept as typed; MovementPasses compares it ignoring case.
    o.articleCode = text3->text();
    // `byParty` and `partyCode` are set only when a name was given; an empty name leaves `o`'s
    // values as passed in.
    if (!text4->text().isEmpty()) {
        // The party is found by its name at every run; a name that names no
        // account gives nothing rather than filtering on an old code.
        Table<AccountRecord> pc("pc");
        AccountRecord a;
        if (pc.open() != vmx::Ok || accounts::FindAccountByName(pc.handle(), text4->text(), a, &o.partyCode) != vmx::Ok) {
            Beep();
            return false;
        }
        o.byParty = true;
    }
    return true;
}
