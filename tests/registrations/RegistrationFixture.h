#pragma once
// The base of the registration logic suites: a fresh company year for each
// test, where a message nobody queued an answer for fails the test.

#include "shared/Table.h"
#include "shared/records/CounterRecord.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>
#include <memory>

namespace registrationtest {

struct WithCompanyYear : ::testing::Test {
    std::unique_ptr<testsupport::TestData> data;
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>();
        data->responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        };
    }
    void TearDown() override { data.reset(); }
    // Whether another workstation could take the lock of counter "iv" now.
    static bool ivLockFree() {
        Table<CounterRecord> pr("pr");
        if (pr.open() != vmx::Ok) return false;
        const bool free = vmx::VmxLock(pr.handle(), QStringLiteral("iv")) == vmx::Ok;
        if (free) pr.unlock(QStringLiteral("iv"));
        return free;
    }
};

}  // namespace registrationtest
