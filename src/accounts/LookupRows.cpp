// The rows of a lookup list.
#include "accounts/LookupRows.h"
#include "accounts/Accounts.h"

#include <algorithm>

namespace accounts {

namespace {

constexpr int kPositionReport = 1105;

// A list shows names and filters by kind: it reads nothing else.
const vmx::FieldSet<AccountRecord>& shownFields() {
    static const vmx::FieldSet<AccountRecord> fields{&AccountRecord::accountName, &AccountRecord::accountKind};
    return fields;
}

// One walk away from the searched position, `forward` or back: a list of
// every kind makes a fixed count of reads and lists what each one finds; a
// kind-filtered list reads until it has its rows or a read finds nothing.
QStringList walk(Table<AccountRecord>& pc, const LookupRules& rules, int rowLimit, bool forward) {
    QStringList rows;
    AccountRecord rec;
    auto read = [&] {
        return forward ? pc.next(rec, shownFields(), nullptr, kNameIndex)
                       : pc.previous(rec, shownFields(), nullptr, kNameIndex);
    };
    if (rules.kinds.isEmpty()) {
        for (int i = 0; i <= rowLimit; ++i)
            if (read() == vmx::Ok) rows << rec.accountName;
        return rows;
    }
    // Names of other kinds are passed over inside the index's query.
    const vmx::StepFilter otherKinds = KindSteps(rules.kinds);
    auto readListed = [&] {
        return forward ? pc.next(rec, shownFields(), otherKinds, nullptr, kNameIndex)
                       : pc.previous(rec, shownFields(), otherKinds, nullptr, kNameIndex);
    };
    while (rows.size() < rowLimit) {
        if (readListed() != vmx::Ok) break;
        if (Accepts(rules.kinds, rec.accountKind)) rows << rec.accountName;
    }
    return rows;
}

}  // namespace

LookupRules EveryAccountLookup() { return {}; }
LookupRules AccountLookup() { return {{QStringLiteral("cc")}, true}; }
LookupRules SummaryAndAccountLookup() { return {{QStringLiteral("m"), QStringLiteral("cc")}, false}; }

LookupPage FillLookupRows(Table<AccountRecord>& pc, const QString& searchText, const LookupRules& rules, int rowLimit,
                          bool showPrevious) {
    LookupPage page;
    page.positionStatus = vmx::VmxBOF(pc.handle(), kNameIndex);
    pc.report(page.positionStatus, OpRead, kPositionReport);
    rowLimit = std::max(rowLimit, 0);

    AccountRecord rec;
    QStringList searched;
    if (pc.find(searchText, rec, shownFields(), kNameIndex) == vmx::Ok && Accepts(rules.kinds, rec.accountKind))
        searched << rec.accountName;

    QStringList before;
    if (showPrevious && rules.earlierRows) {
        before = walk(pc, rules, rowLimit, false);
        std::reverse(before.begin(), before.end());
        pc.find(searchText, rec, shownFields(), kNameIndex);  // back to the searched place
    }
    const QStringList after = walk(pc, rules, rowLimit, true);

    page.rows = before + searched + after;
    page.rowsBefore = before.size();
    if (page.rows.size() > page.rowsBefore) page.selected = page.rowsBefore;
    return page;
}

}  // namespace accounts
