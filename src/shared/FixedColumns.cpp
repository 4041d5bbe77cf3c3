#include "shared/FixedColumns.h"

#include <algorithm>

FixedColumnLine& FixedColumnLine::text(QStringView t, int width) {
    place(t.left(std::max(0, width)), width, Align::Left, true);
    return *this;
}

FixedColumnLine& FixedColumnLine::value(QStringView t, int width) {
    place(t, width, Align::Right, false);
    return *this;
}

FixedColumnLine& FixedColumnLine::leftValue(QStringView t, int width) {
    place(t, width, Align::Left, false);
    return *this;
}

FixedColumnLine& FixedColumnLine::blanks(int width) {
    if (width > 0) line_.append(QString(width, QLatin1Char(' ')));
    return *this;
}

int FixedColumnLine::lastNonBlank() const {
    int i = int(line_.size()) - 1;
    while (i >= 0 && line_.at(i) == QLatin1Char(' ')) --i;
    return i;
}

void FixedColumnLine::place(QStringView content, int width, Align align, bool cuttable) {
    width = std::max(0, width);
    const int columnStart = int(line_.size());
    const int length = int(content.size());
    int first = 0;
    while (first < length && content.at(first) == QLatin1Char(' ')) ++first;
    if (first == length) {  // nothing to show: the column stays blank
        blanks(width);
        return;
    }
    // Right-aligned where it fits; a wider value starts at its column.
    int at = align == Align::Right ? std::max(columnStart, columnStart + width - length) : columnStart;
    int shift = 0;
    // One blank between the content and what stands before it: a text
    // before is cut back, a value before is never cut, so this one moves.
    int before = lastNonBlank();
    if (before >= 0 && before >= at + first - 1 && textStart_ >= 0 && before >= textStart_ && before < textEnd_) {
        for (int i = std::max(textStart_, at + first - 1); i <= before; ++i) line_[i] = QLatin1Char(' ');
        before = lastNonBlank();
    }
    if (before >= 0 && before >= at + first - 1) {
        shift = before + 2 - (at + first);
        at += shift;
    }
    line_.append(QString(at - columnStart, QLatin1Char(' ')));
    line_.append(content);
    const int end = std::max(columnStart + width + shift, at + length);
    if (int(line_.size()) < end) line_.append(QString(end - int(line_.size()), QLatin1Char(' ')));
    if (cuttable) {
        textStart_ = at;
        textEnd_ = at + length;
    } else {
        textStart_ = textEnd_ = -1;
    }
}
