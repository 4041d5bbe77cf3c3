#pragma once
// MCFA2: revises or removes one purchase invoice registration.
#include "registrations/purchases/PurchaseWindow.h"

class MCFA2 : public registrations::purchases::PurchaseWindow<QDialog> {
    Q_OBJECT
public:
    // Loads the registration whose number is in LookupSearchText; reads only.
    explicit MCFA2(QWidget* parent = nullptr);
};
