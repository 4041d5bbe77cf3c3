// VARPC: renames an entry of the chart of accounts ("Variazione conti").
#include "accounts/VARPC.h"

#include "accounts/AccountEntrySeams.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/PlainLineFields.h"
#include "shared/RoutineTexts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

VARPC::VARPC(QWidget* parent)
    : windows::Form({.name = "VARPC", .title = QStringLiteral("Variazione conti"), .twipsSize = {6000, 2160},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = true},
                    parent) {
    const QFont courier(QStringLiteral("Courier New"), 10);
    Label2 = add<QLabel>("Label2", QStringLiteral("Mastro/Conto"), {240, 270, 1260, 255});
    text7 = add<QLineEdit>("text7", {1560, 240, 4200, 315});
    Label1 = add<QLabel>("Label1", QStringLiteral("Descrizione:"), {240, 750, 1200, 255});
    text1 = add<QLineEdit>("text1", {1560, 720, 4200, 315});
    for (QLineEdit* t : {text7, text1}) {
        t->setMaxLength(30);
        t->setFont(courier);
        UsePlainLineEntry(t);
    }
    command1 = add<QPushButton>("command1", QStringLiteral("&Registra"), {2880, 1440, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {4440, 1440, 1320, 405});

    accounts::AttachNameCompletion(text7, {QLatin1String(accounts::kSummaryKind), QLatin1String(accounts::kAccountKind)});
    // After the completion, so that F5 reaches this window first.
    text7->installEventFilter(this);
    text1->installEventFilter(this);
    // What the lookup loaded belongs to the name it was made for.
    connect(text7, &QLineEdit::textChanged, this, [this] { loaded_ = {}; });

    checks_ = new FieldChecks(this);
    checks_->add(text7, [this] { return lookUp(); });
    checks_->exempt(Command2);

    connect(command1, &QPushButton::clicked, this, [this] { RenameAccount(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

VARPC::~VARPC() { ClearStatusHint(); }

bool VARPC::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text7 && event->type() == QEvent::FocusIn) {
        ShowHintF5();
        // Entering the name starts another entry; the window coming forward
        // again (a message, the lookup list) keeps the one shown, and so
        // does the cursor put back to a name refused.
        if (FocusIs(watched, event, kOwnMoves)) text1->clear();
    } else if (watched == text7 && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        accounts::RunLookupList(text7, QStringLiteral("ricerca1"));
        return true;
    } else if (watched == text1 && event->type() == QEvent::FocusIn && FocusIs(watched, event, kMoves)) {
        text1->selectAll();
    }
    return windows::Form::eventFilter(watched, event);
}

// Leaving the entry's field: the entry is looked up by its name.
bool VARPC::lookUp() {
    ClearStatusHint();
    if (text7->text().isEmpty()) return true;
    accounts::LoadedAccount found;
    const bool ok = accounts::LookUpAccountToRename(text7->text(), found);
    loaded_ = found;
    return ok;
}

void VARPC::RenameAccount() {
    if (!checks_->runAll()) return;
    switch (accounts::RenameChartAccount(loaded_, text1->text())) {
    case accounts::RenameOutcome::Renamed:
        text1->clear();
        text7->clear();
        text7->setEnabled(true);
        text7->setFocus();
        break;
    case accounts::RenameOutcome::NoAccount:
        PutCursorBack(text7);
        break;
    default:
        PutCursorBack(text1);
        break;
    }
}

TAVRO_REGISTER_WINDOW(VARPC)
