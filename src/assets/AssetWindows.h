#pragma once
// What the asset windows share: the fields of an asset with their captions,
// places and leave checks, the plan grid below them, the plan built from the
// fields and re-flowed after an edit, and the asset field with its F5 lookup.
// REGBENE and VARBENE are this entry plus their own save.

#include "assets/DepreciationPlan.h"
#include "assets/PlanGrid.h"

#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class AmountField;
class DateField;
class RateField;
class FieldChecks;

namespace assets {

// The asset fields of the registration and change windows.
struct AssetEntry {
    QLineEdit* text1 = nullptr;  // "Descrizione"
    QLineEdit* text2 = nullptr;  // "Categoria"
    QLineEdit* text3 = nullptr;  // "Classe"
    DateField* text4 = nullptr;  // "Data"
    QLineEdit* text5 = nullptr;  // "Documento"
    AmountField* text6 = nullptr;  // "Importo"
    AmountField* text7 = nullptr;  // "Importo già ammort."
    AmountField* text8 = nullptr;  // "Importo da ammort."
    RateField* text9 = nullptr;    // "%"
    QCheckBox* Check1 = nullptr;   // "Riduzione 50% primo anno"
    QLineEdit* text10 = nullptr;   // "Note"
    PlanGrid* TDBGrid1 = nullptr;
    QPushButton* command1 = nullptr;  // "&Pianifica"
    QPushButton* Command2 = nullptr;  // "&Registra"
    QPushButton* Command3 = nullptr;  // "&Annulla"
    FieldChecks* checks = nullptr;

    // Makes the fields on `w`; `registration` adds the leave check of the
    // description (the change window tests it at saving).
    void build(QWidget* w, const PlanGridSetup& grid);
    // The checks made when the rate and the date are left; a rate within
    // its bounds is shown with its two decimals.
    bool checkRate();
    bool checkDate();

    // Reads an amount field; an unreadable text is told and focused.
    static bool readAmount(AmountField* f, double& out);
    // The amounts, the rate and the option; false when one is unreadable.
    bool readInputs(PlanInputs& in);
    // "&Pianifica": the checks, then the plan; `change` makes the change
    // window's twin (no amount checks, a question before replacing).
    void buildPlan(bool change);
    // After an edit of a cell: the re-flow, the redraw; `registration` adds
    // the warning of totals above the amount.
    void reflow(int row, int column, bool registration);
    // The amount checks of a save: a negative or zero amount to depreciate
    // is told; a zero "Importo da ammort." is told by the change window and
    // passed over in silence by the registration.
    bool checkAmountsForSave(const PlanInputs& in, bool change);
    // Empties the text fields and the plan (its last row goes with it).
    void clear();
};

// A plan longer than the record holds: a beep and the warning.
void TellPlanTooLong();
// Leaving an asset field: an empty field or one naming an asset passes; any
// other text beeps and keeps the focus.
bool AssetFieldNamesAnAsset(QLineEdit* field);

// Asks the lookup list for an asset, seeded with the field's text, and puts
// the choice into the field (empty when the list was left with Esc).
void LookUpAsset(QLineEdit* field);
// Gives `field` the F5 hint on entry and the lookup on F5, followed by
// `afterChoice` when given.
void UseAssetLookup(QLineEdit* field, std::function<void()> afterChoice = {});

}  // namespace assets
