#pragma once
// The accounts of the chart as the deadlines meet them: a party's name by its
// number, and the account a typed name names exactly.

#include "shared/archive/Vmx.h"
#include "shared/records/AccountRecord.h"

#include <QHash>
#include <QString>

namespace deadlines {

// The width of the chart's name index.
inline constexpr int kAccountNameWidth = 30;

// The account of `chart` named exactly `name`; `code` gets its number.  An
// empty name, or one longer than the name index (cut, it could meet another
// account's name), is no account's: NotFound.  Not reported.
qint16 FindAccountNamed(vmx::Handle chart, const QString& name, AccountRecord& out, QString* code = nullptr);

// The account names by number, each read once from `chart` (by default the
// session's chart); a number that no account bears has an empty name, never
// the name read before.
class PartyNames {
public:
    PartyNames();
    explicit PartyNames(vmx::Handle chart) : chart_(chart) {}
    QString of(const QString& partyCode);
    // The whole record read, or false (and `out` emptied).
    bool read(const QString& partyCode, AccountRecord& out) const;

private:
    vmx::Handle chart_;
    QHash<QString, QString> names_;
};

}  // namespace deadlines
