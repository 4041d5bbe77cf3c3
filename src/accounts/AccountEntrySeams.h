#pragma once
// Where the account-name fields of the entry, change, deletion and view
// windows meet the name completion and the lookup lists, which are made
// apart: the completion comes through a hook its own code sets, and F5 hands
// the field to a lookup list by the list's window name.

#include "shared/State.h"
#include "shared/WindowRegistry.h"

#include <QLineEdit>
#include <QStringList>
#include <functional>

namespace accounts {

// Attaches the name completion to `field`, for entries of `kinds` (none:
// every kind).  Until the completion's code sets it, fields do not complete.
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
    if (!windows::isRegistered(listName)) return;
    G.LookupSearchText = field->text();
    field->clear();
    windows::open(listName, windows::Modality::Modal);
    field->setText(G.LookupResult);
}

}  // namespace accounts
