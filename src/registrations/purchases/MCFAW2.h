#pragma once
// MCFAW2: revises or removes one purchase invoice registered without account
// indication.
#include "registrations/purchases/PurchaseWindow.h"

class MCFAW2 : public registrations::purchases::PurchaseWindow<QDialog> {
    Q_OBJECT
public:
    // Loads the registration whose number is in LookupSearchText; reads only.
    explicit MCFAW2(QWidget* parent = nullptr);
};
