#pragma once
// mccv2: revises or removes one customer credit note registration.
#include "registrations/common/RegistrationWindow.h"

class QCheckBox;

class mccv2 : public registrations::RegistrationWindow<QDialog> {
    Q_OBJECT
public:
    // Loads the registration whose number is in LookupSearchText; reads only.
    explicit mccv2(QWidget* parent = nullptr);

    QCheckBox* Check1;  // a credit note on invoices of an earlier fiscal year

protected:
    registrations::Entry entryToRegister() const override;
};
