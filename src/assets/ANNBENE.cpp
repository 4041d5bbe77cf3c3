// ANNBENE: deletes an asset with its whole plan ("Annullamento bene
// ammortizzabile").
#include "assets/ANNBENE.h"

#include "assets/AssetWindows.h"
#include "assets/Assets.h"
#include "shared/EntryFields.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/RoutineTexts.h"
#include "shared/State.h"
#include "shared/archive/Vmx.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ANNBENE::ANNBENE(QWidget* parent)
    : windows::Dialog({.name = "ANNBENE", .title = QStringLiteral("Annullamento bene ammortizzabile"),
                       .twipsSize = {4200, 1800}, .placement = windows::Placement::Screen, .unloadOnClose = true,
                       .editMenu = true},
                      parent) {
    add<QLabel>("Label11", QStringLiteral("Bene ammortizzabile"), {240, 120, 3600, 240});
    text17 = add<QLineEdit>("text17", QString(), {240, 360, 3600, 315});
    text17->setMaxLength(30);
    command1 = add<QPushButton>("command1", QStringLiteral("&Elimina"), {600, 900, 1320, 405});
    command2 = add<QPushButton>("command2", QStringLiteral("&Annulla"), {2160, 900, 1320, 405});
    assets::UseAssetLookup(text17);
    // Leaving text17 runs CheckAssetExists. Exempting command2 lets "Annulla" close the window
    // even while the field holds a name that matches no asset.
    checks_ = new FieldChecks(this);
    checks_->exempt(command2);
    checks_->add(text17, [this] { return CheckAssetExists(); });
    connect(command1, &QPushButton::clicked, this, [this] { DeleteAsset(); });
    connect(command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

bool ANNBENE::CheckAssetExists() { return assets::AssetFieldNamesAnAsset(text17); }

void ANNBENE::DeleteAsset() {
    // A name just typed that names no asset has beeped: nothing is asked
    // about it.
    if (!checks_->leaveForSave()) return;
    // An empty field means nothing to delete, and it is left without a beep or a question.
    if (text17->text().isEmpty()) return;
    // The default answer is No, so a plain Enter on the question never deletes anything.
    if (ShowMessage(QStringLiteral("Il bene ammortizzabile sarà cancellato definitivamente e non potrà essere "
                                   "recuperato. Confermare l'operazione?"),
                    MsgYesNoDefaultNo, QString()) != AnswerYes)
        return;
    AssetRecord a;
    QString key;
    // The asset is looked up again after the question, and the key it yields is what DeleteAsset
    // removes.
    if (assets::FindAssetByDescription(text17->text(), a, &key) != vmx::Ok) {
        // The description names no asset (any more): nothing to delete, nothing to log.
        Beep();
        PutCursorBack(text17);
        return;
    }
    // On failure the field keeps its text, so the same asset can be tried again.
    if (assets::DeleteAsset(key) != vmx::Ok) return;  // reported
    // The log text must be set in G.PendingLogText before AppendErrorLog writes it; it uses the
    // description while the field still holds it.
    G.PendingLogText = QStringLiteral("Cancellato dai beni ammortizzabili ") + text17->text();
    AppendErrorLog();
    // The field is cleared and focused so the next asset can be typed at once.
    text17->clear();
    text17->setFocus();
}

TAVRO_REGISTER_WINDOW(ANNBENE)
