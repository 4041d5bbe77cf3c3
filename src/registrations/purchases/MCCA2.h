#pragma once
// MCCA2: revises or removes one supplier credit note registration.
#include "registrations/purchases/PurchaseWindow.h"

class QCheckBox;

class MCCA2 : public registrations::purchases::PurchaseWindow<QDialog> {
    Q_OBJECT
public:
    // Loads the registration whose number is in LookupSearchText; reads only.
    explicit MCCA2(QWidget* parent = nullptr);

    QCheckBox* Check1;  // a credit note on invoices of an earlier accounting year

protected:
    registrations::Entry entryToRegister() const override;
};
