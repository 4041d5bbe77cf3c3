#pragma once
// STAQXART: what was bought of one article in a period, movement by movement ("Acquistato per articolo").

#include "warehouse/reports/PeriodStatisticWindow.h"

class STAQXART : public PeriodStatisticWindow {
    Q_OBJECT
public:
    explicit STAQXART(QWidget* parent = nullptr);
};
