#pragma once
// Test fixtures: a fresh data directory per test, the scripted responder that
// answers the program's messages, and the recording platform.

#include "platform/Platform.h"
#include "shared/State.h"

#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>

namespace testsupport {

struct RecordedMessage {
    QString text;
    int buttons = 0;
    QString title;
};

// Answers ShowMessage from a queue of answers and records every message.  A
// message with no answer queued is a failure of the test (reported through
// `onUnexpected`) and is answered 0.
class ScriptedResponder {
public:
    ScriptedResponder();
    ~ScriptedResponder();
    void answer(qint16 a) { answers_.push_back(a); }
    const std::vector<RecordedMessage>& messages() const { return messages_; }
    QStringList texts() const;
    void clear() { messages_.clear(); }
    std::function<void(const RecordedMessage&)> onUnexpected;

private:
    std::deque<qint16> answers_;
    std::vector<RecordedMessage> messages_;
};

// Records what the program asks of the machine.
class RecordingPlatform : public platform::Platform {
public:
    RecordingPlatform();
    ~RecordingPlatform() override;
    int beeps = 0;
    QStringList sounds;
    struct Start {
        QString program;
        QStringList arguments;
    };
    std::vector<Start> started;
    QStringList opened;
    bool startSucceeds = true;
    platform::PrinterInfo printerInfo{true, QStringLiteral("Stampante di prova")};
    QStringList fonts{QStringLiteral("Courier New"), QStringLiteral("Arial")};
    std::deque<QString> fileAnswers;  // answers for the file and folder dialogs
    bool printerDialogAccepts = true;

    void beep() override { ++beeps; }
    void playSound(const QString& f) override { sounds << f; }
    bool startProgram(const QString& p, const QStringList& a) override {
        started.push_back({p, a});
        return startSucceeds;
    }
    bool openWithDesktop(const QString& f) override {
        opened << f;
        return true;
    }
    platform::UpdateAnswer checkForUpdate() override { return {}; }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return next(); }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return next(); }
    QString chooseFolder(const QString&, const QString&) override { return next(); }
    bool chooseFont(QString&, int&, bool&) override { return false; }
    platform::PrinterInfo printer() override { return printerInfo; }
    bool choosePrinter(QString& name) override {
        if (printerDialogAccepts) name = printerInfo.name;
        return printerDialogAccepts;
    }
    QStringList printerFonts() override { return fonts; }
    bool fontIsFixedPitch(const QString& f) override { return f.contains(QStringLiteral("Courier")); }
    platform::ScanResult scanPage(const QString&) override { return {}; }
    platform::CdWriteResult writeCd(const QStringList&) override { return {}; }

private:
    QString next() {
        if (fileAnswers.empty()) return {};
        QString s = fileAnswers.front();
        fileAnswers.pop_front();
        return s;
    }
};

// A fresh data directory with the installation archives, the shared state
// reset to it, a responder and a recording platform.  With a company and year
// (`withCompanyYear`), the company-year archives and the counters exist too.
class TestData {
public:
    explicit TestData(bool withCompanyYear = true);
    ~TestData();
    QString dir() const { return dataDir_.path() + QLatin1Char('/'); }
    ScriptedResponder responder;
    RecordingPlatform platform;
    // The text of the error log of the current company and year.
    QString errorLog() const;
    // Sets a counter's value in the open counters archive.
    void setCounter(const QString& key, qint32 value, const QString& text = QString());
    qint32 counter(const QString& key);

private:
    QTemporaryDir dataDir_;
};

// Creates the company-year archives of G.CompanyCode and G.FiscalYear (those
// the new-company routine makes) and the counters, and opens ct, pc and pr.
void MakeCompanyYear();

// The folder of the test helper programs.
QString HelperProgram(const QString& name);

}  // namespace testsupport
