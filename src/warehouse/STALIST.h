#pragma once
// STALIST: prints the stored prices of one price list for the articles that
// pass the filters, in code or description order.

#include "warehouse/PriceListWindows.h"

class STALIST : public PriceListWindow {
    Q_OBJECT
public:
    explicit STALIST(QWidget* parent = nullptr);

    // "OK": the list composed and previewed or printed.
    void PrintPriceList();
};
