// VARMAG: changes an article's descriptions, codes, prices and picture ("Variazione articolo di magazzino").
#include "warehouse/VARMAG.h"

#include "shared/EntryFields.h"
#include "shared/PlainLineFields.h"
#include "shared/RoutineTexts.h"
#include "shared/WindowRoutines.h"
#include "warehouse/ArticleCodeField.h"
#include "warehouse/Articles.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using warehouse::ArticleOutcome;

VARMAG::VARMAG(QWidget* parent)
    : windows::Form({.name = "VARMAG", .title = QStringLiteral("Variazione articolo di magazzino"),
                     .twipsSize = {10200, 6000}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    Label11 = add<QLabel>("Label11", QStringLiteral("Codice:"), {120, 150, 900, 255});
    text11 = add<ArticleCodeField>("text11", {1080, 120, 2400, 315});
    text11->setMaxLength(13);
    UsePlainLineEntry(text11);
    text11->setAdvancedLookup(true);
    checks_ = new FieldChecks(this);
    // Leaving the code field runs LoadArticleForChange, and its answer is handed to checks_.
    text11->setLeaveCheck([this] { return LoadArticleForChange(); }, checks_);
    // The page is built with the same checks_, so its fields and the code field are checked
    // together on save.
    page.build(this, 600, false, checks_);
    // The code is the key of the rewrite: shown, never typed.
    MakeReadOnlyGrey(page.text1);
    // The tabs stay disabled until an article is loaded. LoadArticleForChange enables them, and
    // emptyAfterSave disables them again.
    page.TabPro1->setEnabled(false);
    command1 = add<QPushButton>("command1", QStringLiteral("&Registra"), {6960, 5400, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {8520, 5400, 1320, 405});
    // Annulla is exempted from checks_, so closing the window is not held up by a field that fails
    // its check.
    checks_->exempt(Command2);
    text11->installEventFilter(this);
    connect(command1, &QPushButton::clicked, this, [this] { SaveArticleChanges(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

VARMAG::~VARMAG() { ClearStatusHint(); }

// Escape in the code field closes the window and is consumed. Every other event goes on to the
// form.
bool VARMAG::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text11 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        closeWindow();
        return true;
    }
    return windows::Form::eventFilter(watched, event);
}

bool VARMAG::LoadArticleForChange() {
    ClearStatusHint();
    const QString code = text11->text();
    // An empty code accepts the leave and leaves the page untouched.
    if (code.isEmpty()) return true;
    ArticleRecord r;
    const bool found = warehouse::LoadArticle(code, r);
    // The field is emptied whether the article is found or not. The loaded code lives on in
    // page.text1, which the save reads.
    text11->clear();
    // Not found: the tabs keep what they showed.
    if (!found) return false;
    page.show(r);
    page.TabPro1->setEnabled(true);
    text11->setFocus();
    return true;
}

void VARMAG::SaveArticleChanges() {
    // All pending field checks must pass before anything is read. A refusal stops the save.
    if (!checks_->leaveForSave()) return;
    const QString code = page.text1->text();
    if (code.trimmed().isEmpty()) {
        warehouse::ChangeArticleFields(code, {});  // the beep of no article loaded
        text11->setFocus();
        return;
    }
    ArticleRecord edited;
    // page.read can refuse the typed values, and then nothing is written.
    if (!page.read(edited)) return;
    // A refused or failed change keeps the article and what was typed.
    const ArticleOutcome o = warehouse::ChangeArticleFields(code, edited);
    if (o == ArticleOutcome::Saved) emptyAfterSave();
    else page.focusRefused(o);
}

// Resets the window for the next article: it clears the page, locks the tabs and puts the cursor
// back in the code field.
void VARMAG::emptyAfterSave() {
    page.clear(true);
    page.TabPro1->setEnabled(false);
    text11->setFocus();
    ForgetPagesCursor(this);
}

TAVRO_REGISTER_WINDOW(VARMAG)
