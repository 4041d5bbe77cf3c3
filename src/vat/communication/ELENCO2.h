#pragma once
// ELENCO2: adds one row by hand to the communication's list of sales with VAT number.

#include "vat/communication/ManualRowWindow.h"

class ELENCO2 : public ManualRowWindow {
    Q_OBJECT
public:
    explicit ELENCO2(QWidget* parent = nullptr) : ManualRowWindow("ELENCO2", comm::ListId::Sales, parent) {}
};
