#pragma once
// REGBENE: registers a new depreciable asset with its depreciation plan
// ("Registrazione bene ammortizzabile").

#include "assets/AssetWindows.h"
#include "shared/Window.h"

class QCheckBox;

class REGBENE : public windows::Form {
    Q_OBJECT
public:
    explicit REGBENE(QWidget* parent = nullptr);

    assets::AssetEntry entry;
    QCheckBox* Check20;  // "Già ammortizzato al 100%"

    // Leaving "Descrizione": an asset of that description is refused.
    bool CheckAssetDescriptionUnique(const QString& description);
    // "&Registra".
    void RegisterAsset();
};
