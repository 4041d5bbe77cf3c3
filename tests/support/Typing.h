#pragma once
// The operator's typing into a window's field, for the window tests.

#include "shared/EntryFields.h"
#include "tests/support/Waits.h"

#include <QLineEdit>
#include <QString>
#include <QTest>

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

}  // namespace testsupport
