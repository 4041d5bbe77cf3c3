#pragma once
// What the tests of the office windows share: the program's frame started on
// a fresh data directory (a company and year chosen), messages recorded and
// answered from the queue without failing the test, and what they said.

#include "shared/WindowRegistry.h"
#include "tests/support/Adapter.h"
#include "tests/support/Support.h"

#include <QCoreApplication>
#include <QStringList>
#include <memory>

class OfficeWindowKit {
protected:
    std::unique_ptr<testsupport::TestData> data;
    std::unique_ptr<testsupport::FrameAdapter> frame;

    // For init(): false when the frame did not start.
    bool startFrame() {
        data = std::make_unique<testsupport::TestData>();
        data->responder.onUnexpected = [](const testsupport::RecordedMessage&) {};
        frame = std::make_unique<testsupport::FrameAdapter>(*data);
        const bool started = frame->start();
        data->responder.clear();
        return started;
    }
    // For cleanup().
    void stopFrame() {
        closeAll();
        frame.reset();
        data.reset();
    }
    static void closeAll() {
        windows::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The messages shown since the last call, as "text|buttons|title".
    QStringList messages() {
        QStringList out;
        for (const auto& m : data->responder.messages())
            out << m.text + QLatin1Char('|') + QString::number(m.buttons) + QLatin1Char('|') + m.title;
        data->responder.clear();
        return out;
    }
    // A message with one OK button, the exclamation and the program's title.
    static QString warning(const char* text) { return QString::fromUtf8(text) + QStringLiteral("|48|"); }
};
