// ANNMAG: deletes an article no quantity refers to any more ("Annullamento articolo di magazzino").
#include "warehouse/ANNMAG.h"

#include "shared/PlainLineFields.h"
#include "shared/RoutineTexts.h"
#include "shared/EntryFields.h"
#include "warehouse/ArticleCodeField.h"
#include "warehouse/Articles.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using warehouse::ArticleOutcome;

// The description label starts empty and is filled only by ShowArticleToDelete. The leave check on
// the code field is registered with checks_, and Command2 is exempted from those checks.
ANNMAG::ANNMAG(QWidget* parent)
    : windows::Dialog({.name = "ANNMAG", .title = QStringLiteral("Annullamento articolo di magazzino"),
                       .twipsSize = {6000, 1800}, .placement = windows::Placement::Screen, .unloadOnClose = true,
                       .editMenu = true},
                      parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Codice articolo"), {120, 150, 1440, 255});
    text1 = add<ArticleCodeField>("text1", {1680, 120, 2400, 315});
    text1->setMaxLength(13);
    UsePlainLineEntry(text1);
    text1->setAdvancedLookup(true);
    Label2 = add<QLabel>("Label2", {120, 600, 5760, 255});
    // Plain text, so a description is shown as stored and never read as rich text.
    Label2->setTextFormat(Qt::PlainText);
    command1 = add<QPushButton>("command1", QStringLiteral("&Elimina"), {3000, 1200, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {4560, 1200, 1320, 405});
    checks_ = new FieldChecks(this);
    // Registered with checks_ so that DeleteArticle can run the same check through leaveForSave
    // before deleting.
    text1->setLeaveCheck([this] { return ShowArticleToDelete(); }, checks_);
    checks_->exempt(Command2);
    connect(command1, &QPushButton::clicked, this, [this] { DeleteArticle(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

// The status hint is cleared here as well as before each lookup, so none is left once the window
// is gone.
ANNMAG::~ANNMAG() { ClearStatusHint(); }

bool ANNMAG::ShowArticleToDelete() {
    ClearStatusHint();
    // An empty code passes, so the field can be left blank, and Label2 keeps whatever it showed.
    if (text1->text().isEmpty()) return true;
    QString description;
    if (warehouse::DescribeArticle(text1->text(), description)) {
        Label2->setText(description);
        return true;
    }
    // Not found: the code stays, to be corrected.
    Label2->clear();
    return false;
}

// An empty code deletes nothing. After ArticleOutcome::Saved both fields are emptied and the focus
// returns for the next code. After NotFound only the focus returns; any other outcome leaves the
// window as it is.
void ANNMAG::DeleteArticle() {
    // The code just left and not found has said so: one beep, not two.
    if (!checks_->leaveForSave()) return;
    if (text1->text().isEmpty()) return;
    switch (warehouse::DeleteArticle(text1->text())) {
    case ArticleOutcome::Saved:
        text1->clear();
        Label2->clear();
        text1->setFocus();
        break;
    case ArticleOutcome::NotFound: text1->setFocus(); break;
    default: break;  // the fields stay as they are
    }
}

TAVRO_REGISTER_WINDOW(ANNMAG)
