#pragma once
// mccv: registers a credit note issued to a customer.
#include "registrations/common/RegistrationWindow.h"

class QCheckBox;

class mccv : public registrations::RegistrationWindow<QWidget> {
    Q_OBJECT
public:
    explicit mccv(QWidget* parent = nullptr);

    QCheckBox* Check1;  // a credit note on invoices of an earlier fiscal year

protected:
    void registerEntry() override;
};
