// STVXART: what was sold of one article in a period ("Venduto per articolo").
#include "warehouse/reports/STVXART.h"

STVXART::STVXART(QWidget* parent) : PeriodStatisticWindow("STVXART", QStringLiteral("Venduto per articolo"), wreports::SoldByArticle(), parent) {}

TAVRO_REGISTER_WINDOW(STVXART)
