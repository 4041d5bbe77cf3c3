#pragma once
// Every record of an archive in primary-key order, read through a handle of
// the test's own (GoogleTest suites).

#include "shared/Catalogue.h"
#include "shared/archive/Records.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace testsupport {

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
