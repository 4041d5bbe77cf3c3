#pragma once
// NOTES: the notebook, five tabs of ten pages with two pages on view like an
// open book; every change of a page is stored as it is typed.

#include "office/Notes.h"
#include "shared/Table.h"
#include "shared/Window.h"
#include "shared/records/NoteRecord.h"

#include <optional>

class QLabel;
class QTextEdit;
class QToolButton;

namespace office {
class NotesTabBar;
}

class NOTES : public windows::Form {
    Q_OBJECT
public:
    explicit NOTES(QWidget* parent = nullptr);

    office::NotesTabBar* Tab1;  // the tabs; dragging them moves the window
    QToolButton* PageBack;      // turns back a pair of pages
    QToolButton* PageForward;   // turns forward a pair of pages
    QLabel* Label1;             // the number of the even page on view
    QLabel* Label2;             // the number of the odd page on view
    QTextEdit* RichTextBox1;    // the even-numbered page
    QTextEdit* RichTextBox2;    // the odd-numbered page

    int activeTab() const { return tab_; }
    int activePage() const { return page_; }
    // What the tab control reports when it turns to `tab` and `page`.
    void turnTo(int tab, int page);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void showBox(office::NotebookBox which, QTextEdit* box, QLabel* number);
    void store(office::NotebookBox which, QTextEdit* box);

    Table<NoteRecord> nn_{"nn"};
    int tab_ = 0;
    int page_ = 1;
    bool closed_ = false;
};
