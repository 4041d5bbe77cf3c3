// Name completion of an account-name field.
#include "accounts/NameCompletion.h"
#include "accounts/Accounts.h"
#include "shared/NameKeys.h"

namespace accounts {

namespace {

constexpr int kCompletionFrom = 3;

// The completion compares names and kinds only: it never decodes the rest.
const vmx::FieldSet<AccountRecord>& shownFields() {
    static const vmx::FieldSet<AccountRecord> fields{&AccountRecord::accountName, &AccountRecord::accountKind};
    return fields;
}

}  // namespace

bool Accepts(const KindFilter& kinds, const QString& accountKind) {
    return kinds.isEmpty() || kinds.contains(accountKind);
}

vmx::StepFilter KindSteps(const KindFilter& kinds) {
    static const int kindField = vmx::FieldNumber(&AccountRecord::accountKind);
    return {kindField, kinds, {}};
}

QString CompleteName(Table<AccountRecord>& pc, const QString& typed, const KindFilter& kinds) {
    if (typed.size() < kCompletionFrom) return QString();
    AccountRecord rec;
    if (pc.find(typed, rec, shownFields(), kNameIndex) == vmx::Ok && Accepts(kinds, rec.accountKind)) return typed;

    // A name that begins with the text as typed comes before one that
    // begins with it in other letters: where "Banca Beta" and "banca beta"
    // are both in the chart, "banca b" completes to the second.
    QString found;
    const names::IndexVisit<AccountRecord> accepted = [&](const QString&, const QString&, const AccountRecord& r) {
        if (!Accepts(kinds, r.accountKind)) return false;
        found = r.accountName;
        return true;
    };
    // The walks pass over the names of other kinds inside the index's query:
    // many customers sharing the typed start cost one step, not one each.
    const vmx::StepFilter otherKinds = KindSteps(kinds);
    const vmx::StepFilter* skip = kinds.isEmpty() ? nullptr : &otherKinds;
    names::WalkPrefix<AccountRecord>(pc.handle(), kNameIndex, typed, accepted, nullptr, &shownFields(), skip);
    if (found.isNull())
        names::WalkPrefixInAnyCase<AccountRecord>(pc.handle(), kNameIndex, typed, accepted, nullptr, &shownFields(), skip);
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
