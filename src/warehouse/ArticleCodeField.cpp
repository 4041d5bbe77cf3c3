// The article-code field of every window that asks for an article.
#include "warehouse/ArticleCodeField.h"

#include "accounts/LookupList.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/StatusHint.h"
#include "shared/WindowRegistry.h"

#include <QFocusEvent>
#include <QKeyEvent>

ArticleCodeField::ArticleCodeField(QWidget* parent) : QLineEdit(parent) {}

const QString& ArticleCodeField::byDescription() {
    // Function-local statics give every caller the same QString, built once on first use.
    static const QString name = QStringLiteral("ricercam");
    return name;
}
const QString& ArticleCodeField::byCode() {
    static const QString name = QStringLiteral("ricercam2");
    return name;
}
const QString& ArticleCodeField::advanced() {
    static const QString name = QStringLiteral("ricercam7");
    return name;
}

void ArticleCodeField::setAdvancedLookup(bool on) {
    advanced_ = on;
    // The hint follows the setting, so any setHint has to come after this call to take effect.
    hint_ = on ? Hint::F5F6F7 : Hint::F5;
}

QString ArticleCodeField::hintText() const {
    return hint_ == Hint::F5F6F7 ? QStringLiteral("F5 F6 F7 ricerca facilitata") : QStringLiteral("F5 ricerca facilitata");
}

void ArticleCodeField::setLeaveCheck(std::function<bool()> check, FieldChecks* checks) {
    check_ = std::move(check);
    // Without the window's checks, the field creates its own, parented to itself so they go with
    // it.
    if (!checks) checks = new FieldChecks(this);
    checks->add(this, [this] {
        // A code the last lookup already accepted passes once without running the check again;
        // taken_ is cleared on each consult.
        const bool taken = taken_ && *taken_ == text();
        taken_.reset();
        return taken || !check_ || check_();
    });
    // Re-entering the field or any edit forgets the accepted code, so the next leave runs the
    // check again.
    OnFocusEntry(this, kOwnMoves, [this] { taken_.reset(); });
    connect(this, &QLineEdit::textChanged, this, [this] { taken_.reset(); });
}

bool ArticleCodeField::lookUp(int key) {
    QString list;
    switch (key) {
    case Qt::Key_F5:
        list = byDescription();
        break;
    case Qt::Key_F6:
        list = byCode();
        break;
    case Qt::Key_F7:
        // F7 does nothing when advanced lookup is off, and no beep is given.
        if (!advanced_) return false;
        // A program built without the advanced lookup only beeps.
        if (!windows::isRegistered(advanced())) {
            Beep();
            return false;
        }
        list = advanced();
        break;
    default:
        return false;
    }
    // An F5 or F6 lookup window that is not registered only beeps too.
    if (!windows::isRegistered(list)) {
        Beep();
        return false;
    }
    // The signal fires after the lookup window has returned, whether a code was chosen or Esc left
    // the field empty.
    LookUpInto(this, list);
    emit lookedUp();
    // What follows is what leaving the field does, the hint cleared first.
    SetStatusHint(QString());
    if (check_ && !check_()) {
        // Refused as leaving refuses it: the code comes back selected whole,
        // so that the code typed next replaces it.
        PutCursorBack(this);
        // The answer is still true, because a lookup did open even though its result was refused.
        return true;
    }
    // The accepted code is remembered so that the focus move that follows does not run the check a
    // second time.
    taken_ = text();
    return true;
}

void ArticleCodeField::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    // Only a plain or keypad F5, F6 or F7 is taken; with Shift, Ctrl or Alt the key goes to
    // QLineEdit.
    if ((key == Qt::Key_F5 || key == Qt::Key_F6 || key == Qt::Key_F7) && !(e->modifiers() & ~Qt::KeypadModifier)) {
        lookUp(key);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void ArticleCodeField::focusInEvent(QFocusEvent* e) {
    SetStatusHint(hintText());
    QLineEdit::focusInEvent(e);
}

void ArticleCodeField::focusOutEvent(QFocusEvent* e) {
    SetStatusHint(QString());
    QLineEdit::focusOutEvent(e);
}
