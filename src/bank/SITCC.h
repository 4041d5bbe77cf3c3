#pragma once
// SITCC: the balances of the bank accounts and of the cash on hand
// ("Situazione conti correnti e cassa contante").

#include "shared/Window.h"

class QLabel;
class QListWidget;

class SITCC : public windows::Form {
    Q_OBJECT
public:
    explicit SITCC(QWidget* parent = nullptr);

    QLabel* Label1;      // the heading
    QListWidget* List1;  // the lines

    void ShowAccountBalances();
};
