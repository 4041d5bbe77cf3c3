#pragma once
// Where the account-name fields of the entry, change, deletion and view
// windows meet the name completion and the lookup lists, which are made
// apart: the completion comes through a hook its own code sets, and F5 hands
// the field to a lookup list by the list's window name.

#include "accounts/LookupList.h"
#include "shared/State.h"
#include "shared/WindowRegistry.h"

#include <QLineEdit>
#include <QStringList>
#include <functional>

namespace accounts {

// Attaches the name completion to `field`, for entries of `kinds` (none:
// every kind).  The completion's own code sets it (NameCompletionField);
// tests may put another in its place.
using NameCompletionAttacher = std::function<void(QLineEdit* field, const QStringList& kinds)>;
inline NameCompletionAttacher& nameCompletionAttacher() {
    static NameCompletionAttacher attach;
    return attach;
}
inline void AttachNameCompletion(QLineEdit* field, const QStringList& kinds) {
    if (nameCompletionAttacher()) nameCompletionAttacher()(field, kinds);
}

// F5 in a lookup field: the field's text goes to the list `listName`, the
// field is emptied, the list is shown modally and the field takes its answer
// (so Esc in the list leaves the field empty).  Nothing happens while no
// such list exists.
inline void RunLookupList(QLineEdit* field, const QString& listName) {
    if (windows::isRegistered(listName)) LookUpInto(field, listName);
}

}  // namespace accounts
