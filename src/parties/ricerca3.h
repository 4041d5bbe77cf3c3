#pragma once
// ricerca3: the lookup list of the suppliers.

#include "parties/ricerca2.h"

class ricerca3 : public WaitingLookupList {
    Q_OBJECT
public:
    explicit ricerca3(QWidget* parent = nullptr);
};
