#pragma once
// ricerca2: the lookup list of the customers.

#include "accounts/LookupList.h"

// The customer and supplier lists let the window system catch up (1,000
// passes of its pending events) before they look at a key pressed in the
// list; the double-click chooses at once.
class WaitingLookupList : public LookupList {
    Q_OBJECT
protected:
    using LookupList::LookupList;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class ricerca2 : public WaitingLookupList {
    Q_OBJECT
public:
    explicit ricerca2(QWidget* parent = nullptr);
};
