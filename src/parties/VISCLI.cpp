// VISCLI: the customer card ("Scheda cliente").
#include "parties/VISCLI.h"

VISCLI::VISCLI(QWidget* parent)
    : PartyCardWindow("VISCLI", QStringLiteral("Scheda cliente"), parties::CustomerCard(), parent) {}

TAVRO_REGISTER_WINDOW(VISCLI)
