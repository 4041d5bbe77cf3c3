#pragma once
// The one store of positioned layouts ("tipo 2"): header (modulo2), elements
// (modulo2c) and central-row columns (modulo2r), used by both editors and by
// the printer.  A stored layout always satisfies: the header exists exactly
// when the layout does; elements are numbered 001 upwards and columns 01 to
// centralColumnCount, without gaps.  A layout is written and deleted as a
// whole in one operation, so a failed or interrupted save leaves the layout
// as it was and never a gapped or mixed one.

#include "shared/records/Type2LayoutField.h"
#include "shared/records/Type2LayoutHeader.h"
#include "shared/records/Type2LayoutRow.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace layouts {

inline constexpr int kMaxElementNumber = 999;
inline constexpr int kMaxColumnNumber = 30;

struct Type2Layout {
    QString name;
    Type2LayoutHeader header;
    std::vector<Type2LayoutField> elements;  // in number order
    std::vector<Type2LayoutRow> columns;     // 1 to centralColumnCount
};

// The key of a layout's records: the header's is the name; an element's is
// its number in three digits and a column's in two, followed by the name.
QString Type2HeaderKey(const QString& name);
QString Type2ElementKey(int number, const QString& name);
QString Type2ColumnKey(int number, const QString& name);

// Reads a layout by name (the name rule applied): 0 when found, 1 when no
// such layout, another status when an archive cannot be read (reported).
// Elements are read from 001 until the first number that is not found, and
// columns 01 to 30, each kept when found.  With `allColumns` false only the
// columns 1 to centralColumnCount are kept (what printing uses).
qint16 ReadType2Layout(const QString& name, Type2Layout& out, bool allColumns = false);

// The editors' read of a layout by name: every element number 001 to 999
// and every column number 01 to 30 is tried and a missing one passed over,
// so a layout with gaps (written by another program) shows whole.  Each
// element carries its number in fieldNumber; columns[c - 1] is column c, up
// to the highest column found (missing ones empty).  Statuses as above.
qint16 ReadType2LayoutForEditing(const QString& name, Type2Layout& out);

// The stored layout names in key order; the walk ends at the first status
// other than 0.
QStringList ListType2Layouts();

// Whether a header exists under the name (the name rule applied).
bool Type2LayoutExists(const QString& name);

// Writes the layout as a whole: the header under the name, every older
// element and column of the name removed, the elements numbered 1, 2, 3 …
// in the order held and the columns 01 … centralColumnCount added.  One
// operation: true when everything was written; on any failure the error is
// reported and the stored layout is left as it was.
bool WriteType2Layout(const Type2Layout& layout);

// Deletes the header, every element and every column of the name in one
// operation.  True when it went through (also when nothing was stored).
bool DeleteType2Layout(const QString& name);

// Creates, in the order modulo2, modulo2c, modulo2r, the archives that do
// not exist; one that exists is left alone, whatever it holds.  A failed
// creation is reported and the next is tried.  Answers how many were made.
int CreateMissingType2Archives();

}  // namespace layouts
