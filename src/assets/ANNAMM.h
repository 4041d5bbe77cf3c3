#pragma once
// ANNAMM: cancels the depreciation mark of a year across the asset register
// ("Annullamento ammortamento beni ammortizzabili").

#include "assets/YearMarkWindows.h"

class ANNAMM : public YearMarkWindow {
    Q_OBJECT
public:
    explicit ANNAMM(QWidget* parent = nullptr);
};
