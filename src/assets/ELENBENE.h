#pragma once
// ELENBENE: prints the list of the assets with what each has to depreciate,
// has depreciated and has left ("Stampa elenco beni ammortizzabili").

#include "shared/Window.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class ELENBENE : public windows::Form {
    Q_OBJECT
public:
    explicit ELENBENE(QWidget* parent = nullptr);
    QLineEdit *text2, *text3;
    QCheckBox *Check2, *Check4, *Check1;
    QPushButton *command1, *Command2;

    void PrintAssetList();
};
