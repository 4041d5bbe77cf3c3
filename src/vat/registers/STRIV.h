#pragma once
// STRIV: prints the sales VAT register of one month, provisional or definitive ("Stampa registro iva vendite").

#include "vat/registers/RegisterWindow.h"

class STRIV : public vat::RegisterWindow {
    Q_OBJECT
public:
    explicit STRIV(QWidget* parent = nullptr);

protected:
    vat::RegisterReport compose(const vat::RegisterFrame& frame) override;
};
