#pragma once
// sps: the parametric list of the clienti.
#include "parties/PartyListWindow.h"

class sps : public PartyListWindow {
    Q_OBJECT
public:
    explicit sps(QWidget* parent = nullptr);
};
