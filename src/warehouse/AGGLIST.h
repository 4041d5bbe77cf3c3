#pragma once
// AGGLIST: recomputes one price list of the articles that pass the filters by
// three percentages in cascade and a rounding mode, and stores the results.

#include "warehouse/PriceListWindows.h"

class AGGLIST : public PriceListWindow {
    Q_OBJECT
public:
    explicit AGGLIST(QWidget* parent = nullptr);

    // "OK": the question, then every article that passes rewritten under its lock.
    void UpdatePriceList();
};
