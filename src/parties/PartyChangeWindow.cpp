// Changing a customer or a supplier.
#include "parties/PartyChangeWindow.h"
#include "shared/EntryFields.h"

#include "accounts/AccountEntrySeams.h"
#include "shared/PlainLineFields.h"
#include "shared/RoutineTexts.h"
#include "shared/State.h"
#include "shared/WindowRoutines.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace parties {

PartyChangeWindow::PartyChangeWindow(const char* name, const QString& title, PartyKind kind, QWidget* parent)
    : windows::Form({.name = name, .title = title, .twipsSize = {10200, 6360}, .placement = windows::Placement::Area,
                     .unloadOnClose = true, .editMenu = true},
                    parent) {
    Label17 = add<QLabel>("Label17", kind == PartyKind::Customer ? QStringLiteral("Cliente:") : QStringLiteral("Fornitore:"),
                          {120, 150, 1200, 255});
    text17 = add<QLineEdit>("text17", {1380, 120, 4440, 315});
    text17->setMaxLength(30);
    UsePlainLineEntry(text17);
    page.kind = kind;
    page.build(this, 600);
    command1 = add<QPushButton>("command1", QStringLiteral("&Registra"), {6960, 5640, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {8520, 5640, 1320, 405});
    if (kind == PartyKind::Customer) page.selectDefaultPaymentTerm();
    page.TabPro1->setEnabled(false);

    accounts::AttachNameCompletion(text17, {KindCode(kind)});
    // After the completion, so that F5 and Esc reach this window first.
    text17->installEventFilter(this);
    (kind == PartyKind::Customer ? page.text23 : page.text14)->installEventFilter(this);

    connect(command1, &QPushButton::clicked, this, [this] { SaveParty(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });

    if (!G.PendingPartyName.isEmpty()) text17->setText(G.PendingPartyName);
    G.PendingPartyName.clear();
}

PartyChangeWindow::~PartyChangeWindow() { ClearStatusHint(); }

bool PartyChangeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text17) {
        if (event->type() == QEvent::FocusIn) {
            ShowHintF5();
        } else if (event->type() == QEvent::FocusOut &&
                   FocusIs(watched, event, kOwnMoves)) {
            // Left: a message, a menu or another window meanwhile loads
            // nothing.
            LoadParty();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape) {
                closeWindow();
                return true;
            }
            if (key == Qt::Key_F5) {
                accounts::RunLookupList(text17, kind() == PartyKind::Customer ? QStringLiteral("ricerca2")
                                                                              : QStringLiteral("ricerca3"));
                LoadParty();
                G.LookupResult.clear();
                return true;
            }
        }
    } else if ((watched == page.text23 || watched == page.text14) && event->type() == QEvent::FocusOut &&
               FocusIs(watched, event, kOwnMoves)) {
        // Left by the operator or the program: on to the saving button; a
        // message, a menu or another window is no leaving, and a cursor put
        // back elsewhere stays where it was put.
        command1->setFocus();
    } else if (watched == page.Combo1 && event->type() == QEvent::MouseButtonPress) {
        page.refillPaymentTerms();
    }
    return windows::Form::eventFilter(watched, event);
}

void PartyChangeWindow::LoadParty() {
    ClearStatusHint();
    if (text17->text().isEmpty()) return;
    AccountRecord r;
    QString code;
    // A failed load leaves the party on show, if any, as it was.
    if (!parties::LoadParty(kind(), text17->text(), r, code)) {
        text17->setFocus();
        return;
    }
    loaded_ = r;
    code_ = code;
    page.show(r);
    page.TabPro1->setEnabled(true);
    text17->clear();
    page.TabPro1->setCurrentIndex(0);
    page.text1->setFocus();
}

void PartyChangeWindow::SaveParty() {
    if (code_.isEmpty()) {
        // No party on show: the empty name is refused as for any save.
        AccountRecord none;
        ChangeParty(kind(), QString(), none, none);
        return;
    }
    if (page.Combo1->currentIndex() < 0) page.selectDefaultPaymentTerm();
    AccountRecord r = loaded_;
    page.read(r);
    // A refused or failed change keeps the party and what was typed on show.
    if (ChangeParty(kind(), code_, loaded_, r) != SaveOutcome::Saved) return;
    emptyAfterSave();
}

void PartyChangeWindow::emptyAfterSave() {
    page.clear();
    if (kind() == PartyKind::Customer) page.Combo1->setCurrentIndex(-1);
    else text17->clear();
    page.TabPro1->setEnabled(false);
    code_.clear();
    loaded_ = {};
    text17->setFocus();
    ForgetPagesCursor(this);
}

}  // namespace parties
