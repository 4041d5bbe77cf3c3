// ricerca5: the lookup list of the accounts "cc".
#include "accounts/ricerca5.h"

ricerca5::ricerca5(QWidget* parent) : LookupList("ricerca5", accounts::AccountLookup(), QSize(4305, 2160), parent) {}

TAVRO_REGISTER_WINDOW(ricerca5)
