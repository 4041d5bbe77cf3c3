#pragma once
// STVXART: what was sold of one article in a period, movement by movement ("Venduto per articolo").

#include "warehouse/reports/PeriodStatisticWindow.h"

class STVXART : public PeriodStatisticWindow {
    Q_OBJECT
public:
    explicit STVXART(QWidget* parent = nullptr);
};
