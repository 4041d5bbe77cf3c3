#pragma once
// ELENCO4: adds one row by hand to the communication's list of residents without VAT number.

#include "vat/communication/ManualRowWindow.h"

class ELENCO4 : public ManualRowWindow {
    Q_OBJECT
public:
    explicit ELENCO4(QWidget* parent = nullptr) : ManualRowWindow("ELENCO4", comm::ListId::NoVatNumber, parent) {}
};
