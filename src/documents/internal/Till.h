#pragma once
// The till: an internal unloading document or fiscal receipt sold one
// article line at a time, and its revision.  The lines are kept as rows
// (TillRow values) and only shown as fixed-column texts (TillLine): the
// total, the preview and the registration read the rows, never a line's
// text back, so no column too narrow for its figure can change what is
// posted.
//
// Registering goes through the issue's posting engine with the till's plan
// (TillPlan): one operation under the lock of counter "xx", the number
// moved on silently past a number taken meanwhile, one "sc" movement per
// article row at its value net of VAT cut down to the cent, the record in
// slot 12 under a new "xx" key, "co1" raised only by a higher number.  A
// revision takes the stored document back through the revision's reversal
// engine, deletes its record and registers the window's lines in its place,
// in ONE operation: all of it stands, or nothing.  "co1" is left alone then.
//
// Callers: the till window in its two configurations (DOCDOC and REVDOCDOC).
// The company year must be chosen (counters, VAT code table open).

#include "documents/issue/DocumentWorkspace.h"
#include "documents/issue/PostingEngine.h"
#include "shared/records/ArticleRecord.h"
#include "shared/records/DocumentRecord.h"
#include "shared/records/SalesOfferRecord.h"

#include <QString>
#include <vector>

namespace documents {

// The lines a till document holds.
inline constexpr int kTillLines = 100;
// Told when a line (or a load) would take the list past kTillLines.
extern const char* const kTillFull;
// Told when the price of a line is left at 0.
extern const char* const kTillPriceMissing;
// Told when the document called up for revision was not made at the till
// (it has a party: it is revised in the issue's revision, which keeps its
// party and transport data).
extern const char* const kTillNotRevisable;

// The two line layouts: the till's (76 characters, the amount in 10
// columns) and the revision's (75 characters, the amount in 9).
enum class TillLayout { Till, Revision };

// One line's row: a document row with one discount, `discount1`, stored
// negated as the document rows keep it (10 % is -10); the amount includes
// VAT and is the amount as the line shows it, to the cent.
using TillRow = DocumentRow;

// The row of `quantity` pieces of `article` at the VAT-inclusive `price`
// less `discountPercent` (0 to 99): amount = q × p − q × p × s / 100 in
// doubles, taken to the cent as the line shows it (half away from zero).
TillRow MakeTillRow(const ArticleRecord& article, double quantity, double price, int discountPercent);
// The same from a stored document's row: the amount computed again from
// quantity, price and discount, not taken from the record.
TillRow StoredTillRow(const DocumentRecord& record, int row);

// The line of `row`: code (14 columns), description (30), quantity (9,
// right-aligned; "####0", the revision "######" so that 0 shows blank; a
// quantity with decimals shows them), unit price (9, "#####0.00"), two
// blanks, discount (2, "##", left-aligned) and amount ("#####0.00",
// right-aligned in 10 columns, the revision's in 9).  "&" stands as it is.
QString TillLine(const TillRow& row, TillLayout layout);
// Whether the quantity, price and amount of `row` fit their columns.
bool TillLineFits(const TillRow& row, TillLayout layout);

// The discount percentage of a line after the promotion: the typed one
// (0 to 99) unless the document's date key lies in the promotion's period
// and the article has a promotion discount; then by the promotion's rule
// (1 only without a typed discount, 2 when the promotion gives more, 3
// added to a typed discount, at most 99).
int TillDiscount(int typed, const ArticleRecord& article, const SalesOfferRecord& offer, const QString& dateKey);

// What the registration stores besides the rows.
struct TillHeader {
    qint32 number = 0;  // 1 to 99999
    QString date;       // "dd/mm/yyyy", checked
    QString payment;    // the payment kind's text
    QString note;       // the note line
};

// The document at the till: its rows in line order, and the VAT code table
// with the buckets and totals of the issue's workspace.
class TillDocument {
public:
    explicit TillDocument(TillLayout layout);

    TillLayout layout() const { return layout_; }
    const std::vector<TillRow>& rows() const { return rows_; }
    int count() const { return int(rows_.size()); }
    QString line(int index) const { return TillLine(rows_.at(std::size_t(index)), layout_); }

    enum class Added { Added, Full, DoesNotFit };
    // Appends `row` as the last line; refused when the list is full or the
    // row's figures do not fit the line's columns.
    Added add(const TillRow& row);
    void remove(int index);
    void clear() { rows_.clear(); }

    // The sum of the line amounts, as the total field shows it.
    double total() const;

    // The VAT code table as it stands now (read when the window opens).
    qint16 loadVatSlots() { return ws_.LoadVatSlots(); }
    // Every article row takes its article's VAT code (an article gone
    // leaves its row without one: the registration refuses it); then
    // calcola3.
    void prepare();
    // The VAT-inclusive split of the rows into the buckets of the VAT code
    // table (SplitVatInclusive) and the totals.
    void calcola3();
    const DocumentWorkspace& workspace() const { return ws_; }
    double grossTotal() const { return ws_.goodsTotal; }

    // The record as the registration stores it and the preview prints it,
    // from the rows as prepared: slot 12 with number and date, no party,
    // carriage free, transport by the recipient, reason "Vendita", payment,
    // note, total.
    DocumentRecord compose(const TillHeader& header) const;

private:
    TillLayout layout_;
    std::vector<TillRow> rows_;
    DocumentWorkspace ws_;
};

// The posting plan of a till document: the internal unload's, its movement
// values net of VAT cut to the cent; a revision leaves "co1" alone.
PostingPlan TillPlan(bool revision);

// What the engine is asked for a till document: number, date, and "0" as
// its registration number.
PostingRequest TillPostingRequest(const TillHeader& header);

// Tells a refused posting as the windows tell it: a beep and its message.
void TellRefusal(const PostingOutcome& outcome);

// Registers `document` (prepared here) with `header`: a number taken
// meanwhile moves on to the next free one without a word.  A refusal (an
// article gone, a VAT code not in the table, a number out of 1 to 99999) is
// told (beep and message) and nothing is written.  Posted: outcome.number
// is the number the document took, outcome.key its internal key.
PostingOutcome RegisterTillDocument(TillDocument& document, const TillHeader& header);

// A stored till document as the revision calls it up.
struct TillLoad {
    enum Result { Loaded, NotFound, Refused, DoesNotFit } result = NotFound;
    QString message;  // Refused: what to tell
    QString key;      // Loaded: the record's internal key
    DocumentRecord record;
    QString date;     // "dd/mm/yyyy"
};
// Reads the internal document numbered `number` and appends its rows after
// the lines already in `document`.  Writes nothing.  NotFound: no document
// has that number.  Refused: it has a party (kTillNotRevisable), or its rows
// would take the list past kTillLines (kTillFull); DoesNotFit: a row's
// figures do not fit its line; `document` is unchanged then.
TillLoad LoadTillDocument(TillDocument& document, qint32 number);

// The revision's registration: the stored document `loaded` (key `key`)
// read again under the "xx" lock (gone or changed meanwhile: told, nothing
// written), its movements taken back by the reversal engine, its record
// deleted and `document` registered in its place under a new key, keeping
// the number when it is free, all in one operation.  Refusals are told;
// the rows whose movement was missing are told once each after the
// operation has ended.
PostingOutcome ReviseTillDocument(TillDocument& document, const TillHeader& header, const QString& key,
                                  const DocumentRecord& loaded);

}  // namespace documents
