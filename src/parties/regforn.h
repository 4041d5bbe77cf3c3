#pragma once
// regforn: enters a new supplier ("Registrazione fornitore").

#include "parties/PartyEntryWindow.h"

class regforn : public parties::PartyEntryWindow {
    Q_OBJECT
public:
    explicit regforn(QWidget* parent = nullptr);
};
