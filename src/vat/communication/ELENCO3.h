#pragma once
// ELENCO3: adds one row by hand to the communication's list of purchases with VAT number.

#include "vat/communication/ManualRowWindow.h"

class ELENCO3 : public ManualRowWindow {
    Q_OBJECT
public:
    explicit ELENCO3(QWidget* parent = nullptr) : ManualRowWindow("ELENCO3", comm::ListId::Purchases, parent) {}
};
