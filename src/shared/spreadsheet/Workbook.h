#pragma once
// Workbook files of the spreadsheet window: the sheet written as an Office
// Open XML workbook (what outside spreadsheet programs open, whatever the
// file's extension), and such a workbook read back into a sheet.

#include "shared/spreadsheet/Sheet.h"

#include <QString>

namespace sheet {

// Writes the sheet with its formats, sizes and print settings to `path`.
// On failure returns false with the reason in `error`.
bool WriteWorkbook(const Sheet& sheet, const QString& path, QString* error = nullptr, int activeRow = 1,
                   int activeCol = 1);

// Reads the first sheet of the workbook at `path` into `sheet` (which is
// replaced only when the whole file could be read).
bool ReadWorkbook(const QString& path, Sheet& sheet, QString* error = nullptr);

// A sheet name the workbook format accepts: no []:*?/\ characters, at most 31
// characters, not empty.
QString WorkbookSheetName(const QString& name);

}  // namespace sheet
