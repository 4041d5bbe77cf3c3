// ricerca1: the lookup list of every kind of the chart.
#include "accounts/ricerca1.h"

ricerca1::ricerca1(QWidget* parent) : LookupList("ricerca1", accounts::EveryAccountLookup(), QSize(4305, 2160), parent) {}

TAVRO_REGISTER_WINDOW(ricerca1)
