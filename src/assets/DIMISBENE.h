#pragma once
// DIMISBENE: records that an asset has left the business ("Dismissione bene
// ammortizzabile").

#include "shared/Window.h"

class DateField;
class FieldChecks;
class QLineEdit;
class QPushButton;

class DIMISBENE : public windows::Form {
    Q_OBJECT
public:
    explicit DIMISBENE(QWidget* parent = nullptr);
    QLineEdit* text17;      // "Bene ammortizzabile"
    DateField* text4;       // "Data"
    QLineEdit* text10;      // "Note"
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla"

    bool CheckDisposalAsset();
    bool CompleteDisposalDate();
    void DisposeAsset();

private:
    FieldChecks* checks_;
};
