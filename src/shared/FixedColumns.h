#pragma once
// One line of a fixed-column list or print, composed column by column so that
// two values never run together: a text is cut to leave one blank before what
// follows it, a value (an amount, a number, a date, a rate) is never cut.  A
// value wider than its column keeps one blank from what stands before it and
// moves the rest of the line right.  Widths count characters.

#include <QString>
#include <QStringView>

class FixedColumnLine {
public:
    explicit FixedColumnLine(int reserve = 0) { line_.reserve(reserve); }

    // A text left in `width` columns, cut to them (and further, when what
    // follows would touch it).
    FixedColumnLine& text(QStringView t, int width);
    // A value right-aligned in `width` columns, never cut.
    FixedColumnLine& value(QStringView t, int width);
    // A value left-aligned in `width` columns, never cut.
    FixedColumnLine& leftValue(QStringView t, int width);
    // `width` blank columns.
    FixedColumnLine& blanks(int width);

    // The line as composed, its last column padded to its width.
    const QString& line() const { return line_; }
    operator QString() const { return line_; }

private:
    enum class Align { Left, Right };
    void place(QStringView content, int width, Align align, bool cuttable);
    int lastNonBlank() const;

    QString line_;
    // Where the last text stands, while it may still be cut.
    int textStart_ = -1;
    int textEnd_ = -1;
};
