// The machine's scanners through SANE.  Each call starts SANE and ends it, so
// that no device stays claimed between two pages.  The calls may come from
// any thread (the acquisition window lists the sources on a thread of its
// own); SANE is started by one of them at a time.
#include "platform/Scanner.h"

#include <QByteArray>
#include <QImage>

#include <cstring>
#include <mutex>
#include <sane/sane.h>

namespace platform {

namespace {

// SANE started for the length of one call, by one thread at a time.
class SaneSession {
public:
    SaneSession() : only_(Mutex()) {
        SANE_Int version = 0;
        ok_ = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
    }
    ~SaneSession() {
        if (ok_) sane_exit();
    }
    bool ok() const { return ok_; }

private:
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
    std::lock_guard<std::mutex> only_;
    bool ok_ = false;
};

// An open device, closed when the call ends.
class SaneDevice {
public:
    explicit SaneDevice(const QString& name) {
        const QByteArray n = name.toLocal8Bit();
        if (sane_open(n.constData(), &handle_) != SANE_STATUS_GOOD) handle_ = nullptr;
    }
    ~SaneDevice() {
        if (handle_) {
            sane_cancel(handle_);
            sane_close(handle_);
        }
    }
    SANE_Handle handle() const { return handle_; }

private:
    SANE_Handle handle_ = nullptr;
};

struct Frame {
    SANE_Parameters parameters{};
    QByteArray data;
    int lines() const {
        if (parameters.bytes_per_line <= 0) return 0;
        return int(data.size() / parameters.bytes_per_line);
    }
    const uchar* line(int y) const {
        return reinterpret_cast<const uchar*>(data.constData()) + qsizetype(y) * parameters.bytes_per_line;
    }
};

// Reads one frame whole; the status of the first failure otherwise.
SANE_Status ReadFrame(SANE_Handle h, Frame& frame) {
    SANE_Status st = sane_start(h);
    if (st != SANE_STATUS_GOOD) return st;
    st = sane_get_parameters(h, &frame.parameters);
    if (st != SANE_STATUS_GOOD) return st;
    SANE_Byte buffer[65536];
    for (;;) {
        SANE_Int got = 0;
        st = sane_read(h, buffer, SANE_Int(sizeof buffer), &got);
        if (st == SANE_STATUS_EOF) break;
        if (st != SANE_STATUS_GOOD) return st;
        frame.data.append(reinterpret_cast<const char*>(buffer), got);
    }
    return SANE_STATUS_GOOD;
}

// One sample of 8 or 16 bits as 8 bits.
uchar Sample(const uchar* line, int index, int depth) {
    if (depth == 16) {
        quint16 v;
        std::memcpy(&v, line + 2 * index, 2);
        return uchar(v >> 8);
    }
    return line[index];
}

QImage GrayImage(const Frame& f) {
    const int w = f.parameters.pixels_per_line, h = f.lines(), depth = f.parameters.depth;
    if (depth == 1) {
        // Line art: a set bit is black.
        QImage img(w, h, QImage::Format_Mono);
        img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        const int bytes = (w + 7) / 8;
        for (int y = 0; y < h; ++y) std::memcpy(img.scanLine(y), f.line(y), size_t(bytes));
        return img;
    }
    if (depth != 8 && depth != 16) return {};
    QImage img(w, h, QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y) {
        uchar* out = img.scanLine(y);
        for (int x = 0; x < w; ++x) out[x] = Sample(f.line(y), x, depth);
    }
    return img;
}

QImage RgbImage(const Frame& f) {
    const int w = f.parameters.pixels_per_line, h = f.lines(), depth = f.parameters.depth;
    if (depth != 8 && depth != 16) return {};
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar* out = img.scanLine(y);
        for (int i = 0; i < 3 * w; ++i) out[i] = Sample(f.line(y), i, depth);
    }
    return img;
}

// Three frames of one colour each, in any order.
QImage ThreePassImage(const Frame* frames[3]) {
    const int w = frames[0]->parameters.pixels_per_line, h = frames[0]->lines();
    QImage img(w, h, QImage::Format_RGB888);
    for (int c = 0; c < 3; ++c) {
        const Frame& f = *frames[c];
        if (f.parameters.pixels_per_line != w || f.lines() < h || (f.parameters.depth != 8 && f.parameters.depth != 16))
            return {};
        for (int y = 0; y < h; ++y) {
            uchar* out = img.scanLine(y);
            for (int x = 0; x < w; ++x) out[3 * x + c] = Sample(f.line(y), x, f.parameters.depth);
        }
    }
    return img;
}

}  // namespace

QStringList SaneSources() {
    QStringList names;
    SaneSession sane;
    if (!sane.ok()) return names;
    const SANE_Device** devices = nullptr;
    // The workstation's own scanners: asking the network for scanners takes
    // seconds, and the window lists the sources each time it opens.
    if (sane_get_devices(&devices, SANE_TRUE) != SANE_STATUS_GOOD || !devices) return names;
    for (int i = 0; devices[i]; ++i) names << QString::fromLocal8Bit(devices[i]->name);
    return names;
}

int SaneAcquirePage(const QString& source, QImage& page) {
    SaneSession sane;
    if (!sane.ok()) return -1;
    SaneDevice device(source);
    if (!device.handle()) return -1;
    Frame frames[3];
    const Frame* colours[3] = {nullptr, nullptr, nullptr};
    for (int pass = 0; pass < 3; ++pass) {
        Frame& f = frames[pass];
        const SANE_Status st = ReadFrame(device.handle(), f);
        if (st != SANE_STATUS_GOOD) return int(st);
        QImage img;
        switch (f.parameters.format) {
        case SANE_FRAME_GRAY: img = GrayImage(f); break;
        case SANE_FRAME_RGB: img = RgbImage(f); break;
        case SANE_FRAME_RED: colours[0] = &f; break;
        case SANE_FRAME_GREEN: colours[1] = &f; break;
        case SANE_FRAME_BLUE: colours[2] = &f; break;
        default: return int(SANE_STATUS_UNSUPPORTED);
        }
        if (!img.isNull()) {
            page = img;
            return 0;
        }
        if (f.parameters.format == SANE_FRAME_GRAY || f.parameters.format == SANE_FRAME_RGB)
            return int(SANE_STATUS_UNSUPPORTED);
        if (f.parameters.last_frame) break;
    }
    if (!colours[0] || !colours[1] || !colours[2]) return int(SANE_STATUS_IO_ERROR);
    const QImage img = ThreePassImage(colours);
    if (img.isNull()) return int(SANE_STATUS_UNSUPPORTED);
    page = img;
    return 0;
}

}  // namespace platform
