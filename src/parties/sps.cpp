// sps: the parametric list of the clienti.
#include "parties/sps.h"

sps::sps(QWidget* parent) : PartyListWindow("sps", parties::CustomerList(), parent) {}

TAVRO_REGISTER_WINDOW(sps)
