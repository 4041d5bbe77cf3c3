#pragma once
// STVXART: what one article has venduto in a period, movement by movement ("Venduto per articolo").

#include "warehouse/reports/ArticleStatisticWindow.h"

class STVXART : public ArticleStatisticWindow {
    Q_OBJECT
public:
    explicit STVXART(QWidget* parent = nullptr);
};
