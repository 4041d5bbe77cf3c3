// ELENCO4: adds one row by hand to the communication's list of residents without VAT number.
#include "vat/communication/ELENCO4.h"

TAVRO_REGISTER_WINDOW(ELENCO4)
