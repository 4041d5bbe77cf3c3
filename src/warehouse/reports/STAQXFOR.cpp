// STAQXFOR: what one supplier has sold in a period ("Acquistato per fornitore").
#include "warehouse/reports/STAQXFOR.h"

STAQXFOR::STAQXFOR(QWidget* parent) : PeriodStatisticWindow("STAQXFOR", QStringLiteral("Acquistato per fornitore"), wreports::BoughtFromSupplier(), parent) {}

TAVRO_REGISTER_WINDOW(STAQXFOR)
