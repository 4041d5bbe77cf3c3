#pragma once
// RCLIENTE: enters a new customer ("Registrazione cliente").

#include "parties/PartyEntryWindow.h"

class RCLIENTE : public parties::PartyEntryWindow {
    Q_OBJECT
public:
    explicit RCLIENTE(QWidget* parent = nullptr);
};
