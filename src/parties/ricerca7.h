#pragma once
// ricerca7: the lookup list of customers and suppliers together.

#include "accounts/LookupList.h"

class ricerca7 : public LookupList {
    Q_OBJECT
public:
    explicit ricerca7(QWidget* parent = nullptr);
};
