#pragma once
// What the deadline tests share: a company year with its chart, payment
// conditions put into the installation's archive, and the deadlines of a side
// read back in key order.

#include "deadlines/DeadlineRecords.h"
#include "deadlines/PaymentTerms.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace termstest {

inline PaymentTermRecord Term(const char* name, const char* kind, int count, int firstDue, int dayRule,
                              int augustRule = 0, int skipAugust = 0) {
    PaymentTermRecord t;
    t.paymentTermName = QString::fromUtf8(name);
    t.paymentKind = QLatin1String(kind);
    t.instalmentCount = qint16(count);
    t.firstDueMonths = qint16(firstDue);
    t.dueDayRule = qint16(dayRule);
    t.augustRule = qint16(augustRule);
    t.skipAugust = qint16(skipAugust);
    return t;
}

inline qint16 PutTerm(const QString& code, const PaymentTermRecord& t) {
    Table<PaymentTermRecord> cpag("cpag");
    if (const qint16 st = cpag.open()) return st;
    return cpag.put(code, t, vmx::Add);
}

inline qint16 PutAccount(const QString& code, const QString& name, const QString& kind, const QString& termName = {}) {
    AccountRecord a;
    a.accountName = name;
    a.accountKind = kind;
    a.paymentTermName = termName;
    return vmx::VmxPut(G.pc.handle, code, a, vmx::Add);
}

// Every deadline of `side` in the archives of `paths`, by key.
inline std::map<QString, DeadlineRecord> Stored(deadlines::Side side, const ArchivePaths& paths = ArchivePaths::current()) {
    std::map<QString, DeadlineRecord> out;
    deadlines::DeadlineArchive a(side, paths);
    if (a.open() != vmx::Ok) return out;
    DeadlineRecord d;
    QString key;
    for (qint16 st = a.first(d, &key); st == vmx::Ok; st = a.next(d, &key)) out[key] = d;
    return out;
}

// A test data directory whose messages fail the test unless queued.
struct Fixture : ::testing::Test {
    std::unique_ptr<testsupport::TestData> data;
    void SetUp() override {
        data = std::make_unique<testsupport::TestData>();
        data->responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        };
    }
    void TearDown() override { data.reset(); }
};

}  // namespace termstest
