#pragma once
// STAQXFOR: what one supplier has sold in a period, movement by movement ("Acquistato per fornitore").

#include "warehouse/reports/PeriodStatisticWindow.h"

class STAQXFOR : public PeriodStatisticWindow {
    Q_OBJECT
public:
    explicit STAQXFOR(QWidget* parent = nullptr);
};
