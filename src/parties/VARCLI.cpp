// VARCLI: changes a customer ("Variazione cliente").
#include "parties/VARCLI.h"

VARCLI::VARCLI(QWidget* parent) : parties::PartyChangeWindow("VARCLI", QStringLiteral("Variazione cliente"), parties::PartyKind::Customer, parent) {}

TAVRO_REGISTER_WINDOW(VARCLI)
