// ricerca7: the lookup list of customers and suppliers together.
#include "parties/ricerca7.h"

#include "parties/PartyLookup.h"

ricerca7::ricerca7(QWidget* parent)
    : LookupList("ricerca7", parties::CustomerSupplierLookup(), QSize(4305, 2175), parent) {}

TAVRO_REGISTER_WINDOW(ricerca7)
