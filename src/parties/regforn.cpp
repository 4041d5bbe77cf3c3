// regforn: enters a new supplier ("Registrazione fornitore").
#include "parties/regforn.h"

regforn::regforn(QWidget* parent) : parties::PartyEntryWindow("regforn", QStringLiteral("Registrazione fornitore"), parties::PartyKind::Supplier, parent) {}

TAVRO_REGISTER_WINDOW(regforn)
