#pragma once
// Character-grid layouts ("tipo 1", archive modulo), kept by name and shared
// by every company; and the company's layout assignment (archive ssmod,
// record "1").  Names follow the one name rule (LayoutName.h).

#include "shared/Catalogue.h"
#include "shared/records/LayoutAssignment.h"
#include "shared/records/Type1Layout.h"

#include <QString>
#include <QStringList>

namespace layouts {

// The stored names in key order; the walk ends at the first status other than 0.
QStringList ListType1Layouts();
// 0 found, 1 not found, another status when the archive cannot be read.
qint16 ReadType1Layout(const QString& name, Type1Layout& out);
bool Type1LayoutExists(const QString& name);
// Stores (inserting or overwriting) under the name; a failure is reported
// (operation 4, archive 23, position 1480) and answered false.
bool WriteType1Layout(const QString& name, const Type1Layout& layout);
// Deletes the name; a name not stored passes silently.
void DeleteType1Layout(const QString& name);

// The company's record "1"; all empty when it is not stored.
LayoutAssignment ReadLayoutAssignment();
// Stores record "1" with fields 3, 5 and 14 to 26 empty; a failure is
// reported (operation 4, archive 24, position 1482) and answered false.
// `paths` names the company (the current one unless another is given).
bool WriteLayoutAssignment(const LayoutAssignment& assignment, const ArchivePaths& paths = ArchivePaths::current());
// Every layout as the assignment window offers it: "tipo 1 - " and each
// character-grid name, then "tipo 2 - " and each positioned name.
QStringList LayoutChoices();

// The lines of the calibration grid for pre-printed forms: `rows` rows (none
// for 0), each line cut to `columns` characters.
QStringList CalibrationGridLines(int rows, int columns);

}  // namespace layouts
