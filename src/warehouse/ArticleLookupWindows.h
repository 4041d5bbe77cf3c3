#pragma once
// What the two article lookup lists share: their size and the heading over
// the list's fixed-pitch columns.

#include <QSize>
#include <QString>

class LookupList;
class QLabel;

namespace warehouse {

inline const QSize kArticleLookupTwips(6600, 3300);

// Puts `heading` above the list of `window`, in the list's font, the list
// below it.
QLabel* AddLookupHeading(LookupList* window, const QString& heading);
// "first" over column 1 and "second" over column `column` (from 1).
QString HeadingText(const QString& first, const QString& second, int column);

}  // namespace warehouse
