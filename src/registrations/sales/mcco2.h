#pragma once
// mcco2: revises or removes one daily takings registration.
#include "registrations/sales/TakingsWindow.h"

class mcco2 : public TakingsWindow<QDialog> {
    Q_OBJECT
public:
    // Loads the registration whose number is in LookupSearchText; reads only.
    explicit mcco2(QWidget* parent = nullptr);

protected:
    registrations::Entry entryToRegister() const override { return takingsEntry(); }
};
