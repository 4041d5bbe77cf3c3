#pragma once
// The window every lookup list shares: a list of names around the text the
// calling field hands over, Enter or a double-click hands the chosen name
// back, Esc nothing.  Each list (ricerca1, ricerca5, …) is this window with
// the kinds it lists.

#include "accounts/LookupRows.h"

#include "shared/ListViews.h"
#include "shared/Window.h"


class LookupList : public windows::Dialog {
    Q_OBJECT
public:
    lists::ListView* List1;

    // "Enter" or a double-click: the selected name, if any, goes back.
    void chooseRow();
    // "Esc": nothing goes back.
    void cancel();

protected:
    LookupList(const char* name, const accounts::LookupRules& rules, QSize twipsSize = QSize(4305, 2160),
               QWidget* parent = nullptr);
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillLookupList();
    accounts::LookupRules rules_;
};

// Runs the lookup protocol for `field`: its text is handed to the list
// `window` and the field emptied; the name chosen (or nothing) comes back
// into it.
class QLineEdit;
void LookUpInto(QLineEdit* field, const QString& window);
