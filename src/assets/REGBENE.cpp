// REGBENE: registers a new depreciable asset with its depreciation plan
// ("Registrazione bene ammortizzabile").
#include "assets/REGBENE.h"

#include "assets/Assets.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/archive/Vmx.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace assets;

// The shared entry is built first, because the check on text1 and every connection below use its
// fields, buttons and grid. A grid edit reflows the plan with true as the third argument; VARBENE
// passes false.
REGBENE::REGBENE(QWidget* parent)
    : windows::Form({.name = "REGBENE", .title = QStringLiteral("Registrazione bene ammortizzabile"),
                     .twipsSize = {11520, 7800}, .placement = windows::Placement::Own, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    entry.build(this, ReflowGridSetup());
    Check20 = add<QCheckBox>("Check20", QStringLiteral("Già ammortizzato al 100%"), {8160, 2160, 3200, 315});
    // The uniqueness check is registered with the entry's field checks, so it runs when the
    // description is left and again from runAll when saving.
    entry.checks->add(entry.text1, [this] { return CheckAssetDescriptionUnique(entry.text1->text()); });
    connect(entry.command1, &QPushButton::clicked, this, [this] { entry.buildPlan(false); });
    connect(entry.Command2, &QPushButton::clicked, this, [this] { RegisterAsset(); });
    connect(entry.Command3, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(entry.TDBGrid1, &PlanGrid::cellEdited, this, [this](int row, int column) { entry.reflow(row, column, true); });
}

// An empty description passes. So does any lookup result other than vmx::Ok, whether not found or
// failed. Only a found asset beeps, warns and returns false.
bool REGBENE::CheckAssetDescriptionUnique(const QString& description) {
    if (description.isEmpty()) return true;
    AssetRecord found;
    if (FindAssetByDescription(description, found) != vmx::Ok) return true;
    Beep();
    ShowMessage(QStringLiteral("Bene ammortizzabile già presente"), MsgExclamation, QString());
    return false;
}

void REGBENE::RegisterAsset() {
    // A blank description ends the save silently, with no beep or message.
    if (entry.text1->text().trimmed().isEmpty()) return;
    // The checks made when the fields were left are made again, and the
    // description once more as it will be stored.
    if (!entry.checks->leaveForSave() || !entry.checks->runAll()) return;
    // The trimmed text is checked here because that is what is stored below; the field check ran
    // on the text as typed.
    if (!CheckAssetDescriptionUnique(entry.text1->text().trimmed())) {
        entry.text1->setFocus();
        return;
    }
    PlanInputs in;
    if (!entry.readInputs(in)) return;
    // false is the new-asset case; VARBENE passes true for a change.
    if (!entry.checkAmountsForSave(in, false)) return;
    const DepreciationPlan& plan = entry.TDBGrid1->model()->plan();
    // "Già ammortizzato al 100%" needs both a rate of exactly 100 and a plan whose last row is row
    // 0. A 100% rate spread over two rows is refused by the second test.
    if (Check20->isChecked() && in.rate != 100) {
        Beep();
        ShowMessage(QStringLiteral("E' stato selezionato già ammortizzato al 100%, ma la percentuale di ammortamento "
                                   "inserita non corrisponde"),
                    MsgExclamation, QString());
        return;
    }
    if (Check20->isChecked() && plan.lastRow() != 0) {
        Beep();
        ShowMessage(QStringLiteral("E' stato selezionato già ammortizzato al 100%, ma c'è una incongruenza nei dati"),
                    MsgExclamation, QString());
        return;
    }
    const Currency sum = plan.total();
    // A zero total means no instalment was planned, so it is refused before the comparison with
    // the amount.
    if (sum.isZero()) {
        Beep();
        ShowMessage(QStringLiteral("Nessuna rata pianificata"), MsgExclamation, QString());
        return;
    }
    // Both sides are compared as Currency, not as doubles. For example, 1000.00 to depreciate
    // against rows of 333.33, 333.33 and 333.34 passes.
    if (Currency::fromDouble(in.amountToDepreciate) != sum) {
        Beep();
        ShowMessage(QStringLiteral("Il totale delle quote annuali non è uguale all'importo da ammortizzare"),
                    MsgExclamation, QStringLiteral("Attenzione"));
        return;
    }
    AssetRecord a;
    a.description = entry.text1->text().trimmed();
    a.category = entry.text2->text();
    a.assetClass = entry.text3->text();
    a.depreciationRate = in.rate;
    a.documentRef = entry.text5->text();
    a.purchaseDate = entry.text4->dateText();
    a.purchaseAmount = in.purchaseAmount;
    a.amountAlreadyDepreciated = in.amountAlreadyDepreciated;
    a.amountToDepreciate = in.amountToDepreciate;
    a.assetNote = entry.text10->text();
    a.halfFirstYear = entry.Check1->isChecked() ? 1 : 0;
    // Marks start at zero. Only with Check20 is row 0 marked as depreciated. StorePlanInRecord
    // returning false means the plan does not fit the record.
    std::array<qint16, kMaxPlanRows> marks{};
    if (Check20->isChecked()) marks[0] = 1;
    if (!StorePlanInRecord(plan, marks, a)) {
        TellPlanTooLong();
        return;
    }
    QString key;
    if (assets::RegisterAsset(a, key) != Outcome::Done) return;  // reported; what was typed stays
    // After a successful registration the form is emptied and focus returns to the description,
    // ready for the next asset.
    entry.clear();
    entry.text1->setFocus();
}

TAVRO_REGISTER_WINDOW(REGBENE)
