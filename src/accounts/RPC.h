#pragma once
// RPC: adds a summary account or an account under a summary account
// ("Registrazione piano dei conti").

#include "shared/Window.h"

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class RPC : public windows::Form {
    Q_OBJECT
public:
    explicit RPC(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* text1;       // the name
    QRadioButton* Option1;  // "Mastro (riepilogo conti)"
    QRadioButton* Option2;  // "Conto"
    QFrame* frame2;
    QRadioButton* Option5;  // "Costi"
    QRadioButton* Option6;  // "Ricavi"
    QLabel* Label7;
    QListWidget* List1;     // the summary accounts
    QPushButton* command1;  // "&Registra"
    QPushButton* Command3;  // "&Annulla"

    // "&Registra".
    void AddAccount();

private:
    void chooseSummary();
    void chooseAccount();
    QButtonGroup* natures_;
};
