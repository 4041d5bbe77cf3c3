// DIMISBENE: records that an asset has left the business ("Dismissione bene
// ammortizzabile").
#include "assets/DIMISBENE.h"

#include "assets/AssetWindows.h"
#include "assets/Assets.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/RoutineTexts.h"
#include "shared/State.h"
#include "shared/archive/Vmx.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DIMISBENE::DIMISBENE(QWidget* parent)
    : windows::Form({.name = "DIMISBENE", .title = QStringLiteral("Dismissione bene ammortizzabile"),
                     .twipsSize = {6000, 2700}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    add<QLabel>("Label11", QStringLiteral("Bene ammortizzabile"), {240, 120, 3600, 240});
    text17 = add<QLineEdit>("text17", QString(), {240, 360, 3600, 315});
    text17->setMaxLength(30);
    add<QLabel>("Label4", QStringLiteral("Data"), {240, 720, 1400, 240});
    text4 = add<DateField>("text4", QString(), {240, 960, 1400, 315});
    text4->setPresetWithYear(true);
    add<QLabel>("Label6", QStringLiteral("Note"), {240, 1320, 5400, 240});
    text10 = add<QLineEdit>("text10", QString(), {240, 1560, 5400, 315});
    text10->setMaxLength(64);
    const QFont courier(QStringLiteral("Courier New"), 10);
    // DateField converts to QLineEdit here, so all three fields can share one list and get the
    // same fixed-pitch font.
    for (QLineEdit* f : {text17, static_cast<QLineEdit*>(text4), text10}) f->setFont(courier);
    command1 = add<QPushButton>("command1", QStringLiteral("&Registra"), {1560, 2040, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {3000, 2040, 1320, 405});
    // No callback is passed, so F5 only fills the asset field.
    assets::UseAssetLookup(text17);
    checks_ = new FieldChecks(this);
    // Annulla is exempt, so pressing it runs neither leave check and closes the window.
    checks_->exempt(Command2);
    checks_->add(text17, [this] { return CheckDisposalAsset(); });
    checks_->add(text4, [this] { return CompleteDisposalDate(); });
    connect(command1, &QPushButton::clicked, this, [this] { DisposeAsset(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

// The asset field passes when empty or when it names a stored asset exactly.
bool DIMISBENE::CheckDisposalAsset() { return assets::AssetFieldNamesAnAsset(text17); }

bool DIMISBENE::CompleteDisposalDate() {
    // An empty date is filled with today's text before the test, so leaving it empty passes
    // whenever that text is valid.
    if (text4->isEmptyDate()) text4->setDateText(G.TodayText);
    QString d = text4->dateText();
    return IsValidDate(d);
}

void DIMISBENE::DisposeAsset() {
    // A field just left and refused has said so: the disposal's own checks
    // would only repeat it.
    if (!checks_->leaveForSave()) return;
    // With no asset typed, the press does nothing and shows no message.
    if (text17->text().isEmpty()) return;
    QString date = text4->dateText();
    if (!IsValidDate(date)) {
        PutCursorBack(text4);
        return;
    }
    AssetRecord a;
    QString key;
    // The description must match exactly, and key gets the asset's number for the rewrite; any
    // other status only beeps and puts the cursor back in the asset field.
    if (assets::FindAssetByDescription(text17->text(), a, &key) != vmx::Ok) {
        Beep();
        PutCursorBack(text17);
        return;
    }
    const QString already = QStringLiteral("   Il bene ammortizzabile risulta già dismesso");
    const QString before = QStringLiteral("La data inserita è precedente alla data di acquisto.");
    // These early checks use the record as read now, so a refusal comes before the irreversible
    // question; assets::DisposeAsset repeats both tests under the lock.
    if (a.disposedFlag == 1) {
        Beep();
        ShowMessage(already, MsgExclamation, QString());
        return;
    }
    if (DateToKey(date) < DateToKey(a.purchaseDate)) {
        Beep();
        ShowMessage(before, MsgExclamation, QString());
        return;
    }
    if (ShowMessage(QStringLiteral("Il bene ammortizzabile sarà dismesso definitivamente e non potrà essere "
                                   "annullata l'operazione. Confermare?"),
                    MsgYesNoDefaultNo, QString()) != AnswerYes)
        return;
    // Read again under its lock: what changed since the questions is judged again.
    switch (assets::DisposeAsset(key, date, text10->text())) {
    case assets::Outcome::Done: break;
    case assets::Outcome::Disposed:
        Beep();
        ShowMessage(already, MsgExclamation, QString());
        return;
    case assets::Outcome::BeforePurchase:
        Beep();
        ShowMessage(before, MsgExclamation, QString());
        return;
    // The asset was deleted after it was read, so there is only a beep and the fields stay as
    // typed.
    case assets::Outcome::NotFound: Beep(); return;
    default: return;  // reported; the fields keep what was typed
    }
    // Only after a disposal is written are the fields emptied and the focus returned to the asset
    // field, ready for the next asset.
    text17->clear();
    text4->setDateText(QString());
    text10->clear();
    text17->setFocus();
}

TAVRO_REGISTER_WINDOW(DIMISBENE)
