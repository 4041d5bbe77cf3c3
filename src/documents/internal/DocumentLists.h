#pragma once
// The lists of stored documents the documents menu shows: the internal
// documents of a period summed by document and by article (RIEPDOC), the
// pending documents of one kind and their hiding (DOCSOSP), the issued
// documents of one type (ELDOC).  Each walks one index of the documents
// archive reading only the fields it shows, ends at the first status other
// than 0 (a failed read is reported, so that a short list never passes for
// the whole one), and answers rows ready for the lazy list model, each
// keyed by its record's eight-digit key.  The only write is the hidden
// flag of a pending document, set under the numbering lock.
//
// The company year must be chosen (counters and chart of accounts open).

#include "shared/ListModel.h"
#include "shared/Numbers.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace documents {

// The positions the lists report their failures with.
inline constexpr int kListOpenPosition = 37;    // the documents archive opened, or a read of its walk failed
inline constexpr int kListClosePosition = 55;   // and closed
inline constexpr int kHidePosition = 2599;      // a pending document hidden

// ---------------------------------------------------------------- internal documents summary

// The documents of the summary: those of slot 12 dated within a period
// (both ends included), all of them or those of one payment kind.
struct InternalSummaryFilter {
    QString fromKey;   // "yyyymmdd"
    QString toKey;
    bool onePayment = false;
    QString payment;   // compared without regard to letter case
};

// One article of the summary: the code and description of its first row
// met, the quantities and amounts of all its rows.
struct ArticleSum {
    QString code;
    QString description;
    double quantity = 0;
    double value = 0;
};

struct InternalSummary {
    qint16 status = 0;                      // Ok, or the failure that ended the walk (reported)
    std::vector<lists::ListRow> documents;  // one line per document, in number order
    FixedPointAmount total;                 // of the till totals
    std::vector<ArticleSum> articles;       // in the order each first appears
    FixedPointAmount quantityTotal;
    FixedPointAmount valueTotal;
};

// Walks the internal documents in number order.  Rows 1 to 100 of each
// document count, but free text ("*") and notes ("**"); two rows are of one
// article when their codes agree trimmed and in upper case.  The article
// table grows with the period.
InternalSummary SummarizeInternalDocuments(const InternalSummaryFilter& filter);

// The document line: number (6, left), date, 4 blanks, the till total
// ("###,##0.00" in 12), 7 blanks, the record key.
QString InternalDocumentLine(const QString& number, const QString& dateKey, double tillTotal, const QString& key);
// The article line: code (14), description (30), quantity and value
// ("###,##0.00" in 11 each).
QString ArticleSumLine(const ArticleSum& article);
// The average of `count` documents, half to even at the fourth decimal;
// zero when there are none.
FixedPointAmount AverageAmount(FixedPointAmount total, qint64 count);

// ---------------------------------------------------------------- pending documents

// The kinds of pending document, by the option that lists them: the slot
// whose index is walked and the slots whose number closes it.
struct PendingKind {
    int option;                 // 1 offers, 2 order confirmations, 4 delivery notes, 6 supplier orders
    int slot;
    std::vector<int> closedBy;  // any of these numbers set: not pending
    bool supplier;              // the heading says "Fornitore"
};
const std::array<PendingKind, 4>& PendingKinds();
// The kind of `option`; nullptr for an option that lists none.
const PendingKind* PendingKindOf(int option);

// Pending for the kind: its slot's number set, none of the closing slots',
// not hidden.  A delivery note that a summary invoice took ("riep.") has
// its invoice number set.
bool IsPending(const PendingKind& kind, const std::array<QString, 13>& slotNumber, qint16 hiddenFlag);

// The heading of the list, with "Cliente" or "Fornitore".
QString PendingHeading(bool supplier);
// The list line: number ("#####" in 5, right), date, party name (30), the
// goods total ("###,###,##0.00" in 14; blank when 0), 4 blanks, the key.
QString PendingDocumentLine(const QString& number, const QString& dateKey, const QString& partyName,
                            double goodsTotal, const QString& key);

struct PendingList {
    qint16 status = 0;
    std::vector<lists::ListRow> rows;
    double total = 0;  // of the goods totals listed, as the list shows them
};
// The pending documents of `kind` in the order of its slot's numbers.  A
// party that is not in the chart shows a blank name.
PendingList ListPendingDocuments(const PendingKind& kind);

struct HideOutcome {
    int hidden = 0;  // records whose flag is now set
    int gone = 0;    // keys that named no record any more: passed over
    int failed = 0;  // reads or writes that failed (each reported)
};
// Sets the hidden flag of each record of `keys`: under the numbering lock
// (counter "xx") the record is read again and replaced with the flag, so
// that a document changed meanwhile by another workstation keeps what it
// was changed to.  A key that names no record is passed over; a failure is
// reported and the next key is tried.
HideOutcome HidePendingDocuments(const QStringList& keys);

// ---------------------------------------------------------------- issued documents

struct IssuedType {
    const char* control;   // the option button: "Option1" ...
    const char* caption;
    int slot;
    bool lastFive;         // the "N." column shows the number's last five characters
    bool skipsSummary;     // the invoice list leaves out delivery notes taken by a summary invoice
};
// The nine types in the order of the window's options.
const std::array<IssuedType, 9>& IssuedTypes();

// The grid's headings, widths in twips and right-aligned columns.
const QStringList& IssuedHeadings();
const QList<int>& IssuedWidths();
bool IssuedColumnRight(int column);

struct IssuedPeriod {
    bool all = true;
    QString fromKey;  // "yyyymmdd", both ends included
    QString toKey;
};

struct IssuedList {
    qint16 status = 0;
    std::vector<lists::ListRow> rows;  // ten cells each, key = record key
};
// The documents of `type` in the order of its slot's numbers.
IssuedList ListIssuedDocuments(const IssuedType& type, const IssuedPeriod& period);

// The "N." cell: the number (or its last five characters) as "#####".
QString IssuedNumberText(const QString& number, bool lastFive);
// The "Data spediz." cell: empty for a date never typed.
QString TransportDateText(const QString& stored);

// One cell of the grid copied into a sheet (rows and columns from 1).
struct SheetCell {
    int row;
    int column;
    bool number;
    QString text;
    double value;
};
// The headings in row 1 as texts, then each grid row: the amounts, the
// packages and the weight as the numbers their texts read as, the other
// cells as texts; empty cells are left out.
std::vector<SheetCell> IssuedSheetCells(const QStringList& headings, const std::vector<QStringList>& rows);
// Sheet columns holding numbers, and their formats.
struct SheetFormat {
    int column;
    const char* format;
};
const std::array<SheetFormat, 4>& IssuedSheetFormats();

}  // namespace documents
