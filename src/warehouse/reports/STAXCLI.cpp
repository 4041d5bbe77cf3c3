// STAXCLI: what was sold to one customer, article by article, in a period ("Venduto articoli per cliente").
#include "warehouse/reports/STAXCLI.h"

STAXCLI::STAXCLI(QWidget* parent) : SoldArticlesWindow("STAXCLI", QStringLiteral("Venduto articoli per cliente"), true, parent) {}

TAVRO_REGISTER_WINDOW(STAXCLI)
