#pragma once
// The chart's structure as a tree: revenues and costs, the summary accounts
// of each, the accounts under their summary account.  Customers and
// suppliers are not part of it.

#include "shared/Table.h"
#include "shared/records/AccountRecord.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace accounts {

struct ChartNode {
    QString key;   // "piano", "ricavi", "costi", "x" + group, "x" + ordering key
    QString text;
    std::vector<ChartNode> children;  // the root's as added, any other node's by text
};

// The tree of the chart, read by kind.  An entry that cannot be placed (its
// summary account missing or of no nature, its key already there) is left
// out and the rest is built.
ChartNode BuildAccountTree(Table<AccountRecord>& pc);

// The tree as lines, two blanks deeper per level (for tests and checks).
QStringList TreeLines(const ChartNode& root);

}  // namespace accounts
