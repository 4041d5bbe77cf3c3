#pragma once
// ricerca5: the lookup list of the accounts "cc".

#include "accounts/LookupList.h"

class ricerca5 : public LookupList {
    Q_OBJECT
public:
    explicit ricerca5(QWidget* parent = nullptr);
};
