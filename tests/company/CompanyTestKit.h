#pragma once
#include <sqlite3.h>
#include "shared/archive/Vmx.h"
// What the company tests share: a data directory with the register of a
// fresh installation and no company chosen, companies made by the program's
// own new-company routine, and small readers of archives by name.

#include "company/CompanyChoice.h"
#include "company/CompanyRegister.h"
#include "company/NewCompany.h"
#include "company/YearArchives.h"
#include "shared/Catalogue.h"
#include "shared/archive/Records.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <map>

namespace companytest {

// A fresh installation with its register open and no company chosen; any
// message the test did not queue an answer for fails it.
struct Installation {
    testsupport::TestData data{false};
    Installation() {
        data.responder.onUnexpected = [](const testsupport::RecordedMessage& m) {
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString() << " / " << m.title.toStdString();
        };
        company::EnsureCompanyRegister();
        OpenCompanyRegister();
    }
    QString path(const QString& file) const { return data.dir() + file; }
    void writeFile(const QString& file, const QByteArray& content) const {
        QFile f(path(file));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(content);
    }
};

// A new company made by the program; the test fails when it is not created.
inline QString NewCompany(const QString& name, const QString& year = QStringLiteral("2024")) {
    QString code;
    const auto out = company::CreateCompany({name, QStringLiteral("Via Roma 1"), QStringLiteral("Torino"),
                                             QStringLiteral("01234567890"), year},
                                            &code);
    EXPECT_EQ(out, company::NewCompanyOutcome::Created) << name.toStdString();
    return code;
}

// Makes the company and year current as the choice's "OK" does, without the
// information window (sugg6.dat "n").
inline company::ChoiceOutcome Choose(const QString& name, const QString& year) {
    QFile f(G.DataPath + QStringLiteral("sugg6.dat"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write("n\r\n");
    f.close();
    company::ChoiceWindows around;
    around.askPassword = [] { return true; };
    return company::OpenCompanyYear(name, year, around);
}

// Every record of the archive `name`, by primary key.
template <class R> std::map<QString, R> ReadAll(const QString& name) {
    std::map<QString, R> out;
    vmx::Handle h = 0;
    if (vmx::VmxOpen(name, 0, 3, h, QString()) != vmx::Ok) return out;
    vmx::VmxBOF(h, 0);
    R r;
    QString found, key;
    while (vmx::VmxGet(h, 0, vmx::Next, QString(), found, key, r) == vmx::Ok) out[key] = r;
    vmx::VmxClose(h);
    return out;
}

// Writes `r` under `key` into the archive `name`.
template <class R> qint16 Put(const QString& name, const QString& key, const R& r) {
    vmx::Handle h = 0;
    qint16 st = vmx::VmxOpen(name, 0, 3, h, QString());
    if (st != vmx::Ok) return st;
    st = vmx::VmxPut(h, key, r, vmx::Store);
    vmx::VmxClose(h);
    return st;
}

inline QString YearName(const QString& year, const QString& code, const QString& arc) {
    return company::CompanyYearArchiveName(year, code, arc);
}

// A register slot as stored.
inline CompanyRecord Slot(const QString& code) {
    CompanyRecord r;
    company::FindCompanyByCode(code, r);
    return r;
}

}  // namespace companytest

// Runs `sql` on the database of the archive `name` as another program would.
inline void ExecOnDatabaseOf(const QString& name, const QByteArray& sql) {
    vmx::commitAll();
    sqlite3* db = nullptr;
    sqlite3_open(vmx::locate(name).database.toUtf8().constData(), &db);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}
// Blocks the archive `name` from being created: a view of its name stands in
// its database where its table would go.
inline void BlockArchive(const QString& name) {
    ExecOnDatabaseOf(name, "CREATE VIEW \"" + vmx::locate(name).table.toUtf8() + "\" AS SELECT 1");
}
inline void UnblockArchive(const QString& name) {
    ExecOnDatabaseOf(name, "DROP VIEW \"" + vmx::locate(name).table.toUtf8() + "\"");
}
