// varforn: changes a supplier ("Variazione scheda fornitore").
#include "parties/varforn.h"

varforn::varforn(QWidget* parent) : parties::PartyChangeWindow("varforn", QStringLiteral("Variazione scheda fornitore"), parties::PartyKind::Supplier, parent) {}

TAVRO_REGISTER_WINDOW(varforn)
