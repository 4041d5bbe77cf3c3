#pragma once
// mcco: registers the daily takings in the receipts VAT register.
#include "registrations/sales/TakingsWindow.h"

class mcco : public TakingsWindow<QWidget> {
    Q_OBJECT
public:
    explicit mcco(QWidget* parent = nullptr);

protected:
    void registerEntry() override;
};
