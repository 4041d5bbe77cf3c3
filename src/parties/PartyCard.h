#pragma once
// The customer and supplier card as data: the registry of one party read by
// name, its deadlines in the three views and the lines the card lists.  One
// logic for both cards; a configuration says which side it serves.

#include "shared/records/AccountRecord.h"

#include <QString>
#include <QStringList>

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

// The party's deadlines from `sd` or `sf`, in due date order.
QList<CardDeadline> ReadCardDeadlines(const CardConfig& cfg, const QString& partyCode);

bool PassesView(const CardDeadline& d, DeadlineView view);
// The sum of the amounts of the deadlines still open.
double OpenDeadlinesTotal(const QList<CardDeadline>& deadlines);
// The list lines of one view, in the order given.
QStringList DeadlineLines(const CardConfig& cfg, const QList<CardDeadline>& deadlines, DeadlineView view);
QString DeadlineLine(const CardConfig& cfg, const CardDeadline& d);


// "Sconti/Maggioraz." values: "+5", "0", "-3".
QString DiscountText(int value);

}  // namespace parties
