#pragma once
// Name completion of an account-name field: the typed text, the kinds the
// field accepts, the name it completes to.  One routine for every window
// whose field completes a name (accounts, customers, suppliers); the bank
// account boxes complete their own lists' names with the same keys.

#include "shared/Table.h"
#include "shared/records/AccountRecord.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace accounts {

// The kinds of account a field or a lookup list accepts; empty accepts every
// kind.
using KindFilter = QStringList;
bool Accepts(const KindFilter& kinds, const QString& accountKind);
// The steps of a walk by name that pass over the accounts of other kinds
// (for a non-empty filter).
vmx::StepFilter KindSteps(const KindFilter& kinds);

// The name `typed` completes to among the accounts of an accepted kind: the
// typed text itself when an account of that kind has exactly that name, else
// the first such name in name order that begins with it as typed, else the
// first that begins with it in other letters; a null text when there is
// none.  Texts shorter than three characters are
// not completed (null).
QString CompleteName(Table<AccountRecord>& pc, const QString& typed, const KindFilter& kinds);

// What one key typed into a completing field does to it.
struct CompletionKeyResult {
    bool consumed = false;   // false: the key is left to the field's own handling
    QString text;            // the field's text when consumed
    int caret = 0;           // the caret, at the end of the typed characters
    int selectionLength = 0; // the completed rest, selected after the caret
};

// The field's keys: `keyText` is the character typed ("\b" for Backspace,
// "\t" and "\r" are left to the field), `text` and `caret` the field as it
// stands before the key.
CompletionKeyResult CompleteOnKey(Table<AccountRecord>& pc, const QString& text, int caret, const QString& keyText,
                                  const KindFilter& kinds);
// The same keys over another list of names: `complete` gives the name a
// typed text completes to (null: none).
CompletionKeyResult CompleteOnKey(const QString& text, int caret, const QString& keyText,
                                  const std::function<QString(const QString& typed)>& complete);

}  // namespace accounts
