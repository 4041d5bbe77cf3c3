#pragma once
// VARCLI: changes a customer ("Variazione cliente").

#include "parties/PartyChangeWindow.h"

class VARCLI : public parties::PartyChangeWindow {
    Q_OBJECT
public:
    explicit VARCLI(QWidget* parent = nullptr);
};
