#pragma once
// RIEP1: what the year's registrations brought to each summary account,
// revenues beside costs, with their totals and difference ("Riepilogo costi e
// ricavi").

#include "shared/Window.h"

class QLabel;
class QListWidget;

class RIEP1 : public windows::Form {
    Q_OBJECT
public:
    explicit RIEP1(QWidget* parent = nullptr);

    QLabel* Label2;      // "Ricavi"
    QListWidget* List1;  // the revenue summary accounts
    QLabel* Label1;      // "Costi"
    QListWidget* list2;  // the cost summary accounts
    QLabel* Label3;      // total of revenues
    QLabel* Label4;      // total of costs
    QLabel* Label5;      // revenues minus costs
};
