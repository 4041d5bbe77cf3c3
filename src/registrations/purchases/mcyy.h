#pragma once
// mcyy: registers an amount outside VAT as one line of the purchase, sales or
// receipts register.
#include "registrations/purchases/OutOfVatWindows.h"

class mcyy : public registrations::purchases::OutOfVatWindow<QWidget> {
    Q_OBJECT
public:
    explicit mcyy(QWidget* parent = nullptr);

protected:
    void registerEntry() override;
};
