#pragma once
// STAXper: what was sold to all customers, article by article, in a period ("Venduto articoli per periodo").

#include "warehouse/reports/SoldArticlesWindow.h"

class STAXper : public SoldArticlesWindow {
    Q_OBJECT
public:
    explicit STAXper(QWidget* parent = nullptr);
};
