#pragma once
// What the two notes windows share: the coloured tab strip by which the
// frameless window is dragged, the setting up of a notes box (its font, its
// pop-up menu), loading a page into a box, and where the window first stands.

#include "shared/Table.h"
#include "shared/records/NoteRecord.h"

#include <QColor>
#include <QHash>
#include <QPoint>
#include <QTabBar>
#include <array>

class QTextEdit;
class QWidget;

namespace office {

// Tabs that each have a colour of their own.
class NotesTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit NotesTabBar(QWidget* parent = nullptr);
    void setTabColour(int index, const QColor& colour);
    QColor tabColour(int index) const { return colours_.value(index); }
    // The caption colour of the notes parameters: 1 white, 2 black, any other
    // value leaves the tab's own.
    void setCaptionColour(int index, qint16 code);

    // `count` tabs from the notes parameters' tables: element i+1 gives tab
    // i its caption, its colour and its caption colour.
    void addTabs(int count, const std::array<QString, 11>& captions, const std::array<qint32, 11>& colours,
                 const std::array<qint16, 11>& captionColours);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QHash<int, QColor> colours_;
};

// Moves `window` (its frame in the main window's area when it has one) by
// dragging `strip`: a left press records the pointer, the release moves the
// window by the difference, never past the top left corner.
void MoveByDragging(QWidget* strip, QWidget* window);

// A notes box: Arial 9.75 points unless the operator changes a selection's
// font; the right button gives it the focus, names it in NotesPopupTarget
// (`target`) and shows the notes pop-up menu.
void SetUpNotesBox(QTextEdit* box, qint16 target);

// Loads the page of `key` into `box` (empty when it was never written or
// cannot be read) without counting it as a change.
void LoadNotePage(Table<NoteRecord>& nn, const QString& key, QTextEdit* box);

// Places `window` across the middle of its screen (or of the main window's
// area), its top `divisor`-th of the free height down.
void PlaceNotesWindow(QWidget* window, double divisor);

}  // namespace office
