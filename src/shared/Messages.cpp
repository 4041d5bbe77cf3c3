#include "shared/Messages.h"

#include "platform/Platform.h"
#include "shared/State.h"
#include "shared/archive/Vmx.h"

namespace {
MessagePresenter& presenter() {
    static MessagePresenter p;
    return p;
}
}  // namespace

void setMessagePresenter(MessagePresenter p) { presenter() = std::move(p); }

void Beep() { platform::current().beep(); }

qint16 ShowMessage(const QString& text, int buttons, const QString& title) {
    vmx::commitAll();
    G.MessageResult = 0;
    G.MessageText = text;
    G.MessageButtons = qint16(buttons);
    G.MessageTitle = title;
    // The message window beeps when it opens.
    Beep();
    if (presenter()) G.MessageResult = presenter()(text, buttons, title);
    return G.MessageResult;
}
