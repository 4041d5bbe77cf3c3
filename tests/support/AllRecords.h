#pragma once
// Every record of an archive in primary-key order, read through a handle of
// the test's own (GoogleTest suites), and every archive slot with its code.

#include "shared/Catalogue.h"
#include "shared/archive/Records.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace testsupport {

// Every archive slot of the shared state with its catalogue code.
template <class F> void ForEachSlot(F&& f) {
    f("dataz", G.dataz);
    f("ct", G.ct);
    f("pc", G.pc);
    f("pr", G.pr);
    f("iv", G.iv);
    f("ia", G.ia);
    f("ic", G.ic);
    f("tt", G.tt);
    f("si", G.si);
    f("sd", G.sd);
    f("sf", G.sf);
    f("ma", G.ma);
    f("mm", G.mm);
    f("xx", G.xx);
    f("cc", G.cc);
    f("cx", G.cx);
    f("ssmod", G.ssmod);
    f("fx", G.fx);
    f("ba", G.ba);
    f("gg", G.gg);
    f("civa", G.civa);
    f("cpag", G.cpag);
    f("param", G.param);
    f("parnot", G.parnot);
    f("nn", G.nn);
    f("modulo", G.modulo);
    f("modulo2", G.modulo2);
    f("modulo2c", G.modulo2c);
    f("modulo2r", G.modulo2r);
}

template <class R> std::vector<std::pair<QString, R>> AllRecords(const QString& code) {
    std::vector<std::pair<QString, R>> out;
    vmx::Handle h = 0;
    if (vmx::VmxOpen(ArchiveName(code), 0, 3, h, QString()) != vmx::Ok) {
        ADD_FAILURE() << "cannot open " << code.toStdString();
        return out;
    }
    vmx::VmxBOF(h, 0);
    for (;;) {
        R r;
        QString found, primary;
        if (vmx::VmxGet(h, 0, vmx::Next, QString(), found, primary, r) != vmx::Ok) break;
        out.emplace_back(primary, r);
    }
    vmx::VmxClose(h);
    return out;
}

}  // namespace testsupport
