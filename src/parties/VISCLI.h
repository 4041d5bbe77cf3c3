#pragma once
// VISCLI: the customer card ("Scheda cliente").
#include "parties/PartyCardWindow.h"

class VISCLI : public PartyCardWindow {
    Q_OBJECT
public:
    explicit VISCLI(QWidget* parent = nullptr);
};
