#include "company/CompanyRegister.h"

#include "shared/Catalogue.h"
#include "shared/Errors.h"
#include "shared/State.h"
#include "shared/archive/Records.h"

namespace company {

namespace {
const QString kFirstLetters = QStringLiteral("ABCDEFGHILMNPQRSTUZ");
const QString kSecondLetters = QStringLiteral("BCDEFGHILMNOPQRSTUVZ");
}  // namespace

const QStringList& CompanySlotCodes() {
    static const QStringList codes = [] {
        QStringList out;
        for (QChar a : kFirstLetters)
            for (QChar b : kSecondLetters) out << QString(a) + b;
        return out;
    }();
    return codes;
}

QString SlotCode(int n) {
    if (n < 1 || n > kSlotCount) return {};
    return CompanySlotCodes().at(n - 1);
}

qint16 WriteFreshRegister(const QString& name, bool* created) {
    // The register and its slots appear together.  An existing register is
    // rewritten slot by slot: every store replaces the slot whole, so the
    // result is the same as a new one.
    vmx::Operation op;
    const qint16 made = CreateArchive(QStringLiteral("dataz"), name);
    if (created) *created = made == vmx::Ok;
    vmx::Handle own = 0;
    const qint16 st = vmx::VmxOpen(name, 0, 3, own, ArchivePassword());
    if (st != vmx::Ok) return st;
    qint16 result = vmx::Ok;
    for (const QString& code : CompanySlotCodes()) {
        CompanyRecord r;
        if (code == QLatin1String("AB")) r.companyName = QString::fromUtf8(kTrialCompanyName);
        if (code == QLatin1String("AC")) r.companyName = QString::fromUtf8(kSecondTrialCompanyName);
        if (!r.companyName.isEmpty()) r.slotEverUsed = r.companyActive = 1;
        const qint16 stored = vmx::VmxPut(own, code, r, vmx::Store);
        if (result == vmx::Ok) result = stored;
    }
    const qint16 closed = vmx::VmxClose(own);
    if (result == vmx::Ok) result = closed;
    return result == vmx::Ok ? op.commit() : result;
}

void RebuildCompanyRegister() {
    if (G.dataz.handle) vmx::VmxClose(G.dataz.handle);
    G.IsamStatus = WriteFreshRegister(G.DataPath + QStringLiteral("dataz"));
    ReportArchiveError(OpOpen, 3, 1306);
}

bool EnsureCompanyRegister() {
    const QString name = G.DataPath + QStringLiteral("dataz");
    vmx::Handle own = 0;
    G.IsamStatus = vmx::VmxOpen(name, 0, 3, own, ArchivePassword());
    if (G.IsamStatus == vmx::Ok) {
        vmx::VmxClose(own);
        return false;
    }
    // Only a register that is not there at all is made: one that exists but
    // cannot be opened is left to the start-up's own message.
    if (G.IsamStatus != vmx::Missing) return false;
    // A register that could not be made whole is not made at all: the next
    // start makes it again.
    bool created = false;
    G.IsamStatus = WriteFreshRegister(name, &created);
    ReportArchiveError(OpCreate, 3, 1306);
    return created && G.IsamStatus == vmx::Ok;
}

qint16 FindCompanyByName(const QString& name, QString& code, CompanyRecord& record) {
    QString found;
    code.clear();
    const qint16 st = vmx::VmxGet(G.dataz.handle, 1, vmx::Find, name, found, code, record);
    if (st != vmx::Ok) code.clear();
    return st;
}

qint16 FindCompanyByCode(const QString& code, CompanyRecord& record) {
    QString found, primary;
    return vmx::VmxGet(G.dataz.handle, 0, vmx::Find, code, found, primary, record);
}

QStringList CompanyNames() {
    QStringList names;
    if (vmx::VmxBOF(G.dataz.handle, 1) != vmx::Ok) return names;
    CompanyRecord r;
    QString found, code;
    // The stored name, as www and the status line hold it (the index text
    // has lost its trailing blanks).
    while (vmx::VmxGet(G.dataz.handle, 1, vmx::Next, QString(), found, code, r) == vmx::Ok) names << r.companyName;
    return names;
}

}  // namespace company
