/*
 * Picks the disc writer in use: the installed one when set, else a static writer that reports no
 * device, zero speed and no writable disc, and refuses every selection and write, so no event
 * follows.
 */
#include "platform/CdWriter.h"

namespace platform {
namespace {

// No writer this program can drive on this machine.
class NoWriter : public CdWriter {
public:
    std::vector<CdDevice> devices() override { return {}; }
    bool selectDevice(int) override { return false; }
    int topSpeed() override { return 0; }
    bool writableDisc() override { return false; }
    bool startWrite(const CdWriteRequest&, const CdWriteEvents&) override { return false; }
};

CdWriter* g_installedWriter = nullptr;

}  // namespace

CdWriter& cdWriter() {
    static NoWriter none;
    return g_installedWriter ? *g_installedWriter : none;
}

void installCdWriter(CdWriter* w) { g_installedWriter = w; }

}  // namespace platform
