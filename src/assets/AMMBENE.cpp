// AMMBENE: marks a year as depreciated across the asset register
// ("Ammortamento beni ammortizzabili").
#include "assets/AMMBENE.h"

AMMBENE::AMMBENE(QWidget* parent)
    : YearMarkWindow("AMMBENE", QStringLiteral("Ammortamento beni ammortizzabili"), true, parent) {}

TAVRO_REGISTER_WINDOW(AMMBENE)
