// Name completion of an account-name field.
#include "accounts/NameCompletion.h"
#include "accounts/Accounts.h"
#include "shared/NameKeys.h"

namespace accounts {

namespace {

constexpr int kCompletionFrom = 3;

<<<<<<< HEAD
=======
// The completion compares names and kinds only: it never decodes the rest.
const vmx::FieldSet<AccountRecord>& shownFields() {
    static const vmx::FieldSet<AccountRecord> fields{&AccountRecord::accountName, &AccountRecord::accountKind};
    return fields;
}

// The letter-case forms of one character, in the index's order.
QString caseForms(QChar c) {
    QString forms;
    for (QChar f : {c.toUpper(), c.toLower(), c})
        if (!forms.contains(f)) forms += f;
    std::sort(forms.begin(), forms.end());
    return forms;
}

// The first record at or after `key` in name order whose name begins with
// `prefix` exactly; false when the next name does not.
bool firstWithPrefix(Table<AccountRecord>& pc, const QString& prefix, AccountRecord& rec) {
    qint16 st = pc.find(prefix, rec, shownFields(), kNameIndex);
    if (st == vmx::Ok) return true;
    st = pc.next(rec, shownFields(), nullptr, kNameIndex);
    return st == vmx::Ok && rec.accountName.startsWith(prefix);
}

>>>>>>> numbers
}  // namespace

bool Accepts(const KindFilter& kinds, const QString& accountKind) {
    return kinds.isEmpty() || kinds.contains(accountKind);
}

QString CompleteName(Table<AccountRecord>& pc, const QString& typed, const KindFilter& kinds) {
    if (typed.size() < kCompletionFrom) return QString();
    AccountRecord rec;
<<<<<<< HEAD
    if (pc.find(typed, rec, kNameIndex) == vmx::Ok && Accepts(kinds, rec.accountKind))
        return typed;
=======
    if (pc.find(typed, rec, shownFields(), kNameIndex) == vmx::Ok && Accepts(kinds, rec.accountKind)) return typed;
>>>>>>> numbers

    // A name that begins with the text as typed comes before one that
    // begins with it in other letters: where "Banca Beta" and "banca beta"
    // are both in the chart, "banca b" completes to the second.
    QString found;
<<<<<<< HEAD
    const names::IndexVisit<AccountRecord> accepted = [&](const QString&, const QString&, const AccountRecord& r) {
        if (!Accepts(kinds, r.accountKind)) return false;
        found = r.accountName;
        return true;
=======
    std::function<bool(const QString&)> visit = [&](const QString& form) -> bool {
        if (form.size() == typed.size()) {
            if (!firstWithPrefix(pc, form, rec)) return false;
            for (;;) {
                if (Accepts(kinds, rec.accountKind)) {
                    found = rec.accountName;
                    return true;
                }
                if (pc.next(rec, shownFields(), nullptr, kNameIndex) != vmx::Ok || !rec.accountName.startsWith(form)) return false;
            }
        }
        for (QChar c : caseForms(typed.at(form.size()))) {
            const QString longer = form + c;
            if (longer.size() < typed.size() && !firstWithPrefix(pc, longer, rec)) continue;
            if (visit(longer)) return true;
        }
        return false;
>>>>>>> numbers
    };
    names::WalkPrefix<AccountRecord>(pc.handle(), kNameIndex, typed, accepted);
    if (found.isNull()) names::WalkPrefixInAnyCase<AccountRecord>(pc.handle(), kNameIndex, typed, accepted);
    return found;
}

CompletionKeyResult CompleteOnKey(Table<AccountRecord>& pc, const QString& text, int caret, const QString& keyText,
                                  const KindFilter& kinds) {
    return CompleteOnKey(text, caret, keyText, [&](const QString& typed) { return CompleteName(pc, typed, kinds); });
}

CompletionKeyResult CompleteOnKey(const QString& text, int caret, const QString& keyText,
                                  const std::function<QString(const QString& typed)>& complete) {
    CompletionKeyResult r;
    // Inside the text (a completed rest selected, or the caret moved back)
    // the field edits as usual.
    if (caret < text.size() || keyText.isEmpty()) return r;
    const QChar key = keyText.at(0);
    QString typed;
    if (key == QLatin1Char('\b')) {
        if (text.isEmpty()) return r;
        r.consumed = true;
        r.text = text.left(text.size() - 1);
        r.caret = r.text.size();
        return r;
    }
    if (key == QLatin1Char('\t') || key == QLatin1Char('\r') || key == QLatin1Char('\n') || key.category() == QChar::Other_Control)
        return r;
    typed = text + keyText;
    r.consumed = true;
    r.text = typed;
    r.caret = typed.size();
    const QString name = complete(typed);
    if (name.isNull() || name.size() <= typed.size()) return r;
    r.text = name;
    r.caret = typed.size();
    r.selectionLength = name.size() - typed.size();
    return r;
}

}  // namespace accounts
