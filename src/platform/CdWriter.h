#pragma once
// The disc writer the backup writes its CD with: its devices, the highest
// speed and the disc of the device selected, and a write that reports its
// progress, its end or its error later, from the event loop.  This machine
// drives no writer: it reports no device.  Tests install a recorder.

#include <QString>
#include <functional>
#include <vector>

namespace platform {

// A disc writer device as the writer reports it.
struct CdDevice {
    QString drive;
    QString description;
};

// One disc to write: a file put on it under a path, with a volume label.
struct CdWriteRequest {
    QString file;         // the file on this machine
    QString discPath;     // its path on the disc
    QString volumeLabel;
    int speed = 0;        // the speed chosen (its "x" figure); 0 the writer's default
};

// What the writer reports while it writes, after the start has returned.
struct CdWriteEvents {
    std::function<void(int percent)> progress;
    std::function<void()> completed;
    std::function<void(int errorKind, int extendedCode, const QString& extendedErrorData)> error;
};

class CdWriter {
public:
    virtual ~CdWriter() = default;
    virtual std::vector<CdDevice> devices() = 0;
    // Selects a device; true when it can be used.
    virtual bool selectDevice(int index) = 0;
    // The selected device's highest write speed; below 1 when unknown.
    virtual int topSpeed() = 0;
    // True when a writable disc is in the selected device.
    virtual bool writableDisc() = 0;
    // Starts the write; false when it could not be started (no event follows).
    virtual bool startWrite(const CdWriteRequest& request, const CdWriteEvents& events) = 0;
};

// The writer in use: the one a test installed, else the machine's (none).
CdWriter& cdWriter();
// Installs `w` (not owned); nullptr puts the machine's back.
void installCdWriter(CdWriter* w);

}  // namespace platform
