#pragma once
// Names as the operator reads them.  Two names that differ only in letter
// case or in blanks before and after are one name to a bookkeeper: the chart
// of accounts, the customers, the suppliers and the bank accounts refuse the
// second, and the name indexes are searched for them here, once for all.
//
// The indexes order names as stored, letter case included, so the names
// that equal a text in any case lie in as many runs of the index as the text
// has case forms.  The walks below visit those runs in index order, each
// form followed only while some name begins with it: a few indexed reads per
// run, never a walk over names that cannot match.

#include "shared/archive/FieldSet.h"
#include "shared/archive/Records.h"

#include <QString>
#include <functional>

namespace names {

// The key two names are compared by: without the blanks before and after,
// each character folded to its case-free form.
QString NameKey(const QString& name);
// Whether `a` and `b` are one name but for letter case and outer blanks.
bool SameName(const QString& a, const QString& b);

// Every character that folds as `c` does (`c` among them), in ascending
// order.
QString CaseForms(QChar c);
// The characters that count as blanks before and after a name.
const QString& BlankCharacters();

// What a walk hands over for each entry of the index: the index text, the
// record's primary key and the record.  Answering true ends the walk.
template <class R> using IndexVisit = std::function<bool(const QString& text, const QString& primaryKey, const R& r)>;

// Visits the entries of the text index `keyField` of the open archive `h`
// whose text begins with `prefix` exactly, in index order.  Answers 0 when
// the run ended or a visit ended the walk, else the status of the read that
// failed (not reported).  With `only`, the records handed over hold just
// those fields.  With `skip` (and `only`), the steps pass over the records
// whose field `skip->field` holds a text not among `skip->values`, inside the
// index's query: give it only when the visit would pass over them too.
template <class R>
qint16 WalkPrefix(vmx::Handle h, int keyField, const QString& prefix, const IndexVisit<R>& visit, bool* ended = nullptr,
                  const vmx::FieldSet<R>* only = nullptr, const vmx::StepFilter* skip = nullptr) {
    QString text, primary;
    R r;
    vmx::StepFilter within;
    if (skip && only) {
        within = *skip;
        within.prefix = prefix;
    }
    const auto get = [&](int mode, const QString& key) {
        if (mode != vmx::Find && skip && only)
            return vmx::VmxGetOnly(h, keyField, mode, key, text, primary, r, *only, &within);
        return only ? vmx::VmxGetOnly(h, keyField, mode, key, text, primary, r, *only)
                    : vmx::VmxGet(h, keyField, mode, key, text, primary, r);
    };
    // A find answers 0 on the text without the blanks at its end as well:
    // only entries that begin with the whole prefix are visited.
    qint16 st = get(vmx::Find, prefix);
    if (st == vmx::Ok && !text.startsWith(prefix)) st = get(vmx::Next, QString());
    else if (st == vmx::NotFound) st = get(vmx::Next, QString());
    while (st == vmx::Ok && text.startsWith(prefix)) {
        if (visit(text, primary, r)) {
            if (ended) *ended = true;
            return vmx::Ok;
        }
        st = get(vmx::Next, QString());
    }
    return st == vmx::NotFound ? qint16(vmx::Ok) : st;
}

// Whether some entry of the index begins with `prefix` exactly; false too
// when the read failed.
template <class R> bool AnyWithPrefix(vmx::Handle h, int keyField, const QString& prefix,
                                      const vmx::FieldSet<R>* only = nullptr) {
    bool ended = false;
    WalkPrefix<R>(h, keyField, prefix, [](const QString&, const QString&, const R&) { return true; }, &ended, only);
    return ended;
}

// Visits the entries whose text begins with `prefix` in any letter case, in
// index order.  Answers as WalkPrefix; `skip` applies to the walks of the
// names, not to the reads that look for the case forms in use.
template <class R>
qint16 WalkPrefixInAnyCase(vmx::Handle h, int keyField, const QString& prefix, const IndexVisit<R>& visit,
                           bool* ended = nullptr, const vmx::FieldSet<R>* only = nullptr,
                           const vmx::StepFilter* skip = nullptr) {
    bool stop = false;
    qint16 failed = vmx::Ok;
    std::function<void(const QString&)> grow = [&](const QString& form) {
        if (form.size() == prefix.size()) {
            failed = WalkPrefix<R>(h, keyField, form, visit, &stop, only, skip);
            return;
        }
        for (QChar c : CaseForms(prefix.at(form.size()))) {
            const QString longer = form + c;
            if (longer.size() < prefix.size() && !AnyWithPrefix<R>(h, keyField, longer, only)) continue;
            grow(longer);
            if (stop || failed != vmx::Ok) return;
        }
    };
    grow(QString());
    if (ended) *ended = stop;
    return failed;
}

// Visits the entries whose text is `name` but for letter case and outer
// blanks (an empty name visits none): those with blanks before the name
// first, then the others in index order.  Answers as WalkPrefix.
template <class R> qint16 WalkSameName(vmx::Handle h, int keyField, const QString& name, const IndexVisit<R>& visit) {
    const QString key = NameKey(name);
    if (key.isEmpty()) return vmx::Ok;
    bool stop = false;
    const IndexVisit<R> same = [&](const QString& text, const QString& primary, const R& r) {
        return NameKey(text) == key && visit(text, primary, r);
    };
    for (QChar blank : BlankCharacters()) {
        const qint16 st = WalkPrefix<R>(h, keyField, QString(blank), same, &stop);
        if (st != vmx::Ok || stop) return st;
    }
    return WalkPrefixInAnyCase<R>(h, keyField, name.trimmed(), same);
}

// The first entry other than `ownKey` whose name is `name` but for letter
// case and outer blanks: 0 with its record and key, 1 when there is none,
// else the status of the read that failed (not reported).
template <class R>
qint16 FindSameName(vmx::Handle h, int keyField, const QString& name, const QString& ownKey, R& out,
                    QString* primaryKey = nullptr) {
    bool found = false;
    const qint16 st = WalkSameName<R>(h, keyField, name, [&](const QString&, const QString& primary, const R& r) {
        if (!ownKey.isEmpty() && primary == ownKey) return false;
        out = r;
        if (primaryKey) *primaryKey = primary;
        found = true;
        return true;
    });
    if (st != vmx::Ok) return st;
    return found ? qint16(vmx::Ok) : qint16(vmx::NotFound);
}

// The name `typed` completes to among `names` (in their order): `typed`
// itself when it is one of them; else the first that begins with it as
// typed; else the first that begins with it in any letter case; a null text
// when none does.
QString CompleteFromNames(const QStringList& names, const QString& typed);

}  // namespace names
