#pragma once
// ShowMessage: every message, warning and yes/no question of the program goes
// through here.  The program answers it with the message window; tests put a
// scripted responder in its place.

#include <QString>
#include <functional>

// Button and picture codes, as the callers pass them.
enum MessageCode : qint16 {
    MsgStop = 16,
    MsgExclamation = 48,
    MsgInformation = 64,
    MsgYesNo = 4,
    MsgYesNoQuestion = 36,
    MsgYesNoDefaultNo = 292,
    MsgYesNoWarnDefaultNo = 308,
};
enum MessageAnswer : qint16 { AnswerNone = 0, AnswerOk = 1, AnswerYes = 6, AnswerNo = 7 };

// Shows the message and returns the answer: 1 OK, 6 yes, 7 no, 0 when the
// window closed without a button.  Pending archive writes are committed first,
// so nothing sits uncommitted while the operator reads.
qint16 ShowMessage(const QString& text, int buttons, const QString& title);

// What shows the message: receives the text, the code and the title (already
// stored in the shared values) and returns the answer.
using MessagePresenter = std::function<qint16(const QString& text, int buttons, const QString& title)>;
void setMessagePresenter(MessagePresenter presenter);

// Called each time a message has been answered, before ShowMessage returns:
// the entry fields learn by it that the cursor comes back from a message.
void setMessageAnsweredHook(std::function<void()> hook);
// Called each time a message is about to be shown: the entry fields note in
// which window the operator was, the one the cursor then comes back to.
void setMessageAskedHook(std::function<void()> hook);

// The system beep, through the platform so that tests can count it.
void Beep();
// How many beeps the program has made: a caller that hands a control an
// event tells by it whether the control was heard refusing it.
quint64 BeepsSoFar();
