// STAQXART: what one article has acquistato in a period ("Acquistato per articolo").
#include "warehouse/reports/STAQXART.h"

STAQXART::STAQXART(QWidget* parent) : ArticleStatisticWindow("STAQXART", QStringLiteral("Acquistato per articolo"), wreports::BoughtKind(), parent) {}

TAVRO_REGISTER_WINDOW(STAQXART)
