// vispc: tells whether a summary account or an account is a cost or a
// revenue item, and an account's summary account ("Visualizzazione
// mastro/conto").
#include "accounts/vispc.h"

#include "accounts/AccountEntry.h"
#include "accounts/AccountEntrySeams.h"
#include "shared/EntryFields.h"
#include "shared/PlainLineFields.h"
#include "shared/RoutineTexts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

vispc::vispc(QWidget* parent)
    : windows::Form({.name = "vispc", .title = QStringLiteral("Visualizzazione mastro/conto"), .twipsSize = {6000, 2400},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = true},
                    parent) {
    Label2 = add<QLabel>("Label2", QStringLiteral("Mastro/Conto"), {240, 270, 1260, 255});
    text7 = add<QLineEdit>("text7", {1560, 240, 4200, 315});
    text7->setMaxLength(30);
    text7->setFont(QFont(QStringLiteral("Courier New"), 10));
    UsePlainLineEntry(text7);
    Label1 = add<QLabel>("Label1", {1560, 720, 4200, 255});
    Label3 = add<QLabel>("Label3", {1560, 1080, 4200, 255});
    // Plain text, so names and kinds with markup characters are shown literally.
    for (QLabel* l : {Label1, Label3}) l->setTextFormat(Qt::PlainText);
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {2880, 1680, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {4440, 1680, 1320, 405});

    // Completion offers only the summary and account kinds, whereas anpc passes an empty list for
    // every kind.
    accounts::AttachNameCompletion(text7, {QLatin1String(accounts::kSummaryKind), QLatin1String(accounts::kAccountKind)});
    // After the completion, so that F5 reaches this window first.
    text7->installEventFilter(this);

    checks_ = new FieldChecks(this);
    // One check serves both leaving the field and OK, because command1 only runs all field checks.
    // Command2 is exempt so that Annulla works while a refused name is still in the field.
    checks_->add(text7, [this] { return ShowAccountNature(); });
    checks_->exempt(Command2);

    connect(command1, &QPushButton::clicked, this, [this] { checks_->runAll(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

// Clears the F5 hint that gaining focus shows in the status line.
vispc::~vispc() { ClearStatusHint(); }

bool vispc::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text7 && event->type() == QEvent::FocusIn) {
        ShowHintF5();
    } else if (watched == text7 && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        // Unlike anpc, the name chosen from ricerca9 is not checked at once. It is checked by the
        // field checks, when the field is left or OK is pressed. Esc is not handled here.
        accounts::RunLookupList(text7, QStringLiteral("ricerca9"));
        return true;
    }
    return windows::Form::eventFilter(watched, event);
}

bool vispc::ShowAccountNature() {
    ClearStatusHint();
    // An empty field passes without a lookup.
    if (text7->text().isEmpty()) return true;
    accounts::AccountView view;
    // ViewChartAccount fills view and tells whether the name is valid. ok is returned only after
    // both labels are set from view, so a refused name still replaces what was shown before.
    const bool ok = accounts::ViewChartAccount(text7->text(), view);
    // What does not apply to the name shown is not left from an earlier one.
    Label1->setText(view.natureText);
    Label3->setText(view.summaryText);
    return ok;
}

TAVRO_REGISTER_WINDOW(vispc)
