#pragma once
// mcfv2w: revises or removes one sales invoice registered without account
// indication.
#include "registrations/common/RegistrationWindow.h"

class mcfv2w : public registrations::RegistrationWindow<QDialog> {
    Q_OBJECT
public:
    // Loads the registration whose number is in LookupSearchText; reads only.
    explicit mcfv2w(QWidget* parent = nullptr);
};
