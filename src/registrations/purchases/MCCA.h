#pragma once
// MCCA: registers a credit note received from a supplier.
#include "registrations/purchases/PurchaseWindow.h"

class QCheckBox;

class MCCA : public registrations::purchases::PurchaseWindow<QWidget> {
    Q_OBJECT
public:
    explicit MCCA(QWidget* parent = nullptr);

    QCheckBox* Check1;  // a credit note on invoices of an earlier accounting year

protected:
    void registerEntry() override;
};
