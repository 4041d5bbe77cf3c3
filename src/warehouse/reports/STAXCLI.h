#pragma once
// STAXCLI: what was sold to one customer, article by article, in a period ("Venduto articoli per cliente").

#include "warehouse/reports/SoldArticlesWindow.h"

class STAXCLI : public SoldArticlesWindow {
    Q_OBJECT
public:
    explicit STAXCLI(QWidget* parent = nullptr);
};
