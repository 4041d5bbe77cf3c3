#pragma once
// ANNBENE: deletes an asset with its whole plan ("Annullamento bene
// ammortizzabile").

#include "shared/Window.h"

class FieldChecks;
class QLineEdit;
class QPushButton;

class ANNBENE : public windows::Dialog {
    Q_OBJECT
public:
    explicit ANNBENE(QWidget* parent = nullptr);
    QLineEdit* text17;     // "Bene ammortizzabile"
    QPushButton* command1;  // "&Elimina"
    QPushButton* command2;  // "&Annulla"

    bool CheckAssetExists();
    void DeleteAsset();

private:
    FieldChecks* checks_;
};
