// ricerca2: the lookup list of the customers.
#include "parties/ricerca2.h"

#include "parties/PartyLookup.h"

#include <QCoreApplication>
#include <QEvent>
#include "shared/ListViews.h"

// On a key press in List1 the pending events are processed 1,000 times first; every event then
// goes on to LookupList's own filter, and its answer is returned.
bool WaitingLookupList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1 && event->type() == QEvent::KeyPress)
        for (int pass = 0; pass < 1000; ++pass) QCoreApplication::processEvents();
    return LookupList::eventFilter(watched, event);
}

ricerca2::ricerca2(QWidget* parent)
    : WaitingLookupList("ricerca2", parties::CustomerLookup(), QSize(4335, 2160), parent) {}

TAVRO_REGISTER_WINDOW(ricerca2)
