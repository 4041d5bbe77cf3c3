#pragma once
// VARPROT: frees a protocol number of the purchase VAT register ("Variazione
// numero di protocollo registro iva acquisti").

#include "shared/Window.h"

class QLabel;
class QLineEdit;
class QPushButton;

class VARPROT : public windows::Form {
    Q_OBJECT
public:
    explicit VARPROT(QWidget* parent = nullptr);

    // "&Varia": moves the protocols from the number typed up by one.
    void FreeProtocolNumber();

    QLabel* Label1;         // "Numero di protocollo da rendere libero:"
    QLineEdit* text1;       // the protocol to free
    QPushButton* command1;  // "&Varia"
    QPushButton* Command2;  // "&Annulla"
};
