#pragma once
// The operator's typing into a window's field, for the window tests.

#include "shared/EntryFields.h"
#include "shared/WindowRegistry.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QStringList>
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

}  // namespace testsupport
