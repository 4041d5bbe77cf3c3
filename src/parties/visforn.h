#pragma once
// visforn: the supplier card ("Scheda fornitore").
#include "parties/PartyCardWindow.h"

class visforn : public PartyCardWindow {
    Q_OBJECT
public:
    explicit visforn(QWidget* parent = nullptr);
};
