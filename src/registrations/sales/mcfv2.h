#pragma once
// mcfv2: revises or removes one sales invoice registration.
#include "registrations/common/RegistrationWindow.h"

class mcfv2 : public registrations::RegistrationWindow<QDialog> {
    Q_OBJECT
public:
    // Loads the registration whose number is in LookupSearchText; reads only.
    explicit mcfv2(QWidget* parent = nullptr);
};
