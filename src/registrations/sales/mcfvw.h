#pragma once
// mcfvw: registers an issued sales invoice without naming a revenue account
// on its rows.
#include "registrations/common/RegistrationWindow.h"

class mcfvw : public registrations::RegistrationWindow<QWidget> {
    Q_OBJECT
public:
    explicit mcfvw(QWidget* parent = nullptr);

protected:
    void registerEntry() override;
};
