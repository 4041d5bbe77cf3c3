#pragma once
// The session: what the operator is working on and what windows must learn of
// when it changes.  Logic and windows tell the session; the main window (and
// any window that shows these things) listens to its signals, so that nothing
// below the main window needs to know it or find its widgets.

#include "shared/records/ParametersRecord.h"

#include <QObject>
#include <QString>

class Session : public QObject {
    Q_OBJECT
public:
    // The company and fiscal year chosen, as the status line shows them.
    QString companyName() const { return companyName_; }
    QString year() const { return year_; }
    void chooseCompany(const QString& name);
    void chooseYear(const QString& year);

    // The parameters record as it was just stored.
    void parametersStored(const ParametersRecord& record);

    // The hint of the status line (an empty text clears it).
    QString statusHint() const { return statusHint_; }
    void setStatusHint(const QString& text);

    // The program is to end at once, without the exit sequence.  False when
    // nobody listens: the caller ends it itself.
    bool requestEnd();

    // A window was registered (menus enable what became available).
    void windowRegistered();

signals:
    void companyChosen(const QString& name);
    void yearChosen(const QString& year);
    void parametersSaved(const ParametersRecord& record);
    void statusHintChanged(const QString& text);
    void endRequested();
    void windowsChanged();

private:
    QString companyName_;
    QString year_;
    QString statusHint_;
};

// The one session of the program (made on first use, also before the
// application object).
Session& session();

// One listener, by name, for a caller that follows the session without an
// object of its own (tests): a fresh object to connect the session's signals
// to, whatever was connected under the same name before being dropped.
QObject* SessionListener(const QString& name);
// Drops what is connected under `name`.
void DropSessionListener(const QString& name);
// Follows `signal` of the session with `listener` under `name`, in place of
// what listened under that name before; an empty listener only drops that.
template <class Signal, class Listener>
void ListenToSession(const QString& name, Signal signal, const Listener& listener) {
    if (!listener) {
        DropSessionListener(name);
        return;
    }
    QObject::connect(&session(), signal, SessionListener(name), listener);
}
