/*
 * Holds the single shared state and puts it back to its start between tests.
 */
#include "shared/State.h"

SharedState G;

namespace {
template <class R> void closeSlot(ArchiveSlot<R>& s) {
    if (s.handle) vmx::VmxClose(s.handle);
}
}  // namespace

void resetSharedState() {
    closeSlot(G.dataz), closeSlot(G.ct), closeSlot(G.pc), closeSlot(G.pr), closeSlot(G.iv), closeSlot(G.ia);
    closeSlot(G.ic), closeSlot(G.tt), closeSlot(G.si), closeSlot(G.sd), closeSlot(G.sf), closeSlot(G.ma);
    closeSlot(G.mm), closeSlot(G.xx), closeSlot(G.cc), closeSlot(G.cx), closeSlot(G.ssmod), closeSlot(G.fx);
    closeSlot(G.ba), closeSlot(G.gg), closeSlot(G.civa), closeSlot(G.cpag), closeSlot(G.param);
    closeSlot(G.parnot), closeSlot(G.nn), closeSlot(G.modulo), closeSlot(G.modulo2), closeSlot(G.modulo2c);
    closeSlot(G.modulo2r);
    // Assigning a fresh state sets every handle to 0, so the handles are closed first; a handle of
    // 0 is skipped as never opened.
    G = SharedState{};
}
