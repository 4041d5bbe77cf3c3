// What the two article lookup lists share.
#include "warehouse/ArticleLookupWindows.h"

#include "accounts/LookupList.h"
#include "shared/ListViews.h"
#include "shared/Twips.h"

#include <QLabel>

namespace warehouse {

// Puts a plain-text heading, in the list's font, over the top strip of a lookup window's list and
// shrinks the list by the same height, so the two fill the list's old rectangle. It also builds
// heading texts whose second part starts at a chosen character column.
QLabel* AddLookupHeading(LookupList* window, const QString& heading) {
    auto* label = windows::Make<QLabel>(window, "Label1", heading);
    label->setTextFormat(Qt::PlainText);
    label->setFont(window->List1->font());
    const QRect list = window->List1->geometry();
    const int height = label->fontMetrics().height() + 2;
    label->setGeometry(list.left(), list.top(), list.width(), height);
    label->setIndent(window->List1->frameWidth() + 2);
    window->List1->setGeometry(list.left(), list.top() + height, list.width(), list.height() - height);
    return label;
}

QString HeadingText(const QString& first, const QString& second, int column) {
    // With column 12, first is padded to 11 characters and second starts at character 12. A longer
    // first is not cut, so it pushes second further right.
    return first.leftJustified(column - 1) + second;
}

}  // namespace warehouse
