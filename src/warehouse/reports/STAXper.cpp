// STAXper: what was sold to all customers, article by article, in a period ("Venduto articoli per periodo").
#include "warehouse/reports/STAXper.h"

STAXper::STAXper(QWidget* parent) : SoldArticlesWindow("STAXper", QStringLiteral("Venduto articoli per periodo"), false, parent) {}

TAVRO_REGISTER_WINDOW(STAXper)
