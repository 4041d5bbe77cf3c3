#include "shared/StatusHint.h"

#include "shared/Session.h"

void SetStatusHint(const QString& text) { session().setStatusHint(text); }

QString StatusHintText() { return session().statusHint(); }

void setStatusHintSink(std::function<void(const QString&)> sink) {
    const QString name = QStringLiteral("statusHint");
    if (!sink) {
        DropSessionListener(name);
        return;
    }
    QObject::connect(&session(), &Session::statusHintChanged, SessionListener(name), sink);
    sink(session().statusHint());
}
