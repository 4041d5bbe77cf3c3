// STVXART: what one article has venduto in a period ("Venduto per articolo").
#include "warehouse/reports/STVXART.h"

STVXART::STVXART(QWidget* parent) : ArticleStatisticWindow("STVXART", QStringLiteral("Venduto per articolo"), wreports::SoldKind(), parent) {}

TAVRO_REGISTER_WINDOW(STVXART)
