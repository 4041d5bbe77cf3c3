/*
 * Looks up chart accounts by exact name and by number, and caches account names by number for
 * repeated lookups.
 */
#include "deadlines/PartyAccounts.h"

#include "accounts/Accounts.h"
#include "shared/State.h"

namespace deadlines {

qint16 FindAccountNamed(vmx::Handle chart, const QString& name, AccountRecord& out, QString* code) {
    if (code) code->clear();
    // An empty or over-long name is refused before any lookup, with `out` emptied.
    if (name.isEmpty() || name.size() > kAccountNameWidth) {
        out = AccountRecord{};
        return vmx::NotFound;
    }
    AccountRecord r;
    QString found;
    const qint16 st = accounts::FindAccountByName(chart, name, r, &found);
    out = st == vmx::Ok ? r : AccountRecord{};
    if (st == vmx::Ok && code) *code = found;
    return st;
}

PartyNames::PartyNames() : chart_(G.pc.handle) {}

bool PartyNames::read(const QString& partyCode, AccountRecord& out) const {
    AccountRecord r;
    // A zero chart handle counts as no chart: every read fails and the name is empty.
    if (partyCode.isEmpty() || chart_ == 0 || accounts::FindAccountByNumber(chart_, partyCode, r) != vmx::Ok) {
        out = AccountRecord{};
        return false;
    }
    out = r;
    return true;
}

QString PartyNames::of(const QString& partyCode) {
    auto it = names_.constFind(partyCode);
    if (it != names_.constEnd()) return *it;
    AccountRecord r;
    const QString name = read(partyCode, r) ? r.accountName : QString();
    // Empty names are cached too, so an unknown number is read only once.
    names_.insert(partyCode, name);
    return name;
}

}  // namespace deadlines
