#pragma once
// What makes a text field an account-name field: it completes the name while
// it is typed (when the parameters ask for it), opens its lookup list on F5
// and shows the F5 hint while it has the focus.  Attached to a field of any
// window that completes or looks up a name.

#include "accounts/NameCompletion.h"

#include <QObject>
#include <QString>
#include <functional>

class QComboBox;
class QKeyEvent;
class QLineEdit;

class NameCompletionField : public QObject {
    Q_OBJECT
public:
    // `field` completes names of the accepted `kinds`; with `lookupWindow`
    // F5 opens that list.  The helper lives as long as the field.
    NameCompletionField(QLineEdit* field, accounts::KindFilter kinds, QString lookupWindow = QString());
    // An editable list box that completes the names of its own list, as it
    // is typed, whatever the parameters say: the name begun as typed first,
    // then one begun in other letters, shown as the list holds it.  Leaving
    // the box keeps the text it shows: a text that is no name of the list
    // chooses nothing.
    explicit NameCompletionField(QComboBox* box);

    // The keys the window handles itself before the completion (Esc, Enter):
    // true when the key was taken.
    std::function<bool(QKeyEvent*)> ownKeys;

    QLineEdit* field() const { return field_; }
    // A field whose accepted kinds change with the window's choices (the
    // party of a movement type): the kinds and the list F5 opens from now on.
    void setKinds(accounts::KindFilter kinds, QString lookupWindow) {
        kinds_ = std::move(kinds);
        lookupWindow_ = std::move(lookupWindow);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool complete(QKeyEvent* e);
    QLineEdit* field_;
    accounts::KindFilter kinds_;
    QString lookupWindow_;
    QComboBox* box_ = nullptr;
};
