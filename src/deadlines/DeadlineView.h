#pragma once
// The open deadlines from a due date on, as the deadline view lists them: one
// fixed-width row per deadline in due-date order, customers of one payment
// kind or suppliers of both.  The row's pieces are shared with the list of
// the deadline change window.

#include "deadlines/DeadlineRecords.h"
#include "deadlines/Deadlines.h"

#include "shared/Table.h"
#include "shared/records/AccountRecord.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace deadlines {

// What the view lists: the three option buttons of its window.
enum class ViewChoice { DirectRemittances, BankReceipts, Suppliers };

// The column headers of the view: before any choice, and for a choice.
QString InitialViewHeader();
QString ViewHeader(ViewChoice choice);

// A row of the view: columns 1 to 83 (view::DeadlineRowStart), and for
// suppliers a blank and the payment kind.
QString DeadlineListRow(Side side, const DeadlineRecord& d, const QString& accountName);

// The rows of the open deadlines of `choice` from `startDate` ("dd/mm/yyyy"
// or "dd/mm/yy", turned into a key by ExpandYear): the one due on the start
// date that the find lands on, then at most 500 more.  The archive is opened
// and closed here (failures reported); read statuses end the walk.
QStringList ListOpenDeadlines(ViewChoice choice, const QString& startDate);

// The most rows the view counts after the first.
inline constexpr int kViewRowLimit = 500;

// What the deadline lists of the view, the change window and the reminder
// letters share.
namespace view {

// Index fields of the deadline archives.
inline constexpr int kDueDateIndex = kByDueDate;
inline constexpr int kPartyDueIndex = kByPartyDueKey;

// An invoice number as the lists show it: a customer's stored "00012" as
// "12" (CustomerInvoiceNumberText), a supplier's as stored.
QString ShownInvoiceNumber(Side side, const QString& stored);
// Columns 1 to 83 of a row: number (16), date, name (30), amount (14), due
// date.  A number longer than 16 characters or a name longer than 30 is cut;
// an amount wider than 14 widens its column.
QString DeadlineRowStart(Side side, const DeadlineRecord& d, const QString& accountName);

// Walks the deadlines of `side` along the due-date index from `startKey`
// (yyyymmdd): the deadline the find lands on exactly, when `wanted`, then
// the next ones until `limit` more were wanted; each wanted deadline goes to
// `visit` with its key.  The archive is opened and closed here (failures
// reported); the walk ends at the first read that answers other than 0.
using DeadlineFilter = std::function<bool(const DeadlineRecord&)>;
using DeadlineVisit = std::function<void(const QString& key, const DeadlineRecord&)>;
void WalkByDueDate(Side side, const QString& startKey, int limit, const DeadlineFilter& wanted,
                   const DeadlineVisit& visit);

}  // namespace view

}  // namespace deadlines
