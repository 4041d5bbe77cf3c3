#pragma once
// varforn: changes a supplier ("Variazione scheda fornitore").

#include "parties/PartyChangeWindow.h"

class varforn : public parties::PartyChangeWindow {
    Q_OBJECT
public:
    explicit varforn(QWidget* parent = nullptr);
};
