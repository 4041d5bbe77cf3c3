#pragma once
// VISBENE: shows one asset with its depreciation plan, changing nothing
// ("Bene ammortizzabile").

#include "assets/PlanGrid.h"
#include "shared/Window.h"

class QLabel;
class QLineEdit;

class VISBENE : public windows::Form {
    Q_OBJECT
public:
    explicit VISBENE(QWidget* parent = nullptr);

    QLabel *Label101, *Label300, *Label102, *Label103, *Label104, *Label105, *Label106, *Label107, *Label108,
        *Label109, *Label200, *Label110;
    assets::PlanGrid* TDBGrid1;
    QLineEdit* text17;  // "Bene ammortizzabile"

    // Shows the asset `text17` names; false (beep) when none.
    bool ShowAsset();
};
