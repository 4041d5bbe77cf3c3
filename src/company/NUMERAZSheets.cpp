/*
 * Turns the numbered-sheets window's texts into whole numbers, checks them, and builds the lines
 * of each sheet. Each text goes through Val and is rounded down, so a result of zero counts as
 * missing. CheckNumberedSheets reports the first rule that fails. NumberedSheetLines does not rely
 * on it, since it clamps negative gaps and skip counts to zero.
 */
#include "company/NUMERAZSheets.h"

#include "shared/Numbers.h"

#include <algorithm>
#include <cmath>

namespace company {

namespace {
// std::floor rounds toward minus infinity: 2.9 becomes 2 and -0.5 becomes -1.
qint64 whole(const QString& text) { return qint64(std::floor(Val(text))); }
}  // namespace

qint64 FirstSheet(const NumberedSheetsEntries& e) { return whole(e.initial); }
qint64 LastSheet(const NumberedSheetsEntries& e) { return whole(e.final); }

SheetsCheck CheckNumberedSheets(const NumberedSheetsEntries& e) {
    if (FirstSheet(e) == 0) return SheetsCheck::InitialMissing;
    if (LastSheet(e) == 0) return SheetsCheck::FinalMissing;
    if (FirstSheet(e) > LastSheet(e)) return SheetsCheck::FinalBelowInitial;
    const qint64 column = whole(e.column);
    if (column == 0) return SheetsCheck::ColumnMissing;
    if (column < e.line1.trimmed().size()) return SheetsCheck::ColumnTooShort;
    return SheetsCheck::Ok;
}

QString SheetsCheckMessage(SheetsCheck check) {
    switch (check) {
    case SheetsCheck::Ok: return {};
    case SheetsCheck::InitialMissing: return QStringLiteral("Non è stato inserito il numero iniziale");
    case SheetsCheck::FinalMissing: return QStringLiteral("Non è stato inserito il numero finale");
    case SheetsCheck::FinalBelowInitial: return QStringLiteral("Il numero finale è minore del numero iniziale");
    case SheetsCheck::ColumnMissing:
        return QStringLiteral("Non è stato inserito il numero della colonna di stampa della numerazione ");
    case SheetsCheck::ColumnTooShort:
        return QStringLiteral("il numero della colonna di stampa della numerazione è errato. Deve essere maggiore "
                              "della lunghezza della prima riga.");
    }
    return {};
}

QStringList NumberedSheetLines(const NumberedSheetsEntries& e, qint64 number, const QString& fiscalYear) {
    QStringList lines;
    const qint64 skip = std::max<qint64>(0, whole(e.skip));
    for (qint64 i = 0; i < skip; ++i) lines << QString();
    const qint64 gap = std::max<qint64>(0, whole(e.column) - e.line1.trimmed().size());
    QString first = e.line1 + QString(int(gap), QLatin1Char(' '));
    if (e.withYear) first += fiscalYear + QLatin1Char('/');
    first += FormatNumber(double(number), QStringLiteral("###"));
    // The four heading lines always follow the skipped lines, even when empty.
    lines << first << e.line2 << e.line3 << e.line4;
    return lines;
}

}  // namespace company
