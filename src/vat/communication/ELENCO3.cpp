// ELENCO3: adds one row by hand to the communication's list of purchases with VAT number.
#include "vat/communication/ELENCO3.h"

TAVRO_REGISTER_WINDOW(ELENCO3)
