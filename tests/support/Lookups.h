#pragma once
// The operator picking a row in a lookup list the program opened (F5 in a
// field), with the real list on the screen: the cursor moved down to the
// row with the arrow keys, then Enter.

#include "accounts/LookupList.h"
#include "tests/support/Adapter.h"

#include <QLatin1Char>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace testsupport {

// The first row of `list` whose text holds `text`, picked; the test fails,
// with the rows the list shows, when there is none.
inline void PickInLookup(LookupList* list, const QString& text) {
    ViewRows rows(list->List1);
    const QStringList texts = rows.texts();
    int row = -1;
    for (int i = 0; i < texts.size() && row < 0; ++i)
        if (texts.at(i).contains(text)) row = i;
    QVERIFY2(row >= 0, qPrintable(texts.join(QLatin1Char('|'))));
    for (int i = 0; i < texts.size() && rows.currentRow() != row; ++i) QTest::keyClick(list->List1, Qt::Key_Down);
    QCOMPARE(rows.currentRow(), row);
    QTest::keyClick(list->List1, Qt::Key_Return);
}

// Whenever the lookup list `name` opens, the row holding `text` is picked
// in it.  A list still open afterwards (the pick failed) is closed, so that
// the test goes on to tell what is missing.
inline void PickWhenShown(FrameAdapter& frame, const QString& name, const QString& text) {
    frame.onModal(name, [text](QWidget* shown) {
        if (auto* list = qobject_cast<LookupList*>(shown)) PickInLookup(list, text);
        else QTest::qFail(qPrintable(shown->objectName() + QStringLiteral(" is no lookup list")), __FILE__, __LINE__);
        if (shown->isVisible()) shown->close();
    });
}

}  // namespace testsupport
