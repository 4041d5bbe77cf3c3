// The chart's structure as a tree.
#include "accounts/ChartTree.h"
#include "accounts/Accounts.h"

#include <QHash>
#include <algorithm>
#include <functional>

namespace accounts {

namespace {


// Walks the records of one kind in the kind index's order; a walk ends at
// the first read that fails or at another kind.
void walkKind(Table<AccountRecord>& pc, const QString& kind, const std::function<void(const AccountRecord&)>& f) {
    AccountRecord r;
    qint16 st = pc.find(kind, r, kKindIndex);
    while (st == vmx::Ok && r.accountKind == kind) {
        f(r);
        st = pc.next(r, nullptr, kKindIndex);
    }
}

void sortChildren(ChartNode& n) {
    std::stable_sort(n.children.begin(), n.children.end(), [](const ChartNode& a, const ChartNode& b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    for (ChartNode& c : n.children) sortChildren(c);
}

}  // namespace

ChartNode BuildAccountTree(Table<AccountRecord>& pc) {
    ChartNode root{QStringLiteral("piano"), QStringLiteral("Piano dei conti"), {}};
    root.children.push_back({QStringLiteral("ricavi"), QStringLiteral("Ricavi"), {}});
    root.children.push_back({QStringLiteral("costi"), QStringLiteral("Costi"), {}});

    // The summary accounts first, all of them, then the accounts: a node is
    // only ever added under a node already there, so the summary accounts
    // are kept by key until the accounts are placed.
    std::vector<ChartNode> summaries[2];  // revenues, costs
    QHash<QString, std::pair<int, int>> summaryAt;  // key -> branch, place
    QHash<QString, bool> keys{{QStringLiteral("piano"), true}, {QStringLiteral("ricavi"), true},
                              {QStringLiteral("costi"), true}};
    walkKind(pc, QStringLiteral("m"), [&](const AccountRecord& r) {
        const int branch = r.accountNature == QLatin1String("r") ? 0 : r.accountNature == QLatin1String("c") ? 1 : -1;
        const QString key = QStringLiteral("x") + r.groupCode;
        if (branch < 0 || keys.contains(key)) return;
        keys.insert(key, true);
        summaryAt.insert(key, {branch, int(summaries[branch].size())});
        summaries[branch].push_back({key, r.accountName, {}});
    });
    walkKind(pc, QStringLiteral("cc"), [&](const AccountRecord& r) {
        const QString key = QStringLiteral("x") + r.orderingKey;
        const auto parent = summaryAt.constFind(QStringLiteral("x") + r.groupCode);
        if (parent == summaryAt.constEnd() || keys.contains(key)) return;
        keys.insert(key, true);
        summaries[parent->first][std::size_t(parent->second)].children.push_back({key, r.accountName, {}});
    });
    for (int b = 0; b < 2; ++b) {
        root.children[std::size_t(b)].children = std::move(summaries[b]);
        sortChildren(root.children[std::size_t(b)]);
    }
    return root;
}

QStringList TreeLines(const ChartNode& root) {
    QStringList lines;
    std::function<void(const ChartNode&, int)> add = [&](const ChartNode& n, int depth) {
        lines << QString(depth * 2, QLatin1Char(' ')) + n.text;
        for (const ChartNode& c : n.children) add(c, depth + 1);
    };
    add(root, 0);
    return lines;
}

}  // namespace accounts
