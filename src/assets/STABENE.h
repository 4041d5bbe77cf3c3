#pragma once
// STABENE: prints asset cards, one asset, a category and class, or all
// ("Stampa schede beni ammortizzabili").

#include "shared/Window.h"

class FieldChecks;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class STABENE : public windows::Form {
    Q_OBJECT
public:
    explicit STABENE(QWidget* parent = nullptr);
    QRadioButton *Option1, *Option2, *Option3;
    QLineEdit *text17, *text2, *text3, *text10;
    QLabel *Label2, *Label3;
    QCheckBox *Check3, *Check4, *Check5, *Check40, *Check1;
    QPushButton *command1, *Command2;

    // "OK".
    void Print();

private:
    void enableFields();
    bool checkAsset();
    void PrintAssetCards();
    FieldChecks* checks_;
};
