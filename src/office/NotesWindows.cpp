/*
 * Gives both notes windows a tab strip that paints each tab in its own colour, lets a frameless
 * window be dragged by that strip, and sets up a notes box with its font and right-button menu.
 * Two event filters carry the behaviour: one records a left press and moves the window on release,
 * the other takes the right press. Loading a page blocks the box's signals so the load is not
 * taken for typing, and the window's first position is worked out from the room around it.
 */
#include "office/NotesWindows.h"

#include "office/Notes.h"
#include "shared/RtfText.h"
#include "shared/State.h"
#include "shared/Window.h"
#include "shared/WindowRegistry.h"
#include "shared/WindowRoutines.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

namespace office {

NotesTabBar::NotesTabBar(QWidget* parent) : QTabBar(parent) {}

void NotesTabBar::setTabColour(int index, const QColor& colour) {
    // A second colour for the same tab replaces the first; `update` repaints at once.
    colours_.insert(index, colour);
    update();
}

void NotesTabBar::setCaptionColour(int index, qint16 code) {
    if (code == 1) setTabTextColor(index, QColor(255, 255, 255));
    else if (code == 2) setTabTextColor(index, QColor(0, 0, 0));
}

void NotesTabBar::addTabs(int count, const std::array<QString, 11>& captions, const std::array<qint32, 11>& colours,
                          const std::array<qint16, 11>& captionColours) {
    for (int i = 0; i < count; ++i) {
        // Element 0 of each array is left unused: tab 0 takes element 1, tab 7 element 8, so
        // `count` must stay at 10 or below.
        addTab(captions[std::size_t(i + 1)]);
        setTabColour(i, windows::ParameterColour(colours[std::size_t(i + 1)]));
        setCaptionColour(i, captionColours[std::size_t(i + 1)]);
    }
}

void NotesTabBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab tab;
        initStyleOption(&tab, i);
        painter.drawControl(QStyle::CE_TabBarTabShape, tab);
        // The colour fills the tab's shape inset by 2 pixels on the left, top and right, leaving
        // the bottom edge open, and the label is drawn over it.
        if (colours_.contains(i)) painter.fillRect(tab.rect.adjusted(2, 2, -2, 0), colours_.value(i));
        // Codes other than 1 or 2 never set a text colour, which stays invalid, so the style's own
        // colour is used.
        if (tabTextColor(i).isValid()) tab.palette.setColor(QPalette::WindowText, tabTextColor(i));
        painter.drawControl(QStyle::CE_TabBarTabLabel, tab);
    }
}

namespace {

class StripDrag : public QObject {
public:
    StripDrag(QWidget* strip, QWidget* window) : QObject(strip), window_(window) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            // A second press before the release does not move the start point.
            if (m->button() == Qt::LeftButton && !pending_) {
                pressed_ = m->globalPosition().toPoint();
                pending_ = true;
            }
        } else if (e->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton && pending_) {
                pending_ = false;
                moveBy(m->globalPosition().toPoint() - pressed_);
            }
        }
        // Never consumed, so the tab bar still switches tabs on the same clicks.
        return false;
    }

private:
    void moveBy(const QPoint& d) {
        // The guarded pointer is null once the window is gone; a click without movement gives a
        // zero difference and moves nothing.
        if (!window_ || d.isNull()) return;
        QWidget* frame = window_;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window_->parentWidget())) frame = sub;
        const QPoint to = frame->pos() + d;
        // Each coordinate is clamped at 0: a frame at (30, 10) dragged by (-50, 5) goes to (0,
        // 15).
        frame->move(std::max(0, to.x()), std::max(0, to.y()));
    }
    QPointer<QWidget> window_;
    QPoint pressed_;
    bool pending_ = false;
};

class NotesMenuButton : public QObject {
public:
    NotesMenuButton(QTextEdit* box, qint16 target) : QObject(box), box_(box), target_(target) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            G.NotesPopupTarget = target_;
            box_->setFocus(Qt::MouseFocusReason);
            ShowNotesPopupMenu();
            // The right press is consumed so it neither moves the cursor nor reaches the box.
            return true;
        }
        // Context-menu events are swallowed so the box's own menu never opens; every other event
        // passes on.
        return e->type() == QEvent::ContextMenu;
    }

private:
    QTextEdit* box_;
    qint16 target_;
};

}  // namespace

// The filter is a child of the strip and goes when the strip is deleted.
void MoveByDragging(QWidget* strip, QWidget* window) { strip->installEventFilter(new StripDrag(strip, window)); }

void SetUpNotesBox(QTextEdit* box, qint16 target) {
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9.75);
    box->document()->setDefaultFont(arial);
    box->setAcceptRichText(true);
    auto* menu = new NotesMenuButton(box, target);
    box->installEventFilter(menu);
    // Installed on the viewport too, because mouse presses on the text reach the viewport rather
    // than the box.
    box->viewport()->installEventFilter(menu);
}

void LoadNotePage(Table<NoteRecord>& nn, const QString& key, QTextEdit* box) {
    const QSignalBlocker quiet(box);
    const std::optional<QString> page = ReadNotePage(nn, key);
    if (page) rtf::SetNotes(box, page->toUtf8());
    else box->clear();
}

void PlaceNotesWindow(QWidget* window, double divisor) {
    QSize room;
    // With neither an area nor a screen the room stays empty and the clamps below put the window
    // at (0, 0).
    if (QMdiArea* area = windows::mdiArea()) room = area->viewport()->size();
    else if (const QScreen* s = QGuiApplication::primaryScreen()) room = s->availableSize();
    const QSize free = room - window->size();
    // A room of 1000 by 800 and a window of 720 by 228 leave 280 by 572 free: x is 140, y is
    // int(572 / 1.7) = 336.
    window->move(std::max(0, free.width() / 2), std::max(0, int(free.height() / divisor)));
}

}  // namespace office
