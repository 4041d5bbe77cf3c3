#pragma once
// The review of the registrations: the fixed-column rows that list the lines
// of one VAT register (purchases `ia`, sales `iv`, takings `ic`) from a
// registration date, and the choice of the revision window that a chosen
// registration opens.  The viewer (RegisterViewer.h) lists with the same rows.

#include "shared/ListModel.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace registrations::purchases {

enum class ReviewRegister { Purchases = 1, Sales = 2, Receipts = 3 };

// The column header shown before any register is chosen, and after a choice.
QString OpeningListHeader();
QString ListHeader(ReviewRegister reg);

// One register line in the terms of its row.
struct ListLine {
    QString registrationDate;    // dd/mm/yyyy as stored
    QString documentNumber;      // protocol or invoice number as stored; empty for takings
    QString documentDate;        // dd/mm/yyyy, may be empty
    QString description;         // the party's name, or the causale
    double taxable = 0;
    QString vatCode;
    double vat = 0;
    double other = 0;            // the amount outside VAT
    QString registrationNumber;  // eight digits
};

// The 115-character row of one line.  Texts are cut to their column and
// never touch what follows; a number or an amount wider than its column is
// shown whole and moves the rest of the row right, so the registration
// number always ends the row.  "&" stays as it is (list views show text as
// it is).
QString RegistrationListRow(const ListLine& l);
// The registration number a row carries: its last eight characters.
QString RegistrationNumberOfRow(const QString& row);

// The rows of register `reg`: from the registration date key `fromDateKey`
// (yyyymmdd; empty: the whole register) in register order.  With
// `accountingOnly` the sales lines written by the issue of documents are left
// out.
QStringList ListRegisterRows(ReviewRegister reg, const QString& fromDateKey, bool accountingOnly);
// The same rows as a list's source, read a page at a time as the list
// scrolls.
std::unique_ptr<lists::RowSource> RegisterRowSource(ReviewRegister reg, const QString& fromDateKey,
                                                    bool accountingOnly);
// The review's list: from the date key, sales lines of accounting only.
QStringList ListRegistrations(ReviewRegister reg, const QString& fromDateKey);

// What "&Varia" opens for a registration.  The kind is the registration's,
// read from all its lines: its register lines against its rows as typed (the
// account lines) tell an invoice (the same amounts) from a credit note (the
// amounts negated), so an invoice with negative rows stays an invoice even
// when they add up to 0 or below; without account lines the sign of the
// taxable total decides.  The without-account flag tells which revision (an
// entry without account indication is always an invoice).  Lines that
// disagree (flags that differ, amounts outside VAT beside VAT rows, rows of
// both kinds, a credit-note mark on an invoice, lines of an issued document,
// a total of 0 from rows of both signs with nothing else to tell them by)
// open nothing.
struct RevisionChoice {
    enum Outcome {
        Open,      // `window`, with the number in LookupSearchText (and `currentKey` for mcyy2)
        Nothing,   // a registration no revision takes (no line with a taxable amount)
        Disagree,  // the stored lines disagree: only a beep
        Missing,   // no line carries the number any more
    } outcome = Missing;
    QString window;
    QString currentKey;  // "1", "2" or "3": set for mcyy2 only
};
RevisionChoice ChooseRevision(ReviewRegister reg, const QString& registrationNumber);

}  // namespace registrations::purchases
