// ricerca3: the lookup list of the suppliers.
#include "parties/ricerca3.h"

#include "parties/PartyLookup.h"

ricerca3::ricerca3(QWidget* parent)
    : WaitingLookupList("ricerca3", parties::SupplierLookup(), QSize(4305, 2175), parent) {}

TAVRO_REGISTER_WINDOW(ricerca3)
