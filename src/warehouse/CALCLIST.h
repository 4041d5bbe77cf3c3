#pragma once
// CALCLIST: prints what the price-list update would store, article by
// article, without storing it.

#include "warehouse/PriceListWindows.h"

class CALCLIST : public PriceListWindow {
    Q_OBJECT
public:
    explicit CALCLIST(QWidget* parent = nullptr);

    // "OK": the recomputed prices composed and previewed or printed.
    void PrintCalculatedPriceList();
};
