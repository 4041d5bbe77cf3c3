#pragma once
// The prints of bank and cash movements composed as pages of fixed-pitch
// lines: one account's movements, or every movement with, on request, the
// account of each (a landscape page).  Under a heading block of five lines a
// page takes lines until the line counter passes the lines per page; then a
// rule closes it and the next page repeats the heading.

#include "bank/MovementViews.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace bank {

using PrintPages = QList<QStringList>;

// What the heading and the page breaks take from the run.
struct MovementPrintContext {
    QString today;         // "dd/mm/yyyy"
    QString companyName;   // the company line
    int linesPerPage = 0;  // a page breaks once the line counter passes it; 0: never
};
// Today, the company's name and the lines per page of the parameters.
MovementPrintContext CurrentMovementPrintContext();

// A rule of `width` macrons.
QString MovementRule(int width);

// The line of a movement of one account, 94 characters: date, description
// (41), "Dare" and "Avere" in 14 each ("#,###,##0.00", blank when 0) and the
// balance in 14, left out when it is exactly 0.
QString AccountMovementLine(const WalkedMovement& m);
// The line of a movement of every account: amounts and balance in 12, an
// empty amount as 14 blanks, the balance left out when exactly 0; with
// `withReference`, two blanks and the account's name.
QString AllMovementsLine(const WalkedMovement& m, bool withReference);

// The print of one account's movements under its name.
PrintPages ComposeAccountMovementsPrint(const QString& accountName, const std::vector<WalkedMovement>& movements,
                                        const MovementPrintContext& ctx);
// The print of every account's movements; with `withReference` the rules and
// the heading widen and each line names its account.
PrintPages ComposeAllMovementsPrint(const std::vector<WalkedMovement>& movements, bool withReference,
                                    const MovementPrintContext& ctx);

}  // namespace bank
