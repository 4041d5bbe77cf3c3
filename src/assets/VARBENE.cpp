// VARBENE: changes a registered asset and its depreciation plan
// ("Variazione bene ammortizzabile").
#include "assets/VARBENE.h"

#include "assets/Assets.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/RoutineTexts.h"
#include "shared/archive/Vmx.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace assets;

// The same reflowing entry as REGBENE is built. Grid edits pass false as the third argument to
// reflow, and "Registra" saves over the loaded asset.
VARBENE::VARBENE(QWidget* parent)
    : windows::Form({.name = "VARBENE", .title = QStringLiteral("Variazione bene ammortizzabile"),
                     .twipsSize = {11520, 7800}, .placement = windows::Placement::Own, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    entry.build(this, ReflowGridSetup());
    add<QLabel>("Label17", QStringLiteral("Bene ammortizzabile"), {120, 6900, 3600, 240});
    text17 = add<QLineEdit>("text17", QString(), {120, 7140, 3600, 315});
    text17->setMaxLength(30);
    UseAssetLookup(text17);
    // The asset field has its own checks. The close button is exempt from them, so the window can
    // close past an asset name that is not found.
    assetField_ = new FieldChecks(this);
    assetField_->exempt(entry.Command3);
    assetField_->add(text17, [this] { return LoadAssetForChange(); });
    connect(entry.command1, &QPushButton::clicked, this, [this] { entry.buildPlan(true); });
    connect(entry.Command2, &QPushButton::clicked, this, [this] { ChangeAsset(); });
    connect(entry.Command3, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(entry.TDBGrid1, &PlanGrid::cellEdited, this,
            [this](int row, int column) { entry.reflow(row, column, false); });
    // The tab order runs from the close button into the asset field, which sits below the entry.
    setTabOrder(entry.Command3, text17);
    // The change starts from the asset to change.
    text17->setFocus();
}

// An empty name passes with nothing loaded.
bool VARBENE::LoadAssetForChange() {
    ClearStatusHint();
    if (text17->text().isEmpty()) return true;
    AssetRecord a;
    QString key;
    // A name not found forgets the loaded key and returns false. A later save then beeps instead
    // of writing over the asset loaded before.
    if (FindAssetByDescription(text17->text(), a, &key) != vmx::Ok) {
        // Whatever was loaded before is no longer the window's to save.
        loadedAssetKey.clear();
        Beep();
        return false;
    }
    // A disposed asset also forgets the key but returns true, so the field can be left. The fields
    // already shown stay, yet they cannot be saved.
    if (a.disposedFlag == 1) {
        loadedAssetKey.clear();
        Beep();
        ShowMessage(QStringLiteral("Bene già dismesso"), MsgExclamation, QString());
        return true;
    }
    // The key selects the record to overwrite. The description is kept to tell whether a rename
    // needs a uniqueness check.
    loadedAssetKey = key;
    loadedDescription = a.description;
    entry.text1->setText(a.description);
    entry.text2->setText(a.category);
    entry.text3->setText(a.assetClass);
    entry.text4->setDateText(a.purchaseDate);
    entry.text5->setText(a.documentRef);
    entry.text10->setText(a.assetNote);
    entry.text6->setValue(a.purchaseAmount);
    entry.text7->setValue(a.amountAlreadyDepreciated);
    entry.text8->setValue(a.amountToDepreciate);
    entry.text9->setValue(a.depreciationRate);
    entry.Check1->setChecked(a.halfFirstYear == 1);
    entry.TDBGrid1->setCaption(a.manualPlanFlag == 1 ? QStringLiteral("Piano ammortamento (registrato manualmente)")
                                                     : QStringLiteral("Piano ammortamento"));
    // The marks are written into the grid model's own array, which the grid reads to draw marked
    // rows and refuse their edits.
    rowDepreciatedMarks() = MarksFromRecord(a);
    entry.TDBGrid1->setPlan(PlanFromRecord(a));
    // The plan cannot be rebuilt while any row up to the last plan row is marked as depreciated.
    entry.command1->setEnabled(!AnyMarked(rowDepreciatedMarks(), a.lastPlanRow));
    // The lookup field is emptied once the asset shows in the entry fields.
    text17->clear();
    return true;
}

void VARBENE::ChangeAsset() {
    // A blank description ends the save silently.
    if (entry.text1->text().trimmed().isEmpty()) return;
    if (loadedAssetKey.isEmpty()) {  // no asset loaded here: nothing may be overwritten
        Beep();
        PutCursorBack(text17);
        return;
    }
    if (!entry.checks->leaveForSave() || !entry.checks->runAll()) return;
    PlanInputs in;
    if (!entry.readInputs(in)) return;
    if (!entry.checkAmountsForSave(in, true)) return;
    // The description is stored as typed, untrimmed, unlike REGBENE.
    const QString typed = entry.text1->text();
    // The comparison ignores case. Renaming "Auto" to "AUTO" skips the lookup, while any other
    // rename is checked.
    if (typed.toUpper() != loadedDescription.toUpper()) {
        AssetRecord other;
        QString otherKey;
        bool taken = false;
        // Both the text as typed and the trimmed text are looked up. A match under the loaded key
        // is the asset's own record and does not count.
        for (const QString& d : {typed, typed.trimmed()})
            if (FindAssetByDescription(d, other, &otherKey) == vmx::Ok && otherKey != loadedAssetKey) taken = true;
        if (taken) {
            Beep();
            ShowMessage(QStringLiteral("Descrizione già registrata"), MsgExclamation, QStringLiteral("Errore"));
            PutCursorBack(entry.text1);
            return;
        }
    }
    const DepreciationPlan& plan = entry.TDBGrid1->model()->plan();
    // A plan whose instalments total zero is refused.
    if (plan.total().isZero()) {
        Beep();
        ShowMessage(QStringLiteral("Nessuna rata pianificata"), MsgExclamation, QString());
        return;
    }
    AssetChange c;
    c.description = typed;
    c.category = entry.text2->text();
    c.assetClass = entry.text3->text();
    c.depreciationRate = in.rate;
    c.documentRef = entry.text5->text();
    c.purchaseDate = entry.text4->dateText();
    c.purchaseAmount = in.purchaseAmount;
    c.amountAlreadyDepreciated = in.amountAlreadyDepreciated;
    c.amountToDepreciate = in.amountToDepreciate;
    c.assetNote = entry.text10->text();
    c.halfFirstYear = entry.Check1->isChecked();
    c.plan = plan;
    // Only Done goes on to clear the form. Every other outcome returns and keeps what was typed.
    switch (assets::ChangeAsset(loadedAssetKey, c)) {
    case Outcome::Done: break;
    case Outcome::Disposed:
        Beep();
        ShowMessage(QStringLiteral("Bene già dismesso"), MsgExclamation, QString());
        return;
    case Outcome::TooManyRows: TellPlanTooLong(); return;
    case Outcome::NotFound: Beep(); return;  // deleted meanwhile: what was typed stays
    default: return;                         // reported
    }
    // The key is cleared with the form, so a second "Registra" without a new load beeps at the
    // empty-key test.
    loadedAssetKey.clear();
    entry.clear();
    text17->clear();
    text17->setFocus();
}

TAVRO_REGISTER_WINDOW(VARBENE)
