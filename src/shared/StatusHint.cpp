/*
 * Hands the hint to the session; a new sink replaces the old one under one fixed name.
 */
#include "shared/StatusHint.h"

#include "shared/Session.h"

void SetStatusHint(const QString& text) { session().setStatusHint(text); }

QString StatusHintText() { return session().statusHint(); }

void setStatusHintSink(std::function<void(const QString&)> sink) {
    ListenToSession(QStringLiteral("statusHint"), &Session::statusHintChanged, sink);
    if (sink) sink(session().statusHint());
}
