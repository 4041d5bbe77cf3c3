#pragma once
// STAMOVM: the stock movements of a period, of one type or all, of one
// article and of one party when asked ("Stampa movimenti di magazzino").

#include "warehouse/reports/MovementWindow.h"

class QCheckBox;

class STAMOVM : public MovementWindow {
    Q_OBJECT
public:
    explicit STAMOVM(QWidget* parent = nullptr);
    QCheckBox* Check1;

    void PrintStockMovements();
};
