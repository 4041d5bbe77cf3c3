// anpc: deletes an entry of the chart of accounts after a confirmation
// ("Annullamento voce del piano dei conti").
#include "accounts/anpc.h"

#include "accounts/AccountEntry.h"
#include "accounts/AccountEntrySeams.h"
#include "shared/EntryFields.h"
#include "shared/PlainLineFields.h"
#include "shared/RoutineTexts.h"
#include "shared/State.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

anpc::anpc(QWidget* parent)
    : windows::Form({.name = "anpc", .title = QStringLiteral("Annullamento voce del piano dei conti"),
                     .twipsSize = {5040, 1560}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    text1 = add<QLineEdit>("text1", {240, 240, 4560, 315});
    text1->setMaxLength(30);
    text1->setFont(QFont(QStringLiteral("Courier New"), 10));
    UsePlainLineEntry(text1);
    command1 = add<QPushButton>("command1", QStringLiteral("&Elimina"), {1920, 840, 1320, 405});
    command2 = add<QPushButton>("command2", QStringLiteral("&Annulla"), {3480, 840, 1320, 405});

    // Every kind may be deleted here.
    accounts::AttachNameCompletion(text1, {});
    // After the completion, so that F5 and Esc reach this window first.
    text1->installEventFilter(this);

    checks_ = new FieldChecks(this);
    checks_->add(text1, [this] { return checkName(); });
    checks_->exempt(command2);

    connect(command1, &QPushButton::clicked, this, [this] { DeleteAccount(); });
    connect(command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

anpc::~anpc() { ClearStatusHint(); }

bool anpc::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text1 && event->type() == QEvent::FocusIn) {
        ShowHintF5();
    } else if (watched == text1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F5) {
            accounts::RunLookupList(text1, QStringLiteral("ricerca1"));
            // The name chosen is checked at once, outside the field's checks:
            // refused, it is put back as they put a refused name back,
            // selected whole, so that the name typed next replaces it.
            if (!checkName()) PutCursorBack(text1);
            return true;
        }
        if (key == Qt::Key_Escape) {
            closeWindow();
            return true;
        }
    }
    return windows::Form::eventFilter(watched, event);
}

// Leaving the name: in the chart, and not predefined.
bool anpc::checkName() {
    ClearStatusHint();
    if (text1->text().isEmpty()) return true;
    return accounts::CheckNameToDelete(text1->text(), G.CurrentKey) == accounts::DeletionCheck::Allowed;
}

void anpc::DeleteAccount() {
    if (text1->text().isEmpty()) {
        closeWindow();
        return;
    }
    // The name's own check again: the entry may have changed since it was left.
    if (!checks_->runAll()) return;
    if (accounts::CheckDeletion(text1->text(), G.CurrentKey) != accounts::DeletionCheck::Allowed) return;
    QPointer<anpc> self(this);
    windows::open(QStringLiteral("anpc1"), windows::Modality::Modal);
    // Confirmed or not, the deletion window has done its work.
    if (self) closeWindow();
}

TAVRO_REGISTER_WINDOW(anpc)
