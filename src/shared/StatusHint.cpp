#include "shared/StatusHint.h"

namespace {
QString& hint() {
    static QString h;
    return h;
}
std::function<void(const QString&)>& sink() {
    static std::function<void(const QString&)> s;
    return s;
}
}  // namespace

void SetStatusHint(const QString& text) {
    hint() = text;
    if (sink()) sink()(text);
}

QString StatusHintText() { return hint(); }

void setStatusHintSink(std::function<void(const QString&)> s) {
    sink() = std::move(s);
    if (sink()) sink()(hint());
}
