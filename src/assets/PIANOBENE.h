#pragma once
// PIANOBENE: an asset's depreciation plan typed by hand, row by row
// ("Registrazione manuale piano ammortamento").

#include "assets/PlanGrid.h"
#include "shared/Window.h"

class FieldChecks;
class QLineEdit;
class QPushButton;

class PIANOBENE : public windows::Form {
    Q_OBJECT
public:
    explicit PIANOBENE(QWidget* parent = nullptr);
    QLineEdit* text17;  // "Bene ammortizzabile"
    assets::PlanGrid* TDBGrid1;
    QPushButton* command1;  // "&Inserisci riga"
    QPushButton* Command4;  // "&Elimina riga"
    QPushButton* Command2;  // "&Registra"
    QPushButton* Command3;  // "&Annulla"

    void ResetPlanGrid();
    bool LoadManualPlan();
    void InsertPlanRow();
    void DeleteLastPlanRow();
    void SaveManualPlan();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString loadedKey_;  // the asset whose plan the grid shows
    FieldChecks* checks_;
};
