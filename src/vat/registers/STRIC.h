#pragma once
// STRIC: prints the receipts VAT register of one month ("Stampa registro iva corrispettivi").

#include "vat/registers/RegisterWindow.h"

class STRIC : public vat::RegisterWindow {
    Q_OBJECT
public:
    explicit STRIC(QWidget* parent = nullptr);

protected:
    vat::RegisterReport compose(const vat::RegisterFrame& frame) override;
};
