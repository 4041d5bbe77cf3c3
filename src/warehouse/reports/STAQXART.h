#pragma once
// STAQXART: what one article has acquistato in a period, movement by movement ("Acquistato per articolo").

#include "warehouse/reports/ArticleStatisticWindow.h"

class STAQXART : public ArticleStatisticWindow {
    Q_OBJECT
public:
    explicit STAQXART(QWidget* parent = nullptr);
};
