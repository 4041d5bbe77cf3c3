#pragma once
// MCFAW: registers a purchase invoice whose rows name no cost account.
#include "registrations/purchases/PurchaseWindow.h"

class MCFAW : public registrations::purchases::PurchaseWindow<QWidget> {
    Q_OBJECT
public:
    explicit MCFAW(QWidget* parent = nullptr);

protected:
    void registerEntry() override;
};
