// ELENCO2: adds one row by hand to the communication's list of sales with VAT number.
#include "vat/communication/ELENCO2.h"

TAVRO_REGISTER_WINDOW(ELENCO2)
