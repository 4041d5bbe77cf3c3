#pragma once
// Numbered sheets: the checks of a print run and the lines of each sheet,
// one page for every number from the first to the last.

#include <QString>
#include <QStringList>

namespace company {

// What the numbered-sheets window holds; numeric fields as typed.
struct NumberedSheetsEntries {
    QString line1, line2, line3, line4;  // the heading lines; the number goes on the first
    QString initial;                     // first sheet number
    QString final;                       // last sheet number
    QString column;                      // print column of the number
    QString skip;                        // empty lines above the first heading line
    bool withYear = false;               // the number is printed as year "/" number
};

enum class SheetsCheck { Ok, InitialMissing, FinalMissing, FinalBelowInitial, ColumnMissing, ColumnTooShort };

// The entry checks, in order; the first that fails is answered.
SheetsCheck CheckNumberedSheets(const NumberedSheetsEntries& e);
// The message of a failed check (empty for Ok).
QString SheetsCheckMessage(SheetsCheck check);

// The lines of the sheet numbered `number`: the empty lines, the first
// heading line with the number at its column, and the other three lines.
QStringList NumberedSheetLines(const NumberedSheetsEntries& e, qint64 number, const QString& fiscalYear);

// The first and last sheet numbers as the entries give them.
qint64 FirstSheet(const NumberedSheetsEntries& e);
qint64 LastSheet(const NumberedSheetsEntries& e);

}  // namespace company
