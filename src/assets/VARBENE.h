#pragma once
// VARBENE: changes a registered asset and its depreciation plan
// ("Variazione bene ammortizzabile").

#include "assets/AssetWindows.h"
#include "shared/Window.h"

#include <array>

class FieldChecks;

class VARBENE : public windows::Form {
    Q_OBJECT
public:
    explicit VARBENE(QWidget* parent = nullptr);

    assets::AssetEntry entry;
    QLineEdit* text17;  // "Bene ammortizzabile"

    QString loadedAssetKey;
    QString loadedDescription;
    // The loaded rows' depreciated marks, as the grid draws and guards them.
    std::array<qint16, assets::kMaxPlanRows>& rowDepreciatedMarks() { return entry.TDBGrid1->model()->marks(); }

    // Leaving "Bene ammortizzabile": loads the asset it names.
    bool LoadAssetForChange();
    // "&Registra".
    void ChangeAsset();

private:
    FieldChecks* assetField_;
};
