#pragma once
// AMMBENE: marks a year as depreciated across the asset register
// ("Ammortamento beni ammortizzabili").

#include "assets/YearMarkWindows.h"

class AMMBENE : public YearMarkWindow {
    Q_OBJECT
public:
    explicit AMMBENE(QWidget* parent = nullptr);
};
