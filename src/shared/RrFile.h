#pragma once
// The line of the workstation's file `rr`: "mono", or the data directory.
// Its first item is the text up to a comma or the line end, or the text
// between quotes when the line starts with one (a doubled quote inside
// stands for one quote); the writer quotes a folder whose name would not
// read back whole, so that any folder name works.

#include <QString>

// The first item of `line` (line end already removed or not).
QString RrItem(const QString& line);

// The line that reads back as `item`, without its line end: the item as it
// is when it reads back unchanged, otherwise between quotes.
QString RrLineFor(const QString& item);

// A folder named in `rr` as the program forms file names from it: with one
// final separator, added when the operator or an older program left it out.
QString RrFolder(const QString& item);
