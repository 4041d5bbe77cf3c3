// What makes a text field an account-name field.
#include "accounts/NameCompletionField.h"

#include "accounts/AccountEntrySeams.h"

#include "accounts/LookupList.h"

#include "shared/NameFields.h"
#include "shared/NameKeys.h"
#include "shared/State.h"
#include "shared/StatusHint.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

NameCompletionField::NameCompletionField(QLineEdit* field, accounts::KindFilter kinds, QString lookupWindow)
    : QObject(field), field_(field), kinds_(std::move(kinds)), lookupWindow_(std::move(lookupWindow)) {
    field_->installEventFilter(this);
}

NameCompletionField::NameCompletionField(QComboBox* box) : QObject(box), field_(box->lineEdit()), box_(box) {
    // Qt's own completer would, when the box is left, put the first name of
    // the list equal to the text in any letter case in place of the text:
    // without it the box chooses only the name it shows.
    box->setCompleter(nullptr);
    // Keys reach the box and go on to its field; a test may type into the
    // field itself.
    box->installEventFilter(this);
    field_->installEventFilter(this);
}

bool NameCompletionField::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_ && watched != box_) return QObject::eventFilter(watched, event);
    if (box_) {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        return complete(static_cast<QKeyEvent*>(event));
    }
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!lookupWindow_.isEmpty()) SetStatusHint(QStringLiteral("F5 ricerca facilitata"));
        break;
    case QEvent::FocusOut:
        if (!lookupWindow_.isEmpty()) SetStatusHint(QString());
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_F5 && !lookupWindow_.isEmpty()) {
            LookUpInto(field_, lookupWindow_);
            return true;
        }
        if (ownKeys && ownKeys(k)) return true;
        return complete(k);
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool NameCompletionField::complete(QKeyEvent* e) {
    if ((!box_ && G.param.rb.nameCompletionOn != 1) || field_->isReadOnly()) return false;
    // Only keys that type a character (Backspace among them) complete;
    // moving and shortcuts stay the field's.
    QString keyText = e->text();
    if (e->key() == Qt::Key_Backspace) keyText = QStringLiteral("\b");
    if (keyText.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    if (keyText.at(0).category() == QChar::Other_Control && keyText != QStringLiteral("\b")) return false;

    // A selection the key replaces (all of the text, as when the field is
    // entered with Tab) is the field's own editing too.
    if (field_->hasSelectedText()) return false;

    accounts::CompletionKeyResult r;
    if (box_) {
        QStringList names;
        for (int i = 0; i < box_->count(); ++i) names << box_->itemText(i);
        r = accounts::CompleteOnKey(field_->text(), field_->cursorPosition(), keyText,
                                    [&names](const QString& typed) { return names::CompleteFromNames(names, typed); });
    } else {
        Table<AccountRecord> pc("pc");
        if (pc.open() != vmx::Ok) return false;
        r = accounts::CompleteOnKey(pc, field_->text(), field_->cursorPosition(), keyText, kinds_);
    }
    if (!r.consumed) return false;
    if (field_->maxLength() > 0 && r.text.size() > field_->maxLength()) return true;  // full: the key is lost
    field_->setText(r.text);
    // The rest is selected from its end back, so that the caret stays after
    // the typed characters and the next key replaces the rest.
    if (r.selectionLength > 0) field_->setSelection(r.caret + r.selectionLength, -r.selectionLength);
    else field_->setCursorPosition(r.caret);
    return true;
}

namespace {
// Windows of the folders below this one make their account-name fields here.
[[maybe_unused]] const bool nameFieldMakerSet = (setNameFieldMaker([](QLineEdit* field, const QStringList& kinds,
                                                                      const QString& lookupWindow) {
                                                     new NameCompletionField(field, kinds, lookupWindow);
                                                 }),
                                                 true);
}  // namespace

namespace {
// The entry, change, deletion and view windows complete their names here.
const bool attacherSet = (accounts::nameCompletionAttacher() =
                              [](QLineEdit* field, const QStringList& kinds) {
                                  new NameCompletionField(field, kinds);
                              },
                          true);
}  // namespace
