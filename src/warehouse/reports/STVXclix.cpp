// STVXclix: what one customer has bought in a period ("Venduto per cliente").
#include "warehouse/reports/STVXclix.h"

STVXclix::STVXclix(QWidget* parent) : PeriodStatisticWindow("STVXclix", QStringLiteral("Venduto per cliente"), wreports::SoldToCustomer(), parent) {}

TAVRO_REGISTER_WINDOW(STVXclix)
