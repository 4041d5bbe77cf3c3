// ricerca9: the lookup list of summary accounts and accounts, forwards only.
#include "accounts/ricerca9.h"

ricerca9::ricerca9(QWidget* parent) : LookupList("ricerca9", accounts::SummaryAndAccountLookup(), QSize(4305, 2160), parent) {}

TAVRO_REGISTER_WINDOW(ricerca9)
