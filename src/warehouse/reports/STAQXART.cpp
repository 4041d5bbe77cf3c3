// STAQXART: what was bought of one article in a period ("Acquistato per articolo").
#include "warehouse/reports/STAQXART.h"

STAQXART::STAQXART(QWidget* parent) : PeriodStatisticWindow("STAQXART", QStringLiteral("Acquistato per articolo"), wreports::BoughtByArticle(), parent) {}

TAVRO_REGISTER_WINDOW(STAQXART)
