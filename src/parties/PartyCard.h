#pragma once
// The customer and supplier card as data: the registry of one party read by
// name, its deadlines in the three views and the lines the card lists.  One
// logic for both cards; a configuration says which side it serves.

#include "shared/ListModel.h"
#include "shared/records/AccountRecord.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace parties {

enum class Side { Customers, Suppliers };

// What tells the two cards apart.
struct CardConfig {
    Side side;
    const char* kind;           // the accountKind accepted
    QString nameCaption;        // beside the name field
    QString lookupWindow;       // F5 list
    QString deadlinesHeading;
    bool showDiscounts;
    QString documentsHeading;
    std::vector<int> documentSlots;  // the document columns, by slot of the chain record
    int dashes;                      // the line under each document
};
const CardConfig& CustomerCard();
const CardConfig& SupplierCard();

enum class DeadlineView { All, Open, Paid };

// One deadline as the card lists it, whichever archive it came from.
struct CardDeadline {
    QString invoiceNumber;
    QString invoiceDate;  // yyyymmdd
    double amount = 0;
    QString dueDate;      // yyyymmdd
    QString paymentDate;  // empty while open
    QString paymentKind;
};

// Reads the account called `name`; true only when it exists and is of the
// card's kind.  A failed read leaves `out` and `partyCode` empty, never with
// what an earlier read put in the buffer.
bool ReadCardParty(const CardConfig& cfg, const QString& name, AccountRecord& out, QString& partyCode);

// A party's deadlines from `sd` or `sf` in due-date order, read a stretch at
// a time with only the columns the card shows: the archive is opened at the
// first stretch and closed after the party's last deadline (or when the
// walk goes), so that a list that shows the first lines reads only those.
class DeadlineWalk {
public:
    DeadlineWalk(const CardConfig& cfg, const QString& partyCode);
    ~DeadlineWalk();
    DeadlineWalk(const DeadlineWalk&) = delete;
    DeadlineWalk& operator=(const DeadlineWalk&) = delete;
    // Hands `take` the next deadlines until it answers false (the next call
    // goes on after that one) or the party's deadlines end; false once they
    // have ended.
    bool walk(const std::function<bool(const CardDeadline&)>& take);
    // The deadlines read so far (for the tests that count work).
    qint64 recordsRead() const { return read_; }

private:
    struct Archive;
    std::unique_ptr<Archive> archive_;
    QString partyCode_;
    bool started_ = false, ended_ = false;
    qint64 read_ = 0;
};

// The party's deadlines from `sd` or `sf`, in due date order.
QList<CardDeadline> ReadCardDeadlines(const CardConfig& cfg, const QString& partyCode);

bool PassesView(const CardDeadline& d, DeadlineView view);
// The sum of the amounts of the deadlines still open.
double OpenDeadlinesTotal(const QList<CardDeadline>& deadlines);
// The same over the party's deadlines in the archive, reading only their
// amounts and payment dates.
double OpenDeadlinesTotal(const CardConfig& cfg, const QString& partyCode);
// The lines of one view as the card's list reads them, a page at a time.
std::unique_ptr<lists::RowSource> DeadlineRows(const CardConfig& cfg, const QString& partyCode, DeadlineView view);
// The list lines of one view, in the order given.
QStringList DeadlineLines(const CardConfig& cfg, const QList<CardDeadline>& deadlines, DeadlineView view);
QString DeadlineLine(const CardConfig& cfg, const CardDeadline& d);

// One document chain of the party as the card lists it: its key and the
// number and date of each of the card's slots (the other slots empty).
struct CardDocument {
    QString key;                  // the eight-digit primary key
    std::array<QString, 13> number{};  // by slot, as stored ("00012", "riep.")
    std::array<QString, 13> date{};    // by slot, yyyymmdd
};

// The party's documents from `xx` in the order of its party index, reading
// only the fields the lines show.  Errors opening or closing the archive are
// reported; a read that fails ends the walk.
std::vector<CardDocument> ReadCardDocuments(const CardConfig& cfg, const QString& partyCode);

// The three lines of a document: the numbers, the dates (each ending in the
// key) and the dashes.  `line` is 0, 1 or 2.
QString CardDocumentLine(const CardConfig& cfg, const CardDocument& d, int line);
// The key of a picked line (its last eight characters); empty when it names
// no document (a dashes line, a key whose value is 0).
QString PickedDocumentKey(const QString& line);

}  // namespace parties
