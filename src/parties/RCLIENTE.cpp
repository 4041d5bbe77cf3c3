// RCLIENTE: enters a new customer ("Registrazione cliente").
#include "parties/RCLIENTE.h"

RCLIENTE::RCLIENTE(QWidget* parent) : parties::PartyEntryWindow("RCLIENTE", QStringLiteral("Registrazione cliente"), parties::PartyKind::Customer, parent) {}

TAVRO_REGISTER_WINDOW(RCLIENTE)
