// visforn: the supplier card ("Scheda fornitore").
#include "parties/visforn.h"

visforn::visforn(QWidget* parent)
    : PartyCardWindow("visforn", QStringLiteral("Scheda fornitore"), parties::SupplierCard(), parent) {}

TAVRO_REGISTER_WINDOW(visforn)
