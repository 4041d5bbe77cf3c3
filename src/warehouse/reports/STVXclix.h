#pragma once
// STVXclix: what one customer has bought in a period, movement by movement ("Venduto per cliente").

#include "warehouse/reports/PeriodStatisticWindow.h"

class STVXclix : public PeriodStatisticWindow {
    Q_OBJECT
public:
    explicit STVXclix(QWidget* parent = nullptr);
};
