#pragma once
// ricerca9: the lookup list of summary accounts and accounts, forwards only.

#include "accounts/LookupList.h"

class ricerca9 : public LookupList {
    Q_OBJECT
public:
    explicit ricerca9(QWidget* parent = nullptr);
};
