#pragma once
// mcfv: registers an issued sales invoice with an account on each row.
#include "registrations/common/RegistrationWindow.h"

class mcfv : public registrations::RegistrationWindow<QWidget> {
    Q_OBJECT
public:
    explicit mcfv(QWidget* parent = nullptr);

protected:
    void registerEntry() override;
};
