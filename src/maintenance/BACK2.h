#pragma once
// "Ripristino archivi": puts the archives of a backup back into the data
// folder, with the company register or keeping the present one, or extracts
// them into another folder.

#include "shared/Window.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class BACK2 : public windows::Dialog {
    Q_OBJECT
public:
    explicit BACK2(QWidget* parent = nullptr);

    QLineEdit* text1;       // "Unità e nome file di backup"
    QPushButton* command1;  // "&Sfoglia"
    QRadioButton* Option1;  // "Posizione originale"
    QRadioButton* Option2;  // "Directory alternativa"
    QLineEdit* text2;       // the other folder
    QPushButton* Command4;  // "S&foglia"
    QCheckBox* Check1;      // with the company register
    QProgressBar* ProgressBar1;
    QPushButton* Command2;  // "OK"
    QPushButton* Command3;  // "&Annulla"

private:
    void run();
};
