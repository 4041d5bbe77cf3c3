// REGMAG: registers new warehouse articles ("Registrazione articolo di magazzino").
#include "warehouse/REGMAG.h"

#include "shared/EntryFields.h"
#include "shared/WindowRoutines.h"
#include "warehouse/Articles.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using warehouse::ArticleOutcome;

REGMAG::REGMAG(QWidget* parent)
    : windows::Form({.name = "REGMAG", .title = QStringLiteral("Registrazione articolo di magazzino"),
                     .twipsSize = {10200, 5520}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    checks_ = new FieldChecks(this);
    page.build(this, 120, true, checks_);
    checks_->add(page.text1, [this] { return CheckNewArticleCode(); });
    command1 = add<QPushButton>("command1", QStringLiteral("&Registra"), {6960, 4920, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {8520, 4920, 1320, 405});
    checks_->exempt(Command2);
    connect(command1, &QPushButton::clicked, this, [this] { RegisterArticle(); });
    connect(Command2, &QPushButton::clicked, this, [this] {
        page.text1->clear();
        closeWindow();
    });
}

bool REGMAG::CheckNewArticleCode() {
    if (warehouse::CheckNewArticleCode(page.text1->text()) == ArticleOutcome::Saved) return true;
    page.TabPro1->setCurrentIndex(0);
    return false;
}

void REGMAG::RegisterArticle() {
    // A field just left and refused has said so: no second message.
    if (!checks_->leaveForSave()) return;
    ArticleRecord entered;
    if (!page.read(entered)) return;
    const ArticleOutcome o = warehouse::AddArticle(entered);
    // A refused or failed registration keeps what was typed.
    if (o != ArticleOutcome::Saved) {
        page.focusRefused(o);
        return;
    }
    // The VAT code and the "Contabile" fields stay for the next article.
    page.clear(false);
    page.text1->setFocus();
    ForgetPagesCursor(this);
}

TAVRO_REGISTER_WINDOW(REGMAG)
