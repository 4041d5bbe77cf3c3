// spsforn: the parametric list of the fornitori.
#include "parties/spsforn.h"

spsforn::spsforn(QWidget* parent) : PartyListWindow("spsforn", parties::SupplierList(), parent) {}

TAVRO_REGISTER_WINDOW(spsforn)
