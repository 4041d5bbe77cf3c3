#pragma once
// RIEPBENE: the year's depreciation summed over the register, in general or
// by category or class ("Riepilogo ammortamenti").

#include "shared/Window.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class RIEPBENE : public windows::Form {
    Q_OBJECT
public:
    explicit RIEPBENE(QWidget* parent = nullptr);
    QLineEdit* text1;  // "Anno"
    QRadioButton *Option1, *Option2, *Option3;
    QCheckBox* Check1;
    QListWidget* List1;
    QPushButton *Command3, *Command2, *command1;

    // "OK".
    void ShowSummary();
    // "&Stampa".
    void PrintSummary();

private:
    void BuildDepreciationSummary();
};
