/*
 * Keeps the company, year and status hint, storing each new value before emitting its signal so
 * that a listener can read it back from the getters. Named listener objects sit in a static table
 * as children of the session; replacing or dropping a name deletes its object, which in Qt also
 * undoes every connection made to it.
 */
#include "shared/Session.h"

#include <QHash>
#include <QMetaMethod>

void Session::chooseCompany(const QString& name) {
    companyName_ = name;
    emit companyChosen(name);
}

void Session::chooseYear(const QString& year) {
    year_ = year;
    emit yearChosen(year);
}

void Session::parametersStored(const ParametersRecord& record) { emit parametersSaved(record); }

void Session::setStatusHint(const QString& text) {
    statusHint_ = text;
    emit statusHintChanged(text);
}

bool Session::requestEnd() {
    // When no receiver is connected to endRequested, the caller is told to end the program itself.
    if (!isSignalConnected(QMetaMethod::fromSignal(&Session::endRequested))) return false;
    emit endRequested();
    return true;
}

void Session::windowRegistered() { emit windowsChanged(); }

namespace {
QHash<QString, QObject*>& listeners() {
    static QHash<QString, QObject*> l;
    return l;
}
}  // namespace

QObject* SessionListener(const QString& name) {
    DropSessionListener(name);
    auto* context = new QObject(&session());
    listeners().insert(name, context);
    return context;
}

void DropSessionListener(const QString& name) { delete listeners().take(name); }

Session& session() {
    static Session s;
    return s;
}
