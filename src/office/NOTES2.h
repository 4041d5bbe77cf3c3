#pragma once
// NOTES2: the notecards, eight tabs of one wide page each; every change of a
// page is stored as it is typed, and the cards reopen on the tab they were
// closed on.

#include "shared/Table.h"
#include "shared/Window.h"
#include "shared/records/NoteRecord.h"

class QTextEdit;

namespace office {
class NotesTabBar;
}

class NOTES2 : public windows::Form {
    Q_OBJECT
public:
    explicit NOTES2(QWidget* parent = nullptr);

    office::NotesTabBar* Tab1;  // the tabs; dragging them moves the window
    QTextEdit* RichTextBox1;    // the card of the active tab

    int activeTab() const { return tab_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void turnTo(int tab);
    void store();

    Table<NoteRecord> nn_{"nn"};
    int tab_ = 0;
    bool closed_ = false;
};
