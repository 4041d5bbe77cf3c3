#pragma once
// spsforn: the parametric list of the fornitori.
#include "parties/PartyListWindow.h"

class spsforn : public PartyListWindow {
    Q_OBJECT
public:
    explicit spsforn(QWidget* parent = nullptr);
};
