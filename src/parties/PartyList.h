#pragma once
// The parametric list of customers or suppliers: one line per party with the
// columns the operator ticked, composed as pages of text.

#include "shared/records/AccountRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace parties {

struct ListColumn {
    int index;           // the tick box's index
    QString boxCaption;  // beside the tick box
    QString heading;     // in the heading line
    int width;
    QString (*value)(const AccountRecord&);
};

// The columns in the order they stand on the line.
const std::vector<ListColumn>& ListColumns();

struct ListConfig {
    QString caption;  // the window's
    const char* kind;
    QString title;    // on every page
};
const ListConfig& CustomerList();
const ListConfig& SupplierList();

// The sum of the widths of the ticked columns (tick box indexes).
int ListLineWidth(const QList<int>& ticked);
QString ListHeadingLine(const QList<int>& ticked);
QString ListDataLine(const QList<int>& ticked, const AccountRecord& r);
// The rule line: the line width, at least 70 macrons.
QString ListRule(int lineWidth);

// The message shown when nothing is ticked.
QString NothingTickedMessage();

struct ListContext {
    QString today;        // "dd/mm/yyyy"
    QString companyName;
    int linesPerPage = 0; // 0: never break
};
ListContext CurrentListContext();

// The parties of the list's kind, in name order.
std::vector<AccountRecord> ReadListParties(const ListConfig& cfg);
// The pages of the list.
QList<QStringList> ComposePartyList(const ListConfig& cfg, const QList<int>& ticked,
                                    const std::vector<AccountRecord>& parties, const ListContext& ctx);

}  // namespace parties
