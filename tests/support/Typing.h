#pragma once
// The operator's typing into a window's field, for the window tests.

#include "shared/EntryFields.h"
#include "shared/ListViews.h"
#include "shared/WindowRegistry.h"
#include "tests/support/Waits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <functional>

namespace testsupport {

// `text` entered into `field` (a date field as its digits fill the mask) and
// the field left with Tab, as the operator does, the program's work after
// each step done.
inline void EnterAndTab(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    Settle();
    if (auto* date = qobject_cast<DateField*>(field)) date->setDateText(text);
    else field->setText(text);
    QTest::keyClick(field, Qt::Key_Tab);
    Settle();
}

// `button` pressed with the mouse and let go off it, as the operator who
// changes their mind moves the pointer away before letting go: the button
// does not act.  The pointer moves off as the window system tells it (the
// button is no longer down), then the button is let go there; the
// program's work after each step done.
inline void PressAndLetGoOff(QAbstractButton* button) {
    QTest::mousePress(button, Qt::LeftButton);
    Settle();
    const QPoint off(button->width() / 2, button->height() + 40);
    QTest::mouseMove(button, off);
    QTest::mouseRelease(button, Qt::LeftButton, {}, off);
    Settle();
}

// `button` pressed with the mouse and held while the program goes on with
// its queued work, then let go on it: the button acts.
inline void PressHeldAndLetGo(QAbstractButton* button) {
    QTest::mousePress(button, Qt::LeftButton);
    Settle();
    QTest::mouseRelease(button, Qt::LeftButton);
    Settle();
}

// `window` opened from the registry and active, a modal one shown modeless
// so that the test drives it; null when it does not come up.
inline QWidget* OpenToDrive(const QString& window) {
    QWidget* w = windows::open(window, windows::Modality::Modeless);
    if (!w) return nullptr;
    QApplication::setActiveWindow(w->window());
    if (!QTest::qWaitForWindowActive(w->window())) return nullptr;
    Settle();
    return w;
}

// The fields of `fills` ("name=text;name=text") given their texts, each
// found by `find`; false, at the first that is no text field.
inline bool FillFields(QWidget* window, const QString& fills,
                       const std::function<QWidget*(QWidget*, const QString&)>& find) {
    for (const QString& fill : fills.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList b = fill.split(QLatin1Char('='));
        auto* f = qobject_cast<QLineEdit*>(find(window, b.at(0)));
        if (!f || b.size() < 2) return false;
        f->setText(b.at(1));
    }
    return true;
}

// The control `name` of `window`; "Name(3)" finds the element of a control
// array whose "Index" is 3.  Null when there is none.
inline QWidget* ControlOf(QWidget* window, const QString& name) {
    if (!window || name.isEmpty()) return nullptr;
    const qsizetype open = name.indexOf(QLatin1Char('('));
    if (open > 0 && name.endsWith(QLatin1Char(')'))) {
        bool ok = false;
        const int index = name.mid(open + 1, name.size() - open - 2).toInt(&ok);
        if (ok)
            for (QWidget* c : window->findChildren<QWidget*>(name.left(open)))
                if (c->property("Index").isValid() && c->property("Index").toInt() == index) return c;
    }
    return window->findChild<QWidget*>(name);
}

// What the operator does in `window`, step by step ("step;step"): a
// "name=text" is typed over what that field holds and left with Tab (a list
// whose text is typed too; a tab box shows that page), a name alone is
// clicked (a list: its first row chosen, and ticked where its rows have a
// tick box), "Tab" is Tab pressed where the cursor is.  The program's work
// is done after each step.  False at a step the window has no control for.
inline bool Operate(QWidget* window, const QString& steps) {
    for (const QString& step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("Tab")) {
            QWidget* at = QApplication::focusWidget();
            if (!at) return false;
            QTest::keyClick(at, Qt::Key_Tab);
            Settle();
            continue;
        }
        const qsizetype eq = step.indexOf(QLatin1Char('='));
        QWidget* c = ControlOf(window, eq < 0 ? step : step.left(eq));
        const QString text = eq < 0 ? QString() : step.mid(eq + 1);
        if (!c) return false;
        if (auto* tabs = qobject_cast<QTabWidget*>(c)) {
            tabs->setCurrentIndex(text.toInt());
        } else if (auto* box = qobject_cast<QComboBox*>(c)) {
            box->setFocus(Qt::TabFocusReason);
            Settle();
            box->setEditText(text);
            QTest::keyClick(box, Qt::Key_Tab);
        } else if (eq < 0 && qobject_cast<QLineEdit*>(c)) {
            QTest::mouseClick(c, Qt::LeftButton);
        } else if (auto* date = qobject_cast<DateField*>(c)) {
            EnterAndTab(date, text);
        } else if (auto* field = qobject_cast<QLineEdit*>(c)) {
            field->setFocus(Qt::TabFocusReason);
            Settle();
            field->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Tab);
        } else if (auto* list = qobject_cast<QListWidget*>(c)) {
            list->setCurrentRow(0);
            if (QListWidgetItem* item = list->item(0); item && (item->flags() & Qt::ItemIsUserCheckable))
                item->setCheckState(Qt::Checked);
        } else if (auto* rows = qobject_cast<lists::ListView*>(c)) {
            rows->setCurrentRow(0);
        } else if (auto* button = qobject_cast<QAbstractButton*>(c)) {
            // Near the left edge: an option's or a tick box's mark, a push
            // button's face.
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        } else {
            return false;
        }
        Settle();
    }
    return true;
}

// The key a button's caption gives it with Alt ("&Registra": R); none for
// a caption without one ("OK").
inline Qt::Key AltKeyOf(const QAbstractButton* button) {
    const QString caption = button->text();
    const qsizetype amp = caption.indexOf(QLatin1Char('&'));
    return amp < 0 || amp + 1 >= caption.size() ? Qt::Key_unknown
                                                : Qt::Key(caption.at(amp + 1).toUpper().unicode());
}

}  // namespace testsupport
