/*
 * Keeps the message presenter and the two hooks in function-local statics, and counts beeps.
 * ShowMessage stores the message in the shared values, beeps, then calls the asked hook, the
 * presenter and the answered hook in that order.
 */
#include "shared/Messages.h"

#include "platform/Platform.h"
#include "shared/State.h"
#include "shared/archive/Vmx.h"

namespace {
MessagePresenter& presenter() {
    static MessagePresenter p;
    return p;
}
std::function<void()>& askedHook() {
    static std::function<void()> h;
    return h;
}
std::function<void()>& answeredHook() {
    static std::function<void()> h;
    return h;
}
quint64 beeps = 0;
}  // namespace

void setMessagePresenter(MessagePresenter p) { presenter() = std::move(p); }

void setMessageAnsweredHook(std::function<void()> hook) { answeredHook() = std::move(hook); }

void setMessageAskedHook(std::function<void()> hook) { askedHook() = std::move(hook); }

void Beep() {
    ++beeps;
    platform::current().beep();
}

quint64 BeepsSoFar() { return beeps; }

qint16 ShowMessage(const QString& text, int buttons, const QString& title) {
    vmx::commitAll();
    // Reset first, so that with no presenter installed the answer returned is 0.
    G.MessageResult = 0;
    G.MessageText = text;
    G.MessageButtons = qint16(buttons);
    G.MessageTitle = title;
    // The message window beeps when it opens.
    Beep();
    if (askedHook()) askedHook()();
    // The presenter's return value overwrites whatever the window stored in MessageResult, so it
    // alone decides the answer.
    if (presenter()) G.MessageResult = presenter()(text, buttons, title);
    if (answeredHook()) answeredHook()();
    return G.MessageResult;
}
