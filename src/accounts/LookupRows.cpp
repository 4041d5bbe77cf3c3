// The rows of the account lookup lists.
#include "accounts/LookupRows.h"
#include "accounts/Accounts.h"

namespace accounts {

namespace {
constexpr int kPositionReport = 1105;
}  // namespace

LookupRules EveryAccountLookup() { return {}; }
LookupRules AccountLookup() { return {{QStringLiteral("cc")}, true}; }
LookupRules SummaryAndAccountLookup() { return {{QStringLiteral("m"), QStringLiteral("cc")}, false}; }

LookupRowSource<AccountRecord> AccountRows(const LookupRules& rules) {
    LookupRowSource<AccountRecord> s;
    s.archive = "pc";
    s.keyField = kNameIndex;
    // A list shows names and filters by kind: it reads nothing else.
    s.read = vmx::FieldSet<AccountRecord>{&AccountRecord::accountName, &AccountRecord::accountKind};
    s.rowText = [](const AccountRecord& r) { return r.accountName; };
    s.codeOfRow = [](const QString& row) { return row; };
    s.earlierRows = rules.earlierRows;
    s.positionReport = kPositionReport;
    if (rules.kinds.isEmpty()) {
        // A list of every kind reads a fixed count of records each way.
        s.extraRows = 1;
    } else {
        // Names of other kinds are passed over inside the index's query; a
        // record whose kind the query cannot judge is judged here.
        s.skip = KindSteps(rules.kinds);
        s.listed = [kinds = rules.kinds](const AccountRecord& r) { return Accepts(kinds, r.accountKind); };
    }
    return s;
}

LookupPage FillLookupRows(Table<AccountRecord>& pc, const QString& searchText, const LookupRules& rules, int rowLimit,
                          bool showPrevious) {
    return FillLookupRows(pc, AccountRows(rules), searchText, rowLimit, showPrevious);
}

}  // namespace accounts
