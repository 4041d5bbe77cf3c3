#pragma once
// STRIA: prints the purchase VAT register of one month, provisional or definitive ("Stampa registro iva acquisti").

#include "vat/registers/RegisterWindow.h"

class STRIA : public vat::RegisterWindow {
    Q_OBJECT
public:
    explicit STRIA(QWidget* parent = nullptr);

protected:
    vat::RegisterReport compose(const vat::RegisterFrame& frame) override;
};
