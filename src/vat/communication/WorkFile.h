#pragma once
// The saved work of the communication: seven text files of the company and
// year in the data directory ("SPG", then "SP1" … "SP6" for the six lists),
// one value per line, every line ending CR LF, in Windows-1252.  Saving
// writes all seven anew and puts them in place only when all are written;
// loading stops at the end of each file.

#include "vat/communication/Communication.h"

#include <QString>
#include <QStringList>

namespace comm {

// The file of `prefix` ("SPG", "SP1" …) for a year and company.
QString WorkFileName(const QString& dataPath, const QString& prefix, const QString& year, const QString& company);
// The prefix of a list's file.
QString ListFilePrefix(ListId list);
// The lines of a row: the key (first three lists), the cells, a spare line.
int LinesPerRow(ListId list);

// The 29 lines of the general file.
QStringList GeneralLines(const Communication& c);
// Hands the lines to their fields in order; a field whose line is missing,
// or that cannot take it, keeps its value.
void ApplyGeneralLines(const QStringList& lines, Communication& c);
// The lines of a list's file, and its rows back from them (an incomplete
// last row is dropped).
QStringList ListLines(ListId list, const std::vector<Row>& rows);
std::vector<Row> RowsFromLines(ListId list, const QStringList& lines);

// "Salva": asks before replacing saved work, writes the seven files, tells
// the operator.  True when written.
bool SaveCommWorkFile(const Communication& c, const QString& dataPath, const QString& year, const QString& company);
// "Apri": the saved work in place of `c`'s, after the question.  True when
// loaded (the window then shows `c`).
bool LoadCommWorkFile(Communication& c, const QString& dataPath, const QString& year, const QString& company);

}  // namespace comm
