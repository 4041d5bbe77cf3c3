// ANNAMM: cancels the depreciation mark of a year across the asset register
// ("Annullamento ammortamento beni ammortizzabili").
#include "assets/ANNAMM.h"

ANNAMM::ANNAMM(QWidget* parent)
    : YearMarkWindow("ANNAMM", QStringLiteral("Annullamento ammortamento beni ammortizzabili"), false, parent) {}

TAVRO_REGISTER_WINDOW(ANNAMM)
